// Timers on the engine clock: one-shot and repeating, cancellable, fired earliest first. Pooled
// records, so a running timer allocates nothing. Depends on EngineImpl.h.
#include <algorithm>

#include "Engine.h"
#include "EngineImpl.h"

namespace suzu::platform {

namespace {
// Frame times are thirds of a millisecond: a timer started on one frame must fire on the frame its
// period lands on, although the sum of the two times can round one unit above that frame's time.
constexpr double kDueSlackMs = 1e-6;
}  // namespace

TimerId Engine::after(double ms, std::function<void()> callback) {
    TimerRec& rec = takeRecord(impl_->timers, impl_->spareTimers);
    rec.id = impl_->nextId++;
    rec.dueMs = nowMs_ + std::max(0.0, ms);
    rec.periodMs = 0;
    rec.firedInStep = 0;
    rec.live = true;
    rec.callback = std::move(callback);
    return rec.id;
}

TimerId Engine::every(double ms, std::function<void()> callback) {
    const TimerId id = after(ms, std::move(callback));
    // A repeating timer with no period would fire every frame; one frame is the shortest period.
    impl_->timers.back()->periodMs = std::max(ms, 1.0);
    return id;
}

void Engine::cancelTimer(TimerId id) {
    for (auto& t : impl_->timers)
        if (t->id == id) t->live = false;
}

void Engine::Impl::fireDueTimers(double nowMs) {
    // Earliest first; timers started during this step wait for the next one, and a repeating timer
    // fires at most once a step.
    const std::uint64_t firstNewId = nextId;
    for (;;) {
        TimerRec* next = nullptr;
        for (auto& t : timers) {
            if (!t->live || t->id >= firstNewId || t->dueMs > nowMs + kDueSlackMs || t->firedInStep == stepSerial)
                continue;
            if (next == nullptr || t->dueMs < next->dueMs || (t->dueMs == next->dueMs && t->id < next->id))
                next = t.get();
        }
        if (next == nullptr) break;
        next->firedInStep = stepSerial;
        if (next->periodMs > 0) {
            next->dueMs += next->periodMs;
            next->callback();
        } else {
            next->live = false;
            auto callback = std::move(next->callback);
            next->callback = nullptr;
            callback();
        }
    }
}

}  // namespace suzu::platform
