// Entry of the game: a stand-in scene (an image and a text) until the companion scene lands.
// Depends on the engine interface only.
#include "platform/Engine.h"

namespace suzu::platform {

std::shared_ptr<void> startApp(Engine& engine) {
    engine.hideStatusBar();
    Group& stage = engine.stage();
    Image& backdrop = stage.addImage("images/classroom.png", 384, 568);
    backdrop.x = 160;
    backdrop.y = 240;
    Text& hello = stage.addText("Suzu", 26);
    hello.name = "helloText";
    hello.x = 160;
    hello.y = 240;
    return nullptr;
}

}  // namespace suzu::platform
