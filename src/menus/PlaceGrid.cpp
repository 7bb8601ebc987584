// The shared place grid: layout, lock flag and the move with the place's costume.
// Depends on PlaceGrid.h, the language table and the costume table.
#include "menus/PlaceGrid.h"

#include <utility>

#include "scene/Languages.h"

namespace suzu::menus {

namespace {

constexpr platform::Color kNameColor{0.34, 0.09,
                                     0.2};  // dark rose: readable on the pale pink sheet also at half opacity

// The costume services by the costume key that each stores.
using CostumeService = std::function<void()> Services::*;
const auto kCostumeServices = std::to_array<std::pair<const char*, CostumeService>>({
#define SUZU_COSTUME(key, service) {#key, &Services::service},
#include "scene/Costumes.h"
});

}  // namespace

PlaceTiles buildPlaceGrid(platform::Group& group, TextSet set, const PlaceLabel& label) {
    const std::string lang = fontLangFor(set);
    PlaceTiles tiles{};
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        const Place& place = kPlaces[i];
        const size_t row = i / 2;  // filled row by row: left, then right
        const double x = (i % 2 == 0 ? -1 : 1) * placeColumnX;
        const double y = placeFirstRowY + placeRowStep * static_cast<double>(row);
        platform::Image& thumbnail =
            group.addImage(placeThumbnail(place.key), placeThumbnailWidth, placeThumbnailHeight);
        thumbnail.name = std::string("place:") + place.key;
        thumbnail.x = x;
        thumbnail.y = y;
        platform::Text& name = group.addText(label ? label(i) : placeName(i, set), placeNameSize, lang);
        name.name = thumbnail.name + ":name";
        name.color = kNameColor;
        name.x = x;
        name.y = y + placeNameGap;
        tiles[i] = {&place, &thumbnail, &name};
    }
    return tiles;
}

bool placeLocked(Services& services, const Place& place) {
    return place.hasLockFlag && services.loadCanGoPlaces(place.key) == "0";
}

CostumeService costumeService(const std::string& costume) {
    for (const auto& [key, service] : kCostumeServices)
        if (costume == key) return service;
    return nullptr;
}

void goToPlace(Services& services, const Place& place) {
    services.changeScene(place.key);
    if (const CostumeService service = costumeService(place.costume); service != nullptr && services.*service)
        (services.*service)();
}

}  // namespace suzu::menus
