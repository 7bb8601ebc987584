// The cake shop inside its panel. Depends on the panel's content interface and the menu tables.
// Not built yet: the panel shows its background and back button only.
#include "menus/CakeShop.h"

namespace suzu::menus {

CakeShop::CakeShop(const PanelContext& /*context*/) {}

std::unique_ptr<PanelContent> buildCakeShop(const PanelContext& context) { return std::make_unique<CakeShop>(context); }

}  // namespace suzu::menus
