// The toolbar and side buttons: build, touch handling with guards and switch steps, and the mode
// services. Depends on Animation (release bookkeeping), Rig and the follow tables (the figure and its
// height per touch mode), the display configuration and the menu panel.
#include "scene/Toolbar.h"

#include <algorithm>
#include <array>

#include "menus/menuPop.h"
#include "scene/Animation.h"
#include "scene/FollowTables.h"
#include "scene/Languages.h"
#include "scene/Rig.h"
#include "scene/config.h"

namespace suzu {

namespace {

constexpr double kBottom = platform::DisplayConfig::height;
constexpr double kIconY = kBottom - 33;  // icons stand on the bar above their labels
constexpr double kLabelY = kBottom - 10;
constexpr double kAreaWidth = 77;  // neighbouring areas overlap by 13
constexpr double kAreaHeight = 55;
constexpr double kSideX = platform::DisplayConfig::width - 28;
constexpr double kSettingY = 132;
constexpr double kCakeY = 200;
constexpr double kSideLabelRight = platform::DisplayConfig::width - 2;  // right margin of side labels
constexpr double kLabelGap = 35;                         // from a side button's centre to its label, under the ring
constexpr platform::Color kLabelShadow{0.29, 0.1, 0.2};  // side labels stand on the bare backdrop

struct ToolSpec {
    const char* key;  // "hand", also the icon image name prefix
    double x;
    double iconW, iconH;
    const char* mode;  // the changeMode value that selects it
};

// Left to right; the touch areas are added in this order so that the right-hand one lies on top.
constexpr std::array<ToolSpec, 5> kTools = {{
    {"hand", 32, 31, 31, "handTool"},
    {"eye", 96, 43, 24, "eyeTool"},
    {"date", 160, 40, 33, "dateTool"},
    {"gift", 224, 27, 28, "giftTool"},
    {"scene", 288, 41, 23, "sceneTool"},
}};
constexpr std::array<size_t, 5> kIconOrder = {1, 0, 2, 3, 4};  // eye, hand, date, gift, scene

// What a button does on a release that passes its guard. Side buttons have no tool index.
struct ButtonRule {
    const char* value;
    int tool;  // index into kTools, or -1 for the side buttons (marker stays)
    bool refusedWhileTalking;
    const char* panel;  // menu kind to open, or nullptr
    bool liftWallet;    // reorderLayers after opening
    bool clickLast;     // side buttons click after opening their panel
};

constexpr std::array<ButtonRule, 7> kButtons = {{
    {"hand", 0, false, nullptr, false, false},
    {"eye", 1, false, nullptr, false, false},
    {"date", 2, true, "dateTool", true, false},
    {"gift", 3, false, "giftTool", true, false},
    {"scene", 4, false, "sceneTool", false, false},
    {"setting", -1, true, "setting", false, true},
    {"cake", -1, false, "cake", true, true},
}};

}  // namespace

Toolbar::Toolbar(Services& services, Hud& hud, Animation& animation, Rig& rig)
    : services_(services), hud_(hud), animation_(animation), rig_(rig) {}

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
    hud_.toolbarSelection->x = kTools[0].x;
    hud_.toolbarSelection->y = kBottom;

    std::array<platform::Image**, 5> icons = {&hud_.handTool, &hud_.eyeTool, &hud_.dateTool, &hud_.giftTool,
                                              &hud_.sceneTool};
    std::array<platform::Image**, 5> highlights = {&hud_.handToolOn, &hud_.eyeToolOn, &hud_.dateToolOn,
                                                   &hud_.giftToolOn, &hud_.sceneToolOn};
    std::array<platform::Text**, 5> labels = {&hud_.handToolText, &hud_.eyeToolText, &hud_.dateToolText,
                                              &hud_.giftToolText, &hud_.sceneToolText};
    for (size_t i : kIconOrder) {
        const ToolSpec& t = kTools[i];
        const std::string base = std::string("images/") + t.key + "Tool";
        platform::Image& icon = bar.addImage(base + ".png", t.iconW, t.iconH);
        icon.name = std::string(t.key) + "Tool";
        platform::Image& on = bar.addImage(base + "On.png", t.iconW, t.iconH);
        on.name = std::string(t.key) + "ToolOn";
        on.alpha = i == 0 ? 1 : 0;
        platform::Text& label = bar.addText("", 10, textLangFor(services_.petState.language));
        label.name = std::string(t.key) + "ToolText";
        for (platform::Node* n : {static_cast<platform::Node*>(&icon), static_cast<platform::Node*>(&on)}) {
            n->x = t.x;
            n->y = kIconY;
        }
        label.x = t.x;
        label.y = kLabelY;
        *icons[i] = &icon;
        *highlights[i] = &on;
        *labels[i] = &label;
    }
    std::array<platform::Rect**, 5> areas = {&hud_.handButton, &hud_.eyeButton, &hud_.dateButton, &hud_.giftButton,
                                             &hud_.sceneButton};
    for (size_t i = 0; i < kTools.size(); ++i) {
        platform::Rect& area = bar.addRect(kAreaWidth, kAreaHeight);
        area.name = std::string(kTools[i].key) + "Button";
        area.anchorY = 1;
        area.x = kTools[i].x;
        area.y = kBottom;
        area.alpha = 0.01;  // practically invisible, still touchable
        area.onTouch = [this, i](const platform::Touch& t) { return onButton(i, t); };
        *areas[i] = &area;
    }

    platform::Group& side = status.addGroup();
    side.name = "sideButtonGroup";
    hud_.sideButtonGroup = &side;
    const auto sideButton = [&](const char* image, const char* name, double y, size_t rule, platform::Image*& button,
                                ShadowText*& text, const char* textName) {
        button = &side.addImage(image, 50, 50);
        button->name = name;
        button->x = kSideX;
        button->y = y;
        button->onTouch = [this, rule](const platform::Touch& t) { return onButton(rule, t); };
        text = &side.add<ShadowText>("", 10, kLabelShadow, textLangFor(services_.petState.language));
        text->front().name = textName;
        text->x = kSideX;
        text->y = y + kLabelGap;
    };
    sideButton("images/settingBtn.png", "settingButton", kSettingY, 5, hud_.settingButton, hud_.settingButtonText,
               "settingButtonText");
    sideButton("images/cakeBtn.png", "cakeButton", kCakeY, 6, hud_.cakeButton, hud_.cakeButtonText, "cakeButtonText");
    relabel(services_.petState.language);
}

void Toolbar::relabel(const std::string& language) {
    if (hud_.handToolText == nullptr) return;
    const ToolLabels& l = services_.toolLabels;
    const std::string lang = textLangFor(language);
    const std::array<std::pair<platform::Text*, const std::string*>, 5> tools = {{
        {hud_.handToolText, &l.handTool},
        {hud_.eyeToolText, &l.eyeTool},
        {hud_.dateToolText, &l.dateTool},
        {hud_.giftToolText, &l.giftTool},
        {hud_.sceneToolText, &l.sceneTool},
    }};
    for (const auto& [text, label] : tools) {
        text->setText(*label);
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

void Toolbar::highlight(int tool) {
    const std::array<platform::Image*, 5> on = {hud_.handToolOn, hud_.eyeToolOn, hud_.dateToolOn, hud_.giftToolOn,
                                                hud_.sceneToolOn};
    for (size_t i = 0; i < on.size(); ++i)
        if (on[i] != nullptr) on[i]->alpha = static_cast<int>(i) == tool ? 1 : 0;
    if (hud_.toolbarSelection != nullptr) hud_.toolbarSelection->x = kTools[static_cast<size_t>(tool)].x;
}

void Toolbar::openPanel(const char* kind) {
    auto panel = newMenuPanel(services_, kind);
    panel->group().x = panelOffScreenX;
    panel->group().y = panelCentreY;
    panel->pop(panelOnScreenX);
}

bool Toolbar::onButton(size_t index, const platform::Touch& touch) {
    if (touch.phase != platform::TouchPhase::Release) return true;
    const ButtonRule& rule = kButtons[index];
    PetState& p = services_.petState;
    if (!p.enablePet || (rule.refusedWhileTalking && p.isTalking)) return true;
    if (!back_.settled(services_.engine.now())) return true;

    if (p.currentTool != rule.value) {
        p.currentTool = rule.value;
        if (rule.tool >= 0) highlight(rule.tool);
        if (!rule.clickLast) services_.playClick();
        if (rule.panel != nullptr) {
            openPanel(rule.panel);
            services_.setEnablePet(false);
            if (rule.liftWallet) services_.reorderLayers();
        }
        if (rule.clickLast) services_.playClick();
    }
    animation_.releaseBookkeeping(touch.x, touch.y);
    return true;
}

void Toolbar::changeMode(const std::string& mode) {
    services_.petState.currentTool = mode;
    for (size_t i = 0; i < kTools.size(); ++i)
        if (mode == kTools[i].mode) highlight(static_cast<int>(i));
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
    if (rig_.figureGroup != nullptr) rig_.figureGroup->y = date ? follow::kFigureDateY : follow::kFigureNormalY;
}

}  // namespace suzu
