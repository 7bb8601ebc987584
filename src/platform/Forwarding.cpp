// What leaves the process through the backend, each observed for the simulator: sound, alerts, web
// pages, platform queries and purchases. Callbacks into the game run as dispatches.
// Depends on EngineImpl.h.
#include <nlohmann/json.hpp>

#include "Backend.h"
#include "Engine.h"
#include "EngineImpl.h"
#include "Store.h"

namespace suzu::platform {

// --- Sound ----------------------------------------------------------------------------------------

Sound Engine::loadSound(const std::string& assetPath) { return Sound{assetPath}; }

void Engine::play(const Sound& sound) {
    // An empty path counts as missing without asking the backend, because the && stops before the
    // call.
    const bool found = !sound.path.empty() && backend_.playSound(sound.path);
    // insert(...).second is true only when the path is new to the set, so a missing sound is
    // logged once per path, while the observer hears of each attempt.
    if (!found && impl_->missingSounds.insert(sound.path).second) log("sound missing: " + sound.path);
    observe("sound", {{"path", sound.path}, {"found", found}});
}

// --- Dialogs, pages, platform, store ---------------------------------------------------------------

void Engine::showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                       std::function<void(int)> onButton) {
    // Observed before the backend is called, so that even a backend answering at once has the
    // alert reported ahead of whatever its button callback causes.
    observe("alert", {{"title", title}, {"message", message}, {"buttons", buttons}});
    // The callback holds the engine by plain pointer, so the engine must still exist when the
    // button index arrives.
    backend_.showAlert(title, message, buttons, [this, cb = std::move(onButton)](int index) {
        // Opened before the handler runs: nodes the handler removes stay alive until it returns,
        // or until the outermost dispatch ends if this one is nested.
        const DispatchScope scope(*impl_);
        if (cb) cb(index);
    });
}

void Engine::openURL(const std::string& address) {
    observe("url", {{"address", address}});
    backend_.openURL(address);
}

void Engine::closeURL() {
    observe("url-close", nlohmann::json::object());
    backend_.closeURL();
}

void Engine::setLanguage(const std::string& tag) { backend_.setLanguage(tag); }

void Engine::keepAssets(const std::vector<std::string>& assetPaths) { backend_.keepAssets(assetPaths); }

std::string Engine::platformName() const { return backend_.platformName(); }
bool Engine::isSimulator() const { return backend_.isSimulator(); }
void Engine::hideStatusBar() { backend_.hideStatusBar(); }

void Engine::storeInit(TransactionHandler onTransaction) {
    // The handler is moved into the callback and called in place, never moved out again, so it can
    // serve any number of transactions.
    backend_.storeInit([this, cb = std::move(onTransaction)](const Transaction& t) {
        const DispatchScope scope(*impl_);
        if (cb) cb(t);
    });
}

bool Engine::storeCanMakePurchases() const { return backend_.storeCanMakePurchases(); }

void Engine::storePurchase(const std::vector<std::string>& products) {
    observe("purchase-request", {{"products", products}});
    backend_.storePurchase(products);
}

void Engine::storeFinish(const Transaction& transaction) {
    nlohmann::json fields = {{"product", transaction.product}, {"state", transaction.state}};
    // A transaction without an id is reported with no "id" key at all, rather than with an empty
    // one.
    if (!transaction.id.empty()) fields["id"] = transaction.id;
    observe("finish-transaction", fields);
    backend_.storeFinish(transaction);
}

}  // namespace suzu::platform
