// The app's documents folder on the desktop: SDL's per-user folder, or a folder given on the command line.
// Depends on SDL2.
#pragma once

#include <filesystem>

namespace suzu::platform::sdl {

// `chosen` empty picks SDL_GetPrefPath("PebbleStudio", "Suzu"). The folder is created when missing;
// a folder that cannot be created is logged and returned anyway (saved values then fail to write,
// which the game ignores).
std::filesystem::path documentsFolder(const std::filesystem::path& chosen);

}  // namespace suzu::platform::sdl
