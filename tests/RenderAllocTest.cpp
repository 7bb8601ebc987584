// A steady frame of an unchanged display list allocates nothing: every global operator new is
// counted while a frame is drawn. Depends on the renderer, the software canvas and the counter.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "RenderSupport.h"
#include "support/AllocationCounter.h"

namespace suzu::platform {
namespace {

using suzu::test::allocationsDuring;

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
        ASSERT_EQ(IMG_SavePNG(surface.get(), (assets / ("images/steadyFrame" + std::to_string(i) + ".png")).c_str()), 0);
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
    for (const char* lang : {"english", "korean", "japanese", "chinese", "cantonese"}) {
        engine.stage().addText(std::string("Suzu ") + lang, 14, lang);
    }
    engine.overlay().addText("안녕 こんにちは 你好", 18, "english").bold = true;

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

}  // namespace
}  // namespace suzu::platform
