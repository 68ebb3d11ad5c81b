/*
 * Out-of-line arithmetic for points, rectangles and affine transforms, where the rectangle mapping
 * builds on the point mapping.
 */
#include "engine/scene/Geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Point::length() const { return std::sqrt(x * x + y * y); }
float Point::distance(const Point& o) const { return (*this - o).length(); }
float Point::angle() const { return std::atan2(y, x); }

bool Rect::intersectsRect(const Rect& r) const {
    // Apart means a strict gap on some axis, hence the strict comparisons that let touching edges
    // count.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

AffineTransform AffineTransform::translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

AffineTransform AffineTransform::scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // With y upwards a positive angle turns counter-clockwise, so the sign is flipped. For 90
    // degrees (1, 0) maps to (0, -1).
    const double rad = -static_cast<double>(degrees) * M_PI / 180.0;
    const float cs = static_cast<float>(std::cos(rad));
    const float sn = static_cast<float>(std::sin(rad));
    return {cs, sn, -sn, cs, 0, 0};
}

// Order matters: translation(10, 0) * scaling(2, 2) takes (1, 0) to (12, 0), the reverse product
// takes it to (22, 0).
AffineTransform AffineTransform::operator*(const AffineTransform& m) const {
    AffineTransform r;
    r.a = a * m.a + c * m.b;
    r.b = b * m.a + d * m.b;
    r.c = a * m.c + c * m.d;
    r.d = b * m.c + d * m.d;
    r.tx = a * m.tx + c * m.ty + tx;
    r.ty = b * m.tx + d * m.ty + ty;
    return r;
}

Point AffineTransform::apply(const Point& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since a rotation can make any of them the extreme. The
    // rectangle (0, 0, 2, 1) turned 90 degrees clockwise gives (0, -2, 1, 2).
    const Point p[4] = {apply(Point(r.getMinX(), r.getMinY())), apply(Point(r.getMaxX(), r.getMinY())),
                        apply(Point(r.getMinX(), r.getMaxY())), apply(Point(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse;
    // callers get the identity and no error.
    if (det == 0.0f) return identity();
    const float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset is undone through the inverted matrix: a scale of 2 with tx = 10 gives tx = -5,
    // so 12 maps back to 1.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

}  // namespace eng
