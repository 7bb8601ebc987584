// The button control's touch handling. Depends on Button.h.
#include "Button.h"

#include <utility>

namespace suzu::platform {

Button::Button(Engine& engine, std::string normalImage, std::string pressedImage, double width, double height,
               std::string label, double labelSize, std::string family)
    : Group(engine) {
    normal_ = &addImage(std::move(normalImage), width, height);
    pressed_ = &addImage(std::move(pressedImage), width, height);
    pressed_->visible = false;
    label_ = &addText(std::move(label), labelSize);
    label_->family = std::move(family);
    // Release and Cancel both bring the normal image back, but only Release calls onRelease;
    // Engine::touch sends Cancel when the finger lifts away from the button. The images are
    // swapped before the callback, so no member of the button is used after onRelease returns.
    onTouch = [this](const Touch& t) {
        const bool down = t.phase == TouchPhase::Press || t.phase == TouchPhase::Move;
        normal_->visible = !down;
        pressed_->visible = down;
        if (t.phase == TouchPhase::Release && onRelease) onRelease(t);
        return true;
    };
}

}  // namespace suzu::platform
