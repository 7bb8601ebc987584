// Renderer: draws the display list into an SDL renderer as textured quads (SDL_RenderGeometry; on
// SDL's software renderer, through size-matched copies and plain blits where that is exact), so
// that any affine transform, mirrored or unevenly scaled in a rotated group, draws right. Used by the
// desktop window and by the headless backend's offscreen surface. Textures and rendered texts are
// cached; a steady frame of an unchanged display list allocates nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace suzu::platform {

class Engine;
class Fonts;

class Renderer {
public:
    // contentScale 2 loads the "@2x" variants of images. Asset paths resolve against assetRoot.
    Renderer(SDL_Renderer* sdl, Fonts& fonts, std::filesystem::path assetRoot, int contentScale);
    ~Renderer();
    // Clears and draws engine.stage() then engine.overlay(), in design-screen points; the caller set
    // the SDL renderer's logical size or scale.
    void draw(Engine& engine);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace suzu::platform
