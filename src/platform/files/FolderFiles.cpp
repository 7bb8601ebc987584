// Bounded, non-blocking reads and atomic writes of plain files, commits of several documents through
// the journal, and the asset root. Depends on Journal.h, POSIX file calls and the SUZU_ASSET_ROOT
// compile definition.
#include "platform/Files.h"
#include "platform/files/FolderFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace suzu::platform {

namespace {

FileRead damaged(std::string problem) { return FileRead{ReadStatus::Damaged, {}, std::move(problem)}; }

std::string errorText(int error) { return std::strerror(error); }  // NOLINT(concurrency-mt-unsafe): one thread

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and says whether the close reported a failure (a write not on disk after all).
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) == 0;
    }

private:
    int fd_;
};

// An asset path stays under the asset root: relative, no "..".
bool isAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

// The hidden temporary that a write of `name` goes through; a dot-file, so a file browser hides it.
std::string temporaryName(const std::string& name) { return "." + name + ".tmp"; }

bool isTemporaryName(const std::string& name) {
    const std::string suffix = ".tmp";
    return name.size() > 1 + suffix.size() && name.front() == '.' && name.ends_with(suffix);
}

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, Links links) {
    // O_NONBLOCK: opening a pipe with no writer would otherwise wait for one for ever.
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noFollow));
    if (fd.get() < 0) {
        if (errno == ENOENT) return FileRead{ReadStatus::Missing, {}, {}};
        if (errno == ELOOP && links == Links::Refuse) return damaged("a symbolic link, which is not followed");
        return damaged(errorText(errno));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return damaged(errorText(errno));
    if (!S_ISREG(info.st_mode)) return damaged(kindOf(info.st_mode));
    const std::string tooLong = "longer than " + std::to_string(maxBytes) + " bytes";
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) return damaged(tooLong);

    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    // Bounded again while reading: the file may grow after fstat.
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return damaged(errorText(errno));
        }
        if (n == 0) break;
        if (content.size() + static_cast<std::size_t>(n) > maxBytes) return damaged(tooLong);
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return FileRead{ReadStatus::Ok, std::move(content), {}};
}

FileWrite writeFileAtomically(const std::filesystem::path& folder, const std::string& name,
                              const std::string& content) {
    const std::filesystem::path target = folder / name;
    // A hidden temporary beside the target; rename() replaces the old file in one step. A stale one
    // (a crash mid-write) is removed first; O_EXCL and O_NOFOLLOW then refuse whatever else is there.
    const std::filesystem::path temp = folder / temporaryName(name);
    ::unlink(temp.c_str());
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) return FileWrite{false, "cannot create " + temp.filename().string() + ": " + errorText(errno)};
    const auto fail = [&temp](std::string problem) {
        ::unlink(temp.c_str());
        return FileWrite{false, std::move(problem)};
    };
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd.get(), content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errorText(errno) : "nothing written");
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return fail(errorText(errno));
    if (!fd.close()) return fail(errorText(errno));
    if (::rename(temp.c_str(), target.c_str()) == 0) return FileWrite{true, {}};
    int error = errno;
    // A folder of the value's name: an empty one is taken away (rmdir removes only empty ones).
    if ((error == EISDIR || error == ENOTEMPTY || error == EEXIST) && ::rmdir(target.c_str()) == 0) {
        if (::rename(temp.c_str(), target.c_str()) == 0) return FileWrite{true, {}};
        error = errno;
    } else if (error == EISDIR || error == ENOTEMPTY || error == EEXIST) {
        return fail("a folder with files in it is in the way");
    }
    return fail(errorText(error));
}

FileWrite writeFileAtomically(const std::filesystem::path& file, const std::string& content) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return writeFileAtomically(folder, file.filename().string(), content);
}

std::size_t removeStaleTemporaries(const std::filesystem::path& folder) {
    std::size_t removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // symlink_status: a link of that name is looked at, not followed; only plain files go.
        std::error_code typeError;
        if (!isTemporaryName(name) || !std::filesystem::is_regular_file(it->symlink_status(typeError))) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::filesystem::path defaultAssetRoot() {
    const char* fromEnvironment = std::getenv("SUZU_ASSET_ROOT");  // NOLINT(concurrency-mt-unsafe): read once at start
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return SUZU_ASSET_ROOT;
}

namespace {

// Makes the renames in a folder durable: a rename is on disk only once its folder is.
void syncFolder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

// The documents folder as the journal's store.
class FolderFiles::Store final : public DocumentStore {
public:
    explicit Store(std::filesystem::path folder) : folder_(std::move(folder)) {}

    FileWrite prepare(const std::string& name) override {
        const std::filesystem::path target = folder_ / name;
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return FileWrite{true, {}};
        // A folder of the value's name: an empty one is taken away (rmdir removes only empty ones).
        if (::rmdir(target.c_str()) == 0) return FileWrite{true, {}};
        return FileWrite{false, "a folder with files in it is in the way"};
    }
    FileWrite put(const std::string& name, const std::string& content) override {
        step();
        return writeFileAtomically(folder_, name, content);
    }
    FileRead readJournal() override { return readRegularFile(folder_ / kJournalName, kMaxJournalBytes, Links::Refuse); }
    FileWrite putJournal(const std::string& text) override {
        step();
        FileWrite done = writeFileAtomically(folder_, kJournalName, text);
        // The journal's rename must be on disk before the first document's.
        if (done.ok) syncFolder(folder_);
        return done;
    }
    void dropJournal() override {
        step();
        syncFolder(folder_);
        ::unlink((folder_ / kJournalName).c_str());
    }
    void log(const std::string& line) override {
        if (sink_) {
            sink_(line);
        } else {
            early_.push_back(line);
        }
    }
    void setLog(std::function<void(const std::string&)> sink) {
        sink_ = std::move(sink);
        for (const std::string& line : std::exchange(early_, {})) sink_(line);
    }

    std::function<void()> probe;

private:
    void step() const {
        if (probe) probe();
    }

    std::filesystem::path folder_;
    std::function<void(const std::string&)> sink_;
    std::vector<std::string> early_;  // lines from before a sink was given (the start's recovery)
};

FolderFiles::FolderFiles(std::filesystem::path documents, std::filesystem::path assetRoot)
    : documents_(std::move(documents)),
      assetRoot_(std::move(assetRoot)),
      store_(std::make_unique<Store>(documents_)),
      journal_(std::make_unique<JournaledDocuments>(*store_)) {
    removeStaleTemporaries(documents_);
    journal_->recover();
}

FolderFiles::~FolderFiles() = default;

void FolderFiles::setLog(std::function<void(const std::string&)> log) { store_->setLog(std::move(log)); }

void FolderFiles::setStepProbe(std::function<void()> probe) { store_->probe = std::move(probe); }

FileRead FolderFiles::readDocument(const std::string& name) const {
    if (!isDocumentName(name)) return damaged("\"" + name + "\" is no name of a file in the documents folder");
    return readRegularFile(documents_ / name, maxDocumentBytes, Links::Refuse);
}

FileWrite FolderFiles::writeDocument(const std::string& name, const std::string& content) {
    return journal_->write(name, content);
}

FileWrite FolderFiles::commitDocuments(const DocumentWrites& writes) { return journal_->commit(writes); }

FileRead FolderFiles::readAsset(const std::string& assetPath) const {
    if (!isAssetPath(assetPath)) return damaged("\"" + assetPath + "\" is no asset path (relative, without \"..\")");
    return readRegularFile(assetRoot_ / assetPath, maxAssetBytes);
}

}  // namespace suzu::platform
