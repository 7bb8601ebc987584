// Draws the display list as textured quads through SDL_RenderGeometry, batching neighbours that
// share a texture; on SDL's software renderer, quads that are a turned box go through its plain
// blits instead. Depends on SDL2, the texture caches, the software blitter and the display list.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/SoftwareBlitter.h"
#include "platform/render/TextureCache.h"

namespace suzu::platform {

namespace {

// How often unused textures are looked for: every 2 s at 60 frames a second.
constexpr std::uint64_t kEvictEveryFrames = 120;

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
// renderer's blits copy rather than convert: the target texture's, with alpha, or else the 32-bit
// RGBA of the offscreen surfaces.
Uint32 workingFormat(SDL_Renderer* sdl) {
    SDL_Texture* target = SDL_GetRenderTarget(sdl);
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (target == nullptr || SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr) != 0) {
        return SDL_PIXELFORMAT_RGBA32;
    }
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_BGRA8888: return format;
        case SDL_PIXELFORMAT_XRGB8888: return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_XBGR8888: return SDL_PIXELFORMAT_ABGR8888;
        default: return SDL_PIXELFORMAT_RGBA32;
    }
}

}  // namespace

struct Renderer::Impl {
    Impl(SDL_Renderer* renderer, Fonts& fonts, std::filesystem::path assetRoot, int contentScale)
        : sdl(renderer),
          software(isSoftware(renderer)),
          setup{SDL_PIXELFORMAT_RGBA32, software},
          images(renderer, setup, std::move(assetRoot), contentScale),
          texts(renderer, setup, fonts, contentScale),
          blitter(renderer, setup) {}

    void drawNode(const Node& node, const Affine& parentWorld, double parentAlpha);
    // The whole texture over a local box: through the software blitter when it can, else as a quad.
    void textured(CachedTexture& entry, const Affine& world, const LocalBox& local, SDL_Color color);
    void drawPlaceholder(const Affine& world, double width, double height, double alpha);
    // Corners in local units, clockwise from the top left; uv the matching texture corners.
    void quad(SDL_Texture* texture, const Affine& world, const std::array<Point, 4>& corners, SDL_Color color);
    void box(SDL_Texture* texture, const Affine& world, double left, double top, double right, double bottom,
             SDL_Color color) {
        quad(texture, world, {Point{left, top}, Point{right, top}, Point{right, bottom}, Point{left, bottom}}, color);
    }
    void flush();

    SDL_Renderer* sdl;
    bool software;  // SDL's software renderer
    TextureSetup setup;
    bool formatChosen = false;
    ImageTextures images;
    TextTextures texts;
    SoftwareBlitter blitter;
    Engine* engine = nullptr;
    std::uint64_t frame = 0;
    // The batch being built: quads that share batchTexture; kept between frames for their capacity.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
};

void Renderer::Impl::drawNode(const Node& node, const Affine& parentWorld, double parentAlpha) {
    if (!node.visible) return;
    const double alpha = parentAlpha * node.alpha;
    if (channel(alpha) == 0) return;  // nothing of it or its children would show
    const Affine world = parentWorld * node.localTransform();
    switch (node.kind()) {
        case NodeKind::Group:
            for (const auto& child : static_cast<const Group&>(node).children()) drawNode(*child, world, alpha);
            break;
        case NodeKind::Rect: {
            const auto& rect = static_cast<const Rect&>(node);
            box(nullptr, world, 0, 0, rect.width(), rect.height(), vertexColor(rect.fill, alpha));
            break;
        }
        case NodeKind::Image: {
            const auto& image = static_cast<const Image&>(node);
            CachedTexture& entry = images.get(image.path(), frame, *engine);
            if (entry.texture) {
                textured(entry, world, {0, 0, image.width(), image.height()}, vertexColor(kWhite, alpha));
            } else {
                drawPlaceholder(world, image.width(), image.height(), alpha);
            }
            break;
        }
        case NodeKind::Text: {
            const auto& text = static_cast<const Text&>(node);
            CachedText& entry = texts.get(text, frame);
            if (!entry.texture) break;
            // The anchor point lands on the same fraction of the drawn glyphs as of the measured box,
            // so that rounding of glyph advances at content scale 2 never shifts centred text.
            const double left = (entry.boxWidth - entry.width) * text.anchorX;
            const double top = (entry.boxHeight - entry.height) * text.anchorY;
            textured(entry, world, {left, top, left + entry.width, top + entry.height}, vertexColor(text.color, alpha));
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
    SDL_Texture* texture = entry.texture.get();
    const SDL_BlendMode mode = entry.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_BlendMode current = SDL_BLENDMODE_INVALID;
    SDL_GetTextureBlendMode(texture, &current);
    if (current != mode) {
        if (texture == batchTexture) flush();
        SDL_SetTextureBlendMode(texture, mode);
    }
    box(texture, world, local.left, local.top, local.right, local.bottom, color);
}

void Renderer::Impl::drawPlaceholder(const Affine& world, double width, double height, double alpha) {
    box(nullptr, world, 0, 0, width, height, vertexColor(kPlaceholder, alpha * kPlaceholderFillAlpha));
    const double length = std::hypot(width, height);
    if (length <= 0) return;
    const SDL_Color line = vertexColor(kPlaceholder, alpha * kPlaceholderLineAlpha);
    const double nx = -height / length * kPlaceholderLine / 2;
    const double ny = width / length * kPlaceholderLine / 2;
    quad(nullptr, world, {Point{nx, ny}, Point{width + nx, height + ny}, Point{width - nx, height - ny}, Point{-nx, -ny}},
         line);
    const double mx = height / length * kPlaceholderLine / 2;  // normal of the other diagonal
    quad(nullptr, world,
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

Renderer::Renderer(SDL_Renderer* sdl, Fonts& fonts, std::filesystem::path assetRoot, int contentScale)
    : impl_(std::make_unique<Impl>(sdl, fonts, std::move(assetRoot), std::clamp(contentScale, 1, 2))) {}

Renderer::~Renderer() = default;

void Renderer::draw(Engine& engine) {
    Impl& r = *impl_;
    r.engine = &engine;
    ++r.frame;
    if (!r.formatChosen) {
        r.setup.format = workingFormat(r.sdl);
        r.formatChosen = true;
    }
    // The frame is drawn in target pixels, the caller's scale folded into the root transform, so
    // that the blitter's copies land on whole pixels; the scale is put back afterwards.
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(r.sdl, &scaleX, &scaleY);
    SDL_RenderSetScale(r.sdl, 1, 1);
    r.blitter.beginFrame();
    SDL_SetRenderDrawBlendMode(r.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r.sdl, 0, 0, 0, 255);
    SDL_RenderClear(r.sdl);
    const Affine toPixels{scaleX, 0, 0, scaleY, 0, 0};
    r.drawNode(engine.stage(), toPixels, 1);
    r.drawNode(engine.overlay(), toPixels, 1);
    r.flush();
    SDL_RenderSetScale(r.sdl, scaleX, scaleY);
    if (r.frame % kEvictEveryFrames == 0) {
        r.images.evict(r.frame);
        r.texts.evict(r.frame);
    }
}

}  // namespace suzu::platform
