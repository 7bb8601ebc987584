// Draws the display list as textured quads through SDL_RenderGeometry, batching neighbours that
// share a texture; on SDL's software renderer, textured quads go through the software blitter
// instead. Each frame's items are compared with the last frame's to find what changed. Depends on
// SDL2, the texture caches, the software blitter and the display list.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/DrawWalk.h"
#include "platform/Engine.h"
#include "platform/render/Fonts.h"
#include "platform/render/SoftwareBlitter.h"
#include "platform/render/TextureCache.h"

namespace suzu::platform {

namespace {

// How often unused textures are looked for: every 2 s of frames.
constexpr std::uint64_t kEvictEveryFrames = 2 * static_cast<std::uint64_t>(DisplayConfig::fps);

// A missing image: a translucent magenta box with a cross, so that it is seen and its size shows.
constexpr Color kPlaceholder{1, 0, 1};
constexpr double kPlaceholderFillAlpha = 0.35;
constexpr double kPlaceholderLineAlpha = 0.9;
constexpr double kPlaceholderLine = 2;  // local units

Uint8 channel(double value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

SDL_Color vertexColor(const Color& color, double alpha) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(alpha)};
}

constexpr Color kWhite{1, 1, 1};

bool isSoftware(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Textures are made in the format of the target they are drawn into, so that the software
// renderer's blits copy rather than convert: the target texture's or the window's, with alpha, or
// else the 32-bit RGBA of the offscreen surfaces.
Uint32 workingFormat(SDL_Renderer* sdl) {
    SDL_Texture* target = SDL_GetRenderTarget(sdl);
    SDL_Window* window = SDL_RenderGetWindow(sdl);
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (target != nullptr) {
        if (SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr) != 0) return SDL_PIXELFORMAT_RGBA32;
    } else if (window != nullptr) {
        format = SDL_GetWindowPixelFormat(window);
    } else {
        return SDL_PIXELFORMAT_RGBA32;
    }
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_BGRA8888:
            return format;
        case SDL_PIXELFORMAT_XRGB8888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_XBGR8888:
            return SDL_PIXELFORMAT_ABGR8888;
        default:
            return SDL_PIXELFORMAT_RGBA32;
    }
}

// One thing a frame draws, as it is drawn; a frame's items are compared with the last frame's to
// find what changed.
struct Item {
    CachedTexture* entry = nullptr;  // null: a solid quad
    Affine world;
    std::array<Point, 4> corners;  // local units, clockwise from the top left; a texture covers them
    SDL_Color color{};
};

bool same(const Item& a, const Item& b) {
    const auto sameAffine = [](const Affine& p, const Affine& q) {
        return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
    };
    for (size_t i = 0; i < a.corners.size(); ++i) {
        if (a.corners[i].x != b.corners[i].x || a.corners[i].y != b.corners[i].y) return false;
    }
    return a.entry == b.entry && sameAffine(a.world, b.world) && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

// The target pixels an item may touch: its corners' box, a pixel wider each way for filtering and
// for the half pixel that a straight copy is moved to land on whole pixels.
SDL_Rect pixelsOf(const Item& item) {
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    for (const Point& corner : item.corners) {
        const Point p = item.world.apply(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    static constexpr double kLimit = 1 << 20;  // pixels; keeps far-off items' boxes in int range
    const auto edge = [](double v) { return static_cast<int>(std::clamp(v, -kLimit, kLimit)); };
    const int left = edge(std::floor(minX)) - 1;
    const int top = edge(std::floor(minY)) - 1;
    return {left, top, edge(std::ceil(maxX)) + 1 - left, edge(std::ceil(maxY)) + 1 - top};
}

void unite(SDL_Rect& into, bool& any, const SDL_Rect& more) {
    if (more.w <= 0 || more.h <= 0) return;
    if (!any) {
        into = more;
        any = true;
        return;
    }
    SDL_UnionRect(&into, &more, &into);
}

}  // namespace

struct Renderer::Impl {
    Impl(SDL_Renderer* renderer, Fonts& fontSet, std::filesystem::path assetRoot, int contentScale, SDL_Surface* target)
        : sdl(renderer),
          surface(target),
          fonts(fontSet),
          software(isSoftware(renderer)),
          setup{SDL_PIXELFORMAT_RGBA32, software},
          images(renderer, setup, std::move(assetRoot), contentScale),
          texts(renderer, setup, fontSet, contentScale),
          blitter(renderer, setup) {}

    // What walkDrawnLeaves and walkDrawn (DrawWalk.h) yield: first to note the images not loaded
    // yet, then to draw.
    void findMissingImage(const Node& node);
    void collect(const Node& node, const Affine& world, double alpha);
    void collectPlaceholder(const Affine& world, double width, double height, double alpha);
    void add(CachedTexture* entry, const Affine& world, const std::array<Point, 4>& corners, SDL_Color color) {
        items.push_back({entry, world, corners, color});
    }
    void addBox(CachedTexture* entry, const Affine& world, double left, double top, double right, double bottom,
                SDL_Color color) {
        add(entry, world, {Point{left, top}, Point{right, top}, Point{right, bottom}, Point{left, bottom}}, color);
    }
    // The area whose pixels differ from the last frame's; false when nothing changed.
    bool changedArea(SDL_Rect& area) const;
    void drawItems();
    // The whole texture over a local box: through the software blitter when it can, else as a quad.
    void textured(CachedTexture& entry, const Affine& world, const LocalBox& local, SDL_Color color);
    void quad(SDL_Texture* texture, const Affine& world, const std::array<Point, 4>& corners, SDL_Color color);
    void flush();

    SDL_Renderer* sdl;
    SDL_Surface* surface;  // what an offscreen software renderer draws into, when known
    Fonts& fonts;
    bool software;         // SDL's software renderer
    TextureSetup setup;
    bool formatChosen = false;
    ImageTextures images;
    TextTextures texts;
    SoftwareBlitter blitter;
    Engine* engine = nullptr;
    std::uint64_t frame = 0;
    // This frame's items and the last drawn frame's; kept between frames for their capacity.
    std::vector<Item> items;
    std::vector<Item> last;
    bool lastValid = false;
    std::vector<const std::string*> missing;  // images this frame shows that are not loaded yet
    // The batch being built: quads that share batchTexture; kept between frames for their capacity.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
};

void Renderer::Impl::findMissingImage(const Node& node) {
    if (node.kind() != NodeKind::Image) return;
    const std::string& path = static_cast<const Image&>(node).path();
    if (!images.has(path)) missing.push_back(&path);
}

void Renderer::Impl::collect(const Node& node, const Affine& world, double alpha) {
    switch (node.kind()) {
        case NodeKind::Group:
            break;  // walkDrawn yields only what is drawn
        case NodeKind::Rect: {
            const auto& rect = static_cast<const Rect&>(node);
            addBox(nullptr, world, 0, 0, rect.width(), rect.height(), vertexColor(rect.fill, alpha));
            break;
        }
        case NodeKind::Image: {
            const auto& image = static_cast<const Image&>(node);
            CachedTexture& entry = images.get(image.path(), frame, *engine);
            if (entry.present()) {
                addBox(&entry, world, 0, 0, image.width(), image.height(), vertexColor(kWhite, alpha));
            } else {
                collectPlaceholder(world, image.width(), image.height(), alpha);
            }
            break;
        }
        case NodeKind::Text: {
            const auto& text = static_cast<const Text&>(node);
            CachedText& entry = texts.get(text, frame);
            if (!entry.present()) break;
            // The anchor point lands on the same fraction of the drawn glyphs as of the measured box,
            // so that rounding of glyph advances at content scale 2 never shifts centred text.
            const double left = (entry.boxWidth - entry.width) * text.anchorX;
            const double top = (entry.boxHeight - entry.height) * text.anchorY;
            addBox(&entry, world, left, top, left + entry.width, top + entry.height, vertexColor(text.color, alpha));
            break;
        }
    }
}

void Renderer::Impl::textured(CachedTexture& entry, const Affine& world, const LocalBox& local, SDL_Color color) {
    if (software) {
        flush();  // what is batched goes first
        if (blitter.draw(entry, world, local, color, frame)) return;
    }
    // An opaque texture is drawn unblended unless it is faded; a batch has one blend mode.
    SDL_Texture* texture = software ? blitter.textureOf(entry) : entry.texture.get();
    if (texture == nullptr) return;
    const SDL_BlendMode mode = entry.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_BlendMode current = SDL_BLENDMODE_INVALID;
    SDL_GetTextureBlendMode(texture, &current);
    if (current != mode) {
        if (texture == batchTexture) flush();
        SDL_SetTextureBlendMode(texture, mode);
    }
    quad(texture, world,
         {Point{local.left, local.top}, Point{local.right, local.top}, Point{local.right, local.bottom},
          Point{local.left, local.bottom}},
         color);
}

void Renderer::Impl::collectPlaceholder(const Affine& world, double width, double height, double alpha) {
    addBox(nullptr, world, 0, 0, width, height, vertexColor(kPlaceholder, alpha * kPlaceholderFillAlpha));
    const double length = std::hypot(width, height);
    if (length <= 0) return;
    const SDL_Color line = vertexColor(kPlaceholder, alpha * kPlaceholderLineAlpha);
    const double nx = -height / length * kPlaceholderLine / 2;
    const double ny = width / length * kPlaceholderLine / 2;
    add(nullptr, world,
        {Point{nx, ny}, Point{width + nx, height + ny}, Point{width - nx, height - ny}, Point{-nx, -ny}}, line);
    const double mx = height / length * kPlaceholderLine / 2;  // normal of the other diagonal
    add(nullptr, world,
        {Point{width + mx, ny}, Point{mx, height + ny}, Point{-mx, height - ny}, Point{width - mx, -ny}}, line);
}

void Renderer::Impl::quad(SDL_Texture* texture, const Affine& world, const std::array<Point, 4>& corners,
                          SDL_Color color) {
    if (texture != batchTexture) {
        flush();
        batchTexture = texture;
    }
    static constexpr std::array<SDL_FPoint, 4> kUv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const int first = static_cast<int>(vertices.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point p = world.apply(corners[i]);
        vertices.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, color, kUv[i]});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
}

void Renderer::Impl::flush() {
    if (!indices.empty()) {
        SDL_RenderGeometry(sdl, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
}

bool Renderer::Impl::changedArea(SDL_Rect& area) const {
    bool any = false;
    for (size_t i = 0; i < items.size(); ++i) {
        if (same(items[i], last[i])) continue;
        unite(area, any, pixelsOf(items[i]));
        unite(area, any, pixelsOf(last[i]));
    }
    return any;
}

void Renderer::Impl::drawItems() {
    for (const Item& item : items) {
        if (item.entry != nullptr) {
            textured(*item.entry, item.world,
                     {item.corners[0].x, item.corners[0].y, item.corners[2].x, item.corners[2].y}, item.color);
        } else {
            quad(nullptr, item.world, item.corners, item.color);
        }
    }
    flush();
}

Renderer::Renderer(SDL_Renderer* sdl, Fonts& fonts, std::filesystem::path assetRoot, int contentScale,
                   SDL_Surface* surface)
    : impl_(std::make_unique<Impl>(sdl, fonts, std::move(assetRoot), std::clamp(contentScale, 1, 2), surface)) {}

Renderer::~Renderer() = default;

void Renderer::invalidate() { impl_->lastValid = false; }

bool Renderer::draw(Engine& engine, Redraw redraw) {
    Impl& r = *impl_;
    r.engine = &engine;
    ++r.frame;
    if (!r.formatChosen) {
        r.setup.format = workingFormat(r.sdl);
        r.formatChosen = true;
    }
    // Images first shown in this frame are decoded side by side rather than one after another.
    // The frame is drawn in target pixels, the caller's scale folded into the root transform, so
    // that the blitter's copies land on whole pixels; the scale is put back afterwards.
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(r.sdl, &scaleX, &scaleY);
    const Affine toPixels{scaleX, 0, 0, scaleY, 0, 0};
    r.missing.clear();
    const auto note = [&r](const Node& node) { r.findMissingImage(node); };
    walkDrawnLeaves(engine.stage(), 1, note);
    walkDrawnLeaves(engine.overlay(), 1, note);
    if (!r.missing.empty()) r.images.load(r.missing, engine);

    r.items.clear();
    const auto draw = [&r](const Node& node, const Affine& world, double alpha) { r.collect(node, world, alpha); };
    walkDrawn(engine.stage(), toPixels, 1, draw);
    walkDrawn(engine.overlay(), toPixels, 1, draw);

    SDL_Rect area{};
    const bool comparable = redraw != Redraw::Everything && r.lastValid && r.items.size() == r.last.size();
    const bool changed = !comparable || r.changedArea(area);
    if (changed) {
        SDL_RenderSetScale(r.sdl, 1, 1);
        SDL_SetRenderDrawColor(r.sdl, 0, 0, 0, 255);
        const bool partly = comparable && redraw == Redraw::ChangedArea;
        if (partly) {
            SDL_RenderSetClipRect(r.sdl, &area);
            SDL_SetRenderDrawBlendMode(r.sdl, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(r.sdl, &area);
        } else {
            SDL_RenderClear(r.sdl);
        }
        SDL_SetRenderDrawBlendMode(r.sdl, SDL_BLENDMODE_BLEND);
        SDL_Surface* target = nullptr;
        if (r.software && SDL_GetRenderTarget(r.sdl) == nullptr) {
            SDL_Window* window = SDL_RenderGetWindow(r.sdl);
            target = window != nullptr ? SDL_GetWindowSurface(window) : r.surface;
        }
        r.blitter.beginFrame(target);
        r.drawItems();
        if (partly) SDL_RenderSetClipRect(r.sdl, nullptr);
        SDL_RenderSetScale(r.sdl, scaleX, scaleY);
        r.lastValid = redraw != Redraw::Everything;
        r.items.swap(r.last);
    }
    if (r.frame % kEvictEveryFrames == 0) {
        r.images.evict(r.frame);
        r.texts.evict(r.frame);
        r.fonts.forgetUnused();
    }
    return changed;
}

}  // namespace suzu::platform
