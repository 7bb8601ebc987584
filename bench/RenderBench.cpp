// The renderer against bare SDL_RenderGeometry calls drawing the same quads: 100 transformed,
// textured images and 10 texts at 320 x 480 in a software renderer; the ratio counter must stay at
// most 1.2. And one image turned by a range of angles, which the software blitter's choice between
// shears and triangles is tuned by. Depends on Google Benchmark, the renderer, SDL2 (software
// renderer, SDL_image, SDL_ttf).
#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "../tests/RenderSupport.h"
#include "platform/render/FontsImpl.h"

namespace suzu::platform {
namespace {

// The layout in the Scene constructor is made for these counts: images stand ten to a row, 45
// points apart, so a twelfth row would start at y = 30 + 11 * 45 = 525, below the 480-point
// screen.
constexpr int kImages = 100;
constexpr int kTextures = 4;
constexpr int kTexts = 10;
constexpr int kTextureSize = 64;  // pixels
// Parallel to kLines: entry n names the language of line n. The constructor indexes both with i %
// 5, so a new line needs an entry in each and a new modulus.
const char* const kLangs[] = {"en", "ko", "ja", "zh-TW", "zh-HK"};
const char* const kLines[] = {"Hello, nice to meet you!", "만나서 반가워요!", "はじめまして！", "很高興認識你！",
                              "好開心識到你！"};

// One quad as the raw loop draws it.
struct RawQuad {
    // Borrowed from Scene::textures_, which must outlive the quad.
    SDL_Texture* texture;
    // Clockwise from the top left: the index list in drawRaw builds its two triangles on this
    // order.
    std::array<SDL_Vertex, 4> vertices;
};

// Builds one picture in two forms. The constructor writes the textures as PNG files, fills the
// engine's stage, makes the renderer over it and then bakes the same nodes into raw quads. The
// quads are computed once, so drawRaw pays for no tree walk or transform, and a node moved later
// would differ between the two drawings.
class Scene {
public:
    // The folder name is the same for every Scene and the destructor removes the folder, so scenes
    // must live one after another, not side by side.
    Scene() : assets_(std::filesystem::temp_directory_path() / "suzu-render-bench") {
        std::filesystem::create_directories(assets_ / "images");
        for (int t = 0; t < kTextures; ++t) {
            SdlPtr<SDL_Surface> surface(
                SDL_CreateRGBSurfaceWithFormat(0, kTextureSize, kTextureSize, 32, SDL_PIXELFORMAT_RGBA32));
            for (int y = 0; y < kTextureSize; ++y) {
                // The pitch counts bytes and may exceed the row's width, so the row is found in
                // bytes before the cast to pixels.
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                      static_cast<ptrdiff_t>(y) * surface->pitch);
                for (int x = 0; x < kTextureSize; ++x) {
                    // The largest values still fit a byte: 63 * 4 = 252 and 60 * 3 = 180. The
                    // lower right corner (x + y of 100 or more) gets alpha 160, so there are
                    // translucent pixels to blend.
                    row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 4),
                                         static_cast<Uint8>(60 * t), static_cast<Uint8>(x + y < 100 ? 255 : 160));
                }
            }
            IMG_SavePNG(surface.get(), (assets_ / imagePath(t)).c_str());
        }
        for (int i = 0; i < kImages; ++i) {
            Group& g = engine.stage().addGroup();
            // Position, turn and alpha sit on the group, size and scale on its image, so a quad's
            // final transform combines two levels. Image 99 lands at x = 290, y = 435, turned by
            // 693 degrees, with alpha 0.996: no group is fully opaque.
            g.x = 20 + (i % 10) * 30;
            g.y = 30 + std::floor(i / 10.0) * 45;  // rows of ten
            g.rotation = i * 7.0;
            g.alpha = 0.6 + 0.004 * i;
            Image& image = g.addImage(imagePath(i % kTextures), 40, 40);
            // Every third image is mirrored by its negative scale.
            image.xScale = i % 3 == 0 ? -1.2 : 0.8;
            image.yScale = 1.1;
        }
        for (int i = 0; i < kTexts; ++i) {
            Text& text = engine.stage().addText(kLines[i % 5], 16, kLangs[i % 5]);
            text.x = 160;
            text.y = 24 + i * 44;
            text.color = {1, 0.9, 0.6};
        }
        renderer = std::make_unique<Renderer>(canvas.renderer(), backend.fonts, assets_, 1);
        // Must come last: it reads the PNG files and the finished stage.
        buildRawQuads();
    }
    ~Scene() { std::filesystem::remove_all(assets_); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // SDL queues render commands, so the flush makes the drawing happen inside the measured time.
    // drawRaw ends with the same flush.
    void drawWithRenderer() {
        renderer->draw(engine);
        SDL_RenderFlush(canvas.renderer());
    }

    void drawRaw() {
        SDL_Renderer* sdl = canvas.renderer();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        static constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
        for (const RawQuad& q : rawQuads_) SDL_RenderGeometry(sdl, q.texture, q.vertices.data(), 4, kIndices, 6);
        SDL_RenderFlush(sdl);
    }

    // The order of these members matters, as they are destroyed in reverse: the engine is built on
    // the backend, and the renderer and the textures below must go before the canvas whose SDL
    // renderer they use.
    testing::FontBackend backend;
    Engine engine{backend};
    testing::Canvas canvas;
    std::unique_ptr<Renderer> renderer;

private:
    static std::string imagePath(int t) { return "images/bench" + std::to_string(t) + ".png"; }

    // Takes the rectangle in the node's own coordinates and stores its corners already
    // transformed. The vertex colour multiplies the texture's, so it carries both tint and alpha.
    void addRaw(SDL_Texture* texture, const Node& node, double left, double top, double right, double bottom,
                SDL_Color color) {
        const Affine world = node.worldTransform();
        const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        const SDL_FPoint uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        RawQuad q{texture, {}};
        for (int i = 0; i < 4; ++i) {
            const Point p = world.apply(corners[i]);
            q.vertices[static_cast<size_t>(i)] = {{static_cast<float>(p.x), static_cast<float>(p.y)}, color, uv[i]};
        }
        rawQuads_.push_back(q);
    }

    void buildRawQuads() {
        SDL_Renderer* sdl = canvas.renderer();
        // These come first so that textures_[t] is image t; the texts' textures are appended
        // behind them. Growth of the vector does no harm, as quads hold the SDL pointers and not
        // addresses of elements.
        for (int t = 0; t < kTextures; ++t) {
            textures_.emplace_back(IMG_LoadTexture(sdl, (assets_ / imagePath(t)).c_str()));
            SDL_SetTextureBlendMode(textures_.back().get(), SDL_BLENDMODE_BLEND);
        }
        // Counts groups only, in the order they were added, which repeats the constructor's i %
        // kTextures: group 5 gets texture 1.
        int index = 0;
        for (const auto& child : engine.stage().children()) {
            if (child->kind() == NodeKind::Group) {
                const Node& image = *static_cast<const Group&>(*child).children().front();
                // The cast cuts off the fraction: 0.996 * 255 = 253.98 becomes 253.
                const auto alpha = static_cast<Uint8>(image.worldAlpha() * 255);
                addRaw(textures_[static_cast<size_t>(index++ % kTextures)].get(), image, 0, 0, image.width(),
                       image.height(), {255, 255, 255, alpha});
            } else {
                // The cast holds because the constructor puts only groups and texts on the stage;
                // another kind of node would need its own branch.
                const auto& text = static_cast<const Text&>(*child);
                TTF_Font* font = backend.fonts.impl().font(text.text(), text.size(), 1, text.lang(), "", false);
                // Rendered in white and tinted by the vertex colour below, which is the text's {1,
                // 0.9, 0.6} in bytes: 0.9 * 255 = 229.5, rounded to 230, and 0.6 * 255 = 153.
                SdlPtr<SDL_Surface> surface(TTF_RenderUTF8_Blended(font, text.text().c_str(), {255, 255, 255, 255}));
                textures_.emplace_back(SDL_CreateTextureFromSurface(sdl, surface.get()));
                SDL_SetTextureBlendMode(textures_.back().get(), SDL_BLENDMODE_BLEND);
                addRaw(textures_.back().get(), text, 0, 0, surface->w, surface->h, {255, 230, 153, 255});
            }
        }
    }

    std::filesystem::path assets_;
    std::vector<SdlPtr<SDL_Texture>> textures_;
    std::vector<RawQuad> rawQuads_;
};

void BM_RendererFrame(benchmark::State& state) {
    Scene scene;
    // An untimed first frame keeps one-time work such as image loading out of the measurement. The
    // raw benchmark needs none, as its textures are made in the constructor.
    scene.drawWithRenderer();
    for (auto _ : state) scene.drawWithRenderer();  // NOLINT(clang-analyzer-deadcode.DeadStores)
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMicrosecond);

void BM_RawGeometryFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.drawRaw();  // NOLINT(clang-analyzer-deadcode.DeadStores)
}
BENCHMARK(BM_RawGeometryFrame)->Unit(benchmark::kMicrosecond);

// Both in turn in the same iterations, so that the machine's load falls on both alike.
void BM_RendererOverRawGeometry(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene scene;
    scene.drawWithRenderer();
    Clock::duration rendererTime{};
    Clock::duration rawTime{};
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        const auto t0 = Clock::now();
        scene.drawWithRenderer();
        const auto t1 = Clock::now();
        scene.drawRaw();
        const auto t2 = Clock::now();
        rendererTime += t1 - t0;
        rawTime += t2 - t1;
    }
    const double renderer = std::chrono::duration<double>(rendererTime).count();
    const double raw = std::chrono::duration<double>(rawTime).count();
    // Total over total, not a mean of ratios, so a single slow frame weighs only by its time: 3 ms
    // against 2.5 ms gives 1.2.
    state.counters["ratio"] = raw > 0 ? renderer / raw : 0;
    // kAvgIterations divides the sum by the iterations: 0.5 s over 1000 of them reads 500. The
    // benchmark's own time covers both drawings together.
    state.counters["renderer_us"] = benchmark::Counter(renderer * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["raw_us"] = benchmark::Counter(raw * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RendererOverRawGeometry)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One frame holding one image of `size` points across (and 1.2 times that down) turned by an angle
// in degrees: an opaque ellipse with a soft rim on a transparent ground, as the art mostly is. A
// frame of nothing costs the clear alone.
void BM_TurnedImage(benchmark::State& state) {
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / "suzu-turn-bench";
    std::filesystem::create_directories(assets / "images");
    const int size = static_cast<int>(state.range(0));
    // Integer division rounds down: 24, 96 and 192 give 28, 115 and 230.
    const int tall = size * 6 / 5;
    {
        SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, size, tall, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < tall; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  static_cast<ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < size; ++x) {
                // Pixel centres mapped to -1..1 across the image, so the ellipse touches all four
                // sides whatever the size.
                const double dx = (x + 0.5) / size * 2 - 1;
                const double dy = (y + 0.5) / tall * 2 - 1;
                // Negative outside the ellipse, which the clamp turns into alpha 0. At size 24,
                // the leftmost pixel of row 13 has edge 0.49 and so alpha 125, part of the soft
                // rim.
                const double edge = (1 - std::hypot(dx, dy)) * size / 2;  // pixels inside the rim
                const auto alpha = static_cast<Uint8>(std::clamp(edge, 0.0, 1.0) * 255);
                row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(x), static_cast<Uint8>(y), 90, alpha);
            }
        }
        IMG_SavePNG(surface.get(), (assets / "images/turned.png").c_str());
    }
    testing::FontBackend backend;
    Engine engine(backend);
    Image& image = engine.stage().addImage("images/turned.png", size, tall);
    image.x = 160;
    image.y = 240;
    image.rotation = static_cast<double>(state.range(1));
    testing::Canvas canvas;
    Renderer renderer(canvas.renderer(), backend.fonts, assets, 1);
    // Loads the image before the timing starts.
    renderer.draw(engine);
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        renderer.draw(engine);
        SDL_RenderFlush(canvas.renderer());
    }
    std::filesystem::remove_all(assets);
}
// Every size with every angle, 27 runs; range(0) is the size and range(1) the angle. A size above
// 213 would make the height exceed 255 and the green value wrap.
BENCHMARK(BM_TurnedImage)
    ->ArgsProduct({{24, 96, 192}, {0, 1, 4, 10, 20, 30, 45, 60, 89}})
    ->ArgNames({"size", "degrees"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace suzu::platform
