// Saved values (stand-in until the real implementation lands).
#include "scene/SavedValues.h"

namespace suzu {
std::string savedDefault(const std::string&) { return "0"; }
double loadNumber(Services& s, const std::string& key) { return textToNumber(s.loadValue(key), 0); }
void installSavedValues(Services& s) {
    s.loadValue = [&s](const std::string& key) { return s.engine.readDocument(key).value_or(savedDefault(key)); };
    s.saveValue = [&s](const std::string& key, const SavedText& v) { s.engine.writeDocument(key, v.text); };
}
}  // namespace suzu
