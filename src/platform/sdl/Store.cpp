// Sandbox purchases confirmed in an overlay panel, reported through the game's transaction handler.
// Depends on the engine and the overlay alerts.
#include "platform/sdl/Store.h"

#include "platform/Engine.h"
#include "platform/sdl/Dialogs.h"

namespace suzu::platform::sdl {

void SandboxStore::purchase(Engine& engine, const std::vector<std::string>& products) {
    std::string list;
    for (const std::string& product : products) list += (list.empty() ? "" : "\n") + product;
    engine.log("Store: purchase requested: " + list);
    showOverlayAlert(engine, "Sandbox store", "Buying:\n" + list, {"Buy (test)", "Cancel"},
                     [this, &engine, products](int button) {
                         const char* state = button == 1 ? "purchased" : "cancelled";
                         for (const std::string& product : products) {
                             engine.log("Store: " + product + " " + state);
                             if (onTransaction_) onTransaction_(Transaction{product, state});
                         }
                     });
}

void SandboxStore::finish(Engine& engine, const Transaction& transaction) {
    engine.log("Store: finished " + transaction.product + " (" + transaction.state + ")");
}

}  // namespace suzu::platform::sdl
