// Geometry: 2D affine transform arithmetic for the display list.
// Depends on nothing but <cmath>.
#include "Geometry.h"

#include <cmath>
#include <numbers>

namespace suzu::platform {

Affine Affine::operator*(const Affine& o) const {
    return Affine{a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                  b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Point Affine::apply(Point p) const { return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Affine Affine::inverse() const {
    const double det = a * d - b * c;
    if (det == 0) return Affine{0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::fromTRS(double x, double y, double rotationDeg, double xScale, double yScale) {
    // Screen y points down, so a positive angle turns clockwise on screen.
    const double r = rotationDeg * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return Affine{cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
}

}  // namespace suzu::platform
