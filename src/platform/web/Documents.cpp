// Saved values in local storage, with the same limits as the documents folder of the other
// backends, and the journal's store over it. Depends on Files.h, Journal.h and the page (Browser.h).
#include "platform/web/Documents.h"

#include <cstdlib>
#include <memory>

#include "platform/web/Browser.h"

namespace suzu::platform::web {

namespace {

std::string badName(const std::string& name) { return "\"" + name + "\" is no name of a document"; }

// Lets unique_ptr release the page's buffer with free(); the default deleter would call delete on
// memory that came from malloc.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }  // NOLINT(cppcoreguidelines-no-malloc): the page's malloc
};

// An entry of the storage by its name (a document's, or the journal's), at most `maxBytes`.
FileRead readEntry(const std::string& name, std::size_t maxBytes) {
    int length = 0;
    const std::unique_ptr<char, FreeDeleter> stored(suzuWebReadDocument(name.c_str(), &length));
    if (!stored) return FileRead{ReadStatus::Missing, {}, {}};
    if (length < 0 || static_cast<std::size_t>(length) > maxBytes) {
        return FileRead{ReadStatus::Damaged, {}, "longer than " + std::to_string(maxBytes) + " bytes"};
    }
    return FileRead{ReadStatus::Ok, std::string(stored.get(), static_cast<std::size_t>(length)), {}};
}

FileWrite writeEntry(const std::string& name, const std::string& content) {
    if (suzuWebWriteDocument(name.c_str(), content.data(), static_cast<int>(content.size())) == 0) {
        return FileWrite{false, "the browser's storage is full or switched off"};
    }
    return FileWrite{true, {}};
}

}  // namespace

FileRead readStoredDocument(const std::string& name) {
    if (!isDocumentName(name)) return FileRead{ReadStatus::Damaged, {}, badName(name)};
    return readEntry(name, maxDocumentBytes);
}

// Every entry of the storage is whole once setItem returns, and the browser keeps them in order, so
// the journal entry is there before any value it lists.
class StoredDocuments::Store final : public DocumentStore {
public:
    FileWrite prepare(const std::string&) override { return FileWrite{true, {}}; }
    FileWrite put(const std::string& name, const std::string& content) override { return writeEntry(name, content); }
    FileRead readJournal() override { return readEntry(kJournalName, kMaxJournalBytes); }
    FileWrite putJournal(const std::string& text) override { return writeEntry(kJournalName, text); }
    void dropJournal() override { suzuWebRemoveDocument(kJournalName); }
    void log(const std::string& line) override { suzuWebLog(line.c_str()); }
};

StoredDocuments::StoredDocuments() : store_(std::make_unique<Store>()), journal_(*store_) { journal_.recover(); }

StoredDocuments::~StoredDocuments() = default;

}  // namespace suzu::platform::web
