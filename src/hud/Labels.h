// Per-language texts of the scene: the toolbar labels and the first-run help alert.
// Depends on Services (the ToolLabels and HelpTexts records).
#pragma once

#include <string>
#include <utility>

#include "scene/Services.h"

namespace suzu {

ToolLabels toolLabelsFor(const std::string& language);  // any unknown key gives English
HelpTexts makeHelpTexts();
// Title and message of the help alert for a chosen language ("korean" gets the English pair).
std::pair<std::string, std::string> helpAlertFor(const HelpTexts& texts, const std::string& language);

}  // namespace suzu
