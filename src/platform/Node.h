// The display list: groups, images, rectangles and texts with position, anchor, scale, rotation,
// opacity and visibility. Groups own their children; the game keeps plain pointers as handles.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Geometry.h"

namespace suzu::platform {

class Engine;
class Group;

// Cancel: the touch an object took by its press was released away from it; the object lets go
// without acting (a button shows its normal image again).
enum class TouchPhase { Press, Move, Release, Cancel };

struct Touch {
    TouchPhase phase = TouchPhase::Press;
    double x = 0;  // design-screen points
    double y = 0;
};

// Returns true when the touch is handled; an unhandled touch goes on down the stack.
using TouchHandler = std::function<bool(const Touch&)>;

enum class NodeKind { Group, Image, Rect, Text };

class Node {
public:
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return kind_; }

    // The anchor point of the node sits at (x, y) in its parent's coordinates. Groups have no content
    // box: their origin is at (x, y) and the anchor is ignored.
    double x = 0;
    double y = 0;
    double xScale = 1;  // negative mirrors
    double yScale = 1;
    double rotation = 0;   // degrees, clockwise
    double alpha = 1;      // 0..1, multiplied down through groups; alpha 0 still takes touches
    bool visible = true;   // hidden nodes are neither drawn nor touched
    double anchorX = 0.5;  // 0 = left edge, 1 = right edge of the content box
    double anchorY = 0.5;  // 0 = top edge, 1 = bottom edge
    std::string name;      // optional; the simulator finds objects by it
    TouchHandler onTouch;  // optional
    // False: neither this node nor anything inside it takes a touch, though it is drawn; the touch
    // goes on to what lies beneath (a sheet that is sliding away).
    bool takesTouches = true;
    // Where a touch counts besides the drawn content, in this node's own coordinates (a content box's
    // top-left corner at 0, 0; a group's origin): a target larger than its art, for a thumb. Empty by
    // default: only the art counts. spreadTouchAreas (TouchAreas.h) sets it around a panel's controls.
    Box touchArea;

    Group* parent() const { return parent_; }
    Engine& engine() const { return *engine_; }

    // Detaches the node at once (it is no longer drawn or touched, its tweens stop) and destroys it
    // after the current event or frame step, so that removing during a callback is safe.
    void removeSelf();
    void toFront();  // top of its parent's stack
    void toBack();   // bottom of its parent's stack

    // Size of the content box in local units (before scale); 0 for groups.
    virtual double width() const { return 0; }
    virtual double height() const { return 0; }

    Affine localTransform() const;  // includes the anchor offset of the content box
    Affine worldTransform() const;  // composed through every parent group
    double worldAlpha() const;
    // This node and every parent take touches.
    bool effectivelyTakesTouches() const;
    bool effectivelyVisible() const;  // this node and every parent visible, and attached to the stage
    // Screen-space bounds of the content box (axis-aligned box around the transformed corners);
    // for a group, the union of its visible children. Returns false when empty.
    bool worldBounds(double& left, double& top, double& right, double& bottom) const;
    // Whether a screen point falls inside this node's own transformed content box (not children).
    bool containsPoint(Point screen) const;
    bool inTouchArea(Point screen) const;  // false while touchArea is empty

protected:
    Node(Engine& engine, NodeKind kind) : engine_(&engine), kind_(kind) {}

private:
    friend class Group;
    friend class Engine;
    Engine* engine_;
    NodeKind kind_;
    Group* parent_ = nullptr;
};

class Image : public Node {
public:
    Image(Engine& engine, std::string path, double width, double height);
    const std::string& path() const { return path_; }  // asset path, "images/NAME.png"
    double width() const override { return width_; }
    double height() const override { return height_; }

private:
    std::string path_;
    double width_;
    double height_;
};

class Rect : public Node {
public:
    Rect(Engine& engine, double width, double height);
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setSize(double width, double height) {
        width_ = width;
        height_ = height;
    }
    Color fill{1, 1, 1};

private:
    double width_;
    double height_;
};

// One unwrapped line of text in the system font. `lang`, a BCP 47 tag, picks the glyph forms: "en",
// "ko", "ja", "zh-TW" (Taiwan forms) or "zh-HK" (Hong Kong forms); any other value is Latin.
class Text : public Node {
public:
    Text(Engine& engine, std::string text, double size, std::string lang);
    const std::string& text() const { return text_; }
    void setText(std::string text);
    double size() const { return size_; }
    const std::string& lang() const { return lang_; }
    void setLang(std::string lang);
    std::string family;  // empty = the system font; a named family where the design asks for one
    bool bold = false;
    Color color{1, 1, 1};
    double width() const override;   // measured with the real font, cached until the text changes
    double height() const override;  // the line height of the font at this size
    // Scales the text down, both ways, so that it is at most `room` points wide; a text that fits
    // is drawn at full size. A label longer in some language than the room it was sized for.
    void fitTo(double room);
    // Where the drawn glyphs lie up and down, measured with the real font; cached until the text changes.
    InkBox ink() const;
    // A label inside a button's face: scaled down, both ways, so that its ink is at most `width` by
    // `height` points (a text that fits is drawn at full size), and anchored so that the centre of its
    // ink (not of its line box, which CJK fonts make taller and lower) lies on the text's position.
    void fitInto(double width, double height);

private:
    std::string text_;
    double size_;
    std::string lang_;
    mutable double measured_ = -1;
    mutable bool inked_ = false;
    mutable InkBox ink_;
};

class Group : public Node {
public:
    explicit Group(Engine& engine);
    ~Group() override;

    // Every add puts the new node on top of this group's stack and returns it.
    Group& addGroup();
    Image& addImage(std::string path, double width, double height);
    Rect& addRect(double width, double height);
    Text& addText(std::string text, double size, std::string lang = "en");
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto node = std::make_unique<T>(engine(), std::forward<Args>(args)...);
        T& ref = *node;
        insert(std::move(node));
        return ref;
    }
    // Takes over a node (also one detached from another group) and puts it on top.
    Node& insert(std::unique_ptr<Node> node);
    // Moves a node that lives elsewhere in the tree into this group, on top.
    void adopt(Node& node);

    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t indexOf(const Node& node) const;  // position in the stack, 0 = bottom

private:
    friend class Node;
    friend class Engine;
    std::unique_ptr<Node> detach(Node& node);
    std::vector<std::unique_ptr<Node>> children_;
};

}  // namespace suzu::platform
