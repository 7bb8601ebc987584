// The engine core's private state, shared by the files of the core (Engine.cpp, Tweens.cpp,
// Timers.cpp, Dispatch.cpp, Console.cpp, Documents.cpp, Forwarding.cpp). Depends on Engine.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine.h"
#include "Files.h"

namespace suzu::platform {

inline constexpr std::size_t kMaxTweenTargets = 6;  // one per animatable property

struct TweenRec {
    TweenId id = 0;
    Node* node = nullptr;
    std::array<PropTarget, kMaxTweenTargets> targets{};
    std::array<double, kMaxTweenTargets> from{};
    std::size_t count = 0;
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

struct Engine::Impl {
    std::unique_ptr<Group> stage;
    std::unique_ptr<Group> overlay;
    // Tween and timer records are pooled: a dead one goes to the spares at the end of a step.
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
    std::set<std::string> unwritableDocuments;  // logged once until a write of theirs succeeds again
    std::set<std::string> commitProblems;       // why commits failed, each logged once; cleared by a success
    DocumentWrites heldDocuments;               // the open document group's writes, oldest first
    int documentGroupDepth = 0;                 // nesting of beginDocuments; 0 = no group open
    std::vector<Node*> candidates;
    bool pressSeen = false;            // a touch is down: its press was dispatched, its release not yet
    const Node* pressOwner = nullptr;  // the object that took that press; null: the screen handlers
    std::uint64_t nextId = 1;
    std::uint64_t stepSerial = 0;
    int depth = 0;  // nesting of dispatches; retired nodes are freed when it returns to 0

    // The phases of one step, in this order (Engine::step).
    void fireDueTimers(double nowMs);
    void advanceTweens(double nowMs);
    void runFrameListeners();
    void recycle();  // dead timers, tweens and listeners, after the step

    void stopTweensWithin(const Node& root);  // the node and its descendants
    void flushRetired();
};

// Marks a dispatch into the game: nodes removed during it are freed when the outermost one ends.
class DispatchScope {
public:
    explicit DispatchScope(Engine::Impl& impl) : impl_(impl) { ++impl_.depth; }
    ~DispatchScope() {
        --impl_.depth;
        impl_.flushRetired();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    Engine::Impl& impl_;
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
    std::size_t keep = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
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

}  // namespace suzu::platform
