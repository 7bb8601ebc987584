// The figure rig: the start state, the costume services in every order, the resting mouth, the
// backdrop's place at the bottom of the stage and the eyebrows. Depends on FigureFixture.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FigureFixture.h"

namespace suzu {
namespace {

using test::Figure;
using Names = std::set<std::string>;

// The body parts each costume shows, as the wardrobe was drawn; torso and cellarBones always.
struct Costume {
    // Also the value the service is expected to leave in the pet's clothes.
    std::string key;
    // The services are std::function fields, so this points to a field and a call reads
    // (services.*service)().
    std::function<void()> Services::*service;
    Names shown;
};

// Built on the first call and shared from then on. The uniform has to stay first, because the
// start state test takes entry 0 as its base.
const std::vector<Costume>& costumes() {
    static const std::vector<Costume> all = {
        {"uniform",
         &Services::changeToUniform,
         {"backCollar", "leftArmSchoolUniform", "rightArmSchoolUniform", "torsoSchoolUniform2",
          "leftBreastSchoolUniform", "rightBreastSchoolUniform", "leftCollarSchoolUniform", "rightCollarSchoolUniform",
          "leftRibbon", "rightRibbon", "tie", "cleavageBikiniLeft", "cleavageBikiniRight"}},
        {"bra", &Services::changeToBra, {"cleavageLeft", "cleavageRight", "leftArmBare", "rightArmBare"}},
        {"bikini",
         &Services::changeToBikini,
         {"cleavageBikiniLeft", "cleavageBikiniRight", "leftArmBare", "rightArmBare"}},
        {"dress",
         &Services::changeToDress,
         {"cleavageLeft", "cleavageRight", "leftArmBare", "rightArmBare", "torsoDress", "leftBreastDress",
          "rightBreastDress", "necklace"}},
        {"towel",
         &Services::changeToTowel,
         {"leftArmNude", "rightArmNude", "leftForearmNude", "rightForearmNude", "cleavageNude", "towelA", "towelB"}},
        {"tank",
         &Services::changeToTank,
         {"leftArmBare", "rightArmBare", "torsoTank", "leftBreastTank", "rightBreastTank"}},
    };
    return all;
}

// Looks at the direct children of the body group and at their own flags only, so a hidden ancestor
// makes no difference here. Returning a set makes comparisons independent of the stacking order.
Names shownBodyParts(Figure& f) {
    Names shown;
    for (const auto& child : f.rig.bodyGroup->children())
        if (child->visible) shown.insert(child->name);
    return shown;
}

Names withAlwaysShown(Names names) {
    names.insert("torso");
    names.insert("cellarBones");
    return names;
}

// Every test gets a newly built figure. Tests that need another mood, or a call before the build,
// make their own Figure instead.
class RigTest : public ::testing::Test {
protected:
    void SetUp() override { f.build(); }
    Figure f;
};

TEST_F(RigTest, StartsInTheClassroomInTheUniformOverBothCleavageLayers) {
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(f.rig.backdrop, nullptr);
    EXPECT_EQ(f.rig.backdrop->path(), "images/classroom.png");
    EXPECT_EQ(f.services.getCurrentScene(), "classroom");
    // The start value is the scene's name, not a costume key; the uniform service called below
    // replaces it with "uniform".
    EXPECT_EQ(f.pet().clothes, "classroom");

    Names expected = costumes()[0].shown;
    expected.insert("cleavageLeft");
    expected.insert("cleavageRight");
    EXPECT_EQ(shownBodyParts(f), withAlwaysShown(expected));

    // The uniform itself hides the two layers that the start state shows beneath it.
    f.services.changeToUniform();
    EXPECT_FALSE(f.part("cleavageLeft").visible);
    EXPECT_FALSE(f.part("cleavageRight").visible);
    EXPECT_EQ(f.pet().clothes, "uniform");
}

// Runs all 36 ordered pairs, each costume after itself included, on one figure. Comparing whole
// sets fails on a missing part as well as on one left over, such as a towel still showing under
// the dress.
TEST_F(RigTest, EveryCostumeAfterEveryOtherShowsExactlyItsColumn) {
    for (const Costume& before : costumes()) {
        for (const Costume& after : costumes()) {
            (f.services.*before.service)();
            (f.services.*after.service)();
            EXPECT_EQ(shownBodyParts(f), withAlwaysShown(after.shown)) << before.key << " then " << after.key;
            EXPECT_EQ(f.pet().clothes, after.key);
        }
    }
}

TEST_F(RigTest, CostumesLeaveThePoseAlone) {
    // Both parts are hidden at this point. The towel is then shown and hidden again, so its turn
    // has to survive both changes; a costume may switch visibility but not reset a part.
    f.part("towelB").rotation = 12;
    f.part("leftBreastDress").x = -20;
    f.services.changeToTowel();
    f.services.changeToDress();
    EXPECT_EQ(f.part("towelB").rotation, 12);
    EXPECT_EQ(f.part("leftBreastDress").x, -20);
}

TEST(RigMouth, RestingMouthIsHappyFromSixtyOn) {
    struct Case {
        double mood;
        bool happy;
    };
    // The pair 60 and 59.9 pins the boundary as inclusive. The mood is given to the constructor,
    // since the build picks the mouth.
    for (const Case c : {Case{60, true}, Case{59.9, false}, Case{100, true}, Case{5, false}}) {
        Figure f(c.mood);
        f.build();
        EXPECT_EQ(f.part("mouth").visible, c.happy) << c.mood;
        EXPECT_EQ(f.part("sadMouth").visible, !c.happy) << c.mood;
        // The other six mouths wait for speech.
        int shown = 0;
        for (const auto& m : f.rig.mouthGroup->children()) shown += m->visible ? 1 : 0;
        EXPECT_EQ(shown, 1) << c.mood;
    }
}

TEST_F(RigTest, FigureGroupsStackBackHairBodyHead) {
    const auto& stage = f.engine.stage().children();
    // Fatal, because the two entries are indexed next.
    ASSERT_GE(stage.size(), 2U);
    EXPECT_EQ(stage[0].get(), f.rig.backdrop);
    EXPECT_EQ(stage[1].get(), f.rig.figureGroup);
    std::vector<std::string> inFigure;
    for (const auto& child : f.rig.figureGroup->children()) inFigure.push_back(child->name);
    EXPECT_EQ(inFigure, (std::vector<std::string>{"backHairGroup", "bodyGroup", "headGroup"}));
    // Brows over the front hair over the eyes over the face; the closing lid tops each eye.
    const auto at = [](const platform::Node& n) { return n.parent()->indexOf(n); };
    EXPECT_LT(at(f.part("face")), at(*f.rig.leftEyeGroup));
    EXPECT_LT(at(*f.rig.rightEyeGroup), at(f.part("frontHairA")));
    EXPECT_LT(at(f.part("frontHairC")), at(f.part("frontHairB")));
    // The last index, so nothing in the head can cover the brow.
    EXPECT_EQ(at(f.part("rightEyeBrow")), f.rig.headGroup->children().size() - 1);
    EXPECT_EQ(at(f.part("leftClosingLid")), f.rig.leftEyeGroup->children().size() - 1);
    EXPECT_EQ(f.part("leftClosingLid").parent(), f.rig.leftEyeGroup);
    EXPECT_EQ(f.part("backHair").parent(), f.rig.backHairGroup);
}

TEST_F(RigTest, EveryPartIsFoundByItsName) {
    for (std::size_t i = 0; i < rig::kNodeCount; ++i) {
        // The index is narrowed to eight bits, so the loop reaches each node only while the count
        // is at most 256.
        const rig::NodeId id{static_cast<std::uint8_t>(i)};
        const std::string name(rig::nodeName(id));
        // Compares addresses: a second node with the same name found first would fail.
        EXPECT_EQ(f.engine.findAny(name), &f.rig.node(id)) << name;
    }
    EXPECT_EQ(f.engine.findAny("backdrop"), f.rig.backdrop);
    EXPECT_EQ(f.rig.find("noSuchPart"), nullptr);
}

TEST_F(RigTest, ChangeSceneReplacesTheBackdropBehindAnOpenPanel) {
    // A panel opened over everything before the change.
    platform::Group& panel = f.engine.stage().addGroup();
    panel.name = "panel";
    panel.addRect(320, 480);

    f.services.changeScene("beach");
    f.services.changeToBikini();

    const auto& stage = f.engine.stage().children();
    // Read through the rig after the change, because a backdrop pointer saved earlier may no
    // longer be the current one.
    EXPECT_EQ(stage.front().get(), f.rig.backdrop);
    EXPECT_EQ(stage.back().get(), &panel);
    EXPECT_TRUE(panel.effectivelyVisible());
    EXPECT_EQ(f.rig.backdrop->path(), "images/beach.png");
    // Larger than the 320 by 480 screen: centred on (160, 240), it runs from -32 to 352 across and
    // from -44 to 524 down.
    EXPECT_EQ(f.rig.backdrop->width(), 384);
    EXPECT_EQ(f.rig.backdrop->height(), 568);
    EXPECT_EQ(f.rig.backdrop->x, 160);
    EXPECT_EQ(f.rig.backdrop->y, 240);
    EXPECT_EQ(f.services.getCurrentScene(), "beach");
    EXPECT_EQ(f.pet().currentScene, "beach");
    // Counts by name to show that the old backdrop has left the stage and is not just covered by
    // the new one.
    int backdrops = 0;
    for (const auto& child : stage) backdrops += child->name == "backdrop" ? 1 : 0;
    EXPECT_EQ(backdrops, 1);
}

// The scene name "classroom" is also the clothes value at the start, so this would show a scene
// change that writes it there again.
TEST_F(RigTest, ChangeSceneKeepsTheCostume) {
    f.services.changeToTowel();
    f.services.changeScene("classroom");
    EXPECT_EQ(f.pet().clothes, "towel");
    EXPECT_TRUE(f.part("towelA").visible);
}

TEST(RigBrows, EyeBrowRotateTurnsBothAtOnceAndStays) {
    Figure f;
    f.services.eyeBrowRotate(15);  // before the build: nothing to turn, nothing breaks
    f.build();
    f.services.eyeBrowRotate(0);
    f.services.eyeBrowRotate(-15);
    // The left brow takes the angle as given and the right its negative, so the two stay mirror
    // images.
    EXPECT_EQ(f.part("leftEyeBrow").rotation, -15);
    EXPECT_EQ(f.part("rightEyeBrow").rotation, 15);
    // Steps through 60 frames so that a running transition or a per-frame update that moves the
    // brows would show. The fatal checks stop at the first frame that differs.
    for (int i = 0; i < 60; ++i) {
        f.frames(1);
        ASSERT_EQ(f.part("leftEyeBrow").rotation, -15) << "frame " << i;
        ASSERT_EQ(f.part("rightEyeBrow").rotation, 15) << "frame " << i;
    }
}

}  // namespace
}  // namespace suzu
