// The backends' plain-file documents and assets: names that would leave their folder, the size bound,
// atomic writes that leave no temporary, a stale temporary that is no file, and the engine's
// forwarding of reads, writes and log lines. Depends on files/FolderFiles and the headless backend.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ServicesFixture.h"
#include "platform/Files.h"
#include "platform/files/FolderFiles.h"
#include "platform/headless/TempDir.h"
#include "support/Headless.h"

namespace suzu::platform {
namespace {

namespace fs = std::filesystem;

// Documents and assets are sibling folders inside one temporary folder, with outside.data beside
// them, so a name that climbs one level out of either would reach a real file.
class FolderFilesTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(docs());
        fs::create_directories(assets() / "data" / "lines");
        test::writeFile(temp.path() / "outside.data", "secret");
        test::writeFile(assets() / "data" / "lines" / "english.json", "{}");
    }
    fs::path docs() const { return temp.path() / "docs"; }
    fs::path assets() const { return temp.path() / "assets"; }

    // temp must stay declared before files: members are initialised in that order, and docs() and
    // assets() read temp.path() to build files. The folders themselves appear only later, in
    // SetUp.
    headless::TempDir temp{"suzu-folder-files"};
    FolderFiles files{docs(), assets()};
};

TEST_F(FolderFilesTest, NamesThatLeaveTheDocumentsFolderAreRefused) {
    // A document name is a single plain file name, so even "sub/money.data" is refused. The status
    // is Damaged and not Missing although some of these files do not exist: the name itself is
    // rejected.
    for (const char* name : {"", ".", "..", "../outside.data", "sub/money.data", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.readDocument(name).status, ReadStatus::Damaged);
        EXPECT_FALSE(files.writeDocument(name, "1").ok);
    }
    EXPECT_EQ(test::readFile(temp.path() / "outside.data"), "secret");
    // Unlike documents, assets may lie in subfolders, as the english.json read below shows; only
    // leaving the root is refused. "data/../../outside.data" goes into data, back to assets and
    // then up to the folder holding outside.data.
    for (const char* path : {"../docs/x", "/etc/passwd", "data/../../outside.data", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(files.readAsset(path).status, ReadStatus::Damaged);
    }
    EXPECT_EQ(files.readAsset("data/lines/english.json").content, "{}");
    EXPECT_EQ(files.readAsset("data/lines/korean.json").status, ReadStatus::Missing);
}

TEST_F(FolderFilesTest, DocumentsUpToTheBoundReadWholeAndLongerOnesAreDamaged) {
    // The bound is inclusive: exactly maxDocumentBytes reads back whole, and one byte more is
    // Damaged with empty content instead of a shortened text.
    const std::string full(maxDocumentBytes, '9');
    ASSERT_TRUE(files.writeDocument("a.data", full).ok);
    EXPECT_EQ(files.readDocument("a.data").content, full);
    // Written straight to disk, because writeDocument refuses this length and could not set up the
    // case.
    test::writeFile(docs() / "b.data", full + "9");
    const FileRead longer = files.readDocument("b.data");
    EXPECT_EQ(longer.status, ReadStatus::Damaged);
    EXPECT_TRUE(longer.content.empty());
    EXPECT_FALSE(files.writeDocument("c.data", full + "9").ok) << "what could not be read back is not written";
}

TEST_F(FolderFilesTest, WritesLeaveNoTemporaryAndGetPastAStaleOneThatIsNoFile) {
    ASSERT_EQ(::mkfifo((docs() / ".money.data.tmp").c_str(), 0644), 0);  // would block an open for writing
    ASSERT_TRUE(files.writeDocument("money.data", "120").ok);
    // The second write has to replace an existing document, so the folder must end with the one
    // file holding 130.
    ASSERT_TRUE(files.writeDocument("money.data", "130").ok);
    EXPECT_EQ(test::folderContents(docs()), (std::map<std::string, std::string>{{"money.data", "130"}}));
    // symlink_status looks at the entry itself without opening it or following a link, so a
    // leftover of whatever kind under that name would be found.
    EXPECT_FALSE(fs::exists(fs::symlink_status(docs() / ".money.data.tmp")));
}

// A failed save is logged once per run of failures of that document, and a successful save ends
// the run. Here the write of "1" logs, "2" stays silent, "3" succeeds and "4" logs again, which
// gives the two lines counted below.
TEST(EngineFiles, EngineForwardsDocumentsAssetsAndLogLinesToTheBackend) {
    headless::SimOptions options;
    options.faults.writes = {"locked.data"};
    test::HeadlessApp app({}, options);
    Engine& engine = app.engine();
    EXPECT_EQ(engine.readDocument("money.data").status, ReadStatus::Missing);
    EXPECT_TRUE(engine.writeDocument("money.data", "5"));
    EXPECT_EQ(engine.readDocument("money.data").content, "5");
    EXPECT_FALSE(engine.writeDocument("locked.data", "1"));
    EXPECT_FALSE(engine.writeDocument("locked.data", "2"));
    // The faults can be changed while the app runs, and the next write already follows them.
    app.backend().faults().writes.clear();
    EXPECT_TRUE(engine.writeDocument("locked.data", "3"));
    app.backend().faults().writes = {"locked.data"};
    EXPECT_FALSE(engine.writeDocument("locked.data", "4"));  // failing again after a success: logged again
    engine.log("hello");
    const auto& lines = app.backend().logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("cannot save locked.data") == 0; }),
              2);
    EXPECT_EQ(lines.back(), "hello");
    EXPECT_TRUE(engine.readAsset("data/lines/english.json").ok()) << "the asset root of the backend";
}

}  // namespace
}  // namespace suzu::platform
