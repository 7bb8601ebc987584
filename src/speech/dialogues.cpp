// The dialogue box: bubble, line text, answer buttons, the line tables of one language, the voice
// player, fades that take over each other, the hide timer and the talking flag, and the answer
// buttons' touches, handed to the date quiz. Depends on the scene services, the language table,
// LineTables and Quiz; reads data/lines/ through the engine.
#include "speech/dialogues.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/TouchAreas.h"
#include "scene/Languages.h"
#include "scene/config.h"

namespace suzu {

namespace {

constexpr double kFadeMs = 500;
constexpr double kBubbleY = 58;              // centre of the speech bubble, across the top
constexpr double kAnswerBubbleY = 480 - 58;  // and of the answer bubble, across the bottom
constexpr double kButtonW = DialogueBox::answerButtonWidth;
constexpr double kButtonH = DialogueBox::answerButtonHeight;
constexpr std::array<const char*, 4> kButtonNames = {"correctAnswerButton", "wrongAnswerButtonA", "wrongAnswerButtonB",
                                                     "wrongAnswerButtonC"};

}  // namespace

std::string DialogueBox::voicePath(const std::string& language, int line, bool ios) {
    // An unknown key, as from a damaged language file, speaks English like its texts.
    const std::string voice(languageFor(language).voice);
    return ios ? "sounds/iphone/" + voice + std::to_string(line) + ".wav"
               : "sounds/android/" + voice + std::to_string(line) + ".ogg";
}

DialogueBox::DialogueBox(Services& services) : services_(services) {
    platform::Engine& engine = services.engine;
    group_ = &engine.stage().addGroup();
    group_->name = "dialogueBox";
    group_->alpha = 0;
    bubble_ = &group_->addImage("images/girlBubble.png", 315, 99);
    bubble_->name = "speechBubble";
    bubble_->x = config::centreX;
    bubble_->y = kBubbleY;
    lineText_ = &group_->addText("", 12, textLangFor(tablesLanguage_));
    lineText_->name = "lineText";
    lineText_->color = {0.32, 0.18, 0.22};
    lineText_->x = config::centreX;
    lineText_->y = kBubbleY - 4;

    answers_ = &group_->addGroup();
    answers_->name = "answerGroup";
    answers_->visible = false;
    answerBubble_ = &answers_->addImage("images/girlBubble.png", 315, 99);
    answerBubble_->name = "answerBubble";
    answerBubble_->xScale = -1;  // the same bubble, mirrored left to right
    answerBubble_->x = config::centreX;
    answerBubble_->y = kAnswerBubbleY;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        platform::Group& button = answers_->addGroup();
        button.name = kButtonNames[i];
        platform::Rect& back = button.addRect(kButtonW, kButtonH);
        back.anchorX = 0;  // the button's position is its top-left corner
        back.anchorY = 0;
        back.fill = {1.0, 0.93, 0.95};
        platform::Text& text = button.addText("", answerTextSize, textLangFor(tablesLanguage_));
        text.name = std::string(kButtonNames[i]) + ":text";  // so that the simulator reports the answers
        text.color = {0.35, 0.2, 0.25};
        text.x = kButtonW / 2;
        text.y = kButtonH / 2;
        // Only the release answers; the touch is taken either way, so it never reaches petting.
        const bool right = i == 0;
        button.onTouch = [this, right](const platform::Touch& t) {
            if (t.phase == platform::TouchPhase::Release && answersGuard_.settled(services_.engine.now()))
                quiz_.answer(right, t.x, t.y);
            return true;
        };
        buttons_[i] = &button;
        buttonTexts_[i] = &text;
    }
}

void DialogueBox::init(const std::string& language) {
    voiceLanguage_ = language;
    keepVoices();
    if (!isLanguageKey(language)) {
        // Any other value keeps the tables it has; a box that has none yet speaks English, so that a
        // damaged language file never leaves her mute with the talking flag stuck.
        if (tables_.lineTexts.empty()) {
            tablesLanguage_ = std::string(gameLanguages[0].key);
            tables_ = loadLineTables(services_.engine, "data/lines/" + tablesLanguage_ + ".json");
        }
        return;
    }
    tables_ = loadLineTables(services_.engine, "data/lines/" + language + ".json");
    tablesLanguage_ = language;
}

void DialogueBox::playSound(int line) {
    services_.engine.playSound(voicePath(voiceLanguage_, line, services_.isIOS ? services_.isIOS() : false));
}

// Every line's voice in the language, so that a backend that loads over a network has them at hand.
void DialogueBox::keepVoices() {
    const bool ios = services_.isIOS ? services_.isIOS() : false;
    std::vector<std::string> voices;
    voices.reserve(lastLine);
    for (int line = 1; line <= lastLine; ++line) voices.push_back(voicePath(voiceLanguage_, line, ios));
    services_.engine.keepAssets(voices);
}

void DialogueBox::disappear() { fadeTo(0, true); }

void DialogueBox::fadeTo(double alpha, bool clearTalking) {
    if (clearTalking) services_.petState.isTalking = false;
    platform::TweenOptions options;
    options.takeOver = true;  // a new fade takes over from one still running
    services_.engine.tween(*group_, {{platform::Prop::Alpha, alpha}}, kFadeMs, std::move(options));
}

void DialogueBox::talk(int line) {
    const auto text = tables_.lineTexts.find(line);
    if (text == tables_.lineTexts.end()) {  // only 1..211 exist: nothing to say, nothing to wait for
        services_.petState.isTalking = false;
        return;
    }
    const double duration = tables_.lineDurations.at(line);
    playSound(line);
    if (services_.speak) services_.speak(duration, tables_.lineMouthCycles.at(line));

    showLineText(line);
    services_.engine.observe("say", {{"line", line}, {"text", text->second}, {"language", tablesLanguage_}});
    fadeTo(1, false);

    if (!isQuestion(line)) {
        // Not cancelled by a later line: each line's own timer hides the box at its time.
        services_.engine.after(duration, [this] { lineTimeOver(); });
        return;
    }
    question_ = line;
    showAnswers(line);
}

void DialogueBox::showLineText(int line) {
    lineText_->setText(tables_.lineTexts.at(line));
    lineText_->setLang(textLangFor(tablesLanguage_));
    lineText_->xScale = lineText_->yScale = lineScale(line);
}

void DialogueBox::lineTimeOver() {
    // A line said over a question (the greeting at a suspend) gives the bubble back to the question:
    // its answers are still up and waiting, and a faded box would hide the buttons that still work.
    if (question_ != 0) {
        showLineText(question_);
        return;
    }
    fadeTo(0, true);
}

void DialogueBox::hideAnswers() {
    question_ = 0;
    answers_->visible = false;
    for (platform::Group* button : buttons_) button->visible = false;
}

void DialogueBox::showAnswers(int line) {
    const std::string key = std::to_string(line);
    const std::array<std::string, 4> texts = {tables_.answerTexts.at(key), tables_.wrongAnswerTexts.at(key + "a"),
                                              tables_.wrongAnswerTexts.at(key + "b"),
                                              tables_.wrongAnswerTexts.at(key + "c")};
    if (answers_->visible) answersGuard_.replaced(services_.engine.now());
    answers_->visible = true;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        platform::Text& text = *buttonTexts_[i];
        text.setText(texts[i]);
        text.setLang(textLangFor(tablesLanguage_));
        // Measured in the language's own glyph forms; a long answer is drawn smaller, never cut.
        text.fitTo(answerTextRoom);
        buttons_[i]->visible = true;
    }
    // Drawn after the question, with no reseed in between.
    const auto layout =
        static_cast<size_t>(services_.engine.random().range(1, static_cast<std::int64_t>(quizLayouts.size())) - 1);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const platform::Point slot = answerSlots[static_cast<size_t>(quizLayouts[layout][i])];
        buttons_[i]->x = slot.x;
        buttons_[i]->y = slot.y;
    }
    platform::spreadTouchAreas(*answers_);  // the slots are 6 points apart: each button takes half the gap
}

}  // namespace suzu
