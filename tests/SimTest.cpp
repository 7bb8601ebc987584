// The simulator: clocks, runs, touches by name, the console and the state report in process; then
// the suzu-sim program end to end, a script in and JSON Lines and a PNG out.
// Depends on: the headless backend, tests/support/Headless.h, the suzu-sim program (SUZU_SIM).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/headless/Script.h"
#include "platform/headless/TempDir.h"
#include "support/CaseName.h"
#include "support/Headless.h"

namespace suzu::platform::headless {
namespace {

using test::HeadlessApp;

// Whole seconds, the unit of the clock option. Tests compare against offsets from it, such as
// kStartClock + 1 after 1.5 s.
constexpr std::int64_t kStartClock = 1'700'000'000;

// Options that fix only the starting wall clock, so a test does not depend on the real time of
// day; the other options keep their defaults.
SimOptions atClock(std::int64_t seconds) {
    SimOptions options;
    options.clock = seconds;
    return options;
}

// --- Alerts --------------------------------------------------------------------------------------

TEST(AlertTest, AnOpenAlertIsModalForTouches) {
    HeadlessApp app;
    int touches = 0;
    Rect& area = app.engine().stage().addRect(320, 480);
    // With the anchor at its top left corner and the position left at the origin, the rect covers
    // the whole 320 x 480 design screen. The tap at 160, 240 is therefore certain to lie on it,
    // and only the alert can keep the count at 0.
    area.anchorX = area.anchorY = 0;
    area.onTouch = [&touches](const Touch&) {
        ++touches;
        return true;
    };
    app.engine().showAlert("Oops", "No notes!", {"OK"});
    app.tap(160, 240);
    EXPECT_EQ(touches, 0);
    // Buttons are counted from 1, so this picks OK. The alert must be gone before the second tap
    // can reach the area.
    app.answer(1);
    app.tap(160, 240);
    EXPECT_EQ(touches, 2);  // press and release
}

// --- Clocks --------------------------------------------------------------------------------------

TEST(ClockTest, WallClockIsTheStartPlusWholeElapsedSeconds) {
    HeadlessApp app({}, atClock(kStartClock));
    EXPECT_EQ(app.engine().wallClock(), kStartClock);
    // At 60 frames a second this is 90 frames. The wall clock drops the half second: 1.5 s elapsed
    // reads as start + 1, and the next 500 ms make it start + 2.
    app.wait(1500);
    EXPECT_DOUBLE_EQ(app.engine().now(), 1500);
    EXPECT_EQ(app.engine().wallClock(), kStartClock + 1);
    app.wait(500);
    EXPECT_EQ(app.engine().wallClock(), kStartClock + 2);

    // Setting the wall clock (here back) leaves the engine clock alone.
    app.sim().setClock(500);
    EXPECT_EQ(app.engine().wallClock(), 500);
    EXPECT_DOUBLE_EQ(app.engine().now(), 2000);
    // The count of whole seconds begins again at setClock: 59 frames are about 983 ms, so the
    // clock still reads 500, and the 60th frame completes the second. A remainder carried over
    // from before the set would make the step come at another frame.
    app.frames(59);
    EXPECT_EQ(app.engine().wallClock(), 500);
    app.frames(1);
    EXPECT_EQ(app.engine().wallClock(), 501);
}

// Three hours are 648,000 frames of 1000/60 ms, a step that binary floating point cannot hold
// exactly. A rounding error that built up frame by frame could leave the total just under a whole
// second and the wall clock one second short.
TEST(ClockTest, ThreeHoursOfFramesKeepTheSecondsExact) {
    HeadlessApp app({}, atClock(0));
    app.wait(3 * 3'600'000.0);
    EXPECT_EQ(app.engine().wallClock(), 3 * 3600);
    EXPECT_DOUBLE_EQ(app.engine().now(), 3 * 3'600'000.0);
}

TEST(ClockTest, SuspendedTimePassesWithoutFramesTimersOrTweens) {
    HeadlessApp app({}, atClock(kStartClock));
    int frames = 0;
    int ticks = 0;
    app.engine().onFrame([&] { ++frames; });
    app.engine().every(1000, [&] { ++ticks; });
    Rect& node = app.engine().stage().addRect(1, 1);
    app.engine().tween(node, {{Prop::X, 100}}, 1000);
    // Runs 30 frames: half of the tween, and half of the way to the timer's first tick. The
    // suspension then falls in the middle of both.
    app.wait(500);

    app.sim().suspend();
    app.wait(3 * 3'600'000.0);
    // Elapsed time is now 0.5 s in the foreground plus 10,800 s suspended, and the half second is
    // dropped. The engine clock below stays at 500 because suspended time counts for the wall
    // clock alone.
    EXPECT_EQ(app.engine().wallClock(), kStartClock + 3 * std::int64_t{3600});
    EXPECT_DOUBLE_EQ(app.engine().now(), 500);
    EXPECT_EQ(frames, 30);
    app.tap(1, 1);  // a tap's frame does not run either
    EXPECT_EQ(frames, 30);

    app.sim().resume();
    // The tween is still at 100 * 500 / 1000 = 50. Had the suspended hours counted, it would
    // already stand at its end value of 100.
    EXPECT_DOUBLE_EQ(node.x, 50);
    // Another 30 frames bring the engine clock to 1000 ms, where the tween ends and the repeating
    // timer fires for the first time. One tick, not thousands, shows that missed ticks are not
    // made up after the pause.
    app.wait(500);
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(ticks, 1);
    EXPECT_DOUBLE_EQ(node.x, 100);
    // The first event is the start of the run. Events carry engine time, so the resume is stamped
    // 500 although three hours passed on the wall clock.
    const auto lifecycle = app.events("lifecycle");
    ASSERT_EQ(lifecycle.size(), 3U);
    EXPECT_EQ(lifecycle[1]["name"], "suspend");
    EXPECT_EQ(lifecycle[2]["name"], "resume");
    EXPECT_EQ(lifecycle[2]["t"], 500);
}

TEST(ClockTest, AppSeesTheWallClockAtStartAndAfterItIsSet) {
    std::int64_t atStart = 0;
    // The start callback runs while the HeadlessApp is being constructed, so atStart is already
    // filled in when the constructor returns. The null pointer it returns means this app has no
    // object to hand back.
    HeadlessApp app(
        [&](Engine& engine) {
            atStart = engine.wallClock();
            return std::shared_ptr<void>();
        },
        atClock(kStartClock));
    EXPECT_EQ(atStart, kStartClock);
    std::int64_t atTouch = 0;
    app.engine().onScreenTouch([&](const Touch&) {
        atTouch = app.engine().wallClock();
        return true;
    });
    // The handler reads the clock during the touch itself, which shows that app code sees the new
    // value at once, without a frame or a restart in between.
    app.sim().setClock(42);
    app.press(1, 1);
    EXPECT_EQ(atTouch, 42);
}

// One duration as written in a script, and the engine time in milliseconds that it must produce
// after rounding to whole frames.
struct WaitCase {
    const char* name;
    const char* duration;
    double engineMs;
};

// Durations round to the nearest frame of 1000/60 ms. 10 ms is 0.6 of a frame and gives one frame,
// 5 ms is 0.3 and gives none, 100 ms is exactly 6 frames, and 0.01h is 36 s.
const std::vector<WaitCase> kWaitCases = {
    // clang-format off
    {"milliseconds", "100ms", 100},         {"a part frame rounds up", "10ms", 1000.0 / 60},
    {"under half a frame is none", "5ms", 0}, {"seconds", "1.5s", 1500},
    {"minutes", "2m", 120'000},             {"hours", "0.01h", 36'000},
    // clang-format on
};

class WaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTest, RunsWholeFrames) {
    HeadlessApp app;
    // Goes through the command words and not app.wait, so that the parsing of the number and its
    // unit is tested along with the rounding.
    runCommand(app.sim(), {"wait", GetParam().duration});
    EXPECT_DOUBLE_EQ(app.engine().now(), GetParam().engineMs);
}

INSTANTIATE_TEST_SUITE_P(Durations, WaitTest, ::testing::ValuesIn(kWaitCases), test::CaseName());

// --- Runs ----------------------------------------------------------------------------------------

TEST(RunTest, LaunchAfterKillKeepsTheDocumentsAndNothingInMemory) {
    int starts = 0;
    int lateTimers = 0;
    std::vector<Lifecycle> delivered;
    // Called once for each launch, so starts tells the runs apart: only the first one writes the
    // document and sets the timer. What it captures belongs to the test and outlives both runs.
    HeadlessApp app([&](Engine& engine) {
        ++starts;
        engine.setLifecycleHandler([&](Lifecycle event) { delivered.push_back(event); });
        if (starts == 1) {
            engine.writeDocument("money.data", "250");
            // Due at 2000 ms, but the run is killed at 1000. The second run lasts 5000 ms, long
            // enough for the timer to fire if it had survived the kill.
            engine.after(2000, [&] { ++lateTimers; });
        }
        return std::shared_ptr<void>();
    });
    app.wait(1000);
    app.sim().kill();
    EXPECT_THROW(app.engine(), SimError);
    EXPECT_THROW(runCommand(app.sim(), {"tap", "1", "1"}), SimError);
    runCommand(app.sim(), {"wait", "1h"});  // only the wall clock moves between runs
    app.sim().launch();
    // A refused launch must not call the start callback either: starts is still expected to be 2
    // at the end.
    EXPECT_THROW(app.sim().launch(), SimError);
    app.wait(5000);

    EXPECT_EQ(starts, 2);
    EXPECT_EQ(lateTimers, 0);
    EXPECT_EQ(app.engine().readDocument("money.data").content, "250");
    // 1000 ms before the kill plus 5000 after the launch. The engine clock carries on from one run
    // to the next, and the hour between them is not in it.
    EXPECT_DOUBLE_EQ(app.engine().now(), 6000);
    app.sim().exit();
    // The kill leaves no entry between the two starts, so an app gets no chance to save at that
    // point. Only the orderly exit is delivered.
    EXPECT_EQ(delivered, (std::vector<Lifecycle>{Lifecycle::Start, Lifecycle::Start, Lifecycle::Exit}));
    EXPECT_FALSE(app.sim().running());
}

// --- Touch by name -------------------------------------------------------------------------------

TEST(TapTest, TapByNameHitsTheCentreOneFrameApart) {
    HeadlessApp app;
    // The group moves and stretches its child, so the centre has to be worked out through the
    // parent: the child's own centre is x = 10 + 40 / 2 = 30, which becomes 100 + 2 * 30 = 160 on
    // the screen. Vertically nothing is scaled, and 300 + 20 / 2 = 310.
    Group& panel = app.engine().stage().addGroup();
    panel.x = 100;
    panel.xScale = 2;
    Rect& target = panel.addRect(40, 20);
    target.name = "target";
    target.anchorX = target.anchorY = 0;
    target.x = 10;
    target.y = 300;
    struct Seen {
        Touch touch;
        double at;
    };
    std::vector<Seen> seen;
    target.onTouch = [&](const Touch& t) {
        // The engine time is kept with each touch, because the gap between press and release is
        // checked as well as the point.
        seen.push_back({t, app.engine().now()});
        return true;
    };
    app.tap("target");
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].touch.phase, TouchPhase::Press);
    EXPECT_EQ(seen[1].touch.phase, TouchPhase::Release);
    for (const Seen& s : seen) {
        EXPECT_DOUBLE_EQ(s.touch.x, 100 + 2 * (10 + 20));
        EXPECT_DOUBLE_EQ(s.touch.y, 310);
    }
    EXPECT_DOUBLE_EQ(seen[1].at - seen[0].at, 1000.0 / 60);
}

TEST(TapTest, HiddenOrMissingNameIsAnError) {
    HeadlessApp app;
    Group& group = app.engine().stage().addGroup();
    group.addRect(10, 10).name = "inside";
    // The rect itself stays visible; hiding its parent must be enough to make the name
    // untouchable.
    group.visible = false;
    try {
        app.tap("inside");
        // Reached only if the tap did not throw. The try block stands in for EXPECT_THROW because
        // the message must be read, to tell a hidden object from a missing one.
        ADD_FAILURE() << "a hidden object was tapped";
    } catch (const SimError& error) {
        EXPECT_NE(std::string(error.what()).find("not visible"), std::string::npos) << error.what();
    }
    try {
        app.tap("ghost");
        ADD_FAILURE() << "a missing object was tapped";
    } catch (const SimError& error) {
        EXPECT_NE(std::string(error.what()).find("no object"), std::string::npos) << error.what();
    }
}

// --- Console and state ---------------------------------------------------------------------------

class ConsoleTest : public ::testing::Test {
protected:
    // The callback writes to events as soon as launch reports the start, so events has to be
    // declared before sim: it is then constructed first and destroyed last.
    ConsoleTest() : sim(SimOptions{}, [this](const Event& e) { events.push_back(e); }, {}) { sim.launch(); }
    std::vector<Event> events;
    Simulator sim;
};

TEST_F(ConsoleTest, ArgumentsAreNumbersWhenTheyParseElseText) {
    Values got;
    sim.engine().defineService("saveValue", [&](const Values& args) {
        // Copied out, so that the arguments can be compared after the call has returned.
        got = args;
        return Value{};
    });
    runCommand(sim, splitWords(R"(call saveValue 5 -2.5 five 1e3 "two words" 12px)"));
    // A word counts as a number only if all of it parses: 1e3 becomes 1000, while 12px stays text
    // and is not cut to 12. Quotes join two words into one argument.
    EXPECT_EQ(got, (Values{5.0, -2.5, std::string("five"), 1000.0, std::string("two words"), std::string("12px")}));
    EXPECT_EQ(events.back()["event"], "result");
    EXPECT_EQ(events.back()["name"], "saveValue");
    EXPECT_TRUE(events.back()["value"].is_null());
}

// A value as the service returns it, and the JSON value expected in the result event.
struct ResultCase {
    const char* name;
    Value returned;
    Event expected;
};

// nlohmann::json compares integers and floating-point numbers by value, so the expected 100 would
// match 100.0 too. Null, boolean and text do differ by type.
const std::vector<ResultCase> kResultCases = {
    {"null", Value(std::monostate()), nullptr},
    {"boolean", Value(true), true},
    {"whole number", Value(100.0), 100},
    {"fraction", Value(2.5), 2.5},
    {"text", Value(std::string("beach")), "beach"},
};

class ResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultTest, KeepsTheTypeOfWhatTheServiceReturned) {
    HeadlessApp app;
    app.engine().defineService("getCurrentScene", [](const Values&) { return GetParam().returned; });
    runCommand(app.sim(), {"call", "getCurrentScene"});
    EXPECT_EQ(app.events("result").back()["value"], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ResultTest, ::testing::ValuesIn(kResultCases), test::CaseName());

TEST_F(ConsoleTest, StateReportsRecordFilesTextsVisibilityAndAlert) {
    Engine& engine = sim.engine();
    // What the reporter returns appears under petState in the report, unchanged.
    engine.setStateReporter([] { return nlohmann::json{{"exp", 10}, {"mood", "bad"}}; });
    engine.writeDocument("exp.data", "10");
    Group& hud = engine.stage().addGroup();
    hud.name = "hud";
    Text& shown = hud.addText("120", 12);
    shown.name = "moneyText";
    Group& hidden = engine.stage().addGroup();
    hidden.visible = false;
    Text& stale = hidden.addText("old", 12);
    stale.name = "moneyText";  // above the shown one but hidden: the shown one speaks
    // The only object of this name, and its group is hidden. Its text is still reported, as an
    // empty string, so a hidden text is not left out of texts.
    hidden.addText("", 12).name = "lineText";
    engine.showAlert("Oops", "No energy.", {"OK"});

    const Event state = sim.state();
    EXPECT_EQ(state["petState"]["mood"], "bad");
    // The inner braces hold a pair, which nlohmann::json reads as an object with one key. The
    // single braces used for visible and buttons make arrays of strings.
    EXPECT_EQ(state["saved"], (Event{{"exp.data", "10"}}));
    EXPECT_EQ(state["texts"]["moneyText"], "120");
    EXPECT_EQ(state["texts"]["lineText"], "");
    // Being visible depends on the parents too: lineText is missing because its group is hidden.
    // moneyText is listed once, for the shown object.
    EXPECT_EQ(state["visible"], (Event{"hud", "moneyText"}));
    EXPECT_EQ(state["alert"]["buttons"], Event{"OK"});
}

// Width and height are those of the picture in pixels: the 320 x 480 design screen times the
// scale. The in-process screenshot test and the test of the whole program share these cases.
struct ScaleCase {
    const char* name;
    int scale;
    int width, height;
};

const std::vector<ScaleCase> kScales = {{"design size", 1, 320, 480}, {"double size", 2, 640, 960}};

// --- Screenshots ---------------------------------------------------------------------------------

struct Rgb {
    int r, g, b;
};

// Gives -1 for each channel when the picture cannot be loaded. No real pixel has that value, so a
// check for an exact colour fails instead of reading through a null surface.
Rgb pixelAt(const std::filesystem::path& png, int x, int y) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(png.string().c_str()), SDL_FreeSurface);
    if (!loaded) return {-1, -1, -1};
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on either byte order of
    // machine, whatever format the PNG was loaded in. That is why p[0] to p[2] can be read
    // directly.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // Rows are pitch bytes apart, which may be more than width * 4 because of padding, so the row
    // is found by pitch and only the column by pixel size.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    const Uint8* p = row + static_cast<ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2]};
}

class ScreenshotTest : public ::testing::TestWithParam<ScaleCase> {};

// A red square over the left half of the design screen lands on the left half of the picture, at
// either content scale.
TEST_P(ScreenshotTest, DrawsTheDesignScreenAtTheContentScale) {
    const ScaleCase& c = GetParam();
    SimOptions options;
    options.scale = c.scale;
    HeadlessApp app({}, options);
    Rect& left = app.engine().stage().addRect(160, 480);
    left.anchorX = left.anchorY = 0;
    left.fill = {1, 0, 0};
    TempDir dir;
    const auto png = dir.path() / "shot.png";
    EXPECT_EQ(app.sim().screenshot(png), std::make_pair(c.width, c.height));
    // Both samples lie well away from the edge of the square. At scale 2 the edge is at x = 320,
    // and the pixels read are at x = 160 and x = 480.
    const Rgb inside = pixelAt(png, c.width / 4, c.height / 2);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    const Rgb outside = pixelAt(png, c.width * 3 / 4, c.height / 2);
    EXPECT_NE(outside.r, 255);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScreenshotTest, ::testing::ValuesIn(kScales), test::CaseName());

// --- Script errors -------------------------------------------------------------------------------

struct ScriptErrorCase {
    // A script and the line, counted from 1, on which it must stop.
    const char* name;
    const char* script;
    int line;
};

const std::vector<ScriptErrorCase> kScriptErrors = {
    {"unknown command", "wait 1s\njump\n", 2},
    {"blank and comment lines count", "\n# setting up\n\nfly 1 2\n", 4},
    {"wait without a unit", "wait 5\n", 1},
    {"negative wait", "wait -1s\n", 1},
    {"tap without a point", "tap\n", 1},
    {"tap with a bad point", "tap 1 y\n", 1},
    {"tap of no object", "tap ghost\n", 1},
    {"answer with no alert", "answer 1\n", 1},
    {"purchase before the store is set up", "purchase purchased coins1\n", 1},
    {"call of no service", "call ghostService 1\n", 1},
    {"clock not whole seconds", "clock 12.5\n", 1},
    {"quote not closed", "call saveValue \"x\n", 1},
    {"launch while running", "launch\n", 1},
    {"tap between runs", "kill\nwait 1s\ntap 1 1\n", 3},
    {"state between runs", "exit\nstate\n", 2},
};

class ScriptErrorTest : public ::testing::TestWithParam<ScriptErrorCase> {};

TEST_P(ScriptErrorTest, StopsWithTheLineAndStatus2) {
    const ScriptErrorCase& c = GetParam();
    std::vector<Event> events;
    Simulator sim(SimOptions{}, [&](const Event& e) { events.push_back(e); }, {});
    // The added state command is a probe: if the script went on after the error, a state event
    // would show up in the list.
    std::istringstream script(std::string(c.script) + "state\n");
    EXPECT_EQ(runScript(sim, script), 2);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "error");
    EXPECT_EQ(events.back()["line"], c.line);
    EXPECT_FALSE(events.back()["message"].get<std::string>().empty());
    for (const Event& e : events) {
        EXPECT_NE(e["event"], "state") << "a command ran after the error";
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptErrorTest, ::testing::ValuesIn(kScriptErrors), test::CaseName());

// --- The program ---------------------------------------------------------------------------------

struct ProgramRun {
    // Stays -1 if the command did not end by a normal exit, which no test expects.
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::vector<nlohmann::json> events;
    std::string errors;  // standard error
};

// Quotes a path for the shell, so that spaces and dollar signs are taken literally. The path must
// not contain a single quote itself.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// A file that cannot be opened gives an empty string. runShell relies on this when the program
// never wrote out.jsonl: the run then simply has no lines and no events.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs a suzu-sim command line (the shell's redirections included) and reads what it wrote to
// out.jsonl and err.txt in `dir`.
ProgramRun runShell(const TempDir& dir, const std::string& command) {
    ProgramRun run;
    // In a command joined with &&, the added redirection belongs to the last part, which is the
    // program. system returns a wait status and not the exit code, so it has to be unpacked with
    // the W macros.
    const int raw = std::system((command + " 2> " + quoted(dir.path() / "err.txt")).c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream out(readAll(dir.path() / "out.jsonl"));
    for (std::string line; std::getline(out, line);) {
        run.lines.push_back(line);
        run.events.push_back(nlohmann::json::parse(line));  // throws, failing the test, on a line that is no JSON
    }
    run.errors = readAll(dir.path() / "err.txt");
    return run;
}

// Runs suzu-sim with `options` on the script, given as its path or (onStdin) on standard input.
ProgramRun runProgram(const TempDir& dir, const std::string& options, const std::string& script, bool onStdin = false) {
    const auto scriptPath = dir.path() / "script.txt";
    std::ofstream(scriptPath, std::ios::binary) << script;
    // On standard input the path is a redirection done by the shell, so the program sees no script
    // argument at all.
    return runShell(dir, std::string(SUZU_SIM) + " " + options + (onStdin ? " < " : " ") + quoted(scriptPath) + " > " +
                             quoted(dir.path() / "out.jsonl"));
}

// The events of one kind, in the order they were printed. Each event must have an event key,
// because reading a missing key from a const nlohmann::json is not allowed.
std::vector<nlohmann::json> named(const ProgramRun& run, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& e : run.events) {
        if (e["event"] == name) out.push_back(e);
    }
    return out;
}

// Width and height from a PNG's IHDR chunk.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    const std::string bytes = readAll(path);
    // The 8-byte signature has PNG at bytes 1 to 3. After it come the chunk's length and type, 4
    // bytes each, so the width starts at 16 and the height at 20, and 24 bytes are the least that
    // can be read.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    const auto word = [&](size_t at) {
        int v = 0;
        // The numbers are big-endian: bytes 0, 0, 1, 64 give 1 * 256 + 64 = 320. Without the cast,
        // a byte above 127 could count as negative where char is signed.
        for (size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

class ProgramTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ProgramTest, ScriptInJsonLinesAndPngOut) {
    const ScaleCase& c = GetParam();
    TempDir dir;
    const auto png = dir.path() / "frame.png";
    const ProgramRun run =
        runProgram(dir,
                   "--clock 1700000000 --platform ios --documents " + quoted(dir.path() / "docs") + " --scale " +
                       std::to_string(c.scale),
                   "# look at the first second\nwait 1s\n\nscreenshot " + png.string() + "\nstate\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events[0]["event"], "lifecycle");
    EXPECT_EQ(run.events[0]["name"], "start");
    EXPECT_EQ(run.events[0]["t"], 0);
    for (const std::string& line : run.lines) {
        // Searching backwards from position 0 can match only at the start, so this checks that t
        // is the first key. It needs the raw line, as the parsed event no longer shows the order
        // in the text.
        EXPECT_EQ(line.rfind("{\"t\":", 0), 0U) << line;
    }

    const auto shots = named(run, "screenshot");
    ASSERT_EQ(shots.size(), 1U);
    EXPECT_EQ(shots[0]["t"], 1000);
    EXPECT_EQ(shots[0]["path"], png.string());
    EXPECT_EQ(shots[0]["width"], c.width);
    EXPECT_EQ(shots[0]["height"], c.height);
    // Read from the file itself, so that a wrong size in the event and a wrong size in the picture
    // are both noticed.
    EXPECT_EQ(pngSize(png), std::make_pair(c.width, c.height));

    const auto states = named(run, "state");
    ASSERT_EQ(states.size(), 1U);
    for (const char* field : {"petState", "saved", "texts", "visible", "alert"}) {
        EXPECT_TRUE(states[0].contains(field)) << field;
    }
    // The test never creates this folder, so the program must have done so from its option.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "docs"));
}

INSTANTIATE_TEST_SUITE_P(Scales, ProgramTest, ::testing::ValuesIn(kScales), test::CaseName());

TEST(ProgramRunTest, BadCommandGivesTheErrorEventAndStatus2) {
    TempDir dir;
    const ProgramRun run = runProgram(dir, "", "wait 100ms\n\n# next: a typo\nwiat 1s\nstate\n");
    EXPECT_EQ(run.status, 2);
    ASSERT_FALSE(run.events.empty());
    const auto& last = run.events.back();
    EXPECT_EQ(last["event"], "error");
    EXPECT_EQ(last["line"], 4);
    EXPECT_EQ(last["t"], 100);
    EXPECT_NE(last["message"].get<std::string>().find("wiat"), std::string::npos);
    EXPECT_TRUE(named(run, "state").empty());
}

TEST(ProgramRunTest, LaunchAfterKillStartsFreshOnTheSameDocuments) {
    TempDir dir;
    const auto docs = dir.path() / "docs";
    std::filesystem::create_directories(docs);
    // Written before the program starts, so finding it in the state after the relaunch shows that
    // the folder was neither emptied nor replaced.
    std::ofstream(docs / "probe.data") << "kept";
    const ProgramRun run = runProgram(dir, "--documents " + quoted(docs),
                                      "wait 1s\nkill\nwait 3h\nlaunch\nstate\nexit\ntap 10 10\n", true);
    EXPECT_EQ(run.status, 2) << run.errors;
    std::vector<std::string> lifecycle;
    for (const auto& e : named(run, "lifecycle")) lifecycle.push_back(e["name"]);
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"start", "start", "exit"}));
    const auto states = named(run, "state");
    ASSERT_EQ(states.size(), 1U);
    EXPECT_EQ(states[0]["saved"]["probe.data"], "kept");
    EXPECT_EQ(run.events.back()["event"], "error");
    EXPECT_EQ(run.events.back()["line"], 7);
}

struct BadOptionCase {
    const char* name;
    const char* options;
};

const std::vector<BadOptionCase> kBadOptions = {
    // clang-format off
    {"unknown platform", "--platform windows"}, {"scale 3", "--scale 3"},     {"store maybe", "--store maybe"},
    {"clock not a number", "--clock soon"},       {"unknown option", "--fast"}, {"missing value", "--clock"},
    {"clock past what the game handles", "--clock 9223372036854775807"},
    // clang-format on
};

class BadOptionTest : public ::testing::TestWithParam<BadOptionCase> {};

TEST_P(BadOptionTest, IsRefusedBeforeAnythingRuns) {
    TempDir dir;
    // The script comes on standard input so that the options are the last words of the command
    // line. With a path after it, a bare --clock would take that path as its value, and the
    // missing value would not be tested.
    const ProgramRun run = runProgram(dir, GetParam().options, "state\n", true);
    EXPECT_EQ(run.status, 2);
    // Not even the start event is printed: the refusal comes before the first launch and is told
    // on standard error.
    EXPECT_TRUE(run.lines.empty());
    EXPECT_FALSE(run.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Options, BadOptionTest, ::testing::ValuesIn(kBadOptions), test::CaseName());

// --- Hostile scripts -----------------------------------------------------------------------------

struct HostileCase {
    const char* name;
    // A std::string and not a char pointer, because one script contains a NUL.
    std::string script;
    int status;
    const char* message;  // in the last event, an error on line 1 (empty: the run succeeds)
};

// The NUL script gives its length, 19, since a plain literal would end at the NUL. The byte-order
// mark is a literal of its own because the c of call is a hex digit and would be read as part of
// the last escape.
const std::vector<HostileCase> kHostileScripts = {
    {"key up the tree", "call loadValue ../outside.data\n", 2, "no saved key"},
    {"key into a folder", "call saveValue docs/x.data 1\n", 2, "no saved key"},
    {"hidden key", "call saveValue .x.data 1\n", 2, "no saved key"},
    {"empty key", "call loadValue \"\"\n", 2, "no saved key"},
    {"name up the tree", "call saveQuantity ../outside 3\n", 2, "no saved key"},
    {"whole number too big", "call talk 1e308\n", 2, "out of range"},
    {"whole number too small", "call talk -3000000000\n", 2, "out of range"},
    {"wait past the clock", "wait 1e308h\n", 2, "wall clock"},
    {"wait past the clock while suspended", "suspend\nwait 3000000000000h\n", 2, "wall clock"},
    {"clock past its bound", "clock 9223372036854775807\n", 2, "wall clock"},
    {"clock a little inside its bound", "clock 9007199254740000\nwait 1s\n", 0, ""},
    {"NUL in a command", std::string("call getLanguage\0x\n", 19), 2, "NUL"},
    {"byte-order mark before the first command",
     "\xEF\xBB\xBF"
     "call getLanguage\n",
     0, ""},
};

class HostileScriptTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileScriptTest, IsRefusedWithAnErrorOrRunsCleanly) {
    const HostileCase& c = GetParam();
    TempDir dir;
    const auto docs = dir.path() / "docs";
    std::filesystem::create_directories(docs);
    std::ofstream(docs / "language.data") << "english";
    const ProgramRun run = runProgram(dir, "--documents " + quoted(docs), c.script, true);
    EXPECT_EQ(run.status, c.status) << run.errors;
    ASSERT_FALSE(run.events.empty());
    const auto& last = run.events.back();
    if (c.status == 0) {
        EXPECT_NE(last["event"], "error") << last.dump();
    } else {
        ASSERT_EQ(last["event"], "error");
        // Of the failing scripts, only the one that suspends first has its bad command on the
        // second line.
        EXPECT_EQ(last["line"], c.script.starts_with("suspend") ? 2 : 1);
        EXPECT_NE(last["message"].get<std::string>().find(c.message), std::string::npos) << last.dump();
    }
    // Keys are resolved against docs, so ../outside.data would land beside it in the test's
    // folder. A file here means that a key got out of the documents folder.
    for (const char* outside : {"outside.data", "outside", "x.data"})
        EXPECT_FALSE(std::filesystem::exists(dir.path() / outside)) << outside;
    // The key docs/x.data would need a folder docs inside the documents folder, so none may have
    // been made.
    EXPECT_FALSE(std::filesystem::exists(docs / "docs"));
}

INSTANTIATE_TEST_SUITE_P(Scripts, HostileScriptTest, ::testing::ValuesIn(kHostileScripts), test::CaseName());

struct HostileStreamCase {
    const char* name;
    const char* redirections;  // after the program's name; out.jsonl in the test's folder is "OUT"
    const char* said;          // on standard error
};

// The three ways in which the program's streams fail it: no input, an input that cannot be read as
// a file, and an output that takes no data. Writing to /dev/full on Linux fails as on a full disk.
const std::vector<HostileStreamCase> kHostileStreams = {
    {"standard input closed", " <&- > OUT", "standard input is closed"},
    {"a folder as the script", " . > OUT", "is a folder"},
    {"standard output full", " > /dev/full < SCRIPT", "could not be written"},
};

class HostileStreamTest : public ::testing::TestWithParam<HostileStreamCase> {};

TEST_P(HostileStreamTest, EndsWithAClearErrorAndStatus2) {
    const HostileStreamCase& c = GetParam();
    TempDir dir;
    std::ofstream(dir.path() / "script.txt") << "wait 1s\nstate\n";
    std::string tail = c.redirections;
    const auto put = [&tail](const std::string& word, const std::string& with) {
        // Replaces the first occurrence and leaves the text alone if the word is absent, as SCRIPT
        // is in two of the cases.
        if (const size_t at = tail.find(word); at != std::string::npos) tail.replace(at, word.size(), with);
    };
    put("OUT", quoted(dir.path() / "out.jsonl"));
    put("SCRIPT", quoted(dir.path() / "script.txt"));
    // The change of folder makes the script argument "." name the test's own folder. It happens
    // before the program is looked up, so SUZU_SIM has to be an absolute path.
    const ProgramRun run = runShell(dir, "cd " + quoted(dir.path()) + " && " + std::string(SUZU_SIM) + tail);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    // With the output sent to /dev/full there is no out.jsonl, so the list is empty there in any
    // case; the status and the message carry that test.
    EXPECT_TRUE(named(run, "state").empty());
}

INSTANTIATE_TEST_SUITE_P(Streams, HostileStreamTest, ::testing::ValuesIn(kHostileStreams), test::CaseName());

}  // namespace
}  // namespace suzu::platform::headless
