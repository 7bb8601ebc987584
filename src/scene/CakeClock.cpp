// The cake clock: the saved pair, the live value of the newest panel, the time text and the one cake
// timer. Depends on Services (engine, petState, saved values) and SavedText.
#include "scene/CakeClock.h"

#include <algorithm>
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
    latestMoment_ = std::max(latestMoment_, now);
    const double since = now - s.petState.absoluteSuspendStartTime;
    // A clock set back: the cake does not bake until the clock is past the checkpoint again, and the
    // checkpoint stays, so that the baking before it is kept.
    return since >= 0 ? since : 0.0;
}

double CakeClock::checkpointNow() {
    latestMoment_ = std::max(latestMoment_, static_cast<double>(services_.engine.wallClock()));
    return std::max(latestMoment_, services_.petState.absoluteSuspendStartTime);
}

void CakeClock::resetSuspendTime() {
    Services& s = services_;
    // Read before the checkpoint moves: by the saved pair it is measured from the old checkpoint.
    const double remaining = getRemainTime();
    SavedTogether together(s);
    s.petState.absoluteSuspendStartTime = checkpointNow();
    save(s, SavedValue::absoluteSuspendStartTime, s.petState.absoluteSuspendStartTime);
    s.saveRemainTime(remaining);
}

double CakeClock::savedRemainTime() { return textToNumber(services_.loadRemainTime(), 0) - trackAbsDifference(); }

std::shared_ptr<CakeRecord> CakeClock::newHolder() {
    auto record = std::make_shared<CakeRecord>();
    record->cakeRemainTime = savedRemainTime();
    record->cakeInMade = static_cast<int>(loadNumber(services_, SavedValue::cakeInMade));  // 0..6, else the default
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
    if (loadNumber(services_, SavedValue::cakeInMade) == 0) return Readiness::None;  // 0..6, else the default 0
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
    globalTimerStash_.cakeTimer = services_.engine.every(kCakeTickMs, [this, tick = std::move(tick)] {
        // A second counted while the wall clock reads earlier than the latest moment is a second of
        // the cake clock all the same.
        const auto now = static_cast<double>(services_.engine.wallClock());
        const double latest = std::max(latestMoment_, services_.petState.absoluteSuspendStartTime);
        latestMoment_ = now >= latest ? now : latest + 1;
        tick();
    });
}

void CakeClock::cancelCakeTimer() {
    if (globalTimerStash_.cakeTimer) services_.engine.cancelTimer(*globalTimerStash_.cakeTimer);
    globalTimerStash_.cakeTimer.reset();
    counted_.reset();
}

}  // namespace suzu
