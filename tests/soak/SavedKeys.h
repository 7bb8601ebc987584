// The 33 saved values of the game by key, with their defaults and what kind of text each holds, built
// from the game's own tables of gifts and places. Depends on menus/MenuTables.h, scene/SavedValues.h.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "menus/MenuTables.h"
#include "scene/SavedValues.h"

namespace suzu::soak {

enum class KeyKind {
    Number,    // read as a number: stats, coins, clocks, the cake shop, quantities
    Language,  // a language key; anything unknown speaks English
    Flag,      // "1" once done; compared with "0" or "1"
};

struct SavedKey {
    std::string key;
    KeyKind kind;
    std::string defaultText() const { return savedDefault(key); }
};

// GoogleTest prints a row by its key.
inline void PrintTo(const SavedKey& key, std::ostream* out) { *out << key.key; }

inline std::vector<SavedKey> allSavedKeys() {
    std::vector<SavedKey> keys = {
        {"language.data", KeyKind::Language},
        {"moodLevel.data", KeyKind::Number},
        {"energy.data", KeyKind::Number},
        {"exp.data", KeyKind::Number},
        {"money.data", KeyKind::Number},
        {"bigMoney.data", KeyKind::Number},
        {"suspendStartTime.data", KeyKind::Number},
        {"absoluteSuspendStartTime.data", KeyKind::Number},
        {"remainTime.data", KeyKind::Number},
        {"cakeInMade.data", KeyKind::Number},
        {"cakeReady.data", KeyKind::Number},
        {"RateUS.data", KeyKind::Flag},
    };
    for (const auto& gift : menus::kGifts) keys.push_back({quantityKey(gift.quantityKey), KeyKind::Number});
    for (const auto& place : menus::kPlaces)
        if (place.hasLockFlag) keys.push_back({canGoKey(place.key), KeyKind::Flag});
    return keys;
}

}  // namespace suzu::soak
