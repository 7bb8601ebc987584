// The scene services: the operations the scene publishes for every module (dialogue box, menu
// panels, badges, coin shop) under the names the game's design gives them, and the shared records
// (petState, toolLabels, helpTexts, the cake clock, the click sound). One instance, owned by the
// scene and passed by reference; the one scene header that speech, menus and shop include. Every
// operation is bound in one place, bindServices (ServiceBindings.cpp), in the order listed here.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/Engine.h"
#include "scene/CakeClock.h"
#include "scene/PetState.h"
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

    // Start-up, platform queries and language.
    std::function<void()> playClick;
    std::function<void(const std::string&)> setTextLanguage;
    std::function<void(const std::string&)> changeLanguage;
    std::function<std::string()> getLanguage;
    std::function<bool()> isIOS;
    std::function<bool()> isAndroid;
    std::function<bool()> isSimulator;

    // Saved values. Every reading wrapper returns the stored text; callers convert it.
    std::function<void(const std::string& key, const SavedText& value)> saveValue;
    std::function<std::string(const std::string& key)> loadValue;
    std::function<void(const std::string& name, const SavedText& count)> saveQuantity;
    std::function<std::string(const std::string& name)> loadQuantity;
    std::function<void(const std::string& place, const SavedText& value)> saveCanGoPlaces;
    std::function<std::string(const std::string& place)> loadCanGoPlaces;
    std::function<void(const SavedText&)> saveCakeInMade;
    std::function<std::string()> loadCakeInMade;
    std::function<void(const SavedText&)> saveRemainTime;
    std::function<std::string()> loadRemainTime;
    std::function<void(const SavedText&)> saveCakeReady;
    std::function<std::string()> loadCakeReady;

    // Stats, status bar and badges.
    std::function<std::string()> getRelationship;
    std::function<void(double angle)> eyeBrowRotate;
    std::function<void(double mood, double exp, double x, double y)> popupPlus;
    std::function<void(double mood, double exp, double x, double y)> popupMinus;
    std::function<void(double amount, double x, double y)> energyPopupPlus;
    std::function<void(double value, double x, double y)> popupEnergy;
    std::function<void(const std::string& grade)> popupDate;
    std::function<void(const std::string& place)> popupUnlock;
    std::function<void(double amount)> saveMoney;
    std::function<std::string()> loadMoney;
    std::function<void(double amount)> saveBigMoney;
    std::function<std::string()> loadBigMoney;
    std::function<void(double value)> saveEnergy;
    std::function<double()> loadEnergy;

    // Costumes and backdrop.
    std::function<void()> changeToUniform, changeToBra, changeToBikini, changeToDress, changeToTowel, changeToTank;
    std::function<void(const std::string& sceneKey)> changeScene;
    std::function<std::string()> getCurrentScene;

    // Animation.
    std::function<void(double durationMs, double cycles)> speak;

    // Real time and the cake clock.
    std::function<double()> trackAbsDifference;
    std::function<void()> resetSuspendTime;
    // These three go through the cake clock: getRemainTime is the remaining time at the moment, updateTime
    // refreshes the newest panel's record (and a running countdown's); they stay slots like every service.
    std::function<double()> getRemainTime;
    std::function<void()> updateTime;
    std::function<std::string(double seconds)> formatTime;

    // Toolbar and tool modes.
    std::function<void(const std::string& mode)> changeMode;
    std::function<std::string()> getCurrentMode;
    std::function<void(const std::string& mode)> setTouchMode;
    std::function<void(bool)> setEnablePet;
    std::function<void()> reorderLayers;

    // Speech and the date quiz.
    std::function<void(bool)> setTalking;
    std::function<void()> disappear;
    std::function<void(int line)> playSound;  // in the language of the dialogue box's last init
    std::function<void()> askQuestion;

    // Menu panels: redefined by every panel creation over the panel created last.
    std::function<bool(const platform::Touch&)> backBtnOnPress;
    std::function<void(int cake, double alpha)> changeButtonsAlpha;
};

// The saves of one action, committed together: while a guard lives, every save through the services
// (saveValue and all its wrappers, saveMoney, saveEnergy, ...) is held, and reads answer what is held;
// the outermost guard commits them all as one when it ends or when commit() is called. So an action
// that changes several values leaves, after a kill on any frame, all of them saved or none.
class SavedTogether {
public:
    explicit SavedTogether(Services& services) : engine_(services.engine) { engine_.beginDocuments(); }
    ~SavedTogether() { commit(); }
    SavedTogether(const SavedTogether&) = delete;
    SavedTogether& operator=(const SavedTogether&) = delete;
    // Ends the guard now. The outermost answers whether everything held was saved; an inner one
    // answers true, since its saves join the outer commit.
    bool commit() {
        if (!open_) return true;
        open_ = false;
        return engine_.endDocuments();
    }

private:
    platform::Engine& engine_;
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

// Binds every service to its provider, in the order above; the menu-panel slots are left to the
// panels. Safe to call again with more providers.
void bindServices(Services& services, const ServiceProviders& providers);

// One row per console service: its name and the adapter that turns the console's arguments into
// the service's parameters and its result into a Value. The debug console and the tests read it.
struct ConsoleService {
    const char* name;
    platform::Value (*call)(Services&, const platform::Values&);
};
std::span<const ConsoleService> consoleServices();

// Registers every row of consoleServices() with the engine's debug console under its name.
void publishToConsole(Services& services);

}  // namespace suzu
