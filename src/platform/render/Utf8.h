// Walks UTF-8 text one code point at a time, for font coverage checks and line breaking.
// Depends on the standard library only.
#pragma once

#include <string_view>
#include <vector>

namespace suzu::platform {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Reads the code point at `pos` and moves `pos` past it. A malformed or cut-off sequence reads as
// U+FFFD and skips one byte, so that a bad byte never swallows the text after it.
inline char32_t nextCodePoint(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    size_t length = 1;
    char32_t cp = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07U;
    } else if (lead >= 0xE0) {
        length = 3;
        cp = lead & 0x0FU;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1FU;
    } else if (lead >= 0x80) {
        ++pos;
        return kReplacementChar;
    }
    if (pos + length > text.size()) {
        ++pos;
        return kReplacementChar;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0U) != 0x80U) {
            ++pos;
            return kReplacementChar;
        }
        cp = (cp << 6U) | (next & 0x3FU);
    }
    pos += length;
    return cp;
}

inline std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        out.push_back(nextCodePoint(text, pos));
    }
    return out;
}

}  // namespace suzu::platform
