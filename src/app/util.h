// Platform queries of the game: which phone platform, whether the desktop simulator.
// Depends on the engine's platform queries.
#pragma once

#include "platform/Engine.h"

namespace suzu::util {

bool isIOS(platform::Engine& engine);  // also writes the platform's name to the debug log
bool isAndroid(platform::Engine& engine);
bool isSimulator(platform::Engine& engine);

}  // namespace suzu::util
