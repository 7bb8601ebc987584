// The first-run language chooser: a column of five buttons, each labelled in its own language and
// script, under a hidden processing image. Depends on Services (click, labels, saved values), the
// language table and the engine's display list and timers.
#include "scene/LanguageChooser.h"

#include <array>
#include <string_view>

#include "scene/Languages.h"
#include "scene/config.h"

namespace suzu {

namespace {

constexpr double kButtonWidth = 200, kButtonHeight = 50;
constexpr double kButtonStep = 64;  // between the buttons' centres
constexpr double kLabelSize = 26;
constexpr double kProcessingWidth = 384, kProcessingHeight = 568;
constexpr double kCentreX = config::contentWidth / 2;
constexpr double kCentreY = config::contentHeight / 2;

}  // namespace

LanguageChooser::LanguageChooser(Services& services, std::function<void()> onChosen)
    : services_(services), onChosen_(std::move(onChosen)) {
    group_ = &services_.engine.stage().addGroup();
    // One button per language, top to bottom in the table's order.
    const double firstY = kCentreY - kButtonStep * static_cast<double>(gameLanguages.size() - 1) / 2;
    for (size_t i = 0; i < gameLanguages.size(); ++i) {
        const Language& row = gameLanguages[i];
        const std::string language(row.key);
        platform::Group& button = group_->addGroup();
        button.name = "language:" + language;
        button.x = kCentreX;
        button.y = firstY + kButtonStep * static_cast<double>(i);
        button.addImage("images/blueBtn.png", kButtonWidth, kButtonHeight);
        // Each label in its own language, so that Japanese and the two Chinese scripts get their forms.
        button.addText(std::string(row.chooserLabel), kLabelSize, std::string(row.fontLang));
        button.onTouch = [this, language](const platform::Touch& touch) {
            if (touch.phase == platform::TouchPhase::Release) choose(language);
            return true;
        };
    }
    processing_ = &group_->addImage("images/processing.png", kProcessingWidth, kProcessingHeight);
    processing_->name = "processing";
    processing_->x = kCentreX;
    processing_->y = kCentreY;
    processing_->visible = false;
}

// The chooser's display objects belong to the stage, which may go first at the end of a run.
LanguageChooser::~LanguageChooser() = default;

void LanguageChooser::choose(const std::string& language) {
    if (chosen_) return;  // one choice only, also while the 100 ms run
    services_.playClick();
    processing_->visible = true;
    chosen_ = true;
    services_.petState.language = language;
    services_.setTextLanguage(language);
    services_.engine.after(startDelayMs, [this] {
        group_->removeSelf();
        group_ = nullptr;
        processing_ = nullptr;
        if (onChosen_) onChosen_();
    });
    services_.saveValue("language.data", language);
}

}  // namespace suzu
