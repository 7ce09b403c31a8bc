/*
 * Cuts an outline into triangles by ear clipping and keeps them next to a retained texture.
 * setPoints stores the outline and rebuilds the triangle list, getArea adds that list up, and draw
 * does no more than count its calls. create hands out autoreleased polygons, and the destructor
 * gives the texture reference back.
 */
#include "kengine/FilledPolygon.h"

#include <cmath>

namespace kengine
{
namespace
{
// Twice the signed area of the triangle o, a, b: positive when it runs counter-clockwise, zero
// when the points lie on one line. (0,0), (1,0), (0,1) give 1 * 1 - 0 * 0 = 1.
float Cross(const Point& o, const Point& a, const Point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Point>& points)
{
    // Summed in double because the products can be large and nearly cancel. The sign tells the
    // winding: positive is counter-clockwise.
    double area = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % points.size()];
        area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(area / 2);
}

bool InsideTriangle(const Point& p, const Point& a, const Point& b, const Point& c)
{
    // Points on the border count as inside. The corners must come counter-clockwise, or the three
    // signs turn round.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
} // namespace

std::vector<Triangle> TriangulatePolygon(const std::vector<Point>& input)
{
    std::vector<Triangle> triangles;
    if (input.size() < 3)
        return triangles;
    const float area = SignedArea(input);
    // Outlines with no area, or with coordinates that are not finite, end here with an empty list.
    if (!std::isfinite(area) || std::fabs(area) < 1e-6f)
        return triangles;
    // Counter-clockwise order.
    std::vector<Point> ring = input;
    // The turn tests below take a positive Cross as a convex corner, which holds for this winding
    // alone.
    if (area < 0)
        ring.assign(input.rbegin(), input.rend());
    // Clipping erases from this list of positions and leaves ring as it is, so the references a, b
    // and c stay valid.
    std::vector<std::size_t> index(ring.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        index[i] = i;
    while (index.size() > 3)
    {
        // A round removes one corner or gives up, so the loop ends; on giving up, the triangles
        // cut so far are returned.
        bool clipped = false;
        const std::size_t n = index.size();
        for (std::size_t i = 0; i < n; ++i)
        {
            const Point& a = ring[index[(i + n - 1) % n]];
            const Point& b = ring[index[i]];
            const Point& c = ring[index[(i + 1) % n]];
            const float turn = Cross(a, b, c);
            // An inward corner cannot be an ear.
            if (turn < 0)
                continue;
            if (turn == 0)
            {
                // A point on a straight edge adds nothing.
                index.erase(index.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            bool ear = true;
            for (std::size_t k = 0; k < n && ear; ++k)
            {
                const std::size_t v = index[k];
                // The ear's own corners lie on its border and would otherwise block it.
                if (v == index[(i + n - 1) % n] || v == index[i] || v == index[(i + 1) % n])
                    continue;
                if (InsideTriangle(ring[v], a, b, c))
                    ear = false;
            }
            if (!ear)
                continue;
            triangles.push_back(Triangle{a, b, c});
            index.erase(index.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // Not a simple polygon: no ear is left to clip.
        if (!clipped)
            return triangles;
    }
    // Three corners are left. If they lie on one line they add no triangle; a square ends with two
    // in all.
    if (Cross(ring[index[0]], ring[index[1]], ring[index[2]]) > 0)
        triangles.push_back(Triangle{ring[index[0]], ring[index[1]], ring[index[2]]});
    return triangles;
}

FilledPolygon* FilledPolygon::create(const std::vector<Point>& points, Texture2D* texture)
{
    auto* polygon = new FilledPolygon();
    setRetained(polygon->m_texture, texture);
    polygon->setPoints(points);
    return createAutoreleased(polygon);
}

FilledPolygon::~FilledPolygon()
{
    setRetained(m_texture, static_cast<Texture2D*>(nullptr));
}

void FilledPolygon::setPoints(const std::vector<Point>& points)
{
    m_points = points;
    m_triangles = TriangulatePolygon(points);
}

Point FilledPolygon::textureCoordinate(const Point& point) const
{
    // A default Point stands for "no coordinate" and keeps a zero size out of the division. With a
    // 100 x 40 texture, (50, 20) becomes (0.5, 0.5).
    if (m_texture == nullptr)
        return Point();
    const Size size = m_texture->getContentSize();
    if (size.width <= 0 || size.height <= 0)
        return Point();
    return Point(point.x / size.width, point.y / size.height);
}

float FilledPolygon::getArea() const
{
    float area = 0;
    for (const Triangle& t : m_triangles)
        area += std::fabs(Cross(t.a, t.b, t.c)) / 2;
    return area;
}

void FilledPolygon::draw()
{
    // Headless: the triangles are what would be drawn.
    ++m_drawCount;
}
} // namespace kengine
