// The one walk of the display list that both drawers use: what to draw, in drawing order, each leaf
// with its world transform and opacity. Depends on Node.h (the display list) and Geometry.h (Affine).
// The drawers (render/Renderer.cpp, web/Canvas.cpp) only rasterise what it yields.
#pragma once

#include <optional>

#include "platform/Geometry.h"
#include "platform/Node.h"

namespace suzu::platform {

// An opacity below half a step of 8-bit alpha rounds to nothing: such a node and all it holds are
// not drawn.
inline constexpr double kInvisibleAlpha = 0.5 / 255;

// The opacity a node is drawn with under a parent drawn with parentAlpha; none when it is hidden or
// fades below kInvisibleAlpha, and then nothing it holds is drawn either.
inline std::optional<double> drawnAlpha(const Node& node, double parentAlpha) {
    if (!node.visible) return std::nullopt;
    const double alpha = parentAlpha * node.alpha;
    if (alpha < kInvisibleAlpha) return std::nullopt;
    return alpha;
}

// Calls draw(leaf, world, alpha) for every visible Rect, Image and Text under node, children after
// their parent's earlier children (the order they are drawn in), with world = parentWorld composed
// with each transform on the way down and alpha = parentAlpha times each opacity on the way down.
// A hidden node or one under kInvisibleAlpha is skipped with all its children. It allocates nothing.
template <class Draw>
void walkDrawn(const Node& node, const Affine& parentWorld, double parentAlpha, Draw&& draw) {
    const std::optional<double> alpha = drawnAlpha(node, parentAlpha);
    if (!alpha) return;
    const Affine world = parentWorld * node.localTransform();
    if (node.kind() != NodeKind::Group) {
        draw(node, world, *alpha);
        return;
    }
    for (const auto& child : static_cast<const Group&>(node).children()) walkDrawn(*child, world, *alpha, draw);
}

// The same leaves in the same order, without their transforms: for a pass that needs only which
// nodes are drawn (the images to load before a frame), at no cost of trigonometry.
template <class Visit>
void walkDrawnLeaves(const Node& node, double parentAlpha, Visit&& visit) {
    const std::optional<double> alpha = drawnAlpha(node, parentAlpha);
    if (!alpha) return;
    if (node.kind() != NodeKind::Group) {
        visit(node);
        return;
    }
    for (const auto& child : static_cast<const Group&>(node).children()) walkDrawnLeaves(*child, *alpha, visit);
}

}  // namespace suzu::platform
