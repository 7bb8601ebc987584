// The table of saved keys against the game's own list of its 33 saved values, written out here a second
// time on purpose: a row lost, added, renamed, moved or given another default or kind fails here, and so
// does a named entry that names another row or a play that leaves a file the table does not hold.
// Depends on SavedKeys, SavedValues (the entries' reads), GameFixture and ServicesFixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ServicesFixture.h"
#include "scene/SavedKeys.h"
#include "scene/SavedValues.h"
#include "scene/Services.h"

namespace suzu {
namespace {

struct DesignKey {
    const char* key;
    const char* defaultText;
    SavedKind kind;
};

constexpr auto N = SavedKind::Number;
constexpr auto C = SavedKind::Count;
constexpr auto U = SavedKind::Unlocked;

// The saved values as the game's design lists them, in the order a backup holds them: the fixed keys,
// the twelve item quantities, the nine place unlocks (the classroom has none).
const std::vector<DesignKey> kDesignKeys = {
    // clang-format off
    {"language.data", "0", SavedKind::Language}, {"moodLevel.data", "5", N}, {"energy.data", "100", N},
    {"exp.data", "10", N}, {"money.data", "100", N}, {"bigMoney.data", "3", N}, {"suspendStartTime.data", "0", N},
    {"absoluteSuspendStartTime.data", "0", N}, {"remainTime.data", "0", N}, {"cakeInMade.data", "0", N},
    {"cakeReady.data", "0", N}, {"RateUS.data", "0", SavedKind::Accepted},

    {"cocktailQuantity.data", "0", C}, {"loveLetterQuantity.data", "0", C}, {"bouquetQuantity.data", "0", C},
    {"suntanLotionQuantity.data", "0", C}, {"moistureMaskQuantity.data", "0", C},
    {"underwearQuantity.data", "0", C}, {"fragranceOilQuantity.data", "0", C}, {"mugQuantity.data", "0", C},
    {"sunglassesQuantity.data", "0", C}, {"luxuryHandbagQuantity.data", "0", C}, {"milkQuantity.data", "0", C},
    {"energyDrinkQuantity.data", "0", C},

    {"cakeshopCanGo.data", "0", U}, {"nightclubCanGo.data", "0", U}, {"countrysideCanGo.data", "0", U},
    {"beachCanGo.data", "0", U}, {"ballroomCanGo.data", "0", U}, {"bedroomCanGo.data", "0", U},
    {"changingroomCanGo.data", "0", U}, {"bathroomCanGo.data", "0", U}, {"hotspringCanGo.data", "0", U},
    // clang-format on
};

// Each named entry with the file it must name.
struct EntryCase {
    SavedValue entry;
    const char* key;
};
constexpr EntryCase kEntries[] = {
    {SavedValue::language, "language.data"},
    {SavedValue::moodLevel, "moodLevel.data"},
    {SavedValue::energy, "energy.data"},
    {SavedValue::exp, "exp.data"},
    {SavedValue::money, "money.data"},
    {SavedValue::bigMoney, "bigMoney.data"},
    {SavedValue::suspendStartTime, "suspendStartTime.data"},
    {SavedValue::absoluteSuspendStartTime, "absoluteSuspendStartTime.data"},
    {SavedValue::remainTime, "remainTime.data"},
    {SavedValue::cakeInMade, "cakeInMade.data"},
    {SavedValue::cakeReady, "cakeReady.data"},
    {SavedValue::rateUs, "RateUS.data"},
};

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::vector<std::string> tableKeys() {
    std::vector<std::string> keys;
    for (const SavedKey& row : savedKeys()) keys.push_back(row.key);
    return keys;
}

TEST(SavedKeyTable, HoldsTheDesignsKeysInTheirOrderWithTheirDefaultsAndKinds) {
    std::vector<std::string> design;
    for (const DesignKey& d : kDesignKeys) design.emplace_back(d.key);
    const std::vector<std::string> table = tableKeys();
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    for (const auto& key : design)
        if (std::find(table.begin(), table.end(), key) == table.end()) missing.push_back(key);
    for (const auto& key : table)
        if (std::find(design.begin(), design.end(), key) == design.end()) extra.push_back(key);
    EXPECT_TRUE(missing.empty()) << "saved values the table lacks: " << listed(missing);
    EXPECT_TRUE(extra.empty()) << "rows the game's design does not list: " << listed(extra);
    ASSERT_EQ(table, design) << "the table's order differs from the game's design (a backup lists it so)";

    for (std::size_t i = 0; i < kDesignKeys.size(); ++i) {
        const SavedKey& row = savedKeys()[i];
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.defaultText, kDesignKeys[i].defaultText);
        EXPECT_EQ(row.kind, kDesignKeys[i].kind);
        EXPECT_EQ(savedDefault(row.key), kDesignKeys[i].defaultText) << "the reads' default is the row's";
        EXPECT_EQ(findSavedKey(row.key), &row);
    }
    EXPECT_EQ(findSavedKey("notes.data"), nullptr);
    EXPECT_EQ(savedDefault("notes.data"), "0") << "a key outside the table defaults to 0";
}

TEST(SavedKeyTable, EveryNamedEntryReadsAndWritesItsOwnFile) {
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(savedKey(c.entry).key, c.key);
        test::ServicesFixture f;
        EXPECT_EQ(load(f.services(), c.entry), savedDefault(c.key)) << "a fresh folder answers the default";
        save(f.services(), c.entry, "7");
        EXPECT_EQ(f.file(c.key), "7");
        EXPECT_EQ(test::folderContents(f.dir()).size(), 1U) << "no file under another name";
    }
}

// A play that reads every saved value (the start, every panel's quantities and cake state, the gift
// menu's rate-us flag, the scene menu's unlocks) and saves at a suspend leaves the table's files and no
// other: a key typed anywhere else would show here as a file of its own.
TEST(SavedKeyTable, APlayLeavesExactlyTheTablesFiles) {
    test::GameFixture f;
    f.app().tap("giftButton");
    f.app().wait(400);
    f.app().tap("backButton");
    f.app().wait(1000);  // the panel gone and the toolbar back
    f.app().tap("sceneButton");
    f.app().wait(400);
    f.app().tap("backButton");
    f.app().wait(400);
    f.app().sim().suspend();
    std::vector<std::string> files;
    for (const auto& [name, content] : test::folderContents(f.dir())) files.push_back(name);
    std::vector<std::string> table = tableKeys();
    std::sort(table.begin(), table.end());
    EXPECT_EQ(files, table);
}

}  // namespace
}  // namespace suzu
