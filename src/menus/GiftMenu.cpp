// The gift menu inside its panel. Depends on the panel's content interface and the menu tables.
// Not built yet: the panel shows its background and back button only.
#include "menus/GiftMenu.h"

namespace suzu::menus {

GiftMenu::GiftMenu(const PanelContext& /*context*/) {}

std::unique_ptr<PanelContent> buildGiftMenu(const PanelContext& context) { return std::make_unique<GiftMenu>(context); }

}  // namespace suzu::menus
