// Offscreen: SDL_CreateSoftwareRenderer over an RGBA surface; the Renderer keeps its texture cache
// for as long as this object lives. Depends on: SDL2, SDL2_image (IMG_SavePNG), Renderer.h, SdlHandles.h.
#include "platform/headless/Offscreen.h"

#include <stdexcept>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Engine.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlHandles.h"

namespace suzu::platform::headless {

namespace {

std::runtime_error sdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

struct Offscreen::Impl {
    int scale;
    SdlPtr<SDL_Surface> surface;
    SdlPtr<SDL_Renderer> sdl;
    std::unique_ptr<Renderer> renderer;  // declared last: its textures go before the SDL renderer
};

Offscreen::Offscreen(Fonts& fonts, const std::filesystem::path& assetRoot, int contentScale)
    : impl_(std::make_unique<Impl>()) {
    impl_->scale = contentScale;
    const int w = static_cast<int>(DisplayConfig::width) * contentScale;
    const int h = static_cast<int>(DisplayConfig::height) * contentScale;
    impl_->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!impl_->surface) {
        throw sdlError("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " surface");
    }
    impl_->sdl.reset(SDL_CreateSoftwareRenderer(impl_->surface.get()));
    if (!impl_->sdl) {
        throw sdlError("cannot make a software renderer");
    }
    // The Renderer draws in design-screen points.
    const auto factor = static_cast<float>(contentScale);
    SDL_RenderSetScale(impl_->sdl.get(), factor, factor);
    impl_->renderer =
        std::make_unique<Renderer>(impl_->sdl.get(), fonts, assetRoot, contentScale, impl_->surface.get());
}

Offscreen::~Offscreen() = default;

int Offscreen::width() const { return impl_->surface->w; }

int Offscreen::height() const { return impl_->surface->h; }

void Offscreen::writePNG(Engine& engine, const std::filesystem::path& path) {
    impl_->renderer->draw(engine);
    SDL_RenderPresent(impl_->sdl.get());
    if (IMG_SavePNG(impl_->surface.get(), path.string().c_str()) != 0) {
        throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
    }
}

}  // namespace suzu::platform::headless
