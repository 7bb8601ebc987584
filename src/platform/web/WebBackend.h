// The web backend: the game in a browser page. The 320 x 480 design screen is drawn letter-boxed
// on a canvas, pointer events are touches, Web Audio plays the voices, documents live in the
// browser's local storage, alerts and the test store are panels of the page, and the page's
// visibility is suspend and resume. Depends on the engine, Canvas, FolderFiles (the packed line
// tables) and the page (Browser.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/files/FolderFiles.h"
#include "platform/web/Canvas.h"
#include "platform/web/Dialogs.h"
#include "platform/web/Documents.h"
#include "platform/web/Store.h"

namespace suzu::platform::web {

// How a test drives the page: a fixed wall clock at the start, and frames only when asked, on
// virtual clocks moved 1/60 s a frame, as the simulator does.
struct TestClock {
    bool on = false;
    std::int64_t wallBase = 0;
};

class WebBackend final : public Backend {
public:
    explicit WebBackend(TestClock testClock);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    Engine& engine() { return *engine_; }
    const Canvas& canvas() const { return canvas_; }

    // --- Driven by the page -------------------------------------------------------------------
    void start();  // the start event, once
    // One animation frame of the display: at most one engine step (60 a second, also on faster
    // displays) and a drawing when it stepped. Ignored while a test drives the frames.
    void animationFrame();
    void resize(double cssWidth, double cssHeight, double devicePixelRatio);
    // The page's pixels of the game changed under it (an image arrived): the next drawing redraws all.
    void redraw() { canvas_.invalidate(); }
    void pointer(TouchPhase phase, int pointerId, double cssX, double cssY);
    void cancelPointer() { activePointer_ = -1; }  // the next press starts a new touch
    double engineTimeMs() const;  // the engine clock as the last step saw it (virtual in a test run)
    void suspend();
    void resume();
    void exit();
    void alertAnswered(int handle, int button) { dialogs_.answered(handle, button); }
    // Test runs: `count` frames on the virtual clocks, then a drawing.
    void testFrames(std::int64_t count);

    // --- Backend ------------------------------------------------------------------------------
    std::string platformName() const override;
    bool isSimulator() const override;
    void hideStatusBar() override;
    bool playSound(const std::string& assetPath) override;
    FileRead readDocument(const std::string& name) override;
    FileWrite writeDocument(const std::string& name, const std::string& content) override;
    FileWrite commitDocuments(const DocumentWrites& writes) override { return documents_.commit(writes); }
    FileRead readAsset(const std::string& assetPath) override { return assets_.readAsset(assetPath); }
    void log(const std::string& line) override;
    void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   std::function<void(int)> onButton) override;
    void setLanguage(const std::string& tag) override;
    void keepAssets(const std::vector<std::string>& assetPaths) override;
    void openURL(const std::string& address) override;
    void closeURL() override;
    void storeInit(TransactionHandler onTransaction) override { store_.init(std::move(onTransaction)); }
    bool storeCanMakePurchases() const override { return true; }
    void storePurchase(const std::vector<std::string>& products) override;
    void storeFinish(const Transaction& transaction) override;
    double measureText(const std::string& text, double size, const std::string& lang, const std::string& family,
                       bool bold) override;
    double lineHeight(double size, const std::string& lang) override;
    InkBox inkBox(const std::string& text, double size, const std::string& lang, const std::string& family,
                  bool bold) override;

private:
    double engineNow() const;  // the page's clock less the time spent suspended, ms
    void setClocks();
    void draw() { canvas_.draw(*engine_); }

    TestClock test_;
    int platform_;
    FolderFiles assets_;  // the line tables, packed into suzu.data and unpacked in the module's memory
    StoredDocuments documents_;  // the saved values, in the browser's local storage
    Canvas canvas_;
    double devicePixelRatio_ = 1;
    Dialogs dialogs_;
    TestStore store_;

    bool started_ = false;
    bool suspended_ = false;
    bool exited_ = false;
    double suspendedAt_ = 0;         // the page's clock (performance.now), ms
    double suspendedTotal_ = 0;      // ms the engine clock stood still
    double nextStepMs_ = -1;         // engine time from which the next step is due; -1 = at once
    std::int64_t engineFrames_ = 0;  // test runs: frames stepped
    std::int64_t wallFrames_ = 0;    // test runs: frames passed, stepped or not
    int activePointer_ = -1;         // one touch at a time; others wait until it lifts
    // The letter-box as it was at the touch's press: the later phases of that touch are read through
    // it, so that a touch that makes the browser's bars go away (full screen) lands where it began.
    Layout touchLayout_;
    double touchRatio_ = 1;

    std::unique_ptr<Engine> engine_;  // last: destroyed first, while everything it reaches still lives
};

}  // namespace suzu::platform::web
