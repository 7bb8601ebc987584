// The documents folder and the asset files, through the backend: a write that fails is logged once
// per document until it succeeds again. Depends on EngineImpl.h and Files.h.
#include "Backend.h"
#include "Engine.h"
#include "EngineImpl.h"
#include "Files.h"

namespace suzu::platform {

FileRead Engine::readDocument(const std::string& name) const { return backend_.readDocument(name); }

bool Engine::writeDocument(const std::string& name, const std::string& content) {
    const FileWrite result = backend_.writeDocument(name, content);
    if (result.ok) {
        impl_->unwritableDocuments.erase(name);
    } else if (impl_->unwritableDocuments.insert(name).second) {
        log("cannot save " + name + ": " + result.problem);
    }
    return result.ok;
}

FileRead Engine::readAsset(const std::string& assetPath) const { return backend_.readAsset(assetPath); }

}  // namespace suzu::platform
