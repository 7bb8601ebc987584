// Start-up: the scene's first construction on a fresh folder, the first-run language chooser, later
// runs, the tool labels, the debug console, and the chooser end to end through suzu-sim.
// Depends on Game, Labels, the console, the headless fixtures and (for the last) the suzu-sim program.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ServicesFixture.h"
#include "game/Game.h"
#include "hud/Labels.h"
#include "platform/headless/TempDir.h"
#include "scene/Services.h"
#include "speech/dialogues.h"
#include "support/SimRun.h"

namespace suzu {
namespace {

using test::GameFixture;
using test::HeadlessApp;
using test::Saved;

// The clock a constructed run starts at. Tests on GameFixture compare saved times with it too, so
// it has to stay equal to the clock that fixture starts with.
constexpr std::int64_t kNow = 1'700'000'000;

// A run whose game is only constructed, on a folder the test looks at.
struct Constructed {
    // The body runs after every member has its initial value, so the pointer the factory stores in
    // game is not overwritten by the nullptr below. The tests use game straight after construction
    // and so rely on the factory having run by then. The shared_ptr<void> still destroys a Game,
    // because it shares ownership with the typed pointer it was made from.
    Constructed() {
        platform::headless::SimOptions options = test::optionsOn(folder.path());
        options.clock = kNow;
        app = std::make_unique<HeadlessApp>(
            [this](platform::Engine& engine) {
                auto made = std::make_shared<Game>(engine);
                game = made.get();
                return std::shared_ptr<void>(made);
            },
            options);
    }
    // Declared before app so that it is destroyed after it: the app works in this folder until its
    // own end.
    platform::headless::TempDir folder{"suzu-start-test"};
    // Does not own the game. It is valid only as long as the pointer handed to the app keeps the
    // game alive.
    Game* game = nullptr;
    std::unique_ptr<HeadlessApp> app;
};

// --- Construction ------------------------------------------------------------------------------------

TEST(Startup, FirstConstructionWritesTheDefaultsOfWhatItReads) {
    Constructed c;
    const std::map<std::string, std::string> want = {
        // clang-format off
        {"language.data", "0"},   {"exp.data", "10"},      {"moodLevel.data", "5"},
        {"energy.data", "100"},   {"money.data", "100"},   {"cakeReady.data", "0"},
        {"bigMoney.data", "3"},   {"suspendStartTime.data", "0"}, {"absoluteSuspendStartTime.data", "0"},
        // clang-format on
    };
    // Whole maps are compared, so a file too many fails as surely as a missing one or a different
    // text. A new value with a default written at construction needs its entry above.
    EXPECT_EQ(test::folderContents(c.folder.path()), want);
    const PetState& p = c.game->services.petState;
    EXPECT_EQ(p.language, "0");
    EXPECT_EQ(p.exp, 10);
    EXPECT_EQ(p.moodLevel, 5);
    EXPECT_EQ(p.energy, 100);
    EXPECT_EQ(p.money, 100);
    EXPECT_EQ(p.bigMoney, 3);
    // The file and the memory differ on purpose here: the file holds "0" while the state already
    // holds the current clock.
    EXPECT_EQ(p.suspendStartTime, kNow) << "a saved 0 means now";
    EXPECT_EQ(p.absoluteSuspendStartTime, kNow);
    EXPECT_EQ(c.game->services.toolLabels.handTool, "Hand Tool") << "English labels before a choice";
    EXPECT_TRUE(c.app->engine().stage().children().empty()) << "nothing is drawn yet";
}

TEST(Startup, BrokenSavedStatsStartFromTheirDefaults) {
    // Neither an empty text nor "7x" counts as a number. The digits in front are not kept either:
    // mood becomes 5, not 7.
    GameFixture f(test::Saved{{"exp.data", ""}, {"moodLevel.data", "7x"}, {"money.data", "42"}});
    // Read at construction: exp and mood fall back to their defaults, the coins stand.
    EXPECT_EQ(static_cast<platform::Text*>(f.app().engine().find("moneyText"))->text(), "42");
    EXPECT_EQ(f.pet().exp, 10);
    EXPECT_EQ(f.pet().moodLevel, 5);
}

TEST(Startup, ImpossibleSavedNumbersNeitherShowNorWipeProgress) {
    // 1e308 is still a finite double, so these texts do parse as numbers. It is the value that has
    // to be turned down, before it reaches a label or a time difference.
    GameFixture f(test::Saved{{"money.data", "-1e308"},
                              {"bigMoney.data", "-2"},
                              {"exp.data", "5000"},
                              {"suspendStartTime.data", "-1e308"},
                              {"absoluteSuspendStartTime.data", "-1e308"},
                              {"cakeInMade.data", "1e308"}});
    EXPECT_EQ(static_cast<platform::Text*>(f.app().engine().find("moneyText"))->text(), "100");
    EXPECT_EQ(f.pet().bigMoney, 3);
    // Taken at its word, a checkpoint of -1e308 would mean an almost endless absence, and the 5000
    // would be open to decay for all of it. With the checkpoint moved to the present the time away
    // is zero.
    EXPECT_EQ(f.pet().exp, 5000) << "the damaged checkpoint counts as now: nothing decays";
    EXPECT_EQ(f.pet().absoluteSuspendStartTime, kNow);
    f.app().tap("giftButton");  // a panel reads the cake number
    EXPECT_NE(f.app().engine().find("menuPanel"), nullptr);
}

// The rung is not saved: a run starts at the rung its saved experience reaches, the top one included,
// with no level-up badge, so that a lover is not greeted as a stranger at every start.
TEST(Startup, TheRungAtStartIsTheOneTheSavedExperienceReaches) {
    // The pairs 499.9 and 500, and 9499 and 9500, sit on either side of a threshold and show that
    // reaching it is enough. 12000 lies past the last threshold and stays on the top rung. "junk"
    // falls back to the default of 10, hence "stranger".
    const struct {
        const char* exp;
        const char* rung;
    } cases[] = {
        {"10", "stranger"},     {"499.9", "stranger"}, {"500", "new friend"}, {"3000", "close friend"},
        {"9499", "girlfriend"}, {"9500", "lover"},     {"12000", "lover"},    {"junk", "stranger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exp);
        GameFixture f(Saved{{"exp.data", c.exp}, {"money.data", "100"}, {"energy.data", "100"}});
        EXPECT_EQ(f.pet().relationship, c.rung);
        // The service and the state field are two ways to the same rung and must agree, since
        // other code may ask either.
        EXPECT_EQ(f.services().getRelationship(), c.rung);
        const auto* text = dynamic_cast<const platform::Text*>(f.app().engine().findAny("expText"));
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text().find(std::string(" /") + c.rung), std::string::npos) << text->text();
        // No clearEvents comes before this, so a badge sent while the scene was being built would
        // be found as well.
        for (const auto& badge : f.app().events("badge")) EXPECT_NE(badge["kind"], "levelup");
    }
    // A lover stays one through her first stroke and may date at the hot spring.
    GameFixture f(Saved{{"exp.data", "12000"}, {"money.data", "100"}, {"energy.data", "100"}});
    // The greeting does not set isTalking, so waiting on that flag would not wait for it, and its
    // timer clears the flag when it ends. A stroke made earlier could have its own flag cleared by
    // that timer; hence the line's full length and 600 ms more.
    f.app().wait(f.game().dialogueBox->tables().lineDurations.at(startLine) + 600);
    f.app().clearEvents();
    f.app().tap(160, 250);  // a stroke
    EXPECT_TRUE(f.pet().isTalking) << "she answered the stroke";
    for (const auto& badge : f.app().events("badge")) EXPECT_NE(badge["kind"], "levelup");
    // Ends as soon as she falls silent, and after 200 steps of 100 ms, 20 seconds of simulated
    // time, at the latest. A flag that never clears then fails the checks below instead of hanging
    // the test.
    for (int i = 0; i < 200 && f.pet().isTalking; ++i) f.app().wait(100);  // the date tool waits for her line
    f.app().tap("dateButton");
    f.app().wait(400);
    f.app().tap("place:hotspring");
    // A refused place would leave an alert, so its absence and the changed scene together show
    // that the date began.
    EXPECT_TRUE(f.app().events("alert").empty());
    EXPECT_EQ(f.pet().currentScene, "hotspring");
    EXPECT_EQ(f.pet().relationship, "lover");
}

TEST(Startup, StateReportNamesEveryField) {
    GameFixture f;
    const nlohmann::json state = f.app().engine().reportState();
    for (const char* field : {"language",
                              "relationship",
                              "exp",
                              "moodLevel",
                              "mood",
                              "energy",
                              "money",
                              "bigMoney",
                              "suspendStartTime",
                              "absoluteSuspendStartTime",
                              "nfdEXP",
                              "cfdEXP",
                              "gfEXP",
                              "fbEXP",
                              "moodLevel++",
                              "exp++",
                              "currentTool",
                              "enablePet",
                              "currentScene",
                              "touchMode",
                              "isTalking",
                              "onPress",
                              "offsetX",
                              "offsetY",
                              "rotation",
                              "bodyOffsetX",
                              "bodyOffsetY",
                              "clothes"})
        EXPECT_TRUE(state.contains(field)) << field;
    // The list above has 28 different names, so with this count it is the exact set: a field added
    // to the report must go into both.
    EXPECT_EQ(state.size(), 28U);
    // These two are the rewards for one stroke, the same amounts the petting badges show as "+5"
    // and "+2".
    EXPECT_EQ(state["moodLevel++"], 5);
    EXPECT_EQ(state["exp++"], 2);
}

// --- The first-run chooser ------------------------------------------------------------------------------

// The chooser's order, top to bottom, and the glyph forms of each button's label.
constexpr struct {
    // The key serves twice: it makes the button's node name, as in "language:korean", and it is
    // the text saved in language.data.
    const char* language;
    const char* fontLang;
} kChooserButtons[] = {
    {"english", "en"}, {"korean", "ko"}, {"japanese", "ja"}, {"chinese", "zh-TW"}, {"cantonese", "zh-HK"},
};

// "0" is what a first construction writes for the language and means that no choice was made. It
// is given here because the fixture's own default is a chosen language, English, which would skip
// the chooser.
struct FirstRun : GameFixture {
    FirstRun() : GameFixture(test::Saved{{"language.data", "0"}}) {}
    platform::Engine& engine() { return app().engine(); }
};

TEST(Startup, ChooserShowsFiveButtonsTopToBottomAndNothingElse) {
    FirstRun f;
    // Holds the lower edge of the button before. Each top must lie strictly below it, so the loop
    // proves both the order and that no two buttons touch. The -1 lets the first button start at
    // 0.
    double lastY = -1;
    for (const auto& [language, fontLang] : kChooserButtons) {
        SCOPED_TRACE(language);
        platform::Node* button = f.engine().find(std::string("language:") + language);
        ASSERT_NE(button, nullptr);
        double l = 0, t = 0, r = 0, b = 0;
        ASSERT_TRUE(button->worldBounds(l, t, r, b));
        EXPECT_NEAR(r - l, 200, 1e-9);
        EXPECT_NEAR(b - t, 50, 1e-9);
        EXPECT_NEAR((l + r) / 2, 160, 1e-9) << "in the middle";
        EXPECT_GT(t, lastY);
        lastY = b;
        // The label is drawn in its own language's glyph forms at size 26.
        const auto& children = static_cast<platform::Group&>(*button).children();
        // The label is the button's last child, so it is drawn over the rest of the button.
        // Putting another child after it would make this cast give null.
        const auto* label = dynamic_cast<const platform::Text*>(children.back().get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->lang(), fontLang);
        EXPECT_EQ(label->size(), 26);
    }
    EXPECT_GT(lastY, 240) << "the column spans the middle";
    // find passes over hidden nodes and findAny does not. The pair tells a node that is there but
    // hidden from one that was never made.
    EXPECT_EQ(f.engine().find("processing"), nullptr) << "hidden";
    EXPECT_NE(f.engine().findAny("processing"), nullptr);
    EXPECT_EQ(f.engine().findAny("expText"), nullptr) << "no status bar before the choice";
    EXPECT_EQ(f.engine().stage().children().size(), 1U) << "nothing else is on screen";
}

TEST(Startup, ChoiceSavesAtOnceAndStartsTheSceneWithTheHelpAlert100msLater) {
    FirstRun f;
    f.app().clearEvents();
    // Press and release are sent apart, where tap would do both, to show that the choice is made
    // on the release.
    const platform::Point korean = f.app().sim().centreOf("language:korean");
    f.app().press(korean.x, korean.y);
    EXPECT_EQ(f.saved("language.data"), "0") << "a press does nothing";
    EXPECT_TRUE(f.app().events("sound").empty());
    f.app().release(korean.x, korean.y);

    EXPECT_EQ(f.saved("language.data"), "korean");
    const auto sounds = f.app().events("sound");
    ASSERT_EQ(sounds.size(), 1U);
    EXPECT_EQ(sounds[0]["path"], "sounds/android/click.ogg");
    EXPECT_NE(f.engine().find("processing"), nullptr);
    EXPECT_EQ(f.pet().language, "korean");
    EXPECT_EQ(f.services().toolLabels.handTool, "만지기");

    // No wait has been made since the choice, so the buttons can still be hit. Without a guard
    // this tap would save "english" over the choice and click again.
    f.app().tap("language:english");  // the buttons stay until the timer fires
    EXPECT_EQ(f.saved("language.data"), "korean") << "a second tap does nothing";
    EXPECT_EQ(f.app().events("sound").size(), 1U);

    // Two waits of 50 ms put one look before the 100 ms timer and one at its due time. findAny is
    // used for the first, so the scene must not exist yet, not even hidden.
    f.app().wait(50);
    EXPECT_EQ(f.engine().findAny("expText"), nullptr);
    EXPECT_TRUE(f.app().events("alert").empty());
    f.app().wait(50);
    EXPECT_EQ(f.engine().findAny("language:english"), nullptr) << "the chooser is gone";
    EXPECT_EQ(f.engine().findAny("processing"), nullptr);
    EXPECT_NE(f.engine().find("expText"), nullptr) << "the scene is built";
    const auto alerts = f.app().events("alert");
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0]["title"], "This is a dating sim game") << "Korean gets the English alert";
    EXPECT_EQ(alerts[0]["buttons"].get<std::vector<std::string>>(), std::vector<std::string>{"OK"});
}

// Even a word that names no language counts as a choice made, so the chooser stays away. The 500
// ms wait is well past the chooser's 100 ms timer and would catch an alert that came late.
TEST(Startup, SavedLanguageStartsTheSceneAtOnceWithNoAlert) {
    GameFixture f(test::Saved{{"language.data", "klingon"}});
    EXPECT_EQ(f.app().engine().findAny("language:english"), nullptr);
    EXPECT_NE(f.app().engine().find("expText"), nullptr);
    EXPECT_NE(f.app().engine().find("moneyText"), nullptr);
    f.app().wait(500);
    EXPECT_TRUE(f.app().events("alert").empty());
    EXPECT_EQ(f.services().toolLabels.setting, "language") << "an unknown key gives English labels";
}

TEST(ToolLabels, ChineseAndCantoneseShareTheirLabelsAndUnknownKeysGiveEnglish) {
    const ToolLabels english = toolLabelsFor("english");
    // "0" matters most here: the labels are looked up with it at start-up, before the player has
    // chosen.
    for (const char* key : {"0", "", "klingon", "English"}) EXPECT_EQ(toolLabelsFor(key).cakeTool, english.cakeTool);
    const ToolLabels chinese = toolLabelsFor("chinese");
    const ToolLabels cantonese = toolLabelsFor("cantonese");
    EXPECT_EQ(chinese.giftTool, "禮物／道具");
    // std::tie compares the seven labels one by one. A label added to ToolLabels is covered only
    // once it stands in both lists.
    EXPECT_EQ(std::tie(chinese.handTool, chinese.eyeTool, chinese.dateTool, chinese.giftTool, chinese.sceneTool,
                       chinese.cakeTool, chinese.setting),
              std::tie(cantonese.handTool, cantonese.eyeTool, cantonese.dateTool, cantonese.giftTool,
                       cantonese.sceneTool, cantonese.cakeTool, cantonese.setting));
    EXPECT_EQ(toolLabelsFor("japanese").cakeTool, "ケーキ屋");
    EXPECT_EQ(toolLabelsFor("korean").cakeTool, "케이크 가게");
}

// --- The debug console --------------------------------------------------------------------------------

TEST(Console, EveryServiceIsOnTheConsoleAndAnEmptyOneAnswersNull) {
    // Unlike ServicesFixture, this never calls bindServices, so every service is still empty when
    // it is published.
    HeadlessApp app;
    Services services(app.engine());  // nothing defined yet
    publishToConsole(services);
    for (const ConsoleService& service : consoleServices()) {
        const std::string name = service.name;
        EXPECT_TRUE(app.engine().hasService(name)) << name;
        // The same four numbers go to each service. An empty optional would mean that the name is
        // unknown, while a monostate inside it is the null answer of a service without an
        // implementation.
        const auto result = app.engine().callService(name, {1.0, 2.0, 3.0, 4.0});
        ASSERT_TRUE(result.has_value()) << name;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(*result)) << name;
    }
}

TEST(Console, ConvertsArgumentsAndResults) {
    GameFixture f;
    HeadlessApp& app = f.app();
    using platform::Value;
    // Two values are equal only if they hold the same type, so these lines check the conversion
    // too: energy comes back as a number, while money further down comes back as text.
    EXPECT_EQ(app.call("getLanguage"), Value(std::string("english")));
    EXPECT_EQ(app.call("isSimulator"), Value(true));
    EXPECT_EQ(app.call("loadEnergy"), Value(100.0));

    // The number must be saved in its short form: std::to_string would have given "12.500000".
    app.call("saveValue", {std::string("remainTime.data"), 12.5});
    EXPECT_EQ(f.saved("remainTime.data"), "12.5") << "a number in its number form";
    app.call("saveValue", {std::string("RateUS.data"), std::string("1")});
    EXPECT_EQ(app.call("loadValue", {std::string("RateUS.data")}), Value(std::string("1")));

    const double mood = f.pet().moodLevel, exp = f.pet().exp;
    // The sums below hold only if mood starts at 90 or less, since it stops at 100.
    app.call("popupPlus", {10.0, 100.0, 160.0, 240.0});
    EXPECT_EQ(f.pet().moodLevel, mood + 10);
    EXPECT_EQ(f.pet().exp, exp + 100);
    // A number written as text still reaches a numeric parameter as a number.
    app.call("saveMoney", {std::string("250")});
    EXPECT_EQ(app.call("loadMoney"), Value(std::string("250")));
    EXPECT_EQ(static_cast<platform::Text*>(app.engine().find("moneyText"))->text(), "250");
}

// --- End to end through suzu-sim -------------------------------------------------------------------------

#ifdef SUZU_SIM
using test::runSim;
using test::SimRun;
using test::visible;

TEST(SuzuSim, FirstRunChooserThenHelpAlertInTheChosenLanguage) {
    struct Case {
        const char* language;
        const char* title;
    };
    // Five languages share three titles: Korean uses the English one and Cantonese the Chinese
    // one.
    const Case cases[] = {
        {"english", "This is a dating sim game"},   {"korean", "This is a dating sim game"},
        {"japanese", "これは恋愛シミュレーションゲームです"}, {"chinese", "這是一款模擬戀愛遊戲"},
        {"cantonese", "這是一款模擬戀愛遊戲"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        platform::headless::TempDir dir("suzu-sim-test");
        const std::filesystem::path documents = dir.path() / "documents";
        // Must differ from the language under test, or the second tap could not change the saved
        // value and would prove nothing.
        const std::string other = std::string(c.language) == "english" ? "korean" : "english";
        // The five "state" commands give states[0] to states[4]: before the choice, after it,
        // after the second tap, once the timer is due, and after the restart. Adding or moving one
        // shifts every index below.
        const SimRun run = runSim(documents,
                                  "state\n"
                                  "tap language:" +
                                      std::string(c.language) +
                                      "\n"
                                      "state\n"
                                      "tap language:" +
                                      other +
                                      "\n"
                                      "state\n"
                                      "wait 100ms\n"
                                      "state\n"
                                      "kill\n"
                                      "launch\n"
                                      "wait 1s\n"
                                      "state\n");
        const auto states = run.of("state");
        // Checked before any state is indexed. The failure is recorded and the loop goes on, so
        // one language that breaks does not hide the results of the others.
        if (run.status != 0 || states.size() != 5) {
            ADD_FAILURE() << "suzu-sim ended with " << run.status << " after " << states.size() << " states"
                          << (run.of("error").empty() ? "" : ": " + run.of("error")[0].dump());
            continue;
        }
        for (const auto& [language, fontLang] : kChooserButtons)
            EXPECT_TRUE(visible(states[0], std::string("language:") + language)) << language;
        EXPECT_FALSE(visible(states[0], "processing"));
        EXPECT_FALSE(visible(states[0], "expText"));

        EXPECT_EQ(states[1]["saved"]["language.data"], c.language) << "saved at once";
        EXPECT_TRUE(visible(states[1], "processing"));
        EXPECT_EQ(states[2]["saved"]["language.data"], c.language) << "a second tap does nothing";
        EXPECT_FALSE(visible(states[2], "expText")) << "the scene waits for the timer";

        EXPECT_TRUE(visible(states[3], "expText"));
        EXPECT_FALSE(visible(states[3], std::string("language:") + c.language));
        EXPECT_EQ(states[3]["petState"]["language"], c.language);

        const auto alerts = run.of("alert");
        // The events cover both launches, so a count of one also rules out a second alert after
        // the restart.
        EXPECT_EQ(alerts.size(), 1U) << "one help alert, none on the later run";
        if (!alerts.empty()) {
            EXPECT_EQ(alerts[0]["title"], c.title);
            EXPECT_EQ(alerts[0]["buttons"].get<std::vector<std::string>>(), std::vector<std::string>{"OK"});
            const double chosenAt = states[1]["t"].get<double>();
            // Anything from 83 to 117 ms passes.
            EXPECT_NEAR(alerts[0]["t"].get<double>() - chosenAt, 100, 17) << "about 100 ms after the choice";
        }

        EXPECT_TRUE(visible(states[4], "expText")) << "a later launch starts the scene at once";
        EXPECT_FALSE(visible(states[4], "language:english"));
        EXPECT_TRUE(states[4]["alert"].is_null());
    }
}
#endif

}  // namespace
}  // namespace suzu
