// The stat rules: mood gain and loss with the mood labels and eyebrows, experience gain with the
// promotion badges, experience loss with rung settling, and the stat services built on them.
// Depends on Services, StatusBar, popup (badges), SavedText and config (the screen's centre).
#include "state/Stats.h"

#include "hud/StatusBar.h"
#include "hud/popup.h"
#include "scene/Ladder.h"
#include "scene/SavedValues.h"
#include "scene/config.h"

namespace suzu {

namespace {

// Badges of the ladder, the date's grade and an unlock stand at the screen's centre.
constexpr double kCentreX = config::centreX;
constexpr double kCentreY = config::centreY;

}  // namespace

Stats::Stats(Services& services, StatusBar& statusBar) : services_(services), statusBar_(statusBar) {}

void Stats::eyeBrows(double angle) {
    // The rig defines the eyebrows' service; before it exists only the labels change.
    if (services_.eyeBrowRotate) services_.eyeBrowRotate(angle);
}

void Stats::moodGain(double delta) {
    PetState& p = services_.petState;
    p.moodLevel += delta;
    if (p.moodLevel >= moodCeiling) p.moodLevel = moodCeiling;
    statusBar_.refreshMood();
    if (p.moodLevel >= normalMood) {
        p.mood = "normal";
        eyeBrows(normalBrow);
        if (p.moodLevel >= goodMood) {
            p.mood = "good";
            eyeBrows(goodBrow);
        }
    }
}

void Stats::expGain(double delta) {
    PetState& p = services_.petState;
    p.exp += delta;
    // Each check sees the rung the one before left, so one gain can climb several rungs.
    for (size_t i = 1; i < relationshipLadder.size(); ++i) {
        if (p.exp >= p.*relationshipLadder[i].threshold && p.relationship == relationshipLadder[i - 1].key) {
            popup::show(services_.engine, "levelup", std::string(relationshipLadder[i].key), kCentreX, kCentreY);
            p.relationship = std::string(relationshipLadder[i].key);
        }
    }
    statusBar_.refreshExp();
}

void Stats::moodLoss(double delta) {
    PetState& p = services_.petState;
    p.moodLevel += delta;
    if (p.moodLevel <= moodFloor) p.moodLevel = moodFloor;
    statusBar_.refreshMood();
    applyMoodLossLabels();
}

void Stats::applyMoodLossLabels() {
    PetState& p = services_.petState;
    if (p.moodLevel < goodMood) {
        p.mood = "normal";
        eyeBrows(normalBrow);
        if (p.moodLevel < normalMood) {
            p.mood = "bad";
            eyeBrows(badBrow);
        }
    }
}

void Stats::expLoss(double delta) {
    PetState& p = services_.petState;
    p.exp += delta;
    if (p.exp <= expFloor) p.exp = expFloor;
    settleRung();
    statusBar_.refreshExp();
}

void Stats::settleRung() {
    PetState& p = services_.petState;
    // From the top down: below each threshold the rung under it; at the top rung's threshold or
    // above, whatever the rung was stays.
    for (size_t i = relationshipLadder.size() - 1; i > 0; --i)
        if (p.exp < p.*relationshipLadder[i].threshold) p.relationship = std::string(relationshipLadder[i - 1].key);
}

void Stats::statBadges(double mood, double exp, double x, double y) {
    popup::show(services_.engine, "moodLevel", numberText(mood), x, y);
    popup::show(services_.engine, "exp", numberText(exp), x, y + expBadgeDrop);
}

void Stats::popupPlus(double mood, double exp, double x, double y) {
    statBadges(mood, exp, x, y);
    moodGain(mood);
    expGain(exp);
    saveStats();
}

void Stats::popupMinus(double mood, double exp, double x, double y) {
    statBadges(mood, exp, x, y);
    moodLoss(mood);
    expLoss(exp);
    saveStats();
}

void Stats::energyPopupPlus(double amount, double x, double y) {
    popup::show(services_.engine, "energy", std::string("+").append(numberText(amount)), x, y);
    PetState& p = services_.petState;
    p.energy += amount;
    if (p.energy >= energyCeiling) p.energy = energyCeiling;
    statusBar_.refreshEnergy();
    saveStats();
}

void Stats::popupEnergy(double value, double x, double y) {
    popup::show(services_.engine, "energy", numberText(value), x, y);
}

void Stats::popupDate(const std::string& grade) { popup::show(services_.engine, "date", grade, kCentreX, kCentreY); }

void Stats::popupUnlock(const std::string& place) {
    popup::show(services_.engine, "unlock", place, kCentreX, kCentreY);
}

void Stats::saveMoney(double amount) {
    save(services_, SavedValue::money, amount);
    statusBar_.showMoney(amount);
}

void Stats::saveBigMoney(double amount) {
    save(services_, SavedValue::bigMoney, amount);
    statusBar_.showBigMoney(amount);
}

void Stats::showSavedWallets() {
    statusBar_.showMoney(loadNumber(services_, SavedValue::money));
    statusBar_.showBigMoney(loadNumber(services_, SavedValue::bigMoney));
}

void Stats::saveEnergy(double value) {
    save(services_, SavedValue::energy, value);
    services_.petState.energy = value;  // no clamp: the caller's value stands
    statusBar_.refreshEnergy();
}

void Stats::saveStats() {
    const PetState& p = services_.petState;
    SavedTogether together(services_);
    save(services_, SavedValue::moodLevel, p.moodLevel);
    save(services_, SavedValue::energy, p.energy);
    save(services_, SavedValue::exp, p.exp);
}

}  // namespace suzu
