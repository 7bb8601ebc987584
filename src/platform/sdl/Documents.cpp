// Resolves and creates the documents folder of the desktop program.
// Depends on SDL2 (SDL_GetPrefPath).
#include "platform/sdl/Documents.h"

#include <SDL.h>

namespace suzu::platform::sdl {

// A given folder is used as it is; the per-user lookup runs only for an empty path.
std::filesystem::path documentsFolder(const std::filesystem::path& chosen) {
    std::filesystem::path folder = chosen;
    if (folder.empty()) {
        char* pref = SDL_GetPrefPath("PebbleStudio", "Suzu");
        if (pref != nullptr) {
            // The path copies the string, so SDL's buffer can be freed right after.
            folder = pref;
            SDL_free(pref);
        } else {
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Documents: no per-user folder (%s); using ./documents",
                         SDL_GetError());
            folder = "documents";
        }
    }
    // With an error_code, a failure to create the folder is reported here instead of thrown, and a
    // folder that already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Documents: cannot create %s: %s", folder.c_str(),
                     error.message().c_str());
    }
    return folder;
}

}  // namespace suzu::platform::sdl
