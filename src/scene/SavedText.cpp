// The text form of saved values: "%.14g" for numbers, a plain locale-free conversion back.
// Depends on the standard library only.
#include "scene/SavedText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

namespace suzu {

std::string numberText(double value) {
    if (value == 0) return "0";  // also -0, which would otherwise be written "-0"
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.14g", value);
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

bool parseNumber(const std::string& text, double& out) {
    // Surrounding blanks and one leading plus sign are accepted, as a hand-edited file may have them.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (first < last && blank(*first)) ++first;
    while (last > first && blank(last[-1])) --last;
    if (first < last && *first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+') ++first;
    if (first == last) return false;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(value)) return false;
    out = value;
    return true;
}

double textToNumber(const std::string& text, double fallback) {
    double value = 0;
    return parseNumber(text, value) ? value : fallback;
}

}  // namespace suzu
