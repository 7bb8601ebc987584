// Tweens: turn elapsed engine time into progress 0..1 into a property value.
// Zero duration finishes at once; completion callbacks run after the value is set.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace suzu::platform {

enum class Prop { X, Y, XScale, YScale, Rotation, Alpha };

struct PropTarget {
    Prop prop;
    double to;
};

enum class Easing { Linear, OutQuad, InOutQuad };

struct TweenOptions {
    double delayMs = 0;
    // Cancel every running tween of the same node that drives any of the same properties, so that
    // this one takes over from the current value.
    bool takeOver = false;
    Easing easing = Easing::Linear;
    std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

}  // namespace suzu::platform
