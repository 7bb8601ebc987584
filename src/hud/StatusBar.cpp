// The status bar's three rows and the wallet: layout tables, the fills' lengths and the texts.
// Depends on the hud record, petState and the engine's display list.
#include "hud/StatusBar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace suzu {

namespace {

using platform::Color;
using platform::Group;
using platform::Image;
using platform::Rect;

// --- Layout, in design-screen points ---------------------------------------------------------------
constexpr double kBarLeft = 14;    // left end of the frames; the icons sit on it
constexpr double kFirstRowY = 12;  // centre of the experience row
constexpr double kRowStep = 18;    // between the rows' centres
constexpr double kFrameScale = 2;  // "images/emptyBar.png" (52 x 7) drawn at 104 x 14
constexpr double kFrameWidth = 52, kFrameHeight = 7;
constexpr double kFillHeight = 8;
constexpr double kFillInset = (kFrameWidth * kFrameScale - StatusBar::fillLength) / 2;
constexpr double kTextLeft = kBarLeft + 10;  // clear of the icon
constexpr double kTextSize = 10;
constexpr double kIconScale = 0.3;

constexpr double kWalletRight = 314;  // right edge of the wallet icons
constexpr double kWalletIconSize = 25;
constexpr double kWalletIconScale = 0.5;
constexpr double kWalletGap = 3;  // between a wallet text and its icon
constexpr double kWalletFirstY = 12;
constexpr double kWalletStep = 16;

constexpr Color kTextColor{1, 1, 1};
constexpr Color kShadowColor{0.2, 0.12, 0.1};

// One row of the status bar: the hud fields it fills, the fill colour and the icon.
struct RowLayout {
    Image* Hud::*frame;
    Rect* Hud::*fill;
    ShadowText* Hud::*text;
    Image* Hud::*icon;
    std::string_view frameName, fillName, textName, iconName;
    Color fillColor;
    std::string_view iconPath;
    double iconWidth, iconHeight;
};

constexpr std::array<RowLayout, 3> kRows{{
    {&Hud::emptyBar1, &Hud::expBar, &Hud::expText, &Hud::expIcon, "emptyBar1", "expBar", "expText", "expIcon",
     Color{0.96, 0.62, 0.18}, "images/expIcon.png", 35, 46},
    {&Hud::emptyBar2, &Hud::moodBar, &Hud::moodText, &Hud::moodIcon, "emptyBar2", "moodBar", "moodText", "moodIcon",
     Color{0.95, 0.38, 0.58}, "images/moodIcon.png", 42, 40},
    {&Hud::emptyBar3, &Hud::energyBar, &Hud::energyText, &Hud::energyIcon, "emptyBar3", "energyBar", "energyText",
     "energyIcon", Color{0.35, 0.78, 0.35}, "images/energyIcon.png", 26, 42},
}};

struct WalletLayout {
    ShadowText* Hud::*text;
    Image* Hud::*icon;
    std::string_view textName, iconName, iconPath;
};

constexpr std::array<WalletLayout, 2> kWallet{{
    {&Hud::moneyText, &Hud::moneyIcon, "moneyText", "moneyIcon", "images/moneyIcon.png"},
    {&Hud::bigMoneyText, &Hud::bigMoneyIcon, "bigMoneyText", "bigMoneyIcon", "images/bigMoneyIcon.png"},
}};

std::string wholeText(double value) { return numberText(std::floor(value)); }

// A fill stays inside its frame: a negative fraction (a gift's negative effect before the next decay
// run) draws it empty, and one above 1 (experience has no upper bound) full. NaN draws it empty.
void setFill(Rect* fill, double fraction) {
    if (fill != nullptr) fill->setSize(std::min(std::max(0.0, fraction), 1.0) * StatusBar::fillLength, kFillHeight);
}

void setText(ShadowText* text, const std::string& value) {
    if (text != nullptr) text->setText(value);
}

}  // namespace

StatusBar::StatusBar(Services& services, Hud& hud) : services_(services), hud_(hud) {}

std::string StatusBar::expLine(double exp, const std::string& relationship) {
    return "EXP: " + wholeText(exp) + " /" + relationship;
}
std::string StatusBar::moodLine(double moodLevel) { return "Mood: " + wholeText(moodLevel) + "/100"; }
std::string StatusBar::energyLine(double energy) { return "Energy: " + wholeText(energy) + "/100"; }

void StatusBar::build() {
    Group& stage = services_.engine.stage();
    Group& status = stage.addGroup();
    status.name = "statusGroup";
    hud_.statusGroup = &status;

    // Per row the frame, the fill, the text and the icon, each drawn over the one before.
    for (size_t i = 0; i < kRows.size(); ++i) {
        const RowLayout& row = kRows[i];
        const double y = kFirstRowY + kRowStep * static_cast<double>(i);
        Image& frame = status.addImage("images/emptyBar.png", kFrameWidth, kFrameHeight);
        frame.name = std::string(row.frameName);
        frame.anchorX = 0;
        frame.x = kBarLeft;
        frame.y = y;
        frame.xScale = frame.yScale = kFrameScale;
        hud_.*row.frame = &frame;

        Rect& fill = status.addRect(0, kFillHeight);
        fill.name = std::string(row.fillName);
        fill.anchorX = 0;
        fill.x = kBarLeft + kFillInset;
        fill.y = y;
        fill.fill = row.fillColor;
        hud_.*row.fill = &fill;

        // A long text runs past its frame onto the backdrop: the shadow keeps it readable there.
        ShadowText& text = status.add<ShadowText>("", kTextSize, kShadowColor);
        text.front().name = std::string(row.textName);
        text.setAnchorX(0);
        text.x = kTextLeft;
        text.y = y;
        text.setColor(kTextColor);
        hud_.*row.text = &text;

        Image& icon = status.addImage(std::string(row.iconPath), row.iconWidth, row.iconHeight);
        icon.name = std::string(row.iconName);
        icon.x = kBarLeft;
        icon.y = y;
        icon.xScale = icon.yScale = kIconScale;
        hud_.*row.icon = &icon;
    }
    refreshExp();
    refreshMood();
    refreshEnergy();

    Group& wallet = stage.addGroup();
    wallet.name = "moneyGroup";
    hud_.moneyGroup = &wallet;
    const double iconX = kWalletRight - kWalletIconSize * kWalletIconScale / 2;
    for (size_t i = 0; i < kWallet.size(); ++i) {
        const WalletLayout& w = kWallet[i];
        const double y = kWalletFirstY + kWalletStep * static_cast<double>(i);
        // The wallet stands on the bare backdrop: a one-point shadow keeps it readable on light places.
        ShadowText& text = wallet.add<ShadowText>("", kTextSize, kShadowColor);
        text.setAnchorX(1);
        text.x = kWalletRight - kWalletIconSize * kWalletIconScale - kWalletGap;
        text.y = y;
        text.front().name = std::string(w.textName);
        text.setColor(kTextColor);
        hud_.*w.text = &text;
        Image& icon = wallet.addImage(std::string(w.iconPath), kWalletIconSize, kWalletIconSize);
        icon.name = std::string(w.iconName);
        icon.x = iconX;
        icon.y = y;
        icon.xScale = icon.yScale = kWalletIconScale;
        hud_.*w.icon = &icon;
    }
    showWallet(0, wholeText(services_.petState.money));
    showWallet(1, wholeText(services_.petState.bigMoney));
}

void StatusBar::showWallet(size_t row, const std::string& text) { setText(hud_.*kWallet[row].text, text); }

void StatusBar::refreshExp() {
    const PetState& p = services_.petState;
    setFill(hud_.expBar, p.exp / 10000);
    setText(hud_.expText, expLine(p.exp, p.relationship));
}

void StatusBar::refreshMood() {
    const PetState& p = services_.petState;
    setFill(hud_.moodBar, p.moodLevel / 100);
    setText(hud_.moodText, moodLine(p.moodLevel));
}

void StatusBar::refreshEnergy() {
    const PetState& p = services_.petState;
    setFill(hud_.energyBar, p.energy / 100);
    setText(hud_.energyText, energyLine(p.energy));
}

// The text's right edge is its anchor, so a longer amount grows to the left.
void StatusBar::showMoney(double amount) { showWallet(0, numberText(amount)); }
void StatusBar::showBigMoney(double amount) { showWallet(1, numberText(amount)); }

}  // namespace suzu
