// A steady frame of an unchanged display list allocates nothing: every global operator new is
// counted while a frame is drawn, and for images and texts every allocation SDL makes too.
// Depends on the renderer, the software canvas and the counter.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <atomic>
#include <filesystem>

#include "RenderSupport.h"
#include "support/AllocationCounter.h"

namespace suzu::platform {
namespace {

using suzu::test::allocationsDuring;

// SDL's allocations, counted by wrappers around its own allocator while an SdlAllocationCounter
// lives. The count is a mutable global because SDL's memory functions take no context.
std::atomic<long> gSdlAllocations{0};
SDL_malloc_func gMalloc = nullptr;
SDL_calloc_func gCalloc = nullptr;
SDL_realloc_func gRealloc = nullptr;
SDL_free_func gFree = nullptr;

class SdlAllocationCounter {
public:
    SdlAllocationCounter() {
        SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
        gSdlAllocations = 0;
        SDL_SetMemoryFunctions([](size_t size) { return ++gSdlAllocations, gMalloc(size); },
                               [](size_t count, size_t size) { return ++gSdlAllocations, gCalloc(count, size); },
                               [](void* p, size_t size) { return ++gSdlAllocations, gRealloc(p, size); },
                               [](void* p) { gFree(p); });
    }
    ~SdlAllocationCounter() { SDL_SetMemoryFunctions(gMalloc, gCalloc, gRealloc, gFree); }
    SdlAllocationCounter(const SdlAllocationCounter&) = delete;
    SdlAllocationCounter& operator=(const SdlAllocationCounter&) = delete;
    long count() const { return gSdlAllocations; }
};

TEST(RenderAlloc, CountsAllocations) {
    // Guards the guard: the counter must see an ordinary allocation.
    EXPECT_GT(allocationsDuring([] { auto p = std::make_unique<std::string>(100, 'x'); }), 0);
}

TEST(RenderAlloc, SteadyFrameAllocatesNothing) {
    // Two of the four images exist; the other two are missing and drawn as placeholders.
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / "suzu-render-alloc";
    std::filesystem::create_directories(assets / "images");
    for (int i = 0; i < 2; ++i) {
        SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, i == 0 ? 255 : 180));
        ASSERT_EQ(IMG_SavePNG(surface.get(), (assets / ("images/steadyFrame" + std::to_string(i) + ".png")).c_str()),
                  0);
    }
    testing::FontBackend backend;
    Engine engine(backend);
    // Images turned, mirrored and stretched, rects and texts in every language, in nested groups.
    for (int i = 0; i < 20; ++i) {
        Group& g = engine.stage().addGroup();
        g.x = 16.0 * i;
        g.y = 24.0 * i;
        g.rotation = 9.0 * i;
        g.alpha = 0.9;
        Image& image = g.addImage("images/steadyFrame" + std::to_string(i % 4) + ".png", 40, 30);
        image.xScale = i % 2 == 0 ? -1 : 1.5;
        g.addRect(10, 10).fill = {0.2, 0.4, 0.6};
    }
    // One texture at more sizes at once than the renderer keeps copies of for it by default.
    for (int i = 0; i < 8; ++i) {
        Image& image = engine.stage().addImage("images/steadyFrame0.png", 40, 30);
        image.x = 20.0 + 30 * i;
        image.y = 440;
        image.xScale = image.yScale = 0.5 + 0.1 * i;
    }
    for (const char* lang : {"en", "ko", "ja", "zh-TW", "zh-HK"}) {
        engine.stage().addText(std::string("Suzu ") + lang, 14, lang);
    }
    engine.overlay().addText("안녕 こんにちは 你好", 18, "en").bold = true;

    testing::Canvas canvas;
    Renderer renderer(canvas.renderer(), backend.fonts, assets, 1);
    renderer.draw(engine);  // loads, rasterises and sizes the buffers
    renderer.draw(engine);
    const long allocations = allocationsDuring([&] {
        for (int frame = 0; frame < 300; ++frame) renderer.draw(engine);  // passes the eviction sweeps too
    });
    EXPECT_EQ(allocations, 0);
    std::filesystem::remove_all(assets);
}

// The software renderer draws images and texts from copies made once: turned, mirrored, faded
// and at several sizes, one texture more often than it keeps copies for by default, a steady frame
// asks SDL for no memory either (its own scaled, modulated or turned blits allocate on every draw).
TEST(RenderAlloc, SteadyFrameOfImagesAndTextsAllocatesNothingInSdl) {
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / "suzu-render-alloc-sdl";
    std::filesystem::create_directories(assets / "images");
    {
        SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 200));
        ASSERT_EQ(IMG_SavePNG(surface.get(), (assets / "images/part.png").c_str()), 0);
    }
    testing::FontBackend backend;
    Engine engine(backend);
    for (int i = 0; i < 12; ++i) {
        Group& g = engine.stage().addGroup();
        g.x = 20.0 + 25 * i;
        g.y = 60.0 + 30 * i;
        g.rotation = i % 3 == 0 ? 0 : 4.0 * i;
        g.alpha = i % 2 == 0 ? 1 : 0.6;
        Image& image = g.addImage("images/part.png", 40, 30);
        image.xScale = (i % 4 == 1 ? -1 : 1) * (0.5 + 0.1 * i);
        image.yScale = 0.7 + 0.05 * i;
    }
    engine.stage().addText("Suzu", 16, "en").color = {1, 0.8, 0.2};

    testing::Canvas canvas;
    Renderer renderer(canvas.renderer(), backend.fonts, assets, 1);
    renderer.draw(engine);
    SDL_RenderFlush(canvas.renderer());
    long allocations = 0;
    {
        const SdlAllocationCounter counter;
        for (int frame = 0; frame < 130; ++frame) {  // passes an eviction sweep too
            renderer.draw(engine);
            SDL_RenderFlush(canvas.renderer());
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace suzu::platform
