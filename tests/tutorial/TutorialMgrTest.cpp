// The tutorial manager driven frame by frame on the layer stack: the first tutorial from its
// popup to its end, the save lock, the step layers of each action type, and the ways a tutorial
// ends early.
#include "TutorialFixture.h"

#include "content/GuideDefs.h"
#include "logic/TutorialMgr.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/screens/progress/TutorialPopups.h"
#include "view/screens/progress/TutorialSteps.h"

#include <gtest/gtest.h>

using namespace tutorialtest;

namespace
{
// Holds the manager, the running screen with a node for the tooltip to point at, and the ids of
// finished tutorials in the order their events came.
class TutorialMgrTest : public TutorialTest
{
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        ASSERT_NE(StartScreen(), nullptr);
        // The first tutorial's tooltip points at the node tagged 1.
        kengine::Node* anchor = kengine::Node::create();
        anchor->setTag(1);
        anchor->setContentSize(kengine::Size(40, 40));
        anchor->setPosition(kengine::Point(100, 100));
        m_scene->GetRootLayer()->addChild(anchor);
        m_tutorial.Init(CGameObject::TInitInfoBase(nullptr, TutorialData()));
        m_finishedLink.Link(m_tutorial.GetTutorialFinishedEvent(), this, &TutorialMgrTest::OnFinished);
    }
    void TearDown() override
    {
        // Unlinked before End, so that nothing the manager raises while ending reaches this
        // fixture.
        m_finishedLink.Unlink();
        m_tutorial.End();
        TutorialTest::TearDown();
    }
    // Null when another kind of layer is on top, so a test can ask for the type and check it in
    // one step.
    template <class T> T* Top() const { return dynamic_cast<T*>(m_scene->GetCurrentLayer()); }
    void TapAnywhere()
    {
        // The frames after the tap let the old layer leave and the next action's layer open before
        // the test looks.
        EXPECT_TRUE(kengine::TestDriver::tapAt(kengine::Point(160, 240))) << "a layer takes the tap";
        Step(10);
    }
    void OnFinished(int* id) { m_finished.push_back(*id); }

    CTutorialMgr m_tutorial;
    std::vector<int> m_finished;
    TVexaEvent<int>::TLink m_finishedLink;
};

TEST_F(TutorialMgrTest, TheFirstTutorialRunsFromItsPopupToItsEndAndHoldsTheSaveUntilSgame)
{
    ASSERT_TRUE(m_tutorial.InitFirstTutorial());
    Step(10);
    EXPECT_FALSE(CTutorialMgr::IsGameSaveAllowed()) << "no save before an action allows it";
    auto* popup = Top<CTutorialPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCCBClassName(), "tutorialPopup");
    auto* title = dynamic_cast<CCustomBMFontLabel*>(kengine::TestDriver::findByName(popup, "titulo"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "(##T_WELCOME##)") << "the title, localised (an id without a text)";
    EXPECT_FALSE(m_tutorial.InitFirstTutorial()) << "it already runs";

    TapAnywhere();
    // Each action has its own id, and the tutorial goes by the id of its first: 56000 is now at
    // 56001.
    ASSERT_EQ(m_tutorial.GetCurrentAction(56000), 56001) << "the tap moved the tutorial on";
    auto* edit = Top<CTutorialEditPopup>();
    ASSERT_NE(edit, nullptr) << "the second action is the club-naming popup";
    EXPECT_EQ(edit->GetCCBClassName(), "tutorialPopupEdit");
    ASSERT_NE(edit->GetContinueButton(), nullptr);
    // This popup is left through its button, not by a tap anywhere.
    ASSERT_TRUE(kengine::TestDriver::tap(edit->GetContinueButton()->GetButton()->GetInnerButton()));
    Step(10);

    ASSERT_NE(Top<CTutorialTooltip>(), nullptr) << "a tooltip with tags shows its step";
    // Read before the tap, so the 250 coins are measured against whatever the player starts with.
    const int coins = m_mgr->GetGameWorldData()->GetPlayerData()->GetCoins();
    TapAnywhere();
    EXPECT_EQ(m_tutorial.GetCurrentAction(56000), 56003);
    EXPECT_EQ(m_mgr->GetGameWorldData()->GetPlayerData()->GetCoins(), coins + 250) << "the gift's items";

    TapAnywhere();
    EXPECT_EQ(m_tutorial.GetCurrentAction(56000), 56004);
    EXPECT_TRUE(CTutorialMgr::IsGameSaveAllowed()) << "the action with sgame allows saving";
    // Done and running overlap here: the tutorial counts as done from 56004 on, but ends only with
    // the next tap.
    EXPECT_TRUE(TutorialData()->IsTutoDone(56000)) << "and counts the tutorial done from here on";

    TapAnywhere();
    EXPECT_FALSE(m_tutorial.IsAnyTutorialRunning());
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer());
    // The finished event comes once, at the real end, and not already when the tutorial was marked
    // done.
    EXPECT_EQ(m_finished, std::vector<int>{56000});
    // The number after each name is the command's save mode, so only the last of the three asks
    // for a save.
    const std::vector<std::string> run = {"CGameCmdChangePlayerProfile 0", "CGameCmdGiveTutoItems 0",
                                          "CGameCmdSetTutoDone 1"};
    EXPECT_EQ(m_run, run) << "the club's look, items, then done at sgame and saved at once; the end's done is refused";
    const auto steps = m_metrics.Of("tutorial");
    ASSERT_EQ(steps.size(), 5u) << "one design record per action";
    EXPECT_EQ(steps[0].designId, "TUTO:1:welcome");
    EXPECT_FALSE(m_tutorial.InitFirstTutorial()) << "done";
}

TEST_F(TutorialMgrTest, ARunningTutorialIsNotStartedAgainAndActionZeroEndsIt)
{
    // InitTutorial answers with the id it started, or -1 when it refuses.
    EXPECT_EQ(m_tutorial.InitTutorial(56100, false), 56100);
    Step(5);
    EXPECT_EQ(m_tutorial.InitTutorial(56100, false), -1);
    EXPECT_EQ(m_tutorial.GetCurrentAction(56100), 56100);
    EXPECT_EQ(m_scene->GetCurrentLayer(), m_scene->GetRootLayer()) << "a tooltip without tags shows nothing";
    ASSERT_NE(m_tutorial.GetLastAction(), nullptr);
    EXPECT_EQ(m_tutorial.GetLastAction()->GetID(), 56100) << "yet stays the current action";
    EXPECT_FALSE(m_tutorial.IsSaveAllowed());

    // Moved on by call, because without a layer on the stack there is nothing to tap.
    m_tutorial.GoToTutorialAction(56100, 56101);
    EXPECT_EQ(m_tutorial.GetLastAction()->GetID(), 56101) << "the conditional input without tags too";
    // Action 0 is no id but the regular end of a chain: the tutorial counts as done and the save
    // lock is lifted.
    m_tutorial.GoToTutorialAction(56100, 0);
    EXPECT_FALSE(m_tutorial.IsTutorialRunning(56100));
    EXPECT_TRUE(TutorialData()->IsTutoDone(56100));
    EXPECT_TRUE(m_tutorial.IsSaveAllowed());
    EXPECT_EQ(m_tutorial.InitTutorial(56100, false), -1) << "done";
    EXPECT_EQ(m_tutorial.InitTutorial(4242, false), -1) << "no such tutorial";
}

TEST_F(TutorialMgrTest, CancellingAllMarksEveryRunningTutorialDoneAndAllowsSaving)
{
    m_tutorial.InitTutorial(56100, false);
    EXPECT_FALSE(m_tutorial.InitFirstTutorial()) << "not while another tutorial runs";
    // InitTutorial has no such limit, so this is how two tutorials come to run side by side.
    m_tutorial.InitTutorial(56000, true);
    Step(10);
    ASSERT_EQ(m_tutorial.GetNumRunning(), 2u);
    m_tutorial.CancelAllTutorials();
    Step(10);
    EXPECT_FALSE(m_tutorial.IsAnyTutorialRunning());
    EXPECT_TRUE(TutorialData()->IsTutoDone(56000));
    EXPECT_TRUE(TutorialData()->IsTutoDone(56100));
    EXPECT_TRUE(CTutorialMgr::IsGameSaveAllowed());
    // 56100 was started first, so this order can only come from the ids.
    EXPECT_EQ(m_finished, (std::vector<int>{56000, 56100})) << "in id order";
    // The popup of the cancelled chain leaves without moving anything on.
    m_scene->PopToRootLayer();
    Step(10);
    EXPECT_FALSE(m_tutorial.IsAnyTutorialRunning());
}

TEST_F(TutorialMgrTest, AChainThatNamesAMissingActionIsCancelled)
{
    m_tutorial.InitTutorial(56100, false);
    // Unlike 0, an id that no action has is an error in the chain, and the tutorial must not stay
    // stuck on it.
    m_tutorial.GoToTutorialAction(56100, 4242);
    EXPECT_FALSE(m_tutorial.IsTutorialRunning(56100));
    EXPECT_TRUE(m_tutorial.IsSaveAllowed()) << "the save lock is not left behind";
}
} // namespace
