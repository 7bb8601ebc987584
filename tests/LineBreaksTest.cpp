// The line breaker of the window's alerts: texts and widths to lines, with every glyph one unit wide so
// that the cases read as counts. Depends on render/LineBreaks and the UTF-8 walker.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/LineBreaks.h"
#include "platform/render/Utf8.h"

namespace suzu::platform {
namespace {

struct BreakCase {
    const char* what;
    const char* text;
    double width;  // in glyphs
    std::vector<std::string> lines;
};

double glyphCount(std::string_view text) { return static_cast<double>(codePoints(text).size()); }

TEST(LineBreaksTest, KeepsPunctuationOffTheWrongEndOfALineAndLatinWordsWhole) {
    const std::vector<BreakCase> cases = {
        // The date menu's refusal in Japanese: "、" would begin the second line.
        {"ja comma carries the character before it",
         "関係が「恋人」以上になると、ここですずとデートできます。",
         13,
         {"関係が「恋人」以上になる", "と、ここですずとデートでき", "ます。"}},
        {"ja opening bracket goes down with its word", "関係が「恋人」以上", 4, {"関係が", "「恋人」", "以上"}},
        {"ja small kana never begins a line", "今ちょっと", 3, {"今", "ちょっ", "と"}},
        {"ja long-vowel mark never begins a line", "コーヒー", 3, {"コー", "ヒー"}},
        {"ja ellipsis stays in one piece", "あ……", 2, {"あ", "……"}},
        {"zh full stop never begins a line", "鈴鈴約會。", 4, {"鈴鈴約", "會。"}},
        {"zh title marks stay with the title", "《紅樓夢》很好", 4, {"《紅樓", "夢》很好"}},
        {"zh full-width comma never begins a line", "等級，才能", 2, {"等", "級，", "才能"}},
        {"ko bracket never ends a line", "가나(다라)", 3, {"가나", "(다", "라)"}},
        {"ko breaks at spaces, and no full stop begins a line",
         "데이트할 수 있어요.",
         4,
         {"데이트할", "수 있어", "요."}},
        {"en words stay whole",
         "You have to reach Lover to date Suzu here.",
         12,
         {"You have to", "reach Lover", "to date Suzu", "here."}},
        {"en the spaces of a break begin no line", "ab   cd", 2, {"ab", "cd"}},
        // A message ending in a space that would overflow: the space makes no empty last line.
        {"en the spaces at the end make no line", "ab cd  ", 5, {"ab cd"}},
        {"en the spaces at the end of a paragraph are dropped", "ab \ncd", 10, {"ab", "cd"}},
        {"en a word wider than the line breaks where it overflows", "abcdefgh", 3, {"abc", "def", "gh"}},
        {"newlines always break, an empty paragraph is an empty line", "a\n\nb", 10, {"a", "", "b"}},
        {"no room at all still gives one glyph a line", "あい", 0, {"あ", "い"}},
    };
    for (const BreakCase& c : cases) {
        EXPECT_EQ(breakLines(c.text, c.width, glyphCount), c.lines) << c.what;
    }
}

}  // namespace
}  // namespace suzu::platform
