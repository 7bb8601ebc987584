// The table of the game's 33 saved values: each key's file name, how its text is read, its default and
// the numbers play can write to it; the game's own code names a row by its entry. Depends on nothing of the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace suzu {

// How a saved value's text is read by the game, and so what a backup may hold for it.
enum class SavedKind {
    Language,  // "0" (not chosen) or a key of the language table; any other text speaks English
    Number,    // loadNumber's rule (stats, coins, clocks, the cake shop)
    Count,     // a gift's quantity: loadCount's rule, a whole number from 0 up
    Accepted,  // "1" once done, any other text not (the rate-us offer)
    Unlocked,  // "0" until done, any other text done (a place's unlock)
};

// One saved value. A number outside lowest..highest (or not whole where it must be) is damage, a hand
// edit or a broken disk, and reads as the default.
struct SavedKey {
    std::string key;  // the file's name in the documents folder, ending in ".data"
    SavedKind kind;
    std::string defaultText;  // what a missing file reads as, and is then written
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    bool whole = false;
};

// The named entries of the fixed keys, in the table's order; the gifts' quantities and the places'
// unlocks follow them in the table and are named by their gift's or place's row.
enum class SavedValue : std::uint8_t {
    language,
    moodLevel,
    energy,
    exp,
    money,
    bigMoney,
    suspendStartTime,
    absoluteSuspendStartTime,
    remainTime,
    cakeInMade,
    cakeReady,
    rateUs,
};

// The game's 33 saved values in the order a backup lists them: the fixed keys, the gifts' quantities
// (gift table order), the places' unlocks (place table order, the places with a lock flag).
const std::vector<SavedKey>& savedKeys();

// The row of a named entry.
const SavedKey& savedKey(SavedValue entry);

// The row of a key as a caller passes it (the console, a backup); null for a key that is no saved
// value of the game, which defaults to "0" and takes any number.
const SavedKey* findSavedKey(std::string_view key);

// The file names of the two patterned kinds: a quantity is name + ".data", a place's unlock
// place + "CanGo.data". The table's rows and the wrapper services both make their names here.
std::string quantityKey(std::string_view name);
std::string canGoKey(std::string_view place);

}  // namespace suzu
