// The shared frame of the menu panel and the coin shop: building it, sliding it, removing it.
// Depends on the engine and the quick-repeat rule.
#include "panel/PanelFrame.h"

#include "platform/QuickRepeat.h"

namespace suzu::menus {

void PanelFrame::buildFrame(platform::Group& holder, const FrameLook& look) {
    group_ = &holder.addGroup();
    group_->name = look.name;
    platform::Image& sheet = group_->addImage(look.sheetImage, sheetWidth, sheetHeight);
    sheet.name = look.sheetName;
    if (look.sheetSwallows) sheet.onTouch = [](const platform::Touch&) { return true; };

    const auto addControls = [this, &look] {
        controls_ = &group_->addGroup();
        controls_->name = look.controlsName;
    };
    if (look.backAmongControls) addControls();
    back_ = &(look.backAmongControls ? *controls_ : *group_).addImage("images/backBtn.png", backWidth, backHeight);
    back_->name = look.backName;
    back_->x = backX;
    back_->y = backY;
    // The handler holds the token whose end tells the frame that its display is gone, also when the
    // holder takes it away.
    auto token = std::make_shared<bool>(true);
    displayAlive_ = token;
    back_->onTouch = [self = shared_from_this(), token](const platform::Touch& t) {
        self->back(t);
        return true;
    };
    if (!look.backAmongControls) addControls();
}

void PanelFrame::back(const platform::Touch& touch) {
    if (touch.phase == platform::TouchPhase::Release) onBack();
}

void PanelFrame::pop(double x) {
    if (destroyed()) return;
    controls_->takesTouches = false;
    std::weak_ptr<PanelFrame> weak = weak_from_this();
    engine_.after(platform::quickRepeatMs, [weak] {
        if (auto self = weak.lock(); self && !self->closing()) self->controls_->takesTouches = true;
    });
    engine_.tween(*group_, {{platform::Prop::X, x}}, slideMs);
}

void PanelFrame::popdown(double x) {
    if (destroyed()) return;
    closing_ = true;
    back_->takesTouches = false;
    controls_->takesTouches = false;
    engine_.tween(*group_, {{platform::Prop::X, x}}, slideMs,
                  {.onComplete = [self = shared_from_this()] { self->destroy(); }});
}

void PanelFrame::destroy() {
    if (destroyed()) return;
    destroyed_ = true;
    // Freeing the display frees the back button's handler, which may be the last hold on the frame.
    const std::shared_ptr<PanelFrame> keep = shared_from_this();
    group_->removeSelf();
}

}  // namespace suzu::menus
