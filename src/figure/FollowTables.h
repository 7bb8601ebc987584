// The pose tables of her animation: the follow mapping (horizontal, sign-dependent, vertical and head
// height rows), the eye-tool lean and the lip-sync mouth frames. Each row sets one property of one
// node to base + coefficient × input; rows apply in order, a later row overwriting an earlier one.
// Depends on RigTables.h (node ids) and platform/Node.h (the properties).
#pragma once

#include <array>
#include <cstdint>

#include "figure/RigTables.h"
#include "platform/Node.h"

namespace suzu::follow {

using rig::node;

// The properties the rows set, by the names of their fields.
using Property = double platform::Node::*;
inline constexpr Property x = &platform::Node::x;
inline constexpr Property y = &platform::Node::y;
inline constexpr Property xScale = &platform::Node::xScale;
inline constexpr Property yScale = &platform::Node::yScale;

enum RowFlag : std::uint8_t {
    kDressK = 1U << 0U,      // the coefficient is the dress coefficient k of the operation
    kDragOnly = 1U << 1U,    // applied by the drag pose, left alone by the idle motion
    kAbsInput = 1U << 2U,    // base + coefficient × |input|
    kNotInDress = 1U << 3U,  // skipped while she wears the dress
    kFigureBase = 1U << 4U,  // the base is the figure's height of the touch mode
};

struct Row {
    rig::NodeId node;
    Property prop;
    double base;
    double coef;
    std::uint8_t flags = 0;
};

// The dress coefficient k of the horizontal rows.
inline constexpr double kDragDressK = 0.03;
inline constexpr double kIdleDressK = 0.02;

// Input dx, the point's offset to the right of the head.
inline constexpr auto kHorizontal = std::to_array<Row>({
    {node("headGroup"), x, 160, 0.07},
    {node("nose"), x, 0, 0.07},
    {node("mouthGroup"), x, 0, 0.01},
    {node("leftEyeBall"), x, 3, 0.028},
    {node("rightEyeBall"), x, 0, 0.028},
    {node("leftEyeReflect"), x, 3, 0.017},
    {node("rightEyeReflect"), x, 0, 0.017},
    {node("backHairGroup"), x, 0, -0.03},
    {node("frontHairA"), xScale, 0.5, 0.00065},
    {node("frontHairC"), xScale, 0.5, -0.00065},
    {node("frontHairA"), x, -20, 0.07},
    {node("frontHairB"), x, 0, 0.09},
    {node("frontHairC"), x, 20, 0.07},
    {node("leftBreastSchoolUniform"), x, -25, 0.02},
    {node("leftBreastSchoolUniform"), xScale, 0.7, 0.0004},
    {node("leftBreastSchoolUniform"), yScale, 0.7, 0.00008},
    {node("rightBreastSchoolUniform"), x, 23, 0.02},
    {node("rightBreastSchoolUniform"), xScale, 0.7, -0.0004},
    {node("rightBreastSchoolUniform"), yScale, 0.7, -0.00008},
    {node("leftBreastDress"), x, -27, 0, kDressK},
    {node("leftBreastDress"), yScale, 0.7, 0.00008},
    {node("rightBreastDress"), x, 27, 0, kDressK},
    {node("rightBreastDress"), yScale, 0.7, -0.00008},
    {node("cleavageLeft"), x, -32, 0.02},
    {node("cleavageLeft"), yScale, 0.7, 0.00004},
    {node("cleavageRight"), x, 32, 0.02},
    {node("cleavageRight"), yScale, 0.7, -0.00004},
    {node("cleavageBikiniLeft"), x, -31, 0.02},
    {node("cleavageBikiniLeft"), yScale, 0.7, 0.00004},
    {node("cleavageBikiniRight"), x, 31, 0.02},
    {node("cleavageBikiniRight"), yScale, 0.7, -0.00004},
    {node("leftBreastTank"), x, -28, 0.02, kDragOnly},
    {node("leftBreastTank"), yScale, 0.7, 0.00004, kDragOnly},
    {node("rightBreastTank"), x, 24, 0.02, kDragOnly},
    {node("rightBreastTank"), yScale, 0.7, -0.00004, kDragOnly},
    {node("cleavageNude"), x, 0, 0.02},
    {node("cellarBones"), x, 0, 0.02},
    {node("necklace"), x, 0, 0.02},
    {node("tie"), x, 10, 0.02},
    {node("leftArmSchoolUniform"), x, -80, -0.02},
    {node("rightArmSchoolUniform"), x, 80, -0.02},
    {node("leftRibbon"), x, -30, 0.02},
    {node("leftRibbon"), xScale, 0.7, 0.00032},
    {node("rightRibbon"), x, 33, 0.02},
    {node("rightRibbon"), xScale, 0.7, -0.00032},
    {node("leftCollarSchoolUniform"), xScale, 0.7, 0.00032},
    {node("rightCollarSchoolUniform"), xScale, 0.7, -0.00032},
    {node("torsoSchoolUniform2"), xScale, 0.7, -0.00008, kAbsInput},
    {node("torsoSchoolUniform2"), x, 0, -0.01},
});

// One side of a sign-dependent row; a kept side leaves the property as it last was.
struct Side {
    bool apply;
    double base;
    double coef;
};
inline constexpr Side kKept{false, 0, 0};
constexpr Side set(double base, double coef) { return {true, base, coef}; }

// As the head turns, the near side is drawn wider apart and the far eye and brow narrower.
struct SignedRow {
    rig::NodeId node;
    Property prop;
    Side whenNonNegative;  // dx >= 0
    Side whenNegative;     // dx < 0
};

inline constexpr auto kSigned = std::to_array<SignedRow>({
    {node("leftHair1"), x, set(-66, -0.04), set(-66, 0.01)},
    {node("leftHair2"), x, set(-64, -0.01), set(-64, 0.02)},
    {node("rightHair1"), x, set(59, -0.02), set(59, -0.06)},
    {node("rightHair2"), x, set(49, 0.02), set(49, -0.02)},
    {node("leftEyeGroup"), x, set(-35, 0.029), set(-35, 0.022)},
    {node("rightEyeGroup"), x, set(30, 0.022), set(30, 0.029)},
    {node("leftCheek"), x, set(-30, 0.029), set(-30, 0.022)},
    {node("rightCheek"), x, set(30, 0.022), set(30, 0.029)},
    {node("leftEyeBrow"), x, set(-35, 0.029), set(-35, 0.022)},
    {node("rightEyeBrow"), x, set(35, 0.022), set(35, 0.029)},
    {node("rightEyeGroup"), xScale, set(1, -0.0013), kKept},
    {node("rightEyeBrow"), xScale, set(-0.5, 0.0013), kKept},
    {node("cleavageLeft"), xScale, set(0.7, 0.0001), kKept},
    {node("leftBreastDress"), xScale, set(0.7, 0.0001), kKept},
    {node("leftEyeGroup"), xScale, kKept, set(1, 0.0013)},
    {node("leftEyeBrow"), xScale, kKept, set(0.5, 0.0013)},
    {node("cleavageRight"), xScale, kKept, set(0.7, -0.0001)},
    {node("rightBreastDress"), xScale, kKept, set(0.7, -0.0001)},
});

// Input dy, the point's offset below the head.
inline constexpr auto kVertical = std::to_array<Row>({
    {node("nose"), y, 48, 0.0175},
    {node("mouthGroup"), y, 65, 0.01},
    {node("frontHairA"), y, -40, 0.02},
    {node("frontHairB"), y, -40, 0.02},
    {node("frontHairC"), y, -40, 0.02},
    {node("leftEyeBall"), y, 0, 0.0085},
    {node("rightEyeBall"), y, 0, 0.0085},
    {node("leftEyeReflect"), y, 3, 0.0085},  // 3 although its resting y is 0
    {node("rightEyeReflect"), y, 0, 0.0085},
    {node("leftEyeGroup"), y, 18, 0.013},
    {node("rightEyeGroup"), y, 18, 0.013},
    {node("leftCheek"), y, 43, 0.013},
    {node("rightCheek"), y, 43, 0.013},
    {node("leftEyeBrow"), y, -10, 0.013},
    {node("rightEyeBrow"), y, -10, 0.013},
    {node("backHairGroup"), y, 0, -0.025},
});

// The head's height: squashed and lowered toward a point below it, stretched toward one above.
inline constexpr auto kHeadBelow = std::to_array<Row>({
    {node("headGroup"), yScale, 1, -0.00026},
    {node("headGroup"), y, 180, 0.04},
});
inline constexpr auto kHeadAbove = std::to_array<Row>({
    {node("headGroup"), yScale, 1, 0.00013},
    {node("headGroup"), y, 180, 0.025},
});

// Input L, the lean amount of the eye tool. With L = 0 every part is back at its build value.
inline constexpr auto kLean = std::to_array<Row>({
    {node("headGroup"), yScale, 1, -0.00128},
    {node("headGroup"), y, 180, 0.48},
    {node("backHairGroup"), y, 0, 0.48},
    {node("backHairGroup"), yScale, 1, -0.0004},
    {node("bodyGroup"), y, 347, -0.08},
    {node("bodyGroup"), yScale, 1, -0.0004},
    {node("figureGroup"), y, 0, 0.2, kFigureBase},
    {node("cellarBones"), y, -50, 0.12},
    {node("leftCollarSchoolUniform"), x, -45, -0.04},
    {node("leftCollarSchoolUniform"), y, -40, 0.08},
    {node("leftCollarSchoolUniform"), yScale, 0.7, 0.002},
    {node("rightCollarSchoolUniform"), x, 45, 0.04},
    {node("rightCollarSchoolUniform"), y, -37, 0.08},
    {node("rightCollarSchoolUniform"), yScale, 0.7, 0.002},
    {node("leftBreastSchoolUniform"), x, -25, -0.04},
    {node("leftBreastSchoolUniform"), y, 30, 0.12},
    {node("leftBreastSchoolUniform"), xScale, 0.7, -0.0008},
    {node("leftBreastSchoolUniform"), yScale, 0.7, -0.0008},
    {node("rightBreastSchoolUniform"), x, 23, 0.04},
    {node("rightBreastSchoolUniform"), y, 30, 0.12},
    {node("rightBreastSchoolUniform"), xScale, 0.7, -0.0008},
    {node("rightBreastSchoolUniform"), yScale, 0.7, -0.0008},
    {node("leftRibbon"), y, -9, 0.2},
    {node("rightRibbon"), y, -9, 0.2},
    {node("tie"), y, 43, 0.22},
    {node("necklace"), y, -27, 0.042},
    {node("leftBreastDress"), x, -27, -0.05},
    {node("leftBreastDress"), y, 5, 0.08},
    {node("leftBreastDress"), xScale, 0.7, -0.0003},
    {node("leftBreastDress"), yScale, 0.7, 0.0008},
    {node("rightBreastDress"), x, 27, 0.05},
    {node("rightBreastDress"), y, 5, 0.08},
    {node("rightBreastDress"), xScale, 0.7, -0.0003},
    {node("rightBreastDress"), yScale, 0.7, 0.0008},
    {node("cleavageLeft"), y, 8, 0.07, kNotInDress},
    {node("cleavageLeft"), yScale, 0.7, 0.0007, kNotInDress},
    {node("cleavageRight"), y, 10, 0.07, kNotInDress},
    {node("cleavageRight"), yScale, 0.7, 0.0007, kNotInDress},
    {node("cleavageBikiniLeft"), y, 6, 0.07, kNotInDress},
    {node("cleavageBikiniLeft"), yScale, 0.7, 0.0007, kNotInDress},
    {node("cleavageBikiniRight"), y, 5, 0.07, kNotInDress},
    {node("cleavageBikiniRight"), yScale, 0.7, 0.0007, kNotInDress},
    {node("leftBreastTank"), y, 0, 0.07, kNotInDress},
    {node("leftBreastTank"), yScale, 0.7, 0.0007, kNotInDress},
    {node("rightBreastTank"), y, 0, 0.07, kNotInDress},
    {node("rightBreastTank"), yScale, 0.7, 0.0007, kNotInDress},
});

// --- Towel and forearms -----------------------------------------------------------------------------

// The towel flap turns at most this far, in degrees clockwise, under a drag or the pressed jiggle.
inline constexpr double kTowelFlapMin = -40;
inline constexpr double kTowelFlapMax = 20;

// The pressed jiggle: each part turns by the frame's draw, held within its limits (degrees).
struct JiggleRow {
    rig::NodeId node;
    double min, max;
};
inline constexpr std::array<JiggleRow, 4> kJiggle = {{
    {node("towelB"), kTowelFlapMin, kTowelFlapMax},
    {node("towelA"), -1, 1},
    {node("leftForearmNude"), -1, 1},
    {node("rightForearmNude"), -1, 1},
}};

// --- Lip-sync ----------------------------------------------------------------------------------------

enum class MouthFrame : std::uint8_t { A, B, C, Rest };

// The image of each frame in the smiling set (mood above 60) and in the sad set.
struct MouthRow {
    rig::NodeId smiling;
    rig::NodeId sad;
};
inline constexpr std::array<MouthRow, 4> kMouthFrames = {{
    {node("smileMouthTalk1"), node("sadMouthTalk1")},  // A
    {node("smileMouthTalk2"), node("sadMouthTalk2")},  // B
    {node("smileMouthTalk3"), node("sadMouthTalk3")},  // C
    {node("mouth"), node("sadMouth")},                 // rest
}};

// One cycle of the lip-sync in units u: the frame shown from each offset on.
struct MouthStep {
    double atUnits;
    MouthFrame frame;
};
inline constexpr std::array<MouthStep, 5> kMouthCycle = {{
    {0, MouthFrame::A},
    {2, MouthFrame::B},
    {3, MouthFrame::C},
    {4, MouthFrame::B},
    {5, MouthFrame::A},
}};
inline constexpr double kUnitsPerCycle = 5;

}  // namespace suzu::follow
