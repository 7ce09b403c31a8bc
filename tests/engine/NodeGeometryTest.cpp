/*
 * Checks how position, anchor, scale and rotation combine when points are converted between a
 * node's own space and the world. Each case sets up a single node, maps a local point out and
 * back, and compares the bounding box. A separate test covers a child inside a moved and scaled
 * parent, where both transforms apply in turn.
 */
#include "EngineFixture.h"

using namespace kengine;

namespace
{
// One node set-up with the results expected from it. The node has no parent, so its parent space
// and the world are the same here.
struct GeometryCase
{
    const char* name;
    Point position;
    Point anchor;
    Size size;
    float scaleX;
    float scaleY;
    float rotation;
    // When true, the position places the node's lower left corner instead of its anchor point.
    bool ignoreAnchor;
    Point local;      // a point in node space
    Point world;      // where it lands
    Rect boundingBox; // in the parent's space
};

class NodeGeometry : public EngineTest, public ::testing::WithParamInterface<GeometryCase>
{
};
} // namespace

TEST_P(NodeGeometry, NodeSpaceMapsToWorldAndBack)
{
    const GeometryCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);

    Point world = node->convertToWorldSpace(c.local);
    EXPECT_TRUE(world.equals(c.world)) << world.x << "," << world.y;
    // Starts from the computed point rather than the expected one, so this checks that the two
    // conversions undo each other.
    Point back = node->convertToNodeSpace(world);
    EXPECT_TRUE(back.equals(c.local)) << back.x << "," << back.y;
    Rect box = node->boundingBox();
    EXPECT_TRUE(box.equals(c.boundingBox))
        << box.origin.x << "," << box.origin.y << " " << box.size.width << "x" << box.size.height;
}

// With a centred anchor the origin is position minus half the size: 100 - 20 and 50 - 10 give
// 80,40. A scale of -1 mirrors about the anchor, so the origin goes to 120, yet the box keeps a
// positive width and stays at 80. A clockwise quarter turn sends 40,0 to 0,-40. An ignored anchor
// no longer shifts the node but is still the pivot: mirroring about x = 20 takes 0 to 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeGeometry,
    ::testing::Values(
        GeometryCase{"CentredAnchor",
                     {100, 50},
                     {0.5f, 0.5f},
                     {40, 20},
                     1,
                     1,
                     0,
                     false,
                     {0, 0},
                     {80, 40},
                     {80, 40, 40, 20}},
        GeometryCase{"NegativeScaleFlips",
                     {100, 50},
                     {0.5f, 0.5f},
                     {40, 20},
                     -1,
                     1,
                     0,
                     false,
                     {0, 0},
                     {120, 40},
                     {80, 40, 40, 20}},
        GeometryCase{
            "VerticalFlip", {0, 0}, {0, 0}, {40, 20}, 1, -1, 0, false, {0, 20}, {0, -20}, {0, -20, 40, 20}},
        GeometryCase{"RotationIsClockwise",
                     {0, 0},
                     {0, 0},
                     {40, 20},
                     1,
                     1,
                     90,
                     false,
                     {40, 0},
                     {0, -40},
                     {0, -40, 20, 40}},
        GeometryCase{"ScaleAboutOrigin",
                     {10, 10},
                     {0, 0},
                     {40, 20},
                     2,
                     2,
                     0,
                     false,
                     {5, 5},
                     {20, 20},
                     {10, 10, 80, 40}},
        GeometryCase{"IgnoredAnchorPlacesOrigin",
                     {0, 0},
                     {0.5f, 0.5f},
                     {40, 20},
                     1,
                     1,
                     0,
                     true,
                     {0, 0},
                     {0, 0},
                     {0, 0, 40, 20}},
        GeometryCase{"IgnoredAnchorStillPivots",
                     {0, 0},
                     {0.5f, 0.5f},
                     {40, 20},
                     -1,
                     1,
                     0,
                     true,
                     {0, 0},
                     {40, 0},
                     {0, 0, 40, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs without the fixture, so the nodes are made with new and released by hand rather than left
// to the pool.
TEST(NodeGeometryNested, ParentTransformsApplyToChildren)
{
    Node* parent = new Node();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    Node* child = new Node();
    parent->addChild(child);
    child->setPosition(10, 0);
    child->setRotation(180);
    // The child's offset is scaled by the parent: 100 + 2 x 10 = 120.
    EXPECT_TRUE(child->convertToWorldSpace(Point(0, 0)).equals(Point(120, 100)));
    // The half turn makes 5,0 into -5,0, so the point lies at 10 - 5 = 5 in the parent and at 100
    // + 2 x 5 = 110 in the world.
    EXPECT_TRUE(child->convertToWorldSpace(Point(5, 0)).equals(Point(110, 100)));
    EXPECT_TRUE(child->convertToNodeSpace(Point(110, 100)).equals(Point(5, 0)));
    // Measured from the anchor point, which lies at the parent's position, so that position itself
    // maps to zero.
    EXPECT_TRUE(parent->convertToNodeSpaceAR(Point(100, 100)).equals(Point(0, 0)));
    // Gives up the reference from new. The parent still holds its own, which goes when the parent
    // is released.
    child->release();
    parent->release();
}
