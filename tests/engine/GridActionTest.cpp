// Grids and grid actions: a 3-D grid's vertices rest on a regular lattice over the node, a grid
// action gives its target an active grid of its size and writes vertices through it, and a
// visit of a node with an active grid goes through the grid.
#include "EngineFixture.h"

#include "kengine/GridActions.h"
#include "kengine/Node.h"

using namespace kengine;

namespace
{
// Lifts the top right vertex by t × 10.
class LiftCorner : public Grid3DAction
{
public:
    static LiftCorner* create(float duration)
    {
        auto* action = new LiftCorner();
        action->initWithDuration(duration, GridSize(4, 2));
        return createAutoreleased(action);
    }
    void update(float t) override
    {
        Vertex3F v = originalVertex(GridSize(4, 2));
        v.z = 10.0f * t;
        setVertex(GridSize(4, 2), v);
    }
    Action* clone() const override { return create(getDuration()); }
};
} // namespace

using GridTest = EngineTest;

TEST_F(GridTest, VerticesRestOnTheLatticeAndOnlyInsideOnesAreWritten)
{
    Grid3D* grid = Grid3D::create(GridSize(4, 2), Size(100, 50));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getStep(), Point(25, 25));
    const Vertex3F v = grid->originalVertex(GridSize(3, 1));
    EXPECT_FLOAT_EQ(v.x, 75.0f);
    EXPECT_FLOAT_EQ(v.y, 25.0f);
    grid->setVertex(GridSize(3, 1), Vertex3F(1, 2, 3));
    EXPECT_FLOAT_EQ(grid->vertex(GridSize(3, 1)).z, 3.0f);
    EXPECT_FLOAT_EQ(grid->originalVertex(GridSize(3, 1)).x, 75.0f) << "the rest position stays";
    grid->setVertex(GridSize(5, 0), Vertex3F(9, 9, 9));
    EXPECT_FLOAT_EQ(grid->vertex(GridSize(5, 0)).x, 0.0f) << "outside the grid";
    EXPECT_FLOAT_EQ(grid->vertex(GridSize(4, 2)).y, 50.0f) << "the far corner is a vertex";
    grid->reuse();
    EXPECT_FLOAT_EQ(grid->vertex(GridSize(3, 1)).z, 0.0f);
    EXPECT_EQ(Grid3D::create(GridSize(0, 3), Size(10, 10)), nullptr);
}

TEST_F(GridTest, ActionGivesItsTargetAnActiveGridAndDeformsIt)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    scene->addChild(node);
    node->runAction(LiftCorner::create(1.0f));
    ASSERT_NE(node->getGrid(), nullptr);
    EXPECT_TRUE(node->getGrid()->isActive());
    EXPECT_EQ(node->getGrid()->getSize(), Size(100, 50));
    auto* grid = dynamic_cast<Grid3D*>(node->getGrid());
    ASSERT_NE(grid, nullptr);
    step(30);
    EXPECT_NEAR(grid->vertex(GridSize(4, 2)).z, 5.0f, 0.2f);
    step(31);
    EXPECT_FLOAT_EQ(grid->vertex(GridSize(4, 2)).z, 10.0f);
    EXPECT_EQ(node->getGrid(), grid) << "the grid stays after the action";
    EXPECT_GT(grid->getDrawCount(), 0u) << "visits go through the active grid";
}
