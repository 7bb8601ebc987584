// Real time: the decay over elapsed seconds (also a clock set back), the 30-second run, suspend and
// resume, the order of the saves, and the cake clock across a suspension.
// Depends on the game on the headless backend (GameFixture).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameFixture.h"
#include "menus/menuPop.h"

using suzu::test::GameFixture;
using suzu::test::Saved;

namespace {

constexpr std::int64_t kNow = 1'700'000'000;

struct DecayCase {
    const char* name;
    double elapsed;                                  // seconds since the saved decay checkpoint
    const char *mood, *energy, *exp;                 // saved before the start
    const char *moodAfter, *energyAfter, *expAfter;  // saved after the start event's decay
    const char *label, *rung;
};

const DecayCase kDecay[] = {
    {"one tick", 30, "100", "50", "1000", "99.722222222222", "50.416666666667", "999.86111111111", "bad", "new friend"},
    {"one hour", 3600, "100", "20", "2010", "66.666666666667", "70", "1993.3333333333", "normal", "new friend"},
    {"three hours", 10800, "100", "0", "1000", "5", "100", "950", "bad", "new friend"},
    {"floors and ceiling", 864000, "50", "90", "3000", "5", "100", "10", "bad", "stranger"},
    {"clock set back", -3600, "50", "80", "100", "50", "80", "100", "normal", "stranger"},
    {"clock set back ten years", -315'360'000, "50", "80", "100", "50", "80", "100", "normal", "stranger"},
    {"at 9500 or more the starting rung stays", 60, "90", "100", "12000", "89.444444444444", "100", "11999.722222222",
     "bad", "lover"},
};

}  // namespace

class Decay : public ::testing::TestWithParam<DecayCase> {};

TEST_P(Decay, StartEventAppliesTheElapsedTime) {
    const DecayCase& c = GetParam();
    GameFixture f(Saved{{"moodLevel.data", c.mood},
                        {"energy.data", c.energy},
                        {"exp.data", c.exp},
                        {"suspendStartTime.data", std::to_string(static_cast<long long>(kNow - c.elapsed))}},
                  kNow);
    EXPECT_EQ(f.saved("moodLevel.data"), c.moodAfter);
    EXPECT_EQ(f.saved("energy.data"), c.energyAfter);
    EXPECT_EQ(f.saved("exp.data"), c.expAfter);
    EXPECT_EQ(f.pet().mood, c.label);
    EXPECT_EQ(f.pet().relationship, c.rung);
    // A checkpoint never moves back: with the clock set back it stays where it was.
    EXPECT_EQ(f.saved("suspendStartTime.data"),
              std::to_string(std::max(kNow, kNow - static_cast<std::int64_t>(c.elapsed))));
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, Decay, ::testing::ValuesIn(kDecay), [](const auto& param) {
    std::string n = param.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

TEST(Lifecycle, EveryThirtySecondsTheStatsDecayAndAreSaved) {
    GameFixture f(Saved{{"moodLevel.data", "100"}}, kNow);
    f.app().wait(29'000);
    EXPECT_EQ(f.saved("moodLevel.data"), "100");
    f.app().wait(1'000);
    EXPECT_EQ(f.saved("moodLevel.data"), "99.722222222222");
}

TEST(Lifecycle, ThreeHoursAwayFloorMoodFillEnergyAndTakeFiftyExperience) {
    GameFixture f(Saved{{"moodLevel.data", "80"}, {"energy.data", "10"}, {"exp.data", "600"}}, kNow);
    f.app().sim().suspend();
    f.app().wait(3 * 3600 * 1000.0);
    f.app().sim().resume();
    EXPECT_DOUBLE_EQ(f.pet().moodLevel, 5);
    EXPECT_EQ(f.pet().mood, "bad");
    EXPECT_DOUBLE_EQ(f.pet().energy, 100);
    EXPECT_DOUBLE_EQ(f.pet().exp, 550);
    EXPECT_EQ(f.pet().relationship, "new friend");
}

TEST(Lifecycle, StartAndSuspendSayTheGreetingWithoutSettingTalking) {
    GameFixture f({}, kNow);
    auto says = f.app().events("say");
    ASSERT_EQ(says.size(), 1U);
    EXPECT_EQ(says[0]["line"], 191);
    EXPECT_FALSE(f.pet().isTalking);
    f.app().sim().suspend();
    says = f.app().events("say");
    ASSERT_EQ(says.size(), 2U);
    EXPECT_EQ(says[1]["line"], 191);
    f.app().sim().resume();
    f.app().sim().exit();
    EXPECT_EQ(f.app().events("say").size(), 2U);  // exit says nothing
}

TEST(Lifecycle, SuspendAndExitSaveInTheirOrder) {
    GameFixture f({}, kNow);
    std::vector<std::string> keys;
    auto save = f.services().saveValue;
    f.services().saveValue = [&keys, save](const std::string& key, const suzu::SavedText& v) {
        keys.push_back(key);
        save(key, v);
    };
    const std::vector<std::string> expected = {
        "moodLevel.data", "energy.data", "exp.data", "suspendStartTime.data", "absoluteSuspendStartTime.data",
        "remainTime.data"};
    f.app().sim().suspend();
    EXPECT_EQ(keys, expected);
    keys.clear();
    f.app().sim().resume();
    f.app().sim().exit();
    EXPECT_EQ(keys.size() >= expected.size() ? std::vector<std::string>(keys.end() - 6, keys.end()) : keys, expected);
}

TEST(Lifecycle, KillThenLaunchDecaysOnlySinceTheLastRun) {
    GameFixture f(Saved{{"moodLevel.data", "100"}}, kNow);
    f.app().wait(60'000);  // two decay runs: 60 s decayed and saved
    f.app().sim().kill();
    f.app().wait(10'000);  // 10 s with the app dead
    f.app().sim().launch();
    // 60 s then 10 s decayed: the 10 s with the app dead count once, at the next start.
    // The second run starts from the saved text 99.444444444444, rounded to 14 digits.
    EXPECT_EQ(f.saved("moodLevel.data"), "99.351851851851");
}

TEST(CakeClock, ACakeCountedDownAcrossASuspension) {
    GameFixture f({}, kNow);
    suzu::Services& s = f.services();
    // A 3600 s cake started now, the holder counting it down.
    s.saveRemainTime(3600);
    s.petState.absoluteSuspendStartTime = static_cast<double>(f.app().sim().wallClock());
    s.updateTime();
    f.app().wait(600'000);
    s.updateTime();  // what the running shop's countdown shows: 3000 left
    ASSERT_DOUBLE_EQ(s.getRemainTime(), 3000);
    f.app().sim().suspend();
    EXPECT_EQ(f.saved("remainTime.data"), "3000");
    EXPECT_EQ(f.saved("absoluteSuspendStartTime.data"), std::to_string(kNow + 600));
    f.app().wait(2'000'000);
    f.app().sim().resume();
    EXPECT_DOUBLE_EQ(s.getRemainTime(), 1000);
}

// A clock set back counts as no time passed and the checkpoint stays: the cake keeps its remaining
// time until the clock is past the checkpoint again, and bakes from there.
TEST(CakeClock, AClockSetBackNeitherAddsNorTakesTime) {
    GameFixture f({}, kNow);
    suzu::Services& s = f.services();
    s.saveRemainTime(3600);
    s.resetSuspendTime();  // the pair (holder's value, now)
    s.saveRemainTime(3600);
    f.app().sim().setClock(kNow - 1000);
    s.updateTime();
    EXPECT_DOUBLE_EQ(s.getRemainTime(), 3600);
    EXPECT_EQ(f.saved("absoluteSuspendStartTime.data"), std::to_string(kNow));
    f.app().sim().setClock(kNow - 1000 + 600);
    s.updateTime();
    EXPECT_DOUBLE_EQ(s.getRemainTime(), 3600);
    f.app().sim().suspend();  // saves the pair: the checkpoint does not move back
    EXPECT_EQ(f.saved("absoluteSuspendStartTime.data"), std::to_string(kNow));
    f.app().sim().setClock(kNow + 600);
    f.app().sim().resume();
    EXPECT_DOUBLE_EQ(s.getRemainTime(), 3000);
}

TEST(CakeClock, FormatTime) {
    const std::pair<double, const char*> cases[] = {
        {180, "0:3:0"},    {1800, "0:30:0"}, {3600, "1:0:0"}, {10800, "3:0:0"}, {28800, "8:0:0"},
        {43200, "12:0:0"}, {-1, "-1:59:59"}, {0, "0:0:0"},    {3661, "1:1:1"},  {-3600, "-1:0:0"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(suzu::CakeClock::formatTime(seconds), text) << seconds;
}
