// Feedback badges: "exp", "moodLevel", "energy", "date", "levelup" and "unlock". A badge is placed
// by its caller, shown with pop (grows in, fades out after 1.3 s, gone at 1.6 s) and destroyed.
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"

namespace suzu::popup {

class Badge {
public:
    // The module's `new`: builds the badge of the kind with the text, on top of everything. A kind
    // that is none of the six gives an empty badge.
    Badge(platform::Engine& engine, const std::string& kind, const std::string& text);
    // Null once the badge is destroyed (by destroy or at the end of its fade).
    platform::Group* group() const { return *group_; }
    void place(double x, double y);
    // Grows from 0.05 to full size in 300 ms, waits, fades out in 300 ms and destroys itself; tells
    // the engine's observers (the simulator's `badge` event) with the badge's place.
    void pop();
    void destroy();  // a second call does nothing

    static constexpr double growMs = 300;
    static constexpr double fadeDelayMs = 1300;
    static constexpr double fadeMs = 300;
    static constexpr double startScale = 0.05;

private:
    platform::Engine* engine_;
    // Shared with the fade's completion, which may outlive this handle.
    std::shared_ptr<platform::Group*> group_;
    std::string kind_;
    std::string text_;
};

// Makes, places and pops a badge.
void show(platform::Engine& engine, const std::string& kind, const std::string& text, double x, double y);

}  // namespace suzu::popup
