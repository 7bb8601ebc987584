// Real time and lifecycle (stand-in).
#include "scene/Lifecycle.h"

namespace suzu {
// Keeps the services, stats and status bar it is given; the other methods change no state, and
// trackDifference returns 0.
Lifecycle::Lifecycle(Services& services, Stats& stats, StatusBar& statusBar)
    : services_(services), stats_(stats), statusBar_(statusBar) {}
void Lifecycle::decayStats() {}
double Lifecycle::trackDifference() const { return 0; }
void Lifecycle::onLifecycleEvent(platform::Lifecycle) {}
void Lifecycle::start() {}
void Lifecycle::publish() {}
}  // namespace suzu
