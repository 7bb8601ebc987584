// The backup commands of the two programs, run as a player runs them: `suzu --export-save/--import-save`
// (answers on standard input, exit status, nothing changed when refused or declined) and suzu-sim's
// `export` and `import` commands with their events. Depends on the suzu and suzu-sim programs
// (SUZU_BIN, SUZU_SIM), SimRun.h and ServicesFixture.h's file helpers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ServicesFixture.h"
#include "platform/headless/TempDir.h"
#include "support/SimRun.h"

#if defined(SUZU_BIN) && defined(SUZU_SIM)

namespace suzu {
namespace {

using platform::headless::TempDir;
using test::folderContents;
using test::readFile;
using test::runSim;
using test::writeFile;

// A status of -1 means the pipe could not be opened or the shell did not exit normally. It equals
// none of the 0, 1 and 2 the tests expect, so such a run cannot pass for a refusal.
struct ProgramRun {
    int status = -1;
    std::string out;  // standard output and error together
};

// Single quotes keep the shell from splitting or expanding a path. The text itself must hold no
// single quote, which would end the quoting early.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// `suzu ARGS`, with `answer` on its standard input.
ProgramRun desktop(const std::string& args, const std::string& answer, const std::filesystem::path& scratch) {
    // Each call overwrites the same answer file, so calls sharing a scratch folder must run one
    // after another. An empty answer makes an empty file, and the program meets the end of its
    // input at once.
    const std::filesystem::path input = scratch / "answer";
    writeFile(input, answer);
    // The arguments go to the shell as they are, so callers quote the paths in them.
    const std::string command = std::string(SUZU_BIN) + " " + args + " < " + quoted(input.string()) + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    // The character stays an int until it is compared, because a char could not tell EOF from a
    // byte of the UTF-8 output. Reading to the end before pclose lets the program write everything
    // without blocking on a full pipe.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) run.out += static_cast<char>(c);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code, and has to be unpacked. A failed pclose
    // returns -1, which does not count as a normal exit and so gives -1 here too.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The english, 777 and 2 saved here are the values the import tests look for later, so change them
// together.
const char* kPlay =
    "tap language:english\nwait 200ms\nanswer 1\ncall saveMoney 777\ncall saveQuantity mugQuantity 2\nwait 31s\nexit\n";

// Every test starts from a game played in the simulator and exported by the desktop program. The
// target folder is left for the test to fill, so each one decides what an import would replace.
class SavedGamePrograms : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(runSim(source(), kPlay).status, 0);
        const ProgramRun exported = desktop("--documents " + quoted(source().string()) + " --export-save " + quoted(backup().string()), "",
                                     scratch_.path());
        ASSERT_EQ(exported.status, 0) << exported.out;
        // Checked here because the tests read the backup with value_or(""), which would turn a
        // missing file into an empty one.
        ASSERT_TRUE(readFile(backup()).has_value());
    }
    std::filesystem::path source() const { return scratch_.path() / "source"; }
    std::filesystem::path target() const { return scratch_.path() / "target"; }
    std::filesystem::path backup() const { return scratch_.path() / "backup.txt"; }
    const std::filesystem::path& scratch() const { return scratch_.path(); }
    ProgramRun importInto(const std::filesystem::path& file, const std::string& answer) const {
        return desktop("--documents " + quoted(target().string()) + " --import-save " + quoted(file.string()), answer,
                       scratch_.path());
    }

private:
    // The answer file, the backup and the damaged files lie beside the target folder, not in it,
    // so comparing the target's contents sees only what the programs did there.
    TempDir scratch_{"suzu-backup-programs"};
};

TEST_F(SavedGamePrograms, TheDesktopAsksAndReplacesEveryValueOnlyOnYes) {
    // This game differs from the backup in language, coins and mugs, so a partial import would
    // show.
    ASSERT_EQ(runSim(target(), "tap language:korean\nwait 200ms\nanswer 1\nexit\n").status, 0);
    const auto before = folderContents(target());
    for (const char* answer : {"n\n", "\n", ""}) {  // no, just Enter, and standard input at its end
        const ProgramRun declined = importInto(backup(), answer);
        EXPECT_EQ(declined.status, 1) << declined.out;
        EXPECT_NE(declined.out.find("Coins: 100 and 3 premium \u2192 777 and 3 premium"), std::string::npos) << declined.out;
        EXPECT_NE(declined.out.find("Gifts: 0 \u2192 2 (Mug 2)"), std::string::npos) << declined.out;
        // Question and outcome share one line because the answer comes from a file, and no typed
        // Enter is echoed between them.
        EXPECT_NE(declined.out.find("Replace it? [y/N] Nothing was changed."), std::string::npos) << declined.out;
        EXPECT_EQ(folderContents(target()), before) << answer;
    }
    const ProgramRun accepted = importInto(backup(), "y\n");
    EXPECT_EQ(accepted.status, 0) << accepted.out;
    EXPECT_NE(accepted.out.find("Restored."), std::string::npos) << accepted.out;
    EXPECT_EQ(readFile(target() / "language.data"), "english");
    EXPECT_EQ(readFile(target() / "money.data"), "777");
    EXPECT_EQ(readFile(target() / "mugQuantity.data"), "2");
}

TEST_F(SavedGamePrograms, TheDesktopRefusesWhatFailsACheckAndChangesNothing) {
    ASSERT_EQ(runSim(target(), "exit\n").status, 0);
    const auto before = folderContents(target());
    const std::string good = readFile(backup()).value_or("");
    struct Case {
        const char* name;
        std::string content;  // written to the file; "(folder)" makes a folder of that name
        const char* says;
    };
    // The checksum case drops the last three characters and adds three others, so the length stays
    // right and only the content is wrong.
    const Case cases[] = {
        {"cut.txt", good.substr(0, good.size() / 3), "cannot be restored: it is cut short"},
        {"checksum.txt", good.substr(0, good.size() - 3) + "00\n", "checksum does not match"},
        {"huge.txt", std::string(100000, 'x'), "longer than"},
        {"missing.txt", "", "there is no such file"},
        {"folder.txt", "(folder)", "a folder"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = scratch() / c.name;
        if (c.content == "(folder)") {
            std::filesystem::create_directory(file);
        } else if (std::string(c.name) != "missing.txt") {
            // The missing file is told by its name, not by its empty content, and is never
            // created.
            writeFile(file, c.content);
        }
        // The answer is yes, so an unchanged folder shows that the check itself stopped the import
        // and not a declined question.
        const ProgramRun refused = importInto(file, "y\n");
        EXPECT_EQ(refused.status, 1) << c.name;
        EXPECT_NE(refused.out.find(c.says), std::string::npos) << c.name << ": " << refused.out;
        EXPECT_NE(refused.out.find("Nothing was changed."), std::string::npos) << refused.out;
        EXPECT_EQ(refused.out.find("Replace it?"), std::string::npos) << "no question for " << c.name;
        EXPECT_EQ(folderContents(target()), before) << c.name;
    }
}

TEST_F(SavedGamePrograms, TheDesktopSaysWhatItCannotDoAndHelpNamesBothCommands) {
    const ProgramRun nowhere = desktop("--documents " + quoted(source().string()) + " --export-save " +
                                    quoted((scratch() / "no-such-folder" / "b.txt").string()),
                                "", scratch());
    EXPECT_EQ(nowhere.status, 1) << nowhere.out;
    EXPECT_NE(nowhere.out.find("cannot write"), std::string::npos) << nowhere.out;
    // Asking for both commands at once is a usage error and exits with 2, while a command that was
    // tried and failed exits with 1.
    const ProgramRun both = desktop("--export-save a.txt --import-save b.txt", "", scratch());
    EXPECT_EQ(both.status, 2) << both.out;
    const ProgramRun help = desktop("--help", "", scratch());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--export-save FILE"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--import-save FILE"), std::string::npos) << help.out;
}

// The simulator reads the desktop's file, reports what it replaced and starts the run again; a
// damaged one is reported and the script goes on.
TEST_F(SavedGamePrograms, TheSimulatorImportsTheDesktopsFileAndReportsEachOutcome) {
    const std::filesystem::path cut = scratch() / "cut.txt";
    writeFile(cut, readFile(backup()).value_or("").substr(0, 200));
    const std::filesystem::path again = scratch() / "again.txt";
    // The damaged file comes first, so the second import also shows that the script went on after
    // a refusal.
    const test::SimRun run = runSim(target(), "import " + cut.string() + "\nimport " + backup().string() +
                                                  "\nexport " + again.string() + "\nstate\n");
    ASSERT_EQ(run.status, 0);
    const auto imports = run.of("import");
    ASSERT_EQ(imports.size(), 2U);
    EXPECT_FALSE(imports[0]["restored"].get<bool>());
    EXPECT_NE(imports[0]["problem"].get<std::string>().find("cut short"), std::string::npos) << imports[0].dump();
    EXPECT_TRUE(imports[1]["restored"].get<bool>()) << imports[1].dump();
    EXPECT_EQ(imports[1]["replaced"][0], "Coins: 100 and 3 premium \u2192 777 and 3 premium");
    std::vector<std::string> lifecycle;
    for (const auto& e : run.of("lifecycle")) lifecycle.push_back(e["name"].get<std::string>());
    // The first start is the run's own. The refused import adds nothing, and the good one adds an
    // exit and a second start.
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"start", "exit", "start"})) << "only the good one restarted the run";
    // The state is asked for after the restart, so 777 on screen shows that the new run loaded the
    // imported coins.
    EXPECT_EQ(run.of("state").at(0)["texts"]["moneyText"], "777");
    EXPECT_EQ(run.of("export").size(), 1U);
    EXPECT_TRUE(readFile(again).has_value());

    // Unlike a refused import, which leaves the simulator's status at 0, a failed export ends with
    // 2 and an error event.
    const test::SimRun broken = runSim(target(), "export " + (scratch() / "no-such-folder" / "x.txt").string() + "\n");
    EXPECT_EQ(broken.status, 2) << "an export that cannot be written is an error";
    ASSERT_EQ(broken.of("error").size(), 1U);
    EXPECT_NE(broken.of("error")[0]["message"].get<std::string>().find("export: cannot write"), std::string::npos);
}

}  // namespace
}  // namespace suzu

#endif
