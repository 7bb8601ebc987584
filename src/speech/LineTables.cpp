// Loads one language's line tables from its JSON file (an asset read through the engine) and checks
// that every line, display time, mouth-cycle count and answer is there. Depends on nlohmann-json.
#include "platform/Files.h"
#include "speech/LineTables.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"

namespace suzu {

namespace {

using nlohmann::json;

// Turns one language's JSON text into the maps of LineTables, stopping at the first fault found.
// Control runs from loadLineTables, which reads the asset, to parseLineTables, which drives a
// Loader through parsing, the language check, the lines and then the answers. The Loader holds
// only the suffix that names the file in errors; the document and the tables belong to
// parseLineTables and are passed in. Failed checks end in fail, which throws, so the statements
// after a check can rely on it.
class Loader {
public:
    explicit Loader(const std::filesystem::path& file) : where_(" in " + file.generic_string()) {}

    [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error(what + where_); }

    // Turns the library's parse_error into the runtime_error the other checks throw, keeping its
    // message. As fail is noreturn, the catch branch needs no return value.
    json parse(const std::string& text) const {
        try {
            return json::parse(text);
        } catch (const json::parse_error& e) {
            fail(std::string("broken JSON (") + e.what() + ")");
        }
    }

    void checkLanguage(const json& doc, const std::filesystem::path& file) const {
        const auto it = doc.find("language");
        if (it == doc.end() || !it->is_string()) fail("no \"language\" name");
        // A table copied from another language and not renamed inside is a likely slip.
        if (it->get<std::string>() != file.stem().string())
            fail("\"language\" is \"" + it->get<std::string>() + "\" (expected \"" + file.stem().string() +
                 "\" from the file name)");
    }

    void readLines(const json& doc, LineTables& t) const {
        const auto list = doc.find("lines");
        if (list == doc.end() || !list->is_array()) fail("no \"lines\" list");
        int index = 0;
        for (const json& entry : *list) {
            ++index;
            const auto n = entry.find("n");
            if (!entry.is_object() || n == entry.end() || !n->is_number_integer())
                fail("entry " + std::to_string(index) + " of \"lines\" has no line number \"n\"");
            const int line = n->get<int>();
            const std::string name = "line " + std::to_string(line);
            if (line < firstLine || line > lastLine)
                fail(name + " is outside " + std::to_string(firstLine) + "-" + std::to_string(lastLine));
            if (t.lineTexts.count(line) != 0) fail(name + " appears twice");
            t.lineTexts[line] = fieldText(entry, "text", name);
            t.lineDurations[line] = positive(entry, "ms", name);
            t.lineMouthCycles[line] = positive(entry, "cycles", name);
        }
        // Repeats and numbers out of range were refused above, so only gaps are left to find. An
        // entry fills all three maps or throws, so a look in lineTexts proves the other two.
        for (int line = firstLine; line <= lastLine; ++line)
            if (t.lineTexts.count(line) == 0) fail("line " + std::to_string(line) + " missing");
    }

    void readAnswers(const json& doc, LineTables& t) const {
        const json& right = table(doc, "answers");
        const json& wrong = table(doc, "wrongAnswers");
        // Question 170 needs the answer "170" and the wrong answers "170a", "170b" and "170c";
        // keys outside the question range are ignored, not refused.
        for (int q = firstQuestion; q <= lastQuestion; ++q) {
            const std::string key = std::to_string(q);
            t.answerTexts[key] = answerText(right, key);
            for (char letter : wrongAnswerLetters) {
                const std::string wrongKey = key + letter;
                t.wrongAnswerTexts[wrongKey] = answerText(wrong, wrongKey);
            }
        }
    }

private:
    // The reference points into doc, so doc must outlive its use.
    const json& table(const json& doc, const char* key) const {
        const auto it = doc.find(key);
        if (it == doc.end() || !it->is_object()) fail(std::string("no \"") + key + "\" table");
        return *it;
    }

    std::string fieldText(const json& entry, const char* key, const std::string& owner) const {
        const auto it = entry.find(key);
        if (it == entry.end()) fail(owner + " has no " + key);
        if (!isText(*it)) fail(owner + " has an empty or non-text " + key);
        return it->get<std::string>();
    }

    std::string answerText(const json& answers, const std::string& key) const {
        const auto it = answers.find(key);
        if (it == answers.end()) fail("answer " + key + " missing");
        if (!isText(*it)) fail("answer " + key + " is empty or not text");
        return it->get<std::string>();
    }

    // The type test comes first: get_ref on a non-string throws the library's own exception,
    // without the file name. A text of blanks alone passes.
    static bool isText(const json& value) { return value.is_string() && !value.get_ref<const std::string&>().empty(); }

    int positive(const json& entry, const char* key, const std::string& owner) const {
        const auto it = entry.find(key);
        if (it == entry.end()) fail(owner + " has no " + key);
        // The range is tested as long long, before narrowing to int: 4294967297 could turn into 1
        // as an int, but is refused here. So is 2.0, which parses as a float.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 600000)
            fail(owner + " has " + key + " " + it->dump() + ", not a whole number from 1 to 600000");
        return it->get<int>();
    }

    std::string where_;
};

}  // namespace

LineTables parseLineTables(const std::string& text, const std::filesystem::path& file) {
    const Loader loader(file);
    const json doc = loader.parse(text);
    // Tested before the lookups, because find on an array gives end() and the error would blame a
    // missing language name.
    if (!doc.is_object()) loader.fail("the line table is not a JSON object");
    loader.checkLanguage(doc, file);
    LineTables tables;
    loader.readLines(doc, tables);
    loader.readAnswers(doc, tables);
    return tables;
}

LineTables loadLineTables(platform::Engine& engine, const std::string& assetPath) {
    const platform::FileRead file = engine.readAsset(assetPath);
    if (!file.ok())
        throw std::runtime_error(
            "cannot read the line table " + assetPath +
            (file.status == platform::ReadStatus::Missing ? ": no such file" : ": " + file.problem));
    // The path doubles as the file name, so data/lines/korean.json must hold a table whose
    // language is "korean".
    return parseLineTables(file.content, assetPath);
}

}  // namespace suzu
