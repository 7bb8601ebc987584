// Toolbar (stand-in).
#include "scene/Toolbar.h"

namespace suzu {
Toolbar::Toolbar(Services& services, Hud& hud, Animation& animation, Rig& rig)
    : services_(services), hud_(hud), animation_(animation), rig_(rig) {}
void Toolbar::build() {}
void Toolbar::relabel() {}
void Toolbar::publish() {}
}  // namespace suzu
