// A bounded fuzz run over the two readers of outside input: the simulator's script reader with the
// game's console behind it, and the saved-value reader. Random and mutated inputs from a seed that is
// printed (set SUZU_FUZZ_SEED to replay one); a fixed count of inputs, so a run takes a few seconds
// even under the sanitizers, which turn any undefined behaviour into a failure.
// Depends on the headless simulator, the game (startApp), SavedValues and GoogleTest.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "GameFixture.h"
#include "ServicesFixture.h"
#include "platform/headless/Script.h"
#include "platform/headless/TempDir.h"
#include "scene/SavedText.h"
#include "scene/SavedValues.h"

namespace suzu {
namespace {

using platform::headless::Simulator;

// The test command runs the same inputs every time, so that its verdict is about the code; a fuzzing
// session tries others with SUZU_FUZZ_SEED=N (any number; the seed of a failure replays it).
std::uint64_t fuzzSeed() {
    // strtoull reports nothing on bad text: a value that is no number becomes seed 0, and one that
    // is too large becomes the largest 64-bit number. The printed seed shows which one was used.
    if (const char* given = std::getenv("SUZU_FUZZ_SEED")) return std::strtoull(given, nullptr, 10);
    return 20261224;
}

// Words that tend to break readers: limits, non-numbers, path tricks, quoting, odd bytes.
constexpr std::array<std::string_view, 34> kTokens = {"0",
                                                      "-1",
                                                      "1e308",
                                                      "-1e308",
                                                      "1e309",
                                                      "nan",
                                                      "inf",
                                                      "-inf",
                                                      "9223372036854775807",
                                                      "-9223372036854775808",
                                                      "9007199254740993",
                                                      "2.5",
                                                      "0x10",
                                                      "+",
                                                      "-",
                                                      ".",
                                                      "..",
                                                      "../",
                                                      "/",
                                                      "\"",
                                                      "#",
                                                      " ",
                                                      "\t",
                                                      "\r",
                                                      "\n",
                                                      std::string_view("\0", 1),
                                                      "\xEF\xBB\xBF",
                                                      "\xFF",
                                                      "money.data",
                                                      "cakeInMade.data",
                                                      "english",
                                                      "beach",
                                                      "handButton",
                                                      "1e-320"};

// One engine feeds all the choices of a run, so an input depends on the seed and on every draw
// made before it. Adding, removing or reordering a draw in any helper changes the later inputs,
// and a seed noted from an earlier failure then no longer replays it. The standard fixes the
// engine's output but not that of the distributions, so another standard library may build other
// inputs from the same seed.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}
    // Hands out the engine itself, not a copy, so that a distribution used elsewhere, as in
    // fuzzNumberText, advances the same sequence.
    std::mt19937_64& random() { return random_; }
    // Gives 0 to n - 1. For n of 0 it returns 0 without a draw, since n - 1 would wrap round to
    // the largest size_t; that 0 is no valid index, so a caller has to rule out an empty text
    // first.
    size_t below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    std::string_view token() { return kTokens[below(kTokens.size())]; }

    // One to four edits: a byte changed, a byte or a token put in, a run cut out or doubled.
    std::string mutate(std::string text) {
        for (size_t edits = 1 + below(4); edits > 0; --edits) {
            // Drawn anew for each edit because the length changes. The end of the text is
            // included: insert, erase and substr still accept it, while one position further they
            // would throw std::out_of_range.
            const size_t at = below(text.size() + 1);
            switch (below(5)) {
                case 0:
                    if (!text.empty()) text[below(text.size())] = static_cast<char>(below(256));
                    break;
                case 1:
                    text.insert(at, 1, static_cast<char>(below(256)));
                    break;
                case 2:
                    text.insert(at, token());
                    break;
                case 3:
                    text.erase(at, below(8));
                    break;
                default:
                    // substr copies the run of 0 to 11 bytes before insert moves anything. With
                    // "tap 160", position 4 and length 3, the run is "160" and the result "tap
                    // 160160".
                    text.insert(at, text.substr(at, below(12)));
                    break;
            }
        }
        return text;
    }

private:
    std::mt19937_64 random_;
};

// --- The script reader -----------------------------------------------------------------------------

constexpr std::array<std::string_view, 34> kScriptLines = {"tap 160 300",
                                                           "press 160 250",
                                                           "move 160 460",
                                                           "release 160 460",
                                                           "tap handButton",
                                                           "tap dateButton",
                                                           "tap giftButton",
                                                           "tap backButton",
                                                           "tap language:korean",
                                                           "call saveValue money.data 5",
                                                           "call loadValue exp.data",
                                                           "call talk 12",
                                                           "call playSound 3",
                                                           "call changeScene beach",
                                                           "call formatTime 3600",
                                                           "call saveMoney -5",
                                                           "call popupPlus 5 2 100 100",
                                                           "call changeButtonsAlpha 2 0.5",
                                                           "call changeMode handTool",
                                                           "call setTouchMode date",
                                                           "call saveCakeInMade 3",
                                                           "call updateTime",
                                                           "call askQuestion",
                                                           "call saveQuantity mugQuantity 2",
                                                           "clock 1700000000",
                                                           "suspend",
                                                           "resume",
                                                           "state",
                                                           "answer 1",
                                                           "exit",
                                                           "launch",
                                                           "kill",
                                                           "purchase purchased coins1",
                                                           "# a comment"};

// Waits as the fuzz may run them: short ones, and ones that must be refused. Any other wait could run
// the game for hours of frames, so a mutated one becomes the shortest.
constexpr std::array<std::string_view, 9> kWaits = {"wait 16ms",    "wait 100ms",  "wait 1s",
                                                    "wait 0s",      "wait 1e308h", "wait -1s",
                                                    "wait 1e400ms", "wait s",      "wait 99999999999999h"};

// A line without words, or one that splitWords refuses with an exception, gives an empty string.
// fuzzScript then takes it for neither "wait" nor "screenshot" and passes it on unchanged, so the
// script reader still gets to see it.
std::string firstWord(const std::string& line) {
    try {
        const auto words = platform::headless::splitWords(line);
        return words.empty() ? "" : words[0];
    } catch (const std::exception&) {
        return "";
    }
}

// Works in two passes: the first draws one to eight lines and mutates about half of them, the
// second reads the joined text line by line again and replaces what must not run. The bounds
// cannot be applied while drawing, because a mutation can put a line feed into a line and so turn
// its tail into a command of its own.
std::string fuzzScript(Mutator& m) {
    std::string script;
    for (size_t lines = 1 + m.below(8); lines > 0; --lines) {
        std::string line = m.below(4) == 0 ? std::string(kWaits[m.below(kWaits.size())])
                                           : std::string(kScriptLines[m.below(kScriptLines.size())]);
        if (m.below(2) == 0) line = m.mutate(line);
        script += line + "\n";
    }
    // Bound the run: every wait is one of the listed ones, and nothing writes files (screenshots).
    std::istringstream in(script);
    std::string bounded;
    for (std::string line; std::getline(in, line);) {
        const std::string word = firstWord(line);
        bool listed = false;
        // The whole line must match, spaces included: "wait 1s" and "wait 1e308h" stay, while
        // "wait 11s", or "wait 1s" with a space after it, becomes "wait 16ms".
        for (std::string_view w : kWaits) listed = listed || line == w;
        if (word == "wait" && !listed) line = "wait 16ms";
        if (word == "screenshot") line = "state";
        bounded += line + "\n";
    }
    return bounded;
}

// All 60 scripts run on one simulator and one documents folder, so what one script saves is there
// for the next. A failure can depend on the inputs before it: replay the whole seed rather than
// the traced script alone.
TEST(Fuzz, ScriptsNeverCrashTheSimulatorOrTheGame) {
    const std::uint64_t seed = fuzzSeed();
    std::cout << "script fuzz seed " << seed << " (replay: SUZU_FUZZ_SEED=" << seed << ")\n";
    RecordProperty("seed", std::to_string(seed));
    Mutator m(seed);
    // The folder and the event counter are declared before the simulator and so outlive it; the
    // simulator works in the folder, and its callback holds a reference to the counter.
    platform::headless::TempDir docs("suzu-fuzz");
    platform::headless::SimOptions options;
    options.documents = docs.path();
    size_t events = 0;
    Simulator sim(
        options, [&events](const platform::headless::Event&) { ++events; }, platform::startApp);
    for (int input = 0; input < 60; ++input) {
        const std::string script = fuzzScript(m);
        SCOPED_TRACE("input " + std::to_string(input) + ":\n" + script);
        // A script may end without "exit" or "kill". Ending the game here lets each script begin
        // with no game running.
        if (sim.running()) sim.kill();
        std::istringstream in(script);
        // Either of 0 and 2 passes. Any other status fails, and so does an exception that leaves
        // runScript, which GoogleTest reports as a failure.
        const int status = platform::headless::runScript(sim, in);
        EXPECT_TRUE(status == 0 || status == 2) << status;
    }
    // Without this the test would also pass if no script ever got far enough for the simulator to
    // report an event.
    EXPECT_GT(events, 0U);
}

// --- The saved-value reader ------------------------------------------------------------------------

constexpr std::array<std::string_view, 9> kNumberKeys = {"moodLevel.data",
                                                         "energy.data",
                                                         "exp.data",
                                                         "money.data",
                                                         "bigMoney.data",
                                                         "cakeInMade.data",
                                                         "suspendStartTime.data",
                                                         "absoluteSuspendStartTime.data",
                                                         "remainTime.data"};

// Chooses evenly between a well-formed number, a token from kTokens and 0 to 23 bytes of any
// value, then mutates about half of the results. The text can come out empty, so an empty file is
// among the inputs.
std::string fuzzNumberText(Mutator& m) {
    std::string text;
    switch (m.below(3)) {
        case 0:
            text = numberText(std::uniform_real_distribution<double>(-1e6, 1e6)(m.random()));
            break;
        case 1:
            text = std::string(m.token());
            break;
        default:
            for (size_t n = m.below(24); n > 0; --n) text += static_cast<char>(m.below(256));
            break;
    }
    return m.below(2) == 0 ? m.mutate(text) : text;
}

TEST(Fuzz, SavedNumbersAlwaysReadAsAFiniteNumberInTheirRange) {
    const std::uint64_t seed = fuzzSeed();
    std::cout << "saved-value fuzz seed " << seed << " (replay: SUZU_FUZZ_SEED=" << seed << ")\n";
    RecordProperty("seed", std::to_string(seed));
    Mutator m(seed);
    test::ServicesFixture f;
    for (int input = 0; input < 800; ++input) {
        const std::string key(kNumberKeys[m.below(kNumberKeys.size())]);
        const std::string text = fuzzNumberText(m);
        SCOPED_TRACE(key + " holding \"" + text + "\"");
        test::writeFile(f.dir() / key, text);
        ::testing::internal::CaptureStderr();
        // The call stands between the two capture calls so that anything written to stderr about a
        // bad value is dropped instead of filling the log. Keep the two paired: GoogleTest allows
        // only one stderr capture at a time.
        const double value = loadNumber(f.services(), key);
        ::testing::internal::GetCapturedStderr();
        // Texts such as "nan", "inf" and "1e309", which is beyond the range of a double, must not
        // come back as they stand.
        ASSERT_TRUE(std::isfinite(value));
        if (key == "money.data" || key == "bigMoney.data") {
            ASSERT_GE(value, 0);
        }
        if (key == "cakeInMade.data") {
            // "2.5", "-1" and "9223372036854775807" can all be drawn for this key, and none of
            // them may come back unchanged.
            ASSERT_TRUE(value >= 0 && value <= 6 && std::floor(value) == value);
        }
        // What the reader accepted, the writer gives back in the same text form.
        double again = 0;
        ASSERT_TRUE(parseNumber(numberText(value), again));
    }
}

// The game started on a folder of damaged numbers: it comes up, is stroked and decays.
TEST(Fuzz, TheGameStartsOnAnyFolderOfDamagedNumbers) {
    const std::uint64_t seed = fuzzSeed();
    std::cout << "saved-folder fuzz seed " << seed << " (replay: SUZU_FUZZ_SEED=" << seed << ")\n";
    RecordProperty("seed", std::to_string(seed));
    Mutator m(seed);
    for (int input = 0; input < 8; ++input) {
        test::Saved saved;
        // Each key is written with a chance of one in two, so present and absent values meet in
        // one folder. None of the keys is language.data, so the fixture's "english" stands and the
        // scene starts at once.
        for (std::string_view key : kNumberKeys)
            if (m.below(2) == 0) saved[std::string(key)] = fuzzNumberText(m);
        std::string described;
        for (const auto& [key, text] : saved) described += key + "=\"" + text + "\" ";
        SCOPED_TRACE("input " + std::to_string(input) + ": " + described);
        test::GameFixture g(saved);
        g.app().tap(160, 300);
        g.app().tap("giftButton");
        // The check comes after the taps and this long wait, so it covers values the game has
        // worked on since loading, not just the loading itself.
        g.app().wait(31'000);
        const PetState& p = g.pet();
        EXPECT_TRUE(std::isfinite(p.moodLevel) && std::isfinite(p.energy) && std::isfinite(p.exp));
    }
}

}  // namespace
}  // namespace suzu
