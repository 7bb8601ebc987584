// `suzu.js` / `suzu.wasm`, the web program: creates the web backend and the game, then the page's
// loop drives it through the suzu_* functions below, which the page calls.
// Depends on the web backend, the game's startApp and emscripten (EMSCRIPTEN_KEEPALIVE).
#include <emscripten/emscripten.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/web/Browser.h"
#include "platform/web/WebBackend.h"

namespace {

using suzu::platform::Engine;
using suzu::platform::Node;
using suzu::platform::NodeKind;
using suzu::platform::TouchPhase;
using suzu::platform::web::WebBackend;

// The page calls plain C functions, so the one backend and game of the page live here for the
// page's whole life; nothing is torn down, as the page itself goes.
struct Program {
    std::unique_ptr<WebBackend> backend;
    std::shared_ptr<void> app;
};
Program& program() {
    static Program p;
    return p;
}
WebBackend* backend() { return program().backend.get(); }

// Test hooks answer in JSON through one buffer, valid until the next call.
const char* answer(const nlohmann::json& value) {
    static std::string buffer;
    buffer = value.dump();
    return buffer.c_str();
}

void collectTextBoxes(const Node& node, nlohmann::json& out) {
    if (!node.effectivelyVisible() || node.worldAlpha() <= 0) return;
    if (node.kind() == NodeKind::Group) {
        for (const auto& child : static_cast<const suzu::platform::Group&>(node).children()) {
            collectTextBoxes(*child, out);
        }
        return;
    }
    double left = 0, top = 0, right = 0, bottom = 0;
    if (node.kind() == NodeKind::Text && node.worldBounds(left, top, right, bottom)) {
        out.push_back({left, top, right, bottom});
    }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void suzu_start() {
    if (backend() != nullptr) backend()->start();
}

EMSCRIPTEN_KEEPALIVE void suzu_animationFrame() {
    if (backend() != nullptr) backend()->animationFrame();
}

EMSCRIPTEN_KEEPALIVE void suzu_resize(double cssWidth, double cssHeight, double devicePixelRatio) {
    if (backend() != nullptr) backend()->resize(cssWidth, cssHeight, devicePixelRatio);
}

// An image the last drawings showed as not yet loaded has arrived; the next frame draws it.
EMSCRIPTEN_KEEPALIVE void suzu_redraw() {
    if (backend() != nullptr) backend()->redraw();
}

// phase: 0 press, 1 move, 2 release (also a touch the browser cancelled, where it was), 3 the
// touch going on is taken by a panel over the game and the game hears no more of it.
EMSCRIPTEN_KEEPALIVE void suzu_pointer(int phase, int pointerId, double cssX, double cssY) {
    if (backend() == nullptr) return;
    if (phase == 3) backend()->cancelPointer();
    if (phase < 0 || phase > 2) return;
    backend()->pointer(static_cast<TouchPhase>(phase), pointerId, cssX, cssY);
}

// event: 1 suspend, 2 resume, 3 exit.
EMSCRIPTEN_KEEPALIVE void suzu_lifecycle(int event) {
    WebBackend* b = backend();
    if (b == nullptr) return;
    if (event == 1) b->suspend();
    if (event == 2) b->resume();
    if (event == 3) b->exit();
}

EMSCRIPTEN_KEEPALIVE void suzu_alertAnswered(int handle, int button) {
    if (backend() != nullptr) backend()->alertAnswered(handle, button);
}

// --- Test hooks (the page's test mode) -------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE void suzu_testFrames(int count) {
    if (backend() != nullptr && count >= 0) backend()->testFrames(count);  // 0: only draws
}

// "centre NAME": the design point at the middle of the visible object of that name, or null.
// "texts": the design-screen boxes of the visible texts. "state": the game's state record.
// "purchase PRODUCT", "openURL ADDRESS", "closeURL": the platform calls of the store and the pop-up.
EMSCRIPTEN_KEEPALIVE const char* suzu_testQuery(const char* what, const char* name) {
    if (backend() == nullptr) return answer(nullptr);
    Engine& engine = backend()->engine();
    const std::string query = what;
    if (query == "centre") {
        const Node* node = engine.find(name);
        double left = 0, top = 0, right = 0, bottom = 0;
        if (node == nullptr || !node->worldBounds(left, top, right, bottom)) return answer(nullptr);
        return answer({(left + right) / 2, (top + bottom) / 2});
    }
    if (query == "texts") {
        nlohmann::json boxes = nlohmann::json::array();
        collectTextBoxes(engine.stage(), boxes);
        collectTextBoxes(engine.overlay(), boxes);
        return answer(boxes);
    }
    if (query == "state") return answer(engine.reportState());
    // What the game's menus ask of the platform, asked directly, for the backend's own tests.
    if (query == "purchase") {
        engine.storePurchase({name});
        return answer(true);
    }
    if (query == "openURL") {
        engine.openURL(name);
        return answer(true);
    }
    if (query == "closeURL") {
        engine.closeURL();
        return answer(true);
    }
    return answer(nullptr);
}

}  // extern "C"

int main() {
    suzu::platform::web::TestClock clock;
    const double fixed = suzuWebTestClock();
    if (fixed >= 0) {
        clock.on = true;
        clock.wallBase = static_cast<std::int64_t>(std::floor(fixed));
    }
    Program& p = program();
    p.backend = std::make_unique<WebBackend>(clock);
    p.app = suzu::platform::startApp(p.backend->engine());
    suzuWebStartLoop();
    return 0;
}
