// The saved game as one backup file: a table of damaged backups that change nothing and say why, the
// round trip through the simulator's export and import (the desktop's files), what an export makes of
// damaged values, the summary before a restore, and an import while the game runs.
// Depends on SavedGame, the simulator (HeadlessApp) and the game's startApp.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/Engine.h"
#include "platform/files/FolderFiles.h"
#include "platform/headless/TempDir.h"
#include "state/SavedGame.h"
#include "support/CaseName.h"
#include "support/Headless.h"

namespace suzu {
namespace {

using platform::headless::TempDir;
using test::folderContents;
using test::HeadlessApp;
using test::readFile;
using test::writeFile;

constexpr std::int64_t kClock = 1'767'225'600;  // 2026-01-01 00:00:00 UTC

// The clock of a second device starts later than the first's last save, as a restore does.
platform::headless::SimOptions optionsAt(const std::filesystem::path& documents, std::int64_t clock = kClock) {
    platform::headless::SimOptions options = test::optionsOn(documents);
    options.clock = clock;
    return options;
}

// A game played a little: English chosen, coins, premium coins, experience, gifts, a place and a cake
// in the oven, all saved through the game's own services.
void playSome(HeadlessApp& app) {
    app.tap("language:english");
    app.wait(200);
    app.answer(1);
    app.call("saveMoney", {2400.0});
    app.call("saveBigMoney", {7.0});
    app.call("saveQuantity", {std::string("bouquetQuantity"), 3.0});
    app.call("saveQuantity", {std::string("milkQuantity"), 1.0});
    app.call("saveCanGoPlaces", {std::string("beach"), std::string("1")});
    app.call("popupPlus", {10.0, 2335.5, 160.0, 240.0});  // experience 2345.5: "close friend"
    app.call("saveCakeInMade", {2.0});
    app.call("saveRemainTime", {1800.0});
    app.call("saveValue", {std::string("absoluteSuspendStartTime.data"), static_cast<double>(kClock)});
    app.wait(31'000);  // a decay run saves the stats and its checkpoint
}

// A game played in `folder` and its backup beside the folder (the caller removes it).
std::filesystem::path playedAndExported(const TempDir& folder) {
    const std::filesystem::path file = folder.path().parent_path() / (folder.path().filename().string() + ".txt");
    HeadlessApp app(platform::startApp, optionsAt(folder.path()));
    playSome(app);
    app.sim().exportSave(file);
    return file;
}

// Every saved value of a folder as the game reads it (a missing one as its default).
std::map<std::string, std::string> savedValuesIn(const std::filesystem::path& folder) {
    const platform::FolderFiles files(folder, folder);
    const SavedSet values = currentSavedGame([&files](const std::string& name) { return files.readDocument(name); });
    return {values.begin(), values.end()};
}

std::string validBackup() {
    SavedSet values;
    for (const SavedKey& row : savedKeys()) values.emplace_back(row.key, savedDefault(row.key));
    return backupText(values);
}

// The body of a backup with its checksum made right again: a damaged value that only the value
// checks can catch.
std::string withChecksum(std::string text) {
    const std::size_t at = text.rfind("checksum ");
    text.resize(at);
    return text + "checksum " + backupChecksum(text) + "\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// --- Damaged backups -----------------------------------------------------------------------------

struct DamagedCase {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    const char* says;  // a part of the reason given
};

const std::vector<DamagedCase>& damagedCases() {
    static const std::vector<DamagedCase> cases = {
        {"Empty", [](const std::string&) { return std::string(); }, "is no saved game of Suzu"},
        {"SomeOtherFile", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n"); },
         "is no saved game of Suzu"},
        {"CutAfterTheTitle", [](const std::string& t) { return t.substr(0, t.find('\n') + 1); }, "cut short"},
        {"CutInTheMiddle", [](const std::string& t) { return t.substr(0, t.size() / 2); }, "cut short"},
        {"CutInTheChecksum", [](const std::string& t) { return t.substr(0, t.size() - 4); },
         "checksum does not match"},
        {"CutBeforeTheChecksum", [](const std::string& t) { return t.substr(0, t.rfind("checksum")); }, "cut short"},
        {"ChecksumWrong",
         [](const std::string& t) {
             std::string out = t;
             char& digit = out[out.size() - 2];
             digit = digit == '0' ? '1' : '0';
             return out;
         },
         "checksum does not match"},
        {"AValueChangedByHand", [](const std::string& t) { return replaced(t, "money.data 100", "money.data 99999"); },
         "checksum does not match"},
        {"NewerFormat", [](const std::string& t) { return withChecksum(replaced(t, "format 1", "format 2")); },
         "newer version of the game (format 2"},
        {"FormatNoNumber", [](const std::string& t) { return withChecksum(replaced(t, "format 1", "format one")); },
         "format line this game cannot read"},
        {"EnergyAbove100", [](const std::string& t) { return withChecksum(replaced(t, "energy.data 100", "energy.data 150")); },
         "\"150\" for energy.data, which the game never saves there"},
        {"CoinsBelowZero", [](const std::string& t) { return withChecksum(replaced(t, "money.data 100", "money.data -5")); },
         "for money.data"},
        {"MoodNoNumber", [](const std::string& t) { return withChecksum(replaced(t, "moodLevel.data 5", "moodLevel.data five")); },
         "\"five\" for moodLevel.data, which is no number"},
        {"MoodEmpty", [](const std::string& t) { return withChecksum(replaced(t, "moodLevel.data 5", "moodLevel.data ")); },
         "which is no number"},
        {"MoodInfinite", [](const std::string& t) { return withChecksum(replaced(t, "moodLevel.data 5", "moodLevel.data 1e999")); },
         "which is no number"},
        {"CakeSeven", [](const std::string& t) { return withChecksum(replaced(t, "cakeInMade.data 0", "cakeInMade.data 7")); },
         "for cakeInMade.data"},
        {"CakeHalf", [](const std::string& t) { return withChecksum(replaced(t, "cakeInMade.data 0", "cakeInMade.data 2.5")); },
         "for cakeInMade.data"},
        {"ClockBeyondItsBound",
         [](const std::string& t) { return withChecksum(replaced(t, "suspendStartTime.data 0", "suspendStartTime.data 1e300")); },
         "for suspendStartTime.data"},
        {"GiftsHalf", [](const std::string& t) { return withChecksum(replaced(t, "mugQuantity.data 0", "mugQuantity.data 1.5")); },
         "which is no count of a gift"},
        {"GiftsBelowZero", [](const std::string& t) { return withChecksum(replaced(t, "mugQuantity.data 0", "mugQuantity.data -2")); },
         "which is no count of a gift"},
        {"PlaceFlagNotZeroOrOne", [](const std::string& t) { return withChecksum(replaced(t, "beachCanGo.data 0", "beachCanGo.data yes")); },
         "neither 0 nor 1"},
        {"RateUsTwo", [](const std::string& t) { return withChecksum(replaced(t, "RateUS.data 0", "RateUS.data 2")); },
         "neither 0 nor 1"},
        {"UnknownLanguage", [](const std::string& t) { return withChecksum(replaced(t, "language.data 0", "language.data french")); },
         "no language of the game"},
        {"AValueMissing", [](const std::string& t) { return withChecksum(replaced(t, "milkQuantity.data 0\n", "")); },
         "lacks the saved value milkQuantity.data"},
        {"AValueTwice", [](const std::string& t) { return withChecksum(replaced(t, "milkQuantity.data 0\n", "milkQuantity.data 0\nmilkQuantity.data 4\n")); },
         "holds milkQuantity.data twice"},
        {"AnUnknownValue", [](const std::string& t) { return withChecksum(replaced(t, "milkQuantity.data 0\n", "milkQuantity.data 0\n../../etc/passwd x\n")); },
         "which is no saved value of the game"},
        {"ALineWithoutValue", [](const std::string& t) { return withChecksum(replaced(t, "milkQuantity.data 0\n", "milkQuantity.data 0\nnonsense\n")); },
         "holds no value"},
        {"ANulByte", [](const std::string& t) { return replaced(t, "format 1", std::string("format\0 1", 9)); }, "is no text file"},
        {"TooLong", [](const std::string& t) { return t + std::string(platform::maxBackupFileBytes, '#'); },
         "longer than"},
    };
    return cases;
}

class DamagedBackup : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBackup, IsRefusedWithItsReason) {
    const BackupCheck check = readBackup(GetParam().damage(validBackup()));
    EXPECT_FALSE(check.ok);
    EXPECT_NE(check.problem.find(GetParam().says), std::string::npos) << check.problem;
    EXPECT_TRUE(check.values.empty());
}

// Through the simulator's import, as a player's tool would: the folder keeps every file as it was.
TEST_P(DamagedBackup, ImportedChangesNothing) {
    TempDir folder("suzu-damaged-import");
    HeadlessApp app(platform::startApp, optionsAt(folder.path()));
    playSome(app);
    app.sim().kill();
    const auto before = folderContents(folder.path());
    const std::filesystem::path file = folder.path().parent_path() / (folder.path().filename().string() + ".txt");
    writeFile(file, GetParam().damage(validBackup()));
    const auto report = app.sim().importSave(file);
    std::filesystem::remove(file);
    EXPECT_FALSE(report["restored"].get<bool>());
    EXPECT_NE(report["problem"].get<std::string>().find(GetParam().says), std::string::npos) << report.dump();
    EXPECT_EQ(folderContents(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedBackup, testing::ValuesIn(damagedCases()), test::CaseName());

TEST(SavedGameFile, LineEndsOfAnotherSystemAndAByteOrderMarkStillRead) {
    std::string windows;
    for (const char c : validBackup()) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(readBackup(windows).ok);
    EXPECT_TRUE(readBackup("\xEF\xBB\xBF" + validBackup()).ok);
    EXPECT_TRUE(readBackup(validBackup() + "\n\n").ok) << "blank lines after the checksum";
}

TEST(SavedGameFile, ListsEveryOneOfThe33SavedValuesOnceWithItsFormatAndChecksum) {
    EXPECT_EQ(savedKeys().size(), 33U);
    const std::string text = validBackup();
    EXPECT_EQ(text.rfind("Suzu saved game\nformat 1\nlanguage.data 0\nmoodLevel.data 5\n", 0), 0U) << text;
    // The standard CRC-32 check value, so that any tool can verify a backup.
    EXPECT_EQ(backupChecksum("123456789"), "cbf43926");
    const BackupCheck check = readBackup(text);
    ASSERT_TRUE(check.ok) << check.problem;
    EXPECT_EQ(check.values.size(), 33U);
}

// --- Round trips ---------------------------------------------------------------------------------

// Desktop and simulator share the documents folder's files: export from one folder, import into a
// new one, export again: the same values and the very same file.
TEST(SavedGameFile, ExportImportExportGivesTheSameValuesAndTheSameFile) {
    TempDir from("suzu-export-from");
    TempDir to("suzu-export-to");
    const std::filesystem::path first = from.path() / "backup.txt";  // a non-value file beside them is no value
    const std::filesystem::path second = to.path().parent_path() / (to.path().filename().string() + ".txt");
    {
        HeadlessApp app(platform::startApp, optionsAt(from.path()));
        playSome(app);
        app.sim().exportSave(first);
    }
    HeadlessApp other(platform::startApp, optionsAt(to.path(), kClock + 3600));
    other.sim().kill();  // between runs: the files alone, as the desktop's --import-save sees them
    const auto report = other.sim().importSave(first);
    ASSERT_TRUE(report["restored"].get<bool>()) << report.dump();
    std::map<std::string, std::string> expected = savedValuesIn(from.path());
    EXPECT_EQ(savedValuesIn(to.path()), expected);
    EXPECT_EQ(expected["money.data"], "2400");
    EXPECT_EQ(expected["beachCanGo.data"], "1");
    other.sim().exportSave(second);
    EXPECT_EQ(readFile(second), readFile(first));
    std::filesystem::remove(second);
}

// While a run is on, the import ends it (with its exit saves) and starts a new one that shows the
// restored game, as the page does; the new run reads the restored values.
TEST(SavedGameFile, AnImportWhileTheGameRunsStartsItAgainWithTheRestoredValues) {
    TempDir from("suzu-running-from");
    TempDir to("suzu-running-to");
    const std::filesystem::path file = playedAndExported(from);
    HeadlessApp app(platform::startApp, optionsAt(to.path(), kClock + 60));  // a new phone: the chooser is up
    const auto report = app.sim().importSave(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(report["restored"].get<bool>()) << report.dump();
    std::vector<std::string> lifecycle;
    for (const auto& e : app.events("lifecycle")) lifecycle.push_back(e["name"].get<std::string>());
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"start", "exit", "start"}));
    const auto state = app.state();
    EXPECT_EQ(state["petState"]["language"], "english");
    EXPECT_EQ(state["texts"]["moneyText"], "2400");
    EXPECT_EQ(state["petState"]["relationship"], "close friend");
    EXPECT_EQ(state["saved"]["bouquetQuantity.data"], "3");
}

// One value that cannot be written (a folder with files in its place) stops the whole import: the 32
// others keep what they held, so the game is never half the old one and half the backup's.
TEST(SavedGameFile, AnImportThatCannotBeSavedWhollyWritesNothing) {
    TempDir from("suzu-whole-from");
    TempDir to("suzu-whole-to");
    const std::filesystem::path file = playedAndExported(from);
    HeadlessApp app(platform::startApp, optionsAt(to.path(), kClock + 60));
    app.sim().kill();
    std::filesystem::create_directory(to.path() / "milkQuantity.data");
    writeFile(to.path() / "milkQuantity.data" / "keep", "a file of the player's");
    const auto before = folderContents(to.path());
    const auto report = app.sim().importSave(file);
    std::filesystem::remove(file);
    EXPECT_FALSE(report["restored"].get<bool>());
    EXPECT_NE(report["problem"].get<std::string>().find("could not be saved"), std::string::npos) << report.dump();
    EXPECT_EQ(folderContents(to.path()), before);
}

// --- What an export makes of what it finds --------------------------------------------------------

TEST(SavedGameFile, AnExportWritesWhatTheGameReadsAndCreatesNothing) {
    TempDir folder("suzu-export-damaged");
    writeFile(folder.path() / "language.data", "french");       // speaks English
    writeFile(folder.path() / "moodLevel.data", "not a number");  // reads as the default 5
    writeFile(folder.path() / "energy.data", "250");             // beyond what play writes: 100
    writeFile(folder.path() / "beachCanGo.data", "yes");          // not "0": unlocked
    writeFile(folder.path() / "RateUS.data", "maybe");           // not "1": not accepted
    writeFile(folder.path() / "mugQuantity.data", "2.5");        // no count: 0
    writeFile(folder.path() / "money.data", "0300");             // a number in another form
    std::filesystem::create_directory(folder.path() / "exp.data");  // unreadable: the default 10
    const platform::FolderFiles files(folder.path(), folder.path());
    const auto before = folderContents(folder.path());
    const SavedSet values = currentSavedGame([&files](const std::string& name) { return files.readDocument(name); });
    const std::map<std::string, std::string> got(values.begin(), values.end());
    EXPECT_EQ(got.at("language.data"), "english");
    EXPECT_EQ(got.at("moodLevel.data"), "5");
    EXPECT_EQ(got.at("energy.data"), "100");
    EXPECT_EQ(got.at("beachCanGo.data"), "1");
    EXPECT_EQ(got.at("RateUS.data"), "0");
    EXPECT_EQ(got.at("mugQuantity.data"), "0");
    EXPECT_EQ(got.at("money.data"), "300");
    EXPECT_EQ(got.at("exp.data"), "10");
    EXPECT_EQ(got.at("hotspringCanGo.data"), "0") << "a missing value is its default";
    EXPECT_EQ(folderContents(folder.path()), before) << "reading for a backup writes nothing";
    EXPECT_TRUE(readBackup(backupText(values)).ok) << "an export always passes the checks";
}

// --- The question before a restore ----------------------------------------------------------------

TEST(SavedGameFile, TheSummarySaysWhatARestoreReplaces) {
    SavedSet now;
    for (const SavedKey& row : savedKeys()) now.emplace_back(row.key, savedDefault(row.key));
    SavedSet incoming = now;
    const auto set = [&incoming](const std::string& key, const std::string& value) {
        for (auto& [k, v] : incoming)
            if (k == key) v = value;
    };
    set("money.data", "2400");
    set("bigMoney.data", "7");
    set("exp.data", "5200");
    set("bouquetQuantity.data", "3");
    set("milkQuantity.data", "1");
    set("cakeInMade.data", "2");        // the banana split, 30 minutes in all
    set("remainTime.data", "1800");
    set("absoluteSuspendStartTime.data", std::to_string(kClock));
    const std::vector<std::string> lines = replaceSummary(now, incoming, kClock + 600);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Coins: 100 and 3 premium \u2192 2400 and 7 premium",
                         "Rung: stranger \u2192 girlfriend",
                         "Gifts: 0 \u2192 4 (Bouquet 3, Milk 1)",
                         "Cake: none \u2192 Banana Split, 0:20:0 to go",
                     }));
    EXPECT_EQ(replaceSummary(incoming, incoming, kClock + 3600)[3], "Cake: Banana Split, ready (the same)");
    set("absoluteSuspendStartTime.data", "0");  // no checkpoint yet: the time counts from the start
    EXPECT_EQ(replaceSummary(now, incoming, kClock + 3600)[3], "Cake: none \u2192 Banana Split, 0:30:0 to go");
}

}  // namespace
}  // namespace suzu
