// Her animation: the follow mapping, the eye-tool lean, the drag pose, the idle sway with its three
// reseeds a frame, the pressed jiggle, blinking, breathing and the lip-sync `speak`.
#pragma once

#include "scene/Rig.h"
#include "scene/Services.h"

namespace suzu {

class Animation {
public:
    Animation(Services& services, Rig& rig);
    void applyDragPose(double touchX, double touchY);
    void idleMotionFrame();  // registered as the per-frame callback
    void applyLean(double amount);
    void startBlinking();
    void startBreathing();
    void speak(double durationMs, double cycles);
    // After a touch ends: not pressed, idle target at the release point, towel rotations back to 0.
    void releaseBookkeeping(double x, double y);
    void publish();  // the `speak` service

private:
    Services& services_;
    Rig& rig_;
};

}  // namespace suzu
