// Touch areas a thumb can hit: controls grown past their art to a minimum size, never overlapping.
// Depends on the display list (Node.h).
#pragma once

#include "Node.h"

namespace suzu::platform {

// 44 points: the smallest target Apple's and Google's guidance give for a finger; on a 320-point-wide
// phone one design point is one CSS pixel.
inline constexpr double minimumTouchPoints = 44;

// Gives every control within `root` (a visible node with a touch handler, `root` itself included)
// a touch area of at least `minimum` by `minimum` points centred on its art, or as large as its
// neighbours allow: where two grown areas would overlap, they meet half-way between the two arts
// (or where the shorter one ends), along the axis on which the arts lie apart the most. No area is smaller than its art, and two controls
// whose arts overlap keep their arts only between them. Run it once the controls are laid out; the
// areas move with their nodes afterwards.
void spreadTouchAreas(Group& root, double minimum = minimumTouchPoints);

}  // namespace suzu::platform
