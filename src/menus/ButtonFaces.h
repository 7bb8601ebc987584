// The label faces of the labelled button pictures, and the one fit of a label into its button:
// shrunk to the face less a margin, in every language and at any size, its ink centred there.
// Depends on the engine's display list (Text::fitInto).
#pragma once

#include <array>
#include <string_view>

#include "platform/Node.h"

namespace suzu::menus {

// The part of a button picture that a label may use: inside the rim, clear of the rounded ends, of the
// lower edge that gives the picture its depth and of any sparkles; fractions of the picture's width and
// height, which hold at every size it is drawn at. The art keeps its gloss and highlight lines outside
// the band that the margin leaves (art/*.svg).
struct ButtonFace {
    std::string_view image;
    double left, top, right, bottom;
};

inline constexpr std::array<ButtonFace, 4> buttonFaces{{
    {"images/blueBtn.png", 0.07, 0.064, 0.93, 0.856},  // the 200 x 50 capsule
    {"images/redBtn.png", 0.07, 0.064, 0.93, 0.856},
    {"images/yellowBtn.png", 0.07, 0.064, 0.93, 0.856},
    {"images/bigMoneyBtn.png", 0.115, 0.064, 0.885, 0.856},  // between the sparkles
}};

// The margin kept clear inside a face on every side, as a fraction of the face's height.
inline constexpr double labelMarginOfFace = 0.15;

// The box a label's ink may fill, in points about the button's centre.
struct LabelBox {
    double left, top, right, bottom;
};
// For a picture without a face row, the whole picture less the margin.
LabelBox labelBox(std::string_view image, double width, double height);

// Shrinks `label` (a child of the button, which is centred on its origin) to the label box of the
// button's picture drawn at width x height, and centres its ink in that box.
void fitLabel(platform::Text& label, std::string_view image, double width, double height);

}  // namespace suzu::menus
