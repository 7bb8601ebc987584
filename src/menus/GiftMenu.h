// The gift menu: the content of a "giftTool" panel, opened by the gift tool: the twelve gifts to buy and use, the social-page, coin-shop and rate-us buttons.
// Depends on the panel's content interface (PanelContent.h).
#pragma once

#include "menus/PanelContent.h"

namespace suzu::menus {

class GiftMenu : public PanelContent {
public:
    explicit GiftMenu(const PanelContext& context);
};

std::unique_ptr<PanelContent> buildGiftMenu(const PanelContext& context);

}  // namespace suzu::menus
