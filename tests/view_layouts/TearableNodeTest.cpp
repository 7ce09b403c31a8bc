// The tear effect: where a tear may start, its steps behind the finger, the band the line keeps
// to, the tearing sound while the finger advances, and the release that completes it once.
#include "LayoutFixture.h"

#include "view/gui/ActionController.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/NodeActions.h"
#include "view/gui/TearableNode.h"

#include "logic/GameRandomizer.h"
#include "system/ShaderMgr.h"
#include "system/core/GameTimeMgr.h"

#include "kengine/AudioEngine.h"

namespace
{
// Tears wrapper nodes by calling TearBegin, TearMove and TearRelease directly, then reads the
// node's outline, state, sounds and bend. MakeWrapper builds a node with one image, initialises
// it, puts it in the scene and links its torn event to the fixture's counter. TearBegin takes a
// point in the wrapper, while TearMove takes a displacement from the previous finger position. The
// random source and the clock run for the length of a test, started in SetUp and ended in
// TearDown. Sounds are checked through the audio engine's event list.
struct TornCounter
{
    void OnTorn(CTearableNode* node)
    {
        ++calls;
        last = node;
    }
    int calls = 0;
    CTearableNode* last = nullptr;
};

class TearableNodeTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        m_random.Init(CGameRandomizer::TInitInfo());
        m_clock.Init(CVexaTimeMgr::TInitInfo());
        m_clock.Start();
    }
    void TearDown() override
    {
        m_link.Unlink();
        m_clock.End();
        m_random.End();
        LayoutTest::TearDown();
    }

    // A wrapper of the given size holding one image node, as a layout gives it.
    CTearableNode* MakeWrapper(float width, float height)
    {
        auto* node = new CTearableNode();
        node->autorelease();
        node->setContentSize(kengine::Size(width, height));
        kengine::Node* image = kengine::Node::create();
        image->setName("wrapperImage");
        image->setContentSize(kengine::Size(width, height));
        // Must precede Init, which moves the children it finds under the content node.
        node->addChild(image);
        if (!node->Init(CBaseCCBLayer::TCCBInitInfo()))
            return nullptr;
        m_scene->addChild(node);
        m_link.Link(node->GetTornEvent(), &m_torn, &TornCounter::OnTorn);
        return node;
    }

    // The ".wav" suffix keeps the names apart: a search for FX_OPENCARDS does not count
    // FX_OPENCARDS_END. Counting covers the events since the last clearEvents.
    static int CountSound(const std::string& name, kengine::AudioEvent::Kind kind)
    {
        int count = 0;
        for (const kengine::AudioEvent& event : kengine::AudioEngine::getInstance()->events())
            if (event.kind == kind && event.path.find(name + ".wav") != std::string::npos)
                ++count;
        return count;
    }

    // The looping tear sound's id (0 when none was played).
    static unsigned int TearSound()
    {
        for (const kengine::AudioEvent& event : kengine::AudioEngine::getInstance()->events())
            if (event.kind == kengine::AudioEvent::PlayEffect && event.loop &&
                event.path.find("FX_OPENCARDS.wav") != std::string::npos)
                return event.id;
        return 0;
    }
    static bool TearSoundPaused() { return kengine::AudioEngine::getInstance()->isEffectPaused(TearSound()); }

    // Every point of the line lies in the band inside the top and bottom margins.
    static void ExpectInBand(const CTearableNode* node, float top)
    {
        const std::vector<kengine::Point>& outline = node->GetUpperOutline();
        // Starts at 4 because entry 3 is the line's start on the edge, which is taken from the
        // touch's height and not checked here. The small tolerance absorbs float rounding.
        for (std::size_t i = 4; i < outline.size(); ++i)
        {
            EXPECT_GE(outline[i].y, TEAR_HEIGHT_MARGIN - 1e-3f) << "point " << i;
            EXPECT_LE(outline[i].y, top - TEAR_HEIGHT_MARGIN + 1e-3f) << "point " << i;
        }
    }

    CGameRandomizer m_random;
    CShaderMgr m_shaders;
    CGameTimeMgr m_clock;
    // Declared before m_link so that it outlives it: members are destroyed in reverse order.
    TornCounter m_torn;
    TVexaEvent<CTearableNode>::TLink m_link;
};

TEST_F(TearableNodeTest, ATearStartsOnlyNearAnEdge)
{
    StartScene();
    CTearableNode* node = MakeWrapper(200, 120);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(kengine::TestDriver::findByName(node->GetContentNode(), "wrapperImage") != nullptr, true)
        << "the layout's children go under the content node";
    kengine::AudioEngine::getInstance()->clearEvents();
    EXPECT_FALSE(node->TearBegin(kengine::Point(60, 60))) << "60 from the left is too far";
    EXPECT_FALSE(node->TearBegin(kengine::Point(140, 60))) << "and 60 from the right";
    EXPECT_EQ(CountSound("FX_OPENCARDS", kengine::AudioEvent::PlayEffect), 0);
    // 40 from the left is near enough on a node 200 wide; together with the refused 60 this
    // brackets the allowed distance. The last point then becomes 40 + 20 = 60.
    ASSERT_TRUE(node->TearBegin(kengine::Point(40, 70)));
    EXPECT_EQ(node->GetSide(), 0);
    EXPECT_EQ(node->GetState(), CTearableNode::eStateTearing);
    EXPECT_EQ(CountSound("FX_OPENCARDS", kengine::AudioEvent::PlayEffect), 1);
    EXPECT_FALSE(node->GetContentNode()->isVisible()) << "the pieces show the wrapper now";
    ASSERT_NE(node->GetUpperPiece(), nullptr);
    EXPECT_FALSE(node->GetUpperPiece()->getTriangles().empty());
    EXPECT_EQ(node->GetUpperOutline()[3], kengine::Point(0, 70)) << "the line starts at the touch's height";
    EXPECT_EQ(node->GetLastPoint().x, 60) << "the finger's head start of 20";
    node->TearRelease(0);
}

TEST_F(TearableNodeTest, StepsFollowTheFingerAndTheLineKeepsToItsBand)
{
    StartScene();
    CTearableNode* node = MakeWrapper(300, 150);
    ASSERT_TRUE(node->TearBegin(kengine::Point(10, 75)));
    const std::size_t afterBegin = node->GetUpperOutline().size();
    // Up and down only: no step.
    node->TearMove(kengine::Point(0, 500));
    node->TearMove(kengine::Point(0, -900));
    EXPECT_EQ(node->GetUpperOutline().size(), afterBegin);
    // Less than a step's advance: still none; past it, one.
    node->TearMove(kengine::Point(15, 0));
    EXPECT_EQ(node->GetUpperOutline().size(), afterBegin);
    node->TearMove(kengine::Point(10, 0));
    EXPECT_GT(node->GetUpperOutline().size(), afterBegin);
    // The touch at 10 and the head start of 20 put the finger at 30. The first 15 was kept, not
    // lost, so with the next 10 the step reaches 30 + 25 = 55.
    EXPECT_EQ(node->GetLastPoint().x, 55);
    EXPECT_GT(node->GetBendController()->GetProgress(), 0) << "the finger scrubs the bend";
    // Twenty moves of 9 add 180, which brings the finger to 235, still short of the 300 width. The
    // 70 up and down tries to push the line out of its band on a height of 150.
    for (int i = 0; i < 20; ++i)
        node->TearMove(kengine::Point(9, i % 2 == 0 ? 70.0f : -70.0f));
    ExpectInBand(node, 150);
    EXPECT_EQ(m_torn.calls, 0);
    // 235 + 200 lies beyond 300, so this one move finishes the tear without a release.
    node->TearMove(kengine::Point(200, 0));
    EXPECT_EQ(node->GetState(), CTearableNode::eStateTorn) << "the far edge completes the tear";
    EXPECT_EQ(m_torn.calls, 1);
    node->TearMove(kengine::Point(10, 0));
    node->TearRelease(0);
    EXPECT_EQ(m_torn.calls, 1) << "once";
}

TEST_F(TearableNodeTest, ReleasingRightAfterTheStartTearsStraightAcrossOnce)
{
    StartScene();
    CTearableNode* node = MakeWrapper(240, 120);
    kengine::AudioEngine::getInstance()->clearEvents();
    // The touch is 10 from the right edge, so the tear runs leftwards from side 1. No move
    // follows: the release alone has to build the rest of the line.
    ASSERT_TRUE(node->TearBegin(kengine::Point(230, 60)));
    EXPECT_EQ(node->GetSide(), 1);
    node->TearRelease(0);
    EXPECT_EQ(node->GetState(), CTearableNode::eStateTorn);
    EXPECT_EQ(m_torn.calls, 1);
    EXPECT_EQ(m_torn.last, node);
    EXPECT_EQ(CountSound("FX_OPENCARDS_END", kengine::AudioEvent::PlayEffect), 1);
    EXPECT_EQ(node->GetFarPoint().x, 0) << "the line ran to the left edge";
    EXPECT_LT(node->GetLastPoint().x, 11);
    ExpectInBand(node, 120);
    EXPECT_FALSE(kengine::AudioEngine::getInstance()->isEffectPlaying(TearSound())) << "the tear sound stops";
}

TEST_F(TearableNodeTest, TheSoundRunsOnlyWhileTheFingerAdvances)
{
    StartScene();
    CTearableNode* node = MakeWrapper(300, 150);
    // Starting on the right makes a negative x the advance; the +3 further down is therefore a
    // retreat.
    ASSERT_TRUE(node->TearBegin(kengine::Point(290, 75)));
    ASSERT_NE(TearSound(), 0u);
    // Pausing is decided per frame, so a Step is needed after a move before the sound's state can
    // be read.
    Step(1);
    EXPECT_FALSE(TearSoundPaused()) << "the finger's head start is an advance";
    Step(1);
    EXPECT_TRUE(TearSoundPaused()) << "the finger rests: paused";
    node->TearMove(kengine::Point(-5, 0));
    Step(1);
    EXPECT_FALSE(TearSoundPaused()) << "moving left, the tear sounds";
    Step(1);
    EXPECT_TRUE(TearSoundPaused()) << "resting, it pauses";
    node->TearMove(kengine::Point(3, 0));
    Step(1);
    EXPECT_TRUE(TearSoundPaused()) << "moving back, it stays paused";
    node->TearRelease(0);
}

TEST_F(TearableNodeTest, AWrapperOfNoSizeTearsWithoutDividingByZero)
{
    StartScene();
    CTearableNode* node = MakeWrapper(0, 0);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->TearBegin(kengine::Point(0, 0)));
    // With a width of 0 both edges lie at x = 0, so a small move is enough to be past the far one.
    // The event still has to fire exactly once.
    node->TearMove(kengine::Point(5, 5));
    EXPECT_EQ(node->GetState(), CTearableNode::eStateTorn);
    EXPECT_EQ(m_torn.calls, 1);
}

TEST_F(TearableNodeTest, TheSameFingerPathTearsDifferentlyEachRun)
{
    StartScene();
    auto tearLine = [this]() {
        CTearableNode* node = MakeWrapper(300, 200);
        node->TearBegin(kengine::Point(5, 100));
        node->TearRelease(0);
        // The outline is copied before the node leaves the scene, since the node may be destroyed
        // with its removal.
        std::vector<kengine::Point> line = node->GetUpperOutline();
        node->removeFromParentAndCleanup(true);
        return line;
    };
    const std::vector<kengine::Point> first = tearLine();
    const std::vector<kengine::Point> second = tearLine();
    ASSERT_EQ(first.size(), second.size()) << "the same path gives the same steps";
    EXPECT_NE(first, second) << "but the random source moves the points";
}
} // namespace

namespace
{
struct BendCase
{
    const char* name;
    kengine::Point touch;
    // 0 is left and 1 is right; the expected direction has the same value in the cases below.
    int side;
    float maxAngle; // 10 degrees at the full height of 120
    int direction;
};

class TearBend : public TearableNodeTest, public ::testing::WithParamInterface<BendCase>
{
};
} // namespace

// The upper piece bends more the higher the tear starts, about the edge it started from, over
// three seconds that the finger scrubs and the end of the tear plays out.
TEST_P(TearBend, TheUpperPieceBendsByTheTearsHeightFromItsSide)
{
    const BendCase& c = GetParam();
    StartScene();
    CTearableNode* node = MakeWrapper(200, 120);
    ASSERT_TRUE(node->TearBegin(c.touch));
    EXPECT_EQ(node->GetSide(), c.side);
    CActionController* bend = node->GetBendController();
    ASSERT_NE(bend, nullptr);
    ASSERT_EQ(bend->GetActions().size(), 1u);
    auto* action = dynamic_cast<CBendAction*>(bend->GetActions()[0].action);
    ASSERT_NE(action, nullptr);
    EXPECT_FLOAT_EQ(action->GetMaxAngle(), c.maxAngle);
    EXPECT_EQ(action->GetDirection(), c.direction);
    EXPECT_FLOAT_EQ(action->getDuration(), 3.0f);
    EXPECT_EQ(action->getGridSize().x, 20);
    EXPECT_EQ(action->getGridSize().y, 2);
    EXPECT_EQ(action->getOriginalTarget(), node->GetUpperPiece());
    // The head start given by TearBegin does not count as bend progress.
    EXPECT_FLOAT_EQ(bend->GetProgress(), 0.0f);
    // No move scrubbed the bend, so its whole three seconds remain and the clock has to play them:
    // 2.9 is short of the end, 2.9 + 0.2 = 3.1 is past it.
    node->TearRelease(0);
    EXPECT_FALSE(bend->IsCompleted()) << "played out, not jumped to its end";
    EXPECT_TRUE(m_clock.IsUpdatable(bend));
    m_clock.Update(2.9f);
    EXPECT_FALSE(bend->IsCompleted());
    m_clock.Update(0.2f);
    EXPECT_TRUE(bend->IsCompleted());
}

// The angle is 10 x touch height / 120: 60 gives 5, 90 gives 7.5 and 30 gives 2.5. The touch's x
// picks the side: 20 and 5 are near the left edge, 190 is 10 from the right edge of 200.
INSTANTIATE_TEST_SUITE_P(Sides, TearBend,
                         ::testing::Values(BendCase{"LeftAtHalfHeight", {20, 60}, 0, 5.0f, 0},
                                           BendCase{"RightHigh", {190, 90}, 1, 7.5f, 1},
                                           BendCase{"LeftLow", {5, 30}, 0, 2.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
