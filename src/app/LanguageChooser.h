// The first-run language chooser: five buttons, the processing image, one choice, and 100 ms later
// the scene starts and the help alert appears.
#pragma once

#include <functional>
#include <memory>

#include "scene/Services.h"

namespace suzu {

namespace menus {
class LanguageButtons;
}

class LanguageChooser {
public:
    // Builds the chooser on top of the stage. onChosen runs when the 100 ms timer after the choice
    // fires, after the chooser is removed.
    LanguageChooser(Services& services, std::function<void()> onChosen);
    ~LanguageChooser();
    LanguageChooser(const LanguageChooser&) = delete;
    LanguageChooser& operator=(const LanguageChooser&) = delete;

private:
    void choose(const std::string& language);

    Services& services_;
    std::function<void()> onChosen_;
    platform::Group* group_ = nullptr;
    std::unique_ptr<menus::LanguageButtons> buttons_;  // their handlers refer to it; it goes after them
};

}  // namespace suzu
