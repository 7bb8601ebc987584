// `suzu`, the desktop program: the game in a real window.
// Depends on the desktop backend and the game's startApp.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/sdl/DesktopBackend.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr const char* kUsage =
    "usage: suzu [--documents DIR] [--frames N] [--report-first-frame]\n"
    "  --documents DIR  the app's documents folder (the saved values); created when missing.\n"
    "                   Default: the per-user folder of PebbleStudio/Suzu.\n"
    "  --frames N       quit (as if the window were closed) after N frames; for measuring.\n"
    "  --report-first-frame  print \"first-frame\" on stdout once the first frame is shown.\n"
    "Environment: SUZU_ASSET_ROOT, the folder holding images/, sounds/ and data/.\n";

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Large buffers (decoded images, copies, voices) are mapped and unmapped as they come and go, so
    // that what a long session frees goes back to the system; glibc would otherwise raise this
    // threshold as such buffers are freed and keep later ones in its heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    suzu::platform::sdl::DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--documents" && i + 1 < argc) {
            options.documents = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            const long frames = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || frames <= 0 || frames > 1'000'000'000) {
                std::fprintf(stderr, "suzu: --frames wants a whole number of frames, not \"%s\"\n", argv[i]);
                return 2;
            }
            options.frameLimit = frames;
        } else if (arg == "--report-first-frame") {
            options.reportFirstFrame = true;
        } else {
            std::fprintf(stderr, "suzu: unknown or incomplete option \"%s\"\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    try {
        suzu::platform::sdl::DesktopBackend backend(options);
        // The game's objects reach into the engine; they go before the backend does.
        const std::shared_ptr<void> app = suzu::platform::startApp(backend.engine());
        return backend.run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "suzu: %s\n", error.what());
        return 1;
    }
}
