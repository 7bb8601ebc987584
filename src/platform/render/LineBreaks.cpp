// The line breaker of text the game lays out itself (the window's alerts), with the CJK prohibitions.
// Depends on the UTF-8 walker only.
#include "platform/render/LineBreaks.h"

#include "platform/render/Utf8.h"

namespace suzu::platform {

namespace {

// Must not begin a line: closing brackets and quotes, commas, stops, marks that lean on the character
// before them (small kana, the long-vowel mark, iteration marks), and their full- and half-width forms.
constexpr std::u32string_view kNoLineStart =
    U")]},.!?:;%"
    U"\u2019\u201D\u2030\u2032\u2033\u2103\u00B0"  // ’ ” ‰ ′ ″ ℃ °
    U"、。〉》」』】〕〗〙〟〜〻・ー゠ゝゞヽヾ々"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"！），．：；？］｝｠％"
    U"｡｣､･ｧｨｩｪｫｬｭｮｯｰ"
    U"\uFE50\uFE51\uFE52\uFE54\uFE55\uFE56\uFE57";  // small comma, ideographic comma, full stop, ; : ? !

// Must not end a line: opening brackets and quotes.
constexpr std::u32string_view kNoLineEnd =
    U"([{"
    U"\u2018\u201C"  // ‘ “
    U"〈《「『【〔〖〘〝"
    U"（［｛｟｢";

// Never split from each other: "……", "——".
constexpr std::u32string_view kInseparable = U"\u2014\u2025\u2026\u2E3A\u2E3B";

bool among(std::u32string_view set, char32_t cp) { return set.find(cp) != std::u32string_view::npos; }

// CJK ideographs, kana, Hangul, their punctuation and full-width forms: a line may break on either side.
bool isCjk(char32_t cp) { return cp >= 0x2E80; }

void breakParagraph(std::string_view paragraph, double maxWidth, const std::function<double(std::string_view)>& measure,
                    std::vector<std::string>& out) {
    std::string line;
    size_t breakAt = std::string::npos;  // the last place `line` may end, in bytes
    char32_t previous = 0;               // the last code point in `line`
    bool broke = false;                  // this paragraph has ended a line
    const auto endLine = [&](std::string head) {
        while (!head.empty() && head.back() == ' ') head.pop_back();
        out.push_back(std::move(head));
        broke = true;
    };
    for (size_t pos = 0; pos < paragraph.size();) {
        const size_t start = pos;
        const char32_t cp = nextCodePoint(paragraph, pos);
        const std::string_view glyph = paragraph.substr(start, pos - start);
        if (cp == U' ' && line.empty() && broke) continue;  // the rest of a break's spaces
        if (!line.empty() && mayBreakBetween(previous, cp)) breakAt = line.size();
        std::string candidate = line + std::string(glyph);
        if (!line.empty() && measure(candidate) > maxWidth) {
            if (cp == U' ') {  // a space that overflows ends the line and vanishes
                endLine(std::move(line));
                line.clear();
                breakAt = std::string::npos;
                continue;
            }
            if (breakAt != std::string::npos && breakAt > 0) {
                endLine(line.substr(0, breakAt));
                line.erase(0, breakAt);
            } else {  // one run wider than the line: it breaks where it overflows
                endLine(std::move(line));
                line.clear();
            }
            breakAt = std::string::npos;
            candidate = line + std::string(glyph);
        }
        line = std::move(candidate);
        previous = cp;
    }
    // The paragraph's last line, its spaces dropped as at a break; none when a space that overflowed
    // ended the one before and nothing followed.
    if (!line.empty() || !broke) endLine(std::move(line));
}

}  // namespace

bool mayBreakBetween(char32_t before, char32_t after) {
    if (after == U' ' || among(kNoLineStart, after) || among(kNoLineEnd, before)) return false;
    if (among(kInseparable, before) && among(kInseparable, after)) return false;
    return before == U' ' || isCjk(before) || isCjk(after);
}

std::vector<std::string> breakLines(std::string_view text, double maxWidth,
                                    const std::function<double(std::string_view)>& measure) {
    std::vector<std::string> lines;
    for (;;) {
        const size_t newline = text.find('\n');
        breakParagraph(text.substr(0, newline), maxWidth, measure, lines);
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
    return lines;
}

}  // namespace suzu::platform
