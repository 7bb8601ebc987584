// Saved values: one small text file per key in the documents folder, no cache: saveValue, loadValue
// and the file names behind their wrappers (quantities, place unlocks, the cake shop's values).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scene/Services.h"

namespace suzu {

// The default text of a key: "5" mood, "100" energy, "10" experience, "100" coins, "3" premium coins,
// "0" for every other key.
std::string savedDefault(const std::string& key);

// Reads a saved number; a file that is empty, not a number, or a number play never writes to that key
// (negative coins, energy outside 0..100, a cake number outside 0..6, a checkpoint beyond the clock's
// bound) counts as the key's default (logged).
double loadNumber(Services& services, const std::string& key);

// loadNumber's rule without the read: true with the number in `value` when `text` is a number play can
// write to `key`, else false with why in `fault` ("which is no number"). A backup's values are held to it.
bool checkSavedNumber(const std::string& key, const std::string& text, double& value, std::string& fault);

// loadCount's rule: a count is a whole number from 0 up.
bool isSavedCount(double value);

// Reads a saved count (a gift's quantity): a whole number from 0 up, else the default 0 (logged).
double loadCount(Services& services, const std::string& key);

// Whether a key names a file directly inside the documents folder: the documents' one name rule
// (platform::isDocumentName: 1 to 250 bytes, no folder separator, no "..", not hidden).
bool isSavedKey(const std::string& key);

// saveValue and loadValue; a missing file reads as the key's default, which is then written. A key
// that is no saved key is ignored by saveValue and answered with the default by loadValue (logged).
void saveValue(Services& services, const std::string& key, const SavedText& value);
std::string loadValue(Services& services, const std::string& key);

// Saves several values as one: after a kill at any moment the files show all of them or none. False
// when they could not be saved (then none is; logged). Inside a SavedTogether (Services.h) it joins that one.
using SavedValueList = std::vector<std::pair<std::string, SavedText>>;
bool saveValues(Services& services, const SavedValueList& values);


// The files of two wrapper services: a quantity is name + ".data", a place's lock flag place + "CanGo.data".
std::string quantityKey(const std::string& name);
std::string canGoKey(const std::string& place);

}  // namespace suzu
