// The documents of the web build: one entry of the browser's local storage per saved value, so
// that a save is whole the moment it returns, whenever the tab is closed.
// Depends on Files.h (what a read or write answers), FolderFiles.h (the rule for names) and the page.
#pragma once

#include <string>

#include "platform/Files.h"

namespace suzu::platform::web {

// Missing when the storage has no entry of that name (or storage is switched off), Damaged for a
// name that is no document's or an entry longer than maxDocumentBytes.
FileRead readStoredDocument(const std::string& name);
// Fails for a bad name, content longer than maxDocumentBytes or with a NUL byte (the storage keeps
// texts), or a full or switched-off storage.
FileWrite writeStoredDocument(const std::string& name, const std::string& content);

}  // namespace suzu::platform::web
