// The menu panel: a sheet that slides in from the right with a background and a back button, the
// records every panel builds from the current language, and the content of its kind.
// Depends on the scene services.
#pragma once

#include <memory>
#include <string>

#include "scene/Services.h"

namespace suzu {

namespace menus {
class PanelContent;
}

class MenuPanel;

// Where a panel stands, in screen points of its centre: placed off the right edge, slid in to cover
// the screen, slid back out to close.
inline constexpr double panelOffScreenX = 460;
inline constexpr double panelCentreY = 240;
inline constexpr double panelOnScreenX = 160;

// The module's `new`: builds a panel of the kind ("sceneTool", "cake", "dateTool", "giftTool",
// "setting", "profile"; any other kind is an empty panel) at the origin; the caller places it.
std::shared_ptr<MenuPanel> newMenuPanel(Services& services, const std::string& kind);

class MenuPanel : public std::enable_shared_from_this<MenuPanel> {
public:
    MenuPanel() = default;
    MenuPanel(const MenuPanel&) = delete;
    MenuPanel& operator=(const MenuPanel&) = delete;
    virtual ~MenuPanel() = default;
    virtual platform::Group& group() = 0;
    virtual void pop(double x) = 0;      // 300 ms slide to x
    virtual void popdown(double x) = 0;  // 300 ms slide to x, then destroy
    virtual void destroy() = 0;          // safe twice
    virtual bool destroyed() const = 0;  // after destroy(): the display is gone or going
    // From the first popdown on: sliding out or gone. The panel's group then takes no touches, so
    // that none of its controls acts on a tap any more (the frame's rule, for every kind).
    virtual bool closing() const = 0;
    // The kind's content; null for "profile" and any unlisted kind.
    virtual const menus::PanelContent* content() const = 0;
};

}  // namespace suzu
