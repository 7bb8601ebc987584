// Display list nodes: transforms, bounds, hit boxes and stacking order.
// Depends on Engine for retiring removed nodes, cancelling their tweens and measuring text.
#include "Node.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"

namespace suzu::platform {

Node::~Node() = default;

void Node::removeSelf() {
    // A node without a parent is a root or already detached, so a second call does nothing.
    if (parent_ == nullptr) return;
    // detach hands over ownership and retire takes it, so the object outlives this call even when
    // its own callback asked for the removal.
    engine_->retire(parent_->detach(*this));
}

void Node::toFront() {
    if (parent_ == nullptr) return;
    // Saved first, because detach clears parent_.
    Group* p = parent_;
    p->insert(p->detach(*this));
}

void Node::toBack() {
    if (parent_ == nullptr) return;
    Group* p = parent_;
    auto node = p->detach(*this);
    // Group::insert only appends, so the parent link that it would set is set here by hand before
    // the node goes in at index 0.
    node->parent_ = p;
    p->children_.insert(p->children_.begin(), std::move(node));
}

Affine Node::localTransform() const {
    Affine m = Affine::fromTRS(x, y, rotation, xScale, yScale);
    if (kind_ != NodeKind::Group) {
        // As the right-hand factor the offset applies first, in unscaled units, so scaling and
        // rotation turn about the anchor. With x 160, width 100, anchorX 0.5 and xScale 2, the
        // left edge goes 0, -50, -100, and lands at 60; the right edge lands at 260.
        const Affine offset{1, 0, 0, 1, -anchorX * width(), -anchorY * height()};
        m = m * offset;
    }
    return m;
}

Affine Node::worldTransform() const {
    Affine m = localTransform();
    // Walks from the innermost group outwards, so each parent multiplies on the left and applies
    // after everything below it.
    for (const Group* p = parent_; p != nullptr; p = p->parent_) m = p->localTransform() * m;
    return m;
}

double Node::worldAlpha() const {
    double a = alpha;
    for (const Group* p = parent_; p != nullptr; p = p->parent_) a *= p->alpha;
    return a;
}

bool Node::effectivelyVisible() const {
    const Node* n = this;
    while (n != nullptr) {
        if (!n->visible) return false;
        // The top of the chain must be one of the engine's roots; a detached subtree ends at some
        // other node and counts as invisible.
        if (n->parent_ == nullptr) return engine_->isRoot(*n);
        n = n->parent_;
    }
    return false;
}

// Looks at the flags alone: unlike effectivelyVisible, it does not ask whether the chain ends at a
// root.
bool Node::effectivelyTakesTouches() const {
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (!n->takesTouches) return false;
    return true;
}

namespace {
// Until `any` is set the four bounds hold nothing meaningful, so the first corner seeds them. All
// four corners count because rotation can make any of them the extreme: a 100 by 20 box turned by
// 90 degrees spans 20 by 100.
void growBox(const Affine& m, double w, double h, double& l, double& t, double& r, double& b, bool& any) {
    const Point corners[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({0, h}), m.apply({w, h})};
    for (const Point& p : corners) {
        if (!any) {
            l = r = p.x;
            t = b = p.y;
            any = true;
        } else {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
    }
}

void collectBounds(const Node& node, double& l, double& t, double& r, double& b, bool& any) {
    // A hidden group drops out with everything inside it.
    if (!node.visible) return;
    if (node.kind() == NodeKind::Group) {
        for (const auto& child : static_cast<const Group&>(node).children()) collectBounds(*child, l, t, r, b, any);
        return;
    }
    growBox(node.worldTransform(), node.width(), node.height(), l, t, r, b, any);
}
}  // namespace

// The node's own visible flag is not consulted, only those of its descendants. When the result is
// false the four outputs are left as the caller passed them.
bool Node::worldBounds(double& left, double& top, double& right, double& bottom) const {
    bool any = false;
    if (kind_ == NodeKind::Group) {
        for (const auto& child : static_cast<const Group*>(this)->children())
            collectBounds(*child, left, top, right, bottom, any);
    } else {
        growBox(worldTransform(), width(), height(), left, top, right, bottom, any);
    }
    return any;
}

bool Node::containsPoint(Point screen) const {
    if (kind_ == NodeKind::Group) return false;
    const Affine m = worldTransform();
    // inverse() answers all zeros for a flattened node, which would map every screen point to (0,
    // 0), a corner that counts as inside.
    if (m.a * m.d - m.b * m.c == 0) return false;
    const Point p = m.inverse().apply(screen);
    return p.x >= 0 && p.x <= width() && p.y >= 0 && p.y <= height();
}

// Works for groups too, since the area is given in the node's own coordinates and needs no content
// box.
bool Node::inTouchArea(Point screen) const {
    if (touchArea.empty()) return false;
    const Affine m = worldTransform();
    if (m.a * m.d - m.b * m.c == 0) return false;
    return touchArea.contains(m.inverse().apply(screen));
}

Image::Image(Engine& engine, std::string path, double width, double height)
    : Node(engine, NodeKind::Image), path_(std::move(path)), width_(width), height_(height) {}

Rect::Rect(Engine& engine, double width, double height)
    : Node(engine, NodeKind::Rect), width_(width), height_(height) {}

Text::Text(Engine& engine, std::string text, double size, std::string lang)
    : Node(engine, NodeKind::Text), text_(std::move(text)), size_(size), lang_(std::move(lang)) {}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // A negative width means not measured yet; the ink has a flag of its own, and both must be
    // reset together.
    measured_ = -1;
    inked_ = false;
}

void Text::setLang(std::string lang) {
    if (lang == lang_) return;
    lang_ = std::move(lang);
    measured_ = -1;
    inked_ = false;
}

double Text::width() const {
    // family and bold are plain fields that do not reset the cache, so set them before the first
    // measurement.
    if (measured_ < 0) measured_ = engine().measureText(text_, size_, lang_, family, bold);
    return measured_;
}

double Text::height() const { return engine().lineHeight(size_, lang_); }

void Text::fitTo(double room) {
    const double w = width();
    // width() ignores the scale, so repeated calls do not compound. A text 200 wide in a room of
    // 50 gets 0.25; a room of 0 or less leaves it at full size.
    xScale = yScale = w > room && room > 0 ? room / w : 1.0;
}

InkBox Text::ink() const {
    if (!inked_) ink_ = engine().inkBox(text_, size_, lang_, family, bold);
    inked_ = true;
    return ink_;
}

void Text::fitInto(double width, double height) {
    const InkBox box = ink();
    double scale = 1;
    if (box.width > width && width > 0) scale = width / box.width;
    // Tests the height left after the width's scale, so the smaller scale wins. Ink of 200 by 40
    // into 100 by 10: the width gives 0.5, the height is then still 20, so the scale becomes 0.25.
    if (box.height * scale > height && height > 0) scale = height / box.height;
    xScale = yScale = scale;
    anchorX = box.anchorX;
    anchorY = box.anchorY;
}

Group::Group(Engine& engine) : Node(engine, NodeKind::Group) {}

Group::~Group() {
    // Children go first, top down, so that a child's destructor still sees its parent.
    while (!children_.empty()) children_.pop_back();
}

Group& Group::addGroup() { return add<Group>(); }
Image& Group::addImage(std::string path, double width, double height) {
    return add<Image>(std::move(path), width, height);
}
Rect& Group::addRect(double width, double height) { return add<Rect>(width, height); }
Text& Group::addText(std::string text, double size, std::string lang) {
    return add<Text>(std::move(text), size, std::move(lang));
}

Node& Group::insert(std::unique_ptr<Node> node) {
    node->parent_ = this;
    children_.push_back(std::move(node));
    return *children_.back();
}

void Group::adopt(Node& node) {
    if (node.parent_ == nullptr) return;
    // Detaching comes first, so a node already in this group just moves to the top. The node must
    // not contain this group, or the two would own each other.
    insert(node.parent_->detach(node));
}

size_t Group::indexOf(const Node& node) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &node) return i;
    // Not found answers the child count, which is 0 for an empty group.
    return children_.size();
}

std::unique_ptr<Node> Group::detach(Node& node) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const std::unique_ptr<Node>& c) { return c.get() == &node; });
    // toFront, toBack and adopt use the result unchecked, relying on parent_ to name the group
    // whose list holds the node.
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    // Erases the slot emptied by the move, which destroys no node and keeps the others in order.
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

}  // namespace suzu::platform
