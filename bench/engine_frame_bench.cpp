// Cost of one engine frame over a scene of 3,000 nodes, a third of them running actions and a
// tenth with per-frame updates, against a walk of the same tree that does nothing else.
#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/IntervalActions.h"
#include "kengine/Layer.h"
#include "kengine/RGBAProtocol.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kGroups = 100;
constexpr int kChildrenPerGroup = 29; // 100 groups of 1 + 29 nodes: 3,000 nodes

class Ticking : public kengine::NodeRGBA
{
public:
    void update(float dt) override { m_elapsed += dt; }

private:
    float m_elapsed = 0;
};

kengine::Scene* BuildScene()
{
    using namespace kengine;
    EGLView* view = EGLView::getInstance();
    view->setFrameSize(640, 960);
    view->setDesignResolutionSize(320, 480, kResolutionShowAll);
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    for (int g = 0; g < kGroups; ++g)
    {
        Node* group = Node::create();
        // Ten by ten cells of 32 x 48 fill the 320 x 480 design size: group 37 stands at (224,
        // 144).
        group->setPosition(static_cast<float>(g % 10) * 32, static_cast<float>(g / 10) * 48);
        scene->addChild(group, g % 3);
        for (int c = 0; c < kChildrenPerGroup; ++c)
        {
            Ticking* node = new Ticking();
            node->setContentSize(Size(16, 16));
            node->setPosition(static_cast<float>(c), 0);
            group->addChild(node, c % 5);
            // Gives up the reference from `new`; the group's own keeps the node alive for the
            // calls below.
            node->release();
            // Ten of a group's 29 children (c = 0, 3, ... 27), 1,000 in all. The two moves cancel
            // out over the 1.5 s cycle, so the nodes do not drift however many frames are run.
            if (c % 3 == 0)
                node->runAction(RepeatForever::create(Sequence::create(
                    MoveBy::create(0.5f, Point(4, 0)), FadeTo::create(0.25f, 128),
                    MoveBy::create(0.5f, Point(-4, 0)), FadeTo::create(0.25f, 255), nullptr)));
            if (c % 10 == 0)
                node->scheduleUpdate();
        }
    }
    director->runWithScene(scene);
    // One frame is run here, untimed, so that the work of the new scene's first frame stays out of
    // the measurement.
    director->mainLoop(1.0f / 60.0f);
    return scene;
}

std::size_t Walk(const kengine::Node* node)
{
    // Counts the node itself, then its visible children: 1 scene, 100 groups and 2,900 children
    // make 3,001.
    std::size_t count = 1;
    for (const kengine::Node* child : node->getChildren())
        if (child->isVisible())
            count += Walk(child);
    return count;
}
} // namespace

static void BM_EngineFrame(benchmark::State& state)
{
    BuildScene();
    kengine::Director* director = kengine::Director::getInstance();
    for (auto _ : state)
        director->mainLoop(1.0f / 60.0f);
    state.counters["nodes"] = director->getVisitedNodeCount();
    // The Director is a singleton and the benchmark library may call this function several times
    // with growing iteration counts, so each call clears it for the next BuildScene.
    director->reset();
}
BENCHMARK(BM_EngineFrame);

static void BM_WalkSameTreeBaseline(benchmark::State& state)
{
    kengine::Scene* scene = BuildScene();
    std::size_t nodes = 0;
    for (auto _ : state)
    {
        nodes = Walk(scene);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    kengine::Director::getInstance()->reset();
}
BENCHMARK(BM_WalkSameTreeBaseline);
