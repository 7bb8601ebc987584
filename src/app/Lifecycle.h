// Real time: the elapsed-time decay of mood, energy and experience, the 30-second decay timer, the
// app's lifecycle handler (start, suspend, resume, exit), which saves and refreshes the cake clock.
#pragma once

#include "scene/Services.h"

namespace suzu {

class Stats;
class StatusBar;

class Lifecycle {
public:
    Lifecycle(Services& services, Stats& stats, StatusBar& statusBar);
    void decayStats();
    double trackDifference() const;  // now - suspendStartTime, seconds
    void onLifecycleEvent(platform::Lifecycle event);
    // Registers the lifecycle handler and starts the repeating decay timer.
    void start();

private:
    Services& services_;
    Stats& stats_;
    StatusBar& statusBar_;
};

}  // namespace suzu
