// The quick-repeat rule: a control that has just taken the place of another under the same point
// ignores touches for a moment. Depends on nothing; the caller passes the engine time.
#pragma once

#include <limits>

namespace suzu::platform {

// How long a control that has just replaced another under the same point (SELL where MAKE was, the
// next question's answers where the last ones were, the toolbar back where a panel's button was)
// stays deaf, in milliseconds of engine time. The second tap of a quick double tap comes well
// within it; a deliberate new tap comes after it.
inline constexpr double quickRepeatMs = 300;

// One control spot's memory of its last change. A handler asks `settled` before it acts and swallows
// the touch otherwise.
class QuickRepeatGuard {
public:
    // The control under the spot has just changed (or come back).
    void replaced(double nowMs) { changedAt_ = nowMs; }
    // Forget the change: a tap elsewhere in between makes the next one no double tap on this spot.
    void forget() { changedAt_ = kLongAgo; }
    bool settled(double nowMs) const { return nowMs - changedAt_ >= quickRepeatMs; }

private:
    static constexpr double kLongAgo = -std::numeric_limits<double>::infinity();
    double changedAt_ = kLongAgo;
};

}  // namespace suzu::platform
