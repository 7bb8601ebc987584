// The scene services on the debug console (stand-in).
#include "scene/Services.h"

namespace suzu {
void publishToConsole(Services&) {}
}  // namespace suzu
