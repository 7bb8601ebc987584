// Entry of the game: hides the status bar, constructs the scene and starts it.
// Depends on the scene module Game and the engine interface.
#include "game/Game.h"
#include "platform/Engine.h"

namespace suzu::platform {

std::shared_ptr<void> startApp(Engine& engine) {
    engine.hideStatusBar();
    auto game = std::make_shared<suzu::Game>(engine);
    game->startGame();
    return game;
}

}  // namespace suzu::platform
