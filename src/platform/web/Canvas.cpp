// Walks the display list into draw commands in device pixels and hands them to the page in one
// call; the page draws them on its 2D canvas. Depends on the display list and Browser.h.
#include "platform/web/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace suzu::platform::web {

namespace {

// From 1.5 device pixels a point on, the "@2x" images are the sharper choice.
constexpr double kSharpFromScale = 1.5;
// How often texts not drawn for that long are forgotten: every 2 s at 60 frames a second.
constexpr std::uint64_t kForgetEveryFrames = 120;
// Below this opacity nothing of a node or its children would show in 8 bits.
constexpr double kInvisibleAlpha = 0.5 / 255;

}  // namespace

Layout Layout::fit(double cssWidth, double cssHeight, double devicePixelRatio) {
    Layout l;
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    l.pixelWidth = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    l.pixelHeight = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    l.scale = std::min(l.pixelWidth / DisplayConfig::width, l.pixelHeight / DisplayConfig::height);
    // The design screen starts on a whole pixel, so that the bars have sharp edges.
    l.left = std::floor((l.pixelWidth - DisplayConfig::width * l.scale) / 2);
    l.top = std::floor((l.pixelHeight - DisplayConfig::height * l.scale) / 2);
    l.contentScale = l.scale >= kSharpFromScale ? 2 : 1;
    return l;
}

Point Layout::toDesign(double cssX, double cssY, double devicePixelRatio) const {
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    if (scale <= 0) return {};
    return {(cssX * ratio - left) / scale, (cssY * ratio - top) / scale};
}

void Canvas::setLayout(const Layout& layout) {
    const bool sharper = layout.contentScale != layout_.contentScale;
    layout_ = layout;
    suzuWebCanvasSize(layout.pixelWidth, layout.pixelHeight, layout.left, layout.top,
                      DisplayConfig::width * layout.scale, DisplayConfig::height * layout.scale);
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

void Canvas::drawNode(const Node& node, const Affine& parentWorld, double parentAlpha) {
    if (!node.visible) return;
    const double alpha = parentAlpha * node.alpha;
    if (alpha < kInvisibleAlpha) return;
    const Affine world = parentWorld * node.localTransform();
    switch (node.kind()) {
        case NodeKind::Group:
            for (const auto& child : static_cast<const Group&>(node).children()) drawNode(*child, world, alpha);
            break;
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

void Canvas::draw(Engine& engine) {
    ++frame_;
    commands_.clear();
    const Affine toPixels{layout_.scale, 0, 0, layout_.scale, layout_.left, layout_.top};
    drawNode(engine.stage(), toPixels, 1);
    drawNode(engine.overlay(), toPixels, 1);
    suzuWebDraw(commands_.data(), static_cast<int>(commands_.size() / kDrawStride));
    if (frame_ % kForgetEveryFrames == 0) forgetUnusedTexts();
}

}  // namespace suzu::platform::web
