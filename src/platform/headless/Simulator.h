// Simulator: runs the app on the headless backend, one run after another, on a virtual engine clock
// and wall clock advanced in fixed 1/60 s frames, and reports what happens as events. The script
// runner and the test fixture drive it. Depends on: Engine.h, HeadlessBackend.h, Events.h and the
// game's saved-game file (SavedGames.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/headless/Events.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/TempDir.h"

namespace suzu::platform::headless {

// A command that cannot be carried out; the message says why.
class SimError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SimOptions {
    std::filesystem::path documents;     // created when missing; empty = a temporary folder for the whole script
    std::string platform = "simulator";  // "android", "ios" or "simulator"
    std::int64_t clock = 1'700'000'000;  // wall clock at the start, whole seconds since 1970
    bool store = true;                   // whether purchases can be made
    int scale = 1;                       // content scale of screenshots: 1 or 2
    std::filesystem::path assetRoot;     // empty = defaultAssetRoot()
    DocumentFaults faults;               // documents that fail to read or write, in every run
};

// Builds the app of one run over the run's engine; what it returns lives until the run ends.
using AppStarter = std::function<std::shared_ptr<void>(Engine&)>;

class Simulator {
public:
    // Nothing runs yet: launch() starts the first run. An empty starter runs the bare engine.
    Simulator(SimOptions options, EventSink sink, AppStarter starter);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // --- Runs -------------------------------------------------------------------------------
    // A new backend, engine and app on the same documents folder and clocks; then the start event.
    void launch();
    void exit();  // delivers the exit event, then ends the run
    void kill();  // ends the run with no event
    bool running() const { return run_ != nullptr; }
    void suspend();
    void resume();
    bool suspended() const { return suspended_; }

    // --- Clocks -----------------------------------------------------------------------------
    // Each frame moves both clocks 1/60 s; the engine steps only while a run is on and not suspended,
    // and its clock moves only then, so that timers and tweens wait out a suspension.
    // The wall clock stays within kWallClockBound seconds of 1970: a clock or a wait past it is a
    // SimError, as is a negative count of frames.
    void frames(std::int64_t count);
    void wait(double ms);                 // round(ms * 60 / 1000) frames
    void setClock(std::int64_t seconds);  // the wall clock; may go back
    double nowMs() const;                 // engine time since the script started
    std::int64_t wallClock() const;       // whole seconds

    // --- Input ------------------------------------------------------------------------------
    void touch(TouchPhase phase, Point point);
    void tap(Point point);  // press, one frame, release
    // Centre of the world bounds of the topmost visible object of that name.
    Point centreOf(const std::string& name);

    // --- Answers of the platform ------------------------------------------------------------
    void answer(std::int64_t button);  // 1-based
    // `id` empty: a report without a transaction id.
    void purchase(const std::string& state, const std::string& product, const std::string& id = {});
    Value call(const std::string& name, const Values& args);
    // Writes the current frame as a PNG; returns {width, height} in pixels.
    std::pair<int, int> screenshot(const std::filesystem::path& path);
    // {petState, saved, texts, visible, alert}
    Event state();

    // --- The saved game as one file ---------------------------------------------------------
    // Writes the backup of the saved game to `path`: as the run's game reads it, or, between runs,
    // the documents folder's. SimError when it cannot be written.
    void exportSave(const std::filesystem::path& path);
    // Checks the backup at `path`; when it passes, every saved value is replaced by it, as one commit.
    // While a run is on, that run first ends with the exit event and a new run starts after the
    // commit, as the page starts again after a restore. A backup that fails a check changes nothing.
    // Emits the `import` event (before the new run's start) and returns its fields: path, restored,
    // and problem or replaced.
    Event importSave(const std::filesystem::path& path);

    // --- Access -----------------------------------------------------------------------------
    Engine& engine();  // of the current run; SimError between runs
    HeadlessBackend& backend();
    const std::filesystem::path& documentsDir() const { return documents_; }
    void emit(const std::string& event, const Event& fields = Event::object());

    struct Run;

private:
    Run& current(const char* command);
    void syncClocks();
    std::int64_t framesLeft() const;  // before the wall clock passes its bound
    std::filesystem::path assetRoot() const;

    SimOptions options_;
    EventSink sink_;
    AppStarter starter_;
    std::optional<TempDir> ownedDocuments_;
    std::filesystem::path documents_;
    std::int64_t engineFrames_ = 0;  // frames the engine stepped, over every run
    std::int64_t wallBase_;          // seconds at the last setting of the wall clock
    std::int64_t wallFrames_ = 0;    // frames since then, stepped or not
    bool suspended_ = false;
    std::unique_ptr<Run> run_;
};

}  // namespace suzu::platform::headless
