// Platform queries (stand-in).
#include "scene/util.h"

namespace suzu::util {
// Tells platforms apart by an exact, case-sensitive match on the engine's platform name; another
// spelling matches neither.
bool isIOS(platform::Engine& engine) { return engine.platformName() == "iPhone OS"; }
bool isAndroid(platform::Engine& engine) { return engine.platformName() == "Android"; }
bool isSimulator(platform::Engine& engine) { return engine.isSimulator(); }
}  // namespace suzu::util
