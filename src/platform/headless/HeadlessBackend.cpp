// HeadlessBackend: platform answers from the command line, sounds looked up under the asset root,
// alerts and store calls kept for the script, documents failed on request, log lines kept.
// Depends on: render/Fonts.h, files/FolderFiles.h.
#include "platform/Files.h"
#include "platform/Store.h"
#include "platform/headless/HeadlessBackend.h"

#include <array>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/files/FolderFiles.h"
#include "platform/render/Fonts.h"

namespace suzu::platform::headless {

namespace {

// log() keeps no more than this many lines for the script and lets the oldest go; standard error
// still gets every line.
constexpr std::size_t kKeptLogLines = 1000;

// A "*" in the set matches whatever name is asked for; an empty set matches nothing.
bool listed(const std::set<std::string>& names, const std::string& name) {
    return names.count("*") != 0 || names.count(name) != 0;
}

constexpr std::array<PlatformKind, 3> kPlatforms{{
    {"android", "Android", false},
    {"ios", "iPhone OS", false},
    {"simulator", "simulator", true},
}};

}  // namespace

// The pointer leads into a constant table, so it stays valid for the whole run and nobody frees
// it. Keys are compared exactly: "iOS" finds nothing.
const PlatformKind* findPlatform(const std::string& key) {
    for (const PlatformKind& kind : kPlatforms) {
        if (key == kind.key) {
            return &kind;
        }
    }
    return nullptr;
}

namespace {

// Runs while files_ is being initialised, so a folder that cannot be made stops the constructor
// before any document is touched. A folder that exists already is accepted as it is.
std::filesystem::path makeDocuments(const std::filesystem::path& given) {
    std::error_code error;
    std::filesystem::create_directories(given, error);
    if (error || !std::filesystem::is_directory(given)) {
        throw std::runtime_error("cannot make the documents folder " + given.string() + ": " +
                                 (error ? error.message() : "a file of that name is in the way"));
    }
    return given;
}

}  // namespace

// Members are initialised in the order the header declares them, and that order matters: platform_
// and ownedDocuments_ read config_, and files_ takes its path from ownedDocuments_ when no folder
// was given. The platform key is judged only in the body, after the documents folder has been
// made.
HeadlessBackend::HeadlessBackend(HeadlessConfig config)
    : config_(std::move(config)),
      platform_(findPlatform(config_.platform)),
      ownedDocuments_(config_.documents.empty() ? std::optional<TempDir>(std::in_place, "suzu-documents")
                                                : std::nullopt),
      files_(ownedDocuments_ ? ownedDocuments_->path() : makeDocuments(config_.documents),
             config_.assetRoot.empty() ? defaultAssetRoot() : config_.assetRoot) {
    if (platform_ == nullptr) {
        throw std::invalid_argument("unknown platform \"" + config_.platform + "\" (android, ios or simulator)");
    }
    // The callback holds `this`, so the object has to stay where it was built; the deleted copy
    // constructor rules out moving as well as copying.
    files_.setLog([this](const std::string& line) { log(line); });
}

HeadlessBackend::~HeadlessBackend() = default;

std::string HeadlessBackend::platformName() const { return platform_->name; }

bool HeadlessBackend::isSimulator() const { return platform_->simulator; }

// The request is recorded before the file is looked up, so playedSounds() also lists sounds that
// do not exist. With the error code overload, a path that cannot be examined gives false instead
// of an exception.
bool HeadlessBackend::playSound(const std::string& assetPath) {
    played_.push_back(assetPath);
    std::error_code ignored;
    return !assetPath.empty() && std::filesystem::is_regular_file(files_.assetRoot() / assetPath, ignored);
}

FileRead HeadlessBackend::readDocument(const std::string& name) {
    // The set is consulted at each call, so a change made through faults() takes effect with the
    // next read. The file itself stays untouched.
    if (listed(config_.faults.reads, name)) return FileRead{ReadStatus::Damaged, {}, "made unreadable by the test"};
    return files_.readDocument(name);
}

FileWrite HeadlessBackend::writeDocument(const std::string& name, const std::string& content) {
    if (listed(config_.faults.writes, name)) return FileWrite{false, "made unwritable by the test"};
    return files_.writeDocument(name, content);
}

FileWrite HeadlessBackend::commitDocuments(const DocumentWrites& writes) {
    // One listed name refuses the whole commit before files_ sees it: with "b" listed, a commit of
    // "a" and "b" leaves "a" unwritten too.
    for (const DocumentWrite& write : writes)
        if (listed(config_.faults.writes, write.name)) return FileWrite{false, write.name + " made unwritable by the test"};
    return files_.commitDocuments(writes);
}

void HeadlessBackend::log(const std::string& line) {
    std::cerr << line << '\n';
    if (logLines_.size() == kKeptLogLines) logLines_.pop_front();
    logLines_.push_back(line);
}

void HeadlessBackend::showAlert(const std::string& title, const std::string& message,
                                const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
    alerts_.push_back(PendingAlert{title, message, buttons, std::move(onButton)});
}

bool HeadlessBackend::answer(int index) {
    // The empty queue is tested first because front() needs an alert. With two buttons, 0 and 3
    // give false and leave the alert open.
    if (alerts_.empty() || index < 1 || static_cast<size_t>(index) > alerts_.front().buttons.size()) {
        return false;
    }
    // Closed before the callback runs, so that an alert the callback shows is the next one open.
    PendingAlert alert = std::move(alerts_.front());
    alerts_.pop_front();
    // An alert without a callback is still closed and counts as answered.
    if (alert.onButton) {
        alert.onButton(index);
    }
    return true;
}

void HeadlessBackend::storeFinish(const Transaction& transaction) { finished_.push_back(transaction); }

bool HeadlessBackend::deliverTransaction(const Transaction& transaction) {
    if (!storeHandler_) {
        return false;
    }
    // A copy, so that a handler that initialises the store again does not destroy itself mid-call.
    TransactionHandler handler = storeHandler_;
    handler(transaction);
    return true;
}

double HeadlessBackend::measureText(const std::string& text, double size, const std::string& lang,
                                    const std::string& family, bool bold) {
    return fonts().measure(text, size, lang, family, bold);
}

double HeadlessBackend::lineHeight(double size, const std::string& lang) { return fonts().lineHeight(size, lang); }

InkBox HeadlessBackend::inkBox(const std::string& text, double size, const std::string& lang,
                                 const std::string& family, bool bold) {
    return fonts().inkBox(text, size, lang, family, bold);
}

// If the constructor of Fonts throws, fonts_ stays empty and the next call tries again. The check
// takes no lock, so first use belongs to one thread.
Fonts& HeadlessBackend::fonts() {
    if (!fonts_) {
        fonts_ = std::make_unique<Fonts>();
    }
    return *fonts_;
}

}  // namespace suzu::platform::headless
