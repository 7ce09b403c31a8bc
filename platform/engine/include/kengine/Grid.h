// Grids of vertices over a node's rectangle: grid actions move the vertices to deform how the
// node is drawn. Nothing is drawn, so a grid keeps its vertices and counts the visits it wraps.
#pragma once

#include "kengine/Geometry.h"
#include "kengine/Object.h"

#include <vector>

namespace kengine
{
class Node;

// Cells across (x) and down (y).
struct GridSize
{
    int x = 0;
    int y = 0;

    constexpr GridSize() = default;
    constexpr GridSize(int gx, int gy) : x(gx), y(gy) {}
    constexpr bool operator==(const GridSize& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const GridSize& o) const { return !(*this == o); }
};

struct Vertex3F
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vertex3F() = default;
    constexpr Vertex3F(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
};

class GridBase : public Object
{
public:
    const GridSize& getGridSize() const { return m_gridSize; }
    // The rectangle the grid covers, in points.
    const Size& getSize() const { return m_size; }
    // The size of one cell.
    const Point& getStep() const { return m_step; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    // How many more grid actions may start on the grid without it being made again.
    int getReuseGrid() const { return m_reuseGrid; }
    void setReuseGrid(int reuse) { m_reuseGrid = reuse; }

    // Wrap a visit of the node that has the grid (recorded only).
    void beforeDraw() { ++m_drawCount; }
    void afterDraw(Node*) {}
    unsigned int getDrawCount() const { return m_drawCount; }

protected:
    bool initWithSize(const GridSize& gridSize, const Size& size);

    GridSize m_gridSize;
    Size m_size;
    Point m_step;
    bool m_active = false;
    int m_reuseGrid = 0;
    unsigned int m_drawCount = 0;
};

// (x + 1) × (y + 1) vertices: vertex (i, j) rests at (i × step x, j × step y, 0).
class Grid3D : public GridBase
{
public:
    // Null for a grid without cells.
    static Grid3D* create(const GridSize& gridSize, const Size& size);

    // Outside the grid: the zero vertex (and nothing written).
    Vertex3F vertex(const GridSize& position) const;
    Vertex3F originalVertex(const GridSize& position) const;
    void setVertex(const GridSize& position, const Vertex3F& vertex);
    // Every vertex back to its rest position.
    void reuse();

private:
    bool contains(const GridSize& position) const;
    std::size_t index(const GridSize& position) const;

    std::vector<Vertex3F> m_vertices;
    std::vector<Vertex3F> m_originalVertices;
};
} // namespace kengine
