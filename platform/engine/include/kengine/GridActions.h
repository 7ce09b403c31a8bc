// Grid actions: timed actions that deform a node through a grid of vertices (Grid.h) instead of
// changing its position, scale or rotation. Starting one gives the target a grid of the action's
// size over the target's content size (or reuses the one it has), and makes it active.
#pragma once

#include "kengine/Action.h"
#include "kengine/Grid.h"

namespace kengine
{
class GridAction : public ActionInterval
{
public:
    bool initWithDuration(float duration, const GridSize& gridSize);
    void startWithTarget(Node* target) override;
    const GridSize& getGridSize() const { return m_gridSize; }

protected:
    // A new grid for the target; null when the grid size has no cells.
    virtual GridBase* makeGrid(const Size& size) const = 0;

    GridSize m_gridSize;
};

// Deforms the target through a 3-D grid; update(t) of a derived action writes the vertices.
class Grid3DAction : public GridAction
{
public:
    // The target's grid; null before the action started.
    Grid3D* getGrid3D() const;
    Vertex3F vertex(const GridSize& position) const;
    Vertex3F originalVertex(const GridSize& position) const;
    void setVertex(const GridSize& position, const Vertex3F& vertex);

protected:
    GridBase* makeGrid(const Size& size) const override;
};
} // namespace kengine
