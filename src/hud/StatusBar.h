// The status bar (experience, mood and energy rows with frames, fills, texts and icons) and the
// wallet (coins and premium coins), drawn from petState and the saved money values.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "hud/Hud.h"
#include "scene/Services.h"

namespace suzu {

class StatusBar {
public:
    StatusBar(Services& services, Hud& hud);
    // Creates the status group and the wallet's moneyGroup on top of the stage.
    void build();
    // Each sets its row's fill and text from petState; nothing happens before build.
    void refreshExp();
    void refreshMood();
    void refreshEnergy();
    void showMoney(double amount);  // wallet text, kept right-aligned
    void showBigMoney(double amount);

    // The row texts as the status bar writes them.
    static std::string expLine(double exp, const std::string& relationship);
    static std::string moodLine(double moodLevel);
    static std::string energyLine(double energy);

    static constexpr double fillLength = 100;  // points at a fraction of 1

private:
    void showWallet(size_t row, const std::string& text);  // row 0 coins, 1 premium coins

    Services& services_;
    Hud& hud_;
};

}  // namespace suzu
