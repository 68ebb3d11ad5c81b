/*
 * Checks the edge rules of rectangles and the direction and inverse of affine transforms on plain
 * values, with no engine running.
 */
#include "engine/scene/Geometry.h"

#include <gtest/gtest.h>

using eng::AffineTransform;
using eng::Point;
using eng::Rect;

// The rect runs from 10 to 40 across and from 20 to 60 up with both ends included, so (40, 60) is
// inside and (40.1, 30) is not.
TEST(Rect, ContainsPointCountsEdgesAsInside) {
    const Rect r(10, 20, 30, 40);
    struct Case { Point p; bool inside; } cases[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true},  {{10, 60}, true},
        {{9.9f, 30}, false}, {{40.1f, 30}, false}, {{20, 19.9f}, false}, {{20, 60.1f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.p.x << ", " << c.p.y << ")");
        EXPECT_EQ(r.containsPoint(c.p), c.inside);
    }
}

TEST(Rect, IntersectsIncludesTouchingEdges) {
    const Rect r(0, 0, 10, 10);
    struct Case { Rect other; bool hit; } cases[] = {
        {{5, 5, 10, 10}, true},   {{10, 0, 5, 5}, true},  {{-5, -5, 5, 5}, true},
        {{10.5f, 0, 5, 5}, false}, {{0, 11, 5, 5}, false}, {{2, 2, 1, 1}, true},
        {{-100, -100, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.origin.x << "," << c.other.origin.y);
        EXPECT_EQ(r.intersectsRect(c.other), c.hit);
        // Asked both ways round, since the answer must not depend on which rect is the receiver.
        EXPECT_EQ(c.other.intersectsRect(r), c.hit);
    }
}

TEST(AffineTransform, RotationIsClockwiseAndInverts) {
    const AffineTransform rot = AffineTransform::rotationClockwise(90);
    const Point p = rot.apply(Point(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, -1, 1e-6);  // clockwise with y up: +x turns to -y

    // Neither scale factor is zero, so the product can be inverted. The round trip does not show
    // in which order the factors act.
    const AffineTransform m = AffineTransform::translation(5, 7) * rot * AffineTransform::scaling(2, 3);
    const Point q = m.inverted().apply(m.apply(Point(3, 4)));
    EXPECT_NEAR(q.x, 3, 1e-5);
    EXPECT_NEAR(q.y, 4, 1e-5);
}
