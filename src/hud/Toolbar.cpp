// The toolbar and side buttons: build, touch handling with guards and switch steps, and the mode
// services. Depends on the menu panel, and on the figure through the two hooks the game gives it.
#include "hud/Toolbar.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "menus/menuPop.h"
#include "scene/Languages.h"
#include "scene/config.h"

namespace suzu {

// What a button does on a release that passes its guard.
struct ButtonRule {
    const char* value;  // stored in currentTool
    bool refusedWhileTalking = false;
    const char* panel = nullptr;  // menu kind to open, or nullptr
    bool liftWallet = false;      // reorderLayers after opening
    bool clickLast = false;       // side buttons click after opening their panel
};

namespace {

constexpr double kBottom = platform::DisplayConfig::height;
constexpr double kIconY = kBottom - 33;  // icons stand on the bar above their labels
constexpr double kLabelY = kBottom - 10;
constexpr double kAreaWidth = 77;  // neighbouring areas overlap by 13
constexpr double kAreaHeight = 55;
constexpr double kSideX = platform::DisplayConfig::width - 28;
constexpr double kSettingY = 132;
constexpr double kCakeY = 200;
// The cake-ready mark sits on the cake button's ring, up and right, where it hides no part of the cake.
constexpr double kCakeMarkX = kSideX + 16;
constexpr double kCakeMarkY = kCakeY - 16;
constexpr double kSideLabelRight = platform::DisplayConfig::width - 2;  // right margin of side labels
constexpr double kLabelGap = 35;                         // from a side button's centre to its label, under the ring
constexpr platform::Color kLabelShadow{0.29, 0.1, 0.2};  // side labels stand on the bare backdrop

// One row per tool, everything about it. Left to right; the touch areas are added in this order so
// that the right-hand one lies on top.
struct ToolSpec {
    ButtonRule rule;  // its value ("hand") also prefixes the tool's image and object names
    double x;
    double iconW, iconH;
    const char* mode;  // the changeMode value that selects it
    platform::Image* Hud::*icon;
    platform::Image* Hud::*iconOn;  // the highlighted icon
    platform::Text* Hud::*label;
    platform::Rect* Hud::*area;
    std::string ToolLabels::*text;  // the label's text
};

// clang-format off
constexpr std::array<ToolSpec, 5> kTools = {{
    {{.value = "hand"}, 32, 31, 31, "handTool",
     &Hud::handTool, &Hud::handToolOn, &Hud::handToolText, &Hud::handButton, &ToolLabels::handTool},
    {{.value = "eye"}, 96, 43, 24, "eyeTool",
     &Hud::eyeTool, &Hud::eyeToolOn, &Hud::eyeToolText, &Hud::eyeButton, &ToolLabels::eyeTool},
    {{.value = "date", .refusedWhileTalking = true, .panel = "dateTool", .liftWallet = true}, 160, 40, 33, "dateTool",
     &Hud::dateTool, &Hud::dateToolOn, &Hud::dateToolText, &Hud::dateButton, &ToolLabels::dateTool},
    {{.value = "gift", .panel = "giftTool", .liftWallet = true}, 224, 27, 28, "giftTool",
     &Hud::giftTool, &Hud::giftToolOn, &Hud::giftToolText, &Hud::giftButton, &ToolLabels::giftTool},
    {{.value = "scene", .panel = "sceneTool"}, 288, 41, 23, "sceneTool",
     &Hud::sceneTool, &Hud::sceneToolOn, &Hud::sceneToolText, &Hud::sceneButton, &ToolLabels::sceneTool},
}};
// clang-format on
// The order in which the icons, their highlighted icons and their labels are added.
constexpr std::array<std::string_view, 5> kIconOrder = {"eye", "hand", "date", "gift", "scene"};

// The side buttons have no tool row: the marker stays where it was.
constexpr ButtonRule kSettingRule{
    .value = "setting", .refusedWhileTalking = true, .panel = "setting", .clickLast = true};
constexpr ButtonRule kCakeRule{.value = "cake", .panel = "cake", .liftWallet = true, .clickLast = true};

// The row of a tool's value, or nullptr for any other value (a side button's).
constexpr const ToolSpec* toolFor(std::string_view value) {
    for (const ToolSpec& t : kTools)
        if (value == t.rule.value) return &t;
    return nullptr;
}

// The tool highlighted at start; petState.currentTool starts as its value.
constexpr const ToolSpec* kStartTool = toolFor("hand");

// Every tool's icon is added once.
constexpr bool iconOrderHasEveryToolOnce() {
    for (const ToolSpec& t : kTools) {
        size_t n = 0;
        for (std::string_view key : kIconOrder) n += key == t.rule.value ? 1 : 0;
        if (n != 1) return false;
    }
    return kIconOrder.size() == kTools.size();
}
static_assert(iconOrderHasEveryToolOnce());

}  // namespace

Toolbar::Toolbar(Services& services, Hud& hud, Figure figure)
    : services_(services), hud_(hud), figure_(std::move(figure)) {}

void Toolbar::build() {
    platform::Engine& engine = services_.engine;
    platform::Group& status = hud_.statusGroup != nullptr ? *hud_.statusGroup : engine.stage();

    platform::Group& bar = status.addGroup();
    bar.name = "toolbarGroup";
    hud_.toolbarGroup = &bar;
    hud_.toolbar = &bar.addImage("images/toolbar.png", 384, 110);
    hud_.toolbar->name = "toolbar";
    hud_.toolbar->x = config::centreX;
    hud_.toolbar->y = kBottom;  // half of its height lies below the screen, for taller screens
    hud_.toolbarSelection = &bar.addImage("images/toolbarSelection.png", 64, 55);
    hud_.toolbarSelection->name = "toolbarSelection";
    hud_.toolbarSelection->anchorY = 1;
    hud_.toolbarSelection->x = kStartTool->x;
    hud_.toolbarSelection->y = kBottom;

    for (std::string_view key : kIconOrder) {
        const ToolSpec& t = *toolFor(key);
        const std::string base = std::string("images/") + t.rule.value + "Tool";
        platform::Image& icon = bar.addImage(base + ".png", t.iconW, t.iconH);
        icon.name = std::string(t.rule.value) + "Tool";
        platform::Image& on = bar.addImage(base + "On.png", t.iconW, t.iconH);
        on.name = std::string(t.rule.value) + "ToolOn";
        on.alpha = &t == kStartTool ? 1 : 0;
        platform::Text& label = bar.addText("", 10, textLangFor(services_.petState.language));
        label.name = std::string(t.rule.value) + "ToolText";
        for (platform::Node* n : {static_cast<platform::Node*>(&icon), static_cast<platform::Node*>(&on)}) {
            n->x = t.x;
            n->y = kIconY;
        }
        label.x = t.x;
        label.y = kLabelY;
        hud_.*t.icon = &icon;
        hud_.*t.iconOn = &on;
        hud_.*t.label = &label;
    }
    for (const ToolSpec& t : kTools) {
        platform::Rect& area = bar.addRect(kAreaWidth, kAreaHeight);
        area.name = std::string(t.rule.value) + "Button";
        area.anchorY = 1;
        area.x = t.x;
        area.y = kBottom;
        area.alpha = 0.01;  // practically invisible, still touchable
        area.onTouch = [this, &t](const platform::Touch& touch) { return onButton(t.rule, touch); };
        hud_.*t.area = &area;
    }

    platform::Group& side = status.addGroup();
    side.name = "sideButtonGroup";
    hud_.sideButtonGroup = &side;
    const auto sideButton = [&](const char* image, const char* name, double y, const ButtonRule& rule,
                                platform::Image*& button, ShadowText*& text, const char* textName) {
        button = &side.addImage(image, 50, 50);
        button->name = name;
        button->x = kSideX;
        button->y = y;
        button->onTouch = [this, &rule](const platform::Touch& t) { return onButton(rule, t); };
        text = &side.add<ShadowText>("", 10, kLabelShadow, textLangFor(services_.petState.language));
        text->front().name = textName;
        text->x = kSideX;
        text->y = y + kLabelGap;
    };
    sideButton("images/settingBtn.png", "settingButton", kSettingY, kSettingRule, hud_.settingButton,
               hud_.settingButtonText, "settingButtonText");
    sideButton("images/cakeBtn.png", "cakeButton", kCakeY, kCakeRule, hud_.cakeButton, hud_.cakeButtonText,
               "cakeButtonText");
    cakeMark_ = std::make_unique<CakeMark>(services_, side, kCakeMarkX, kCakeMarkY);
    hud_.cakeReadyMark = &cakeMark_->image();
    relabel(services_.petState.language);
}

void Toolbar::relabel(const std::string& language) {
    if (hud_.handToolText == nullptr) return;
    const ToolLabels& l = services_.toolLabels;
    const std::string lang = textLangFor(language);
    for (const ToolSpec& t : kTools) {
        platform::Text* text = hud_.*t.label;
        text->setText(l.*t.text);
        text->setLang(lang);
    }
    // A long side label moves left so that it ends inside the screen.
    const std::array<std::pair<ShadowText*, const std::string*>, 2> sides = {{
        {hud_.cakeButtonText, &l.cakeTool},
        {hud_.settingButtonText, &l.setting},
    }};
    for (const auto& [text, label] : sides) {
        text->setText(*label);
        text->setLang(lang);
        text->x = std::min(kSideX, kSideLabelRight - text->textWidth() / 2);
    }
}

void Toolbar::highlight(const char* value) {
    const ToolSpec* tool = toolFor(value);
    if (tool == nullptr) return;
    for (const ToolSpec& t : kTools)
        if (platform::Image* on = hud_.*t.iconOn; on != nullptr) on->alpha = &t == tool ? 1 : 0;
    if (hud_.toolbarSelection != nullptr) hud_.toolbarSelection->x = tool->x;
}

void Toolbar::openPanel(const char* kind) {
    auto panel = newMenuPanel(services_, kind);
    panel->group().x = panelOffScreenX;
    panel->group().y = panelCentreY;
    panel->pop(panelOnScreenX);
}

bool Toolbar::onButton(const ButtonRule& rule, const platform::Touch& touch) {
    if (touch.phase != platform::TouchPhase::Release) return true;
    PetState& p = services_.petState;
    if (!p.enablePet || (rule.refusedWhileTalking && p.isTalking)) return true;
    if (!back_.settled(services_.engine.now())) return true;

    if (p.currentTool != rule.value) {
        p.currentTool = rule.value;
        highlight(rule.value);  // a side button's value is no tool's: the marker stays
        if (!rule.clickLast) services_.playClick();
        if (rule.panel != nullptr) {
            openPanel(rule.panel);
            services_.setEnablePet(false);
            if (rule.liftWallet) services_.reorderLayers();
        }
        if (rule.clickLast) services_.playClick();
    }
    figure_.releaseBookkeeping(touch.x, touch.y);
    return true;
}

void Toolbar::changeMode(const std::string& mode) {
    services_.petState.currentTool = mode;
    for (const ToolSpec& t : kTools)
        if (mode == t.mode) highlight(t.rule.value);
}

void Toolbar::setEnablePet(bool enable) {
    if (enable && !services_.petState.enablePet) back_.replaced(services_.engine.now());
    services_.petState.enablePet = enable;
}

void Toolbar::reorderLayers() {
    if (hud_.moneyGroup != nullptr) hud_.moneyGroup->toFront();
}

void Toolbar::setTouchMode(const std::string& mode) {
    const bool date = mode == "date";
    if (!date && mode != "normal") return;
    if (!date && services_.petState.touchMode == "date") back_.replaced(services_.engine.now());
    services_.petState.touchMode = mode;
    if (hud_.toolbarGroup != nullptr) hud_.toolbarGroup->visible = !date;
    if (hud_.sideButtonGroup != nullptr) hud_.sideButtonGroup->visible = !date;
    if (platform::Group* group = figure_.group(); group != nullptr)
        group->y = date ? config::figureDateY : config::figureNormalY;
}

}  // namespace suzu
