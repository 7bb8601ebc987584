// The button control: a normal and a pressed image with a label. It swaps to the pressed image while a
// touch is down on it and calls onRelease when the touch is released on it. It takes every touch.
// Depends on Node.h (a Group with two images and a text).
#pragma once

#include <functional>
#include <string>

#include "Node.h"

namespace suzu::platform {

class Engine;

class Button : public Group {
public:
    Button(Engine& engine, std::string normalImage, std::string pressedImage, double width, double height,
           std::string label, double labelSize, std::string family = "");
    std::function<void(const Touch&)> onRelease;
    Text& label() { return *label_; }

private:
    Image* normal_;
    Image* pressed_;
    Text* label_;
};

}  // namespace suzu::platform
