// Her animation: walks the pose tables for the drag pose, the idle sway and the lean; runs the blink,
// breathing and lip-sync schedules on the engine's timers and tweens.
// Depends on Rig, FollowTables, Services and the engine (timers, tweens, random, wall clock).
#include "figure/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Engine.h"
#include "scene/config.h"

namespace suzu {

using follow::MouthFrame;
using follow::Row;
using platform::Node;
using platform::Prop;

namespace {

// A drag further below the head than this moves her as if it were this far; above there is no limit.
constexpr double kDragReachBelow = 180;

// The idle target's bounds, in screen points, and the head turn's random walk, in degrees.
constexpr double kTargetMinX = 40, kTargetMaxX = 280;
constexpr double kTargetMinY = 0, kTargetMaxY = 350;
constexpr double kTurnLimit = 180;
constexpr double kHeadTurnShare = 0.02;       // of the walk: at most 3.6 degrees
constexpr double kBackHairTurnShare = 0.005;  // at most 0.9 degrees
// The eye-tool lean left after a release, and how much of it relaxes each frame.
constexpr double kLeanMax = 350;
constexpr double kLeanRelaxPerFrame = 14;

// Closing lid y: open (hidden above the eye) and shut; each move takes 100 ms, shut for 100 ms.
constexpr double kLidOpenY = -18;
constexpr double kLidShutY = -8;
constexpr double kLidMoveMs = 100;
constexpr double kLidShutMs = 100;
constexpr std::int64_t kBlinkMinMs = 500, kBlinkMaxMs = 5000;

// The towel flap's breath, y scale out and back, each half over a second.
constexpr double kBreathLow = 0.9, kBreathHigh = 1.1, kBreathHalfMs = 1000;

// The cheeks' blush while she speaks.
constexpr double kBlushAlpha = 1, kRestingCheekAlpha = 0.5, kBlushMs = 1000;

std::uint64_t seed(std::int64_t value) { return static_cast<std::uint64_t>(value); }

}  // namespace

Animation::Animation(Services& services, Rig& rig) : services_(services), rig_(rig) {}

void Animation::applyRows(std::span<const Row> rows, double input, RowMode mode) {
    const PetState& p = services_.petState;
    const bool inDress = p.clothes == "dress";
    for (const Row& row : rows) {
        if ((row.flags & follow::kDragOnly) != 0 && !mode.dragPose) continue;
        if ((row.flags & follow::kNotInDress) != 0 && inDress) continue;
        double base = row.base;
        if ((row.flags & follow::kFigureBase) != 0) {
            if (p.touchMode == "normal")
                base = config::figureNormalY;
            else if (p.touchMode == "date")
                base = config::figureDateY;
            else
                continue;  // an unknown mode leaves the figure's height alone
        }
        const double coef = (row.flags & follow::kDressK) != 0 ? mode.dressK : row.coef;
        const double in = (row.flags & follow::kAbsInput) != 0 ? std::abs(input) : input;
        rig_.node(row.node).*row.prop = base + coef * in;
    }
}

void Animation::applyHorizontal(double dx, RowMode mode) {
    applyRows(follow::kHorizontal, dx, mode);
    for (const follow::SignedRow& row : follow::kSigned) {
        const follow::Side& side = dx >= 0 ? row.whenNonNegative : row.whenNegative;
        if (side.apply) rig_.node(row.node).*row.prop = side.base + side.coef * dx;
    }
}

void Animation::applyVertical(double dy) { applyRows(follow::kVertical, dy, {}); }

void Animation::applyFollow(double dx, double dy, RowMode mode) {
    applyHorizontal(dx, mode);
    applyVertical(dy);
}

void Animation::applyLean(double amount) {
    if (!rig_.built()) return;
    applyRows(follow::kLean, amount, {});
}

void Animation::applyDragPose(double touchX, double touchY) {
    if (!rig_.built()) return;
    const PetState& p = services_.petState;
    const double dx = touchX - rig_.headGroup->x;
    applyHorizontal(dx, {.dressK = follow::kDragDressK, .dragPose = true});
    const double dy = std::min(touchY - rig_.headGroup->y, kDragReachBelow);
    applyVertical(dy);
    rig_.towelB->rotation = std::clamp(-dx / 3, follow::kTowelFlapMin, follow::kTowelFlapMax);
    if (dy < 0) {
        applyRows(follow::kHeadAbove, dy, {});
    } else if (p.currentTool == "hand") {
        applyRows(follow::kHeadBelow, dy, {});
    } else if (p.currentTool == "eye") {
        applyLean(dy);
    }
    // Any other tool ("handTool" among them) leaves the head's height and y scale as they are.
}

void Animation::idleMotionFrame() {
    if (!rig_.built()) return;
    PetState& p = services_.petState;
    if (p.onPress) {
        pressedJiggle();
        return;
    }
    platform::Engine& engine = services_.engine;
    platform::Random& random = engine.random();
    const std::int64_t t = engine.wallClock();

    // The seeds change only with the wall clock's second, so each draw repeats for a whole second
    // (two for y, thirty for the turn): the sway moves in straight runs and pauses.
    random.reseed(seed(t * 30));
    p.offsetX = std::clamp(p.offsetX + static_cast<double>(random.range(-5, 5)), kTargetMinX, kTargetMaxX);
    random.reseed(seed((t + 100) / 2));
    p.offsetY = std::clamp(p.offsetY + static_cast<double>(random.range(-2, 2)), kTargetMinY, kTargetMaxY);
    const double dx = p.offsetX - rig_.headGroup->x;
    const double dy = p.offsetY - rig_.headGroup->y;

    random.reseed(seed(t / 30));
    p.rotation = std::clamp(p.rotation + static_cast<double>(random.range(-5, 5)), -kTurnLimit, kTurnLimit);
    rig_.headGroup->rotation = kHeadTurnShare * p.rotation;
    rig_.backHairGroup->rotation = kBackHairTurnShare * p.rotation;

    // The frame that passes zero leans once by the small negative remainder; the next one limits it.
    p.bodyOffsetY = std::clamp(p.bodyOffsetY, 0.0, kLeanMax);
    if (p.bodyOffsetY > 0) p.bodyOffsetY -= kLeanRelaxPerFrame;
    applyLean(p.bodyOffsetY);

    applyFollow(dx, dy, {.dressK = follow::kIdleDressK, .dragPose = false});
    applyRows(dy >= 0 ? std::span<const Row>(follow::kHeadBelow) : std::span<const Row>(follow::kHeadAbove), dy, {});
}

void Animation::pressedJiggle() {
    const auto j = static_cast<double>(services_.engine.random().range(-1, 1));
    for (const follow::JiggleRow& row : follow::kJiggle) {
        Node& part = rig_.node(row.node);
        part.rotation = std::clamp(part.rotation - j, row.min, row.max);
    }
}

void Animation::releaseBookkeeping(double x, double y) {
    PetState& p = services_.petState;
    p.onPress = false;
    p.offsetX = x;
    p.offsetY = y;
    if (rig_.towelA != nullptr) rig_.towelA->rotation = 0;
    if (rig_.towelB != nullptr) rig_.towelB->rotation = 0;
}

void Animation::blinkLid(Node& lid) {
    platform::Engine& engine = services_.engine;
    lid.visible = true;
    lid.y = kLidOpenY;
    engine.tween(lid, {{Prop::Y, kLidShutY}}, kLidMoveMs, {.onComplete = [this, lid = &lid] {
                     services_.engine.tween(*lid, {{Prop::Y, kLidOpenY}}, kLidMoveMs,
                                            {.delayMs = kLidShutMs, .onComplete = [lid] { lid->visible = false; }});
                 }});
}

void Animation::startBlinking() {
    if (!rig_.built()) return;
    blinkLid(rig_.node(rig::node("rightClosingLid")));
    blinkLid(rig_.node(rig::node("leftClosingLid")));
    // The next blink is timed from the start of this one, without waiting for the lids.
    platform::Engine& engine = services_.engine;
    engine.random().reseed(seed(engine.wallClock() + 200));
    const auto interval = static_cast<double>(engine.random().range(kBlinkMinMs, kBlinkMaxMs));
    engine.after(interval, [this] { startBlinking(); });
}

void Animation::startBreathing() {
    if (rig_.towelB == nullptr) return;
    services_.engine.tween(*rig_.towelB, {{Prop::YScale, kBreathLow}}, kBreathHalfMs,
                           {.onComplete = [this] { breatheOut(); }});
}

void Animation::breatheOut() {
    services_.engine.tween(*rig_.towelB, {{Prop::YScale, kBreathHigh}}, kBreathHalfMs,
                           {.onComplete = [this] { startBreathing(); }});
}

void Animation::showMouth(MouthFrame frame) {
    // Each frame looks at the mood when it fires, so a line spoken across 60 switches sets midway.
    const bool smiling = services_.petState.moodLevel > 60;
    const follow::MouthRow& chosen = follow::kMouthFrames[static_cast<std::size_t>(frame)];
    const rig::NodeId shown = smiling ? chosen.smiling : chosen.sad;
    for (const follow::MouthRow& row : follow::kMouthFrames) {
        rig_.node(row.smiling).visible = row.smiling == shown;
        rig_.node(row.sad).visible = row.sad == shown;
    }
}

void Animation::speak(double durationMs, double cycles) {
    if (!rig_.built()) return;
    if (!(cycles >= 1) || !(durationMs >= 0)) return;              // no mouth cycles: nothing moves
    const int count = static_cast<int>(std::min(cycles, 1000.0));  // whole cycles; a line has a few
    platform::Engine& engine = services_.engine;
    const auto n = static_cast<double>(count);
    const double u = durationMs / n / follow::kUnitsPerCycle;
    for (const rig::NodeId cheek : {rig::node("leftCheek"), rig::node("rightCheek")})
        engine.tween(rig_.node(cheek), {{Prop::Alpha, kBlushAlpha}}, kBlushMs);
    // Every frame is timed now; a later call does not cancel these, its frames interleave.
    for (int i = 0; i < count; ++i) {
        const double m = follow::kUnitsPerCycle * static_cast<double>(i);
        for (const follow::MouthStep& step : follow::kMouthCycle)
            engine.after((m + step.atUnits) * u, [this, frame = step.frame] { showMouth(frame); });
    }
    engine.after((follow::kUnitsPerCycle * n + 1) * u, [this] {
        showMouth(MouthFrame::Rest);
        for (const rig::NodeId cheek : {rig::node("leftCheek"), rig::node("rightCheek")})
            services_.engine.tween(rig_.node(cheek), {{Prop::Alpha, kRestingCheekAlpha}}, kBlushMs);
    });
}

}  // namespace suzu
