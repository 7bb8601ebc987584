// The records every menu panel builds from the current language: message texts, relationship
// labels, the place table, the gift items, the cake data and the gift-menu and cake-shop labels.
// Depends on the language table and the relationship ladder.
#pragma once

#include <array>
#include <string>

#include "scene/Languages.h"

namespace suzu::menus {

using suzu::TextSet;
// The language's text set; any value other than the four non-English keys selects English.
TextSet textSetFor(const std::string& language);

using Texts5 = PerLanguage<>;  // indexed by TextSet

struct PanelMessages {
    std::string placeNotReady, notEnoughMoney, notFriendEnough, notFriendEnough2, youAre, cakeshop;
};
PanelMessages panelMessagesFor(TextSet set);

// The relationship ladder's label for a rung in the date menu's requirement message; an unknown
// rung is shown as it is.
std::string rankLabel(const std::string& rung);

// The ten places, in the order of the two-column grid (row 1 left, row 1 right, ...).
struct Place {
    const char* key;         // scene key and thumbnail name
    int cost;                // coins for a date there
    bool hasLockFlag;        // the classroom is always open
    const char* costume;     // "uniform", "dress", "bikini", "tank", "bra", "towel"
    const char* lowestRung;  // the lowest relationship rung a date there allows; "" for any
    Texts5 names;            // under the thumbnail
};
extern const std::array<Place, 10> kPlaces;
std::string placeName(size_t index, TextSet set);
std::string placeThumbnail(const std::string& key);  // "images/" + key + "Thumbnail.png"

struct GiftItem {
    const char* key;
    const char* image;
    int price;                   // coins
    double mood;                 // effect on mood (0..100 scale)
    double exp;                  // effect on experience
    double energy;               // effect on energy (only the energy drink)
    const char* favouriteScene;  // "" never matches
    const char* quantityKey;     // saved as quantityKey + ".data"
    Texts5 names;
};
extern const std::array<GiftItem, 12> kGifts;
std::string giftName(size_t index, TextSet set);

struct DialogTexts {
    std::string title, subject, yes, no;
};
DialogTexts socialPageTexts(TextSet set);
DialogTexts rateUsTexts(TextSet set);

struct Cake {
    const char* picture;
    double time;     // seconds needed
    double revenue;  // coins earned
    double price;    // shown, never charged
    Texts5 names;
};
extern const std::array<Cake, 6> kCakes;

// The cake shop's record of a panel: texts of the language and constants. Its two live fields,
// cakeRemainTime and cakeInMade, are the panel's CakeRecord (scene/CakeClock.h).
struct CakeData {
    std::array<std::string, 6> names;  // cake1Name .. cake6Name
    std::string cakePriceTag, cakeTimeTag, cakeRevenueTag, makeLabel, sellLabel, cancelLabel, bigMoneyLabel;
    std::string itemUseLabel, itemBuyLabel, notEnoughMoneyLabel, dunHaveLabel;
};
CakeData cakeDataFor(TextSet set);

}  // namespace suzu::menus
