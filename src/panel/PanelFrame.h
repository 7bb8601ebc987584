// The frame that every sheet sliding in over the screen shares, the menu panel and the coin shop: its
// sheet, back button and controls' group, its slides, and its touch rules while sliding. Depends on
// the engine (display list, tweens, timers) and the display configuration.
#pragma once

#include <memory>

#include "platform/Engine.h"
#include "scene/config.h"

namespace suzu::menus {

// The sheet's size in points: larger than the screen, so it also fills the letter-box.
inline constexpr double sheetWidth = 384, sheetHeight = 568;
// Both slides, in and out, in milliseconds.
inline constexpr double slideMs = 300;
// Where a frame waits off the right edge and slides back out to: its centre's x in its holder's
// coordinates (the stage for a menu panel, the panel for the coin shop inside it).
inline constexpr double frameOffX = 460;
// The back button: its size, and its place near the top-left corner of the screen while the frame
// covers it (the frame's origin is then the screen's centre).
inline constexpr double backWidth = 40, backHeight = 29;
inline constexpr double backX = -config::centreX + 28, backY = -config::centreY + 22;

// What tells one frame from another: its names, its art and two touch rules.
struct FrameLook {
    const char* name;        // the frame's group
    const char* sheetImage;  // "images/....png", sheetWidth by sheetHeight
    const char* sheetName;
    const char* backName;      // the back button, image "images/backBtn.png"
    const char* controlsName;  // the group of the frame's own controls, on top of the sheet
    // The back button is the first of the controls, and keeps their quick-repeat rule when the frame
    // slides in; otherwise it stands beside them and acts at once.
    bool backAmongControls;
    // The sheet takes every touch that reaches it, also while the frame slides out, so that nothing
    // beneath the frame can be touched; otherwise such a touch goes on to what lies beneath.
    bool sheetSwallows;
};

// A frame built into a group of its holder at the holder's origin; the holder places it and calls
// pop. Owned through a shared pointer: the back button's handler keeps it, and whatever it owns,
// alive as long as its display exists.
class PanelFrame : public std::enable_shared_from_this<PanelFrame> {
public:
    PanelFrame(const PanelFrame&) = delete;
    PanelFrame& operator=(const PanelFrame&) = delete;
    virtual ~PanelFrame() = default;

    platform::Group& group() { return *group_; }  // valid while !destroyed()
    // A 300 ms slide to x. The controls slide in under the finger that has just tapped the control
    // that opened the frame, so they take no touch for the quick-repeat time.
    void pop(double x);
    // A 300 ms slide to x, then destroy(). From the first frame of the slide the back button and the
    // controls take no touch: the holder may be opening another frame, and a second tap on a control
    // already used would act twice.
    void popdown(double x);
    void destroy();  // removes the display; safe twice
    // After destroy(), or once the group that holds the frame is gone: nothing of it is touched then.
    bool destroyed() const { return destroyed_ || displayAlive_.expired(); }
    // From the first popdown on: sliding out or gone.
    bool closing() const { return closing_ || destroyed(); }
    // What a touch on the back button does: a release calls onBack.
    void back(const platform::Touch& touch);

protected:
    explicit PanelFrame(platform::Engine& engine) : engine_(engine) {}
    // Builds sheet, back button and controls' group into a new group of holder. Called once, by the
    // owner's builder, while a shared pointer holds the frame.
    void buildFrame(platform::Group& holder, const FrameLook& look);
    platform::Group& controls() { return *controls_; }
    // A release on the back button.
    virtual void onBack() = 0;

private:
    platform::Engine& engine_;
    platform::Group* group_ = nullptr;
    platform::Image* back_ = nullptr;
    platform::Group* controls_ = nullptr;
    std::weak_ptr<void> displayAlive_;  // its token is held by the back button's handler
    bool destroyed_ = false;
    bool closing_ = false;
};

}  // namespace suzu::menus
