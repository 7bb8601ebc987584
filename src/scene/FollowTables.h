// The pose tables of her animation: the follow mapping (horizontal, sign-dependent, vertical and head
// height rows), the eye-tool lean and the lip-sync mouth frames. Each row sets one property of one
// node to base + coefficient × input; rows apply in order, a later row overwriting an earlier one.
// Depends on RigTables.h (node ids) and platform/Tween.h (the property names).
#pragma once

#include <array>
#include <cstdint>

#include "platform/Tween.h"
#include "scene/RigTables.h"

namespace suzu::follow {

using platform::Prop;
using rig::node;

enum RowFlag : std::uint8_t {
    kDressK = 1U << 0U,     // the coefficient is the dress coefficient k of the operation
    kDragOnly = 1U << 1U,   // applied by the drag pose, left alone by the idle motion
    kAbsInput = 1U << 2U,   // base + coefficient × |input|
    kNotInDress = 1U << 3U, // skipped while she wears the dress
    kFigureBase = 1U << 4U, // the base is the figure's height of the touch mode
};

struct Row {
    rig::NodeId node;
    Prop prop;
    double base;
    double coef;
    std::uint8_t flags = 0;
};

// The dress coefficient k of the horizontal rows.
inline constexpr double kDragDressK = 0.03;
inline constexpr double kIdleDressK = 0.02;

// Input dx, the point's offset to the right of the head.
inline constexpr auto kHorizontal = std::to_array<Row>({
    {node("headGroup"), Prop::X, 160, 0.07},
    {node("nose"), Prop::X, 0, 0.07},
    {node("mouthGroup"), Prop::X, 0, 0.01},
    {node("leftEyeBall"), Prop::X, 3, 0.028},
    {node("rightEyeBall"), Prop::X, 0, 0.028},
    {node("leftEyeReflect"), Prop::X, 3, 0.017},
    {node("rightEyeReflect"), Prop::X, 0, 0.017},
    {node("backHairGroup"), Prop::X, 0, -0.03},
    {node("frontHairA"), Prop::XScale, 0.5, 0.00065},
    {node("frontHairC"), Prop::XScale, 0.5, -0.00065},
    {node("frontHairA"), Prop::X, -20, 0.07},
    {node("frontHairB"), Prop::X, 0, 0.09},
    {node("frontHairC"), Prop::X, 20, 0.07},
    {node("leftBreastSchoolUniform"), Prop::X, -25, 0.02},
    {node("leftBreastSchoolUniform"), Prop::XScale, 0.7, 0.0004},
    {node("leftBreastSchoolUniform"), Prop::YScale, 0.7, 0.00008},
    {node("rightBreastSchoolUniform"), Prop::X, 23, 0.02},
    {node("rightBreastSchoolUniform"), Prop::XScale, 0.7, -0.0004},
    {node("rightBreastSchoolUniform"), Prop::YScale, 0.7, -0.00008},
    {node("leftBreastDress"), Prop::X, -27, 0, kDressK},
    {node("leftBreastDress"), Prop::YScale, 0.7, 0.00008},
    {node("rightBreastDress"), Prop::X, 27, 0, kDressK},
    {node("rightBreastDress"), Prop::YScale, 0.7, -0.00008},
    {node("cleavageLeft"), Prop::X, -32, 0.02},
    {node("cleavageLeft"), Prop::YScale, 0.7, 0.00004},
    {node("cleavageRight"), Prop::X, 32, 0.02},
    {node("cleavageRight"), Prop::YScale, 0.7, -0.00004},
    {node("cleavageBikiniLeft"), Prop::X, -31, 0.02},
    {node("cleavageBikiniLeft"), Prop::YScale, 0.7, 0.00004},
    {node("cleavageBikiniRight"), Prop::X, 31, 0.02},
    {node("cleavageBikiniRight"), Prop::YScale, 0.7, -0.00004},
    {node("leftBreastTank"), Prop::X, -28, 0.02, kDragOnly},
    {node("leftBreastTank"), Prop::YScale, 0.7, 0.00004, kDragOnly},
    {node("rightBreastTank"), Prop::X, 24, 0.02, kDragOnly},
    {node("rightBreastTank"), Prop::YScale, 0.7, -0.00004, kDragOnly},
    {node("cleavageNude"), Prop::X, 0, 0.02},
    {node("cellarBones"), Prop::X, 0, 0.02},
    {node("necklace"), Prop::X, 0, 0.02},
    {node("tie"), Prop::X, 10, 0.02},
    {node("leftArmSchoolUniform"), Prop::X, -80, -0.02},
    {node("rightArmSchoolUniform"), Prop::X, 80, -0.02},
    {node("leftRibbon"), Prop::X, -30, 0.02},
    {node("leftRibbon"), Prop::XScale, 0.7, 0.00032},
    {node("rightRibbon"), Prop::X, 33, 0.02},
    {node("rightRibbon"), Prop::XScale, 0.7, -0.00032},
    {node("leftCollarSchoolUniform"), Prop::XScale, 0.7, 0.00032},
    {node("rightCollarSchoolUniform"), Prop::XScale, 0.7, -0.00032},
    {node("torsoSchoolUniform2"), Prop::XScale, 0.7, -0.00008, kAbsInput},
    {node("torsoSchoolUniform2"), Prop::X, 0, -0.01},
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
    Prop prop;
    Side whenNonNegative;  // dx >= 0
    Side whenNegative;     // dx < 0
};

inline constexpr auto kSigned = std::to_array<SignedRow>({
    {node("leftHair1"), Prop::X, set(-66, -0.04), set(-66, 0.01)},
    {node("leftHair2"), Prop::X, set(-64, -0.01), set(-64, 0.02)},
    {node("rightHair1"), Prop::X, set(59, -0.02), set(59, -0.06)},
    {node("rightHair2"), Prop::X, set(49, 0.02), set(49, -0.02)},
    {node("leftEyeGroup"), Prop::X, set(-35, 0.029), set(-35, 0.022)},
    {node("rightEyeGroup"), Prop::X, set(30, 0.022), set(30, 0.029)},
    {node("leftCheek"), Prop::X, set(-30, 0.029), set(-30, 0.022)},
    {node("rightCheek"), Prop::X, set(30, 0.022), set(30, 0.029)},
    {node("leftEyeBrow"), Prop::X, set(-35, 0.029), set(-35, 0.022)},
    {node("rightEyeBrow"), Prop::X, set(35, 0.022), set(35, 0.029)},
    {node("rightEyeGroup"), Prop::XScale, set(1, -0.0013), kKept},
    {node("rightEyeBrow"), Prop::XScale, set(-0.5, 0.0013), kKept},
    {node("cleavageLeft"), Prop::XScale, set(0.7, 0.0001), kKept},
    {node("leftBreastDress"), Prop::XScale, set(0.7, 0.0001), kKept},
    {node("leftEyeGroup"), Prop::XScale, kKept, set(1, 0.0013)},
    {node("leftEyeBrow"), Prop::XScale, kKept, set(0.5, 0.0013)},
    {node("cleavageRight"), Prop::XScale, kKept, set(0.7, -0.0001)},
    {node("rightBreastDress"), Prop::XScale, kKept, set(0.7, -0.0001)},
});

// Input dy, the point's offset below the head.
inline constexpr auto kVertical = std::to_array<Row>({
    {node("nose"), Prop::Y, 48, 0.0175},
    {node("mouthGroup"), Prop::Y, 65, 0.01},
    {node("frontHairA"), Prop::Y, -40, 0.02},
    {node("frontHairB"), Prop::Y, -40, 0.02},
    {node("frontHairC"), Prop::Y, -40, 0.02},
    {node("leftEyeBall"), Prop::Y, 0, 0.0085},
    {node("rightEyeBall"), Prop::Y, 0, 0.0085},
    {node("leftEyeReflect"), Prop::Y, 3, 0.0085},  // 3 although its resting y is 0
    {node("rightEyeReflect"), Prop::Y, 0, 0.0085},
    {node("leftEyeGroup"), Prop::Y, 18, 0.013},
    {node("rightEyeGroup"), Prop::Y, 18, 0.013},
    {node("leftCheek"), Prop::Y, 43, 0.013},
    {node("rightCheek"), Prop::Y, 43, 0.013},
    {node("leftEyeBrow"), Prop::Y, -10, 0.013},
    {node("rightEyeBrow"), Prop::Y, -10, 0.013},
    {node("backHairGroup"), Prop::Y, 0, -0.025},
});

// The head's height: squashed and lowered toward a point below it, stretched toward one above.
inline constexpr auto kHeadBelow = std::to_array<Row>({
    {node("headGroup"), Prop::YScale, 1, -0.00026},
    {node("headGroup"), Prop::Y, 180, 0.04},
});
inline constexpr auto kHeadAbove = std::to_array<Row>({
    {node("headGroup"), Prop::YScale, 1, 0.00013},
    {node("headGroup"), Prop::Y, 180, 0.025},
});

// The figure's height in each touch mode: the base of figureGroup y in the lean.
inline constexpr double kFigureNormalY = -30;
inline constexpr double kFigureDateY = 50;

// Input L, the lean amount of the eye tool. With L = 0 every part is back at its build value.
inline constexpr auto kLean = std::to_array<Row>({
    {node("headGroup"), Prop::YScale, 1, -0.00128},
    {node("headGroup"), Prop::Y, 180, 0.48},
    {node("backHairGroup"), Prop::Y, 0, 0.48},
    {node("backHairGroup"), Prop::YScale, 1, -0.0004},
    {node("bodyGroup"), Prop::Y, 347, -0.08},
    {node("bodyGroup"), Prop::YScale, 1, -0.0004},
    {node("figureGroup"), Prop::Y, 0, 0.2, kFigureBase},
    {node("cellarBones"), Prop::Y, -50, 0.12},
    {node("leftCollarSchoolUniform"), Prop::X, -45, -0.04},
    {node("leftCollarSchoolUniform"), Prop::Y, -40, 0.08},
    {node("leftCollarSchoolUniform"), Prop::YScale, 0.7, 0.002},
    {node("rightCollarSchoolUniform"), Prop::X, 45, 0.04},
    {node("rightCollarSchoolUniform"), Prop::Y, -37, 0.08},
    {node("rightCollarSchoolUniform"), Prop::YScale, 0.7, 0.002},
    {node("leftBreastSchoolUniform"), Prop::X, -25, -0.04},
    {node("leftBreastSchoolUniform"), Prop::Y, 30, 0.12},
    {node("leftBreastSchoolUniform"), Prop::XScale, 0.7, -0.0008},
    {node("leftBreastSchoolUniform"), Prop::YScale, 0.7, -0.0008},
    {node("rightBreastSchoolUniform"), Prop::X, 23, 0.04},
    {node("rightBreastSchoolUniform"), Prop::Y, 30, 0.12},
    {node("rightBreastSchoolUniform"), Prop::XScale, 0.7, -0.0008},
    {node("rightBreastSchoolUniform"), Prop::YScale, 0.7, -0.0008},
    {node("leftRibbon"), Prop::Y, -9, 0.2},
    {node("rightRibbon"), Prop::Y, -9, 0.2},
    {node("tie"), Prop::Y, 43, 0.22},
    {node("necklace"), Prop::Y, -27, 0.042},
    {node("leftBreastDress"), Prop::X, -27, -0.05},
    {node("leftBreastDress"), Prop::Y, 5, 0.08},
    {node("leftBreastDress"), Prop::XScale, 0.7, -0.0003},
    {node("leftBreastDress"), Prop::YScale, 0.7, 0.0008},
    {node("rightBreastDress"), Prop::X, 27, 0.05},
    {node("rightBreastDress"), Prop::Y, 5, 0.08},
    {node("rightBreastDress"), Prop::XScale, 0.7, -0.0003},
    {node("rightBreastDress"), Prop::YScale, 0.7, 0.0008},
    {node("cleavageLeft"), Prop::Y, 8, 0.07, kNotInDress},
    {node("cleavageLeft"), Prop::YScale, 0.7, 0.0007, kNotInDress},
    {node("cleavageRight"), Prop::Y, 10, 0.07, kNotInDress},
    {node("cleavageRight"), Prop::YScale, 0.7, 0.0007, kNotInDress},
    {node("cleavageBikiniLeft"), Prop::Y, 6, 0.07, kNotInDress},
    {node("cleavageBikiniLeft"), Prop::YScale, 0.7, 0.0007, kNotInDress},
    {node("cleavageBikiniRight"), Prop::Y, 5, 0.07, kNotInDress},
    {node("cleavageBikiniRight"), Prop::YScale, 0.7, 0.0007, kNotInDress},
    {node("leftBreastTank"), Prop::Y, 0, 0.07, kNotInDress},
    {node("leftBreastTank"), Prop::YScale, 0.7, 0.0007, kNotInDress},
    {node("rightBreastTank"), Prop::Y, 0, 0.07, kNotInDress},
    {node("rightBreastTank"), Prop::YScale, 0.7, 0.0007, kNotInDress},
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
    {0, MouthFrame::A}, {2, MouthFrame::B}, {3, MouthFrame::C}, {4, MouthFrame::B}, {5, MouthFrame::A},
}};
inline constexpr double kUnitsPerCycle = 5;

}  // namespace suzu::follow
