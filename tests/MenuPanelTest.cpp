// The menu panel: a frame that slides in and out and is destroyed once, the records it builds from
// the language, and the cake clock held by the newest panel after its display is gone.
// Depends on the game on the headless backend (GameFixture) and the menu tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "GameFixture.h"
#include "menus/menuPop.h"
#include "scene/MenuTables.h"

using suzu::test::GameFixture;
using suzu::test::Saved;
namespace menus = suzu::menus;

namespace {

const char* const kClick = "sounds/android/click.ogg";  // the simulator speaks as Android

size_t clicks(GameFixture& f) {
    size_t n = 0;
    for (const auto& e : f.app().events("sound")) n += e["path"] == kClick ? 1 : 0;
    return n;
}

// Every saved value, by file name.
std::map<std::string, std::string> documents(const GameFixture& f) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(f.dir()))
        out[entry.path().filename().string()] = f.saved(entry.path().filename().string());
    return out;
}

// What a panel's control would change if it acted: the scene, the costume, the tool and modes.
std::string sceneState(GameFixture& f) {
    const suzu::PetState& p = f.pet();
    return p.currentScene + "/" + p.clothes + "/" + p.currentTool + "/" + p.touchMode + "/" + p.language;
}

// A panel of each kind, and the coin shop over the gift menu, open and at rest; `back` starts its
// slide-out, `control` is one of its controls that would change something if it acted.
struct SlideOutCase {
    const char* name;
    Saved saved;
    const char* opener;  // the toolbar or side button; null: the panel is made directly, of `kind`
    const char* kind;
    bool coinShop;  // opened over the gift menu
    const char* back;
    const char* control;
};

const SlideOutCase kSlideOut[] = {
    {"date menu", {{"energy.data", "100"}}, "dateButton", nullptr, false, "backButton", "place:classroom"},
    {"gift menu",
     {{"energyDrinkQuantity.data", "3"}},
     "giftButton",
     nullptr,
     false,
     "backButton",
     "gift:energyDrink:use"},
    {"gift menu, an empty gift", {}, "giftButton", nullptr, false, "backButton", "gift:energyDrink:use"},
    {"gift menu, buy", {{"money.data", "100"}}, "giftButton", nullptr, false, "backButton", "gift:mug:buy"},
    {"scene menu", {{"beachCanGo.data", "1"}}, "sceneButton", nullptr, false, "backButton", "place:beach"},
    {"cake shop, make", {}, "cakeButton", nullptr, false, "backButton", "cake:2:make"},
    {"cake shop, cancel",
     {{"cakeInMade.data", "2"}, {"remainTime.data", "1800"}},
     "cakeButton",
     nullptr,
     false,
     "backButton",
     "cake:2:cancel"},
    {"language menu", {}, "settingButton", nullptr, false, "backButton", "language:korean"},
    {"profile", {}, nullptr, "profile", false, "backButton", "backButton"},
    {"an unlisted kind", {}, nullptr, "attic", false, "backButton", "backButton"},
    {"coin shop, buy", {}, "giftButton", nullptr, true, "shop:back", "shop:buy:1"},
    {"coin shop, back", {}, "giftButton", nullptr, true, "shop:back", "shop:back"},
    {"every kind's back button", {}, "cakeButton", nullptr, false, "backButton", "backButton"},
};

constexpr int kSlideFrames = 18;  // 300 ms at 60 frames a second

}  // namespace

// From the moment a panel starts to slide out none of its controls acts on a touch: not the
// content's, not the back button, not a coin shop's. A tap there goes to what lies beneath.
TEST(MenuPanel, AControlTappedOnAnyFrameOfTheSlideOutDoesNothing) {
    for (const SlideOutCase& c : kSlideOut) {
        for (int frame = 0; frame < kSlideFrames; ++frame) {
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(frame));
            GameFixture f(c.saved);
            f.app().wait(400);  // the start-up panel has gone
            std::shared_ptr<suzu::MenuPanel> made;
            if (c.opener != nullptr) {
                f.app().tap(c.opener);
            } else {
                made = suzu::newMenuPanel(f.services(), c.kind);
                made->group().x = suzu::panelOffScreenX;
                made->group().y = suzu::panelCentreY;
                made->pop(suzu::panelOnScreenX);
            }
            f.app().wait(400);
            if (c.coinShop) {
                f.app().tap("coinShopButton");
                f.app().wait(400);
            }
            const auto before = documents(f);
            const std::string scene = sceneState(f);
            f.app().clearEvents();

            f.app().tap(c.back);
            const std::string after = sceneState(f);
            f.app().frames(frame);
            ASSERT_NE(f.app().engine().findAny(c.control), nullptr);
            f.app().tap(c.control);
            f.app().wait(400);

            EXPECT_EQ(clicks(f), 1U) << "only the back button clicked";
            EXPECT_EQ(documents(f), before);
            EXPECT_EQ(sceneState(f), after);
            EXPECT_TRUE(f.app().events("alert").empty());
            EXPECT_TRUE(f.app().events("purchase-request").empty());
            for (const auto& badge : f.app().events("badge")) EXPECT_NE(badge["kind"], "energy") << "a drink used";
            if (c.coinShop) {
                EXPECT_EQ(f.app().engine().findAny("coinShop"), nullptr);
                EXPECT_EQ(sceneState(f), scene) << "the gift menu stays as it was";
            } else {
                EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr) << "no panel opened under the old";
            }
        }
    }
}

// While a panel slides in, a tap anywhere but on its back button does nothing: its controls are
// still deaf, and what lies beneath (petting, the toolbar, the side buttons) is off while a panel
// is open.
TEST(MenuPanel, ATapAnywhereButTheBackButtonDuringTheSlideInDoesNothing) {
    const suzu::platform::Point points[] = {{160, 100}, {160, 240}, {160, 380}, {60, 240}, {260, 240},
                                      {80, 445}, {240, 445}, {290, 60}, {300, 200}, {20, 300}};
    for (const SlideOutCase& c : kSlideOut) {
        if (c.opener == nullptr || c.coinShop) continue;
        // A tap is a frame: the last of the ten lands on frame 16 of the 18 of the slide-in at most.
        for (const int frame : {0, 3, 7}) {
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(frame));
            GameFixture f(c.saved);
            f.app().wait(400);  // the start-up panel has gone
            f.app().tap(c.opener);
            const auto before = documents(f);
            const std::string scene = sceneState(f);
            f.app().clearEvents();
            f.app().frames(frame);
            for (const suzu::platform::Point& p : points) f.app().tap(p.x, p.y);
            f.app().wait(400);
            EXPECT_EQ(clicks(f), 0U);
            EXPECT_EQ(documents(f), before);
            EXPECT_EQ(sceneState(f), scene);
            EXPECT_TRUE(f.app().events("alert").empty());
            EXPECT_TRUE(f.app().events("say").empty()) << "no stroke reached her";
            EXPECT_NE(f.app().engine().findAny("menuPanel"), nullptr) << "the panel stays";
        }
    }
}

TEST(MenuPanel, SlidesInFromTheRightAndCoversTheScreen) {
    GameFixture f;
    f.app().tap("sceneButton");
    auto* panel = f.app().engine().findAny("menuPanel");
    ASSERT_NE(panel, nullptr);
    // Read right after the tap, when the slide may already have moved a little, hence a lower
    // bound and not an exact start position.
    EXPECT_GT(panel->x, 300);
    f.app().wait(300);
    EXPECT_DOUBLE_EQ(panel->x, 160);
    EXPECT_DOUBLE_EQ(panel->y, 240);
}

// Saving and holding are separate steps: the holder starts from the saved 500, and after 200 is
// saved, updateTime() runs before the new value is expected.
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
    // No updateTime() follows this save, so the holder must keep the 200 it read when it was
    // created; 99 would mean that saving alone changes it.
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

// One rung gets a different label; the others pass through rankLabel() unchanged.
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
// "profile" is a listed kind without content, while "handTool" and the empty string are not in
// panelKinds() at all; these three must still give a panel with its background and back button.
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

// Comparing whole vectors also fixes the order, so a new, repeated or moved kind fails until this
// list is updated.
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
            // typeid on the dereferenced pointer compares the exact dynamic type, so a class
            // derived from the expected one would fail. It needs the null check above, since a
            // null pointer here would throw.
            EXPECT_EQ(typeid(*content), *c.content) << c.kind;
        }
        // Background and back button come first, the content on top of them.
        ASSERT_GE(panel->group().children().size(), 2U) << c.kind;
        EXPECT_EQ(panel->group().children()[0]->name, "menuBG") << c.kind;
        EXPECT_EQ(panel->group().children()[1]->name, "backButton") << c.kind;

        // The weak pointer watches the panel without owning it. Once the test's own reference is
        // reset, whatever keeps the panel alive is the display.
        std::weak_ptr<suzu::MenuPanel> weak = panel;
        panel.reset();
        ASSERT_FALSE(weak.expired()) << c.kind << ": its display holds it while it exists";
        f.app().tap("backButton");
        // lock() makes a temporary owner that ends with this statement, so it does not delay the
        // release checked below.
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
    // The test still owns the panel here, so both calls reach a live object that is already
    // destroyed as a panel. If either started a slide that kept a reference beyond the wait of
    // 100, the expiry check at the end would fail.
    panel->popdown(460);
    panel->pop(160);
    EXPECT_TRUE(panel->destroyed());
    std::weak_ptr<suzu::MenuPanel> weak = panel;
    panel.reset();
    f.app().wait(100);
    EXPECT_TRUE(weak.expired());
}
