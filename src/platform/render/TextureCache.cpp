// Image and text textures kept between frames, released after they go unused for a while; each is
// told apart as opaque or not when it is loaded. Depends on SDL2, SDL2_image, SDL2_ttf and Fonts.
#include "platform/render/TextureCache.h"

#include <SDL_image.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Fonts.h"
#include "platform/render/FontsImpl.h"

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

// The surface in the setup's format, its texture, and whether it needs blending at all.
CachedTexture upload(SDL_Renderer* sdl, const TextureSetup& setup, SDL_Surface* surface, int scale) {
    CachedTexture entry;
    SdlPtr<SDL_Surface> pixels(SDL_ConvertSurfaceFormat(surface, setup.format, 0));
    if (pixels) {
        entry.opaque = everyPixelOpaque(pixels.get());
        entry.texture.reset(SDL_CreateTextureFromSurface(sdl, pixels.get()));
    }
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture.get(), entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        if (setup.keepPixels) entry.pixels = std::move(pixels);
    }
    entry.width = static_cast<float>(surface->w) / static_cast<float>(scale);
    entry.height = static_cast<float>(surface->h) / static_cast<float>(scale);
    return entry;
}

template <class Map>
void evictUnused(Map& entries, std::uint64_t frame, bool keepMissing) {
    for (auto it = entries.begin(); it != entries.end();) {
        // A missing image keeps its entry so that it is reported once only.
        const bool keep = frame - it->second.lastUsed <= kEvictAfterFrames || (keepMissing && !it->second.texture);
        if (!keep) {
            it = entries.erase(it);
            continue;
        }
        std::erase_if(it->second.copies, [frame](const TextureCopy& copy) {
            return frame - copy.lastUsed > kEvictCopiesAfterFrames;
        });
        std::erase_if(it->second.turns, [frame](const TurnSource& turn) {
            return frame - turn.lastUsed > kEvictCopiesAfterFrames;
        });
        ++it;
    }
}

}  // namespace

ImageTextures::ImageTextures(SDL_Renderer* sdl, const TextureSetup& setup, std::filesystem::path assetRoot,
                             int contentScale)
    : sdl_(sdl), setup_(setup), root_(std::move(assetRoot)), scale_(contentScale) {}

CachedTexture& ImageTextures::get(const std::string& path, std::uint64_t frame, Engine& engine) {
    auto found = entries_.find(path);
    if (found == entries_.end()) {
        const std::filesystem::path file = root_ / path;
        SdlPtr<SDL_Surface> surface;
        if (scale_ >= 2) {
            const std::filesystem::path sharp = doubleResolution(file);
            std::error_code error;
            if (std::filesystem::exists(sharp, error)) surface.reset(IMG_Load(sharp.c_str()));
        }
        if (!surface) surface.reset(IMG_Load(file.c_str()));
        CachedTexture entry;
        if (surface) {
            entry = upload(sdl_, setup_, surface.get(), 1);
        } else {
            engine.log("Renderer: missing image " + path + " (looked for " + file.string() + "): drawn as a placeholder");
        }
        found = entries_.emplace(path, std::move(entry)).first;
    }
    found->second.lastUsed = frame;
    return found->second;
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
            if (surface) static_cast<CachedTexture&>(entry) = upload(sdl_, setup_, surface.get(), scale_);
        }
        entry.boxWidth = static_cast<float>(fonts_.measure(text.text(), text.size(), text.lang(), text.family, text.bold));
        entry.boxHeight = static_cast<float>(fonts_.lineHeight(text.size(), text.lang()));
        found = entries_.emplace(Key{text.text(), text.lang(), text.family, text.size(), text.bold}, std::move(entry))
                    .first;
    }
    found->second.lastUsed = frame;
    return found->second;
}

void TextTextures::evict(std::uint64_t frame) { evictUnused(entries_, frame, false); }

}  // namespace suzu::platform
