// The menu panel: its look of the shared frame, the records built at every creation, and the kind
// table that picks the content. Depends on the panel frame, the scene services, MenuTables and the
// content of each kind.
#include "menus/menuPop.h"

#include <algorithm>
#include <array>

#include "menus/CakeShop.h"
#include "menus/DateMenu.h"
#include "menus/GiftMenu.h"
#include "menus/LanguageMenu.h"
#include "menus/PanelContent.h"
#include "menus/SceneMenu.h"
#include "platform/TouchAreas.h"
#include "scene/MenuTables.h"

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

menus::ContentBuilder builderFor(const std::string& kind) {
    const auto row = std::find_if(menus::kPanelKinds.begin(), menus::kPanelKinds.end(),
                                  [&kind](const menus::PanelKind& k) { return kind == k.kind; });
    return row == menus::kPanelKinds.end() ? nullptr : row->build;
}

// The menu panel's look: its sheet lets through the touches that no control takes, and the back
// button, in the corner away from every opener, acts at once.
constexpr menus::FrameLook kPanelLook{
    .name = "menuPanel",
    .sheetImage = "images/menuBG.png",
    .sheetName = "menuBG",
    .backName = "backButton",
    .controlsName = "menuContent",
    .backAmongControls = false,
    .sheetSwallows = false,
};

class Panel : public MenuPanel {
public:
    explicit Panel(Services& services) : MenuPanel(services.engine), services_(services) {}

    // Creation, in the order the design gives.
    void build(const std::string& kind) {
        Services& s = services_;
        // The kind's content, on top of the background and the back button, goes into the frame's
        // controls' group: it slides in over the button that opened the panel.
        buildFrame(s.engine.stage(), kPanelLook);

        buildRecords();
        // This panel becomes the cake clock's holder; only a cake shop has rows to dim.
        s.changeButtonsAlpha = [](int, double) {};

        const std::shared_ptr<Panel> self(shared_from_this(), this);
        if (const menus::ContentBuilder buildContent = builderFor(kind))
            content_ = buildContent({s, controls(), records_, std::weak_ptr<MenuPanel>(self)});

        std::weak_ptr<MenuPanel> weak = self;
        s.backBtnOnPress = [weak](const platform::Touch& t) {
            if (auto panel = weak.lock()) panel->back(t);
            return true;
        };
        platform::spreadTouchAreas(group());  // the back button and the content's controls, for a thumb
    }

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

    void onBack() override {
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
    menus::PanelRecords records_;
    std::unique_ptr<menus::PanelContent> content_;  // after the records: it may refer to them
};

}  // namespace

std::shared_ptr<MenuPanel> newMenuPanel(Services& services, const std::string& kind) {
    auto panel = std::make_shared<Panel>(services);
    panel->build(kind);
    return panel;
}

}  // namespace suzu
