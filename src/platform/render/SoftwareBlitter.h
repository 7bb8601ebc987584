// Draws textured quads for SDL's software renderer, where a scaled or tinted blit costs several
// times a plain one and its own turned triangles are sampled without filtering (stair-stepped
// edges). A quad drawn at its texture's own size, straight, is the texture (or a copy made once
// with the mirroring and tint it is drawn with) blitted 1:1; any other is sampled with bilinear
// filtering through its inverse transform from the texture's premultiplied pixels, into a scratch
// texture that is then blended 1:1. Depends on SDL2 and the texture caches.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/TextureCache.h"

namespace suzu::platform {

// A quad's box in its node's local units; the texture covers it whole.
struct LocalBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

class SoftwareBlitter {
public:
    SoftwareBlitter(SDL_Renderer* sdl, const TextureSetup& setup);

    // Notes the viewport and clip rectangle that this frame draws into; the SDL renderer's scale is 1.
    // `target`, when not null, is the surface the SDL renderer draws into: filtered quads are then
    // blended into it directly instead of through a scratch texture.
    void beginFrame(SDL_Surface* target);
    // Draws the texture of `entry` over `box` mapped by `toPixels` (local units to target pixels),
    // tinted by `tint` as a vertex colour would. Returns false, having drawn nothing, when no copy
    // or scratch could be made: the caller then draws triangles.
    bool draw(CachedTexture& entry, const Affine& toPixels, const LocalBox& box, SDL_Color tint, std::uint64_t frame);

    // The entry's texture at its own size, made from its pixels when first asked for.
    SDL_Texture* textureOf(CachedTexture& entry);

private:
    // Fills the top left `area.w` x `area.h` of a streaming texture with the filter source's
    // pixels, colours straight again, each pixel (i, j) sampled at target pixel (area.x + i,
    // area.y + j) mapped by `toSource`.
    bool drawInto(SDL_Texture* texture, const FilterSource& source, const Affine& toSource, SDL_Color tint,
                  const SDL_Rect& area) const;
    // Draws the entry's copy anew as `drawnAs`, covering `around`; false when it could not.
    bool makeCopy(CachedTexture& entry, const FilterSource& source, const Affine& toSource, const SDL_Rect& around,
                  const DrawnAs& drawnAs, Point centre);
    // The level of the entry's filter source for drawing it `scale` times its size.
    const FilterSource& filterSourceOf(CachedTexture& entry, double scale) const;
    bool tooLarge(int width, int height) const;
    bool scratchFits(int width, int height);
    // Fills `area` (viewport pixels) from `source`, each pixel's centre mapped by `toSource` into
    // the source's framed pixels and tinted, and blends it onto the target.
    void sample(const FilterSource& source, const Affine& toSource, SDL_Color tint, const SDL_Rect& area);
    // Calls put(row, column, premultiplied pixel) for each pixel of `area` that `source` covers,
    // and clear(row, first column, end column) for each run of those it leaves bare.
    struct Tint {
        bool on = false;
        Uint32 top = 0, high = 0, middle = 0, low = 0;  // factors out of 65536 for each byte, alpha on top
    };
    Tint tintFor(SDL_Color tint) const;
    template <class Put, class Clear>
    static void filter(const FilterSource& source, const Affine& toSource, Tint tint, const SDL_Rect& area, Put&& put,
                       Clear&& clear);

    SDL_Renderer* sdl_;
    const TextureSetup& setup_;
    SDL_Surface* target_ = nullptr;
    SDL_Rect viewport_{};
    SDL_Rect clip_{};
    bool clipped_ = false;
    SdlPtr<SDL_Texture> scratch_;  // a turned quad's pixels before they are blended onto the target
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
};

}  // namespace suzu::platform
