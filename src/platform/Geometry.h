// Geometry: points and 2D affine transforms of the display list.
// Units are design-screen points (320 x 480); angles are degrees, clockwise positive (y points down).
#pragma once

namespace suzu::platform {

struct Point {
    double x = 0;
    double y = 0;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // this * other: apply `other` first, then `this`.
    Affine operator*(const Affine& other) const;
    Point apply(Point p) const;
    Affine inverse() const;  // all zeros where there is none (a scale of 0)
    // Translation, then rotation (degrees, clockwise), then scale: the transform of a display node.
    static Affine fromTRS(double x, double y, double rotationDeg, double xScale, double yScale);
};

// Where the drawn glyphs of one line of text lie (the ink: the drawn pixels, from the highest accent to
// the lowest descender, the first stroke to the last): the anchorX and anchorY that put the ink's
// centre on the anchor point, and its width and height in points. The whole line box is
// {0.5, 0.5, advance width, line height}.
struct InkBox {
    double anchorX = 0.5;
    double anchorY = 0.5;
    double width = 0;
    double height = 0;
};

// An axis-aligned box; empty when it has no width or no height.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

struct Color {
    double r = 1, g = 1, b = 1;  // 0..1
};

}  // namespace suzu::platform
