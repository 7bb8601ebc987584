// The 33 saved values of the game by key, with their defaults and what kind of text each holds, from
// the game's own table of saved keys. Depends on scene/SavedKeys.h.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "scene/SavedKeys.h"

namespace suzu::soak {

enum class KeyKind {
    Number,    // read as a number: stats, coins, clocks, the cake shop, quantities
    Language,  // a language key; anything unknown speaks English
    Flag,      // "1" once done; compared with "0" or "1"
};

struct SavedKey {
    std::string key;
    KeyKind kind;
    std::string defaultText;
};

// GoogleTest prints a row by its key.
inline void PrintTo(const SavedKey& key, std::ostream* out) { *out << key.key; }

inline std::vector<SavedKey> allSavedKeys() {
    std::vector<SavedKey> keys;
    for (const suzu::SavedKey& row : savedKeys()) {
        const bool flag = row.kind == SavedKind::Accepted || row.kind == SavedKind::Unlocked;
        keys.push_back({row.key,
                        row.kind == SavedKind::Language ? KeyKind::Language
                        : flag                          ? KeyKind::Flag
                                                        : KeyKind::Number,
                        row.defaultText});
    }
    return keys;
}

}  // namespace suzu::soak
