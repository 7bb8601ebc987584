// The scene menu: the content of a "sceneTool" panel, opened by the scene tool: the places already dated, to move her
// there. Depends on the panel's content interface (PanelContent.h) and the place grid.
#pragma once

#include <memory>
#include <string>

#include "menus/PanelContent.h"
#include "menus/PlaceGrid.h"

namespace suzu::menus {

class SceneMenu : public PanelContent {
public:
    explicit SceneMenu(const PanelContext& context);

private:
    void onPlace(const Place& place);

    Services& services_;
    std::weak_ptr<MenuPanel> panel_;
    const std::string& placeNotReady_;  // in the panel's records, which outlive the content
};

std::unique_ptr<PanelContent> buildSceneMenu(const PanelContext& context);

}  // namespace suzu::menus
