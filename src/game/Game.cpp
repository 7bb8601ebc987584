// The scene object: construction order, the start sequence and the publishing of the services.
// Depends on every scene component, the dialogue box and the menu panel module.
#include <nlohmann/json.hpp>

#include "game/Game.h"

#include "app/LanguageChooser.h"
#include "app/Lifecycle.h"
#include "app/util.h"  // isIOS for the click sound
#include "figure/Animation.h"
#include "figure/Petting.h"
#include "figure/Rig.h"
#include "hud/Labels.h"
#include "hud/StatusBar.h"
#include "hud/Toolbar.h"
#include "menus/menuPop.h"
#include "scene/Ladder.h"
#include "scene/SavedValues.h"
#include "scene/config.h"
#include "speech/dialogues.h"
#include "state/Stats.h"

namespace suzu {

namespace {
// The state record as the saved values give it: a saved checkpoint of 0 means "now".
void loadPetState(Services& s) {
    PetState& p = s.petState;
    p.language = load(s, SavedValue::language);
    p.exp = loadNumber(s, SavedValue::exp);
    p.relationship = std::string(rungReached(p));  // without a badge
    p.moodLevel = loadNumber(s, SavedValue::moodLevel);
    p.energy = loadNumber(s, SavedValue::energy);
    p.money = loadNumber(s, SavedValue::money);
    load(s, SavedValue::cakeReady);  // read once so that a first run leaves the file
    p.bigMoney = loadNumber(s, SavedValue::bigMoney);
    const auto now = static_cast<double>(s.engine.wallClock());
    p.suspendStartTime = loadNumber(s, SavedValue::suspendStartTime);
    if (p.suspendStartTime == 0) p.suspendStartTime = now;
    p.absoluteSuspendStartTime = loadNumber(s, SavedValue::absoluteSuspendStartTime);
    if (p.absoluteSuspendStartTime == 0) p.absoluteSuspendStartTime = now;
}
}  // namespace

Game::Game(platform::Engine& e) : engine(e), services(e) {
    bindServices(services, {});  // the saved values first: construction reads them
    const bool ios = util::isIOS(engine);
    services.clickSound = engine.loadSound(ios ? "sounds/iphone/click.wav" : "sounds/android/click.ogg");
    loadPetState(services);
    services.helpTexts = makeHelpTexts();

    statusBar = std::make_unique<StatusBar>(services, hud);
    stats = std::make_unique<Stats>(services, *statusBar);
    rig = std::make_unique<Rig>(services);
    animation = std::make_unique<Animation>(services, *rig);
    petting = std::make_unique<Petting>(services, *animation, *rig, *stats);
    lifecycle = std::make_unique<Lifecycle>(services, *stats, *statusBar);
    toolbar = std::make_unique<Toolbar>(
        services, hud,
        Toolbar::Figure{[this](double x, double y) { animation->releaseBookkeeping(x, y); },
                        [this] { return rig->figureGroup; }});

    services.setTextLanguage(services.petState.language);  // the labels, and the platform's language tag
    publishServices();
}

Game::~Game() = default;

void Game::publishServices() {
    bindServices(services,
                 {.stats = stats.get(), .rig = rig.get(), .animation = animation.get(), .toolbar = toolbar.get()});
    publishToConsole(services);
    engine.setStateReporter([this] { return services.petState.toJson(); });
}

void Game::startGame() {
    if (services.petState.language == notChosenLanguage) {
        chooser = std::make_unique<LanguageChooser>(services, [this] {
            startScene();
            const auto [title, message] = helpAlertFor(services.helpTexts, services.petState.language);
            engine.showAlert(title, message, {"OK"});
        });
        return;
    }
    startScene();
}

void Game::buildScene() {
    rig->build();
    engine.onScreenTouch([this](const platform::Touch& t) { return petting->onSceneTouch(t); });
    engine.onFrame([this] { animation->idleMotionFrame(); });
    animation->startBlinking();
    statusBar->build();
    toolbar->build();
    if (rig->figureGroup != nullptr) rig->figureGroup->y = config::figureNormalY;
    lifecycle->start();
}

void Game::startScene() {
    buildScene();
    animation->startBreathing();
    dialogueBox = std::make_unique<DialogueBox>(services);
    services.dialogueBox = dialogueBox.get();
    dialogueBox->init(services.petState.language);

    // The start-up panel slides in and out at once; creating it sets up the cake clock.
    auto profile = newMenuPanel(services, "profile");
    profile->group().x = panelOffScreenX;
    profile->group().y = panelCentreY;
    // It has no content, and off-screen its left edge would show for 300 ms over the wallet.
    profile->group().visible = false;
    profile->pop(panelOnScreenX);
    profile->popdown(panelOffScreenX);
}

}  // namespace suzu
