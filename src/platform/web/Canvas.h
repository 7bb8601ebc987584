// Canvas: turns the display list into the page's draw commands each frame and hands the page only
// frames that differ from the last one it drew, with the area that changed (one call into the page),
// keeping handles of images and texts so that a steady frame allocates nothing.
// Depends on the display list (Engine, Node), the page's canvas functions (Browser.h) and the draw
// record (Protocol.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Geometry.h"
#include "platform/web/Browser.h"
#include "platform/web/Protocol.h"

namespace suzu::platform {
class Engine;
class Node;
class Text;
}  // namespace suzu::platform

namespace suzu::platform::web {

// Where the 320 x 480 design screen lies in the canvas, in device pixels.
struct Layout {
    int pixelWidth = 0;  // the canvas's backing store
    int pixelHeight = 0;
    double scale = 1;  // device pixels per design point
    double left = 0;   // top left of the design screen
    double top = 0;
    int contentScale = 1;  // 2 uses the "@2x" images
    // The moving layer's pixels per device pixel: at most as fine as the images themselves (the
    // "@2x" images have 2 pixels a point), which is all they show when they move; 1 up to there.
    double movingScale = 1;

    // The browser's device pixels a CSS pixel as the layout reads it: 1 for one that is not a
    // positive finite number.
    static double pixelRatio(double devicePixelRatio);
    // A window of cssWidth x cssHeight CSS pixels at `devicePixelRatio` device pixels each.
    static Layout fit(double cssWidth, double cssHeight, double devicePixelRatio);
    // A point in CSS pixels of the window as design-screen points.
    Point toDesign(double cssX, double cssY, double devicePixelRatio) const;
};

// A box of device pixels: the same left, top, right, bottom as a box of design points.
using PixelBox = Box;

class Canvas {
public:
    void setLayout(const Layout& layout);
    const Layout& layout() const { return layout_; }
    // Hands the frame to the page unless it would come out as the last one drawn; returns whether
    // it did. Only the area where the two frames' commands differ is redrawn.
    bool draw(Engine& engine);
    // The next draw redraws everything: the page's pixels changed (an image arrived, a resize).
    void invalidate() { lastValid_ = false; }

private:
    // One leaf that walkDrawn (DrawWalk.h) yields, as a draw command.
    void drawNode(const Node& node, const Affine& world, double alpha);
    int imageHandle(const std::string& path);
    int textHandle(const Text& text);
    void push(DrawKind kind, int handle, const Affine& world, double alpha, std::initializer_list<double> params);
    void forgetUnusedTexts();
    bool sameCommand(size_t index, size_t lastIndex) const;
    // Unites the pixels of this frame's commands [from, newTo) and the last frame's [from, oldTo)
    // into `area`, of only those that differ when both runs are as long.
    void uniteChanged(PixelBox& area, bool& any, size_t from, size_t newTo, size_t oldTo) const;

    using TextKey = std::tuple<std::string, double, std::string, std::string, bool>;
    using TextView = std::tuple<std::string_view, double, std::string_view, std::string_view, bool>;
    // Orders keys and their views alike, so that a lookup with a view allocates nothing.
    struct KeyLess {
        using is_transparent = void;
        static TextView view(const TextKey& k) {
            return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k)};
        }
        static TextView view(const TextView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return view(a) < view(b);
        }
    };
    struct TextEntry {
        int handle;
        std::uint64_t lastFrame;
    };

    Layout layout_;
    std::map<std::string, int, std::less<>> images_;
    std::map<TextKey, TextEntry, KeyLess> texts_;
    std::vector<double> commands_;  // kept between frames for its capacity
    std::vector<double> last_;      // the commands of the last frame the page drew
    bool lastValid_ = false;
    // The page draws on three layers: the still commands before movingFrom_, the moving ones up to
    // movingTo_, the still ones after; a frame that changes only moving commands redraws only the
    // moving layer, where they changed. The window gathers what moved over the last frames, so that
    // the moving layer shrinks when less moves.
    size_t movingFrom_ = 0;
    size_t movingTo_ = 0;
    size_t windowFrom_ = 0;
    size_t windowTo_ = 0;
    bool windowAny_ = false;
    std::uint64_t windowStart_ = 0;
    std::uint64_t frame_ = 0;
    int nextHandle_ = 1;
};

}  // namespace suzu::platform::web
