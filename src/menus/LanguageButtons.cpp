// The five language buttons and their one-choice guard.
// Depends on LanguageButtons.h and the language table.
#include "menus/LanguageButtons.h"

#include "menus/ButtonFaces.h"
#include "scene/Languages.h"

namespace suzu::menus {

namespace {
constexpr const char* kButtonImage = "images/blueBtn.png";
}  // namespace

LanguageButtons::LanguageButtons(Services& services, platform::Group& parent, double centreX, double centreY,
                                 OnChoice onChoice)
    : services_(services), onChoice_(std::move(onChoice)) {
    // One button per language, top to bottom in the table's order.
    const double firstY = centreY - buttonStep * static_cast<double>(gameLanguages.size() - 1) / 2;
    for (size_t i = 0; i < gameLanguages.size(); ++i) {
        const Language& row = gameLanguages[i];
        const std::string language(row.key);
        platform::Group& button = parent.addGroup();
        button.name = "language:" + language;
        button.x = centreX;
        button.y = firstY + buttonStep * static_cast<double>(i);
        button.addImage(kButtonImage, buttonWidth, buttonHeight);
        // Each label in its own language, so that Japanese and the two Chinese scripts get their forms.
        platform::Text& label = button.addText(std::string(row.chooserLabel), labelSize, std::string(row.fontLang));
        fitLabel(label, kButtonImage, buttonWidth, buttonHeight);  // "英語(日本語字幕)" is wider than the face at 26
        button.onTouch = [this, language](const platform::Touch& touch) {
            if (touch.phase == platform::TouchPhase::Release) choose(language);
            return true;
        };
    }
    processing_ = &parent.addImage("images/processing.png", processingWidth, processingHeight);
    processing_->name = "processing";
    processing_->x = centreX;
    processing_->y = centreY;
    processing_->visible = false;
}

void LanguageButtons::choose(const std::string& language) {
    if (chosen_) return;  // one choice only, also while its 100 ms run
    services_.playClick();
    processing_->visible = true;
    chosen_ = true;
    if (onChoice_) onChoice_(language);
}

}  // namespace suzu::menus
