// Engine core: display roots, tweens, timers, touch dispatch, listeners, the debug console and the
// forwarding of sound, files, dialogs, pages and purchases to the backend. Never reads a clock.
// Depends on Backend (the platform), Node (the display list) and nlohmann::json (observations).
#include "Engine.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace suzu::platform {

const char* lifecycleName(Lifecycle event) {
    switch (event) {
        case Lifecycle::Start: return "start";
        case Lifecycle::Suspend: return "suspend";
        case Lifecycle::Resume: return "resume";
        case Lifecycle::Exit: return "exit";
    }
    return "unknown";
}

namespace {

constexpr size_t kMaxTargets = 6;  // one per animatable property

double& propRef(Node& n, Prop p) {
    switch (p) {
        case Prop::X: return n.x;
        case Prop::Y: return n.y;
        case Prop::XScale: return n.xScale;
        case Prop::YScale: return n.yScale;
        case Prop::Rotation: return n.rotation;
        case Prop::Alpha: return n.alpha;
    }
    return n.x;
}

double ease(Easing e, double t) {
    switch (e) {
        case Easing::Linear: return t;
        case Easing::OutQuad: return t * (2 - t);
        case Easing::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

struct TweenRec {
    TweenId id = 0;
    Node* node = nullptr;
    std::array<PropTarget, kMaxTargets> targets{};
    std::array<double, kMaxTargets> from{};
    size_t count = 0;
    double startMs = 0;
    double durationMs = 0;
    double delayMs = 0;
    Easing easing = Easing::Linear;
    bool started = false;
    bool live = false;
    std::function<void()> onComplete;
};

struct TimerRec {
    TimerId id = 0;
    double dueMs = 0;
    double periodMs = 0;  // 0 = one-shot
    std::uint64_t firedInStep = 0;
    bool live = false;
    std::function<void()> callback;
};

struct FrameListener {
    ListenerId id;
    bool live;
    std::function<void()> callback;
};

struct TouchListener {
    ListenerId id;
    bool live;
    TouchHandler handler;
};

template <class Rec>
Rec& takeRecord(std::vector<std::unique_ptr<Rec>>& active, std::vector<std::unique_ptr<Rec>>& spare) {
    if (spare.empty()) {
        active.push_back(std::make_unique<Rec>());
    } else {
        active.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    return *active.back();
}

template <class Rec, class Reset>
void recycleDead(std::vector<std::unique_ptr<Rec>>& active, std::vector<std::unique_ptr<Rec>>& spare, Reset reset) {
    size_t keep = 0;
    for (size_t i = 0; i < active.size(); ++i) {
        if (active[i]->live) {
            if (keep != i) active[keep] = std::move(active[i]);
            ++keep;
        } else {
            reset(*active[i]);
            spare.push_back(std::move(active[i]));
        }
    }
    active.resize(keep);
}

bool isWithin(const Node* node, const Node& root) {
    for (const Node* n = node; n != nullptr; n = n->parent())
        if (n == &root) return true;
    return false;
}

}  // namespace

struct Engine::Impl {
    std::unique_ptr<Group> stage;
    std::unique_ptr<Group> overlay;
    std::vector<std::unique_ptr<TweenRec>> tweens, spareTweens;
    std::vector<std::unique_ptr<TimerRec>> timers, spareTimers;
    std::vector<FrameListener> frameListeners;
    std::vector<TouchListener> touchListeners;
    std::function<void(Lifecycle)> lifecycleHandler;
    std::vector<std::unique_ptr<Node>> retired;
    std::map<std::string, Service> services;
    std::function<nlohmann::json()> stateReporter;
    std::function<void(const std::string&, const nlohmann::json&)> observer;
    std::set<std::string> missingSounds;
    std::vector<Node*> candidates;
    bool pressSeen = false;           // a touch is down: its press was dispatched, its release not yet
    const Node* pressOwner = nullptr;  // the object that took that press; null: the screen handlers
    std::uint64_t nextId = 1;
    std::uint64_t stepSerial = 0;
    int depth = 0;  // nesting of dispatches; retired nodes are freed when it returns to 0
};

namespace {
// Collects, topmost first, the nodes under a point that have a touch handler: a group counts when any
// of its visible descendants is under the point, and comes after its own children.
bool collectHits(Node& node, Point p, std::vector<Node*>& out) {
    if (!node.visible) return false;
    if (node.kind() == NodeKind::Group) {
        bool any = false;
        const auto& children = static_cast<Group&>(node).children();
        for (size_t i = children.size(); i-- > 0;) any = collectHits(*children[i], p, out) || any;
        if (any && node.onTouch) out.push_back(&node);
        return any;
    }
    const bool hit = node.containsPoint(p);
    if (hit && node.onTouch) out.push_back(&node);
    return hit;
}

Node* findNamed(Node& node, const std::string& name, bool visibleOnly) {
    if (visibleOnly && !node.visible) return nullptr;
    if (node.kind() == NodeKind::Group) {
        const auto& children = static_cast<Group&>(node).children();
        for (size_t i = children.size(); i-- > 0;)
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

Node* Engine::find(const std::string& name) {
    if (Node* n = findNamed(*impl_->overlay, name, true)) return n;
    return findNamed(*impl_->stage, name, true);
}

Node* Engine::findAny(const std::string& name) {
    if (Node* n = findNamed(*impl_->overlay, name, false)) return n;
    return findNamed(*impl_->stage, name, false);
}

// --- Tweens ---------------------------------------------------------------------------------------

TweenId Engine::tween(Node& node, std::initializer_list<PropTarget> targets, double durationMs, TweenOptions options) {
    if (options.takeOver) {
        for (auto& t : impl_->tweens) {
            if (!t->live || t->node != &node) continue;
            for (size_t i = 0; i < t->count; ++i)
                for (const PropTarget& nt : targets)
                    if (t->targets[i].prop == nt.prop) t->live = false;
        }
    }
    TweenRec& rec = takeRecord(impl_->tweens, impl_->spareTweens);
    rec.id = impl_->nextId++;
    rec.node = &node;
    rec.count = 0;
    for (const PropTarget& t : targets)
        if (rec.count < kMaxTargets) rec.targets[rec.count++] = t;
    rec.startMs = nowMs_;
    rec.durationMs = std::max(0.0, durationMs);
    rec.delayMs = std::max(0.0, options.delayMs);
    rec.easing = options.easing;
    rec.started = false;
    rec.live = true;
    rec.onComplete = std::move(options.onComplete);
    const TweenId id = rec.id;
    if (rec.durationMs == 0 && rec.delayMs == 0) {
        // Zero duration finishes at once: the value is set, then the completion runs.
        for (size_t i = 0; i < rec.count; ++i) propRef(node, rec.targets[i].prop) = rec.targets[i].to;
        rec.live = false;
        auto done = std::move(rec.onComplete);
        rec.onComplete = nullptr;
        if (done) done();
    }
    return id;
}

void Engine::cancelTween(TweenId id) {
    for (auto& t : impl_->tweens)
        if (t->id == id) t->live = false;
}

void Engine::cancelTweens(Node& node) {
    for (auto& t : impl_->tweens)
        if (t->node == &node) t->live = false;
}

// --- Timers ---------------------------------------------------------------------------------------

TimerId Engine::after(double ms, std::function<void()> callback) {
    TimerRec& rec = takeRecord(impl_->timers, impl_->spareTimers);
    rec.id = impl_->nextId++;
    rec.dueMs = nowMs_ + std::max(0.0, ms);
    rec.periodMs = 0;
    rec.firedInStep = 0;
    rec.live = true;
    rec.callback = std::move(callback);
    return rec.id;
}

TimerId Engine::every(double ms, std::function<void()> callback) {
    const TimerId id = after(ms, std::move(callback));
    // A repeating timer with no period would fire every frame; one frame is the shortest period.
    impl_->timers.back()->periodMs = std::max(ms, 1.0);
    return id;
}

void Engine::cancelTimer(TimerId id) {
    for (auto& t : impl_->timers)
        if (t->id == id) t->live = false;
}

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

// --- Sound ----------------------------------------------------------------------------------------

Sound Engine::loadSound(const std::string& assetPath) { return Sound{assetPath}; }

void Engine::play(const Sound& sound) {
    const bool found = !sound.path.empty() && backend_.playSound(sound.path);
    if (!found && impl_->missingSounds.insert(sound.path).second) log("sound missing: " + sound.path);
    observe("sound", {{"path", sound.path}, {"found", found}});
}

// --- Documents ------------------------------------------------------------------------------------

std::filesystem::path Engine::documentsDir() const { return backend_.documentsDir(); }

std::optional<std::string> Engine::readDocument(const std::string& name) const {
    std::ifstream in(backend_.documentsDir() / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool Engine::writeDocument(const std::string& name, const std::string& content) {
    const std::filesystem::path dir = backend_.documentsDir();
    const std::filesystem::path target = dir / name;
    // A hidden temporary beside the target; rename() replaces the old file in one step.
    const std::filesystem::path temp = dir / ("." + name + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// --- Dialogs, pages, platform, store ---------------------------------------------------------------

void Engine::showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                       std::function<void(int)> onButton) {
    observe("alert", {{"title", title}, {"message", message}, {"buttons", buttons}});
    backend_.showAlert(title, message, buttons, [this, cb = std::move(onButton)](int index) {
        ++impl_->depth;
        if (cb) cb(index);
        --impl_->depth;
        flushRetired();
    });
}

void Engine::openURL(const std::string& address) {
    observe("url", {{"address", address}});
    backend_.openURL(address);
}

void Engine::closeURL() {
    observe("url-close", nlohmann::json::object());
    backend_.closeURL();
}

std::string Engine::platformName() const { return backend_.platformName(); }
bool Engine::isSimulator() const { return backend_.isSimulator(); }
void Engine::hideStatusBar() { backend_.hideStatusBar(); }

void Engine::storeInit(TransactionHandler onTransaction) {
    backend_.storeInit([this, cb = std::move(onTransaction)](const Transaction& t) {
        ++impl_->depth;
        if (cb) cb(t);
        --impl_->depth;
        flushRetired();
    });
}

bool Engine::storeCanMakePurchases() const { return backend_.storeCanMakePurchases(); }

void Engine::storePurchase(const std::vector<std::string>& products) {
    observe("purchase-request", {{"products", products}});
    backend_.storePurchase(products);
}

void Engine::storeFinish(const Transaction& transaction) {
    observe("finish-transaction", {{"product", transaction.product}, {"state", transaction.state}});
    backend_.storeFinish(transaction);
}

// --- Console and observers -------------------------------------------------------------------------

void Engine::defineService(const std::string& name, Service service) { impl_->services[name] = std::move(service); }

std::optional<Value> Engine::callService(const std::string& name, const Values& args) {
    const auto it = impl_->services.find(name);
    if (it == impl_->services.end()) return std::nullopt;
    // A service may refuse its arguments by throwing; the dispatch depth must come back all the same.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    };
    Value v;
    {
        const Depth depth(impl_->depth);
        v = it->second(args);
    }
    flushRetired();
    return v;
}

bool Engine::hasService(const std::string& name) const { return impl_->services.count(name) != 0; }

void Engine::setStateReporter(std::function<nlohmann::json()> reporter) { impl_->stateReporter = std::move(reporter); }

nlohmann::json Engine::reportState() const {
    return impl_->stateReporter ? impl_->stateReporter() : nlohmann::json::object();
}

void Engine::setObserver(std::function<void(const std::string&, const nlohmann::json&)> observer) {
    impl_->observer = std::move(observer);
}

void Engine::observe(const std::string& event, const nlohmann::json& fields) {
    if (impl_->observer) impl_->observer(event, fields);
}

void Engine::log(const std::string& line) { std::cerr << line << '\n'; }

// --- Driving --------------------------------------------------------------------------------------

void Engine::touch(const Touch& t) {
    Impl& im = *impl_;
    ++im.depth;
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
        // Handlers may add or remove nodes: a node detached or hidden by an earlier handler is skipped.
        for (size_t i = 0; i < candidates.size() && !handled; ++i) {
            Node* n = candidates[i];
            if ((continuing && n != owner) || !n->effectivelyVisible() || !n->onTouch) continue;
            handled = n->onTouch(t);
            if (handled) taker = n;
        }
    }
    if (!continuing || owner == nullptr) {
        const size_t count = im.touchListeners.size();  // listeners added now take effect next touch
        for (size_t i = 0; i < count && !handled; ++i) {
            if (!im.touchListeners[i].live) continue;
            TouchHandler& h = im.touchListeners[i].handler;
            handled = h(t);
        }
    }
    if (t.phase != TouchPhase::Move) {
        im.pressSeen = t.phase == TouchPhase::Press;
        im.pressOwner = taker;  // only compared, never followed: the node may be gone by the release
    }
    --im.depth;
    flushRetired();
}

void Engine::lifecycle(Lifecycle event) {
    observe("lifecycle", {{"name", lifecycleName(event)}});
    ++impl_->depth;
    if (impl_->lifecycleHandler) impl_->lifecycleHandler(event);
    --impl_->depth;
    flushRetired();
}

void Engine::setClocks(double nowMs, std::int64_t wallClock) {
    nowMs_ = nowMs;
    wallClock_ = wallClock;
}

void Engine::step(double nowMs, std::int64_t wallClock) {
    setClocks(nowMs, wallClock);
    Impl& im = *impl_;
    ++im.depth;
    ++im.stepSerial;

    // Timers, earliest first; timers started during this step wait for the next one.
    const std::uint64_t firstNewId = im.nextId;
    for (;;) {
        TimerRec* next = nullptr;
        for (auto& t : im.timers) {
            if (!t->live || t->id >= firstNewId || t->dueMs > nowMs_ || t->firedInStep == im.stepSerial) continue;
            if (next == nullptr || t->dueMs < next->dueMs || (t->dueMs == next->dueMs && t->id < next->id))
                next = t.get();
        }
        if (next == nullptr) break;
        next->firedInStep = im.stepSerial;
        if (next->periodMs > 0) {
            next->dueMs += next->periodMs;
            next->callback();
        } else {
            next->live = false;
            auto callback = std::move(next->callback);
            next->callback = nullptr;
            callback();
        }
    }

    // Tweens. Index loop: completions may start new tweens, which append.
    for (size_t i = 0; i < im.tweens.size(); ++i) {
        TweenRec& t = *im.tweens[i];
        if (!t.live) continue;
        const double elapsed = nowMs_ - t.startMs - t.delayMs;
        if (elapsed < 0) continue;
        if (!t.started) {
            for (size_t k = 0; k < t.count; ++k) t.from[k] = propRef(*t.node, t.targets[k].prop);
            t.started = true;
        }
        const double progress = t.durationMs <= 0 ? 1.0 : std::min(1.0, elapsed / t.durationMs);
        const double e = ease(t.easing, progress);
        for (size_t k = 0; k < t.count; ++k)
            propRef(*t.node, t.targets[k].prop) = t.from[k] + (t.targets[k].to - t.from[k]) * e;
        if (progress >= 1.0) {
            t.live = false;
            auto done = std::move(t.onComplete);
            t.onComplete = nullptr;
            if (done) done();
        }
    }

    const size_t frameCount = im.frameListeners.size();
    for (size_t i = 0; i < frameCount; ++i)
        if (im.frameListeners[i].live) im.frameListeners[i].callback();

    --im.depth;
    flushRetired();
    recycleDead(im.timers, im.spareTimers, [](TimerRec& r) { r.callback = nullptr; });
    recycleDead(im.tweens, im.spareTweens, [](TweenRec& r) {
        r.onComplete = nullptr;
        r.node = nullptr;
    });
    std::erase_if(im.frameListeners, [](const FrameListener& l) { return !l.live; });
    std::erase_if(im.touchListeners, [](const TouchListener& l) { return !l.live; });
}

void Engine::retire(std::unique_ptr<Node> node) {
    if (!node) return;
    // Its tweens stop now: nothing animates a node that left the screen.
    for (auto& t : impl_->tweens)
        if (t->live && isWithin(t->node, *node)) t->live = false;
    impl_->retired.push_back(std::move(node));
    flushRetired();
}

void Engine::flushRetired() {
    if (impl_->depth > 0 || impl_->retired.empty()) return;
    for (auto& node : impl_->retired)
        for (auto& t : impl_->tweens)
            if (isWithin(t->node, *node)) {
                t->live = false;
                t->node = nullptr;
            }
    impl_->retired.clear();
}

// --- Button ---------------------------------------------------------------------------------------

Button::Button(Engine& engine, std::string normalImage, std::string pressedImage, double width, double height,
               std::string label, double labelSize, std::string family)
    : Group(engine) {
    normal_ = &addImage(std::move(normalImage), width, height);
    pressed_ = &addImage(std::move(pressedImage), width, height);
    pressed_->visible = false;
    label_ = &addText(std::move(label), labelSize);
    label_->family = std::move(family);
    onTouch = [this](const Touch& t) {
        const bool down = t.phase != TouchPhase::Release;
        normal_->visible = !down;
        pressed_->visible = down;
        if (t.phase == TouchPhase::Release && onRelease) onRelease(t);
        return true;
    };
}

}  // namespace suzu::platform
