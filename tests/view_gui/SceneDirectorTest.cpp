/*
 * Drives the scene director through art selection, start-up, scene changes and shutdown, comparing
 * its own scene list with the engine's stack. The fixture hands over a director already
 * initialised at 320 x 480, so the resolution cases change the frame and run the selection again.
 * The stack tests make a change, step some frames, then compare both sides; the back stage counts
 * in the engine's total but is absent from the director's list.
 */
#include "SceneFixture.h"

#include "support/LogCapture.h"

#include "kengine/Texture.h"

namespace
{
// Counts how often a scene was ended.
class CCountingScene : public CGameScene
{
public:
    // The state is read before the base call, which leaves the scene uninitialised, so a second
    // End() on the same scene adds nothing to the count.
    void End() override
    {
        if (IsInitialised())
            ++ends;
        CGameScene::End();
    }
    int ends = 0;
};
} // namespace

// With s = min(frameWidth / 320, frameHeight / 480), the expected design size is the frame divided
// by s, rounded up: 321 x 481 gives s = 481 / 480, hence 320.33 x 480, listed as 321 x 480.
struct ResolutionCase
{
    const char* name;
    float frameWidth;
    float frameHeight;
    const char* directory;
    const char* effectsFolder;
    float contentScale;
    float designWidth;
    float designHeight;
};

class SceneDirectorResolutionTest : public SceneTest, public ::testing::WithParamInterface<ResolutionCase>
{
};

TEST_P(SceneDirectorResolutionTest, PicksTheResourceSetAndACoveringDesignArea)
{
    const ResolutionCase& c = GetParam();
    kengine::EGLView::getInstance()->setFrameSize(c.frameWidth, c.frameHeight);
    m_director->InitResourceDir();
    EXPECT_EQ(m_director->GetEffectsFolder(), c.effectsFolder);
    EXPECT_EQ(kengine::FileUtils::getInstance()->getResourceDirectory(), c.directory);
    EXPECT_FLOAT_EQ(kengine::Director::getInstance()->getContentScaleFactor(), c.contentScale);
    const kengine::Size design = kengine::EGLView::getInstance()->getDesignResolutionSize();
    EXPECT_FLOAT_EQ(design.width, c.designWidth);
    EXPECT_FLOAT_EQ(design.height, c.designHeight);
    EXPECT_EQ(kengine::EGLView::getInstance()->getResolutionPolicy(), kengine::kResolutionShowAll);
    // Neither side may fall below 320 x 480, even on a smaller frame: 240 x 320 gives s = 2/3 and
    // a design area of 360 x 480.
    EXPECT_GE(design.width, 320.0f);
    EXPECT_GE(design.height, 480.0f);
    EXPECT_FALSE(CSceneDirector::IsUltraHD(kengine::Size(c.frameWidth, c.frameHeight)));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SceneDirectorResolutionTest,
    ::testing::Values(ResolutionCase{"Small", 320, 480, "sd", "common/effects/sd/", 1, 320, 480},
                      ResolutionCase{"LowerThanSmall", 240, 320, "sd", "common/effects/sd/", 1, 360, 480},
                      ResolutionCase{"JustAboveSmall", 321, 481, "hd", "common/effects/hd/", 2, 321, 480},
                      ResolutionCase{"Medium", 640, 960, "hd", "common/effects/hd/", 2, 320, 480},
                      // s = min(4, 3.375) = 3.375.
                      ResolutionCase{"TallPhone", 1080, 1920, "hd", "common/effects/hd/", 2, 320, 569},
                      ResolutionCase{"WideTablet", 1536, 2048, "hd", "common/effects/hd/", 2, 360, 480},
                      // Above the large tier's height: still the medium art.
                      ResolutionCase{"LargeTablet", 2560, 3840, "hd", "common/effects/hd/", 2, 320, 480}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) { return info.param.name; });

using SceneDirectorTest = SceneTest;

TEST_F(SceneDirectorTest, InitConfiguresTheEngineAndParksTheBackStageBelowEverything)
{
    kengine::Director* engine = kengine::Director::getInstance();
    EXPECT_TRUE(m_director->IsInitialised());
    EXPECT_EQ(engine->getOpenGLView(), kengine::EGLView::getInstance());
    EXPECT_EQ(engine->getProjection(), kengine::kProjection2D);
    EXPECT_FALSE(engine->isDisplayStats());
    EXPECT_DOUBLE_EQ(engine->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(kengine::Texture2D::arePVRImagesPremultiplied());
    ASSERT_NE(m_director->GetBackStage(), nullptr);
    EXPECT_TRUE(m_director->GetBackStage()->IsInitialised());
    // The one scene counted here is the back stage, which the director does not report as its
    // current scene.
    EXPECT_EQ(engine->getSceneCount(), 1u);
    EXPECT_EQ(m_director->GetCurrentScene(), nullptr);
    EXPECT_EQ(CSceneDirector::GetCurrent(), m_director);

    CGameScene* scene = StartScene();
    EXPECT_EQ(engine->getSceneCount(), 2u);
    EXPECT_EQ(engine->getRunningScene(), scene);
    EXPECT_FALSE(m_director->GetBackStage()->isRunning()) << "the back stage is never shown";
}

TEST_F(SceneDirectorTest, TheSceneListFollowsPushReplaceAndPop)
{
    kengine::Director* engine = kengine::Director::getInstance();
    CGameScene* first = StartScene();
    EXPECT_EQ(m_director->GetScenes(), std::list<CGameScene*>({first}));

    CCountingScene* second = CGameScene::CreateAndInit<CCountingScene>(CGameScene::TInitInfo());
    m_director->PushScene(second);
    Step(2);
    EXPECT_EQ(m_director->GetScenes(), std::list<CGameScene*>({second, first}));
    EXPECT_EQ(engine->getRunningScene(), second);

    CGameScene* third = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
    // The extra reference keeps the scene readable after ReplaceScene() lets go of it. It has to
    // be given back before teardown, or the live object count would not match.
    second->retain();
    // Capturing must begin before the replacement, since the line is written during that call.
    testsupport::LogCapture log;
    m_director->ReplaceScene(third);
    EXPECT_TRUE(log.Contains("TextureCache: ")) << "the textures still held are written to the log";
    EXPECT_EQ(second->ends, 1) << "the replaced scene is ended at once";
    EXPECT_FALSE(second->IsInitialised());
    second->release();
    Step(2);
    EXPECT_EQ(m_director->GetScenes(), std::list<CGameScene*>({third, first}));
    EXPECT_EQ(engine->getRunningScene(), third);
    EXPECT_NE(third->GetRootLayer(), nullptr);

    m_director->PopToRootScene();
    Step(1);
    EXPECT_EQ(m_director->GetScenes(), std::list<CGameScene*>({first}));
    EXPECT_EQ(engine->getRunningScene(), first);
    m_director->PopToRootScene(); // one scene: nothing
    EXPECT_EQ(m_director->GetScenes().size(), 1u);

    // Teardown calls End() again on this director, so a repeated call has to be harmless. The
    // director's list and back stage are checked at once, the engine's stack after a further
    // frame.
    m_director->End();
    EXPECT_TRUE(m_director->GetScenes().empty());
    EXPECT_EQ(m_director->GetBackStage(), nullptr);
    EXPECT_EQ(CSceneDirector::GetCurrent(), nullptr);
    Step(1);
    EXPECT_EQ(engine->getSceneCount(), 0u);
    EXPECT_EQ(engine->getRunningScene(), nullptr) << "the back stage never takes the screen";
}

// The body has no leak check of its own: the scene is popped with overScreen still on it, and the
// object count in TearDown() fails the test if either survives.
TEST_F(SceneDirectorTest, LayersLeavingAScenePushedOverAnotherEndWithoutLeaks)
{
    CGameScene* first = StartScene();
    first->PushLayer(Make("screen"));
    Step(1);
    CGameScene* over = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
    m_director->PushScene(over);
    Step(2);
    over->PushLayer(Make("overScreen"));
    Step(1);
    m_director->PopScene();
    Step(3);
    EXPECT_EQ(m_director->GetCurrentScene(), first);
    EXPECT_EQ(CGameScene::GetRunningScene(), first);
}
