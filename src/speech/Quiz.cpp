// The date quiz's questions, answers and grade. Depends on the scene services (setTalking,
// popupPlus, popupMinus, disappear, setTouchMode, popupDate), the dialogue box and LineTables.
#include "speech/Quiz.h"

#include "speech/LineTables.h"
#include "speech/dialogues.h"

namespace suzu {

void Quiz::askQuestion() {
    if (services_.petState.isTalking) return;
    services_.setTalking(true);
    platform::Engine& engine = services_.engine;
    // Whole seconds: a question asked in the same second as the one before repeats it, layout and all.
    engine.random().reseed(static_cast<std::uint64_t>(engine.wallClock()));
    box_.talk(static_cast<int>(engine.random().range(firstQuestion, lastQuestion)));
}

void Quiz::answer(bool right, double x, double y) {
    if (right) {
        services_.popupPlus(quizRewards.moodBonus, quizRewards.expBonus, x, y);
        services_.disappear();
        ++correctCount_;
    } else {
        services_.popupMinus(quizRewards.moodPenalty, quizRewards.expPenalty, x, y);
        services_.disappear();
    }
    continueDate();
}

void Quiz::continueDate() {
    if (answerCount_ < questionsPerDate - 1) {
        // Its fade-in takes over from the fade-out just started, so the box stays up.
        askQuestion();
        ++answerCount_;
        return;
    }
    services_.setTouchMode("normal");
    services_.popupDate(quizGrades[static_cast<size_t>(correctCount_)]);
    answerCount_ = 0;
    correctCount_ = 0;
    box_.hideAnswers();
}

}  // namespace suzu
