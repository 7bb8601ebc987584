// Display list geometry: world corners of anchored images in nested translated, rotated, mirrored
// and unevenly scaled groups, the hit box that follows them, opacity and visibility through groups.
// Depends on: the engine core, tests/support/Headless.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/Headless.h"

namespace suzu::platform {
namespace {

struct Layer {
    double x, y, rotation, xScale, yScale;
};

struct TransformCase {
    const char* name;
    std::vector<Layer> groups;  // outermost first
    Layer image;
    double width, height, anchorX, anchorY;
    std::array<Point, 4> corners;  // of the content box: top-left, top-right, bottom-right, bottom-left
};

constexpr double kHalfDiagonal = 7.0710678118654755;  // 10 * cos 45°

const std::vector<TransformCase> kTransformCases = {
    {"centre anchor", {}, {160, 240, 0, 1, 1}, 100, 50, 0.5, 0.5, {{{110, 215}, {210, 215}, {210, 265}, {110, 265}}}},
    {"top-left anchor", {}, {10, 20, 0, 1, 1}, 100, 50, 0, 0, {{{10, 20}, {110, 20}, {110, 70}, {10, 70}}}},
    {"bottom-right anchor turned half round",
     {},
     {50, 50, 180, 1, 1},
     40,
     20,
     1,
     1,
     {{{90, 70}, {50, 70}, {50, 50}, {90, 50}}}},
    {"translated group",
     {{100, 50, 0, 1, 1}},
     {5, 5, 0, 1, 1},
     20,
     10,
     0,
     0,
     {{{105, 55}, {125, 55}, {125, 65}, {105, 65}}}},
    {"group turned 90 degrees clockwise",
     {{100, 100, 90, 1, 1}},
     {0, 0, 0, 1, 1},
     20,
     10,
     0,
     0,
     {{{100, 100}, {100, 120}, {90, 120}, {90, 100}}}},
    {"mirrored group",
     {{160, 0, 0, -1, 1}},
     {10, 0, 0, 1, 1},
     20,
     10,
     0,
     0,
     {{{150, 0}, {130, 0}, {130, 10}, {150, 10}}}},
    {"scaled group scales its child's position",
     {{0, 0, 0, 2, 3}},
     {10, 10, 0, 1, 1},
     4,
     2,
     0,
     0,
     {{{20, 30}, {28, 30}, {28, 36}, {20, 36}}}},
    // Scale applied after a rotation skews: the square becomes a rhombus.
    {"unevenly scaled group over a turned image",
     {{100, 100, 0, 2, 1}},
     {0, 0, 45, 1, 1},
     10,
     10,
     0,
     0,
     {{{100, 100},
       {100 + 2 * kHalfDiagonal, 100 + kHalfDiagonal},
       {100, 100 + 2 * kHalfDiagonal},
       {100 - 2 * kHalfDiagonal, 100 + kHalfDiagonal}}}},
    // A mirror turns the rotation inside it the other way.
    {"turned group inside a mirrored group",
     {{100, 100, 0, -1, 1}, {0, 0, 90, 1, 1}},
     {0, 0, 0, 1, 1},
     20,
     10,
     0,
     0,
     {{{100, 100}, {100, 120}, {110, 120}, {110, 100}}}},
    {"turned, scaled, then a mirrored image anchored at its centre",
     {{100, 100, 90, 1, 1}, {10, 0, 0, 2, 2}},
     {0, 0, 0, -1, 1},
     10,
     10,
     0.5,
     0.5,
     {{{110, 120}, {110, 100}, {90, 100}, {90, 120}}}},
};

class TransformTest : public ::testing::TestWithParam<TransformCase> {
protected:
    // Builds the case's groups and image on the stage and returns the image.
    Image& build(const TransformCase& c) {
        Group* group = &app.engine().stage();
        for (const Layer& layer : c.groups) {
            group = &group->addGroup();
            place(*group, layer);
            // Groups have no content box, so their anchor must not move anything.
            group->anchorX = 0;
            group->anchorY = 1;
        }
        Image& image = group->addImage("images/box.png", c.width, c.height);
        place(image, c.image);
        image.anchorX = c.anchorX;
        image.anchorY = c.anchorY;
        return image;
    }

    static void place(Node& node, const Layer& layer) {
        node.x = layer.x;
        node.y = layer.y;
        node.rotation = layer.rotation;
        node.xScale = layer.xScale;
        node.yScale = layer.yScale;
    }

    test::HeadlessApp app;
};

constexpr double kTolerance = 1e-9;

TEST_P(TransformTest, WorldCornersComposeEveryParent) {
    const TransformCase& c = GetParam();
    const Image& image = build(c);
    const Affine world = image.worldTransform();
    const std::array<Point, 4> local = {{{0, 0}, {c.width, 0}, {c.width, c.height}, {0, c.height}}};
    for (size_t i = 0; i < 4; ++i) {
        const Point p = world.apply(local[i]);
        EXPECT_NEAR(p.x, c.corners[i].x, kTolerance) << "corner " << i;
        EXPECT_NEAR(p.y, c.corners[i].y, kTolerance) << "corner " << i;
    }
}

TEST_P(TransformTest, BoundsSurroundTheCorners) {
    const TransformCase& c = GetParam();
    const Image& image = build(c);
    double left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(image.worldBounds(left, top, right, bottom));
    constexpr double kFar = std::numeric_limits<double>::infinity();
    double minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    for (const Point& p : c.corners) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(left, minX, kTolerance);
    EXPECT_NEAR(top, minY, kTolerance);
    EXPECT_NEAR(right, maxX, kTolerance);
    EXPECT_NEAR(bottom, maxY, kTolerance);
    // A group's bounds are those of its visible children.
    double gl = 0, gt = 0, gr = 0, gb = 0;
    ASSERT_TRUE(app.engine().stage().worldBounds(gl, gt, gr, gb));
    EXPECT_NEAR(gl, minX, kTolerance);
    EXPECT_NEAR(gb, maxY, kTolerance);
}

// The hit box is the transformed content box itself, not the box around it: just inside each
// edge is a hit, just outside is not, also for the skewed rhombus.
TEST_P(TransformTest, HitBoxFollowsTheTransformedShape) {
    const TransformCase& c = GetParam();
    const Image& image = build(c);
    Point centre{0, 0};
    for (const Point& p : c.corners) {
        centre.x += p.x / 4;
        centre.y += p.y / 4;
    }
    EXPECT_TRUE(image.containsPoint(centre));
    for (size_t i = 0; i < 4; ++i) {
        const Point& a = c.corners[i];
        const Point& b = c.corners[(i + 1) % 4];
        const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const double dx = mid.x - centre.x, dy = mid.y - centre.y;
        const double length = std::hypot(dx, dy);
        const double step = 0.25 / length;
        EXPECT_TRUE(image.containsPoint({mid.x - dx * step, mid.y - dy * step})) << "inside edge " << i;
        EXPECT_FALSE(image.containsPoint({mid.x + dx * step, mid.y + dy * step})) << "outside edge " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Nested, TransformTest, ::testing::ValuesIn(kTransformCases), test::CaseName());

TEST(DisplayListTest, OpacityMultipliesDownAndVisibilityNeedsEveryParent) {
    test::HeadlessApp app;
    Group& outer = app.engine().stage().addGroup();
    Group& inner = outer.addGroup();
    Rect& rect = inner.addRect(10, 10);
    outer.alpha = 0.5;
    inner.alpha = 0.5;
    rect.alpha = 0.8;
    EXPECT_DOUBLE_EQ(rect.worldAlpha(), 0.2);

    EXPECT_TRUE(rect.effectivelyVisible());
    outer.visible = false;
    EXPECT_FALSE(rect.effectivelyVisible());
    outer.visible = true;

    // A group with no visible content has no bounds.
    double left = 0, top = 0, right = 0, bottom = 0;
    inner.visible = false;
    EXPECT_FALSE(outer.worldBounds(left, top, right, bottom));

    // Not on the stage: not visible, whatever its own flag says.
    const Rect loose(app.engine(), 5, 5);
    EXPECT_FALSE(loose.effectivelyVisible());
}

}  // namespace
}  // namespace suzu::platform
