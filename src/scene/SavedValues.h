// Saved values: one small text file per key in the documents folder, no cache. Defines saveValue,
// loadValue and their wrappers (quantities, place unlocks, the cake shop's values) on the services.
#pragma once

#include <string>

#include "scene/Services.h"

namespace suzu {

// The default text of a key: "5" mood, "100" energy, "10" experience, "100" coins, "3" premium coins,
// "0" for every other key.
std::string savedDefault(const std::string& key);

// Reads a saved number; a file that is empty or not a number counts as the key's default (logged).
double loadNumber(Services& services, const std::string& key);

// Whether a key names a file directly inside the documents folder: not empty, no folder separator,
// no "..", not hidden (a leading "." is also how the saves' own temporary files are named).
bool isSavedKey(const std::string& key);

// saveValue ignores, and loadValue answers with the default without writing, a key that is no
// saved key (logged).
void installSavedValues(Services& services);

}  // namespace suzu
