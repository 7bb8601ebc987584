// The page's loop and events: 60 engine steps a second on the page's clock (or on virtual clocks
// for a test), pointer events mapped through the letter-box, visibility as suspend and resume.
// Depends on the engine, Canvas, Dialogs, the test store and the page (Browser.h).
#include "platform/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/web/Browser.h"
#include "platform/web/Documents.h"
#include "platform/web/Protocol.h"

namespace suzu::platform::web {

namespace {

constexpr double kFrameMs = 1000.0 / DisplayConfig::fps;
// A display frame this close before the due time still steps: 60 Hz frames jitter by a little.
constexpr double kEarlyMs = 2;
constexpr double kMaxFrameLagMs = 100;  // behind by more (a stall, a hidden page): count afresh

// What suzuWebPlatform answers, and what the platform queries then say.
struct PlatformKind {
    int code;  // a PLATFORM_ row of Protocol.h
    const char* name;
    bool simulator;
};
constexpr PlatformKind kPlatforms[] = {
    {protocol("PLATFORM_DESKTOP"), "simulator", true},  // a desktop browser stands in for the desktop simulator
    {protocol("PLATFORM_IOS"), "iPhone OS", false},     // iPhone and iPad browsers
    {protocol("PLATFORM_ANDROID"), "Android", false},
};

// The row of a code from the page; an unknown one reads as a desktop browser, the first row.
int platformRow(int code) {
    for (int i = 0; i < static_cast<int>(std::size(kPlatforms)); ++i) {
        if (kPlatforms[i].code == code) return i;
    }
    return 0;
}

// suzu.data unpacks the shipped files here; documents are in local storage, not in a folder.
constexpr const char* kPackedAssets = "/suzu";
constexpr const char* kNoFolder = "/no-documents-folder";

// The wall clock in whole seconds since 1970 (Date.now).
std::int64_t wallSeconds() { return static_cast<std::int64_t>(std::floor(emscripten_date_now() / 1000)); }

}  // namespace

WebBackend::WebBackend(TestClock testClock)
    : test_(testClock),
      platform_(platformRow(suzuWebPlatform())),
      assets_(kNoFolder, kPackedAssets),
      engine_(std::make_unique<Engine>(*this)) {
    engine_->setObserver([](const std::string& event, const nlohmann::json& fields) {
        const std::string text = fields.dump();
        suzuWebObserve(event.c_str(), text.c_str());
    });
    setClocks();  // the game reads the wall clock while it is built, before the first step
}

WebBackend::~WebBackend() = default;

double WebBackend::engineNow() const {
    const double now = emscripten_get_now();
    return now - suspendedTotal_ - (suspended_ ? now - suspendedAt_ : 0);
}

void WebBackend::setClocks() {
    if (test_.on) {
        engine_->setClocks(static_cast<double>(engineFrames_) * kFrameMs,
                           test_.wallBase + wallFrames_ / DisplayConfig::fps);
    } else {
        engine_->setClocks(engineNow(), wallSeconds());
    }
}

double WebBackend::engineTimeMs() const {
    return test_.on ? static_cast<double>(engineFrames_) * kFrameMs : engineNow();
}

void WebBackend::start() {
    if (started_) return;
    started_ = true;
    setClocks();
    engine_->lifecycle(Lifecycle::Start);
    draw();
}

void WebBackend::animationFrame() {
    if (test_.on || !started_ || suspended_ || exited_) return;
    const double now = engineNow();
    if (nextStepMs_ < 0 || now - nextStepMs_ > kMaxFrameLagMs) nextStepMs_ = now;
    if (now + kEarlyMs < nextStepMs_) return;  // a faster display: this frame shows the last step
    nextStepMs_ += kFrameMs;
    engine_->step(now, wallSeconds());
    draw();
}

void WebBackend::testFrames(std::int64_t count) {
    if (!test_.on) return;
    for (std::int64_t i = 0; i < count; ++i) {
        if (suspended_ || exited_) {
            wallFrames_ += count - i;  // no frames while nothing runs: only the wall clock moves
            setClocks();
            break;
        }
        ++engineFrames_;
        ++wallFrames_;
        engine_->step(static_cast<double>(engineFrames_) * kFrameMs, test_.wallBase + wallFrames_ / DisplayConfig::fps);
    }
    draw();
}

void WebBackend::resize(double cssWidth, double cssHeight, double devicePixelRatio) {
    devicePixelRatio_ = Layout::pixelRatio(devicePixelRatio);
    canvas_.setLayout(Layout::fit(cssWidth, cssHeight, devicePixelRatio_));
    if (started_) draw();
}

void WebBackend::pointer(TouchPhase phase, int pointerId, double cssX, double cssY) {
    if (!started_ || suspended_ || exited_) return;
    if (phase == TouchPhase::Press) {
        if (activePointer_ >= 0) return;
        activePointer_ = pointerId;
    } else if (pointerId != activePointer_) {
        return;
    }
    if (phase == TouchPhase::Press) {
        touchLayout_ = canvas_.layout();
        touchRatio_ = devicePixelRatio_;
    }
    if (phase == TouchPhase::Release) activePointer_ = -1;
    const Point at = touchLayout_.toDesign(cssX, cssY, touchRatio_);
    engine_->touch(Touch{phase, at.x, at.y});
    if (test_.on) draw();  // a test looks at the screen right after its touch
}

void WebBackend::suspend() {
    if (!started_ || suspended_ || exited_) return;
    activePointer_ = -1;
    setClocks();
    suspended_ = true;
    suspendedAt_ = emscripten_get_now();
    engine_->lifecycle(Lifecycle::Suspend);
}

void WebBackend::resume() {
    if (!suspended_ || exited_) return;
    suspendedTotal_ += emscripten_get_now() - suspendedAt_;
    suspended_ = false;
    nextStepMs_ = -1;
    setClocks();
    engine_->lifecycle(Lifecycle::Resume);
}

void WebBackend::exit() {
    if (!started_ || exited_) return;
    setClocks();
    exited_ = true;
    engine_->lifecycle(Lifecycle::Exit);
}

// --- Backend ----------------------------------------------------------------------------------

std::string WebBackend::platformName() const { return kPlatforms[platform_].name; }

bool WebBackend::isSimulator() const { return kPlatforms[platform_].simulator; }

void WebBackend::hideStatusBar() {
    // A phone's browser hides its bars only in full screen, which the page may ask for on a touch.
    if (!isSimulator()) suzuWebFullScreen();
}

bool WebBackend::playSound(const std::string& assetPath) { return suzuWebPlay(assetPath.c_str()) != 0; }

FileRead WebBackend::readDocument(const std::string& name) { return documents_.read(name); }

FileWrite WebBackend::writeDocument(const std::string& name, const std::string& content) {
    return documents_.write(name, content);
}

void WebBackend::log(const std::string& line) { suzuWebLog(line.c_str()); }

void WebBackend::showAlert(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
    dialogs_.show(title, message, buttons, std::move(onButton));
}

void WebBackend::setLanguage(const std::string& tag) { suzuWebLanguage(tag.c_str()); }

void WebBackend::keepAssets(const std::vector<std::string>& assetPaths) {
    const std::string list = nlohmann::json(assetPaths).dump();
    suzuWebKeepAssets(list.c_str());
}

void WebBackend::openURL(const std::string& address) {
    engine_->log("openURL " + address);
    suzuWebOpenPage(address.c_str());
}

void WebBackend::closeURL() { suzuWebClosePage(); }

void WebBackend::storePurchase(const std::vector<std::string>& products) {
    store_.purchase(*engine_, dialogs_, products);
}

void WebBackend::storeFinish(const Transaction& transaction) { store_.finish(*engine_, transaction); }

double WebBackend::measureText(const std::string& text, double size, const std::string& lang, const std::string& family,
                               bool bold) {
    if (text.empty()) return 0;
    return suzuWebMeasure(text.c_str(), size, lang.c_str(), family.c_str(), bold ? 1 : 0);
}

double WebBackend::lineHeight(double size, const std::string& lang) { return suzuWebLineHeight(size, lang.c_str()); }

InkBox WebBackend::inkBox(const std::string& text, double size, const std::string& lang, const std::string& family,
                          bool bold) {
    if (text.empty()) return {0.5, 0.5, 0, lineHeight(size, lang)};
    std::array<double, 4> out{0.5, 0.5, 0, 0};
    suzuWebInk(text.c_str(), size, lang.c_str(), family.c_str(), bold ? 1 : 0, out.data());
    return {out[0], out[1], out[2], out[3]};
}

}  // namespace suzu::platform::web
