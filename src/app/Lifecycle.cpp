// Real time: the decay of mood, energy and experience over elapsed wall-clock seconds, the repeating
// 30-second decay run and the lifecycle handler, which also saves and refreshes the cake clock.
// Depends on Stats (labels and rung), StatusBar (rows), the cake clock and the saved-value services.
#include "app/Lifecycle.h"

#include <algorithm>

#include "hud/StatusBar.h"
#include "scene/SavedValues.h"
#include "speech/dialogues.h"
#include "state/Stats.h"

namespace suzu {

namespace {
constexpr double kMoodSecondsPer100 = 10800;   // mood falls 100 points in 3 hours
constexpr double kEnergySecondsPer100 = 7200;  // energy returns 100 points in 2 hours
constexpr double kExpSecondsPer100 = 21600;    // experience fades 100 points in 6 hours
constexpr double kDecayPeriodMs = 30000;

// The four saves of a decay run and of going away: the stats and the decay's checkpoint, which never
// moves back (with the clock set back it stays). The caller holds them together.
void saveStatsAndCheckpoint(Services& s, Stats& stats) {
    PetState& p = s.petState;
    stats.saveStats();
    p.suspendStartTime = std::max(p.suspendStartTime, static_cast<double>(s.engine.wallClock()));
    save(s, SavedValue::suspendStartTime, p.suspendStartTime);
}
}  // namespace

Lifecycle::Lifecycle(Services& services, Stats& stats, StatusBar& statusBar)
    : services_(services), stats_(stats), statusBar_(statusBar) {}

double Lifecycle::trackDifference() const {
    return static_cast<double>(services_.engine.wallClock()) - services_.petState.suspendStartTime;
}

void Lifecycle::decayStats() {
    PetState& p = services_.petState;
    // The stats and their checkpoint are saved as one: a kill between them would decay the span again.
    SavedTogether together(services_);
    // A clock set back is no time passed, and the checkpoint stays where it is (below): otherwise the
    // stats would grow the wrong way, or, once the clock is put right, decay the whole span again.
    double elapsed = trackDifference();
    if (elapsed < 0) {
        services_.engine.log("the wall clock went back " + numberText(-elapsed) + " s; no decay");
        elapsed = 0;
    }

    p.moodLevel -= elapsed / kMoodSecondsPer100 * 100;
    if (p.moodLevel <= Stats::moodFloor) p.moodLevel = Stats::moodFloor;
    stats_.applyMoodLossLabels();
    statusBar_.refreshMood();

    p.energy += elapsed / kEnergySecondsPer100 * 100;
    if (p.energy >= Stats::energyCeiling) p.energy = Stats::energyCeiling;
    statusBar_.refreshEnergy();

    p.exp -= elapsed / kExpSecondsPer100 * 100;
    if (p.exp <= Stats::expFloor) p.exp = Stats::expFloor;
    stats_.settleRung();
    statusBar_.refreshExp();

    saveStatsAndCheckpoint(services_, stats_);
}

namespace {
// Suspend and exit save what is in memory, all as one; the seconds since the last decay run are not
// decayed.
void saveForAway(Services& s, Stats& stats) {
    SavedTogether together(s);
    saveStatsAndCheckpoint(s, stats);
    // The cake clock's checkpoint becomes now, with the remaining time the holder gives.
    s.cakeClock.resetSuspendTime();
}

void sayGreeting(Services& s) {
    if (s.dialogueBox != nullptr) s.dialogueBox->talk(startLine);
}
}  // namespace

void Lifecycle::onLifecycleEvent(platform::Lifecycle event) {
    Services& s = services_;
    s.engine.log(std::string("lifecycle: ") + platform::lifecycleName(event));
    switch (event) {
        case platform::Lifecycle::Start:
            decayStats();
            s.cakeClock.updateTime();
            sayGreeting(s);
            break;
        case platform::Lifecycle::Suspend:
            saveForAway(s, stats_);
            sayGreeting(s);
            break;
        case platform::Lifecycle::Resume:
            decayStats();
            s.cakeClock.updateTime();
            break;
        case platform::Lifecycle::Exit:
            saveForAway(s, stats_);
            break;
    }
}

void Lifecycle::start() {
    services_.engine.setLifecycleHandler([this](platform::Lifecycle e) { onLifecycleEvent(e); });
    services_.engine.every(kDecayPeriodMs, [this] { decayStats(); });
}

}  // namespace suzu
