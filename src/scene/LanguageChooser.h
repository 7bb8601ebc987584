// The first-run language chooser: five buttons, the processing image, one choice, and 100 ms later
// the scene starts and the help alert appears.
#pragma once

#include <functional>

#include "scene/Services.h"

namespace suzu {

class LanguageChooser {
public:
    // Builds the chooser on top of the stage. onChosen runs when the 100 ms timer after the choice
    // fires, after the chooser is removed.
    LanguageChooser(Services& services, std::function<void()> onChosen);
    ~LanguageChooser();
    LanguageChooser(const LanguageChooser&) = delete;
    LanguageChooser& operator=(const LanguageChooser&) = delete;

    static constexpr double startDelayMs = 100;

private:
    void choose(const std::string& language);

    Services& services_;
    std::function<void()> onChosen_;
    platform::Group* group_ = nullptr;
    platform::Image* processing_ = nullptr;
    bool chosen_ = false;
};

}  // namespace suzu
