// Simulator: runs, clocks, input and the state report over the headless backend.
// Depends on: Engine.h, HeadlessBackend.h, Offscreen.h (screenshots), Events.h.
#include "platform/Files.h"
#include "platform/Store.h"
#include "platform/headless/Simulator.h"

#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/SavedGames.h"
#include "platform/headless/Offscreen.h"

namespace suzu::platform::headless {

namespace {

// Runs the app on a headless engine, one run at a time, with time counted in frames. launch()
// builds a Run, and the commands that need one fetch it through current(), which throws SimError
// between runs. nowMs() and wallClock() are derived from the frame counters; syncClocks() hands
// them to the engine before an event, a touch or an answer is delivered, and frames() does so with
// each step. Counters and documents folder belong to the Simulator, so a new run goes on from the
// time and files the last one left.
constexpr std::int64_t kFps = DisplayConfig::fps;

// Visits every node below `group`, parents before children, bottom of each stack first: the order
// in which they are drawn, so that a later node lies above an earlier one.
void walk(const Group& group, const std::function<void(const Node&)>& visit) {
    for (const auto& child : group.children()) {
        visit(*child);
        // The kind tag alone decides the static_cast below, so NodeKind::Group must be reported by
        // Group objects and nothing else.
        if (child->kind() == NodeKind::Group) {
            walk(static_cast<const Group&>(*child), visit);
        }
    }
}

// The overlay comes second, so its nodes count as lying above the whole stage; state() relies on
// this when several texts share a name.
void walkScreen(Engine& engine, const std::function<void(const Node&)>& visit) {
    walk(engine.stage(), visit);
    walk(engine.overlay(), visit);
}

std::string clockRange(std::int64_t seconds) {
    return "the wall clock must lie within " + std::to_string(kWallClockBound) + " seconds of 1970, not " +
           std::to_string(seconds);
}

}  // namespace

// Member order matters: the backend must come before the engine constructed from it, and
// destruction goes the other way, app, offscreen, engine, backend.
struct Simulator::Run {
    explicit Run(HeadlessConfig config) : backend(std::move(config)), engine(backend) {}
    // Torn down from the bottom: the app first, while the engine it holds on to still exists.
    HeadlessBackend backend;
    Engine engine;
    std::unique_ptr<Offscreen> offscreen;  // made by the first screenshot of the run
    std::shared_ptr<void> app;
};

// Refuses bad options with std::invalid_argument before a temporary folder is made. wallBase_
// reads options_, not the moved-from parameter, which works because options_ is declared earlier
// in the class.
Simulator::Simulator(SimOptions options, EventSink sink, AppStarter starter)
    : options_(std::move(options)), sink_(std::move(sink)), starter_(std::move(starter)), wallBase_(options_.clock) {
    if (findPlatform(options_.platform) == nullptr) {
        throw std::invalid_argument("unknown platform \"" + options_.platform + "\" (android, ios or simulator)");
    }
    if (options_.clock < -kWallClockBound || options_.clock > kWallClockBound) {
        throw std::invalid_argument(clockRange(options_.clock));
    }
    if (options_.scale != 1 && options_.scale != 2) {
        throw std::invalid_argument("the content scale is 1 or 2, not " + std::to_string(options_.scale));
    }
    // The temporary folder is owned by the Simulator and not by a Run, so what one run saves is
    // there for the next.
    if (options_.documents.empty()) {
        ownedDocuments_.emplace("suzu-documents");
        documents_ = ownedDocuments_->path();
    } else {
        documents_ = options_.documents;
    }
}

// Defined here because unique_ptr needs the complete Run to delete it. run_ is the last member and
// so goes first, before a temporary folder is removed; no exit event is sent.
Simulator::~Simulator() = default;

// The command's name only serves to start the error message. The reference dies with the run, so
// it must not be used after run_.reset().
Simulator::Run& Simulator::current(const char* command) {
    if (!run_) {
        throw SimError(std::string(command) + ": the app is not running (launch starts a new run)");
    }
    return *run_;
}

Engine& Simulator::engine() { return current("engine").engine; }

HeadlessBackend& Simulator::backend() { return current("backend").backend; }

// Stamped with the engine clock, so setClock() does not disturb the times of events. Works between
// runs too, as importSave() needs.
void Simulator::emit(const std::string& event, const Event& fields) {
    if (sink_) {
        sink_(makeEvent(nowMs(), event, fields));
    }
}

// Between runs there is nothing to tell; launch() calls this again for the new engine.
void Simulator::syncClocks() {
    if (run_) {
        run_->engine.setClocks(nowMs(), wallClock());
    }
}

// --- Runs ---------------------------------------------------------------------------------------

void Simulator::launch() {
    if (run_) {
        throw SimError("launch: the app is already running (exit or kill it first)");
    }
    HeadlessConfig config;
    config.platform = options_.platform;
    config.documents = documents_;
    config.storeOn = options_.store;
    config.assetRoot = options_.assetRoot;
    config.faults = options_.faults;
    suspended_ = false;
    run_ = std::make_unique<Run>(std::move(config));
    // Observer and clocks are set before the starter is called, so that events raised while the
    // app is being built are reported and carry on from the current time.
    run_->engine.setObserver(
        [this](const std::string& event, const nlohmann::json& fields) { emit(event, Event(fields)); });
    syncClocks();
    if (starter_) {
        run_->app = starter_(run_->engine);
    }
    run_->engine.lifecycle(Lifecycle::Start);
}

void Simulator::exit() {
    Run& run = current("exit");
    syncClocks();
    // The event is delivered while engine and app still exist; only then is the run destroyed.
    run.engine.lifecycle(Lifecycle::Exit);
    run_.reset();
    suspended_ = false;
}

void Simulator::kill() {
    // Called only for its check that a run is on.
    current("kill");
    run_.reset();
    suspended_ = false;
}

void Simulator::suspend() {
    Run& run = current("suspend");
    syncClocks();
    // The flag changes before the event goes out, so a sink that asks suspended() while handling
    // it gets the new state; resume() keeps the same order.
    suspended_ = true;
    run.engine.lifecycle(Lifecycle::Suspend);
}

void Simulator::resume() {
    Run& run = current("resume");
    syncClocks();
    suspended_ = false;
    run.engine.lifecycle(Lifecycle::Resume);
}

// --- Clocks -------------------------------------------------------------------------------------

double Simulator::nowMs() const { return static_cast<double>(engineFrames_) * 1000.0 / kFps; }

// Integer division drops the unfinished second: at 60 frames a second, base 100 with 59 frames
// gives 100, with 60 frames 101.
std::int64_t Simulator::wallClock() const { return wallBase_ + wallFrames_ / kFps; }

// Whole seconds up to the bound, less the frames already spent in the current second. With a bound
// of 100, base 98 and 90 frames, the clock reads 99 and (100 - 99) * 60 - 30 leaves 30 frames,
// ending exactly on 100.
std::int64_t Simulator::framesLeft() const { return (kWallClockBound - wallClock()) * kFps - wallFrames_ % kFps; }

void Simulator::frames(std::int64_t count) {
    // The whole count is checked before anything moves, so a refused call leaves both clocks as
    // they were.
    if (count < 0 || count > framesLeft()) {
        throw SimError("the clocks cannot move " + std::to_string(count) + " frames: " + clockRange(wallClock()) +
                       " and must stay so");
    }
    for (std::int64_t i = 0; i < count; ++i) {
        if (!run_ || suspended_) {
            // Adds the rest in one go: with count 10 and i 4, the remaining 6. engineFrames_
            // stays, so a suspended engine gets a later wall clock with its own time unchanged.
            wallFrames_ += count - i;  // no frames while nothing runs: only the wall clock moves
            syncClocks();
            return;
        }
        // Both counters move before the step, so the engine is given the time at the end of the
        // frame.
        ++wallFrames_;
        ++engineFrames_;
        run_->engine.step(nowMs(), wallClock());
    }
}

void Simulator::wait(double ms) {
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(ms >= 0)) {
        throw SimError("wait: the time cannot be negative");
    }
    // To the nearest frame, halves upwards: 1000 ms is 60 frames, 25 ms is 1.5 and becomes 2, 8 ms
    // is 0.48 and becomes none.
    const double count = std::round(ms * kFps / 1000.0);
    // Compared as doubles: a wait of any length, infinity included, is refused before any conversion.
    if (!(count <= static_cast<double>(framesLeft()))) {
        // A stream prints 1.5 where std::to_string would print 1.500000.
        std::ostringstream seconds;
        seconds << ms / 1000.0;
        throw SimError("wait: " + seconds.str() + " s would take the wall clock past " +
                       std::to_string(kWallClockBound) + " seconds since 1970");
    }
    frames(static_cast<std::int64_t>(count));
}

void Simulator::setClock(std::int64_t seconds) {
    if (seconds < -kWallClockBound || seconds > kWallClockBound) {
        throw SimError("clock: " + clockRange(seconds));
    }
    // Dropping the counted frames makes the clock read exactly `seconds`, with a full second until
    // the next. engineFrames_ is left alone, so the engine clock does not jump.
    wallBase_ = seconds;
    wallFrames_ = 0;
    syncClocks();
}

// --- Input --------------------------------------------------------------------------------------

void Simulator::touch(TouchPhase phase, Point point) {
    Run& run = current("touch");
    syncClocks();
    // A native alert is modal: while one is open the app gets no touches, as on a phone.
    if (run.backend.openAlert() != nullptr) return;
    run.engine.touch(Touch{phase, point.x, point.y});
}

void Simulator::tap(Point point) {
    touch(TouchPhase::Press, point);
    // Gives the engine a step between the two touches, unless the run is suspended. If an alert
    // has opened by then, touch() drops the release.
    frames(1);
    touch(TouchPhase::Release, point);
}

Point Simulator::centreOf(const std::string& name) {
    Engine& engine = current("find").engine;
    const Node* node = engine.find(name);
    if (node == nullptr) {
        // find() came back empty; findAny() then tells a hidden object from a name that does not
        // exist.
        throw SimError(engine.findAny(name) != nullptr ? "\"" + name + "\" is not visible"
                                                       : "no object is named \"" + name + "\"");
    }
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!node->worldBounds(left, top, right, bottom)) {
        throw SimError("\"" + name + "\" has no size on the screen");
    }
    return {(left + right) / 2, (top + bottom) / 2};
}

// --- Answers of the platform --------------------------------------------------------------------

void Simulator::answer(std::int64_t button) {
    Run& run = current("answer");
    const PendingAlert* alert = run.backend.openAlert();
    if (alert == nullptr) {
        throw SimError("answer: no alert is open");
    }
    // Compared in 64 bits before the cast to int below: 4294967297 would otherwise narrow to 1 and
    // press the first button.
    if (button < 1 || button > static_cast<std::int64_t>(alert->buttons.size())) {
        throw SimError("answer: the open alert \"" + alert->title + "\" has buttons 1 to " +
                       std::to_string(alert->buttons.size()) + ", not " + std::to_string(button));
    }
    syncClocks();
    run.backend.answer(static_cast<int>(button));
}

void Simulator::purchase(const std::string& state, const std::string& product, const std::string& id) {
    Run& run = current("purchase");
    syncClocks();
    if (!run.backend.deliverTransaction(Transaction{product, state, id})) {
        throw SimError("purchase: the game has not initialised the purchase service");
    }
}

Value Simulator::call(const std::string& name, const Values& args) {
    Run& run = current("call");
    // Asked first, so that an unknown name gets its own message and is not mixed up with a service
    // refusing its arguments.
    if (!run.engine.hasService(name)) {
        throw SimError("call: no service is named \"" + name + "\"");
    }
    syncClocks();
    try {
        std::optional<Value> result = run.engine.callService(name, args);
        // A service that answers nothing yields a default Value. Only std::invalid_argument
        // becomes a SimError; other exceptions pass through.
        return result ? std::move(*result) : Value{};
    } catch (const std::invalid_argument& refused) {
        throw SimError("call " + name + ": " + refused.what());
    }
}

// --- The saved game as one file ------------------------------------------------------------------

std::filesystem::path Simulator::assetRoot() const {
    return options_.assetRoot.empty() ? defaultAssetRoot() : options_.assetRoot;
}

void Simulator::exportSave(const std::filesystem::path& path) {
    std::string text;
    // A run's documents are read through its backend; between runs a FolderFiles on the same
    // folder stands in. The text is complete before the target file is touched.
    if (run_) {
        text = exportSavedGame([this](const std::string& name) { return run_->backend.readDocument(name); });
    } else {
        const FolderFiles files(documents_, assetRoot());
        text = exportSavedGame([&files](const std::string& name) { return files.readDocument(name); });
    }
    const FileWrite written = writeFileAtomically(path, text);
    if (!written.ok) throw SimError("export: cannot write " + path.string() + ": " + written.problem);
}

Event Simulator::importSave(const std::filesystem::path& path) {
    // `restored` starts as false, so each early return below reports a refusal without further
    // care. Refusals are reported in the event, not thrown.
    Event report = {{"path", path.string()}, {"restored", false}};
    const FileRead backup = readRegularFile(path, maxBackupFileBytes);
    if (!backup.ok()) {
        report["problem"] = "cannot be read: " +
                            (backup.status == ReadStatus::Missing ? std::string("there is no such file") : backup.problem);
        emit("import", report);
        return report;
    }
    // Between runs the folder is read as the next run would find it; during one, as the game reads it.
    std::optional<FolderFiles> idle;
    if (!run_) idle.emplace(documents_, assetRoot());
    // The reader goes through run_ or idle, so it must not be called once exit() has reset the
    // run; the check below is its only use.
    const DocumentReader read = run_ ? DocumentReader([this](const std::string& name) {
        return run_->backend.readDocument(name);
    })
                                     : DocumentReader([&idle](const std::string& name) { return idle->readDocument(name); });
    const SavedGameImport found = checkSavedGame(backup.content, read, wallClock());
    if (!found.ok) {
        report["problem"] = found.problem;
        emit("import", report);
        return report;
    }
    // Remembered now, because exit() clears run_ and the relaunch at the end depends on it.
    const bool wasRunning = running();
    if (wasRunning) exit();  // the run's own saves first, so that nothing of it is written after the commit
    if (!idle) idle.emplace(documents_, assetRoot());
    const FileWrite committed = idle->commitDocuments(found.writes);
    if (committed.ok) {
        report["restored"] = true;
        report["replaced"] = found.summary;
    } else {
        report["problem"] = "could not be saved: " + committed.problem;
    }
    emit("import", report);
    // Comes after the event, and also after a failed commit, since the old run is gone either way.
    // A suspended run comes back unsuspended.
    if (wasRunning) launch();
    return report;
}

std::pair<int, int> Simulator::screenshot(const std::filesystem::path& path) {
    Run& run = current("screenshot");
    // Kept in the Run because it is built from that run's backend; later screenshots of the run
    // reuse it.
    if (!run.offscreen) {
        run.offscreen = std::make_unique<Offscreen>(run.backend.fonts(), run.backend.assetRoot(), options_.scale);
    }
    run.offscreen->writePNG(run.engine, path);
    return {run.offscreen->width(), run.offscreen->height()};
}

Event Simulator::state() {
    Run& run = current("state");
    Engine& engine = run.engine;

    nlohmann::json saved = nlohmann::json::object();
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty `saved` instead of an
    // exception. Entries that fail to read are left out.
    for (const auto& entry : std::filesystem::directory_iterator(documents_, error)) {
        // The bounded read of the backend: a pipe or a huge file in the folder cannot stall the report.
        FileRead file = readRegularFile(entry.path(), maxDocumentBytes);
        if (file.ok()) {
            saved[entry.path().filename().string()] = std::move(file.content);
        }
    }

    // Of several texts of one name, the topmost visible one speaks for it, else the topmost.
    std::map<std::string, std::pair<std::string, bool>> texts;
    std::set<std::string> visible;
    walkScreen(engine, [&](const Node& node) {
        if (node.name.empty()) {
            return;
        }
        const bool shown = node.effectivelyVisible();
        if (shown) {
            visible.insert(node.name);
        }
        if (node.kind() == NodeKind::Text) {
            auto [it, fresh] = texts.try_emplace(node.name, static_cast<const Text&>(node).text(), shown);
            // Nodes arrive bottom to top, so a later one replaces the entry unless it is hidden
            // and the entry is visible. Visible "a", hidden "b", visible "c" gives "a", "a", "c";
            // if all are hidden, the last one stays.
            if (!fresh && (shown || !it->second.second)) {
                it->second = {static_cast<const Text&>(node).text(), shown};
            }
        }
    });
    nlohmann::json textJson = nlohmann::json::object();
    for (const auto& [name, entry] : texts) {
        textJson[name] = entry.first;
    }

    // Stays null in the report when no alert is open.
    Event alert = nullptr;
    if (const PendingAlert* open = run.backend.openAlert()) {
        alert = {{"title", open->title}, {"message", open->message}, {"buttons", open->buttons}};
    }

    return {{"petState", Event(engine.reportState())},
            {"saved", saved},
            {"texts", textJson},
            {"visible", visible},
            {"alert", alert}};
}

}  // namespace suzu::platform::headless
