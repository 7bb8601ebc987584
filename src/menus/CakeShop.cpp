// The cake shop inside its panel: the heading, six rows in three looks, MAKE, INSTANT, CANCEL and SELL,
// and the countdown that the one cake timer runs. Depends on the panel's content interface, the menu
// tables (cakes and labels), the language table and the cake clock of the scene services.
#include "menus/CakeShop.h"

#include <algorithm>
#include <cmath>

#include "menus/ButtonFaces.h"
#include "platform/Button.h"

namespace suzu::menus {

namespace {

// Texts that are the same in every language.
constexpr const char* kPressToMake = "PRESS TO MAKE";
constexpr const char* kReady = "READY";
constexpr const char* kCoinUnit = "G";
constexpr const char* kNoNotesTitle = "Oops";
constexpr const char* kNoNotesMessage = "No notes!";
constexpr const char* kNoNotesButton = "OK";

// Layout in panel points (the origin is the centre of the 320 x 480 screen).
constexpr double kHeadingY = -182;  // under the scalloped top edge of the background
constexpr double kHeadingSize = 16;
constexpr double kContentWidth = 296;  // inside the background's card
constexpr double kFirstRowY = -135;    // centre of the cupcake row
constexpr double kRowPitch = 66;
constexpr double kPictureX = -123;
constexpr double kPictureSize = 50;
constexpr double kTextLeft = -93;
constexpr double kTextSize = 10;
constexpr std::array<double, 4> kTextLineY = {-19.5, -6.5, 6.5, 19.5};  // name, cost, time, earnings
constexpr double kColumnX = 98;  // right column: INSTANT, status, the MAKE/SELL/CANCEL spot
constexpr double kInstantY = -20;
constexpr double kSpotY = 20;
constexpr double kButtonWidth = 100;
constexpr double kButtonHeight = 25;
constexpr double kInstantLabelSize = 15;
constexpr double kSpotLabelSize = 20;
constexpr double kStatusSize = 12;
constexpr platform::Color kTextColour{0.42, 0.16, 0.27};  // dark rose on the pale pink card
constexpr platform::Color kStatusColour{0.78, 0.12, 0.38};

std::string objectName(size_t index, const char* part) { return "cake:" + std::to_string(index + 1) + ":" + part; }

// The cake number of a record, or 0 when it names no row: a damaged saved value must not make the
// shop index past its rows, nor leave every MAKE inert for good.
size_t rowOf(int cakeInMade) {
    return cakeInMade >= 1 && static_cast<size_t>(cakeInMade) <= kCakes.size() ? static_cast<size_t>(cakeInMade) : 0;
}

bool savedReady(Services& s) { return textToNumber(s.loadCakeReady(), 0) == 1; }

// A remaining time never exceeds the cake's full time: a wall clock set back would otherwise add the
// jump to the countdown. NaN counts as the full time too.
double sane(double remaining, size_t index) {
    const double full = kCakes[index].time;
    return remaining <= full ? remaining : full;
}

}  // namespace

CakeShop::CakeShop(const PanelContext& context)
    : services_(context.services),
      group_(context.group),
      records_(context.records),
      panel_(context.panel),
      lang_(fontLangFor(context.records.textSet)) {
    Services& s = services_;
    CakeRecord& cake = *records_.cake;
    if (rowOf(cake.cakeInMade) == 0) cake.cakeInMade = 0;
    const size_t inMade = rowOf(cake.cakeInMade);
    const double timePassed = inMade != 0 ? s.trackAbsDifference() : 0;

    platform::Text& heading = group_.addText(records_.panelMessages.cakeshop, kHeadingSize, lang_);
    heading.name = "cake:heading";
    heading.color = kTextColour;
    heading.y = kHeadingY;
    heading.fitTo(kContentWidth);
    for (size_t i = 0; i < rows_.size(); ++i) buildRow(i);

    // This panel's rows are the ones the service dims until the next panel is created.
    std::weak_ptr<MenuPanel> panel = panel_;
    s.changeButtonsAlpha = [panel, this](int row, double alpha) {
        const auto live = panel.lock();
        if (live && !live->destroyed()) changeButtonsAlpha(row, alpha);
    };

    if (inMade == 0) return;
    const size_t index = inMade - 1;
    if (!savedReady(s)) {
        cake.cakeRemainTime = sane(textToNumber(s.loadRemainTime(), 0) - timePassed, index);
        setLook(index, Look::Making);
        showCountdown(index, cake.cakeRemainTime);
        s.changeButtonsAlpha(static_cast<int>(inMade), dimmedAlpha);
        startCountdown(index);
    } else {
        setLook(index, Look::Ready);
        s.cakeClock.cancelCakeTimer();
        cake.cakeRemainTime = 0;
    }
}

void CakeShop::buildRow(size_t index) {
    const Cake& cake = kCakes[index];
    const CakeData& d = records_.cakeData;
    Row& row = rows_[index];
    platform::Group& group = group_.addGroup();
    row.group = &group;
    group.name = objectName(index, "row");
    group.y = kFirstRowY + kRowPitch * static_cast<double>(index);

    platform::Image& picture = group.addImage(cake.picture, kPictureSize, kPictureSize);
    picture.name = objectName(index, "picture");
    picture.x = kPictureX;

    const std::array<std::pair<const char*, std::string>, 4> lines = {{
        {"name", d.names[index]},
        {"cost", d.cakePriceTag + numberText(cake.price) + kCoinUnit},
        {"time", d.cakeTimeTag + services_.formatTime(cake.time)},
        {"earnings", d.cakeRevenueTag + numberText(cake.revenue) + kCoinUnit},
    }};
    for (size_t l = 0; l < lines.size(); ++l) {
        platform::Text& text = group.addText(lines[l].second, kTextSize, lang_);
        text.name = objectName(index, lines[l].first);
        text.color = kTextColour;
        text.anchorX = 0;
        text.x = kTextLeft;
        text.y = kTextLineY[l];
    }

    const auto button = [&](const char* part, const char* image, const std::string& label, double labelSize, double y,
                            void (CakeShop::*action)(size_t)) {
        auto& b = group.add<platform::Button>(image, image, kButtonWidth, kButtonHeight, label, labelSize);
        b.name = objectName(index, part);
        b.label().setLang(lang_);
        fitLabel(b.label(), image, kButtonWidth, kButtonHeight);
        b.x = kColumnX;
        b.y = y;
        b.onRelease = [this, index, action](const platform::Touch&) { (this->*action)(index); };
        return &b;
    };
    row.instant = button("instant", "images/bigMoneyBtn.png", d.bigMoneyLabel, kInstantLabelSize, kInstantY,
                         &CakeShop::onInstant);
    row.status = &group.addText(kPressToMake, kStatusSize, lang_);
    row.status->name = objectName(index, "status");
    row.status->color = kStatusColour;
    row.status->x = kColumnX;
    row.make = button("make", "images/blueBtn.png", d.makeLabel, kSpotLabelSize, kSpotY, &CakeShop::onMake);
    row.sell = button("sell", "images/redBtn.png", d.sellLabel, kSpotLabelSize, kSpotY, &CakeShop::onSell);
    row.cancel = button("cancel", "images/yellowBtn.png", d.cancelLabel, kSpotLabelSize, kSpotY,
                        &CakeShop::onCancel);
    setLook(index, Look::Idle);
}

void CakeShop::setLook(size_t index, Look look) {
    Row& row = rows_[index];
    row.look = look;
    row.make->visible = look == Look::Idle;
    row.cancel->visible = look == Look::Making;
    row.instant->visible = look == Look::Making;
    row.sell->visible = look == Look::Ready;
    if (look == Look::Idle) row.status->setText(kPressToMake);
    if (look == Look::Ready) row.status->setText(kReady);
}

// The countdown as the player reads it: a cake already due shows 0:0:0 until the tick completes it.
void CakeShop::showCountdown(size_t index, double seconds) {
    rows_[index].status->setText(services_.formatTime(std::max(0.0, seconds)));
}

void CakeShop::changeButtonsAlpha(int cake, double alpha) {
    if (cake < 0 || static_cast<size_t>(cake) > rows_.size() || !(alpha >= 0)) return;
    alpha = std::min(alpha, 1.0);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const double a = cake == 0 || static_cast<size_t>(cake) == i + 1 ? 1.0 : alpha;
        for (const auto& element : rows_[i].group->children()) element->alpha = a;
    }
}

bool CakeShop::spotSettled(size_t index) const { return rows_[index].spot.settled(services_.engine.now()); }

void CakeShop::spotChanged(size_t index) { rows_[index].spot.replaced(services_.engine.now()); }

// The one cake timer counts this panel's record down once a second. It outlives the panel: it then
// changes only the record and the saved ready flag, and touches the rows only while the panel's
// display exists.
void CakeShop::startCountdown(size_t index) {
    Services& s = services_;
    std::weak_ptr<MenuPanel> panel = panel_;
    CakeShop* shop = this;  // alive as long as the panel is: the panel owns its content
    s.cakeClock.startCakeTimer(records_.cake, [&s, panel, shop, index] {
        const std::shared_ptr<CakeRecord> cake = s.cakeClock.counted();
        if (!cake) return;
        const auto live = panel.lock();
        CakeShop* const shown = live && !live->destroyed() ? shop : nullptr;
        cake->cakeRemainTime = sane(cake->cakeRemainTime, index) - 1;
        if (shown != nullptr) shown->showCountdown(index, cake->cakeRemainTime);
        if (cake->cakeRemainTime > 0) return;
        if (!savedReady(s)) s.saveCakeReady(1);
        s.cakeClock.cancelCakeTimer();  // this timer; a due cake never counts on into negative times
        cake->cakeRemainTime = 0;
        if (shown != nullptr) shown->setLook(index, Look::Ready);
    });
}

void CakeShop::onMake(size_t index) {
    Services& s = services_;
    CakeRecord& cake = *records_.cake;
    if (cake.cakeInMade != 0 || rows_[index].look != Look::Idle || !spotSettled(index)) return;
    s.playClick();
    // The cake, its time and its checkpoint as one: a kill between them must not leave the old time.
    SavedTogether together(s);
    startCountdown(index);
    setLook(index, Look::Making);
    const int number = static_cast<int>(index + 1);
    s.changeButtonsAlpha(number, dimmedAlpha);
    cake.cakeInMade = number;
    cake.cakeRemainTime = kCakes[index].time;
    showCountdown(index, cake.cakeRemainTime);
    s.saveCakeInMade(number);
    // A ready flag left over (a run that ended between the two writes of a sale) would make the new
    // cake ready at the next opening.
    if (textToNumber(s.loadCakeReady(), 0) != 0) s.saveCakeReady(0);
    s.saveRemainTime(s.getRemainTime());
    s.resetSuspendTime();
    spotChanged(index);
}

void CakeShop::onInstant(size_t index) {
    Services& s = services_;
    CakeRecord& cake = *records_.cake;
    // A second tap before the tick that completes the cake would spend a second note for nothing.
    if (rows_[index].look != Look::Making || !(cake.cakeRemainTime > 0)) return;
    s.playClick();
    const double notes = textToNumber(s.loadBigMoney(), 0);
    if (notes >= 1) {
        // The note and the cake's time, now none left, as one; the next tick, here or after a
        // restart at the shop's opening, completes the cake.
        const double remaining = cake.cakeRemainTime;
        SavedTogether together(s);
        s.saveBigMoney(notes - 1);
        cake.cakeRemainTime = 0;
        s.resetSuspendTime();  // saves the time left, none
        if (!together.commit()) cake.cakeRemainTime = remaining;  // nothing of it was saved: it bakes on
    } else {
        s.engine.showAlert(kNoNotesTitle, kNoNotesMessage, {kNoNotesButton});
    }
    rows_[index].spot.forget();  // a tap elsewhere in between is no double tap on the spot
}

void CakeShop::onCancel(size_t index) {
    Services& s = services_;
    CakeRecord& cake = *records_.cake;
    if (rows_[index].look != Look::Making || !spotSettled(index)) return;
    s.playClick();
    setLook(index, Look::Idle);
    s.changeButtonsAlpha(0, dimmedAlpha);
    cake.cakeInMade = 0;
    s.saveCakeInMade(0);
    s.cakeClock.cancelCakeTimer();
    cake.cakeRemainTime = 0;
    spotChanged(index);
}

void CakeShop::onSell(size_t index) {
    Services& s = services_;
    CakeRecord& cake = *records_.cake;
    if (rows_[index].look != Look::Ready || !spotSettled(index)) return;
    s.playClick();
    SavedTogether together(s);  // the coins and the empty oven as one: a cake is sold once
    s.saveMoney(textToNumber(s.loadMoney(), 0) + kCakes[index].revenue);
    s.saveCakeInMade(0);
    s.saveCakeReady(0);
    if (!together.commit()) return;  // nothing of it was saved: the cake stays ready to sell
    setLook(index, Look::Idle);
    s.changeButtonsAlpha(0, dimmedAlpha);
    cake.cakeInMade = 0;
    spotChanged(index);
}

std::unique_ptr<PanelContent> buildCakeShop(const PanelContext& context) { return std::make_unique<CakeShop>(context); }

}  // namespace suzu::menus
