// HeadlessApp: a test fixture that runs the engine (and, when asked, the game) on the headless
// backend's virtual clock and keeps every event. Depends on: platform/headless/Simulator.h.
//
//   HeadlessApp app;                         // the bare engine, nothing on the stage
//   HeadlessApp game(suzu::platform::startApp);  // the game's first run, start event delivered
//   app.engine().stage().addRect(10, 10);
//   app.wait(500);  app.frames(3);  app.tap(160, 240);  app.tap("handButton");
//   app.events("sound");  app.relaunch();
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/headless/Simulator.h"

namespace suzu::test {

class HeadlessApp {
public:
    using Event = platform::headless::Event;

    explicit HeadlessApp(platform::headless::AppStarter starter = {}, platform::headless::SimOptions options = {})
        : sim_(
              std::move(options), [this](const Event& event) { events_.push_back(event); }, std::move(starter)) {
        sim_.launch();
    }
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    platform::Engine& engine() { return sim_.engine(); }
    platform::headless::HeadlessBackend& backend() { return sim_.backend(); }
    platform::headless::Simulator& sim() { return sim_; }

    // Steps of 1/60 s on the engine clock and the wall clock.
    void frames(std::int64_t count) { sim_.frames(count); }
    void wait(double ms) { sim_.wait(ms); }

    void press(double x, double y) { sim_.touch(platform::TouchPhase::Press, {x, y}); }
    void move(double x, double y) { sim_.touch(platform::TouchPhase::Move, {x, y}); }
    void release(double x, double y) { sim_.touch(platform::TouchPhase::Release, {x, y}); }
    void tap(double x, double y) { sim_.tap({x, y}); }
    // At the centre of the topmost visible object of that name; throws SimError when there is none.
    void tap(const std::string& name) { sim_.tap(sim_.centreOf(name)); }

    void answer(int button) { sim_.answer(button); }
    void purchase(const std::string& state, const std::string& product) { sim_.purchase(state, product); }
    platform::Value call(const std::string& name, const platform::Values& args = {}) { return sim_.call(name, args); }
    Event state() { return sim_.state(); }

    // Ends the run without an exit event and starts a new one on the same documents folder.
    void relaunch() {
        sim_.kill();
        sim_.launch();
    }

    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> events(const std::string& name) const {
        std::vector<Event> out;
        for (const Event& event : events_) {
            if (event["event"] == name) {
                out.push_back(event);
            }
        }
        return out;
    }
    void clearEvents() { events_.clear(); }

private:
    std::vector<Event> events_;  // declared first: the simulator's sink writes here until it goes
    platform::headless::Simulator sim_;
};

}  // namespace suzu::test
