// Saved values under SIGKILL: a child process saves values through the engine and the scene services
// and is killed at random moments; every value must then be the old or the new text, never empty or
// cut, and the next start clears the hidden temporaries a kill leaves. Depends on POSIX fork/kill/mmap,
// the headless simulator, the scene services and the documents layer (removeStaleTemporaries).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "ServicesFixture.h"
#include "platform/files/FolderFiles.h"
#include "soak/SavedKeys.h"
#include "soak/SoakSupport.h"

namespace suzu::soak {
namespace {

// The text saved as write number `serial` of a key: its length changes with the serial (2 to 400
// bytes), so that a cut write can never pass for a whole one.
std::string valueText(std::uint64_t serial) {
    std::string text = std::to_string(serial);
    const std::size_t repeats = 1 + serial * 7919 % 97;
    std::string out;
    for (std::size_t i = 0; i < repeats; ++i) out += text;
    return out.substr(0, 400);
}

// What the child tells the parent through shared memory: per key, the serial of the last save that
// returned, and of the one it began.
struct Ledger {
    std::array<std::atomic<std::uint64_t>, 64> done;
    std::array<std::atomic<std::uint64_t>, 64> begun;
    std::atomic<bool> ready;
};


std::size_t temporariesIn(const fs::path& dir) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.' && name.ends_with(".tmp")) ++count;
    }
    return count;
}

TEST(SavedValuesUnderKills, EveryValueIsTheOldOrTheNewTextAfterAThousandKills) {
    const std::vector<SavedKey> keys = allSavedKeys();
    ASSERT_EQ(keys.size(), 33U);
    const long kills = 1000;
    const std::uint64_t seed = seedsOr({20240611}).front();
    std::printf("kill test: seed %llu, %ld kills\n", static_cast<unsigned long long>(seed), kills);
    std::mt19937_64 random(seed);

    ScratchDir folder("suzu-kills");
    SharedWithChildren<Ledger> ledger;
    for (const SavedKey& key : keys) writeAll(folder.path() / key.key, valueText(0));

    // Saves go through the scene services, the engine and the headless backend's documents layer,
    // as the game's own saves do.
    platform::headless::Simulator sim(test::optionsOn(folder.path()), {}, {});
    sim.launch();
    Services services(sim.engine());
    bindServices(services, {});

    std::uint64_t serial = 0;  // grows over every child, so that each save writes a new text
    long interrupted = 0;      // kills that came between the start and the end of a save
    const auto started = std::chrono::steady_clock::now();
    for (long kill = 0; kill < kills; ++kill) {
        // Each key starts from the write its file was found to hold.
        for (std::size_t k = 0; k < keys.size(); ++k) ledger->begun[k] = ledger->done[k].load();
        ledger->ready = false;
        const std::uint64_t first = serial;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::uint64_t mine = first;
            ledger->ready = true;
            for (std::size_t i = 0;; ++i) {
                const std::size_t k = (i * 13 + static_cast<std::size_t>(first)) % keys.size();
                ++mine;
                ledger->begun[k] = mine;
                if (k % 2 == 0) {
                    services.saveValue(keys[k].key, valueText(mine));
                } else {
                    services.engine.writeDocument(keys[k].key, valueText(mine));
                }
                ledger->done[k] = mine;
            }
        }
        while (!ledger->ready) std::this_thread::yield();
        // From at once to 3 ms: a child saves a value in some microseconds in memory, a few
        // milliseconds on a disk, so kills fall in every phase of a save.
        const timespec pause{0, static_cast<long>(random() % 3'000'000)};
        ::nanosleep(&pause, nullptr);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::uint64_t done = ledger->done[k], begun = ledger->begun[k];
            if (begun != done) ++interrupted;
            const std::string now = readAll(folder.path() / keys[k].key);
            ASSERT_TRUE(now == valueText(done) || now == valueText(begun))
                << keys[k].key << " after kill " << kill << " (seed " << seed << ") holds \"" << now.substr(0, 60)
                << "\" (" << now.size() << " bytes), neither write " << done << " nor " << begun;
            serial = std::max(serial, begun);
            ledger->done[k] = now == valueText(begun) ? begun : done;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("kill test: %ld kills in %.1f s, %ld in the middle of a save, %llu saves, %zu temporaries left\n",
                kills, seconds, interrupted, static_cast<unsigned long long>(serial), temporariesIn(folder.path()));
    EXPECT_GT(interrupted, kills / 4) << "the kills should mostly fall inside saves";

    // The next start (a new backend on the folder) clears what the kills left, and the game reads the
    // values the kills kept.
    sim.kill();
    sim.launch();
    EXPECT_EQ(temporariesIn(folder.path()), 0U);
    Services after(sim.engine());
    bindServices(after, {});
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string read = after.loadValue(keys[k].key);
        EXPECT_TRUE(read == valueText(ledger->done[k]) || read == valueText(ledger->begun[k])) << keys[k].key;
    }
}

// A stale temporary is any plain file ".NAME.tmp"; links, folders, other dot files and the values
// themselves stay.
TEST(StaleTemporaries, OnlyPlainHiddenTemporariesAreRemovedAtStart) {
    ScratchDir folder("suzu-stale");
    const fs::path dir = folder.path();
    writeAll(dir / ".money.data.tmp", "12");
    writeAll(dir / ".exp.data.tmp", "");
    writeAll(dir / "money.data", "40");
    writeAll(dir / ".keep", "mine");
    writeAll(dir / "notes.tmp", "mine");
    writeAll(dir / "target", "mine");
    fs::create_symlink(dir / "target", dir / ".link.data.tmp");
    fs::create_directory(dir / ".folder.data.tmp");

    platform::headless::Simulator sim(test::optionsOn(dir), {}, {});
    sim.launch();
    EXPECT_FALSE(fs::exists(dir / ".money.data.tmp"));
    EXPECT_FALSE(fs::exists(dir / ".exp.data.tmp"));
    EXPECT_EQ(readAll(dir / "money.data"), "40");
    EXPECT_EQ(readAll(dir / ".keep"), "mine");
    EXPECT_EQ(readAll(dir / "notes.tmp"), "mine");
    EXPECT_TRUE(fs::is_symlink(dir / ".link.data.tmp"));
    EXPECT_EQ(readAll(dir / "target"), "mine");
    EXPECT_TRUE(fs::is_directory(dir / ".folder.data.tmp"));
    EXPECT_EQ(platform::removeStaleTemporaries(dir / "no such folder"), 0U);
    EXPECT_TRUE(sim.engine().writeDocument("money.data", "41"));
    EXPECT_EQ(readAll(dir / "money.data"), "41");
}

}  // namespace
}  // namespace suzu::soak
