// What a menu panel hands the builder of its kind's content, and what the builder gives back: the
// records the frame builds at every creation, the panel's group and a handle on the panel.
// Depends on the scene services, the menu tables and the panel's interface (menuPop.h).
#pragma once

#include <array>
#include <memory>
#include <span>

#include "menus/menuPop.h"
#include "scene/MenuTables.h"
#include "scene/Services.h"

namespace suzu::menus {

// The records every panel builds at its creation, whatever its kind, from the language read once.
// Owned by the panel; they outlive its content.
struct PanelRecords {
    TextSet textSet = TextSet::English;
    PanelMessages panelMessages;
    // The twelve gift quantities, read from their saved values at creation, in the order of kGifts.
    // The gift menu changes them with every purchase, use and reward, and saves each change.
    std::array<double, kGifts.size()> quantities{};
    CakeData cakeData;  // texts and constants of the cake shop and the gift-menu labels
    // The live cake fields; this panel is the cake clock's holder from its creation until the next
    // panel's. Shared with the clock and, for a cake shop that counts, with the cake timer.
    std::shared_ptr<CakeRecord> cake;
};

// What a kind's builder gets. Everything is valid for the whole life of the content.
struct PanelContext {
    Services& services;
    platform::Group& group;  // the content's group in the panel, on top of background and back button
    PanelRecords& records;
    std::weak_ptr<MenuPanel> panel;  // for popdown(460) from a handler or a timer; check destroyed()
};

// A kind's content. The panel owns it and frees it with the panel, after the panel's display is
// gone: a destructor must not touch display objects. Handlers on the content's display objects may
// capture the content's `this`, since they go before it.
class PanelContent {
public:
    PanelContent() = default;
    PanelContent(const PanelContent&) = delete;
    PanelContent& operator=(const PanelContent&) = delete;
    virtual ~PanelContent() = default;
};

// Builds a kind's content into the panel's group. Called once, at step 6 of the panel's creation:
// the records are built, the cake clock refreshed and changeButtonsAlpha reset to doing nothing.
using ContentBuilder = std::unique_ptr<PanelContent> (*)(const PanelContext& context);

// One row per kind of panel: the kind (the opener's text) and its builder; null builds nothing.
struct PanelKind {
    const char* kind;
    ContentBuilder build;
};
std::span<const PanelKind> panelKinds();

}  // namespace suzu::menus
