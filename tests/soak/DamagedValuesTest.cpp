// Damaged saved values: each of the 33 keys in turn holds empty text, garbage, "nan", "inf", "-1e308",
// a megabyte of junk, bytes with NULs, a folder, a pipe or a link to /dev/zero. The game must start,
// play a stroke, a date, a gift, a cake sale and a coin purchase, and end exactly as a game whose value
// was missing (it reads as its default) with every other value kept; then start again the same way.
// Depends on: soak/Plays.h, soak/SavedKeys.h, POSIX mkfifo and symlink.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "soak/Plays.h"
#include "soak/SavedKeys.h"
#include "soak/SoakSupport.h"

namespace suzu::soak {
namespace {

constexpr std::int64_t kClock = 1'700'000'000;

// A player some way into the game: nothing at its default, so that a lost value shows.
std::map<std::string, std::string> playedValues() {
    std::map<std::string, std::string> values = {
        {"language.data", "english"},
        {"moodLevel.data", "63.425925925926"},
        {"energy.data", "88.5"},
        {"exp.data", "640"},
        {"money.data", "250"},
        {"bigMoney.data", "7"},
        {"suspendStartTime.data", std::to_string(kClock - 600)},
        {"absoluteSuspendStartTime.data", std::to_string(kClock - 600)},
        {"remainTime.data", "0"},
        {"cakeInMade.data", "0"},
        {"cakeReady.data", "0"},
        {"RateUS.data", "0"},
    };
    int count = 1;
    for (const SavedKey& key : allSavedKeys()) {
        if (values.count(key.key) != 0) continue;
        values[key.key] = key.kind == KeyKind::Flag ? (count % 2 == 0 ? "1" : "0") : std::to_string(count);
        ++count;
    }
    return values;
}

struct Damage {
    const char* name;
    bool readable;  // a plain file of at most a few kilobytes: the game reads the text and must refuse it
    std::function<void(const fs::path&)> make;
};

std::function<void(const fs::path&)> text(std::string content) {
    return [content](const fs::path& path) { writeAll(path, content); };
}

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"empty text", true, text("")},
        {"garbage", true, text("7 coins?!#")},
        {"nan", true, text("nan")},
        {"inf", true, text("inf")},
        {"-1e308", true, text("-1e308")},
        {"bytes with NULs", true,
         text(std::string("\x00\x01"
                          "42\x00\xff\xfe",
                          7))},
        {"a megabyte of junk", false, text(std::string(1 << 20, '9'))},
        {"a folder", false, [](const fs::path& path) { fs::create_directory(path); }},
        {"a FIFO", false, [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a link to /dev/zero", false, [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
    };
    return all;
}

// What a run ends with: the state record, the saved values but the damaged one, what shows, what the
// damaged key reads as, and what each errand did.
struct Outcome {
    nlohmann::json petState;
    std::map<std::string, std::string> saved;
    std::set<std::string> visible;
    std::string keyReads;
    nlohmann::json afterRestart;
    std::vector<std::string> notes;
    std::string script;
};

Outcome play(const std::string& key, const std::function<void(const fs::path&)>& prepare) {
    ScratchDir folder("suzu-damaged");
    for (const auto& [name, value] : playedValues())
        if (name != key) writeAll(folder.path() / name, value);
    prepare(folder.path() / key);

    Outcome out;
    Player p(folder.path(), kClock);
    settle(p);
    for (const NamedErrand& errand : errands()) {
        const Errand result = errand.run(p);
        out.notes.push_back(std::string(errand.name) + (result.done ? ": done" : ": skipped, " + result.note));
    }
    p.run("wait 31s");  // a decay run saves the stats
    const Event state = p.state();
    out.petState = state["petState"];
    for (const auto& [name, value] : state["saved"].items())
        if (name != key) out.saved[name] = value.get<std::string>();
    for (const auto& name : state["visible"]) out.visible.insert(name.get<std::string>());
    out.keyReads = p.game()->services.loadValue(key);
    p.run("exit");
    p.run("wait 10m");
    p.run("launch");
    settle(p);
    out.afterRestart = p.state()["petState"];
    out.script = p.script();
    return out;
}

// What the damage must read like: the value missing; for the language, whose unknown texts speak
// English by design, the text of a language the game does not know.
std::function<void(const fs::path&)> likeDefault(const SavedKey& key, const Damage& damage) {
    if (damage.readable && key.kind == KeyKind::Language) return text("klingon");
    return [](const fs::path&) {};
}

class DamagedValue : public ::testing::TestWithParam<SavedKey> {};

TEST_P(DamagedValue, ReadsAsItsDefaultAndNothingElseIsLost) {
    const SavedKey& key = GetParam();
    std::map<bool, Outcome> controls;  // by whether the damage is readable
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(key.key + " holds " + damage.name);
        const bool kind = damage.readable && key.kind == KeyKind::Language;
        if (controls.count(kind) == 0) {
            controls[kind] = play(key.key, likeDefault(key, damage));
            if (kind) {
                controls[kind].petState.erase("language");
                controls[kind].afterRestart.erase("language");
            }
        }
        const Outcome& control = controls[kind];

        Outcome damaged = play(key.key, damage.make);
        if (damage.readable && key.kind == KeyKind::Language) {
            // The record keeps the language text as saved; what it speaks is compared through the rest.
            damaged.petState.erase("language");
            damaged.afterRestart.erase("language");
        }

        EXPECT_EQ(damaged.notes, control.notes);
        EXPECT_EQ(damaged.petState, control.petState) << "replay: " << damaged.script;
        EXPECT_EQ(damaged.saved, control.saved);
        EXPECT_EQ(damaged.visible, control.visible);
        EXPECT_EQ(damaged.afterRestart, control.afterRestart);
        // A value that cannot be read at all answers the default itself; a readable one is handed to
        // the callers as it stands (they convert it), so only what they made of it is compared above.
        if (!damage.readable) {
            EXPECT_EQ(damaged.keyReads, control.keyReads);
        }
    }
    for (const std::string& note : controls.begin()->second.notes)
        std::printf("%s: %s\n", key.key.c_str(), note.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryKey, DamagedValue, ::testing::ValuesIn(allSavedKeys()),
                         [](const ::testing::TestParamInfo<SavedKey>& row) {
                             std::string name;
                             for (char c : row.param.key)
                                 if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
                             return name;
                         });

}  // namespace
}  // namespace suzu::soak
