// The language menu: the five buttons, the save at once and the change 100 ms later, the choice
// guard against two quick taps, the back button and a suspend or a kill inside the 100 ms, and
// what comes in the new language afterwards (toolbar at once, the next panel, the next line).
// Depends on the game on the headless backend (GameFixture), the language table and suzu-sim.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "hud/Labels.h"
#include "menus/LanguageButtons.h"
#include "platform/headless/TempDir.h"
#include "scene/Languages.h"
#include "scene/MenuTables.h"
#include "support/SimRun.h"

namespace suzu {
namespace {

using menus::LanguageButtons;
using test::GameFixture;
using test::Saved;

// Taken from the menu's own constant, so the waits in the fixture tests follow it. The suzu-sim
// script at the end spells its wait out as 100ms and has to be kept in step by hand.
constexpr double kDelay = LanguageButtons::choiceDelayMs;
// One frame at 60 per second, about 16.67 ms. It is the step by which the timing test approaches
// the end of the delay.
constexpr double kFrame = 1000.0 / 60;

// Leaves the menu open and at rest. The tests measure positions and tap buttons right afterwards,
// so the second wait has to outlast the panel's way in.
void openLanguageMenu(GameFixture& f) {
    f.app().wait(400);  // the start-up panel is gone
    f.app().tap("settingButton");
    f.app().wait(300);
}

std::string textOf(GameFixture& f, const std::string& name) {
    const auto* text = dynamic_cast<platform::Text*>(f.app().engine().findAny(name));
    return text != nullptr ? text->text() : "<none>";
}

// Counts the language changes and keeps the order of the services the menu calls.
struct Recorder {
    // In call order. Each wrapper adds its entry before it forwards the call, so anything a
    // service calls in turn is listed after it.
    std::vector<std::string> calls;
    // Create it after openLanguageMenu, so that what the opening itself calls stays out of the
    // list. The wrappers hold this recorder's address: it must not be copied or moved, and it has
    // to be alive whenever one of these services is called.
    explicit Recorder(GameFixture& f) {
        Services& s = f.services();
        // The init capture copies the present function before the assignment replaces it, so the
        // wrapper forwards to the real service and not to itself. The other wrappers do the same.
        s.saveValue = [this, inner = s.saveValue](const std::string& key, const SavedText& value) {
            // Saves under other keys are forwarded but not listed, so the expected lists hold
            // nothing but the choice.
            if (key == "language.data") calls.push_back("save " + value.text);
            inner(key, value);
        };
        s.changeLanguage = [this, inner = s.changeLanguage](const std::string& language) {
            calls.push_back("changeLanguage " + language);
            inner(language);
        };
        s.changeMode = [this, inner = s.changeMode](const std::string& mode) {
            calls.push_back("changeMode " + mode);
            inner(mode);
        };
        s.setEnablePet = [this, inner = s.setEnablePet](bool on) {
            calls.push_back(std::string("setEnablePet ") + (on ? "true" : "false"));
            inner(on);
        };
    }
};

TEST(LanguageMenu, FiveButtonsUnderTheBackButtonWithTheSameLabelsInEveryLanguage) {
    for (const Language& current : gameLanguages) {
        SCOPED_TRACE(current.key);
        GameFixture f(Saved{{"language.data", std::string(current.key)}});
        openLanguageMenu(f);
        double l = 0, t = 0, r = 0, b = 0;
        ASSERT_TRUE(f.app().engine().find("backButton")->worldBounds(l, t, r, b));
        // Starts at the bottom edge of the back button, so the first language button is checked
        // against it and each later one against its predecessor. Y grows downwards.
        double lastBottom = b;
        for (const Language& row : gameLanguages) {
            auto* button = dynamic_cast<platform::Group*>(f.app().engine().find("language:" + std::string(row.key)));
            ASSERT_NE(button, nullptr) << row.key;
            ASSERT_TRUE(button->worldBounds(l, t, r, b));
            EXPECT_NEAR(r - l, LanguageButtons::buttonWidth, 1e-9);
            EXPECT_NEAR(b - t, LanguageButtons::buttonHeight, 1e-9);
            EXPECT_NEAR((l + r) / 2, 160, 1e-9) << "centred on the panel";
            EXPECT_GT(t, lastBottom) << row.key << " below the one before";
            lastBottom = b;
            // The label has to be the button's last child. With another child behind it the cast
            // gives null and the next assertion stops the test.
            const auto* label = dynamic_cast<const platform::Text*>(button->children().back().get());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), row.chooserLabel);
            EXPECT_EQ(label->lang(), row.fontLang) << "in its own script, whatever the current language";
            EXPECT_EQ(label->size(), LanguageButtons::labelSize);
        }
        EXPECT_EQ(f.app().engine().find("processing"), nullptr) << "hidden until a choice";
        // find skips hidden nodes and findAny does not. The two checks together show that the node
        // exists but is not visible.
        ASSERT_NE(f.app().engine().findAny("processing"), nullptr);
        EXPECT_EQ(f.app().engine().findAny("processing")->parent()->parent(), f.app().engine().findAny("menuPanel"))
            << "the whole panel's content";
    }
}

TEST(LanguageMenu, SavedAtOnceChangedAHundredMillisecondsLaterThenClosed) {
    GameFixture f;
    openLanguageMenu(f);
    Recorder rec(f);
    f.app().clearEvents();
    // Press and release are sent separately here, not as one tap, to show that the choice is made
    // on the release.
    const platform::Point japanese = f.app().sim().centreOf("language:japanese");
    f.app().press(japanese.x, japanese.y);
    EXPECT_TRUE(f.app().events("sound").empty()) << "a press does nothing";
    EXPECT_EQ(f.saved("language.data"), "english");
    // Read before the release, because the release starts the delay.
    const double chosenAt = f.app().engine().now();
    f.app().release(japanese.x, japanese.y);

    EXPECT_EQ(f.app().events("sound").size(), 1U) << "the click";
    EXPECT_NE(f.app().engine().find("processing"), nullptr);
    EXPECT_EQ(f.saved("language.data"), "japanese") << "英語(日本語字幕) saves japanese, at once";
    EXPECT_EQ(rec.calls, std::vector<std::string>{"save japanese"});
    EXPECT_EQ(f.pet().language, "english");
    EXPECT_EQ(textOf(f, "handToolText"), "Hand Tool");

    while (f.app().engine().now() + kFrame < chosenAt + kDelay) f.app().frames(1);
    EXPECT_EQ(f.pet().language, "english") << "not before 100 ms";
    f.app().frames(1);
    EXPECT_EQ(f.pet().language, "japanese");
    // The language changes first and the closing steps follow. The save is listed once, so the
    // delayed part does not write the choice a second time.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"save japanese", "changeLanguage japanese", "changeMode handTool",
                                                   "setEnablePet true"}));
    EXPECT_EQ(textOf(f, "handToolText"), "触れる") << "the toolbar is relabelled at once";
    EXPECT_EQ(textOf(f, "settingButtonText"), "言語");
    EXPECT_EQ(f.pet().currentTool, "handTool");
    EXPECT_TRUE(f.pet().enablePet);
    // The slide needs a frame to move the panel away from its resting centre at x 160.
    f.app().frames(1);
    EXPECT_GT(f.app().engine().find("menuPanel")->x, 160) << "sliding out";
    f.app().wait(300);
    // findAny, so the panel has to be gone and not merely hidden.
    EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr);
    EXPECT_EQ(f.saved("language.data"), "japanese") << "changeLanguage itself saves nothing else";
}

TEST(LanguageMenu, TwoQuickTapsOnTwoLanguagesOnlyTheFirstCounts) {
    GameFixture f;
    openLanguageMenu(f);
    Recorder rec(f);
    f.app().clearEvents();
    f.app().tap("language:korean");
    f.app().tap("language:chinese");
    // The third tap repeats the language already chosen: the guard holds for the same button as
    // well as for another one.
    f.app().tap("language:korean");
    EXPECT_EQ(f.saved("language.data"), "korean");
    EXPECT_EQ(f.app().events("sound").size(), 1U) << "the later taps do not even click";
    // The delay first, then time for the panel to slide out and be removed.
    f.app().wait(kDelay + 400);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"save korean", "changeLanguage korean", "changeMode handTool",
                                                   "setEnablePet true"}));
    EXPECT_EQ(f.pet().language, "korean");
    EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr);
}

TEST(LanguageMenu, TheCurrentLanguageIsSavedAndAppliedAgain) {
    GameFixture f(Saved{{"language.data", "chinese"}});
    openLanguageMenu(f);
    Recorder rec(f);
    f.app().tap("language:chinese");
    f.app().wait(kDelay + 400);
    // Choosing the language already in use takes the same path as any other choice; there is no
    // shortcut that skips the save or the change.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"save chinese", "changeLanguage chinese", "changeMode handTool",
                                                   "setEnablePet true"}));
    EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr);
}

TEST(LanguageMenu, TheBackButtonChangesNothing) {
    GameFixture f(Saved{{"language.data", "korean"}});
    openLanguageMenu(f);
    f.app().tap("backButton");
    f.app().tap("language:english");  // on the panel sliding out: petting is on again already
    // Well beyond the delay, so a choice wrongly taken from the tap on the outgoing panel would
    // have been applied by now and would show in the checks below.
    f.app().wait(400);
    EXPECT_EQ(f.pet().language, "korean");
    EXPECT_EQ(f.saved("language.data"), "korean");
    EXPECT_EQ(textOf(f, "handToolText"), "만지기");
    EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr);
}

// The back button inside the 100 ms closes the panel and hands the toolbar back; the timer then
// applies the saved choice, but must not close anything again: by then the player may have opened
// another panel, whose petting and tool it would otherwise switch back on.
TEST(LanguageMenu, BackInsideTheHundredMillisecondsClosesOnceAndTheChoiceStillApplies) {
    GameFixture f;
    openLanguageMenu(f);
    Recorder rec(f);
    f.app().tap("language:korean");
    f.app().tap("backButton");
    f.app().tap(224, 472);  // the gift tool, under the panel sliding out: held by the quick-repeat rule
    // A precondition for the rest: had the gift tool been taken, the tool checks after the delay
    // would say nothing about the timer.
    ASSERT_EQ(f.pet().currentTool, "handTool");
    f.app().wait(kDelay);
    EXPECT_EQ(f.pet().language, "korean") << "saved, so applied";
    EXPECT_EQ(textOf(f, "handToolText"), "만지기");
    EXPECT_EQ(f.pet().currentTool, "handTool");
    EXPECT_TRUE(f.pet().enablePet);
    // Compared with an undisturbed choice the order is turned round: the back button runs the
    // closing steps straight away, and changeLanguage comes last, from the timer. A second
    // changeMode or setEnablePet after it would mean the timer had closed the panel again.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"save korean", "changeMode handTool", "setEnablePet true",
                                                   "changeLanguage korean"}))
        << "the closing steps run once";
    f.app().wait(400);
    EXPECT_EQ(f.app().engine().find("menuPanel"), nullptr);
}

TEST(LanguageMenu, ASuspendInsideTheHundredMillisecondsAppliesTheChoiceOnResume) {
    GameFixture f;
    openLanguageMenu(f);
    Recorder rec(f);
    f.app().tap("language:cantonese");
    // Drops what was said since the start, so the line counted below is the one the suspend
    // triggers.
    f.app().clearEvents();
    f.app().sim().suspend();
    const auto says = f.app().events("say");
    ASSERT_EQ(says.size(), 1U);
    EXPECT_EQ(says[0]["line"], 191);
    EXPECT_EQ(says[0]["language"], "english") << "not changed yet";
    // Ten minutes, many times the delay: time spent suspended must not let the timer fire.
    f.app().wait(10 * 60'000.0);
    EXPECT_EQ(f.pet().language, "english") << "nothing runs while suspended";
    f.app().sim().resume();
    // A full delay after the resume is enough whether the timer goes on with its remainder or is
    // already due.
    f.app().wait(kDelay);
    EXPECT_EQ(f.pet().language, "cantonese");
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"save cantonese", "changeLanguage cantonese", "changeMode handTool",
                                                   "setEnablePet true"}));
    f.app().wait(400);
    EXPECT_EQ(f.app().engine().findAny("menuPanel"), nullptr);
}

TEST(LanguageMenu, AKillInsideTheHundredMillisecondsStartsTheNextRunInTheChoice) {
    GameFixture f;
    openLanguageMenu(f);
    f.app().tap("language:chinese");
    // No wait before it, so the delayed change has not run. The new start can know the choice only
    // from the value saved at the tap.
    f.app().relaunch();
    EXPECT_EQ(f.app().engine().findAny("language:english"), nullptr) << "no first-run chooser";
    EXPECT_EQ(f.pet().language, "chinese");
    EXPECT_EQ(textOf(f, "handToolText"), "摸摸");
    f.app().wait(500);
    EXPECT_TRUE(f.app().events("alert").empty()) << "no help alert";
}

TEST(LanguageMenu, AfterAChangeTheNextPanelAndTheNextLineComeInTheNewLanguage) {
    GameFixture f;
    openLanguageMenu(f);
    f.app().tap("language:korean");
    f.app().wait(400);
    EXPECT_EQ(textOf(f, "sceneToolText"), "장소");

    f.app().tap("sceneButton");
    f.app().wait(300);
    EXPECT_EQ(textOf(f, "place:classroom:name"), "교실");
    f.app().tap("place:beach");
    const auto alerts = f.app().events("alert");
    ASSERT_EQ(alerts.size(), 1U);
    // Compared with the message table and not with a literal, so a reworded Korean message does
    // not break this test.
    EXPECT_EQ(alerts[0]["message"], menus::panelMessagesFor(TextSet::Korean).placeNotReady);
    f.app().answer(1);
    f.app().tap("backButton");
    f.app().wait(5000);  // her start line is over

    f.app().clearEvents();
    f.app().tap(160, 300);  // a stroke on her
    const auto says = f.app().events("say");
    ASSERT_EQ(says.size(), 1U);
    EXPECT_EQ(says[0]["language"], "korean");
    const auto sounds = f.app().events("sound");
    ASSERT_FALSE(sounds.empty());
    // rfind with position 0 can match only at the very start, so a result of 0 means the path
    // begins with this prefix; otherwise it returns npos.
    EXPECT_EQ(sounds[0]["path"].get<std::string>().rfind("sounds/android/korean", 0), 0U) << sounds[0]["path"];
}

// --- End to end ----------------------------------------------------------------------------------------

#ifdef SUZU_SIM
TEST(SuzuSim, LanguageMenuSavesAtOnceChangesLaterAndRelabels) {
    platform::headless::TempDir dir("suzu-sim-language");
    const std::filesystem::path documents = dir.path() / "documents";
    // The three state commands photograph the run before the delay has passed, just after it, and
    // with the next panel open. The second language tap sits inside the delay, so it also tests
    // the guard.
    const test::SimRun run = test::runSim(documents, {{"language.data", "english"}},
                                          "wait 400ms\n"
                                          "tap settingButton\n"
                                          "wait 300ms\n"
                                          "tap language:korean\n"
                                          "tap language:chinese\n"
                                          "state\n"
                                          "wait 100ms\n"
                                          "state\n"
                                          "wait 300ms\n"
                                          "tap sceneButton\n"
                                          "wait 300ms\n"
                                          "state\n");
    ASSERT_EQ(run.status, 0);
    const auto states = run.of("state");
    // One entry for each state command in the script, in script order; the indices below rely on
    // that.
    ASSERT_EQ(states.size(), 3U);
    EXPECT_EQ(states[0]["saved"]["language.data"], "korean");
    EXPECT_EQ(states[0]["petState"]["language"], "english");
    EXPECT_TRUE(test::visible(states[0], "processing"));
    EXPECT_EQ(states[1]["petState"]["language"], "korean");
    EXPECT_EQ(states[1]["texts"]["handToolText"], "만지기");
    // By the second state the closing steps have run too, since they follow the language change
    // directly.
    EXPECT_EQ(states[1]["petState"]["currentTool"], "handTool");
    EXPECT_EQ(states[2]["texts"]["place:classroom:name"], "교실");
    EXPECT_EQ(states[2]["petState"]["currentTool"], "scene");
}
#endif

}  // namespace
}  // namespace suzu
