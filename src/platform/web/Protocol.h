// The numbers the page and the module exchange: the draw record's size and kinds, the layers of a
// frame, the touch phases, the platform codes and the lifecycle events. Depends on platform/Node.h (TouchPhase).
// The one home of these numbers: scripts/web-site.py reads the rows of kProtocol and writes them as
// the page's protocol.js (the global SuzuProtocol), which bridge.js, draw.js and page.js read.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/Node.h"

namespace suzu::platform::web {

struct ProtocolRow {
    std::string_view name;
    int value;
};

// One row a line, written `{"NAME", VALUE},` with a whole number: web-site.py reads that form.
inline constexpr ProtocolRow kProtocol[] = {
    // A draw command (suzuWebDraw of Browser.h): kind, handle, the affine a b c d tx ty in device
    // pixels, alpha, then five parameters of the kind (image: width, height; rect and text: width,
    // height, r, g, b). An image the site does not have is drawn as a magenta placeholder box.
    {"DRAW_STRIDE", 14},
    {"DRAW_IMAGE", 1},
    {"DRAW_RECT", 2},
    {"DRAW_TEXT", 3},
    // suzuWebDraw's `whole`: the layers drawn anew, a bit each (none: only the moving layer's
    // changed area).
    {"LAYER_LOWER", 1},
    {"LAYER_MOVING", 2},
    {"LAYER_UPPER", 4},
    // suzu_pointer's phase; a cancelled touch is released where it was. TOUCH_TAKEN: a panel over
    // the game takes the touch going on and the game hears no more of it.
    {"TOUCH_PRESS", 0},
    {"TOUCH_MOVE", 1},
    {"TOUCH_RELEASE", 2},
    {"TOUCH_TAKEN", 3},
    // suzuWebPlatform's answer.
    {"PLATFORM_DESKTOP", 0},
    {"PLATFORM_IOS", 1},
    {"PLATFORM_ANDROID", 2},
    // suzu_lifecycle's event.
    {"LIFECYCLE_SUSPEND", 1},
    {"LIFECYCLE_RESUME", 2},
    {"LIFECYCLE_EXIT", 3},
};

// The value of a row, at compile time: a name with no row does not compile.
consteval int protocol(std::string_view name) {
    for (const ProtocolRow& row : kProtocol) {
        if (row.name == name) return row.value;
    }
    std::abort();  // not a constant: the compiler reports the call
}

inline constexpr std::size_t kDrawStride = protocol("DRAW_STRIDE");
enum class DrawKind { Image = protocol("DRAW_IMAGE"), Rect = protocol("DRAW_RECT"), Text = protocol("DRAW_TEXT") };
inline constexpr int kTouchTaken = protocol("TOUCH_TAKEN");

// The touch phase a number from the page stands for; none for a number the page does not send
// (TOUCH_TAKEN is not a phase of the touch but the end of the game's hearing of it).
constexpr std::optional<TouchPhase> touchPhaseOf(int code) {
    if (code == protocol("TOUCH_PRESS")) return TouchPhase::Press;
    if (code == protocol("TOUCH_MOVE")) return TouchPhase::Move;
    if (code == protocol("TOUCH_RELEASE")) return TouchPhase::Release;
    return std::nullopt;
}

}  // namespace suzu::platform::web
