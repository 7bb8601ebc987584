// Several documents written as one: a journal of the whole set made durable first, then the documents
// one by one, then the journal dropped; the next start replays a journal that is whole and drops one
// that is not. Shared by the documents folder (FolderFiles) and the browser's storage (web backend).
// Depends on Files.h only: the store it writes through is given.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace suzu::platform {

// The journal's name in the store: hidden, so that no document can have it (isDocumentName).
inline constexpr const char* kJournalName = ".journal";
// A commit of every saved value at its longest, with room to spare.
inline constexpr std::size_t kMaxJournalBytes = std::size_t{1} << 20;  // 1 MiB

// The journal's text: a header line, each write as "NAME_BYTES CONTENT_BYTES\n" + name + content +
// "\n", and a last line with the count and a checksum of all before it, so that a cut or damaged
// journal is never taken for a whole one.
std::string encodeJournal(const DocumentWrites& writes);
// The writes of a whole journal; nothing for any other text.
std::optional<DocumentWrites> decodeJournal(std::string_view text);

// What a store offers the commit. Every call is whole on its own: a write replaces a document or the
// journal in one step and is durable when it returns.
class DocumentStore {
public:
    virtual ~DocumentStore() = default;
    // Whether `name` can be written now (an empty folder in its place is taken away first); checked
    // for every document before the journal is written, so that a commit that cannot be done writes
    // nothing at all.
    virtual FileWrite prepare(const std::string& name) = 0;
    virtual FileWrite put(const std::string& name, const std::string& content) = 0;
    virtual FileRead readJournal() = 0;
    virtual FileWrite putJournal(const std::string& text) = 0;
    // Makes every put so far durable, then removes the journal.
    virtual void dropJournal() = 0;
    virtual void log(const std::string& line) = 0;
};

// Commits through a store, and holds a journal that could not be applied to the end (an input/output
// error after the journal was made durable): every later write then goes through the journal with
// it, so that its replay never brings back an older value.
class JournaledDocuments {
public:
    explicit JournaledDocuments(DocumentStore& store) : store_(store) {}

    // Replays or drops what the last run left. Called once, at the start of a run.
    void recover();
    // All of `writes` or none: validated (names, lengths), checked (prepare), journalled, applied.
    // Ok once the journal is durable and every document written.
    FileWrite commit(const DocumentWrites& writes);
    // One document: written directly, as whole as a commit, unless a journal is held.
    FileWrite write(const std::string& name, const std::string& content);

private:
    DocumentStore& store_;
    std::optional<DocumentWrites> held_;  // a durable journal not yet wholly applied
    FileWrite apply(const DocumentWrites& writes);
};

// A commit's writes with each name once, at its last content, in the order of their last writes.
DocumentWrites lastWrites(const DocumentWrites& writes);

}  // namespace suzu::platform
