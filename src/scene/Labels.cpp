// Per-language labels (stand-in).
#include "scene/Labels.h"

namespace suzu {
ToolLabels toolLabelsFor(const std::string&) { return {"Hand Tool", "Eye Tool", "Date", "Gift", "Scene", "Cakeshop", "language"}; }
HelpTexts makeHelpTexts() { return {}; }
std::pair<std::string, std::string> helpAlertFor(const HelpTexts& t, const std::string&) { return {t.engTitle, t.english}; }
}  // namespace suzu
