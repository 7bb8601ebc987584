// Where the game's shipped data lives: the asset root (images/, sounds/, data/), by default the
// folder the build was made from, overridable with the environment variable SUZU_ASSET_ROOT.
#pragma once

#include <filesystem>
#include <string>

namespace suzu {

std::filesystem::path assetFile(const std::string& relative);

}  // namespace suzu
