// Status bar (stand-in).
#include "scene/StatusBar.h"

namespace suzu {
// Both are kept as references, not copies, so the services and the Hud must outlive this object.
StatusBar::StatusBar(Services& services, Hud& hud) : services_(services), hud_(hud) {}
void StatusBar::build() {}
void StatusBar::refreshExp() {}
void StatusBar::refreshMood() {}
void StatusBar::refreshEnergy() {}
void StatusBar::showMoney(double) {}
void StatusBar::showBigMoney(double) {}
}  // namespace suzu
