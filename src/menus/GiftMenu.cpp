// The gift menu inside its panel: the grid of twelve gifts with their USE and BUY buttons, the top
// row (social page, coin shop, rate-us offer) and what each does. Depends on the panel's content
// interface, the menu tables, the web pages and the coin shop module.
#include "menus/GiftMenu.h"

#include <algorithm>

#include "menus/ButtonFaces.h"
#include "menus/WebPages.h"
#include "scene/config.h"
#include "shop/shop.h"

namespace suzu::menus {

namespace {

// Layout in the panel's coordinates (origin at the screen's centre while the panel covers it).
constexpr double kLeft = -config::centreX, kTop = -config::centreY;

// The top row stands beside the back button, left to right, on the sheet's band.
constexpr double kTopRowY = kTop + 22;
constexpr double kTopRowStart = kLeft + 48;  // the back button's right edge
constexpr double kTopRowGap = 8;

// The grid: two columns of six rows inside the sheet's frame.
constexpr double kColumnLeft[2] = {kLeft + 10, kLeft + 162};
constexpr double kColumnWidth = 148;
constexpr double kFirstRowTop = kTop + 54;
constexpr double kRowStep = 68;
constexpr double kImageWidth = 50, kImageHeight = 49;
constexpr double kImageX = 32;    // from the column's left edge
constexpr double kImageY = 26;    // from the row's top
constexpr double kNameY = 60;     // under the image
constexpr double kButtonX = 105;  // right of the image
constexpr double kUseY = 14, kBuyY = 38;
constexpr double kButtonWidth = 80, kButtonHeight = 22;
constexpr double kSmallText = 10;
constexpr double kQuantityInset = 1;  // from the image's lower right corner

constexpr platform::Color kNameColor{0.42, 0.16, 0.3};
constexpr platform::Color kQuantityColor{0.3, 0.08, 0.2};
constexpr platform::Color kLabelColor{1, 1, 1};

// Badges of a gift's effect stand at the screen's centre.
constexpr double kEffectX = config::centreX, kEffectY = config::centreY;
constexpr double kFavouriteBonus = 1.5;  // half as much again in the gift's favourite place
constexpr double kRateUsReward = 3;      // energy drinks
constexpr const char* kRated = "1";
constexpr const char* kEnergyDrink = "energyDrink";

constexpr int kFirst = 1, kSecond = 2;  // alert buttons, 1-based

// A small button: a background image with a label on it, its centre at (x, y).
platform::Group& labelButton(platform::Group& parent, const char* image, const std::string& label,
                             const std::string& lang, double x, double y) {
    platform::Group& button = parent.addGroup();
    button.x = x;
    button.y = y;
    button.addImage(image, kButtonWidth, kButtonHeight);
    platform::Text& text = button.addText(label, kSmallText, lang);
    text.bold = true;
    text.color = kLabelColor;
    fitLabel(text, image, kButtonWidth, kButtonHeight);
    return button;
}

// The row of a gift key; kGifts.size() when none has it.
size_t giftIndex(std::string_view key) {
    for (size_t i = 0; i < kGifts.size(); ++i)
        if (key == kGifts[i].key) return i;
    return kGifts.size();
}

bool released(const platform::Touch& t) { return t.phase == platform::TouchPhase::Release; }

}  // namespace

GiftMenu::GiftMenu(const PanelContext& context)
    : services_(context.services),
      group_(context.group),
      records_(context.records),
      panel_(context.panel),
      lang_(fontLangFor(context.records.textSet)) {
    buildTopRow();
    for (size_t i = 0; i < kGifts.size(); ++i) buildGift(i);
}

void GiftMenu::buildTopRow() {
    Services& s = services_;
    struct TopButton {
        const char* name;
        const char* image;
        double width, height;
        bool shown;
        void (GiftMenu::*onRelease)();
    };
    const TopButton row[] = {
        {"facebookButton", "images/facebookBtn.png", 25, 25, s.isAndroid() || s.isSimulator(),
         &GiftMenu::openSocialPage},
        {"coinShopButton", "images/iapBtn.png", 100, 26, true, &GiftMenu::openCoinShop},
        {"rateUsButton", "images/rateUsBtn.png", 50, 25, load(s, SavedValue::rateUs) != kRated, &GiftMenu::rateUs},
    };
    double left = kTopRowStart;
    for (const TopButton& b : row) {
        if (!b.shown) continue;
        platform::Image& image = group_.addImage(b.image, b.width, b.height);
        image.name = b.name;
        image.x = left + kTopRowGap + b.width / 2;
        image.y = kTopRowY;
        left += kTopRowGap + b.width;
        image.onTouch = [this, act = b.onRelease](const platform::Touch& t) {
            if (released(t)) (this->*act)();
            return true;
        };
        if (b.onRelease == &GiftMenu::rateUs) rateUsButton_ = &image;
    }
}

void GiftMenu::buildGift(size_t index) {
    const GiftItem& gift = kGifts[index];
    const std::string key = gift.key;
    const double left = kColumnLeft[index % 2];
    const size_t row = index / 2;
    const double top = kFirstRowTop + kRowStep * static_cast<double>(row);

    platform::Image& image = group_.addImage(gift.image, kImageWidth, kImageHeight);
    image.name = "gift:" + key;
    image.x = left + kImageX;
    image.y = top + kImageY;

    platform::Text& quantity = group_.addText("", kSmallText, lang_);
    quantity.name = "gift:" + key + ":quantity";
    quantity.bold = true;
    quantity.color = kQuantityColor;
    quantity.anchorX = 1;
    quantity.anchorY = 1;
    quantity.x = image.x + kImageWidth / 2 - kQuantityInset;
    quantity.y = image.y + kImageHeight / 2 - kQuantityInset;
    quantityTexts_[index] = &quantity;
    showQuantity(index);

    platform::Text& name = group_.addText(giftName(index, records_.textSet), kSmallText, lang_);
    name.name = "gift:" + key + ":name";
    name.color = kNameColor;
    // Centred under the image; a long name starts at the column's edge instead and runs on under the
    // buttons, and one longer than the column is narrowed to it.
    const double width = name.width();
    if (width > kColumnWidth) name.xScale = kColumnWidth / width;
    name.x = std::max(image.x, left + width * name.xScale / 2);
    name.y = top + kNameY;

    const CakeData& labels = records_.cakeData;
    platform::Group& useButton =
        labelButton(group_, "images/redBtn.png", labels.itemUseLabel, lang_, left + kButtonX, top + kUseY);
    useButton.name = "gift:" + key + ":use";
    useButton.onTouch = [this, index](const platform::Touch& t) {
        if (released(t)) use(index);
        return true;
    };

    const std::string price = numberText(gift.price) + "G " + labels.itemBuyLabel;
    platform::Group& buyButton = labelButton(group_, "images/blueBtn.png", price, lang_, left + kButtonX, top + kBuyY);
    buyButton.name = "gift:" + key + ":buy";
    // The BUY button takes its touch like every other: a button gets the release only of a press it took.
    buyButton.onTouch = [this, index](const platform::Touch& t) {
        if (released(t)) buy(index);
        return true;
    };
}

void GiftMenu::showQuantity(size_t index) {
    const auto panel = panel_.lock();
    if (panel && !panel->destroyed()) quantityTexts_[index]->setText(numberText(records_.quantities[index]));
}

void GiftMenu::oops(const std::string& message) { services_.engine.showAlert("Oops", message, {"OK"}); }

std::function<void(int)> GiftMenu::onAnswer(void (GiftMenu::*onYes)(), int yesButton) {
    return [this, panel = panel_, onYes, yesButton](int button) {
        if (button == yesButton && !panel.expired()) (this->*onYes)();
    };
}

std::function<void(int)> GiftMenu::onAnswer(void (GiftMenu::*onYes)(size_t), size_t index, int yesButton) {
    return [this, panel = panel_, onYes, index, yesButton](int button) {
        if (button == yesButton && !panel.expired()) (this->*onYes)(index);
    };
}

// --- Buying and using ------------------------------------------------------------------------------

void GiftMenu::buy(size_t index) {
    services_.playClick();
    const GiftItem& gift = kGifts[index];
    const CakeData& labels = records_.cakeData;
    if (gift.price > textToNumber(services_.loadMoney(), 0)) {
        oops(labels.notEnoughMoneyLabel);
        return;
    }
    services_.engine.showAlert(giftName(index, records_.textSet), labels.itemBuyLabel + "?", {labels.cancelLabel, "OK"},
                               onAnswer(&GiftMenu::confirmBuy, index, kSecond));
}

void GiftMenu::confirmBuy(size_t index) {
    const GiftItem& gift = kGifts[index];
    // The balance of now, not of the tap: a coin pack credited while the question was open stays.
    const double balance = textToNumber(services_.loadMoney(), 0);
    if (gift.price > balance) {
        oops(records_.cakeData.notEnoughMoneyLabel);
        return;
    }
    SavedTogether together(services_);  // the coins paid and the gift had, as one
    services_.saveMoney(balance - gift.price);
    records_.quantities[index] += 1;
    services_.saveQuantity(gift.quantityKey, records_.quantities[index]);
    if (!together.commit()) records_.quantities[index] -= 1;  // nothing of it was saved
    showQuantity(index);
}

void GiftMenu::use(size_t index) {
    Services& s = services_;
    s.playClick();
    const GiftItem& gift = kGifts[index];
    double& quantity = records_.quantities[index];
    // Less than one whole piece is none: a damaged count (negative, a fraction, no number) gives nothing.
    if (!(quantity >= 1)) {
        oops(records_.cakeData.dunHaveLabel + giftName(index, records_.textSet));
        return;
    }
    // The gift given and what it gives (the stats its effect saves) as one.
    SavedTogether together(s);
    quantity -= 1;
    s.saveQuantity(gift.quantityKey, quantity);  // the panel leaves: its count is not redrawn
    if (gift.energy != 0) {
        s.energyPopupPlus(gift.energy, kEffectX, kEffectY);
    } else {
        const std::string favourite = gift.favouriteScene;
        const double factor = !favourite.empty() && s.getCurrentScene() == favourite ? kFavouriteBonus : 1;
        s.popupPlus(gift.mood * factor, gift.exp * factor, kEffectX, kEffectY);
    }
    if (const auto panel = panel_.lock()) panel->popdown(panelOffScreenX);
    s.changeMode("handTool");
    s.setEnablePet(true);
}

// --- The top row -----------------------------------------------------------------------------------

void GiftMenu::openSocialPage() {
    services_.playClick();
    const DialogTexts t = socialPageTexts(records_.textSet);
    services_.engine.showAlert(t.title, t.subject, {t.yes, t.no}, onAnswer(&GiftMenu::visitSocialPage, kFirst));
}

void GiftMenu::visitSocialPage() {
    services_.engine.closeURL();
    services_.engine.openURL(std::string(webPage("socialPage")));
}

void GiftMenu::openCoinShop() {
    services_.playClick();
    // One coin shop at a time: not while the last one is still sliding in, open or sliding out.
    if (coinShop_ && !coinShop_->removed()) return;
    coinShop_ = newCoinShop(services_, group_);
    coinShop_->group().x = coinShopOffX;
    coinShop_->pop(0);
}

void GiftMenu::rateUs() {
    services_.playClick();
    const DialogTexts t = rateUsTexts(records_.textSet);
    services_.engine.showAlert(t.title, t.subject, {t.yes, t.no}, onAnswer(&GiftMenu::acceptRateUs, kFirst));
}

void GiftMenu::acceptRateUs() {
    Services& s = services_;
    if (rateUsButton_ == nullptr) return;  // rewarded once
    SavedTogether together(s);  // the drinks and the flag that they were given, as one
    s.engine.closeURL();
    s.engine.openURL(std::string(s.isIOS() ? webPage("appStore") : webPage("googlePlay")));
    if (const size_t drink = giftIndex(kEnergyDrink); drink < kGifts.size()) {
        records_.quantities[drink] += kRateUsReward;
        s.saveQuantity(kGifts[drink].quantityKey, records_.quantities[drink]);
        showQuantity(drink);
    }
    save(s, SavedValue::rateUs, kRated);
    const auto panel = panel_.lock();
    if (panel && !panel->destroyed()) rateUsButton_->removeSelf();
    rateUsButton_ = nullptr;
}

std::unique_ptr<PanelContent> buildGiftMenu(const PanelContext& context) { return std::make_unique<GiftMenu>(context); }

}  // namespace suzu::menus
