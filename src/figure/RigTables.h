// The figure as data: its named groups, the head and body part tables, the stacking order inside the
// head, the costume visibility table and the places of the backdrop and the groups. Depends on the costume
// table (scene/Costumes.h) only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace suzu::rig {

// Every group of the figure. figureGroup sits on the stage; backHairGroup, bodyGroup and headGroup
// in it, bottom to top; the eye groups and the mouth group in headGroup.
inline constexpr std::array<std::string_view, 7> kGroups = {
    "figureGroup", "backHairGroup", "bodyGroup", "headGroup", "leftEyeGroup", "rightEyeGroup", "mouthGroup",
};

enum class AtStart : std::uint8_t { Shown, Hidden, IfMoodAtLeast60, IfMoodBelow60 };

// A head part, centred on its position. A negative x scale draws the image mirrored.
struct HeadPart {
    std::string_view name;
    std::string_view image;  // "images/" + image + ".png"
    double width, height;
    double xScale, yScale;
    double x, y;
    std::string_view parent;  // one of kGroups
    AtStart atStart;
    double alpha;
};

// Listed in the order the parts are built: within each eye group and the mouth group this is also
// their stacking order, bottom to top.
inline constexpr auto kHeadParts = std::to_array<HeadPart>({
    // part               image                      w    h      x scale y scale  x    y     parent           at start
    // clang-format off
    {"backHair",          "backHair",                496, 714,   0.5, 0.5,  150, 240, "backHairGroup", AtStart::Shown, 1},
    {"face",              "face2",                   261, 322,   0.5, 0.5,    0,   0, "headGroup",     AtStart::Shown, 1},
    {"leftEyeWhite",      "leftEye",                  64,  54,   0.5, 0.5,    0,   0, "leftEyeGroup",  AtStart::Shown, 1},
    {"rightEyeWhite",     "leftEye",                  64,  54,  -0.5, 0.5,    2,   0, "rightEyeGroup", AtStart::Shown, 1},
    {"leftEyeBall",       "eyeBall",                  52,  58,   0.5, 0.5,    3,   0, "leftEyeGroup",  AtStart::Shown, 1},
    {"rightEyeBall",      "eyeBall",                  52,  58,   0.5, 0.5,    0,   0, "rightEyeGroup", AtStart::Shown, 1},
    {"leftEyeShadow",     "leftEyeShadow",            77,  43,   0.5, 0.5,    3,  -5, "leftEyeGroup",  AtStart::Shown, 0.45},
    {"rightEyeShadow",    "rightEyeShadow",           77,  43,   0.5, 0.5,    0,  -5, "rightEyeGroup", AtStart::Shown, 0.45},
    {"leftEyeReflect",    "eyeReflect",               31,  22,   0.5, 0.5,    3,   0, "leftEyeGroup",  AtStart::Shown, 1},
    {"rightEyeReflect",   "eyeReflect",               31,  22,   0.5, 0.5,    0,   0, "rightEyeGroup", AtStart::Shown, 1},
    {"leftLowerEyeLid",   "leftLowerEyeLid",          78,  56,   0.5, 0.5,    3,  16, "leftEyeGroup",  AtStart::Shown, 1},
    {"rightLowerEyeLid",  "rightLowerEyeLid",         69,  51,   0.5, 0.5,   -1,  16, "rightEyeGroup", AtStart::Shown, 1},
    {"leftUpperEyeLid",   "leftUpperEyeLid",         111,  71,   0.5, 0.5,    2,  -8, "leftEyeGroup",  AtStart::Shown, 1},
    {"rightUpperEyeLid",  "rightUpperEyeLid",         97,  62,   0.5, 0.5,    2,  -8, "rightEyeGroup", AtStart::Shown, 1},
    {"leftClosingLid",    "rightUpperEyeLidClosing",  97, 112,  -0.5, 0.5,    2, -18, "leftEyeGroup",  AtStart::Hidden, 1},
    {"rightClosingLid",   "rightUpperEyeLidClosing",  97, 112,   0.5, 0.5,    2, -18, "rightEyeGroup", AtStart::Hidden, 1},
    {"nose",              "nose",                     31,  28,   0.5, 0.5,    0,  48, "headGroup",     AtStart::Shown, 1},
    {"mouth",             "mouth",                    33,  19,   0.5, 0.5,    0,   0, "mouthGroup",    AtStart::IfMoodAtLeast60, 1},
    {"sadMouth",          "sadMouth",                 33,  19,   0.5, 0.5,    0,   0, "mouthGroup",    AtStart::IfMoodBelow60, 1},
    {"smileMouthTalk1",   "smileMouthTalk1",          28,  25,   0.5, 0.5,    0,   3, "mouthGroup",    AtStart::Hidden, 1},
    {"smileMouthTalk2",   "smileMouthTalk2",          28,  25,   0.5, 0.5,    0,   3, "mouthGroup",    AtStart::Hidden, 1},
    {"smileMouthTalk3",   "smileMouthTalk3",          28,  25,   0.5, 0.5,    0,   3, "mouthGroup",    AtStart::Hidden, 1},
    {"sadMouthTalk1",     "sadMouthTalk1",            25,  24,   0.5, 0.5,    0,   3, "mouthGroup",    AtStart::Hidden, 1},
    {"sadMouthTalk2",     "sadMouthTalk2",            25,  24,   0.5, 0.5,    0,   3, "mouthGroup",    AtStart::Hidden, 1},
    {"sadMouthTalk3",     "sadMouthTalk3",            25,  24,   0.5, 0.5,    0,   3, "mouthGroup",    AtStart::Hidden, 1},
    {"leftCheek",         "cheek",                   136,  67,   0.5, 0.5,  -30,  43, "headGroup",     AtStart::Shown, 0.5},
    {"rightCheek",        "cheek",                   136,  67,   0.5, 0.5,   30,  43, "headGroup",     AtStart::Shown, 0.5},
    {"leftHair1",         "leftHair1",                57, 436,   0.5, 0.5,  -66,  55, "headGroup",     AtStart::Shown, 1},
    {"rightHair1",        "rightHair1",               70, 426,   0.5, 0.5,   59,  55, "headGroup",     AtStart::Shown, 1},
    {"leftHair2",         "leftHair2",                53, 463,   0.5, 0.5,  -64,  65, "headGroup",     AtStart::Shown, 1},
    {"rightHair2",        "rightHair2",               46, 417,   0.5, 0.5,   49,  60, "headGroup",     AtStart::Shown, 1},
    {"frontHairA",        "frontHairA",              167, 215,   0.5, 0.5,  -20, -40, "headGroup",     AtStart::Shown, 1},
    {"frontHairC",        "frontHairC",              175, 199,   0.5, 0.5,   20, -40, "headGroup",     AtStart::Shown, 1},
    {"frontHairB",        "frontHairB",              106, 204,   0.5, 0.5,    0, -40, "headGroup",     AtStart::Shown, 1},
    {"leftEyeBrow",       "eyeBrow",                  93,  20,   0.5, 0.5,  -35, -10, "headGroup",     AtStart::Shown, 1},
    {"rightEyeBrow",      "eyeBrow",                  93,  20,  -0.5, 0.5,   35, -10, "headGroup",     AtStart::Shown, 1},
    // clang-format on
});

// The children of headGroup, bottom to top.
inline constexpr std::array<std::string_view, 16> kHeadStack = {
    "face",       "leftEyeGroup", "rightEyeGroup", "nose",         "mouthGroup", "leftCheek",
    "rightCheek", "leftHair1",    "rightHair1",    "leftHair2",    "rightHair2", "frontHairA",
    "frontHairC", "frontHairB",   "leftEyeBrow",   "rightEyeBrow",
};

// Where a body part is held: by its centre, or by its top centre (the arms, and the towel flap that
// turns about that point).
enum class Anchor : std::uint8_t { Centre, Top };

inline constexpr double kBodyScale = 0.7;

// A body part in bodyGroup; its image is "images/" + name + ".png".
struct BodyPart {
    std::string_view name;
    double width, height;
    double x, y;
    Anchor anchor;
};

// Bottom to top: this is their stacking order.
inline constexpr auto kBodyParts = std::to_array<BodyPart>({
    // clang-format off
    {"backCollar",               108,  29,    0, -75, Anchor::Centre},
    {"leftArmBare",               64, 263,  -75, -55, Anchor::Top},
    {"rightArmBare",              64, 263,   75, -53, Anchor::Top},
    {"leftArmNude",               60, 185,  -75, -55, Anchor::Top},
    {"rightArmNude",              60, 171,   75, -53, Anchor::Top},
    {"torso",                    255, 375,    0,   0, Anchor::Centre},
    {"torsoDress",               162, 123,   -2,  90, Anchor::Centre},
    {"torsoTank",                163, 109,   -2,  84, Anchor::Centre},
    {"cellarBones",              126,  37,    0, -50, Anchor::Centre},
    {"cleavageNude",             201, 152,    0,  29, Anchor::Centre},
    {"cleavageLeft",             114, 214,  -32,   8, Anchor::Centre},
    {"cleavageRight",            114, 224,   32,  10, Anchor::Centre},
    {"cleavageBikiniLeft",       110, 209,  -31,   6, Anchor::Centre},
    {"cleavageBikiniRight",      111, 209,   31,   5, Anchor::Centre},
    {"leftBreastTank",           120, 191,  -28,   0, Anchor::Centre},
    {"rightBreastTank",          134, 195,   24,   0, Anchor::Centre},
    {"leftArmSchoolUniform",      82, 272,  -80, -62, Anchor::Top},
    {"rightArmSchoolUniform",     83, 258,   80, -52, Anchor::Top},
    {"torsoSchoolUniform2",      254, 288,    0,  31, Anchor::Centre},
    {"leftBreastSchoolUniform",  150, 183,  -25,  30, Anchor::Centre},
    {"rightBreastSchoolUniform", 140, 175,   23,  30, Anchor::Centre},
    {"leftBreastDress",          126, 213,  -27,   5, Anchor::Centre},
    {"rightBreastDress",         135, 213,   27,   5, Anchor::Centre},
    {"leftCollarSchoolUniform",  126, 130,  -45, -40, Anchor::Centre},
    {"rightCollarSchoolUniform", 136, 127,   45, -37, Anchor::Centre},
    {"leftRibbon",                95,  68,  -30,  -9, Anchor::Centre},
    {"rightRibbon",               98,  60,   33,  -9, Anchor::Centre},
    {"tie",                       65, 132,   10,  43, Anchor::Centre},
    {"necklace",                 102, 119,    0, -27, Anchor::Centre},
    {"towelA",                   150, 187,    0,  20, Anchor::Centre},
    {"towelB",                   104, 174,  -20,  23, Anchor::Top},
    {"leftForearmNude",          122, 200,  -40,  27, Anchor::Centre},
    {"rightForearmNude",         158, 140,   31,  52, Anchor::Centre},
    // clang-format on
});

// --- Node ids: one index space over the groups, the head parts and the body parts -----------------

inline constexpr std::size_t kNodeCount = kGroups.size() + kHeadParts.size() + kBodyParts.size();

struct NodeId {
    std::uint8_t index;
    friend constexpr bool operator==(NodeId, NodeId) = default;
};

constexpr std::string_view nodeName(NodeId id) {
    std::size_t i = id.index;
    if (i < kGroups.size()) return kGroups[i];
    i -= kGroups.size();
    if (i < kHeadParts.size()) return kHeadParts[i].name;
    return kBodyParts[i - kHeadParts.size()].name;
}

constexpr std::optional<NodeId> findNode(std::string_view name) {
    for (std::size_t i = 0; i < kNodeCount; ++i) {
        const NodeId id{static_cast<std::uint8_t>(i)};
        if (nodeName(id) == name) return id;
    }
    return std::nullopt;
}

// Never defined: a compile-time evaluation that reaches one of these stops the build with its name.
void noRigNodeHasThisName();
void malformedCostumeRow();

// The id of a design name, checked while compiling: a misspelt name does not build.
consteval NodeId node(std::string_view name) {
    const std::optional<NodeId> id = findNode(name);
    if (!id) noRigNodeHasThisName();
    return id.value_or(NodeId{0});
}

constexpr NodeId headPartId(std::size_t row) { return {static_cast<std::uint8_t>(kGroups.size() + row)}; }
constexpr NodeId bodyPartId(std::size_t row) {
    return {static_cast<std::uint8_t>(kGroups.size() + kHeadParts.size() + row)};
}

// --- Costumes ---------------------------------------------------------------------------------------

// The costume keys (scene/Costumes.h) in the order of the visibility table's columns after "at start".
inline constexpr auto kCostumes = std::to_array<std::string_view>({
#define SUZU_COSTUME(key, service) #key,
#include "scene/Costumes.h"
});
inline constexpr std::size_t kStartColumn = 0;  // costume column c is kCostumes[c - 1]

// One row of the visibility table: some body parts and, per column, whether they are shown.
struct CostumeRow {
    std::array<NodeId, 4> parts;
    std::uint8_t partCount;
    std::uint8_t shownMask;  // bit c set = shown in column c

    constexpr bool shownIn(std::size_t column) const { return ((shownMask >> column) & 1U) != 0; }
};

// columns: one character per column (at start, then kCostumes), 'x' shown, '-' hidden.
consteval CostumeRow costumeRow(std::initializer_list<std::string_view> parts, std::string_view columns) {
    if (parts.size() > 4 || columns.size() != 1 + kCostumes.size()) malformedCostumeRow();
    CostumeRow row{};
    for (std::string_view part : parts) row.parts[row.partCount++] = node(part);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c] == 'x')
            row.shownMask = static_cast<std::uint8_t>(row.shownMask | (1U << c));
        else if (columns[c] != '-')
            malformedCostumeRow();
    }
    return row;
}

// Every body part but torso and cellarBones, which are always shown.
inline constexpr auto kCostumeRows = std::to_array<CostumeRow>({
    //                                                                          start, uniform, bra, bikini, dress,
    //                                                                          towel, tank
    costumeRow({"backCollar"}, "xx-----"),
    costumeRow({"leftArmSchoolUniform", "rightArmSchoolUniform"}, "xx-----"),
    costumeRow({"torsoSchoolUniform2"}, "xx-----"),
    costumeRow({"leftBreastSchoolUniform", "rightBreastSchoolUniform"}, "xx-----"),
    costumeRow({"leftCollarSchoolUniform", "rightCollarSchoolUniform"}, "xx-----"),
    costumeRow({"leftRibbon", "rightRibbon", "tie"}, "xx-----"),
    costumeRow({"cleavageBikiniLeft", "cleavageBikiniRight"}, "xx-x---"),
    costumeRow({"cleavageLeft", "cleavageRight"}, "x-x-x--"),
    costumeRow({"leftArmBare", "rightArmBare"}, "--xxx-x"),
    costumeRow({"torsoDress", "leftBreastDress", "rightBreastDress", "necklace"}, "----x--"),
    costumeRow({"leftArmNude", "rightArmNude", "leftForearmNude", "rightForearmNude"}, "-----x-"),
    costumeRow({"cleavageNude", "towelA", "towelB"}, "-----x-"),
    costumeRow({"torsoTank", "leftBreastTank", "rightBreastTank"}, "------x"),
});

// The column of a costume key, or nothing for a key that names no costume.
constexpr std::optional<std::size_t> costumeColumn(std::string_view costume) {
    for (std::size_t i = 0; i < kCostumes.size(); ++i)
        if (kCostumes[i] == costume) return i + 1;
    return std::nullopt;
}

// --- Backdrop and groups ---------------------------------------------------------------------------

// The backdrop's size (larger than the screen, so that it also fills the letter-box); it stands at
// the screen's centre.
inline constexpr double kBackdropWidth = 384;
inline constexpr double kBackdropHeight = 568;

// Where the build puts the groups inside figureGroup and headGroup.
struct GroupPlace {
    std::string_view name;
    double x, y;
};
inline constexpr auto kGroupPlaces = std::to_array<GroupPlace>({
    {"backHairGroup", 0, 0},
    {"bodyGroup", 160, 347},
    {"headGroup", 160, 180},
    {"leftEyeGroup", -35, 18},
    {"rightEyeGroup", 30, 18},
    {"mouthGroup", 0, 65},
});

}  // namespace suzu::rig
