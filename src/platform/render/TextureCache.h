// Textures the renderer keeps between frames: images by asset path (the "@2x" file at content
// scale 2) and rasterised texts by what they show, for the software renderer as premultiplied
// pixels with a copy as last drawn. Entries unused for a while are released. Depends on SDL2,
// SDL2_image and Fonts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Node.h"
#include "platform/render/SdlHandles.h"

namespace suzu::platform {

class Engine;
class Fonts;

// How textures are made: the pixel format they are uploaded in, and whether they stay pixels in
// memory (the software renderer's, which makes textures only of what it blits as they are).
struct TextureSetup {
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    bool keepPixels = false;
};

// How a texture is drawn, but for where: the linear part of its transform to target pixels, the
// box it covers and its tint. Drawn again the same way, its copy is blitted where it goes.
struct DrawnAs {
    double a = 0, b = 0, c = 0, d = 0;
    double width = 0, height = 0;  // the box, local units
    SDL_Color tint{0, 0, 0, 0};
    bool operator==(const DrawnAs& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && width == o.width && height == o.height &&
               tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b && tint.a == o.tint.a;
    }
};

// A texture drawn once as it is drawn (scaled, turned, mirrored, tinted), so that the software
// renderer blits it 1:1 while it is drawn alike, with neither scaling nor colour modulation (both
// are many times slower there than a plain blit) nor sampling.
struct TextureCopy {
    SdlPtr<SDL_Texture> texture;  // streaming, drawn again in place when the new drawing fits
    int capacityWidth = 0;        // pixels
    int capacityHeight = 0;
    SDL_Rect used{};  // the part drawn: its size
    DrawnAs drawnAs;
    double centreX = 0;  // where in it the box's centre lies, pixels
    double centreY = 0;
    std::uint64_t lastUsed = 0;  // frame number
};

// A texture's pixels premultiplied (in its own layout, alpha on top) and framed by one transparent pixel, so that
// filtering at the edges needs no bounds: what the software renderer samples a texture drawn
// scaled or turned from, made the first time it is needed; each level after the first is half the
// size of the one before, for drawing at under half the size without skipping pixels.
struct FilterSource {
    std::vector<Uint32> pixels;  // (width + 2) x (height + 2)
    int width = 0;               // pixels, without the frame
    int height = 0;
};

// The level 0 of a filter source: a 32-bit surface with an alpha channel, premultiplied in
// `layout` (SDL_PIXELFORMAT_ARGB8888 or ABGR8888); `opaque` tells whether every pixel is.
FilterSource premultiplied(const SDL_Surface* pixels, Uint32 layout, bool& opaque);

// A texture with its size in design points; texture null for an image that is missing.
struct CachedTexture {
    SdlPtr<SDL_Texture> texture;  // with TextureSetup::keepPixels, made when first blitted as it is
    // With TextureSetup::keepPixels: the pixels, until the filter source holds them.
    SdlPtr<SDL_Surface> pixels;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool opaque = false;  // every pixel has alpha 255: drawn without blending
    float width = 0;
    float height = 0;
    std::uint64_t lastUsed = 0;  // frame number
    TextureCopy copy;
    DrawnAs lastAsked;                   // how the frame before drew it: drawn alike twice, it is worth a copy
    std::vector<FilterSource> filtered;  // levels

    // False for a missing image or a text without pixels.
    bool present() const { return texture || pixels || !filtered.empty(); }
};

// A rasterised text with the box the engine measured for it (width and line height), so that
// drawing a cached text asks the fonts nothing.
struct CachedText : CachedTexture {
    float boxWidth = 0;
    float boxHeight = 0;
};

// Frames an entry may go unused before its texture is released: 10 s at 60 frames a second.
inline constexpr std::uint64_t kEvictAfterFrames = 600;

class ImageTextures {
public:
    ImageTextures(SDL_Renderer* sdl, const TextureSetup& setup, std::filesystem::path assetRoot, int contentScale);
    // The entry for an asset path, loaded on first use. A missing file gets an entry without a
    // texture and is reported once through the engine's log.
    CachedTexture& get(const std::string& path, std::uint64_t frame, Engine& engine);
    bool has(const std::string& path) const { return entries_.contains(path); }
    // Loads the images of these paths that are not loaded yet, decoding them on several threads.
    void load(const std::vector<const std::string*>& paths, Engine& engine);
    void evict(std::uint64_t frame);

private:
    // The file for a path at this content scale, decoded and converted; thread-safe.
    struct Decoded;
    Decoded decode(const std::string& path) const;
    CachedTexture& insert(const std::string& path, Decoded decoded, Engine& engine);

    SDL_Renderer* sdl_;
    const TextureSetup& setup_;
    std::filesystem::path root_;
    int scale_;
    std::unordered_map<std::string, CachedTexture> entries_;
};

// What a text's rasterisation depends on. Colour is not part of it: texts are rasterised white and
// tinted through the vertex colour, so a colour change costs nothing.
struct TextKeyView {
    std::string_view text;
    std::string_view lang;
    std::string_view family;
    double size = 0;
    bool bold = false;
    bool operator==(const TextKeyView&) const = default;
};

class TextTextures {
public:
    TextTextures(SDL_Renderer* sdl, const TextureSetup& setup, Fonts& fonts, int contentScale);
    // The rasterised text; texture null when it has no pixels. Looking up a cached text does not
    // allocate.
    CachedText& get(const Text& text, std::uint64_t frame);
    void evict(std::uint64_t frame);

private:
    struct Key {
        std::string text, lang, family;
        double size;
        bool bold;
        TextKeyView view() const { return {text, lang, family, size, bold}; }
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const TextKeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(k.view()); }
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return view(a) == view(b);
        }
        static TextKeyView view(const TextKeyView& k) { return k; }
        static TextKeyView view(const Key& k) { return k.view(); }
    };

    SDL_Renderer* sdl_;
    const TextureSetup& setup_;
    Fonts& fonts_;
    int scale_;
    std::unordered_map<Key, CachedText, Hash, Equal> entries_;
};

}  // namespace suzu::platform
