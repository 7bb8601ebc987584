// The state record as JSON (stand-in).
#include "scene/PetState.h"

namespace suzu {
nlohmann::json PetState::toJson() const { return {{"language", language}}; }
}  // namespace suzu
