// Input dispatch: touches to the topmost object that takes them, then to the screen-wide listeners;
// frame listeners; lifecycle events. Adding or removing listeners or nodes during a dispatch takes
// effect after it. Depends on EngineImpl.h.
#include "Engine.h"
#include "EngineImpl.h"

namespace suzu::platform {

namespace {

// Collects, topmost first, the nodes under a point that have a touch handler: a group counts when any
// of its visible descendants is under the point, and comes after its own children.
bool collectHits(Node& node, Point p, std::vector<Node*>& out) {
    if (!node.visible) return false;
    if (node.kind() == NodeKind::Group) {
        bool any = false;
        const auto& children = static_cast<Group&>(node).children();
        for (std::size_t i = children.size(); i-- > 0;) any = collectHits(*children[i], p, out) || any;
        if (any && node.onTouch) out.push_back(&node);
        return any;
    }
    const bool hit = node.containsPoint(p);
    if (hit && node.onTouch) out.push_back(&node);
    return hit;
}

}  // namespace

// --- Listeners ------------------------------------------------------------------------------------

ListenerId Engine::onFrame(std::function<void()> callback) {
    const ListenerId id = impl_->nextId++;
    impl_->frameListeners.push_back({id, true, std::move(callback)});
    return id;
}

ListenerId Engine::onScreenTouch(TouchHandler handler) {
    const ListenerId id = impl_->nextId++;
    impl_->touchListeners.push_back({id, true, std::move(handler)});
    return id;
}

void Engine::setLifecycleHandler(std::function<void(Lifecycle)> handler) { impl_->lifecycleHandler = std::move(handler); }

void Engine::removeListener(ListenerId id) {
    for (auto& l : impl_->frameListeners)
        if (l.id == id) l.live = false;
    for (auto& l : impl_->touchListeners)
        if (l.id == id) l.live = false;
}

void Engine::Impl::runFrameListeners() {
    const std::size_t frameCount = frameListeners.size();  // listeners added now run from the next frame
    for (std::size_t i = 0; i < frameCount; ++i)
        if (frameListeners[i].live) frameListeners[i].callback();
}

// --- Touch and lifecycle --------------------------------------------------------------------------

void Engine::touch(const Touch& t) {
    const DispatchScope scope(*impl_);
    auto& candidates = impl_->candidates;
    candidates.clear();
    const Point p{t.x, t.y};
    collectHits(*impl_->overlay, p, candidates);
    collectHits(*impl_->stage, p, candidates);
    bool handled = false;
    // Handlers may add or remove nodes: a node detached or hidden by an earlier handler is skipped.
    for (std::size_t i = 0; i < candidates.size() && !handled; ++i) {
        Node* n = candidates[i];
        if (!n->effectivelyVisible() || !n->onTouch) continue;
        handled = n->onTouch(t);
    }
    const std::size_t count = impl_->touchListeners.size();  // listeners added now take effect next touch
    for (std::size_t i = 0; i < count && !handled; ++i) {
        if (!impl_->touchListeners[i].live) continue;
        TouchHandler& h = impl_->touchListeners[i].handler;
        handled = h(t);
    }
}

void Engine::lifecycle(Lifecycle event) {
    observe("lifecycle", {{"name", lifecycleName(event)}});
    const DispatchScope scope(*impl_);
    if (impl_->lifecycleHandler) impl_->lifecycleHandler(event);
}

}  // namespace suzu::platform
