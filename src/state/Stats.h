// The gain and loss rules of mood and experience with their labels, eyebrows, promotion badges and
// rung settling, and the stat services (popupPlus, popupMinus, money, energy ...).
#pragma once

#include <string>

#include "scene/Services.h"

namespace suzu {

class StatusBar;

class Stats {
public:
    Stats(Services& services, StatusBar& statusBar);

    void moodGain(double delta);  // ceiling 100, gain labels
    void expGain(double delta);   // promotion checks with level-up badges
    void moodLoss(double delta);  // floor 5, loss labels
    void expLoss(double delta);   // floor 10, rung settling without badges
    void applyMoodLossLabels();   // the loss labels for the current mood level
    void settleRung();            // the rung that exp supports below the top rung's threshold

    // The stat services (bound in ServiceBindings.cpp): badges with their gains and losses, and the
    // wallet and energy saves that redraw the status bar.
    void popupPlus(double mood, double exp, double x, double y);
    void popupMinus(double mood, double exp, double x, double y);
    void energyPopupPlus(double amount, double x, double y);
    void popupEnergy(double value, double x, double y);
    void popupDate(const std::string& grade);
    void popupUnlock(const std::string& place);
    void saveMoney(double amount);
    void saveBigMoney(double amount);
    void saveEnergy(double value);
    // The wallets as saved, shown again (see Services::showSavedWallets).
    void showSavedWallets();
    // Saves mood, energy and experience from petState as one commit (joining the action's, if one is
    // open): what a gift or a quiz answer gives is saved with what it cost, not at the next decay run.
    void saveStats();

    static constexpr double moodCeiling = 100;
    static constexpr double moodFloor = 5;
    static constexpr double expFloor = 10;
    static constexpr double energyCeiling = 100;
    static constexpr double goodMood = 70;    // "good" at or above
    static constexpr double normalMood = 40;  // "normal" at or above, "bad" below
    static constexpr double goodBrow = -15;   // degrees of the eyebrow on the viewer's left
    static constexpr double normalBrow = 0;
    static constexpr double badBrow = 15;
    static constexpr double expBadgeDrop = 35;  // the exp badge stands this far under the mood badge

private:
    void eyeBrows(double angle);
    // The mood badge at (x, y) and the exp badge expBadgeDrop under it, each showing its delta.
    void statBadges(double mood, double exp, double x, double y);

    Services& services_;
    StatusBar& statusBar_;
};

}  // namespace suzu
