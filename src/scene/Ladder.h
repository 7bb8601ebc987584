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

// The rung that this much experience reaches, climbing from the lowest as the promotion checks do
// (each rung needs its own threshold and the rung under it), the top rung included. The rung a run
// starts at: the rung is not saved, and a run that started lower would stay there at the top.
inline std::string_view rungReached(const PetState& p) {
    std::size_t i = 0;
    while (i + 1 < relationshipLadder.size() && p.exp >= p.*relationshipLadder[i + 1].threshold) ++i;
    return relationshipLadder[i].key;
}

// A rung's place on the ladder, 0 for the lowest; the ladder's size for a key that is no rung.
constexpr std::size_t rungIndex(std::string_view key) {
    for (std::size_t i = 0; i < relationshipLadder.size(); ++i)
        if (relationshipLadder[i].key == key) return i;
    return relationshipLadder.size();
}

}  // namespace suzu
