// Feedback badges: "exp", "moodLevel", "energy", "date", "levelup" and "unlock". A badge is placed
// by its caller, shown with pop (grows in, fades out after 1.3 s, gone at 1.6 s) and destroyed.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace suzu::popup {

class Badge {
public:
    // The module's `new`: builds the badge of the kind with the text, on top of everything.
    Badge(platform::Engine& engine, const std::string& kind, const std::string& text);
    platform::Group& group() { return *group_; }
    void place(double x, double y);
    void pop();
    void destroy();  // a second call does nothing

private:
    platform::Engine* engine_;
    platform::Group* group_;
    std::string kind_;
    std::string text_;
};

// Makes, places and pops a badge, and reports it to observers (the simulator's `badge` event).
void show(platform::Engine& engine, const std::string& kind, const std::string& text, double x, double y);

}  // namespace suzu::popup
