// The dialogue box: the speech bubble with one line of text, the hidden answer bubble and four answer
// buttons; says numbered lines with voice, lip-sync and fades, in the language of its last init.
#pragma once

#include <string>

#include "scene/Services.h"

namespace suzu {

class DialogueBox {
public:
    explicit DialogueBox(Services& services);  // the module's `new`: the box at opacity 0
    void init(const std::string& language);    // voice player and line tables of the language
    void talk(int line);
    platform::Group& group() { return *group_; }

private:
    Services& services_;
    platform::Group* group_ = nullptr;
};

}  // namespace suzu
