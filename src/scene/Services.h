// The scene services: the operations the scene publishes for every module (dialogue box, menu
// panels, badges, coin shop) under the names the game's design gives them, and the shared records
// (petState, toolLabels, helpTexts, the cake clock, the click sound). One instance, owned by the
// scene and passed by reference; the one scene header that speech, menus and shop include. The
// services are the rows of ServiceTable.h: their slots here, their bindings in bindServices
// (ServiceBindings.cpp) and their console rows (Console.cpp) are all made from it.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/Engine.h"
#include "scene/CakeClock.h"
#include "scene/PetState.h"
#include "scene/SavedKeys.h"
#include "scene/SavedText.h"

namespace suzu {

class DialogueBox;

// The seven labels of the toolbar and side buttons, in the current language.
struct ToolLabels {
    std::string handTool, eyeTool, dateTool, giftTool, sceneTool, cakeTool, setting;
};

// The help alert shown once after the first-run language choice.
struct HelpTexts {
    std::string engTitle, english, chiTitle, chinese, japTitle, japanese;
};

struct Services {
    explicit Services(platform::Engine& e) : engine(e) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    platform::Engine& engine;

    // Shared records.
    PetState petState;
    ToolLabels toolLabels;
    HelpTexts helpTexts;
    CakeClock cakeClock{*this};  // the saved pair, the newest panel's live value, the one cake timer
    platform::Sound clickSound;
    DialogueBox* dialogueBox = nullptr;  // exists from the start sequence on
    // Shows the wallets as saved again; called when an action's commit is refused, since its saves
    // showed what they held. Set with the status bar (empty in scenes built without one).
    std::function<void()> showSavedWallets;

    // The services, one slot each, made from the rows of ServiceTable.h in its order.
#define SUZU_SERVICE(name, signature, ...) std::function<signature> name;
#define SUZU_PANEL_SERVICE(name, signature, console) std::function<signature> name;
#include "scene/ServiceTable.h"
};

// The game's own save and load of a fixed saved value, named by its entry in the table of saved keys
// (SavedKeys.h), through the saveValue and loadValue services: a key's name is written only in the table.
inline void save(Services& services, SavedValue entry, const SavedText& value) {
    services.saveValue(savedKey(entry).key, value);
}
inline std::string load(Services& services, SavedValue entry) { return services.loadValue(savedKey(entry).key); }

// The saves of one action, committed together: while a guard lives, every save through the services
// (saveValue and all its wrappers, saveMoney, saveEnergy, ...) is held, and reads answer what is held;
// the outermost guard commits them all as one when it ends or when commit() is called. So an action
// that changes several values leaves, after a kill on any frame, all of them saved or none.
class SavedTogether {
public:
    explicit SavedTogether(Services& services) : services_(services) { services_.engine.beginDocuments(); }
    ~SavedTogether() { commit(); }
    SavedTogether(const SavedTogether&) = delete;
    SavedTogether& operator=(const SavedTogether&) = delete;
    // Ends the guard now. The outermost answers whether everything held was saved; an inner one
    // answers true, since its saves join the outer commit.
    // A refused commit shows the wallets as saved again: the coins an action would have spent or
    // earned were shown as they were held.
    bool commit() {
        if (!open_) return true;
        open_ = false;
        const bool saved = services_.engine.endDocuments();
        if (!saved && services_.showSavedWallets) services_.showSavedWallets();
        return saved;
    }

private:
    Services& services_;
    bool open_ = true;
};

// The scene's parts that provide services; a part left null leaves its services unbound (tests
// build the scene in pieces).
class Stats;
class Rig;
class Animation;
class Toolbar;
struct ServiceProviders {
    Stats* stats = nullptr;
    Rig* rig = nullptr;
    Animation* animation = nullptr;
    Toolbar* toolbar = nullptr;
};

// Binds every service to its provider, in the order of the table; the menu-panel slots are left to
// the panels. Safe to call again with more providers.
void bindServices(Services& services, const ServiceProviders& providers);

// One row per service, made from the table: its name and the adapter that turns the console's
// arguments into the service's parameters and its result into a Value. The debug console and the
// tests read it.
struct ConsoleService {
    const char* name;
    platform::Value (*call)(Services&, const platform::Values&);
};
std::span<const ConsoleService> consoleServices();

// Registers every row of consoleServices() with the engine's debug console under its name.
void publishToConsole(Services& services);

}  // namespace suzu
