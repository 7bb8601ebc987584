// The first-run language chooser: five buttons, the processing image, one choice, and 100 ms later
// the scene starts and the help alert appears.
#pragma once

#include <functional>

#include "scene/Services.h"

namespace suzu {

class LanguageChooser {
public:
    // onChosen runs when the 100 ms timer after the choice fires, after the chooser is removed.
    LanguageChooser(Services& services, std::function<void()> onChosen);
    ~LanguageChooser();

private:
    Services& services_;
    std::function<void()> onChosen_;
    platform::Group* group_ = nullptr;
    bool chosen_ = false;
};

}  // namespace suzu
