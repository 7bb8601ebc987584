// The test store: a panel lists what is bought; "Buy (test)" reports it purchased, anything else
// cancelled. Depends on the engine (log) and Dialogs.
#include "platform/web/Store.h"

#include "platform/Engine.h"
#include "platform/web/Dialogs.h"

namespace suzu::platform::web {

void TestStore::purchase(Engine& engine, Dialogs& dialogs, const std::vector<std::string>& products) {
    std::string lines;  // one product a line in the panel
    for (const std::string& product : products) {
        lines += "\n" + product;
        engine.log("Store: purchase requested: " + product);
    }
    dialogs.show(
        "Test store", "Nothing is charged in this test store.\nBuying:" + lines, {"Buy (test)", "Cancel"},
        [this, &engine, products](int button) {
            const char* state = button == 1 ? "purchased" : "cancelled";
            for (const std::string& product : products) {
                const std::string id = newTestTransactionId("web-test", engine.wallClock());
                engine.log("Store: " + product + " " + state);
                const Transaction transaction{product, state, id};
                unfinished_.delivered(transaction);
                if (onTransaction_) onTransaction_(transaction);
            }
        },
        true);
}

void TestStore::finish(Engine& engine, const Transaction& transaction) {
    unfinished_.finished(transaction);
    engine.log("Store: finished " + transaction.product + " (" + transaction.state + ", " + transaction.id + ")");
}

}  // namespace suzu::platform::web
