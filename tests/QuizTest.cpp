// The date quiz: the talking guard, the question and layout drawn from the wall clock's second,
// whole dates by their answers with grades and stat bounds, answers on release only, taps during a
// fade-in, a suspend or a restart during a question, and answers that fit their buttons.
// Depends on the game on the headless backend (GameFixture), the dialogue box and the quiz.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LanguageParam.h"
#include "platform/QuickRepeat.h"
#include "platform/headless/TempDir.h"
#include "scene/SavedText.h"
#include "speech/Quiz.h"
#include "speech/dialogues.h"

using suzu::DialogueBox;
using suzu::test::GameFixture;
using suzu::test::Saved;

namespace {

constexpr std::int64_t kSecond = 1'800'000'000;  // a wall clock second that the tests set

// A started game whose greeting is over, with nothing said since.
struct QuizGame : GameFixture {
    explicit QuizGame(Saved saved = {}) : GameFixture(std::move(saved)) {
        app().wait(box().tables().lineDurations.at(suzu::startLine) + 600);
        app().clearEvents();
    }
    DialogueBox& box() { return *game().dialogueBox; }
    // What the date menu leaves behind when a date starts: the date touch mode, then the question.
    void startDate() {
        services().setTouchMode("date");
        services().askQuestion();
    }
    int lastSaid() {
        const auto says = app().events("say");
        return says.empty() ? 0 : says.back()["line"].get<int>();
    }
    std::string lineText() { return text("lineText"); }
    std::string text(const std::string& name) {
        const auto* t = dynamic_cast<const suzu::platform::Text*>(app().engine().findAny(name));
        return t == nullptr ? "(no text " + name + ")" : t->text();
    }
    bool shown(const std::string& name) {
        const auto* node = app().engine().findAny(name);
        return node != nullptr && node->effectivelyVisible();
    }
    double boxAlpha() { return box().group().alpha; }
    // Which slot a button stands in: "TL", "TR", "BL" or "BR".
    std::string slotOf(const std::string& name) {
        const auto* b = app().engine().findAny(name);
        for (size_t i = 0; i < DialogueBox::answerSlots.size(); ++i)
            if (b->x == DialogueBox::answerSlots[i].x && b->y == DialogueBox::answerSlots[i].y)
                return std::array{"TL", "TR", "BL", "BR"}[i];
        return "none";
    }
    std::vector<std::string> badges(const char* kind = nullptr) {
        std::vector<std::string> out;
        for (const auto& b : app().events("badge"))
            if (kind == nullptr || b["kind"] == kind)
                out.push_back(std::string(b["kind"]) + ":" + std::string(b["text"]));
        return out;
    }
};

const std::array<const char*, 4> kButtons = {"correctAnswerButton", "wrongAnswerButtonA", "wrongAnswerButtonB",
                                             "wrongAnswerButtonC"};

}  // namespace

TEST(Quiz, AQuestionAskedWhileSheTalksIsNotAskedAndDrawsNothing) {
    QuizGame f;
    f.pet().isTalking = true;
    const suzu::platform::Random before = f.app().engine().random();
    f.services().askQuestion();
    EXPECT_TRUE(f.app().events("say").empty());
    EXPECT_FALSE(f.shown("correctAnswerButton"));
    suzu::platform::Random copy = before;
    EXPECT_EQ(f.app().engine().random().range(0, 1'000'000), copy.range(0, 1'000'000)) << "not reseeded";
}

// The question is the first draw after a reseed with the wall clock's second, the layout the next one.
TEST(Quiz, TheWallClockSecondGivesTheQuestionThenItsLayout) {
    QuizGame f;
    const std::map<std::string, std::vector<std::string>> layouts = {
        {"TL", {"TL", "TR", "BL", "BR"}},
        {"TR", {"TR", "TL", "BL", "BR"}},
        {"BL", {"BL", "TR", "TL", "BR"}},
        {"BR", {"BR", "BL", "TR", "TL"}},
    };
    std::set<std::string> rightSlots;
    std::set<int> questions;
    for (std::int64_t second = kSecond; second < kSecond + 40; ++second) {
        f.app().sim().setClock(second);
        f.pet().isTalking = false;
        f.services().askQuestion();
        suzu::platform::Random expected(static_cast<std::uint64_t>(second));
        const auto line = static_cast<int>(expected.range(170, 190));
        ASSERT_EQ(f.lastSaid(), line) << second;
        questions.insert(line);
        EXPECT_EQ(f.lineText(), f.box().tables().lineTexts.at(line));
        const std::string key = std::to_string(line);
        EXPECT_EQ(f.text("correctAnswerButton:text"), f.box().tables().answerTexts.at(key));
        EXPECT_EQ(f.text("wrongAnswerButtonA:text"), f.box().tables().wrongAnswerTexts.at(key + "a"));
        EXPECT_EQ(f.text("wrongAnswerButtonC:text"), f.box().tables().wrongAnswerTexts.at(key + "c"));
        const std::string right = f.slotOf("correctAnswerButton");
        const std::vector<std::string> drawn = {right, f.slotOf("wrongAnswerButtonA"), f.slotOf("wrongAnswerButtonB"),
                                                f.slotOf("wrongAnswerButtonC")};
        ASSERT_EQ(layouts.count(right), 1U) << second;
        EXPECT_EQ(drawn, layouts.at(right)) << second;
        const std::array<std::string, 4> names = {"TL", "TR", "BL", "BR"};
        EXPECT_EQ(right, names.at(static_cast<size_t>(expected.range(1, 4) - 1))) << second;
        rightSlots.insert(right);
    }
    EXPECT_EQ(rightSlots.size(), 4U) << "the right answer stands in every slot across draws";
    EXPECT_GT(questions.size(), 5U);
}

TEST(Quiz, AQuestionAskedInTheSameSecondIsTheSameQuestionInTheSameLayout) {
    QuizGame f;
    f.app().sim().setClock(kSecond);
    f.startDate();
    const int first = f.lastSaid();
    const std::string slot = f.slotOf("correctAnswerButton");
    f.app().tap("wrongAnswerButtonA");  // one frame: still the same second
    ASSERT_EQ(f.app().events("say").size(), 2U);
    EXPECT_EQ(f.lastSaid(), first);
    EXPECT_EQ(f.slotOf("correctAnswerButton"), slot);
    EXPECT_EQ(f.box().quiz().answerCount(), 1);
}

// --- Whole dates ---------------------------------------------------------------------------------

namespace {
struct Date {
    const char* answers;  // R right, W wrong, in order
    double mood, exp;     // before
    const char* grade;
    double moodAfter, expAfter;
    const char* rungAfter;
    std::vector<std::string> levelUps;
};
const Date kDates[] = {
    {"RWR", 50, 1000, "B", 60, 1170, "new friend", {}},
    {"RRR", 80, 100, "A", 100, 400, "stranger", {}},  // mood stops at its ceiling
    {"WWW", 20, 50, "F", 5, 10, "stranger", {}},      // both floors
    // A promotion with its badge, then a fall back without one.
    {"WRW", 50, 450, "C", 40, 490, "stranger", {"levelup:new friend"}},
    // A promotion on the last answer comes before the grade.
    {"WRR", 50, 420, "B", 60, 590, "new friend", {"levelup:new friend"}},
};
}  // namespace

class WholeDates : public ::testing::TestWithParam<Date> {};

TEST_P(WholeDates, GradeByRightAnswersWithTheBadgesAtEachTap) {
    const Date& c = GetParam();
    QuizGame f(Saved{{"moodLevel.data", suzu::numberText(c.mood)}, {"exp.data", suzu::numberText(c.exp)}});
    f.startDate();
    std::vector<std::string> shown;  // the level-up and grade badges of the whole date
    for (size_t i = 0; i < 3; ++i) {
        const bool right = c.answers[i] == 'R';
        EXPECT_EQ(f.box().quiz().answerCount(), static_cast<int>(i));
        f.app().clearEvents();
        const char* button = right ? "correctAnswerButton" : kButtons.at(1 + i);
        const suzu::platform::Point at = f.app().sim().centreOf(button);
        f.app().tap(at.x, at.y);
        const auto badges = f.app().events("badge");
        ASSERT_GE(badges.size(), 2U);
        EXPECT_EQ(badges[0]["kind"], "moodLevel");
        EXPECT_EQ(badges[0]["text"], right ? "10" : "-10");
        EXPECT_EQ(badges[0]["x"], at.x);
        EXPECT_EQ(badges[0]["y"], at.y);
        EXPECT_EQ(badges[1]["kind"], "exp");
        EXPECT_EQ(badges[1]["text"], right ? "100" : "-30");
        EXPECT_EQ(badges[1]["y"], at.y + 35);
        for (const auto& b : badges)
            if (b["kind"] == "levelup" || b["kind"] == "date")
                shown.push_back(std::string(b["kind"]) + ":" + std::string(b["text"]));
        // The next question is said at once; after the last one the grade comes instead.
        EXPECT_EQ(f.app().events("say").size(), i < 2 ? 1U : 0U);
        if (i < 2) {
            f.app().wait(600);
            EXPECT_DOUBLE_EQ(f.boxAlpha(), 1) << "the fade-in took over from the fade-out";
            EXPECT_TRUE(f.pet().isTalking);
            EXPECT_TRUE(f.shown("correctAnswerButton")) << "the buttons stay between questions";
        }
    }
    std::vector<std::string> expected = c.levelUps;
    expected.push_back(std::string("date:") + c.grade);
    EXPECT_EQ(shown, expected);
    EXPECT_DOUBLE_EQ(f.pet().moodLevel, c.moodAfter);
    EXPECT_DOUBLE_EQ(f.pet().exp, c.expAfter);
    EXPECT_EQ(f.pet().relationship, c.rungAfter);

    // Back to normal: counters reset, answers hidden, the toolbar back and the figure up.
    EXPECT_EQ(f.box().quiz().answerCount(), 0);
    EXPECT_EQ(f.box().quiz().correctCount(), 0);
    EXPECT_EQ(f.pet().touchMode, "normal");
    EXPECT_FALSE(f.pet().isTalking);
    for (const char* name :
         {"answerBubble", "correctAnswerButton", "wrongAnswerButtonA", "wrongAnswerButtonB", "wrongAnswerButtonC"})
        EXPECT_FALSE(f.shown(name)) << name;
    EXPECT_TRUE(f.shown("toolbarGroup"));
    EXPECT_TRUE(f.shown("sideButtonGroup"));
    EXPECT_DOUBLE_EQ(f.app().engine().findAny("figureGroup")->y, -30);
    f.app().wait(600);
    EXPECT_DOUBLE_EQ(f.boxAlpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, WholeDates, ::testing::ValuesIn(kDates),
                         [](const ::testing::TestParamInfo<Date>& row) { return std::string(row.param.answers); });

TEST(Quiz, AnAnswerCountsOnTheReleaseAndTheTouchNeverReachesPetting) {
    QuizGame f;
    f.startDate();
    const suzu::platform::Point at = f.app().sim().centreOf("correctAnswerButton");
    f.app().press(at.x, at.y);
    f.app().frames(30);
    EXPECT_TRUE(f.app().events("badge").empty());
    EXPECT_EQ(f.box().quiz().answerCount(), 0);
    EXPECT_FALSE(f.pet().onPress) << "petting did not see the press";
    f.app().release(at.x, at.y);
    EXPECT_EQ(f.box().quiz().correctCount(), 1);
    EXPECT_EQ(f.box().quiz().answerCount(), 1);
}

// A new question replaces the text at once and the box dips by one frame only, so the player sees
// what a tap during the fade-in answers: it counts like any other, a quick second tap included.
// Once the new answers have settled under the finger (the quick-repeat rule), well before the fade-in
// of 500 ms ends.
TEST(Quiz, TapsDuringTheNextQuestionsFadeInAnswerIt) {
    QuizGame f;
    f.startDate();
    f.app().tap("correctAnswerButton");
    f.app().wait(suzu::platform::quickRepeatMs);
    ASSERT_LT(f.box().group().alpha, 1) << "still fading in";
    f.app().tap("correctAnswerButton");
    EXPECT_EQ(f.box().quiz().answerCount(), 2);
    EXPECT_EQ(f.box().quiz().correctCount(), 2);
    f.app().wait(suzu::platform::quickRepeatMs);
    f.app().tap("wrongAnswerButtonC");
    EXPECT_EQ(f.badges("date"), std::vector<std::string>{"date:B"});
    EXPECT_EQ(f.app().events("say").size(), 3U);
    // The date is over: a fourth tap there reaches no button.
    f.app().clearEvents();
    f.app().tap(90, 400);
    EXPECT_TRUE(f.badges("date").empty());
    EXPECT_EQ(f.box().quiz().answerCount(), 0);
}

// --- Suspend and restart -------------------------------------------------------------------------

TEST(Quiz, ASuspendDuringAQuestionSaysTheGreetingOverItAndTheButtonsStillWork) {
    QuizGame f;
    f.startDate();
    const int question = f.lastSaid();
    const std::string questionText = f.lineText();
    f.app().wait(600);
    f.app().sim().suspend();
    f.app().sim().resume();
    EXPECT_EQ(f.lastSaid(), suzu::startLine);
    EXPECT_EQ(f.lineText(), f.box().tables().lineTexts.at(suzu::startLine)) << "line 191 replaces the question";
    for (const char* name : kButtons) EXPECT_TRUE(f.shown(name)) << name;
    EXPECT_TRUE(f.shown("answerBubble"));

    // When its time is over the bubble gives the question back, still up and waiting.
    f.app().wait(f.box().tables().lineDurations.at(suzu::startLine) + 700);
    EXPECT_EQ(f.lineText(), questionText);
    EXPECT_DOUBLE_EQ(f.boxAlpha(), 1);
    EXPECT_TRUE(f.pet().isTalking);
    EXPECT_EQ(f.lastSaid(), suzu::startLine);
    EXPECT_EQ(question, f.box().questionShown());

    f.app().tap("correctAnswerButton");
    EXPECT_EQ(f.badges("moodLevel"), std::vector<std::string>{"moodLevel:10"});
    EXPECT_EQ(f.box().quiz().answerCount(), 1);
    EXPECT_TRUE(f.shown("correctAnswerButton"));
}

TEST(Quiz, TheGreetingsTimerNeverHidesTheNextQuestion) {
    QuizGame f;
    f.startDate();
    f.app().sim().suspend();
    f.app().sim().resume();
    f.app().wait(300);
    f.app().tap("correctAnswerButton");  // the next question, with the greeting's timer still running
    const int next = f.lastSaid();
    f.app().wait(f.box().tables().lineDurations.at(suzu::startLine) + 700);
    EXPECT_DOUBLE_EQ(f.boxAlpha(), 1);
    EXPECT_TRUE(f.pet().isTalking);
    EXPECT_EQ(f.lineText(), f.box().tables().lineTexts.at(next));
    EXPECT_TRUE(f.shown("wrongAnswerButtonB"));
}

TEST(Quiz, ADateCutShortByARestartIsLostButWhatItSpentStaysSpent) {
    QuizGame f(Saved{{"money.data", "30"}});
    f.app().tap("dateButton");
    f.app().wait(400);
    f.app().tap("place:cakeshop");
    f.app().wait(1100);
    ASSERT_TRUE(f.shown("correctAnswerButton"));
    f.app().tap("correctAnswerButton");
    f.app().relaunch();
    f.app().wait(500);
    EXPECT_EQ(f.pet().touchMode, "normal");
    EXPECT_FALSE(f.shown("correctAnswerButton"));
    EXPECT_TRUE(f.shown("toolbarGroup"));
    EXPECT_EQ(f.box().quiz().answerCount(), 0);
    EXPECT_EQ(f.saved("money.data"), "24");
    EXPECT_EQ(f.saved("cakeshopCanGo.data"), "1");
}

// --- Answers fit their buttons -------------------------------------------------------------------

class AnswerButtons : public ::testing::TestWithParam<suzu::Language> {};

TEST_P(AnswerButtons, EveryAnswerFitsItsButtonInTheLanguagesGlyphForms) {
    const suzu::Language& language = GetParam();
    QuizGame f(Saved{{"language.data", std::string(language.key)}});
    ASSERT_GT(f.app().engine().measureText("Ramen", DialogueBox::answerTextSize, std::string(language.fontLang)), 0)
        << "no system font for " << language.key;
    for (int n = suzu::firstQuestion; n <= suzu::lastQuestion; ++n) {
        f.box().talk(n);
        for (suzu::platform::Group* button : f.box().answerButtons()) {
            const auto& text = dynamic_cast<const suzu::platform::Text&>(*button->children().at(1));
            EXPECT_EQ(text.lang(), language.fontLang);
            const double drawn = f.app().engine().measureText(text.text(), text.size(), text.lang()) * text.xScale;
            EXPECT_LE(drawn, DialogueBox::answerTextRoom) << "question " << n << " \"" << text.text() << "\"";
            EXPECT_GT(drawn, 0) << "question " << n;
        }
    }
}

// A table whose right answer is far too long for its button, on a scratch asset root.
TEST(QuizAnswers, AnAnswerTooLongForItsButtonIsDrawnSmallerUntilItFits) {
    suzu::platform::headless::TempDir root("suzu-quiz-long-answer");
    std::filesystem::create_directories(root.path() / "data" / "lines");
    std::ifstream in(std::filesystem::path(SUZU_SOURCE_DIR) / "data" / "lines" / "english.json");
    nlohmann::json table = nlohmann::json::parse(in);
    table["answers"]["170"] = "A right answer that goes on and on, far past the edge of its little button";
    std::ofstream(root.path() / "data" / "lines" / "english.json") << table.dump();

    suzu::platform::headless::SimOptions options;
    options.assetRoot = root.path();
    suzu::test::HeadlessApp app({}, options);
    suzu::Services services(app.engine());
    DialogueBox box(services);
    box.init("english");
    box.talk(170);
    const auto& text = dynamic_cast<const suzu::platform::Text&>(*box.answerButtons()[0]->children().at(1));
    ASSERT_GT(text.width(), DialogueBox::answerTextRoom);
    EXPECT_LT(text.xScale, 1);
    EXPECT_DOUBLE_EQ(text.yScale, text.xScale);
    EXPECT_NEAR(text.width() * text.xScale, DialogueBox::answerTextRoom, 1e-9);
    // A short one on the next question is drawn at its full size again.
    box.talk(171);
    EXPECT_DOUBLE_EQ(text.xScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, AnswerButtons, ::testing::ValuesIn(suzu::gameLanguages),
                         [](const ::testing::TestParamInfo<suzu::Language>& row) {
                             return std::string(row.param.key);
                         });
