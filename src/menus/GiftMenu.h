// The gift menu: the content of a "giftTool" panel, opened by the gift tool: the twelve gifts to buy and use, the
// social-page, coin-shop and rate-us buttons. Depends on the panel's content interface (PanelContent.h) and the coin
// shop module.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "menus/PanelContent.h"

namespace suzu {
class CoinShop;
}

namespace suzu::menus {

class GiftMenu : public PanelContent {
public:
    explicit GiftMenu(const PanelContext& context);

private:
    void buildTopRow();
    void buildGift(size_t index);
    void buy(size_t index);
    void confirmBuy(size_t index);
    void use(size_t index);
    void openSocialPage();
    void visitSocialPage();
    void openCoinShop();
    void rateUs();
    void acceptRateUs();
    void showQuantity(size_t index);
    void oops(const std::string& message);
    // An alert answer for this menu: it runs only while the panel, and so this content, still exists.
    std::function<void(int)> onAnswer(void (GiftMenu::*onYes)(), int yesButton);
    std::function<void(int)> onAnswer(void (GiftMenu::*onYes)(size_t), size_t index, int yesButton);

    Services& services_;
    platform::Group& group_;
    PanelRecords& records_;
    std::weak_ptr<MenuPanel> panel_;
    std::string lang_;  // glyph forms of the panel's language
    std::array<platform::Text*, kGifts.size()> quantityTexts_{};
    platform::Node* rateUsButton_ = nullptr;  // null once the offer has been accepted
    std::shared_ptr<CoinShop> coinShop_;      // the one this menu opened last
};

std::unique_ptr<PanelContent> buildGiftMenu(const PanelContext& context);

}  // namespace suzu::menus
