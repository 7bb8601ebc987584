// The contract between the engine core and a backend (desktop window, headless simulator).
// The core never reads a clock or touches the OS: everything outside comes through here.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Store.h"

namespace suzu::platform {

class Backend {
public:
    virtual ~Backend() = default;

    // Platform queries. platformName is "iPhone OS", "Android" or "simulator".
    virtual std::string platformName() const = 0;
    virtual bool isSimulator() const = 0;
    virtual void hideStatusBar() {}

    // Plays an asset once (several may play at once); false when the file is missing.
    virtual bool playSound(const std::string& assetPath) = 0;

    virtual std::filesystem::path documentsDir() const = 0;

    // A native alert; the event loop keeps running while it is open. onButton gets the 1-based index.
    virtual void showAlert(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, std::function<void(int)> onButton) = 0;

    virtual void openURL(const std::string& address) = 0;
    virtual void closeURL() = 0;

    // In-app purchases.
    virtual void storeInit(TransactionHandler onTransaction) = 0;
    virtual bool storeCanMakePurchases() const = 0;
    virtual void storePurchase(const std::vector<std::string>& products) = 0;
    virtual void storeFinish(const Transaction& transaction) = 0;

    // Width and line height of one line of text in the system font chosen for `lang`.
    virtual double measureText(const std::string& text, double size, const std::string& lang,
                               const std::string& family, bool bold) = 0;
    virtual double lineHeight(double size, const std::string& lang) = 0;
};

}  // namespace suzu::platform
