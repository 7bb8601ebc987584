// Saved values: key defaults on a fresh folder, the text form of numbers, broken files, the wrappers'
// file names, no caching, and that a crash in the middle of a save never leaves a broken file.
// Depends on SavedValues, SavedText and the headless backend.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "ServicesFixture.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/SavedText.h"
#include "scene/SavedValues.h"
#include "scene/Services.h"

namespace suzu {
namespace {

using test::folderContents;
using test::ServicesFixture;
using test::writeFile;

// --- Defaults ------------------------------------------------------------------------------------

struct DefaultCase {
    const char* key;
    // Compared character for character, so a default that came back as "5.0" would fail where "5"
    // passes.
    const char* text;
};

// The last keys are built from a name and an ending: the place "beach" gives beachCanGo.data, the
// quantity "mugQuantity" gives mugQuantity.data. Such keys have the default "0", so a place starts
// locked and a count starts at nothing.
constexpr DefaultCase kDefaultCases[] = {
    // clang-format off
    {"moodLevel.data", "5"},        {"energy.data", "100"},   {"exp.data", "10"},
    {"money.data", "100"},          {"bigMoney.data", "3"},   {"language.data", "0"},
    {"suspendStartTime.data", "0"}, {"remainTime.data", "0"}, {"cakeInMade.data", "0"},
    {"cakeReady.data", "0"},        {"RateUS.data", "0"},     {"beachCanGo.data", "0"},
    {"mugQuantity.data", "0"},      {"absoluteSuspendStartTime.data", "0"},
    // clang-format on
};

TEST(SavedValues, FreshFolderReadGivesTheDefaultAndLeavesItInAFile) {
    for (const DefaultCase& c : kDefaultCases) {
        SCOPED_TRACE(c.key);
        // A new folder for each key. In a shared one the second row would already find two files
        // and the count below would fail.
        ServicesFixture f;
        EXPECT_EQ(f.services().loadValue(c.key), c.text);
        // The read has a side effect: it stores the default it returns, so the file exists from
        // the first read on.
        EXPECT_EQ(f.file(c.key), c.text);
        EXPECT_EQ(folderContents(f.dir()).size(), 1U) << "only the key's own file, no leftovers";
    }
}

TEST(SavedValues, DefaultIsStillTheAnswerWhenTheFolderCannotBeWritten) {
    ServicesFixture f;
    // Taking the folder away makes writes fail for the superuser too, whom permission bits would
    // not stop.
    std::filesystem::remove_all(f.dir());
    EXPECT_EQ(f.services().loadValue("exp.data"), "10");
    f.services().saveValue("exp.data", 40.0);  // ignored, no throw
    // The answer is 10 and not 40: a value whose save failed is not held in memory either.
    EXPECT_EQ(f.services().loadValue("exp.data"), "10");
}

// --- Reading and writing ---------------------------------------------------------------------------

TEST(SavedValues, ReadAfterSaveSeesTheFileWithNoCache) {
    ServicesFixture f;
    // Fourteen significant digits, the most that numberText writes, so the value comes back
    // without loss.
    f.services().saveValue("moodLevel.data", 63.425925925926);
    EXPECT_EQ(f.services().loadValue("moodLevel.data"), "63.425925925926");
    EXPECT_DOUBLE_EQ(loadNumber(f.services(), "moodLevel.data"), 63.425925925926);
    // Written past the services on purpose. A value kept in memory would still answer
    // 63.425925925926 below.
    writeFile(f.dir() / "moodLevel.data", "71");  // changed behind the game's back
    EXPECT_EQ(f.services().loadValue("moodLevel.data"), "71");
    f.services().saveValue("language.data", "english");
    EXPECT_EQ(f.file("language.data"), "english") << "the value's text alone, no line end";
}

// The default replaces a missing file, not an empty one, as long as the raw text is asked for. The
// same empty exp.data read through loadNumber gives 10, as the first row of the next test shows.
TEST(SavedValues, ExistingFileIsReturnedUnchangedEvenWhenEmpty) {
    ServicesFixture f;
    writeFile(f.dir() / "exp.data", "");
    EXPECT_EQ(f.services().loadValue("exp.data"), "");
    EXPECT_EQ(f.file("exp.data"), "") << "a read never rewrites an existing file";
}

// A text that is no number, or a number play cannot write (a hand edit, a broken disk), reads as
// the key's default with a log line; every number play can write stays as it is.
TEST(SavedValues, BrokenOrImpossibleNumberCountsAsTheKeysDefaultAndIsLogged) {
    struct Case {
        const char* key;
        const char* content;
        double expected;
    };
    // What counts as impossible depends on the key. For cakeInMade.data 6 is taken, while 7, -1
    // and 2.5 fall back to 0; energy.data refuses 100.5, yet moodLevel.data keeps -40 and
    // remainTime.data keeps -5000. A new row with bad content must not hold the key's own default
    // as a number, or the test takes it for good content.
    const Case cases[] = {
        {"exp.data", "", 10},
        {"moodLevel.data", "abc", 5},
        {"energy.data", "12abc", 100},
        {"money.data", "nan", 100},
        {"cakeInMade.data", "-", 0},
        {"exp.data", " 250\n", 250},
        {"money.data", "-1e308", 100},
        {"money.data", "-1", 100},
        {"money.data", "0", 0},
        {"money.data", "1234567", 1234567},
        {"bigMoney.data", "-3", 3},
        {"bigMoney.data", "0", 0},
        {"cakeInMade.data", "1e308", 0},
        {"cakeInMade.data", "7", 0},
        {"cakeInMade.data", "-1", 0},
        {"cakeInMade.data", "2.5", 0},
        {"cakeInMade.data", "6", 6},
        {"absoluteSuspendStartTime.data", "-1e308", 0},
        {"suspendStartTime.data", "1e300", 0},
        {"suspendStartTime.data", "1700000000", 1700000000},
        {"suspendStartTime.data", "-86400", -86400},  // a clock before 1970 is still a clock
        {"exp.data", "1e999", 10},                    // not finite
        {"energy.data", "-inf", 100},
        {"energy.data", "-1e308", 100},  // would never recover: no date again
        {"energy.data", "100.5", 100},
        {"energy.data", "0", 0},
        {"moodLevel.data", "-40", -40},       // bounds apply where a stat changes
        {"remainTime.data", "-5000", -5000},  // an overdue cake
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " holding \"" + c.content + "\"");
        ServicesFixture f;
        writeFile(f.dir() / c.key, c.content);
        ::testing::internal::CaptureStderr();
        // The load has to run between the start and the end of the stderr capture, because its log
        // line is what the test looks for afterwards.
        EXPECT_EQ(loadNumber(f.services(), c.key), c.expected);
        const std::string log = ::testing::internal::GetCapturedStderr();
        // Text that does not parse gives -12345, which no row expects, so it counts as damaged.
        // Text that parses is damaged when the load answered something else: "7" for
        // cakeInMade.data parses to 7 but 0 is expected, while " 250\n" parses to the expected 250
        // and must stay out of the log.
        const bool damaged = c.expected != textToNumber(c.content, -12345);
        // Works both ways: damaged content without a log line fails, and so does a log line about
        // good content.
        EXPECT_EQ(log.find(c.key) != std::string::npos, damaged) << log;
        EXPECT_EQ(f.file(c.key), c.content) << "a read never rewrites an existing file";
    }
}

// Every key is a file directly in the documents folder; anything else is never opened.
TEST(SavedValues, KeysOutsideTheDocumentsFolderAreNeitherReadNorWritten) {
    ServicesFixture f;
    // The name contains the test folder's own name, so the file is tied to this run although it
    // lies outside the folder.
    const std::string sibling = f.dir().filename().string() + "-sibling.data";
    const auto siblingPath = f.dir().parent_path() / sibling;
    writeFile(siblingPath, "secret");
    std::filesystem::create_directories(f.dir() / "sub");
    // Each key fails for a different reason: it climbs out, goes into a subfolder, starts with a
    // dot, is empty, names the parent folder or holds a backslash.
    const std::vector<std::string> keys = {"../" + sibling, "sub/x.data", ".hidden.data", "", "..", "a\\b.data"};
    for (const std::string& key : keys) {
        SCOPED_TRACE("key \"" + key + "\"");
        // A refused key answers "0", the same text as a flag or count that was never saved, so
        // callers need no extra case for it.
        EXPECT_EQ(f.services().loadValue(key), "0");
        f.services().saveValue(key, "written");
        // saveQuantity makes its own file name from the key, so it is a second way to a path and
        // has to refuse as well.
        f.services().saveQuantity(key, 3);
    }
    EXPECT_EQ(test::readFile(siblingPath), "secret");
    std::filesystem::remove(siblingPath);
    // The folderContents check below does not count the subfolder, so a file written into it has
    // to be looked for here.
    EXPECT_TRUE(std::filesystem::is_empty(f.dir() / "sub"));
    EXPECT_TRUE(folderContents(f.dir()).empty());
}

TEST(SavedValues, WrappersUseTheirFileNames) {
    using Save = std::function<void(Services&)>;
    using Load = std::function<std::string(Services&)>;
    struct Case {
        const char* file;
        const char* text;
        Save save;
        Load load;
    };
    // Two wrappers take a name and add the ending themselves, the others have a fixed file. The
    // value -12.5 shows that the sign and the fraction survive.
    const Case cases[] = {
        {"mugQuantity.data", "3", [](Services& s) { s.saveQuantity("mugQuantity", 3); },
         [](Services& s) { return s.loadQuantity("mugQuantity"); }},
        {"beachCanGo.data", "1", [](Services& s) { s.saveCanGoPlaces("beach", "1"); },
         [](Services& s) { return s.loadCanGoPlaces("beach"); }},
        {"cakeInMade.data", "4", [](Services& s) { s.saveCakeInMade(4); },
         [](Services& s) { return s.loadCakeInMade(); }},
        {"remainTime.data", "-12.5", [](Services& s) { s.saveRemainTime(-12.5); },
         [](Services& s) { return s.loadRemainTime(); }},
        {"cakeReady.data", "1", [](Services& s) { s.saveCakeReady(1); }, [](Services& s) { return s.loadCakeReady(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ServicesFixture f;
        c.save(f.services());
        // The file is checked before the load. A save and a load that agreed on a wrong name would
        // otherwise pass.
        EXPECT_EQ(f.file(c.file), c.text);
        EXPECT_EQ(c.load(f.services()), c.text);
        // One file after both calls: neither the save nor the load touched a second key.
        EXPECT_EQ(folderContents(f.dir()).size(), 1U);
    }
}

TEST(SavedValues, PlaceStaysLockedUntilTheDateMenuSavesIt) {
    ServicesFixture f;
    EXPECT_EQ(f.services().loadCanGoPlaces("beach"), "0");
    f.services().saveCanGoPlaces("beach", "1");
    EXPECT_EQ(f.services().loadCanGoPlaces("beach"), "1");
}

// --- Text form of numbers -----------------------------------------------------------------------------

TEST(SavedText, NumbersAreWrittenWithAtMostFourteenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // The rows cover rounding at the fourteenth digit: 100 - 100.0 / 360 is 99.7222... and stops
    // after twelve decimals, 200.0 / 3 rounds up to end in 7, and 0.1 + 0.2 loses the error in its
    // seventeenth digit. Minus zero drops its sign. 1e15 needs sixteen digits and so takes the
    // exponent form, while the ten digits of 1767225600 stay plain.
    const Case cases[] = {
        {100, "100"},
        {0, "0"},
        {-0.0, "0"},
        {-10, "-10"},
        {22.5, "22.5"},
        {100 - 100.0 / 360, "99.722222222222"},
        {200.0 / 3, "66.666666666667"},
        {63.425925925926, "63.425925925926"},
        {1767225600, "1767225600"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1e+15"},
        {0.000125, "0.000125"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
        double back = 0;
        ASSERT_TRUE(parseNumber(c.text, back)) << c.text;
        // The texts are compared, not the doubles: 200.0 / 3 does not come back as the same
        // double. What matters is that loading and saving again does not make the value drift.
        EXPECT_EQ(numberText(back), c.text) << "a saved number reads back as the same text";
    }
}

TEST(SavedText, ReadingANumberAcceptsBothFormsAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Space around the number and one sign are accepted, and digits on one side of the point are
    // enough. An exponent needs digits, and a value too large for a double is refused. The words
    // nan and inf and the hexadecimal 0x10, which strtod would take, are refused too.
    const Case cases[] = {
        // clang-format off
        {"5", true, 5},       {"99.722222222222", true, 99.722222222222}, {"-30", true, -30},
        {"1e+15", true, 1e15}, {" 7\n", true, 7},                        {"+3", true, 3},
        {"", false, 0},       {"abc", false, 0},                         {"5abc", false, 0},
        {"+", false, 0},      {"+-5", false, 0},                         {"nan", false, 0},
        {"inf", false, 0},    {"\n", false, 0},                         {"0x10", false, 0},
        {".5", true, 0.5},    {"5.", true, 5},                           {"1e", false, 0},
        {"1e+", false, 0},    {"-", false, 0},                           {"1e999", false, 0},
        {"1,5", false, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        // v has a meaning only after parseNumber returned true, so it is compared just for the
        // good rows.
        double v = -1;
        EXPECT_EQ(parseNumber(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        // No good row has the value -1, so that answer can only be the fallback.
        EXPECT_EQ(textToNumber(c.text, -1), c.ok ? c.value : -1) << c.text;
    }
}

// --- Crash safety -----------------------------------------------------------------------------------

// A child process rewrites a few keys in a loop through the real saveValue and is killed at random
// moments. Every file must afterwards hold one whole value that was written, never an empty or
// partial one.
TEST(SavedValues, KillDuringSavesLeavesEveryFileOldOrNew) {
    const char* keys[] = {"moodLevel.data", "exp.data", "energy.data", "money.data"};
    // Long texts, so that a half-written file would show.
    const auto valueText = [](std::uint64_t i) { return numberText(static_cast<double>(i) + 0.123456789012); };

    // SUZU_CRASH_SEED=N repeats a logged run.
    const char* fixed = std::getenv("SUZU_CRASH_SEED");
    const auto seed = fixed != nullptr ? static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10))
                                       : static_cast<std::uint32_t>(std::random_device{}());
    // Printed before the first kill, so a run that stops early has still told its seed. The seed
    // repeats the delays, not the scheduling of the two processes.
    std::printf("crash test seed %u\n", seed);
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    // Up to three milliseconds, so that the kills fall on different steps of a save.
    std::uniform_int_distribution<int> delayUs(0, 3000);

    ServicesFixture f;
    // All keys have a file before the first kill. From here on a missing file means that a save
    // took the old one away before the new one was in place.
    for (const char* key : keys) f.services().saveValue(key, valueText(0));
    constexpr int kKills = 150;
    for (int round = 0; round < kKills; ++round) {
        // Through this pipe the child reports that it has saved all the keys once. Without it a
        // short delay could kill the child while it is still setting up, and the round would test
        // nothing.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // The child builds its own backend and engine on the same folder and leaves the
            // parent's fixture alone.
            platform::headless::HeadlessConfig config;
            config.documents = f.dir();
            platform::headless::HeadlessBackend backend(config);
            platform::Engine engine(backend);
            Services writer(engine);
            bindServices(writer, {});
            bool told = false;
            // The loop has no end, so the child never returns into the test framework; the kill is
            // its way out. Each child counts from 1 again, so a file may hold a smaller number
            // than in the round before.
            for (std::uint64_t i = 1;; ++i) {
                for (const char* key : keys) writer.saveValue(key, valueText(i));
                if (!told) told = ::write(ready[1], "r", 1) == 1;
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // Waits for the child's byte. The parent has closed its own writing end, so if the child
        // dies early the read returns 0 and does not wait for ever.
        const ssize_t started = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // The files are read after the child is gone, so nothing changes under the checks. The
        // kill and this wait also come before the check of started, so a failure there leaves no
        // child running.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(started, 1) << "the writer never got going";
        ASSERT_TRUE(WIFSIGNALED(status));

        for (const char* key : keys) {
            const std::optional<std::string> content = f.file(key);
            ASSERT_TRUE(content.has_value()) << key << " vanished in round " << round << " (seed " << seed << ")";
            double v = 0;
            ASSERT_TRUE(parseNumber(*content, v))
                << key << " holds \"" << *content << "\" in round " << round << " (seed " << seed << ")";
            const double whole = std::floor(v);
            // A cut number can still parse, so parsing alone proves little. "7.1234" has the whole
            // part 7, but valueText(7) is "7.123456789012", and the difference shows the cut.
            ASSERT_EQ(*content, valueText(static_cast<std::uint64_t>(whole)))
                << key << " is partial in round " << round << " (seed " << seed << ")";
            // The parent has not saved since the start, so this also shows that its services read
            // what another process wrote.
            EXPECT_EQ(f.services().loadValue(key), *content);
        }
    }
}

}  // namespace
}  // namespace suzu
