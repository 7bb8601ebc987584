// The relationship ladder, one row per rung: its key, the state field that holds the experience it
// needs, and the label the date menu shows for it. Depends on PetState (the threshold fields).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "scene/PetState.h"

namespace suzu {

struct Rung {
    std::string_view key;         // petState.relationship; shown in English in every language
    double PetState::*threshold;  // experience needed to reach it; null for the first rung
    std::string_view rankLabel;   // in the date menu's requirement message, the same in every language
};

// Lowest first.
inline constexpr std::array<Rung, 5> relationshipLadder{{
    {"stranger", nullptr, "stranger"},
    {"new friend", &PetState::nfdEXP, "new friend"},
    {"close friend", &PetState::cfdEXP, "close friend"},
    {"girlfriend", &PetState::gfEXP, "boyfriend"},
    {"lover", &PetState::fbEXP, "lover"},
}};

// A rung's place on the ladder, 0 for the lowest; the ladder's size for a key that is no rung.
constexpr std::size_t rungIndex(std::string_view key) {
    for (std::size_t i = 0; i < relationshipLadder.size(); ++i)
        if (relationshipLadder[i].key == key) return i;
    return relationshipLadder.size();
}

}  // namespace suzu
