// The coin shop's panel (its look of the shared frame, six buy buttons, processing image), its
// purchase requests and the transaction handler that credits the wallet. Depends on the panel frame,
// the scene services and the engine's purchase service and button control.
#include "shop/shop.h"

#include <string>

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
    if (transaction.state == kPurchased) {
        if (const CoinPack* pack = packOf(transaction.product, ios)) credit(*pack);
        services.engine.showAlert("Transaction", "Completed Successfully", {"OK"});
    }
    if (auto shop = open.lock()) shop->hideProcessing();
    processing = false;
    services.engine.storeFinish(transaction);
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
