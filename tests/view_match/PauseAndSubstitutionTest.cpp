// The pause popup (its countdown in both modes, the tutorial's frozen clock, resuming and
// skipping with the match's pause given back once) and the substitution screen (title and
// counter by the substitutions left, a prepared substitution shown as who goes out and comes
// in, an accepted formation change shown on the labels and the pitch, confirming the last one,
// and leaving with unconfirmed changes).
#include "MatchScreenFixture.h"

#include "support/MatchSetup.h"

#include "data/TeamData.h"
#include "logic/TutorialMgr.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "server/VexaServerDummy.h"
#include "data/DataServices.h"
#include "view/gui/BarGraph.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/Field.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/MatchCardsLayer.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/match/MatchPausePopup.h"
#include "view/screens/match/MatchTeamLayer.h"

#include "kengine/Label.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

namespace
{
// Drives the pause popup and the substitution screen over a real match, calling their button
// handlers directly and then running frames so that layers can open, update and close. Server time
// is this variable, read through the clock callback: a test adds seconds to it and runs a few
// frames for the popup to notice. The base fixture owns the server, the match setup and the
// tutorials; the derived ones add substitution requests and formation cases. The match's pause
// counter runs through many of the tests, since a pause taken must be given back exactly once.
int64_t g_now = 1700000000;

class MatchLayersTest : public MatchScreenTest
{
protected:
    void SetUp() override
    {
        MatchScreenTest::SetUp();
        // Tests move this global forward, so each one has to put it back to the same start.
        g_now = 1700000000;
        VexaServer::CVexaServer::SetClock([] { return g_now; });
        m_server = std::make_unique<VexaServer::CVexaServerDummy>();
        CDataServices::SetServer(m_server.get());
        m_setup = std::make_unique<testsupport::MatchSetup>();
        // The sample squad with three midfielders, a defender and a forward more on the bench.
        CTeamData* home = m_setup->Team(7901);
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // tests can use m_match unchecked and TearDown has to cope with a half-built fixture.
        ASSERT_NE(home, nullptr);
        const int extra[] = {3014, 3017, 3023, 3016, 3015};
        // Fills bench places 1 to 5 in array order: card 3014 goes to place 1 and card 3015 to
        // place 5.
        for (int i = 0; i < 5; ++i)
            home->LineUpBenchCard(m_setup->Card(extra[i]), i + 1);
        m_match = m_setup->NewMatch(home, m_setup->Team(7902));
        ASSERT_NE(m_match, nullptr);
    }
    void TearDown() override
    {
        // The layers hold pointers to the match, so the screen stops before the setup that
        // supplied the match is destroyed. The base TearDown stops it a second time.
        m_screen.Stop();
        m_tutorials.reset();
        m_setup.reset();
        // The services keep a raw pointer, so it is cleared before the server it points to is
        // destroyed.
        CDataServices::SetServer(nullptr);
        m_server.reset();
        VexaServer::CVexaServer::SetClock(nullptr);
        MatchScreenTest::TearDown();
    }

    // Takes a layer, initialises it, puts it on the scene's stack and runs 30 frames so that it
    // has opened before the test looks at it. Returns null when no layer is available or Init
    // refuses, so callers assert on the result first.
    template <class T> T* Push(const CSceneLayer::TInitInfo& info)
    {
        T* layer = popupopener::TakeLayer<T>();
        if (layer == nullptr || !layer->Init(info))
            return nullptr;
        m_scene->PushLayer(layer, false);
        Clock(30);
        return layer;
    }
    // The front of the stack is the layer on top. Null means either an empty stack or a top layer
    // of another type, so comparing with null also serves to check that a popup has gone.
    template <class T> T* Top() const
    {
        return m_scene->GetLayerStack().empty() ? nullptr : dynamic_cast<T*>(m_scene->GetLayerStack().front());
    }
    // Call it before pushing the popup. The manager is kept in the fixture because it has to
    // outlive this call and stay active while the popup runs.
    void StartGuidedMatch()
    {
        m_tutorials = std::make_unique<CTutorialMgr>();
        ASSERT_TRUE(m_tutorials->Init(CGameObject::TInitInfoBase(nullptr, nullptr)));
        m_tutorials->SetMatchTutorialActive(true);
    }
    // A missing label turns into a readable mismatch instead of a null dereference.
    static std::string Text(CShadowLabel* label) { return label != nullptr ? label->getString() : "<none>"; }
    static std::string Text(kengine::LabelTTF* label) { return label != nullptr ? label->getString() : "<none>"; }
    static std::string L(const char* id) { return popupopener::Localized(id); }

    // Only its clock is read.
    std::unique_ptr<VexaServer::CVexaServerDummy> m_server;
    std::unique_ptr<testsupport::MatchSetup> m_setup;
    std::unique_ptr<CTutorialMgr> m_tutorials;
    // Borrowed from m_setup and not deleted here.
    CMatch* m_match = nullptr;
};

// --- Pause popup ---

TEST_F(MatchLayersTest, PausedByThePlayerBothButtonsWorkAndResumeGivesTheMatchBack)
{
    auto* popup = Push<CMatchPausePopup>(CMatchPausePopup::TMPInitInfo(m_match, true));
    ASSERT_NE(popup, nullptr);
    // The test has not paused the match itself, so this pause was taken by the popup.
    EXPECT_EQ(m_match->GetPauseCounter(), 1);
    EXPECT_EQ(Text(popup->GetLabel("titulo")), L("##IDS_LBL_MATCHPOPUP_TITLE##"));
    EXPECT_EQ(Text(popup->GetLabel("simulando")), L("##IDS_MATCH_SIMULATING##"));
    EXPECT_TRUE(popup->GetResumeButton()->isEnabled());
    EXPECT_TRUE(popup->GetSkipButton()->isEnabled());
    popup->OnResume(nullptr, 32);
    Clock(30);
    EXPECT_EQ(m_match->GetPauseCounter(), 0);
    EXPECT_EQ(Top<CMatchPausePopup>(), nullptr);
    EXPECT_FALSE(m_match->IsSkipping());
}

TEST_F(MatchLayersTest, SkipResumesOnceAndTheScreenStaysUntilPopped)
{
    auto* popup = Push<CMatchPausePopup>(CMatchPausePopup::TMPInitInfo(m_match, true));
    ASSERT_NE(popup, nullptr);
    popup->OnSkip(nullptr, 32);
    // The second press must change nothing: giving the pause back again would push the counter
    // past 0.
    popup->OnSkip(nullptr, 32);
    Clock(10);
    EXPECT_TRUE(m_match->IsSkipping());
    EXPECT_TRUE(popup->IsSkipping());
    EXPECT_EQ(m_match->GetPauseCounter(), 0) << "the pause is given back once";
    EXPECT_FALSE(popup->GetResumeButton()->isEnabled());
    EXPECT_EQ(Top<CMatchPausePopup>(), popup);
    // Resume does nothing once skipping; the live screen pops the popup at the final whistle.
    popup->OnResume(nullptr, 32);
    // Removing the popup is another way out, and it must not give back the pause that skipping has
    // already returned.
    m_scene->PopLayer(popup);
    Clock(30);
    EXPECT_EQ(m_match->GetPauseCounter(), 0);
}

TEST_F(MatchLayersTest, TimeExpiredCountsFiveSecondsWithButtonsOffThenSkips)
{
    auto* popup = Push<CMatchPausePopup>(CMatchPausePopup::TMPInitInfo(m_match, false));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->GetLabel("titulo")), L("##IDS_MATCH_TIME_EXPIRE##"));
    EXPECT_EQ(Text(popup->GetLabel("descripcion")), L("##IDS_MATCH_TIME_TOGO##"));
    EXPECT_EQ(Text(popup->GetLabel("descripcionV2")), L("##IDS_MATCH_TIME_OFF##"));
    EXPECT_FALSE(popup->GetResumeButton()->isEnabled());
    EXPECT_FALSE(popup->GetSkipButton()->isEnabled());
    EXPECT_EQ(Text(popup->GetLabel("tiempo")), "5s");
    // The countdown follows the server clock, not the frames: 5 - 5 leaves 0, which is shown but
    // does not skip yet. One more second makes it -1, and that starts the skip.
    g_now += 5;
    Clock(2);
    EXPECT_EQ(Text(popup->GetLabel("tiempo")), "0s");
    EXPECT_FALSE(m_match->IsSkipping()) << "0 left is not yet below 0";
    g_now += 1;
    Clock(2);
    EXPECT_TRUE(m_match->IsSkipping());
    EXPECT_EQ(m_match->GetPauseCounter(), 0);
}

TEST_F(MatchLayersTest, DuringTheGuidedMatchTheClockIsFrozenAndNeverSkips)
{
    StartGuidedMatch();
    auto* popup = Push<CMatchPausePopup>(CMatchPausePopup::TMPInitInfo(m_match, false));
    ASSERT_NE(popup, nullptr);
    // Far beyond the five seconds that would start the skip outside the guided match.
    g_now += 60;
    Clock(10);
    EXPECT_EQ(Text(popup->GetLabel("tiempo")), "--:--");
    EXPECT_EQ(popup->GetLabel("tiempo")->getColor(), kengine::Color3B(166, 166, 166));
    EXPECT_FALSE(m_match->IsSkipping());
    // The pause is still held, because neither the player nor the countdown has ended it.
    EXPECT_EQ(m_match->GetPauseCounter(), 1);
}

// --- Substitution screen ---

class SubstitutionTest : public MatchLayersTest
{
protected:
    CMatchTeam& Local() { return m_match->GetHomeTeam(); }
    // The live screen pauses the match before it pushes the screen.
    CMatchTeamLayer* Open()
    {
        m_match->PauseMatch();
        return Push<CMatchTeamLayer>(CMatchTeamLayer::TLayerInitInfo(m_match, 10, false));
    }
    // The nth player in the bench's own order. The step count is capped at the bench size, so an
    // nth beyond the last player lands on end() and gives null instead of running off the
    // container.
    CTeamPlayer* Benched(int nth)
    {
        auto it = Local().GetBench().begin();
        std::advance(it, std::min<std::size_t>(static_cast<std::size_t>(nth), Local().GetBench().size()));
        return it != Local().GetBench().end() ? it->second : nullptr;
    }
    // Asks the team directly, without going through the pitch or the bench list. The screen
    // follows the team's changes at once, which is why tests check it right after this call
    // without running frames. Returns whether the team accepted the request.
    bool Request(int slot, int benchPlace)
    {
        CMatchTeam::SChangeRequest request;
        request.slot = slot;
        request.incoming = Benched(benchPlace);
        return Local().RequestPlayerChange(request);
    }
};

TEST_F(SubstitutionTest, OpensWithTheSubstitutionsLeftAndNothingPrepared)
{
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->GetLabel("title_lbl")), L("##IDS_CHANGE_PLAYER_TITLE##"));
    EXPECT_EQ(Text(screen->GetLabel("changesCounter")), "3");
    // -2 stands for no prepared change; a prepared one gives the slot of the pitch.
    EXPECT_EQ(screen->GetPreparedSlot(), -2);
    EXPECT_FALSE(screen->GetChangeButton()->isEnabled());
    ASSERT_NE(screen->GetField(), nullptr) << "the scroll holds the pitch";
    EXPECT_EQ(screen->GetField()->GetTeam(), &Local());
    EXPECT_TRUE(screen->GetFormationNode()->isVisible());
    EXPECT_FALSE(screen->GetFormationChangeNode()->isVisible());
}

TEST_F(SubstitutionTest, ARequestShowsWhoGoesOutAndComesInAndConfirmingTheLastEndsTheChanges)
{
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (int done = 0; done < CMatchTeam::kMaxChanges; ++done)
    {
        // Both players are read before the request, so the expectations do not depend on what the
        // request does to the team. Each round uses a fresh slot and a fresh bench place: 7 and 0,
        // 8 and 1, 9 and 2.
        CTeamPlayer* leaving = Local().GetTeamPlayer(7 + done);
        CTeamPlayer* coming = Benched(done);
        ASSERT_TRUE(Request(7 + done, done)) << done;
        EXPECT_EQ(screen->GetPreparedSlot(), 7 + done);
        EXPECT_TRUE(screen->GetChangeButton()->isEnabled());
        EXPECT_EQ(screen->GetPlayerOut()->GetCard(), leaving);
        EXPECT_EQ(screen->GetPlayerIn()->GetCard(), coming);
        screen->OnChangeButton(nullptr, 32);
        Clock(5);
        // With three changes allowed the counter reads 2, 1 and 0 after the rounds.
        EXPECT_EQ(Text(screen->GetLabel("changesCounter")), std::to_string(CMatchTeam::kMaxChanges - 1 - done));
        EXPECT_EQ(screen->GetPreparedSlot(), -2);
        EXPECT_FALSE(screen->GetChangeButton()->isEnabled());
        EXPECT_EQ(screen->GetPlayerIn()->GetCard(), nullptr);
    }
    EXPECT_EQ(Text(screen->GetLabel("title_lbl")), L("##IDS_OUTOF_SUB##"));
    EXPECT_FALSE(Local().HasUnconfirmedChanges());
}

TEST_F(SubstitutionTest, BackWithAnUnconfirmedChangeAsksAndLeavingDropsIt)
{
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Request(8, 0));
    screen->GetHeader()->PerformBack();
    Clock(30);
    auto* ask = Top<CConfirmationPopup>();
    ASSERT_NE(ask, nullptr);
    // The first button stays.
    ask->OnAccept(nullptr, 32);
    Clock(30);
    EXPECT_EQ(Top<CMatchTeamLayer>(), screen);
    EXPECT_TRUE(Local().HasUnconfirmedChanges());
    screen->GetHeader()->PerformBack();
    Clock(30);
    ASSERT_NE(Top<CConfirmationPopup>(), nullptr);
    // The second button leaves: the question and the screen both close, and the prepared change is
    // dropped with them.
    Top<CConfirmationPopup>()->OnCancel(nullptr, 32);
    Clock(120);
    EXPECT_EQ(Top<CMatchTeamLayer>(), nullptr);
    EXPECT_FALSE(Local().HasUnconfirmedChanges());
    EXPECT_EQ(m_match->GetPauseCounter(), 0) << "leaving gives the match its pause back";
}

TEST_F(SubstitutionTest, BackWithoutChangesLeavesAtOnce)
{
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->GetHeader()->PerformBack();
    Clock(30);
    EXPECT_EQ(Top<CConfirmationPopup>(), nullptr);
    EXPECT_EQ(Top<CMatchTeamLayer>(), nullptr);
    EXPECT_EQ(m_match->GetPauseCounter(), 0);
}

TEST_F(SubstitutionTest, WithNoSubstitutionLeftItOpensTitledOutOfSubstitutions)
{
    for (int done = 0; done < CMatchTeam::kMaxChanges; ++done)
    {
        // The changes are used up before the screen exists, so its title and counter must come
        // from the team's state when it opens, not from changes it has watched.
        ASSERT_TRUE(Request(7 + done, done));
        Local().ConfirmPlayerChange(7 + done);
    }
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->GetLabel("title_lbl")), L("##IDS_OUTOF_SUB##"));
    EXPECT_EQ(Text(screen->GetLabel("changesCounter")), "0");
}
TEST_F(SubstitutionTest, TheSubstitutionTutorialTagsTheInjuredPlayersOnThePitch)
{
    // Injured before the screen opens, so that the pitch is built with the injury already there.
    Local().GetTeamPlayer(5)->ApplyInjury();
    m_match->PauseMatch();
    // Pushed by hand because Open() passes false for the last argument, which turns the tutorial
    // on.
    auto* screen = Push<CMatchTeamLayer>(CMatchTeamLayer::TLayerInitInfo(m_match, 10, true));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetField(), nullptr);
    for (int slot : {4, 5, 6})
    {
        CFieldButton* button = screen->GetField()->GetButton(static_cast<CTeamDef::ETeamSlot>(slot));
        ASSERT_NE(button, nullptr);
        // Compares two booleans, so the tag must be present on slot 5 and absent from its
        // neighbours 4 and 6.
        EXPECT_EQ(button->GetPlayerSlot()->getTag() == CMatchTeamLayer::kTutorialInjuredTag, slot == 5) << slot;
    }
}

TEST_F(SubstitutionTest, LeavingForgetsTheTiredNoticesTheLiveScreenWouldWarnAbout)
{
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Queues a notice as the match would; after leaving, popping the queue must find nothing.
    m_match->OnLocalPlayerTiredCB(Local().GetTeamPlayer(4));
    screen->GetHeader()->PerformBack();
    Clock(120);
    EXPECT_EQ(m_match->PopNextTiredNotif(), nullptr);
}
TEST_F(SubstitutionTest, TheGraphIsScaledToTheTeamWithThePreparedChange)
{
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetGraph()->GetMaxValue(), Local().CalcTeamQualityWithChanges().GetTotal());
    ASSERT_TRUE(Request(7, 1));
    // Taken again after the request, because the total now counts the incoming player in slot 7.
    const CTeamDef::TQuality changed = Local().CalcTeamQualityWithChanges();
    EXPECT_EQ(screen->GetGraph()->GetMaxValue(), changed.GetTotal());
    // Cancelling the request scales it back to the team as it plays.
    Local().CancelPlayerChange(7);
    EXPECT_EQ(screen->GetPreparedSlot(), -2);
    EXPECT_FALSE(screen->GetChangeButton()->isEnabled());
    EXPECT_EQ(screen->GetGraph()->GetMaxValue(), Local().CalcTeamQualityWithChanges().GetTotal());
    EXPECT_EQ(screen->GetPlayerOut()->GetCard(), nullptr);
}

// One accepted formation change: the bench card to bring in, the definition id of the formation it
// should lead to, and where he ends up.
struct SFormationChangeCase
{
    const char* name;
    int benchCard;
    int formation;
    // The slot the incoming player takes in it.
    int target;
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class FormationChangeTest : public SubstitutionTest, public ::testing::WithParamInterface<SFormationChangeCase>
{
protected:
    static std::string Label(const CFormationDef* formation) { return L(formation->GetLabel().c_str()); }
    CFieldButton* Button(int slot) const
    {
        // The slot buttons are a static list of the pitch, read here without a field object; at()
        // throws on a slot outside it.
        return CField::ms_vPlayerSlots.at(static_cast<std::size_t>(slot));
    }
};

// The player presses midfield slot 5, picks the bench card and takes the formation the question
// proposes: the screen shows the change, the pitch stands in the new formation with the card
// where it puts him, and the confirmation keeps it.
TEST_P(FormationChangeTest, AnAcceptedChangeIsShownPreparedAndKeptOnceConfirmed)
{
    const SFormationChangeCase& c = GetParam();
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    CField* field = screen->GetField();
    ASSERT_NE(field, nullptr);
    // Kept before the change, since the team's own formation is the proposed one by the end and
    // the label still has to show the old one.
    const CFormationDef* current = Local().GetFormation();
    const CFormationDef* proposed = m_setup->Content().FindDefinition<CFormationDef>(c.formation);
    ASSERT_NE(proposed, nullptr);
    field->OnSlotPressed(field->GetButton(static_cast<CTeamDef::ETeamSlot>(5)));
    Clock(30);
    auto* bench = Top<CMatchCardsLayer>();
    ASSERT_NE(bench, nullptr);
    CCardFlowList* list = bench->GetCardFlow()->GetList();
    list->SelectSlotFromCardID(c.benchCard, 0.0f);
    ASSERT_NE(list->GetSelectedCard(), nullptr);
    auto* incoming = dynamic_cast<CTeamPlayer*>(list->GetSelectedCard()->GetCard());
    ASSERT_NE(incoming, nullptr);
    // Read before the pickup, while slot 5 still belongs to the player going out.
    CTeamPlayer* outgoing = Local().GetTeamPlayer(5);
    bench->OnCardPickup(list->GetSelectedCard());
    Clock(60);
    // At this point the formation is only proposed; the answer to the question below decides
    // whether it is taken.
    EXPECT_EQ(field->GetProposedFormation(), proposed);
    auto* ask = Top<CConfirmationPopup>();
    ASSERT_NE(ask, nullptr) << "the formation question";
    // "##IDS_NOTIFS_POPUP_YES##" is its second button.
    ask->OnCancel(nullptr, 32);
    Clock(30);

    EXPECT_TRUE(screen->GetFormationChangeNode()->isVisible());
    EXPECT_FALSE(screen->GetFormationNode()->isVisible());
    EXPECT_EQ(Text(screen->GetLabel("localFormacionLblA")), Label(current));
    EXPECT_EQ(Text(screen->GetLabel("localFormacionLblB")), Label(proposed));
    EXPECT_EQ(screen->GetPlayerOut()->GetCard(), outgoing);
    EXPECT_EQ(screen->GetPlayerIn()->GetCard(), incoming);
    EXPECT_EQ(screen->GetPreparedSlot(), c.target);
    EXPECT_EQ(field->GetPreparedSlot(), c.target);
    EXPECT_EQ(CField::ms_pTeamFormation, proposed) << "the pitch stands in the new formation";
    // Asserted first, because the checks below index this list by slot.
    ASSERT_EQ(CField::ms_vPlayerSlots.size(), 11u);
    EXPECT_EQ(Button(c.target)->GetPlayerSlot()->GetCard(), incoming);
    // Players between the vacated slot and the target move down by one. With target 10, slots 5 to
    // 9 show the players of 6 to 10; with target 5 the incoming player takes the vacated place and
    // the loop does not run.
    for (int slot = 5; slot < c.target; ++slot)
        EXPECT_EQ(Button(slot)->GetPlayerSlot()->GetCard(), Local().GetTeamPlayer(slot + 1)) << slot;

    screen->OnChangeButton(nullptr, 32);
    Clock(5);
    EXPECT_EQ(Text(screen->GetLabel("changesCounter")), "2");
    EXPECT_EQ(Text(screen->GetLabel("localFormacionLbl")), Label(proposed));
    EXPECT_TRUE(screen->GetFormationNode()->isVisible());
    EXPECT_FALSE(screen->GetFormationChangeNode()->isVisible());
    EXPECT_EQ(Local().GetConfirmedFormation(), proposed);
    EXPECT_FALSE(Local().HasUnconfirmedChanges());
    EXPECT_EQ(CField::ms_pTeamFormation, proposed);
    // Leaving keeps a confirmed change for the match to make.
    screen->GetHeader()->PerformBack();
    Clock(120);
    EXPECT_EQ(Top<CMatchTeamLayer>(), nullptr);
    // Confirming does not make the change at once: it waits in the team as the next one, and
    // closing the screen must not remove it.
    ASSERT_NE(Local().GetNextPlayerChange(), nullptr);
    EXPECT_TRUE(Local().GetNextPlayerChange()->confirmed);
    EXPECT_EQ(Local().GetFormation(), proposed);
}

// The two cases cover both ends of the shift: the defender takes the vacated slot 5 and nobody
// else moves, while the forward goes to slot 10 and five players move down.
INSTANTIATE_TEST_SUITE_P(Cases, FormationChangeTest,
                         ::testing::Values(SFormationChangeCase{"DefenderMakesItFiveThreeTwo", 3016, 6404, 5},
                                           SFormationChangeCase{"ForwardMakesItFourThreeThree", 3015, 6402, 10}),
                         [](const ::testing::TestParamInfo<SFormationChangeCase>& info) { return info.param.name; });
} // namespace
