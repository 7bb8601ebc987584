// What the robustness tests share: a documents folder in memory when the machine has one, seeds that
// are printed and can be given, the scale of the sanitizer build, and a player that drives the game with
// the simulator's own commands and keeps them as a suzu-sim script for replay.
// Depends on: the headless simulator (Simulator, Script), the game's entry startApp and scene Game.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/headless/Script.h"
#include "platform/headless/Simulator.h"

namespace suzu::soak {

namespace fs = std::filesystem;
using platform::headless::Event;
using platform::headless::SimOptions;
using platform::headless::Simulator;

// The sanitizers slow the game down several times and make heap figures meaningless.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// A count for the normal build, a smaller one under the sanitizers.
inline long scaled(long normal, long sanitized) { return kSanitized ? sanitized : normal; }

// A new folder, removed with its content at the end. In /dev/shm when there is one: every save syncs
// the file to disk, and a day of play saves thousands of times.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix) {
        std::error_code error;
        const fs::path shm = "/dev/shm";
        const fs::path base =
            fs::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0 ? shm : fs::temp_directory_path();
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + base.string());
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A T in memory shared with the child processes a test forks: how the children report back.
template <class T>
class SharedWithChildren {
public:
    SharedWithChildren() {
        void* memory = ::mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::runtime_error("mmap failed");
        value_ = new (memory) T();
    }
    ~SharedWithChildren() { ::munmap(value_, sizeof(T)); }
    SharedWithChildren(const SharedWithChildren&) = delete;
    SharedWithChildren& operator=(const SharedWithChildren&) = delete;
    T& operator*() { return *value_; }
    T* operator->() { return value_; }

private:
    T* value_;
};

// SUZU_SOAK_SEED replaces the built-in seeds with one, to replay a failure.
inline std::vector<std::uint64_t> seedsOr(std::vector<std::uint64_t> builtIn) {
    if (const char* given = std::getenv("SUZU_SOAK_SEED");
        given != nullptr && *given != '\0') {  // NOLINT(concurrency-mt-unsafe)
        return {std::strtoull(given, nullptr, 10)};
    }
    return builtIn;
}

inline std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The game as suzu-sim runs it, driven by script commands. Every command is kept, so that a failure
// can be replayed with `suzu-sim --documents DIR --clock C --platform P script` (`script()` gives it).
class Player {
public:
    Player(const fs::path& documents, std::int64_t clock, std::string platform = "simulator", bool store = true) {
        SimOptions options;
        options.documents = documents;
        options.clock = clock;
        options.platform = std::move(platform);
        options.store = store;
        header_ = "# suzu-sim --documents DIR --clock " + std::to_string(clock) + " --platform " + options.platform +
                  " --store " + (store ? "on" : "off") + "\n";
        sim_ = std::make_unique<Simulator>(
            options, [this](const Event& event) { onEvent(event); },
            [this](platform::Engine& engine) {
                std::shared_ptr<void> app = platform::startApp(engine);
                game_ = static_cast<Game*>(app.get());
                return app;
            });
        sim_->launch();
    }
    ~Player() { sim_.reset(); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Runs one command line; SimError when it cannot be carried out.
    void run(const std::string& line) {
        if (scriptFile_.is_open()) {
            scriptFile_ << line << '\n';
        } else {
            script_ += line + "\n";
        }
        if (line == "kill" || line == "exit") game_ = nullptr;
        platform::headless::runCommand(*sim_, platform::headless::splitWords(line));
    }
    // The same, but a command that cannot be carried out is an answer, not a failure.
    bool attempt(const std::string& line) {
        try {
            run(line);
            return true;
        } catch (const platform::headless::SimError&) {
            return false;
        }
    }

    Simulator& sim() { return *sim_; }
    bool running() const { return sim_->running(); }
    Game* game() { return sim_->running() ? game_ : nullptr; }
    Event state() { return sim_->state(); }
    std::vector<std::string> visible() {
        std::vector<std::string> out;
        const Event now = sim_->state();  // held: the loop must not walk a temporary's member
        for (const auto& name : now["visible"]) out.push_back(name.get<std::string>());
        return out;
    }
    bool isVisible(const std::string& name) { return sim_->running() && sim_->engine().find(name) != nullptr; }
    const platform::headless::PendingAlert* alert() { return sim_->running() ? sim_->backend().openAlert() : nullptr; }
    // Answers the open alert's button of that text (or the first); false when none is open.
    bool answerWith(const std::string& text) {
        const auto* open = alert();
        if (open == nullptr) return false;
        int index = 1;
        for (std::size_t i = 0; i < open->buttons.size(); ++i)
            if (open->buttons[i] == text) index = static_cast<int>(i) + 1;
        run("answer " + std::to_string(index));
        return true;
    }

    // Events of one kind since the last clear (only the kinds the tests look at are kept).
    const std::vector<Event>& kept() const { return kept_; }
    std::vector<Event> kept(const std::string& kind) const {
        std::vector<Event> out;
        for (const Event& e : kept_)
            if (e["event"] == kind) out.push_back(e);
        return out;
    }
    void clearKept() { kept_.clear(); }
    long eventCount() const { return events_; }

    std::string script() const { return header_ + script_; }
    // From now on the commands go to this file rather than into memory (a day of play is a long
    // script, and the soak measures the heap).
    void scriptTo(const fs::path& path) {
        scriptFile_.open(path, std::ios::trunc);
        scriptFile_ << header_;
        scriptFile_.flush();
    }
    void flushScript() { scriptFile_.flush(); }

private:
    void onEvent(const Event& event) {
        ++events_;
        const std::string kind = event["event"].get<std::string>();
        if (kind == "alert" || kind == "finish-transaction" || kind == "purchase-request" || kind == "error" ||
            kind == "badge")
            kept_.push_back(event);
    }

    std::unique_ptr<Simulator> sim_;
    Game* game_ = nullptr;
    std::vector<Event> kept_;
    long events_ = 0;
    std::string header_;
    std::string script_;
    std::ofstream scriptFile_;
};

}  // namespace suzu::soak
