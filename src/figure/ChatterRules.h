// Which chatter lines may be said where: the line-choice rules on place, relationship rung and mood
// label as a table, and the test petting uses to reject a drawn number. Depends on speech/LineTables.h,
// the place table and the ladder.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "speech/LineTables.h"  // line numbering

namespace suzu {

// The state values the rules are written in: the place table's keys, the ladder's rungs, the mood labels.
std::span<const std::string_view> chatterPlaces();
std::span<const std::string_view> chatterRungs();
inline constexpr std::array<std::string_view, 3> chatterMoods = {"bad", "normal", "good"};

// Both ends included; a single line is {n}.
struct LineRange {
    int first;
    int last = first;
    constexpr bool contains(int line) const { return first <= line && line <= last; }
};

// The one state value a rule looks at; `always` looks at none.
enum class ChatterField { always, scene, relationship, mood };

struct ChatterRule {
    ChatterField field;
    // True: the rule holds when the value is one of `keys`; false: when it is none of them.
    bool whenOneOf;
    std::array<std::string_view, 3> keys;  // unused entries empty
    std::span<const LineRange> excluded;
};

// Rules 0 to 28, in their usual numbering; the order does not change the outcome.
std::span<const ChatterRule> chatterRules();

bool chatterRuleHolds(const ChatterRule& rule, std::string_view scene, std::string_view relationship,
                      std::string_view mood);

bool chatterRuleExcludes(const ChatterRule& rule, int line);

// True when any rule whose condition holds for the state lists the line.
bool chatterExcluded(int line, std::string_view scene, std::string_view relationship, std::string_view mood);

}  // namespace suzu
