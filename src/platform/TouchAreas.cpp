// Touch areas around a panel's controls: grown to a thumb's size, cut half-way to each neighbour.
// Depends on TouchAreas.h and the display list's transforms.
#include "TouchAreas.h"

#include <algorithm>
#include <vector>

namespace suzu::platform {

namespace {

struct Control {
    Node* node;
    Box art;   // screen points
    Box area;  // screen points
};

void collectControls(Node& node, std::vector<Control>& out) {
    if (!node.visible) return;
    Box art;
    // An art of no size (a control scaled to nothing) takes no touch, so it claims no room either.
    if (node.onTouch && node.worldBounds(art.left, art.top, art.right, art.bottom) && !art.empty())
        out.push_back({&node, art, art});
    if (node.kind() != NodeKind::Group) return;
    for (const auto& child : static_cast<Group&>(node).children()) collectControls(*child, out);
}

// Grows `b` about its centre to at least `minimum` on each side.
Box grown(const Box& b, double minimum) {
    const double padX = std::max(0.0, (minimum - (b.right - b.left)) / 2);
    const double padY = std::max(0.0, (minimum - (b.bottom - b.top)) / 2);
    return {b.left - padX, b.top - padY, b.right + padX, b.bottom + padY};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where two areas that overlap along one axis meet: half-way between the arts (the first's far
// edge, the second's near one), moved into the overlap so that an area which does not reach
// half-way leaves the rest to its neighbour, and never into either art.
double boundary(double firstArt, double secondArt, double secondArea, double firstArea) {
    const double cut = std::clamp((firstArt + secondArt) / 2, secondArea, firstArea);
    return std::clamp(cut, firstArt, secondArt);
}

// Cuts the two areas apart half-way across the wider gap between their arts; arts that overlap
// on both axes leave the areas as they are.
void separate(Control& a, Control& b) {
    if (!overlap(a.area, b.area)) return;
    const double gapX = std::max(b.art.left - a.art.right, a.art.left - b.art.right);
    const double gapY = std::max(b.art.top - a.art.bottom, a.art.top - b.art.bottom);
    if (gapX < 0 && gapY < 0) return;
    Control& first = gapX >= gapY ? (a.art.left < b.art.left ? a : b) : (a.art.top < b.art.top ? a : b);
    Control& second = &first == &a ? b : a;
    if (gapX >= gapY) {
        const double cut = boundary(first.art.right, second.art.left, second.area.left, first.area.right);
        first.area.right = std::min(first.area.right, cut);
        second.area.left = std::max(second.area.left, cut);
    } else {
        const double cut = boundary(first.art.bottom, second.art.top, second.area.top, first.area.bottom);
        first.area.bottom = std::min(first.area.bottom, cut);
        second.area.top = std::max(second.area.top, cut);
    }
}

// The screen box in the node's own coordinates (the inverse of its world transform, which turns
// no control of the game, so the corners stay a box). A node scaled to nothing has no inverse: its
// corners all fall on one point and the box comes out empty.
Box toLocal(const Node& node, const Box& screen) {
    const Affine inverse = node.worldTransform().inverse();
    const Point corners[] = {{screen.left, screen.top},
                             {screen.right, screen.top},
                             {screen.left, screen.bottom},
                             {screen.right, screen.bottom}};
    Box local{1e300, 1e300, -1e300, -1e300};
    for (const Point& c : corners) {
        const Point p = inverse.apply(c);
        local.left = std::min(local.left, p.x);
        local.top = std::min(local.top, p.y);
        local.right = std::max(local.right, p.x);
        local.bottom = std::max(local.bottom, p.y);
    }
    return local;
}

}  // namespace

void spreadTouchAreas(Group& root, double minimum) {
    std::vector<Control> controls;
    collectControls(root, controls);
    for (Control& c : controls) c.area = grown(c.art, minimum);
    // Cuts only shrink areas, so a pair once apart stays apart: one pass over the pairs is enough.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) separate(controls[i], controls[j]);
    for (Control& c : controls) c.node->touchArea = toLocal(*c.node, c.area);
}

}  // namespace suzu::platform
