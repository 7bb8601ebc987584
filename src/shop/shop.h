// The coin shop (module `shop`): the full-screen panel that sells coin packs through the platform's
// purchase service, opened from the gift menu over its panel. Depends on the panel frame and the
// scene services.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "panel/PanelFrame.h"
#include "scene/Services.h"

namespace suzu {

// One pack a buy button sells, top to bottom on the shop's sheet. The two stores spell the same
// product with other letter cases.
struct CoinPack {
    const char* iosProduct;
    const char* otherProduct;  // every platform that is not iOS
    const char* label;         // the same in every language; the price is not asked of the store
    double coins;
    double bigMoney;  // premium coins
};
extern const std::array<CoinPack, 6> coinPacks;

// The pack's identifier on the platform the game runs on.
inline const char* productId(const CoinPack& pack, bool ios) { return ios ? pack.iosProduct : pack.otherProduct; }

// Where the panel waits off the right edge, in the coordinates of the panel that holds it; it slides
// in to x 0 and back out to here.
inline constexpr double coinShopOffX = menus::frameOffX;

// The frame (pop, popdown: removed once, also after a second popdown) with the six buy buttons among
// its controls and the processing image in front. Its sheet swallows every touch until it is gone.
class CoinShop : public menus::PanelFrame {
public:
    // After its slide-out, or once the group that holds it is gone; then nothing of it is touched.
    bool removed() const { return destroyed(); }

protected:
    using PanelFrame::PanelFrame;
};

// The module's `new`: a coin-shop panel inside `parent` (the gift menu's panel) at its origin; the
// caller places it at x 460 and calls pop(0). Each call hands the purchase service the shop's
// transaction handler again; the handler stays for the rest of the run, also after the panel goes.
std::shared_ptr<CoinShop> newCoinShop(Services& services, platform::Group& parent);

}  // namespace suzu
