// The documents folder and the asset files, through the backend: the one rule for a document's name,
// writes alone or committed as one, groups of writes, and a failed write logged once per document
// until it succeeds again. Depends on EngineImpl.h and Files.h.
#include <string_view>

#include "Backend.h"
#include "Engine.h"
#include "EngineImpl.h"
#include "Files.h"

namespace suzu::platform {

bool isDocumentName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxDocumentName && name.front() != '.' &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos && name.find("..") == std::string::npos;
}

namespace {

// The held write of `name`, newest first, or null.
const DocumentWrite* heldWrite(const DocumentWrites& held, const std::string& name) {
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace

FileRead Engine::readDocument(const std::string& name) const {
    // A read inside a group sees the group's own writes: nothing is cached, so every read after a
    // save answers what was saved.
    if (const DocumentWrite* held = heldWrite(impl_->heldDocuments, name)) return FileRead{ReadStatus::Ok, held->content, {}};
    return backend_.readDocument(name);
}

bool Engine::writeDocument(const std::string& name, const std::string& content) {
    if (impl_->documentGroupDepth > 0) {
        impl_->heldDocuments.push_back(DocumentWrite{name, content});
        return true;
    }
    const FileWrite result = backend_.writeDocument(name, content);
    if (result.ok) {
        impl_->unwritableDocuments.erase(name);
    } else if (impl_->unwritableDocuments.insert(name).second) {
        log("cannot save " + name + ": " + result.problem);
    }
    return result.ok;
}

bool Engine::commitDocuments(const DocumentWrites& writes) {
    if (impl_->documentGroupDepth > 0) {
        impl_->heldDocuments.insert(impl_->heldDocuments.end(), writes.begin(), writes.end());
        return true;
    }
    if (writes.empty()) return true;
    const FileWrite result = backend_.commitDocuments(writes);
    if (result.ok) {
        for (const DocumentWrite& write : writes) impl_->unwritableDocuments.erase(write.name);
        impl_->commitProblems.clear();
        return true;
    }
    // One line for a failed commit: only when one of its documents had not failed before and its
    // problem is new since the last commit that succeeded; a single write of one of its documents that
    // fails after it says nothing more.
    std::string names;
    bool newlyFailed = false;
    for (const DocumentWrite& write : writes) {
        newlyFailed = impl_->unwritableDocuments.insert(write.name).second || newlyFailed;
        names += (names.empty() ? "" : ", ") + write.name;
    }
    if (newlyFailed && impl_->commitProblems.insert(result.problem).second) {
        log("cannot save " + names + " (one commit, none of it saved): " + result.problem);
    }
    return false;
}

void Engine::beginDocuments() { ++impl_->documentGroupDepth; }

bool Engine::endDocuments() {
    if (impl_->documentGroupDepth == 0) return true;
    if (--impl_->documentGroupDepth > 0) return true;
    const DocumentWrites writes = std::move(impl_->heldDocuments);
    impl_->heldDocuments.clear();
    return commitDocuments(writes);
}

bool Engine::inDocumentGroup() const { return impl_->documentGroupDepth > 0; }

FileRead Engine::readAsset(const std::string& assetPath) const { return backend_.readAsset(assetPath); }

}  // namespace suzu::platform
