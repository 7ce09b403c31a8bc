// The strategy and formation popup and its rows: what each mode lists and shows, the strategy
// row's bars and the strategies it prevails over, the selected row's mark, and a touched row
// changing the player's team or the event's team through its command and closing the popup
// only when the change succeeded.
#include "TeamScreenFixture.h"

#include "logic/commands/GameCmdEventTeam.h"
#include "view/gui/BarGraph.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/match/MiniFieldComp.h"
#include "view/screens/team/StrategyFormationPopup.h"
#include "view/screens/team/TeamSlots.h"

#include "support/FatalSpy.h"

#include "kengine/ProgressTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Opens the strategy and formation popup in either mode on a prepared team and checks its rows,
// their marks and what a touch changes. A touched row runs a command on the player's team or, when
// the popup was opened for an event, on that event's team; success closes the popup with a sound,
// and a refusal leaves it open. Rows are found through the popup's scroll list, by position for
// formations and by definition id for strategies. A last test runs the event commands without the
// popup.
class StrategyFormationPopupTest : public TeamScreenTest
{
protected:
    // Both modes share one popup class and differ in the opening call. Tests that make the popup
    // close check Top afterwards and do not use the returned pointer again.
    CStrategyFormationPopup* Open(bool formations, const std::string& eventId = "")
    {
        CStrategyFormationPopup* popup = formations ? CStrategyFormationPopup::OpenFormationPopup(eventId)
                                                    : CStrategyFormationPopup::OpenStrategyPopup(eventId);
        Step(30);
        return popup;
    }
    // An element of another row type stays in the vector as null instead of being dropped, so the
    // size is the full number of elements and the positions match the list. A popup without a list
    // gives an empty vector.
    template <class Row> static std::vector<Row*> RowsOf(CStrategyFormationPopup* popup)
    {
        std::vector<Row*> rows;
        CScrollList* list = popup->GetList() != nullptr ? popup->GetList()->GetScrollList() : nullptr;
        for (int i = 0; list != nullptr && i < list->GetNumElements(); ++i)
            rows.push_back(dynamic_cast<Row*>(list->GetElement(i)));
        return rows;
    }
    // Searches by definition id, so the strategy tests do not depend on the row order. The result
    // is null when no row has that id.
    CStrategySlot* StrategyRow(CStrategyFormationPopup* popup, int strategyId)
    {
        for (CStrategySlot* row : RowsOf<CStrategySlot>(popup))
            if (row != nullptr && row->GetStrategy() != nullptr && row->GetStrategy()->GetID() == strategyId)
                return row;
        return nullptr;
    }
    const CStrategyDef* Strategy(int id) const { return m_content->Get().FindDefinition<CStrategyDef>(id); }
    const CFormationDef* Formation(int id) const { return m_content->Get().FindDefinition<CFormationDef>(id); }
    static std::string Text(CShadowLabel* label) { return label != nullptr ? label->getString() : "<none>"; }
};

TEST_F(StrategyFormationPopupTest, FormationModeListsEveryFormationWithTheInfoButton)
{
    CStrategyFormationPopup* popup = Open(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Top<CStrategyFormationPopup>(), popup);
    EXPECT_EQ(Text(popup->GetTitle()), Localized("##IDS_TEAM_FORM_TITLE##"));
    EXPECT_EQ(Text(popup->GetDescription()), Localized("##IDS_TEAM_FORM_DESC##"));
    EXPECT_TRUE(Shown(popup->GetInfoNode()));
    const std::vector<CTeamFormationSlot*> rows = RowsOf<CTeamFormationSlot>(popup);
    // The count comes before the positions are used. The order is part of the check: 442 comes
    // first and 433 second, and other tests touch row 1 to get 433.
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_NE(rows[0], nullptr);
    ASSERT_NE(rows[1], nullptr);
    EXPECT_EQ(rows[0]->GetFormation()->GetID(), kFormation442);
    EXPECT_EQ(rows[1]->GetFormation()->GetID(), kFormation433);
    EXPECT_EQ(Text(rows[1]->GetNameLabel()), Localized("##IDS_FORMATION_433##"));
    // The small field has to draw the row's own formation, so the two definition pointers are
    // compared.
    EXPECT_EQ(rows[1]->GetMiniField()->GetFormation(), rows[1]->GetFormation());
    // The team's own formation is marked.
    EXPECT_TRUE(Shown(rows[0]->GetCheckLight()));
    EXPECT_TRUE(Shown(rows[0]->GetGradient()));
    EXPECT_FALSE(Shown(rows[1]->GetCheckLight()));
    EXPECT_FALSE(Shown(rows[1]->GetGradient()));

    const CSceneLayer::TDisplayConfig config = popup->GetDisplayConfig();
    // The team screen stays visible behind the popup, and the popup appears without an entry
    // animation.
    EXPECT_FALSE(config.hideBelow);
    EXPECT_EQ(config.touchGroup, 1);
    EXPECT_EQ(config.entryAnim, CSceneLayer::eEntryAnimNone);
}

TEST_F(StrategyFormationPopupTest, InfoButtonOpensTheFormationInfo)
{
    CStrategyFormationPopup* popup = Open(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Press(popup->GetInfoButton()));
    Step(30);
    EXPECT_NE(Top<CListPopUp>(), nullptr);
}

TEST_F(StrategyFormationPopupTest, StrategyModeHidesTheInfoButtonAndListsEveryStrategy)
{
    CStrategyFormationPopup* popup = Open(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->GetTitle()), Localized("##IDS_TEAM_STR_TITLE##"));
    EXPECT_EQ(Text(popup->GetDescription()), Localized("##IDS_TEAM_STR_DESC##"));
    EXPECT_FALSE(Shown(popup->GetInfoNode()));
    // Not bound either: shown by force, a press opens nothing.
    popup->GetInfoNode()->setVisible(true);
    EXPECT_TRUE(Press(popup->GetInfoButton()));
    Step(30);
    EXPECT_EQ(Top<CListPopUp>(), nullptr);
    EXPECT_EQ(Top<CStrategyFormationPopup>(), popup);
    const std::vector<CStrategySlot*> rows = RowsOf<CStrategySlot>(popup);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(Shown(StrategyRow(popup, kDefensive)->GetCheckLight())) << "the team plays defensive";
    EXPECT_FALSE(Shown(StrategyRow(popup, kControl)->GetCheckLight()));
}

// One strategy with the values expected for its three lines. They are written out as numbers, so a
// change in rounding or in the test content shows up here.
struct BarCase
{
    const char* name;
    int strategy;
    int defence;
    int control;
    int attack;
};

class StrategyRowBars : public StrategyFormationPopupTest, public ::testing::WithParamInterface<BarCase>
{
};

// 100 x each modifier, truncated, summed over the four positions: 0.59 and 0.53 give 58 + 52
// (single precision), where 100 x their sum (1.12) gives 112.
TEST_P(StrategyRowBars, SumTruncatedProductsOverFourPositions)
{
    // Each line is checked on the static function first, then the row's graph has to hold the sum
    // of the three. For Defensive that is 220 + 150 + 130 = 500.
    const BarCase& c = GetParam();
    const CStrategyDef* strategy = Strategy(c.strategy);
    ASSERT_NE(strategy, nullptr);
    EXPECT_EQ(CStrategySlot::LineValue(*strategy, CStrategyDef::eLineDefense), c.defence);
    EXPECT_EQ(CStrategySlot::LineValue(*strategy, CStrategyDef::eLineControl), c.control);
    EXPECT_EQ(CStrategySlot::LineValue(*strategy, CStrategyDef::eLineAttack), c.attack);
    CStrategyFormationPopup* popup = Open(false);
    ASSERT_NE(popup, nullptr);
    CStrategySlot* row = StrategyRow(popup, c.strategy);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetGraph(), nullptr);
    // The rows share one fixed maximum, so bars of different strategies can be compared by length.
    // Scaling each graph to its own total would hide that Control sums to 520 and Balanced to 440.
    EXPECT_EQ(row->GetGraph()->GetMaxValue(), CStrategySlot::kGraphMaximum);
    EXPECT_EQ(row->GetGraph()->GetTotal(), c.defence + c.control + c.attack);
}

INSTANTIATE_TEST_SUITE_P(Strategies, StrategyRowBars,
                         ::testing::Values(BarCase{"Defensive", 6301, 220, 150, 130},
                                           BarCase{"Control", 6302, 160, 200, 160},
                                           BarCase{"Offensive", 6303, 120, 150, 220},
                                           BarCase{"Balanced", 6304, 110, 160, 170}),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

// The four strategies make six pairs, and each pair has one winner: defensive beats offensive,
// control beats defensive and balanced, offensive beats control and balanced, and balanced beats
// defensive. A row names only its wins, so these labels cover all six pairs.
TEST_F(StrategyFormationPopupTest, VsRowsNameTheStrategiesTheRowPrevailsOver)
{
    CStrategyFormationPopup* popup = Open(false);
    ASSERT_NE(popup, nullptr);
    const std::string vs = "Vs  ";
    // Compare(defensive, offensive) is -1: defensive prevails over offensive only.
    CStrategySlot* defensive = StrategyRow(popup, kDefensive);
    ASSERT_NE(defensive, nullptr);
    EXPECT_EQ(Text(defensive->GetFirstVsLabel()), vs + Localized("##IDS_STRATEGY_OFFENSIVE##"));
    // With a single win the second label is emptied, so no text is left standing without an
    // opponent.
    EXPECT_EQ(Text(defensive->GetSecondVsLabel()), "");
    // Two of them: the first in the first row, the second in the second.
    EXPECT_EQ(Text(StrategyRow(popup, kControl)->GetFirstVsLabel()), vs + Localized("##IDS_STRATEGY_DEFENSIVE##"));
    EXPECT_EQ(Text(StrategyRow(popup, kControl)->GetSecondVsLabel()), vs + Localized("##IDS_STRATEGY_BALANCED##"));
    EXPECT_EQ(Text(StrategyRow(popup, kOffensive)->GetFirstVsLabel()), vs + Localized("##IDS_STRATEGY_CONTROL##"));
    EXPECT_EQ(Text(StrategyRow(popup, kOffensive)->GetSecondVsLabel()), vs + Localized("##IDS_STRATEGY_BALANCED##"));
    EXPECT_EQ(Text(StrategyRow(popup, kBalanced)->GetFirstVsLabel()), vs + Localized("##IDS_STRATEGY_DEFENSIVE##"));
    EXPECT_EQ(Text(StrategyRow(popup, kBalanced)->GetSecondVsLabel()), "");
}

TEST_F(StrategyFormationPopupTest, TouchedStrategyChangesThePlayersTeamAndCloses)
{
    CStrategyFormationPopup* popup = Open(false);
    ASSERT_NE(popup, nullptr);
    // Taken before the touch. The change sets the tactic as a whole, so the part that was not
    // touched has to come out as it was.
    const CFormationDef* formation = TeamData()->GetFormation();
    StrategyRow(popup, kOffensive)->OnTouch();
    Step(30);
    EXPECT_EQ(TeamData()->GetStrategy(), Strategy(kOffensive));
    EXPECT_EQ(TeamData()->GetFormation(), formation) << "the formation stays";
    // A successful change of strategy is also counted in the player's statistics, once for one
    // touch.
    EXPECT_EQ(m_player->GetStats().straChng, 1);
    EXPECT_EQ(Top<CStrategyFormationPopup>(), nullptr);
    const std::vector<std::string> sounds = PlayedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "FX_BUTTON_001"), sounds.end());
}

TEST_F(StrategyFormationPopupTest, TouchedFormationChangesThePlayersTeamAndCloses)
{
    CStrategyFormationPopup* popup = Open(true);
    ASSERT_NE(popup, nullptr);
    // Row 1 is 433, while the team starts with 442, so the touch is a real change.
    RowsOf<CTeamFormationSlot>(popup)[1]->OnTouch();
    Step(30);
    EXPECT_EQ(TeamData()->GetFormation(), Formation(kFormation433));
    EXPECT_EQ(TeamData()->GetStrategy(), Strategy(kDefensive)) << "the strategy stays";
    EXPECT_EQ(Top<CStrategyFormationPopup>(), nullptr);
}

TEST_F(StrategyFormationPopupTest, RowsOfAnEventChangeTheEventTeamOnly)
{
    CEventData* event = AddEvent(true);
    ASSERT_NE(event->GetEventTeam(), nullptr);
    // The event team gets control while the player's team plays defensive. If the row took the
    // strategy from the wrong team, the event would end up with defensive and the check below
    // would catch it.
    event->GetEventTeam()->ChangeTacticConfig(Formation(kFormation442), Strategy(kControl));
    CStrategyFormationPopup* popup = Open(true, kEventId);
    ASSERT_NE(popup, nullptr);
    CTeamFormationSlot* row = RowsOf<CTeamFormationSlot>(popup)[1];
    // The event id has to reach the row, because the row's touch decides with it which team to
    // change.
    EXPECT_EQ(row->GetEventId(), kEventId);
    row->OnTouch();
    Step(30);
    EXPECT_EQ(event->GetEventTeam()->GetFormation(), Formation(kFormation433));
    EXPECT_EQ(event->GetEventTeam()->GetStrategy(), Strategy(kControl));
    EXPECT_EQ(TeamData()->GetFormation(), Formation(kFormation442)) << "the player's team is untouched";
    EXPECT_EQ(Top<CStrategyFormationPopup>(), nullptr);
}

TEST_F(StrategyFormationPopupTest, FailedChangeLeavesThePopupOpenAndSilent)
{
    CStrategyFormationPopup* popup = Open(false);
    ASSERT_NE(popup, nullptr);
    // Without a selected team the player's change is refused.
    m_player->SetSelectedTeam(nullptr);
    StrategyRow(popup, kOffensive)->OnTouch();
    Step(30);
    EXPECT_EQ(Top<CStrategyFormationPopup>(), popup);
    const std::vector<std::string> sounds = PlayedSounds();
    // The sound belongs to a successful change, so its absence shows that the success path did not
    // run.
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "FX_BUTTON_001"), sounds.end());
}

TEST_F(StrategyFormationPopupTest, HighlightMarksOneRowOnly)
{
    CStrategyFormationPopup* popup = Open(false);
    ASSERT_NE(popup, nullptr);
    CStrategySlot* control = StrategyRow(popup, kControl);
    // The popup opens with the defensive row marked as the team's own. Highlighting control has to
    // take that mark away as well as set the new one.
    control->HighlightSlot();
    EXPECT_TRUE(Shown(control->GetCheckLight()));
    EXPECT_FALSE(Shown(StrategyRow(popup, kDefensive)->GetCheckLight()));
    // Removing the highlight does not bring the mark back to the team's own strategy: no row is
    // marked afterwards.
    control->RemoveHighlight();
    for (CStrategySlot* row : RowsOf<CStrategySlot>(popup))
        EXPECT_FALSE(Shown(row->GetCheckLight()));
}

TEST_F(StrategyFormationPopupTest, CloseButtonPopsThePopup)
{
    CStrategyFormationPopup* popup = Open(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Press(popup->GetCloseButton()));
    Step(30);
    EXPECT_EQ(Top<CStrategyFormationPopup>(), nullptr);
}

// An unknown event id counts as success for both commands, so a command for an event that is no
// longer held does not end in an error.
TEST_F(StrategyFormationPopupTest, EventCommandsSkipAnEventThePlayerDoesNotHold)
{
    CGameCmdSaveEventTeam::TSTInitInfo save;
    save.eventId = "no-such-event";
    EXPECT_TRUE(Run<CGameCmdSaveEventTeam>(save));
    CGameCmdChangeFormationEventTeam::TInitInfo change;
    change.eventId = "no-such-event";
    change.formationId = kFormation433;
    change.strategyId = kControl;
    EXPECT_TRUE(Run<CGameCmdChangeFormationEventTeam>(change));
    // The command asked for 433. The player's team still has 442, so an unknown event does not
    // fall back to it.
    EXPECT_EQ(TeamData()->GetFormation(), Formation(kFormation442));

    CEventData* event = AddEvent(false);
    save.eventId = kEventId;
    // The counterpart to the skipped save: once the player holds the event, the same command with
    // its id marks the team as saved.
    EXPECT_TRUE(Run<CGameCmdSaveEventTeam>(save));
    EXPECT_TRUE(event->IsTeamSaved());
}
} // namespace
