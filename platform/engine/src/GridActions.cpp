/*
 * Puts a grid on the target node when an action starts and gives the action access to its
 * vertices. startWithTarget takes over a grid kept for reuse if the size matches, and otherwise
 * asks makeGrid for a new one. The vertex methods look the grid up through the target at each
 * call, so they follow a grid that has been replaced.
 */
#include "kengine/GridActions.h"

#include "kengine/Log.h"
#include "kengine/Node.h"

namespace kengine
{
bool GridAction::initWithDuration(float duration, const GridSize& gridSize)
{
    if (!ActionInterval::initWithDuration(duration))
        return false;
    // The size is stored even when it is refused, as the log message in startWithTarget reads it.
    m_gridSize = gridSize;
    return gridSize.x > 0 && gridSize.y > 0;
}

void GridAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target == nullptr)
        return;
    GridBase* current = target->getGrid();
    if (current != nullptr && current->getReuseGrid() > 0 && current->getGridSize() == m_gridSize)
    {
        // A grid kept for reuse serves the next action as it is.
        current->setActive(true);
        // Each takeover uses up one reuse: a count of 2 serves two more actions.
        current->setReuseGrid(current->getReuseGrid() - 1);
        return;
    }
    if (current != nullptr)
        current->setActive(false);
    GridBase* grid = makeGrid(target->getContentSize());
    if (grid == nullptr)
    {
        Log("GridAction: a grid of %d x %d cells cannot be made", m_gridSize.x, m_gridSize.y);
        // The old grid goes too, so the vertex methods find none and fall back to defaults.
        target->setGrid(nullptr);
        return;
    }
    target->setGrid(grid);
    grid->setActive(true);
}

GridBase* Grid3DAction::makeGrid(const Size& size) const
{
    return Grid3D::create(m_gridSize, size);
}

Grid3D* Grid3DAction::getGrid3D() const
{
    // The original target stands in when m_target is null.
    Node* target = m_target != nullptr ? m_target : m_originalTarget;
    // A grid of another kind gives null here, just like a missing one.
    return target != nullptr ? dynamic_cast<Grid3D*>(target->getGrid()) : nullptr;
}

Vertex3F Grid3DAction::vertex(const GridSize& position) const
{
    Grid3D* grid = getGrid3D();
    return grid != nullptr ? grid->vertex(position) : Vertex3F();
}

Vertex3F Grid3DAction::originalVertex(const GridSize& position) const
{
    Grid3D* grid = getGrid3D();
    return grid != nullptr ? grid->originalVertex(position) : Vertex3F();
}

void Grid3DAction::setVertex(const GridSize& position, const Vertex3F& vertex)
{
    if (Grid3D* grid = getGrid3D())
        grid->setVertex(position, vertex);
}
} // namespace kengine
