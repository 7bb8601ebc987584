// The cake clock: the saved pair, the live value of the newest panel, the time text and the one cake
// timer. Depends on Services (engine, petState, saved values) and SavedText.
#include "scene/CakeClock.h"

#include <cmath>

#include "scene/SavedValues.h"
#include "scene/Services.h"

namespace suzu {

namespace {
constexpr double kCakeTickMs = 1000;
}  // namespace

double CakeClock::trackAbsDifference() {
    Services& s = services_;
    s.engine.log("cake clock checkpoint: " + numberText(s.petState.absoluteSuspendStartTime));
    const auto now = static_cast<double>(s.engine.wallClock());
    const double since = now - s.petState.absoluteSuspendStartTime;
    if (since >= 0) return since;
    // A clock set back: the cake has not baked, and the saved remaining time holds from now on.
    s.petState.absoluteSuspendStartTime = now;
    s.saveValue("absoluteSuspendStartTime.data", now);
    return 0.0;
}

void CakeClock::resetSuspendTime() {
    Services& s = services_;
    // Read before the checkpoint moves: by the saved pair it is measured from the old checkpoint.
    const double remaining = getRemainTime();
    s.petState.absoluteSuspendStartTime = static_cast<double>(s.engine.wallClock());
    s.saveValue("absoluteSuspendStartTime.data", s.petState.absoluteSuspendStartTime);
    s.saveRemainTime(remaining);
}

double CakeClock::savedRemainTime() { return textToNumber(services_.loadRemainTime(), 0) - trackAbsDifference(); }

std::shared_ptr<CakeRecord> CakeClock::newHolder() {
    auto record = std::make_shared<CakeRecord>();
    record->cakeRemainTime = savedRemainTime();
    record->cakeInMade = static_cast<int>(loadNumber(services_, "cakeInMade.data"));  // 0..6, else the default
    holder_ = record;
    return record;
}

double CakeClock::getRemainTime() {
    if (counted_ && cakeTimerRunning()) return counted_->cakeRemainTime;
    return savedRemainTime();
}

void CakeClock::updateTime() {
    const double remaining = savedRemainTime();
    if (holder_) holder_->cakeRemainTime = remaining;
    if (counted_ && cakeTimerRunning()) counted_->cakeRemainTime = remaining;
    stateChanged();
}

CakeClock::Readiness CakeClock::readiness() {
    if (loadNumber(services_, "cakeInMade.data") == 0) return Readiness::None;  // 0..6, else the default 0
    if (textToNumber(services_.loadCakeReady(), 0) == 1) return Readiness::Ready;
    return getRemainTime() <= 0 ? Readiness::Ready : Readiness::Baking;
}

std::string CakeClock::formatTime(double seconds) {
    const auto floorMod = [](double a, double b) { return a - b * std::floor(a / b); };
    const double hours = std::floor(seconds / 3600);
    const double minutes = std::floor(floorMod(seconds, 3600) / 60);
    const double secs = floorMod(seconds, 60);
    return numberText(hours) + ":" + numberText(minutes) + ":" + numberText(secs);
}

void CakeClock::startCakeTimer(std::shared_ptr<CakeRecord> counted, std::function<void()> tick) {
    cancelCakeTimer();
    counted_ = std::move(counted);
    globalTimerStash_.cakeTimer = services_.engine.every(kCakeTickMs, std::move(tick));
}

void CakeClock::cancelCakeTimer() {
    if (globalTimerStash_.cakeTimer) services_.engine.cancelTimer(*globalTimerStash_.cakeTimer);
    globalTimerStash_.cakeTimer.reset();
    counted_.reset();
}

}  // namespace suzu
