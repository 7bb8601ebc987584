// The figure on its own for tests and benchmarks: the rig and her animation on the headless engine,
// wired as the scene build wires them, with frames of 1/60 s on the virtual clocks.
// Depends on tests/support/Headless.h, Rig and Animation.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "figure/Animation.h"
#include "figure/Rig.h"
#include "scene/Services.h"
#include "support/Headless.h"

namespace suzu::test {

class Figure {
public:
    static constexpr std::int64_t kStartClock = 1'700'000'000;  // wall clock, whole seconds
    static constexpr double kFrameMs = 1000.0 / 60;

    // The pieces of the scene that the figure needs, made on the run's engine.
    struct Scene {
        explicit Scene(platform::Engine& engine) : services(engine) {}
        Services services;
        Rig rig{services};
        Animation animation{services, rig};
    };

    explicit Figure(double moodLevel = 80)
        : app_(
              [this](platform::Engine& runEngine) {
                  auto scene = std::make_shared<Scene>(runEngine);
                  scene_ = scene.get();
                  return std::shared_ptr<void>(scene);
              },
              options()),
          services(scene_->services),
          rig(scene_->rig),
          animation(scene_->animation),
          engine(app_.engine()) {
        services.petState.moodLevel = moodLevel;
        bindServices(services, {.rig = &rig, .animation = &animation});
    }

    // The scene build's share of the figure, then breathing, as start-up runs them.
    void build() {
        rig.build();
        engine.onFrame([this] { animation.idleMotionFrame(); });
        animation.startBlinking();
        rig.figureGroup->y = -30;
        animation.startBreathing();
    }

    // Frames of 1/60 s; the wall clock follows the engine clock unless it is held.
    void frames(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            if (holdWallClock) app_.sim().setClock(kStartClock);
            app_.frames(1);
        }
    }
    // Frames up to an engine time in milliseconds since the start (a multiple of 50 lands exactly).
    void runTo(double ms) {
        while (nowMs() + kFrameMs / 2 < ms) frames(1);
    }
    double nowMs() { return app_.sim().nowMs(); }
    std::int64_t wallClock() { return app_.sim().wallClock(); }

    platform::Node& part(std::string_view name) { return *rig.find(name); }
    PetState& pet() { return services.petState; }
    HeadlessApp& app() { return app_; }

private:
    static platform::headless::SimOptions options() {
        platform::headless::SimOptions o;
        o.clock = kStartClock;
        return o;
    }
    Scene* scene_ = nullptr;
    HeadlessApp app_;

public:
    Services& services;
    Rig& rig;
    Animation& animation;
    platform::Engine& engine;
    bool holdWallClock = false;
};

}  // namespace suzu::test
