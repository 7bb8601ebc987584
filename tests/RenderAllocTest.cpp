// A steady frame of an unchanged display list allocates nothing: every global operator new is
// counted while a frame is drawn. Depends on the renderer, the software canvas and dlsym.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RenderSupport.h"

namespace {

// Process-wide by nature: a replaced operator new has nowhere else to keep them.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

using NewFunction = void* (*)(std::size_t);

// The operator new this one replaces (the C++ runtime's, or the sanitizer's in a sanitized build),
// so that allocation and release stay paired with whatever operator delete is in use.
NewFunction nextNew(const char* mangledName) {
    return reinterpret_cast<NewFunction>(dlsym(RTLD_NEXT, mangledName));
}

void* countedNew(std::size_t size, NewFunction next) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    void* p = next != nullptr ? next(size) : std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

// NOLINTBEGIN(misc-new-delete-overloads): operator delete stays the runtime's, paired through nextNew.
void* operator new(std::size_t size) {
    static const NewFunction next = nextNew("_Znwm");
    return countedNew(size, next);
}
void* operator new[](std::size_t size) {
    static const NewFunction next = nextNew("_Znam");
    return countedNew(size, next);
}
// NOLINTEND(misc-new-delete-overloads)

namespace suzu::platform {
namespace {

long allocationsDuring(const std::function<void()>& work) {
    gAllocations = 0;
    gCounting = true;
    work();
    gCounting = false;
    return gAllocations;
}

TEST(RenderAlloc, CountsAllocations) {
    // Guards the guard: the counter must see an ordinary allocation.
    EXPECT_GT(allocationsDuring([] { auto p = std::make_unique<std::string>(100, 'x'); }), 0);
}

TEST(RenderAlloc, SteadyFrameAllocatesNothing) {
    testing::FontBackend backend;
    Engine engine(backend);
    // Images (missing, so placeholders), rects and texts in every language, in nested groups.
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
    Renderer renderer(canvas.renderer(), backend.fonts, std::filesystem::temp_directory_path(), 1);
    renderer.draw(engine);  // loads, rasterises and sizes the buffers
    renderer.draw(engine);
    const long allocations = allocationsDuring([&] {
        for (int frame = 0; frame < 300; ++frame) renderer.draw(engine);  // passes the eviction sweeps too
    });
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace suzu::platform
