// Tweens on the virtual clock: easing, delay, zero duration, the first step's time, completion after
// the value is set, takeover of the same properties, cancelling and removal of the node.
// Depends on: the engine core, tests/support/Headless.h.
#include <gtest/gtest.h>

#include <vector>

#include "support/CaseName.h"
#include "support/Headless.h"

namespace suzu::platform {
namespace {

// Each test starts tweens on a rectangle placed on a headless app's stage, moves the virtual clock
// by whole frames, then reads the node's fields and the flags its completion callbacks set. Waits
// are multiples of 50 ms, which is three frames, so the checked moments fall on frame boundaries.
// Callbacks capture locals by reference, so those locals have to outlive every frame the test
// runs. The easing cases build their own app and compare progress at two points of each curve.
constexpr double kFrameMs = 1000.0 / 60;
// Mid-tween values derive from frame times that are not exact in binary, hence a tolerance; end
// values are compared with EXPECT_DOUBLE_EQ.
constexpr double kTolerance = 1e-9;

// `node` is built from `app` in its initialiser: the app comes first.
class TweenTest : public ::testing::Test {
protected:
    test::HeadlessApp app;
    Rect& node = app.engine().stage().addRect(10, 10);
    Engine& engine() { return app.engine(); }
};

// One frame of a 100 ms tween to 100 gives x = 16.67, and three more give 66.67. A tween that only
// noted its start time on the first frame would lag at 0 and 50.
TEST_F(TweenTest, FirstStepKeepsTheTimeSinceTheTweenStarted) {
    engine().tween(node, {{Prop::X, 100}}, 100);
    app.frames(1);
    EXPECT_NEAR(node.x, 100 * kFrameMs / 100, kTolerance);
    app.wait(50);
    EXPECT_NEAR(node.x, 100 * (kFrameMs + 50) / 100, kTolerance);
}

TEST_F(TweenTest, CompletionRunsOnceAfterEveryValueIsSet) {
    std::vector<Point> seen;
    engine().tween(node, {{Prop::X, 30}, {Prop::Y, 40}}, 200, {.onComplete = [&] {
                       seen.push_back({node.x, node.y});
                   }});
    // The twelfth frame, at 200 ms, is the one that completes.
    app.frames(11);  // 183 ms
    EXPECT_TRUE(seen.empty());
    app.wait(500);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_DOUBLE_EQ(seen[0].x, 30);
    EXPECT_DOUBLE_EQ(seen[0].y, 40);
}

TEST_F(TweenTest, ZeroDurationFinishesAtOnce) {
    bool done = false;
    // The callback runs inside tween() itself and stores whether alpha had already reached its
    // target, so `done` also proves the order.
    engine().tween(node, {{Prop::Alpha, 0.25}}, 0, {.onComplete = [&] { done = node.alpha == 0.25; }});
    EXPECT_TRUE(done);  // before any frame
    EXPECT_DOUBLE_EQ(node.alpha, 0.25);
}

TEST_F(TweenTest, DelayHoldsTheValueAndStartsFromWhatItIsThen) {
    bool done = false;
    engine().tween(node, {{Prop::X, 100}}, 100, {.delayMs = 100, .onComplete = [&] { done = true; }});
    app.wait(50);
    EXPECT_DOUBLE_EQ(node.x, 0);
    node.x = 40;  // moved by someone else while the tween waits
    // 150 ms in, 50 of the tween's own 100 ms have passed: 40 + 60 / 2 = 70. A start value read at
    // the call would give 50.
    app.wait(100);
    EXPECT_NEAR(node.x, 70, kTolerance);  // half way from 40 to 100
    EXPECT_FALSE(done);
    app.wait(50);
    EXPECT_DOUBLE_EQ(node.x, 100);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ZeroDurationWithDelayLandsWhenTheDelayEnds) {
    engine().tween(node, {{Prop::Rotation, 90}}, 0, {.delayMs = 100, .onComplete = {}});
    app.wait(50);
    EXPECT_DOUBLE_EQ(node.rotation, 0);
    app.wait(50);
    EXPECT_DOUBLE_EQ(node.rotation, 90);
}

TEST_F(TweenTest, TakeOverCancelsTheSamePropertiesOnly) {
    bool firstDone = false;
    bool fadeDone = false;
    engine().tween(node, {{Prop::X, 100}}, 1000, {.onComplete = [&] { firstDone = true; }});
    engine().tween(node, {{Prop::Alpha, 0}}, 1000, {.onComplete = [&] { fadeDone = true; }});
    app.wait(500);
    ASSERT_NEAR(node.x, 50, kTolerance);
    engine().tween(node, {{Prop::X, 0}}, 500, {.takeOver = true, .onComplete = {}});
    app.wait(250);
    EXPECT_NEAR(node.x, 25, kTolerance);  // from where the first one left it
    // Runs past 1000 ms, when the first tween would have completed, and lets the untouched fade
    // finish.
    app.wait(1000);
    EXPECT_DOUBLE_EQ(node.x, 0);
    EXPECT_FALSE(firstDone);  // cancelled tweens never complete
    EXPECT_TRUE(fadeDone);
    EXPECT_DOUBLE_EQ(node.alpha, 0);
}

TEST_F(TweenTest, CompletionMayChainTheNextTween) {
    engine().tween(node, {{Prop::X, 100}}, 100, {.onComplete = [&] { engine().tween(node, {{Prop::X, 0}}, 100); }});
    // The first tween ends at 100 ms and the chained one starts from 100 there, so 50 ms later it
    // is half way back.
    app.wait(150);
    EXPECT_NEAR(node.x, 50, kTolerance);
    app.wait(50);
    EXPECT_DOUBLE_EQ(node.x, 0);
}

TEST_F(TweenTest, CancelledTweenStopsWithoutCompleting) {
    bool done = false;
    const TweenId id = engine().tween(node, {{Prop::Y, 60}}, 600, {.onComplete = [&] { done = true; }});
    engine().tween(node, {{Prop::XScale, 3}}, 600, {.onComplete = [&] { done = true; }});
    app.wait(300);
    // Stops only the Y tween, at 60 * 300 / 600 = 30; the scale tween runs on until cancelTweens
    // stops whatever the node has left.
    engine().cancelTween(id);
    app.wait(100);
    EXPECT_NEAR(node.y, 30, kTolerance);
    engine().cancelTweens(node);
    const double scale = node.xScale;
    // Goes well past the 600 ms both tweens had; they share `done`, so one late completion of
    // either would show.
    app.wait(1000);
    EXPECT_DOUBLE_EQ(node.y, 30);
    EXPECT_DOUBLE_EQ(node.xScale, scale);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, RemovedNodeTweensStop) {
    Group& group = engine().stage().addGroup();
    Rect& child = group.addRect(5, 5);
    bool done = false;
    engine().tween(child, {{Prop::X, 10}}, 100, {.onComplete = [&] { done = true; }});
    app.wait(50);
    group.removeSelf();  // the child goes with it
    app.wait(100);
    EXPECT_FALSE(done);
}

struct EasingCase {
    const char* name;
    Easing easing;
    double quarter;  // progress at 1/4 and 3/4 of the time
    double threeQuarters;
};

// At t = 1/4, out quad gives 1 - 0.75² = 0.4375 and in out quad 2 * 0.25² = 0.125. The half-way
// point would not do: linear and in out quad are both 0.5 there.
const std::vector<EasingCase> kEasingCases = {
    {"linear", Easing::Linear, 0.25, 0.75},
    {"out quad", Easing::OutQuad, 0.4375, 0.9375},
    {"in out quad", Easing::InOutQuad, 0.125, 0.875},
};

class EasingTest : public ::testing::TestWithParam<EasingCase> {};

TEST_P(EasingTest, ProgressFollowsTheCurve) {
    const EasingCase& c = GetParam();
    test::HeadlessApp app;
    Rect& node = app.engine().stage().addRect(10, 10);
    app.engine().tween(node, {{Prop::X, 100}}, 600, {.easing = c.easing, .onComplete = {}});
    // 150 of 600 ms is the first quarter; the next 300 ms lead to the third.
    app.wait(150);
    EXPECT_NEAR(node.x, 100 * c.quarter, 1e-9);
    app.wait(300);
    EXPECT_NEAR(node.x, 100 * c.threeQuarters, 1e-9);
    app.wait(150);
    EXPECT_DOUBLE_EQ(node.x, 100);
}

INSTANTIATE_TEST_SUITE_P(Curves, EasingTest, ::testing::ValuesIn(kEasingCases), test::CaseName());

}  // namespace
}  // namespace suzu::platform
