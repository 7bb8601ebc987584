// First-run language chooser (stand-in).
#include "scene/LanguageChooser.h"

namespace suzu {
LanguageChooser::LanguageChooser(Services& services, std::function<void()> onChosen)
    : services_(services), onChosen_(std::move(onChosen)) {}
LanguageChooser::~LanguageChooser() = default;
}  // namespace suzu
