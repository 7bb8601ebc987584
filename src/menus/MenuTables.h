// The records every menu panel builds from the current language: message texts, relationship
// labels, the place table, the gift items, the cake data and the gift-menu and cake-shop labels.
// Depends on nothing but the standard library.
#pragma once

#include <array>
#include <string>

namespace suzu::menus {

// The five text sets; any language value other than the four non-English keys selects English.
enum class TextSet { English = 0, Korean, Japanese, Chinese, Cantonese };
TextSet textSetFor(const std::string& language);

using Texts5 = std::array<const char*, 5>;  // indexed by TextSet

struct PanelMessages {
    std::string placeNotReady, notEnoughMoney, notFriendEnough, notFriendEnough2, youAre, cakeshop;
};
PanelMessages panelMessagesFor(TextSet set);

// The relationship label shown for each rung in the date menu's requirement message.
struct RankLabel {
    const char* rung;
    const char* label;
};
extern const std::array<RankLabel, 5> kRankLabels;
std::string rankLabel(const std::string& rung);

// The ten places, in the order of the two-column grid (row 1 left, row 1 right, ...).
struct Place {
    const char* key;       // scene key and thumbnail name
    int cost;              // coins for a date there
    bool hasLockFlag;      // the classroom is always open
    const char* costume;   // "uniform", "dress", "bikini", "tank", "bra", "towel"
};
extern const std::array<Place, 10> kPlaces;
std::string placeName(size_t index, TextSet set);
std::string placeThumbnail(const std::string& key);  // "images/" + key + "Thumbnail.png"

struct GiftItem {
    const char* key;
    const char* image;
    int price;        // coins
    double mood;      // effect on mood (0..100 scale)
    double exp;       // effect on experience
    double energy;    // effect on energy (only the energy drink)
    const char* favouriteScene;  // "" never matches
    const char* quantityKey;     // saved as quantityKey + ".data"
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
