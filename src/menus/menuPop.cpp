// The menu panel: frame (background, back button, slides, destruction), the records built at every
// creation, and the cake clock's functions redefined over the newest panel.
// Depends on the scene services and MenuTables.
#include "menus/menuPop.h"

#include <cmath>

#include "menus/MenuTables.h"
#include "scene/SavedText.h"
#include "scene/SavedValues.h"

namespace suzu {

namespace {

constexpr double kSlideMs = 300;

// The cake's remaining seconds now, by the saved pair: the time saved at the checkpoint less the
// seconds since it.
double savedRemainTime(Services& s) { return textToNumber(s.loadRemainTime(), 0) - s.trackAbsDifference(); }

class Panel : public MenuPanel {
public:
    Panel(Services& services, std::string kind) : services_(services), kind_(std::move(kind)) {}

    // Creation, in the order the design gives.
    void build() {
        Services& s = services_;
        group_ = &s.engine.stage().addGroup();
        group_->name = "menuPanel";
        platform::Image& background = group_->addImage("images/menuBG.png", 384, 568);
        background.name = "menuBG";
        back_ = &group_->addImage("images/backBtn.png", 40, 29);
        back_->name = "backButton";
        // Near the top-left corner of the screen while the panel covers it (its origin is the centre).
        back_->x = -160 + 28;
        back_->y = -240 + 22;

        const menus::TextSet set = menus::textSetFor(s.getLanguage ? s.getLanguage() : "english");
        messages_ = menus::panelMessagesFor(set);
        for (size_t i = 0; i < menus::kGifts.size(); ++i)
            quantities_[i] = textToNumber(s.loadQuantity(menus::kGifts[i].quantityKey), 0);

        cakeData_ = std::make_shared<menus::CakeData>(menus::cakeDataFor(set));
        cakeData_->cakeRemainTime = savedRemainTime(s);
        cakeData_->cakeInMade = static_cast<int>(loadNumber(s, "cakeInMade.data"));  // 0..6, else the default

        // The newest panel holds the cake clock, also after it is destroyed.
        std::shared_ptr<menus::CakeData> cake = cakeData_;
        s.getRemainTime = [cake] { return cake->cakeRemainTime; };
        s.updateTime = [cake, &s] { cake->cakeRemainTime = savedRemainTime(s); };
        s.formatTime = formatTime;
        s.changeButtonsAlpha = [](int, double) {};  // only a cake shop has rows to dim

        std::weak_ptr<MenuPanel> weak = weak_from_this();
        s.backBtnOnPress = [weak](const platform::Touch& t) {
            if (auto self = weak.lock()) static_cast<Panel&>(*self).onBack(t);
            return true;
        };
        std::shared_ptr<MenuPanel> self = shared_from_this();
        // The back button's handler keeps the panel alive as long as its display exists.
        back_->onTouch = [self](const platform::Touch& t) {
            static_cast<Panel&>(*self).onBack(t);
            return true;
        };
    }

    platform::Group& group() override { return *group_; }

    void pop(double x) override {
        if (destroyed_) return;
        services_.engine.tween(*group_, {{platform::Prop::X, x}}, kSlideMs);
    }

    void popdown(double x) override {
        if (destroyed_) return;
        std::shared_ptr<MenuPanel> self = shared_from_this();
        services_.engine.tween(*group_, {{platform::Prop::X, x}}, kSlideMs,
                               {.onComplete = [self] { self->destroy(); }});
    }

    void destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        // Freeing the display also frees the back button's handler, the last hold on this panel.
        group_->removeSelf();
    }

    static std::string formatTime(double seconds) {
        const auto floorMod = [](double a, double b) { return a - b * std::floor(a / b); };
        const double hours = std::floor(seconds / 3600);
        const double minutes = std::floor(floorMod(seconds, 3600) / 60);
        const double secs = floorMod(seconds, 60);
        return numberText(hours) + ":" + numberText(minutes) + ":" + numberText(secs);
    }

private:
    void onBack(const platform::Touch& t) {
        if (t.phase != platform::TouchPhase::Release) return;
        services_.playClick();
        popdown(460);
        services_.changeMode("handTool");
        services_.setEnablePet(true);
    }

    Services& services_;
    std::string kind_;
    platform::Group* group_ = nullptr;
    platform::Image* back_ = nullptr;
    menus::PanelMessages messages_;
    std::array<double, 12> quantities_{};
    std::shared_ptr<menus::CakeData> cakeData_;
    bool destroyed_ = false;
};

}  // namespace

std::shared_ptr<MenuPanel> newMenuPanel(Services& services, const std::string& kind) {
    auto panel = std::make_shared<Panel>(services, kind);
    panel->build();
    return panel;
}

std::string formatTime(double seconds) { return Panel::formatTime(seconds); }

}  // namespace suzu
