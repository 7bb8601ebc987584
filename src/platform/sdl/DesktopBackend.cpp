// The desktop window and its loop: the renderer that is fast on the machine, letter-boxed drawing at
// the window's own pixel size of what changed, mouse and touch mapped to design points, lifecycle
// from window events, 60 frames a second. Depends on SDL2, the renderer and the engine.
#include "platform/sdl/DesktopBackend.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "platform/sdl/Dialogs.h"
#include "platform/sdl/Documents.h"

namespace suzu::platform::sdl {

namespace {

constexpr double kPreferredWindowScale = 2;  // a phone's 2x screen: 640 x 960 pixels
constexpr int kWindowChrome = 48;            // pixels kept free for the title bar when fitting the desktop
constexpr double kSharpFromScale = 1.5;      // window scale from which the @2x images are used
constexpr double kFrameMs = 1000.0 / DisplayConfig::fps;
constexpr double kMaxFrameLagMs = 100;  // behind by more (a stall): start counting afresh
constexpr long kTrimEveryFrames = 10L * DisplayConfig::fps;  // 10 s: how often freed heap pages go back to the system
constexpr int kSuspendedPollMs = 100;   // no frames while minimised, only events

std::runtime_error sdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

SdlPtr<SDL_Window> createWindow(const std::string& title) {
    SDL_Rect usable{0, 0, 0, 0};
    double scale = kPreferredWindowScale;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > kWindowChrome) {
        scale = std::min({scale, usable.w / DisplayConfig::width, (usable.h - kWindowChrome) / DisplayConfig::height});
    }
    const int width = static_cast<int>(std::lround(DisplayConfig::width * scale));
    const int height = static_cast<int>(std::lround(DisplayConfig::height * scale));
    SdlPtr<SDL_Window> window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) throw sdlFailure("cannot open the window");
    SDL_SetWindowMinimumSize(window.get(), static_cast<int>(DisplayConfig::width / 2),
                             static_cast<int>(DisplayConfig::height / 2));
    return window;
}

// OpenGL drawn by the processor (Mesa's llvmpipe, softpipe or swrast): slower and hungrier than
// SDL's own software renderer, which draws only what changed.
bool emulatedOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) return false;
    const std::string renderer_name(reinterpret_cast<const char*>(name));
    for (const char* emulated : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (renderer_name.find(emulated) != std::string::npos) return true;
    }
    return false;
}

// Whether the machine has a graphics device that OpenGL could draw with; without one, OpenGL is
// emulated and is not worth starting (its start alone costs a good part of a frame's budget).
bool hasGraphicsDevice() {
    std::error_code error;
    for (const auto& device : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = device.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

// A hardware renderer when there is one; otherwise SDL's software renderer drawing straight into
// the window's own framebuffer (not through an emulated OpenGL texture). SDL_RENDER_DRIVER, when
// set, is obeyed.
SdlPtr<SDL_Renderer> createRenderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = asked != nullptr && *asked != '\0';
    const bool software = chosen ? SDL_strcasecmp(asked, "software") == 0 : !hasGraphicsDevice();
    SdlPtr<SDL_Renderer> renderer;
    if (!software) {
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (renderer && !chosen && emulatedOpenGl(renderer.get())) renderer.reset();
    }
    if (!renderer) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) throw sdlFailure("cannot create a renderer for the window");
    return renderer;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

DesktopBackend::SdlSession::SdlSession() {
    // Touches arrive as finger events; the mouse copies SDL makes of them are dropped by their id,
    // and the mouse must not make fingers either.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw sdlFailure("cannot start SDL");
}

DesktopBackend::SdlSession::~SdlSession() { SDL_Quit(); }

DesktopBackend::DesktopBackend(DesktopOptions options)
    : window_(createWindow(options.title)),
      renderer_(createRenderer(window_.get())),
      retained_(isSoftware(renderer_.get())),
      files_(documentsFolder(options.documents), std::move(options.assetRoot)),
      audio_(files_.assetRoot()),
      frameLimit_(options.frameLimit),
      reportFirstFrame_(options.reportFirstFrame),
      engine_(std::make_unique<Engine>(*this)) {
    files_.setLog([this](const std::string& line) { log(line); });
    fitContent();
    engine_->setClocks(engineNow(), std::time(nullptr));
}

DesktopBackend::~DesktopBackend() = default;

double DesktopBackend::engineNow() const {
    const std::uint64_t ticks = SDL_GetTicks64();
    const std::uint64_t paused = suspendedTotal_ + (suspended_ ? ticks - suspendedAt_ : 0);
    return static_cast<double>(ticks - paused);
}

SDL_Rect DesktopBackend::contentRect() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    const double scale = std::min(width / DisplayConfig::width, height / DisplayConfig::height);
    const int w = static_cast<int>(std::lround(DisplayConfig::width * scale));
    const int h = static_cast<int>(std::lround(DisplayConfig::height * scale));
    return {(width - w) / 2, (height - h) / 2, w, h};
}

Point DesktopBackend::toDesign(double windowX, double windowY) const {
    int windowW = 0;
    int windowH = 0;
    int outputW = 0;
    int outputH = 0;
    SDL_GetWindowSize(window_.get(), &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_.get(), &outputW, &outputH);
    // High-DPI windows count mouse positions in window units and draw in more pixels.
    const double pixelsX = windowW > 0 ? windowX * outputW / windowW : windowX;
    const double pixelsY = windowH > 0 ? windowY * outputH / windowH : windowY;
    const SDL_Rect content = contentRect();
    if (content.w <= 0 || content.h <= 0) return {};
    return {(pixelsX - content.x) * DisplayConfig::width / content.w,
            (pixelsY - content.y) * DisplayConfig::height / content.h};
}

void DesktopBackend::fitContent() {
    const SDL_Rect content = contentRect();
    const int scale = content.w >= DisplayConfig::width * kSharpFromScale ? 2 : 1;
    if (drawer_) drawer_->invalidate();
    if (scale == contentScale_ && drawer_) return;
    drawer_.reset();
    contentScale_ = scale;
    drawer_ = std::make_unique<Renderer>(renderer_.get(), fonts_, files_.assetRoot(), scale);
}

bool DesktopBackend::render(Renderer::Redraw redraw) {
    // Drawn straight into the window at its own pixel size: the design screen's points scaled to
    // the letter-box, with the bars left black by the clear.
    SDL_Renderer* sdl = renderer_.get();
    const SDL_Rect content = contentRect();
    SDL_RenderSetViewport(sdl, &content);
    const auto scale = static_cast<float>(content.w / DisplayConfig::width);
    SDL_RenderSetScale(sdl, scale, scale);
    const bool drawn = drawer_->draw(*engine_, redraw);
    SDL_RenderSetScale(sdl, 1, 1);
    SDL_RenderSetViewport(sdl, nullptr);
    return drawn;
}

void DesktopBackend::start() {
    if (started_) return;
    started_ = true;
    engine_->setClocks(engineNow(), std::time(nullptr));
    engine_->lifecycle(Lifecycle::Start);
}

bool DesktopBackend::frame() {
    SDL_Event event;
    while (!quitting_ && SDL_PollEvent(&event) != 0) handle(event);
    if (quitting_) return false;
    if (!suspended_) {
        engine_->step(engineNow(), std::time(nullptr));
        // A frame that looks as the last one did is neither drawn nor shown; the software
        // renderer's window keeps its pixels, so it redraws only the area that changed.
        if (render(retained_ ? Renderer::Redraw::ChangedArea : Renderer::Redraw::WhenChanged)) {
            SDL_RenderPresent(renderer_.get());
        }
#if defined(__GLIBC__)
        // What a closed panel needed (its images, texts and fonts, let go by the renderer once unused)
        // leaves holes in the heap that glibc keeps; every 10 s their pages go back to the system.
        if (framesShown_ % kTrimEveryFrames == kTrimEveryFrames - 1) malloc_trim(0);
#endif
        if (++framesShown_ == 1 && reportFirstFrame_) {
            std::fputs("first-frame\n", stdout);
            std::fflush(stdout);
        }
        if (frameLimit_ > 0 && framesShown_ >= frameLimit_) quit();
    }
    return !quitting_;
}

int DesktopBackend::run() {
    start();
    double next = static_cast<double>(SDL_GetTicks64());
    while (frame()) {
        const auto now = static_cast<double>(SDL_GetTicks64());
        if (suspended_) {
            SDL_WaitEventTimeout(nullptr, kSuspendedPollMs);
            next = now;
            continue;
        }
        // Vsync usually holds the pace already; the delay covers displays without it (Xvfb) or faster.
        next += kFrameMs;
        if (next > now) {
            SDL_Delay(static_cast<Uint32>(next - now));
        } else if (now - next > kMaxFrameLagMs) {
            next = now;
        }
    }
    return 0;
}

void DesktopBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            suspend();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            resume();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            pointerDown_ = true;
            pointer(TouchPhase::Press, toDesign(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !pointerDown_) break;
            pointer(TouchPhase::Move, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !pointerDown_) {
                break;
            }
            pointerDown_ = false;
            pointer(TouchPhase::Release, toDesign(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& finger = event.tfinger;
            // One finger at a time, as the game expects; others are ignored until it lifts.
            if (event.type == SDL_FINGERDOWN) {
                if (fingerActive_) break;
                fingerActive_ = true;
                finger_ = finger.fingerId;
            } else if (!fingerActive_ || finger.fingerId != finger_) {
                break;
            }
            int windowW = 0;
            int windowH = 0;
            SDL_GetWindowSize(window_.get(), &windowW, &windowH);
            const Point at = toDesign(static_cast<double>(finger.x) * windowW, static_cast<double>(finger.y) * windowH);
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Press
                                     : event.type == SDL_FINGERUP ? TouchPhase::Release
                                                                  : TouchPhase::Move;
            if (phase == TouchPhase::Release) fingerActive_ = false;
            pointer(phase, at);
            break;
        }
        default:
            break;
    }
}

void DesktopBackend::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            suspend();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            resume();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            fitContent();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            drawer_->invalidate();  // what the window showed may be gone
            break;
        default:
            break;
    }
}

void DesktopBackend::pointer(TouchPhase phase, Point design) {
    if (suspended_) return;
    engine_->touch(Touch{phase, design.x, design.y});
}

void DesktopBackend::suspend() {
    if (!started_ || suspended_ || quitting_) return;
    pointerDown_ = false;
    fingerActive_ = false;
    engine_->setClocks(engineNow(), std::time(nullptr));
    suspended_ = true;
    suspendedAt_ = SDL_GetTicks64();
    engine_->lifecycle(Lifecycle::Suspend);
}

void DesktopBackend::resume() {
    if (!suspended_) return;
    suspendedTotal_ += SDL_GetTicks64() - suspendedAt_;
    suspended_ = false;
    engine_->setClocks(engineNow(), std::time(nullptr));
    engine_->lifecycle(Lifecycle::Resume);
}

void DesktopBackend::quit() {
    if (quitting_) return;
    quitting_ = true;
    if (!started_) return;
    engine_->setClocks(engineNow(), std::time(nullptr));
    engine_->lifecycle(Lifecycle::Exit);
}

void DesktopBackend::showAlert(const std::string& title, const std::string& message,
                               const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
    showOverlayAlert(*engine_, title, message, buttons, std::move(onButton));
}

void DesktopBackend::openURL(const std::string& address) {
    engine_->log("openURL " + address);
    if (SDL_OpenURL(address.c_str()) != 0) engine_->log(std::string("openURL failed: ") + SDL_GetError());
}

void DesktopBackend::log(const std::string& line) { std::cerr << line << '\n'; }

}  // namespace suzu::platform::sdl
