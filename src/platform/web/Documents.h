// The documents of the web build: one entry of the browser's local storage per saved value, each
// whole the moment its write returns, and commits of several values through a journal entry that is
// written first and replayed (or dropped) when the page next starts.
// Depends on Files.h (what a read or write answers, the rule for names), Journal.h and the page.
#pragma once

#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/files/Journal.h"

namespace suzu::platform::web {

// Missing when the storage has no entry of that name (or storage is switched off), Damaged for a
// name that is no document's or an entry longer than maxDocumentBytes.
FileRead readStoredDocument(const std::string& name);

// The browser's storage as the journal's store, with the commits over it. Made once per page; its
// construction finishes or drops what a closed tab left half saved.
class StoredDocuments {
public:
    StoredDocuments();
    ~StoredDocuments();
    StoredDocuments(const StoredDocuments&) = delete;
    StoredDocuments& operator=(const StoredDocuments&) = delete;

    FileRead read(const std::string& name) const { return readStoredDocument(name); }
    // Fails for a bad name, content longer than maxDocumentBytes or with a NUL byte (the storage
    // keeps texts), or a full or switched-off storage; a commit then writes nothing.
    FileWrite write(const std::string& name, const std::string& content) { return journal_.write(name, content); }
    FileWrite commit(const DocumentWrites& writes) { return journal_.commit(writes); }

private:
    class Store;
    std::unique_ptr<Store> store_;
    JournaledDocuments journal_;
};

}  // namespace suzu::platform::web
