// The language menu inside its panel: the choice is saved at once and applied 100 ms later, then
// the panel slides out. Depends on the language buttons and the panel's interface.
#include "menus/LanguageMenu.h"

namespace suzu::menus {

LanguageMenu::LanguageMenu(const PanelContext& context)
    : services_(context.services),
      panel_(context.panel),
      buttons_(context.services, context.group, 0, 0, [this](const std::string& language) { choose(language); }) {}

// After the click, the processing image and the guard.
void LanguageMenu::choose(const std::string& language) {
    // The timer may outlive this content; it keeps the services and a weak handle on the panel.
    Services& s = services_;
    std::weak_ptr<MenuPanel> weak = panel_;
    s.engine.after(LanguageButtons::choiceDelayMs, [&s, weak, language] {
        // Saved already, so it is applied whatever happened to the panel meanwhile.
        s.changeLanguage(language);
        // The back button, tapped in the meantime, has done the closing steps: doing them again
        // would hand the toolbar back under a panel opened since.
        const std::shared_ptr<MenuPanel> panel = weak.lock();
        if (panel == nullptr || panel->closing()) return;
        panel->popdown(panelOffScreenX);
        s.changeMode("handTool");
        s.setEnablePet(true);
    });
    save(s, SavedValue::language, language);
}

std::unique_ptr<PanelContent> buildLanguageMenu(const PanelContext& context) {
    return std::make_unique<LanguageMenu>(context);
}

}  // namespace suzu::menus
