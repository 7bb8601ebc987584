// A small fake backend and scene fixture for the start-up, saved-value and stat tests: a temporary
// documents folder, recorded alerts, sounds and observations, and frame stepping on a virtual clock.
// Depends on the engine interface and the scene services.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Backend.h"
#include "platform/Engine.h"

namespace suzu::testing {

namespace fs = std::filesystem;

// A new empty folder, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "suzu-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Alert {
    std::string title, message;
    std::vector<std::string> buttons;
};

class FakeBackend : public platform::Backend {
public:
    explicit FakeBackend(fs::path documents) : documents_(std::move(documents)) {}
    std::string platformName() const override { return platform; }
    bool isSimulator() const override { return platform == "simulator"; }
    bool playSound(const std::string& path) override {
        sounds.push_back(path);
        return true;
    }
    fs::path documentsDir() const override { return documents_; }
    void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   std::function<void(int)>) override {
        alerts.push_back({title, message, buttons});
    }
    void openURL(const std::string&) override {}
    void closeURL() override {}
    void storeInit(platform::TransactionHandler) override {}
    bool storeCanMakePurchases() const override { return false; }
    void storePurchase(const std::vector<std::string>&) override {}
    void storeFinish(const platform::Transaction&) override {}
    // Roughly the system font: half the size per character (code point).
    double measureText(const std::string& text, double size, const std::string&, const std::string&, bool) override {
        double points = 0;
        for (const char c : text)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) points += size * 0.5;
        return points;
    }
    double lineHeight(double size, const std::string&) override { return size * 1.2; }

    std::string platform = "simulator";
    std::vector<Alert> alerts;
    std::vector<std::string> sounds;

private:
    fs::path documents_;
};

struct Observation {
    std::string event;
    nlohmann::json fields;
};

// An engine on the fake backend, with the clocks under the test's control.
class FakeEngine {
public:
    explicit FakeEngine(fs::path documents, std::int64_t wallClock = 1'700'000'000)
        : backend(std::move(documents)), engine(backend), wall_(wallClock) {
        engine.setClocks(0, wall_);
        engine.setObserver([this](const std::string& event, const nlohmann::json& fields) {
            observed.push_back({event, fields});
        });
    }

    // Runs the app for ms at 60 frames a second.
    void run(double ms) {
        const auto frames = static_cast<std::int64_t>(ms * 60 / 1000 + 0.5);
        for (std::int64_t i = 0; i < frames; ++i) {
            ++frame_;
            engine.step(static_cast<double>(frame_) * 1000.0 / 60.0, wall_ + frame_ / 60);
        }
    }

    // Press and release at the centre of the named, visible object, one frame apart.
    bool tap(const std::string& name) {
        platform::Node* node = engine.find(name);
        double l = 0, t = 0, r = 0, b = 0;
        if (node == nullptr || !node->worldBounds(l, t, r, b)) return false;
        engine.touch({platform::TouchPhase::Press, (l + r) / 2, (t + b) / 2});
        run(1000.0 / 60);
        engine.touch({platform::TouchPhase::Release, (l + r) / 2, (t + b) / 2});
        return true;
    }

    std::vector<nlohmann::json> observedOf(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (const Observation& o : observed)
            if (o.event == event) out.push_back(o.fields);
        return out;
    }

    FakeBackend backend;
    platform::Engine engine;
    std::vector<Observation> observed;

private:
    std::int64_t wall_;
    std::int64_t frame_ = 0;
};

inline std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Every file of a folder: name -> content.
inline std::map<std::string, std::string> folderContents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) out[entry.path().filename().string()] = readFile(entry.path()).value_or("");
    return out;
}

}  // namespace suzu::testing
