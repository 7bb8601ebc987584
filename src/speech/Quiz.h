// The date quiz: asking a question, the rewards of right and wrong answers, the two counters of a
// date and its grade after the third answer. Depends on the scene services and the dialogue box.
#pragma once

#include <array>
#include <cstddef>

#include "scene/Services.h"

namespace suzu {

class DialogueBox;

// Mood and experience an answer adds; the penalties are negative, so they take away.
struct QuizRewards {
    double moodBonus, expBonus, moodPenalty, expPenalty;
};
inline constexpr QuizRewards quizRewards{10, 100, -10, -30};

inline constexpr int questionsPerDate = 3;
// The grade of a date by its right answers, none to all three.
inline constexpr std::array<const char*, questionsPerDate + 1> quizGrades = {"F", "C", "B", "A"};

// The four slots of the two-by-two answer block over the answer bubble.
enum class AnswerSlot : std::size_t { TopLeft, TopRight, BottomLeft, BottomRight };

// One layout per question, drawn in 1..4: the slot of the right answer, then of wrong answers A, B
// and C. The right answer takes each slot once; the wrong ones keep their arrangement per layout.
inline constexpr std::array<std::array<AnswerSlot, 4>, 4> quizLayouts = {{
    {AnswerSlot::TopLeft, AnswerSlot::TopRight, AnswerSlot::BottomLeft, AnswerSlot::BottomRight},
    {AnswerSlot::TopRight, AnswerSlot::TopLeft, AnswerSlot::BottomLeft, AnswerSlot::BottomRight},
    {AnswerSlot::BottomLeft, AnswerSlot::TopRight, AnswerSlot::TopLeft, AnswerSlot::BottomRight},
    {AnswerSlot::BottomRight, AnswerSlot::BottomLeft, AnswerSlot::TopRight, AnswerSlot::TopLeft},
}};

class Quiz {
public:
    Quiz(Services& services, DialogueBox& box) : services_(services), box_(box) {}

    // The scene service: unless she is talking, reseeds the shared generator with the wall clock
    // and says a question drawn in the question range; the box then draws its layout.
    void askQuestion();
    // A release on an answer button at (x, y): the right one or one of the three wrong ones.
    void answer(bool right, double x, double y);

    int answerCount() const { return answerCount_; }    // answers of this date before the one handled
    int correctCount() const { return correctCount_; }  // right answers of this date so far

private:
    void continueDate();

    Services& services_;
    DialogueBox& box_;
    int answerCount_ = 0;
    int correctCount_ = 0;
};

}  // namespace suzu
