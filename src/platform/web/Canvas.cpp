// Walks the display list into draw commands in device pixels, compares them with the last drawn
// frame's, and hands a frame that differs to the page in one call with the area to redraw; the page
// draws them on its 2D canvas. Depends on the display list and Browser.h.
#include "platform/web/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/DrawWalk.h"
#include "platform/Engine.h"

namespace suzu::platform::web {

namespace {

// From 1.5 device pixels a point on, the "@2x" images are the sharper choice.
constexpr double kSharpFromScale = 1.5;
// The moving layer's finest pixels a point: the "@2x" images' own.
constexpr double kMovingPixelsPerPoint = 2;
// How often texts not drawn for that long are forgotten: every 2 s at 60 frames a second.
constexpr std::uint64_t kForgetEveryFrames = 120;
// Device pixels added round a command's box: smoothing reaches a pixel past an image's edge, and
// the placeholder's lines are 2 pixels wide.
constexpr double kEdgePixels = 2;
// Glyphs may reach past the measured box of a text (overhangs, accents, descenders): this much of
// the text's height on every side, in its own units.
constexpr double kTextOverhang = 0.5;

// How often the moving layer may shrink to what moved in it since: every 2 s at 60 frames a second.
constexpr std::uint64_t kShrinkEveryFrames = 120;
// The largest canvas side, in device pixels, that every browser the page runs in can hold (Safari's).
constexpr double kMaxCanvasSide = 16384;

// A side of the canvas in device pixels from the page's CSS size: 1 for a size that is not a number,
// never more than the browser can hold, so that the conversion to int stays in range.
int canvasSide(double cssSide, double ratio) {
    const double pixels = cssSide * ratio;
    if (!std::isfinite(pixels)) return 1;
    return static_cast<int>(std::lround(std::clamp(pixels, 1.0, kMaxCanvasSide)));
}

// suzuWebDraw's mask of layers redrawn whole: all three.
constexpr int kAllLayers = protocol("LAYER_LOWER") | protocol("LAYER_MOVING") | protocol("LAYER_UPPER");

// The device pixels a command may touch: the box of its transformed corners, widened.
PixelBox pixelsOf(const double* c) {
    const double w = c[9];
    const double h = c[10];
    const double pad = static_cast<int>(c[0]) == static_cast<int>(DrawKind::Text) ? h * kTextOverhang : 0;
    PixelBox box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const double x : {-pad, w + pad}) {
        for (const double y : {-pad, h + pad}) {
            const double px = c[2] * x + c[4] * y + c[6];
            const double py = c[3] * x + c[5] * y + c[7];
            box = {std::min(box.left, px), std::min(box.top, py), std::max(box.right, px), std::max(box.bottom, py)};
        }
    }
    return {box.left - kEdgePixels, box.top - kEdgePixels, box.right + kEdgePixels, box.bottom + kEdgePixels};
}

void unite(PixelBox& into, bool& any, const PixelBox& more) {
    if (!any) {
        into = more;
        any = true;
        return;
    }
    into = {std::min(into.left, more.left), std::min(into.top, more.top), std::max(into.right, more.right),
            std::max(into.bottom, more.bottom)};
}

}  // namespace

double Layout::pixelRatio(double devicePixelRatio) {
    return devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1;
}

Layout Layout::fit(double cssWidth, double cssHeight, double devicePixelRatio) {
    Layout l;
    const double ratio = pixelRatio(devicePixelRatio);
    l.pixelWidth = canvasSide(cssWidth, ratio);
    l.pixelHeight = canvasSide(cssHeight, ratio);
    l.scale = std::min(l.pixelWidth / DisplayConfig::width, l.pixelHeight / DisplayConfig::height);
    // The design screen starts on a whole pixel, so that the bars have sharp edges.
    l.left = std::floor((l.pixelWidth - DisplayConfig::width * l.scale) / 2);
    l.top = std::floor((l.pixelHeight - DisplayConfig::height * l.scale) / 2);
    l.contentScale = l.scale >= kSharpFromScale ? 2 : 1;
    l.movingScale = std::min(1.0, kMovingPixelsPerPoint / l.scale);
    return l;
}

Point Layout::toDesign(double cssX, double cssY, double devicePixelRatio) const {
    const double ratio = pixelRatio(devicePixelRatio);
    if (scale <= 0) return {};
    return {(cssX * ratio - left) / scale, (cssY * ratio - top) / scale};
}

void Canvas::setLayout(const Layout& layout) {
    const bool sharper = layout.contentScale != layout_.contentScale;
    layout_ = layout;
    lastValid_ = false;  // a new size clears the canvas
    suzuWebCanvasSize(layout.pixelWidth, layout.pixelHeight, layout.left, layout.top,
                      DisplayConfig::width * layout.scale, DisplayConfig::height * layout.scale, layout.movingScale);
    if (sharper) {
        images_.clear();  // loaded anew at the other resolution
        suzuWebForgetImages();
    }
}

int Canvas::imageHandle(const std::string& path) {
    const auto found = images_.find(path);
    if (found != images_.end()) return found->second;
    const int handle = suzuWebImage(path.c_str(), layout_.contentScale);
    images_.emplace(path, handle);
    return handle;
}

int Canvas::textHandle(const Text& text) {
    const TextView key{text.text(), text.size(), text.lang(), text.family, text.bold};
    const auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastFrame = frame_;
        return found->second.handle;
    }
    const int handle = nextHandle_++;
    suzuWebText(handle, text.text().c_str(), text.size(), text.lang().c_str(), text.family.c_str(), text.bold ? 1 : 0);
    texts_.emplace(TextKey{text.text(), text.size(), text.lang(), text.family, text.bold}, TextEntry{handle, frame_});
    return handle;
}

void Canvas::forgetUnusedTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > kForgetEveryFrames) {
            suzuWebForgetText(it->second.handle);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void Canvas::push(DrawKind kind, int handle, const Affine& world, double alpha, std::initializer_list<double> params) {
    const size_t start = commands_.size();
    commands_.resize(start + kDrawStride, 0.0);
    double* c = commands_.data() + start;
    c[0] = static_cast<double>(kind);
    c[1] = handle;
    c[2] = world.a;
    c[3] = world.b;
    c[4] = world.c;
    c[5] = world.d;
    c[6] = world.tx;
    c[7] = world.ty;
    c[8] = std::clamp(alpha, 0.0, 1.0);
    size_t i = 9;
    for (double p : params) {
        if (i < kDrawStride) c[i++] = p;
    }
}

void Canvas::drawNode(const Node& node, const Affine& world, double alpha) {
    switch (node.kind()) {
        case NodeKind::Group:
            break;  // walkDrawn yields only what is drawn
        case NodeKind::Rect: {
            const auto& rect = static_cast<const Rect&>(node);
            push(DrawKind::Rect, 0, world, alpha, {rect.width(), rect.height(), rect.fill.r, rect.fill.g, rect.fill.b});
            break;
        }
        case NodeKind::Image: {
            const auto& image = static_cast<const Image&>(node);
            push(DrawKind::Image, imageHandle(image.path()), world, alpha, {image.width(), image.height()});
            break;
        }
        case NodeKind::Text: {
            const auto& text = static_cast<const Text&>(node);
            if (text.text().empty()) break;
            push(DrawKind::Text, textHandle(text), world, alpha,
                 {text.width(), text.height(), text.color.r, text.color.g, text.color.b});
            break;
        }
    }
}

bool Canvas::sameCommand(size_t i, size_t j) const {
    const auto a = commands_.begin() + static_cast<std::ptrdiff_t>(i * kDrawStride);
    const auto b = last_.begin() + static_cast<std::ptrdiff_t>(j * kDrawStride);
    return std::equal(a, a + static_cast<std::ptrdiff_t>(kDrawStride), b);
}

void Canvas::uniteChanged(PixelBox& area, bool& any, size_t from, size_t newTo, size_t oldTo) const {
    const bool aligned = newTo - from == oldTo - from;
    for (size_t i = from; i < std::max(newTo, oldTo); ++i) {
        if (aligned && sameCommand(i, i)) continue;
        if (i < newTo) unite(area, any, pixelsOf(commands_.data() + i * kDrawStride));
        if (i < oldTo) unite(area, any, pixelsOf(last_.data() + i * kDrawStride));
    }
}

bool Canvas::draw(Engine& engine) {
    ++frame_;
    commands_.clear();
    const Affine toPixels{layout_.scale, 0, 0, layout_.scale, layout_.left, layout_.top};
    const auto draw = [this](const Node& node, const Affine& world, double alpha) { drawNode(node, world, alpha); };
    walkDrawn(engine.stage(), toPixels, 1, draw);
    walkDrawn(engine.overlay(), toPixels, 1, draw);
    if (frame_ % kForgetEveryFrames == 0) forgetUnusedTexts();

    const size_t count = commands_.size() / kDrawStride;
    const size_t lastCount = last_.size() / kDrawStride;
    int whole = kAllLayers;
    PixelBox area{};
    if (!lastValid_) {
        movingFrom_ = movingTo_ = count;  // everything still until something moves
        windowAny_ = false;
        windowStart_ = frame_;
    } else {
        // What changed is the run between the commands both frames begin with and end with, as the
        // desktop's renderer compares its items; in frames of as many commands, only those that differ.
        size_t prefix = 0;
        const size_t shorter = std::min(count, lastCount);
        while (prefix < shorter && sameCommand(prefix, prefix)) ++prefix;
        if (prefix == count && count == lastCount) return false;
        size_t suffix = 0;
        while (suffix < shorter - prefix && sameCommand(count - 1 - suffix, lastCount - 1 - suffix)) ++suffix;
        const size_t changedTo = count - suffix;       // in this frame
        const size_t lastChangedTo = lastCount - suffix;  // in the last one
        // The moving layer's run, in this frame's places.
        const auto moved = [&](size_t i, size_t inside) {
            if (i >= lastChangedTo) return i + count - lastCount;
            return i > prefix ? inside : i;
        };
        size_t from = moved(movingFrom_, prefix);
        size_t to = moved(movingTo_, changedTo);
        bool shrunk = false;
        if (windowAny_) {
            windowFrom_ = moved(windowFrom_, prefix);
            windowTo_ = moved(windowTo_, changedTo);
        }
        if (frame_ - windowStart_ >= kShrinkEveryFrames) {
            // The window is full: the moving layer shrinks to what moved in it, when that is less.
            if (windowAny_ && from < to && (windowFrom_ > from || windowTo_ < to)) {
                from = windowFrom_;
                to = windowTo_;
                shrunk = true;
            }
            windowAny_ = false;
            windowStart_ = frame_;
        }
        windowFrom_ = windowAny_ ? std::min(windowFrom_, prefix) : prefix;
        windowTo_ = windowAny_ ? std::max(windowTo_, changedTo) : changedTo;
        windowAny_ = true;
        const bool moving = from < to;
        if (moving && prefix >= from && changedTo <= to && !shrunk) {
            whole = 0;  // only the moving layer changed: it is redrawn where its commands differ
        } else if (!shrunk || prefix < from || changedTo > to) {
            // Something still began to move: the layers are cut anew round everything that moves.
            from = moving ? std::min(from, prefix) : prefix;
            to = moving ? std::max(to, changedTo) : changedTo;
        }
        movingFrom_ = from;
        movingTo_ = std::max(from, to);
        if (whole == 0) {
            bool any = false;
            uniteChanged(area, any, prefix, changedTo, lastChangedTo);
            // Whole pixels, inside the canvas.
            area = {std::max(0.0, std::floor(area.left)), std::max(0.0, std::floor(area.top)),
                    std::min(static_cast<double>(layout_.pixelWidth), std::ceil(area.right)),
                    std::min(static_cast<double>(layout_.pixelHeight), std::ceil(area.bottom))};
            if (!any || area.right <= area.left || area.bottom <= area.top) {
                commands_.swap(last_);
                return false;  // changed only off the canvas
            }
        }
    }
    suzuWebDraw(commands_.data(), static_cast<int>(count), static_cast<int>(movingFrom_),
                static_cast<int>(movingTo_), whole, area.left, area.top, area.right - area.left,
                area.bottom - area.top);
    commands_.swap(last_);
    lastValid_ = true;
    return true;
}

}  // namespace suzu::platform::web
