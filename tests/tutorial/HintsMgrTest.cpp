// The hints manager tick by tick: the 300-second gate, hints armed for their time, the queue
// shown one at a time (raised for a screen to open), hints never tracked, a running tutorial that holds everything back, and a
// building tutorial hint dropped once its tutorial is done.
#include "TutorialFixture.h"

#include "content/GuideDefs.h"
#include "data/HintData.h"
#include "logic/HintsMgr.h"
#include "logic/TutorialMgr.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tutorialtest;

namespace
{
// The ids of the hints the manager raised as shown.
struct SShown
{
    // A null definition is recorded as -1, so it shows up as a wrong id in the comparison instead
    // of crashing the test.
    void On(const CGameObjectDef* def) { ids.push_back(def != nullptr ? def->GetID() : -1); }
    std::vector<int> ids;
};

// Runs the hints manager beside a tutorial manager, since a running tutorial holds hints back.
// They end in the reverse order of their start.
class HintsMgrTest : public TutorialTest
{
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        m_tutorial.Init(CGameObject::TInitInfoBase(nullptr, TutorialData()));
        m_hints.Init(CGameObject::TInitInfoBase(nullptr, HintsData()));
    }
    void TearDown() override
    {
        m_hints.End();
        m_tutorial.End();
        TutorialTest::TearDown();
    }
    // Game seconds: one tick and one second of frame time each, the commands answered.
    void Seconds(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // The clock moves before the tick that reads it, and the commands come last, so those
            // issued in a second are answered within it.
            Advance(1);
            m_hints.Tick();
            m_hints.Update(1.0f);
            m_commands.Update();
        }
    }
    std::vector<int> Queued() const
    {
        std::vector<int> ids;
        for (const CHintData* hint : m_hints.GetHintsToShow())
            ids.push_back(hint->GetDefID());
        return ids;
    }

    CTutorialMgr m_tutorial;
    CHintsMgr m_hints;
};

TEST_F(HintsMgrTest, QueuedHintsWaitForTheGateAndAreShown300SecondsApart)
{
    ASSERT_NE(StartScreen(), nullptr);
    // Past the 10 s the two hints must hold, but far inside the first 300 s.
    Seconds(15);
    EXPECT_EQ(Queued(), (std::vector<int>{8201, 8202})) << "armed for more than their 10 s";
    EXPECT_EQ(HintsData()->GetActiveHintData(8203), nullptr) << "a hint with time 0 is never tracked";
    EXPECT_FALSE(m_hints.ShowHint()) << "nothing in the first 300 s";

    // 15 + 290 makes 305 s, just past the gate.
    Seconds(290);
    ASSERT_TRUE(m_hints.CanShowHint());
    SShown shown;
    TVexaEvent<const CGameObjectDef>::TLink link;
    link.Link(m_hints.hintShown, &shown, &SShown::On);
    CSceneLayer* before = m_scene->GetCurrentLayer();
    ASSERT_TRUE(m_hints.ShowHint());
    // Gives a screen time to open, so the layer check below would notice one.
    Step(5);
    EXPECT_EQ(shown.ids, std::vector<int>{8201}) << "the lowest queued id, raised once";
    EXPECT_EQ(Queued(), std::vector<int>{8202});
    EXPECT_EQ(m_scene->GetCurrentLayer(), before) << "the manager opens no screen itself";
    EXPECT_FALSE(m_hints.ShowHint()) << "the gate closed with the hint shown";

    // 299 s after the hint was shown is one short; the two seconds below make it 301.
    Seconds(299);
    EXPECT_FALSE(m_hints.CanShowHint());
    Seconds(2);
    ASSERT_FALSE(Queued().empty());
    // Taken from the queue instead of assuming 8202, because hints are evaluated all the while and
    // the queue may have changed.
    const int next = Queued().front();
    EXPECT_TRUE(m_hints.ShowHint()) << "the next one 300 s later";
    EXPECT_EQ(shown.ids, (std::vector<int>{8201, next}));
}

TEST_F(HintsMgrTest, ARunningTutorialHoldsEvaluationAndDisplayBackButGrowthStillCounts)
{
    // Opens the gate first, so that the tutorial alone can be what holds the hints back.
    Seconds(305);
    ASSERT_TRUE(m_hints.CanShowHint());
    m_tutorial.InitTutorial(56100, false);
    EXPECT_FALSE(m_hints.CanShowHint()) << "nothing is shown while a tutorial runs";
    EXPECT_FALSE(m_hints.ShowHint());
    m_mgr->GetGameWorldData()->GetPlayerData()->GetStats().lostMatches += 1;
    Seconds(20);
    EXPECT_EQ(HintsData()->GetActiveHintData(8204), nullptr) << "nothing is evaluated";

    m_tutorial.CancelTutorial(56100);
    EXPECT_TRUE(m_hints.CanShowHint());
    // The first check after the tutorial compares with the defeats known before it, finds one more
    // and arms the hint. The check a second later finds no further one.
    Seconds(1);
    EXPECT_NE(HintsData()->GetActiveHintData(8204), nullptr) << "the defeat during the tutorial still counts";
    Seconds(1);
    EXPECT_FALSE(HintsData()->GetActiveHintData(8204)->IsActive()) << "no new defeat: the hint is disarmed";
}

TEST_F(HintsMgrTest, ACompletedHintLeavesTheQueueAndTheChecks)
{
    Seconds(15);
    ASSERT_EQ(Queued().size(), 2u);
    // Changes the hint directly, without showing it, while it waits in the queue.
    m_hints.ModifyHint(HintsData()->GetActiveHintData(8201), 2);
    EXPECT_EQ(Queued(), std::vector<int>{8202});
    for (const CHintDef* def : m_hints.GetHintsToCheck())
        EXPECT_NE(def->GetID(), 8201);
    // Three times the 10 s that were needed to queue it, so a hint still being checked would be
    // back by now.
    Seconds(30);
    EXPECT_EQ(HintsData()->GetActiveHintData(8201), nullptr) << "never tracked again";
}

TEST_F(HintsMgrTest, ABuildingTutorialHintHoldsUntilTheTutorialIsDoneAndIsThenDropped)
{
    ASSERT_NE(City()->AddNewBuilding(7012, 1005, false), nullptr);
    Seconds(1);
    EXPECT_NE(HintsData()->GetActiveHintData(8206), nullptr) << "the lab stands and its tutorial is not done";
    // Marked done in the data without ever running, so the hint has to notice it at its own next
    // check.
    TutorialData()->AddTutoDone(56100);
    Seconds(2);
    for (const CHintDef* def : m_hints.GetHintsToCheck())
        EXPECT_NE(def->GetID(), 8206) << "dropped from the checks";
    // Leaving the checks does not delete the hint's data: the entry is still found, only no longer
    // active.
    EXPECT_FALSE(HintsData()->GetActiveHintData(8206)->IsActive());
}
} // namespace
