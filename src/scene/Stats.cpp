// The stat rules: mood gain and loss with the mood labels and eyebrows, experience gain with the
// promotion badges, experience loss with rung settling, and the stat services built on them.
// Depends on Services, StatusBar, popup (badges), SavedText and config (the screen's centre).
#include "scene/Stats.h"

#include <array>
#include <string_view>

#include "scene/StatusBar.h"
#include "scene/config.h"
#include "scene/popup.h"

namespace suzu {

namespace {

// The relationship ladder, lowest first; each rung from the second on is reached at its threshold.
struct Rung {
    std::string_view key;
    double PetState::*threshold;  // null for the first rung
};

constexpr std::array<Rung, 5> kLadder{{
    {"stranger", nullptr},
    {"new friend", &PetState::nfdEXP},
    {"close friend", &PetState::cfdEXP},
    {"girlfriend", &PetState::gfEXP},
    {"lover", &PetState::fbEXP},
}};

constexpr double kCentreX = config::contentWidth / 2;
constexpr double kCentreY = config::contentHeight / 2;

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
    for (size_t i = 1; i < kLadder.size(); ++i) {
        if (p.exp >= p.*kLadder[i].threshold && p.relationship == kLadder[i - 1].key) {
            popup::show(services_.engine, "levelup", std::string(kLadder[i].key), kCentreX, kCentreY);
            p.relationship = std::string(kLadder[i].key);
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
    for (size_t i = kLadder.size() - 1; i > 0; --i)
        if (p.exp < p.*kLadder[i].threshold) p.relationship = std::string(kLadder[i - 1].key);
}

void Stats::publish() {
    Services& s = services_;
    platform::Engine& engine = s.engine;
    s.getRelationship = [&s] { return s.petState.relationship; };
    s.popupPlus = [this, &engine](double mood, double exp, double x, double y) {
        popup::show(engine, "moodLevel", numberText(mood), x, y);
        popup::show(engine, "exp", numberText(exp), x, y + expBadgeDrop);
        moodGain(mood);
        expGain(exp);
    };
    s.popupMinus = [this, &engine](double mood, double exp, double x, double y) {
        popup::show(engine, "moodLevel", numberText(mood), x, y);
        popup::show(engine, "exp", numberText(exp), x, y + expBadgeDrop);
        moodLoss(mood);
        expLoss(exp);
    };
    s.energyPopupPlus = [this, &s, &engine](double amount, double x, double y) {
        popup::show(engine, "energy", std::string("+").append(numberText(amount)), x, y);
        s.petState.energy += amount;
        if (s.petState.energy >= energyCeiling) s.petState.energy = energyCeiling;
        statusBar_.refreshEnergy();
    };
    s.popupEnergy = [&engine](double value, double x, double y) {
        popup::show(engine, "energy", numberText(value), x, y);
    };
    s.popupDate = [&engine](const std::string& grade) { popup::show(engine, "date", grade, kCentreX, kCentreY); };
    s.popupUnlock = [&engine](const std::string& place) {
        popup::show(engine, "unlock", place, kCentreX, kCentreY);
    };
    s.saveMoney = [this, &s](double amount) {
        s.saveValue("money.data", amount);
        statusBar_.showMoney(amount);
    };
    s.loadMoney = [&s] { return s.loadValue("money.data"); };
    s.saveBigMoney = [this, &s](double amount) {
        s.saveValue("bigMoney.data", amount);
        statusBar_.showBigMoney(amount);
    };
    s.loadBigMoney = [&s] { return s.loadValue("bigMoney.data"); };
    s.saveEnergy = [this, &s](double value) {
        s.saveValue("energy.data", value);
        s.petState.energy = value;  // no clamp: the caller's value stands
        statusBar_.refreshEnergy();
    };
    s.loadEnergy = [&s] { return s.petState.energy; };
}

}  // namespace suzu
