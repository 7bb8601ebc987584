// Input dispatch: touches to the topmost object that takes them, then to the screen-wide listeners;
// frame listeners; lifecycle events. Adding or removing listeners or nodes during a dispatch takes
// effect after it. Depends on EngineImpl.h.
#include <nlohmann/json.hpp>

#include "Engine.h"
#include "EngineImpl.h"

namespace suzu::platform {

namespace {

// Collects, topmost first, the nodes under a point that have a touch handler: a group counts when any
// of its visible descendants is under the point, and comes after its own children. A node that takes
// no touches is passed over with everything in it, as if it were not there. A node's touch area
// counts as its content.
bool collectHits(Node& node, Point p, std::vector<Node*>& out) {
    if (!node.visible || !node.takesTouches) return false;
    if (node.kind() == NodeKind::Group) {
        bool any = false;
        const auto& children = static_cast<Group&>(node).children();
        for (std::size_t i = children.size(); i-- > 0;) any = collectHits(*children[i], p, out) || any;
        any = any || node.inTouchArea(p);
        if (any && node.onTouch) out.push_back(&node);
        return any;
    }
    const bool hit = node.containsPoint(p) || node.inTouchArea(p);
    if (hit && node.onTouch) out.push_back(&node);
    return hit;
}

// The node at this address within the tree, or null when it is no longer there.
Node* findNode(Node& node, const Node* wanted) {
    if (&node == wanted) return &node;
    if (node.kind() != NodeKind::Group) return nullptr;
    for (const auto& child : static_cast<Group&>(node).children())
        if (Node* found = findNode(*child, wanted)) return found;
    return nullptr;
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

void Engine::setLifecycleHandler(std::function<void(Lifecycle)> handler) {
    impl_->lifecycleHandler = std::move(handler);
}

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
    Impl& im = *impl_;
    // A touch belongs to what took its press: an object gets the later phases only while the finger is
    // over it, so a button acts on a release only when it was pressed; a touch that went to the screen
    // handlers (a stroke) stays theirs wherever it goes. A move or release with no press seen is
    // dispatched by its point alone.
    const bool continuing = t.phase != TouchPhase::Press && im.pressSeen;
    const Node* const owner = continuing ? im.pressOwner : nullptr;
    Node* taker = nullptr;
    bool handled = false;
    if (!continuing || owner != nullptr) {
        auto& candidates = im.candidates;
        candidates.clear();
        const Point p{t.x, t.y};
        collectHits(*im.overlay, p, candidates);
        collectHits(*im.stage, p, candidates);
        // Handlers may add or remove nodes: a node detached, hidden or closed to touches by an earlier
        // handler is skipped.
        for (std::size_t i = 0; i < candidates.size() && !handled; ++i) {
            Node* n = candidates[i];
            if ((continuing && n != owner) || !n->effectivelyVisible() || !n->effectivelyTakesTouches() || !n->onTouch)
                continue;
            handled = n->onTouch(t);
            if (handled) taker = n;
        }
    }
    if (!continuing || owner == nullptr) {
        const std::size_t count = im.touchListeners.size();  // listeners added now take effect next touch
        for (std::size_t i = 0; i < count && !handled; ++i) {
            if (!im.touchListeners[i].live) continue;
            TouchHandler& h = im.touchListeners[i].handler;
            handled = h(t);
        }
    }
    if (continuing && owner != nullptr && taker != owner && t.phase == TouchPhase::Release) {
        // Released away from the object that took the press: it lets go without acting, if it is
        // still on screen (found by address only, never followed before it is found).
        Node* held = findNode(*im.overlay, owner);
        if (held == nullptr) held = findNode(*im.stage, owner);
        if (held != nullptr && held->onTouch) {
            Touch cancel = t;
            cancel.phase = TouchPhase::Cancel;
            held->onTouch(cancel);
        }
    }
    if (t.phase != TouchPhase::Move) {
        im.pressSeen = t.phase == TouchPhase::Press;
        im.pressOwner = taker;  // only compared, never followed: the node may be gone by the release
    }
}

void Engine::lifecycle(Lifecycle event) {
    observe("lifecycle", {{"name", lifecycleName(event)}});
    const DispatchScope scope(*impl_);
    if (impl_->lifecycleHandler) impl_->lifecycleHandler(event);
}

}  // namespace suzu::platform
