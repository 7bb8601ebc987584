// `suzu`, the desktop program: the game in a real window, or a backup of its saved game made or restored.
// Depends on the desktop backend, its documents folder, the game's startApp and saved-game file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/SavedGames.h"
#include "platform/files/FolderFiles.h"
#include "platform/sdl/DesktopBackend.h"
#include "platform/sdl/Documents.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Goes to stdout with status 0 for --help, and to stderr after the complaint with status 2 for an
// option that main cannot take.
constexpr const char* kUsage =
    "usage: suzu [--documents DIR] [--frames N] [--report-first-frame]\n"
    "       suzu [--documents DIR] --export-save FILE | --import-save FILE\n"
    "  --documents DIR  the app's documents folder (the saved values); created when missing.\n"
    "                   Default: the per-user folder of PebbleStudio/Suzu.\n"
    "  --frames N       quit (as if the window were closed) after N frames; for measuring.\n"
    "  --report-first-frame  print \"first-frame\" on stdout once the first frame is shown.\n"
    "  --export-save FILE  back up the saved game to FILE (a small text file) and quit; no window.\n"
    "  --import-save FILE  restore the saved game from FILE, made by --export-save or the web page's\n"
    "                   \"Back up\": checks it, says what it replaces, asks, then replaces every value\n"
    "                   at once; no window. Close the game first. Exit status 0 when restored.\n"
    "Environment: SUZU_ASSET_ROOT, the folder holding images/, sounds/ and data/.\n";

using suzu::platform::FolderFiles;

// The reader holds a reference to `files`, not a copy, so it must not be used after that object is
// gone. Both callers keep theirs in a local variable that outlives the call using the reader.
suzu::platform::DocumentReader readerOf(const FolderFiles& files) {
    return [&files](const std::string& name) { return files.readDocument(name); };
}

// Returns the program's exit status: 0 once the backup is written, 1 with the reason on stderr
// when it is not.
int exportSave(const std::filesystem::path& documents, const std::filesystem::path& file) {
    const FolderFiles files(documents, suzu::platform::defaultAssetRoot());
    const std::string text = suzu::platform::exportSavedGame(readerOf(files));
    const suzu::platform::FileWrite written = suzu::platform::writeFileAtomically(file, text);
    if (!written.ok) {
        std::fprintf(stderr, "suzu: cannot write %s: %s\n", file.c_str(), written.problem.c_str());
        return 1;
    }
    std::printf("The saved game in %s is backed up to %s.\n", documents.c_str(), file.c_str());
    return 0;
}

// Reads, checks, asks and only then commits: each return before commitDocuments leaves the
// documents as they were. Declining also gives 1, so a script can take status 0 to mean that the
// saved game was replaced.
int importSave(const std::filesystem::path& documents, const std::filesystem::path& file) {
    const suzu::platform::FileRead backup = suzu::platform::readRegularFile(file, suzu::platform::maxBackupFileBytes);
    if (!backup.ok()) {
        std::fprintf(stderr, "suzu: cannot read %s: %s. Nothing was changed.\n", file.c_str(),
                     backup.status == suzu::platform::ReadStatus::Missing ? "there is no such file"
                                                                          : backup.problem.c_str());
        return 1;
    }
    FolderFiles files(documents, suzu::platform::defaultAssetRoot());
    // The check gets the backup's text, a reader of the present documents and the current time.
    // Its result carries both the summary shown to the user and the writes committed after a yes,
    // so what is announced and what is stored come from the same check.
    const suzu::platform::SavedGameImport check =
        suzu::platform::checkSavedGame(backup.content, readerOf(files), std::time(nullptr));
    if (!check.ok) {
        // The problem is worded to follow "it", as the rest of the sentence.
        std::fprintf(stderr, "suzu: %s cannot be restored: it %s. Nothing was changed.\n", file.c_str(),
                     check.problem.c_str());
        return 1;
    }
    std::printf("Restoring %s replaces the saved game in %s:\n", file.c_str(), documents.c_str());
    for (const std::string& line : check.summary) std::printf("  %s\n", line.c_str());
    std::printf("Replace it? [y/N] ");
    // The prompt ends without a newline, so a buffered stdout could hold it back while fgets
    // already waits for the answer.
    std::fflush(stdout);
    // One short line at the most: anything longer, or no line, is not a yes.
    char line[8] = {};
    // fgets stores at most 7 characters here, enough for "yes" with its line end. A longer line
    // such as "yesterday" is cut to "yesterd", which matches no accepted answer; end of input
    // leaves the answer empty, which counts as no.
    const bool read = std::fgets(line, sizeof line, stdin) != nullptr;
    // Cuts at the first CR or LF, so "y\r\n" becomes "y".
    const std::string answer = read ? std::string(line, std::strcspn(line, "\r\n")) : std::string();
    if (answer != "y" && answer != "Y" && answer != "yes") {
        std::printf("Nothing was changed.\n");
        return 1;
    }
    const suzu::platform::FileWrite committed = files.commitDocuments(check.writes);
    if (!committed.ok) {
        std::fprintf(stderr, "suzu: the saved game could not be replaced (%s). Nothing was changed.\n",
                     committed.problem.c_str());
        return 1;
    }
    std::printf("Restored. The game starts with it next time.\n");
    return 0;
}

}  // namespace

// Options are read in full before anything is opened or created. Exit status 2 means a bad command
// line, 1 a failure or a restore not made.
int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Large buffers (decoded images, copies, voices) are mapped and unmapped as they come and go, so
    // that what a long session frees goes back to the system; glibc would otherwise raise this
    // threshold as such buffers are freed and keep later ones in its heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    suzu::platform::sdl::DesktopOptions options;
    std::filesystem::path exportTo;
    std::filesystem::path importFrom;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // An option that takes a value matches only when another argument follows; as the last
        // word it falls through to the error at the end of the chain.
        if (arg == "--documents" && i + 1 < argc) {
            options.documents = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            const long frames = std::strtol(argv[++i], &end, 10);
            // After ++i, argv[i] is the value itself. "60" passes; "" and "abc" leave `end` at the
            // start, "60x" leaves it on the x, and 0 or a negative number fails the range. A
            // number too big for long comes back as LONG_MAX, which the upper bound rejects.
            if (end == argv[i] || *end != '\0' || frames <= 0 || frames > 1'000'000'000) {
                std::fprintf(stderr, "suzu: --frames wants a whole number of frames, not \"%s\"\n", argv[i]);
                return 2;
            }
            options.frameLimit = frames;
        } else if (arg == "--report-first-frame") {
            // Once either path is set, a second --export-save or --import-save ends in the error
            // below, so one run does one or the other.
            options.reportFirstFrame = true;
        } else if (arg == "--export-save" && i + 1 < argc && exportTo.empty() && importFrom.empty()) {
            exportTo = argv[++i];
        } else if (arg == "--import-save" && i + 1 < argc && exportTo.empty() && importFrom.empty()) {
            importFrom = argv[++i];
        } else {
            std::fprintf(stderr, "suzu: unknown or incomplete option \"%s\"\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    try {
        // Backup and restore finish here, before a backend exists, so no window opens and --frames
        // and --report-first-frame have no effect.
        if (!exportTo.empty() || !importFrom.empty()) {
            const std::filesystem::path documents = suzu::platform::sdl::documentsFolder(options.documents);
            return exportTo.empty() ? importSave(documents, importFrom) : exportSave(documents, exportTo);
        }
        suzu::platform::sdl::DesktopBackend backend(options);
        // The game's objects reach into the engine; they go before the backend does.
        const std::shared_ptr<void> app = suzu::platform::startApp(backend.engine());
        return backend.run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "suzu: %s\n", error.what());
        return 1;
    }
}
