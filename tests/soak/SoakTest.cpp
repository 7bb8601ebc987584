// A day of play: seeded random taps on every named control that shows (places, gifts, cakes, the shop,
// languages, answers), strokes, alerts answered at random, purchase reports, suspends, exits, kills
// and clock jumps both ways, for at least 24 virtual hours per seed; after every step the game's
// rules must hold and the heap must stay flat. A failure names its seed and leaves the suzu-sim script
// that replays it. Depends on: soak/SoakSupport.h, the scene (petState, the cake clock), glibc mallinfo2.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "scene/SavedText.h"
#include "soak/SoakSupport.h"

namespace suzu::soak {
namespace {

constexpr double kHourMs = 3'600'000;
constexpr std::int64_t kStartClock = 1'700'000'000;

// The stores' product names, both spellings, and one no store sells; the purchase reports of the soak
// use them with every state.
const std::vector<std::string> kProducts = {
    "suzu.packOf300Coins",  "suzu.packof300coins",  "suzu.packOf800Coins", "suzu.packof800coins",
    "suzu.packOf2000Coins", "suzu.packof2000coins", "suzu.standardWallet", "suzu.standardwallet",
    "suzu.bigFatWallet",    "suzu.bigfatwallet",    "suzu.millionaire",    "suzu.nothing",
};
const std::vector<std::string> kStates = {"purchased", "restored", "cancelled", "failed", "deferred"};

std::size_t heapInUse() { return mallinfo2().uordblks; }

// The objects of that name, shown or not.
void findNamed(const platform::Group& group, const std::string& name, std::vector<const platform::Node*>& out) {
    for (const auto& child : group.children()) {
        if (child->name == name) out.push_back(child.get());
        if (child->kind() == platform::NodeKind::Group)
            findNamed(static_cast<const platform::Group&>(*child), name, out);
    }
}

// "2: at x 160 shown, at x 460 hidden": where each one's panel stands.
std::string describeNamed(const platform::Group& stage, const std::string& name, int& count) {
    std::vector<const platform::Node*> found;
    findNamed(stage, name, found);
    count = static_cast<int>(found.size());
    std::string out = std::to_string(count) + ":";
    for (const platform::Node* node : found) {
        const platform::Node* panel = node->parent() != nullptr ? node->parent() : node;
        out +=
            " at x " + std::to_string(static_cast<int>(panel->x)) + (node->effectivelyVisible() ? " shown" : " hidden");
    }
    return out;
}

bool isControl(const std::string& name) {
    return name.find(':') != std::string::npos || name.ends_with("Button") || name.starts_with("wrongAnswer");
}

// Aborts with the seed when no step has finished for too long: a hang must fail, not stall CI.
class Watchdog {
public:
    Watchdog(std::uint64_t seed, int limitSeconds)
        : thread_([this, seed, limitSeconds] {
              long seen = -1;
              int still = 0;
              while (!stop_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  const long now = steps_.load();
                  still = now == seen ? still + 1 : 0;
                  seen = now;
                  if (still * 200 > limitSeconds * 1000) {
                      std::fprintf(stdout, "soak seed %" PRIu64 ": no step finished for %d s after step %ld: a hang\n",
                                   seed, limitSeconds, now);
                      std::fflush(stdout);
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    void step() { ++steps_; }

private:
    std::atomic<long> steps_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct Figures {
    long steps = 0, taps = 0, strokes = 0, answers = 0, purchases = 0, suspends = 0, exits = 0, kills = 0, launches = 1,
         jumpsForward = 0, jumpsBack = 0, checks = 0, decayChecks = 0;
    double virtualMs = 0;  // waited in all, frames or not
    double activeMs = 0;   // of that, with frames running
};

class Soak {
public:
    Soak(std::uint64_t seed, const fs::path& documents) : seed_(seed), random_(seed), player_(documents, kStartClock) {}

    Player& player() { return player_; }
    const Figures& figures() const { return figures_; }

    // One random step of a player; returns false when the day is over.
    void step(double activeBudgetMs) {
        ++figures_.steps;
        Player& p = player_;
        if (!p.running()) {
            wait(uniform(60'000, 6 * kHourMs), false);
            p.run("launch");
            ++figures_.launches;
            return;
        }
        if (p.alert() != nullptr && chance(0.8)) {
            const auto buttons = static_cast<int>(p.alert()->buttons.size());
            p.run("answer " + std::to_string(1 + pick(buttons)));
            ++figures_.answers;
            return;
        }
        const double roll = uniform(0, 1);
        if (roll < 0.45) {
            tapSomething();
        } else if (roll < 0.60) {
            strokeSomewhere();
        } else if (roll < 0.78) {
            wait(uniform(100, 5000), true);
        } else if (roll < 0.80) {
            // A player who leaves the phone on the table; long only while frames are still in budget.
            const double ms = figures_.activeMs < activeBudgetMs ? uniform(30'000, 20 * 60'000) : uniform(1000, 30'000);
            wait(ms, true);
        } else if (roll < 0.86) {
            if (p.sim().backend().storeInitialised()) {
                p.run("purchase " + kStates[pick(static_cast<int>(kStates.size()))] + " " +
                      kProducts[pick(static_cast<int>(kProducts.size()))]);
                ++figures_.purchases;
            }
        } else if (roll < 0.88) {
            p.run("suspend");
            ++figures_.suspends;
            wait(uniform(60'000, 4 * kHourMs), false);
            p.run("resume");
        } else if (roll < 0.895) {
            const bool kill = chance(0.5);
            p.run(kill ? "kill" : "exit");
            ++(kill ? figures_.kills : figures_.exits);
        } else if (roll < 0.905) {
            // The phone's clock set forward or back by a minute to a day.
            const bool back = chance(0.4);
            const auto by = static_cast<std::int64_t>(uniform(60, 86'400));
            const std::int64_t now = p.sim().wallClock();
            p.run("clock " + std::to_string(back ? now - by : now + by));
            ++(back ? figures_.jumpsBack : figures_.jumpsForward);
        } else {
            tapSomething();
        }
    }

    // The rules that hold after every step; `settled` when slides and fades have had time to end,
    // `decayed` when a decay run came after the last touch (a gift she dislikes may push mood or
    // experience past its bound until the next decay run, at most 30 s later).
    void check(bool settled, bool decayed = false) {
        Player& p = player_;
        Game* game = p.game();
        if (game == nullptr) return;
        ++figures_.checks;
        const PetState& pet = game->services.petState;
        const std::string where = "seed " + std::to_string(seed_) + ", step " + std::to_string(figures_.steps);
        if (decayed) {
            ASSERT_TRUE(pet.moodLevel >= 5 && pet.moodLevel <= 100) << where << ": mood " << pet.moodLevel;
            ASSERT_TRUE(pet.energy >= 0 && pet.energy <= 100) << where << ": energy " << pet.energy;
            ASSERT_TRUE(pet.exp >= 10) << where << ": experience " << pet.exp;
            ++figures_.decayChecks;
        }
        for (const char* key : {"money.data", "bigMoney.data"}) {
            const std::string text = readAll(p.sim().documentsDir() / key);
            double value = 0;
            ASSERT_TRUE(text.empty() || (parseNumber(text, value) && value >= 0))
                << where << ": " << key << " holds \"" << text << "\"";
        }
        if (settled) {
            const platform::Group& stage = p.sim().engine().stage();
            for (const char* name : {"backButton", "shop:back"}) {
                int count = 0;
                const std::string found = describeNamed(stage, name, count);
                ASSERT_LE(count, 1) << where << ": more than one panel has a " << name << ", " << found;
            }
        }
    }

private:
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    static std::string duration(double ms) { return std::to_string(static_cast<long long>(ms)) + "ms"; }

    // Waits in pieces of at most 30 s (one decay run), checking the rules and the cake timer after each.
    void wait(double ms, bool frames) {
        Player& p = player_;
        const bool running = p.running() && !p.sim().suspended();
        while (ms > 0) {
            const double piece = std::min(ms, 30'000.0);
            const Game* game = p.game();
            const bool counting = game != nullptr && game->services.cakeClock.cakeTimerRunning();
            const CakeRecord* counted = counting ? game->services.cakeClock.counted().get() : nullptr;
            const double before = counted != nullptr ? counted->cakeRemainTime : 0;
            // Every decay run moves the checkpoint to its now.
            const double checkpoint = game != nullptr ? game->services.petState.suspendStartTime : 0;
            p.run("wait " + duration(piece));
            figures_.virtualMs += piece;
            if (running && frames) figures_.activeMs += piece;
            ms -= piece;
            game = p.game();
            if (counted != nullptr && game != nullptr && game->services.cakeClock.cakeTimerRunning() &&
                game->services.cakeClock.counted().get() == counted && counted->cakeRemainTime > 0) {
                // One timer takes one second a second: more would be a second timer on the record.
                ASSERT_LE(before - counted->cakeRemainTime, piece / 1000 + 1)
                    << "seed " << seed_ << ", step " << figures_.steps << ": the cake clock runs too fast";
            }
            const bool decayed = game != nullptr && game->services.petState.suspendStartTime != checkpoint;
            check(running && frames && piece >= 400, decayed);  // slides stand still while suspended
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

    void tapSomething() {
        Player& p = player_;
        std::vector<std::string> names = p.visible();
        std::vector<std::string> controls;
        std::copy_if(names.begin(), names.end(), std::back_inserter(controls), isControl);
        const std::vector<std::string>& from = !controls.empty() && chance(0.8) ? controls : names;
        if (from.empty()) return;
        const std::string& name = from[static_cast<std::size_t>(pick(static_cast<int>(from.size())))];
        // Shown but of no size (an empty group) cannot be tapped by name; that is no fault.
        if (!p.attempt("tap " + name)) return;
        ++figures_.taps;
        if (chance(0.3)) p.attempt("tap " + name);  // two quick taps; the first may have taken it away
    }

    void strokeSomewhere() {
        Player& p = player_;
        const int x = 40 + pick(240), y = 80 + pick(340);
        p.run("press " + std::to_string(x) + " " + std::to_string(y));
        for (int i = 0, n = pick(4); i < n; ++i) {
            p.run("move " + std::to_string(x + pick(60) - 30) + " " + std::to_string(y + pick(60) - 30));
            p.run("wait 50ms");
        }
        p.run("release " + std::to_string(x) + " " + std::to_string(y));
        ++figures_.strokes;
    }

    std::uint64_t seed_;
    std::mt19937_64 random_;
    Player player_;
    Figures figures_;
};

class SoakDay : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SoakDay, ADayOfRandomPlayKeepsEveryRuleAndAFlatHeap) {
    const std::uint64_t seed = GetParam();
    // Frames cost real time; the rest of the day passes suspended or closed.
    const double activeBudgetMs = static_cast<double>(scaled(12, 3)) * kHourMs;
    const double dayMs = 24 * kHourMs;
    ScratchDir folder("suzu-soak");
    writeAll(folder.path() / "language.data", "0");  // the first run's chooser is part of the day

    const fs::path scriptPath = fs::temp_directory_path() / ("suzu-soak-" + std::to_string(seed) + ".script");
    std::printf("soak seed %" PRIu64 " (SUZU_SOAK_SEED=%" PRIu64 " replays it); script %s\n", seed, seed,
                scriptPath.c_str());
    Watchdog watchdog(seed, kSanitized ? 600 : 120);
    const auto started = std::chrono::steady_clock::now();

    Soak soak(seed, folder.path());
    soak.player().scriptTo(scriptPath);
    std::size_t baseline = 0;
    std::size_t peakGrowth = 0;
    long samples = 0;
    while (soak.figures().virtualMs < dayMs || soak.figures().activeMs < activeBudgetMs / 2) {
        soak.step(activeBudgetMs);
        soak.player().clearKept();
        watchdog.step();
        if (HasFatalFailure()) break;
        soak.check(false);
        if (HasFatalFailure()) break;
        // The heap between runs, when nothing of a run is alive: from the first virtual hour on it must
        // not grow. Under the sanitizers the figures mean nothing.
        if (!kSanitized && !soak.player().running()) {
            const std::size_t now = heapInUse();
            if (soak.figures().virtualMs < kHourMs || baseline == 0) {
                baseline = now;
            } else {
                peakGrowth = std::max(peakGrowth, now > baseline ? now - baseline : 0);
                ++samples;
            }
        }
    }
    soak.player().flushScript();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const Figures& f = soak.figures();
    std::printf("soak seed %" PRIu64
                ": %.1f virtual hours (%.1f with frames) in %.1f s; %ld steps, %ld taps, %ld strokes, "
                "%ld answers, %ld purchase reports, %ld suspends, %ld exits, %ld kills, %ld launches, "
                "%ld clock jumps forward and %ld back, %ld checks (%ld of the stats after a decay run)\n",
                seed, f.virtualMs / kHourMs, f.activeMs / kHourMs, seconds, f.steps, f.taps, f.strokes, f.answers,
                f.purchases, f.suspends, f.exits, f.kills, f.launches, f.jumpsForward, f.jumpsBack, f.checks,
                f.decayChecks);
    if (!kSanitized) {
        std::printf("soak seed %" PRIu64
                    ": heap between runs grew at most %zu bytes over %ld samples after the first hour\n",
                    seed, peakGrowth, samples);
        EXPECT_GT(samples, 3L);
        EXPECT_LT(peakGrowth, std::size_t{1} << 20) << "seed " << seed;
    }
    if (HasFailure()) {
        std::printf("soak seed %" PRIu64 " failed; replay: build/suzu-sim --clock %" PRId64 " %s\n", seed, kStartClock,
                    scriptPath.c_str());
    } else {
        fs::remove(scriptPath);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakDay, ::testing::ValuesIn(seedsOr({1, 2, 3, 4})),
                         [](const ::testing::TestParamInfo<std::uint64_t>& row) {
                             return "seed" + std::to_string(row.param);
                         });

}  // namespace
}  // namespace suzu::soak
