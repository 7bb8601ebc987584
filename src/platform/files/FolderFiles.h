// Documents and asset files as plain POSIX files: the documents folder and the asset root of the
// desktop and headless backends, and commits of several documents through the journal.
// Depends on Files.h, Journal.h and POSIX (open, fstat, fsync, rename).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/files/Journal.h"

namespace suzu::platform {

// Whether a read follows a symbolic link: asset folders may be links into a build; a document never
// is, since a link could lead the game to read (and the player to think it saved) a file elsewhere.
enum class Links { Follow, Refuse };

// Reads a regular file of at most maxBytes; a link is followed or, with Links::Refuse, reads as
// Damaged. Never blocks on a pipe or device: it opens without waiting and checks the type of what it
// opened before reading.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, Links links = Links::Follow);

// Writes `name` in `folder` through a hidden temporary beside it, flushed to disk and renamed over
// the old file. An empty folder in the way is removed; a folder with files in it is left alone and
// the write fails.
FileWrite writeFileAtomically(const std::filesystem::path& folder, const std::string& name, const std::string& content);
// The same for a file named by its path (one without a folder is in the working folder): a backup
// written where the player asked.
FileWrite writeFileAtomically(const std::filesystem::path& file, const std::string& content);

// Removes from `folder` the hidden temporaries of writeFileAtomically that a crash or a kill in the
// middle of a write left behind (regular files named "." + NAME + ".tmp"); the values themselves are
// untouched. Returns how many were removed.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder);

// Where the built images/, sounds/ and data/ live: SUZU_ASSET_ROOT from the environment, else the
// build folder (the build writes images/ and sounds/ there and links data/ to the sources).
std::filesystem::path defaultAssetRoot();

// The two folders a backend reads and writes, with the checks on names that keep every access inside them.
// Made at the start of every run, it first clears the documents folder of stale temporaries and then
// replays (or drops) the journal of a commit that a kill interrupted.
class FolderFiles {
public:
    FolderFiles(std::filesystem::path documents, std::filesystem::path assetRoot);
    ~FolderFiles();
    FolderFiles(const FolderFiles&) = delete;
    FolderFiles& operator=(const FolderFiles&) = delete;

    FileRead readDocument(const std::string& name) const;
    FileWrite writeDocument(const std::string& name, const std::string& content);
    // Several documents as one (Backend::commitDocuments).
    FileWrite commitDocuments(const DocumentWrites& writes);
    FileRead readAsset(const std::string& assetPath) const;

    const std::filesystem::path& documents() const { return documents_; }
    const std::filesystem::path& assetRoot() const { return assetRoot_; }
    // What the start's recovery and the commits wrote to the log; the backend passes them on.
    void setLog(std::function<void(const std::string&)> log);
    // Called before every step that changes the documents folder (a document's write, the journal's
    // write, its removal): the kill tests end the process there.
    void setStepProbe(std::function<void()> probe);

private:
    class Store;
    std::filesystem::path documents_;
    std::filesystem::path assetRoot_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<JournaledDocuments> journal_;
};

}  // namespace suzu::platform
