// What reading and writing the app's documents and asset files can answer, shared by the engine and
// every backend. Depends on the standard library only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace suzu::platform {

// Saved values are short texts; anything longer is no saved value and reads as damaged.
inline constexpr std::size_t maxDocumentBytes = 4096;
// The largest shipped data file (a line table) is a few hundred kilobytes.
inline constexpr std::size_t maxAssetBytes = std::size_t{16} << 20;  // 16 MiB

enum class ReadStatus {
    Ok,       // content is the whole file
    Missing,  // nothing of that name
    Damaged,  // something is there but cannot be read as a file: a folder, a device, a pipe, too long,
              // no permission, an input/output error
};

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string content;  // the file when Ok, else empty
    std::string problem;  // why, for the log, when Damaged ("a folder", "longer than 4096 bytes")
    bool ok() const { return status == ReadStatus::Ok; }
};

struct FileWrite {
    bool ok = false;
    std::string problem;  // why, for the log, when not ok
};

// One document of a commit: its name and its whole new content.
struct DocumentWrite {
    std::string name;
    std::string content;
};
using DocumentWrites = std::vector<DocumentWrite>;

// The one rule for a document's name, for the documents folder, the browser's storage and the saved
// keys alike: 1 to kMaxDocumentName bytes, no "/", "\\" or NUL, not starting with "." (hidden files are
// the saving layer's own: its temporaries and its journal), no "..". The bound leaves room for the
// temporary a write goes through ("." + name + ".tmp") within a file name's 255 bytes.
inline constexpr std::size_t kMaxDocumentName = 250;
bool isDocumentName(const std::string& name);

}  // namespace suzu::platform
