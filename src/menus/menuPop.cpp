// The menu panel's frame (background, back button, slides, destruction), the records built at every
// creation, and the kind table that picks the content. Depends on the scene services, MenuTables and
// the content of each kind.
#include "menus/menuPop.h"

#include <algorithm>
#include <array>

#include "menus/CakeShop.h"
#include "menus/DateMenu.h"
#include "menus/GiftMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/MenuTables.h"
#include "menus/PanelContent.h"
#include "menus/SceneMenu.h"
#include "platform/QuickRepeat.h"
#include "platform/TouchAreas.h"

namespace suzu {

namespace menus {

namespace {
// Any kind not listed gives the empty panel of "profile".
constexpr std::array<PanelKind, 6> kPanelKinds{{
    {"sceneTool", buildSceneMenu},
    {"cake", buildCakeShop},
    {"dateTool", buildDateMenu},
    {"giftTool", buildGiftMenu},
    {"setting", buildLanguageMenu},
    {"profile", nullptr},
}};
}  // namespace

std::span<const PanelKind> panelKinds() { return kPanelKinds; }

}  // namespace menus

namespace {

constexpr double kSlideMs = 300;

menus::ContentBuilder builderFor(const std::string& kind) {
    const auto row = std::find_if(menus::kPanelKinds.begin(), menus::kPanelKinds.end(),
                                  [&kind](const menus::PanelKind& k) { return kind == k.kind; });
    return row == menus::kPanelKinds.end() ? nullptr : row->build;
}

class Panel : public MenuPanel {
public:
    explicit Panel(Services& services) : services_(services) {}

    // Creation, in the order the design gives.
    void build(const std::string& kind) {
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
        // The kind's content, on top of both, in a group of its own: it slides in over the button that
        // opened the panel.
        contentGroup_ = &group_->addGroup();
        contentGroup_->name = "menuContent";

        buildRecords();
        // This panel becomes the cake clock's holder; only a cake shop has rows to dim.
        s.changeButtonsAlpha = [](int, double) {};

        if (const menus::ContentBuilder buildContent = builderFor(kind))
            content_ = buildContent({s, *contentGroup_, records_, weak_from_this()});

        std::weak_ptr<MenuPanel> weak = weak_from_this();
        s.backBtnOnPress = [weak](const platform::Touch& t) {
            if (auto self = weak.lock()) static_cast<Panel&>(*self).onBack(t);
            return true;
        };
        std::shared_ptr<MenuPanel> self = shared_from_this();
        // The back button's handler keeps the panel, and with it the content, alive as long as its
        // display exists.
        back_->onTouch = [self](const platform::Touch& t) {
            static_cast<Panel&>(*self).onBack(t);
            return true;
        };
        platform::spreadTouchAreas(*group_);  // the back button and the content's controls, for a thumb
    }

    platform::Group& group() override { return *group_; }

    void pop(double x) override {
        if (destroyed_) return;
        // The quick-repeat rule: the content's controls slide in under the finger that has just tapped
        // the tool or side button beneath, so they take no touch until its time has passed (the second
        // tap of a double tap on the setting button would choose English). The back button, in the
        // corner away from every opener, acts at once.
        contentGroup_->takesTouches = false;
        std::weak_ptr<MenuPanel> weak = weak_from_this();
        services_.engine.after(platform::quickRepeatMs, [weak] {
            if (auto self = weak.lock(); self && !self->closing())
                static_cast<Panel&>(*self).contentGroup_->takesTouches = true;
        });
        services_.engine.tween(*group_, {{platform::Prop::X, x}}, kSlideMs);
    }

    void popdown(double x) override {
        if (destroyed_) return;
        closing_ = true;
        // From the first frame of the slide-out none of the panel's controls, the back button and
        // a coin shop inside included, acts on a touch: petting is on again and a newer panel may be
        // opening, and a second tap on a control already used would spend twice. The touch goes to
        // what lies beneath, as a touch on the background always does.
        group_->takesTouches = false;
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

    bool destroyed() const override { return destroyed_; }
    bool closing() const override { return closing_ || destroyed_; }
    const menus::PanelContent* content() const override { return content_.get(); }

private:
    // The records of every panel, from the language read once: texts, gift quantities, cake data.
    void buildRecords() {
        Services& s = services_;
        records_.textSet = menus::textSetFor(s.getLanguage ? s.getLanguage() : "english");
        records_.panelMessages = menus::panelMessagesFor(records_.textSet);
        for (size_t i = 0; i < menus::kGifts.size(); ++i)
            records_.quantities[i] = textToNumber(s.loadQuantity(menus::kGifts[i].quantityKey), 0);
        records_.cakeData = menus::cakeDataFor(records_.textSet);
        records_.cake = s.cakeClock.newHolder();
    }

    void onBack(const platform::Touch& t) {
        if (t.phase != platform::TouchPhase::Release) return;
        services_.playClick();
        // A panel already sliding out has given the scene back: a second call of backBtnOnPress on
        // it (a touch no longer reaches it) must not turn petting and the hand tool on under a newer
        // panel.
        const bool first = !closing();
        popdown(panelOffScreenX);
        if (!first) return;
        services_.changeMode("handTool");
        services_.setEnablePet(true);
    }

    Services& services_;
    platform::Group* group_ = nullptr;
    platform::Image* back_ = nullptr;
    platform::Group* contentGroup_ = nullptr;
    menus::PanelRecords records_;
    std::unique_ptr<menus::PanelContent> content_;  // after the records: it may refer to them
    bool destroyed_ = false;
    bool closing_ = false;
};

}  // namespace

std::shared_ptr<MenuPanel> newMenuPanel(Services& services, const std::string& kind) {
    auto panel = std::make_shared<Panel>(services);
    panel->build(kind);
    return panel;
}

}  // namespace suzu
