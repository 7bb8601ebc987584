// Petting (stand-in).
#include "scene/Petting.h"

namespace suzu {
Petting::Petting(Services& services, Animation& animation, Rig& rig, Stats& stats)
    : services_(services), animation_(animation), rig_(rig), stats_(stats) {}
bool Petting::onSceneTouch(const platform::Touch&) { return false; }
void Petting::chatter(double, double) {}
int Petting::chooseLine() { return 1; }
}  // namespace suzu
