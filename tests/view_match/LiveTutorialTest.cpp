// The live match screen's tutorial: which stage and step a match starts in by the player's
// tutorial record, and a step that holds the match, shows its part of the screen and lets the
// match go once the tutorial has ended; and what a running tutorial and the record change in the
// match itself (its first clash, its goals, its injuries).
#include "LiveMatchFixture.h"

#include "ScriptedEvent.h"

#include "data/TutorialMgrData.h"
#include "logic/TutorialMgr.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"

#include <fstream>
#include <sstream>

namespace
{
// The shipped tutorial table with the live screen's steps added.
std::string TutorialTable()
{
    std::ifstream file(std::string(KESTROVA_SOURCE_DIR) +
                       "/assets/common/content/design/TutorialActions.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string table = text.str();
    const std::size_t end = table.rfind(']');
    std::string rows;
    for (int id : {56100, 56101, 56113, 56118, 56189, 56191})
        rows += ",\n  {\"ID\": " + std::to_string(id) + ", \"label\": \"tuto_match_" + std::to_string(id) +
                "\", \"type\": 0, \"title\": \"##IDS_TUTO_DONE##\", \"text\": \"##IDS_TUTO_DONE_TEXT##\"}";
    return table.substr(0, end) + rows + "\n]";
}

class LiveTutorialTest : public LiveMatchTest
{
protected:
    LiveTutorialTest() { m_tutorialTable = TutorialTable(); }
    static CTutorialMgrData* Record() { return CTutorialMgr::GetInstance()->GetTutorialMgrData(); }
};

struct SetupCase
{
    const char* name;
    bool guided;
    bool skipTutorialDone;
    bool lastTutorialDone;
    int stage;
    int pending;
    bool bottomShown;
    bool skipShown;
    bool bottomAllowed;
    bool skipAllowed;
    Match::EMatchType type;
};

class LiveTutorialSetup : public LiveTutorialTest, public ::testing::WithParamInterface<SetupCase>
{
};

TEST_P(LiveTutorialSetup, TheRecordChoosesTheStageAndWhatTheScreenShows)
{
    const SetupCase& c = GetParam();
    CTutorialMgr::GetInstance()->SetMatchTutorialActive(c.guided);
    if (c.skipTutorialDone)
        Record()->AddTutoDone(56118);
    if (c.lastTutorialDone)
        Record()->AddTutoDone(56189);
    CMatchMainLayer* layer = Started();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetTutorialStage(), c.stage);
    EXPECT_EQ(layer->GetPendingTutorialStep(), c.pending);
    EXPECT_EQ(layer->IsBottomPanelShown(), c.bottomShown);
    EXPECT_EQ(layer->IsSkipButtonShown(), c.skipShown);
    EXPECT_EQ(layer->IsBottomPanelAllowed(), c.bottomAllowed);
    EXPECT_EQ(layer->IsSkipButtonAllowed(), c.skipAllowed);
    EXPECT_EQ(Match()->GetMatchType(), c.type) << "a tutorial stage starts the match as watched";
    if (c.guided)
    {
        EXPECT_EQ(layer->GetMember("bottomPanel")->getTag(), CMatchMainLayer::kTagBottomPanel);
        EXPECT_EQ(layer->GetMember("changeBtnNode")->getTag(), CMatchMainLayer::kTagChangeButton);
        EXPECT_EQ(layer->GetMember("skipBtn")->getTag(), CMatchMainLayer::kTagSkipButton);
    }
    CTutorialMgr::GetInstance()->SetMatchTutorialActive(false);
}

INSTANTIATE_TEST_SUITE_P(Records, LiveTutorialSetup,
                         ::testing::Values(SetupCase{"GuidedMatch", true, false, false, 0, 2, false, false,
                                                     false, false, Match::eMatchWatched},
                                           SetupCase{"SkipNotLearnt", false, false, false, 0, 4, false, false,
                                                     false, false, Match::eMatchWatched},
                                           SetupCase{"AllLearnt", false, true, true, 8, 8, true, true, true,
                                                     true, Match::eMatchSimulated},
                                           SetupCase{"LastStepLeft", false, true, false, 0, 6, true, false,
                                                     true, false, Match::eMatchWatched}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveTutorialTest, TheSkipStepHoldsTheMatchShowsThePanelAndResumesWhenTheTutorialEnds)
{
    ASSERT_NE(Prepare(), nullptr);
    CMatchMainLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->GetPendingTutorialStep(), 4);
    // A notice of the match (category 5), listed, before the kick-off's own events.
    CScriptedEvent::TScript script;
    script.defId = 4004;
    std::unique_ptr<CScriptedEvent> notice = CScriptedEvent::Make(*Match(), script);
    ASSERT_NE(notice, nullptr);
    notice->SetRelevant(true);
    const int held = Match()->GetPauseCounter();
    Match()->GetEvents().eOnMatchEvent(notice.get());
    EXPECT_EQ(Match()->GetPauseCounter(), held + 1) << "the step holds the match";
    Seconds(CMatchMainLayer::kTutorialStepDelay + 0.1f);
    EXPECT_EQ(layer->GetTutorialStage(), 4);
    EXPECT_EQ(layer->GetPendingTutorialStep(), -1);
    EXPECT_TRUE(layer->IsBottomPanelAllowed());
    EXPECT_TRUE(layer->IsBottomPanelShown());
    ASSERT_TRUE(CTutorialMgr::GetInstance()->IsTutorialRunning(56118));
    Seconds(CMatchMainLayer::kStartDelay);
    ASSERT_TRUE(layer->IsUpdating());
    EXPECT_EQ(layer->GetTutorialStage(), 4) << "the screen waits while the tutorial runs";
    CTutorialMgr::GetInstance()->CancelTutorial(56118);
    Frame();
    EXPECT_EQ(layer->GetTutorialStage(), CMatchMainLayer::kTutorialStageNone);
    EXPECT_EQ(layer->GetPendingTutorialStep(), 6);
    // Board animations may still hold the match a moment; the step's own hold is given back.
    for (int i = 0; i < 1200 && Match()->GetPauseCounter() > held; ++i)
        Frame();
    EXPECT_EQ(Match()->GetPauseCounter(), held) << "the match runs again";
    layer->GetEventList()->Clear();
}

// While a tutorial runs the player's first match is kind: the rival gets no card clash before the
// player's first, no event in play scores before it, and the rival scores in play only behind.
TEST_F(LiveTutorialTest, AGuidedMatchGivesThePlayerTheFirstClashAndNoGoalInPlayBeforeIt)
{
    ASSERT_EQ(CTutorialMgr::GetInstance()->InitTutorial(56100, false), 56100);
    ASSERT_TRUE(CMatch::IsTutorialRunning());
    int rivalGoals = 0;
    // Matches in a row against a stronger rival.
    for (int n = 0; n < 12; ++n)
    {
        CMatch* match = m_setup->NewMatch(m_setup->Team(7901), m_setup->Team(7906));
        ASSERT_NE(match, nullptr);
        match->StartMatch(Match::eMatchWatched);
        ASSERT_TRUE(testsupport::MatchSetup::PlayToEnd(*match, false));
        bool clashShown = false;
        int home = 0;
        int rival = 0;
        for (const CMatchEvent* event : match->GetSummary().events)
        {
            const bool homeAttacks = match->IsHome(event->GetAttackingTeam());
            if (!clashShown && event->IsCardClash())
            {
                EXPECT_TRUE(homeAttacks) << "the first clash is the player's, match " << n;
            }
            const bool goal = event->GetResult().type == Match::eResGoal;
            if (goal && !event->IsCardClash())
            {
                EXPECT_TRUE(clashShown) << "a goal in play at " << event->GetTime().minute << ", match " << n;
                if (!homeAttacks)
                {
                    EXPECT_GT(home, rival) << "a rival goal in play at " << event->GetTime().minute << ", match " << n;
                }
            }
            if (goal)
                ++(homeAttacks ? home : rival);
            clashShown = clashShown || event->IsCardClash();
        }
        EXPECT_TRUE(clashShown);
        rivalGoals += rival;
    }
    EXPECT_GT(rivalGoals, 0) << "the rival scored somewhere";
    CTutorialMgr::GetInstance()->CancelTutorial(56100);
}

// Until the tutorial's injury step is done, every injury of a new player's match hurts his own
// player in slot 1.
TEST_F(LiveTutorialTest, BeforeTheInjuryStepEveryInjuryHurtsTheHomePlayerInSlotOne)
{
    ASSERT_FALSE(Record()->IsTutoDone(56106));
    ASSERT_TRUE(CMatch::IsNewToInjuries());
    int injuries = 0;
    // Injuries are rare: matches in a row until some came.
    for (int n = 0; n < 40 && injuries < 3; ++n)
    {
        CMatch* match = m_setup->NewMatch();
        ASSERT_NE(match, nullptr);
        const CTeamPlayer* slotOne = match->GetHomeTeam().GetTeamPlayer(1);
        match->StartMatch(Match::eMatchSimulated);
        ASSERT_TRUE(testsupport::MatchSetup::PlayToEnd(*match, true));
        for (const CMatchEvent* event : match->GetSummary().events)
        {
            if (event->GetCategory() != Match::eCatInjury)
                continue;
            ++injuries;
            EXPECT_TRUE(match->IsHome(event->GetAttackingTeam()));
            EXPECT_EQ(event->GetMainPlayerA(), slotOne);
        }
    }
    EXPECT_GT(injuries, 0);
}
} // namespace
