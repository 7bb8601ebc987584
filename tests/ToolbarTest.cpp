// The toolbar and side buttons: each button's guard and switch steps, what a tap on the current tool
// still does, what is refused while she talks, panels and the wallet, and the date touch mode.
// Depends on the game on the headless backend (GameFixture).
#include <gtest/gtest.h>

#include "GameFixture.h"

using suzu::test::GameFixture;
using suzu::test::Saved;

namespace {

struct ButtonCase {
    const char* button;
    const char* tool;         // currentTool after the switch
    double markerX;           // -1: the marker stays where it was
    const char* highlighted;  // the one highlighted icon, or nullptr when unchanged
    bool opensPanel;
    bool liftsWallet;
    bool refusedWhileTalking;
};

const ButtonCase kButtons[] = {
    {"eyeButton", "eye", 96, "eyeToolOn", false, false, false},
    {"dateButton", "date", 160, "dateToolOn", true, true, true},
    {"giftButton", "gift", 224, "giftToolOn", true, true, false},
    {"sceneButton", "scene", 288, "sceneToolOn", true, false, false},
    {"settingButton", "setting", -1, nullptr, true, false, true},
    {"cakeButton", "cake", -1, nullptr, true, true, false},
};

size_t stageIndex(GameFixture& f, const std::string& name) {
    suzu::platform::Node* n = f.app().engine().findAny(name);
    EXPECT_NE(n, nullptr) << name;
    return n == nullptr ? 0 : f.app().engine().stage().indexOf(*n);
}

}  // namespace

class ToolButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ToolButtons, SwitchStepsOnRelease) {
    const ButtonCase& c = GetParam();
    GameFixture f;
    f.app().wait(1000);  // the greeting line is still up; it does not set isTalking
    f.app().clearEvents();
    f.app().tap(c.button);
    auto& pet = f.pet();
    EXPECT_EQ(pet.currentTool, c.tool);
    const auto* marker = f.app().engine().findAny("toolbarSelection");
    EXPECT_DOUBLE_EQ(marker->x, c.markerX < 0 ? 32 : c.markerX);
    if (c.highlighted != nullptr) {
        for (const char* on : {"handToolOn", "eyeToolOn", "dateToolOn", "giftToolOn", "sceneToolOn"})
            EXPECT_DOUBLE_EQ(f.app().engine().findAny(on)->alpha, std::string(on) == c.highlighted ? 1 : 0) << on;
    }
    EXPECT_EQ(f.app().events("sound").size(), 1U);  // the click
    EXPECT_EQ(f.app().engine().find("menuPanel") != nullptr, c.opensPanel);
    EXPECT_EQ(pet.enablePet, !c.opensPanel);
    if (c.opensPanel) {
        EXPECT_EQ(stageIndex(f, "moneyGroup") > stageIndex(f, "menuPanel"), c.liftsWallet);
        // While the panel is open every button and petting ignore touches.
        f.app().wait(400);
        f.app().clearEvents();
        f.app().tap(32, 460);
        EXPECT_EQ(pet.currentTool, c.tool);
        EXPECT_TRUE(f.app().events("sound").empty());
        // Its back button brings back the hand tool and petting.
        f.app().tap("backButton");
        EXPECT_EQ(pet.currentTool, "handTool");
        EXPECT_TRUE(pet.enablePet);
        EXPECT_DOUBLE_EQ(marker->x, 32);
        f.app().wait(400);
        EXPECT_EQ(f.app().engine().find("menuPanel"), nullptr);
    }
}

TEST_P(ToolButtons, RefusedWhileSheTalksWithoutEvenTheBookkeeping) {
    const ButtonCase& c = GetParam();
    GameFixture f;
    f.pet().isTalking = true;
    f.pet().onPress = true;  // the release bookkeeping would clear it
    f.app().clearEvents();
    f.app().tap(c.button);
    if (c.refusedWhileTalking) {
        EXPECT_EQ(f.pet().currentTool, "hand");
        EXPECT_TRUE(f.pet().onPress);
        EXPECT_TRUE(f.app().events("sound").empty());
    } else {
        EXPECT_EQ(f.pet().currentTool, c.tool);
    }
}

INSTANTIATE_TEST_SUITE_P(Toolbar, ToolButtons, ::testing::ValuesIn(kButtons),
                         [](const auto& param) { return std::string(param.param.button); });

TEST(Toolbar, TheCurrentToolDoesNotClickButStillDoesTheBookkeeping) {
    GameFixture f;
    f.app().clearEvents();
    f.pet().onPress = true;
    f.app().tap("handButton");
    EXPECT_TRUE(f.app().events("sound").empty());
    EXPECT_FALSE(f.pet().onPress);
    const auto* area = f.app().engine().findAny("handButton");
    EXPECT_DOUBLE_EQ(f.pet().offsetX, area->x);
}

TEST(Toolbar, AfterAPanelTheHandToolClicksAgain) {
    GameFixture f;
    f.app().tap("sceneButton");
    f.app().tap("backButton");
    f.app().wait(400);
    f.app().clearEvents();
    f.app().tap("handButton");
    EXPECT_EQ(f.pet().currentTool, "hand");
    EXPECT_EQ(f.app().events("sound").size(), 1U);
}

TEST(Toolbar, OverlappingAreasGoToTheRightHandTool) {
    GameFixture f;
    f.app().tap(64 + 2, 470);  // inside both the hand and the eye areas
    EXPECT_EQ(f.pet().currentTool, "eye");
}

// A stroke on her that ends over a tool stays a stroke: she follows the finger over the bar and the
// release gives a line, and the tool neither clicks nor opens.
TEST(Toolbar, AStrokeEndingOnTheDateToolIsNoTapOnIt) {
    GameFixture f;
    f.app().wait(400);  // the start-up panel has slid away
    f.app().clearEvents();
    const auto* head = f.app().engine().findAny("headGroup");
    ASSERT_NE(head, nullptr);
    f.app().press(160, 250);
    f.app().move(160, 350);
    f.app().move(60, 460);
    const double leftX = head->x;
    f.app().move(160, 460);
    EXPECT_NE(head->x, leftX) << "the head follows the finger over the toolbar";
    f.app().release(160, 460);  // on the date tool
    EXPECT_EQ(f.pet().currentTool, "hand");
    EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr);
    for (const auto& sound : f.app().events("sound"))
        EXPECT_EQ(sound["path"].get<std::string>().find("click"), std::string::npos);
    EXPECT_EQ(f.app().events("say").size(), 1U);
}

// The other way round: pressed on a tool, released on her, is neither a tap on the tool nor a stroke.
TEST(Toolbar, APressOnAToolReleasedOnHerDoesNothing) {
    GameFixture f;
    f.app().clearEvents();
    f.app().press(224, 460);  // the gift tool
    f.app().release(160, 250);
    EXPECT_EQ(f.pet().currentTool, "hand");
    EXPECT_TRUE(f.app().events("say").empty());
    EXPECT_TRUE(f.app().events("sound").empty());
}

TEST(Toolbar, DateTouchModeHidesTheBarsAndLowersHer) {
    GameFixture f;
    f.services().setTouchMode("date");
    EXPECT_EQ(f.app().engine().find("handButton"), nullptr);
    EXPECT_EQ(f.app().engine().find("settingButton"), nullptr);
    EXPECT_DOUBLE_EQ(f.app().engine().findAny("figureGroup")->y, 50);
    f.app().tap(96, 460);  // a hidden button takes no touch
    EXPECT_EQ(f.pet().currentTool, "hand");
    f.services().setTouchMode("normal");
    EXPECT_NE(f.app().engine().find("handButton"), nullptr);
    EXPECT_DOUBLE_EQ(f.app().engine().findAny("figureGroup")->y, -30);
    f.services().setTouchMode("sideways");
    EXPECT_EQ(f.pet().touchMode, "normal");
}

TEST(Toolbar, ChangeLanguageRelabelsTheSevenTexts) {
    GameFixture f;
    f.services().changeLanguage("korean");
    auto texts = f.app().state()["texts"];
    EXPECT_EQ(texts["handToolText"], "만지기");
    EXPECT_EQ(texts["cakeButtonText"], "케이크 가게");
    EXPECT_EQ(texts["settingButtonText"], "언어");
    EXPECT_EQ(f.saved("language.data"), "english");
}

// The labels take the glyph forms of the language switched to, not of the one left: Japanese after
// Chinese must not keep the Chinese forms of their shared characters.
TEST(Toolbar, ChangeLanguageDrawsTheNewLabelsInTheNewLanguagesForms) {
    GameFixture f;
    const suzu::Hud& hud = f.game().hud;
    for (const auto& [language, forms] : {std::pair{"chinese", "zh-TW"}, {"japanese", "ja"}, {"english", "en"}}) {
        f.services().changeLanguage(language);
        EXPECT_EQ(hud.handToolText->lang(), forms) << language;
        EXPECT_EQ(hud.cakeButtonText->front().lang(), forms) << language;
    }
}
