// Faults the soak found, each kept as the shortest script that showed it, so that it stays mended.
// Depends on: soak/SoakSupport.h.
#include <gtest/gtest.h>

#include "soak/SoakSupport.h"

namespace suzu::soak {
namespace {

// Found by the soak (seed 5, with clock jumps forward only), cut down to nine commands: a back tap
// right after the cake shop opened, the scene menu at once, and a tap on the wallet over the sliding
// scene menu leave a panel on the screen with the hand tool chosen and petting on; the next tool then
// opens a second panel over it. The wallet's tap landed on the sliding-out cake shop's back button,
// whose second back turned petting on under the scene menu.
TEST(SoakFound, QuickBackThenAnotherPanelLeavesNoPanelOnTheScreen) {
    ScratchDir folder("suzu-known");
    writeAll(folder.path() / "language.data", "english");
    Player p(folder.path(), 1'700'000'000);
    for (const char* line : {"answer 1", "tap cakeButton", "tap backButton", "tap sceneButton", "wait 50ms",
                             "tap bigMoneyIcon", "wait 1548ms"})
        p.attempt(line);
    const PetState& pet = p.game()->services.petState;
    if (pet.currentTool == "handTool" || pet.currentTool == "hand") {
        EXPECT_FALSE(p.isVisible("backButton")) << "a panel is on the screen while the hand tool is chosen";
    }
}

}  // namespace
}  // namespace suzu::soak
