// The one walk of the display list that the desktop renderer and the web canvas draw from
// (platform/DrawWalk.h, with its pass without transforms): what it yields, in what order, with which transform and opacity, where its
// opacity cut-off lies, and that it allocates nothing. Depends on the engine core,
// tests/support/Headless.h and tests/support/AllocationCounter.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/DrawWalk.h"
#include "support/AllocationCounter.h"
#include "support/Headless.h"

namespace suzu::platform {
namespace {

struct Drawn {
    const Node* node;
    Affine world;
    double alpha;
};

std::vector<Drawn> walked(const Node& root, const Affine& base) {
    std::vector<Drawn> out;
    walkDrawn(root, base, 1, [&out](const Node& node, const Affine& world, double alpha) {
        out.push_back({&node, world, alpha});
    });
    return out;
}

// Hidden and faded-out branches are left out whole; what is drawn comes in stacking order with the
// transform and opacity the node itself reports through its parents (Node::worldTransform and
// worldAlpha compose upwards, the walk downwards).
TEST(DrawWalk, YieldsTheVisibleLeavesInOrderWithTheirWorldTransformAndOpacity) {
    test::HeadlessApp app;
    Group& root = app.engine().stage().addGroup();
    root.x = 10;
    root.y = 20;
    root.rotation = 30;
    root.alpha = 0.5;
    Rect& first = root.addRect(10, 10);
    first.alpha = 0.8;
    first.xScale = -2;
    Group& hidden = root.addGroup();
    hidden.visible = false;
    hidden.addRect(5, 5);
    Group& faded = root.addGroup();
    faded.alpha = 0.001;  // 0.0005 in all: less than half a step of 8 bits
    faded.addImage("cake", 4, 4);
    Group& inner = root.addGroup();
    inner.x = -3;
    inner.yScale = 1.5;
    Image& image = inner.addImage("cake", 40, 30);
    image.anchorX = 0;
    image.rotation = -45;
    Rect& hiddenLeaf = inner.addRect(1, 1);
    hiddenLeaf.visible = false;
    Text& text = root.addText("hello", 12);
    text.y = 7;

    const Affine base{2, 0, 0, 2, 1, 3};
    const std::vector<Drawn> drawn = walked(app.engine().stage(), base);
    const std::vector<const Node*> expected = {&first, &image, &text};
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].node, expected[i]);
        const Affine want = base * expected[i]->worldTransform();
        for (const auto& [got, wanted] : {std::pair{drawn[i].world.a, want.a}, std::pair{drawn[i].world.b, want.b},
                                          std::pair{drawn[i].world.c, want.c}, std::pair{drawn[i].world.d, want.d},
                                          std::pair{drawn[i].world.tx, want.tx}, std::pair{drawn[i].world.ty, want.ty}}) {
            EXPECT_NEAR(got, wanted, 1e-9);
        }
        EXPECT_DOUBLE_EQ(drawn[i].alpha, expected[i]->worldAlpha());
    }
    // The pass without transforms (the renderer's images to load) meets the same leaves in the same order.
    std::vector<const Node*> leaves;
    walkDrawnLeaves(app.engine().stage(), 1, [&leaves](const Node& node) { leaves.push_back(&node); });
    EXPECT_EQ(leaves, expected);
    // A leaf as the root is yielded itself; a hidden root yields nothing.
    EXPECT_EQ(walked(text, base).size(), 1U);
    root.visible = false;
    EXPECT_TRUE(walked(app.engine().stage(), base).empty());
}

// The cut-off is where 8-bit alpha rounds to nothing: a node the drawers would draw with alpha 0 is
// not yielded, one that rounds to the first step is (either side of the tie at half a step).
TEST(DrawWalk, LeavesOutExactlyWhatEightBitAlphaRoundsToNothing) {
    test::HeadlessApp app;
    Group& group = app.engine().stage().addGroup();
    Rect& rect = group.addRect(10, 10);
    group.alpha = 0.5;
    for (const double own : {0.0, -1.0, 0.9 / 255, 0.99 / 255, 1.01 / 255, 2.0 / 255, 0.5, 1.0}) {
        rect.alpha = own;
        const double alpha = group.alpha * own;
        const bool shows = std::lround(std::max(alpha, 0.0) * 255) > 0;
        EXPECT_EQ(walked(group, Affine{}).size(), shows ? 1U : 0U) << "alpha " << alpha;
    }
}

TEST(DrawWalk, AllocatesNothing) {
    test::HeadlessApp app;
    Group& group = app.engine().stage().addGroup();
    for (int i = 0; i < 50; ++i) group.addGroup().addRect(2, 2).x = i;
    int count = 0;
    double sum = 0;
    const long allocations = test::allocationsDuring([&] {
        walkDrawn(app.engine().stage(), Affine{}, 1, [&](const Node&, const Affine& world, double alpha) {
            ++count;
            sum += world.tx * alpha;
        });
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(count, 50);
    EXPECT_GT(sum, 0);
}

}  // namespace
}  // namespace suzu::platform
