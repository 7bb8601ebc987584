// The menu panel: a frame that slides in and out and is destroyed once, the records it builds from
// the language, and the cake clock held by the newest panel after its display is gone.
// Depends on the game on the headless backend (GameFixture) and the menu tables.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "menus/MenuTables.h"
#include "menus/menuPop.h"

using suzu::test::GameFixture;
using suzu::test::Saved;
namespace menus = suzu::menus;

TEST(MenuPanel, TwoQuickBackTapsDestroyItOnce) {
    GameFixture f;
    f.app().tap("giftButton");
    f.app().wait(400);
    f.app().clearEvents();
    f.app().tap("backButton");
    f.app().tap("backButton");
    EXPECT_EQ(f.app().events("sound").size(), 2U);  // each tap clicks and starts a slide-out
    f.app().wait(400);
    EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr);
    EXPECT_EQ(f.pet().currentTool, "handTool");
}

TEST(MenuPanel, SlidesInFromTheRightAndCoversTheScreen) {
    GameFixture f;
    f.app().tap("sceneButton");
    auto* panel = f.app().engine().findAny("menuPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->x, 300);
    f.app().wait(300);
    EXPECT_DOUBLE_EQ(panel->x, 160);
    EXPECT_DOUBLE_EQ(panel->y, 240);
}

TEST(MenuPanel, TheHolderAnswersAfterItsPanelIsGone) {
    GameFixture f(Saved{{"remainTime.data", "500"}});
    f.app().wait(400);  // the start-up panel is destroyed by now
    EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr);
    EXPECT_DOUBLE_EQ(f.services().getRemainTime(), 500);
    f.services().saveRemainTime(200);
    f.services().updateTime();
    EXPECT_DOUBLE_EQ(f.services().getRemainTime(), 200);
    // A new panel reads the saved pair at its creation and becomes the holder.
    f.app().tap("cakeButton");
    f.services().saveRemainTime(99);
    EXPECT_DOUBLE_EQ(f.services().cakeClock.holder()->cakeRemainTime, 200);
}

TEST(MenuTables, LanguagesSelectTheirTextsAndAnythingElseIsEnglish) {
    const struct {
        const char* language;
        const char* notEnoughMoney;
        const char* classroom;
    } cases[] = {
        {"english", "You have not enough money.", "Classroom"},
        {"0", "You have not enough money.", "Classroom"},
        {"klingon", "You have not enough money.", "Classroom"},
        {"korean", "돈이 부족해요.", "교실"},
        {"japanese", "お金が足りません。", "教室"},
        {"chinese", "你的錢不夠。", "教室"},
        {"cantonese", "你唔夠錢。", "班房"},
    };
    for (const auto& c : cases) {
        const auto set = menus::textSetFor(c.language);
        EXPECT_EQ(menus::panelMessagesFor(set).notEnoughMoney, c.notEnoughMoney) << c.language;
        EXPECT_EQ(menus::placeName(0, set), c.classroom) << c.language;
    }
    EXPECT_EQ(menus::panelMessagesFor(menus::TextSet::English).notFriendEnough, "You have to reach ");
}

TEST(MenuTables, TheGirlfriendRungReadsBoyfriend) {
    EXPECT_EQ(menus::rankLabel("girlfriend"), "boyfriend");
    for (const char* rung : {"stranger", "new friend", "close friend", "lover"})
        EXPECT_EQ(menus::rankLabel(rung), rung);
}

// --- Kinds -----------------------------------------------------------------------------------------

#include <typeinfo>

#include "menus/CakeShop.h"
#include "menus/DateMenu.h"
#include "menus/GiftMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/SceneMenu.h"

namespace {
struct KindCase {
    const char* kind;
    const std::type_info* content;  // null: background and back button only
};
const KindCase kKindCases[] = {
    {"sceneTool", &typeid(menus::SceneMenu)},
    {"cake", &typeid(menus::CakeShop)},
    {"dateTool", &typeid(menus::DateMenu)},
    {"giftTool", &typeid(menus::GiftMenu)},
    {"setting", &typeid(menus::LanguageMenu)},
    {"profile", nullptr},
    {"handTool", nullptr},
    {"", nullptr},
};
}  // namespace

TEST(MenuPanelKinds, TheTableListsEveryKindOnce) {
    std::vector<std::string> listed;
    for (const menus::PanelKind& k : menus::panelKinds()) listed.emplace_back(k.kind);
    EXPECT_EQ(listed, (std::vector<std::string>{"sceneTool", "cake", "dateTool", "giftTool", "setting", "profile"}));
}

TEST(MenuPanelKinds, EachKindBuildsItsContentAndItGoesWithThePanel) {
    for (const KindCase& c : kKindCases) {
        GameFixture f;
        std::shared_ptr<suzu::MenuPanel> panel = suzu::newMenuPanel(f.services(), c.kind);
        const menus::PanelContent* content = panel->content();
        if (c.content == nullptr) {
            EXPECT_EQ(content, nullptr) << c.kind;
        } else {
            ASSERT_NE(content, nullptr) << c.kind;
            EXPECT_EQ(typeid(*content), *c.content) << c.kind;
        }
        // Background and back button come first, the content on top of them.
        ASSERT_GE(panel->group().children().size(), 2U) << c.kind;
        EXPECT_EQ(panel->group().children()[0]->name, "menuBG") << c.kind;
        EXPECT_EQ(panel->group().children()[1]->name, "backButton") << c.kind;

        std::weak_ptr<suzu::MenuPanel> weak = panel;
        panel.reset();
        ASSERT_FALSE(weak.expired()) << c.kind << ": its display holds it while it exists";
        f.app().tap("backButton");
        EXPECT_FALSE(weak.lock()->destroyed()) << c.kind << ": still sliding out";
        f.app().wait(400);
        EXPECT_TRUE(weak.expired()) << c.kind << ": the panel and its content are freed with the display";
        EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr) << c.kind;
    }
}

TEST(MenuPanelKinds, DestroyTwiceFreesOnceAndPopdownAfterwardsDoesNothing) {
    GameFixture f;
    std::shared_ptr<suzu::MenuPanel> panel = suzu::newMenuPanel(f.services(), "giftTool");
    panel->destroy();
    panel->destroy();
    panel->popdown(460);
    panel->pop(160);
    EXPECT_TRUE(panel->destroyed());
    std::weak_ptr<suzu::MenuPanel> weak = panel;
    panel.reset();
    f.app().wait(100);
    EXPECT_TRUE(weak.expired());
}
