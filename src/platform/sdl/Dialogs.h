// Alerts drawn in the window: the desktop has no native alert that keeps the game running, so an
// alert is a set of display nodes in the engine's overlay. Depends on the engine only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace suzu::platform {
class Engine;
}

namespace suzu::platform::sdl {

// A dimmed screen with a panel: title, the message wrapped over several lines, one button per label.
// A click on a button removes the alert and calls onButton with the button's 1-based index. While it
// is open, touches do not reach the game.
void showOverlayAlert(Engine& engine, const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons, std::function<void(int)> onButton);

// Breaks text into lines no wider than maxWidth points, measured in the alert's font: the rules of
// breakLines (render/LineBreaks.h), spaces, CJK characters and their line-start and line-end prohibitions.
std::vector<std::string> wrapText(Engine& engine, const std::string& text, double size, double maxWidth);

}  // namespace suzu::platform::sdl
