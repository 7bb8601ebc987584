// The line tables of one language (texts, display times, mouth cycles, quiz answers) and their
// loader from the asset data/lines/LANGUAGE.json. Depends on the engine's asset reading and
// nlohmann-json (in the .cpp).
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>

namespace suzu::platform {
class Engine;
}

namespace suzu {

// Lines are numbered 1 to 211 in every language.
inline constexpr int firstLine = 1;
inline constexpr int lastLine = 211;
inline constexpr int firstQuestion = 170;
inline constexpr int lastQuestion = 190;
inline constexpr int startLine = 191;  // said at start and when the app goes to the background

// Drawn at 0.8 scale in every language, so their texts may be a quarter longer.
inline constexpr std::array<int, 22> longLines = {32,  43,  45,  46,  47,  50,  65,  95,  146, 172, 175,
                                                  179, 180, 182, 183, 187, 190, 202, 205, 207, 208, 209};

constexpr bool isLongLine(int line) { return std::find(longLines.begin(), longLines.end(), line) != longLines.end(); }
constexpr double lineScale(int line) { return isLongLine(line) ? 0.8 : 1.0; }
constexpr bool isQuestion(int line) { return firstQuestion <= line && line <= lastQuestion; }

// The three wrong answers of a question are keyed by its number and one of these letters.
inline constexpr std::array<char, 3> wrongAnswerLetters = {'a', 'b', 'c'};

struct LineTables {
    std::map<int, std::string> lineTexts;                 // line number 1..211
    std::map<int, int> lineDurations;                     // ms the line stays up; also the lip-sync's length
    std::map<int, int> lineMouthCycles;                   // mouth open-close cycles over that time
    std::map<std::string, std::string> answerTexts;       // "170".."190": the right answer
    std::map<std::string, std::string> wrongAnswerTexts;  // "170a".."190c"
};

// Reads one language's tables by asset path ("data/lines/korean.json"). Throws std::runtime_error
// naming the file and the first missing or broken item ("line 45 missing in data/lines/korean.json"),
// so a table is never half loaded.
LineTables loadLineTables(platform::Engine& engine, const std::string& assetPath);
// The same checks on a table's text; `file` names it in errors and gives the expected language.
LineTables parseLineTables(const std::string& text, const std::filesystem::path& file);

}  // namespace suzu
