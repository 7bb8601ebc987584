// The menu panel: a sheet that slides in from the right with a background and a back button, the
// records every panel builds from the current language, and the content of its kind.
// Depends on the panel frame and the scene services.
#pragma once

#include <memory>
#include <string>

#include "panel/PanelFrame.h"
#include "scene/Services.h"

namespace suzu {

namespace menus {
class PanelContent;
}

class MenuPanel;

// Where a panel stands, in screen points of its centre: placed off the right edge, slid in to cover
// the screen, slid back out to close.
inline constexpr double panelOffScreenX = menus::frameOffX;
inline constexpr double panelCentreY = config::centreY;
inline constexpr double panelOnScreenX = config::centreX;

// The module's `new`: builds a panel of the kind ("sceneTool", "cake", "dateTool", "giftTool",
// "setting", "profile"; any other kind is an empty panel) at the origin; the caller places it.
std::shared_ptr<MenuPanel> newMenuPanel(Services& services, const std::string& kind);

// The frame (pop, popdown, destroy, closing) with the kind's content in its controls' group. From
// the first popdown on the back button and the content, a coin shop inside included, take no touches.
class MenuPanel : public menus::PanelFrame {
public:
    // The kind's content; null for "profile" and any unlisted kind.
    virtual const menus::PanelContent* content() const = 0;

protected:
    using PanelFrame::PanelFrame;
};

}  // namespace suzu
