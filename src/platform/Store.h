// The in-app purchase service as the game sees it.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace suzu::platform {

struct Transaction {
    std::string product;  // product identifier
    std::string state;    // "purchased", "restored", "cancelled", "failed" or any other word
    // The store's own name of this purchase, the same each time the store delivers it again; empty when
    // the platform gives none.
    std::string id;
};

using TransactionHandler = std::function<void(const Transaction&)>;

// What a test store keeps, as a real one does: a purchase it delivered that the game has not finished
// is delivered again to the next handler the game hands it (redeliver), once per handler.
class UnfinishedTransactions {
public:
    void delivered(const Transaction& transaction) {
        if (transaction.state == "purchased" && !transaction.id.empty()) list_.push_back(transaction);
    }
    void finished(const Transaction& transaction) {
        for (auto it = list_.begin(); it != list_.end(); ++it) {
            if (it->id == transaction.id) {
                list_.erase(it);
                return;
            }
        }
    }
    void redeliver(const TransactionHandler& handler) const {
        // A copy of both: the handler may finish one (changing the list) or hand the store a new handler.
        const std::vector<Transaction> pending = list_;
        const TransactionHandler call = handler;
        if (call)
            for (const Transaction& transaction : pending) call(transaction);
    }

private:
    std::vector<Transaction> list_;
};

// A new id for a purchase of a test store ("sandbox", "web-test"): the store's name, the wall clock in
// seconds and 64 random bits, so that no two purchases share one, also across runs.
inline std::string newTestTransactionId(const std::string& store, std::int64_t wallClock) {
    std::random_device device;
    const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return store + "-" + std::to_string(wallClock) + "-" + std::to_string(bits);
}

}  // namespace suzu::platform
