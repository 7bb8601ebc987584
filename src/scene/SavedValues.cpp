// Saved values: the rules of the keys' table applied to reads, the saveValue and loadValue services over
// the engine's documents folder, and the reads and writes by named entry. Depends on Services, SavedText,
// SavedKeys and Engine's documents.
#include "platform/Files.h"
#include "scene/SavedValues.h"

#include <cmath>
#include <utility>

namespace suzu {

std::string savedDefault(const std::string& key) {
    const SavedKey* row = findSavedKey(key);
    return row != nullptr ? row->defaultText : "0";
}

bool checkSavedNumber(const std::string& key, const std::string& text, double& value, std::string& fault) {
    if (!parseNumber(text, value)) {
        fault = "which is no number";
        return false;
    }
    const SavedKey* d = findSavedKey(key);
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

void saveValueService(Services& s, const std::string& key, const SavedText& value) {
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
    for (const auto& [key, value] : values) {
        if (!isSavedKey(key)) {
            s.engine.log("not saving \"" + key + "\" and the values with it: no file name inside the documents folder");
            return false;
        }
    }
    // Through the saveValue service like every save, held and committed as one.
    SavedTogether together(s);
    for (const auto& [key, value] : values) s.saveValue(key, value);
    return together.commit();
}

std::string loadValueService(Services& s, const std::string& key) {
    if (!isSavedKey(key)) {
        s.engine.log("not reading \"" + key + "\": no file name inside the documents folder");
        return savedDefault(key);
    }
    platform::FileRead file = s.engine.readDocument(key);
    if (file.ok()) return std::move(file.content);
    std::string fallback = savedDefault(key);
    if (file.status == platform::ReadStatus::Missing) {
        // The default is the answer even when it cannot be written (folder not writable).
        saveValueService(s, key, fallback);
    } else {
        // Something that cannot be read now (a passing error, a pipe, a folder) keeps what it
        // holds: only the next save of the key replaces it.
        s.engine.log("saved value " + key + " cannot be read (" + file.problem + "); using its default " + fallback);
    }
    return fallback;
}

double loadNumber(Services& s, SavedValue entry) { return loadNumber(s, savedKey(entry).key); }

}  // namespace suzu
