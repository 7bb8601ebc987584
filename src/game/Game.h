// The companion scene: constructed once by the entry, it owns the state record, the saved values,
// the status bar, the figure and its animation, petting, the clocks, the toolbar and the dialogue
// box, and publishes the scene services that every other module calls.
#pragma once

#include <memory>

#include "hud/Hud.h"
#include "platform/Engine.h"
#include "scene/Services.h"

namespace suzu {

class StatusBar;
class Stats;
class Rig;
class Animation;
class Petting;
class Lifecycle;
class Toolbar;
class LanguageChooser;
class DialogueBox;

class Game {
public:
    // The scene's `new`: reads the saved values, fills petState and publishes the services.
    explicit Game(platform::Engine& engine);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Shows the first-run language chooser, or starts the scene at once.
    void startGame();
    // The start sequence: scene build, breathing, dialogue box, the start-up menu panel.
    void startScene();

    platform::Engine& engine;
    Services services;  // the one home of the scene services and shared records
    Hud hud;

    std::unique_ptr<StatusBar> statusBar;
    std::unique_ptr<Stats> stats;
    std::unique_ptr<Rig> rig;
    std::unique_ptr<Animation> animation;
    std::unique_ptr<Petting> petting;
    std::unique_ptr<Lifecycle> lifecycle;
    std::unique_ptr<Toolbar> toolbar;
    std::unique_ptr<LanguageChooser> chooser;
    std::unique_ptr<DialogueBox> dialogueBox;

private:
    void buildScene();  // backdrop, figure, handlers, status bar, toolbar, lifecycle
    void publishServices();
};

}  // namespace suzu
