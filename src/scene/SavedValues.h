// Saved values: one small text file per key in the documents folder, no cache: saveValue, loadValue
// and the file names behind their wrappers (quantities, place unlocks, the cake shop's values).
#pragma once

#include <string>

#include "scene/Services.h"

namespace suzu {

// The default text of a key: "5" mood, "100" energy, "10" experience, "100" coins, "3" premium coins,
// "0" for every other key.
std::string savedDefault(const std::string& key);

// Reads a saved number; a file that is empty or not a number counts as the key's default (logged).
double loadNumber(Services& services, const std::string& key);

// saveValue and loadValue; a missing file reads as the key's default, which is then written.
void saveValue(Services& services, const std::string& key, const SavedText& value);
std::string loadValue(Services& services, const std::string& key);

// The files of two wrapper services: a quantity is name + ".data", a place's lock flag place + "CanGo.data".
std::string quantityKey(const std::string& name);
std::string canGoKey(const std::string& place);

}  // namespace suzu
