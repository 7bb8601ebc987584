// The sandbox purchase service of the desktop: it shows what is being bought in the window and lets
// the tester buy or cancel. Depends on the engine and the overlay alerts.
#pragma once

#include <string>
#include <vector>

#include "platform/Store.h"

namespace suzu::platform {
class Engine;
}

namespace suzu::platform::sdl {

class SandboxStore {
public:
    // A purchase delivered but not finished (its credit could not be saved) comes again to the new handler.
    void init(TransactionHandler onTransaction) {
        onTransaction_ = std::move(onTransaction);
        unfinished_.redeliver(onTransaction_);
    }
    bool canMakePurchases() const { return true; }
    // Shows the products and asks: "Buy (test)" reports every product "purchased", "Cancel" reports
    // them "cancelled".
    void purchase(Engine& engine, const std::vector<std::string>& products);
    void finish(Engine& engine, const Transaction& transaction);

private:
    TransactionHandler onTransaction_;
    UnfinishedTransactions unfinished_;
};

}  // namespace suzu::platform::sdl
