// The polygon kit: ear clipping of simple polygons in either winding, and what it refuses.
#include "EngineFixture.h"

#include "kengine/FilledPolygon.h"

#include <cmath>

using kengine::Point;

namespace
{
// Half the absolute cross product of two edges, summed. Overlapping triangles are counted twice,
// so a total equal to the polygon's area, together with the triangle count, speaks for a cut
// without overlaps.
float Area(const std::vector<kengine::Triangle>& triangles)
{
    float area = 0;
    for (const kengine::Triangle& t : triangles)
        area += std::fabs((t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.b.y - t.a.y) * (t.c.x - t.a.x)) / 2;
    return area;
}

struct PolygonCase
{
    const char* name;
    std::vector<Point> points;
    std::size_t triangles;
    float area;
};

class Polygons : public ::testing::TestWithParam<PolygonCase>
{
};

TEST_P(Polygons, AreCutIntoTrianglesCoveringTheirArea)
{
    const PolygonCase& c = GetParam();
    const std::vector<kengine::Triangle> triangles = kengine::TriangulatePolygon(c.points);
    EXPECT_EQ(triangles.size(), c.triangles);
    EXPECT_NEAR(Area(triangles), c.area, 1e-3f);
}

// A simple polygon of n points gives n - 2 triangles: the jagged one has 7 points and 5 triangles.
// Its area is the sum of four strips, each 25 wide and reaching up to y = 100: 1000 + 1125 + 1250
// + 1125 = 4500. A point in the middle of an edge still counts as a corner, so 5 points give 3.
// Inputs without an area, or with a coordinate that is not a number, give an empty list.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Polygons,
    ::testing::Values(
        PolygonCase{"SquareCounterClockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 100},
        PolygonCase{"SquareClockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 2, 100},
        // A jagged tear line over a rectangle's top: concave corners.
        PolygonCase{"JaggedTop", {{100, 50}, {100, 100}, {0, 100}, {0, 50}, {25, 70}, {50, 40}, {75, 60}}, 5, 4500},
        PolygonCase{"PointOnAnEdge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 3, 100},
        PolygonCase{"TwoPoints", {{0, 0}, {1, 1}}, 0, 0},
        PolygonCase{"NoArea", {{0, 0}, {5, 0}, {10, 0}}, 0, 0},
        PolygonCase{"NotANumber", {{0, 0}, {NAN, 0}, {10, 10}}, 0, 0}),
    [](const ::testing::TestParamInfo<PolygonCase>& info) { return std::string(info.param.name); });

class FilledPolygonTest : public EngineTest
{
};

TEST_F(FilledPolygonTest, ANodeTriangulatesAgainWhenItsOutlineChanges)
{
    kengine::FilledPolygon* polygon = kengine::FilledPolygon::create({{0, 0}, {10, 0}, {10, 10}}, nullptr);
    EXPECT_EQ(polygon->getTriangles().size(), 1u);
    polygon->setPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(polygon->getTriangles().size(), 2u);
    EXPECT_NEAR(polygon->getArea(), 100, 1e-3f);
    EXPECT_EQ(polygon->textureCoordinate(Point(5, 5)), Point()) << "no texture, no coordinates";
}

TEST_F(FilledPolygonTest, ASelfCrossingOutlineStopsWithoutLooping)
{
    // A bow tie: no ear can be clipped once the crossing is reached.
    const std::vector<kengine::Triangle> triangles =
        kengine::TriangulatePolygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {-5, 5}, {-5, 20}});
    // Six points allow at most 6 - 2 = 4 triangles. The exact number is left open; what matters is
    // that the call returns.
    EXPECT_LE(triangles.size(), 4u);
}
} // namespace
