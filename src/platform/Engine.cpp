// Engine core: construction, the display roots, finding named nodes, one step of the engine clock
// and the freeing of removed nodes. Never reads a clock.
// Depends on EngineImpl.h (the core's state) and the backend for text measures.
#include "Backend.h"
#include "Engine.h"

#include "EngineImpl.h"

namespace suzu::platform {

const char* lifecycleName(Lifecycle event) {
    switch (event) {
        case Lifecycle::Start:
            return "start";
        case Lifecycle::Suspend:
            return "suspend";
        case Lifecycle::Resume:
            return "resume";
        case Lifecycle::Exit:
            return "exit";
    }
    // Reached only by a value outside the four enumerators, so a bad cast still yields a printable
    // name.
    return "unknown";
}

namespace {

// Climbs the parent links from node, so root counts as within itself. A null node answers false,
// which flushRetired relies on for tweens whose node it has already cleared.
bool isWithin(const Node* node, const Node& root) {
    for (const Node* n = node; n != nullptr; n = n->parent())
        if (n == &root) return true;
    return false;
}

// Searches children last to first, the reverse of drawing order, and the node itself after them: a
// child wins over a group of the same name. With visibleOnly, a hidden group hides everything in
// it from the search.
Node* findNamed(Node& node, const std::string& name, bool visibleOnly) {
    if (visibleOnly && !node.visible) return nullptr;
    if (node.kind() == NodeKind::Group) {
        const auto& children = static_cast<Group&>(node).children();
        for (std::size_t i = children.size(); i-- > 0;)
            if (Node* n = findNamed(*children[i], name, visibleOnly)) return n;
    }
    return node.name == name ? &node : nullptr;
}

}  // namespace

Engine::Engine(Backend& backend) : backend_(backend), impl_(std::make_unique<Impl>()) {
    impl_->stage = std::make_unique<Group>(*this);
    impl_->overlay = std::make_unique<Group>(*this);
    impl_->tweens.reserve(64);
    impl_->spareTweens.reserve(64);
    impl_->timers.reserve(64);
    impl_->spareTimers.reserve(64);
    impl_->candidates.reserve(32);
}

Engine::~Engine() {
    // Callbacks may hold handles into the display list: drop them before the nodes go.
    impl_->tweens.clear();
    impl_->timers.clear();
    impl_->frameListeners.clear();
    impl_->touchListeners.clear();
    impl_->retired.clear();
    impl_->overlay.reset();
    impl_->stage.reset();
}

Group& Engine::stage() { return *impl_->stage; }
Group& Engine::overlay() { return *impl_->overlay; }

bool Engine::isRoot(const Node& node) const { return &node == impl_->stage.get() || &node == impl_->overlay.get(); }

double Engine::measureText(const std::string& text, double size, const std::string& lang, const std::string& family,
                           bool bold) {
    return backend_.measureText(text, size, lang, family, bold);
}

double Engine::lineHeight(double size, const std::string& lang) { return backend_.lineHeight(size, lang); }

InkBox Engine::inkBox(const std::string& text, double size, const std::string& lang, const std::string& family,
                        bool bold) {
    return backend_.inkBox(text, size, lang, family, bold);
}

Node* Engine::find(const std::string& name) {
    if (Node* n = findNamed(*impl_->overlay, name, true)) return n;
    return findNamed(*impl_->stage, name, true);
}

Node* Engine::findAny(const std::string& name) {
    if (Node* n = findNamed(*impl_->overlay, name, false)) return n;
    return findNamed(*impl_->stage, name, false);
}

void Engine::setClocks(double nowMs, std::int64_t wallClock) {
    nowMs_ = nowMs;
    wallClock_ = wallClock;
}

void Engine::step(double nowMs, std::int64_t wallClock) {
    // The clocks move first, so every callback of this step reads the same now().
    setClocks(nowMs, wallClock);
    {
        const DispatchScope scope(*impl_);
        ++impl_->stepSerial;
        impl_->fireDueTimers(nowMs_);
        impl_->advanceTweens(nowMs_);
        impl_->runFrameListeners();
    }
    // Runs after the inner block has closed the dispatch scope: erasing listeners while
    // runFrameListeners walks them by index would shift the entries.
    impl_->recycle();
}

void Engine::Impl::recycle() {
    recycleDead(timers, spareTimers, [](TimerRec& r) { r.callback = nullptr; });
    // A spare record must not keep what its callback captured alive, such as the shared pointer to
    // the frame in PanelFrame::popdown.
    recycleDead(tweens, spareTweens, [](TweenRec& r) {
        r.onComplete = nullptr;
        r.node = nullptr;
    });
    // removeListener only clears the live flag; the entry itself goes here.
    std::erase_if(frameListeners, [](const FrameListener& l) { return !l.live; });
    std::erase_if(touchListeners, [](const TouchListener& l) { return !l.live; });
}

// --- Removed nodes --------------------------------------------------------------------------------

void Engine::retire(std::unique_ptr<Node> node) {
    if (!node) return;
    // Its tweens stop now: nothing animates a node that left the screen.
    impl_->stopTweensWithin(*node);
    // The list now owns the node. Within a dispatch it stays there, so a touch handler that
    // removes its own node can finish running; otherwise the next line frees it at once.
    impl_->retired.push_back(std::move(node));
    impl_->flushRetired();
}

void Engine::flushRetired() { impl_->flushRetired(); }

// Only marks the tweens dead and calls no onComplete. The records stay in the list, so this may
// run while the tweens are being advanced.
void Engine::Impl::stopTweensWithin(const Node& root) {
    for (auto& t : tweens)
        if (t->live && isWithin(t->node, root)) t->live = false;
}

// Does nothing while a dispatch is running.
void Engine::Impl::flushRetired() {
    if (depth > 0 || retired.empty()) return;
    for (auto& node : retired)
        for (auto& t : tweens)
            if (isWithin(t->node, *node)) {
                t->live = false;
                // Dead records are cleared too: isWithin follows this pointer in later flushes,
                // and would read freed memory if it still named the node.
                t->node = nullptr;
            }
    retired.clear();
}

}  // namespace suzu::platform
