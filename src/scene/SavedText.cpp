// Text form of saved numbers (stand-in).
#include "scene/SavedText.h"

#include <cstdlib>
#include <string>

namespace suzu {
std::string numberText(double value) { return std::to_string(value); }
bool parseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end != nullptr && *end == '\0';
}
double textToNumber(const std::string& text, double fallback) {
    double v = 0;
    return parseNumber(text, v) ? v : fallback;
}
}  // namespace suzu
