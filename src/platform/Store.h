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

// A new id for a purchase of a test store ("sandbox", "web-test"): the store's name, the wall clock in
// seconds and 64 random bits, so that no two purchases share one, also across runs.
inline std::string newTestTransactionId(const std::string& store, std::int64_t wallClock) {
    std::random_device device;
    const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return store + "-" + std::to_string(wallClock) + "-" + std::to_string(bits);
}

}  // namespace suzu::platform
