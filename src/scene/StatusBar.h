// The status bar (experience, mood and energy rows with frames, fills, texts and icons) and the
// wallet (coins and premium coins), drawn from petState and the saved money values.
#pragma once

#include "scene/Hud.h"
#include "scene/Services.h"

namespace suzu {

class StatusBar {
public:
    StatusBar(Services& services, Hud& hud);
    // Creates the status group and the wallet's moneyGroup on top of the stage.
    void build();
    void refreshExp();
    void refreshMood();
    void refreshEnergy();
    void showMoney(double amount);     // wallet text, kept right-aligned
    void showBigMoney(double amount);

private:
    Services& services_;
    Hud& hud_;
};

}  // namespace suzu
