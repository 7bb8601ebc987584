// Textured quads through the software renderer: the texture or one copy of it blitted 1:1, or
// bilinear samples through the inverse transform, blended straight into the target surface or
// through a scratch texture. Depends on SDL2 and the texture caches.
#include "platform/render/SoftwareBlitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace suzu::platform {

namespace {

// A copy holds at most this many times the viewport's pixels; a texture drawn larger is sampled,
// so that memory stays bounded.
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

// Two pixels of 8-bit channels mixed by f / 256 of the second, all four channels at once.
inline Uint32 mix(Uint32 p, Uint32 q, Uint32 f) {
    const Uint32 g = 256 - f;
    const Uint32 evens = (((p & 0x00FF00FFU) * g + (q & 0x00FF00FFU) * f) >> 8U) & 0x00FF00FFU;
    const Uint32 odds = ((((p >> 8U) & 0x00FF00FFU) * g + ((q >> 8U) & 0x00FF00FFU) * f) >> 8U) & 0x00FF00FFU;
    return evens | (odds << 8U);
}

// The four pixels around a sample mixed by its fractions (out of 256) across and down.
inline Uint32 bilinear(const Uint32* p, int stride, Uint32 fu, Uint32 fv) {
#if defined(__SSE2__)
    // The four channels of two pixels side by side as 16-bit lanes: the top pair and the bottom
    // pair mixed down, then the left and right halves across; every product stays under 65536.
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride)), zero);
    const auto down = static_cast<short>(fv);
    const auto across = static_cast<short>(fu);
    const __m128i column =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - down))),
                                     _mm_mullo_epi16(bottom, _mm_set1_epi16(down))),
                       8);
    const __m128i right = _mm_srli_si128(column, 8);
    const __m128i mixed =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(column, _mm_set1_epi16(static_cast<short>(256 - across))),
                                     _mm_mullo_epi16(right, _mm_set1_epi16(across))),
                       8);
    return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
#else
    return mix(mix(p[0], p[1], fu), mix(p[stride], p[stride + 1], fu), fv);
#endif
}

// 255 * 65536 / a: undoes premultiplication with a multiply and a shift.
struct Unpremultiply {
    std::array<Uint32, 256> factor{};
    Unpremultiply() {
        for (Uint32 a = 1; a < 256; ++a) factor[a] = (255U << 16U) / a;
    }
};
const Unpremultiply kUnpremultiply;

// A premultiplied pixel with its colours straight again, as SDL blends them.
inline Uint32 straightened(Uint32 c) {
    const Uint32 a = c >> 24U;
    const Uint32 k = kUnpremultiply.factor[a];
    const auto straight = [k, c](unsigned shift) {
        return std::min(255U, (((c >> shift) & 0xFFU) * k + 0x8000U) >> 16U) << shift;
    };
    return (a << 24U) | straight(16) | straight(8) | straight(0);
}

// Levels of a filter source below the texture's own size: down to a sixteenth.
constexpr size_t kMaxLevel = 4;

// The layouts the sampler works in: alpha in the top byte, the colours below in either order.
bool alphaOnTop(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888; }

// A target whose colours sit where the source's do (with alpha, or the byte unused): blended into
// without conversion.
bool sameColourLayout(Uint32 format, const SDL_Surface* target) {
    const Uint32 t = target->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888) return t == format || t == SDL_PIXELFORMAT_RGB888;
    if (format == SDL_PIXELFORMAT_ABGR8888) return t == format || t == SDL_PIXELFORMAT_BGR888;
    return false;
}

}  // namespace

SoftwareBlitter::SoftwareBlitter(SDL_Renderer* sdl, const TextureSetup& setup) : sdl_(sdl), setup_(setup) {}

void SoftwareBlitter::beginFrame(SDL_Surface* target) {
    SDL_RenderGetViewport(sdl_, &viewport_);
    clipped_ = SDL_RenderIsClipEnabled(sdl_) == SDL_TRUE;
    SDL_RenderGetClipRect(sdl_, &clip_);
    target_ = target != nullptr && sameColourLayout(setup_.format, target) && !SDL_MUSTLOCK(target) ? target : nullptr;
}

bool SoftwareBlitter::tooLarge(int width, int height) const {
    return static_cast<double>(width) * height >
           static_cast<double>(kCopyViewports) * std::max(viewport_.w, 1) * std::max(viewport_.h, 1);
}

const FilterSource& SoftwareBlitter::filterSourceOf(CachedTexture& entry, double scale) const {
    std::vector<FilterSource>& levels = entry.filtered;
    if (levels.empty()) {
        // The pixels move into the filter source: they are kept once, premultiplied.
        const SdlPtr<SDL_Surface> pixels = std::move(entry.pixels);
        bool opaque = false;
        levels.push_back(premultiplied(pixels.get(), setup_.format, opaque));
    }
    size_t level = 0;
    for (double s = scale; s < 0.5 && level < kMaxLevel; s *= 2) ++level;
    while (levels.size() <= level && levels.back().width > 1 && levels.back().height > 1) {
        // Each pixel the mean of four, the frame included where a side is odd.
        const FilterSource& from = levels.back();
        FilterSource half;
        half.width = (from.width + 1) / 2;
        half.height = (from.height + 1) / 2;
        half.pixels.assign(static_cast<size_t>(half.width + 2) * static_cast<size_t>(half.height + 2), 0);
        const int in = from.width + 2;
        for (int y = 0; y < half.height; ++y) {
            const Uint32* top = from.pixels.data() + static_cast<ptrdiff_t>(2 * y + 1) * in + 1;
            Uint32* out = half.pixels.data() + static_cast<ptrdiff_t>(y + 1) * (half.width + 2) + 1;
            for (int x = 0; x < half.width; ++x) {
                const Uint32* p = top + static_cast<ptrdiff_t>(2) * x;
                out[x] = mix(mix(p[0], p[1], 128), mix(p[in], p[in + 1], 128), 128);
            }
        }
        levels.push_back(std::move(half));
    }
    return levels[std::min(level, levels.size() - 1)];
}

bool SoftwareBlitter::drawInto(SDL_Texture* texture, const FilterSource& source, const Affine& toSource, SDL_Color tint,
                               const SDL_Rect& area) const {
    void* locked = nullptr;
    int pitch = 0;
    const SDL_Rect part{0, 0, area.w, area.h};
    if (SDL_LockTexture(texture, &part, &locked, &pitch) != 0) return false;
    auto* base = static_cast<Uint8*>(locked);
    const auto row = [base, pitch](int j) {
        return reinterpret_cast<Uint32*>(base + static_cast<ptrdiff_t>(j) * pitch);
    };
    filter(
        source, toSource, tintFor(tint), area, [&row](int j, int i, Uint32 c) { row(j)[i] = straightened(c); },
        [&row](int j, int first, int end) {
            std::memset(row(j) + first, 0, static_cast<size_t>(end - first) * sizeof(Uint32));
        });
    SDL_UnlockTexture(texture);
    return true;
}

bool SoftwareBlitter::makeCopy(CachedTexture& entry, const FilterSource& source, const Affine& toSource,
                               const SDL_Rect& around, const DrawnAs& drawnAs, Point centre) {
    TextureCopy& copy = entry.copy;
    if (tooLarge(around.w, around.h)) return false;
    if (!copy.texture || copy.capacityWidth < around.w || copy.capacityHeight < around.h) {
        // Room for a few pixels more, so that a part drawn a pixel larger now and then fits.
        const int w = around.w + around.w / 16 + 2;
        const int h = around.h + around.h / 16 + 2;
        SdlPtr<SDL_Texture> texture(SDL_CreateTexture(sdl_, setup_.format, SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        copy.texture = std::move(texture);
        copy.capacityWidth = w;
        copy.capacityHeight = h;
    }
    if (!drawInto(copy.texture.get(), source, toSource, drawnAs.tint, around)) return false;
    copy.used = {0, 0, around.w, around.h};
    copy.drawnAs = drawnAs;
    copy.centreX = centre.x - around.x;
    copy.centreY = centre.y - around.y;
    return true;
}

SDL_Texture* SoftwareBlitter::textureOf(CachedTexture& entry) {
    if (!entry.texture) {
        if (entry.pixels) {
            entry.texture.reset(SDL_CreateTextureFromSurface(sdl_, entry.pixels.get()));
        } else if (!entry.filtered.empty()) {
            entry.texture.reset(SDL_CreateTexture(sdl_, setup_.format, SDL_TEXTUREACCESS_STREAMING, entry.pixelWidth,
                                                  entry.pixelHeight));
            if (entry.texture && !drawInto(entry.texture.get(), entry.filtered.front(), {1, 0, 0, 1, 1, 1},
                                           {255, 255, 255, 255}, {0, 0, entry.pixelWidth, entry.pixelHeight})) {
                entry.texture.reset();
            }
        }
        if (entry.texture) SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    }
    return entry.texture.get();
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

template <class Put, class Clear>
void SoftwareBlitter::filter(const FilterSource& source, const Affine& toSource, Tint tint, const SDL_Rect& area,
                             Put&& put, Clear&& clear) {
    const Uint32* pixels = source.pixels.data();
    const int stride = source.width + 2;
    // 16.16 fixed point; a sample is taken from the framed source's pixels at floor(u - 0.5) and
    // the next one, so it must fall in [0.5, width + 1.5): outside that everything is transparent.
    static constexpr double kOne = 65536;
    // Positions far off the source stay far off: clamped, they cannot overflow along a row.
    static constexpr double kFar = 1 << 24;  // source pixels
    const auto fixed = [](double value) {
        return static_cast<std::int64_t>(std::lround(std::clamp(value, -kFar, kFar) * kOne));
    };
    const auto limitU = static_cast<std::uint64_t>(source.width + 1) << 16U;
    const auto limitV = static_cast<std::uint64_t>(source.height + 1) << 16U;
    const std::int64_t stepU = fixed(toSource.a);
    const std::int64_t stepV = fixed(toSource.b);
    for (int j = 0; j < area.h; ++j) {
        const Point first = toSource.apply({area.x + 0.5, area.y + j + 0.5});
        std::int64_t u = fixed(first.x - 0.5);
        std::int64_t v = fixed(first.y - 0.5);
        int bare = 0;  // the first of the current run of pixels left bare
        for (int i = 0; i < area.w; ++i, u += stepU, v += stepV) {
            if (static_cast<std::uint64_t>(u) >= limitU || static_cast<std::uint64_t>(v) >= limitV) continue;
            const Uint32* p = pixels + (v >> 16) * stride + (u >> 16);
            if ((p[0] | p[1] | p[stride] | p[stride + 1]) == 0) continue;  // the art's clear margins
            const auto fu = static_cast<Uint32>(u >> 8) & 0xFFU;
            const auto fv = static_cast<Uint32>(v >> 8) & 0xFFU;
            Uint32 c = bilinear(p, stride, fu, fv);
            if (tint.on) {
                c = (((c >> 24U) * tint.top) >> 16U) << 24U | (((c >> 16U & 0xFFU) * tint.high) >> 16U) << 16U |
                    (((c >> 8U & 0xFFU) * tint.middle) >> 16U) << 8U | (((c & 0xFFU) * tint.low) >> 16U);
            }
            if (c == 0) continue;
            if (bare < i) clear(j, bare, i);
            bare = i + 1;
            put(j, i, c);
        }
        if (bare < area.w) clear(j, bare, area.w);
    }
}

SoftwareBlitter::Tint SoftwareBlitter::tintFor(SDL_Color tint) const {
    // On premultiplied pixels: each colour by its tint and the alpha, alpha by the alpha; factors
    // out of 65536, in the bytes where the layout keeps each colour.
    const auto factor = [](Uint32 by) { return (by * 65536U + 127U) / 255U; };
    const Uint32 red = factor(static_cast<Uint32>(tint.r) * tint.a / 255U);
    const Uint32 blue = factor(static_cast<Uint32>(tint.b) * tint.a / 255U);
    const bool redHigh = setup_.format == SDL_PIXELFORMAT_ARGB8888;
    return {!sameTint(tint, {255, 255, 255, 255}), factor(tint.a), redHigh ? red : blue,
            factor(static_cast<Uint32>(tint.g) * tint.a / 255U), redHigh ? blue : red};
}

void SoftwareBlitter::sample(const FilterSource& source, const Affine& toSource, SDL_Color tint, const SDL_Rect& area) {
    if (target_ != nullptr) {
        // Straight into the target: premultiplied over what it holds.
        SDL_RenderFlush(sdl_);  // what SDL has queued lies below
        auto* base = static_cast<Uint8*>(target_->pixels) +
                     static_cast<ptrdiff_t>(viewport_.y + area.y) * target_->pitch +
                     static_cast<ptrdiff_t>(viewport_.x + area.x) * 4;
        const int pitch = target_->pitch;
        filter(
            source, toSource, tintFor(tint), area,
            [base, pitch](int j, int i, Uint32 c) {
                Uint32& d = reinterpret_cast<Uint32*>(base + static_cast<ptrdiff_t>(j) * pitch)[i];
                const Uint32 a = c >> 24U;
                d = a == 255 ? c : c + mix(d, 0, a + (a >> 7U));
            },
            [](int, int, int) {});
        return;
    }
    const SDL_Rect from{0, 0, area.w, area.h};
    if (drawInto(scratch_.get(), source, toSource, tint, area)) SDL_RenderCopy(sdl_, scratch_.get(), &from, &area);
}

bool SoftwareBlitter::draw(CachedTexture& entry, const Affine& toPixels, const LocalBox& box, SDL_Color tint,
                           std::uint64_t frame) {
    if (!entry.present() || !alphaOnTop(setup_.format)) return false;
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
    // Flattened to under half a pixel's area (a box seen edge on): nothing shows.
    if (std::abs(m.a * m.d - m.b * m.c) * (box.right - box.left) * (box.bottom - box.top) < 0.5) return true;
    // Pixels far off the target are as good as its edge, and stay in range as whole numbers.
    constexpr double kFarPixels = 1 << 20;
    minX = std::max(minX, -kFarPixels);
    minY = std::max(minY, -kFarPixels);
    maxX = std::min(maxX, kFarPixels);
    maxY = std::min(maxY, kFarPixels);

    const bool straight = !skewed && std::abs(std::sin(turned)) * std::max(width, height) < kStraightDrift;
    const Point centre = m.apply({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    if (straight && !flipX && !flipY && std::lround(width) == entry.pixelWidth &&
        std::lround(height) == entry.pixelHeight && sameTint(tint, {255, 255, 255, 255})) {
        // The texture as it is, on whole pixels, its centre within half a pixel.
        SDL_Texture* texture = textureOf(entry);
        if (texture == nullptr) return false;
        const SDL_Rect to{static_cast<int>(std::floor(centre.x + 0.5 - entry.pixelWidth / 2.0)),
                          static_cast<int>(std::floor(centre.y + 0.5 - entry.pixelHeight / 2.0)), entry.pixelWidth,
                          entry.pixelHeight};
        SDL_SetTextureBlendMode(texture, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(sdl_, texture, nullptr, &to);
        return true;
    }

    // Drawn as the copy was: the copy, its centre within half a pixel. Drawn for the first time or
    // alike twice running: a copy made. Otherwise (an animated part): sampled, from the texture's
    // own pixels through the inverse map.
    const DrawnAs drawnAs{m.a, m.b, m.c, m.d, box.right - box.left, box.bottom - box.top, tint};
    TextureCopy& copy = entry.copy;
    const bool twice = entry.lastAsked == drawnAs || !copy.texture;
    entry.lastAsked = drawnAs;
    const auto blitCopy = [&] {
        copy.lastUsed = frame;
        const SDL_Rect to{static_cast<int>(std::lround(centre.x - copy.centreX)),
                          static_cast<int>(std::lround(centre.y - copy.centreY)), copy.used.w, copy.used.h};
        SDL_RenderCopy(sdl_, copy.texture.get(), &copy.used, &to);
        return true;
    };
    if (copy.texture && copy.drawnAs == drawnAs) return blitCopy();

    const FilterSource& source = filterSourceOf(entry, std::min(width / entry.pixelWidth, height / entry.pixelHeight));
    // Target pixels to local units, then to the framed source's pixels.
    const double sx = source.width / (box.right - box.left);
    const double sy = source.height / (box.bottom - box.top);
    const Affine toSource = Affine{sx, 0, 0, sy, 1 - box.left * sx, 1 - box.top * sy} * m.inverse();
    SDL_Rect around{static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1, 0, 0};
    around.w = static_cast<int>(std::ceil(maxX)) + 1 - around.x;
    around.h = static_cast<int>(std::ceil(maxY)) + 1 - around.y;
    if (twice && makeCopy(entry, source, toSource, around, drawnAs, centre)) return blitCopy();

    SDL_Rect area = around;
    SDL_Rect bounds{0, 0, viewport_.w, viewport_.h};
    if (clipped_) SDL_IntersectRect(&bounds, &clip_, &bounds);
    if (SDL_IntersectRect(&area, &bounds, &area) == SDL_FALSE) return true;
    if (target_ == nullptr && !scratchFits(area.w, area.h)) return false;
    sample(source, toSource, tint, area);
    return true;
}

}  // namespace suzu::platform
