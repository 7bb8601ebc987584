// A text over a one-point drop shadow, as one node: setText, setLang and the layout calls change
// both texts together. Depends on the engine's display list.
#pragma once

#include <string>

#include "platform/Node.h"

namespace suzu {

class ShadowText : public platform::Group {
public:
    // The group's position is the front text's; the shadow lies one point right of and below it.
    ShadowText(platform::Engine& engine, std::string text, double size, platform::Color shadowColor,
               std::string lang = "en");

    // The front text carries the design's name of the object, so the simulator reads it.
    platform::Text& front() { return *front_; }
    const platform::Text& front() const { return *front_; }
    const std::string& text() const { return front_->text(); }
    double size() const { return front_->size(); }
    double textWidth() const { return front_->width(); }

    void setText(const std::string& text);
    void setLang(const std::string& lang);
    void setColor(platform::Color color) { front_->color = color; }
    void setAnchorX(double anchor);
    void setBold(bool bold);

    static constexpr double shadowOffset = 1;  // points

private:
    platform::Text* shadow_;
    platform::Text* front_;
};

}  // namespace suzu
