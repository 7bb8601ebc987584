// Sandbox purchases confirmed in an overlay panel, reported through the game's transaction handler.
// Depends on the engine and the overlay alerts.
#include "platform/sdl/Store.h"

#include "platform/Engine.h"
#include "platform/sdl/Dialogs.h"

namespace suzu::platform::sdl {

namespace {
constexpr const char* kTitle = "Sandbox store";
constexpr const char* kNothingCharged = "A test purchase: nothing is charged.";
}  // namespace

void SandboxStore::purchase(Engine& engine, const std::vector<std::string>& products) {
    std::string lines;  // one product a line in the panel
    for (const std::string& product : products) {
        lines += "Buy " + product + "?\n";
        engine.log("Store: purchase requested: " + product);
    }
    // The handler of the moment of the answer gets the report, as a store reports to whoever listens
    // then: the game hands it a new one with every coin shop it builds.
    showOverlayAlert(engine, kTitle, lines + kNothingCharged, {"Buy (test)", "Cancel"},
                     [this, &engine, products](int button) {
                         const char* state = button == 1 ? "purchased" : "cancelled";
                         for (const std::string& product : products) {
                             const std::string id = newTestTransactionId("sandbox", engine.wallClock());
                             engine.log("Store: " + product + " " + state);
                             if (onTransaction_) {
                                 // A copy: a handler that hands the store a new one must not end itself.
                                 const TransactionHandler handler = onTransaction_;
                                 const Transaction transaction{product, state, id};
                                 unfinished_.delivered(transaction);
                                 handler(transaction);
                             } else {
                                 engine.log("Store: no transaction handler; the report of " + product + " is lost");
                             }
                         }
                     });
}

void SandboxStore::finish(Engine& engine, const Transaction& transaction) {
    unfinished_.finished(transaction);
    engine.log("Store: finished " + transaction.product + " (" + transaction.state + ", " + transaction.id + ")");
}

}  // namespace suzu::platform::sdl
