// The polygon kit: a node that fills a simple polygon with a texture, triangulated by ear
// clipping. Texture coordinates are the points' positions over the texture's size, so a polygon
// laid over the sprite it is textured by shows exactly the part of the image inside its outline.
#pragma once

#include "kengine/Node.h"
#include "kengine/Texture.h"

#include <vector>

namespace kengine
{
struct Triangle
{
    Point a;
    Point b;
    Point c;
};

// Ear clipping of a simple polygon given in either winding; fewer than three points, a polygon
// of no area or one that is not simple (no ear left) gives the triangles found so far.
std::vector<Triangle> TriangulatePolygon(const std::vector<Point>& points);

class FilledPolygon : public Node
{
public:
    // Autoreleased; the texture (may be null) is retained.
    static FilledPolygon* create(const std::vector<Point>& points, Texture2D* texture);
    ~FilledPolygon() override;

    // Replaces the outline and triangulates it again.
    void setPoints(const std::vector<Point>& points);
    const std::vector<Point>& getPoints() const { return m_points; }
    const std::vector<Triangle>& getTriangles() const { return m_triangles; }
    // Texture coordinates of a point (0 to 1 across the texture); zero without a texture.
    Point textureCoordinate(const Point& point) const;
    Texture2D* getTexture() const { return m_texture; }
    float getArea() const;
    void draw() override;
    int getDrawCount() const { return m_drawCount; }

private:
    std::vector<Point> m_points;
    std::vector<Triangle> m_triangles;
    Texture2D* m_texture = nullptr;
    int m_drawCount = 0;
};
} // namespace kengine
