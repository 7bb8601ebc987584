// Saved values: the key defaults, saveValue/loadValue over the engine's documents folder and the
// file names of the wrappers. Depends on Services, SavedText and Engine's documents.
#include "scene/SavedValues.h"

#include <array>
#include <string_view>
#include <utility>

namespace suzu {

namespace {

struct KeyDefault {
    std::string_view key;
    std::string_view text;
};

// Every key not listed here defaults to "0".
constexpr std::array<KeyDefault, 5> kDefaults{{
    {"moodLevel.data", "5"},
    {"energy.data", "100"},
    {"exp.data", "10"},
    {"money.data", "100"},
    {"bigMoney.data", "3"},
}};

constexpr const char* kQuantitySuffix = ".data";
constexpr const char* kPlaceSuffix = "CanGo.data";

}  // namespace

std::string savedDefault(const std::string& key) {
    for (const KeyDefault& d : kDefaults)
        if (d.key == key) return std::string(d.text);
    return "0";
}

double loadNumber(Services& s, const std::string& key) {
    const std::string text = s.loadValue(key);
    double value = 0;
    if (parseNumber(text, value)) return value;
    // Only an old crash or a hand edit leaves such a file; the next save of the key replaces it.
    const std::string fallback = savedDefault(key);
    s.engine.log("saved value " + key + " holds \"" + text + "\", which is no number; using its default " + fallback);
    return textToNumber(fallback, 0);
}

void saveValue(Services& s, const std::string& key, const SavedText& value) {
    // writeDocument replaces the file in one step (temporary file and rename): a crash in the middle
    // of a save leaves the old value, never an empty or half-written file.
    // A failed write is ignored; the engine logs the first failure of each key.
    s.engine.writeDocument(key, value.text);
}

std::string loadValue(Services& s, const std::string& key) {
    platform::FileRead file = s.engine.readDocument(key);
    if (file.ok()) return std::move(file.content);
    std::string fallback = savedDefault(key);
    if (file.status == platform::ReadStatus::Missing) {
        // The default is the answer even when it cannot be written (folder not writable).
        saveValue(s, key, fallback);
    } else {
        // Something that cannot be read now (a passing error, a pipe, a folder) keeps what it
        // holds: only the next save of the key replaces it.
        s.engine.log("saved value " + key + " cannot be read (" + file.problem + "); using its default " + fallback);
    }
    return fallback;
}

std::string quantityKey(const std::string& name) { return name + kQuantitySuffix; }
std::string canGoKey(const std::string& place) { return place + kPlaceSuffix; }

}  // namespace suzu
