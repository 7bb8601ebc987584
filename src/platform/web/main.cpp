// `suzu.js` / `suzu.wasm`, the web program: creates the web backend and the game, then the page's
// loop drives it through the suzu_* functions below, which the page calls.
// Depends on the web backend, the game's startApp and saved-game file, and emscripten (EMSCRIPTEN_KEEPALIVE).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/SavedGames.h"
#include "platform/web/Browser.h"
#include "platform/web/Protocol.h"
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

// The documents as the backend reads them (through the browser's storage and its journal).
suzu::platform::DocumentReader documentReader() {
    return [](const std::string& name) { return backend()->readDocument(name); };
}

// The page passes a chosen file's first bytes, at most suzu_backupBound() + 1.
suzu::platform::SavedGameImport checkBackup(const char* bytes, int length) {
    const std::string_view text(bytes, length > 0 ? static_cast<std::size_t>(length) : 0);
    return suzu::platform::checkSavedGame(text, documentReader(), backend()->engine().wallClock());
}

// The screen box of a node's touch area (its art's box when it has none).
nlohmann::json touchBox(const Node& node, double left, double top, double right, double bottom) {
    if (node.touchArea.empty()) return {left, top, right, bottom};
    const suzu::platform::Affine m = node.worldTransform();
    const suzu::platform::Box& a = node.touchArea;
    const suzu::platform::Point corners[] = {m.apply({a.left, a.top}), m.apply({a.right, a.bottom})};
    return {std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
            std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
}

// Every visible object that takes touches: its name, its art's box and its touch box on the screen.
void collectControls(const Node& node, nlohmann::json& out) {
    if (!node.visible || !node.takesTouches) return;
    double left = 0, top = 0, right = 0, bottom = 0;
    if (node.onTouch && node.worldBounds(left, top, right, bottom)) {
        out.push_back({{"name", node.name},
                       {"art", {left, top, right, bottom}},
                       {"touch", touchBox(node, left, top, right, bottom)}});
    }
    if (node.kind() != NodeKind::Group) return;
    for (const auto& child : static_cast<const suzu::platform::Group&>(node).children()) collectControls(*child, out);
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

// phase: a TOUCH_ code of Protocol.h; any other number is ignored.
EMSCRIPTEN_KEEPALIVE void suzu_pointer(int phase, int pointerId, double cssX, double cssY) {
    if (backend() == nullptr) return;
    if (phase == suzu::platform::web::kTouchTaken) backend()->cancelPointer();
    if (const std::optional<TouchPhase> touch = suzu::platform::web::touchPhaseOf(phase)) {
        backend()->pointer(*touch, pointerId, cssX, cssY);
    }
}

// event: a LIFECYCLE_ code of Protocol.h; any other number is ignored.
EMSCRIPTEN_KEEPALIVE void suzu_lifecycle(int event) {
    using suzu::platform::web::protocol;
    WebBackend* b = backend();
    if (b == nullptr) return;
    if (event == protocol("LIFECYCLE_SUSPEND")) b->suspend();
    if (event == protocol("LIFECYCLE_RESUME")) b->resume();
    if (event == protocol("LIFECYCLE_EXIT")) b->exit();
}

// The engine clock in ms (the test clock's in a test run): how long ago the page was asked for a
// voice that it holds until sound is unlocked.
EMSCRIPTEN_KEEPALIVE double suzu_engineTime() { return backend() != nullptr ? backend()->engineTimeMs() : 0; }

EMSCRIPTEN_KEEPALIVE void suzu_alertAnswered(int handle, int button) {
    if (backend() != nullptr) backend()->alertAnswered(handle, button);
}

// --- The saved game as one file: the page's menu (site/saves.js) -----------------------------------

// The backup file of the saved game in the browser's storage.
EMSCRIPTEN_KEEPALIVE const char* suzu_backup() {
    static std::string text;
    text = backend() != nullptr ? suzu::platform::exportSavedGame(documentReader()) : std::string();
    return text.c_str();
}

// The most bytes a backup can have.
EMSCRIPTEN_KEEPALIVE int suzu_backupBound() { return static_cast<int>(suzu::platform::maxBackupFileBytes); }

// {"ok": false, "problem"} for a backup that fails a check, else {"ok": true, "summary": [lines]}:
// what restoring it replaces. Nothing is written.
EMSCRIPTEN_KEEPALIVE const char* suzu_checkBackup(const char* bytes, int length) {
    if (backend() == nullptr) return answer({{"ok", false}, {"problem", "cannot be read before the game has started"}});
    const suzu::platform::SavedGameImport check = checkBackup(bytes, length);
    if (!check.ok) return answer({{"ok", false}, {"problem", check.problem}});
    return answer({{"ok", true}, {"summary", check.summary}});
}

// Restores a backup that passes every check: the run ends first (its exit saves what it holds, and
// nothing of it is written after), then every saved value is committed as one. {"ok"} or
// {"ok": false, "problem"}; the page then starts the game again from the restored values.
EMSCRIPTEN_KEEPALIVE const char* suzu_restoreBackup(const char* bytes, int length) {
    if (backend() == nullptr) return answer({{"ok", false}, {"problem", "cannot be read before the game has started"}});
    const suzu::platform::SavedGameImport check = checkBackup(bytes, length);
    if (!check.ok) return answer({{"ok", false}, {"problem", check.problem}});
    backend()->exit();
    const suzu::platform::FileWrite committed = backend()->commitDocuments(check.writes);
    if (!committed.ok) return answer({{"ok", false}, {"problem", "could not be saved: " + committed.problem}});
    return answer({{"ok", true}});
}

// --- Test hooks (the page's test mode) -------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE void suzu_testFrames(int count) {
    if (backend() != nullptr && count >= 0) backend()->testFrames(count);  // 0: only draws
}

// "centre NAME": the design point at the middle of the visible object of that name, or null.
// "texts": the design-screen boxes of the visible texts. "state": the game's state record.
// "protocol": the rows of Protocol.h, which the page's protocol.js must repeat.
// "controls": every visible object that takes touches, with the boxes of its art and its touch area.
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
    if (query == "protocol") {  // the module's side of the numbers, to check against the page's protocol.js
        nlohmann::json rows = nlohmann::json::object();
        for (const auto& row : suzu::platform::web::kProtocol) rows[std::string(row.name)] = row.value;
        return answer(rows);
    }
    if (query == "controls") {
        nlohmann::json controls = nlohmann::json::array();
        collectControls(engine.stage(), controls);
        collectControls(engine.overlay(), controls);
        return answer(controls);
    }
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
