// The column of five language buttons, each labelled in its own language and script, under a
// hidden processing image, taking one choice only: the first-run chooser's and the language menu's.
// Depends on Services (the click), the language table and the engine's display list.
#pragma once

#include <functional>
#include <string>

#include "panel/PanelFrame.h"
#include "scene/Services.h"

namespace suzu::menus {

class LanguageButtons {
public:
    // Called once, on the first accepted release, after the click, the processing image and the guard.
    using OnChoice = std::function<void(const std::string& language)>;

    // Builds the buttons and the processing image into `parent`, the column and the image centred
    // on (centreX, centreY) of the parent. Handlers refer to this object: it must outlive them.
    LanguageButtons(Services& services, platform::Group& parent, double centreX, double centreY, OnChoice onChoice);
    LanguageButtons(const LanguageButtons&) = delete;
    LanguageButtons& operator=(const LanguageButtons&) = delete;

    bool chosen() const { return chosen_; }

    static constexpr double choiceDelayMs = 100;  // from a choice to its taking effect
    static constexpr double buttonWidth = 200, buttonHeight = 50;
    static constexpr double buttonStep = 64;  // between the buttons' centres
    static constexpr double labelSize = 26;
    static constexpr double processingWidth = sheetWidth, processingHeight = sheetHeight;  // a whole panel

private:
    void choose(const std::string& language);

    Services& services_;
    OnChoice onChoice_;
    platform::Image* processing_ = nullptr;
    bool chosen_ = false;  // the choice guard: set by the first choice, for the life of the buttons
};

}  // namespace suzu::menus
