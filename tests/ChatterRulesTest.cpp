// Line-choice rules: the facts every state must keep (never, always, enough lines to draw from),
// single situations petting depends on, and the draw that ends at every clock in every state.
// Depends on figure/ChatterRules, figure/Petting, tests/GameFixture.h and GoogleTest.
#include "figure/ChatterRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GameFixture.h"
#include "figure/Petting.h"

namespace suzu {
namespace {

struct State {
    std::string_view scene, relationship, mood;
};

std::string describe(const State& s) {
    return std::string(s.scene) + " / " + std::string(s.relationship) + " / " + std::string(s.mood);
}

std::vector<State> everyState() {
    std::vector<State> states;
    for (auto scene : chatterPlaces())
        for (auto rung : chatterRungs())
            for (auto mood : chatterMoods) states.push_back({scene, rung, mood});
    return states;
}

bool allowed(int line, const State& s) { return !chatterExcluded(line, s.scene, s.relationship, s.mood); }

std::vector<int> linesIn(std::initializer_list<LineRange> ranges) {
    std::vector<int> lines;
    for (auto r : ranges)
        for (int n = r.first; n <= r.last; ++n) lines.push_back(n);
    return lines;
}

TEST(ChatterRules, NeverSaidLinesAreExcludedEverywhere) {
    const auto never = linesIn({{75}, {123}, {170, 190}});
    for (const auto& s : everyState())
        for (int n : never) EXPECT_FALSE(allowed(n, s)) << "line " << n << " in " << describe(s);
}

TEST(ChatterRules, AnyTimeLinesAreAllowedEverywhere) {
    const auto always = linesIn({{20}, {21}, {35}, {55}, {84}, {162, 164}, {191, 211}});
    for (const auto& s : everyState())
        for (int n : always) EXPECT_TRUE(allowed(n, s)) << "line " << n << " in " << describe(s);
}

// Rejection sampling needs enough numbers left in every state to end quickly.
TEST(ChatterRules, EveryStateLeavesAtLeast53Lines) {
    int fewest = lastLine;
    for (const auto& s : everyState()) {
        int count = 0;
        for (int n = firstLine; n <= lastLine; ++n) count += allowed(n, s) ? 1 : 0;
        EXPECT_GE(count, 53) << describe(s);
        fewest = std::min(fewest, count);
    }
    EXPECT_EQ(fewest, 53);
}

TEST(ChatterRules, Line121OnlyInTheBedroomAsGirlfriendOrLoverInAGoodMood) {
    for (const auto& s : everyState()) {
        const bool expected =
            s.scene == "bedroom" && (s.relationship == "girlfriend" || s.relationship == "lover") && s.mood == "good";
        EXPECT_EQ(allowed(121, s), expected) << describe(s);
    }
}

TEST(ChatterRules, FirstMeetingInTheClassroomInAGoodMoodAllowsLines1To10) {
    const State s{"classroom", "stranger", "good"};
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(allowed(n, s)) << "line " << n;
}

// Lines that every rule of one kind leaves to a single value of that kind.
TEST(ChatterRules, SingleSituations) {
    struct Case {
        int line;
        State state;
        bool expected;
    };
    const auto cases = std::to_array<Case>({
        {2, {"classroom", "stranger", "good"}, true},
        {2, {"classroom", "new friend", "good"}, false},  // only strangers are told her name
        {2, {"beach", "stranger", "good"}, true},
        {11, {"beach", "stranger", "normal"}, false},  // classroom only
        {11, {"classroom", "stranger", "normal"}, true},
        {31, {"cakeshop", "new friend", "good"}, true},
        {31, {"cakeshop", "close friend", "good"}, false},
        {64, {"cakeshop", "girlfriend", "normal"}, true},
        {64, {"ballroom", "girlfriend", "normal"}, false},
        {70, {"nightclub", "lover", "normal"}, true},
        {105, {"nightclub", "stranger", "bad"}, false},  // never as stranger, only at the nightclub
        {105, {"nightclub", "close friend", "bad"}, true},
        {108, {"classroom", "lover", "good"}, true},
        {108, {"bedroom", "lover", "good"}, false},
        {117, {"beach", "close friend", "bad"}, false},  // close friend and girlfriend are left out
        {117, {"beach", "lover", "bad"}, true},
        {119, {"beach", "girlfriend", "bad"}, true},
        {119, {"hotspring", "girlfriend", "bad"}, false},
        {122, {"classroom", "lover", "good"}, false},
        {122, {"bedroom", "lover", "good"}, true},
        {154, {"beach", "new friend", "good"}, true},
        {154, {"beach", "new friend", "bad"}, false},
        {154, {"beach", "close friend", "normal"}, true},
        {154, {"beach", "girlfriend", "normal"}, false},
        {87, {"beach", "girlfriend", "good"}, true},
        {87, {"beach", "girlfriend", "normal"}, false},
        {23, {"bathroom", "lover", "good"}, false},
        {23, {"bathroom", "lover", "normal"}, true},
    });
    for (const auto& c : cases)
        EXPECT_EQ(allowed(c.line, c.state), c.expected) << "line " << c.line << " in " << describe(c.state);
}

// A state value that no rule names is not an error: "is not" rules hold for it, "is" rules do not.
// A key misspelt in a rule ("bed room", "friend") would never match, silently freeing or banning lines.
TEST(ChatterRules, EveryRuleNamesAPlaceRungOrMoodThatExists) {
    for (size_t i = 0; i < chatterRules().size(); ++i) {
        const ChatterRule& rule = chatterRules()[i];
        std::span<const std::string_view> known;
        switch (rule.field) {
            case ChatterField::always:
                continue;
            case ChatterField::scene:
                known = chatterPlaces();
                break;
            case ChatterField::relationship:
                known = chatterRungs();
                break;
            case ChatterField::mood:
                known = chatterMoods;
                break;
        }
        for (std::string_view key : rule.keys) {
            if (!key.empty()) {
                EXPECT_NE(std::find(known.begin(), known.end(), key), known.end()) << "rule " << i << ": " << key;
            }
        }
    }
}

TEST(ChatterRules, UnknownPlaceCountsAsNoListedPlace) {
    EXPECT_TRUE(chatterExcluded(9, "rooftop", "stranger", "good"));  // rule 1: not the classroom
    EXPECT_FALSE(chatterExcluded(108, "rooftop", "lover", "good"));  // rules 4 and 5 name other rooms
}

// --- The draw ------------------------------------------------------------------------------------

// The redraw as a plain loop, given up after `limit` draws (0 then).
int plainRedraw(platform::Random& random, std::int64_t clock, const State& s, int limit) {
    for (int i = 0; i < limit; ++i) {
        const std::int64_t salt = random.range(10000, 100000);
        random.reseed(static_cast<std::uint64_t>(clock + salt));
        const auto n = static_cast<int>(random.range(1, 211));
        if (!chatterExcluded(n, s.scene, s.relationship, s.mood)) return n;
    }
    return 0;
}

// The seed chain until its repeat is found (at most four times the salts), then the stream.
constexpr int kMostDraws = 4 * (100000 - 10000 + 1) + kChatterStreamDraws;

constexpr std::uint64_t kDrawSeed = 20240611;

// One stroke at `clock` from the generator state numbered `start`: the draw must end with an allowed
// line within the bound, and with the plain redraw's line wherever that one ends. True when the plain
// redraw would not have ended.
bool drawEndsAndMatches(const State& s, std::int64_t clock, std::uint64_t start) {
    const std::uint64_t before = kDrawSeed + (static_cast<std::uint64_t>(clock) * 31U + start) * 7919U;
    const auto where = [&] {
        return "at " + std::to_string(clock) + " from " + std::to_string(start) + " in " + describe(s);
    };
    platform::Random random(before);
    int draws = 0;
    const int line = drawChatterLine(random, clock, s.scene, s.relationship, s.mood, &draws);
    EXPECT_TRUE(allowed(line, s)) << line << " " << where();
    EXPECT_LE(draws, kMostDraws) << where();
    platform::Random plain(before);
    const int expected = plainRedraw(plain, clock, s, 2000);
    if (expected != 0) {
        EXPECT_EQ(line, expected) << where();
    }
    return expected == 0;
}

TEST(ChatterDraw, EveryStrokeEndsWithAnAllowedLineWithinABoundOfDraws) {
    SCOPED_TRACE("generator states from seed " + std::to_string(kDrawSeed));
    for (const State& s : everyState())
        for (std::int64_t clock = 1'700'000'000; clock < 1'700'000'000 + 50; ++clock)
            for (std::uint64_t start = 0; start < 24; ++start) drawEndsAndMatches(s, clock, start);
}

// Seed chains that come round through excluded numbers only: the plain redraw never ends on them.
TEST(ChatterDraw, ChainsThatComeRoundStillEndWithALine) {
    struct Case {
        State state;
        std::int64_t clock;
        std::uint64_t start;
    };
    const Case cases[] = {
        {{"classroom", "stranger", "bad"}, 1'700'000'067, 18},
        {{"classroom", "stranger", "bad"}, 1'700'000'377, 22},
        {{"bedroom", "lover", "good"}, 1'700'001'139, 29},
        {{"beach", "close friend", "normal"}, 1'700'001'181, 25},
    };
    for (const Case& c : cases) EXPECT_TRUE(drawEndsAndMatches(c.state, c.clock, c.start)) << describe(c.state);
}

// A first run at this clock: the tap half a minute later used to redraw for ever.
TEST(ChatterDraw, ATapThatUsedToHangTheGameSaysALine) {
    test::GameFixture f({}, 1'700'000'357);
    f.app().wait(30000);
    f.app().tap(160, 300);
    EXPECT_EQ(f.app().events("say").size(), 2U);  // the start line, then the tap's
}

}  // namespace
}  // namespace suzu
