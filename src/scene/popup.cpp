// Feedback badges (stand-in).
#include "scene/popup.h"

namespace suzu::popup {
// Each badge adds its own group to the engine's stage as it is built and keeps a pointer to it,
// which place then moves.
Badge::Badge(platform::Engine& engine, const std::string& kind, const std::string& text)
    : engine_(&engine), group_(&engine.stage().addGroup()), kind_(kind), text_(text) {}
void Badge::place(double x, double y) { group_->x = x; group_->y = y; }
void Badge::pop() {}
void Badge::destroy() {}
void show(platform::Engine&, const std::string&, const std::string&, double, double) {}
}  // namespace suzu::popup
