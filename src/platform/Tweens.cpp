// Tweens: a node's properties moved from their values at the start to targets over a duration, with
// an easing, a delay and a completion callback. Pooled records, so a running tween allocates nothing.
// Depends on EngineImpl.h.
#include <algorithm>

#include "Engine.h"
#include "EngineImpl.h"

namespace suzu::platform {

namespace {

// Engine::tween turns a request into a pooled record, and advanceTweens later moves each live
// record along, reaching the node through propRef and shaping progress with ease. Finishing,
// cancelling and taking over all end a tween by clearing live. A record keeps only the node's
// address, so the node must stay in place until its tweens have ended or been cancelled.
double& propRef(Node& n, Prop p) {
    switch (p) {
        case Prop::X:
            return n.x;
        case Prop::Y:
            return n.y;
        case Prop::XScale:
            return n.xScale;
        case Prop::YScale:
            return n.yScale;
        case Prop::Rotation:
            return n.rotation;
        case Prop::Alpha:
            return n.alpha;
    }
    return n.x;
}

double ease(Easing e, double t) {
    switch (e) {
        case Easing::Linear:
            return t;
        case Easing::OutQuad:
            return t * (2 - t);
        case Easing::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

}  // namespace

TweenId Engine::tween(Node& node, std::initializer_list<PropTarget> targets, double durationMs, TweenOptions options) {
    if (options.takeOver) {
        for (auto& t : impl_->tweens) {
            if (!t->live || t->node != &node) continue;
            // One shared property ends the whole older tween: if it drives X and Y and the new one
            // only X, Y stops too. Its completion does not run.
            for (std::size_t i = 0; i < t->count; ++i)
                for (const PropTarget& nt : targets)
                    if (t->targets[i].prop == nt.prop) t->live = false;
        }
    }
    TweenRec& rec = takeRecord(impl_->tweens, impl_->spareTweens);
    rec.id = impl_->nextId++;
    rec.node = &node;
    rec.count = 0;
    for (const PropTarget& t : targets)
        if (rec.count < kMaxTweenTargets) rec.targets[rec.count++] = t;
    rec.startMs = nowMs_;
    rec.durationMs = std::max(0.0, durationMs);
    rec.delayMs = std::max(0.0, options.delayMs);
    rec.easing = options.easing;
    rec.started = false;
    rec.live = true;
    rec.onComplete = std::move(options.onComplete);
    // Copied out before the completion below can run, so the return does not depend on a record
    // that is no longer live.
    const TweenId id = rec.id;
    if (rec.durationMs == 0 && rec.delayMs == 0) {
        // Zero duration finishes at once: the value is set, then the completion runs.
        for (std::size_t i = 0; i < rec.count; ++i) propRef(node, rec.targets[i].prop) = rec.targets[i].to;
        rec.live = false;
        auto done = std::move(rec.onComplete);
        rec.onComplete = nullptr;
        if (done) done();
    }
    return id;
}

// The properties stay where the last step left them and onComplete is not called; an unknown id
// changes nothing.
void Engine::cancelTween(TweenId id) {
    for (auto& t : impl_->tweens)
        if (t->id == id) t->live = false;
}

void Engine::cancelTweens(Node& node) {
    for (auto& t : impl_->tweens)
        if (t->node == &node) t->live = false;
}

void Engine::Impl::advanceTweens(double nowMs) {
    // Index loop: completions may start new tweens, which append.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        TweenRec& t = *tweens[i];
        if (!t.live) continue;
        // Negative during the delay. Started at 1000 with delay 200 and duration 400, a step at
        // 1300 has elapsed 100 and progress 0.25.
        const double elapsed = nowMs - t.startMs - t.delayMs;
        if (elapsed < 0) continue;
        if (!t.started) {
            // Start values are read on the first step past the delay, so changes made to the node
            // while waiting are kept.
            for (std::size_t k = 0; k < t.count; ++k) t.from[k] = propRef(*t.node, t.targets[k].prop);
            t.started = true;
        }
        // A tween with a delay but no duration gets here; the test avoids dividing by zero.
        const double progress = t.durationMs <= 0 ? 1.0 : std::min(1.0, elapsed / t.durationMs);
        const double e = ease(t.easing, progress);
        for (std::size_t k = 0; k < t.count; ++k)
            propRef(*t.node, t.targets[k].prop) = t.from[k] + (t.targets[k].to - t.from[k]) * e;
        if (progress >= 1.0) {
            // Ended, and its callback moved out, before the call, so the completion may cancel or
            // start tweens freely.
            t.live = false;
            auto done = std::move(t.onComplete);
            t.onComplete = nullptr;
            if (done) done();
        }
    }
}

}  // namespace suzu::platform
