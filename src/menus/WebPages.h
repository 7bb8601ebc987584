// The web pages the game opens in its pop-up: the maker's social page and the app's page in each
// store. Fixed addresses, never built from input. Depends on the standard library only.
#pragma once

#include <array>
#include <string_view>

namespace suzu::menus {

struct WebPage {
    std::string_view key;
    std::string_view address;
};

// One row per page. The App Store address carries the number the store gives the app when it is
// registered; the Google Play one carries the app's package name.
inline constexpr std::array<WebPage, 3> webPages{{
    {"socialPage", "https://m.facebook.com/PebbleStudio"},
    {"appStore", "https://apps.apple.com/app/suzu/id6450000000"},
    {"googlePlay", "https://play.google.com/store/apps/details?id=com.pebblestudio.suzu"},
}};

// The address of a page, looked up while compiling: a key that names no row does not build.
consteval std::string_view webPage(std::string_view key) {
    for (const WebPage& page : webPages)
        if (page.key == key) return page.address;
    throw "no web page of that key";
}

// Pages open over the app, outside its control: only encrypted ones.
constexpr bool allSecure() {
    for (const WebPage& page : webPages)
        if (!page.address.starts_with("https://")) return false;
    return true;
}
static_assert(allSecure(), "every web page address must start with https://");

}  // namespace suzu::menus
