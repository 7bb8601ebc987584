// HeadlessBackend: the Backend of the simulator and the tests. It shows and plays nothing; it keeps
// what the game asked for (alerts, pages, purchase requests) so that a script can look and answer.
// Depends on: Backend.h, render/Fonts.h (so that text measures as on the desktop), files/FolderFiles.h,
// TempDir.h.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/files/FolderFiles.h"
#include "platform/headless/TempDir.h"

namespace suzu::platform {
class Fonts;
}

namespace suzu::platform::headless {

// What `--platform` accepts and what the platform queries then answer.
struct PlatformKind {
    const char* key;   // "android", "ios", "simulator"
    const char* name;  // what platformName() returns
    bool simulator;
};
// nullptr for a key that names no platform.
const PlatformKind* findPlatform(const std::string& key);

// Documents whose reads or writes fail on purpose, as a damaged file or a full disk would; "*" stands
// for every document.
struct DocumentFaults {
    std::set<std::string> reads;
    std::set<std::string> writes;
};

struct HeadlessConfig {
    std::string platform = "simulator";  // a key of findPlatform
    std::filesystem::path documents;     // created when missing; empty = a new temporary folder
    bool storeOn = true;                 // what storeCanMakePurchases answers
    std::filesystem::path assetRoot;     // empty = defaultAssetRoot()
    DocumentFaults faults;
};

struct PendingAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void(int)> onButton;  // gets the 1-based index; may be empty
};

class HeadlessBackend final : public Backend {
public:
    // Throws std::invalid_argument for an unknown platform key, std::runtime_error when the documents
    // folder cannot be made.
    explicit HeadlessBackend(HeadlessConfig config = {});
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    std::string platformName() const override;
    bool isSimulator() const override;
    void hideStatusBar() override { statusBarHidden_ = true; }
    bool playSound(const std::string& assetPath) override;
    FileRead readDocument(const std::string& name) override;
    FileWrite writeDocument(const std::string& name, const std::string& content) override;
    FileWrite commitDocuments(const DocumentWrites& writes) override;
    FileRead readAsset(const std::string& assetPath) override { return files_.readAsset(assetPath); }
    void log(const std::string& line) override;
    void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   std::function<void(int)> onButton) override;
    void openURL(const std::string& address) override { openPage_ = address; }
    void closeURL() override { openPage_.reset(); }
    void storeInit(std::function<void(const Transaction&)> onTransaction) override {
        storeHandler_ = std::move(onTransaction);
    }
    bool storeCanMakePurchases() const override { return config_.storeOn; }
    void storePurchase(const std::vector<std::string>& products) override { purchaseRequests_.push_back(products); }
    void storeFinish(const Transaction& transaction) override;
    double measureText(const std::string& text, double size, const std::string& lang, const std::string& family,
                       bool bold) override;
    double lineHeight(double size, const std::string& lang) override;
    InkBox inkBox(const std::string& text, double size, const std::string& lang, const std::string& family,
                    bool bold) override;

    // --- What the game asked for --------------------------------------------------------------
    // Alerts queue as on a phone: the oldest one is open until it is answered.
    const PendingAlert* openAlert() const { return alerts_.empty() ? nullptr : &alerts_.front(); }
    // Presses button `index` (1-based) of the open alert and closes it; false when no alert is open
    // or it has no such button.
    bool answer(int index);
    const std::optional<std::string>& openPage() const { return openPage_; }
    bool storeInitialised() const { return static_cast<bool>(storeHandler_); }
    // The purchase service reports a transaction; false when the game never initialised the store.
    bool deliverTransaction(const Transaction& transaction);
    const std::vector<std::vector<std::string>>& purchaseRequests() const { return purchaseRequests_; }
    const std::vector<Transaction>& finishedTransactions() const { return finished_; }
    const std::vector<std::string>& playedSounds() const { return played_; }
    bool statusBarHidden() const { return statusBarHidden_; }
    // The latest debug lines (also written to standard error), oldest first.
    const std::deque<std::string>& logLines() const { return logLines_; }
    // What fails on purpose from now on.
    DocumentFaults& faults() { return config_.faults; }
    // Called before every step that changes the documents folder (FolderFiles::setStepProbe).
    void setStepProbe(std::function<void()> probe) { files_.setStepProbe(std::move(probe)); }
    const std::filesystem::path& documentsDir() const { return files_.documents(); }

    // Loaded on first use: opening the system fonts costs more than a test of timers should pay.
    Fonts& fonts();
    const std::filesystem::path& assetRoot() const { return files_.assetRoot(); }

private:
    HeadlessConfig config_;
    const PlatformKind* platform_;
    std::optional<TempDir> ownedDocuments_;
    FolderFiles files_;
    std::unique_ptr<Fonts> fonts_;
    std::deque<PendingAlert> alerts_;
    std::optional<std::string> openPage_;
    std::function<void(const Transaction&)> storeHandler_;
    std::vector<std::vector<std::string>> purchaseRequests_;
    std::vector<Transaction> finished_;
    std::vector<std::string> played_;
    bool statusBarHidden_ = false;
    std::deque<std::string> logLines_;
};

}  // namespace suzu::platform::headless
