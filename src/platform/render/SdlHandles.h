// Owning handles for SDL, SDL_ttf and fontconfig objects, so that every one is released exactly once.
// Depends on SDL2, SDL2_ttf and fontconfig headers.
#pragma once

#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace suzu::platform {

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_PixelFormat* format) const { SDL_FreeFormat(format); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
    void operator()(FcCharSet* charset) const { FcCharSetDestroy(charset); }
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

}  // namespace suzu::platform
