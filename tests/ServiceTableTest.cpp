// The services table against the game's own list of scene services, written out here a second time
// on purpose: a row lost from the table (and with it its slot, binding and console name) or added,
// renamed or moved fails here; a started game binds every row. Depends on Services (the console's rows,
// made from the table), ServiceTable.h and GameFixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "scene/Services.h"

namespace suzu {
namespace {

// The scene services as the game's design lists them, row by row, in its order.
const std::vector<std::vector<std::string>> kDesignServices = {
    // Start-up, platform queries and language (the last three of module util).
    {"playClick", "setTextLanguage", "changeLanguage", "getLanguage", "isIOS", "isAndroid", "isSimulator"},
    // Saved values.
    {"saveValue", "loadValue", "saveQuantity", "loadQuantity", "saveCanGoPlaces", "loadCanGoPlaces", "saveCakeInMade",
     "loadCakeInMade", "saveRemainTime", "loadRemainTime", "saveCakeReady", "loadCakeReady"},
    // Stats, status bar and badges.
    {"getRelationship", "eyeBrowRotate", "popupPlus", "popupMinus", "energyPopupPlus", "popupEnergy", "popupDate",
     "popupUnlock", "saveMoney", "loadMoney", "saveBigMoney", "loadBigMoney", "saveEnergy", "loadEnergy"},
    // Costumes and backdrop.
    {"changeToUniform", "changeToBra", "changeToBikini", "changeToDress", "changeToTowel", "changeToTank",
     "changeScene", "getCurrentScene"},
    // Animation.
    {"speak"},
    // Real time and the cake clock.
    {"trackAbsDifference", "resetSuspendTime", "getRemainTime", "updateTime", "formatTime"},
    // Toolbar and tool modes.
    {"changeMode", "getCurrentMode", "setTouchMode", "setEnablePet", "reorderLayers"},
    // Speech: the dialogue box's services and its own init and talk.
    {"setTalking", "disappear", "playSound", "init", "talk"},
    // The date quiz.
    {"askQuestion"},
    // Menu panels.
    {"backBtnOnPress", "changeButtonsAlpha"},
};

std::vector<std::string> tableNames() {
    std::vector<std::string> names;
    for (const ConsoleService& service : consoleServices()) names.emplace_back(service.name);
    return names;
}

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

TEST(ServiceTable, HoldsTheDesignsServicesInItsOrder) {
    std::vector<std::string> design;
    for (const auto& row : kDesignServices) design.insert(design.end(), row.begin(), row.end());
    const std::vector<std::string> table = tableNames();

    std::vector<std::string> missing;
    std::vector<std::string> extra;
    for (const auto& name : design)
        if (std::find(table.begin(), table.end(), name) == table.end()) missing.push_back(name);
    for (const auto& name : table)
        if (std::find(design.begin(), design.end(), name) == design.end()) extra.push_back(name);
    EXPECT_TRUE(missing.empty()) << "services the table lacks: " << listed(missing);
    EXPECT_TRUE(extra.empty()) << "rows the game's design does not list: " << listed(extra);
    EXPECT_EQ(table, design) << "the table's order differs from the game's design";
}

// Every slot of the table, by name, with whether it holds a function.
struct Slot {
    const char* name;
    bool (*bound)(const Services&);
};
constexpr Slot kSlots[] = {
#define SUZU_SERVICE(name, ...) {#name, [](const Services& s) { return static_cast<bool>(s.name); }},
#define SUZU_PANEL_SERVICE(name, ...) {#name, [](const Services& s) { return static_cast<bool>(s.name); }},
#include "scene/ServiceTable.h"
};

TEST(ServiceTable, AStartedGameBindsEveryRowAndTheConsoleNamesEach) {
    test::GameFixture f;  // english: the start sequence runs at once, its empty panel included
    ASSERT_EQ(std::size(kSlots), consoleServices().size());
    for (size_t i = 0; i < std::size(kSlots); ++i) {
        EXPECT_TRUE(kSlots[i].bound(f.services())) << kSlots[i].name << " is not bound";
        EXPECT_STREQ(kSlots[i].name, consoleServices()[i].name);
        EXPECT_TRUE(f.app().engine().hasService(kSlots[i].name)) << kSlots[i].name << " is not on the console";
    }
}

}  // namespace
}  // namespace suzu
