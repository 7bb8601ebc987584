// The language menu inside its panel. Depends on the panel's content interface and the menu tables.
// Not built yet: the panel shows its background and back button only.
#include "menus/LanguageMenu.h"

namespace suzu::menus {

LanguageMenu::LanguageMenu(const PanelContext& /*context*/) {}

std::unique_ptr<PanelContent> buildLanguageMenu(const PanelContext& context) { return std::make_unique<LanguageMenu>(context); }

}  // namespace suzu::menus
