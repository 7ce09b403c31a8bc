// The kick-off screen over a prepared challenge: the layout binds every member, the preparation
// enables play (and skip only after its tutorial action), both line-ups are shown row by row,
// the skip road simulates the match and leaves with the statistics screen below it, and a failed
// preparation or start leaves the screen as it was. The rows' texts follow their own rules.
#include "PrematchFixture.h"

#include "view/gui/BarGraph.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/screens/finish/MatchFinish.h"
#include "view/screens/match/MatchMainLayer.h"
#include "view/screens/match/MiniFieldComp.h"
#include "view/screens/prematch/MatchPreviousInfo.h"
#include "view/screens/prematch/PlayerSlots.h"
#include "view/screens/cards/Field.h"
#include "view/screens/team/TeamLayer.h"

#include "data/AssociationMgrData.h"
#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "server/VexaStorageMgr.h"
#include "support/LoanRecords.h"

#include "logic/Team.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "support/LogCapture.h"
#include "support/NodeChecks.h"

#include "kengine/ControlButton.h"
#include "kengine/Label.h"
#include "kengine/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The statistics screen's place below the kick-off screen.
class CStandInLayer : public CSceneLayer
{
};

class KickOffTest : public PrematchTest
{
protected:
    // The stand-in and the kick-off screen pushed over the main scene, the preparation answered.
    CMatchPreviousInfo* Open(bool revealed = false)
    {
        m_below = CSceneLayer::CreateAndInit<CStandInLayer>(CSceneLayer::TInitInfo());
        m_scene->PushLayer(m_below, false);
        Run(2);
        CMatchPreviousInfo* screen = CMatchPreviousInfo::Open(CMatchPreviousInfo::TMPIInitInfo(&m_championship, revealed));
        Run(10);
        return screen;
    }
    // Compares addresses and does not look into the layer asked about, so it also serves for a
    // screen that has already left the stack.
    bool OnStack(const CSceneLayer* layer) const
    {
        for (const CSceneLayer* entry : m_scene->GetLayerStack())
            if (entry == layer)
                return true;
        return false;
    }

    // Set by Open, or by the test that opens its own screen. Once the screen has left it is good
    // only for the address comparison in OnStack.
    CSceneLayer* m_below = nullptr;
};

TEST_F(KickOffTest, TheLayoutBindsEveryMemberAndBothLineUpsOfElevenRows)
{
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->GetTeamName(), nullptr);
    EXPECT_NE(screen->GetRivalName(), nullptr);
    EXPECT_NE(screen->GetLocalShield(), nullptr);
    EXPECT_NE(screen->GetRivalShield(), nullptr);
    EXPECT_NE(screen->GetFormationName(), nullptr);
    EXPECT_NE(screen->GetRivalFormationName(), nullptr);
    EXPECT_NE(screen->GetStrategy(), nullptr);
    EXPECT_NE(screen->GetRivalStrategy(), nullptr);
    EXPECT_NE(screen->GetLocalStar(), nullptr);
    EXPECT_NE(screen->GetRivalStar(), nullptr);
    EXPECT_NE(screen->GetBarGraph(), nullptr);
    EXPECT_NE(screen->GetRivalBarGraph(), nullptr);
    EXPECT_NE(screen->GetPlayerField(), nullptr);
    EXPECT_NE(screen->GetOpponentField(), nullptr);
    EXPECT_NE(screen->GetAssociationButton(), nullptr);
    ASSERT_NE(screen->GetFooter(), nullptr);
    // The footer is bound like the rest but stays hidden on this screen.
    EXPECT_FALSE(screen->GetFooter()->isVisible());
    ASSERT_NE(screen->GetVsLabel(), nullptr);
    EXPECT_EQ(screen->GetVsLabel()->getString(), Localized("##IDS_GEN_VS##"));
    for (int i = 0; i < CMatchPreviousInfo::kSlotCount; ++i)
    {
        // Slots count from 0 in the code and from 1 in the message, so index 0 is reported as
        // slotPlayer 1.
        EXPECT_NE(screen->GetPlayerSlot(i), nullptr) << "slotPlayer " << i + 1;
        EXPECT_NE(screen->GetOpponentSlot(i), nullptr) << "slotOpponent " << i + 1;
    }
    // One past the last index gives null, so a caller may probe a slot number without checking the
    // range first.
    EXPECT_EQ(screen->GetPlayerSlot(CMatchPreviousInfo::kSlotCount), nullptr);
}

TEST_F(KickOffTest, APreparedMatchEnablesPlayAndShowsBothClubsAndLineUps)
{
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetState(), CMatchPreviousInfo::eStateReady);
    ASSERT_NE(screen->GetMatch(), nullptr);
    // Compared by address: the screen shows the match's own team objects, so changes to these
    // teams reach the screen's getters without a new lookup.
    EXPECT_EQ(screen->GetLocalTeam(), &screen->GetMatch()->GetHomeTeam());
    EXPECT_EQ(screen->GetVisitorTeam(), &screen->GetMatch()->GetRivalTeam());
    EXPECT_TRUE(screen->GetPlayButton()->isEnabled());
    EXPECT_FALSE(screen->GetSkipButton()->isEnabled()) << "skip waits for its tutorial action";
    EXPECT_EQ(screen->GetTeamName()->getString(), "Brisamar Atletico");
    EXPECT_EQ(screen->GetRivalName()->getString(), "Ventisca United");
    EXPECT_EQ(screen->GetPlayerField()->GetFormation(), screen->GetLocalTeam()->GetFormation());
    EXPECT_EQ(screen->GetOpponentField()->GetFormation(), screen->GetVisitorTeam()->GetFormation());
    // Without an association the loan button is not shown.
    EXPECT_FALSE(screen->GetAssociationButton()->isVisible());

    // The line-up's key is the slot number and is used directly as the row index, which ties each
    // player to one particular row.
    for (const auto& entry : screen->GetLocalTeam()->GetLineUp())
    {
        CPlayerSlotL* row = screen->GetPlayerSlot(entry.first);
        ASSERT_NE(row, nullptr) << "slot " << entry.first;
        ASSERT_NE(entry.second, nullptr);
        EXPECT_EQ(row->GetCard(), entry.second->GetCardData()) << "slot " << entry.first;
        EXPECT_EQ(row->GetNameLabel()->getString(), CPlayerSlotBase::ShownName(*entry.second->GetCardData()));
        EXPECT_FALSE(row->GetAssociationIcon()->isVisible());
    }
    for (const auto& entry : screen->GetVisitorTeam()->GetLineUp())
    {
        // An empty slot is accepted on the rival's side and passed over, while on the player's
        // side above a null entry fails the test.
        if (entry.second != nullptr)
        {
            EXPECT_EQ(screen->GetOpponentSlot(entry.first)->GetCard(), entry.second->GetCardData());
        }
    }
    // Equal sides: both graphs on one scale.
    EXPECT_EQ(screen->GetBarGraph()->GetMaxValue(), screen->GetRivalBarGraph()->GetMaxValue());
}

TEST_F(KickOffTest, SkipIsOfferedOnceItsTutorialActionIsDone)
{
    // Completed before opening, since the button is expected to be on as soon as the preparation
    // has been answered.
    CompleteSkipTutorial();
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetSkipButton()->isEnabled());
}

// Uses a championship that was initialised but given no sides, so the preparation cannot produce a
// match. Open is not used here because it would take the fixture's prepared championship.
TEST_F(KickOffTest, AFailedPreparationLeavesBothButtonsDisabled)
{
    CChampionship alone;
    alone.Init(CGameObject::TInitInfoBase(&m_challengeDef, &m_data));
    m_below = CSceneLayer::CreateAndInit<CStandInLayer>(CSceneLayer::TInitInfo());
    m_scene->PushLayer(m_below, false);
    // Holds the log from before the opening, so that what the failing preparation writes is
    // captured.
    testsupport::LogCapture log;
    CMatchPreviousInfo* screen = CMatchPreviousInfo::Open(CMatchPreviousInfo::TMPIInitInfo(&alone, false));
    Run(10);
    ASSERT_NE(screen, nullptr);
    // A failure does not get a state of its own: the screen simply never moves on from preparing.
    EXPECT_EQ(screen->GetState(), CMatchPreviousInfo::eStatePreparing);
    EXPECT_FALSE(screen->GetPlayButton()->isEnabled());
    EXPECT_FALSE(screen->GetSkipButton()->isEnabled());
    EXPECT_EQ(screen->GetMatch(), nullptr);
    // The handlers are called directly, past the disabled buttons, so they must themselves refuse
    // to start without a match.
    screen->OnPlay(nullptr, 0);
    screen->OnSkip(nullptr, 0);
    Run(5);
    EXPECT_TRUE(OnStack(screen)) << "nothing to play";
    EXPECT_FALSE(screen->IsSkipRequested());
    // The screen was given a pointer to the local championship, so it leaves and the scene runs on
    // before the championship ends.
    m_scene->PopLayer(screen);
    Run(5);
    alone.End();
}

// Follows the skip road from end to end: the request is noted at once, the match is simulated over
// the next steps, both layers leave together, and the finish screen comes up a little later.
TEST_F(KickOffTest, SkipSimulatesTheMatchAndLeavesWithTheStatisticsScreenForTheFinishScreen)
{
    CompleteSkipTutorial();
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    CMatch* match = screen->GetMatch();
    ASSERT_NE(match, nullptr);
    screen->OnSkip(nullptr, 0);
    EXPECT_TRUE(screen->IsSkipRequested());
    // Stops as soon as the screen has left; the limit of 600 turns makes a simulation that never
    // finishes fail the next check instead of hanging the run.
    for (int i = 0; i < 600 && OnStack(screen); ++i)
        Run(1);
    EXPECT_FALSE(OnStack(screen));
    EXPECT_FALSE(OnStack(m_below)) << "the statistics screen leaves with it";
    EXPECT_EQ(CWaitPopup::ms_pInstance, nullptr) << "the simulating notice is closed";
    Run(30);
    EXPECT_NE(dynamic_cast<CMatchFinish*>(m_scene->GetCurrentLayer()), nullptr) << "the finish screen follows";
    // The finished match stays the manager's current one although it no longer runs, so the finish
    // screen can still reach it.
    ASSERT_NE(CMatchMgr::GetInstance()->GetCurrentMatch(), nullptr);
    EXPECT_FALSE(CMatchMgr::GetInstance()->IsMatchRunning());
}

TEST_F(KickOffTest, PlayLeavesWithTheStatisticsScreenForTheLiveMatchScreen)
{
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->OnPlay(nullptr, 0);
    // The state changes within the call, before the layer is gone; this is what the second press
    // runs into.
    EXPECT_EQ(screen->GetState(), CMatchPreviousInfo::eStateLeft);
    // A second press before the screen has left starts nothing more.
    screen->OnPlay(nullptr, 0);
    Run(30);
    EXPECT_FALSE(OnStack(screen));
    EXPECT_FALSE(OnStack(m_below)) << "the statistics screen leaves with it";
    ASSERT_NE(dynamic_cast<CMatchMainLayer*>(m_scene->GetCurrentLayer()), nullptr);
    // The whole stack is counted because the check of the current layer alone would not notice a
    // second live screen beneath it.
    int live = 0;
    for (const CSceneLayer* layer : m_scene->GetLayerStack())
        live += dynamic_cast<const CMatchMainLayer*>(layer) != nullptr ? 1 : 0;
    EXPECT_EQ(live, 1);
}

TEST_F(KickOffTest, ADeclinedPowerUpOfferStillLeadsToPlayAndALateAnswerToNothing)
{
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The offer's answer before play: declined (a value of 0).
    TVexaLatentResult<int> declined;
    declined.Init();
    // The two arguments say different things: true means the request itself succeeded, and the
    // value 0 means no power-up was taken. A decline is therefore not a failure, and play goes
    // ahead.
    declined.ResolveWithResult(true, 0);
    screen->OnOpportunityCB(&declined);
    EXPECT_EQ(screen->GetOfferedPack(), nullptr);
    // The decline leads straight to the match, with no further press of play. The same answer sent
    // again then meets a screen that has already left.
    EXPECT_EQ(screen->GetState(), CMatchPreviousInfo::eStateLeft);
    // An answer after the screen has left plays nothing twice.
    screen->OnOpportunityCB(&declined);
    Run(30);
    EXPECT_FALSE(OnStack(screen));
    int live = 0;
    for (const CSceneLayer* layer : m_scene->GetLayerStack())
        live += dynamic_cast<const CMatchMainLayer*>(layer) != nullptr ? 1 : 0;
    EXPECT_EQ(live, 1);
}

TEST_F(KickOffTest, ARivalWeakerInTotalQualityIsNeverOfferedAPowerUp)
{
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The same cards on both sides: not weaker. Train the player's cards past the rival's.
    m_team->ApplyTrainingFactor(100);
    // The cards have changed under the match's team, so its quality sum is worked out again before
    // the two sides are compared.
    screen->GetLocalTeam()->UpdateTeamQuality();
    Run(2);
    // Checks the premise first: if training had not lifted the player's sum above the rival's, the
    // refusal below would prove nothing.
    ASSERT_LT(screen->GetVisitorTeam()->GetQualitySum(), screen->GetLocalTeam()->GetQualitySum());
    EXPECT_FALSE(screen->TryToLaunchOpportunity());
    EXPECT_EQ(screen->GetOfferedPack(), nullptr);
}

TEST_F(KickOffTest, ALoanHiredDisablesTheLoanButtonForTheRestOfTheScreen)
{
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    CCustomButton* loan = screen->GetAssociationButton();
    ASSERT_NE(loan, nullptr);
    // Switched on by hand, because this player has no association and the button might be off
    // anyway; otherwise the last check could pass without the hire doing anything.
    loan->setEnabled(true);
    // The handler is called with null, so noting the hire and switching the button off must not
    // depend on what is passed.
    screen->_OnTransferHired(nullptr);
    EXPECT_TRUE(screen->IsLoanHired());
    EXPECT_FALSE(loan->isEnabled());
}

TEST_F(KickOffTest, TheClubsShieldsAreDrawnFromTheirShieldLayers)
{
    // The frames must be known before the screen opens and draws the shields.
    testsupport::AddBlankFrames({"shield_base", "shield_band", "shield_star"});
    // The profile is a copy, so the edited items count only once the side is set again with the
    // same team, which has to happen before Open.
    Profile::TProfileInfo home = m_championship.GetLocalProfile();
    home.shieldItems[0].itemId = 7711;
    home.shieldItems[1].itemId = 7713;
    Profile::TProfileInfo away = m_championship.GetVisitorProfile();
    away.shieldItems[0].itemId = 7712;
    m_championship.SetLocalSide(m_team, home);
    m_championship.SetVisitorSide(m_rival.get(), away);
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (kengine::Node* holder : {screen->GetLocalShield(), screen->GetRivalShield()})
        EXPECT_EQ(holder->getChildren().size(), 1u) << "one shield per holder";
    // The frames are expected in the order of the shield items: item 0 gives shield_base and item
    // 1 gives shield_star. The rival's profile sets a different item, so swapped holders would
    // show.
    EXPECT_EQ(testsupport::FramesBelow(screen->GetLocalShield()),
              (std::vector<std::string>{"shield_base", "shield_star"}));
    EXPECT_EQ(testsupport::FramesBelow(screen->GetRivalShield()), std::vector<std::string>{"shield_band"});
}

// A member of an association borrows a card: the offered loans valid for the match team enable
// the loan button, which opens the team screen's loan mode on that team; one hire keeps it off.
class KickOffLoanTest : public KickOffTest
{
protected:
    // An association id is all that makes the player a member here. It is set before any screen
    // opens, and the loan button is then shown even when no offer fits.
    void SetUp() override
    {
        KickOffTest::SetUp();
        m_associations = m_world->GetAssociationMgr();
        ASSERT_NE(m_associations, nullptr);
        m_associations->GetAssociationMgrData()->SetPlayerAssocID("assoc-7");
    }
    // Adds one loan of the given card definition, reserved by this user until 600 past the current
    // time, so it is still running during the test. The record is loaded from text like stored
    // data. A failed ASSERT returns only from this helper, not from the test that called it.
    void Reserve(int defId)
    {
        testsupport::SLoanText text;
        text.defId = defId;
        text.reserveTS = Now() + 600;
        text.reserveUserID = m_user;
        auto* loan = new CTransferCardData();
        ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(*loan, CGameObjectData::kTransientOwner,
                                                        testsupport::LoanText(text)));
        m_associations->GetAssociationMgrData()->AddReservedTransfer(loan);
    }
    CAssociationMgr* m_associations = nullptr;
};

// One loan from offer to hire: the reserved card is offered to the match's team, the button opens
// the team screen on that same team, the pitch reports a loan lined up, and control returns to the
// same kick-off screen with the button off.
TEST_F(KickOffLoanTest, AnOfferedLoanEnablesTheButtonWhichOpensTheLoanModeOfTheMatchTeam)
{
    Reserve(3013);
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    CCustomButton* loan = screen->GetAssociationButton();
    ASSERT_TRUE(loan->isVisible());
    EXPECT_TRUE(loan->isEnabled());
    // The offers are tied to the match's team object rather than to the club's stored team, so
    // validity is judged against the side that will play.
    EXPECT_EQ(m_associations->GetMatchTransfersTeam(), screen->GetLocalTeam()) << "offered for the match's team";

    screen->OnHireAssocPlayer(nullptr, 0);
    Run(60);
    auto* team = Top<CTeamLayer>();
    ASSERT_NE(team, nullptr) << "the team screen opens";
    EXPECT_TRUE(team->IsAssocTransfer());
    EXPECT_EQ(team->GetTeam(), screen->GetLocalTeam());
    EXPECT_EQ(team->GetEventData(), nullptr) << "a challenge of no event";

    // The pitch lined a loan up: the team screen closes and the button stays off.
    CField::m_events.loanLinedUp(nullptr);
    Run(90);
    EXPECT_EQ(Top<CMatchPreviousInfo>(), screen);
    EXPECT_FALSE(loan->isEnabled()) << "one loan per match";
}

TEST_F(KickOffLoanTest, NoLoanValidForTheTeamLeavesTheButtonShownButOff)
{
    // The team already holds the only card the association would lend.
    Reserve(m_team->GetLineUp().begin()->second->GetDefID());
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetAssociationButton()->isVisible());
    // Holds both when the list of offers is empty and when it still contains the card: what counts
    // is that no offer is valid for the team.
    for (const CTransferCardData* offered : m_associations->GetMatchTransfers())
        EXPECT_FALSE(screen->GetLocalTeam()->IsValidTransfer(offered->GetCard()->GetCardDef()));
    EXPECT_FALSE(screen->GetAssociationButton()->isEnabled());
}

// Reads the configuration the screen hands to the header, not the drawn header, so no header has
// to be on screen.
TEST_F(KickOffTest, TheHeaderShowsTheMatchLabelWithHomeDisabled)
{
    CMatchPreviousInfo* screen = Open();
    ASSERT_NE(screen, nullptr);
    const CHeaderCompMain::THeaderDisplayInfo header = screen->GetHeaderDisplayConfig();
    EXPECT_EQ(header.mode, 3);
    EXPECT_EQ(header.title, Localized("##IDS_GEN_LAB_PREVIOPARTIDO##"));
    EXPECT_FALSE(header.showFooter);
    EXPECT_TRUE(header.disableHome);
}

// --- The rows ---

struct SDataCase
{
    const char* name;
    const char* position;
    int quality;
    const char* shown;
};

// FormatData works on its arguments alone, so these cases need neither the scene nor a prepared
// match.
class RowDataTest : public ::testing::TestWithParam<SDataCase>
{
};

// Each text comes out five characters long with a two-letter position: 7 gives two spaces and one
// digit, 12 gives one space and two digits. The change falls between 9 and 10, and 0 counts as one
// digit.
TEST_P(RowDataTest, OneDigitQualitiesGetTwoSpacesSoTheNumbersLineUp)
{
    EXPECT_EQ(CPlayerSlotBase::FormatData(GetParam().position, GetParam().quality), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Qualities, RowDataTest,
                         ::testing::Values(SDataCase{"Seven", "DF", 7, "DF  7"}, SDataCase{"Nine", "MF", 9, "MF  9"},
                                           SDataCase{"Ten", "FW", 10, "FW 10"}, SDataCase{"Twelve", "DF", 12, "DF 12"},
                                           SDataCase{"Zero", "GK", 0, "GK  0"}),
                         [](const ::testing::TestParamInfo<SDataCase>& info) { return std::string(info.param.name); });

struct SNameCase
{
    const char* name;
    const char* first;
    const char* surname;
    // True when the compact name is expected, false for the full name.
    bool compact;
};

class RowNameTest : public PrematchTest, public ::testing::WithParamInterface<SNameCase>
{
};

// The space between the names counts: 10 + 1 + 9 = 20 is still shown whole, and one more letter
// makes 21 and turns compact. The accented case has 20 code points in 22 bytes, so a limit
// measured in bytes would wrongly shorten it.
TEST_P(RowNameTest, FullNamesLongerThanTwentyCodePointsAreShownCompact)
{
    CCardData* card = Player().GetCard(3002);
    ASSERT_NE(card, nullptr);
    card->SetName(GetParam().first);
    card->SetSurname(GetParam().surname);
    const std::string shown = CPlayerSlotBase::ShownName(*card);
    // The expected text comes from the card's own getters, so the test fixes which form is chosen
    // and not how the compact form is written.
    EXPECT_EQ(shown, GetParam().compact ? card->GetCompactName() : card->GetFullName());

    auto* row = CBaseCCBLayer::CreateAndInit<CPlayerSlotR>(m_scene, CPlayerSlotR::TPSInitInfo(card));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetNameLabel()->getString(), shown);
    // The row is ended before it is taken from the scene, since the test made it itself and no
    // screen will do so.
    row->End();
    row->removeFromParentAndCleanup(true);
}

INSTANTIATE_TEST_SUITE_P(Names, RowNameTest,
                         ::testing::Values(
                             // 20 code points in all: shown whole.
                             SNameCase{"Twenty", "Bartolomeo", "Esquivela", false},
                             // 21: compact.
                             SNameCase{"TwentyOne", "Bartolomeo", "Esquivelas", true},
                             // 20 code points in 22 bytes: still whole.
                             SNameCase{"TwentyInCodePoints", "Bartoloméo", "Esquivelá", false}),
                         [](const ::testing::TestParamInfo<SNameCase>& info) { return std::string(info.param.name); });

class RowTest : public PrematchTest
{
};

// The row is built alone from a single card, without a kick-off screen, so the frame, text and
// colour depend on that card only.
TEST_F(RowTest, ARowShowsTheCategoryFramePositionColourAndTheAssociationIcon)
{
    // 3004 is a defender of category 1 (bronze).
    CCardData* card = Player().GetCard(3004);
    ASSERT_NE(card, nullptr);
    auto* row = CBaseCCBLayer::CreateAndInit<CPlayerSlotL>(m_scene, CPlayerSlotL::TPSInitInfo(card, false));
    ASSERT_NE(row, nullptr);
    // Goes through all the category sprites, so that a second frame left visible under the right
    // one is caught as well.
    for (int category = 0; category < CPlayerSlotBase::kCategoryCount; ++category)
    {
        ASSERT_NE(row->GetCategorySprite(category), nullptr);
        EXPECT_EQ(row->GetCategorySprite(category)->isVisible(), category == 1) << "category " << category;
    }
    EXPECT_EQ(row->GetDataLabel()->getString(), CPlayerSlotBase::FormatData("DF", card->GetQuality()));
    EXPECT_EQ(row->GetDataLabel()->getColor(), Utils::GetGreenLightColor());
    EXPECT_FALSE(row->GetAssociationIcon()->isVisible());
    // The same card is passed again, so the association icon is the one thing that should change:
    // the hire call turns it on, not a different card.
    row->HireAssocPlayer(card);
    EXPECT_TRUE(row->GetAssociationIcon()->isVisible());
    row->End();
    row->removeFromParentAndCleanup(true);
}
} // namespace
