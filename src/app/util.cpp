// Platform queries: the platform's name ("iPhone OS", "Android", "simulator") and the simulator flag.
// Depends on the engine's platform queries and its debug log.
#include "app/util.h"

#include <string>

namespace suzu::util {

bool isIOS(platform::Engine& engine) {
    const std::string name = engine.platformName();
    engine.log("platform: " + name);
    return name == "iPhone OS";
}

bool isAndroid(platform::Engine& engine) { return engine.platformName() == "Android"; }

bool isSimulator(platform::Engine& engine) { return engine.isSimulator(); }

}  // namespace suzu::util
