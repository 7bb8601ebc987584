// The place grid that the date menu and the scene menu share: ten thumbnails in two columns and
// five rows in the place table's order, a name under each; the lock flag; the move to a place.
// Depends on the scene services, the menu tables and the engine's display list.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "scene/MenuTables.h"
#include "scene/Services.h"

namespace suzu::menus {

// Positions relative to the panel's centre, in points.
inline constexpr double placeColumnX = 77;      // the two columns' centres, left and right of it
inline constexpr double placeFirstRowY = -156;  // the first row's thumbnails, under the back button
inline constexpr double placeRowStep = 84;
inline constexpr double placeThumbnailWidth = 150, placeThumbnailHeight = 65;
inline constexpr double placeNameGap = 41;  // from a thumbnail's centre to its name's
inline constexpr double placeNameSize = 12;
inline constexpr double lockedAlpha = 0.5;  // a place not dated yet

struct PlaceTile {
    const Place* place;
    platform::Image* thumbnail;  // named "place:KEY"; the touch target
    platform::Text* name;        // named "place:KEY:name"
};
using PlaceTiles = std::array<PlaceTile, kPlaces.size()>;

// The text under a place's thumbnail, by its index in the place table.
using PlaceLabel = std::function<std::string(size_t index)>;

// Builds the grid into the panel's group in the texts of `set`; without a label, each place's name.
PlaceTiles buildPlaceGrid(platform::Group& group, TextSet set, const PlaceLabel& label = {});

// Whether a place is locked now: it has a lock flag and the flag reads exactly "0".
bool placeLocked(Services& services, const Place& place);

// The move of both menus: the place's backdrop, then its costume.
void goToPlace(Services& services, const Place& place);

// The costume service that dresses her in a costume key ("uniform", ...); null for any other key.
std::function<void()> Services::*costumeService(const std::string& costume);

}  // namespace suzu::menus
