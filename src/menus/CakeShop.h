// The cake shop: the content of a "cake" panel, opened by the cake side button: six cake rows to make, count down, finish and sell; the cake timer.
// Depends on the panel's content interface (PanelContent.h).
#pragma once

#include "menus/PanelContent.h"

namespace suzu::menus {

class CakeShop : public PanelContent {
public:
    explicit CakeShop(const PanelContext& context);
};

std::unique_ptr<PanelContent> buildCakeShop(const PanelContext& context);

}  // namespace suzu::menus
