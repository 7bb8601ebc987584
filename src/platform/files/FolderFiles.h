// Documents and asset files as plain POSIX files: the documents folder and the asset root of the
// desktop and headless backends. Depends on Files.h and POSIX (open, fstat, fsync, rename).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/Files.h"

namespace suzu::platform {

// A document is one file directly in the documents folder: no path, no NUL, not "." or "..". The
// web backend, which keeps documents in the browser's storage, holds its names to the same rule.
bool isDocumentName(const std::string& name);

// Reads a regular file (after links) of at most maxBytes. Never blocks on a pipe or device: it opens
// without waiting and checks the type of what it opened before reading.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// Writes `name` in `folder` through a hidden temporary beside it, flushed to disk and renamed over
// the old file. An empty folder in the way is removed; a folder with files in it is left alone and
// the write fails.
FileWrite writeFileAtomically(const std::filesystem::path& folder, const std::string& name, const std::string& content);

// Removes from `folder` the hidden temporaries of writeFileAtomically that a crash or a kill in the
// middle of a write left behind (regular files named "." + NAME + ".tmp"); the values themselves are
// untouched. Returns how many were removed.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder);

// Where the built images/, sounds/ and data/ live: SUZU_ASSET_ROOT from the environment, else the
// build folder (the build writes images/ and sounds/ there and links data/ to the sources).
std::filesystem::path defaultAssetRoot();

// The two folders a backend reads and writes, with the checks on names that keep every access inside them.
// Made at the start of every run, it first clears the documents folder of stale temporaries.
class FolderFiles {
public:
    FolderFiles(std::filesystem::path documents, std::filesystem::path assetRoot);

    FileRead readDocument(const std::string& name) const;
    FileWrite writeDocument(const std::string& name, const std::string& content) const;
    FileRead readAsset(const std::string& assetPath) const;

    const std::filesystem::path& documents() const { return documents_; }
    const std::filesystem::path& assetRoot() const { return assetRoot_; }

private:
    std::filesystem::path documents_;
    std::filesystem::path assetRoot_;
};

}  // namespace suzu::platform
