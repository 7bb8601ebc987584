// The scene services, one row each: the name other modules call it by, what it takes and gives, how
// the debug console passes it its arguments, and its binding. The slots of Services (Services.h), the
// bindings (bindServices, ServiceBindings.cpp) and the console's rows (Console.cpp) are all made from
// these rows; nothing else lists the services. Depends on the costume table (Costumes.h), whose rows give
// the costume services, and on nothing else itself: a reader defines the two row
// macros, includes this file (which undefines them again) and reads the columns it needs; only
// ServiceBindings.cpp reads the bindings, with the headers of the parts they call.
//
// SUZU_SERVICE(name, signature, console, provider, binding)
//   signature  what the service takes and gives, as a function type
//   console    plain: the console's arguments are converted to the parameters; keyed: the first names a
//              saved file and is refused unless it is a saved key; imageKeyed: the first names an image
//              (a place's backdrop or thumbnail) and is refused unless it follows the same name rule
//   provider   who provides it: scene (the shared records, always bound), or the part whose method it
//              calls (stats, rig, animation, toolbar), bound only when that part exists, so that tests
//              can bind a scene in pieces
//   binding    the slot's value; it may use `s` (the services), `engine`, `with` (the providers) and
//              the provider by its column's name
// SUZU_PANEL_SERVICE(name, signature, console): a service that every menu panel's creation defines
// anew over the panel created last; bindServices leaves it alone.
//
// In the order of the service table of the game's design.

// clang-format off

// Start-up, platform queries and language.
SUZU_SERVICE(playClick, void(), plain, scene, [&s] { s.engine.play(s.clickSound); })
SUZU_SERVICE(setTextLanguage, void(const std::string& language), plain, scene,
             [&s](const std::string& language) {
                 s.toolLabels = toolLabelsFor(language);
                 s.engine.setLanguage(textLangFor(language));  // the tag of the platform's alerts
             })
SUZU_SERVICE(changeLanguage, void(const std::string& language), plain, scene,
             [&s, toolbar = with.toolbar](const std::string& language) {
                 if (s.dialogueBox != nullptr) s.dialogueBox->init(language);
                 s.setTextLanguage(language);
                 if (toolbar != nullptr) toolbar->relabel(language);  // petState still holds the old language here
                 s.petState.language = language;
             })
SUZU_SERVICE(getLanguage, std::string(), plain, scene, [&s] { return s.petState.language; })
SUZU_SERVICE(isIOS, bool(), plain, scene, [&engine] { return util::isIOS(engine); })
SUZU_SERVICE(isAndroid, bool(), plain, scene, [&engine] { return util::isAndroid(engine); })
SUZU_SERVICE(isSimulator, bool(), plain, scene, [&engine] { return util::isSimulator(engine); })

// Saved values. Every reading wrapper returns the stored text; callers convert it.
SUZU_SERVICE(saveValue, void(const std::string& key, const SavedText& value), keyed, scene,
             [&s](const std::string& key, const SavedText& value) { saveValueService(s, key, value); })
SUZU_SERVICE(loadValue, std::string(const std::string& key), keyed, scene,
             [&s](const std::string& key) { return loadValueService(s, key); })
SUZU_SERVICE(saveQuantity, void(const std::string& name, const SavedText& count), keyed, scene,
             [&s](const std::string& name, const SavedText& count) { s.saveValue(quantityKey(name), count); })
// A count that play can never write (negative, fractional, no number) answers 0.
SUZU_SERVICE(loadQuantity, std::string(const std::string& name), keyed, scene,
             [&s](const std::string& name) { return numberText(loadCount(s, quantityKey(name))); })
SUZU_SERVICE(saveCanGoPlaces, void(const std::string& place, const SavedText& value), keyed, scene,
             [&s](const std::string& place, const SavedText& value) { s.saveValue(canGoKey(place), value); })
SUZU_SERVICE(loadCanGoPlaces, std::string(const std::string& place), keyed, scene,
             [&s](const std::string& place) { return s.loadValue(canGoKey(place)); })
// The cake clock hears of both cake writes, for the cake button's mark.
SUZU_SERVICE(saveCakeInMade, void(const SavedText& value), plain, scene,
             [&s](const SavedText& value) {
                 save(s, SavedValue::cakeInMade, value);
                 s.cakeClock.stateChanged();
             })
SUZU_SERVICE(loadCakeInMade, std::string(), plain, scene,
             [&s] { return numberText(loadNumber(s, SavedValue::cakeInMade)); })  // 0..6
SUZU_SERVICE(saveRemainTime, void(const SavedText& value), plain, scene,
             [&s](const SavedText& value) { save(s, SavedValue::remainTime, value); })
SUZU_SERVICE(loadRemainTime, std::string(), plain, scene, [&s] { return load(s, SavedValue::remainTime); })
SUZU_SERVICE(saveCakeReady, void(const SavedText& value), plain, scene,
             [&s](const SavedText& value) {
                 save(s, SavedValue::cakeReady, value);
                 s.cakeClock.stateChanged();
             })
SUZU_SERVICE(loadCakeReady, std::string(), plain, scene, [&s] { return load(s, SavedValue::cakeReady); })

// Stats, status bar and badges.
SUZU_SERVICE(getRelationship, std::string(), plain, scene, [&s] { return s.petState.relationship; })
SUZU_SERVICE(eyeBrowRotate, void(double angle), plain, rig, [rig](double angle) { rig->eyeBrowRotate(angle); })
SUZU_SERVICE(popupPlus, void(double mood, double exp, double x, double y), plain, stats,
             [stats](double mood, double exp, double x, double y) { stats->popupPlus(mood, exp, x, y); })
SUZU_SERVICE(popupMinus, void(double mood, double exp, double x, double y), plain, stats,
             [stats](double mood, double exp, double x, double y) { stats->popupMinus(mood, exp, x, y); })
SUZU_SERVICE(energyPopupPlus, void(double amount, double x, double y), plain, stats,
             [stats](double amount, double x, double y) { stats->energyPopupPlus(amount, x, y); })
SUZU_SERVICE(popupEnergy, void(double value, double x, double y), plain, stats,
             [stats](double value, double x, double y) { stats->popupEnergy(value, x, y); })
SUZU_SERVICE(popupDate, void(const std::string& grade), plain, stats,
             [stats](const std::string& grade) { stats->popupDate(grade); })
SUZU_SERVICE(popupUnlock, void(const std::string& place), imageKeyed, stats,
             [stats](const std::string& place) { stats->popupUnlock(place); })
SUZU_SERVICE(saveMoney, void(double amount), plain, stats, [stats](double amount) { stats->saveMoney(amount); })
// The balances as numbers play can hold: a damaged file answers its default, so that no spending on a
// misread balance saves the damage over the default.
SUZU_SERVICE(loadMoney, std::string(), plain, stats, [&s] { return numberText(loadNumber(s, SavedValue::money)); })
SUZU_SERVICE(saveBigMoney, void(double amount), plain, stats, [stats](double amount) { stats->saveBigMoney(amount); })
SUZU_SERVICE(loadBigMoney, std::string(), plain, stats,
             [&s] { return numberText(loadNumber(s, SavedValue::bigMoney)); })
SUZU_SERVICE(saveEnergy, void(double value), plain, stats, [stats](double value) { stats->saveEnergy(value); })
SUZU_SERVICE(loadEnergy, double(), plain, stats, [&s] { return s.petState.energy; })

// Costumes and backdrop.
// One service a costume (changeToUniform, changeToBra, ...): Costumes.h.
#define SUZU_COSTUME(key, service) SUZU_SERVICE(service, void(), plain, rig, [rig] { rig->changeCostume(#key); })
#include "scene/Costumes.h"
SUZU_SERVICE(changeScene, void(const std::string& sceneKey), imageKeyed, rig,
             [rig](const std::string& sceneKey) { rig->changeScene(sceneKey); })
SUZU_SERVICE(getCurrentScene, std::string(), plain, rig, [&s] { return s.petState.currentScene; })

// Animation.
SUZU_SERVICE(speak, void(double durationMs, double cycles), plain, animation,
             [animation](double durationMs, double cycles) { animation->speak(durationMs, cycles); })

// Real time and the cake clock. The last three go through the cake clock too: getRemainTime is the
// remaining time at the moment, updateTime refreshes the newest panel's record (and a running
// countdown's); they stay slots like every service.
SUZU_SERVICE(trackAbsDifference, double(), plain, scene, [&s] { return s.cakeClock.trackAbsDifference(); })
SUZU_SERVICE(resetSuspendTime, void(), plain, scene, [&s] { s.cakeClock.resetSuspendTime(); })
SUZU_SERVICE(getRemainTime, double(), plain, scene, [&s] { return s.cakeClock.getRemainTime(); })
SUZU_SERVICE(updateTime, void(), plain, scene, [&s] { s.cakeClock.updateTime(); })
SUZU_SERVICE(formatTime, std::string(double seconds), plain, scene,
             [](double seconds) { return CakeClock::formatTime(seconds); })

// Toolbar and tool modes.
SUZU_SERVICE(changeMode, void(const std::string& mode), plain, toolbar,
             [toolbar](const std::string& mode) { toolbar->changeMode(mode); })
SUZU_SERVICE(getCurrentMode, std::string(), plain, toolbar, [&s] { return s.petState.currentTool; })
SUZU_SERVICE(setTouchMode, void(const std::string& mode), plain, toolbar,
             [toolbar](const std::string& mode) { toolbar->setTouchMode(mode); })
SUZU_SERVICE(setEnablePet, void(bool enable), plain, toolbar, [toolbar](bool flag) { toolbar->setEnablePet(flag); })
SUZU_SERVICE(reorderLayers, void(), plain, toolbar, [toolbar] { toolbar->reorderLayers(); })

// Speech and the date quiz; the dialogue box exists from the start sequence on.
SUZU_SERVICE(setTalking, void(bool talking), plain, scene, [&s](bool flag) { s.petState.isTalking = flag; })
SUZU_SERVICE(disappear, void(), plain, scene, [&s] {
                 if (s.dialogueBox != nullptr) s.dialogueBox->disappear();
             })
// In the language of the dialogue box's last init.
SUZU_SERVICE(playSound, void(int line), plain, scene, [&s](int line) {
                 if (s.dialogueBox != nullptr) s.dialogueBox->playSound(line);
             })
// The dialogue box's own two methods.
SUZU_SERVICE(init, void(const std::string& language), plain, scene, [&s](const std::string& language) {
                 if (s.dialogueBox != nullptr) s.dialogueBox->init(language);
             })
SUZU_SERVICE(talk, void(int line), plain, scene, [&s](int line) {
                 if (s.dialogueBox != nullptr) s.dialogueBox->talk(line);
             })
SUZU_SERVICE(askQuestion, void(), plain, scene, [&s] {
                 if (s.dialogueBox != nullptr) s.dialogueBox->quiz().askQuestion();
             })

// Menu panels: redefined by every panel creation over the panel created last.
SUZU_PANEL_SERVICE(backBtnOnPress, bool(const platform::Touch& touch), plain)
SUZU_PANEL_SERVICE(changeButtonsAlpha, void(int cake, double alpha), plain)

// clang-format on

#undef SUZU_SERVICE
#undef SUZU_PANEL_SERVICE
