// The saving layer: the journal that commits several values as one (its text, its replay and its drop
// at a start, a commit refused whole), purchases credited once by their transaction ids, checkpoints
// that a clock set back does not move back, links and folders in the place of a value, the one name
// rule of documents, and the bounds on what the debug console passes on.
// Depends on the documents layer (FolderFiles, Journal), the game on the headless backend (GameFixture)
// and the simulator's script commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/files/FolderFiles.h"
#include "platform/files/Journal.h"
#include "platform/headless/Script.h"
#include "scene/SavedValues.h"

namespace suzu {
namespace {

namespace fs = std::filesystem;
using platform::DocumentWrite;
using platform::DocumentWrites;
using platform::FolderFiles;
using test::GameFixture;
using test::Saved;

// Binary mode keeps the bytes as they are on disk, so comparisons are exact. A file that cannot be
// opened gives an empty string, so a missing file and an empty one look alike here; tests that
// care also ask fs::exists.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the content is in the file before
// the next step runs. An older file is cut to nothing first, and a failed open is not reported.
void writeFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// Counts lines, not occurrences: a line that holds the part twice adds one. The tests use it to
// prove that a repeated failure is logged a single time.
long countLines(const std::deque<std::string>& lines, const std::string& part) {
    long n = 0;
    for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// --- The journal ----------------------------------------------------------------------------------

const DocumentWrites kWrites = {
    {"money.data", "340"}, {"bigMoney.data", ""}, {"odd.data", "two\nlines 12 3\n"}, {"money.data", "350"}};

// kWrites is chosen to upset a parser: an empty content, a content with line breaks and numbers of
// its own, and money.data given twice. Decoding must return all four entries in their order, the
// double included, since folding doubles is the work of lastWrites.
TEST(Journal, ReadsBackWholeAndNeverACutOrChangedOne) {
    const std::string text = platform::encodeJournal(kWrites);
    const auto back = platform::decodeJournal(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), kWrites.size());
    for (std::size_t i = 0; i < kWrites.size(); ++i) {
        EXPECT_EQ((*back)[i].name, kWrites[i].name);
        EXPECT_EQ((*back)[i].content, kWrites[i].content);
    }
    // Every cut a kill could leave, and every single byte changed, is no journal.
    for (std::size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(platform::decodeJournal(text.substr(0, length))) << "cut to " << length;
    // Flipping the lowest bit gives a different byte at every position, for example '3' (0x33)
    // becomes '2' (0x32). Names, contents and the journal's own framing are all covered, so no
    // part of the text may go unchecked.
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string changed = text;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_FALSE(platform::decodeJournal(changed)) << "byte " << at;
    }
    // Text after the end is refused too: a journal has to end exactly where its encoding ends.
    EXPECT_FALSE(platform::decodeJournal(text + "x"));
    // Of the four writes, money.data comes twice (340, then 350), which leaves money.data,
    // bigMoney.data and odd.data.
    EXPECT_EQ(platform::lastWrites(kWrites).size(), 3U) << "a name given twice keeps its last content";
}

// The replay happens in the constructor of FolderFiles. That is why the object stands in a block
// of its own: making it is the start, and the files are looked at once it is gone again.
TEST(Journal, AStartReplaysAWholeJournalAndDropsADamagedOne) {
    platform::headless::TempDir folder("suzu-journal");
    const fs::path dir = folder.path();
    writeFile(dir / "money.data", "40");
    writeFile(dir / "bigMoney.data", "3");
    // A kill after the journal and the first value: the start finishes the rest.
    writeFile(dir / platform::kJournalName,
              platform::encodeJournal({{"money.data", "340"}, {"bigMoney.data", "23"}}));
    // Now the folder looks as a kill in mid-commit leaves it: the journal is whole, money.data
    // already holds 340 and bigMoney.data still holds 3. Replaying writes money.data a second
    // time, which must do no harm.
    writeFile(dir / "money.data", "340");
    { const FolderFiles files(dir, platform::defaultAssetRoot()); }
    EXPECT_EQ(fileText(dir / "money.data"), "340");
    EXPECT_EQ(fileText(dir / "bigMoney.data"), "23");
    EXPECT_FALSE(fs::exists(dir / platform::kJournalName));

    // A journal that was never whole: its commit did not happen, nothing is changed.
    const std::string whole = platform::encodeJournal({{"money.data", "999"}, {"bigMoney.data", "999"}});
    // Three bytes short, so decoding fails. The 999s appear nowhere else, so either one showing up
    // in a value would mean that a broken journal was replayed. The journal must also be gone
    // afterwards, or it would wait there for the next start.
    writeFile(dir / platform::kJournalName, whole.substr(0, whole.size() - 3));
    { const FolderFiles files(dir, platform::defaultAssetRoot()); }
    EXPECT_EQ(fileText(dir / "money.data"), "340");
    EXPECT_EQ(fileText(dir / "bigMoney.data"), "23");
    EXPECT_FALSE(fs::exists(dir / platform::kJournalName));
}

// Each case puts a good write of money.data before the bad one. A commit that checked its entries
// while writing them would leave 340 behind, so the 40 proves that the whole list is checked
// first.
TEST(Journal, ACommitThatCannotBeDoneWritesNothing) {
    platform::headless::TempDir folder("suzu-commit");
    const fs::path dir = folder.path();
    writeFile(dir / "money.data", "40");
    fs::create_directory(dir / "bigMoney.data");
    writeFile(dir / "bigMoney.data" / "keep", "mine");
    FolderFiles files(dir, platform::defaultAssetRoot());
    struct Case {
        const char* why;
        DocumentWrites writes;
    };
    // The NUL case gives its length of 2 by hand, because a string built from the bare literal
    // would stop at the NUL and be a harmless "1".
    const Case cases[] = {
        {"a folder with files in a value's place", {{"money.data", "340"}, {"bigMoney.data", "23"}}},
        {"a name that is no document's", {{"money.data", "340"}, {"../money.data", "23"}}},
        {"a value longer than a document", {{"money.data", "340"}, {"exp.data", std::string(5000, '7')}}},
        {"a NUL byte", {{"money.data", "340"}, {"exp.data", std::string("1\0", 2)}}},
    };
    // All cases share one folder and one FolderFiles, so a refused commit must leave no trace, in
    // the folder or in the object, that the next case would trip over.
    for (const Case& c : cases) {
        EXPECT_FALSE(files.commitDocuments(c.writes).ok) << c.why;
        EXPECT_EQ(fileText(dir / "money.data"), "40") << c.why;
        EXPECT_FALSE(fs::exists(dir / "exp.data")) << c.why;
        EXPECT_FALSE(fs::exists(dir / platform::kJournalName)) << c.why;
    }
    // An empty folder in the way is taken away, as a single write does.
    fs::remove(dir / "bigMoney.data" / "keep");
    // The same two writes as in the first case: with "keep" gone, bigMoney.data is an empty folder
    // and no longer stops the commit.
    EXPECT_TRUE(files.commitDocuments({{"money.data", "340"}, {"bigMoney.data", "23"}}).ok);
    EXPECT_EQ(fileText(dir / "bigMoney.data"), "23");
}

// SavedTogether collects the saves made while it lives. An inner group's commit answers true
// without touching the disk, and its saves reach the files with the outer commit. Code inside a
// group must therefore not take an inner commit as proof that a value is on disk.
TEST(Journal, AGroupIsReadBackBeforeItsCommitAndCommittedOnceAtItsOutermostEnd) {
    GameFixture f;
    Services& s = f.services();
    {
        SavedTogether outer(s);
        s.saveMoney(250);
        {
            SavedTogether inner(s);
            s.saveValue("RateUS.data", "1");
            EXPECT_TRUE(inner.commit()) << "an inner group joins the outer one";
        }
        // The two lines differ on purpose: the service answers 250 from the open group, while the
        // file still holds 100.
        EXPECT_EQ(s.loadMoney(), "250") << "a read inside the group sees its saves";
        EXPECT_EQ(f.saved("money.data"), "100") << "nothing is written before the outermost end";
        EXPECT_FALSE(fs::exists(f.dir() / "RateUS.data"));
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(f.saved("money.data"), "250");
    EXPECT_EQ(f.saved("RateUS.data"), "1");
    // The good key comes first here as well; had it been written before the bad one was found,
    // money.data would read 1 below.
    EXPECT_FALSE(saveValues(s, {{"money.data", 1}, {"../x.data", 2}})) << "one bad key refuses the whole list";
    EXPECT_EQ(f.saved("money.data"), "250");
}

// --- 1. Purchases credited once ---------------------------------------------------------------------

class ShopOpen {
public:
    // Opens the gift menu and from there the coin shop, waiting 400 ms after each tap so that the
    // next button is there. The game takes store reports once this shop is open, so every test
    // here needs these steps before its first report.
    explicit ShopOpen(Saved saved) : f_(std::move(saved)) {
        f_.app().tap("giftButton");
        f_.app().wait(400);
        f_.app().tap("coinShopButton");
        f_.app().wait(400);
    }
    GameFixture& f() { return f_; }
    // Answers every alert the report raises, so that none is left open to stand in the way of the
    // next step. A refused or repeated report may raise none, and then the loop does nothing.
    void report(const std::string& product, const std::string& id) {
        f_.app().sim().purchase("purchased", product, id);
        while (f_.app().backend().openAlert() != nullptr) f_.app().answer(1);
    }
    // Counts the thank-you alert by its exact text, so other alerts, such as one about a failed
    // save, do not add to it.
    long announced() {
        long n = 0;
        for (const auto& e : f_.app().events("alert")) n += e["message"] == "Completed Successfully" ? 1 : 0;
        return n;
    }
    // Finishing tells the store not to deliver a purchase again. It is counted apart from the
    // announcements because a repeated report is finished but not announced.
    long finished() { return static_cast<long>(f_.app().events("finish-transaction").size()); }

private:
    GameFixture f_;
};

// A store may deliver the same purchase more than once, so crediting hangs on the transaction id
// while finishing happens for each report.
TEST(PurchaseIds, AReportDeliveredAgainIsFinishedWithoutASecondCredit) {
    struct Case {
        const char* name;
        std::vector<std::string> ids;  // one report of pack 6 each
        const char* money;
        const char* bigMoney;
        long announced;
    };
    // The pack gives 2000 coins and 50 premium coins. From 40 and 3, one credit makes 2040 and 53,
    // two make 4040 and 103. The second case returns to GPA.1 after GPA.2, so remembering the last
    // id alone would not be enough.
    const Case cases[] = {
        {"the same id twice", {"GPA.1", "GPA.1"}, "2040", "53", 1},
        {"the same id after others", {"GPA.1", "GPA.2", "GPA.1", "GPA.2"}, "4040", "103", 2},
        {"two ids", {"GPA.1", "GPA.2"}, "4040", "103", 2},
        {"no id: every report credits", {"", ""}, "4040", "103", 2},
        {"an id no store gives (a space): taken as none", {"a b", "a b"}, "4040", "103", 2},
    };
    for (const Case& c : cases) {
        // A new game for each case, so that ids credited in one case are not known in the next.
        ShopOpen shop(Saved{{"money.data", "40"}, {"bigMoney.data", "3"}});
        for (const std::string& id : c.ids) shop.report("suzu.millionaire", id);
        EXPECT_EQ(shop.f().saved("money.data"), c.money) << c.name;
        EXPECT_EQ(shop.f().saved("bigMoney.data"), c.bigMoney) << c.name;
        EXPECT_EQ(shop.announced(), c.announced) << c.name;
        EXPECT_EQ(shop.finished(), static_cast<long>(c.ids.size())) << c.name << ": every report is finished";
    }
}

TEST(PurchaseIds, TheCreditedIdsOutliveTheRunAndTheScriptGivesThem) {
    ShopOpen shop(Saved{{"money.data", "40"}});
    // The script's fourth word is the transaction id. This goes past report(), so the alert is
    // answered by hand below.
    platform::headless::runCommand(shop.f().app().sim(),
                                   platform::headless::splitWords("purchase purchased suzu.packof300coins T-77"));
    shop.f().app().answer(1);
    EXPECT_EQ(shop.f().saved("money.data"), "340");
    const auto finished = shop.f().app().events("finish-transaction");
    ASSERT_EQ(finished.size(), 1U);
    EXPECT_EQ(finished[0]["id"], "T-77");
    // A new run: the store delivers it again once the game listens.
    shop.f().app().relaunch();
    // The relaunch closed the shop, so it is opened again before the second delivery.
    shop.f().app().tap("giftButton");
    shop.f().app().wait(400);
    shop.f().app().tap("coinShopButton");
    shop.f().app().wait(400);
    shop.report("suzu.packof300coins", "T-77");
    EXPECT_EQ(shop.f().saved("money.data"), "340");
    // One finish from each run: the recorded events go on over a relaunch. The money stays at 340
    // instead of 640 because the id was saved along with the credit.
    EXPECT_EQ(shop.finished(), 2);
}

// Coins, premium coins and the credited id must be saved as one. If the id were kept although the
// coins could not be saved, the later delivery would pass for a repeat and the player would lose
// the purchase.
TEST(PurchaseIds, ACreditThatCannotBeSavedIsNotFinishedNorAnnounced) {
    ShopOpen shop(Saved{{"money.data", "40"}, {"bigMoney.data", "3"}});
    const fs::path money = shop.f().dir() / "money.data";
    // A folder that holds a file cannot be replaced by a save, which makes every write of
    // money.data fail without touching file permissions.
    fs::remove(money);
    fs::create_directory(money);
    writeFile(money / "keep", "mine");
    shop.report("suzu.millionaire", "GPA.9");
    shop.report("suzu.millionaire", "GPA.9");
    EXPECT_EQ(shop.f().saved("bigMoney.data"), "3") << "the premium coins go with the coins, or not at all";
    const auto* wallet = dynamic_cast<platform::Text*>(shop.f().app().engine().findAny("bigMoneyText"));
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->text(), "3") << "the wallet shows what is saved, not the credit that was not";
    EXPECT_EQ(shop.announced(), 0);
    EXPECT_EQ(shop.finished(), 0) << "the store delivers it again";
    EXPECT_EQ(countLines(shop.f().app().backend().logLines(), "money.data: a folder with files"), 1) << "said once";
    // Put right: the next delivery credits it, once.
    fs::remove_all(money);
    // The first delivery after the repair credits, the second is a known id and is just finished:
    // two finishes, one announcement. The old 40 went with the removed file, so the coins count
    // from the default 100.
    shop.report("suzu.millionaire", "GPA.9");
    shop.report("suzu.millionaire", "GPA.9");
    EXPECT_EQ(shop.f().saved("money.data"), "2100") << "the default 100 and the pack's 2000";
    EXPECT_EQ(shop.f().saved("bigMoney.data"), "53");
    EXPECT_EQ(shop.announced(), 1);
    EXPECT_EQ(shop.finished(), 2);
}

// --- 2. A clock set back -------------------------------------------------------------------------------

TEST(ClockSetBack, ThreeRunsWithTheClockSetBackAndPutRightDecayOnlyTheTimeThatPassed) {
    // The exit in the year 2000 must not move the saved checkpoint back. Otherwise the third run
    // would count some 753 million seconds as time away and wipe out the stats, where just 60
    // seconds have passed.
    GameFixture f(Saved{{"exp.data", "3000"}, {"moodLevel.data", "80"}, {"energy.data", "50"}}, 1'700'000'000);
    f.app().sim().exit();
    f.app().sim().setClock(946'684'800);  // the year 2000
    f.app().sim().launch();
    f.app().sim().exit();
    f.app().sim().setClock(1'700'000'060);
    f.app().sim().launch();
    // Only the 60 seconds between the first and the last run have passed.
    EXPECT_NEAR(f.pet().exp, 3000 - 60.0 / 21600 * 100, 1e-6);
    // In 60 seconds experience falls by 60 / 21600 * 100, about 0.28, and mood by 60 / 10800 *
    // 100, about 0.56. The checkpoint moves on again once the clock is past it, hence the
    // 1700000060 below.
    EXPECT_NEAR(f.pet().moodLevel, 80 - 60.0 / 10800 * 100, 1e-6);
    EXPECT_EQ(f.pet().relationship, "close friend");
    EXPECT_EQ(f.saved("suspendStartTime.data"), "1700000060");
}

TEST(ClockSetBack, ACakeBakingWhileTheClockIsSetBackKeepsItsBakingAndGainsNone) {
    constexpr std::int64_t kStart = 1'700'000'000;
    // The cake's remaining time is counted down while the game runs and reduced by the time away
    // on return. Setting the clock back in between tests that the two are not mixed up.
    GameFixture f({}, kStart);
    f.app().tap("cakeButton");
    f.app().wait(400);
    f.app().tap("cake:4:make");  // 3 hours
    f.app().wait(600'000);
    f.app().sim().setClock(kStart - 86'400);
    f.app().wait(100'000);  // baking while the clock reads a day early
    // The clock reads almost a day early at this suspend. Were that reading taken as the moment of
    // leaving, the resume would see 87,050 seconds away, more than the cake's 10,800, and the cake
    // would be done at once.
    f.app().sim().suspend();
    f.app().sim().setClock(kStart + 600 + 100 + 50);  // put right; 50 s more away
    f.app().sim().resume();
    // Baked: 600 + 100 seconds counted and 50 away.
    const double left = f.services().getRemainTime();
    EXPECT_NEAR(left, 10800 - 750, 2);
    f.app().sim().exit();
    // No clock time passes between exit and launch, so the remaining time must come back as it
    // was. A remaining time saved with a checkpoint that does not belong to it would show here as
    // a jump.
    f.app().sim().launch();
    EXPECT_NEAR(f.services().getRemainTime(), left, 1) << "the pair saved at exit holds the same";
}

// --- 3. Links and folders in a value's place ------------------------------------------------------------

TEST(SavedValuePlaces, ALinkIsNotFollowedAndAFolderWithFilesFailsEverySaveSayingSoOnce) {
    platform::headless::TempDir outside("suzu-outside");
    writeFile(outside.path() / "secret", "99999");
    GameFixture f;
    Services& s = f.services();
    fs::remove(f.dir() / "money.data");
    fs::create_symlink(outside.path() / "secret", f.dir() / "money.data");
    // The fallback of -1 tells an unreadable text from the default 100, and 99999 would mean that
    // the link was followed.
    EXPECT_EQ(textToNumber(s.loadMoney(), -1), 100) << "a link reads as damaged: the default";
    EXPECT_GE(countLines(f.app().backend().logLines(), "symbolic link"), 1);
    s.saveMoney(250);
    EXPECT_FALSE(fs::is_symlink(f.dir() / "money.data")) << "a save replaces the link itself";
    EXPECT_EQ(f.saved("money.data"), "250");
    EXPECT_EQ(fileText(outside.path() / "secret"), "99999") << "the file outside is never written";

    fs::remove(f.dir() / "bigMoney.data");
    fs::create_directory(f.dir() / "bigMoney.data");
    writeFile(f.dir() / "bigMoney.data" / "keep", "mine");
    // Three failing saves but one log line: the failure is reported for the value, not for each
    // attempt, so a save that repeats during play does not flood the log.
    for (int i = 0; i < 3; ++i) s.saveBigMoney(7 + i);
    EXPECT_EQ(countLines(f.app().backend().logLines(), "cannot save bigMoney.data"), 1);
    EXPECT_EQ(fileText(f.dir() / "bigMoney.data" / "keep"), "mine");
}

// --- 4. One name rule ----------------------------------------------------------------------------------

TEST(DocumentNames, OneRuleForThePlatformAndTheSavedKeys) {
    // The temporary file adds a dot in front and ".tmp" behind, five bytes. A name of 250 bytes
    // thus comes to 255 and fits, one of 251 comes to 256 and does not. Names that start with a
    // dot are refused, which keeps values apart from the journal and the temporaries.
    const struct {
        std::string name;
        bool ok;
    } cases[] = {
        {"money.data", true},
        {std::string(250, 'k'), true},
        {std::string(251, 'k'), false},  // its temporary would pass a file name's 255 bytes
        {".money.data.tmp", false},     // the hidden temporary of money.data
        {".journal", false},
        {"", false},
        {"a/b.data", false},
        {"a\\b.data", false},
        {"..", false},
        {"a..b.data", false},
        {std::string("a\0b", 3), false},
    };
    GameFixture f;
    // The three checks must agree on every name. A key that passed isSavedKey but not the
    // platform's rule would be accepted by the game and then fail at each save.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::isDocumentName(c.name), c.ok) << c.name.substr(0, 20);
        EXPECT_EQ(isSavedKey(c.name), c.ok) << c.name.substr(0, 20);
        EXPECT_EQ(f.app().engine().writeDocument(c.name, "1"), c.ok) << c.name.substr(0, 20);
    }
    EXPECT_EQ(f.saved(std::string(250, 'k')), "1");
    EXPECT_FALSE(fs::exists(f.dir() / ".money.data.tmp"));
}

// --- 5. What the console may ask --------------------------------------------------------------------

TEST(ConsoleBounds, ImageKeysFollowTheNameRuleAndLongTextsAreCut) {
    GameFixture f;
    for (const char* service : {"changeScene", "popupUnlock"})
        for (const char* key : {"../../x", "a/b", ".hidden", ""})
            EXPECT_THROW(f.app().call(service, {std::string(key)}), platform::headless::SimError) << service << key;
    // A plain key still works after the refusals, so the bound does not shut out real scenes.
    f.app().call("changeScene", {std::string("beach")});
    EXPECT_EQ(f.services().getCurrentScene(), "beach");

    // Each character takes two bytes, so an odd length after the cut would mean half a character
    // at the end. The lower bound of 1000 makes sure that the text is shortened near the limit and
    // not dropped.
    std::string longText;
    for (int i = 0; i < 100'000; ++i) longText += "\xC3\xA9";  // "é": 200,000 bytes
    f.app().clearEvents();
    f.app().call("popupDate", {longText});
    const auto badges = f.app().events("badge");
    ASSERT_EQ(badges.size(), 1U);
    const std::string shown = badges[0]["text"];
    EXPECT_LE(shown.size(), 1024U);
    EXPECT_GE(shown.size(), 1000U);
    EXPECT_EQ(shown.size() % 2, 0U) << "cut between characters";
    // The key keeps the name rule, so the length is what gets refused. A text on screen may lose
    // its end, but a shortened saved value would be read back as a different one.
    EXPECT_THROW(f.app().call("saveValue", {std::string("notes.data"), std::string(5000, 'x')}),
                 platform::headless::SimError)
        << "a saved text is refused, not cut";
}

}  // namespace
}  // namespace suzu
