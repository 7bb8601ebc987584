// The asset root of the game's data files.
// Depends on the SUZU_ASSET_ROOT compile definition.
#include "scene/Assets.h"

#include <cstdlib>

namespace suzu {

std::filesystem::path assetFile(const std::string& relative) {
    const char* root = std::getenv("SUZU_ASSET_ROOT");  // NOLINT(concurrency-mt-unsafe): read once at load
    return std::filesystem::path(root != nullptr && *root != '\0' ? root : SUZU_ASSET_ROOT) / relative;
}

}  // namespace suzu
