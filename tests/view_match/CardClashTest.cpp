// The card clash over a real match event: who enters first, the schedule from the entries to the
// finished event, the boards' counting and their won and lost skills, ties to the local side, and
// the in-match picker: its timer, its refusal while open, and a pick with no card to take, which
// lets the match choose instead of handing it an empty player.
#include "MatchScreenFixture.h"
#include "ScriptedEvent.h"

#include "support/MatchSetup.h"

#include "logic/TeamPlayer.h"
#include "logic/match/MatchTeam.h"
#include "view/screens/match/CardClash.h"
#include "view/screens/match/MatchEventTimers.h"
#include "view/screens/match/PlayerCardsPopup.h"

#include "kengine/Label.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr int kPress = 4202;   // a clash of kind 0
constexpr int kDribble = 4203; // a clash of kind 1

// Drives a CCardClashComp by the test clock and reads it from outside: its signals are logged in
// m_order, scores and cards come from its getters, and the picker is read through the static
// CPlayerCardsPopup result. A test makes an event first, then settles the cards it wants settled,
// and opens the component last, since a local card still to be chosen brings up the picker.
class CardClashTest : public MatchScreenTest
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
        // Teardown runs against the order of use: the widgets were given a plain pointer to the
        // event, and the events were made from the match that m_setup built. So the screen stops
        // first, then the events go, then the setup.
        m_screen.Stop();
        m_events.clear();
        m_setup.reset();
        MatchScreenTest::TearDown();
    }
    CScriptedEvent* Event(int defId, bool localAttacks)
    {
        CScriptedEvent::TScript script;
        script.defId = defId;
        script.localAttacks = localAttacks;
        script.clash = true;
        script.resolved = false;
        m_events.push_back(CScriptedEvent::Make(*m_match, script));
        // EXPECT and not ASSERT, because ASSERT does not compile in a function that returns a
        // value. The vector keeps ownership; the raw pointer stays good when the vector grows and
        // ends at clear() in TearDown.
        EXPECT_NE(m_events.back(), nullptr);
        return m_events.back().get();
    }
    // Both cards chosen, as after the picker: the rival's by the match, the local one given.
    void ChooseBoth(CScriptedEvent* event)
    {
        event->AutoCardClashPlayer(&m_match->GetRivalTeam(), nullptr);
        event->SelectCardClashPlayer(m_match->GetHomeTeam().GetLineUp().begin()->second);
    }
    CCardClashComp* Clash(CMatchEvent* event)
    {
        CCardClashComp::TCompInitInfo info;
        info.event = event;
        CCardClashComp* clash = Widget<CCardClashComp>(info);
        if (clash != nullptr)
        {
            m_localLink.Link(clash->GetClashEvents().eOnLocalCardEntered, this, &CardClashTest::OnLocal);
            m_visitorLink.Link(clash->GetClashEvents().eOnVisitorCardEntered, this, &CardClashTest::OnVisitor);
            m_finishedLink.Link(clash->GetClashEvents().eOnFinished, this, &CardClashTest::OnFinished);
        }
        return clash;
    }
    void OnLocal(CCardClashComp*) { m_order.push_back("local"); }
    void OnVisitor(CCardClashComp*) { m_order.push_back("visitor"); }
    void OnFinished(CCardClashComp*) { m_order.push_back("finished"); }

    std::unique_ptr<testsupport::MatchSetup> m_setup;
    CMatch* m_match = nullptr;
    std::vector<std::unique_ptr<CScriptedEvent>> m_events;
    std::vector<std::string> m_order;
    TVexaEvent<CCardClashComp>::TLink m_localLink;
    TVexaEvent<CCardClashComp>::TLink m_visitorLink;
    TVexaEvent<CCardClashComp>::TLink m_finishedLink;
};

// The local card leads when the attack and the kind agree: localFirst equals localAttacks for kind
// 0 and its opposite for kind 1, so a rival attack of kind 1 gives true.
struct EntryCase
{
    const char* name;
    int defId;
    bool localAttacks;
    bool localFirst;
};

class CardClashEntryTest : public CardClashTest, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(CardClashEntryTest, TheLocalCardEntersFirstUnlessTheAttackAndTheKindDisagree)
{
    CScriptedEvent* event = Event(GetParam().defId, GetParam().localAttacks);
    ChooseBoth(event);
    CCardClashComp* clash = Clash(event);
    ASSERT_NE(clash, nullptr);
    EXPECT_EQ(clash->IsLocalEnteringFirst(), GetParam().localFirst);
    // Both entries are over at 0.2 + 0.5 + 0.5 = 1.2 s, so 1.3 s is just past them. The whole log
    // is compared, which also catches a card entering twice or an early finish.
    ClockSeconds(1.3f);
    const std::vector<std::string> expected =
        GetParam().localFirst ? std::vector<std::string>{"local", "visitor"} : std::vector<std::string>{"visitor", "local"};
    EXPECT_EQ(m_order, expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, CardClashEntryTest,
                         ::testing::Values(EntryCase{"LocalAttack", kPress, true, true},
                                           EntryCase{"RivalAttack", kPress, false, false},
                                           EntryCase{"LocalAttackOfKindOne", kDribble, true, false},
                                           EntryCase{"RivalAttackOfKindOne", kDribble, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardClashTest, TheWholeSequenceCountsTheRecordsAndFinishesOnce)
{
    CScriptedEvent* event = Event(kPress, true);
    ChooseBoth(event);
    CCardClashComp* clash = Clash(event);
    ASSERT_NE(clash, nullptr);
    // Entries 0.2 + 0.5 + 0.5, clash 1.0, three counts of 1.2, compare 1.0 (or perks 1.2 + 1.0),
    // resolve 0.5, result 3.5.
    ClockSeconds(10.0f);
    // Without perks the schedule adds up to 1.2 + 1.0 + 3.6 + 1.0 + 0.5 + 3.5 = 10.8 s, with perks
    // to 12.0 s. 10.0 s lies before both ends and 12.5 s after both, so the test holds whichever
    // way the match scored.
    EXPECT_TRUE(std::find(m_order.begin(), m_order.end(), "finished") == m_order.end()) << "not before its time";
    ClockSeconds(2.5f);
    EXPECT_EQ(std::count(m_order.begin(), m_order.end(), "finished"), 1);
    const CMatchEvent::SCardClashInfo& info = event->GetCardClashInfo();
    EXPECT_EQ(clash->GetLocalBoard()->GetTarget(), info.home.total);
    EXPECT_EQ(clash->GetVisitorBoard()->GetTarget(), info.rival.total);
    EXPECT_FLOAT_EQ(clash->GetLocalBoard()->GetDisplayed(), static_cast<float>(info.home.total)) << "counted up";
    EXPECT_EQ(clash->HasLocalWon(), info.home.total >= info.rival.total);
    const std::vector<std::string> played = PlayedSounds();
    EXPECT_GE(std::count(played.begin(), played.end(), "FX_MATCH_COUNTER"), 3) << "one tick per skill";
    EXPECT_EQ(std::count(played.begin(), played.end(), clash->HasLocalWon() ? "FX_MATCH_CARDBATTLE_WIN" : "FX_MATCH_CARDBATTLE_LOSE"), 1);
}

TEST_F(CardClashTest, ATieGoesToTheLocalSideAndEqualSkillsCountAsLostForTheVisitor)
{
    CScriptedEvent* event = Event(kPress, true);
    ChooseBoth(event);
    CCardClashComp* clash = Clash(event);
    ASSERT_NE(clash, nullptr);
    // The moment matters: at 1.3 s both cards are in and the match has computed the records, but
    // counting starts at 2.2 s. An earlier edit would be computed over, a later one would find the
    // boards already counting.
    ClockSeconds(1.3f);
    // The records the match computed at the clash, made even.
    CMatchEvent::SCardClashInfo& info = event->EditCardClashInfo();
    // Both sides add up to 10 (3 + 5 + 2 and 3 + 4 + 3), so the totals agree with the points once
    // the perk points are zero. Skill 0 is the level one, 3 against 3, and the icons below are
    // checked on it.
    info.home.skills = info.rival.skills = {0, 1, 2};
    info.home.points = {3, 5, 2};
    info.rival.points = {3, 4, 3};
    info.home.perkPoints = info.rival.perkPoints = 0;
    info.home.total = info.rival.total = 10;
    // Both boards are initialised again to take in the changed records. The 11.0 s that follow
    // bring the clock to 12.3 s, past the end of even the longer schedule.
    clash->GetLocalBoard()->Init(CCardClashBoard::TCompInitInfo(event, true));
    clash->GetVisitorBoard()->Init(CCardClashBoard::TCompInitInfo(event, false));
    ClockSeconds(11.0f);
    EXPECT_EQ(clash->GetLocalBoard()->GetTarget(), 10);
    EXPECT_EQ(clash->GetVisitorBoard()->GetTarget(), 10);
    EXPECT_TRUE(clash->HasLocalWon()) << "a tie goes to the local side";
    EXPECT_EQ(clash->GetVisitorBoard()->GetScoreLabel()->getColor(), kengine::Color3B(166, 166, 166));
    auto icon = [](CCardClashBoard* board) {
        return dynamic_cast<CCardSkillIcon*>(board->GetContainer(0)->getChildren().back());
    };
    EXPECT_EQ(icon(clash->GetLocalBoard())->GetCurrentAnimation(), "animWin") << "3 against 3 is won locally";
    EXPECT_NE(icon(clash->GetVisitorBoard())->GetCurrentAnimation(), "animWin") << "and lost for the visitor";
}

TEST_F(CardClashTest, ABoardCountsAtTwiceTheGapAndAtLeastSixPointsASecond)
{
    CScriptedEvent* event = Event(kPress, true);
    auto* board = Widget<CCardClashBoard>(CCardClashBoard::TCompInitInfo(event, true));
    ASSERT_NE(board, nullptr);
    // The speed is twice the gap between target and displayed score, with a floor of 6: a gap of 2
    // gives 4, raised to 6. No time passes before the next 18 points, so the gap is then 20 and
    // the speed 40.
    board->AddPerkPoints(2);
    EXPECT_FLOAT_EQ(board->GetSpeed(), 6.0f);
    board->AddPerkPoints(18);
    EXPECT_FLOAT_EQ(board->GetSpeed(), 40.0f);
    Clock(15);
    // The speed stays at 40 while the gap closes, since it is set when points are added and not
    // per frame; the score therefore moves in a straight line. The label shows it cut to a whole
    // number.
    EXPECT_NEAR(board->GetDisplayed(), 40.0f * 15 * kFrame, 0.01f);
    EXPECT_EQ(board->GetScoreLabel()->getString(), std::to_string(static_cast<int>(board->GetDisplayed())));
}

TEST_F(CardClashTest, ThePickerTakesTheCentredCardWhenItsFifteenSecondsRunOut)
{
    CScriptedEvent* event = Event(kPress, true);
    event->AutoCardClashPlayer(&m_match->GetRivalTeam(), nullptr);
    ASSERT_FALSE(event->SetupCardClashCandidates(nullptr, nullptr).empty());
    CCardClashComp* clash = Clash(event);
    ASSERT_NE(clash, nullptr);
    EXPECT_TRUE(clash->MustChooseLocalCard());
    ClockSeconds(0.3f);
    ASSERT_TRUE(CPlayerCardsPopup::GetSelectionResult().IsPending()) << "the picker is open";
    CPlayerCardsPopup::TPopupInitInfo again;
    again.event = event;
    // A second picker can't open beside the first. The refused call gets a failed result of its
    // own with code -1, and the first choice is still pending at the later check.
    CVexaLatentResult* second = CPlayerCardsPopup::OpenForSelection(again);
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    // 0.3 + 14.5 = 14.8 s is still short of the 15 s limit; two more seconds make 16.8 s, which is
    // past it even with the opening 0.2 s added.
    ClockSeconds(14.5f);
    EXPECT_TRUE(CPlayerCardsPopup::GetSelectionResult().IsPending()) << "15 s to choose";
    ClockSeconds(2.0f);
    ASSERT_TRUE(CPlayerCardsPopup::GetSelectionResult().IsSucceeded());
    EXPECT_TRUE(event->IsHomeChoiceMade());
    EXPECT_NE(clash->GetLocalCard(), nullptr);
    EXPECT_EQ(static_cast<CCard*>(clash->GetLocalCard()), CPlayerCardsPopup::GetSelectionResult().GetResult());
}

TEST_F(CardClashTest, APickWithNoCardToTakeFailsAndTheMatchChoosesTheLocalCard)
{
    CScriptedEvent* event = Event(kPress, true);
    event->AutoCardClashPlayer(&m_match->GetRivalTeam(), nullptr);
    // No candidates were set up: the carousel is empty.
    CCardClashComp* clash = Clash(event);
    ASSERT_NE(clash, nullptr);
    // 17.0 s outlast the picker's 15 s. After the failed pick the component must get a card from
    // the match; handing on the failed result's null would show up in participantsA.
    ClockSeconds(17.0f);
    EXPECT_TRUE(CPlayerCardsPopup::GetSelectionResult().IsFailed());
    EXPECT_EQ(CPlayerCardsPopup::GetSelectionResult().GetErrorCode(), -1);
    ASSERT_NE(clash->GetLocalCard(), nullptr) << "the match chose";
    const std::vector<CTeamPlayer*>& home = event->GetResult().participantsA;
    EXPECT_TRUE(std::find(home.begin(), home.end(), nullptr) == home.end()) << "no empty player reached the match";
    ClockSeconds(12.0f);
    EXPECT_EQ(std::count(m_order.begin(), m_order.end(), "finished"), 1) << "the clash went on";
}
} // namespace
