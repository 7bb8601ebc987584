// Steady frames of her animation allocate nothing: the global operator new is replaced here by one
// that counts while a measurement is on (for the whole test binary, counting only then).
// Depends on FigureFixture.h.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "FigureFixture.h"

namespace {

// The counter of the replaced operator new; the only mutable globals of the test binary, because
// operator new cannot be handed a context.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* allocate(std::size_t size, std::size_t alignment) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size);  // NOLINT(cppcoreguidelines-no-malloc): this is the allocator
    } else if (posix_memalign(&p, alignment, size) != 0) {
        p = nullptr;
    }
    return p;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = allocate(size, alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

// Counts the allocations made while it lives.
class AllocationCounter {
public:
    AllocationCounter() {
        gAllocations = 0;
        gCounting = true;
    }
    ~AllocationCounter() { gCounting = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    long count() const { return gAllocations.load(); }
};

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, alignof(std::max_align_t));
}
// NOLINTBEGIN(cppcoreguidelines-no-malloc): the matching release of the allocator above
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
// NOLINTEND(cppcoreguidelines-no-malloc)

namespace suzu {
namespace {

TEST(FigureAllocation, TheCounterSeesAnAllocation) {
    AllocationCounter counter;
    auto p = std::make_unique<int>(1);
    EXPECT_EQ(counter.count(), 1);
}

// Ten seconds of steady frames, after twenty of warm-up in which the engine's pools of tween and
// timer records fill for the blinks and breaths.
TEST(FigureAllocation, SteadyFramesAllocateNothing) {
    struct Case {
        const char* name;
        bool pressed;
        const char* costume;
    };
    for (const Case c : {Case{"idle", false, "uniform"}, Case{"idle in the dress", false, "dress"},
                         Case{"pressed", true, "towel"}}) {
        test::Figure f;
        f.build();
        f.services.changeScene("classroom");
        f.rig.changeCostume(c.costume);
        f.pet().onPress = c.pressed;
        f.frames(20 * 60);
        AllocationCounter counter;
        f.frames(600);
        EXPECT_EQ(counter.count(), 0) << c.name;
    }
}

}  // namespace
}  // namespace suzu
