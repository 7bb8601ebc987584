// Where text may break between lines: spaces, either side of a CJK character, and the line-start and
// line-end prohibitions of Japanese, Chinese and Korean (kinsoku). Depends on the standard library only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace suzu::platform {

// Whether a line may end after `before` and the next begin with `after`. Never before a space (the
// spaces stay at the end of the line and are dropped there), never before a closing bracket or
// quote, a comma or full stop, small kana, the long-vowel mark or an iteration mark, never after an
// opening bracket or quote, never between two ellipses or dashes; otherwise after a space and on
// either side of a CJK character. Latin words stay whole.
bool mayBreakBetween(char32_t before, char32_t after);

// Breaks text into lines whose `measure` is at most maxWidth (in the measure's unit): at the last
// place mayBreakBetween allows, and inside a run only when the run alone is too wide. "\n" always
// breaks; the spaces at a break and at the end of a paragraph are dropped.
std::vector<std::string> breakLines(std::string_view text, double maxWidth,
                                    const std::function<double(std::string_view)>& measure);

}  // namespace suzu::platform
