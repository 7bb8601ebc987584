// Display configuration: 320 x 480 points, portrait, uniform scaling with bars, 60 frames a second,
// "@2x" images at content scale 2 (the engine's DisplayConfig carries the same numbers).
#pragma once

#include "platform/Engine.h"

namespace suzu::config {

constexpr double contentWidth = platform::DisplayConfig::width;
constexpr double contentHeight = platform::DisplayConfig::height;
// The screen's centre, where whatever covers the screen or stands in its middle is placed.
constexpr double centreX = contentWidth / 2, centreY = contentHeight / 2;
// The figure's height in each touch mode, in points: figureGroup's y as the start and the touch modes
// set it, and the base of its y in the eye tool's lean.
constexpr double figureNormalY = -30, figureDateY = 50;
constexpr int fps = platform::DisplayConfig::fps;
constexpr const char* highResSuffix = "@2x";

}  // namespace suzu::config
