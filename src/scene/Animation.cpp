// Animation (stand-in).
#include "scene/Animation.h"

namespace suzu {
// Binds references to the services and the rig without owning them, so both must outlive this
// object; the pose, timing and speech calls change nothing.
Animation::Animation(Services& services, Rig& rig) : services_(services), rig_(rig) {}
void Animation::applyDragPose(double, double) {}
void Animation::idleMotionFrame() {}
void Animation::applyLean(double) {}
void Animation::startBlinking() {}
void Animation::startBreathing() {}
void Animation::speak(double, double) {}
void Animation::releaseBookkeeping(double, double) {}
void Animation::publish() {}
}  // namespace suzu
