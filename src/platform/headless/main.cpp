// suzu-sim: the game on the headless backend, driven by a script of commands, reporting JSON Lines
// on standard output. Depends on: Simulator.h, Script.h, the game's startApp.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/headless/Script.h"
#include "platform/headless/Simulator.h"

namespace {

using suzu::platform::headless::SimOptions;

// Turns the command line into an Invocation, picks the script's stream and lets runScript() drive
// a Simulator whose events go to standard output. Complaints go to standard error, so that the
// event stream is not mixed with them. parse() prints its own reason before it returns nothing,
// and main() then only has to return the status. That status, 2, is also what runScript() gives
// for a failed script.
constexpr int kUsageStatus = 2;

// Keep in step with parse(). The defaults named here are those of SimOptions, except the clock,
// which parse() sets to the current time.
constexpr std::string_view kUsage =
    "usage: suzu-sim [OPTIONS] [SCRIPT]\n"
    "  SCRIPT              file of commands; without it, or with -, standard input\n"
    "  --documents DIR     the app's documents folder, created when missing (default: a new temporary folder)\n"
    "  --platform NAME     android, ios or simulator (default: simulator)\n"
    "  --clock SECONDS     the wall clock at the start, seconds since 1970 (default: now)\n"
    "  --store on|off      whether purchases can be made (default: on)\n"
    "  --scale 1|2         content scale of screenshots (default: 1)\n";

struct Invocation {
    SimOptions options;
    std::string script = "-";
};

// The whole text must be used up: "12x" stops after 2 of 3 characters and is refused. Empty text
// and numbers beyond long long make stoll throw, which ends as nullopt too.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
    try {
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        return used == text.size() ? std::optional<std::int64_t>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Returns nullopt after printing the reason; a value for each option as the contract gives it.
std::optional<Invocation> parse(std::span<char*> args) {
    Invocation out;
    out.options.clock =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    bool haveScript = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> value;
        // Splits at the first '=' only, so --documents=a=b gives the value "a=b". Without the
        // leading dashes an '=' is simply part of the script's name.
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
        }
        // Prefers the value after '='; otherwise takes the next argument and moves i past it, so
        // that the loop does not read it again as an option. Call it at most once per option.
        const auto next = [&]() -> std::optional<std::string> {
            if (value) {
                return value;
            }
            if (i + 1 < args.size()) {
                return std::string(args[++i]);
            }
            std::cerr << "suzu-sim: " << arg << " needs a value\n" << kUsage;
            return std::nullopt;
        };
        // Returns nullopt so that a branch can report and leave parse() in one statement.
        const auto bad = [&](const std::string& given) {
            std::cerr << "suzu-sim: " << arg << " does not take \"" << given << "\"\n" << kUsage;
            return std::nullopt;
        };
        // Ends the program here, so arguments after it are not looked at.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (arg == "--documents") {
            const auto dir = next();
            if (!dir) return std::nullopt;
            out.options.documents = *dir;
        } else if (arg == "--platform") {
            const auto name = next();
            if (!name) return std::nullopt;
            if (suzu::platform::headless::findPlatform(*name) == nullptr) return bad(*name);
            out.options.platform = *name;
        } else if (arg == "--clock") {
            const auto text = next();
            if (!text) return std::nullopt;
            const auto seconds = wholeNumber(*text);
            if (!seconds) return bad(*text);
            // Only the form is checked here; the Simulator's constructor checks the range, and
            // main() prints what it throws.
            out.options.clock = *seconds;
        } else if (arg == "--store") {
            const auto text = next();
            if (!text) return std::nullopt;
            if (*text != "on" && *text != "off") return bad(*text);
            out.options.store = *text == "on";
        } else if (arg == "--scale") {
            const auto text = next();
            if (!text) return std::nullopt;
            if (*text != "1" && *text != "2") return bad(*text);
            out.options.scale = *text == "2" ? 2 : 1;
        } else if (arg.starts_with("--")) {
            // A lone "-" does not start with two dashes, so it falls through to the script's name
            // and means standard input.
            std::cerr << "suzu-sim: unknown option " << arg << "\n" << kUsage;
            return std::nullopt;
        } else if (!haveScript) {
            out.script = arg;
            haveScript = true;
        } else {
            std::cerr << "suzu-sim: one script only (" << out.script << ", then " << arg << ")\n" << kUsage;
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace suzu::platform::headless;
    const auto invocation = parse(std::span<char*>(argv + 1, static_cast<size_t>(argc - 1)));
    if (!invocation) {
        return kUsageStatus;
    }
    // Declared outside the branch, because `in` may point to it until runScript() returns.
    std::ifstream file;
    std::istream* in = &std::cin;
    if (invocation->script == "-") {
        // Asks only whether the descriptor is open and reads nothing from it.
        if (::fcntl(STDIN_FILENO, F_GETFD) == -1) {
            std::cerr << "suzu-sim: standard input is closed; give a script file or pipe the commands in\n";
            return kUsageStatus;
        }
    } else {
        std::error_code error;
        // Checked before opening, since on Linux a folder can be opened for reading and fails only
        // at the first read. The error code keeps a missing path from throwing; the open below
        // reports it.
        if (std::filesystem::is_directory(invocation->script, error)) {
            std::cerr << "suzu-sim: the script " << invocation->script << " is a folder, not a file of commands\n";
            return kUsageStatus;
        }
        file.open(invocation->script);
        if (!file) {
            std::cerr << "suzu-sim: cannot read the script " << invocation->script << "\n";
            return kUsageStatus;
        }
        in = &file;
    }
    try {
        Simulator sim(invocation->options, EventWriter(std::cout), suzu::platform::startApp);
        // Standard output is passed as well, so that the script stops once events can no longer be
        // written. The Simulator is destroyed on leaving the block, and a temporary documents
        // folder goes with it.
        return runScript(sim, *in, &std::cout);
    } catch (const std::exception& error) {
        // Reached, for example, when the constructor refuses the clock or cannot create its
        // temporary folder.
        std::cerr << "suzu-sim: " << error.what() << "\n";
        return kUsageStatus;
    }
}
