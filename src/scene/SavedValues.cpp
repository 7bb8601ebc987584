// Saved values: the key defaults and the numbers play can write, saveValue/loadValue over the engine's
// documents folder and the file names of the wrappers. Depends on Services, SavedText and Engine's documents.
#include "platform/Files.h"
#include "scene/SavedValues.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace suzu {

namespace {

// A key's default and the numbers play can write to it; a number outside them is damage (a hand edit
// or a broken disk) and reads as the default.
struct KeyDefault {
    std::string_view key;
    std::string_view text;
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    bool whole = false;
};

// Checkpoints are wall-clock seconds, which the backends keep within this bound.
constexpr auto kClockBound = static_cast<double>(platform::kWallClockBound);

// Every key not listed here defaults to "0" and takes any number.
constexpr std::array<KeyDefault, 8> kDefaults{{
    {"moodLevel.data", "5"},
    // Mood and experience out of bounds come back within them at the start's decay; energy below 0
    // would not, and would refuse every date for ever.
    {"energy.data", "100", 0, 100},
    {"exp.data", "10"},
    {"money.data", "100", 0},
    {"bigMoney.data", "3", 0},
    {"cakeInMade.data", "0", 0, 6, true},  // 0 no cake, else the cake's row
    {"suspendStartTime.data", "0", -kClockBound, kClockBound},
    {"absoluteSuspendStartTime.data", "0", -kClockBound, kClockBound},
}};

const KeyDefault* keyDefault(const std::string& key) {
    for (const KeyDefault& d : kDefaults)
        if (d.key == key) return &d;
    return nullptr;
}

constexpr const char* kQuantitySuffix = ".data";
constexpr const char* kPlaceSuffix = "CanGo.data";

}  // namespace

std::string savedDefault(const std::string& key) {
    const KeyDefault* d = keyDefault(key);
    return d != nullptr ? std::string(d->text) : "0";
}

bool checkSavedNumber(const std::string& key, const std::string& text, double& value, std::string& fault) {
    if (!parseNumber(text, value)) {
        fault = "which is no number";
        return false;
    }
    const KeyDefault* d = keyDefault(key);
    if (d == nullptr || (value >= d->lowest && value <= d->highest && (!d->whole || std::floor(value) == value)))
        return true;
    fault = "which the game never saves there";
    return false;
}

bool isSavedCount(double value) { return value >= 0 && std::floor(value) == value; }

double loadNumber(Services& s, const std::string& key) {
    const std::string text = s.loadValue(key);
    double value = 0;
    std::string fault;
    if (checkSavedNumber(key, text, value, fault)) return value;
    // Only an old crash or a hand edit leaves such a file; the next save of the key replaces it.
    const std::string fallback = savedDefault(key);
    s.engine.log("saved value " + key + " holds \"" + text + "\", " + fault + "; using its default " + fallback);
    return textToNumber(fallback, 0);
}

double loadCount(Services& s, const std::string& key) {
    const double value = loadNumber(s, key);
    if (isSavedCount(value)) return value;
    s.engine.log("saved count " + key + " holds " + numberText(value) + ", which play never writes; using 0");
    return 0;
}

bool isSavedKey(const std::string& key) { return platform::isDocumentName(key); }

void saveValue(Services& s, const std::string& key, const SavedText& value) {
    if (!isSavedKey(key)) {
        s.engine.log("not saving \"" + key + "\": no file name inside the documents folder");
        return;
    }
    // writeDocument replaces the file in one step (temporary file and rename): a crash in the middle
    // of a save leaves the old value, never an empty or half-written file. Inside a SavedTogether the
    // engine holds it for the action's commit.
    // A failed write is ignored; the engine logs the first failure of each key.
    s.engine.writeDocument(key, value.text);
}

bool saveValues(Services& s, const SavedValueList& values) {
    platform::DocumentWrites writes;
    for (const auto& [key, value] : values) {
        if (!isSavedKey(key)) {
            s.engine.log("not saving \"" + key + "\" and the values with it: no file name inside the documents folder");
            return false;
        }
        writes.push_back(platform::DocumentWrite{key, value.text});
    }
    return s.engine.commitDocuments(writes);
}



std::string loadValue(Services& s, const std::string& key) {
    if (!isSavedKey(key)) {
        s.engine.log("not reading \"" + key + "\": no file name inside the documents folder");
        return savedDefault(key);
    }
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
