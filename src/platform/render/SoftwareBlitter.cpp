// Textured quads through the software renderer: size-matched copies blitted 1:1, and turned quads
// sampled with bilinear filtering from premultiplied copies. Depends on SDL2 and the texture caches.
#include "platform/render/SoftwareBlitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace suzu::platform {

namespace {

// Copies kept per texture, beyond those drawn with in the current frame: a part that moves is
// drawn at a few sizes in turn.
constexpr std::size_t kCopiesPerTexture = 4;
// A copy holds at most this many times the viewport's pixels; a texture drawn larger takes the
// triangles, so that memory stays bounded.
constexpr int kCopyViewports = 4;
// How far from square a mapping may be before it counts as skewed: the cosine of the angle
// between the box's mapped sides.
constexpr double kSkew = 1e-6;
// A turn that moves the far side of a quad by less than this many pixels is drawn straight: the
// filtered turn would differ from the straight copy by less than a tenth of an edge pixel.
constexpr double kStraightDrift = 0.25;
// The scratch texture grows in steps of this many pixels, and is never larger than the limit.
constexpr int kScratchStep = 64;
constexpr int kScratchLimit = 4096;

bool sameTint(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

Uint32* rowOf(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
}

// Multiplies each channel by the tint as SDL's colour and alpha modulation does: c * t / 255.
void applyTint(SDL_Surface* surface, SDL_Color tint) {
    const SDL_PixelFormat& f = *surface->format;
    const auto scale = [](Uint32 pixel, Uint32 mask, Uint8 shift, Uint8 by) {
        const Uint32 channel = (pixel & mask) >> shift;
        return ((channel * by / 255U) << shift) & mask;
    };
    for (int y = 0; y < surface->h; ++y) {
        Uint32* row = rowOf(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            row[x] = scale(p, f.Rmask, f.Rshift, tint.r) | scale(p, f.Gmask, f.Gshift, tint.g) |
                     scale(p, f.Bmask, f.Bshift, tint.b) | scale(p, f.Amask, f.Ashift, tint.a);
        }
    }
}

void mirror(SDL_Surface* surface, bool flipX, bool flipY) {
    if (flipX) {
        for (int y = 0; y < surface->h; ++y) std::reverse(rowOf(surface, y), rowOf(surface, y) + surface->w);
    }
    if (flipY) {
        for (int y = 0; y < surface->h / 2; ++y) {
            std::swap_ranges(rowOf(surface, y), rowOf(surface, y) + surface->w, rowOf(surface, surface->h - 1 - y));
        }
    }
}

// The pixels of a copy: the source resampled (bilinear, as SDL scales a blit), mirrored, tinted.
SdlPtr<SDL_Surface> copyPixels(SDL_Surface* source, int width, int height, bool flipX, bool flipY, SDL_Color tint) {
    SdlPtr<SDL_Surface> out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format));
    if (!out) return out;
    if (width == source->w && height == source->h) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(rowOf(out.get(), y), rowOf(source, y), static_cast<size_t>(width) * sizeof(Uint32));
        }
    } else if (SDL_SoftStretchLinear(source, nullptr, out.get(), nullptr) != 0) {
        return {};
    }
    mirror(out.get(), flipX, flipY);
    if (!sameTint(tint, {255, 255, 255, 255})) applyTint(out.get(), tint);
    return out;
}

// Two pixels of 8-bit channels mixed by f / 256 of the second, all four channels at once.
inline Uint32 mix(Uint32 p, Uint32 q, Uint32 f) {
    const Uint32 g = 256 - f;
    const Uint32 evens = (((p & 0x00FF00FFU) * g + (q & 0x00FF00FFU) * f) >> 8U) & 0x00FF00FFU;
    const Uint32 odds = ((((p >> 8U) & 0x00FF00FFU) * g + ((q >> 8U) & 0x00FF00FFU) * f) >> 8U) & 0x00FF00FFU;
    return evens | (odds << 8U);
}

// 255 * 65536 / a: undoes premultiplication with a multiply and a shift.
struct Unpremultiply {
    std::array<Uint32, 256> factor{};
    Unpremultiply() {
        for (Uint32 a = 1; a < 256; ++a) factor[a] = (255U << 16U) / a;
    }
};
const Unpremultiply kUnpremultiply;

// Adds a copy to a texture's copies. The one unused longest makes way, unless this frame drew with
// it too: a texture shown at more sizes at once than the limit keeps them all, rather than making
// one again every frame.
template <class Copy>
Copy& keep(std::vector<Copy>& copies, Copy made, std::uint64_t frame) {
    auto oldest = std::min_element(copies.begin(), copies.end(),
                                   [](const Copy& a, const Copy& b) { return a.lastUsed < b.lastUsed; });
    if (copies.size() < kCopiesPerTexture || oldest->lastUsed == frame) {
        copies.push_back(std::move(made));
        return copies.back();
    }
    *oldest = std::move(made);
    return *oldest;
}

}  // namespace

SoftwareBlitter::SoftwareBlitter(SDL_Renderer* sdl, const TextureSetup& setup) : sdl_(sdl), setup_(setup) {}

void SoftwareBlitter::beginFrame() {
    SDL_RenderGetViewport(sdl_, &viewport_);
    clipped_ = SDL_RenderIsClipEnabled(sdl_) == SDL_TRUE;
    SDL_RenderGetClipRect(sdl_, &clip_);
    if (!format_ || format_->format != setup_.format) format_.reset(SDL_AllocFormat(setup_.format));
}

bool SoftwareBlitter::tooLarge(int width, int height) const {
    return static_cast<double>(width) * height >
           static_cast<double>(kCopyViewports) * std::max(viewport_.w, 1) * std::max(viewport_.h, 1);
}

const TextureCopy* SoftwareBlitter::copyFor(CachedTexture& entry, int width, int height, bool flipX, bool flipY,
                                            SDL_Color tint, std::uint64_t frame) {
    for (TextureCopy& copy : entry.copies) {
        if (copy.width == width && copy.height == height && copy.flipX == flipX && copy.flipY == flipY &&
            sameTint(copy.tint, tint)) {
            copy.lastUsed = frame;
            return &copy;
        }
    }
    if (tooLarge(width, height)) return nullptr;
    const SdlPtr<SDL_Surface> pixels = copyPixels(entry.pixels.get(), width, height, flipX, flipY, tint);
    if (!pixels) return nullptr;
    SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(sdl_, pixels.get()));
    if (!texture) return nullptr;
    return &keep(entry.copies, TextureCopy{std::move(texture), width, height, flipX, flipY, tint, frame}, frame);
}

const FilterSource& SoftwareBlitter::filterSourceOf(CachedTexture& entry) {
    FilterSource& made = entry.filtered;
    if (!made.pixels.empty()) return made;
    SDL_Surface* pixels = entry.pixels.get();
    made.width = pixels->w;
    made.height = pixels->h;
    made.pixels.assign(static_cast<size_t>(made.width + 2) * static_cast<size_t>(made.height + 2), 0);
    const SDL_PixelFormat& f = *pixels->format;
    for (int y = 0; y < made.height; ++y) {
        const Uint32* in = rowOf(pixels, y);
        Uint32* out = made.pixels.data() + static_cast<ptrdiff_t>(y + 1) * (made.width + 2) + 1;
        for (int x = 0; x < made.width; ++x) {
            const Uint32 p = in[x];
            const Uint32 a = (p & f.Amask) >> f.Ashift;
            const auto times = [a](Uint32 c) { return (c * a + 127U) / 255U; };
            out[x] = (a << 24U) | (times((p & f.Rmask) >> f.Rshift) << 16U) | (times((p & f.Gmask) >> f.Gshift) << 8U) |
                     times((p & f.Bmask) >> f.Bshift);
        }
    }
    return made;
}

bool SoftwareBlitter::scratchFits(int width, int height) {
    if (scratch_ && scratchWidth_ >= width && scratchHeight_ >= height) return true;
    const auto stepUp = [](int n) { return (n + kScratchStep - 1) / kScratchStep * kScratchStep; };
    const int w = std::max(stepUp(width), scratchWidth_);
    const int h = std::max(stepUp(height), scratchHeight_);
    if (w > kScratchLimit || h > kScratchLimit) return false;
    SdlPtr<SDL_Texture> texture(SDL_CreateTexture(sdl_, setup_.format, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    scratch_ = std::move(texture);
    scratchWidth_ = w;
    scratchHeight_ = h;
    return true;
}

void SoftwareBlitter::sample(const FilterSource& source, const Affine& toSource, SDL_Color tint,
                             const SDL_Rect& area) {
    void* locked = nullptr;
    int pitch = 0;
    const SDL_Rect from{0, 0, area.w, area.h};
    if (SDL_LockTexture(scratch_.get(), &from, &locked, &pitch) != 0) return;
    const SDL_PixelFormat& f = *format_;
    const Uint32* pixels = source.pixels.data();
    const int stride = source.width + 2;
    // The tint on premultiplied pixels: colours by their tint and the alpha, alpha by the alpha;
    // factors out of 65536.
    const bool tinted = !sameTint(tint, {255, 255, 255, 255});
    const auto factor = [](Uint32 by) { return (by * 65536U + 127U) / 255U; };
    const Uint32 tintA = factor(tint.a);
    const Uint32 tintR = factor(tint.r * tint.a / 255U);
    const Uint32 tintG = factor(tint.g * tint.a / 255U);
    const Uint32 tintB = factor(tint.b * tint.a / 255U);
    // 16.16 fixed point; a sample is taken from the framed source's pixels at floor(u - 0.5) and
    // the next one, so it must fall in [0.5, width + 1.5): outside that everything is transparent.
    constexpr double kOne = 65536;
    const auto limitU = static_cast<Uint32>(source.width + 1) << 16U;
    const auto limitV = static_cast<Uint32>(source.height + 1) << 16U;
    const auto stepU = static_cast<std::int32_t>(std::lround(toSource.a * kOne));
    const auto stepV = static_cast<std::int32_t>(std::lround(toSource.b * kOne));
    for (int j = 0; j < area.h; ++j) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(locked) + static_cast<ptrdiff_t>(j) * pitch);
        const Point first = toSource.apply({area.x + 0.5, area.y + j + 0.5});
        auto u = static_cast<std::int32_t>(std::lround((first.x - 0.5) * kOne));
        auto v = static_cast<std::int32_t>(std::lround((first.y - 0.5) * kOne));
        for (int i = 0; i < area.w; ++i, u += stepU, v += stepV) {
            if (static_cast<Uint32>(u) >= limitU || static_cast<Uint32>(v) >= limitV) {
                out[i] = 0;
                continue;
            }
            const Uint32* p = pixels + static_cast<ptrdiff_t>(v >> 16) * stride + (u >> 16);
            const auto fu = static_cast<Uint32>(u >> 8) & 0xFFU;
            const auto fv = static_cast<Uint32>(v >> 8) & 0xFFU;
            const Uint32 c = mix(mix(p[0], p[1], fu), mix(p[stride], p[stride + 1], fu), fv);
            Uint32 a = c >> 24U;
            Uint32 r = (c >> 16U) & 0xFFU;
            Uint32 g = (c >> 8U) & 0xFFU;
            Uint32 b = c & 0xFFU;
            if (tinted) {
                a = (a * tintA) >> 16U;
                r = (r * tintR) >> 16U;
                g = (g * tintG) >> 16U;
                b = (b * tintB) >> 16U;
            }
            if (a == 0) {
                out[i] = 0;
                continue;
            }
            const Uint32 k = kUnpremultiply.factor[a];
            const auto straight = [k](Uint32 channel) { return std::min(255U, (channel * k + 0x8000U) >> 16U); };
            out[i] = (a << f.Ashift) | (straight(r) << f.Rshift) | (straight(g) << f.Gshift) | (straight(b) << f.Bshift);
        }
    }
    SDL_UnlockTexture(scratch_.get());
    SDL_RenderCopy(sdl_, scratch_.get(), &from, &area);
}

bool SoftwareBlitter::draw(CachedTexture& entry, const Affine& toPixels, const LocalBox& box, SDL_Color tint,
                           std::uint64_t frame) {
    if (!entry.pixels || !format_) return false;
    const Affine& m = toPixels;
    const double xLength = std::hypot(m.a, m.b);
    const double yLength = std::hypot(m.c, m.d);
    const double width = xLength * (box.right - box.left);
    const double height = yLength * (box.bottom - box.top);
    if (!(width >= 0.5 && height >= 0.5)) return true;  // under half a pixel across: nothing shows
    const bool skewed = std::abs(m.a * m.c + m.b * m.d) > kSkew * xLength * yLength;

    // Unskewed, the mapping is a turn of a scaled box: R(turn) * diag(±xLength, ±yLength). A turn
    // past a quarter is a half turn, which is mirroring both ways, and a smaller turn.
    double turned = std::atan2(m.b, m.a);
    bool flipX = false;
    bool flipY = m.a * m.d - m.b * m.c < 0;
    if (std::abs(turned) > std::numbers::pi / 2) {
        turned -= std::copysign(std::numbers::pi, turned);
        flipX = !flipX;
        flipY = !flipY;
    }
    const std::array<Point, 4> corners{Point{box.left, box.top}, Point{box.right, box.top},
                                       Point{box.right, box.bottom}, Point{box.left, box.bottom}};
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    for (const Point& corner : corners) {
        const Point p = m.apply(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (minX >= viewport_.w || minY >= viewport_.h || maxX <= 0 || maxY <= 0) return true;  // off the target

    const bool straight = !skewed && std::abs(std::sin(turned)) * std::max(width, height) < kStraightDrift;
    const int w = std::max(1, static_cast<int>(std::lround(width)));
    const int h = std::max(1, static_cast<int>(std::lround(height)));
    if (straight && w == entry.pixels->w && h == entry.pixels->h) {
        // At the texture's own size: the texture, or its mirrored or tinted copy, on whole pixels,
        // its centre within half a pixel.
        const bool plain = !flipX && !flipY && sameTint(tint, {255, 255, 255, 255});
        SDL_Texture* texture = entry.texture.get();
        if (!plain) {
            const TextureCopy* copy = copyFor(entry, w, h, flipX, flipY, tint, frame);
            if (copy == nullptr) return false;
            texture = copy->texture.get();
        }
        const Point centre = m.apply({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
        const SDL_Rect to{static_cast<int>(std::floor(centre.x + 0.5 - w / 2.0)),
                          static_cast<int>(std::floor(centre.y + 0.5 - h / 2.0)), w, h};
        SDL_SetTextureBlendMode(texture, entry.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(sdl_, texture, nullptr, &to);
        return true;
    }

    // Scaled, turned or skewed: filtered from the texture's own pixels through the inverse map.
    SDL_Rect area{static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1, 0, 0};
    area.w = static_cast<int>(std::ceil(maxX)) + 1 - area.x;
    area.h = static_cast<int>(std::ceil(maxY)) + 1 - area.y;
    SDL_Rect bounds{0, 0, viewport_.w, viewport_.h};
    if (clipped_) SDL_IntersectRect(&bounds, &clip_, &bounds);
    if (SDL_IntersectRect(&area, &bounds, &area) == SDL_FALSE) return true;
    if (!scratchFits(area.w, area.h)) return false;
    const FilterSource& source = filterSourceOf(entry);
    // Target pixels to local units, then to the framed source's pixels.
    const Affine toLocal = m.inverse();
    const double sx = source.width / (box.right - box.left);
    const double sy = source.height / (box.bottom - box.top);
    const Affine localToSource{sx, 0, 0, sy, 1 - box.left * sx, 1 - box.top * sy};
    sample(source, localToSource * toLocal, tint, area);
    return true;
}

}  // namespace suzu::platform
