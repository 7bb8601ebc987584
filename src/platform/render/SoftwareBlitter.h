// Draws textured quads through the fast blits of SDL's software renderer, where a scaled or tinted
// blit costs several times a plain one and a turned, blended triangle twenty times. Each texture is
// copied once at the size, mirroring and tint it is drawn with, so that it blits 1:1. A turned
// quad is that copy turned by two shears, each a few plain copies of bands of columns or rows (a
// shear moves whole pixels, so a band moves as one), or, for a large turn, by two triangles drawn
// unblended into a scratch texture that is then blended 1:1. Depends on SDL2 and the texture caches.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/Geometry.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/TextureCache.h"

namespace suzu::platform {

// One pass of a turn by shears: it moves row (or column) i by at(i) whole pixels along the other
// axis, at(i) = floor(start + slope * (i + 0.5)).
struct Shear {
    double start = 0;
    double slope = 0;
    int at(int i) const { return static_cast<int>(std::floor(start + slope * (i + 0.5))); }
    int low(int n) const { return std::min(at(0), at(n - 1)); }
    int high(int n) const { return std::max(at(0), at(n - 1)); }
    int bands(int n) const { return high(n) - low(n) + 1; }  // the runs of rows moved alike
};

// A quad's box in its node's local units; the texture covers it whole.
struct LocalBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

class SoftwareBlitter {
public:
    SoftwareBlitter(SDL_Renderer* sdl, const TextureSetup& setup);

    // Notes the target and viewport that this frame draws into; the SDL renderer's scale is 1.
    void beginFrame();
    // Draws the texture of `entry` over `box` mapped by `toPixels` (local units to target pixels),
    // tinted by `tint` as a vertex colour would. Returns false, having drawn nothing, when the
    // mapping skews the box (no turn of a scaled box gives it) or no copy could be made: the caller
    // then draws triangles.
    bool draw(CachedTexture& entry, const Affine& toPixels, const LocalBox& box, SDL_Color tint,
              std::uint64_t frame);

private:
    struct Scratch {
        SdlPtr<SDL_Texture> texture;
        int width = 0;  // pixels
        int height = 0;
    };

    const TextureCopy* copyFor(CachedTexture& entry, int width, int height, bool flipX, bool flipY, SDL_Color tint,
                               std::uint64_t frame);
    bool fits(Scratch& scratch, int width, int height, bool blank);
    // Copies src's rows (or columns) in bands to (x, y) of the target, each moved along the other
    // axis by its shift.
    void shear(SDL_Texture* src, int width, int height, bool rows, const Shear& by, int x, int y);
    // Draws the copy with its corners at `at`, inside `around`, target pixels.
    bool turnByTriangles(SDL_Texture* copy, const std::array<SDL_FPoint, 4>& at, const SDL_Rect& around, bool flipX,
                         bool flipY);
    void clear(int width, int height);
    void useTarget(SDL_Texture* texture);

    SDL_Renderer* sdl_;
    const TextureSetup& setup_;
    SDL_Texture* frameTarget_ = nullptr;
    SDL_Rect viewport_{};
    SDL_Rect clip_{};
    bool clipped_ = false;
    Scratch scratch_;  // a turn's pixels before they are blended onto the target
    Scratch blank_;    // transparent pixels, copied over a scratch area to clear it
};

}  // namespace suzu::platform
