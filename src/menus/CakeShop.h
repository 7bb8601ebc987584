// The cake shop: the content of a "cake" panel, opened by the cake side button: six cake rows to make,
// count down, finish and sell, and the countdown on the one cake timer.
// Depends on the panel's content interface (PanelContent.h) and the cake clock.
#pragma once

#include <array>

#include "menus/PanelContent.h"
#include "platform/Button.h"
#include "platform/QuickRepeat.h"

namespace suzu::menus {

class CakeShop : public PanelContent {
public:
    explicit CakeShop(const PanelContext& context);

    // The three looks of a row: which of the four buttons show, and what the status text says.
    enum class Look { Idle, Making, Ready };

    // Row `cake` (1..6) fully opaque and the other five at `alpha`; 0 makes every row opaque. Any
    // other number does nothing. Bound as the service changeButtonsAlpha while this panel is the newest.
    void changeButtonsAlpha(int cake, double alpha);

    // The alpha the shop gives the rows that are not the cake in the making.
    static constexpr double dimmedAlpha = 0.2;

private:
    void buildRow(size_t index);
    void setLook(size_t index, Look look);
    void showCountdown(size_t index, double seconds);
    // The shared MAKE/SELL/CANCEL spot follows the quick-repeat rule, so that a double tap on MAKE
    // does not cancel the cake it has just started (nor a double tap on SELL start a new one).
    bool spotSettled(size_t index) const;
    void spotChanged(size_t index);
    void startCountdown(size_t index);

    void onMake(size_t index);
    void onInstant(size_t index);
    void onCancel(size_t index);
    void onSell(size_t index);

    struct Row {
        platform::Group* group = nullptr;  // its children are the row's elements, dimmed together
        platform::Text* status = nullptr;
        platform::Button* instant = nullptr;
        platform::Button* make = nullptr;
        platform::Button* sell = nullptr;
        platform::Button* cancel = nullptr;
        Look look = Look::Idle;
        platform::QuickRepeatGuard spot;  // the MAKE/SELL/CANCEL spot's last change
    };

    Services& services_;
    platform::Group& group_;
    PanelRecords& records_;
    std::weak_ptr<MenuPanel> panel_;
    std::string lang_;  // the glyph forms of the panel's language
    std::array<Row, kCakes.size()> rows_;
};

std::unique_ptr<PanelContent> buildCakeShop(const PanelContext& context);

}  // namespace suzu::menus
