// The tutorial step layers on a test screen: tag paths and their design errors, the tooltip
// bubble's placement and clamping, the tap step's rectangle and replayed tap with the commands it
// started, the conditions, the unseen steps of a cancelled tutorial and the club-naming popup.
#include "TutorialFixture.h"

#include "content/GuideDefs.h"
#include "content/TeamDefs.h"
#include "data/DataServices.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdProfile.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/RewardSlots.h"
#include "view/screens/progress/TooltipLayer.h"
#include "view/screens/progress/TutorialPopups.h"
#include "view/screens/progress/TutorialSteps.h"

#include "kengine/Director.h"
#include "kengine/IntervalActions.h"
#include "kengine/Layer.h"
#include "kengine/MessageBox.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Touch.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>

using namespace tutorialtest;

namespace
{
// A target that records the touches the step hands it and, at the end of a tap, announces the
// commands it "starts".
class CTapTarget : public kengine::Layer
{
public:
    // Counts the offer before answering, so began also includes touches that are refused. The
    // answer comes from accept, which a test can switch off.
    bool ccTouchBegan(kengine::Touch*, kengine::Event*) override
    {
        ++began;
        return accept;
    }
    void ccTouchEnded(kengine::Touch* touch, kengine::Event*) override
    {
        // The started event is raised while the touch is still being handled, which is how the tap
        // step can tell that a command belongs to its tap. The commands are only announced here,
        // not run.
        ++ended;
        endedAt = touch->getLocation();
        for (CGameCommand* command : starts)
            CGameCmdMgr::m_events.started(command);
    }
    void ccTouchCancelled(kengine::Touch*, kengine::Event*) override { ++cancelled; }

    bool accept = true;
    int began = 0;
    int ended = 0;
    int cancelled = 0;
    kengine::Point endedAt;
    // Plain pointers: the test owns the commands and must keep them alive until the tap is over.
    std::vector<CGameCommand*> starts;
};

// Gives null both for an unknown id and for a definition of another type.
const CQuestTutorialActionDef* Action(int id)
{
    return dynamic_cast<const CQuestTutorialActionDef*>(CDataServices::FindDefinition(id));
}

class TutorialStepsTest : public TutorialTest
{
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // m_scene without checking it again.
        ASSERT_NE(StartScreen(), nullptr);
        m_tutorial.Init(CGameObject::TInitInfoBase(nullptr, TutorialData()));
        // The recorded boxes are shared by the whole program, so boxes left by an earlier test
        // must not be read as this test's.
        kengine::ClearRecordedMessageBoxes();
        CSceneLayer* root = m_scene->GetRootLayer();
        // A hidden node with the same tag comes first: paths find only visible nodes.
        kengine::Node* hidden = kengine::Node::create();
        hidden->setTag(10);
        hidden->setVisible(false);
        root->addChild(hidden);
        m_target = kengine::createAutoreleased(new CTapTarget());
        m_target->setTag(10);
        // With the anchor at the lower left corner the target covers x 100 to 180 and y 200 to
        // 240. The tap at (110, 210) used below is inside it but away from its centre at (140,
        // 220).
        m_target->setAnchorPoint(kengine::Point(0, 0));
        m_target->setContentSize(kengine::Size(80, 40));
        m_target->setPosition(kengine::Point(100, 200));
        root->addChild(m_target);
        m_inner = kengine::Node::create();
        m_inner->setTag(30);
        m_inner->setContentSize(kengine::Size(20, 20));
        m_inner->setPosition(kengine::Point(10, 10));
        // A child of the target, so it is reached by the path 10, 30.
        m_target->addChild(m_inner);
        Step(2);
    }
    void TearDown() override
    {
        m_tutorial.End();
        TutorialTest::TearDown();
    }
    // Null when the top layer is of another type, so a null check also tests which kind of step is
    // showing.
    template <class T> T* Top() const { return dynamic_cast<T*>(m_scene->GetCurrentLayer()); }
    // Runs two frames after the tap so that what it set off can take effect before the test looks.
    void Tap(const kengine::Point& at)
    {
        kengine::TestDriver::tapAt(at);
        Step(2);
    }
    // Looks only at direct children and keeps their order, which lets a test match bubbles to
    // actions by index.
    static std::vector<CTooltipLayer*> Bubbles(kengine::Node* step)
    {
        std::vector<CTooltipLayer*> found;
        for (kengine::Node* child : step->getChildren())
            if (auto* bubble = dynamic_cast<CTooltipLayer*>(child))
                found.push_back(bubble);
        return found;
    }
    // Joins title and text, so a design error reads "Design error: ..." in the expectations. An
    // empty string means no box was shown.
    std::string LastMessage() const
    {
        const auto& boxes = kengine::RecordedMessageBoxes();
        return boxes.empty() ? std::string() : boxes.back().title + ": " + boxes.back().message;
    }

    CTutorialMgr m_tutorial;
    CTapTarget* m_target = nullptr;
    kengine::Node* m_inner = nullptr;
};

TEST_F(TutorialStepsTest, TagPathsFindTheFirstVisibleNodeAndAFailedPathIsADesignError)
{
    ITutorialLayer::STLInitInfo info;
    // The tutorial and the action have different ids on purpose: the messages below must name the
    // action, 56210.
    info.tutorialId = 56201;
    info.action = Action(56210);
    ASSERT_NE(info.action, nullptr);
    CTutorialWait* layer = CSceneLayer::CreateAndInit<CTutorialWait>(info);
    ASSERT_NE(layer, nullptr);
    struct Case
    {
        std::vector<int> tags;
        kengine::Node* expected;
        std::string message;
    };
    // The messages are compared whole, so they must match the code letter by letter. They name the
    // full path even when its first tag already fails, as 77:30 shows.
    const std::vector<Case> cases = {
        {{10}, m_target, ""},
        {{10, 30}, m_inner, ""},
        {{10, 99}, nullptr,
         "Design error: ITutorialLayer::GetTaggedLayer - taget with tag 10:99 not found for action 56210"},
        {{77, 30}, nullptr,
         "Design error: ITutorialLayer::GetTaggedLayer - taget with tag 77:30 not found for action 56210"},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so a path that is found can be seen to raise no message, and an
        // old error cannot pass for a new one.
        kengine::ClearRecordedMessageBoxes();
        EXPECT_EQ(layer->GetTaggedNode(ITutorialLayer::TagRoot(), c.tags), c.expected) << ITutorialLayer::JoinTags(c.tags);
        EXPECT_EQ(LastMessage(), c.message) << ITutorialLayer::JoinTags(c.tags);
    }
    kengine::ClearRecordedMessageBoxes();
    EXPECT_EQ(layer->GetTaggedLayer(ITutorialLayer::TagRoot(), {10}), m_target);
    // The node exists and GetTaggedNode returns it above, but asking for a layer gives null
    // because m_inner is a plain node.
    EXPECT_EQ(layer->GetTaggedLayer(ITutorialLayer::TagRoot(), {10, 30}), nullptr) << "a plain node is not a layer";
    EXPECT_EQ(LastMessage(), "Design error: CTutorialInput::GetTaggedLayer - tagged 10:99 object must be a layer");
}

TEST_F(TutorialStepsTest, AStepWhosePathFailsCancelsItsTutorialAndLeavesTheScreen)
{
    // Both tutorials fail to find their target. Each has to be cancelled, counted as done and
    // report exactly one box, and the screen must be left as it was, with its root layer on top.
    for (int tutorialId : {56210, 56211})
    {
        kengine::ClearRecordedMessageBoxes();
        ASSERT_EQ(m_tutorial.InitTutorial(tutorialId, false), tutorialId);
        Step(10);
        EXPECT_FALSE(m_tutorial.IsTutorialRunning(tutorialId)) << tutorialId << " is cancelled";
        EXPECT_TRUE(TutorialData()->IsTutoDone(tutorialId));
        EXPECT_EQ(kengine::RecordedMessageBoxes().size(), 1u) << tutorialId;
        EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer()) << "the step does not block the screen";
        EXPECT_EQ(m_target->getParent(), m_scene->GetRootLayer()) << "nothing was lifted";
    }
}

TEST_F(TutorialStepsTest, TheBubbleSitsOnTheSideOfItsOrientationInsideTheLayerAndFollowsItsTarget)
{
    const kengine::Size window = kengine::Director::getInstance()->getWinSize();
    kengine::Node* target = kengine::Node::create();
    // Centred on its position, the target reaches 20 to the left and right and 10 up and down. The
    // arrow positions below are worked out from these halves.
    target->setContentSize(kengine::Size(40, 20));
    target->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    m_scene->GetRootLayer()->addChild(target);
    struct Case
    {
        int orientation;
        kengine::Point at;
    };
    // Orientations 0 to 3 put the bubble above, below, right and left of the target. The first
    // four cases have room on all sides; the last three put the target close to an edge, so the
    // bubble has to be pushed back in.
    const std::vector<Case> cases = {
        {0, {160, 240}}, {1, {160, 240}}, {2, {160, 240}}, {3, {160, 240}},
        {0, {window.width - 4, 240}}, // pushed left
        {1, {160, 2}},                // pushed up
        {3, {2, 240}},                // pushed right
    };
    for (const Case& c : cases)
    {
        target->setPosition(c.at);
        CTooltipLayer::STTInitInfo info;
        info.text = "##T_BUBBLE##";
        info.orientation = c.orientation;
        info.target = target;
        CTooltipLayer* bubble = popupopener::TakeLayer<CTooltipLayer>();
        ASSERT_NE(bubble, nullptr);
        ASSERT_TRUE(bubble->Init(info));
        // The bubble gets the window's size, so staying inside its layer and staying inside the
        // window come to the same thing for the checks below.
        bubble->setContentSize(window);
        m_scene->GetRootLayer()->addChild(bubble);
        Step(1);
        const std::string label = "orientation " + std::to_string(c.orientation) + " at " +
                                  std::to_string(int(c.at.x)) + "," + std::to_string(int(c.at.y));
        for (int side = 0; side < 4; ++side)
            EXPECT_EQ(bubble->GetArrow(side)->isVisible(), side == c.orientation) << label;
        const kengine::Node* base = bubble->GetBase();
        // Takes the base's position as its lower left corner.
        const kengine::Rect box(base->getPosition(), base->getContentSize());
        EXPECT_GE(box.getMinX(), 0.0f) << label;
        EXPECT_GE(box.getMinY(), 0.0f) << label;
        EXPECT_LE(box.getMaxX(), window.width) << label;
        EXPECT_LE(box.getMaxY(), window.height) << label;
        const kengine::Point arrow = bubble->GetArrow(c.orientation)->getPosition();
        // Unclamped, the arrow sits on the target's edge facing the bubble.
        const kengine::Point edge[4] = {{c.at.x, c.at.y + 10}, {c.at.x, c.at.y - 10}, {c.at.x + 20, c.at.y}, {c.at.x - 20, c.at.y}};
        // How far the arrow is from where it would sit without clamping. For a target at (160,
        // 240) the edge points are (160, 250), (160, 230), (180, 240) and (140, 240), in the order
        // of the orientations, and the shift must be exactly zero.
        const kengine::Point shift(arrow.x - edge[c.orientation].x, arrow.y - edge[c.orientation].y);
        // Matches just the three edge cases of the table: x at window.width - 4, y at 2 and x at
        // 2. A new case near an edge must meet one of these limits too, or it will be checked as
        // unclamped.
        const bool clamped = c.at.x < 10 || c.at.y < 10 || c.at.x > window.width - 10;
        // A pushed bubble may no longer lie clear of its target, so clamped cases go to the
        // default branch and skip the side checks.
        switch (clamped ? -1 : c.orientation)
        {
        case 0:
            EXPECT_GT(box.getMinY(), c.at.y) << label << ": above";
            break;
        case 1:
            EXPECT_LT(box.getMaxY(), c.at.y) << label << ": below";
            break;
        case 2:
            EXPECT_GT(box.getMinX(), c.at.x) << label << ": right";
            break;
        case 3:
            EXPECT_LT(box.getMaxX(), c.at.x) << label << ": left";
            break;
        default:
            break;
        }
        EXPECT_EQ(shift.x != 0.0f || shift.y != 0.0f, clamped) << label << ": the arrow moves with a clamped bubble";

        // It follows the target every frame.
        const kengine::Point before = base->getPosition();
        // Moves the target by 30 and runs one frame. The exact step is checked only for unclamped
        // bubbles, since clamping can absorb part of the move.
        target->setPosition(kengine::Point(c.at.x, c.at.y + 30));
        Step(1);
        if (!clamped)
        {
            EXPECT_FLOAT_EQ(base->getPosition().y, before.y + 30) << label;
        }
        // Each case makes its own bubble, so the old one is removed before the target moves on.
        bubble->removeFromParentAndCleanup(true);
    }
}

TEST_F(TutorialStepsTest, TooltipStepsShowTheirBubblesAndAnEmptyTextShowsNone)
{
    ASSERT_EQ(m_tutorial.InitTutorial(56230, false), 56230);
    Step(10);
    auto* step = Top<CTutorialTooltip>();
    ASSERT_NE(step, nullptr);
    const auto bubbles = Bubbles(step);
    // The order matters as well: the first bubble points at the target and the second at its inner
    // node.
    ASSERT_EQ(bubbles.size(), 2u) << "the two named actions' bubbles; an id of no action is skipped";
    EXPECT_EQ(bubbles[0]->GetTarget(), m_target);
    EXPECT_EQ(bubbles[1]->GetTarget(), m_inner);
    EXPECT_EQ(bubbles[1]->GetOrientation(), 1);
    const size_t children = step->getChildrenCount();
    // Called directly, with an action that has no text: the number of children must not change, so
    // not even an empty bubble is added.
    step->ShowTooltip(Action(56230), m_target);
    EXPECT_EQ(step->getChildrenCount(), children) << "no text, no bubble";
    // This point is far from both targets, so the step moves on wherever the tap lands.
    Tap(kengine::Point(5, 5));
    EXPECT_EQ(m_tutorial.GetCurrentAction(56230), 56201) << "cond 0 moves on at the first tap";
}

TEST_F(TutorialStepsTest, AWaitingTooltipLetsTheTapThroughAndMovesOnAtItsEventOnce)
{
    ASSERT_EQ(m_tutorial.InitTutorial(56260, false), 56260);
    Step(10);
    ASSERT_NE(Top<CTutorialTooltip>(), nullptr);
    // Here the target has to receive the touch from the screen itself, as the step does not replay
    // it, so it must be enabled for touches.
    m_target->setTouchEnabled(true);
    Tap(kengine::Point(110, 210));
    EXPECT_EQ(m_target->began, 1) << "the tap reached the screen below";
    // The step's layer is already gone after the tap, yet the tutorial stays on the same action
    // until the event arrives.
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer());
    EXPECT_EQ(m_tutorial.GetCurrentAction(56260), 56260) << "it waits for the profile tabs";
    CSceneLayer::m_events[CSceneLayer::TTutoEvents::eProfileTabsPopped](nullptr);
    EXPECT_EQ(m_tutorial.GetCurrentAction(56260), 56201);
    // Going to action 0 leaves the tutorial with nothing to run. The same event is then raised
    // again, and a step still listening would show up by starting the chain anew.
    m_tutorial.GoToTutorialAction(56260, 0);
    CSceneLayer::m_events[CSceneLayer::TTutoEvents::eProfileTabsPopped](nullptr);
    Step(2);
    EXPECT_FALSE(m_tutorial.IsTutorialRunning(56260)) << "a second event moves nothing";
}

TEST_F(TutorialStepsTest, TheTapStepLiftsItsTargetAndReplaysOnlyATapInsideItsRectangle)
{
    ASSERT_EQ(m_tutorial.InitTutorial(56200, false), 56200);
    // Forty frames are enough for the overlay's fade of 0.5 s to finish, so its opacity can be
    // compared with the final value.
    Step(40);
    auto* step = Top<CTutorialInput>();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getName(), "tutorialInput");
    EXPECT_EQ(step->GetTarget(), m_target);
    EXPECT_EQ(m_target->getParent(), step) << "lifted above the overlay";
    ASSERT_NE(step->GetOverlay(), nullptr);
    EXPECT_EQ(step->GetOverlay()->getOpacity(), 120) << "faded in over 0.5 s";
    EXPECT_GT(m_target->getZOrder(), step->GetOverlay()->getZOrder());
    EXPECT_EQ(Bubbles(step).size(), 1u);
    // The target at (100, 200) measures 80 by 40. With 5 added on each side the rectangle starts
    // at (95, 195) and measures 90 by 50.
    EXPECT_TRUE(step->GetInputRect().equals(kengine::Rect(95, 195, 90, 50))) << "the target and 5 around it";

    Tap(kengine::Point(20, 20));
    EXPECT_EQ(m_target->began, 0) << "a tap outside is swallowed";
    EXPECT_EQ(m_tutorial.GetCurrentAction(56200), 56200);
    EXPECT_EQ(Top<CTutorialInput>(), step);

    // Inside the rectangle but off its centre, so the recorded place shows that the touch was
    // replayed and not passed on: 95 + 45 = 140 and 195 + 25 = 220.
    Tap(kengine::Point(110, 210));
    EXPECT_EQ(m_target->began, 1);
    EXPECT_EQ(m_target->ended, 1);
    EXPECT_FLOAT_EQ(m_target->endedAt.x, 140.0f) << "replayed at the rectangle's centre";
    EXPECT_FLOAT_EQ(m_target->endedAt.y, 220.0f);
    EXPECT_EQ(m_tutorial.GetCurrentAction(56200), 56201) << "no command started: it moves on at once";
    Step(10);
    // Lifting changes the target's parent, so the step has to restore both parent and position, or
    // the screen would lose its button.
    EXPECT_EQ(m_target->getParent(), m_scene->GetRootLayer()) << "back in its parent after the pop";
    EXPECT_EQ(m_target->getPosition(), kengine::Point(100, 200));
}

TEST_F(TutorialStepsTest, ASlideButtonIsMeasuredThroughTheButtonItWraps)
{
    // The wrapped button sits in a holder of its own and moved after the slide button copied
    // its place.
    kengine::Node* holder = kengine::Node::create();
    holder->setPosition(kengine::Point(40, 60));
    m_scene->GetRootLayer()->addChild(holder);
    auto* button = kengine::createAutoreleased(new CTapTarget());
    button->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    button->setContentSize(kengine::Size(60, 30));
    button->setPosition(kengine::Point(100, 100));
    holder->addChild(button);
    CSlideButton::TSlideBtnInfo info;
    info.button = button;
    CSlideButton* slide = CSceneLayer::CreateAndInit<CSlideButton>(info);
    ASSERT_NE(slide, nullptr);
    slide->setTag(40);
    // Moved only after the slide button was made, so the place it copied is out of date. The real
    // button is now at (40 + 150, 60 + 200) = (190, 260) in the world. Its lower left corner is
    // (160, 245), and the margin of 5 gives (155, 240) and a size of 70 by 40.
    button->setPosition(kengine::Point(150, 200));
    Step(2);
    ASSERT_EQ(m_tutorial.InitTutorial(56280, false), 56280);
    Step(40);
    auto* step = Top<CTutorialInput>();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->GetTarget(), slide);
    // Around the button at (190, 260) in the world, not around the slide button's copy at (140, 160).
    EXPECT_TRUE(step->GetInputRect().equals(kengine::Rect(155, 240, 70, 40)))
        << step->GetInputRect().origin.x << ", " << step->GetInputRect().origin.y;
    // No tap is made in this test, so the tutorial is cancelled and the step popped by hand to
    // bring the slide button back to its holder.
    m_tutorial.CancelTutorial(56280);
    m_scene->PopLayer(nullptr);
    Step(10);
    EXPECT_EQ(slide->getParent(), holder) << "back in its parent after the pop";
    // The screen that made the slide button would end it: it lets go of its button.
    slide->End();
}

// Needs no screen or game data, because the function is static and works on a list alone; hence no
// fixture.
TEST(TutorialStrategyTag, CountsFromTheEndToTheFirstStrategyThatPrevails)
{
    // The strategies of the list in its order, by type; Compare(a, b) is -1 when a prevails.
    auto strategies = [](const std::vector<int>& types)
    {
        // The definitions are owned by the returned vector. The caller has to keep it for as long
        // as it uses the plain pointers taken from it.
        std::vector<std::unique_ptr<CStrategyDef>> defs;
        int id = 6300;
        for (int type : types)
        {
            auto def = std::make_unique<CStrategyDef>();
            // The ids count up from 6301 so that they differ within a list; the type is what each
            // case varies.
            cJSON* row = cJSON_CreateObject();
            cJSON_AddNumberToObject(row, "ID", ++id);
            cJSON_AddNumberToObject(row, "type", type);
            EXPECT_TRUE(def->LoadFromJSON(row));
            cJSON_Delete(row);
            defs.push_back(std::move(def));
        }
        return defs;
    };
    struct Case
    {
        std::vector<int> types;
        int current;
        int expected;
    };
    // A result counts back from the last entry: 3 in a list of five is index 5 - 1 - 3 = 1, and 4
    // is index 0. Without a strategy that prevails the result is 0, the last entry, while an empty
    // list gives -1, so the two can be told apart.
    const std::vector<Case> cases = {
        // Control prevails over defensive: second of five, third from the end.
        {{0, 1, 2, 3, 4}, 0, 3},
        {{0, 1, 2, 3, 4}, 1, 2},
        {{0, 1, 2, 3, 4}, 2, 4},
        {{0, 1, 2, 3, 4}, 3, 3},
        // The list's order decides, not the type.
        {{4, 3, 2, 1, 0}, 0, 3},
        // None prevails: the last, 0 from the end.
        {{0, 2}, 0, 0},
        {{}, 0, -1},
    };
    for (const Case& c : cases)
    {
        // Kept in a variable of its own so that the definitions outlive the call that reads the
        // plain pointers.
        const std::vector<std::unique_ptr<CStrategyDef>> defs = strategies(c.types);
        std::vector<const CStrategyDef*> list;
        for (const auto& def : defs)
            list.push_back(def.get());
        EXPECT_EQ(CTutorialInput::StrategyTagFromEnd(list, c.current), c.expected)
            << c.types.size() << " strategies, current " << c.current;
    }
}

// A target that refuses the tap hands it to the first of its descendants, children before
// their parent and in child order, that takes touches and accepts it.
TEST_F(TutorialStepsTest, ATapTheTargetRefusesGoesToItsFirstAcceptingDescendant)
{
    // The target must refuse, or its descendants would never be asked.
    m_target->accept = false;
    const auto child = [](kengine::Node* parent, bool accept) {
        auto* layer = kengine::createAutoreleased(new CTapTarget());
        layer->accept = accept;
        layer->setContentSize(kengine::Size(10, 10));
        // Only descendants that take touches are asked, so each one made here is enabled.
        layer->setTouchEnabled(true);
        parent->addChild(layer);
        return layer;
    };
    // Builds a tree in which the target holds a refusing layer and, after it, an accepting one,
    // and the refusing layer holds an accepting child. Children are asked before their parent, so
    // deep is the first to be asked, and its yes ends the search before refusing or later get a
    // turn.
    CTapTarget* refusing = child(m_target, false);
    CTapTarget* deep = child(refusing, true);
    CTapTarget* later = child(m_target, true);
    ASSERT_EQ(m_tutorial.InitTutorial(56200, false), 56200);
    Step(40);
    ASSERT_NE(Top<CTutorialInput>(), nullptr);
    Tap(kengine::Point(110, 210));
    EXPECT_EQ(m_target->ended, 0);
    EXPECT_EQ(deep->began, 1);
    EXPECT_EQ(deep->ended, 1) << "the replayed tap";
    EXPECT_EQ(refusing->began, 0) << "asked after its children, who took it";
    EXPECT_EQ(later->began, 0);
    EXPECT_EQ(m_tutorial.GetCurrentAction(56200), 56201);
    Step(10);
}

// A target still moving is lifted, and its bubble shown, once it stops; one whose only running
// action is tagged -100 (a never-ending glow) at once.
struct SMovingCase
{
    const char* name;
    // True gives the target an endless action with the ignored tag; false gives it an action of 2
    // s without that tag.
    bool ignoredTag;
};
class TutorialMovingTarget : public TutorialStepsTest, public ::testing::WithParamInterface<SMovingCase>
{
};
TEST_P(TutorialMovingTarget, IsLiftedOnceItStopsUnlessItOnlyGlows)
{
    // Neither action really moves the target: one turns it by 0 degrees for ever, the other just
    // waits. The step therefore has to judge by the running actions, not by a change of position.
    const bool glowing = GetParam().ignoredTag;
    kengine::Action* action =
        glowing ? static_cast<kengine::Action*>(kengine::RepeatForever::create(kengine::RotateBy::create(1.0f, 0.0f)))
                : static_cast<kengine::Action*>(kengine::DelayTime::create(2.0f));
    if (glowing)
        action->setTag(-100);
    m_target->runAction(action);
    ASSERT_EQ(m_tutorial.InitTutorial(56200, false), 56200);
    // After forty frames the 2 s action is still running, so the plain target must not be lifted
    // yet, while the glowing one already is.
    Step(40);
    auto* step = Top<CTutorialInput>();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(m_target->getParent() == step, glowing);
    EXPECT_EQ(Bubbles(step).size(), glowing ? 1u : 0u);
    // Enough further frames for the 2 s action to end. The glowing target has to stay as it was,
    // still lifted and with a single bubble.
    Step(100);
    EXPECT_EQ(m_target->getParent(), step) << "lifted once it stopped";
    EXPECT_EQ(Bubbles(step).size(), 1u);
    // The endless action would not end by itself, so it is stopped before the fixture is taken
    // down.
    m_target->stopAllActions();
}
INSTANTIATE_TEST_SUITE_P(Targets, TutorialMovingTarget,
                         ::testing::Values(SMovingCase{"Moving", false}, SMovingCase{"Glowing", true}),
                         [](const ::testing::TestParamInfo<SMovingCase>& info) { return std::string(info.param.name); });

// A list target with "ext" 2 is measured around its third row.
TEST_F(TutorialStepsTest, AListTargetIsMeasuredAroundTheRowItsExtraParameterNames)
{
    auto* list = kengine::createAutoreleased(new CVList());
    list->setContentSize(kengine::Size(200, 200));
    list->setPosition(kengine::Point(40, 30));
    list->setTag(50);
    m_scene->GetRootLayer()->addChild(list);
    ASSERT_TRUE(list->Init(CGenericScrollList::TGLInitInfo()));
    // Each line of the text becomes a row, so there are four, and the index 2 below is the third,
    // counted from zero.
    CTextSlot::AddText("first\nsecond\nthird\nfourth", list);
    Step(2);
    kengine::Node* third = list->GetElement(2);
    ASSERT_NE(third, nullptr);
    // Measured before the tutorial starts, because the step then lifts the list out of its parent.
    const kengine::Rect row = kengine::TestDriver::worldRect(third);
    ASSERT_EQ(m_tutorial.InitTutorial(56290, false), 56290);
    Step(40);
    auto* step = Top<CTutorialInput>();
    ASSERT_NE(step, nullptr);
    // The same margin of 5 as around an ordinary target: the corner moves by 5 and each side grows
    // by 10. Here it goes around the row and not around the whole list, which is 200 by 200.
    const kengine::Rect around(row.origin.x - 5, row.origin.y - 5, row.size.width + 10, row.size.height + 10);
    EXPECT_TRUE(step->GetInputRect().equals(around))
        << step->GetInputRect().origin.x << ", " << step->GetInputRect().origin.y << " "
        << step->GetInputRect().size.width << " x " << step->GetInputRect().size.height;
    // Cancelled and popped first, so the list is off the step again when it is ended below.
    m_tutorial.CancelTutorial(56290);
    m_scene->PopLayer(nullptr);
    Step(10);
    list->End();
}

TEST_F(TutorialStepsTest, AReplayedTapMovesOnOnlyWhenEveryCommandItStartedHasResolved)
{
    // These commands are never run. The step tells them apart by address, so plain local objects
    // passed to the events are enough.
    CGameCmdChangePlayerProfile first;
    CGameCmdChangePlayerProfile second;
    CGameCmdChangePlayerProfile unrelated;
    m_target->starts = {&first, &second};
    ASSERT_EQ(m_tutorial.InitTutorial(56200, false), 56200);
    Step(40);
    auto* step = Top<CTutorialInput>();
    ASSERT_NE(step, nullptr);
    // The step leaves the screen during the test, and the test still asks it for its pending
    // commands afterwards, so it needs a reference of its own. The release at the end balances it.
    step->retain();
    Tap(kengine::Point(110, 210));
    EXPECT_EQ(step->GetNumPending(), 2u);
    EXPECT_EQ(m_tutorial.GetCurrentAction(56200), 56200);
    // Started after the tap was over, so it must neither join the pending commands nor, when it
    // finishes, reduce their number.
    CGameCmdMgr::m_events.started(&unrelated);
    CGameCmdMgr::m_events.finished(&unrelated);
    EXPECT_EQ(step->GetNumPending(), 2u) << "another command is not the tap's";
    EXPECT_EQ(m_tutorial.GetCurrentAction(56200), 56200);
    // The count goes from two to one, which is not enough; only the second command brings it to
    // zero and moves the tutorial on.
    CGameCmdMgr::m_events.finished(&first);
    EXPECT_EQ(m_tutorial.GetCurrentAction(56200), 56200) << "one of two resolved";
    CGameCmdMgr::m_events.finished(&second);
    EXPECT_EQ(m_tutorial.GetCurrentAction(56200), 56201);
    // The same command is reported a second time. With nothing pending any more, this must not
    // count as another completion and push the tutorial past 56201.
    CGameCmdMgr::m_events.finished(&second);
    EXPECT_EQ(m_tutorial.GetCurrentAction(56200), 56201) << "moved on once";
    step->release();
    Step(2);
}

TEST_F(TutorialStepsTest, ConditionalStepsWaitForTheirConditionAndAnUnseenOneLetsGoWhenCancelled)
{
    // cond 1 without tags: nothing is shown; the name change moves it on, once.
    ASSERT_EQ(m_tutorial.InitTutorial(56220, false), 56220);
    Step(5);
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer());
    // The events carry no data the step needs here, so null is passed; being raised is what
    // fulfils the condition.
    CSceneLayer::m_events[CSceneLayer::TTutoEvents::eNameChanged](nullptr);
    EXPECT_EQ(m_tutorial.GetCurrentAction(56220), 56201);
    m_tutorial.CancelTutorial(56220);
    Step(5);

    // Cancelled while it waits: a late event does not start the chain again.
    ASSERT_EQ(m_tutorial.InitTutorial(56222, false), 56222);
    Step(5);
    // This step shows no layer that a cancel could pop, so it has to let go of its event by
    // itself.
    m_tutorial.CancelTutorial(56222);
    CSceneLayer::m_events[CSceneLayer::TTutoEvents::eNameChanged](nullptr);
    EXPECT_FALSE(m_tutorial.IsTutorialRunning(56222));
    // The event is raised again some frames later, in case letting go is finished only after the
    // cancel has returned.
    Step(5);
    CSceneLayer::m_events[CSceneLayer::TTutoEvents::eNameChanged](nullptr);
    EXPECT_FALSE(m_tutorial.IsTutorialRunning(56222));

    // cond 8: the first tap after the delay (1 s) closes it.
    ASSERT_EQ(m_tutorial.InitTutorial(56250, false), 56250);
    Step(10);
    ASSERT_NE(Top<CTutorialConditionalInput>(), nullptr);
    EXPECT_EQ(Top<CTutorialConditionalInput>()->GetMode(), CTutorialConditionalInput::eModeTouch);
    // The same tap is made twice, once before and once after the delay, so only the time that has
    // passed can explain the different results.
    Tap(kengine::Point(5, 5));
    EXPECT_EQ(m_tutorial.GetCurrentAction(56250), 56250) << "too soon";
    Step(60);
    Tap(kengine::Point(5, 5));
    EXPECT_EQ(m_tutorial.GetCurrentAction(56250), 56201);
}

TEST_F(TutorialStepsTest, TheNamingPopupStoresTheNameShieldAndShirt)
{
    struct Case
    {
        int tutorialId;
        std::string typed;
        std::string stored; // empty: the place-holder
    };
    // "numpty" is a forbidden word of the fixture: it is cut out, in the box too.
    for (const Case& c : std::vector<Case>{
             {56270, "", ""}, {56271, "Los Pumas", "Los Pumas"}, {56272, "Los Numpty", "Los -"}})
    {
        // The three cases are an empty box, which stores the place-holder, an ordinary name, and
        // one with the forbidden word. "Los Numpty" becomes "Los -", so the word is found whatever
        // its capitals and a dash takes its place.
        ASSERT_EQ(m_tutorial.InitTutorial(c.tutorialId, false), c.tutorialId);
        Step(10);
        auto* edit = Top<CTutorialEditPopup>();
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(edit->GetNameInput(), nullptr);
        // Kept because it is the name expected in the profile when nothing is typed. The check
        // with rfind at position 0 means "starts with".
        const std::string hint = edit->GetNameInput()->GetHintValue();
        EXPECT_EQ(hint.rfind("F.Club ", 0), 0u) << hint;
        edit->GetNameInput()->SetString(c.typed);
        // Copies taken before the popup is answered, so the stored profile can be compared with
        // what the popup was showing.
        const auto shield = edit->GetShield();
        const auto shirt = edit->GetShirt();
        ASSERT_FALSE(shield.empty());
        EXPECT_TRUE(shirt.firstColor == shield[0].firstColor);
        // The shirt takes its colours from the first part of the shield. If that part has the same
        // colour twice and there is a second part, the shirt's second colour comes from that part
        // instead, so that the shirt need not be of one colour.
        const bool equal = shield[0].firstColor == shield[0].secondColor && shield.size() > 1;
        EXPECT_TRUE(shirt.secondColor == (equal ? shield[1].secondColor : shield[0].secondColor));
        ASSERT_TRUE(kengine::TestDriver::tap(edit->GetContinueButton()->GetButton()->GetInnerButton()));
        EXPECT_EQ(edit->GetNameInput()->GetString(), c.stored) << "the box shows what is stored";
        Step(10);
        const Profile::TProfileInfo& profile = m_mgr->GetGameWorldData()->GetPlayerData()->GetProfile();
        EXPECT_EQ(profile.teamName, c.stored.empty() ? hint : c.stored);
        EXPECT_EQ(profile.shirt.itemId, shirt.itemId);
        EXPECT_TRUE(profile.shirt.secondColor == shirt.secondColor);
        // An ASSERT, because the first item is read next; an empty stored shield would otherwise
        // be indexed.
        ASSERT_EQ(profile.shieldItems.size(), shield.size());
        EXPECT_EQ(profile.shieldItems[0].itemId, shield[0].itemId);
        EXPECT_EQ(m_tutorial.GetCurrentAction(c.tutorialId), 56201) << "answered: the tutorial moves on";
        // The tutorial has moved on to 56201, so it is cancelled and the screen is cleared down to
        // its root before the next case opens its own popup.
        m_tutorial.CancelTutorial(c.tutorialId);
        m_scene->PopToRootLayer();
        Step(10);
    }
}
} // namespace
