// The date menu inside its panel. Depends on the panel's content interface and the menu tables.
// Not built yet: the panel shows its background and back button only.
#include "menus/DateMenu.h"

namespace suzu::menus {

DateMenu::DateMenu(const PanelContext& /*context*/) {}

std::unique_ptr<PanelContent> buildDateMenu(const PanelContext& context) { return std::make_unique<DateMenu>(context); }

}  // namespace suzu::menus
