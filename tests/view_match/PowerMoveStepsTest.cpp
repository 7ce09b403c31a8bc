// The power-move steps row: its icons in display order (right to left for the rival) and its
// lines for one to three steps, the marks of the steps as the power move plays them, the
// closing marks, and the links cut when the row ends. And the in-match picker over a power-move
// step: one timer per step (mirrored for the rival), the steps already chosen marked, the
// first open step's timer counting, the pick going to the power move, the timer's perk
// animation for a card of the step's kind, and the timer held behind a critical popup; and the
// guided clash held only while its tutorial runs.
#include "MatchScreenFixture.h"

#include "support/MatchSetup.h"

#include "content/MatchEventDefs.h"
#include "logic/match/Match.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchPowerMove.h"
#include "logic/TeamPlayer.h"
#include "logic/TutorialMgr.h"
#include "logic/match/MatchTeam.h"
#include "server/GameService.h"
#include "view/gui/GameScene.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/gui/LayoutNodes.h"
#include "view/screens/cards/MatchCardsLayer.h"
#include "view/screens/match/MatchEventTimers.h"
#include "view/screens/match/PlayerCardsPopup.h"
#include "view/screens/match/PowerMoveWidgets.h"

#include "kengine/Sprite.h"

#include <cjson/cJSON.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class PowerMoveStepsTest : public MatchScreenTest
{
protected:
    void SetUp() override
    {
        MatchScreenTest::SetUp();
        m_setup = std::make_unique<testsupport::MatchSetup>();
        m_match = m_setup->NewMatch();
        ASSERT_NE(m_match, nullptr);
    }
    void TearDown() override
    {
        m_screen.Stop();
        if (CPlayerCardsPopup::GetSelectionResult().IsPending())
            CPlayerCardsPopup::GetSelectionResult().Resolve(false, -1);
        m_setup.reset();
        MatchScreenTest::TearDown();
    }
    // A power move of the team played whole, each step a pass (event type 40).
    CMatchPowerMove* Move(bool local, int steps)
    {
        std::string json = R"({"ID": 4690, "steps": [)";
        for (int i = 0; i < steps; ++i)
            json += i == 0 ? "[40]" : ", [40]";
        json += "]}";
        CMatchPowerMove* move = m_setup->PowerMove(json.c_str(), local);
        EXPECT_NE(move, nullptr);
        return move;
    }
    CPowerMoveSteps* Row(CMatchPowerMove* move)
    {
        return Widget<CPowerMoveSteps>(CPowerMoveSteps::TStepsInitInfo(move));
    }
    static bool Shown(CPowerMoveSteps* row, CPowerMoveSteps::ELine line) { return row->GetLine(line)->isVisible(); }
    // Plays the next step: the local side's first candidate when it chooses, then resolves.
    static bool PlayStep(CMatchPowerMove* move)
    {
        CMatchEvent* event = move->BeginComboStep();
        if (event == nullptr)
            return false;
        if (move->GetState() == CMatchPowerMove::eStateStepShown && !event->GetCardClashCandidates().empty())
            move->SelectStepCandidate(event->GetCardClashCandidates().front());
        return move->ResolveComboStep();
    }

    std::unique_ptr<testsupport::MatchSetup> m_setup;
    CMatch* m_match = nullptr;
};

struct LayoutCase
{
    const char* name;
    bool local;
    int steps;
    // Layout icon index (0 = "iconEventoSJ1CCB") of each step, in step order.
    std::vector<int> icons;
    bool blueA;
    bool blueB;
};

class StepsLayoutTest : public PowerMoveStepsTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(StepsLayoutTest, IconsFollowTheStepsInTheSidesReadingOrder)
{
    const LayoutCase& c = GetParam();
    CMatchPowerMove* move = Move(c.local, c.steps);
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move->GetNumSteps(), c.steps);
    CPowerMoveSteps* row = Row(move);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetIcons().size(), c.icons.size());
    for (std::size_t i = 0; i < c.icons.size(); ++i)
    {
        EXPECT_EQ(row->GetIcons()[i], row->GetLayoutIcon(c.icons[i])) << "step " << i;
        EXPECT_EQ(row->GetIcons()[i]->GetState(), CPowerMoveStepIcon::eStateUnknown);
    }
    EXPECT_EQ(Shown(row, CPowerMoveSteps::eBlueA), c.blueA);
    EXPECT_EQ(Shown(row, CPowerMoveSteps::eBlueB), c.blueB);
    EXPECT_FALSE(Shown(row, CPowerMoveSteps::eGreenA));
    EXPECT_FALSE(Shown(row, CPowerMoveSteps::eGreenB));
    EXPECT_EQ(row->GetCurrentAnimation(), "superJugada" + std::to_string(c.steps) + "Evento");
    const kengine::Color3B green = c.local ? kengine::Color3B(255, 255, 255) : kengine::Color3B(255, 0, 0);
    EXPECT_EQ(dynamic_cast<kengine::RGBAProtocol*>(row->GetLine(CPowerMoveSteps::eGreenA))->getColor(), green);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StepsLayoutTest,
    ::testing::Values(LayoutCase{"LocalOne", true, 1, {0}, false, false},
                      LayoutCase{"LocalTwo", true, 2, {0, 1}, true, false},
                      LayoutCase{"LocalThree", true, 3, {0, 1, 2}, true, true},
                      LayoutCase{"RivalOne", false, 1, {0}, false, false},
                      LayoutCase{"RivalTwo", false, 2, {1, 0}, true, false},
                      LayoutCase{"RivalThree", false, 3, {2, 1, 0}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerMoveStepsTest, ALocalMoveMarksEachWonStepGreenAndClosesWithTheFinalMarks)
{
    CMatchPowerMove* move = Move(true, 3);
    ASSERT_NE(move, nullptr);
    CPowerMoveSteps* row = Row(move);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(PlayStep(move)) << "the home side wins a pass it attacks";
    EXPECT_EQ(row->GetIcons()[0]->GetState(), CPowerMoveStepIcon::eStateWon);
    EXPECT_TRUE(Shown(row, CPowerMoveSteps::eGreenA));
    EXPECT_FALSE(Shown(row, CPowerMoveSteps::eBlueA));
    ASSERT_TRUE(PlayStep(move));
    EXPECT_EQ(row->GetIcons()[1]->GetState(), CPowerMoveStepIcon::eStateWon);
    EXPECT_TRUE(Shown(row, CPowerMoveSteps::eGreenB));
    ASSERT_TRUE(PlayStep(move));
    ASSERT_EQ(move->GetState(), CMatchPowerMove::eStateOver);
    for (CPowerMoveStepIcon* icon : row->GetIcons())
        EXPECT_EQ(icon->GetState(), CPowerMoveStepIcon::eStateFinalWon);
    for (auto line : {CPowerMoveSteps::eBlueA, CPowerMoveSteps::eBlueB, CPowerMoveSteps::eGreenA,
                      CPowerMoveSteps::eGreenB})
        EXPECT_FALSE(Shown(row, line));
}

TEST_F(PowerMoveStepsTest, ARivalMoveLostAtItsFirstStepShowsOnlyThatStepOnTheRight)
{
    CMatchPowerMove* move = Move(false, 3);
    ASSERT_NE(move, nullptr);
    CPowerMoveSteps* row = Row(move);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(PlayStep(move)) << "the home side wins the tie of a pass without clash rules";
    ASSERT_EQ(move->GetState(), CMatchPowerMove::eStateOver);
    // The row is shown again for the one step reached, still read from the right.
    ASSERT_EQ(row->GetIcons().size(), 1u);
    EXPECT_EQ(row->GetIcons()[0], row->GetLayoutIcon(2));
    EXPECT_EQ(row->GetIcons()[0]->GetState(), CPowerMoveStepIcon::eStateFinalWon)
        << "a rival's lost step closes with the mark of a step won by the player";
    EXPECT_EQ(row->GetCurrentAnimation(), "superJugada1Evento");
}

TEST_F(PowerMoveStepsTest, AnEndedRowNoLongerFollowsItsPowerMove)
{
    CMatchPowerMove* move = Move(true, 2);
    ASSERT_NE(move, nullptr);
    CPowerMoveSteps* row = Row(move);
    ASSERT_NE(row, nullptr);
    CPowerMoveStepIcon* first = row->GetLayoutIcon(0);
    row->End();
    ASSERT_TRUE(PlayStep(move));
    EXPECT_EQ(first->GetState(), CPowerMoveStepIcon::eStateUnknown);
    EXPECT_FALSE(Shown(row, CPowerMoveSteps::eGreenA));
}

// --- The picker over a power-move step ---

struct PickerCase
{
    const char* name;
    // 0 a plain clash; otherwise the power move's steps.
    int steps;
    bool local;
    // Steps whose player is chosen before the picker opens.
    int chosen;
    // Index in the timer row of the timer that counts.
    int current;
    // The timer of the chosen step (-1 none) and its solved colour.
    int solved;
    kengine::Color3B solvedColour;
};

class PickerTimersTest : public PowerMoveStepsTest, public ::testing::WithParamInterface<PickerCase>
{
protected:
    CPlayerCardsPopup* Open(CMatchPowerMove* move, CMatchEvent* event)
    {
        CPlayerCardsPopup::TPopupInitInfo info;
        info.powerMove = move;
        info.event = event;
        CVexaLatentResult* result = CPlayerCardsPopup::OpenForSelection(info);
        EXPECT_EQ(result, &CPlayerCardsPopup::GetSelectionResult());
        Clock(30);
        return m_scene->GetLayerStack().empty()
                   ? nullptr
                   : dynamic_cast<CPlayerCardsPopup*>(m_scene->GetLayerStack().front());
    }
};

TEST_P(PickerTimersTest, OneTimerPerStepAndTheFirstOpenStepCounts)
{
    const PickerCase& c = GetParam();
    CMatchPowerMove* move = nullptr;
    CMatchEvent* event = nullptr;
    if (c.steps > 0)
    {
        move = Move(c.local, c.steps);
        ASSERT_NE(move, nullptr);
        event = move->BeginComboStep();
        ASSERT_NE(event, nullptr);
        // The chosen steps: each but the last is also played (the home side wins its passes).
        for (int i = 0; i < c.chosen; ++i)
        {
            ASSERT_FALSE(event->GetCardClashCandidates().empty());
            move->SelectStepCandidate(event->GetCardClashCandidates().front());
            if (i + 1 < c.chosen)
            {
                ASSERT_TRUE(move->ResolveComboStep());
                event = move->BeginComboStep();
                ASSERT_NE(event, nullptr);
            }
        }
    }
    else
    {
        move = Move(true, 1);
        event = move->BeginComboStep();
        ASSERT_NE(event, nullptr);
        move = nullptr;
    }
    CPlayerCardsPopup* popup = Open(move, event);
    ASSERT_NE(popup, nullptr);
    CMatchEventTimers* row = popup->GetTimers();
    ASSERT_NE(popup->GetCurrentTimer(), nullptr);
    EXPECT_EQ(popup->GetCurrentTimer(), row->GetTimer(c.current));
    EXPECT_TRUE(popup->GetCurrentTimer()->IsRunning());
    EXPECT_FLOAT_EQ(popup->GetCurrentTimer()->GetTotal(), CPlayerCardsPopup::kDecisionTime);
    EXPECT_EQ(row->GetFieldNode()->isVisible(), c.steps > 0) << "the pitch shows only for a power move";
    if (c.steps > 0)
    {
        EXPECT_EQ(popup->GetCurrentDef(), move->GetSteps()[static_cast<std::size_t>(c.chosen)].eventDef);
    }
    if (c.solved >= 0)
    {
        EXPECT_EQ(row->GetTimer(c.solved)->GetTint()->getColor(), c.solvedColour);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PickerTimersTest,
    ::testing::Values(PickerCase{"PlainClash", 0, true, 0, 0, -1, {}},
                      PickerCase{"LocalOneStep", 1, true, 0, 0, -1, {}},
                      PickerCase{"LocalSecondOfTwo", 2, true, 1, 1, 0, {100, 160, 39}},
                      PickerCase{"LocalThirdOfThree", 3, true, 2, 2, 1, {100, 160, 39}},
                      PickerCase{"RivalOneStep", 1, false, 0, 0, -1, {}},
                      PickerCase{"RivalSecondOfThree", 3, false, 1, 1, 2, {180, 40, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickerTimersTest, TheLaterStepsTimersStartUnknown)
{
    CMatchPowerMove* move = Move(true, 3);
    ASSERT_NE(move, nullptr);
    CMatchEvent* event = move->BeginComboStep();
    ASSERT_NE(event, nullptr);
    CPlayerCardsPopup* popup = Open(move, event);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetTimers()->GetTimer(0)->IsUnknown());
    EXPECT_TRUE(popup->GetTimers()->GetTimer(1)->IsUnknown());
    EXPECT_TRUE(popup->GetTimers()->GetTimer(2)->IsUnknown());
}

TEST_F(PickerTimersTest, APickedCardIsThePowerMovesChoiceForTheStep)
{
    CMatchPowerMove* move = Move(true, 2);
    ASSERT_NE(move, nullptr);
    CMatchEvent* event = move->BeginComboStep();
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(move->GetState(), CMatchPowerMove::eStateStepShown);
    CPlayerCardsPopup* popup = Open(move, event);
    ASSERT_NE(popup, nullptr);
    CCardFlowCard* view = popup->GetCardFlow()->GetList()->GetSelectedCard();
    ASSERT_NE(view, nullptr);
    popup->OnCardPickup(view);
    Clock(30);
    ASSERT_TRUE(CPlayerCardsPopup::GetSelectionResult().IsSucceeded());
    EXPECT_EQ(move->GetState(), CMatchPowerMove::eStateStepResolving);
    EXPECT_EQ(static_cast<CCard*>(move->GetSteps()[0].chosen), CPlayerCardsPopup::GetSelectionResult().GetResult());
}
// A pass for which the home side fields two cards whose perk is the pass's own kind: scrolling
// onto one plays the timer's perk animation once, off it stops it, back onto one plays it again.
TEST_F(PickerTimersTest, ACardWithThePerkOfTheStepsKindPlaysTheTimersPerkAnimation)
{
    CTeamData* home = m_setup->Team(7901);
    ASSERT_NE(home, nullptr);
    home->LineUpCard(m_setup->Card(3023), 7, false);
    home->LineUpCard(m_setup->Card(3024), 9, false);
    m_match = m_setup->NewMatch(home, m_setup->Team(7902));
    ASSERT_NE(m_match, nullptr);
    CMatchPowerMove* move = m_setup->PowerMove(R"({"ID": 4691, "steps": [[1]]})", true);
    ASSERT_NE(move, nullptr);
    CMatchEvent* event = move->BeginComboStep();
    ASSERT_NE(event, nullptr);
    CPlayerCardsPopup* popup = Open(move, event);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetCurrentDef(), nullptr);
    // The candidates by their perk: of the step's kind or not.
    std::vector<int> perked;
    std::vector<int> plain;
    for (const CTeamPlayer* player : event->GetCardClashCandidates())
        (player->GetCardData()->GetPerkType() == popup->GetCurrentDef()->GetType() ? perked : plain)
            .push_back(player->GetCardDef()->GetID());
    ASSERT_FALSE(perked.empty());
    ASSERT_FALSE(plain.empty());
    CCardFlow* carousel = popup->GetCardFlow();
    CMatchEventTimer* timer = popup->GetCurrentTimer();
    ASSERT_NE(timer, nullptr);
    const auto select = [&](int defId)
    {
        carousel->SelectCardFromID(defId, 0.0f);
        Clock(2);
        return carousel->GetList()->GetSelectedCard();
    };
    ASSERT_NE(select(plain.front()), nullptr);
    EXPECT_FALSE(popup->IsPerkShown());
    CCardFlowCard* view = select(perked.front());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(popup->IsPerkShown());
    EXPECT_EQ(timer->GetCurrentAnimation(), "perks");
    EXPECT_EQ(view->GetCurrentAnimation(), "perksAnim");
    select(plain.front());
    EXPECT_FALSE(popup->IsPerkShown());
    EXPECT_NE(timer->GetCurrentAnimation(), "perks");
    select(perked.back());
    EXPECT_TRUE(popup->IsPerkShown());
    EXPECT_EQ(timer->GetCurrentAnimation(), "perks");
}

// The picker under a game service, which outlives the screens the tear-down ends.
class CriticalPopupPickerTest : public PickerTimersTest
{
protected:
    CGameService m_service;
};

// While the game service shows a critical popup the decision timer stands still, and it runs on
// once the popup is gone.
TEST_F(CriticalPopupPickerTest, HoldsTheDecisionTimer)
{
    CGameService& service = m_service;
    CMatchPowerMove* move = Move(true, 1);
    ASSERT_NE(move, nullptr);
    CMatchEvent* event = move->BeginComboStep();
    ASSERT_NE(event, nullptr);
    CPlayerCardsPopup* popup = Open(nullptr, event);
    ASSERT_NE(popup, nullptr);
    CMatchEventTimer* timer = popup->GetCurrentTimer();
    ASSERT_NE(timer, nullptr);
    ASSERT_FALSE(timer->IsPaused());
    service.ChangePopupScope(CGameService::ePopupScopeConnectionLost);
    EXPECT_TRUE(timer->IsPaused());
    const float remaining = timer->GetRemaining();
    ClockSeconds(20.0f);
    EXPECT_FLOAT_EQ(timer->GetRemaining(), remaining);
    EXPECT_TRUE(CPlayerCardsPopup::GetSelectionResult().IsPending()) << "no time ran out behind the popup";
    service.ChangePopupScope(CGameService::ePopupScopeNone);
    EXPECT_FALSE(timer->IsPaused());
    ClockSeconds(1.0f);
    EXPECT_LT(timer->GetRemaining(), remaining);
}

struct STutorialCase
{
    const char* name;
    // The guided clash's tutorial is already running when the popup asks for it.
    bool running;
};

class TutorialPickerTest : public PowerMoveStepsTest, public ::testing::WithParamInterface<STutorialCase>
{
};

// The guided clash gives 30 s and holds the choice while its tutorial runs: from 1.5 s until the
// tutorial ends when it runs, not at all when it cannot start (already done or not in the tables).
TEST_P(TutorialPickerTest, HoldsTheChoiceOnlyWhileItsTutorialRuns)
{
    CTutorialMgr tutorials;
    ASSERT_TRUE(tutorials.Init(CGameObject::TInitInfoBase(nullptr, nullptr)));
    if (GetParam().running)
        tutorials.InitAction(CPlayerCardsPopup::kTutorialId, CMatchCardsLayer::kBlockingTutorialAction);
    ASSERT_EQ(tutorials.IsTutorialRunning(CPlayerCardsPopup::kTutorialId), GetParam().running);
    CMatchPowerMove* move = Move(true, 1);
    ASSERT_NE(move, nullptr);
    CMatchEvent* event = move->BeginComboStep();
    ASSERT_NE(event, nullptr);
    CPlayerCardsPopup::TPopupInitInfo info;
    info.event = event;
    info.tutorial = true;
    ASSERT_EQ(CPlayerCardsPopup::OpenForSelection(info), &CPlayerCardsPopup::GetSelectionResult());
    Clock(30);
    auto* popup = m_scene->GetLayerStack().empty()
                      ? nullptr
                      : dynamic_cast<CPlayerCardsPopup*>(m_scene->GetLayerStack().front());
    ASSERT_NE(popup, nullptr);
    CMatchEventTimer* timer = popup->GetCurrentTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->GetTotal(), CPlayerCardsPopup::kTutorialDecisionTime);
    EXPECT_FALSE(popup->GetCardFlow()->IsEnabled()) << "the guided clash waits for its tutorial";
    ClockSeconds(1.5f);
    EXPECT_EQ(timer->IsPaused(), GetParam().running);
    EXPECT_EQ(popup->GetCardFlow()->IsEnabled(), !GetParam().running);
    if (GetParam().running)
    {
        ClockSeconds(40.0f);
        EXPECT_TRUE(CPlayerCardsPopup::GetSelectionResult().IsPending()) << "no time runs out while it is held";
        tutorials.CancelTutorial(CPlayerCardsPopup::kTutorialId);
        Clock(2);
    }
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_FALSE(timer->IsPaused());
    EXPECT_TRUE(popup->GetCardFlow()->IsEnabled());
    EXPECT_EQ(popup->GetPickupHint()->GetCurrentAnimation(), "anim");
    tutorials.End();
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TutorialPickerTest,
                         ::testing::Values(STutorialCase{"CannotStart", false}, STutorialCase{"Running", true}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
