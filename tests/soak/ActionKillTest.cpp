// The kill sweep: every action that spends or gives (each menu action, the coin credit, suspend, exit,
// the decay run) is run in a child process that is killed at each step that changes the documents
// folder and at random moments; after a relaunch the saved files are those before the action or those
// after it, never a mix, and played on (the shop opened, the transaction delivered again) nothing is
// credited or sold twice. Depends on POSIX fork/kill/mmap, the simulator's commands (Player) and the
// documents layer (FolderFiles, which replays or drops the journal at a start).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/files/FolderFiles.h"
#include "soak/Plays.h"
#include "soak/SoakSupport.h"

namespace suzu::soak {
namespace {

using Files = std::map<std::string, std::string>;

constexpr std::int64_t kClock = 1'700'000'000;

struct ActionRow {
    const char* name;
    Files saved;                    // besides "language.data": english, so that no chooser comes first
    std::vector<const char*> setup;  // brings the game to the moment before the action
    std::vector<const char*> action;
    // Played on after the relaunch, each line only where it can be carried out; then the keys of
    // `ledger` must hold what they hold after the action done once.
    std::vector<const char*> playOn;
    std::vector<const char*> ledger;
};

const std::string kNow = std::to_string(kClock);
const std::string kLetter = "loveLetterQuantity.data";

// Every spending or giving action of the game, with the state it starts from.
const std::vector<ActionRow>& actionRows() {
    static const std::vector<ActionRow> rows = {
        {"date at the cake shop (coins, unlock, energy)",
         {{"money.data", "40"}, {"energy.data", "80"}},
         {"tap dateButton", "wait 500ms"},
         {"tap place:cakeshop"}, {}, {}},
        {"date in the classroom (coins again, energy)",
         {{"money.data", "0"}, {"energy.data", "50"}},
         {"tap dateButton", "wait 500ms"},
         {"tap place:classroom"}, {}, {}},
        {"gift bought (coins, quantity)",
         {{"money.data", "100"}},
         {"tap giftButton", "wait 500ms", "tap gift:cocktail:buy"},
         {"answer 2"}, {}, {}},
        {"gift given (quantity, mood, experience)",
         {{kLetter, "2"}, {"moodLevel.data", "50"}, {"exp.data", "400"}},
         {"tap giftButton", "wait 500ms"},
         {"tap gift:loveLetter:use"}, {}, {}},
        {"energy drink given (quantity, energy)",
         {{"energyDrinkQuantity.data", "1"}, {"energy.data", "20"}},
         {"tap giftButton", "wait 500ms"},
         {"tap gift:energyDrink:use"}, {}, {}},
        {"rate-us reward (drinks, flag)",
         {{"energyDrinkQuantity.data", "1"}},
         {"tap giftButton", "wait 500ms", "tap rateUsButton"},
         {"answer 1"},
         {"tap giftButton", "wait 500ms", "tap rateUsButton", "answer 1"},
         {"energyDrinkQuantity.data", "RateUS.data"}},
        {"cake made (cake, time, checkpoint)",
         {{"cakeReady.data", "1"}},
         {"tap cakeButton", "wait 500ms"},
         {"tap cake:6:make"}, {}, {}},
        {"cake finished with a note (note, time, checkpoint)",
         {{"cakeInMade.data", "6"}, {"remainTime.data", "43200"}, {"absoluteSuspendStartTime.data", kNow}},
         {"tap cakeButton", "wait 500ms"},
         {"tap cake:6:instant"}, {}, {}},
        {"cake cancelled",
         {{"cakeInMade.data", "6"}, {"remainTime.data", "43200"}, {"absoluteSuspendStartTime.data", kNow}},
         {"tap cakeButton", "wait 500ms"},
         {"tap cake:6:cancel"}, {}, {}},
        {"cake completed by the tick",
         {{"cakeInMade.data", "1"}, {"remainTime.data", "1"}, {"absoluteSuspendStartTime.data", kNow}},
         {"tap cakeButton", "wait 500ms"},
         {"wait 1s"}, {}, {}},
        {"cake sold (coins, oven, ready flag)",
         {{"cakeInMade.data", "1"}, {"cakeReady.data", "1"}, {"money.data", "40"}},
         {"tap cakeButton", "wait 500ms"},
         {"tap cake:1:sell"},
         {"tap cakeButton", "wait 500ms", "tap cake:1:sell"},
         {"money.data", "cakeInMade.data", "cakeReady.data"}},
        {"coin pack 6 credited (premium coins, coins, id)",
         {{"money.data", "40"}, {"bigMoney.data", "3"}},
         {"tap giftButton", "wait 500ms", "tap coinShopButton", "wait 500ms", "tap shop:buy:6"},
         {"purchase purchased suzu.millionaire sweep-6"},
         {"tap giftButton", "wait 500ms", "tap coinShopButton", "wait 500ms",
          "purchase purchased suzu.millionaire sweep-6"},
         {"money.data", "bigMoney.data"}},
        {"coin pack 1 credited (coins, id)",
         {{"money.data", "40"}},
         {"tap giftButton", "wait 500ms", "tap coinShopButton", "wait 500ms", "tap shop:buy:1"},
         {"purchase purchased suzu.packof300coins sweep-1"},
         {"tap giftButton", "wait 500ms", "tap coinShopButton", "wait 500ms",
          "purchase purchased suzu.packof300coins sweep-1"},
         {"money.data"}},
        {"quiz answered right (mood, experience)",
         {{"moodLevel.data", "50"}, {"exp.data", "400"}},
         {"tap dateButton", "wait 500ms", "tap place:classroom", "wait 1500ms"},
         {"tap correctAnswerButton"}, {}, {}},
        {"quiz answered wrong (mood, experience)",
         {{"moodLevel.data", "50"}, {"exp.data", "400"}},
         {"tap dateButton", "wait 500ms", "tap place:classroom", "wait 1500ms"},
         {"tap wrongAnswerButtonA"}, {}, {}},
        {"suspend while a cake bakes (stats, both checkpoints, time)",
         {{"moodLevel.data", "80"}},
         {"tap cakeButton", "wait 500ms", "tap cake:6:make", "wait 10s"},
         {"suspend"}, {}, {}},
        {"exit while a cake bakes (stats, both checkpoints, time)",
         {{"moodLevel.data", "80"}},
         {"tap cakeButton", "wait 500ms", "tap cake:6:make", "wait 10s"},
         {"exit"}, {}, {}},
        {"the 30-second decay run (stats, checkpoint)", {{"moodLevel.data", "80"}}, {"wait 20s"}, {"wait 10s"}, {}, {}},
    };
    return rows;
}

// The saved files a relaunch reads: every plain file of the folder but the saving layer's own hidden ones.
Files savedFiles(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.front() != '.' && entry.is_regular_file()) files[name] = readAll(entry.path());
    }
    return files;
}

void restore(const fs::path& folder, const Files& files) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    for (const auto& [name, content] : files) writeAll(folder / name, content);
}

// What the next start sees: the documents layer replays or drops the journal when it is made.
Files afterRelaunch(const fs::path& folder) {
    const platform::FolderFiles files(folder, platform::defaultAssetRoot());
    return savedFiles(folder);
}

// What a child reports: how many steps changed the folder (the run that is not killed).
struct Shared {
    std::atomic<long> steps;
};


// The action in a child: killed before step `killAt` (never when negative); the parent's game, in
// memory and on disk, stays as it was for the next trial. `randomKillNs` > 0: the parent kills it
// that long after the fork instead. Returns whether the child was killed.
bool runChild(Player& player, const ActionRow& row, long killAt, long randomKillNs, SharedWithChildren<Shared>& shared) {
    shared->steps = 0;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        long steps = 0;
        player.sim().backend().setStepProbe([&steps, killAt] {
            if (steps++ == killAt) ::kill(::getpid(), SIGKILL);
        });
        try {
            for (const char* line : row.action) player.run(line);
        } catch (...) {
            ::_exit(3);
        }
        shared->steps = steps;
        ::_exit(0);
    }
    if (randomKillNs > 0) {
        const timespec pause{randomKillNs / 1'000'000'000, randomKillNs % 1'000'000'000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) throw std::runtime_error("the action could not be carried out");
    return WIFSIGNALED(status);
}

// The ledger keys after playing on from the files of a relaunch.
Files playOn(const fs::path& folder, const ActionRow& row) {
    Files kept;
    if (row.playOn.empty()) return kept;
    {
        Player player(folder, kClock + 100);
        settle(player);
        for (const char* line : row.playOn) player.attempt(line);
        player.run("exit");
    }
    const Files files = savedFiles(folder);
    for (const char* key : row.ledger) kept[key] = files.count(key) != 0 ? files.at(key) : "(missing)";
    return kept;
}

std::string describe(const Files& files) {
    std::string out;
    for (const auto& [name, content] : files) out += " " + name + "=" + content.substr(0, 40);
    return out;
}

TEST(KillSweep, EveryActionIsSavedWholeOrNotAtAllAndNothingDoublesWhenPlayedOn) {
    const std::uint64_t seed = seedsOr({20270102}).front();
    const long randomKillsPerAction = scaled(40, 8);
    std::printf("kill sweep: seed %llu, %ld random kills an action\n", static_cast<unsigned long long>(seed),
                randomKillsPerAction);
    std::mt19937_64 random(seed);
    SharedWithChildren<Shared> shared;
    long killPoints = 0, randomKills = 0, randomInside = 0, unbalanced = 0, playedOn = 0;

    for (const ActionRow& row : actionRows()) {
        SCOPED_TRACE(row.name);
        ScratchDir folder("suzu-sweep");
        writeAll(folder.path() / "language.data", "english");
        for (const auto& [name, content] : row.saved) writeAll(folder.path() / name, content);
        Player player(folder.path(), kClock);
        settle(player);
        for (const char* line : row.setup) player.run(line);
        const Files before = savedFiles(folder.path());

        // The run that is not killed: the files after the action, its steps, and the ledger played on.
        const auto started = std::chrono::steady_clock::now();
        ASSERT_FALSE(runChild(player, row, -1, 0, shared));
        const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started);
        const long steps = shared->steps;
        const Files after = savedFiles(folder.path());
        ASSERT_NE(before, after) << "the action saved nothing";
        ASSERT_EQ(afterRelaunch(folder.path()), after);
        // Played on, the ledger keys hold what the action once done leaves: from the files after it
        // nothing is credited, sold or given again.
        Files ledger;
        for (const char* key : row.ledger) ledger[key] = after.count(key) != 0 ? after.at(key) : "(missing)";
        EXPECT_EQ(playOn(folder.path(), row), ledger) << "played on after the action that was not killed";

        const auto check = [&](const char* how, long which) {
            const Files now = afterRelaunch(folder.path());
            if (now != before && now != after) {
                ++unbalanced;
                ADD_FAILURE() << how << " " << which << ": a mix of before and after:\n now:   " << describe(now)
                              << "\n before:" << describe(before) << "\n after: " << describe(after);
                return;
            }
            if (!row.playOn.empty()) {
                ++playedOn;
                const Files played = playOn(folder.path(), row);
                if (played != ledger) {
                    ++unbalanced;
                    ADD_FAILURE() << how << " " << which << ", played on:" << describe(played)
                                  << "\n once:" << describe(ledger);
                }
            }
        };
        for (long k = 0; k < steps; ++k) {
            restore(folder.path(), before);
            EXPECT_TRUE(runChild(player, row, k, 0, shared)) << "step " << k << " of " << steps;
            ++killPoints;
            check("kill before step", k);
        }
        // Random moments: from the fork to as long as the whole action took.
        const long span = std::max<long>(took.count(), 100'000);
        for (long i = 0; i < randomKillsPerAction; ++i) {
            restore(folder.path(), before);
            const long at = 1 + static_cast<long>(random() % static_cast<std::uint64_t>(span));
            if (runChild(player, row, -1, at, shared)) ++randomInside;
            ++randomKills;
            check("random kill", i);
        }
        restore(folder.path(), before);
    }
    std::printf("kill sweep: %zu actions, %ld kill points tried, %ld random kills tried (%ld before the action "
                "ended), %ld relaunches played on, unbalanced: %ld\n",
                actionRows().size(), killPoints, randomKills, randomInside, playedOn, unbalanced);
    EXPECT_EQ(unbalanced, 0);
}

}  // namespace
}  // namespace suzu::soak
