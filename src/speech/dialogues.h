// The dialogue box: the speech bubble with one line of text, the hidden answer bubble and four answer
// buttons; says numbered lines with voice, lip-sync and fades, in the language of its last init.
// Depends on the scene services (speak, isIOS), the line tables and the date quiz it holds.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/QuickRepeat.h"
#include "scene/Services.h"
#include "speech/LineTables.h"
#include "speech/Quiz.h"

namespace suzu {

class DialogueBox {
public:
    explicit DialogueBox(Services& services);  // the module's `new`: the box at opacity 0
    // Sets the voice language for playSound and fills the tables of the five known languages; any
    // other value keeps the tables it had.
    void init(const std::string& language);
    void talk(int line);
    void playSound(int line);  // the line's voice in the language of the last init
    void disappear();          // fades out and clears isTalking
    platform::Group& group() { return *group_; }
    const LineTables& tables() const { return tables_; }
    // The voice of a line: "sounds/iphone/LANGn.wav" on iOS, else "sounds/android/LANGn.ogg";
    // Japanese, and any key that is no language, is spoken with the English recordings.
    static std::string voicePath(const std::string& language, int line, bool ios);

    platform::Group* answerBubbleGroup() { return answers_; }
    // The four answer buttons: correct, wrong A, B, C.
    std::array<platform::Group*, 4> answerButtons() const { return buttons_; }
    void hideAnswers();  // the answer bubble and buttons, when a date ends
    Quiz& quiz() { return quiz_; }
    const Quiz& quiz() const { return quiz_; }
    // The question whose answers are up, or 0.
    int questionShown() const { return question_; }

    // Top-left corners of the answer slots (AnswerSlot order), in screen points.
    static constexpr std::array<platform::Point, 4> answerSlots = {{{17, 388}, {163, 388}, {17, 424}, {163, 424}}};
    static constexpr double answerButtonWidth = 140;
    static constexpr double answerButtonHeight = 30;
    static constexpr double answerTextSize = 11;
    // Width an answer may take on its button: 5 points of margin each side.
    static constexpr double answerTextRoom = answerButtonWidth - 2 * 5;

private:
    void fadeTo(double alpha, bool clearTalking);
    void keepVoices();
    void showAnswers(int line);
    void showLineText(int line);
    void lineTimeOver();

    Services& services_;
    platform::Group* group_ = nullptr;
    platform::Image* bubble_ = nullptr;
    platform::Text* lineText_ = nullptr;
    platform::Group* answers_ = nullptr;
    platform::Image* answerBubble_ = nullptr;
    std::array<platform::Group*, 4> buttons_{};
    std::array<platform::Text*, 4> buttonTexts_{};
    // The next question's answers take the place of the last ones under the finger: the quick-repeat
    // rule keeps the second tap of a double tap from answering it.
    platform::QuickRepeatGuard answersGuard_;
    LineTables tables_;
    std::string tablesLanguage_{gameLanguages[0].key};
    std::string voiceLanguage_{gameLanguages[0].key};
    int question_ = 0;
    Quiz quiz_{services_, *this};
};

}  // namespace suzu
