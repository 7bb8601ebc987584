// The scene menu: each place with its lock flag to its backdrop and costume or to the "Oops" alert,
// the locked look fixed at creation and the flag read again on each touch, names in every language,
// taps on a panel already closing, and the menu end to end through suzu-sim.
// Depends on the game on the headless backend (GameFixture), the place grid and suzu-sim.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LanguageParam.h"
#include "menus/PlaceGrid.h"
#include "platform/headless/TempDir.h"
#include "scene/MenuTables.h"
#include "support/SimRun.h"

namespace suzu {
namespace {

using test::GameFixture;
using test::Saved;

// Written out here rather than taken from the text tables, so a change to the English wording
// fails the tests that compare with it. The per-language test takes its expected message from
// panelMessagesFor instead.
const std::string kNotReadyEnglish = "You have to successfully date Suzu here first to change to this scene.";

// Leaves the game with the scene panel open and 300 ms run, so callers can tap a place straight
// away. Callers that count sounds or alerts clear the events afterwards.
void openSceneMenu(GameFixture& f) {
    f.app().wait(400);  // the start-up panel is gone
    f.app().tap("sceneButton");
    f.app().wait(300);
}

// The node belongs to the engine and goes when its panel is destroyed, so look it up again after
// the menu has been reopened instead of keeping the reference.
platform::Node& thumbnail(GameFixture& f, const std::string& key) {
    platform::Node* node = f.app().engine().findAny("place:" + key);
    EXPECT_NE(node, nullptr) << key;
    return *node;
}

// What choosing a place must not cost: the two money values as the load services return them, and
// the numbers held in the pet's live state.
struct Wallet {
    std::string money, bigMoney;
    double energy, exp, mood;
};
// The initialisers follow the member order of Wallet. The two strings, like the three numbers,
// share a type, so a swapped pair would still compile.
Wallet walletOf(GameFixture& f) {
    return {f.services().loadMoney(), f.services().loadBigMoney(), f.pet().energy, f.pet().exp, f.pet().moodLevel};
}

// --- The scene table --------------------------------------------------------------------------------

struct PlaceCase {
    // One key serves four uses: the flag's file name, the tapped node "place:KEY", the expected
    // currentScene and the picture "images/KEY.png".
    const char* place;
    const char* flag;     // the content of KEYCanGo.data; null: no file
    const char* costume;  // null: locked, the "Oops" alert
};
// A place with a lock is closed when its flag reads exactly "0". So "0 " with a trailing space
// opens the nightclub, while hotspring without a file is refused. Locked rows leave the costume
// null, which selects the alert branch of the test below.
const PlaceCase kPlaceCases[] = {
    {"classroom", nullptr, "uniform"},  // never locked, no flag
    {"classroom", "0", "uniform"},      // a flag file of its own changes nothing
    {"cakeshop", "1", "uniform"},      {"nightclub", "1", "dress"}, {"countryside", "1", "uniform"},
    {"beach", "1", "bikini"},          {"ballroom", "1", "dress"},  {"bedroom", "1", "tank"},
    {"changingroom", "1", "bra"},      {"bathroom", "1", "towel"},  {"hotspring", "1", "towel"},
    {"beach", "yes", "bikini"},  // anything but the exact "0" is open
    {"nightclub", "0 ", "dress"},      {"ballroom", "", "dress"},   {"beach", "0", nullptr},
    {"hotspring", nullptr, nullptr},  // a missing flag reads "0"
    {"bedroom", "0", nullptr},
};

// Each row starts a fresh game, since a successful move changes scene, costume and tool and would
// spoil the starting state the next row relies on.
TEST(SceneMenu, EachPlaceAndFlagGivesItsBackdropAndCostumeOrTheOopsAlert) {
    for (const PlaceCase& c : kPlaceCases) {
        SCOPED_TRACE(std::string(c.place) + " flag " + (c.flag ? "\"" + std::string(c.flag) + "\"" : "missing"));
        Saved saved{{"money.data", "37"}, {"energy.data", "64"}};
        // A null flag adds no entry, which keeps a missing file distinct from one holding "0". The
        // row for beach with "yes" becomes beachCanGo.data containing yes.
        if (c.flag != nullptr) saved[std::string(c.place) + "CanGo.data"] = c.flag;
        GameFixture f(saved);
        openSceneMenu(f);
        // Taken once the menu is open, so the comparison at the end covers just the choice of a
        // place and what follows it, not start-up or opening the panel.
        const Wallet before = walletOf(f);
        // Drops the sounds of opening the menu; otherwise the count of one below would not belong
        // to the place's tap alone.
        f.app().clearEvents();
        f.app().tap("place:" + std::string(c.place));

        // Checked before the branch: a refused place clicks just as an open one does, and neither
        // adds a second sound.
        EXPECT_EQ(f.app().events("sound").size(), 1U) << "the click";
        if (c.costume != nullptr) {
            EXPECT_TRUE(f.app().events("alert").empty());
            EXPECT_EQ(f.pet().currentScene, c.place);
            EXPECT_EQ(f.pet().clothes, c.costume);
            // The cast gives null both for a missing backdrop and for a node of another type. The
            // ASSERT then leaves the whole test, so later rows do not run.
            const auto* backdrop = dynamic_cast<platform::Image*>(f.app().engine().find("backdrop"));
            ASSERT_NE(backdrop, nullptr);
            EXPECT_EQ(backdrop->path(), "images/" + std::string(c.place) + ".png");
            EXPECT_EQ(f.pet().currentTool, "handTool");
            EXPECT_TRUE(f.pet().enablePet) << "at once, while the panel slides out";
            f.app().wait(400);
            EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr) << "slid out and destroyed";
        } else {
            const auto alerts = f.app().events("alert");
            ASSERT_EQ(alerts.size(), 1U);
            EXPECT_EQ(alerts[0]["title"], "Oops");
            EXPECT_EQ(alerts[0]["message"], kNotReadyEnglish);
            EXPECT_EQ(alerts[0]["buttons"].get<std::vector<std::string>>(), std::vector<std::string>{"OK"});
            // The alert has a single button, so 1 answers with OK. The checks that follow show
            // that the refusal left the menu as it was.
            f.app().answer(1);
            f.app().wait(400);
            EXPECT_EQ(f.pet().currentScene, "classroom");
            // The start value of clothes is the word "classroom", which is no costume service.
            // Picking the classroom would turn it into "uniform", so this also shows that no
            // costume was applied.
            EXPECT_EQ(f.pet().clothes, "classroom") << "the start costume is untouched";
            // The tool is still "scene" and petting is still off because the menu stays in charge
            // until a move or the back button ends it.
            EXPECT_EQ(f.pet().currentTool, "scene");
            EXPECT_FALSE(f.pet().enablePet);
            ASSERT_NE(f.app().engine().find("menuPanel"), nullptr) << "the panel stays open";
            f.app().tap("backButton");
            f.app().wait(400);
            EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr) << "the back button still closes it";
        }
        const Wallet after = walletOf(f);
        EXPECT_EQ(after.money, before.money);
        EXPECT_EQ(after.bigMoney, before.bigMoney);
        EXPECT_EQ(after.energy, before.energy);
        EXPECT_EQ(after.exp, before.exp);
    }
}

TEST(SceneMenu, TheMoveRunsSceneCostumePopdownToolPettingInThatOrder) {
    GameFixture f(Saved{{"nightclubCanGo.data", "1"}});
    openSceneMenu(f);
    std::vector<std::string> calls;
    Services& s = f.services();
    // Wraps a service slot so that it logs its name and then does its usual work. The init-capture
    // copies the old function before the slot is overwritten, so inner calls the original and not
    // the wrapper itself. The name is copied too, as the argument is a temporary.
    const auto record = [&calls](std::function<void()>& slot, const std::string& name) {
        slot = [&calls, name, inner = slot] {
            calls.push_back(name);
            inner();
        };
    };
    record(s.changeToDress, "changeToDress");
    // The nightclub's costume is the dress; the uniform is recorded as well so that a call to it
    // would show up as an extra entry.
    record(s.changeToUniform, "changeToUniform");
    // Wrapped by hand because record takes slots without arguments. Logging the key proves which
    // scene was asked for.
    s.changeScene = [&calls, inner = s.changeScene](const std::string& key) {
        calls.push_back("changeScene " + key);
        inner(key);
    };
    // The entry starts with "panel " if the panel can still be found at the moment of the call.
    // The expected "panel changeMode handTool" therefore says that the tool changes before the
    // panel is destroyed.
    s.changeMode = [&calls, &f, inner = s.changeMode](const std::string& mode) {
        // The panel's slide-out has started by now.
        calls.push_back(std::string(f.app().engine().find("menuPanel") ? "panel " : "") + "changeMode " + mode);
        inner(mode);
    };
    s.setEnablePet = [&calls, inner = s.setEnablePet](bool on) {
        calls.push_back(std::string("setEnablePet ") + (on ? "true" : "false"));
        inner(on);
    };
    f.app().tap("place:nightclub");
    // Compares the full list, so a repeated, missing or reordered call among the recorded services
    // fails, not just a wrong argument.
    EXPECT_EQ(calls, (std::vector<std::string>{"changeScene nightclub", "changeToDress", "panel changeMode handTool",
                                               "setEnablePet true"}));
}

TEST(SceneMenu, ChoosingThePlaceShownSetsItAgainAndCloses) {
    GameFixture f;
    openSceneMenu(f);
    // Kept for its address alone: the move replaces the backdrop, so this pointer must not be read
    // through afterwards.
    const platform::Node* before = f.app().engine().find("backdrop");
    f.app().tap("place:classroom");
    EXPECT_NE(f.app().engine().find("backdrop"), before) << "a new backdrop";
    // At start clothes is "classroom", so "uniform" can come only from the costume service having
    // run for a place that was already showing.
    EXPECT_EQ(f.pet().clothes, "uniform") << "the costume applied again";
    f.app().wait(400);
    EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr);
}

// --- The lock: look at creation, flag at touch ------------------------------------------------------

TEST(SceneMenu, FirstRunDrawsEveryPlaceButTheClassroomHalfTransparent) {
    // No flag files are saved, so each place that has a lock reads as locked.
    GameFixture f;
    openSceneMenu(f);
    for (const menus::Place& place : menus::kPlaces) {
        const double alpha = place.hasLockFlag ? menus::lockedAlpha : 1;
        EXPECT_EQ(thumbnail(f, place.key).alpha, alpha) << place.key;
        // The name label is a node of its own and carries its own alpha, so it is checked apart
        // from the thumbnail.
        EXPECT_EQ(f.app().engine().findAny(std::string("place:") + place.key + ":name")->alpha, alpha) << place.key;
    }
}

TEST(SceneMenu, TheLookIsFixedAtCreationButEachTouchReadsTheFlagAgain) {
    // The two places start in opposite states, ballroom open and beach locked by its missing file,
    // and are then swapped to show both directions.
    GameFixture f(Saved{{"ballroomCanGo.data", "1"}});
    openSceneMenu(f);
    EXPECT_EQ(thumbnail(f, "ballroom").alpha, 1);
    EXPECT_EQ(thumbnail(f, "beach").alpha, menus::lockedAlpha);

    // Flags changed behind the open panel: the look stays, the touch follows the flag.
    f.services().saveCanGoPlaces("ballroom", std::string("0"));
    f.services().saveCanGoPlaces("beach", std::string("1"));
    // Leaves the alert count below to the ballroom tap alone.
    f.app().clearEvents();
    f.app().tap("place:ballroom");
    ASSERT_EQ(f.app().events("alert").size(), 1U) << "opaque, but locked now";
    f.app().answer(1);
    EXPECT_EQ(thumbnail(f, "ballroom").alpha, 1);
    EXPECT_EQ(thumbnail(f, "beach").alpha, menus::lockedAlpha);
    f.app().tap("place:beach");
    EXPECT_EQ(f.pet().currentScene, "beach") << "half transparent, but open now";
    EXPECT_EQ(f.pet().clothes, "bikini");
    // The next panel shows the flags as they are.
    f.app().wait(400);
    // The old panel has to be gone first, since a new look comes only with a new panel. Now
    // ballroom, saved as "0", is faded and beach, saved as "1", is opaque: the reverse of the
    // first panel.
    f.app().tap("sceneButton");
    f.app().wait(300);
    EXPECT_EQ(thumbnail(f, "ballroom").alpha, menus::lockedAlpha);
    EXPECT_EQ(thumbnail(f, "beach").alpha, 1);
}

TEST(SceneMenu, AFlagThatCannotBeReadCountsAsLocked) {
    GameFixture f;
    // A folder under the flag's name exists but has no content to read as a file. It is made
    // before the menu opens because the look is decided when the panel is created.
    std::filesystem::create_directory(f.dir() / "beachCanGo.data");
    openSceneMenu(f);
    EXPECT_EQ(thumbnail(f, "beach").alpha, menus::lockedAlpha);
    f.app().tap("place:beach");
    EXPECT_EQ(f.app().events("alert").size(), 1U);
    EXPECT_EQ(f.pet().currentScene, "classroom");
}

// --- Languages ---------------------------------------------------------------------------------------

class SceneMenuLanguage : public ::testing::TestWithParam<Language> {};

// Runs once per entry of gameLanguages, with the language saved before the game starts.
TEST_P(SceneMenuLanguage, NamesAndTheAlertComeInThePanelsLanguage) {
    const Language& language = GetParam();
    GameFixture f(Saved{{"language.data", std::string(language.key)}});
    openSceneMenu(f);
    const menus::TextSet set = menus::textSetFor(std::string(language.key));
    // The index matters here: placeName finds its text by the row's position in kPlaces, not by
    // key, while the node is found by key.
    for (size_t i = 0; i < menus::kPlaces.size(); ++i) {
        const auto* name = dynamic_cast<platform::Text*>(
            f.app().engine().findAny(std::string("place:") + menus::kPlaces[i].key + ":name"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), menus::placeName(i, set));
        EXPECT_EQ(name->lang(), language.fontLang) << "drawn in its language's glyph forms";
        EXPECT_EQ(name->size(), menus::placeNameSize);
    }
    // Locked because no flag was saved, so the tap brings the alert. Its title stays "Oops" in
    // each language; the message alone is translated.
    f.app().tap("place:hotspring");
    const auto alerts = f.app().events("alert");
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0]["title"], "Oops");
    EXPECT_EQ(alerts[0]["message"], menus::panelMessagesFor(set).placeNotReady);
}

// The language key becomes part of the test's name, so keys must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(SceneMenu, SceneMenuLanguage, ::testing::ValuesIn(gameLanguages),
                         [](const testing::TestParamInfo<Language>& row) { return std::string(row.param.key); });

// --- Taps on a panel that is closing ------------------------------------------------------------------

TEST(SceneMenu, TwoQuickTapsOnAPlaceMoveHerOnce) {
    // The bedroom is open as well, so if the second tap reached the panel it would move her there
    // instead of being refused by the lock.
    GameFixture f(Saved{{"beachCanGo.data", "1"}, {"bedroomCanGo.data", "1"}});
    openSceneMenu(f);
    f.app().clearEvents();
    f.app().tap("place:beach");
    f.app().tap("place:bedroom");  // the panel is sliding out: the tap strokes her instead
    EXPECT_EQ(f.pet().currentScene, "beach");
    EXPECT_EQ(f.pet().clothes, "bikini");
    EXPECT_EQ(f.app().events("sound")[0]["path"], "sounds/android/click.ogg");
    // Starts at 1 because entry 0 is the click of the first tap. Stroking her may add other
    // sounds, so their number is left open and just the click is ruled out.
    for (size_t i = 1; i < f.app().events("sound").size(); ++i)
        EXPECT_NE(f.app().events("sound")[i]["path"], "sounds/android/click.ogg")
            << "the second tap does not even click";
}

// The back button hands the toolbar back at once; neither the toolbar under the sliding panel nor a
// place on it takes the next quick taps.
TEST(SceneMenu, APlaceTappedWhileThePanelSlidesOutDoesNothing) {
    GameFixture f(Saved{{"beachCanGo.data", "1"}});
    openSceneMenu(f);
    // Read while the panel is at rest, because it starts to move with the back button.
    const platform::Point beach = f.app().sim().centreOf("place:beach");
    f.app().tap("backButton");
    f.app().tap(224, 472);  // the gift tool, under the old panel's last row
    EXPECT_EQ(f.pet().currentTool, "handTool") << "the quick-repeat rule holds the toolbar";
    f.app().tap(beach.x + 40, beach.y);  // where the old panel's beach still is
    // The beach is unlocked, so a tap that reached it would have changed the scene; the empty
    // alert list further down rules out a refusal as well.
    EXPECT_EQ(f.pet().currentScene, "classroom");
    EXPECT_TRUE(f.pet().enablePet);
    EXPECT_TRUE(f.app().events("alert").empty());
    f.app().wait(400);
    EXPECT_EQ(f.app().engine().find("menuPanel"), nullptr);
}

// --- The place table's costumes -----------------------------------------------------------------------

TEST(PlaceGrid, EveryPlacesCostumeIsACostumeServiceAndAnyOtherKeyNone) {
    for (const menus::Place& place : menus::kPlaces)
        EXPECT_NE(menus::costumeService(place.costume), nullptr) << place.key;
    // The start value of clothes is a scene key, not a costume, so looking it up finds no service.
    EXPECT_EQ(menus::costumeService("classroom"), nullptr);
    EXPECT_EQ(menus::costumeService(""), nullptr);
}

TEST(PlaceGrid, APlaceRowWithAnUnknownCostumeChangesTheSceneOnly) {
    GameFixture f;
    // Puts her in something other than the start costume, so that "bikini" at the end shows the
    // costume was left alone.
    f.services().changeToBikini();
    const menus::Place odd{"attic", 0, true, "spacesuit", "", {"Attic", "Attic", "Attic", "Attic", "Attic"}};
    // Called directly, without a panel or a tap, so the lock is not consulted here. No service
    // exists for "spacesuit", so the scene change is the only part of the move that shows.
    menus::goToPlace(f.services(), odd);
    EXPECT_EQ(f.pet().currentScene, "attic");
    EXPECT_EQ(f.pet().clothes, "bikini");
}

// --- End to end ----------------------------------------------------------------------------------------

#ifdef SUZU_SIM
TEST(SuzuSim, SceneMenuRefusesLockedPlacesAndMovesHerToOpenOnes) {
    platform::headless::TempDir dir("suzu-sim-scene");
    const std::filesystem::path documents = dir.path() / "documents";
    // The script asks for the state three times: with the refusal's alert still open, right after
    // the move to the beach, and once the panel has had 400 ms to slide out.
    const test::SimRun run = test::runSim(documents, {{"language.data", "english"}, {"beachCanGo.data", "1"}},
                                          "wait 400ms\n"
                                          "tap sceneButton\n"
                                          "wait 300ms\n"
                                          "tap place:hotspring\n"
                                          "state\n"
                                          "answer 1\n"
                                          "tap place:beach\n"
                                          "state\n"
                                          "wait 400ms\n"
                                          "state\n");
    ASSERT_EQ(run.status, 0);
    const auto alerts = run.of("alert");
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0]["message"], kNotReadyEnglish);
    const auto states = run.of("state");
    // Guards the fixed indexes below, which follow the order of the script's state commands.
    ASSERT_EQ(states.size(), 3U);
    EXPECT_EQ(states[0]["petState"]["currentTool"], "scene");
    // This state was taken before "answer 1", so the alert is still waiting.
    EXPECT_FALSE(states[0]["alert"].is_null());
    EXPECT_EQ(states[1]["petState"]["currentScene"], "beach");
    EXPECT_EQ(states[1]["petState"]["clothes"], "bikini");
    EXPECT_EQ(states[1]["petState"]["enablePet"], true);
    EXPECT_FALSE(test::visible(states[2], "menuPanel"));
    // The toolbar is back once the panel has gone.
    EXPECT_TRUE(test::visible(states[2], "handButton"));
}
#endif

}  // namespace
}  // namespace suzu
