// Renderer: draws the display list into an SDL renderer as textured quads (SDL_RenderGeometry; on
// SDL's software renderer, through plain blits of copies and filtered sampling), so that any
// affine transform, mirrored or unevenly scaled in a rotated group, draws right, and can redraw
// only what changed since the frame before. Used by the desktop window and by the headless
// backend's offscreen surface. Textures and rendered texts are cached; a steady frame of an
// unchanged display list allocates nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace suzu::platform {

class Engine;
class Fonts;

class Renderer {
public:
    // contentScale 2 loads the "@2x" variants of images. Asset paths resolve against assetRoot.
    // `surface`: the surface a software renderer made by SDL_CreateSoftwareRenderer draws into,
    // when known, so that filtered images are blended into it directly (a window's is found alone).
    Renderer(SDL_Renderer* sdl, Fonts& fonts, std::filesystem::path assetRoot, int contentScale,
             SDL_Surface* surface = nullptr);
    ~Renderer();
    // What a draw redraws. Everything: the whole frame, always. WhenChanged: the whole frame, but
    // nothing (and draw returns false) when it would come out as the frame this renderer drew last.
    // ChangedArea: like WhenChanged, but only the area that changed, over the last frame's pixels,
    // for a target that keeps them (the software renderer's window surface).
    enum class Redraw { Everything, WhenChanged, ChangedArea };

    // Draws engine.stage() then engine.overlay(), in design-screen points, in the SDL renderer's
    // viewport; the caller set its scale. Clears the whole target first unless only an area is
    // redrawn. Returns whether anything was drawn.
    bool draw(Engine& engine, Redraw redraw = Redraw::Everything);
    // The next draw redraws everything: the target lost its pixels (a resize, an exposed window).
    void invalidate();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace suzu::platform
