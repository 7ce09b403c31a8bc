/*
 * Compares, intersects and transforms the plain geometry values. The methods leave their object
 * unchanged and return a new value or an answer. Transforms are chained with concat and undone
 * with invert, and a rectangle is mapped through its corners.
 */
#include "kengine/Geometry.h"

#include <algorithm>
#include <cmath>

namespace kengine
{
bool Point::equals(const Point& o, float epsilon) const
{
    // The tolerance holds for each axis apart, not for the distance: with 0.5, (0, 0) equals (0.5,
    // 0.5).
    return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
}

float Point::getLength() const
{
    return std::sqrt(x * x + y * y);
}

bool Size::equals(const Size& o, float epsilon) const
{
    return std::fabs(width - o.width) <= epsilon && std::fabs(height - o.height) <= epsilon;
}

bool Rect::containsPoint(const Point& p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const
{
    // Rectangles that merely touch count as intersecting here, while intersection returns a
    // default Rect for them.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

Rect Rect::intersection(const Rect& o) const
{
    float x0 = std::max(getMinX(), o.getMinX());
    float y0 = std::max(getMinY(), o.getMinY());
    float x1 = std::min(getMaxX(), o.getMaxX());
    float y1 = std::min(getMaxY(), o.getMaxY());
    if (x1 <= x0 || y1 <= y0)
        return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Rect::equals(const Rect& o, float epsilon) const
{
    return origin.equals(o.origin, epsilon) && size.equals(o.size, epsilon);
}

Rect AffineTransform::apply(const Rect& r) const
{
    // A rotation can make any corner the outermost, so all four are mapped and the upright box
    // around them is returned.
    Point p[4] = {apply(Point(r.getMinX(), r.getMinY())), apply(Point(r.getMaxX(), r.getMinY())),
                  apply(Point(r.getMinX(), r.getMaxY())), apply(Point(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p)
    {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& p) const
{
    // The result applies this transform first and p second. A shift of 5 followed by a doubling
    // gives tx = 2 * 5 = 10.
    AffineTransform r;
    r.a = p.a * a + p.c * b;
    r.b = p.b * a + p.d * b;
    r.c = p.a * c + p.c * d;
    r.d = p.b * c + p.d * d;
    r.tx = p.a * tx + p.c * ty + p.tx;
    r.ty = p.b * tx + p.d * ty + p.ty;
    return r;
}

AffineTransform AffineTransform::invert() const
{
    float det = a * d - b * c;
    // Without a determinant there is no inverse; the all-zero transform marks that case.
    if (det == 0.0f)
        return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the shift in the inverted axes: for a doubling with tx = 10, (0 - 2 * 10) / 4 = -5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}
} // namespace kengine
