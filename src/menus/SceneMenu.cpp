// The scene menu inside its panel: the place grid with the locked look fixed at creation, the lock
// flag read again on every touch, and the move with the place's costume. Depends on the place grid.
#include "menus/SceneMenu.h"

namespace suzu::menus {

SceneMenu::SceneMenu(const PanelContext& context)
    : services_(context.services), panel_(context.panel), placeNotReady_(context.records.panelMessages.placeNotReady) {
    for (const PlaceTile& tile : buildPlaceGrid(context.group, context.records.textSet)) {
        // The look of the lock is read once; a flag changed while the panel is open shows next time.
        if (placeLocked(services_, *tile.place)) tile.thumbnail->alpha = tile.name->alpha = lockedAlpha;
        const Place* place = tile.place;
        tile.thumbnail->onTouch = [this, place](const platform::Touch& touch) {
            if (touch.phase == platform::TouchPhase::Release) onPlace(*place);
            return true;
        };
    }
}

void SceneMenu::onPlace(const Place& place) {
    const std::shared_ptr<MenuPanel> panel = panel_.lock();
    if (panel == nullptr) return;
    services_.playClick();
    if (placeLocked(services_, place)) {
        services_.engine.showAlert("Oops", placeNotReady_, {"OK"});
        return;
    }
    goToPlace(services_, place);
    panel->popdown(panelOffScreenX);
    services_.changeMode("handTool");
    services_.setEnablePet(true);
}

std::unique_ptr<PanelContent> buildSceneMenu(const PanelContext& context) {
    return std::make_unique<SceneMenu>(context);
}

}  // namespace suzu::menus
