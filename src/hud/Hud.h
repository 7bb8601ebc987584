// The `hud` record: handles to the display objects of the status bar, the wallet, the toolbar and
// the side buttons. Filled by the status bar and toolbar builds; null until they run.
#pragma once

#include "hud/ShadowText.h"
#include "platform/Node.h"

namespace suzu {

struct Hud {
    // Status bar (all in statusGroup) and wallet (moneyGroup).
    platform::Group* statusGroup = nullptr;
    platform::Group* moneyGroup = nullptr;
    platform::Image *emptyBar1 = nullptr, *emptyBar2 = nullptr, *emptyBar3 = nullptr;
    platform::Rect *expBar = nullptr, *moodBar = nullptr, *energyBar = nullptr;
    ShadowText *expText = nullptr, *moodText = nullptr, *energyText = nullptr;
    platform::Image *expIcon = nullptr, *moodIcon = nullptr, *energyIcon = nullptr;
    ShadowText *moneyText = nullptr, *bigMoneyText = nullptr;
    platform::Image *moneyIcon = nullptr, *bigMoneyIcon = nullptr;

    // Toolbar (toolbarGroup) and side buttons (sideButtonGroup), both inside statusGroup.
    platform::Group* toolbarGroup = nullptr;
    platform::Group* sideButtonGroup = nullptr;
    platform::Image* toolbar = nullptr;
    platform::Image* toolbarSelection = nullptr;
    platform::Image *handTool = nullptr, *eyeTool = nullptr, *dateTool = nullptr, *giftTool = nullptr,
                    *sceneTool = nullptr;
    platform::Image *handToolOn = nullptr, *eyeToolOn = nullptr, *dateToolOn = nullptr, *giftToolOn = nullptr,
                    *sceneToolOn = nullptr;
    platform::Text *handToolText = nullptr, *eyeToolText = nullptr, *dateToolText = nullptr, *giftToolText = nullptr,
                   *sceneToolText = nullptr;
    platform::Rect *handButton = nullptr, *eyeButton = nullptr, *dateButton = nullptr, *giftButton = nullptr,
                   *sceneButton = nullptr;
    platform::Image *settingButton = nullptr, *cakeButton = nullptr;
    ShadowText *settingButtonText = nullptr, *cakeButtonText = nullptr;
    platform::Image* cakeReadyMark = nullptr;  // on the cake button while a cake waits to be sold
};

}  // namespace suzu
