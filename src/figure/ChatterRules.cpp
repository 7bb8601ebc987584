// The line-choice rules as data: each rule's condition on one state value and the lines it keeps
// from being said. Depends on ChatterRules.h, the place table and the ladder.
#include "figure/ChatterRules.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "scene/Ladder.h"
#include "scene/MenuTables.h"

namespace suzu {

namespace {

using F = ChatterField;
using R = LineRange;

// The rules keep one row a line, aligned by hand.
// clang-format off
constexpr auto rule0 = std::to_array<R>({{75}, {170, 190}});
// Each range includes both ends, so {15, 17} keeps back 15, 16 and 17. Rule 1 holds everywhere but
// the classroom, so listing a line here ties it to that place.
constexpr auto rule1 = std::to_array<R>({{9}, {11}, {15, 17}, {25}, {78}});
constexpr auto rule2 = std::to_array<R>({{64, 67}});
constexpr auto rule3 = std::to_array<R>({{70}, {105}});
constexpr auto rule4 = std::to_array<R>({{108}, {109}, {119}, {120}});
constexpr auto rule5 = std::to_array<R>({{108}, {109}, {119}, {120}});
constexpr auto rule6 = std::to_array<R>({{119}, {120}});
constexpr auto rule7 = std::to_array<R>({{119}, {120}});
constexpr auto rule8 = std::to_array<R>({{122}});
constexpr auto rule9 = std::to_array<R>({{121}, {123}});
constexpr auto rule10 = std::to_array<R>({{123}});
constexpr auto rule11 = std::to_array<R>({{75}, {87}});
constexpr auto rule12 = std::to_array<R>({{1}, {2}, {7}, {8}, {10}, {11}, {14}, {15}, {32}, {144}});
constexpr auto rule13 = std::to_array<R>({{3}, {26}, {60}, {61}, {82}, {83}, {112}});
constexpr auto rule14 = std::to_array<R>({
    {4}, {13}, {22}, {25}, {30}, {39}, {46}, {49}, {63}, {72}, {73}, {93}, {95}, {111}, {120}, {153}, {154}});
constexpr auto rule15 = std::to_array<R>({
    {9}, {24}, {27}, {29}, {33}, {36, 38}, {40}, {45}, {48}, {102}, {116}, {129}, {145}, {150}, {151}});
constexpr auto rule16 = std::to_array<R>({{16}, {41}, {42}, {50}, {91}, {92}, {125}, {147}, {154}, {158}});
constexpr auto rule17 = std::to_array<R>({{18}, {43}, {44}, {81}, {105}, {124}});
// This rule holds for every rung except girlfriend and lover, so its lines are left to those two.
// Rule 14 works the other way round and takes its lines away from them.
constexpr auto rule18 = std::to_array<R>({
    {19}, {34}, {56}, {57}, {67}, {77}, {87}, {88}, {96, 101}, {109}, {110}, {119}, {121, 123}, {126}, {133},
    {139}, {148}, {156}, {165}, {167}});
constexpr auto rule19 = std::to_array<R>({{31}});
constexpr auto rule20 = std::to_array<R>({{54}, {79}, {106, 108}, {149}});
constexpr auto rule21 = std::to_array<R>({
    {66}, {75}, {76}, {86}, {90}, {104}, {132}, {134}, {135}, {138}, {159}, {166}, {168}});
constexpr auto rule22 = std::to_array<R>({{103}, {114}});
constexpr auto rule23 = std::to_array<R>({{117}});
// Rules 24, 25 and 26 each leave their lines to a single mood: good, normal and bad. The three
// lists share no line; one entered in two of them would be kept back in every mood.
constexpr auto rule24 = std::to_array<R>({
    {1, 10}, {31}, {33}, {37}, {39}, {42, 44}, {49}, {53}, {54}, {56, 58}, {66}, {67}, {71, 73}, {87}, {89},
    {92}, {96}, {106, 110}, {121, 123}, {130}, {133}, {135}, {143}, {147, 149}, {151}, {156}, {165}});
constexpr auto rule25 = std::to_array<R>({
    {11, 17}, {32}, {36}, {38}, {40}, {41}, {45, 48}, {50, 52}, {60}, {61}, {64}, {65}, {70}, {80, 83}, {93},
    {111, 113}, {126}, {128}, {129}, {131}, {141}, {142}, {150}, {155}, {161}});
constexpr auto rule26 = std::to_array<R>({
    {19}, {22}, {24, 30}, {59}, {62}, {63}, {68}, {74, 78}, {85}, {88}, {90}, {91}, {94}, {95}, {97, 105},
    {115, 119}, {127}, {132}, {138, 140}, {144}, {145}, {152}, {153}, {157}, {159}, {160}, {167}, {169}});
// Rules 27 and 28 take lines away from one mood only, so these can still be said when the mood is
// normal or good.
constexpr auto rule27 = std::to_array<R>({{86}, {120}, {124}, {136}, {137}, {154}, {158}, {166}});
constexpr auto rule28 = std::to_array<R>({{23}, {69}, {79}, {114}, {125}, {134}, {146}, {168}});

// Values for whenOneOf, which make the rows below read as conditions.
constexpr bool is = true;
constexpr bool isNot = false;

// A row's position is its rule number, and it holds only a view of its list, so the lists must
// live as long as the table. Row 0 has no keys because its field, always, is decided before they
// are looked at.
constexpr auto rules = std::to_array<ChatterRule>({
    {F::always, isNot, {}, rule0},
    {F::scene, isNot, {"classroom"}, rule1},
    {F::scene, isNot, {"cakeshop"}, rule2},
    {F::scene, isNot, {"nightclub"}, rule3},
    {F::scene, is, {"bathroom"}, rule4},
    {F::scene, is, {"bedroom"}, rule5},
    {F::scene, is, {"changingroom"}, rule6},
    {F::scene, is, {"hotspring"}, rule7},
    {F::scene, is, {"classroom"}, rule8},
    {F::scene, isNot, {"bedroom"}, rule9},
    {F::scene, isNot, {"bathroom"}, rule10},
    {F::scene, isNot, {"beach"}, rule11},
    {F::relationship, isNot, {"stranger"}, rule12},
    {F::relationship, is, {"lover"}, rule13},
    {F::relationship, is, {"girlfriend", "lover"}, rule14},
    {F::relationship, isNot, {"stranger", "new friend"}, rule15},
    {F::relationship, is, {"stranger", "girlfriend", "lover"}, rule16},
    {F::relationship, is, {"stranger"}, rule17},
    {F::relationship, isNot, {"girlfriend", "lover"}, rule18},
    {F::relationship, isNot, {"new friend"}, rule19},
    {F::relationship, isNot, {"lover"}, rule20},
    {F::relationship, is, {"stranger", "new friend"}, rule21},
    {F::relationship, isNot, {"close friend"}, rule22},
    {F::relationship, is, {"close friend", "girlfriend"}, rule23},
    {F::mood, isNot, {"good"}, rule24},
    {F::mood, isNot, {"normal"}, rule25},
    {F::mood, isNot, {"bad"}, rule26},
    {F::mood, is, {"bad"}, rule27},
    {F::mood, is, {"good"}, rule28},
});
// clang-format on

}  // namespace

std::span<const ChatterRule> chatterRules() { return rules; }

// The keys are gathered once, on the first call, in the order of the place table. The array takes
// its length from that table's type, so a new place needs no change here.
std::span<const std::string_view> chatterPlaces() {
    static const auto keys = [] {
        std::array<std::string_view, std::tuple_size_v<decltype(menus::kPlaces)>> k{};
        for (size_t i = 0; i < k.size(); ++i) k[i] = menus::kPlaces[i].key;
        return k;
    }();
    return keys;
}

std::span<const std::string_view> chatterRungs() {
    // Built at compile time, so the ladder has to stay a constant expression.
    static constexpr auto keys = [] {
        std::array<std::string_view, relationshipLadder.size()> k{};
        for (size_t i = 0; i < k.size(); ++i) k[i] = relationshipLadder[i].key;
        return k;
    }();
    return keys;
}

// A value that no key names fails the "is" rules and meets the "isNot" ones. At the beach, rule 1
// holds and rule 4 does not.
bool chatterRuleHolds(const ChatterRule& rule, std::string_view scene, std::string_view relationship,
                      std::string_view mood) {
    std::string_view value;
    switch (rule.field) {
        case ChatterField::always:
            return true;
        case ChatterField::scene:
            value = scene;
            break;
        case ChatterField::relationship:
            value = relationship;
            break;
        case ChatterField::mood:
            value = mood;
            break;
    }
    // An empty value never matches the unused key slots.
    const bool listed = !value.empty() && std::find(rule.keys.begin(), rule.keys.end(), value) != rule.keys.end();
    // Without the empty check, an empty scene would match the spare slots of rule 1 and count as
    // the classroom, which would lift the exclusion.
    return listed == rule.whenOneOf;
}

bool chatterRuleExcludes(const ChatterRule& rule, int line) {
    return std::any_of(rule.excluded.begin(), rule.excluded.end(),
                       [line](const LineRange& r) { return r.contains(line); });
}

// The first rule that both lists the line and holds settles it. A number in no list, such as 200,
// gives false, so this does not tell whether a line exists.
bool chatterExcluded(int line, std::string_view scene, std::string_view relationship, std::string_view mood) {
    return std::any_of(rules.begin(), rules.end(), [&](const ChatterRule& rule) {
        return chatterRuleExcludes(rule, line) && chatterRuleHolds(rule, scene, relationship, mood);
    });
}

}  // namespace suzu
