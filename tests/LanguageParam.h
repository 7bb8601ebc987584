// Tests parameterised by a row of the language table print the row by its key.
// Depends on scene/Languages.h.
#pragma once

#include <ostream>

#include "scene/Languages.h"

namespace suzu {
inline void PrintTo(const Language& language, std::ostream* os) { *os << language.key; }
}  // namespace suzu
