// The text form of saved values: texts as they are; numbers in the general notation with at most
// 14 significant digits and no trailing zeros ("100", "99.722222222222").
#pragma once

#include <cstdint>
#include <string>

namespace suzu {

std::string numberText(double value);

// Plain text-to-number conversion of a saved value; `fallback` when the text is empty or no number.
double textToNumber(const std::string& text, double fallback);
// Strict form: false when the whole text is not a number.
bool parseNumber(const std::string& text, double& out);

// A value to save: a text, or a number turned into its text form.
struct SavedText {
    std::string text;
    SavedText(std::string t) : text(std::move(t)) {}                         // NOLINT(google-explicit-constructor)
    SavedText(const char* t) : text(t) {}                                    // NOLINT(google-explicit-constructor)
    SavedText(double v) : text(numberText(v)) {}                             // NOLINT(google-explicit-constructor)
    SavedText(int v) : text(numberText(v)) {}                                // NOLINT(google-explicit-constructor)
    SavedText(std::int64_t v) : text(numberText(static_cast<double>(v))) {}  // NOLINT
};

}  // namespace suzu
