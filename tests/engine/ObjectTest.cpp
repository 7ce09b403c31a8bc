/*
 * Checks reference counts and the freeing of objects by comparing the number of live ones before
 * and after. Objects from create belong to the autorelease pool until the frame ends or the pool
 * is drained, so the tests run a step before they count. The scene tests go further and check that
 * popping or replacing a scene also frees its nodes and their endless actions.
 */
#include "EngineFixture.h"

#include "kengine/IntervalActions.h"

using namespace kengine;

using ObjectTest = EngineTest;

TEST_F(ObjectTest, AutoreleasedObjectLivesUntilTheFrameEnds)
{
    std::size_t before = Object::liveObjectCount();
    Node* node = Node::create();
    node->retain();
    // One reference belongs to the pool and the other to the retain above.
    EXPECT_EQ(node->retainCount(), 2u);
    step(1);
    EXPECT_EQ(node->retainCount(), 1u) << "the pool gives back its reference once per frame";
    EXPECT_EQ(Object::liveObjectCount(), before + 1);
    node->release();
    EXPECT_EQ(Object::liveObjectCount(), before);
}

TEST_F(ObjectTest, AutoreleasingTwiceTakesTwoReferences)
{
    Node* node = new Node();
    node->retain();
    node->autorelease();
    // Each call hands over one reference, so the pool lists the node twice and the drain takes its
    // count from 2 to 0.
    node->autorelease();
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 2u);
    std::size_t before = Object::liveObjectCount();
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Object::liveObjectCount(), before - 1);
}

TEST_F(ObjectTest, TornDownSceneLeavesNoLiveObject)
{
    {
        Scene* scene = runScene();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < 20; ++i)
        {
            Node* child = Node::create();
            layer->addChild(child, i % 3);
            // An endless action never finishes by itself, so only leaving the scene can get rid of
            // it.
            child->runAction(RepeatForever::create(MoveBy::create(0.5f, Point(1, 0))));
            child->scheduleUpdate();
        }
        step(10);
        EXPECT_GT(Object::liveObjectCount(), m_baseline);
        director()->popScene();
        // Runs one more frame, so that the change of scene and the pool's references are dealt
        // with before the count.
        step(1);
    }
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(Object::liveObjectCount(), m_baseline) << "the scene, its nodes and their actions are gone";
}

TEST_F(ObjectTest, ReplacedSceneIsCleanedUpAndFreed)
{
    Scene* first = runScene();
    Node* runner = Node::create();
    first->addChild(runner);
    runner->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    step(2);
    director()->replaceScene(Scene::create());
    step(1);
    // The second replacement shows that a scene put in by replaceScene is freed like the first
    // one.
    director()->replaceScene(Scene::create());
    step(1);
    // Only the second replacement scene is left alive.
    EXPECT_EQ(Object::liveObjectCount(), m_baseline + 1);
}
