// Engine: the one interface through which the game reaches the platform. It owns the display list,
// tweens, timers, touch dispatch and the shared random generator, and forwards everything that
// leaves the process (sound, files, alerts, web pages, purchases) to its backend. It never reads a
// clock: the backend hands it the engine time and the wall clock on every step.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Node.h"
#include "Random.h"
#include "Tween.h"
#include "Value.h"

namespace suzu::platform {

// Declared here, defined in the header of their concern: a caller that uses one includes it
// (Backend.h, Files.h, Store.h), so that a change to one rebuilds only its users.
class Backend;
struct DocumentWrite;
struct FileRead;
struct Transaction;

// Fixed display configuration of the game.
struct DisplayConfig {
    static constexpr double width = 320;  // design-screen points
    static constexpr double height = 480;
    static constexpr int fps = 60;
};

enum class Lifecycle { Start, Suspend, Resume, Exit };
const char* lifecycleName(Lifecycle event);

// The largest wall clock, in seconds either side of 1970, that a backend passes (2^53: exact as a
// double, and the game's seed arithmetic on it cannot overflow); a backend refuses any other.
inline constexpr std::int64_t kWallClockBound = std::int64_t{1} << 53;

using TimerId = std::uint64_t;
using ListenerId = std::uint64_t;

// A loaded sound; playing an empty (missing) one plays nothing.
struct Sound {
    std::string path;
};

class Engine {
public:
    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Display list -----------------------------------------------------------------------
    Group& stage();    // the game's display list; the first child is drawn first (bottom)
    Group& overlay();  // drawn above the stage and touched first: the backend's own alert and store UI
    double measureText(const std::string& text, double size, const std::string& lang, const std::string& family = "",
                       bool bold = false);
    double lineHeight(double size, const std::string& lang);
    InkBox inkBox(const std::string& text, double size, const std::string& lang, const std::string& family = "",
                    bool bold = false);
    // First effectively visible node with this name, topmost first (overlay, then stage); nullptr
    // when none. findAny also returns hidden ones.
    Node* find(const std::string& name);
    Node* findAny(const std::string& name);

    // --- Tweens -----------------------------------------------------------------------------
    TweenId tween(Node& node, std::initializer_list<PropTarget> targets, double durationMs, TweenOptions options = {});
    void cancelTween(TweenId id);
    void cancelTweens(Node& node);  // every tween of this node

    // --- Timers on the engine clock ---------------------------------------------------------
    TimerId after(double ms, std::function<void()> callback);  // one-shot
    TimerId every(double ms, std::function<void()> callback);  // repeating, until cancelled
    void cancelTimer(TimerId id);                              // a fired or unknown id is ignored

    // --- Input, frames and lifecycle --------------------------------------------------------
    ListenerId onFrame(std::function<void()> callback);  // 60 times a second
    ListenerId onScreenTouch(TouchHandler handler);      // touches no object took
    void setLifecycleHandler(std::function<void(Lifecycle)> handler);
    void removeListener(ListenerId id);

    // --- Sound ------------------------------------------------------------------------------
    Sound loadSound(const std::string& assetPath);
    void play(const Sound& sound);
    void playSound(const std::string& assetPath) { play(loadSound(assetPath)); }

    // --- Documents folder and asset files ---------------------------------------------------
    // A document by name: Ok with its content, Missing, or Damaged (there but not readable as a
    // saved value: a folder, a pipe, a device, too long, no permission).
    FileRead readDocument(const std::string& name) const;
    // Replaces the whole document in one step, so that a crash leaves either the old or the new
    // content. False when it cannot be written; the first failure of each document is logged.
    bool writeDocument(const std::string& name, const std::string& content);
    // Writes several documents as one (Backend::commitDocuments): all or none, also across a kill.
    // False when nothing of it could be saved; the first failure of each document is logged. Inside
    // a group it joins the group.
    bool commitDocuments(const std::vector<DocumentWrite>& writes);  // a DocumentWrites (Files.h)
    // A group of writes committed as one: from beginDocuments to its matching endDocuments, every
    // writeDocument and commitDocuments is held back (and readDocument answers what it holds), and
    // the outermost endDocuments commits them all together. Groups nest; an inner end commits
    // nothing and answers true. The outermost end answers whether the commit was saved (true for an
    // empty group).
    void beginDocuments();
    bool endDocuments();
    bool inDocumentGroup() const;
    // A shipped file by asset path ("data/lines/english.json"), from the backend's asset root.
    FileRead readAsset(const std::string& assetPath) const;

    // --- Native dialogs and pages -----------------------------------------------------------
    void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   std::function<void(int)> onButton = {});
    void openURL(const std::string& address);
    void closeURL();
    // The game's language as a BCP 47 tag, and the assets to keep at hand (Backend.h).
    void setLanguage(const std::string& tag);
    void keepAssets(const std::vector<std::string>& assetPaths);

    // --- Platform queries -------------------------------------------------------------------
    std::string platformName() const;
    bool isSimulator() const;
    void hideStatusBar();

    // --- In-app purchases -------------------------------------------------------------------
    void storeInit(std::function<void(const Transaction&)> onTransaction);  // a TransactionHandler (Store.h)
    bool storeCanMakePurchases() const;
    void storePurchase(const std::vector<std::string>& products);
    void storeFinish(const Transaction& transaction);

    // --- Clocks and randomness --------------------------------------------------------------
    double now() const { return nowMs_; }                  // engine time, milliseconds
    std::int64_t wallClock() const { return wallClock_; }  // whole seconds since 1970
    Random& random() { return random_; }

    // --- Debug console and observers ---------------------------------------------------------
    // The scene services by name, as a debug console (the simulator's `call`) reaches them.
    using Service = std::function<Value(const Values&)>;
    void defineService(const std::string& name, Service service);
    // A service refuses arguments it cannot take by throwing std::invalid_argument, which passes on.
    std::optional<Value> callService(const std::string& name, const Values& args);
    bool hasService(const std::string& name) const;
    // The game's state record, for the simulator's `state` event.
    void setStateReporter(std::function<nlohmann::json()> reporter);
    nlohmann::json reportState() const;
    // Something a player would see or hear happened ("say", "badge", "sound", "alert", ...). The
    // headless backend prints these; the desktop ignores them.
    void setObserver(std::function<void(const std::string&, const nlohmann::json&)> observer);
    void observe(const std::string& event, const nlohmann::json& fields);
    void log(const std::string& line);  // a debug line to the backend's log

    // --- Driven by the backend --------------------------------------------------------------
    void touch(const Touch& touch);   // dispatch one touch phase now
    void lifecycle(Lifecycle event);  // deliver a lifecycle event now
    void setClocks(double nowMs, std::int64_t wallClock);
    void step(double nowMs, std::int64_t wallClock);  // one frame: timers, tweens, frame listeners

    struct Impl;

private:
    friend class Node;
    friend class Group;
    friend class Text;
    void retire(std::unique_ptr<Node> node);  // destroyed when the current dispatch ends
    void flushRetired();
    bool isRoot(const Node& node) const;

    Backend& backend_;
    std::unique_ptr<Impl> impl_;
    double nowMs_ = 0;
    std::int64_t wallClock_ = 0;
    Random random_;
};

// The game's entry: the game defines it, the two program mains call it once per run after the
// backend and engine exist. It returns whatever must stay alive for the run.
std::shared_ptr<void> startApp(Engine& engine);

}  // namespace suzu::platform
