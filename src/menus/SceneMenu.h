// The scene menu: the content of a "sceneTool" panel, opened by the scene tool: the places already dated, to move her there.
// Depends on the panel's content interface (PanelContent.h).
#pragma once

#include "menus/PanelContent.h"

namespace suzu::menus {

class SceneMenu : public PanelContent {
public:
    explicit SceneMenu(const PanelContext& context);
};

std::unique_ptr<PanelContent> buildSceneMenu(const PanelContext& context);

}  // namespace suzu::menus
