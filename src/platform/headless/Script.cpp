// Script: parsing of the command words and the table of commands.
// Depends on: Simulator.h, Events.h.
#include "platform/headless/Script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <iostream>
#include <istream>

namespace suzu::platform::headless {

namespace {

// The whole word must be a number: "12abc" stops early and is refused. from_chars accepts "inf"
// and "nan", hence the test for a finite value. `out` may have been overwritten even when the
// result is false.
bool parseDouble(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// "3.5" stops at the point and is refused; a number too large for 64 bits gets the same message.
// `what` names the command and its argument in that message.
std::int64_t parseInteger(const std::string& word, const char* what) {
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        throw SimError(std::string(what) + " must be a whole number, not \"" + word + "\"");
    }
    return value;
}

// "100ms", "30s", "2.5m", "3h" in milliseconds.
double parseDuration(const std::string& word) {
    struct Unit {
        std::string_view suffix;
        double ms;
    };
    // "ms" before "s" and "m", so that the longer suffix wins.
    constexpr std::array<Unit, 4> kUnits{{{"ms", 1}, {"s", 1000}, {"m", 60'000}, {"h", 3'600'000}}};
    // "2.5m" fails on "ms" and "s", matches "m" and gives 2.5 * 60000 = 150000. Were "s" tried
    // first, "100ms" would leave "100m", which is no number.
    for (const Unit& unit : kUnits) {
        // Strictly longer, so that a bare suffix such as "s" is not taken for an amount.
        if (word.size() > unit.suffix.size() && word.ends_with(unit.suffix)) {
            double amount = 0;
            if (parseDouble(word.substr(0, word.size() - unit.suffix.size()), amount) && amount >= 0) {
                return amount * unit.ms;
            }
            // The first suffix that fits decides. A bad or negative amount, as in "-5s", goes
            // straight to the error below.
            break;
        }
    }
    throw SimError("wait: \"" + word + "\" is no duration (a number with ms, s, m or h: 100ms, 30s, 3h)");
}

// P is "X Y" (design-screen points) or the name of an object.
Point parsePoint(Simulator& sim, const std::vector<std::string>& words) {
    // The command itself is words[0], so three words mean two coordinates and two mean a name. The
    // argument limits in kCommands guarantee that words[1] exists.
    if (words.size() == 3) {
        Point point;
        if (!parseDouble(words[1], point.x) || !parseDouble(words[2], point.y)) {
            throw SimError(words[0] + ": \"" + words[1] + " " + words[2] + "\" is no point");
        }
        return point;
    }
    return sim.centreOf(words[1]);
}

// splitWords has already removed any quotes, so a quoted "12" also arrives as a number. Words such
// as "inf" stay text, because parseDouble refuses them.
Value parseArgument(const std::string& word) {
    double number = 0;
    if (parseDouble(word, number)) {
        return number;
    }
    return word;
}

// The limits count the words after the command, while `run` gets all of them, with the name at
// index 0. runCommand checks the count first, so the handlers index `words` without checks of
// their own. `run` is a plain function pointer, so a handler's lambda can capture nothing.
struct Command {
    std::string_view name;
    size_t minArgs;
    size_t maxArgs;
    bool betweenRuns;  // whether it may come after the end of a run
    void (*run)(Simulator& sim, const std::vector<std::string>& words);
};

// The largest size_t: no argument count exceeds it, so the upper limit in runCommand never
// applies. usage() tests for it to leave the number out of the message.
constexpr size_t kAny = static_cast<size_t>(-1);
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The row count is written by hand and must follow the rows: too many do not compile, too few
// leave entries with an empty name and a null `run`, which a quoted empty word would match.
const std::array<Command, 18> kCommands{{
    {"tap", 1, 2, false, [](Simulator& sim, const std::vector<std::string>& w) { sim.tap(parsePoint(sim, w)); }},
    {"press", 1, 2, false,
     [](Simulator& sim, const std::vector<std::string>& w) { sim.touch(TouchPhase::Press, parsePoint(sim, w)); }},
    {"move", 1, 2, false,
     [](Simulator& sim, const std::vector<std::string>& w) { sim.touch(TouchPhase::Move, parsePoint(sim, w)); }},
    {"release", 1, 2, false,
     [](Simulator& sim, const std::vector<std::string>& w) { sim.touch(TouchPhase::Release, parsePoint(sim, w)); }},
    {"wait", 1, 1, true, [](Simulator& sim, const std::vector<std::string>& w) { sim.wait(parseDuration(w[1])); }},
    {"suspend", 0, 0, false, [](Simulator& sim, const std::vector<std::string>&) { sim.suspend(); }},
    {"resume", 0, 0, false, [](Simulator& sim, const std::vector<std::string>&) { sim.resume(); }},
    {"exit", 0, 0, false, [](Simulator& sim, const std::vector<std::string>&) { sim.exit(); }},
    {"kill", 0, 0, false, [](Simulator& sim, const std::vector<std::string>&) { sim.kill(); }},
    {"launch", 0, 0, true, [](Simulator& sim, const std::vector<std::string>&) { sim.launch(); }},
    {"clock", 1, 1, false,
     [](Simulator& sim, const std::vector<std::string>& w) { sim.setClock(parseInteger(w[1], "clock: SECONDS")); }},
    {"answer", 1, 1, false,
     [](Simulator& sim, const std::vector<std::string>& w) { sim.answer(parseInteger(w[1], "answer: N")); }},
    {"purchase", 2, 3, false,
     [](Simulator& sim, const std::vector<std::string>& w) { sim.purchase(w[1], w[2], w.size() > 3 ? w[3] : ""); }},
    {"call", 1, kAny, false,
     [](Simulator& sim, const std::vector<std::string>& w) {
         Values args;
         // Arguments start at index 2, after "call" and the function's name: `call f a 3` passes
         // the text "a" and the number 3.
         for (size_t i = 2; i < w.size(); ++i) {
             args.push_back(parseArgument(w[i]));
         }
         const Value result = sim.call(w[1], args);
         sim.emit("result", {{"name", w[1]}, {"value", valueJson(result)}});
     }},
    {"screenshot", 1, 1, false,
     [](Simulator& sim, const std::vector<std::string>& w) {
         // The event is emitted only after the call has returned, so a failed screenshot yields
         // the error event of runScript and no "screenshot" event.
         const auto [width, height] = sim.screenshot(w[1]);
         sim.emit("screenshot", {{"path", w[1]}, {"width", width}, {"height", height}});
     }},
    {"state", 0, 0, false, [](Simulator& sim, const std::vector<std::string>&) { sim.emit("state", sim.state()); }},
    {"export", 1, 1, true,
     [](Simulator& sim, const std::vector<std::string>& w) {
         sim.exportSave(w[1]);
         sim.emit("export", {{"path", w[1]}});
     }},
    {"import", 1, 1, true,
     [](Simulator& sim, const std::vector<std::string>& w) { sim.importSave(w[1]); }},
}};

// Gives "takes 1 to 2 arguments" for tap and "takes at least 1 argument(s)" for call. Equal limits
// are handled first, as in "wait takes 1 argument(s)".
std::string usage(const Command& command) {
    if (command.minArgs == command.maxArgs) {
        return std::string(command.name) + " takes " + std::to_string(command.minArgs) + " argument(s)";
    }
    if (command.maxArgs == kAny) {
        return std::string(command.name) + " takes at least " + std::to_string(command.minArgs) + " argument(s)";
    }
    return std::string(command.name) + " takes " + std::to_string(command.minArgs) + " to " +
           std::to_string(command.maxArgs) + " arguments";
}

}  // namespace

// `call f "a b" 3` becomes the four words call, f, a b and 3. There is no escape character, so a
// quoted word cannot itself hold a quote.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        // A quote counts only at the start of a word; inside one, as in a"b, it is an ordinary
        // character. Text directly after a closing quote begins a new word.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                throw SimError("a quote is not closed");
            }
            // For `""` the length is 0 and an empty word is kept, which is how a script passes an
            // empty argument.
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !isSpace(line[end])) {
            ++end;
        }
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// Looks the command up, then checks the argument count, then whether the app runs, and only then
// calls the handler; a refused command has therefore changed nothing. Each refusal is a SimError,
// which runScript turns into an error event.
void runCommand(Simulator& sim, const std::vector<std::string>& words) {
    if (words.empty()) {
        return;
    }
    for (const Command& command : kCommands) {
        if (words[0] != command.name) {
            continue;
        }
        const size_t args = words.size() - 1;
        if (args < command.minArgs || args > command.maxArgs) {
            throw SimError(usage(command));
        }
        if (!command.betweenRuns && !sim.running()) {
            throw SimError(words[0] + ": the app is not running; only launch and wait may follow the end of a run");
        }
        command.run(sim, words);
        return;
    }
    throw SimError("unknown command \"" + words[0] + "\"");
}

// Launches the app itself before the first line, so a script need not begin with `launch`. The
// first failure ends the script with 2 and later lines are not run; 0 means that all of it was
// carried out. `events` may be null, and then no stream is watched.
int runScript(Simulator& sim, std::istream& in, const std::ostream* events) {
    int number = 0;
    // The events cannot report that their own stream failed; standard error says it.
    const auto eventsLost = [&] {
        // A stream's failure state stays set, so one look after each command notices a write that
        // failed anywhere within it.
        if (events == nullptr || events->good()) return false;
        std::cerr << "suzu-sim: the events could not be written (line " << number << ")\n";
        return true;
    };
    const auto fail = [&](const std::exception& error) {
        sim.emit("error", {{"line", number}, {"message", error.what()}});
        // Called for its message alone: the result is 2 either way.
        eventsLost();
        return 2;
    };
    try {
        sim.launch();
    } catch (const std::exception& error) {
        return fail(error);
    }
    if (eventsLost()) return 2;
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so that the number in an error matches the
        // script as an editor shows it.
        ++number;
        // A byte-order mark that an editor put before the first command is no part of it.
        if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        try {
            // Tested before comments are skipped, so a NUL byte fails the script even inside a
            // comment.
            if (line.find('\0') != std::string::npos) throw SimError("the line holds a NUL byte");
            const size_t first = line.find_first_not_of(" \t\r");
            // Only a line whose first visible character is # is a comment; in `tap #a` it is part
            // of the argument.
            if (first == std::string::npos || line[first] == '#') continue;
            runCommand(sim, splitWords(line));
        } catch (const std::exception& error) {
            return fail(error);
        }
        if (eventsLost()) return 2;
    }
    // getline ends the loop in the same way at the end of the input and on a read error; bad()
    // tells them apart. The number is raised to point at the line that could not be read.
    if (in.bad()) {
        ++number;
        return fail(SimError("the script could not be read"));
    }
    return 0;
}

}  // namespace suzu::platform::headless
