// The figure on its own for tests and benchmarks: the rig and her animation wired as the scene build
// wires them, on an engine whose clocks the test moves. Depends on Rig, Animation and the engine.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "scene/Animation.h"
#include "scene/Rig.h"
#include "scene/Services.h"

namespace suzu::test {

// A backend with nothing behind it: no sounds, alerts, pages or purchases, a fixed font metric.
class QuietBackend : public platform::Backend {
public:
    std::string platformName() const override { return "simulator"; }
    bool isSimulator() const override { return true; }
    bool playSound(const std::string&) override { return false; }
    std::filesystem::path documentsDir() const override { return {}; }
    void showAlert(const std::string&, const std::string&, const std::vector<std::string>&,
                   std::function<void(int)>) override {}
    void openURL(const std::string&) override {}
    void closeURL() override {}
    void storeInit(platform::TransactionHandler) override {}
    bool storeCanMakePurchases() const override { return false; }
    void storePurchase(const std::vector<std::string>&) override {}
    void storeFinish(const platform::Transaction&) override {}
    double measureText(const std::string& text, double size, const std::string&, const std::string&, bool) override {
        return 0.5 * size * static_cast<double>(text.size());
    }
    double lineHeight(double size, const std::string&) override { return 1.2 * size; }
};

class Figure {
public:
    static constexpr std::int64_t kStartClock = 1'700'000'000;  // wall clock, whole seconds
    static constexpr double kFrameMs = 1000.0 / 60;

    explicit Figure(double moodLevel = 80) {
        services.petState.moodLevel = moodLevel;
        engine.setClocks(0, kStartClock);
        rig.publish();
        animation.publish();
    }

    // The scene build's share of the figure, then breathing, as start-up runs them.
    void build() {
        rig.build();
        engine.onFrame([this] { animation.idleMotionFrame(); });
        animation.startBlinking();
        rig.figureGroup->y = -30;
        animation.startBreathing();
    }

    // Moves the engine clock by ms and steps once; the wall clock follows unless it is held.
    void step(double ms) { stepTo(nowMs + ms); }
    void stepTo(double ms) {
        nowMs = ms;
        if (!holdWallClock) wallClock = kStartClock + static_cast<std::int64_t>(std::floor(nowMs / 1000));
        engine.step(nowMs, wallClock);
    }
    void frames(int count) {
        // Each time from the start of the run, so that whole seconds land on exact engine times.
        const double start = nowMs;
        for (int i = 1; i <= count; ++i) stepTo(start + static_cast<double>(i) * kFrameMs);
    }

    platform::Node& part(std::string_view name) { return *rig.find(name); }
    PetState& pet() { return services.petState; }

    QuietBackend backend;
    platform::Engine engine{backend};
    Services services{engine};
    Rig rig{services};
    Animation animation{services, rig};
    double nowMs = 0;
    std::int64_t wallClock = kStartClock;
    bool holdWallClock = false;
};

}  // namespace suzu::test
