// Saved values that are not plain readable files: a pipe, a link to a device, a file that cannot be
// read, a folder; and writes that fail. The game must start, use the key's default, keep what is
// there until it saves the key, and log the trouble once. Depends on the game, the headless backend's
// document faults and POSIX (mkfifo, symlink).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "ServicesFixture.h"
#include "game/Game.h"
#include "platform/headless/TempDir.h"
#include "support/Headless.h"

namespace suzu {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// The game's first run on a documents folder prepared by `prepare`, with some documents failing.
class FaultyGame {
public:
    explicit FaultyGame(const std::function<void(const fs::path&)>& prepare,
                        platform::headless::DocumentFaults faults = {})
        : folder_("suzu-saved-faults") {
        writeFile(dir() / "language.data", "english");  // no language chooser: the scene starts at once
        prepare(dir());
        platform::headless::SimOptions options;
        options.documents = dir();
        options.faults = std::move(faults);
        app_ = std::make_unique<test::HeadlessApp>(test::startGameInto(game_), options);
    }
    ~FaultyGame() { app_.reset(); }  // the app goes before its documents folder
    FaultyGame(const FaultyGame&) = delete;
    FaultyGame& operator=(const FaultyGame&) = delete;

    test::HeadlessApp& app() { return *app_; }
    Services& services() { return game_->services; }
    const fs::path& dir() const { return folder_.path(); }
    // Log lines that mention `text`.
    long logged(const std::string& text) const {
        const auto& lines = app_->backend().logLines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    platform::headless::TempDir folder_;
    Game* game_ = nullptr;
    std::unique_ptr<test::HeadlessApp> app_;
};

bool isFifo(const fs::path& path) { return fs::is_fifo(fs::symlink_status(path)); }

TEST(SavedFaults, PipeInPlaceOfAValueNeitherHangsStartUpNorIsReplacedByTheDefault) {
    FaultyGame f([](const fs::path& dir) { ASSERT_EQ(::mkfifo((dir / "money.data").c_str(), 0644), 0); });
    f.app().wait(1000);
    EXPECT_EQ(f.services().loadMoney(), "100");
    EXPECT_TRUE(isFifo(f.dir() / "money.data")) << "a read never replaces what is there";
    EXPECT_GE(f.logged("money.data"), 1);
    f.services().saveMoney(140);  // a save puts a plain file in its place
    EXPECT_EQ(readFile(f.dir() / "money.data"), "140");
    EXPECT_EQ(f.services().loadMoney(), "140");
}

TEST(SavedFaults, LinkToAnEndlessDeviceReadsAsDamagedNotUntilMemoryRunsOut) {
    // Read by the menu panel that start-up makes; saved only by the cake shop.
    FaultyGame f([](const fs::path& dir) { fs::create_symlink("/dev/zero", dir / "cakeInMade.data"); });
    EXPECT_EQ(f.services().loadCakeInMade(), "0");
    EXPECT_TRUE(fs::is_symlink(f.dir() / "cakeInMade.data"));
    EXPECT_GE(f.logged("cakeInMade.data"), 2) << "start-up and this read";
}

TEST(SavedFaults, OverlongFileReadsAsDamagedAndKeepsItsContent) {
    const std::string huge(64 * 1024, '7');
    FaultyGame f([&](const fs::path& dir) { writeFile(dir / "bigMoney.data", huge); });
    EXPECT_EQ(f.services().loadValue("bigMoney.data"), "3");
    EXPECT_EQ(readFile(f.dir() / "bigMoney.data"), huge);
}

// A passing read error (a locked file, an input/output error) must not cost the player the value:
// the run uses the default, the file keeps 77 for the next run.
TEST(SavedFaults, UnreadableValueKeepsItsContentInsteadOfTakingTheDefaultForGood) {
    {
        platform::headless::DocumentFaults faults;
        faults.reads = {"money.data"};
        FaultyGame f([](const fs::path& dir) { writeFile(dir / "money.data", "77"); }, faults);
        EXPECT_EQ(f.services().loadMoney(), "100");
        f.app().sim().suspend();  // saves the stats, not the money
        EXPECT_EQ(readFile(f.dir() / "money.data"), "77");
        EXPECT_GE(f.logged("money.data"), 1);
    }
    if (::geteuid() != 0) {  // permissions stop no read of the superuser
        FaultyGame f([](const fs::path& dir) {
            writeFile(dir / "money.data", "77");
            fs::permissions(dir / "money.data", fs::perms::none);
        });
        EXPECT_EQ(f.services().loadMoney(), "100");
        fs::permissions(f.dir() / "money.data", fs::perms::owner_read);
        EXPECT_EQ(readFile(f.dir() / "money.data"), "77");
    }
}

TEST(SavedFaults, EmptyFolderInPlaceOfAValueIsReplacedByTheNextSave) {
    FaultyGame f([](const fs::path& dir) { fs::create_directory(dir / "money.data"); });
    EXPECT_EQ(f.services().loadMoney(), "100");
    f.services().saveMoney(150);
    EXPECT_EQ(readFile(f.dir() / "money.data"), "150");
    EXPECT_EQ(f.services().loadMoney(), "150");
    EXPECT_EQ(f.logged("cannot save"), 0);
}

TEST(SavedFaults, FolderWithFilesInPlaceOfAValueIsLeftAloneAndLoggedOnce) {
    FaultyGame f([](const fs::path& dir) {
        fs::create_directory(dir / "money.data");
        writeFile(dir / "money.data" / "keep.txt", "mine");
    });
    EXPECT_EQ(f.services().loadMoney(), "100");
    f.services().saveMoney(150);
    f.services().saveMoney(160);
    EXPECT_EQ(readFile(f.dir() / "money.data" / "keep.txt"), "mine");
    EXPECT_EQ(f.logged("cannot save money.data"), 1);
    EXPECT_EQ(f.services().loadMoney(), "100");
}

// A failed write is ignored: no alert, no stop, the run goes on with the values it holds.
TEST(SavedFaults, FailedWritesAreIgnoredAndLoggedOncePerValue) {
    platform::headless::DocumentFaults faults;
    faults.writes = {"*"};
    FaultyGame f([](const fs::path&) {}, faults);
    f.app().tap(160, 200);  // a stroke: she speaks and gains mood
    f.app().wait(31000);    // a decay run saves the stats
    f.app().sim().suspend();
    f.app().sim().resume();
    f.app().sim().suspend();  // the stats again
    EXPECT_TRUE(f.app().events("alert").empty());
    EXPECT_TRUE(f.app().sim().running());
    EXPECT_EQ(f.logged("cannot save moodLevel.data"), 1);
    EXPECT_FALSE(fs::exists(f.dir() / "moodLevel.data"));
    EXPECT_EQ(f.services().loadValue("moodLevel.data"), "5") << "reads still answer the default";
}

// The simulator's state report reads the folder with the same bound: a pipe there cannot stall it.
TEST(SavedFaults, StateReportSkipsWhatIsNoPlainFile) {
    FaultyGame f([](const fs::path& dir) {
        ASSERT_EQ(::mkfifo((dir / "cakeReady.data").c_str(), 0644), 0);
        fs::create_directory(dir / "remainTime.data");
    });
    const auto state = f.app().state();
    EXPECT_FALSE(state["saved"].contains("cakeReady.data"));
    EXPECT_FALSE(state["saved"].contains("remainTime.data"));
    EXPECT_EQ(state["saved"]["language.data"], "english");
}

}  // namespace
}  // namespace suzu
