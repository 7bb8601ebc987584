// Timers on the virtual engine clock: one-shot and repeating, cancelled from outside and from inside
// a callback, started from a callback, and the frame listeners beside them.
// Depends on: the engine core, tests/support/Headless.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/Headless.h"

namespace suzu::platform {
namespace {

class TimerTest : public ::testing::Test {
protected:
    test::HeadlessApp app;
    Engine& engine() { return app.engine(); }
    std::vector<std::string> fired;
    std::function<void()> note(const std::string& what) {
        return [this, what] { fired.push_back(what); };
    }
};

TEST_F(TimerTest, OneShotFiresOnceOnTheFrameItIsDue) {
    engine().after(100, note("once"));
    app.frames(5);  // 83 ms
    EXPECT_TRUE(fired.empty());
    app.frames(1);  // 100 ms
    EXPECT_EQ(fired.size(), 1U);
    app.wait(1000);
    EXPECT_EQ(fired.size(), 1U);
}

TEST_F(TimerTest, ASecondTimerFiresSixtyFramesLaterWhateverFrameStartedIt) {
    // Frame times are not exact in binary: on some frames the start plus 1000 ms rounds past the frame
    // that is a second later. One timer started on each of 200 frames in a row.
    constexpr int kStarts = 200;
    std::vector<double> firedAt(kStarts, -1);
    std::vector<double> startedAt(kStarts, -1);
    for (int i = 0; i < kStarts; ++i) {
        startedAt[i] = engine().now();
        engine().after(1000, [this, &firedAt, i] { firedAt[i] = engine().now(); });
        app.frames(1);
    }
    app.frames(60);
    for (int i = 0; i < kStarts; ++i)
        EXPECT_NEAR(firedAt[i] - startedAt[i], 1000, 1) << "started at " << startedAt[i] << " ms";
}

TEST_F(TimerTest, RepeatingKeepsItsPeriodUntilCancelled) {
    const TimerId id = engine().every(100, note("tick"));
    app.wait(1000);
    EXPECT_EQ(fired.size(), 10U);
    engine().cancelTimer(id);
    app.wait(1000);
    EXPECT_EQ(fired.size(), 10U);
}

TEST_F(TimerTest, CancelledBeforeItIsDueNeverFires) {
    const TimerId id = engine().after(100, note("never"));
    app.wait(50);
    engine().cancelTimer(id);
    app.wait(1000);
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimerTest, RepeatingTimerCancelsItselfFromItsCallback) {
    TimerId id = 0;
    int calls = 0;
    id = engine().every(100, [&] {
        if (++calls == 3) engine().cancelTimer(id);
    });
    app.wait(2000);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimerTest, CallbackCancelsAnotherDueOnTheSameFrame) {
    TimerId second = 0;
    engine().after(100, [&] {
        fired.emplace_back("first");
        engine().cancelTimer(second);
    });
    second = engine().after(100, note("second"));
    app.wait(500);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
}

TEST_F(TimerTest, DueTimersFireEarliestFirst) {
    engine().after(30, note("30"));
    engine().after(20, note("20"));
    engine().after(25, note("25"));
    app.frames(2);  // 33 ms: all three on one frame
    EXPECT_EQ(fired, (std::vector<std::string>{"20", "25", "30"}));
}

TEST_F(TimerTest, TimerStartedInACallbackWaitsForTheNextFrame) {
    engine().after(100, [&] {
        fired.emplace_back("outer");
        engine().after(0, note("inner"));
    });
    app.wait(100);
    EXPECT_EQ(fired, std::vector<std::string>{"outer"});
    app.frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimerTest, CancellingAFiredOrUnknownTimerChangesNothing) {
    const TimerId done = engine().after(10, note("done"));
    engine().every(100, note("tick"));
    app.wait(50);
    engine().cancelTimer(done);
    engine().cancelTimer(987654321);
    app.wait(950);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "tick"), 10);
}

TEST_F(TimerTest, FrameListenersRunEveryFrameUntilRemoved) {
    int frames = 0;
    const ListenerId id = engine().onFrame([&] { ++frames; });
    app.wait(1000);
    EXPECT_EQ(frames, 60);
    engine().removeListener(id);
    app.wait(1000);
    EXPECT_EQ(frames, 60);
}

}  // namespace
}  // namespace suzu::platform
