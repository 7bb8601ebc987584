// The first-run language chooser: the column of five language buttons under a hidden processing
// image, on the bare stage. Depends on Services (labels, saved values), the language buttons of
// the menus and the engine's timers.
#include "app/LanguageChooser.h"

#include "menus/LanguageButtons.h"
#include "scene/config.h"

namespace suzu {

LanguageChooser::LanguageChooser(Services& services, std::function<void()> onChosen)
    : services_(services), onChosen_(std::move(onChosen)) {
    group_ = &services_.engine.stage().addGroup();
    buttons_ = std::make_unique<menus::LanguageButtons>(services_, *group_, config::centreX, config::centreY,
                                                        [this](const std::string& language) { choose(language); });
}

// The chooser's display objects belong to the stage, which may go first at the end of a run.
LanguageChooser::~LanguageChooser() = default;

// After the click and the processing image of the buttons' first choice.
void LanguageChooser::choose(const std::string& language) {
    services_.petState.language = language;
    services_.setTextLanguage(language);
    services_.engine.after(menus::LanguageButtons::choiceDelayMs, [this] {
        group_->removeSelf();
        group_ = nullptr;
        if (onChosen_) onChosen_();
    });
    save(services_, SavedValue::language, language);
}

}  // namespace suzu
