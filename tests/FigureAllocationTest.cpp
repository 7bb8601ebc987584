// Steady frames of her animation allocate nothing, counted by the test binary's operator new.
// Depends on FigureFixture.h.
#include <gtest/gtest.h>

#include "FigureFixture.h"
#include "support/AllocationCounter.h"

using suzu::test::AllocationCounter;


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
