// The cake-ready mark's badge and its checks. Depends on CakeMark.h, the cake clock and the services.
#include "hud/CakeMark.h"

#include <algorithm>
#include <cmath>

#include "scene/Services.h"

namespace suzu {

namespace {
constexpr double kMarkSize = 18;  // points; the badge overlaps the ring of the 50-point button
// The longest wait between two looks at a baking cake with no countdown running, in ms: a wall clock
// moved forward while the app runs is then seen within this time.
constexpr double kLongestCheckMs = 30'000;
constexpr double kDueSlackMs = 50;  // past the due second, so that the clock then reads it as due
}  // namespace

CakeMark::CakeMark(Services& services, platform::Group& parent, double x, double y) : services_(services) {
    image_ = &parent.addImage("images/cakeReadyMark.png", kMarkSize, kMarkSize);
    image_->name = "cakeReadyMark";
    image_->x = x;
    image_->y = y;
    image_->visible = false;  // no handler: a tap on it reaches the cake button beneath
    services_.cakeClock.setStateListener([this] { refresh(); });
    refresh();
}

CakeMark::~CakeMark() {
    services_.cakeClock.setStateListener({});
    if (check_) services_.engine.cancelTimer(*check_);
}

void CakeMark::refresh() {
    CakeClock& clock = services_.cakeClock;
    const CakeClock::Readiness readiness = clock.readiness();
    image_->visible = readiness == CakeClock::Readiness::Ready;
    if (check_) services_.engine.cancelTimer(*check_);
    check_.reset();
    // A running countdown writes the ready flag itself when it ends.
    if (readiness != CakeClock::Readiness::Baking || clock.cakeTimerRunning()) return;
    const double remainingMs = clock.getRemainTime() * 1000;
    const double delay = std::clamp(std::isfinite(remainingMs) ? remainingMs + kDueSlackMs : kLongestCheckMs,
                                    kDueSlackMs, kLongestCheckMs);
    check_ = services_.engine.after(delay, [this] {
        check_.reset();
        refresh();
    });
}

}  // namespace suzu
