// The one walk of the display list that both drawers use: what to draw, in drawing order, each leaf
// with its world transform and opacity. Depends on Node.h (the display list) and Geometry.h (Affine).
// The drawers (render/Renderer.cpp, web/Canvas.cpp) only rasterise what it yields.
#pragma once

#include "platform/Geometry.h"
#include "platform/Node.h"

namespace suzu::platform {

// An opacity below half a step of 8-bit alpha rounds to nothing: such a node and all it holds are
// not drawn.
inline constexpr double kInvisibleAlpha = 0.5 / 255;

// Calls draw(leaf, world, alpha) for every visible Rect, Image and Text under node, children after
// their parent's earlier children (the order they are drawn in), with world = parentWorld composed
// with each transform on the way down and alpha = parentAlpha times each opacity on the way down.
// A hidden node or one under kInvisibleAlpha is skipped with all its children. It allocates nothing.
template <class Draw>
void walkDrawn(const Node& node, const Affine& parentWorld, double parentAlpha, Draw&& draw) {
    if (!node.visible) return;
    const double alpha = parentAlpha * node.alpha;
    if (alpha < kInvisibleAlpha) return;
    const Affine world = parentWorld * node.localTransform();
    if (node.kind() != NodeKind::Group) {
        draw(node, world, alpha);
        return;
    }
    for (const auto& child : static_cast<const Group&>(node).children()) walkDrawn(*child, world, alpha, draw);
}

}  // namespace suzu::platform
