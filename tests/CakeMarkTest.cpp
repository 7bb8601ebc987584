// The cake-ready mark on the cake side button: each way a cake becomes ready shows it (with the shop
// closed, at start, with no countdown running, after the wall clock moved), a restart keeps it, the
// sale removes it; baking, cancelling and a damaged saved value never show it. Depends on the game on
// the headless backend.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "GameFixture.h"
#include "support/CaseName.h"

using suzu::test::GameFixture;
using suzu::test::Saved;

namespace {

constexpr std::int64_t kNow = 1'700'000'000;
constexpr double kSlideMs = 400;  // a panel's slide and one frame more
constexpr double kTickMs = 1100;  // the shop's first tick and a little

std::string ago(std::int64_t seconds) { return std::to_string(kNow - seconds); }

bool markShown(GameFixture& f) { return f.app().engine().find("cakeReadyMark") != nullptr; }

void openShop(GameFixture& f) {
    f.app().tap("cakeButton");
    f.app().wait(kSlideMs);
}

void closeShop(GameFixture& f) {
    f.app().tap("backButton");
    f.app().wait(kSlideMs);
}

// A cupcake (180 s, 3 coins) baking by the saved pair: `left` seconds at a checkpoint `since` seconds ago.
Saved baking(int left, std::int64_t since) {
    return {{"cakeInMade.data", "1"},
            {"cakeReady.data", "0"},
            {"remainTime.data", std::to_string(left)},
            {"absoluteSuspendStartTime.data", ago(since)},
            {"money.data", "100"}};
}

struct ReadyCase {
    const char* name;
    Saved saved;
    // Play that leaves the cake baking, after which the mark is hidden; none when the run starts ready.
    std::function<void(GameFixture&)> whileBaking;
    // Play that makes the cake ready, with the shop closed at its end.
    std::function<void(GameFixture&)> becomeReady;
};

const ReadyCase kReadyCases[] = {
    {"CountdownEndsWithTheShopClosed",
     {{"money.data", "100"}},
     [](GameFixture& f) {
         openShop(f);
         f.app().tap("cake:1:make");
         closeShop(f);
         f.app().wait(170'000);
     },
     [](GameFixture& f) { f.app().wait(11'000); }},
    {"InstantNoteInTheShop",
     {{"money.data", "100"}, {"bigMoney.data", "3"}},
     [](GameFixture& f) {
         openShop(f);
         f.app().tap("cake:1:make");
         f.app().wait(kSlideMs);
     },
     [](GameFixture& f) {
         f.app().tap("cake:1:instant");
         f.app().wait(kTickMs);
         closeShop(f);
     }},
    {"RanOutWhileTheAppWasClosed", baking(100, 200), nullptr, [](GameFixture&) {}},
    {"DueWhileTheAppRunsWithoutCountdown",
     baking(100, 0),
     [](GameFixture& f) { f.app().wait(99'000); },
     [](GameFixture& f) { f.app().wait(2'000); }},
    {"WallClockMovedPastTheDueTime",
     baking(3600, 0),
     [](GameFixture& f) { f.app().wait(60'000); },
     [](GameFixture& f) {
         f.app().sim().setClock(kNow + 4000);
         f.app().wait(31'000);  // the longest wait between two looks at a cake with no countdown
     }},
};

void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.name; }

class CakeMarkReadyTest : public ::testing::TestWithParam<ReadyCase> {};

TEST_P(CakeMarkReadyTest, AppearsSurvivesARestartAndGoesOnSelling) {
    const ReadyCase& c = GetParam();
    GameFixture f(c.saved, kNow);
    if (c.whileBaking) {
        c.whileBaking(f);
        EXPECT_FALSE(markShown(f)) << "baking";
    }
    c.becomeReady(f);
    EXPECT_TRUE(markShown(f)) << "ready, scene showing";
    EXPECT_TRUE(f.app().engine().find("cakeButton") != nullptr);

    f.app().relaunch();
    EXPECT_TRUE(markShown(f)) << "after a restart";

    openShop(f);
    f.app().wait(kTickMs);  // a cake that ran out with no countdown is completed by the first tick
    ASSERT_TRUE(f.app().engine().find("cake:1:sell") != nullptr);
    f.app().tap("cake:1:sell");
    EXPECT_FALSE(markShown(f)) << "sold";
    EXPECT_EQ(f.saved("money.data"), "103");
    closeShop(f);
    EXPECT_FALSE(markShown(f));
    f.app().relaunch();
    EXPECT_FALSE(markShown(f)) << "sold, after a restart";
}

INSTANTIATE_TEST_SUITE_P(Ways, CakeMarkReadyTest, ::testing::ValuesIn(kReadyCases), suzu::test::CaseName());

struct HiddenCase {
    const char* name;
    Saved saved;
    std::function<void(GameFixture&)> play;
};

const HiddenCase kHiddenCases[] = {
    {"NoCakeMade", {}, [](GameFixture& f) { f.app().wait(1000); }},
    {"CancelledBeforeItWasDue",
     baking(100, 0),
     [](GameFixture& f) {
         openShop(f);
         f.app().tap("cake:1:cancel");
         closeShop(f);
         f.app().wait(200'000);
     }},
    {"ReadyFlagWithoutACake", {{"cakeInMade.data", "0"}, {"cakeReady.data", "1"}, {"remainTime.data", "-5"}},
     [](GameFixture& f) { f.app().wait(1000); }},
    {"DamagedCakeNumber", {{"cakeInMade.data", "9"}, {"cakeReady.data", "1"}},
     [](GameFixture& f) { f.app().wait(1000); }},
    {"WallClockSetBackWhileBaking",
     baking(100, 0),
     [](GameFixture& f) {
         f.app().sim().setClock(kNow - 5000);
         f.app().wait(60'000);
     }},
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class CakeMarkHiddenTest : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(CakeMarkHiddenTest, StaysHiddenWithoutAReadyCake) {
    const HiddenCase& c = GetParam();
    GameFixture f(c.saved, kNow);
    c.play(f);
    EXPECT_FALSE(markShown(f));
    f.app().relaunch();
    EXPECT_FALSE(markShown(f)) << "after a restart";
}

INSTANTIATE_TEST_SUITE_P(Cases, CakeMarkHiddenTest, ::testing::ValuesIn(kHiddenCases), suzu::test::CaseName());

}  // namespace
