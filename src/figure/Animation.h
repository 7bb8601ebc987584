// Her animation: the follow mapping, the eye-tool lean, the drag pose, the idle sway with its three
// reseeds a frame, the pressed jiggle, blinking, breathing and the lip-sync `speak`.
// Depends on Rig (the part handles), FollowTables (the pose rows) and Services (petState, the engine).
#pragma once

#include <cstdint>
#include <span>

#include "figure/FollowTables.h"
#include "figure/Rig.h"
#include "scene/Services.h"

namespace suzu {

class Animation {
public:
    Animation(Services& services, Rig& rig);
    void applyDragPose(double touchX, double touchY);
    void idleMotionFrame();  // registered as the per-frame callback; allocates nothing
    void applyLean(double amount);
    void startBlinking();
    void startBreathing();
    void speak(double durationMs, double cycles);
    // After a touch ends: not pressed, idle target at the release point, towel rotations back to 0.
    void releaseBookkeeping(double x, double y);

private:
    // The options that pick and shape rows: the dress coefficient k and which flagged rows apply.
    struct RowMode {
        double dressK = 0;
        bool dragPose = false;
    };
    void applyRows(std::span<const follow::Row> rows, double input, RowMode mode);
    void applyFollow(double dx, double dy, RowMode mode);  // horizontal, sign-dependent, vertical rows
    void applyHorizontal(double dx, RowMode mode);
    void applyVertical(double dy);
    void pressedJiggle();
    void blinkLid(platform::Node& lid);
    void breatheOut();
    void showMouth(follow::MouthFrame frame);

    Services& services_;
    Rig& rig_;
};

}  // namespace suzu
