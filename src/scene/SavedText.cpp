// The text form of saved values: "%.14g" for numbers, a plain locale-free conversion back.
// Depends on the standard library only.
#include "scene/SavedText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace suzu {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The plain decimal form only: an optional minus, digits with an optional point, an optional
// exponent. No hexadecimal, no "inf" or "nan", nothing a C library adds to it.
bool isDecimal(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    size_t digits = 0;
    for (; p < last && isDigit(*p); ++p) ++digits;
    if (p < last && *p == '.') {
        for (++p; p < last && isDigit(*p); ++p) ++digits;
    }
    if (digits == 0) return false;
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < last && (*p == '+' || *p == '-')) ++p;
        size_t exponent = 0;
        for (; p < last && isDigit(*p); ++p) ++exponent;
        if (exponent == 0) return false;
    }
    return p == last;
}

}  // namespace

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
    if (!isDecimal(first, last)) return false;
    // strtod reads the checked text in the C locale, which the game never changes.
    const std::string decimal(first, last);
    errno = 0;
    const double value = std::strtod(decimal.c_str(), nullptr);
    if (errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

double textToNumber(const std::string& text, double fallback) {
    double value = 0;
    return parseNumber(text, value) ? value : fallback;
}

}  // namespace suzu
