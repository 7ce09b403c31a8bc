// Node helpers: the action timeline, the bend and resize actions and the special layout nodes
// (Chinese label sizes, particles and sound events driven by visibility, clipping, the foil grid,
// self-starting animations).
#include "LayoutFixture.h"

#include "view/gui/ActionController.h"
#include "view/gui/CustomNodes.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutNodes.h"
#include "view/gui/NodeActions.h"

#include "system/LocalizationMgr.h"
#include "system/ShaderMgr.h"
#include "system/core/GameTimeMgr.h"

#include "kengine/Grid.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Menu.h"
#include "kengine/Touch.h"

#include <cmath>

using kengine::Point;
using kengine::Size;

namespace
{
// Checks the node helpers by their visible effect: positions, sizes, grid vertices, particle
// counts, played sounds and logged events. Nodes are made in code or read from JSON by Read, and
// tests that need entering, frames or drawing put them on the scene and step it. Action
// controllers are moved either by hand with Step or by the fixture's clock, and report into one
// event log. Language-dependent labels are read while a local localization manager is installed as
// the instance, which is cleared again before that manager goes out of scope.
const std::string kFixtures = KESTROVA_FIXTURES_DIR;

// Writes a controller's events as text in the order they arrive, so one comparison checks which
// events came, how often and in what sequence. The number is the action's tag, as in "started 2".
struct EventLog
{
    void Started(CActionController::TActionInfo* info) { entries.push_back("started " + std::to_string(info->tag)); }
    void Finished(CActionController::TActionInfo* info) { entries.push_back("finished " + std::to_string(info->tag)); }
    void Done(CActionController*) { entries.push_back("done"); }
    std::vector<std::string> entries;
};

// A target for CallFunc, whose selector needs an object derived from kengine::Object.
struct CallCounter : public kengine::Object
{
    void Call() { ++calls; }
    int calls = 0;
};

// Adds a running clock, an event log and the links between controllers and the log. A controller
// started with Start(true), or reversed with Revert, is moved by m_clock.Update; after
// Start(false) the test moves it with Step.
class NodeHelpersTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        m_clock.Start();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the clock stops while the base fixture is still
        // up.
        m_clock.End();
        LayoutTest::TearDown();
    }

    // A node on the scene, held for the test.
    kengine::Node* MakeNode()
    {
        kengine::Node* node = kengine::Node::create();
        m_scene->GetFirstTopNode()->addChild(node);
        return node;
    }

    // Stores the node in the action itself, because a timeline entry holds just the action, its
    // start time and its tag. Returns the same action, so the call fits inside the entry's braces.
    static kengine::FiniteTimeAction* On(kengine::FiniteTimeAction* action, kengine::Node* node)
    {
        action->setOriginalTarget(node);
        return action;
    }

    // Call it before the controller moves, or the first "started" entries are missed.
    void Link(CActionController& controller)
    {
        m_started.Link(controller.GetEvents().eOnActionStarted, &m_log, &EventLog::Started);
        m_finished.Link(controller.GetEvents().eOnActionFinished, &m_log, &EventLog::Finished);
        m_done.Link(controller.GetEvents().eOnDone, &m_log, &EventLog::Done);
    }

    kengine::Node* Read(const std::string& json)
    {
        // Uses the director's loader library, so class names in the JSON resolve to the classes
        // registered there. The reader is released before returning, and the root is not put on
        // the scene: a test that needs it entered or updated adds it itself.
        auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
        kengine::Node* root = reader->readNodeGraphFromData(json, nullptr, Size(320, 480));
        reader->release();
        return root;
    }

    CGameTimeMgr m_clock;
    EventLog m_log;
    // Declared after m_log, so the links are destroyed before the log they call into.
    TVexaEvent<CActionController::TActionInfo>::TLink m_started, m_finished;
    TVexaEvent<CActionController>::TLink m_done;
};
} // namespace

TEST_F(NodeHelpersTest, TimelineOfTwoActionsStepsByAShareOfItsLength)
{
    StartScene();
    kengine::Node* first = MakeNode();
    kengine::Node* second = MakeNode();
    CActionController controller;
    Link(controller);
    // The second action overlaps the first: it runs from 0.5 to 1.5 seconds, and its end gives the
    // timeline's length.
    controller.Init({{On(kengine::MoveTo::create(1.0f, Point(100, 0)), first), 0.0f, 1},
                     {On(kengine::MoveTo::create(1.0f, Point(0, 100)), second), 0.5f, 2}});
    EXPECT_FLOAT_EQ(controller.GetLength(), 1.5f);
    controller.Start(false);
    // Step takes a share of the length, not seconds: 0.5 * 1.5 = 0.75 seconds. The first action is
    // then at 0.75 of its way, x = 75, and the second has run for 0.75 - 0.5 = 0.25 seconds, y =
    // 25.
    controller.Step(0.5f);
    EXPECT_FLOAT_EQ(first->getPositionX(), 75.0f);
    EXPECT_FLOAT_EQ(second->getPositionY(), 25.0f);
    EXPECT_EQ(m_log.entries, (std::vector<std::string>{"started 1", "started 2"}));
    EXPECT_FLOAT_EQ(controller.GetProgress(), 0.5f);

    // Played backwards past the second one's start, it starts again.
    m_log.entries.clear();
    // Revert hands the controller to the clock, which counts in seconds. Half a second back from
    // 0.75 is 0.25, so the first node is at x = 25 and the second action's start at 0.5 has been
    // crossed.
    controller.Revert(1.0f);
    EXPECT_TRUE(m_clock.IsUpdatable(&controller));
    m_clock.Update(0.5f);
    EXPECT_EQ(m_log.entries, (std::vector<std::string>{"started 2"}));
    EXPECT_FLOAT_EQ(first->getPositionX(), 25.0f);
    // Takes the time from 0.25 to below zero, which ends the reversal and takes the controller off
    // the clock. The further update below shows that "done" is not raised a second time.
    m_clock.Update(0.5f);
    EXPECT_TRUE(controller.IsReverted());
    EXPECT_FALSE(m_clock.IsUpdatable(&controller));
    m_clock.Update(0.5f);
    EXPECT_EQ(std::count(m_log.entries.begin(), m_log.entries.end(), "done"), 1);
}

TEST_F(NodeHelpersTest, CompletedTimelineUnregistersAndIsDoneOnce)
{
    StartScene();
    kengine::Node* node = MakeNode();
    CActionController controller;
    Link(controller);
    controller.Init({{On(kengine::MoveTo::create(1.0f, Point(100, 0)), node), 0.0f, 1}});
    controller.Start(true);
    // Five updates make 1.5 seconds for a timeline of 1 second. The end is passed on the fourth,
    // at 1.2, where the position must stop at exactly 100; the fifth must add no further event.
    for (int i = 0; i < 5; ++i)
        m_clock.Update(0.3f);
    EXPECT_TRUE(controller.IsCompleted());
    EXPECT_TRUE(controller.IsFinished());
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(m_log.entries, (std::vector<std::string>{"started 1", "finished 1", "done"}));
    // Ending resets the state, so a completed controller no longer counts as completed.
    controller.End();
    EXPECT_EQ(controller.GetState(), CActionController::eStateNone);
}

TEST_F(NodeHelpersTest, InstantActionIsAStepAtItsStartAndAnEmptyTimelineIsComplete)
{
    StartScene();
    auto* counter = new CallCounter();
    counter->autorelease();
    CActionController controller;
    Link(controller);
    controller.Init({{On(kengine::CallFunc::create(counter, kengine::callfunc_selector(&CallCounter::Call)), MakeNode()),
                      0.5f, 7}});
    // An instant action has no duration, so the length is just its start time, 0.5 + 0.
    EXPECT_FLOAT_EQ(controller.GetLength(), 0.5f);
    controller.Start(false);
    // Steps add up: this one reaches 0.25 seconds, half the way to the call. The next adds 0.6 *
    // 0.5 = 0.3, which makes 0.55 and passes the start at 0.5.
    controller.Step(0.5f);
    EXPECT_EQ(counter->calls, 0) << "not reached yet";
    controller.Step(0.6f);
    EXPECT_EQ(counter->calls, 1);
    controller.Step(0.4f);
    EXPECT_EQ(counter->calls, 1) << "once past it, untouched";
    // An instant action logs its start and no finish, and stepping by hand past the end logs no
    // "done" either.
    EXPECT_EQ(m_log.entries, (std::vector<std::string>{"started 7"}));

    CActionController empty;
    empty.Init({});
    EXPECT_FLOAT_EQ(empty.GetLength(), 0.0f);
    // With a length of zero there is no share to compute, so the progress is defined as 1.
    EXPECT_FLOAT_EQ(empty.GetProgress(), 1.0f);
    // Linked before Start, so that the "done" of a timeline with nothing to play is caught whether
    // it comes at the start or on the first update.
    m_done.Link(empty.GetEvents().eOnDone, &m_log, &EventLog::Done);
    empty.Start(true);
    m_clock.Update(kFrame);
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_EQ(m_log.entries.back(), "done");
}

namespace
{
// One vertex of the bent grid, named by column and row, with the vertex it turns about. In each
// case both lie in the same row, so at rest they differ in x alone.
struct BendCase
{
    const char* name;
    int direction;
    kengine::GridSize vertex;
    kengine::GridSize pivot;
    float degrees; // the vertex's turn about the pivot at t = 1
};

// A suite of its own, so that the bend cases do not run for the other fixture tests.
class BendVertices : public NodeHelpersTest, public ::testing::WithParamInterface<BendCase>
{
};
} // namespace

// Compares a vertex with a plain rotation of its rest position about the pivot. A far vertex w to
// the right turned by 90 degrees ends straight above the pivot, at (0, w) from it; one w to the
// left turned by -90 degrees ends there too. Both directions therefore lift the free edge upwards.
TEST_P(BendVertices, VerticesBeyondTheBendLineTurnAboutThePivotColumn)
{
    const BendCase& c = GetParam();
    StartScene();
    kengine::Node* node = MakeNode();
    node->setContentSize(Size(100, 50));
    CBendAction::TInitInfo info;
    info.duration = 1.0f;
    info.columns = 4;
    info.rows = 2;
    info.maxAngle = 90.0f;
    info.direction = c.direction;
    CBendAction* bend = CBendAction::create(info);
    ASSERT_NE(bend, nullptr);
    // The action is driven by hand: starting it gives the node its grid, and update(1) puts it at
    // its end state without any frames.
    bend->startWithTarget(node);
    bend->update(1.0f);
    auto* grid = dynamic_cast<kengine::Grid3D*>(node->getGrid());
    ASSERT_NE(grid, nullptr);
    // originalVertex gives the flat position and vertex the bent one. Taking rest and pivot from
    // the grid keeps the check independent of how the grid maps columns to coordinates.
    const kengine::Vertex3F rest = grid->originalVertex(c.vertex);
    const kengine::Vertex3F pivot = grid->originalVertex(c.pivot);
    const kengine::Vertex3F moved = grid->vertex(c.vertex);
    const float angle = c.degrees * 3.14159265f / 180.0f;
    const float dx = rest.x - pivot.x, dy = rest.y - pivot.y;
    EXPECT_NEAR(moved.x, pivot.x + dx * std::cos(angle) - dy * std::sin(angle), 1e-3f);
    EXPECT_NEAR(moved.y, pivot.y + dx * std::sin(angle) + dy * std::cos(angle), 1e-3f);

    // The copy is taken after the bend has run, and must carry the settings: angle, direction,
    // grid and duration.
    auto* copy = dynamic_cast<CBendAction*>(bend->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetMaxAngle(), 90.0f);
    EXPECT_EQ(copy->GetDirection(), c.direction);
    EXPECT_EQ(copy->getGridSize(), kengine::GridSize(4, 2));
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.0f);
}

// With four columns and direction 1, column 0 is the pivot, column 1 stays flat, column 2 turns by
// 45 degrees and column 4 by the full 90. Direction 0 mirrors this about column 4, with the sign
// reversed. The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BendVertices,
                         ::testing::Values(BendCase{"FarColumnTurnsFully", 1, {4, 1}, {0, 1}, 90.0f},
                                           BendCase{"MiddleColumnTurnsByHalf", 1, {2, 0}, {0, 0}, 45.0f},
                                           BendCase{"ColumnNextToTheLineStaysFlat", 1, {1, 2}, {0, 2}, 0.0f},
                                           BendCase{"OtherDirectionTurnsAboutTheLastColumn", 0, {0, 1}, {4, 1},
                                                    -90.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeHelpersTest, ResizeToAnimatesTheContentSize)
{
    StartScene();
    kengine::Node* node = MakeNode();
    node->setContentSize(Size(10, 10));
    node->runAction(CResizeTo::create(1.0f, Size(110, 60)));
    // Thirty frames are about half of the second, so the width is near 10 + 0.5 * 100 = 60. The
    // tolerance of 2 allows for about one frame, which moves it by roughly 1.7.
    Step(30);
    EXPECT_NEAR(node->getContentSize().width, 60.0f, 2.0f);
    // One frame more than the other half, so the action surely ends; the final size must then be
    // exact.
    Step(31);
    EXPECT_EQ(node->getContentSize(), Size(110, 60));
    auto* copy = dynamic_cast<CResizeTo*>(CResizeTo::create(2.0f, Size(5, 5))->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTargetSize(), Size(5, 5));
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
}

namespace
{
// The size written in the layout and the size the label must report once the language has been
// taken into account.
struct FontCase
{
    const char* name;
    int language;
    float size;
    float expected;
};

// Reads a label under one language and hands it to the tests, which examine it after the language
// has been withdrawn. The size must therefore be settled during the read.
class LabelFontSize : public NodeHelpersTest, public ::testing::WithParamInterface<FontCase>
{
protected:
    // The label "label" of that class with the case's font size, read in the case's language.
    kengine::Node* ReadLabel(const char* className)
    {
        const FontCase& c = GetParam();
        CLocalizationMgr localization;
        localization.InitWithLanguageSetting(c.language);
        // Installed for the read alone. The manager is a local, so the instance has to be cleared
        // before this method returns, or it would point at a destroyed object.
        CLocalizationMgr::SetInstance(&localization);
        kengine::Node* root = Read(std::string(R"({"root": {"class": "CCNode", "children": [
            {"class": ")") + className + R"(", "name": "label", "properties": [
              {"name": "fontSize", "type": "floatScale", "value": )" +
                                   std::to_string(c.size) + R"(}]}]}})");
        CLocalizationMgr::SetInstance(nullptr);
        return root != nullptr ? root->getChildByName("label") : nullptr;
    }
};
} // namespace

TEST_P(LabelFontSize, ChineseRaisesSmallSizesToNine)
{
    const FontCase& c = GetParam();
    auto* label = dynamic_cast<CCustomLabelTTF*>(ReadLabel("CCLabelTTF"));
    ASSERT_NE(label, nullptr) << "the reader's TrueType label is the game's";
    // The label is ready straight from the reader; nothing here calls an Init on it.
    EXPECT_TRUE(label->IsInitialised());
    EXPECT_FLOAT_EQ(label->getFontSize(), c.expected);
}

// Nine is a minimum and not an addition: in Chinese 7 becomes 9 while 12 stays 12, and in Spanish
// 7 stays 7. These cases serve both tests of the suite, including the one defined below.
INSTANTIATE_TEST_SUITE_P(Cases, LabelFontSize,
                         ::testing::Values(FontCase{"ChineseSeven", CLocalizationMgr::eLangChinese, 7, 9},
                                           FontCase{"ChineseTwelve", CLocalizationMgr::eLangChinese, 12, 12},
                                           FontCase{"SpanishSeven", CLocalizationMgr::eLangSpanish, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// The screens' shadowed label raises small sizes in Chinese as the reader's label does.
TEST_P(LabelFontSize, ShadowLabelsRaiseSmallSizesToNineInChinese)
{
    auto* label = dynamic_cast<CShadowLabel*>(ReadLabel("shadowLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->GetFontSize(), GetParam().expected);
}

namespace
{
// The layout's chineseTranslation setting, and whether the title is then expected to stay a bitmap
// label.
struct TitleCase
{
    const char* name;
    int language;
    bool chineseTranslation;
    bool bitmap;
};

class BitmapTitleLanguage : public NodeHelpersTest, public ::testing::WithParamInterface<TitleCase>
{
};
} // namespace

// Bitmap fonts carry no Chinese glyphs: in Chinese a title is drawn in the Chinese TrueType font at
// 19 times its scale, unless its layout keeps the bitmap font.
TEST_P(BitmapTitleLanguage, ChineseSwitchesToTheChineseFontUnlessTheLayoutSaysNot)
{
    const TitleCase& c = GetParam();
    CLocalizationMgr localization;
    localization.InitWithLanguageSetting(c.language);
    // The instance stays set through both the read and Init, because the title's label is made for
    // the current language; it is cleared before the checks.
    CLocalizationMgr::SetInstance(&localization);
    kengine::Node* root = Read(std::string(R"({"root": {"class": "CCNode", "children": [
        {"class": "CCLabelBMFont", "name": "title", "properties": [
          {"name": "fntFile", "type": "fntFile", "value": "common/resources/fonts/title.fnt"},
          {"name": "scale", "type": "floatScale", "value": 1.5},
          {"name": "chineseTranslation", "type": "check", "value": )") +
                               (c.chineseTranslation ? "true" : "false") + R"(}]}]}})");
    ASSERT_NE(root, nullptr);
    auto* title = dynamic_cast<CCustomBMFontLabel*>(root->getChildByName("title"));
    ASSERT_NE(title, nullptr) << "the editor's bitmap-font label is the game's title";
    ASSERT_TRUE(title->Init(CCustomBMFontLabel::TCustomBMFontLabelInitInfo("Liga")));
    CLocalizationMgr::SetInstance(nullptr);
    EXPECT_EQ(title->IsBitmapLabel(), c.bitmap);
    // Exactly one of the two labels exists, and the getter of the other returns null, so callers
    // have to ask IsBitmapLabel or test the pointer.
    if (c.bitmap)
    {
        ASSERT_NE(title->GetBMFontLabel(), nullptr);
        EXPECT_EQ(title->GetTTFLabel(), nullptr);
        EXPECT_EQ(std::string(title->GetBMFontLabel()->getString()), "Liga");
    }
    else
    {
        ASSERT_NE(title->GetTTFLabel(), nullptr);
        EXPECT_EQ(title->GetBMFontLabel(), nullptr);
        EXPECT_STREQ(title->GetTTFLabel()->getFontName(), CLocalizationMgr::CHINESE_FONT_NAME);
        // The layout's scale of 1.5 turns into a font size of 1.5 * 19 = 28.5.
        EXPECT_FLOAT_EQ(title->GetTTFLabel()->getFontSize(), 1.5f * 19.0f);
        EXPECT_EQ(std::string(title->GetTTFLabel()->getString()), "Liga");
    }
    title->End();
}

// Only Chinese together with the layout's consent leaves the bitmap font. The Spanish case has the
// setting on as well, which shows that the setting alone changes nothing.
INSTANTIATE_TEST_SUITE_P(Languages, BitmapTitleLanguage,
                         ::testing::Values(TitleCase{"Chinese", CLocalizationMgr::eLangChinese, true, false},
                                           TitleCase{"ChineseKeptBitmap", CLocalizationMgr::eLangChinese, false, true},
                                           TitleCase{"Spanish", CLocalizationMgr::eLangSpanish, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeHelpersTest, ParticleNodeStopsWhenHiddenAndRestartsFromNothingWhenShown)
{
    StartScene();
    // Two nodes over the same particle file, differing only in the visible property, so any
    // difference between them comes from visibility.
    kengine::Node* root = Read(R"({"root": {"class": "CCNode", "children": [
        {"class": "customParticleSystem", "name": "shown", "properties": [
          {"name": "plistFile", "type": "string", "value": ")" +
                               kFixtures + R"(/engine/particles.plist"}]},
        {"class": "customParticleSystem", "name": "hidden", "properties": [
          {"name": "plistFile", "type": "string", "value": ")" +
                               kFixtures + R"(/engine/particles.plist"},
          {"name": "visible", "type": "check", "value": false}]}]}})");
    ASSERT_NE(root, nullptr);
    m_scene->GetFirstTopNode()->addChild(root);
    auto* shown = dynamic_cast<CCustomParticleSystem*>(root->getChildByName("shown"));
    auto* hidden = dynamic_cast<CCustomParticleSystem*>(root->getChildByName("hidden"));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(shown->getTotalParticles(), 10u);
    EXPECT_FALSE(hidden->GetInitialVisibility());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->isActive()) << "a node hidden by its layout does not emit";
    // Twelve frames of 0.05 seconds, 0.6 seconds in all, give the shown node a good number of live
    // particles, so that the drop to zero below means something.
    Step(12, 0.05f);
    EXPECT_GT(shown->getParticleCount(), 5u);
    shown->setVisible(false);
    EXPECT_FALSE(shown->isActive());
    EXPECT_EQ(shown->getParticleCount(), 0u) << "stops at once";
    // Showing it restarts the system with its elapsed time at zero. Two frames then yield two
    // particles; any left over from before would make the count higher.
    shown->setVisible(true);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->getElapsed(), 0.0);
    Step(2, 0.05f);
    EXPECT_EQ(shown->getParticleCount(), 2u) << "from nothing";
}

TEST_F(NodeHelpersTest, SoundEventPlaysOncePerShowing)
{
    StartScene();
    // The root is never put on the scene, so the sounds counted here come from the visibility
    // calls alone and not from entering.
    kengine::Node* root = Read(R"({"root": {"class": "CCNode", "children": [
        {"class": "customSoundEvent", "name": "ding", "properties": [
          {"name": "soundName", "type": "string", "value": "FX_DING"},
          {"name": "visible", "type": "check", "value": false}]}]}})");
    ASSERT_NE(root, nullptr);
    auto* ding = dynamic_cast<CCustomSoundEvent*>(root->getChildByName("ding"));
    ASSERT_NE(ding, nullptr);
    EXPECT_TRUE(ding->IsInitialised()) << "its loader initialises it";
    EXPECT_EQ(ding->GetSoundName(), "FX_DING");
    EXPECT_TRUE(PlayedEffects().empty()) << "hidden by its layout, silent";
    ding->setVisible(true);
    // Already visible, so this second call must not play the sound again.
    ding->setVisible(true);
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"FX_DING"}));
    EXPECT_TRUE(ding->isVisible());
    // Hiding it clears the playing handle to 0 and arms the node again: the next showing is a new
    // one and brings the count of effects to two.
    ding->setVisible(false);
    EXPECT_EQ(ding->GetPlayingHandle(), 0u);
    EXPECT_FALSE(ding->isVisible());
    ding->setVisible(true);
    EXPECT_EQ(PlayedEffects().size(), 2u);
}

TEST_F(NodeHelpersTest, ScissorNodeClipsItsSubtreeExceptWhileRenderedIntoASprite)
{
    StartScene();
    auto* scissor = new CScissorNode();
    scissor->autorelease();
    scissor->setContentSize(Size(50, 40));
    scissor->setPosition(Point(10, 20));
    kengine::Node* child = kengine::Node::create();
    // Larger than the scissor node, so that clipping changes the drawn area: 200 x 200 is cut to
    // the node's 50 x 40 at (10, 20).
    child->setContentSize(Size(200, 200));
    scissor->addChild(child);
    m_scene->GetFirstTopNode()->addChild(scissor);
    EXPECT_TRUE(scissor->IsInitialised()) << "it starts itself on entering";
    // Recording has to be on before the frame, since the drawn area is looked up from that frame's
    // visit.
    kengine::Director::getInstance()->setRecordingVisits(true);
    Step(1);
    EXPECT_EQ(kengine::TestDriver::drawnArea(child), kengine::Rect(10, 20, 50, 40));
    CShaderMgr shaders;
    kengine::Director::getInstance()->setRecordingVisits(true);
    // Visits the same subtree again, this time into a sprite. The child's record must now be
    // unclipped, although the scissor node is unchanged and still on the scene.
    shaders.ConvertToSprite(scissor);
    const kengine::VisitRecord* record = kengine::Director::getInstance()->findVisitRecord(child);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->clipped);
}

TEST_F(NodeHelpersTest, FoilNodesDrawThroughOneSharedGrid)
{
    StartScene();
    auto* foil = new CFoilNode();
    foil->autorelease();
    // Unlike the scissor node, this one is initialised by hand; the shared grid must exist
    // afterwards, with 20 x 30 cells over the whole window.
    ASSERT_TRUE(foil->Init(CBaseCCBLayer::TCCBInitInfo()));
    kengine::Grid3D* grid = CFoilNode::GetSharedGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getGridSize(), kengine::GridSize(20, 30));
    EXPECT_EQ(grid->getSize(), kengine::Director::getInstance()->getWinSize());
    EXPECT_TRUE(grid->isActive());
    m_scene->GetFirstTopNode()->addChild(foil);
    // The grid is shared, so it may have been drawn before; the check counts the difference. One
    // foil node in one frame makes one draw.
    const unsigned int before = grid->getDrawCount();
    Step(1);
    EXPECT_EQ(grid->getDrawCount(), before + 1);
    // The node holds the shared grid only while it is visited, and the grid itself survives the
    // frame as the same object.
    EXPECT_EQ(foil->getGrid(), nullptr) << "only during its visit";
    EXPECT_EQ(CFoilNode::GetSharedGrid(), grid);
}

TEST_F(NodeHelpersTest, AnimNodeStartsItsAutoPlayTimelineWhenNobodyInitialisedIt)
{
    StartScene();
    kengine::Node* root = Read(R"({"root": {"class": "animNode",
        "children": [{"class": "CCNode", "name": "dot",
          "animated": {"loop": {"position": [[0, [0, 0]], [1, [10, 0]]]}}}]},
      "timelines": [{"name": "loop", "duration": 1, "autoPlay": true}]})");
    auto* anim = dynamic_cast<CAnimableNode*>(root);
    ASSERT_NE(anim, nullptr);
    // Stops whatever the read may have started, so that "loop" running at the end can only come
    // from the node entering the scene.
    anim->GetCCBAnimationMgr()->stopAnimations();
    m_scene->GetFirstTopNode()->addChild(anim);
    EXPECT_TRUE(anim->IsInitialised());
    EXPECT_EQ(anim->GetCCBAnimationMgr()->getRunningSequenceName(), "loop");
}

TEST_F(NodeHelpersTest, MenuTakesTouchesAtItsOwnPriorityNotTheMenusFixedOne)
{
    StartScene();
    // The item's callback captures this local by reference, so the item must not be pressed after
    // the test returns.
    int presses = 0;
    kengine::MenuItem* item = kengine::MenuItem::create([&presses](kengine::Object*) { ++presses; });
    // Gives the item an area, so that the tap has something to hit.
    item->setContentSize(Size(40, 40));
    CMenu* menu = CMenu::CreateAndInit(item, nullptr);
    ASSERT_NE(menu, nullptr);
    // Set before the menu enters the scene, so its registration must pick up -300.
    menu->setTouchPriority(-300);
    m_scene->GetFirstTopNode()->addChild(menu);
    Step(1);
    kengine::TouchDispatcher* touches = kengine::TouchDispatcher::getInstance();
    ASSERT_TRUE(touches->isRegistered(menu));
    EXPECT_EQ(touches->getPriority(menu), -300);
    // Changed while the menu is registered: the dispatcher must follow at once, with no frame in
    // between, and the tap below must still arrive.
    menu->setTouchPriority(7);
    EXPECT_EQ(touches->getPriority(menu), 7) << "it follows its layer's priority";
    EXPECT_TRUE(kengine::TestDriver::tap(item));
    EXPECT_EQ(presses, 1);
    // Leaving the scene must take the menu off the dispatcher immediately, or touches would still
    // be sent to a removed node.
    menu->removeFromParentAndCleanup(true);
    EXPECT_FALSE(touches->isRegistered(menu));
}
