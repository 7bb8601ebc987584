// Feedback badges: a table of the six kinds (picture, texts, layout), their pop and fade, and the
// `badge` observation. Depends on the engine's display list, tweens and observers, and ShadowText.
#include "hud/popup.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "hud/ShadowText.h"

namespace suzu::popup {

namespace {

using platform::Color;
using platform::Group;

enum class Layout {
    Stat,   // icon, the text at size 22 to its right with a one-point shadow
    Panel,  // popup frame, a title at size 22 above the centre, the text at size 38 below
    Unlock  // the place's thumbnail with the title at size 28 over it
};

struct KindRow {
    std::string_view kind;
    std::string_view image;  // empty: the thumbnail of the place named by the text
    double width, height;
    Layout layout;
    std::string_view title;
    std::string_view titleName;  // display name of the title text, where the data model gives one
};

constexpr std::array<KindRow, 6> kKinds{{
    {"exp", "images/expIcon.png", 35, 46, Layout::Stat, "", ""},
    {"moodLevel", "images/moodIcon.png", 42, 40, Layout::Stat, "", ""},
    {"energy", "images/energyIcon.png", 26, 42, Layout::Stat, "", ""},
    {"date", "images/popupMenu.png", 354, 218, Layout::Panel, "Your dating rank:", "yourDatingRank"},
    {"levelup", "images/popupMenu.png", 354, 218, Layout::Panel, "LEVEL UP!", ""},
    {"unlock", "", 150, 65, Layout::Unlock, "UNLOCKED!!", ""},
}};

constexpr double kStatTextSize = 22;
constexpr double kStatTextGap = 4;  // points between the icon and its text
constexpr double kPanelTitleSize = 22;
constexpr double kPanelTextSize = 38;
constexpr double kPanelTitleY = -28;  // centre of the title, above the badge's centre
constexpr double kPanelTextY = 22;    // centre of the text, below it
constexpr double kUnlockTitleSize = 28;
constexpr double kUnlockTitleMargin = 8;  // points kept clear at each end of the thumbnail
constexpr Color kShadow{0, 0, 0};
constexpr Color kStatText{1, 1, 1};
constexpr Color kPanelText{1, 1, 1};
constexpr Color kUnlockTitle{1, 0.95, 0.3};

const KindRow* findKind(const std::string& kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

// A text over a one-point shadow; its front text is returned, to be named. `room` > 0 scales the pair
// down to at most that width.
platform::Text& addShadowedText(Group& g, const std::string& text, double size, double x, double y, Color color,
                                double anchorX, bool bold, double room = 0) {
    ShadowText& t = g.add<ShadowText>(text, size, kShadow);
    t.x = x;
    t.y = y;
    t.setAnchorX(anchorX);
    t.setBold(bold);
    t.setColor(color);
    const double width = t.textWidth() + ShadowText::shadowOffset;
    if (room > 0 && width > room) t.xScale = t.yScale = room / width;
    return t.front();
}

void build(Group& g, const KindRow& row, const std::string& text) {
    const std::string title(row.title);
    switch (row.layout) {
        case Layout::Stat:
            g.addImage(std::string(row.image), row.width, row.height);
            addShadowedText(g, text, kStatTextSize, row.width / 2 + kStatTextGap, 0, kStatText, 0, false);
            break;
        case Layout::Panel:
            g.addImage(std::string(row.image), row.width, row.height);
            addShadowedText(g, title, kPanelTitleSize, 0, kPanelTitleY, kPanelText, 0.5, false).name =
                std::string(row.titleName);
            addShadowedText(g, text, kPanelTextSize, 0, kPanelTextY, kPanelText, 0.5, true);
            break;
        case Layout::Unlock:
            g.addImage("images/" + text + "Thumbnail.png", row.width, row.height);
            // Within the picture it stands on, with a margin at each end.
            addShadowedText(g, title, kUnlockTitleSize, 0, 0, kUnlockTitle, 0.5, true,
                            row.width - 2 * kUnlockTitleMargin);
            break;
    }
}

}  // namespace

Badge::Badge(platform::Engine& engine, const std::string& kind, const std::string& text)
    : engine_(&engine), group_(std::make_shared<Group*>(&engine.stage().addGroup())), kind_(kind), text_(text) {
    if (const KindRow* row = findKind(kind)) build(**group_, *row, text);
}

void Badge::place(double x, double y) {
    if (Group* g = *group_) {
        g->x = x;
        g->y = y;
    }
}

void Badge::pop() {
    Group* g = *group_;
    if (g == nullptr) return;
    engine_->observe("badge", {{"kind", kind_}, {"text", text_}, {"x", g->x}, {"y", g->y}});
    g->xScale = startScale;
    g->yScale = startScale;
    engine_->tween(*g, {{platform::Prop::XScale, 1}, {platform::Prop::YScale, 1}}, growMs);
    platform::TweenOptions fade;
    fade.delayMs = fadeDelayMs;
    fade.onComplete = [handle = group_] {
        if (Group* done = *handle) {
            *handle = nullptr;
            done->removeSelf();
        }
    };
    engine_->tween(*g, {{platform::Prop::Alpha, 0}}, fadeMs, std::move(fade));
}

void Badge::destroy() {
    if (Group* g = *group_) {
        *group_ = nullptr;
        g->removeSelf();
    }
}

void show(platform::Engine& engine, const std::string& kind, const std::string& text, double x, double y) {
    Badge badge(engine, kind, text);
    badge.place(x, y);
    badge.pop();
}

}  // namespace suzu::popup
