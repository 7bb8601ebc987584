// Textured quads through the software renderer's plain blits: size-matched copies, turned by two
// shears of bands or by unblended triangles. Depends on SDL2 and the texture caches.
#include "platform/render/SoftwareBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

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
// Scratch textures grow in steps of this many pixels, and are never larger than the limit.
constexpr int kScratchStep = 64;
constexpr int kScratchLimit = 4096;

// What a turn costs in SDL 2.26's software renderer, in nanoseconds, measured: a copy command, a
// row of a column band (columns are copied row by row), a pixel copied, a pixel blended; and a
// pixel of the box around two triangles drawn unblended into a scratch texture and blended out.
constexpr double kBandNs = 350;
constexpr double kColumnRowNs = 10;
constexpr double kCopyPixelNs = 0.3;
constexpr double kBlendPixelNs = 1.2;
constexpr double kTrianglePixelNs = 6;

// The shears cost a command per band, and the column bands a copy per row; the triangles cost
// the box around them. Past a turn of 15 to 30 degrees, by size, the triangles are cheaper.
bool trianglesAreCheaper(double width, double height, double turn, int w, int h, int tall, int columnBands,
                         int rowBands) {
    const double shears = kBandNs * (columnBands + rowBands) + kColumnRowNs * columnBands * h +
                          2 * kCopyPixelNs * w * tall + kBlendPixelNs * w * tall;
    const double c = std::abs(std::cos(turn));
    const double s = std::abs(std::sin(turn));
    const double triangles = kTrianglePixelNs * (width * c + height * s) * (width * s + height * c);
    return triangles < shears;
}

bool sameTint(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Calls f(first, end, shift) for each run of rows (or columns) that a pass moves alike.
template <class F>
void forEachBand(int n, const Shear& shear, F&& f) {
    int first = 0;
    int shift = shear.at(0);
    for (int i = 1; i <= n; ++i) {
        const int next = i < n ? shear.at(i) : shift;
        if (i == n || next != shift) {
            f(first, i, shift);
            first = i;
            shift = next;
        }
    }
}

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

}  // namespace

SoftwareBlitter::SoftwareBlitter(SDL_Renderer* sdl, const TextureSetup& setup) : sdl_(sdl), setup_(setup) {}

void SoftwareBlitter::beginFrame() {
    frameTarget_ = SDL_GetRenderTarget(sdl_);
    SDL_RenderGetViewport(sdl_, &viewport_);
    clipped_ = SDL_RenderIsClipEnabled(sdl_) == SDL_TRUE;
    SDL_RenderGetClipRect(sdl_, &clip_);
}

void SoftwareBlitter::useTarget(SDL_Texture* texture) {
    SDL_SetRenderTarget(sdl_, texture);
    // Coming back to the window's own target restores its viewport by itself; coming back to a
    // target texture resets them, so they are set again.
    if (texture == frameTarget_ && texture != nullptr) {
        SDL_RenderSetViewport(sdl_, &viewport_);
        if (clipped_) SDL_RenderSetClipRect(sdl_, &clip_);
    }
}

bool SoftwareBlitter::fits(Scratch& scratch, int width, int height, bool blank) {
    if (scratch.texture && scratch.width >= width && scratch.height >= height) return true;
    const auto stepUp = [](int n) { return (n + kScratchStep - 1) / kScratchStep * kScratchStep; };
    // A width of 2 past a multiple of 4 keeps each row's length in bytes off a multiple of 16:
    // SDL then copies rows with ordinary stores, where on aligned rows it streams them past the
    // cache, several times slower for the short rows of bands.
    const int w = std::max(stepUp(width), stepUp(scratch.width)) + 2;
    const int h = std::max(stepUp(height), stepUp(scratch.height));
    if (w > kScratchLimit || h > kScratchLimit) return false;
    SdlPtr<SDL_Texture> texture(SDL_CreateTexture(sdl_, setup_.format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!texture) return false;
    if (blank) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(sdl_, &r, &g, &b, &a);
        SDL_SetRenderTarget(sdl_, texture.get());
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        SDL_SetRenderDrawColor(sdl_, r, g, b, a);
        useTarget(frameTarget_);
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    scratch = {std::move(texture), w, h};
    return true;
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
    if (static_cast<double>(width) * height >
        static_cast<double>(kCopyViewports) * std::max(viewport_.w, 1) * std::max(viewport_.h, 1)) {
        return nullptr;
    }
    const SdlPtr<SDL_Surface> pixels = copyPixels(entry.pixels.get(), width, height, flipX, flipY, tint);
    if (!pixels) return nullptr;
    SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(sdl_, pixels.get()));
    if (!texture) return nullptr;
    TextureCopy made{std::move(texture), width, height, flipX, flipY, tint, frame};
    // The copy unused longest makes way, unless this frame drew with it too: a texture shown at
    // more sizes at once than the limit keeps them all, rather than making one again every frame.
    auto oldest = std::min_element(entry.copies.begin(), entry.copies.end(),
                                   [](const TextureCopy& a, const TextureCopy& b) { return a.lastUsed < b.lastUsed; });
    if (entry.copies.size() < kCopiesPerTexture || oldest->lastUsed == frame) {
        entry.copies.push_back(std::move(made));
        return &entry.copies.back();
    }
    *oldest = std::move(made);
    return &*oldest;
}

bool SoftwareBlitter::turnByTriangles(SDL_Texture* copy, const std::array<SDL_FPoint, 4>& at, const SDL_Rect& around,
                                      bool flipX, bool flipY) {
    if (!fits(blank_, around.w, around.h, true) || !fits(scratch_, around.w, around.h, false)) return false;
    useTarget(scratch_.texture.get());
    clear(around.w, around.h);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    const float u0 = flipX ? 1 : 0;
    const float v0 = flipY ? 1 : 0;
    const std::array<SDL_FPoint, 4> uv{{{u0, v0}, {1 - u0, v0}, {1 - u0, 1 - v0}, {u0, 1 - v0}}};
    std::array<SDL_Vertex, 4> vertices{};
    for (size_t i = 0; i < 4; ++i) {
        vertices[i] = {{at[i].x - static_cast<float>(around.x), at[i].y - static_cast<float>(around.y)},
                       {255, 255, 255, 255},
                       uv[i]};
    }
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, copy, vertices.data(), 4, kQuad.data(), 6);
    useTarget(frameTarget_);
    SDL_SetTextureBlendMode(scratch_.texture.get(), SDL_BLENDMODE_BLEND);
    const SDL_Rect from{0, 0, around.w, around.h};
    SDL_RenderCopy(sdl_, scratch_.texture.get(), &from, &around);
    return true;
}

void SoftwareBlitter::clear(int width, int height) {
    const SDL_Rect area{0, 0, width, height};
    SDL_RenderCopy(sdl_, blank_.texture.get(), &area, &area);
}

void SoftwareBlitter::shear(SDL_Texture* src, int width, int height, bool rows, const Shear& by, int x, int y) {
    forEachBand(rows ? height : width, by, [&](int first, int end, int shift) {
        const int run = end - first;
        const SDL_Rect from = rows ? SDL_Rect{0, first, width, run} : SDL_Rect{first, 0, run, height};
        const SDL_Rect to = rows ? SDL_Rect{x + shift, y + first, width, run} : SDL_Rect{x + first, y + shift, run, height};
        SDL_RenderCopy(sdl_, src, &from, &to);
    });
}

bool SoftwareBlitter::draw(CachedTexture& entry, const Affine& toPixels, const LocalBox& box, SDL_Color tint,
                           std::uint64_t frame) {
    if (!entry.pixels) return false;
    const Affine& m = toPixels;
    const double xLength = std::hypot(m.a, m.b);
    const double yLength = std::hypot(m.c, m.d);
    const double width = xLength * (box.right - box.left);
    const double height = yLength * (box.bottom - box.top);
    if (!(width >= 0.5 && height >= 0.5)) return true;  // under half a pixel across: nothing shows
    if (std::abs(m.a * m.c + m.b * m.d) > kSkew * xLength * yLength) return false;

    // The mapping is a turn of a scaled box: R(turn) * diag(±xLength, ±yLength). A turn past a
    // quarter is a half turn, which is mirroring both ways, and a smaller turn.
    double turn = std::atan2(m.b, m.a);
    bool flipX = false;
    bool flipY = m.a * m.d - m.b * m.c < 0;
    if (std::abs(turn) > std::numbers::pi / 2) {
        turn -= std::copysign(std::numbers::pi, turn);
        flipX = !flipX;
        flipY = !flipY;
    }
    const std::array<Point, 4> corners{Point{box.left, box.top}, Point{box.right, box.top},
                                       Point{box.right, box.bottom}, Point{box.left, box.bottom}};
    std::array<SDL_FPoint, 4> at{};
    for (size_t i = 0; i < 4; ++i) {
        const Point p = m.apply(corners[i]);
        at[i] = {static_cast<float>(p.x), static_cast<float>(p.y)};
    }
    const auto [minX, maxX] = std::minmax({at[0].x, at[1].x, at[2].x, at[3].x});
    const auto [minY, maxY] = std::minmax({at[0].y, at[1].y, at[2].y, at[3].y});
    const int x0 = static_cast<int>(std::floor(minX));
    const int y0 = static_cast<int>(std::floor(minY));
    const SDL_Rect around{x0, y0, static_cast<int>(std::ceil(maxX)) - x0, static_cast<int>(std::ceil(maxY)) - y0};
    if (around.x >= viewport_.w || around.y >= viewport_.h || around.x + around.w <= 0 || around.y + around.h <= 0) {
        return true;  // off the target
    }

    // Up to an eighth of a turn, R(turn) * diag(x, y) = shearX(a) * shearY(b) * diag(x / c, y * c)
    // with c = cos(turn), a = -tan(turn), b = sin(turn) * c: a copy widened by 1 / c and flattened
    // by c, its columns moved down by b times their place, then the rows of that moved across by a
    // times theirs. Each pass rounds to whole pixels of the target once, so every pixel lands
    // within half a pixel each way of where the transform puts it, as a nearest-pixel turn would.
    const double c = std::cos(turn);
    const double a = -std::tan(turn);
    const double b = std::sin(turn) * c;
    const bool shearable = std::abs(turn) <= std::numbers::pi / 4;
    const auto byTriangles = [&] {
        const TextureCopy* copy = copyFor(entry, std::max(1, static_cast<int>(std::lround(width))),
                                          std::max(1, static_cast<int>(std::lround(height))), flipX, flipY, tint, frame);
        return copy != nullptr && turnByTriangles(copy->texture.get(), at, around, flipX, flipY);
    };
    // Past an eighth of a turn the shears' slopes grow without bound (tan of a quarter turn): the
    // shear sizes are not even worked out there.
    if (!shearable) return byTriangles();
    const int w = std::max(1, static_cast<int>(std::lround(width / c)));
    const int h = std::max(1, static_cast<int>(std::lround(height * c)));
    const Point centre = m.apply({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    const Shear columns{centre.y + 0.5 - h / 2.0 - b * w / 2.0, b};  // the target row of each column's top
    const int top = columns.low(w);
    const int tall = h + columns.high(w) - top;
    const Shear rows{centre.x + 0.5 - w / 2.0 + a * (top - centre.y), a};  // the target column of each row's left
    const int columnBands = columns.bands(w);
    const int rowBands = rows.bands(tall);

    if (columnBands > 1 && trianglesAreCheaper(width, height, turn, w, h, tall, columnBands, rowBands)) {
        return byTriangles();
    }
    const TextureCopy* copy = copyFor(entry, w, h, flipX, flipY, tint, frame);
    if (copy == nullptr) return false;
    SDL_Texture* src = copy->texture.get();
    SDL_BlendMode mode = entry.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (columnBands > 1) {
        // The columns are moved as they are into a scratch texture cleared beforehand; the rows
        // of that blend onto the frame's target.
        if (!fits(blank_, w, tall, true) || !fits(scratch_, w, tall, false)) return false;
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
        useTarget(scratch_.texture.get());
        clear(w, tall);
        shear(src, w, h, false, columns, 0, -top);
        useTarget(frameTarget_);
        src = scratch_.texture.get();
        mode = SDL_BLENDMODE_BLEND;
    }
    SDL_SetTextureBlendMode(src, mode);
    shear(src, w, tall, true, rows, 0, top);
    return true;
}

}  // namespace suzu::platform
