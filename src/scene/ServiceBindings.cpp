// Where every scene service is bound to the part that provides it, in the order of the services record.
// Depends on every providing part of the scene, the cake clock, the saved values and the dialogue box.
#include "scene/Animation.h"
#include "scene/Labels.h"
#include "scene/Languages.h"
#include "scene/Rig.h"
#include "scene/SavedValues.h"
#include "scene/Services.h"
#include "scene/Stats.h"
#include "scene/Toolbar.h"
#include "scene/util.h"
#include "speech/dialogues.h"

namespace suzu {

void bindServices(Services& s, const ServiceProviders& with) {
    platform::Engine& engine = s.engine;

    // Start-up, platform queries and language.
    s.playClick = [&s] { s.engine.play(s.clickSound); };
    s.setTextLanguage = [&s](const std::string& language) {
        s.toolLabels = toolLabelsFor(language);
        s.engine.setLanguage(textLangFor(language));  // the tag of the platform's alerts
    };
    s.changeLanguage = [&s, toolbar = with.toolbar](const std::string& language) {
        if (s.dialogueBox != nullptr) s.dialogueBox->init(language);
        s.setTextLanguage(language);
        if (toolbar != nullptr) toolbar->relabel(language);  // petState still holds the old language here
        s.petState.language = language;
    };
    s.getLanguage = [&s] { return s.petState.language; };
    s.isIOS = [&engine] { return util::isIOS(engine); };
    s.isAndroid = [&engine] { return util::isAndroid(engine); };
    s.isSimulator = [&engine] { return util::isSimulator(engine); };

    // Saved values.
    s.saveValue = [&s](const std::string& key, const SavedText& value) { saveValue(s, key, value); };
    s.loadValue = [&s](const std::string& key) { return loadValue(s, key); };
    s.saveQuantity = [&s](const std::string& name, const SavedText& count) { s.saveValue(quantityKey(name), count); };
    // A count that play can never write (negative, fractional, no number) answers 0.
    s.loadQuantity = [&s](const std::string& name) { return numberText(loadCount(s, quantityKey(name))); };
    s.saveCanGoPlaces = [&s](const std::string& place, const SavedText& value) { s.saveValue(canGoKey(place), value); };
    s.loadCanGoPlaces = [&s](const std::string& place) { return s.loadValue(canGoKey(place)); };
    s.saveCakeInMade = [&s](const SavedText& value) { s.saveValue("cakeInMade.data", value); };
    s.loadCakeInMade = [&s] { return numberText(loadNumber(s, "cakeInMade.data")); };  // 0..6
    s.saveRemainTime = [&s](const SavedText& value) { s.saveValue("remainTime.data", value); };
    s.loadRemainTime = [&s] { return s.loadValue("remainTime.data"); };
    s.saveCakeReady = [&s](const SavedText& value) { s.saveValue("cakeReady.data", value); };
    s.loadCakeReady = [&s] { return s.loadValue("cakeReady.data"); };

    // Stats, status bar and badges.
    s.getRelationship = [&s] { return s.petState.relationship; };
    if (Rig* rig = with.rig) s.eyeBrowRotate = [rig](double angle) { rig->eyeBrowRotate(angle); };
    if (Stats* stats = with.stats) {
        s.popupPlus = [stats](double mood, double exp, double x, double y) { stats->popupPlus(mood, exp, x, y); };
        s.popupMinus = [stats](double mood, double exp, double x, double y) { stats->popupMinus(mood, exp, x, y); };
        s.energyPopupPlus = [stats](double amount, double x, double y) { stats->energyPopupPlus(amount, x, y); };
        s.popupEnergy = [stats](double value, double x, double y) { stats->popupEnergy(value, x, y); };
        s.popupDate = [stats](const std::string& grade) { stats->popupDate(grade); };
        s.popupUnlock = [stats](const std::string& place) { stats->popupUnlock(place); };
        s.saveMoney = [stats](double amount) { stats->saveMoney(amount); };
        // The balances as numbers play can hold: a damaged file answers its default, so that no
        // spending on a misread balance saves the damage over the default.
        s.loadMoney = [&s] { return numberText(loadNumber(s, "money.data")); };
        s.saveBigMoney = [stats](double amount) { stats->saveBigMoney(amount); };
        s.loadBigMoney = [&s] { return numberText(loadNumber(s, "bigMoney.data")); };
        s.saveEnergy = [stats](double value) { stats->saveEnergy(value); };
        s.loadEnergy = [&s] { return s.petState.energy; };
    }

    // Costumes and backdrop.
    if (Rig* rig = with.rig) {
        s.changeToUniform = [rig] { rig->changeCostume("uniform"); };
        s.changeToBra = [rig] { rig->changeCostume("bra"); };
        s.changeToBikini = [rig] { rig->changeCostume("bikini"); };
        s.changeToDress = [rig] { rig->changeCostume("dress"); };
        s.changeToTowel = [rig] { rig->changeCostume("towel"); };
        s.changeToTank = [rig] { rig->changeCostume("tank"); };
        s.changeScene = [rig](const std::string& sceneKey) { rig->changeScene(sceneKey); };
        s.getCurrentScene = [&s] { return s.petState.currentScene; };
    }

    // Animation.
    if (Animation* animation = with.animation)
        s.speak = [animation](double durationMs, double cycles) { animation->speak(durationMs, cycles); };

    // Real time and the cake clock.
    s.trackAbsDifference = [&s] { return s.cakeClock.trackAbsDifference(); };
    s.resetSuspendTime = [&s] { s.cakeClock.resetSuspendTime(); };
    s.getRemainTime = [&s] { return s.cakeClock.getRemainTime(); };
    s.updateTime = [&s] { s.cakeClock.updateTime(); };
    s.formatTime = [](double seconds) { return CakeClock::formatTime(seconds); };

    // Toolbar and tool modes.
    if (Toolbar* toolbar = with.toolbar) {
        s.changeMode = [toolbar](const std::string& mode) { toolbar->changeMode(mode); };
        s.getCurrentMode = [&s] { return s.petState.currentTool; };
        s.setTouchMode = [toolbar](const std::string& mode) { toolbar->setTouchMode(mode); };
        s.setEnablePet = [&s](bool flag) { s.petState.enablePet = flag; };
        s.reorderLayers = [toolbar] { toolbar->reorderLayers(); };
    }

    // Speech and the date quiz; the dialogue box exists from the start sequence on.
    s.setTalking = [&s](bool flag) { s.petState.isTalking = flag; };
    s.disappear = [&s] {
        if (s.dialogueBox != nullptr) s.dialogueBox->disappear();
    };
    s.playSound = [&s](int line) {
        if (s.dialogueBox != nullptr) s.dialogueBox->playSound(line);
    };
    s.askQuestion = [&s] {
        if (s.dialogueBox != nullptr) s.dialogueBox->quiz().askQuestion();
    };

    // backBtnOnPress and changeButtonsAlpha: defined by every menu panel's creation.
}

}  // namespace suzu
