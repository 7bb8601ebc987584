// The desktop backend: a resizable SDL window showing the 320 x 480 design screen letter-boxed, mouse
// and touch as touches, SDL_mixer sound, alerts and the sandbox store drawn in the window.
// Depends on SDL2, the renderer, the shared folder files and the engine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/files/FolderFiles.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlHandles.h"
#include "platform/sdl/Audio.h"
#include "platform/sdl/Store.h"

namespace suzu::platform::sdl {

struct DesktopOptions {
    std::filesystem::path documents;  // empty: SDL's per-user folder for PebbleStudio/Suzu
    std::filesystem::path assetRoot = defaultAssetRoot();
    std::string title = "Suzu";
    long frameLimit = 0;            // quit after this many frames; 0: run until closed
    bool reportFirstFrame = false;  // print "first-frame" on stdout once it is shown
};

class DesktopBackend final : public Backend {
public:
    // Opens the window; throws std::runtime_error when SDL or the window cannot start.
    explicit DesktopBackend(DesktopOptions options);
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    Engine& engine() { return *engine_; }

    // Runs until the window is closed: the start event, then 60 frames a second. Returns the exit status.
    int run();
    // Delivers the start event, once; run() calls it, tests and other loops call it themselves.
    void start();
    // One pass of the loop without waiting: events, one engine step, drawing, present. False once
    // the window was closed (the exit event has then been delivered).
    bool frame();
    // Draws the current display list into the window without presenting it (tests read it back):
    // everything, or only what changed since the last drawing. Returns whether anything was drawn.
    bool render(Renderer::Redraw redraw = Renderer::Redraw::Everything);

    // Where the design screen lies in the window's drawable, in output pixels.
    SDL_Rect contentRect() const;
    // A point in window coordinates (mouse events) as design-screen points.
    Point toDesign(double windowX, double windowY) const;
    SDL_Renderer* sdlRenderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_.get(); }
    int contentScale() const { return contentScale_; }

    // --- Backend ----------------------------------------------------------------------------
    std::string platformName() const override { return "simulator"; }
    bool isSimulator() const override { return true; }
    void hideStatusBar() override {}
    bool playSound(const std::string& assetPath) override { return audio_.play(assetPath); }
    FileRead readDocument(const std::string& name) override { return files_.readDocument(name); }
    FileWrite writeDocument(const std::string& name, const std::string& content) override {
        return files_.writeDocument(name, content);
    }
    FileWrite commitDocuments(const DocumentWrites& writes) override { return files_.commitDocuments(writes); }
    FileRead readAsset(const std::string& assetPath) override { return files_.readAsset(assetPath); }
    void log(const std::string& line) override;
    void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   std::function<void(int)> onButton) override;
    void openURL(const std::string& address) override;
    void closeURL() override {}  // the page is in the system browser, which the player closes
    void storeInit(TransactionHandler onTransaction) override { store_.init(std::move(onTransaction)); }
    bool storeCanMakePurchases() const override { return store_.canMakePurchases(); }
    void storePurchase(const std::vector<std::string>& products) override { store_.purchase(*engine_, products); }
    void storeFinish(const Transaction& transaction) override { store_.finish(*engine_, transaction); }
    double measureText(const std::string& text, double size, const std::string& lang, const std::string& family,
                       bool bold) override {
        return fonts_.measure(text, size, lang, family, bold);
    }
    double lineHeight(double size, const std::string& lang) override { return fonts_.lineHeight(size, lang); }
    InkBox inkBox(const std::string& text, double size, const std::string& lang, const std::string& family,
                    bool bold) override {
        return fonts_.inkBox(text, size, lang, family, bold);
    }

private:
    struct SdlSession {
        SdlSession();
        ~SdlSession();
        SdlSession(const SdlSession&) = delete;
        SdlSession& operator=(const SdlSession&) = delete;
    };

    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void pointer(TouchPhase phase, Point design);
    void suspend();
    void resume();
    void quit();
    void fitContent();  // picks the content scale for the window size; the next frame is drawn whole
    double engineNow() const;

    SdlSession session_;  // first: torn down last
    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> renderer_;
    bool retained_;  // the window keeps its pixels between frames (SDL's software renderer)
    Fonts fonts_;
    int contentScale_ = 0;
    std::unique_ptr<Renderer> drawer_;
    FolderFiles files_;
    Audio audio_;
    SandboxStore store_;

    long frameLimit_ = 0;
    bool reportFirstFrame_ = false;
    long framesShown_ = 0;
    bool started_ = false;
    bool quitting_ = false;
    bool suspended_ = false;
    std::uint64_t suspendedAt_ = 0;     // SDL ticks
    std::uint64_t suspendedTotal_ = 0;  // ms the engine clock stood still
    bool pointerDown_ = false;
    bool fingerActive_ = false;
    SDL_FingerID finger_ = 0;

    std::unique_ptr<Engine> engine_;  // last: destroyed first, while everything it reaches still lives
};

}  // namespace suzu::platform::sdl
