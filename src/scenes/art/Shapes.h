#pragma once
// Shapes as signed distance functions: negative inside, positive outside, in the units of
// the point given (pixels on a canvas). Distances make anti-aliased and blurred edges cheap.
#include "platform/Math.h"

#include <functional>
#include <vector>

namespace art {

using Shape = std::function<float(eng::Vec2)>;

Shape everywhere();
Shape circle(eng::Vec2 centre, float radius);
/// Axis-aligned; `half` is half the size, `corner` the radius of rounded corners.
Shape box(eng::Vec2 centre, eng::Vec2 half, float corner = 0);
/// Nearly exact for moderate eccentricity, which is all the painters draw.
Shape ellipse(eng::Vec2 centre, eng::Vec2 radii);
/// A stroke of half width `halfWidth` with round ends.
Shape segment(eng::Vec2 a, eng::Vec2 b, float halfWidth);
Shape polyline(std::vector<eng::Vec2> points, float halfWidth);
/// A stroke along the circle of `radius` from angle `from` to `to` (degrees, counted from +x
/// towards +y of the point's own axes; `to` > `from`), with round ends.
Shape arc(eng::Vec2 centre, float radius, float halfWidth, float from, float to);
/// A closed polygon, either winding.
Shape polygon(std::vector<eng::Vec2> points);

Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
/// The band of half width `halfWidth` around the shape's edge.
Shape outline(Shape s, float halfWidth);
/// Grown outward by `by` (negative shrinks).
Shape grow(Shape s, float by);
/// The shape moved by `by`.
Shape moved(Shape s, eng::Vec2 by);

/// Distance from p to the segment a–b (unsigned).
float segmentDistance(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b);

} // namespace art
