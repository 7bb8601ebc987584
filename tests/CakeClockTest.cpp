// The cake clock: the newest panel holds the live value, the saved pair gives it at every creation and
// at updateTime, and at most one cake timer runs, keeping the record it counts alive.
// Depends on the game on the headless backend (GameFixture) and the menu panel module.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "menus/menuPop.h"

using suzu::CakeRecord;
using suzu::test::GameFixture;
using suzu::test::Saved;

namespace {
std::shared_ptr<suzu::MenuPanel> openAndClose(GameFixture& f, const char* kind) {
    auto panel = suzu::newMenuPanel(f.services(), kind);
    panel->destroy();
    return panel;
}
}  // namespace

TEST(CakeClock, TheNewestPanelRefreshesItFromTheSavedPair) {
    GameFixture f(Saved{{"remainTime.data", "500"}});
    suzu::CakeClock& clock = f.services().cakeClock;
    openAndClose(f, "cake");
    const std::shared_ptr<CakeRecord> first = clock.holder();
    f.app().wait(10'000);  // ten seconds since the checkpoint
    EXPECT_DOUBLE_EQ(first->cakeRemainTime, 500) << "a held value does not count by itself";
    openAndClose(f, "dateTool");
    EXPECT_NE(clock.holder(), first);
    EXPECT_NEAR(f.services().getRemainTime(), 490, 1);
    // updateTime acts on the newest record only.
    f.services().saveRemainTime(100);
    f.services().updateTime();
    EXPECT_NEAR(f.services().getRemainTime(), 90, 1);
    EXPECT_DOUBLE_EQ(first->cakeRemainTime, 500);
}

TEST(CakeClock, ACakeInTheMakingIsReadAtEveryCreation) {
    GameFixture f(Saved{{"cakeInMade.data", "3"}});
    openAndClose(f, "profile");
    EXPECT_EQ(f.services().cakeClock.holder()->cakeInMade, 3);
    f.services().saveCakeInMade(0);
    openAndClose(f, "cake");
    EXPECT_EQ(f.services().cakeClock.holder()->cakeInMade, 0);
}

TEST(CakeClock, ResetSuspendTimeSavesTheRemainingTimeWithACheckpointOfNow) {
    GameFixture f(Saved{{"remainTime.data", "500"}});
    suzu::CakeClock& clock = f.services().cakeClock;
    f.app().wait(5'000);
    // No countdown runs: the saved pair's time now, measured from the old checkpoint.
    f.services().resetSuspendTime();
    EXPECT_EQ(f.saved("remainTime.data"), "495");
    EXPECT_EQ(f.saved("absoluteSuspendStartTime.data"), std::to_string(f.app().sim().wallClock()));
    EXPECT_DOUBLE_EQ(f.services().trackAbsDifference(), 0);
    // A countdown runs: its value.
    clock.holder()->cakeRemainTime = 3600;
    clock.startCakeTimer(clock.holder(), [] {});
    f.services().resetSuspendTime();
    EXPECT_EQ(f.saved("remainTime.data"), "3600");
    clock.cancelCakeTimer();
}

TEST(CakeClock, ASecondTimerReplacesTheFirstSoAtMostOneRuns) {
    GameFixture f;
    suzu::CakeClock& clock = f.services().cakeClock;
    int firstTicks = 0, secondTicks = 0;
    clock.startCakeTimer(clock.holder(), [&] { ++firstTicks; });
    f.app().wait(2'100);
    clock.startCakeTimer(clock.holder(), [&] { ++secondTicks; });
    f.app().wait(3'100);
    EXPECT_EQ(firstTicks, 2);
    EXPECT_EQ(secondTicks, 3);
    clock.cancelCakeTimer();
    clock.cancelCakeTimer();  // nothing held: nothing happens
    EXPECT_FALSE(clock.cakeTimerRunning());
    f.app().wait(2'000);
    EXPECT_EQ(secondTicks, 3);
}

TEST(CakeClock, ATimerOutlivesItsPanelAndCanStopItself) {
    GameFixture f(Saved{{"remainTime.data", "2"}});
    suzu::CakeClock& clock = f.services().cakeClock;
    openAndClose(f, "cake");
    std::weak_ptr<CakeRecord> counted = clock.holder();
    clock.startCakeTimer(clock.holder(), [&clock] {
        CakeRecord& r = *clock.counted();
        r.cakeRemainTime -= 1;
        if (r.cakeRemainTime <= 0) clock.cancelCakeTimer();  // from inside its own tick
    });
    openAndClose(f, "giftTool");  // a newer holder; the timer keeps the shop's record
    f.app().wait(500);
    ASSERT_FALSE(counted.expired());
    EXPECT_NE(clock.holder(), counted.lock());
    f.app().wait(3'000);
    EXPECT_FALSE(clock.cakeTimerRunning());
    EXPECT_TRUE(counted.expired()) << "a stopped timer lets its record go";
}
