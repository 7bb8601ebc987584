// The quick-repeat rule over every control that takes the place of another under the same point:
// the second tap of a double tap does nothing, a tap after the rule's time acts.
// Depends on the game on the headless backend (GameFixture), the dialogue box and its quiz.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameFixture.h"
#include "platform/QuickRepeat.h"
#include "speech/dialogues.h"

using suzu::test::GameFixture;
using suzu::test::Saved;
namespace platform = suzu::platform;

namespace {

// After the greeting of the start, so that the quiz and the tools are free.
void waitForQuiet(GameFixture& f) {
    f.app().wait(f.game().dialogueBox->tables().lineDurations.at(suzu::startLine) + 600);
}

// A date's quiz as the date menu leaves it: the date touch mode, then the first question.
void startQuiz(GameFixture& f) {
    waitForQuiet(f);
    f.services().setTouchMode("date");
    f.services().askQuestion();
}

std::string quizState(GameFixture& f) {
    const suzu::Quiz& quiz = f.game().dialogueBox->quiz();
    return std::to_string(quiz.answerCount()) + " answered, " + std::to_string(quiz.correctCount()) + " right";
}

std::string cakeState(GameFixture& f) {
    return "cake " + f.saved("cakeInMade.data") + ", ready " + f.saved("cakeReady.data") + ", coins " +
           f.saved("money.data");
}

std::string toolState(GameFixture& f) {
    return f.pet().currentTool + (f.app().engine().findAny("menuPanel") != nullptr ? ", a panel" : ", no panel");
}

platform::Point centreOf(GameFixture& f, const char* name) { return f.app().sim().centreOf(name); }

struct RepeatCase {
    const char* name;
    Saved saved;
    std::function<void(GameFixture&)> setUp;
    std::function<platform::Point(GameFixture&)> first;   // the tap that changes the control
    std::function<platform::Point(GameFixture&)> second;  // where the next taps land
    std::function<std::string(GameFixture&)> state;       // what a tap there changes when it acts
    double secondTapMs = 100;                             // after the first: a quick double tap
    bool laterTapActs = true;                             // a control at rest under `second`, which a later tap works
};

std::string panelState(GameFixture& f) { return toolState(f) + ", language " + f.saved("language.data"); }

const RepeatCase kCases[] = {
    // Asked in the same second, the next question has the same layout: the right answer is where
    // the finger is.
    {"the next question's right answer",
     {},
     startQuiz,
     [](GameFixture& f) { return centreOf(f, "correctAnswerButton"); },
     [](GameFixture& f) { return centreOf(f, "correctAnswerButton"); },
     quizState},
    {"CANCEL where MAKE was",
     {},
     [](GameFixture& f) { f.app().tap("cakeButton"), f.app().wait(400); },
     [](GameFixture& f) { return centreOf(f, "cake:1:make"); },
     [](GameFixture& f) { return centreOf(f, "cake:1:make"); },
     cakeState},
    {"MAKE where SELL was",
     {{"cakeInMade.data", "1"}, {"cakeReady.data", "1"}},
     [](GameFixture& f) { f.app().tap("cakeButton"), f.app().wait(400); },
     [](GameFixture& f) { return centreOf(f, "cake:1:sell"); },
     [](GameFixture& f) { return centreOf(f, "cake:1:sell"); },
     cakeState},
    {"MAKE where CANCEL was",
     {{"cakeInMade.data", "1"}, {"remainTime.data", "180"}},
     [](GameFixture& f) { f.app().tap("cakeButton"), f.app().wait(400); },
     [](GameFixture& f) { return centreOf(f, "cake:1:cancel"); },
     [](GameFixture& f) { return centreOf(f, "cake:1:cancel"); },
     cakeState},
    // The third answer ends the date and brings the toolbar back where the bottom answers were.
    {"the gift tool where the last answer was",
     {},
     [](GameFixture& f) {
         startQuiz(f);
         for (int i = 0; i < 2; ++i) {
             f.app().tap("correctAnswerButton");
             f.app().wait(platform::quickRepeatMs);
         }
     },
     [](GameFixture&) {
         return platform::Point{200, 445};
     },
     [](GameFixture&) {
         return platform::Point{200, 445};
     },
     [](GameFixture& f) { return quizState(f) + "; " + toolState(f); }},
    // The back button hands the toolbar back while the shop still slides out over the side button.
    {"the cake side button under the closing shop",
     {{"cakeInMade.data", "2"}, {"remainTime.data", "1800"}},
     [](GameFixture& f) {
         waitForQuiet(f);
         f.app().tap("cakeButton");
         f.app().wait(400);
     },
     [](GameFixture& f) { return centreOf(f, "backButton"); },
     [](GameFixture& f) { return centreOf(f, "cakeButton"); },
     toolState},
    // A panel's controls slide in under the finger that tapped its opener: the language menu's first
    // button under the setting button, the date menu's bathroom under the date tool.
    {"the language menu's English under the setting button",
     {{"language.data", "korean"}},
     waitForQuiet,
     [](GameFixture& f) { return centreOf(f, "settingButton"); },
     [](GameFixture& f) { return centreOf(f, "settingButton"); },
     panelState,
     100,
     false},
    {"the date menu's bathroom under the date tool",
     {{"energy.data", "100"}},
     waitForQuiet,
     [](GameFixture& f) { return centreOf(f, "dateButton"); },
     [](GameFixture& f) { return centreOf(f, "dateButton"); },
     [](GameFixture& f) { return panelState(f) + ", " + f.pet().currentScene; },
     200,
     false},
    // The coin shop slides in from the right over the gift menu: its back button passes under the
    // coin-shop button just tapped some 220 ms later, and must not send the shop away again (it
    // would click and slide out). At rest, that point is on the shop's sheet.
    {"the coin shop's back button under the coin-shop button",
     {},
     [](GameFixture& f) {
         waitForQuiet(f);
         f.app().tap("giftButton");
         f.app().wait(1000);
     },
     [](GameFixture& f) { return centreOf(f, "coinShopButton"); },
     [](GameFixture& f) { return centreOf(f, "coinShopButton"); },
     [](GameFixture& f) {
         return std::to_string(f.app().events("sound").size()) + " sounds, " +
                (f.app().engine().findAny("coinShop") != nullptr ? "a shop" : "no shop");
     },
     220,
     false},
};

}  // namespace

TEST(QuickRepeat, TheSecondTapOfADoubleTapOnAReplacedControlDoesNothing) {
    for (const RepeatCase& c : kCases) {
        SCOPED_TRACE(c.name);
        GameFixture f(c.saved);
        c.setUp(f);
        const platform::Point first = c.first(f);
        const platform::Point second = c.second(f);
        const std::string before = c.state(f);
        f.app().tap(first.x, first.y);
        const std::string changed = c.state(f);
        ASSERT_NE(changed, before) << "the first tap acts";

        f.app().wait(c.secondTapMs);
        f.app().tap(second.x, second.y);
        EXPECT_EQ(c.state(f), changed) << "the second tap does nothing";
        EXPECT_TRUE(f.app().events("alert").empty());

        if (!c.laterTapActs) continue;
        f.app().wait(platform::quickRepeatMs);
        f.app().tap(second.x, second.y);
        EXPECT_NE(c.state(f), changed) << "a tap after the rule's time acts";
    }
}
