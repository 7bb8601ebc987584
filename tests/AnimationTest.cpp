// Her animation on the virtual clock: the follow mapping's values, kept cells and the reach below the
// head, the tools' head heights, the lean by costume and touch mode, the towel flap's limits, the idle
// sway, the pressed jiggle, blinking, breathing and the lip-sync schedule. Depends on FigureFixture.h.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FigureFixture.h"

namespace suzu {
namespace {

using test::Figure;

constexpr double kTolerance = 1e-9;

// Every pose property of every named node of the figure.
struct Pose {
    std::map<std::string, std::vector<double>> values;
};

Pose poseOf(Figure& f) {
    Pose pose;
    for (std::size_t i = 0; i < rig::kNodeCount; ++i) {
        const platform::Node& n = f.rig.node(rig::NodeId{static_cast<std::uint8_t>(i)});
        pose.values[n.name] = {n.x, n.y, n.xScale, n.yScale, n.rotation};
    }
    return pose;
}

// Names of the nodes whose pose differs between a and b.
std::vector<std::string> changed(const Pose& a, const Pose& b) {
    std::vector<std::string> out;
    for (const auto& [name, values] : a.values) {
        const auto& other = b.values.at(name);
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (std::abs(values[k] - other[k]) > kTolerance) {
                out.push_back(name);
                break;
            }
        }
    }
    return out;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { f.build(); }
    // A drag to the point dx right of and dy below the head where it stands now.
    void dragBy(double dx, double dy) { f.animation.applyDragPose(f.rig.headGroup->x + dx, f.rig.headGroup->y + dy); }
    double get(const char* name, double platform::Node::*prop) { return f.part(name).*prop; }
    Figure f;
};

using platform::Node;

TEST_F(AnimationTest, EveryRowRestsOnItsBuildValue) {
    // A drag to the head itself and a lean of nothing put every part back where the build put it;
    // the one exception is the left eye's reflection, which the mapping holds 3 lower.
    const Pose built = poseOf(f);
    f.animation.applyDragPose(160, 180);
    f.animation.applyLean(0);
    EXPECT_EQ(changed(built, poseOf(f)), std::vector<std::string>{"leftEyeReflect"});
    EXPECT_EQ(f.part("leftEyeReflect").y, 3);
}

TEST_F(AnimationTest, DragFarRightAndBelow) {
    dragBy(100, 300);  // dy is limited to 180
    struct Case {
        const char* part;
        double Node::*prop;
        double expected;
    };
    const std::vector<Case> cases = {
        {"headGroup", &Node::x, 167},
        {"nose", &Node::x, 7},
        {"nose", &Node::y, 48 + 0.0175 * 180},
        {"leftEyeBall", &Node::x, 3 + 2.8},
        {"leftEyeReflect", &Node::y, 3 + 0.0085 * 180},
        {"rightEyeGroup", &Node::xScale, 1 - 0.13},
        {"leftEyeGroup", &Node::xScale, 1},  // kept: dx has not been negative yet
        {"rightEyeBrow", &Node::xScale, -0.5 + 0.13},
        {"leftHair1", &Node::x, -66 - 4},
        {"leftBreastDress", &Node::x, -27 + 0.03 * 100},  // the drag's dress coefficient
        {"leftBreastTank", &Node::x, -28 + 2},            // the drag moves the tank layers
        {"torsoSchoolUniform2", &Node::xScale, 0.7 - 0.008},
        {"backHairGroup", &Node::y, -0.025 * 180},
        {"headGroup", &Node::y, 180 + 0.04 * 180},
        {"headGroup", &Node::yScale, 1 - 0.00026 * 180},
        {"towelB", &Node::rotation, -100.0 / 3},
    };
    for (const Case& c : cases) EXPECT_NEAR(f.part(c.part).*c.prop, c.expected, kTolerance) << c.part;
}

TEST_F(AnimationTest, KeptCellsHoldTheirLastValueAcrossTheSign) {
    dragBy(100, 0);
    dragBy(-200, 0);  // left of the head: the left eye narrows, the right one keeps its last width
    EXPECT_NEAR(get("leftEyeGroup", &Node::xScale), 1 - 0.26, kTolerance);
    EXPECT_NEAR(get("rightEyeGroup", &Node::xScale), 1 - 0.13, kTolerance);
    EXPECT_NEAR(get("torsoSchoolUniform2", &Node::xScale), 0.7 - 0.016, kTolerance);
    dragBy(50, 0);
    EXPECT_NEAR(get("leftEyeGroup", &Node::xScale), 1 - 0.26, kTolerance);
    EXPECT_NEAR(get("rightEyeGroup", &Node::xScale), 1 - 0.065, kTolerance);
}

TEST_F(AnimationTest, DragBelowIsLimitedAt180AndAboveIsNot) {
    dragBy(0, 180);
    const Pose at180 = poseOf(f);
    f.animation.applyDragPose(160, 180);
    dragBy(0, 300);
    EXPECT_TRUE(changed(at180, poseOf(f)).empty());

    f.animation.applyDragPose(160, 180);
    dragBy(0, -300);
    EXPECT_NEAR(get("nose", &Node::y), 48 - 0.0175 * 300, kTolerance);
    EXPECT_NEAR(get("headGroup", &Node::y), 180 - 0.025 * 300, kTolerance);
    EXPECT_NEAR(get("headGroup", &Node::yScale), 1 - 0.00013 * 300, kTolerance);
}

TEST_F(AnimationTest, TheToolDecidesTheHeadBelowTheFinger) {
    struct Case {
        std::string tool;
        std::string touchMode;
        double headY, headYScale, figureY, bodyY;
    };
    const double dy = 100;
    const std::vector<Case> cases = {
        {"hand", "normal", 180 + 0.04 * dy, 1 - 0.00026 * dy, -30, 347},
        {"eye", "normal", 180 + 0.48 * dy, 1 - 0.00128 * dy, -30 + 0.2 * dy, 347 - 0.08 * dy},
        {"eye", "date", 180 + 0.48 * dy, 1 - 0.00128 * dy, 50 + 0.2 * dy, 347 - 0.08 * dy},
        {"handTool", "normal", 180, 1, -30, 347},  // any other tool leaves the head alone
    };
    for (const Case& c : cases) {
        Figure g;
        g.build();
        g.pet().currentTool = c.tool;
        g.pet().touchMode = c.touchMode;
        g.animation.applyDragPose(160, 180 + dy);
        EXPECT_NEAR(g.rig.headGroup->y, c.headY, kTolerance) << c.tool;
        EXPECT_NEAR(g.rig.headGroup->yScale, c.headYScale, kTolerance) << c.tool;
        EXPECT_NEAR(g.rig.figureGroup->y, c.figureY, kTolerance) << c.tool << " " << c.touchMode;
        EXPECT_NEAR(g.rig.bodyGroup->y, c.bodyY, kTolerance) << c.tool;
    }
}

TEST_F(AnimationTest, TheDressKeepsTheCleavageAndTankLayersOutOfTheLean) {
    const std::vector<std::pair<const char*, std::function<void()> Services::*>> wardrobe = {
        // clang-format off
        {"uniform", &Services::changeToUniform}, {"bra", &Services::changeToBra},
        {"bikini", &Services::changeToBikini},   {"dress", &Services::changeToDress},
        {"towel", &Services::changeToTowel},     {"tank", &Services::changeToTank},
        // clang-format on
    };
    for (const auto& [costume, service] : wardrobe) {
        Figure g;
        g.build();
        (g.services.*service)();
        g.animation.applyLean(100);
        const bool dress = std::string(costume) == "dress";
        EXPECT_NEAR(g.part("cleavageLeft").y, dress ? 8 : 15, kTolerance) << costume;
        EXPECT_NEAR(g.part("cleavageBikiniRight").yScale, dress ? 0.7 : 0.77, kTolerance) << costume;
        EXPECT_NEAR(g.part("rightBreastTank").y, dress ? 0 : 7, kTolerance) << costume;
        // The dress's own chest leans in every costume.
        EXPECT_NEAR(g.part("leftBreastDress").y, 5 + 8, kTolerance) << costume;
    }
}

TEST_F(AnimationTest, TheTowelFlapTurnsAgainstTheFingerWithinItsLimits) {
    const std::vector<std::pair<double, double>> cases = {
        {30, -10}, {-30, 10}, {119, -39.666666666666664}, {300, -40}, {-59, 19.666666666666668}, {-90, 20}};
    for (const auto& [dx, rotation] : cases) {
        dragBy(dx, 0);
        EXPECT_NEAR(f.rig.towelB->rotation, rotation, kTolerance) << dx;
    }
}

TEST_F(AnimationTest, FirstIdleFrameTurnsHerTowardTheUpperLeft) {
    f.frames(1);
    EXPECT_EQ(f.pet().offsetX, 40);  // from 0, raised to the limit
    EXPECT_GE(f.pet().offsetY, 0);
    EXPECT_LE(f.pet().offsetY, 2);
    EXPECT_NEAR(f.rig.headGroup->x, 160 + 0.07 * (40 - 160), kTolerance);
    EXPECT_NEAR(f.rig.headGroup->y, 180 + 0.025 * (f.pet().offsetY - 180), kTolerance);
    EXPECT_LT(f.part("leftEyeBall").x, 3);
    EXPECT_LT(f.part("leftEyeBall").y, 0);
}

// The draw that follows a reseed of the shared generator.
std::int64_t drawAfter(std::int64_t seed, std::int64_t lo, std::int64_t hi) {
    platform::Random r;
    r.reseed(static_cast<std::uint64_t>(seed));
    return r.range(lo, hi);
}

TEST_F(AnimationTest, IdleSwayTakesTheStepsOfTheWallClockSecond) {
    f.frames(60);  // the first frame of each second below starts a new wall-clock second
    for (int second = 1; second <= 4; ++second) {
        const std::int64_t t = Figure::kStartClock + second;
        const auto dx = static_cast<double>(drawAfter(t * 30, -5, 5));
        const auto dy = static_cast<double>(drawAfter((t + 100) / 2, -2, 2));  // the same for two seconds
        const auto turn = static_cast<double>(drawAfter(t / 30, -5, 5));       // the same for thirty
        f.pet().offsetX = 160;
        f.pet().offsetY = 175;
        f.pet().rotation = 0;
        for (int frame = 1; frame <= 20; ++frame) {  // short of every limit
            f.frames(1);
            ASSERT_EQ(f.wallClock(), t);
            ASSERT_EQ(f.pet().offsetX, 160 + frame * dx) << second << " " << frame;
            ASSERT_EQ(f.pet().offsetY, 175 + frame * dy) << second << " " << frame;
            ASSERT_EQ(f.pet().rotation, frame * turn) << second << " " << frame;
        }
        EXPECT_NEAR(f.rig.headGroup->rotation, 0.02 * f.pet().rotation, kTolerance);
        EXPECT_NEAR(f.rig.backHairGroup->rotation, 0.005 * f.pet().rotation, kTolerance);
        f.frames(40);
    }
}

TEST_F(AnimationTest, IdleTargetAndTurnStayWithinTheirLimits) {
    for (int i = 0; i < 60 * 120; ++i) {
        f.frames(1);
        ASSERT_GE(f.pet().offsetX, 40);
        ASSERT_LE(f.pet().offsetX, 280);
        ASSERT_GE(f.pet().offsetY, 0);
        ASSERT_LE(f.pet().offsetY, 350);
        ASSERT_GE(f.pet().rotation, -180);
        ASSERT_LE(f.pet().rotation, 180);
    }
}

TEST_F(AnimationTest, TheLeanRelaxesPastZeroOnceThenRests) {
    f.pet().bodyOffsetY = 30;
    const std::vector<std::pair<double, double>> expected = {
        {16, -30 + 3.2}, {2, -30 + 0.4}, {-12, -30 - 2.4}, {0, -30}, {0, -30}};
    for (const auto& [left, figureY] : expected) {
        f.frames(1);
        EXPECT_EQ(f.pet().bodyOffsetY, left);
        EXPECT_NEAR(f.rig.figureGroup->y, figureY, kTolerance) << left;
    }
}

TEST_F(AnimationTest, FigureRestsHigherInNormalModeThanDuringADate) {
    f.pet().touchMode = "date";
    f.frames(1);
    EXPECT_EQ(f.rig.figureGroup->y, 50);
    f.pet().touchMode = "normal";
    f.frames(1);
    EXPECT_EQ(f.rig.figureGroup->y, -30);
}

TEST_F(AnimationTest, PressedTheSwayStopsAndTheTowelTrembles) {
    f.services.changeToTowel();
    f.frames(10);
    f.pet().onPress = true;
    const Pose before = poseOf(f);
    std::set<double> flapAngles;
    for (int i = 0; i < 300; ++i) {
        f.frames(1);
        flapAngles.insert(f.rig.towelB->rotation);
        ASSERT_GE(f.rig.towelB->rotation, -40);
        ASSERT_LE(f.rig.towelB->rotation, 20);
        for (const char* part : {"towelA", "leftForearmNude", "rightForearmNude"}) {
            ASSERT_GE(f.part(part).rotation, -1) << part;
            ASSERT_LE(f.part(part).rotation, 1) << part;
        }
    }
    EXPECT_GT(flapAngles.size(), 3U);
    // Only the four trembling parts moved (and the closing lids, which go on blinking).
    const std::set<std::string> mayMove = {"towelA",           "towelB",         "leftForearmNude",
                                           "rightForearmNude", "leftClosingLid", "rightClosingLid"};
    for (const std::string& name : changed(before, poseOf(f))) EXPECT_TRUE(mayMove.contains(name)) << name;

    const double forearm = f.part("leftForearmNude").rotation;
    f.animation.releaseBookkeeping(200, 300);
    EXPECT_FALSE(f.pet().onPress);
    EXPECT_EQ(f.pet().offsetX, 200);
    EXPECT_EQ(f.pet().offsetY, 300);
    EXPECT_EQ(f.rig.towelA->rotation, 0);
    EXPECT_EQ(f.rig.towelB->rotation, 0);
    EXPECT_EQ(f.part("leftForearmNude").rotation, forearm);
}

// --- Lip-sync --------------------------------------------------------------------------------------

// The one mouth image shown; "" when none or several are.
std::string shownMouth(Figure& f) {
    std::string shown;
    for (const auto& m : f.rig.mouthGroup->children()) {
        if (!m->visible) continue;
        if (!shown.empty()) return "";
        shown = m->name;
    }
    return shown;
}

// Runs frames for ms and lists each change of the mouth with its time since the start. A frame due
// at once shows on the first frame after the call; that change counts as at 0. `at` runs after
// each frame with its time.
std::vector<std::pair<int, std::string>> mouthChanges(Figure& f, int ms, const std::function<void(int)>& at = {}) {
    std::vector<std::pair<int, std::string>> changes;
    const double start = f.nowMs();
    std::string last = shownMouth(f);
    for (int frame = 1; f.nowMs() - start < ms; ++frame) {
        f.frames(1);
        const auto t = static_cast<int>(std::lround(f.nowMs() - start));
        if (at) at(t);
        const std::string now = shownMouth(f);
        if (now != last) changes.emplace_back(frame == 1 ? 0 : t, now);
        last = now;
    }
    return changes;
}

TEST_F(AnimationTest, SpeakOneCycleOfASecond) {
    f.services.speak(1000, 1);
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "smileMouthTalk1"},   {400, "smileMouthTalk2"},  {600, "smileMouthTalk3"},
        {800, "smileMouthTalk2"}, {1000, "smileMouthTalk1"}, {1200, "mouth"},
    };
    EXPECT_EQ(mouthChanges(f, 1500), expected);
}

TEST_F(AnimationTest, SpeakTwoCyclesHoldsAForTwoUnits) {
    f.services.speak(2000, 2);  // u = 200
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "smileMouthTalk1"},    {400, "smileMouthTalk2"},  {600, "smileMouthTalk3"},  {800, "smileMouthTalk2"},
        {1000, "smileMouthTalk1"}, {1400, "smileMouthTalk2"}, {1600, "smileMouthTalk3"}, {1800, "smileMouthTalk2"},
        {2000, "smileMouthTalk1"}, {2200, "mouth"},
    };
    EXPECT_EQ(mouthChanges(f, 2500), expected);
}

TEST(AnimationMood, EachFrameLooksAtTheMoodWhenItFires) {
    Figure f(80);
    f.build();
    f.services.speak(1000, 1);
    const auto changes = mouthChanges(f, 1300, [&f](int t) {
        if (t == 500) f.pet().moodLevel = 60;  // 60 is not above 60: the sad set from here on
    });
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "smileMouthTalk1"}, {400, "smileMouthTalk2"}, {600, "sadMouthTalk3"},
        {800, "sadMouthTalk2"}, {1000, "sadMouthTalk1"},  {1200, "sadMouth"},
    };
    EXPECT_EQ(changes, expected);
}

TEST_F(AnimationTest, OverlappingLinesInterleave) {
    f.services.speak(1000, 1);
    const auto changes = mouthChanges(f, 1300, [this](int t) {
        if (t == 50) f.services.speak(500, 1);  // u = 100: A 50, B 250, C 350, B 450, A 550, rest 650
    });
    const std::vector<std::pair<int, std::string>> expected = {
        // clang-format off
        {0, "smileMouthTalk1"},   {250, "smileMouthTalk2"},  {350, "smileMouthTalk3"}, {400, "smileMouthTalk2"},
        {550, "smileMouthTalk1"}, {600, "smileMouthTalk3"},  {650, "mouth"},           {800, "smileMouthTalk2"},
        {1000, "smileMouthTalk1"}, {1200, "mouth"},
        // clang-format on
    };
    EXPECT_EQ(changes, expected);
}

TEST_F(AnimationTest, CheeksBlushWhileSheSpeaks) {
    f.services.speak(3000, 3);  // u = 200, rest at 3200
    f.runTo(1000);
    EXPECT_EQ(f.part("leftCheek").alpha, 1);
    EXPECT_EQ(f.part("rightCheek").alpha, 1);
    f.runTo(4200);
    EXPECT_EQ(f.part("leftCheek").alpha, 0.5);
    EXPECT_EQ(f.part("rightCheek").alpha, 0.5);
}

// --- Blinking and breathing -------------------------------------------------------------------------

TEST_F(AnimationTest, BlinkClosesBothEyesAtOnceForThreeHundredMilliseconds) {
    platform::Node& left = f.part("leftClosingLid");
    platform::Node& right = f.part("rightClosingLid");
    EXPECT_TRUE(left.visible);  // the first blink starts with the build
    EXPECT_TRUE(right.visible);
    EXPECT_EQ(right.y, -18);
    f.runTo(100);
    EXPECT_EQ(right.y, -8);
    EXPECT_EQ(left.y, -8);
    f.runTo(200);
    EXPECT_EQ(right.y, -8);
    f.runTo(250);
    EXPECT_NEAR(right.y, -13, kTolerance);  // half way open again
    f.runTo(300);
    EXPECT_FALSE(left.visible);
    EXPECT_FALSE(right.visible);
    EXPECT_EQ(right.y, -18);
}

TEST(AnimationBlink, BlinksStartedWithinOneSecondAreFollowedByEqualIntervals) {
    Figure f;
    f.holdWallClock = true;  // every blink starts in the same wall-clock second
    f.build();
    std::vector<int> starts = {0};  // in frames
    bool wasShown = true;
    for (int frame = 1; frame <= 60 * 30; ++frame) {
        f.frames(1);
        const bool shown = f.part("rightClosingLid").visible;
        if (shown && !wasShown) starts.push_back(frame);
        wasShown = shown;
    }
    ASSERT_GE(starts.size(), 4U);
    const int interval = starts[1] - starts[0];
    EXPECT_GE(interval * Figure::kFrameMs, 500);
    EXPECT_LE(interval * Figure::kFrameMs, 5000 + Figure::kFrameMs);
    for (std::size_t i = 2; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], interval) << i;
}

TEST_F(AnimationTest, TheTowelFlapBreathes) {
    const std::vector<std::pair<double, double>> expected = {{500, 0.8},  {1000, 0.9}, {1500, 1.0},
                                                             {2000, 1.1}, {2500, 1.0}, {3000, 0.9}};
    for (const auto& [t, yScale] : expected) {
        f.runTo(t);
        EXPECT_NEAR(f.rig.towelB->yScale, yScale, 1e-6) << t;
        EXPECT_EQ(f.rig.towelB->xScale, 0.7);
    }
}

}  // namespace
}  // namespace suzu
