// The coin shop (module `shop`): the full-screen panel that sells coin packs through the platform's
// purchase service, opened from the gift menu over its panel. Depends on the scene services.
#pragma once

#include <memory>

#include "scene/Services.h"

namespace suzu {

class CoinShop : public std::enable_shared_from_this<CoinShop> {
public:
    CoinShop() = default;
    CoinShop(const CoinShop&) = delete;
    CoinShop& operator=(const CoinShop&) = delete;
    virtual ~CoinShop() = default;
    virtual platform::Group& group() = 0;
    virtual void pop(double x) = 0;      // 300 ms slide to x
    virtual void popdown(double x) = 0;  // 300 ms slide to x, then removed, once
};

// The module's `new`: a coin-shop panel inside `parent` (the gift menu's panel) at its origin; the
// caller places it at x 460 and calls pop(0).
std::shared_ptr<CoinShop> newCoinShop(Services& services, platform::Group& parent);

}  // namespace suzu
