// Saved values in local storage, with the same limits as the documents folder of the other
// backends. Depends on FolderFiles.h (isDocumentName) and the page (Browser.h).
#include "platform/web/Documents.h"

#include <cstdlib>
#include <memory>

#include "platform/files/FolderFiles.h"
#include "platform/web/Browser.h"

namespace suzu::platform::web {

namespace {

std::string badName(const std::string& name) { return "\"" + name + "\" is no name of a document"; }
std::string tooLong() { return "longer than " + std::to_string(maxDocumentBytes) + " bytes"; }

// Lets unique_ptr release the page's buffer with free(); the default deleter would call delete on
// memory that came from malloc.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }  // NOLINT(cppcoreguidelines-no-malloc): the page's malloc
};

}  // namespace

FileRead readStoredDocument(const std::string& name) {
    if (!isDocumentName(name)) return FileRead{ReadStatus::Damaged, {}, badName(name)};
    int length = 0;
    // Owned from here on, so the early returns below free the buffer too; the page fills in length
    // during the call.
    const std::unique_ptr<char, FreeDeleter> stored(suzuWebReadDocument(name.c_str(), &length));
    // Null alone means Missing: an entry that is present but has length 0 goes on to Ok with empty
    // content.
    if (!stored) return FileRead{ReadStatus::Missing, {}, {}};
    if (length < 0 || static_cast<std::size_t>(length) > maxDocumentBytes) {
        return FileRead{ReadStatus::Damaged, {}, tooLong()};
    }
    return FileRead{ReadStatus::Ok, std::string(stored.get(), static_cast<std::size_t>(length)), {}};
}

FileWrite writeStoredDocument(const std::string& name, const std::string& content) {
    if (!isDocumentName(name)) return FileWrite{false, badName(name)};
    // The same bound as in readStoredDocument, so content of exactly maxDocumentBytes passes both
    // ways and one byte more is refused before the storage is touched.
    if (content.size() > maxDocumentBytes) return FileWrite{false, tooLong()};
    if (content.find('\0') != std::string::npos) return FileWrite{false, "a NUL byte, which the storage cannot keep"};
    // A result of 0 is the page's failure report.
    if (suzuWebWriteDocument(name.c_str(), content.data(), static_cast<int>(content.size())) == 0) {
        return FileWrite{false, "the browser's storage is full or switched off"};
    }
    return FileWrite{true, {}};
}

}  // namespace suzu::platform::web
