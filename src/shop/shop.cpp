// The coin shop's panel: an empty group that slides in and out and is removed once; its background,
// buttons and the purchase service are not built yet. Depends on the scene services.
#include "shop/shop.h"

namespace suzu {

namespace {

constexpr double kSlideMs = 300;

class Shop : public CoinShop {
public:
    Shop(Services& services, platform::Group& parent) : services_(services), group_(&parent.addGroup()) {}

    platform::Group& group() override { return *group_; }

    void pop(double x) override {
        if (!removed_) services_.engine.tween(*group_, {{platform::Prop::X, x}}, kSlideMs);
    }

    void popdown(double x) override {
        if (removed_) return;
        std::shared_ptr<CoinShop> self = shared_from_this();
        services_.engine.tween(*group_, {{platform::Prop::X, x}}, kSlideMs, {.onComplete = [self] {
                                   auto& shop = static_cast<Shop&>(*self);
                                   if (shop.removed_) return;
                                   shop.removed_ = true;
                                   shop.group_->removeSelf();
                               }});
    }

private:
    Services& services_;
    platform::Group* group_;
    bool removed_ = false;
};

}  // namespace

std::shared_ptr<CoinShop> newCoinShop(Services& services, platform::Group& parent) {
    return std::make_shared<Shop>(services, parent);
}

}  // namespace suzu
