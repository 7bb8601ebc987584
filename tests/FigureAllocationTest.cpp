// Steady frames of her animation, updated and drawn, allocate nothing, counted by the test binary's
// operator new. Depends on FigureFixture.h, RenderSupport.h (the software canvas) and the renderer.
#include <gtest/gtest.h>

#include "FigureFixture.h"
#include "RenderSupport.h"
#include "platform/files/FolderFiles.h"
#include "platform/render/Renderer.h"
#include "support/AllocationCounter.h"

using suzu::test::AllocationCounter;

namespace suzu {
namespace {

TEST(FigureAllocation, TheCounterSeesAnAllocation) {
    AllocationCounter counter;
    auto p = std::make_unique<int>(1);
    // Handed where the optimiser cannot follow it: clang's optimiser may otherwise leave out a new and
    // delete pair whose memory nothing reads.
    int* volatile kept = p.get();
    static_cast<void>(kept);
    EXPECT_EQ(counter.count(), 1);
}

// Ten seconds of steady frames after twenty of warm-up, in which the engine's pools of tween and
// timer records fill for the blinks and breaths. Idle in the uniform every frame is also drawn at
// 320 x 480 by the software renderer, after six drawn seconds of warm-up that hold at least one
// whole blink (at most 5 s apart), so that the closing lids' image is loaded too.
TEST(FigureAllocation, SteadyFramesAllocateNothing) {
    struct Case {
        const char* name;
        bool pressed;
        const char* costume;
        bool drawn;
    };
    for (const Case c : {Case{"idle, drawn", false, "uniform", true}, Case{"idle in the dress", false, "dress", false},
                         Case{"pressed", true, "towel", false}}) {
        test::Figure f;
        f.build();
        f.services.changeScene("classroom");
        f.rig.changeCostume(c.costume);
        f.pet().onPress = c.pressed;
        testing::Canvas canvas;
        platform::Renderer renderer(canvas.renderer(), f.app().backend().fonts(), platform::defaultAssetRoot(), 1);
        f.frames(14 * 60);
        const auto frame = [&] {
            f.frames(1);
            if (c.drawn) renderer.draw(f.engine);
        };
        for (int i = 0; i < 6 * 60; ++i) frame();
        AllocationCounter counter;
        for (int i = 0; i < 600; ++i) frame();
        EXPECT_EQ(counter.count(), 0) << c.name;
    }
}

}  // namespace
}  // namespace suzu
