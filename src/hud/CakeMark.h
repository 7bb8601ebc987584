// The cake-ready mark: a small badge on the cake side button while a cake waits to be sold, so that
// the scene shows it without opening the shop. Depends on the cake clock and the engine's timers.
#pragma once

#include <optional>

#include "platform/Engine.h"
#include "platform/Node.h"

namespace suzu {

struct Services;

class CakeMark {
public:
    // The badge goes on top of `parent` (the side-button group), its centre at (x, y).
    CakeMark(Services& services, platform::Group& parent, double x, double y);
    ~CakeMark();
    CakeMark(const CakeMark&) = delete;
    CakeMark& operator=(const CakeMark&) = delete;

    // Shows or hides the badge as the cake clock says now, and arms the one check that can change
    // that without a saved write: the due moment of a cake that bakes with no countdown running.
    // Nothing runs while no cake is in the making, and nothing at all runs per frame.
    void refresh();
    platform::Image& image() { return *image_; }

private:
    Services& services_;
    platform::Image* image_;
    std::optional<platform::TimerId> check_;
};

}  // namespace suzu
