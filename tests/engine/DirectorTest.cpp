/*
 * Checks how the director switches scenes and how screen pixels map to design points. Scene
 * requests are made between frames and take effect in the next step(), so the tests request, step
 * and then compare. Journal scenes write their entering and leaving into one list owned by the
 * fixture, which shows the order across scenes. The resolution tests set frame and design sizes on
 * the view and read the mapping.
 */
#include "EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace kengine;

namespace
{
class JournalScene : public Scene
{
public:
    static JournalScene* make(const std::string& name, std::vector<std::string>* journal)
    {
        JournalScene* s = new JournalScene();
        s->init();
        s->setName(name);
        s->m_journal = journal;
        return createAutoreleased(s);
    }
    void onEnter() override
    {
        Scene::onEnter();
        // Logged after the base call here and before it in onExit(), so both entries are written
        // while the scene is fully entered.
        m_journal->push_back("enter " + getName());
    }
    void onExit() override
    {
        m_journal->push_back("exit " + getName());
        Scene::onExit();
    }

private:
    std::vector<std::string>* m_journal = nullptr;
};
} // namespace

class DirectorTest : public EngineTest
{
protected:
    // Outlives the scenes, which write to it until the fixture's tear-down.
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheNextFrame)
{
    JournalScene* a = JournalScene::make("a", &journal);
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    step(1);
    EXPECT_EQ(director()->getRunningScene(), a);
    director()->pushScene(JournalScene::make("b", &journal));
    step(1);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    // Replaces b, the top scene, and leaves a below it; that is why the pop afterwards brings a
    // back.
    director()->replaceScene(JournalScene::make("c", &journal));
    step(1);
    director()->popScene();
    step(1);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "enter c",
                                                 "exit c", "enter a"}));
}

TEST_F(DirectorTest, PushAndPopInOneFrameLeaveTheRunningSceneAlone)
{
    director()->runWithScene(JournalScene::make("a", &journal));
    step(1);
    director()->pushScene(JournalScene::make("b", &journal));
    // Cancels the push before any frame has run: a gets no exit and b no enter.
    director()->popScene();
    step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a"}));
}

TEST_F(DirectorTest, PoppingTheLastSceneLeavesNone)
{
    director()->runWithScene(JournalScene::make("a", &journal));
    step(1);
    director()->popScene();
    step(1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(journal.back(), "exit a");
}

TEST_F(DirectorTest, PopToRootSceneKeepsTheFirst)
{
    JournalScene* root = JournalScene::make("root", &journal);
    director()->runWithScene(root);
    for (const char* name : {"b", "c", "d"})
        director()->pushScene(JournalScene::make(name, &journal));
    // One frame settles all three pushes, leaving four scenes for the pop to cut down to one.
    step(1);
    director()->popToRootScene();
    step(1);
    EXPECT_EQ(director()->getRunningScene(), root);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

namespace
{
struct ResolutionCase
{
    const char* name;
    Size frame;
    Size design;
    Point screen; // a touch on the screen, pixels, y down
    Point gl;     // where it lands in GL points
};

class DirectorResolution : public EngineTest, public ::testing::WithParamInterface<ResolutionCase>
{
};
} // namespace

TEST_P(DirectorResolution, ShowAllMapsTheScreenOntoTheDesign)
{
    const ResolutionCase& c = GetParam();
    EGLView* view = EGLView::getInstance();
    view->setFrameSize(c.frame.width, c.frame.height);
    view->setDesignResolutionSize(c.design.width, c.design.height, kResolutionShowAll);
    EXPECT_EQ(director()->getWinSize(), c.design);
    Point gl = view->frameToGL(c.screen);
    EXPECT_TRUE(gl.equals(c.gl, 1e-3f)) << gl.x << "," << gl.y;
    // Mapping back must give the pixel the touch came from, so both directions have to agree on
    // scale and offset.
    EXPECT_TRUE(view->glToFrame(gl).equals(c.screen, 1e-3f));
}

// y is flipped: the top left pixel (0, 0) becomes (0, 480). At double density the scale is 2, so
// the bottom right pixel (640, 960) becomes (320, 0). The tall phone's centre maps to the design's
// centre, 569 / 2 = 284.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectorResolution,
    ::testing::Values(
        ResolutionCase{"SameSize", {320, 480}, {320, 480}, {0, 0}, {0, 480}},
        ResolutionCase{"DoubleDensity", {640, 960}, {320, 480}, {640, 960}, {320, 0}},
        // 1080 x 1920 with s = 3.375: the design is 320 x 569 (ceil), so the view
        // has a thin band left and right.
        ResolutionCase{
            "TallPhone", {1080, 1920}, {320, std::ceil(1920 / 3.375f)}, {540, 960}, {160, 284.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, ContentScaleGivesPixelSize)
{
    EGLView::getInstance()->setFrameSize(640, 960);
    EGLView::getInstance()->setDesignResolutionSize(320, 480, kResolutionShowAll);
    director()->setContentScaleFactor(2.0f);
    EXPECT_EQ(director()->getWinSizeInPixels(), Size(640, 960));
    // Stays in points whatever the scale factor: 480 - 30 = 450.
    EXPECT_EQ(director()->convertToGL(Point(10, 30)), Point(10, 450));
}
