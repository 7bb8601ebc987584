// The table of the saved values: the fixed keys written here, the quantities and unlocks made from the
// menus' gift and place tables. Depends on SavedKeys.h, the gift and place tables, Engine.h (the clock's bound).
#include "scene/SavedKeys.h"

#include <array>

#include "platform/Engine.h"
#include "scene/MenuTables.h"

namespace suzu {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Checkpoints are wall-clock seconds, which the backends keep within this bound.
constexpr auto kClockBound = static_cast<double>(platform::kWallClockBound);

struct FixedKey {
    SavedValue entry;
    std::string_view key;
    SavedKind kind;
    std::string_view defaultText;
    double lowest = -kInfinity;
    double highest = kInfinity;
    bool whole = false;
};

// In the order of SavedValue, which is also the order a backup lists them.
constexpr std::array kFixedKeys{
    FixedKey{SavedValue::language, "language.data", SavedKind::Language, "0"},  // "0": not chosen yet
    // Mood and experience out of bounds come back within them at the start's decay; energy below 0
    // would not, and would refuse every date for ever.
    FixedKey{SavedValue::moodLevel, "moodLevel.data", SavedKind::Number, "5"},
    FixedKey{SavedValue::energy, "energy.data", SavedKind::Number, "100", 0, 100},
    FixedKey{SavedValue::exp, "exp.data", SavedKind::Number, "10"},
    FixedKey{SavedValue::money, "money.data", SavedKind::Number, "100", 0},
    FixedKey{SavedValue::bigMoney, "bigMoney.data", SavedKind::Number, "3", 0},
    FixedKey{SavedValue::suspendStartTime, "suspendStartTime.data", SavedKind::Number, "0", -kClockBound, kClockBound},
    FixedKey{SavedValue::absoluteSuspendStartTime, "absoluteSuspendStartTime.data", SavedKind::Number, "0",
             -kClockBound, kClockBound},
    FixedKey{SavedValue::remainTime, "remainTime.data", SavedKind::Number, "0"},  // may be 0 or less
    // 0 no cake in the oven, else the cake's row.
    FixedKey{SavedValue::cakeInMade, "cakeInMade.data", SavedKind::Number, "0", 0, 6, true},
    FixedKey{SavedValue::cakeReady, "cakeReady.data", SavedKind::Number, "0"},
    FixedKey{SavedValue::rateUs, "RateUS.data", SavedKind::Accepted, "0"},
};

constexpr bool entriesInOrder() {
    for (std::size_t i = 0; i < kFixedKeys.size(); ++i)
        if (static_cast<std::size_t>(kFixedKeys[i].entry) != i) return false;
    return true;
}
static_assert(entriesInOrder(), "every named entry is the row at its own place");
static_assert(static_cast<std::size_t>(SavedValue::rateUs) + 1 == kFixedKeys.size(), "every entry has its row");

constexpr std::string_view kQuantitySuffix = ".data";
constexpr std::string_view kPlaceSuffix = "CanGo.data";

}  // namespace

std::string quantityKey(std::string_view name) { return std::string(name).append(kQuantitySuffix); }
std::string canGoKey(std::string_view place) { return std::string(place).append(kPlaceSuffix); }

const std::vector<SavedKey>& savedKeys() {
    static const std::vector<SavedKey> keys = [] {
        std::vector<SavedKey> k;
        k.reserve(kFixedKeys.size() + menus::kGifts.size() + menus::kPlaces.size());
        for (const FixedKey& row : kFixedKeys)
            k.push_back(
                {std::string(row.key), row.kind, std::string(row.defaultText), row.lowest, row.highest, row.whole});
        for (const auto& gift : menus::kGifts) k.push_back({quantityKey(gift.quantityKey), SavedKind::Count, "0"});
        for (const auto& place : menus::kPlaces)
            if (place.hasLockFlag) k.push_back({canGoKey(place.key), SavedKind::Unlocked, "0"});
        return k;
    }();
    return keys;
}

const SavedKey& savedKey(SavedValue entry) { return savedKeys()[static_cast<std::size_t>(entry)]; }

const SavedKey* findSavedKey(std::string_view key) {
    for (const SavedKey& row : savedKeys())
        if (row.key == key) return &row;
    return nullptr;
}

}  // namespace suzu
