// Saved values: one small text file per key in the documents folder, no cache. The bodies of the
// saveValue and loadValue services, and the reads and writes of the game's own code by named entry.
// Depends on Services, SavedText and the table of saved keys (SavedKeys.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scene/SavedKeys.h"
#include "scene/Services.h"

namespace suzu {

// The default text of a key: its row's ("5" mood, "100" energy, "10" experience, "100" coins, "3"
// premium coins), "0" for every other key.
std::string savedDefault(const std::string& key);

// A number play can write to a key: true with the number in `value` when `text` is a number within
// the row's bounds (any number for a key outside the table), else false with why in `fault`
// ("which is no number"). loadNumber and a backup's values are held to it.
bool checkSavedNumber(const std::string& key, const std::string& text, double& value, std::string& fault);

// loadCount's rule: a count is a whole number from 0 up.
bool isSavedCount(double value);

// Whether a key names a file directly inside the documents folder: the documents' one name rule
// (platform::isDocumentName: 1 to 250 bytes, no folder separator, no "..", not hidden).
bool isSavedKey(const std::string& key);

// The bodies of the saveValue and loadValue services, bound from the service table; everything else
// saves and loads through the slots (s.saveValue, s.loadValue), so that there is one path to the files.
// A missing file reads as the key's default, which is then written. A key that is no saved key is
// ignored by the save and answered with the default by the load (logged).
void saveValueService(Services& services, const std::string& key, const SavedText& value);
std::string loadValueService(Services& services, const std::string& key);

// --- The game's own numbers, by named entry (save and load are in Services.h) ---

// Reads a saved number; a file that is empty, not a number, or a number play never writes to that key
// (negative coins, energy outside 0..100, a cake number outside 0..6, a checkpoint beyond the clock's
// bound) counts as the key's default (logged). The key form serves the wrappers that make a key from
// a name (a gift's quantity).
double loadNumber(Services& services, SavedValue entry);
double loadNumber(Services& services, const std::string& key);

// Reads a saved count (a gift's quantity): a whole number from 0 up, else the default 0 (logged).
double loadCount(Services& services, const std::string& key);

// Saves several values as one: after a kill at any moment the files show all of them or none. False
// when they could not be saved (then none is; logged). Inside a SavedTogether (Services.h) it joins that one.
using SavedValueList = std::vector<std::pair<std::string, SavedText>>;
bool saveValues(Services& services, const SavedValueList& values);

}  // namespace suzu
