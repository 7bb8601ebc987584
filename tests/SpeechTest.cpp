// The dialogue box and petting: what a tap says and rewards, what silences her, the timing of a
// line on the virtual clock, the greeting line and the talking flag, and the voice file paths.
// Depends on the game on the headless backend (GameFixture).
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "speech/dialogues.h"

using suzu::test::GameFixture;
using suzu::test::Saved;

namespace {

// A game that has had time to finish its greeting line, with nothing said since.
struct Quiet : GameFixture {
    explicit Quiet(std::map<std::string, std::string> saved = {}) : GameFixture(std::move(saved)) {
        app().wait(20'000);
        app().clearEvents();
    }
    double boxAlpha() { return app().engine().findAny("dialogueBox")->alpha; }
};

}  // namespace

TEST(Petting, ATapWhileSheIsSilentSaysALineAndRewards) {
    Quiet f(Saved{{"moodLevel.data", "50"}, {"exp.data", "100"}});
    f.app().tap(100, 300);
    const auto says = f.app().events("say");
    ASSERT_EQ(says.size(), 1U);
    const int line = says[0]["line"];
    EXPECT_TRUE(line < 170 || line > 190);
    const auto sounds = f.app().events("sound");
    ASSERT_EQ(sounds.size(), 1U);
    EXPECT_EQ(sounds[0]["path"], "sounds/android/english" + std::to_string(line) + ".ogg");
    const auto badges = f.app().events("badge");
    ASSERT_EQ(badges.size(), 2U);
    EXPECT_EQ(badges[0]["kind"], "moodLevel");
    EXPECT_EQ(badges[0]["text"], "+5");
    EXPECT_EQ(badges[0]["x"], 100);
    EXPECT_EQ(badges[0]["y"], 300);
    EXPECT_EQ(badges[1]["kind"], "exp");
    EXPECT_EQ(badges[1]["text"], "+2");
    EXPECT_EQ(badges[1]["y"], 335);
    EXPECT_DOUBLE_EQ(f.pet().moodLevel, 55);
    EXPECT_DOUBLE_EQ(f.pet().exp, 102);
    EXPECT_TRUE(f.pet().isTalking);
}

TEST(Petting, NoLineWhileSheSpeaksInADateOrWithAMenuOpen) {
    const struct {
        const char* name;
        void (*prepare)(Quiet&);
    } cases[] = {
        {"speaking", [](Quiet& f) { f.app().tap(100, 300); }},
        {"date", [](Quiet& f) { f.services().setTouchMode("date"); }},
        {"menu", [](Quiet& f) { f.app().tap("giftButton"); }},
    };
    for (const auto& c : cases) {
        Quiet f;
        c.prepare(f);
        f.app().clearEvents();
        const double mood = f.pet().moodLevel;
        f.app().tap(160, 300);
        EXPECT_TRUE(f.app().events("say").empty()) << c.name;
        EXPECT_TRUE(f.app().events("badge").empty()) << c.name;
        EXPECT_DOUBLE_EQ(f.pet().moodLevel, mood) << c.name;
    }
}

TEST(Petting, TheRewardAtTheTopOfMoodAndTheFirstPromotion) {
    Quiet f(Saved{{"moodLevel.data", "98"}, {"exp.data", "498"}});
    f.app().tap(100, 300);
    EXPECT_DOUBLE_EQ(f.pet().moodLevel, 100);
    EXPECT_EQ(f.pet().mood, "good");
    EXPECT_DOUBLE_EQ(f.pet().exp, 500);
    EXPECT_EQ(f.pet().relationship, "new friend");
    const auto badges = f.app().events("badge");
    ASSERT_EQ(badges.size(), 3U);
    EXPECT_EQ(badges[2]["kind"], "levelup");
    EXPECT_EQ(badges[2]["text"], "new friend");
}

TEST(Petting, TheLineIsChosenByTheStateBeforeTheReward) {
    // At mood 38 the label is "bad"; the reward lifts it to 43 and "normal" only after the choice.
    // Lines 11 to 17 need "normal" and line 19 needs "bad": over many taps none of the former come.
    Quiet f(Saved{{"moodLevel.data", "38"}});
    for (int i = 0; i < 40; ++i) {
        f.pet().moodLevel = 38;
        f.pet().mood = "bad";
        f.pet().isTalking = false;
        f.app().sim().setClock(1'700'000'000 + i);
        f.app().tap(100, 300);
        const int line = f.app().events("say").back()["line"];
        EXPECT_FALSE(line >= 11 && line <= 17) << line;
        EXPECT_EQ(f.pet().mood, "normal");
    }
}

TEST(Speech, ALineFadesInStaysAndHidesAtItsDisplayTime) {
    Quiet f;
    const int line = 12;
    const double ms = f.game().dialogueBox->tables().lineDurations.at(line);
    f.services().setTalking(true);
    f.game().dialogueBox->talk(line);
    f.app().wait(250);
    EXPECT_GT(f.boxAlpha(), 0.3);
    EXPECT_LT(f.boxAlpha(), 0.7);
    f.app().wait(300);
    EXPECT_DOUBLE_EQ(f.boxAlpha(), 1);
    f.app().wait(ms - 600);
    EXPECT_TRUE(f.pet().isTalking);
    f.app().wait(100);  // the hide timer has fired: talking is over at the start of the fade
    EXPECT_FALSE(f.pet().isTalking);
    EXPECT_GT(f.boxAlpha(), 0.5);
    f.app().wait(500);
    EXPECT_DOUBLE_EQ(f.boxAlpha(), 0);
}

TEST(Speech, TheGreetingDoesNotSetTalkingButItsTimerClearsIt) {
    Quiet f;
    f.game().dialogueBox->talk(191);
    EXPECT_FALSE(f.pet().isTalking);
    f.pet().isTalking = true;  // a stroke during it would start another line at once
    f.app().wait(f.game().dialogueBox->tables().lineDurations.at(191) + 20);
    EXPECT_FALSE(f.pet().isTalking);
}

TEST(Speech, AQuestionStaysUpWithItsAnswers) {
    Quiet f;
    f.services().setTalking(true);
    f.game().dialogueBox->talk(170);
    f.app().wait(60'000);
    EXPECT_TRUE(f.pet().isTalking);
    EXPECT_DOUBLE_EQ(f.boxAlpha(), 1);
    auto state = f.app().state();
    const auto& visible = state["visible"];
    for (const char* name :
         {"answerBubble", "correctAnswerButton", "wrongAnswerButtonA", "wrongAnswerButtonB", "wrongAnswerButtonC"})
        EXPECT_NE(std::find(visible.begin(), visible.end(), name), visible.end()) << name;
}

TEST(Speech, LongLinesAreDrawnSmaller) {
    Quiet f;
    const auto* text = f.app().engine().findAny("lineText");
    f.game().dialogueBox->talk(45);
    EXPECT_DOUBLE_EQ(text->xScale, 0.8);
    f.game().dialogueBox->talk(44);
    EXPECT_DOUBLE_EQ(text->xScale, 1);
}

TEST(Speech, VoicePathsByPlatformAndLanguage) {
    const struct {
        const char* language;
        int line;
        bool ios;
        const char* path;
    } cases[] = {
        {"english", 12, false, "sounds/android/english12.ogg"},
        {"english", 12, true, "sounds/iphone/english12.wav"},
        {"japanese", 12, false, "sounds/android/english12.ogg"},
        {"japanese", 211, true, "sounds/iphone/english211.wav"},
        {"korean", 1, false, "sounds/android/korean1.ogg"},
        {"chinese", 191, true, "sounds/iphone/chinese191.wav"},
        {"cantonese", 45, false, "sounds/android/cantonese45.ogg"},
    };
    for (const auto& c : cases) EXPECT_EQ(suzu::DialogueBox::voicePath(c.language, c.line, c.ios), c.path);
}

TEST(Speech, InitSwitchesTheTablesAndTheVoice) {
    Quiet f;
    auto& box = *f.game().dialogueBox;
    box.init("korean");
    box.talk(12);
    EXPECT_EQ(f.app().events("say").back()["language"], "korean");
    EXPECT_EQ(f.app().events("sound").back()["path"], "sounds/android/korean12.ogg");
    box.init("japanese");
    box.talk(12);
    EXPECT_EQ(f.app().events("say").back()["language"], "japanese");
    EXPECT_EQ(f.app().events("sound").back()["path"], "sounds/android/english12.ogg");
    box.init("klingon");  // keeps the Japanese tables
    box.talk(12);
    EXPECT_EQ(f.app().events("say").back()["language"], "japanese");
}

TEST(Speech, AnUnknownSavedLanguageSpeaksEnglishAndNeverSticksTalking) {
    Quiet f(Saved{{"language.data", "klingon"}});
    f.app().tap(160, 300);
    const auto says = f.app().events("say");
    ASSERT_EQ(says.size(), 1U);
    EXPECT_EQ(says[0]["language"], "english");
    f.app().wait(20'000);
    EXPECT_FALSE(f.pet().isTalking);
    f.app().clearEvents();
    f.app().tap(160, 300);
    EXPECT_EQ(f.app().events("say").size(), 1U);
}

// A language file that holds no key (a line end after "english", a word from elsewhere, nothing) gives
// English texts, and so the English voice: the start line and a stroked line must both be found.
TEST(Speech, AnUnknownSavedLanguageSpeaksWithTheEnglishVoice) {
    for (const char* saved : {"english\n", "klingon", "", "Korean"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(saved)));
        GameFixture f(Saved{{"language.data", saved}});
        f.app().wait(20'000);
        f.app().tap(160, 300);
        const auto says = f.app().events("say");
        const auto sounds = f.app().events("sound");
        ASSERT_EQ(says.size(), 2U);
        ASSERT_EQ(sounds.size(), 2U);
        for (size_t i = 0; i < says.size(); ++i) {
            const int line = says[i]["line"];
            EXPECT_EQ(says[i]["language"], "english");
            EXPECT_EQ(sounds[i]["path"], "sounds/android/english" + std::to_string(line) + ".ogg");
        }
        EXPECT_EQ(says[0]["line"], 191);
    }
}
