/*
 * Keeps a lattice of vertices over an area in two copies, an evenly spaced original and a working
 * one that can be changed. create lays out both after initWithSize has accepted the cell counts.
 * Reads outside the lattice give a default vertex, writes there are ignored, and reuse puts the
 * working copy back.
 */
#include "kengine/Grid.h"

namespace kengine
{
bool GridBase::initWithSize(const GridSize& gridSize, const Size& size)
{
    // Checked before the step is worked out, which divides by both counts.
    if (gridSize.x <= 0 || gridSize.y <= 0)
        return false;
    m_gridSize = gridSize;
    m_size = size;
    m_step = Point(size.width / static_cast<float>(gridSize.x), size.height / static_cast<float>(gridSize.y));
    m_active = false;
    m_reuseGrid = 0;
    return true;
}

Grid3D* Grid3D::create(const GridSize& gridSize, const Size& size)
{
    Grid3D* grid = new Grid3D();
    if (!grid->initWithSize(gridSize, size))
    {
        // Not autoreleased yet, so the reference from new is dropped by hand.
        grid->release();
        return nullptr;
    }
    // Cells need one more vertex than their count on each axis: 4 x 3 cells take 5 * 4 = 20.
    const std::size_t count =
        static_cast<std::size_t>(gridSize.x + 1) * static_cast<std::size_t>(gridSize.y + 1);
    grid->m_originalVertices.resize(count);
    for (int i = 0; i <= gridSize.x; ++i)
        for (int j = 0; j <= gridSize.y; ++j)
            grid->m_originalVertices[grid->index(GridSize(i, j))] =
                Vertex3F(static_cast<float>(i) * grid->m_step.x, static_cast<float>(j) * grid->m_step.y, 0.0f);
    grid->m_vertices = grid->m_originalVertices;
    return createAutoreleased(grid);
}

bool Grid3D::contains(const GridSize& position) const
{
    // The upper bounds are included, because positions name vertices and not cells.
    return position.x >= 0 && position.y >= 0 && position.x <= m_gridSize.x && position.y <= m_gridSize.y;
}

std::size_t Grid3D::index(const GridSize& position) const
{
    // Vertices lie column by column: with gridSize.y = 3, position (2, 1) is 2 * 4 + 1 = 9.
    // Callers check the range first.
    return static_cast<std::size_t>(position.x) * static_cast<std::size_t>(m_gridSize.y + 1) +
           static_cast<std::size_t>(position.y);
}

Vertex3F Grid3D::vertex(const GridSize& position) const
{
    return contains(position) ? m_vertices[index(position)] : Vertex3F();
}

Vertex3F Grid3D::originalVertex(const GridSize& position) const
{
    return contains(position) ? m_originalVertices[index(position)] : Vertex3F();
}

void Grid3D::setVertex(const GridSize& position, const Vertex3F& vertex)
{
    if (contains(position))
        m_vertices[index(position)] = vertex;
}

void Grid3D::reuse()
{
    m_vertices = m_originalVertices;
}
} // namespace kengine
