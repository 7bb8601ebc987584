// Image and text textures kept between frames, released after they go unused for a while; each is
// told apart as opaque or not when it is loaded, the images a frame first shows decoded side by
// side. Depends on SDL2, SDL2_image, SDL2_ttf and Fonts.
#include "platform/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Fonts.h"
#include "platform/render/FontsImpl.h"
#include "platform/render/Renderer.h"

namespace suzu::platform {

namespace {

// "images/NAME.png" -> "images/NAME@2x.png"
std::filesystem::path doubleResolution(const std::filesystem::path& file) {
    std::filesystem::path out = file;
    out.replace_filename(file.stem().string() + "@2x" + file.extension().string());
    return out;
}

// Frames a size-matched copy may go unused before it is released: 2 s at 60 frames a second, so
// that the copies of sizes a moving part has left do not pile up.
constexpr std::uint64_t kEvictCopiesAfterFrames = 120;

bool everyPixelOpaque(const SDL_Surface* surface) {
    const Uint32 mask = surface->format->Amask;
    if (mask == 0) return true;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & mask) != mask) return false;
        }
    }
    return true;
}

// Pixels in the setup's format, told apart as opaque or not, premultiplied for the software
// renderer to sample when it keeps pixels: the part of loading that needs no renderer, done on any
// thread.
struct Converted {
    SdlPtr<SDL_Surface> pixels;
    FilterSource filtered;  // instead of the pixels, for an image the software renderer keeps
    bool opaque = false;
    int width = 0;  // pixels of the file
    int height = 0;
};

Converted convert(const TextureSetup& setup, SDL_Surface* surface, bool premultiply) {
    Converted out;
    out.width = surface->w;
    out.height = surface->h;
    const bool layout = setup.format == SDL_PIXELFORMAT_ARGB8888 || setup.format == SDL_PIXELFORMAT_ABGR8888;
    if (premultiply && setup.keepPixels && layout) {
        // Straight from the decoded pixels in one pass, when they are 32-bit with alpha.
        SdlPtr<SDL_Surface> wider;
        const SDL_Surface* from = surface;
        if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0 || SDL_MUSTLOCK(surface)) {
            wider.reset(SDL_ConvertSurfaceFormat(surface, setup.format, 0));
            from = wider.get();
        }
        if (from != nullptr) {
            out.filtered = premultiplied(from, setup.format, out.opaque);
            return out;
        }
    }
    out.pixels.reset(SDL_ConvertSurfaceFormat(surface, setup.format, 0));
    if (out.pixels) out.opaque = everyPixelOpaque(out.pixels.get());
    return out;
}

// The texture of converted pixels, with its size at the content scale.
CachedTexture upload(SDL_Renderer* sdl, const TextureSetup& setup, Converted converted, int scale) {
    CachedTexture entry;
    if (!converted.filtered.pixels.empty()) {
        entry.opaque = converted.opaque;
        entry.pixelWidth = converted.width;
        entry.pixelHeight = converted.height;
        entry.filtered.push_back(std::move(converted.filtered));
    } else if (converted.pixels) {
        entry.opaque = converted.opaque;
        entry.pixelWidth = converted.pixels->w;
        entry.pixelHeight = converted.pixels->h;
        if (setup.keepPixels) {
            entry.pixels = std::move(converted.pixels);
        } else {
            entry.texture.reset(SDL_CreateTextureFromSurface(sdl, converted.pixels.get()));
        }
    }
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture.get(), entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    }
    entry.width = static_cast<float>(converted.width) / static_cast<float>(scale);
    entry.height = static_cast<float>(converted.height) / static_cast<float>(scale);
    return entry;
}

// Threads that decode images side by side; a few are plenty for a frame's worth of PNGs.
constexpr unsigned kDecodeThreads = 6;

}  // namespace

FilterSource premultiplied(const SDL_Surface* pixels, Uint32 layout, bool& opaque) {
    FilterSource made;
    made.width = pixels->w;
    made.height = pixels->h;
    made.pixels.assign(static_cast<size_t>(made.width + 2) * static_cast<size_t>(made.height + 2), 0);
    const SDL_PixelFormat& f = *pixels->format;
    const bool redHigh = layout == SDL_PIXELFORMAT_ARGB8888;
    Uint32 all = 0xFFU;
    for (int y = 0; y < made.height; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                         static_cast<ptrdiff_t>(y) * pixels->pitch);
        Uint32* out = made.pixels.data() + static_cast<ptrdiff_t>(y + 1) * (made.width + 2) + 1;
        for (int x = 0; x < made.width; ++x) {
            const Uint32 p = in[x];
            const Uint32 a = (p & f.Amask) >> f.Ashift;
            all &= a;
            const auto times = [a](Uint32 c) { return (c * a + 127U) / 255U; };
            const Uint32 r = times((p & f.Rmask) >> f.Rshift);
            const Uint32 g = times((p & f.Gmask) >> f.Gshift);
            const Uint32 b = times((p & f.Bmask) >> f.Bshift);
            out[x] = (a << 24U) | ((redHigh ? r : b) << 16U) | (g << 8U) | (redHigh ? b : r);
        }
    }
    opaque = all == 0xFFU;
    return made;
}

namespace {

template <class Map>
void evictUnused(Map& entries, std::uint64_t frame, bool keepMissing) {
    for (auto it = entries.begin(); it != entries.end();) {
        // A missing image keeps its entry so that it is reported once only.
        const bool keep = frame - it->second.lastUsed <= kEvictAfterFrames || (keepMissing && !it->second.present());
        if (!keep) {
            it = entries.erase(it);
            continue;
        }
        if (it->second.copy.texture && frame - it->second.copy.lastUsed > kEvictCopiesAfterFrames) {
            it->second.copy = {};
        }
        ++it;
    }
}

}  // namespace

ImageTextures::ImageTextures(SDL_Renderer* sdl, const TextureSetup& setup, std::filesystem::path assetRoot,
                             int contentScale)
    : sdl_(sdl), setup_(setup), root_(std::move(assetRoot)), scale_(contentScale) {}

struct ImageTextures::Decoded {
    std::filesystem::path file;
    bool found = false;
    Converted converted;
};

ImageTextures::Decoded ImageTextures::decode(const std::string& path) const {
    Decoded out;
    out.file = root_ / path;
    SdlPtr<SDL_Surface> surface;
    if (scale_ >= 2) {
        const std::filesystem::path sharp = doubleResolution(out.file);
        std::error_code error;
        if (std::filesystem::exists(sharp, error)) surface.reset(IMG_Load(sharp.c_str()));
    }
    if (!surface) surface.reset(IMG_Load(out.file.c_str()));
    if (surface) {
        out.found = true;
        out.converted = convert(setup_, surface.get(), true);
    }
    return out;
}

CachedTexture& ImageTextures::insert(const std::string& path, Decoded decoded, Engine& engine) {
    CachedTexture entry;
    if (decoded.found) {
        entry = upload(sdl_, setup_, std::move(decoded.converted), 1);
    } else {
        engine.log("Renderer: missing image " + path + " (looked for " + decoded.file.string() +
                   "): drawn as a placeholder");
    }
    return entries_.emplace(path, std::move(entry)).first->second;
}

CachedTexture& ImageTextures::get(const std::string& path, std::uint64_t frame, Engine& engine) {
    auto found = entries_.find(path);
    CachedTexture& entry = found != entries_.end() ? found->second : insert(path, decode(path), engine);
    entry.lastUsed = frame;
    return entry;
}

void ImageTextures::load(const std::vector<const std::string*>& paths, Engine& engine) {
    std::vector<const std::string*> wanted;
    for (const std::string* path : paths) {
        if (!has(*path) && std::find_if(wanted.begin(), wanted.end(),
                                        [path](const std::string* w) { return *w == *path; }) == wanted.end()) {
            wanted.push_back(path);
        }
    }
    if (wanted.empty()) return;
    // SDL_image starts its PNG decoder once, on this thread, before the others use it.
    IMG_Init(IMG_INIT_PNG);
    std::vector<Decoded> decoded(wanted.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < wanted.size(); i = next++) decoded[i] = decode(*wanted[i]);
    };
    const unsigned helpers = std::min<unsigned>({kDecodeThreads, static_cast<unsigned>(std::max(1, SDL_GetCPUCount())),
                                                 static_cast<unsigned>(wanted.size())}) -
                             1;
    // SDL threads, so that SDL frees what it keeps per thread (a damaged file's error text).
    std::vector<SDL_Thread*> threads;
    threads.reserve(helpers);
    const auto run = [](void* job) {
        (*static_cast<decltype(work)*>(job))();
        return 0;
    };
    for (unsigned t = 0; t < helpers; ++t) {
        SDL_Thread* thread = SDL_CreateThread(run, "SuzuDecode", const_cast<void*>(static_cast<const void*>(&work)));
        if (thread != nullptr) threads.push_back(thread);
    }
    work();
    for (SDL_Thread* thread : threads) SDL_WaitThread(thread, nullptr);
    for (size_t i = 0; i < wanted.size(); ++i) insert(*wanted[i], std::move(decoded[i]), engine);
}

void ImageTextures::evict(std::uint64_t frame) { evictUnused(entries_, frame, true); }

size_t TextTextures::Hash::operator()(const TextKeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6U) + (h >> 2U); };
    mix(std::hash<std::string_view>{}(k.lang));
    mix(std::hash<std::string_view>{}(k.family));
    mix(std::hash<double>{}(k.size));
    mix(static_cast<size_t>(k.bold));
    return h;
}

TextTextures::TextTextures(SDL_Renderer* sdl, const TextureSetup& setup, Fonts& fonts, int contentScale)
    : sdl_(sdl), setup_(setup), fonts_(fonts), scale_(contentScale) {}

CachedText& TextTextures::get(const Text& text, std::uint64_t frame) {
    const TextKeyView view{text.text(), text.lang(), text.family, text.size(), text.bold};
    auto found = entries_.find(view);
    if (found == entries_.end()) {
        CachedText entry;
        TTF_Font* font = fonts_.impl().font(text.text(), text.size(), scale_, text.lang(), text.family, text.bold);
        if (font != nullptr && !text.text().empty()) {
            const SDL_Color white{255, 255, 255, 255};
            SdlPtr<SDL_Surface> surface(TTF_RenderUTF8_Blended(font, text.text().c_str(), white));
            if (surface)
                static_cast<CachedTexture&>(entry) =
                    upload(sdl_, setup_, convert(setup_, surface.get(), false), scale_);
        }
        entry.boxWidth =
            static_cast<float>(fonts_.measure(text.text(), text.size(), text.lang(), text.family, text.bold));
        entry.boxHeight = static_cast<float>(fonts_.lineHeight(text.size(), text.lang()));
        found = entries_.emplace(Key{text.text(), text.lang(), text.family, text.size(), text.bold}, std::move(entry))
                    .first;
    }
    found->second.lastUsed = frame;
    return found->second;
}

void TextTextures::evict(std::uint64_t frame) { evictUnused(entries_, frame, false); }

}  // namespace suzu::platform
