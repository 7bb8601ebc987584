// Alert panels built from display nodes in the overlay, their texts broken into lines here.
// Depends on the engine's display list and text measurement, and the line breaker (render/LineBreaks.h).
#include "platform/sdl/Dialogs.h"

#include <algorithm>
#include <memory>

#include "platform/Engine.h"
#include "platform/render/LineBreaks.h"

namespace suzu::platform::sdl {

namespace {

// Layout in design points.
constexpr double kPanelWidth = 270;
constexpr double kPadding = 16;
constexpr double kTitleSize = 17;
constexpr double kMessageSize = 14;
constexpr double kButtonHeight = 40;
constexpr double kButtonGap = 8;
constexpr double kLabelSize = 15;
constexpr double kDimAlpha = 0.5;
constexpr size_t kButtonsSideBySide = 2;  // more than this stack up

constexpr Color kPanelFill{0.96, 0.96, 0.97};
constexpr Color kTextColor{0.1, 0.1, 0.12};
constexpr Color kButtonFill{0.22, 0.46, 0.85};
constexpr Color kButtonPressed{0.14, 0.32, 0.62};
constexpr Color kLabelColor{1, 1, 1};

// Alert texts come in any of the game's scripts; the font picks a face that covers each line.
constexpr const char* kLang = "en";

// One instance is shared by the touch handlers of every button and label in an alert, so the first
// release on any of them settles the answer for all.
struct AlertState {
    bool answered = false;
    std::function<void(int)> onButton;
};

}  // namespace

// Hands the line breaker a callback that measures each candidate line through the engine, at the
// given size, so maxWidth is in the same units as the engine's text widths.
std::vector<std::string> wrapText(Engine& engine, const std::string& text, double size, double maxWidth) {
    return breakLines(text, maxWidth,
                      [&](std::string_view line) { return engine.measureText(std::string(line), size, kLang); });
}

// Works in two passes: it first breaks the texts and adds up heights to size and centre the panel,
// then adds the nodes from back to front, since later ones lie on top. The callback gets the
// button's position counted from 1.
void showOverlayAlert(Engine& engine, const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
    Group& alert = engine.overlay().addGroup();
    alert.name = "alert";
    auto state = std::make_shared<AlertState>();
    state->onButton = std::move(onButton);

    Rect& dim = alert.addRect(DisplayConfig::width, DisplayConfig::height);
    dim.anchorX = 0;
    dim.anchorY = 0;
    dim.fill = {0, 0, 0};
    dim.alpha = kDimAlpha;
    dim.onTouch = [](const Touch&) { return true; };  // the game under the alert gets nothing

    const double textWidth = kPanelWidth - 2 * kPadding;
    // An empty title yields no lines at all, so it takes up no height and no gap before the
    // message; the message is treated alike.
    const std::vector<std::string> titleLines =
        title.empty() ? std::vector<std::string>{} : wrapText(engine, title, kTitleSize, textWidth);
    const std::vector<std::string> messageLines =
        message.empty() ? std::vector<std::string>{} : wrapText(engine, message, kMessageSize, textWidth);
    const double titleLine = engine.lineHeight(kTitleSize, kLang);
    const double messageLine = engine.lineHeight(kMessageSize, kLang);
    const bool sideBySide = buttons.size() <= kButtonsSideBySide;
    const size_t buttonRows = buttons.empty() ? 0 : (sideBySide ? 1 : buttons.size());
    // Gaps lie only between rows: three stacked buttons take 3 * 40 + 2 * 8 = 136 points. The max
    // keeps the unsigned subtraction from wrapping round when there are no buttons.
    const double buttonsHeight = static_cast<double>(buttonRows) * kButtonHeight +
                                 static_cast<double>(std::max<size_t>(buttonRows, 1) - 1) * kButtonGap;
    const double textHeight = static_cast<double>(titleLines.size()) * titleLine +
                              static_cast<double>(messageLines.size()) * messageLine +
                              (titleLines.empty() || messageLines.empty() ? 0 : kPadding / 2);
    // Three paddings: above the text, between text and buttons, and below the buttons. One row of
    // buttons without text gives 16 + 0 + 16 + 40 + 16 = 88. The cap is 480 - 32 = 448.
    const double panelHeight =
        std::min(DisplayConfig::height - 2 * kPadding, kPadding + textHeight + kPadding + buttonsHeight + kPadding);
    const double left = (DisplayConfig::width - kPanelWidth) / 2;
    const double top = (DisplayConfig::height - panelHeight) / 2;

    Rect& panel = alert.addRect(kPanelWidth, panelHeight);
    panel.anchorX = 0;
    panel.anchorY = 0;
    panel.x = left;
    panel.y = top;
    panel.fill = kPanelFill;
    panel.onTouch = [](const Touch&) { return true; };

    // A running position that addLines captures by reference and moves down per line, so the title
    // must be added before the message.
    double y = top + kPadding;
    const auto addLines = [&](const std::vector<std::string>& lines, double size, double lineHeight, bool bold) {
        for (const std::string& line : lines) {
            Text& text = alert.addText(line, size, kLang);
            text.bold = bold;
            text.color = kTextColor;
            text.anchorY = 0;
            text.x = DisplayConfig::width / 2;
            text.y = y;
            y += lineHeight;
        }
    };
    addLines(titleLines, kTitleSize, titleLine, true);
    if (!titleLines.empty() && !messageLines.empty()) y += kPadding / 2;
    addLines(messageLines, kMessageSize, messageLine, false);

    // Counted up from the panel's bottom edge, not down from the last text line.
    const double buttonsTop = top + panelHeight - kPadding - buttonsHeight;
    // Two buttons share the 238 points of text width as (238 - 8) / 2 = 115 each; a single one, or
    // each in a stack, gets all 238. The empty check avoids dividing by zero.
    const double buttonWidth =
        sideBySide && !buttons.empty()
            ? (textWidth - kButtonGap * static_cast<double>(buttons.size() - 1)) / static_cast<double>(buttons.size())
            : textWidth;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const double bx = left + kPadding + (sideBySide ? static_cast<double>(i) * (buttonWidth + kButtonGap) : 0);
        const double by = buttonsTop + (sideBySide ? 0 : static_cast<double>(i) * (kButtonHeight + kButtonGap));
        Rect& button = alert.addRect(buttonWidth, kButtonHeight);
        button.name = "alertButton" + std::to_string(i + 1);
        button.anchorX = 0;
        button.anchorY = 0;
        button.x = bx;
        button.y = by;
        button.fill = kButtonFill;
        Text& label = alert.addText(buttons[i], kLabelSize, kLang);
        label.color = kLabelColor;
        label.x = bx + buttonWidth / 2;
        label.y = by + kButtonHeight / 2;
        // Matches the number in the node's name: the first button is alertButton1 and reports 1.
        const int index = static_cast<int>(i) + 1;
        button.onTouch = [state, &alert, &button, index](const Touch& touch) {
            button.fill = touch.phase == TouchPhase::Press ? kButtonPressed : kButtonFill;
            // Only a release answers, and only the first one; any other touch is still consumed.
            if (touch.phase != TouchPhase::Release || state->answered) return true;
            state->answered = true;
            // The alert is removed before the callback runs, so whatever the callback shows next
            // does not depend on this panel.
            alert.removeSelf();
            if (state->onButton) state->onButton(index);
            return true;
        };
        // The copied handler still refers to the button, so pressing the label darkens the button
        // behind it, and both share one answered flag.
        label.onTouch = button.onTouch;  // the label lies on top and must not swallow the click
    }
}

}  // namespace suzu::platform::sdl
