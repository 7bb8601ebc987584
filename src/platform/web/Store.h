// The test store of the web build: every purchase is confirmed in a panel marked as a test, and no
// money changes hands. Depends on the engine (log) and Dialogs.
#pragma once

#include <string>
#include <vector>

#include "platform/Store.h"

namespace suzu::platform {
class Engine;
}

namespace suzu::platform::web {

class Dialogs;

class TestStore {
public:
    // A purchase delivered but not finished (its credit could not be saved) comes again to the new handler.
    void init(TransactionHandler onTransaction) {
        onTransaction_ = std::move(onTransaction);
        unfinished_.redeliver(onTransaction_);
    }
    void purchase(Engine& engine, Dialogs& dialogs, const std::vector<std::string>& products);
    void finish(Engine& engine, const Transaction& transaction);

private:
    TransactionHandler onTransaction_;
    UnfinishedTransactions unfinished_;
};

}  // namespace suzu::platform::web
