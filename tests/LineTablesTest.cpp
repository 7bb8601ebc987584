// Line tables: every language's file is complete, the loader names the file and item it cannot read,
// and every text fits its bubble or button. Depends on speech/LineTables, platform Fonts, GoogleTest.
#include "speech/LineTables.h"

#include <gtest/gtest.h>

#include "LanguageParam.h"
#include "platform/render/Fonts.h"
#include "support/Headless.h"
#include "support/LineTableFile.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace suzu {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path tableFile(const std::string& language) {
    return fs::path(SUZU_SOURCE_DIR) / "data" / "lines" / (language + ".json");
}

class LanguageTables : public testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        file_ = tableFile(std::string(GetParam().key));
        if (!fs::exists(file_)) GTEST_SKIP() << file_ << " not written yet";
    }
    fs::path file_;
};

TEST_P(LanguageTables, HoldEveryLineAndAnswer) {
    const LineTables t = test::tablesInFile(file_);
    EXPECT_EQ(t.lineTexts.size(), 211U);
    EXPECT_EQ(t.lineDurations.size(), 211U);
    EXPECT_EQ(t.lineMouthCycles.size(), 211U);
    EXPECT_EQ(t.answerTexts.size(), 21U);
    EXPECT_EQ(t.wrongAnswerTexts.size(), 63U);
    EXPECT_TRUE(t.lineTexts.count(1) && t.lineTexts.count(211));
    EXPECT_TRUE(t.answerTexts.count("190") && t.wrongAnswerTexts.count("170a") && t.wrongAnswerTexts.count("190c"));
}

// A question whose right answer is also one of its wrong ones cannot be answered right.
TEST_P(LanguageTables, AnswersOfAQuestionDiffer) {
    const LineTables t = test::tablesInFile(file_);
    for (const auto& [question, right] : t.answerTexts) {
        for (char letter : wrongAnswerLetters) {
            const std::string key = question + letter;
            EXPECT_NE(t.wrongAnswerTexts.at(key), right) << "answer " << key;
            for (char other : wrongAnswerLetters) {
                if (other < letter) {
                    EXPECT_NE(t.wrongAnswerTexts.at(question + other), t.wrongAnswerTexts.at(key)) << "answer " << key;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTables, testing::ValuesIn(gameLanguages),
                         [](const testing::TestParamInfo<Language>& language) {
                             return std::string(language.param.key);
                         });

// Broken copies of the English table, each with the message the loader must give.
class BrokenTable : public testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(tableFile("english"));
        good_ = json::parse(in);
        dir_ = fs::path(testing::TempDir()) / ("suzu-line-tables-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "data" / "lines");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the English table under a scratch asset root; returns its asset path.
    std::string write(const std::string& text) const {
        std::ofstream(dir_ / "data" / "lines" / "english.json") << text;
        return "data/lines/english.json";
    }

    // The loader's message for an asset, read through the engine, or "" when it loads.
    std::string loadError(const std::string& assetPath) const {
        platform::headless::SimOptions options;
        options.assetRoot = dir_;
        test::HeadlessApp app({}, options);
        try {
            loadLineTables(app.engine(), assetPath);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    json good_;
    fs::path dir_;
};

json& lineEntry(json& doc, int n) {
    for (json& entry : doc["lines"])
        if (entry["n"] == n) return entry;
    throw std::logic_error("no line " + std::to_string(n) + " in the English table");
}

TEST_F(BrokenTable, LoaderNamesTheFileAndTheItem) {
    struct Case {
        const char* fault;
        std::function<void(json&)> breakIt;
        std::string message;
    };
    const std::array<Case, 9> cases = {{
        {"line removed", [](json& d) { d["lines"].erase(d["lines"].begin() + 44); }, "line 45 missing"},
        {"no ms", [](json& d) { lineEntry(d, 12).erase("ms"); }, "line 12 has no ms"},
        {"no cycles", [](json& d) { lineEntry(d, 7).erase("cycles"); }, "line 7 has no cycles"},
        {"ms as text", [](json& d) { lineEntry(d, 12)["ms"] = "3000"; },
         "line 12 has ms \"3000\", not a whole number from 1 to 600000"},
        {"empty text", [](json& d) { lineEntry(d, 3)["text"] = ""; }, "line 3 has an empty or non-text text"},
        {"line twice", [](json& d) { d["lines"].push_back(lineEntry(d, 9)); }, "line 9 appears twice"},
        {"wrong answer removed", [](json& d) { d["wrongAnswers"].erase("172b"); }, "answer 172b missing"},
        {"right answer removed", [](json& d) { d["answers"].erase("190"); }, "answer 190 missing"},
        {"other language's name", [](json& d) { d["language"] = "korean"; },
         "\"language\" is \"korean\" (expected \"english\" from the file name)"},
    }};
    for (const auto& c : cases) {
        json doc = good_;
        c.breakIt(doc);
        const std::string file = write(doc.dump());
        EXPECT_EQ(loadError(file), c.message + " in " + file) << c.fault;
    }
}

TEST_F(BrokenTable, UnreadableFilesAreReportedWithTheirName) {
    const std::string cut = write("{\"language\": \"english\", \"lines\": [");
    const std::string error = loadError(cut);
    EXPECT_EQ(error.rfind("broken JSON", 0), 0U) << error;
    EXPECT_NE(error.find(cut), std::string::npos) << error;
    EXPECT_EQ(loadError("data/lines/korean.json"), "cannot read the line table data/lines/korean.json: no such file");
    // A folder where the table should be is reported, not read as an empty table.
    fs::create_directories(dir_ / "data" / "lines" / "japanese.json");
    EXPECT_EQ(loadError("data/lines/japanese.json"), "cannot read the line table data/lines/japanese.json: a folder");
}

// Every text is drawn on one unwrapped line: a 315-point bubble with about 12 points of margin each
// side at size 12 (times 0.8 for the long lines), and 140-point answer buttons at size 11.
constexpr double bubbleRoom = 315 - 2 * 12;
constexpr double buttonRoom = 140 - 2 * 5;

TEST_P(LanguageTables, EveryTextFitsItsBubbleOrButton) {
    const LineTables t = test::tablesInFile(file_);
    platform::Fonts fonts;
    const std::string lang(GetParam().fontLang);
    // measure() gives 0 when no font can be opened, which would let every text pass.
    ASSERT_GT(fonts.measure(t.lineTexts.at(2), 12, lang, "", false), 0) << "no system font for " << lang;
    for (const auto& [n, text] : t.lineTexts) {
        const double width = fonts.measure(text, 12, lang, "", false) * lineScale(n);
        EXPECT_LE(width, bubbleRoom) << "line " << n << " \"" << text << "\" is " << width << " points wide";
    }
    auto checkAnswers = [&](const std::map<std::string, std::string>& answers) {
        for (const auto& [key, text] : answers) {
            const double width = fonts.measure(text, 11, lang, "", false);
            EXPECT_LE(width, buttonRoom) << "answer " << key << " \"" << text << "\" is " << width << " points wide";
        }
    };
    checkAnswers(t.answerTexts);
    checkAnswers(t.wrongAnswerTexts);
}

}  // namespace
}  // namespace suzu
