// The gain and loss rules of mood and experience with their labels, eyebrows, promotion badges and
// rung settling, and the stat services (popupPlus, popupMinus, money, energy ...).
#pragma once

#include "scene/Services.h"

namespace suzu {

class StatusBar;

class Stats {
public:
    Stats(Services& services, StatusBar& statusBar);

    void moodGain(double delta);   // ceiling 100, gain labels
    void expGain(double delta);    // promotion checks with level-up badges
    void moodLoss(double delta);   // floor 5, loss labels
    void expLoss(double delta);    // floor 10, rung settling without badges
    void applyMoodLossLabels();    // the loss labels for the current mood level
    void settleRung();             // the rung that exp supports below 9500

    // Defines the stat services of the services record.
    void publish();

private:
    Services& services_;
    StatusBar& statusBar_;
};

}  // namespace suzu
