// The toolbar's five tools, the selection marker, the two side buttons, their guards and switch
// steps, and the mode services (changeMode, getCurrentMode, setTouchMode, setEnablePet, reorderLayers).
#pragma once

#include <functional>
#include <memory>

#include "hud/CakeMark.h"
#include "hud/Hud.h"
#include "platform/QuickRepeat.h"
#include "scene/Services.h"

namespace suzu {

struct ButtonRule;  // a button's value, guard and switch steps (Toolbar.cpp)

class Toolbar {
public:
    // What the toolbar asks of the figure, given by the game that owns both: the release bookkeeping of a
    // touch that ends on a button, and the figure's group (null before the rig is built) that the touch
    // mode moves.
    struct Figure {
        std::function<void(double x, double y)> releaseBookkeeping;
        std::function<platform::Group*()> group;
    };

    Toolbar(Services& services, Hud& hud, Figure figure);
    void build();  // toolbarGroup then sideButtonGroup, inside the status group
    // The seven texts from toolLabels, drawn in the glyph forms of the language they are in.
    void relabel(const std::string& language);
    // The mode services (bound in ServiceBindings.cpp).
    void changeMode(const std::string& mode);    // the tool, and the marker for a toolbar tool's mode
    void reorderLayers();                        // the wallet in front of everything
    void setTouchMode(const std::string& mode);  // "normal" or "date"; any other value is ignored
    void setEnablePet(bool enable);

private:
    bool onButton(const ButtonRule& rule, const platform::Touch& touch);
    void highlight(const char* value);  // marker to the tool of that value, its highlighted icon only
    void openPanel(const char* kind);

    Services& services_;
    Hud& hud_;
    Figure figure_;
    // The buttons come back under the finger when a panel starts to close (petting on again) and
    // when a date ends (the bar shown where the answers were): the quick-repeat rule then holds
    // them, so that the second tap of a double tap on the control that left does not open a panel.
    platform::QuickRepeatGuard back_;
    std::unique_ptr<CakeMark> cakeMark_;  // on the cake button, from the build on
};

}  // namespace suzu
