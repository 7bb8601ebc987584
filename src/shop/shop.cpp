// The coin shop's panel (its look of the shared frame, six buy buttons, processing image), its
// purchase requests and the transaction handler that credits the wallet. Depends on the panel frame,
// the scene services and the engine's purchase service and button control.
#include "platform/Button.h"
#include "platform/Files.h"
#include "platform/Store.h"
#include "shop/shop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/TouchAreas.h"

namespace suzu {

const std::array<CoinPack, 6> coinPacks{{
    {"suzu.packOf300Coins", "suzu.packof300coins", "BUY $0.99", 300, 0},
    {"suzu.packOf800Coins", "suzu.packof800coins", "BUY $1.99", 800, 0},
    {"suzu.packOf2000Coins", "suzu.packof2000coins", "BUY $3.99", 2000, 0},
    {"suzu.standardWallet", "suzu.standardwallet", "BUY $0.99", 0, 20},
    {"suzu.bigFatWallet", "suzu.bigfatwallet", "BUY $1.99", 0, 50},
    {"suzu.millionaire", "suzu.millionaire", "BUY $4.99", 2000, 50},
}};

namespace {

// Layout in the panel's coordinates, whose origin is the screen's centre while it covers the screen.
// The sheet keeps the right part of each pack's card free for its button: screen x 212..292, card
// centres at screen y 95 + 66 i.
constexpr double kBuyX = 252 - config::centreX;
constexpr double kFirstBuyY = 95 - config::centreY;
constexpr double kBuyStep = 66;
constexpr double kBuyWidth = 80, kBuyHeight = 40;
constexpr double kBuyLabelSize = 20;
constexpr double kBuyLabelRoom = kBuyWidth - 8;  // inside the pad's rim
constexpr const char* kBuyLabelFamily = "Impact";

constexpr const char* kPurchased = "purchased";

// The ids of the purchases credited, one a line, newest last: a store delivers a purchase again
// until the game finishes it, so a report whose id is here was credited already. Only the newest
// that fit in a saved value are kept; a store delivers again only what it delivered lately.
constexpr const char* kCreditedKey = "creditedPurchases.data";
// Longer than any store's id; a longer or unprintable one is taken as no id.
constexpr std::size_t kMaxTransactionId = 128;

bool usableId(const std::string& id) {
    if (id.empty() || id.size() > kMaxTransactionId) return false;
    for (const char c : id)
        if (c <= ' ' || c > '~') return false;
    return true;
}

std::vector<std::string> creditedIds(Services& s) {
    // Read as it is: a missing record is an empty list, not a default written.
    const platform::FileRead file = s.engine.readDocument(kCreditedKey);
    std::vector<std::string> ids;
    if (!file.ok()) return ids;
    std::size_t start = 0;
    while (start < file.content.size()) {
        std::size_t end = file.content.find('\n', start);
        if (end == std::string::npos) end = file.content.size();
        if (end > start) ids.push_back(file.content.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

void rememberCredited(Services& s, const std::string& id) {
    std::vector<std::string> ids = creditedIds(s);
    ids.push_back(id);
    std::size_t bytes = 0;
    for (const std::string& kept : ids) bytes += kept.size() + 1;
    std::size_t first = 0;
    while (bytes > platform::maxDocumentBytes) bytes -= ids[first++].size() + 1;
    std::string text;
    for (std::size_t i = first; i < ids.size(); ++i) text += ids[i] + "\n";
    s.saveValue(kCreditedKey, text);
}

// The coin shop's look: the back button is one of the controls, which slide in under the finger
// that tapped the gift menu's coin-shop button beside it, and the sheet keeps every touch from the
// gift menu beneath.
constexpr menus::FrameLook kShopLook{
    .name = "coinShop",
    .sheetImage = "images/iapBG.png",
    .sheetName = "iapBG",
    .backName = "shop:back",
    .controlsName = "shop:controls",
    .backAmongControls = true,
    .sheetSwallows = true,
};

const CoinPack* packOf(const std::string& product, bool ios) {
    for (const CoinPack& pack : coinPacks)
        if (product == productId(pack, ios)) return &pack;
    return nullptr;
}

class Shop;

// What the module keeps between the panel and the purchase service's reports: the one outstanding
// request, the platform's product list and the open panel. The handler the service holds shares it,
// so it lives as long as reports can come.
struct ShopModule {
    ShopModule(Services& s, bool onIOS) : services(s), ios(onIOS) {}
    Services& services;
    bool ios;
    bool processing = false;
    std::weak_ptr<Shop> open;

    void onTransaction(const platform::Transaction& transaction);
    void credit(const CoinPack& pack) const;
};

class Shop : public CoinShop {
public:
    Shop(Services& services, std::shared_ptr<ShopModule> module)
        : CoinShop(services.engine), services_(services), module_(std::move(module)) {}

    void build(platform::Group& parent) {
        buildFrame(parent, kShopLook);
        // The buy buttons' handlers keep the shop alive as long as its display exists.
        const std::shared_ptr<Shop> self(shared_from_this(), this);
        platform::Group& controls = this->controls();
        for (size_t i = 0; i < coinPacks.size(); ++i) {
            auto& button =
                controls.add<platform::Button>("images/buyBtn.png", "images/buyBtnDown.png", kBuyWidth, kBuyHeight,
                                               coinPacks[i].label, kBuyLabelSize, kBuyLabelFamily);
            button.name = "shop:buy:" + std::to_string(i + 1);
            button.x = kBuyX;
            button.y = kFirstBuyY + kBuyStep * static_cast<double>(i);
            button.onRelease = [self, i](const platform::Touch&) { self->buy(i); };
            // Impact is a narrow face; where a wider one stands in, the label is narrowed to the pad.
            platform::Text& label = button.label();
            if (const double width = label.width(); width > kBuyLabelRoom) label.xScale = kBuyLabelRoom / width;
        }

        processing_ = &group().addImage("images/processing.png", menus::sheetWidth, menus::sheetHeight);
        processing_->name = "shop:processing";
        processing_->visible = false;
        platform::spreadTouchAreas(group());  // the back and buy buttons, for a thumb
    }

    void hideProcessing() {
        if (!removed()) processing_->visible = false;
    }

private:
    // The buy buttons play no click.
    void buy(size_t index) {
        ShopModule& m = *module_;
        if (!services_.engine.storeCanMakePurchases() || m.processing) return;
        // Busy before the request: a store that reports at once, inside the request, then leaves the
        // shop idle rather than stuck behind the processing image.
        m.processing = true;
        processing_->visible = true;
        services_.engine.storePurchase({productId(coinPacks[index], m.ios)});
    }

    void onBack() override {
        if (module_->processing) return;
        services_.playClick();
        popdown(coinShopOffX);
    }

    Services& services_;
    std::shared_ptr<ShopModule> module_;
    platform::Image* processing_ = nullptr;
};

void ShopModule::credit(const CoinPack& pack) const {
    // The balances are read now, when the report comes: what was earned or spent since the request stays.
    if (pack.bigMoney > 0) services.saveBigMoney(textToNumber(services.loadBigMoney(), 0) + pack.bigMoney);
    if (pack.coins > 0) services.saveMoney(textToNumber(services.loadMoney(), 0) + pack.coins);
}

void ShopModule::onTransaction(const platform::Transaction& transaction) {
    Services& s = services;
    bool finish = true;
    if (transaction.state == kPurchased) {
        const bool hasId = usableId(transaction.id);
        if (!transaction.id.empty() && !hasId) s.engine.log("purchase: an id the game cannot keep; credited as one without");
        const std::vector<std::string> credited = hasId ? creditedIds(s) : std::vector<std::string>{};
        if (hasId && std::find(credited.begin(), credited.end(), transaction.id) != credited.end()) {
            // Delivered again (the last run ended before it was finished): finished, not credited twice.
            s.engine.log("purchase " + transaction.id + " was credited already; finishing it");
        } else {
            bool saved = true;
            if (const CoinPack* pack = packOf(transaction.product, ios)) {
                // The credit and the id it was for, as one.
                SavedTogether together(s);
                credit(*pack);
                if (hasId) rememberCredited(s, transaction.id);
                saved = together.commit();
            }
            if (saved) {
                s.engine.showAlert("Transaction", "Completed Successfully", {"OK"});
            } else {
                // Not finished: the store delivers it again, at the next start at the latest (the
                // refused commit showed the wallets as saved again).
                s.engine.log("purchase of " + transaction.product + " could not be saved; left unfinished");
                finish = false;
            }
        }
    }
    if (auto shop = open.lock()) shop->hideProcessing();
    processing = false;
    if (finish) s.engine.storeFinish(transaction);
}

}  // namespace

std::shared_ptr<CoinShop> newCoinShop(Services& services, platform::Group& parent) {
    auto module = std::make_shared<ShopModule>(services, services.isIOS());
    auto shop = std::make_shared<Shop>(services, module);
    shop->build(parent);
    module->open = shop;
    services.engine.storeInit([module](const platform::Transaction& t) { module->onTransaction(t); });
    return shop;
}

}  // namespace suzu
