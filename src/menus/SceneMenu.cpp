// The scene menu inside its panel. Depends on the panel's content interface and the menu tables.
// Not built yet: the panel shows its background and back button only.
#include "menus/SceneMenu.h"

namespace suzu::menus {

SceneMenu::SceneMenu(const PanelContext& /*context*/) {}

std::unique_ptr<PanelContent> buildSceneMenu(const PanelContext& context) { return std::make_unique<SceneMenu>(context); }

}  // namespace suzu::menus
