// The cake clock: the remaining seconds of the cake in the making, as a saved pair (remaining seconds at
// a checkpoint, and the checkpoint) and as a live value held by the newest menu panel, and the one cake timer.
// Depends on the engine's wall clock and timers and on the saved-value services.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"

namespace suzu {

struct Services;

// The live fields of a panel's cake record. Shared: the clock keeps the newest panel's record after the
// panel is gone, and a running cake timer keeps the record it counts down.
struct CakeRecord {
    double cakeRemainTime = 0;  // seconds left of the cake in the making, as this record counts them
    int cakeInMade = 0;         // 0 none, 1..6 the cake in the making or ready
};

// Timers that outlive the panel that started them: the cake shop's countdown.
struct GlobalTimerStash {
    std::optional<platform::TimerId> cakeTimer;
};

class CakeClock {
public:
    explicit CakeClock(Services& services) : services_(services) {}
    CakeClock(const CakeClock&) = delete;
    CakeClock& operator=(const CakeClock&) = delete;

    // --- The saved pair ("remainTime.data" and the checkpoint "absoluteSuspendStartTime.data") ---
    // Seconds since the checkpoint (now - petState.absoluteSuspendStartTime); 0 while the clock reads
    // earlier than the checkpoint: a clock set back passes no time, and the checkpoint stays.
    double trackAbsDifference();
    // The checkpoint becomes now, never earlier than it was (nor than the latest moment the clock has
    // seen counted); saves it with the remaining time getRemainTime() gave just before, as one commit,
    // so that the pair stays true across the move.
    void resetSuspendTime();
    // The remaining seconds now by the saved pair: saved remaining time less the seconds since the checkpoint.
    double savedRemainTime();

    // --- The live value, held by the newest panel ---
    // A new record filled from the saved pair and "cakeInMade.data"; it becomes the holder. Every menu
    // panel calls this once at its creation.
    std::shared_ptr<CakeRecord> newHolder();
    // The holder's record; null only before the first panel.
    const std::shared_ptr<CakeRecord>& holder() const { return holder_; }
    // The remaining seconds at this moment: the counted record's value while the cake timer runs, else
    // the saved pair's remaining time now. Baking time spent with the shop closed and another panel
    // holding the clock counts, so a suspend never stores a value frozen at a panel's creation.
    double getRemainTime();
    // The holder's cakeRemainTime from the saved pair, and the counted record's too while the timer runs:
    // the timer does not count while the app is away.
    void updateTime();

    // Hours, minutes and seconds joined by colons, without leading zeros; floored modulo, so -1 gives
    // "-1:59:59". Keeps no state.
    static std::string formatTime(double seconds);

    // --- What the clock says of the cake, for the scene's mark ---
    enum class Readiness { None, Baking, Ready };
    // None when no cake is in the making; Ready when the saved flag says so or its time is up (also a
    // cake that ran out while the app was closed, which the shop completes at its first tick).
    Readiness readiness();
    // Called after every change of the cake's saved state ("cakeInMade.data", "cakeReady.data") and
    // after every updateTime; one listener, empty for none.
    void setStateListener(std::function<void()> listener) { stateListener_ = std::move(listener); }
    void stateChanged() {
        if (stateListener_) stateListener_();
    }

    // --- The one cake timer (globalTimerStash.cakeTimer) ---
    // Cancels the held timer, if any, and starts a repeating 1000 ms timer that calls `tick`; at most one
    // runs. `counted` is the record the tick counts down; the timer keeps it alive.
    void startCakeTimer(std::shared_ptr<CakeRecord> counted, std::function<void()> tick);
    void cancelCakeTimer();  // the held timer, if any
    bool cakeTimerRunning() const { return globalTimerStash_.cakeTimer.has_value(); }
    // The record the running timer counts down; null while no timer runs.
    const std::shared_ptr<CakeRecord>& counted() const { return counted_; }
    const GlobalTimerStash& globalTimerStash() const { return globalTimerStash_; }

private:
    // The moment the pair's checkpoint may take: the wall clock, but never earlier than the checkpoint
    // or the latest moment seen; while the clock reads earlier, every tick of the countdown moves it on
    // one second, so that the baking counted then is not counted again once the clock is put right.
    double checkpointNow();

    Services& services_;
    double latestMoment_ = 0;  // wall-clock seconds: the latest moment the clock has seen or counted
    std::shared_ptr<CakeRecord> holder_;
    std::shared_ptr<CakeRecord> counted_;
    GlobalTimerStash globalTimerStash_;
    std::function<void()> stateListener_;
};

}  // namespace suzu
