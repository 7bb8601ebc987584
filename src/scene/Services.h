// The scene services: the operations the scene publishes for every module (dialogue box, menu
// panels, badges, coin shop) under the names the game's design gives them, and the shared records
// (petState, toolLabels, helpTexts, globalTimerStash, the click sound). One instance, owned by the
// scene and passed by reference to every module that needs it. Members are std::function so that
// the functions that every menu panel redefines (getRemainTime, updateTime, formatTime,
// changeButtonsAlpha, backBtnOnPress) can be replaced at run time.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Engine.h"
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

// Timers that outlive the panel that started them: the cake shop's countdown.
struct GlobalTimerStash {
    std::optional<platform::TimerId> cakeTimer;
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
    GlobalTimerStash globalTimerStash;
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
    std::function<double()> getRemainTime;         // redefined by every menu panel
    std::function<void()> updateTime;              // redefined by every menu panel
    std::function<std::string(double seconds)> formatTime;  // redefined by every menu panel

    // Toolbar and tool modes.
    std::function<void(const std::string& mode)> changeMode;
    std::function<std::string()> getCurrentMode;
    std::function<void(const std::string& mode)> setTouchMode;
    std::function<void(bool)> setEnablePet;
    std::function<void()> reorderLayers;

    // Speech and the date quiz.
    std::function<void(bool)> setTalking;
    std::function<void()> disappear;
    std::function<void(int line)> playSound;       // defined by the dialogue box's init
    std::function<void()> askQuestion;

    // Menu panels (redefined by every panel creation).
    std::function<bool(const platform::Touch&)> backBtnOnPress;
    std::function<void(int cake, double alpha)> changeButtonsAlpha;
};

// Registers every service above with the engine's debug console under its own name, converting
// the console's arguments (numbers or texts) and results. Called once the services are published.
void publishToConsole(Services& services);

}  // namespace suzu
