// The in-app purchase service as the game sees it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace suzu::platform {

struct Transaction {
    std::string product;  // product identifier
    std::string state;    // "purchased", "restored", "cancelled", "failed" or any other word
};

using TransactionHandler = std::function<void(const Transaction&)>;

}  // namespace suzu::platform
