// Petting (stand-in until the petting component lands): the finger moves her, a release hands the
// idle sway its new target. Depends on Animation.
#include "scene/Petting.h"

#include "scene/Animation.h"

namespace suzu {
Petting::Petting(Services& services, Animation& animation, Rig& rig, Stats& stats)
    : services_(services), animation_(animation), rig_(rig), stats_(stats) {}
bool Petting::onSceneTouch(const platform::Touch& touch) {
    if (!services_.petState.enablePet) return false;
    switch (touch.phase) {
        case platform::TouchPhase::Press: services_.petState.onPress = true; break;
        case platform::TouchPhase::Move: animation_.applyDragPose(touch.x, touch.y); break;
        case platform::TouchPhase::Release: animation_.releaseBookkeeping(touch.x, touch.y); break;
    }
    return false;
}
void Petting::chatter(double, double) {}
int Petting::chooseLine() { return 1; }
}  // namespace suzu
