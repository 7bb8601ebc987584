// The desktop backend in a real window (run under Xvfb): a drawn frame read back from the window,
// mouse input in design points through the letter-box, the overlay alert, lifecycle events.
// Depends on the desktop backend, SDL2 and an X display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/sdl/DesktopBackend.h"

// libdbus, which SDL starts for the screen saver and input methods, keeps its buffers until the
// process ends.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libdbus-1.so\n";
}

namespace suzu::platform::sdl {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card under Xvfb; the mixer still runs
        // The software renderer and X11's own framebuffer: Mesa, which Xvfb would otherwise load and
        // unload with every window, leaves allocations that the leak checker of the sanitizer build
        // cannot even name once the driver is gone.
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        documents_ = std::filesystem::temp_directory_path() /
                     ("suzu-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        DesktopOptions options;
        options.documents = documents_;
        backend_ = std::make_unique<DesktopBackend>(options);
    }
    void TearDown() override {
        backend_.reset();
        std::filesystem::remove_all(documents_);
    }
    Engine& engine() { return backend_->engine(); }

    // A design point in output pixels, and in window coordinates (mouse events).
    SDL_Point toOutput(double x, double y) const {
        const SDL_Rect c = backend_->contentRect();
        return {c.x + static_cast<int>(x * c.w / DisplayConfig::width),
                c.y + static_cast<int>(y * c.h / DisplayConfig::height)};
    }
    SDL_Point toWindow(double x, double y) const {
        const SDL_Point out = toOutput(x, y);
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(backend_->window(), &ww, &wh);
        SDL_GetRendererOutputSize(backend_->sdlRenderer(), &ow, &oh);
        return {out.x * ww / ow, out.y * wh / oh};
    }
    SDL_Color pixelAt(SDL_Point p) const {
        Uint8 rgba[4] = {};
        const SDL_Rect one{p.x, p.y, 1, 1};
        SDL_RenderReadPixels(backend_->sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    void click(double x, double y) {
        const SDL_Point w = toWindow(x, y);
        SDL_Event event{};
        event.button.windowID = SDL_GetWindowID(backend_->window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = w.x;
        event.button.y = w.y;
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.state = SDL_PRESSED;
        SDL_PushEvent(&event);
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        SDL_PushEvent(&event);
        backend_->frame();
    }
    Rect& redRect() {
        Rect& rect = engine().stage().addRect(100, 60);
        rect.x = 160;
        rect.y = 100;
        rect.fill = {1, 0, 0};
        return rect;
    }

    std::filesystem::path documents_;
    std::unique_ptr<DesktopBackend> backend_;
};

TEST_F(WindowTest, FrameShowsTheDisplayListLetterBoxed) {
    redRect();
    // Wider than the design screen: bars left and right, the whole content still visible.
    SDL_SetWindowSize(backend_->window(), 800, 600);
    for (int i = 0; i < 3; ++i) backend_->frame();
    const SDL_Rect content = backend_->contentRect();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(backend_->sdlRenderer(), &ow, &oh);
    ASSERT_GT(content.x, 0) << "window " << ow << "x" << oh;
    EXPECT_NEAR(static_cast<double>(content.w) / content.h, DisplayConfig::width / DisplayConfig::height, 0.01);
    EXPECT_EQ(content.h, oh);

    backend_->render();
    const SDL_Color inside = pixelAt(toOutput(160, 100));
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.g, 40);
    const SDL_Color outside = pixelAt(toOutput(160, 200));
    EXPECT_LT(outside.r, 40);
    const SDL_Color bar = pixelAt({content.x / 2, oh / 2});
    EXPECT_LT(bar.r + bar.g + bar.b, 30);
    SDL_RenderPresent(backend_->sdlRenderer());
}

TEST_F(WindowTest, OnlyChangedFramesAreDrawnAndWhatMovedLeavesNothingBehind) {
    Rect& rect = redRect();
    backend_->frame();
    EXPECT_FALSE(backend_->render(Renderer::Redraw::ChangedArea)) << "nothing changed since the last frame";
    EXPECT_GT(pixelAt(toOutput(160, 100)).r, 200);
    rect.y = 300;
    backend_->frame();
    EXPECT_LT(pixelAt(toOutput(160, 100)).r, 40) << "the rectangle's old place is cleared";
    EXPECT_GT(pixelAt(toOutput(160, 300)).r, 200);
}

TEST_F(WindowTest, MouseArrivesAsTouchesInDesignPoints) {
    std::vector<Touch> touches;
    engine().onScreenTouch([&touches](const Touch& t) {
        touches.push_back(t);
        return true;
    });
    backend_->start();
    click(100, 300);
    ASSERT_EQ(touches.size(), 2U);
    EXPECT_EQ(touches[0].phase, TouchPhase::Press);
    EXPECT_EQ(touches[1].phase, TouchPhase::Release);
    const double pointTolerance = DisplayConfig::width / backend_->contentRect().w + 0.5;
    EXPECT_NEAR(touches[0].x, 100, pointTolerance);
    EXPECT_NEAR(touches[0].y, 300, pointTolerance);
}

TEST_F(WindowTest, AlertAnswersWithTheButtonIndexAndKeepsTouchesFromTheGame) {
    int screenTouches = 0;
    engine().onScreenTouch([&screenTouches](const Touch&) {
        ++screenTouches;
        return true;
    });
    int answered = 0;
    int ticks = 0;
    engine().every(10, [&ticks] { ++ticks; });
    engine().showAlert("Oops", "You do not have enough coins for this date. Earn some in the cake shop first.",
                       {"OK", "Cancel"}, [&answered](int button) { answered = button; });
    backend_->frame();
    click(5, 5);  // on the dimmed screen
    EXPECT_EQ(screenTouches, 0);
    EXPECT_EQ(answered, 0);

    Node* cancel = engine().find("alertButton2");
    ASSERT_NE(cancel, nullptr);
    double l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(cancel->worldBounds(l, t, r, b));
    SDL_Delay(30);
    click((l + r) / 2, (t + b) / 2);
    EXPECT_EQ(answered, 2);
    EXPECT_GT(ticks, 0);  // the game's timers ran while the alert was open
    EXPECT_EQ(engine().find("alertButton2"), nullptr);
    click(5, 5);
    EXPECT_EQ(screenTouches, 2);  // the game has its touches back
}

TEST_F(WindowTest, WindowEventsBecomeLifecycleEvents) {
    std::vector<Lifecycle> events;
    engine().setLifecycleHandler([&events](Lifecycle e) { events.push_back(e); });
    backend_->start();
    backend_->start();  // once only
    const auto push = [this](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(backend_->window());
        event.window.event = what;
        SDL_PushEvent(&event);
    };
    push(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(backend_->frame());
    push(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(backend_->frame());
    push(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(backend_->frame());
    EXPECT_EQ(events,
              (std::vector<Lifecycle>{Lifecycle::Start, Lifecycle::Suspend, Lifecycle::Resume, Lifecycle::Exit}));
}

}  // namespace
}  // namespace suzu::platform::sdl
