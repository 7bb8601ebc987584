// The date menu: captions, the refusals in their fixed order with nothing changed, the steps that
// start a date in their order, unlocks, quick taps, the five languages, and a whole date in suzu-sim.
// Depends on the game on the headless backend (GameFixture), the menu tables and suzu-sim (SimRun).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LanguageParam.h"
#include "menus/DateMenu.h"
#include "platform/headless/TempDir.h"
#include "scene/Ladder.h"
#include "scene/MenuTables.h"
#include "support/SimRun.h"

using suzu::test::GameFixture;
using suzu::test::Saved;
namespace menus = suzu::menus;

namespace {

// Experience that holds each rung through the 30-second decay's rung settling.
double expOf(const std::string& rung) {
    if (rung == "new friend") return 600;
    if (rung == "close friend") return 2500;
    if (rung == "girlfriend") return 6000;
    if (rung == "lover") return 10000;
    // Any name not listed above, "stranger" included, falls through to this smallest value.
    return 100;
}

// A started game with the date menu open, and the player's balance, rung and energy as given.
struct DateGame : GameFixture {
    // The saved documents are handed to the fixture's constructor because they must be in place
    // when the game starts. A test that needs a language or an unlock flag gives it here, not
    // later.
    explicit DateGame(Saved saved = {}) : GameFixture(std::move(saved)) {}

    // Money goes through the service, so it is saved as well. Rung, experience and energy are set
    // straight on the pet. The experience is set with the rung so that the two agree, otherwise
    // the rung could settle elsewhere while a test waits.
    void player(double balance, const std::string& rung, double energy) {
        services().saveMoney(balance);
        pet().exp = expOf(rung);
        pet().relationship = rung;
        pet().energy = energy;
    }
    // Taps the toolbar's date button and gives the panel 400 ms to arrive. The events are then
    // cleared, so the counts a test makes afterwards hold only what its own taps caused; the
    // refusals, for example, expect exactly one sound. Call player() first, so that the menu opens
    // on the wanted state.
    void openMenu() {
        app().tap("dateButton");
        app().wait(400);
        app().clearEvents();
    }
    // Null once the panel has been taken away, which the tests use as the sign that the menu is
    // closed.
    suzu::platform::Node* panel() { return app().engine().findAny("menuPanel"); }
    // A missing node and a node that is no Text both end as a null cast. The returned placeholder
    // then makes the comparison fail with the name in the message, where a null dereference would
    // stop the whole run.
    std::string text(const std::string& name) {
        const auto* t = dynamic_cast<const suzu::platform::Text*>(app().engine().findAny(name));
        return t == nullptr ? "(no text " + name + ")" : t->text();
    }
    // Counts the spoken lines numbered 170 to 190, both ends included. Other lines she says in the
    // meantime are left out, so a test can ask how many date questions were heard.
    int questionsSaid() {
        int n = 0;
        for (const auto& say : app().events("say"))
            if (say["line"] >= 170 && say["line"] <= 190) ++n;
        return n;
    }
};

}  // namespace

// --- What the menu shows -------------------------------------------------------------------------

TEST(DateMenu, EveryPlaceHasItsThumbnailAndCaptionWithNoLockedLook) {
    DateGame f;
    f.openMenu();
    const struct {
        const char* key;
        const char* caption;
    } cases[] = {
        // clang-format off
        {"classroom", "Classroom 0G"}, {"cakeshop", "Cakeshop 6G"},       {"nightclub", "Night Club 16G"},
        {"countryside", "Countryside 10G"}, {"beach", "Beach 20G"},      {"ballroom", "Ballroom 40G"},
        {"bedroom", "Bedroom 0G"},     {"changingroom", "Changing Room 0G"}, {"bathroom", "Bathroom 0G"},
        {"hotspring", "Hotspring 100G"},
        // clang-format on
    };
    // Starts far above any screen position, so the first row passes the check that each row lies
    // below the one before.
    double lastY = -1e9;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = cases[i].key;
        const auto* thumb = dynamic_cast<const suzu::platform::Image*>(f.app().engine().find("place:" + key));
        // ASSERT rather than EXPECT, because the lines below dereference the pointer.
        ASSERT_NE(thumb, nullptr) << key;
        EXPECT_EQ(thumb->path(), "images/" + key + "Thumbnail.png");
        EXPECT_DOUBLE_EQ(thumb->width(), 150);
        EXPECT_DOUBLE_EQ(thumb->height(), 65);
        EXPECT_DOUBLE_EQ(thumb->alpha, 1) << key << ": the date menu has no locked look";
        // Two columns, row by row in the place table's order.
        const suzu::platform::Point centre = f.app().sim().centreOf("place:" + key);
        // Even indices must stand left of x 160 and odd ones right of it: classroom (0) left,
        // cakeshop (1) right, nightclub (2) left again.
        EXPECT_EQ(centre.x < 160, i % 2 == 0) << key;
        // Only the left place of a row is compared, since its neighbour shares the row. At that
        // point lastY is the height of the right place one row up: beach (4) is measured against
        // countryside (3).
        if (i % 2 == 0) {
            EXPECT_GT(centre.y, lastY) << key;
        }
        lastY = centre.y;
        const auto* caption =
            dynamic_cast<const suzu::platform::Text*>(f.app().engine().find("place:" + key + ":name"));
        ASSERT_NE(caption, nullptr) << key;
        EXPECT_EQ(caption->text(), cases[i].caption);
        EXPECT_DOUBLE_EQ(caption->size(), 12);
        // The thumbnail is 65 high, so its lower edge is 32.5 below its centre. Dividing by 2.0
        // keeps the half that integer division would drop.
        EXPECT_GT(f.app().sim().centreOf("place:" + key + ":name").y, centre.y + 65 / 2.0)
            << key << ": the caption stands under it";
    }
    // The wallet stands in front of the menu.
    auto& stage = f.app().engine().stage();
    // A child with a higher index is drawn later and so covers the ones before it.
    EXPECT_GT(stage.indexOf(*f.app().engine().findAny("moneyGroup")), stage.indexOf(*f.panel()));
}

// Guards the place table against a misspelt rung: a name that is on the ladder has an index below
// the ladder's size. An empty rung means that the place asks for none, so there is nothing to look
// up.
TEST(DateMenu, EveryPlacesRungIsOnTheLadder) {
    for (const menus::Place& place : menus::kPlaces) {
        const std::string rung = place.lowestRung;
        if (!rung.empty()) {
            EXPECT_LT(suzu::rungIndex(rung), suzu::relationshipLadder.size()) << place.key;
        }
    }
}

// --- Refusals ------------------------------------------------------------------------------------

namespace {
// One row of the refusal table: the place tapped, the player's state before the tap, and the title
// and message of the single alert that must follow.
struct Refusal {
    const char* place;
    double balance;
    const char* rung;
    double energy;
    const char* title;
    const char* message;
};
// Several rows fail two checks at once, which is what pins the order. Hotspring with 99 and energy
// 10 lacks money and energy but must complain of money; ballroom with 40, new friend and energy 10
// must complain of the rung. Other rows sit just under a limit: 99 of 100, 5.99 of 6, 49.9 of 50.
const Refusal kRefusals[] = {
    // Money is tested first, whatever the rung and energy.
    {"hotspring", 99, "lover", 100, "Oops", "You have not enough money."},
    {"hotspring", 99, "lover", 10, "Oops", "You have not enough money."},
    {"nightclub", 5, "stranger", 100, "Oops", "You have not enough money."},
    {"cakeshop", 5.99, "stranger", 100, "Oops", "You have not enough money."},
    // Then the relationship: the title names her rung's key, the message the place's rung's label.
    {"nightclub", 16, "stranger", 100, "Suzu is now your stranger", "You have to reach new friend to date Suzu here."},
    {"beach", 20, "new friend", 100, "Suzu is now your new friend",
     "You have to reach close friend to date Suzu here."},
    {"bedroom", 0, "close friend", 100, "Suzu is now your close friend",
     "You have to reach boyfriend to date Suzu here."},
    {"changingroom", 0, "new friend", 100, "Suzu is now your new friend",
     "You have to reach boyfriend to date Suzu here."},
    {"bathroom", 0, "girlfriend", 100, "Suzu is now your girlfriend", "You have to reach lover to date Suzu here."},
    {"ballroom", 40, "new friend", 10, "Suzu is now your new friend",
     "You have to reach close friend to date Suzu here."},
    // Then the energy, in English in every language.
    {"classroom", 0, "stranger", 49.9, "Oops", "Low Energy"},
    {"cakeshop", 6, "stranger", 49.9, "Oops", "Low Energy"},
    {"hotspring", 100, "lover", 0, "Oops", "Low Energy"},
    {"countryside", 1000, "lover", -1, "Oops", "Low Energy"},
};
}  // namespace

class DateRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(DateRefusals, ShowOnlyTheFirstFailingCheckAndChangeNothing) {
    const Refusal& c = GetParam();
    DateGame f;
    f.player(c.balance, c.rung, c.energy);
    f.openMenu();
    const std::string money = f.saved("money.data");
    const std::string energyFile = f.saved("energy.data");
    const std::string clothes = f.pet().clothes;
    f.app().tap(std::string("place:") + c.place);

    const auto alerts = f.app().events("alert");
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0]["title"], c.title);
    EXPECT_EQ(alerts[0]["message"], c.message);
    EXPECT_EQ(alerts[0]["buttons"], nlohmann::ordered_json::array({"OK"}));
    EXPECT_EQ(f.app().events("sound").size(), 1U) << "the click";
    f.app().answer(1);
    f.app().wait(1500);

    EXPECT_EQ(f.saved("money.data"), money);
    EXPECT_EQ(f.saved("energy.data"), energyFile);
    EXPECT_DOUBLE_EQ(f.pet().energy, c.energy);
    EXPECT_EQ(f.saved(std::string(c.place) + "CanGo.data"), "") << "no flag written";
    EXPECT_EQ(f.pet().currentScene, "classroom");
    EXPECT_EQ(f.pet().clothes, clothes);
    EXPECT_EQ(f.pet().touchMode, "normal");
    EXPECT_EQ(f.pet().currentTool, "date");
    EXPECT_FALSE(f.pet().enablePet);
    ASSERT_NE(f.panel(), nullptr) << "the panel stays open";
    EXPECT_DOUBLE_EQ(f.panel()->x, 160);
    EXPECT_TRUE(f.app().events("badge").empty());
    EXPECT_EQ(f.questionsSaid(), 0);
}

// The row number is part of the name because places repeat in the table and gtest needs unique
// names: the first two rows become hotspring0 and hotspring1.
INSTANTIATE_TEST_SUITE_P(Table, DateRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& row) {
                             return std::string(row.param.place) + std::to_string(row.index);
                         });

// --- Starting a date -----------------------------------------------------------------------------

namespace {
// One row per place with the least that lets a date start there, and the costume she must then
// wear.
struct Start {
    const char* place;
    const char* rung;  // the lowest the place allows
    double balance;    // exactly its cost
    const char* costume;
};
const Start kStarts[] = {
    // clang-format off
    {"classroom", "stranger", 0, "uniform"},     {"cakeshop", "stranger", 6, "uniform"},
    {"nightclub", "new friend", 16, "dress"},    {"countryside", "new friend", 10, "uniform"},
    {"beach", "close friend", 20, "bikini"},     {"ballroom", "close friend", 40, "dress"},
    {"bedroom", "girlfriend", 0, "tank"},        {"changingroom", "girlfriend", 0, "bra"},
    {"bathroom", "lover", 0, "towel"},           {"hotspring", "lover", 100, "towel"},
    // clang-format on
};
}  // namespace

class DateStarts : public ::testing::TestWithParam<Start> {};

// The lowest rung, a balance equal to the cost and exactly 50 energy all pass.
TEST_P(DateStarts, AtTheLimitsEveryPlaceStartsItsDate) {
    const Start& c = GetParam();
    const std::string key = c.place;
    DateGame f;
    f.player(c.balance, c.rung, 50);
    f.openMenu();
    f.app().tap("place:" + key);
    EXPECT_TRUE(f.app().events("alert").empty());
    EXPECT_EQ(f.pet().currentScene, key);
    EXPECT_EQ(f.pet().clothes, c.costume);
    // The balance equals the cost, so nothing is left, and it must be saved as "0" without a
    // fraction.
    EXPECT_EQ(f.saved("money.data"), "0");
    EXPECT_EQ(f.text("moneyText"), "0");
    // A date costs 50 energy, so starting with exactly 50 ends at 0, in memory and in the saved
    // file alike.
    EXPECT_DOUBLE_EQ(f.pet().energy, 0);
    EXPECT_EQ(f.saved("energy.data"), "0");
    EXPECT_EQ(f.pet().currentTool, "handTool");
    EXPECT_TRUE(f.pet().enablePet);
    EXPECT_EQ(f.pet().touchMode, "date");

    // The classroom has no flag; every other place pops up unlocked on its first date.
    std::vector<std::string> badges;
    // Kind and text are joined into one string so that a single comparison checks content, number
    // and order of the badges.
    for (const auto& b : f.app().events("badge"))
        badges.push_back(std::string(b["kind"]) + ":" + std::string(b["text"]));
    // For the hotspring this is "unlock:hotspring" followed by "energy:-50"; the unlock must come
    // first.
    const std::vector<std::string> expected = key == "classroom"
                                                  ? std::vector<std::string>{"energy:-50"}
                                                  : std::vector<std::string>{"unlock:" + key, "energy:-50"};
    EXPECT_EQ(badges, expected);
    EXPECT_EQ(f.saved(key + "CanGo.data"), key == "classroom" ? "" : "1");
}

// Each place stands in this table once, so its key alone is a unique test name.
INSTANTIATE_TEST_SUITE_P(Table, DateStarts, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<Start>& row) { return std::string(row.param.place); });

// Wraps the services in spies, taps the nightclub and compares the recorded calls with the full
// list, then steps the clock around the first question.
TEST(DateMenu, TheDateStartsInTheOrderOfItsSteps) {
    DateGame f;
    f.player(50, "new friend", 80);
    f.openMenu();
    // Every service the menu calls notes its name, then does its work.
    std::vector<std::string> calls;
    // Swaps a service for a wrapper in place. The slot is taken by reference so that the menu
    // meets the wrapper, while the original is copied first; calling through the slot itself would
    // recurse without end. Install the spies after openMenu(), or the calls made while opening
    // would be recorded too.
    auto spy = [&calls](auto& slot, const char* name) {
        auto original = slot;
        slot = [original, name, &calls](auto&&... args) {
            calls.emplace_back(name);
            return original(args...);
        };
    };
    suzu::Services& s = f.services();
    spy(s.playClick, "playClick");
    spy(s.loadMoney, "loadMoney");
    spy(s.getRelationship, "getRelationship");
    spy(s.loadEnergy, "loadEnergy");
    spy(s.changeScene, "changeScene");
    spy(s.changeToDress, "changeToDress");
    spy(s.changeMode, "changeMode");
    spy(s.setEnablePet, "setEnablePet");
    spy(s.setTouchMode, "setTouchMode");
    spy(s.saveMoney, "saveMoney");
    spy(s.askQuestion, "askQuestion");
    spy(s.loadCanGoPlaces, "loadCanGoPlaces");
    spy(s.popupUnlock, "popupUnlock");
    spy(s.saveCanGoPlaces, "saveCanGoPlaces");
    spy(s.saveEnergy, "saveEnergy");
    spy(s.popupEnergy, "popupEnergy");

    f.app().press(80, 200);  // the press on a thumbnail does nothing
    EXPECT_TRUE(calls.empty());
    // Taken before the tap, because the panel starts to move with the choice. Tapping by
    // coordinates also gives an exact point to compare with the energy badge.
    const suzu::platform::Point at = f.app().sim().centreOf("place:nightclub");
    f.app().tap(at.x, at.y);
    // The three reads come in the order of the refusals, and nothing is changed until all of them
    // have passed. The old unlock flag is loaded before the new one is saved, otherwise a first
    // visit could not be recognised. askQuestion is spied on as well but is missing here, since it
    // comes a second later.
    const std::vector<std::string> steps = {"playClick",       "loadMoney",     "getRelationship", "loadEnergy",
                                            "changeScene",     "changeToDress", "changeMode",      "setEnablePet",
                                            "setTouchMode",    "saveMoney",     "loadCanGoPlaces", "popupUnlock",
                                            "saveCanGoPlaces", "saveEnergy",    "popupEnergy"};
    EXPECT_EQ(calls, steps);
    // The last badge is the energy one; this first visit to the nightclub shows an unlock badge
    // before it.
    const auto energy = f.app().events("badge").back();
    EXPECT_EQ(energy["kind"], "energy");
    EXPECT_EQ(energy["x"], at.x) << "at the release point";
    EXPECT_EQ(energy["y"], at.y);
    // 50 less the nightclub's 16 leaves 34, and energy 80 less 50 leaves 30.
    EXPECT_EQ(f.saved("money.data"), "34");
    EXPECT_DOUBLE_EQ(f.pet().energy, 30);

    // The panel slides out and is gone before the first question, one second after the choice.
    f.app().wait(300);
    EXPECT_EQ(f.panel(), nullptr);
    // Brings the clock to 980 ms after the tap, still short of the second. The 40 ms that follow
    // reach 1020, which leaves more than one 16.667 ms frame of room on either side of the limit.
    f.app().wait(980 - 300);
    EXPECT_EQ(f.questionsSaid(), 0);
    f.app().wait(40);
    EXPECT_EQ(calls.back(), "askQuestion");
    EXPECT_EQ(f.questionsSaid(), 1);
    EXPECT_TRUE(f.pet().isTalking);
}

TEST(DateMenu, DuringTheDateTheToolbarIsHiddenAndSheStandsLower) {
    DateGame f;
    f.player(0, "stranger", 100);
    f.openMenu();
    f.app().tap("place:classroom");
    // Past the one second after which the first question is asked, so the date is fully under way.
    f.app().wait(1100);
    EXPECT_FALSE(f.app().engine().findAny("toolbarGroup")->visible);
    EXPECT_FALSE(f.app().engine().findAny("sideButtonGroup")->visible);
    EXPECT_DOUBLE_EQ(f.app().engine().findAny("figureGroup")->y, 50);
    // Where the hidden date and setting buttons were, a tap opens nothing.
    f.app().clearEvents();
    f.app().tap(160, 470);
    double left = 0, top = 0, right = 0, bottom = 0;
    // The node still reports its bounds although its group is hidden, so the test can aim at the
    // middle of where the button was.
    ASSERT_TRUE(f.app().engine().findAny("settingButton")->worldBounds(left, top, right, bottom));
    f.app().tap((left + right) / 2, (top + bottom) / 2);
    EXPECT_EQ(f.panel(), nullptr);
    EXPECT_TRUE(f.app().events("sound").empty());
    EXPECT_EQ(f.pet().currentTool, "handTool");
}

TEST(DateMenu, ASecondDateInAnOpenPlaceShowsNoUnlockAndWritesTheFlagAgain) {
    // Only the exact text "0" counts as locked.
    for (const char* flag : {"1", "yes"}) {
        DateGame f(Saved{{"beachCanGo.data", flag}});
        f.player(20, "close friend", 100);
        f.openMenu();
        f.app().tap("place:beach");
        const auto badges = f.app().events("badge");
        // One badge in all means that the unlock is missing. In DateStarts, where no flag was
        // saved beforehand, the same place shows two.
        ASSERT_EQ(badges.size(), 1U) << flag;
        EXPECT_EQ(badges[0]["kind"], "energy");
        EXPECT_EQ(f.saved("beachCanGo.data"), "1");
    }
}

TEST(DateMenu, TwoQuickTapsOnAPlaceStartOneDate) {
    DateGame f;
    f.player(50, "stranger", 100);
    f.openMenu();
    f.app().tap("place:cakeshop");
    // After the first date 44 money and 50 energy are left, enough for a second one, so the checks
    // alone would let this tap through. What stops it has to be that a choice was already made.
    f.app().tap("place:cakeshop");
    // She is a stranger and the countryside asks for new friend, so a tap that still got through
    // would raise an alert. The empty alert list below rules that out.
    f.app().tap("place:countryside");  // also another place while it slides out
    // 50 less 6 once. A second date in the cakeshop would have left 38.
    EXPECT_EQ(f.saved("money.data"), "44");
    EXPECT_DOUBLE_EQ(f.pet().energy, 50);
    EXPECT_EQ(f.app().events("badge").size(), 2U);  // one unlock, one energy
    // The ignored taps do not even click.
    EXPECT_EQ(f.app().events("sound").size(), 1U);
    EXPECT_TRUE(f.app().events("alert").empty());
    f.app().wait(2000);
    EXPECT_EQ(f.questionsSaid(), 1);
}

TEST(DateMenu, APlaceTappedAfterTheBackButtonStartsNothing) {
    DateGame f;
    f.player(50, "stranger", 100);
    f.openMenu();
    f.app().tap("backButton");
    // The classroom is free and asks for no rung, and energy is full, so every check would pass.
    // Only the closing menu can keep the date from starting.
    f.app().tap("place:classroom");
    f.app().wait(1500);
    EXPECT_EQ(f.pet().touchMode, "normal");
    EXPECT_DOUBLE_EQ(f.pet().energy, 100);
    EXPECT_EQ(f.questionsSaid(), 0);
    EXPECT_EQ(f.panel(), nullptr);
}

TEST(DateMenu, ADamagedWalletReadsAsItsDefaultAndIsNotSavedAsNothing) {
    DateGame f;
    f.player(0, "stranger", 100);
    // Overwrites the balance that player() saved with text that is no number.
    f.services().saveValue("money.data", "lots");
    f.openMenu();
    f.app().tap("place:classroom");  // free: the date starts and the wallet is saved at its default
    // The unreadable balance counts as the default 100, and the classroom's cost of 0 leaves it at
    // 100. Reading it as 0 would have wiped the wallet on this save.
    EXPECT_EQ(f.saved("money.data"), "100");
    EXPECT_EQ(f.pet().touchMode, "date");
}

// --- Languages -----------------------------------------------------------------------------------

class DateMenuLanguages : public ::testing::TestWithParam<suzu::Language> {};

TEST_P(DateMenuLanguages, NamesAndMessagesInTheLanguageWhileOopsLowEnergyOkAndTheRungStayEnglish) {
    const suzu::Language& language = GetParam();
    const auto set = language.texts;
    const menus::PanelMessages m = menus::panelMessagesFor(set);
    DateGame f(Saved{{"language.data", std::string(language.key)}});
    f.player(16, "stranger", 100);
    f.openMenu();
    for (size_t i = 0; i < menus::kPlaces.size(); ++i) {
        const std::string name = std::string("place:") + menus::kPlaces[i].key + ":name";
        const auto* caption = dynamic_cast<const suzu::platform::Text*>(f.app().engine().find(name));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), menus::placeName(i, set) + " " + std::to_string(menus::kPlaces[i].cost) + "G");
        EXPECT_EQ(caption->lang(), language.fontLang) << name;
    }
    f.app().tap("place:hotspring");
    f.app().answer(1);
    f.app().tap("place:nightclub");
    f.app().answer(1);
    f.pet().energy = 20;
    f.app().tap("place:classroom");
    f.app().answer(1);
    const auto alerts = f.app().events("alert");
    ASSERT_EQ(alerts.size(), 3U);
    EXPECT_EQ(alerts[0]["title"], "Oops");
    EXPECT_EQ(alerts[0]["message"], m.notEnoughMoney);
    EXPECT_EQ(alerts[1]["title"], m.youAre + "stranger");
    EXPECT_EQ(alerts[1]["message"], m.notFriendEnough + "new friend" + m.notFriendEnough2);
    EXPECT_EQ(alerts[2]["title"], "Oops");
    EXPECT_EQ(alerts[2]["message"], "Low Energy");
    for (const auto& a : alerts) EXPECT_EQ(a["buttons"], nlohmann::ordered_json::array({"OK"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, DateMenuLanguages, ::testing::ValuesIn(suzu::gameLanguages),
                         [](const ::testing::TestParamInfo<suzu::Language>& row) {
                             return std::string(row.param.key);
                         });

TEST(DateMenuLanguages, TheOtherLanguagesSayTheirOwnWords) {
    // The title joins the rung key and the message the English label, whatever the language.
    for (const char* language : {"korean", "japanese", "chinese", "cantonese"}) {
        const auto set = suzu::menus::textSetFor(language);
        const auto texts = suzu::menus::panelMessagesFor(set);
        DateGame f(Saved{{"language.data", language}});
        f.player(16, "stranger", 100);
        f.openMenu();
        EXPECT_EQ(f.text("place:classroom:name"), suzu::menus::placeName(0, set) + " 0G");
        f.app().tap("place:hotspring");
        f.app().answer(1);
        f.app().tap("place:nightclub");
        const auto alerts = f.app().events("alert");
        ASSERT_EQ(alerts.size(), 2U) << language;
        EXPECT_EQ(alerts[0]["message"], texts.notEnoughMoney);
        EXPECT_EQ(alerts[1]["title"], texts.youAre + "stranger");
        EXPECT_EQ(alerts[1]["message"], texts.notFriendEnough + "new friend" + texts.notFriendEnough2);
        EXPECT_NE(texts.notEnoughMoney, suzu::menus::panelMessagesFor(suzu::TextSet::English).notEnoughMoney);
    }
}

// --- End to end through suzu-sim -------------------------------------------------------------------

#ifdef SUZU_SIM
TEST(DateSim, AWholeDateFromTheDateToolToTheGrade) {
    suzu::platform::headless::TempDir dir("suzu-date-sim");
    std::ofstream(dir.path() / "language.data") << "english";
    std::ofstream(dir.path() / "money.data") << "30";
    const auto run = suzu::test::runSim(dir.path(), R"(wait 1s
tap dateButton
wait 400ms
tap place:countryside
answer 1
tap place:cakeshop
wait 1100ms
state
tap correctAnswerButton
wait 700ms
tap correctAnswerButton
wait 700ms
press correctAnswerButton
release correctAnswerButton
wait 600ms
state
)");
    ASSERT_EQ(run.status, 0);
    const auto alerts = run.of("alert");
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0]["title"], "Suzu is now your stranger");
    const auto states = run.of("state");
    ASSERT_EQ(states.size(), 2U);
    const auto& during = states[0];
    EXPECT_EQ(during["petState"]["touchMode"], "date");
    EXPECT_EQ(during["petState"]["currentScene"], "cakeshop");
    EXPECT_EQ(during["saved"]["money.data"], "24");
    EXPECT_EQ(during["saved"]["cakeshopCanGo.data"], "1");
    EXPECT_TRUE(suzu::test::visible(during, "correctAnswerButton"));
    EXPECT_FALSE(suzu::test::visible(during, "toolbarGroup"));
    std::vector<std::string> grades;
    for (const auto& b : run.of("badge"))
        if (b["kind"] == "date") grades.push_back(b["text"]);
    EXPECT_EQ(grades, std::vector<std::string>{"A"});
    int questions = 0;
    for (const auto& say : run.of("say"))
        if (say["line"] >= 170 && say["line"] <= 190) ++questions;
    EXPECT_EQ(questions, 3);
    const auto& after = states[1];
    EXPECT_EQ(after["petState"]["touchMode"], "normal");
    EXPECT_FALSE(after["petState"]["isTalking"]);
    EXPECT_TRUE(suzu::test::visible(after, "toolbarGroup"));
    EXPECT_FALSE(suzu::test::visible(after, "correctAnswerButton"));
    EXPECT_FALSE(suzu::test::visible(after, "answerBubble"));
}

TEST(DateSim, TheMenuSpeaksThePlayersLanguageWhileOopsAndOkStayEnglish) {
    for (const char* language : {"korean", "japanese", "chinese", "cantonese"}) {
        suzu::platform::headless::TempDir dir("suzu-date-sim-lang");
        // The folder starts empty, so the script picks the language itself and answers the help
        // alert that follows. Then 5 is short of the cakeshop's 6, 20 pays for the nightclub but
        // the rung fails, and energy 10 is below 50 for the classroom.
        const auto run = suzu::test::runSim(dir.path(), std::string("tap language:") + language + R"(
wait 200ms
answer 1
wait 1s
call saveMoney 5
tap dateButton
wait 400ms
state
tap place:cakeshop
answer 1
call saveMoney 20
tap place:nightclub
answer 1
call saveEnergy 10
tap place:classroom
answer 1
)");
        ASSERT_EQ(run.status, 0) << language;
        const auto m = menus::panelMessagesFor(menus::textSetFor(language));
        const auto alerts = run.of("alert");
        ASSERT_EQ(alerts.size(), 4U) << language;  // the help, then the three refusals
        EXPECT_EQ(alerts[1]["title"], "Oops");
        EXPECT_EQ(alerts[1]["message"], m.notEnoughMoney);
        EXPECT_EQ(alerts[2]["title"], m.youAre + "stranger");
        EXPECT_EQ(alerts[2]["message"], m.notFriendEnough + "new friend" + m.notFriendEnough2);
        EXPECT_EQ(alerts[3]["title"], "Oops");
        EXPECT_EQ(alerts[3]["message"], "Low Energy");
        // Starts at 1 to pass over the help alert, whose buttons are not the subject here.
        for (size_t i = 1; i < alerts.size(); ++i) EXPECT_EQ(alerts[i]["buttons"], nlohmann::json::array({"OK"}));
        const nlohmann::json texts = run.of("state").at(0)["texts"];
        // Index 4 is the beach, counting from the classroom at 0 in the place table.
        EXPECT_EQ(texts["place:beach:name"], menus::placeName(4, menus::textSetFor(language)) + " 20G") << language;
    }
}
#endif
