// The shadowed text node: the shadow first, so that the front text draws over it.
// Depends on ShadowText.h.
#include "hud/ShadowText.h"

namespace suzu {

ShadowText::ShadowText(platform::Engine& engine, std::string text, double size, platform::Color shadowColor,
                       std::string lang)
    : platform::Group(engine),
      shadow_(&addText(text, size, lang)),
      front_(&addText(std::move(text), size, std::move(lang))) {
    shadow_->x = shadowOffset;
    shadow_->y = shadowOffset;
    shadow_->color = shadowColor;
}

void ShadowText::setText(const std::string& text) {
    shadow_->setText(text);
    front_->setText(text);
}

void ShadowText::setLang(const std::string& lang) {
    shadow_->setLang(lang);
    front_->setLang(lang);
}

void ShadowText::setAnchorX(double anchor) {
    shadow_->anchorX = anchor;
    front_->anchorX = anchor;
}

void ShadowText::setBold(bool bold) {
    shadow_->bold = bold;
    front_->bold = bold;
}

}  // namespace suzu
