// The label box of a button picture and the fit of a label into it. Depends on ButtonFaces.h.
#include "menus/ButtonFaces.h"

namespace suzu::menus {

LabelBox labelBox(std::string_view image, double width, double height) {
    ButtonFace face{image, 0, 0, 1, 1};
    for (const ButtonFace& row : buttonFaces)
        if (row.image == image) face = row;
    const double margin = (face.bottom - face.top) * height * labelMarginOfFace;
    return {(face.left - 0.5) * width + margin, (face.top - 0.5) * height + margin,
            (face.right - 0.5) * width - margin, (face.bottom - 0.5) * height - margin};
}

void fitLabel(platform::Text& label, std::string_view image, double width, double height) {
    const LabelBox box = labelBox(image, width, height);
    label.fitInto(box.right - box.left, box.bottom - box.top);
    label.x = (box.left + box.right) / 2;
    label.y = (box.top + box.bottom) / 2;
}

}  // namespace suzu::menus
