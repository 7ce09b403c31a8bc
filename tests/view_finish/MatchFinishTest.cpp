// The match finish screen over a played match: the best and worst player of a challenge or the
// experience strip of a versus-player match, the list's rows in their order, the experience
// count and the way on to the competition's result screen.
#include "FinishFixture.h"

#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "logic/TeamPlayer.h"
#include "view/gui/Labels.h"
#include "view/screens/cards/CardsLevelUpPopup.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/league/LeagueEndScreens.h"
#include "support/LogCapture.h"
#include "support/NodeChecks.h"

#include "kengine/Label.h"

#include <android/log.h>

#include <algorithm>

namespace finishtest
{
namespace
{
using Kinds = std::vector<std::string>;

// Adds two helpers to the finish fixture: one puts goals and incidents of known players and
// minutes into a played match, the other gives the name that a row should show for such a player.
class MatchFinishTest : public FinishScreenTest
{
protected:
    // A goal (kind 0) or incident of a side at a minute of the second half.
    static void Incident(CMatch& match, int kind, bool home, int minute, int player = 0)
    {
        // The player index is looked up within the chosen side, so the same number means different
        // players for home and rival.
        CMatchTeam& team = home ? match.GetHomeTeam() : match.GetRivalTeam();
        // The 2 is the second half and the minute counts from its start. Minute 3 is thus shown as
        // 45 + 3 = 48', and minute 47 runs past the 90th and is shown as 90'+2.
        match.AddPlayerEvent(kind, &team, PlayerOf(match, home, player), 2, minute);
    }
    static std::string Name(CMatch& match, bool home, int player = 0)
    {
        // The list rows use the compact name, so expected texts have to be built from it and not
        // from the full one.
        return PlayerOf(match, home, player)->GetCardData()->GetCompactName();
    }
};

TEST_F(MatchFinishTest, AChallengeShowsTheBestAndWorstPlayerAndNoExperience)
{
    CMatch* match = PlayedMatch(CChampionshipDef::eTypeChallenge);
    ASSERT_NE(match, nullptr);
    CMatchFinish* screen = OpenFinish();
    ASSERT_NE(screen, nullptr);

    EXPECT_TRUE(screen->GetBestWorstNode()->isVisible());
    EXPECT_FALSE(screen->GetXpStrip()->isVisible());
    EXPECT_TRUE(screen->GetXpSlots().empty());
    ASSERT_NE(screen->GetBestSlot(), nullptr);
    // The slots must hold the very card objects the match names as best and worst, not merely
    // equal ones.
    EXPECT_EQ(screen->GetBestSlot()->GetCard(), match->GetMVP());
    EXPECT_EQ(screen->GetWorstSlot()->GetCard(), match->GetLVP());
    EXPECT_EQ(screen->GetTeamName(true)->getString(), "Brisamar Atletico");
    EXPECT_EQ(screen->GetTeamName(false)->getString(), "Ventisca United");
    // One child in the holder means that a shield was drawn, and drawn just once.
    EXPECT_EQ(screen->GetShieldHolder(true)->getChildren().size(), 1u);
    EXPECT_EQ(screen->GetShieldHolder(false)->getChildren().size(), 1u);
    EXPECT_EQ(std::string(screen->GetGoalsLabel(true)->getString()), std::to_string(match->GetScore(true)));
    EXPECT_EQ(std::string(screen->GetGoalsLabel(false)->getString()), std::to_string(match->GetScore(false)));
    // RowKinds turns the list into one text per row. A title row also carries its localized text
    // after a colon, which lets the second check below look for the experience title alone.
    const Kinds rows = RowKinds(screen->GetList());
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const std::string& k) { return k == "partidoXpSlot"; }));
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(),
                             [this](const std::string& k) { return k == "finishSlotTitle:" + Localized("##IDS_PARTIDO_XP##"); }));
}

// Every shield is its club's drawing: the player's and the rival's over their names, and the best
// and the worst player's each that of his own side.
TEST_F(MatchFinishTest, EveryShieldIsTheDrawingOfItsClub)
{
    // The two frames need no picture: their names alone tell the home drawing from the rival's.
    testsupport::AddBlankFrames({"shield_base", "shield_band"});
    // The profiles are copied, changed and handed back through the side setters. This comes before
    // the match is played and the screen is opened, so that both see the new shields.
    Profile::TProfileInfo home = m_championship.GetLocalProfile();
    // The ids 7711 and 7712 differ, so the two sides draw different frames: shield_base for home,
    // shield_band for the rival. A shield on the wrong side then shows as a wrong name.
    home.shieldItems[0].itemId = 7711;
    Profile::TProfileInfo away = m_championship.GetVisitorProfile();
    away.shieldItems[0].itemId = 7712;
    m_championship.SetLocalSide(m_team, home);
    m_championship.SetVisitorSide(m_rival.get(), away);
    CMatch* match = PlayedMatch(CChampionshipDef::eTypeChallenge);
    ASSERT_NE(match, nullptr);
    CMatchFinish* screen = OpenFinish();
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> homeShield{"shield_base"};
    const std::vector<std::string> awayShield{"shield_band"};
    EXPECT_EQ(testsupport::FramesBelow(screen->GetShieldHolder(true)), homeShield);
    EXPECT_EQ(testsupport::FramesBelow(screen->GetShieldHolder(false)), awayShield);
    // Finds a card's side through its player's team. A card that is no team player, or whose team
    // is not a match team, counts as home.
    auto homeSide = [](CCard* card)
    {
        const auto* player = dynamic_cast<CTeamPlayer*>(card);
        const auto* team = player != nullptr ? dynamic_cast<const CMatchTeam*>(player->GetTeam()) : nullptr;
        return team == nullptr || team->IsLocal();
    };
    // The best and the worst player depend on how the match was simulated and may come from either
    // side, so the expected shield is worked out from the card.
    EXPECT_EQ(testsupport::FramesBelow(screen->GetMember("escudoElMejor")),
              homeSide(match->GetMVP()) ? homeShield : awayShield);
    EXPECT_EQ(testsupport::FramesBelow(screen->GetMember("escudoElPeor")),
              homeSide(match->GetLVP()) ? homeShield : awayShield);
}

TEST_F(MatchFinishTest, GoalsAndIncidentsGetOneRowPerPairInMatchOrder)
{
    CMatch* match = PlayedMatch(CChampionshipDef::eTypeChallenge);
    ASSERT_NE(match, nullptr);
    // Only these incidents: the simulation's own are dropped.
    const_cast<CMatch::SMatchSummary&>(match->GetSummary()).playerEvents.clear();
    // Three home goals and one from the rival. The first goal of one side shares a row with the
    // first of the other, so the list needs as many rows as the higher scorer has goals: three.
    Incident(*match, Match::ePlayerEventGoal, true, 3);
    Incident(*match, Match::ePlayerEventGoal, false, 10);
    Incident(*match, Match::ePlayerEventGoal, true, 20, 1);
    Incident(*match, Match::ePlayerEventGoal, true, 47, 2);
    // Minute 30 falls between the goals, yet the booking must appear under its own title and not
    // among them.
    Incident(*match, Match::ePlayerEventYellow, false, 30, 3);
    CMatchFinish* screen = OpenFinish();
    ASSERT_NE(screen, nullptr);

    // Attendance comes first, then the goals, then the incidents, with a title above each group.
    const Kinds expected = {"finishSlotTitle:" + Localized("##IDS_PARTIDO_ASISTENCIA##"),
                            "finishSlotAttendance",
                            "finishSlotTitle:" + Localized("##IDS_PARTIDO_GOLES##"),
                            "finishEventSlot",
                            "finishEventSlot",
                            "finishEventSlot",
                            "finishSlotTitle:" + Localized("##IDS_PARTIDO_INCIDENCIAS##"),
                            "finishEventSlot"};
    EXPECT_EQ(RowKinds(screen->GetList()), expected);
    const std::vector<CBaseCCBSlot*> rows = Rows(screen->GetList());
    // Fatal, because the fixed indices below would otherwise reach past the end of a shorter list.
    ASSERT_EQ(rows.size(), expected.size());
    // Indices 0 to 2 are the attendance title, the attendance row and the goals title, so the goal
    // rows start at 3.
    auto* first = dynamic_cast<CFinishEventSlot*>(rows[3]);
    auto* second = dynamic_cast<CFinishEventSlot*>(rows[4]);
    auto* third = dynamic_cast<CFinishEventSlot*>(rows[5]);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetLeftLabel()->getString(), Name(*match, true) + " (48')");
    // The rival's goal came at 45 + 10 = 55', later than the home goal beside it: rows pair goals
    // by their order within a side, not by minute.
    EXPECT_EQ(first->GetRightLabel()->getString(), "(55') " + Name(*match, false));
    EXPECT_TRUE(first->GetRight()->isVisible());
    EXPECT_FALSE(second->GetRight()->isVisible()) << "the rival scored once: its goal is on the first row only";
    EXPECT_FALSE(third->GetRight()->isVisible());
    EXPECT_EQ(third->GetLeftLabel()->getString(), Name(*match, true, 2) + " (90'+2)");
    // Index 6 is the incidents title, so the booking is at 7. It belongs to the rival, hence the
    // hidden left half.
    auto* booking = dynamic_cast<CFinishEventSlot*>(rows[7]);
    ASSERT_NE(booking, nullptr);
    EXPECT_FALSE(booking->GetLeft()->isVisible());
    EXPECT_TRUE(booking->GetIcon(false, CFinishEventSlot::eKindYellowCard)->isVisible());
}

TEST_F(MatchFinishTest, AMatchWithoutGoalsOrIncidentsHasNeitherTitleAndMembersAddTheirBar)
{
    CMatch* match = PlayedMatch(CChampionshipDef::eTypeChallenge);
    ASSERT_NE(match, nullptr);
    const_cast<CMatch::SMatchSummary&>(match->GetSummary()).playerEvents.clear();
    CMatchFinish* screen = OpenFinish();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(RowKinds(screen->GetList()),
              (Kinds{"finishSlotTitle:" + Localized("##IDS_PARTIDO_ASISTENCIA##"), "finishSlotAttendance"}));
    // The first screen leaves before the second opens on the same match, and the steps give the
    // scene time to finish the change.
    m_scene->PopLayer(screen);
    Step(30);

    // The members' row appears once the player has fans and members; the match itself stays as it
    // was, so any difference in the list comes from these two calls.
    Player().AddItems(CItemDef::eItemFans, 100, -1, "");
    Player().AddMembers(40);
    screen = OpenFinish();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(RowKinds(screen->GetList()), (Kinds{"finishSlotTitle:" + Localized("##IDS_PARTIDO_ASISTENCIA##"),
                                                  "finishSlotAttendance", "partidoEstadoSocios"}));
}

TEST_F(MatchFinishTest, AVersusPlayerMatchShowsTheExperienceStripHighestFirstAndItsRows)
{
    CMatch* match = PlayedMatch(CChampionshipDef::eTypeLeague);
    ASSERT_NE(match, nullptr);
    CMatchFinish* screen = OpenFinish();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetBestWorstNode()->isVisible());
    EXPECT_TRUE(screen->GetXpStrip()->isVisible());

    // A copy of the result, used as the source of the expected order and count.
    const CMatchData::SMatchResult result = match->GetMatchResult();
    // Players with 0 experience are in the result but get neither a slot nor a row, so they are
    // not counted.
    int earners = 0;
    for (const auto& entry : result.experience)
        earners += entry.second > 0 ? 1 : 0;
    // Without earners the loop and the counts below would pass while checking nothing.
    ASSERT_GT(earners, 0) << "nobody earned experience";
    ASSERT_EQ(static_cast<int>(screen->GetXpSlots().size()), earners);
    // Starts at about a billion, above any experience of the sample, so the first slot passes.
    // Equal values in neighbouring slots are allowed.
    int last = 1 << 30;
    for (CFieldPlayerSlot* slot : screen->GetXpSlots())
    {
        const int xp = result.experience.at(slot->GetCard()->GetCardData()->GetDataID());
        EXPECT_LE(xp, last) << "highest experience first";
        last = xp;
    }
    const Kinds rows = RowKinds(screen->GetList());
    // Searching from the title onwards makes the count cover the rows below it. Together with the
    // last check this proves that the list ends right after them.
    const auto title = std::find(rows.begin(), rows.end(), "finishSlotTitle:" + Localized("##IDS_PARTIDO_XP##"));
    ASSERT_NE(title, rows.end());
    EXPECT_EQ(std::count(title, rows.end(), "partidoXpSlot"), earners);
    EXPECT_EQ(title + 1 + earners, rows.end()) << "the experience rows close the list";
}

TEST_F(MatchFinishTest, ContinueLeavesOnceAndReportsTheCompetitionAndPlayMode)
{
    CMatch* match = PlayedMatch(CChampionshipDef::eTypeLeague);
    ASSERT_NE(match, nullptr);
    CMatchFinish* screen = OpenFinishReadyToContinue();
    ASSERT_NE(screen, nullptr);
    // The button is enabled once the experience count has ended, so the presses below are ones the
    // screen may act on.
    ASSERT_TRUE(screen->GetPlayButton()->isEnabled());
    const std::size_t layers = m_scene->GetLayerStack().size();
    // The first of two presses. Continue presses again, and the second must neither open another
    // result screen nor send another report.
    screen->OnContinueClicked(nullptr, 0);
    Continue(screen);
    // The finish screen leaves once and the league's result screen takes its place.
    EXPECT_EQ(m_scene->GetLayerStack().size(), layers);
    EXPECT_NE(dynamic_cast<CFinishLeagueLayer*>(m_scene->GetCurrentLayer()), nullptr);
    const auto finished = m_metrics.Of("kva_match_finished");
    ASSERT_EQ(finished.size(), 1u) << "one report for two presses";
    EXPECT_EQ(finished[0].designId, "GAMEPLAY:MATCH:liga:SIMULATE");
}

// The league's result screen ends the match as it opens: the win is read before, so a won league
// match still asks for a rating, and a lost one does not.
TEST_F(MatchFinishTest, AWonLeagueMatchAsksForARatingThoughItsResultScreenEndsTheMatch)
{
    // Both outcomes go through the same steps, and the trace text tells which one a failure
    // belongs to.
    for (const bool win : {true, false})
    {
        SCOPED_TRACE(win ? "won" : "lost");
        CMatch* match = PlayedMatch(CChampionshipDef::eTypeLeague);
        ASSERT_NE(match, nullptr);
        // Twenty extra goals for one side settle the outcome whatever score the simulation left:
        // for the home side when win is true, for the rival otherwise.
        for (int goal = 0; goal < 20; ++goal)
            match->ScoreGoal(win);
        CMatchFinish* screen = OpenFinishReadyToContinue();
        ASSERT_NE(screen, nullptr);
        // Captures from just before the screen is left, and is made anew in each round, so the
        // lost match cannot pick up the line of the won one.
        testsupport::LogCapture log;
        Continue(screen);
        ASSERT_NE(dynamic_cast<CFinishLeagueLayer*>(m_scene->GetCurrentLayer()), nullptr);
        EXPECT_EQ(log.Contains("CMatchFinish: a won match asks for a rating"), win);
        // Clears the result screen away, so that the second round starts from the root layer
        // again.
        m_scene->PopToRootLayer();
        Step(40);
    }
}

// Every known type has its result screen; a type no screen answers is a fault of the tables.
TEST_F(MatchFinishTest, ContinueWarnsOfACompetitionTypeWithoutAResultScreen)
{
    // A number with no result screen behind it. It has to match the 9 at the end of the warning
    // text searched for below.
    constexpr int kUnknownType = 9;
    CMatch* match = PlayedMatch(kUnknownType);
    ASSERT_NE(match, nullptr);
    CMatchFinish* screen = OpenFinishReadyToContinue();
    ASSERT_NE(screen, nullptr);
    testsupport::LogCapture log;
    Continue(screen);
    EXPECT_EQ(dynamic_cast<CMatchFinish*>(m_scene->GetCurrentLayer()), nullptr) << "the finish screen left";
    // Priority and text must be met by the same line; the right text logged at another level does
    // not count.
    bool warned = false;
    for (const testsupport::LogLine& line : log.Lines())
        warned = warned || (line.priority == ANDROID_LOG_WARN &&
                            line.text.find("CMatchFinish: no result screen opens for competition type 9") !=
                                std::string::npos);
    EXPECT_TRUE(warned);
}

// Experience slots counted up every half second: the first four one by one, the rest together.
struct SXpCase
{
    const char* name;
    // How many slots the strip is cut down to before the count starts.
    int slots;
    // Slots counted after each call of the timer, the last call the finishing one.
    std::vector<int> counted;
};

// Runs the counting test once per SXpCase and keeps the match helpers.
class MatchFinishXp : public MatchFinishTest, public ::testing::WithParamInterface<SXpCase>
{
};

TEST_P(MatchFinishXp, TheStripCountsUpOneSlotEveryHalfSecondThenTheRestTogether)
{
    const SXpCase& c = GetParam();
    CMatch* match = PlayedMatch(CChampionshipDef::eTypeLeague);
    ASSERT_NE(match, nullptr);
    // The screen is created without being opened, so its count has not started and the strip can
    // still be shortened.
    CMatchFinish::TMFInitInfo info;
    info.championship = &m_championship;
    CMatchFinish* screen = CBaseCCBLayer::CreateAndInit<CMatchFinish>(nullptr, info);
    ASSERT_NE(screen, nullptr);
    // The case can only take slots away, not add them, so the sample match must have at least as
    // many earners as the case asks for.
    ASSERT_GE(static_cast<int>(screen->GetXpSlots().size()), c.slots) << "too few earners in the sample";
    // Keep the case's number of slots: the others leave the strip.
    auto& slots = const_cast<std::vector<CFieldPlayerSlot*>&>(screen->GetXpSlots());
    while (static_cast<int>(slots.size()) > c.slots)
    {
        // The list holds plain pointers, so taking one out does not give up the reference that
        // goes with it; it is released by hand first.
        slots.back()->release();
        slots.pop_back();
    }
    // Opening the screen starts the count. The first slot is already counted after one step,
    // before a full half second has passed.
    m_scene->PushLayer(screen, false);
    Step(1);
    for (std::size_t call = 0; call < c.counted.size(); ++call)
    {
        // With seven slots the calls give 1, 2, 3, 4 and then 7: the fifth takes the remaining
        // three and finishes. With four slots the fifth call has none left to count and just
        // finishes, so 4 stands twice.
        EXPECT_EQ(screen->GetAnimIndex(), c.counted[call]) << "after call " << call + 1;
        // The finishing call ends the animation and enables the play button together. Up to then
        // the player cannot leave the screen.
        const bool last = call + 1 == c.counted.size();
        EXPECT_EQ(screen->IsXpAnimating(), !last) << "after call " << call + 1;
        EXPECT_EQ(screen->GetPlayButton()->isEnabled(), last) << "after call " << call + 1;
        Seconds(CMatchFinish::kXpStep);
    }
    // Two more seconds would hold further half-second steps; the index must not move on past the
    // number of slots.
    Seconds(2.0f);
    EXPECT_EQ(screen->GetAnimIndex(), c.slots) << "the finishing step runs once";
    EXPECT_FALSE(screen->IsXpAnimating());
}

// Covers fewer slots than the four counted singly, exactly four, and more than four, where the
// rest is taken at once.
INSTANTIATE_TEST_SUITE_P(Slots, MatchFinishXp,
                         ::testing::Values(SXpCase{"One", 1, {1, 1}}, SXpCase{"Two", 2, {1, 2, 2}},
                                           SXpCase{"Four", 4, {1, 2, 3, 4, 4}},
                                           SXpCase{"Seven", 7, {1, 2, 3, 4, 7}}),
                         [](const ::testing::TestParamInfo<SXpCase>& info) { return info.param.name; });

TEST_F(MatchFinishTest, CardsThatLevelledUpOpenTheLevelUpPopupOnceTheCountEnds)
{
    ASSERT_NE(PlayedMatch(CChampionshipDef::eTypeLeague), nullptr);
    // Created but not opened yet, so the set of levelled cards can be replaced before the count
    // ends and reads it.
    CMatchFinish::TMFInitInfo info;
    info.championship = &m_championship;
    CMatchFinish* screen = CBaseCCBLayer::CreateAndInit<CMatchFinish>(nullptr, info);
    ASSERT_NE(screen, nullptr);
    ASSERT_GE(screen->GetXpSlots().size(), 2u);
    // Two of the strip's cards levelled up, whatever the sample match gave them.
    auto& levelled = const_cast<std::map<int, CCard*>&>(screen->GetLevelUpCards());
    // Emptied first, so the popup's count comes from the two cards put in below and not from the
    // sample match.
    levelled.clear();
    for (std::size_t i = 0; i < 2; ++i)
    {
        CCard* card = screen->GetXpSlots()[i]->GetCard();
        // Keyed by the card's data id, so the two slots must hold different cards for the popup to
        // count 2.
        levelled[card->GetCardData()->GetDataID()] = card;
    }
    m_scene->PushLayer(screen, false);
    Step(1);
    EXPECT_EQ(m_scene->GetCurrentLayer(), screen) << "no popup while the strip counts";
    // The longest count takes five calls, the first nearly at once and the others half a second
    // apart, about two seconds in all. Three seconds are thus enough for the finishing step and
    // the popup.
    Seconds(3.0f);
    auto* popup = dynamic_cast<CCardsLevelUpPopup*>(m_scene->GetCurrentLayer());
    ASSERT_NE(popup, nullptr) << "the level-up popup opens after the finishing step";
    EXPECT_EQ(popup->GetCardCount(), 2);
    Seconds(3.0f);
    // Goes through the whole stack, because looking at the top layer alone would miss a second
    // popup lying under the first.
    int popups = 0;
    for (const CSceneLayer* layer : m_scene->GetLayerStack())
        popups += dynamic_cast<const CCardsLevelUpPopup*>(layer) != nullptr ? 1 : 0;
    EXPECT_EQ(popups, 1) << "opened once";
}

TEST_F(MatchFinishTest, WithoutALevelUpNoPopupOpens)
{
    ASSERT_NE(PlayedMatch(CChampionshipDef::eTypeLeague), nullptr);
    CMatchFinish::TMFInitInfo info;
    info.championship = &m_championship;
    CMatchFinish* screen = CBaseCCBLayer::CreateAndInit<CMatchFinish>(nullptr, info);
    ASSERT_NE(screen, nullptr);
    // Drops any level-up that the simulated match happened to produce, which would open the popup.
    const_cast<std::map<int, CCard*>&>(screen->GetLevelUpCards()).clear();
    m_scene->PushLayer(screen, false);
    // Long enough for the count to finish. The enabled play button below confirms that it did, so
    // the missing popup is not just a late one.
    Seconds(4.0f);
    EXPECT_EQ(m_scene->GetCurrentLayer(), screen);
    EXPECT_TRUE(screen->GetPlayButton()->isEnabled());
}

// Continue with an injury in the match: a card of the player's side is offered a heal first (the
// opportunity popup, its price alone on this build) and the screen goes on once it is closed.
struct SHealCase
{
    const char* name;
    // The side of the injured card; no injury when false for both.
    bool injured;
    bool home;
    // True just for an injury on the player's side; a rival's injury leads straight on to the
    // result screen.
    bool offered;
};

// Runs the continue test once per SHealCase and keeps the match helpers.
class MatchFinishHeal : public MatchFinishTest, public ::testing::WithParamInterface<SHealCase>
{
};

TEST_P(MatchFinishHeal, ContinueOffersAHealOnlyForThePlayersInjuredCardAndGoesOn)
{
    const SHealCase& c = GetParam();
    CMatch* match = PlayedMatch(CChampionshipDef::eTypeLeague);
    ASSERT_NE(match, nullptr);
    // The simulation may have injured someone itself, which would spoil the cases that expect no
    // offer.
    const_cast<CMatch::SMatchSummary&>(match->GetSummary()).playerEvents.clear();
    // A booking of the home side goes in first, so the search for an injured card has to look at
    // the kind of incident and not take the first one it meets.
    Incident(*match, Match::ePlayerEventYellow, true, 10);
    if (c.injured)
        Incident(*match, Match::ePlayerEventInjury, c.home, 30, 1);
    CMatchFinish* screen = OpenFinishReadyToContinue();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(m_scene->GetCurrentLayer(), screen);
    // Player 1 of the home side is the one injured above. For a rival's injury or none the search
    // gives null.
    EXPECT_EQ(screen->FirstInjuredCard(), c.offered ? PlayerOf(*match, true, 1)->GetCardData() : nullptr);
    // Taken before the offer opens, so the final comparison shows that the popup is gone and one
    // screen has replaced the other.
    const std::size_t layers = m_scene->GetLayerStack().size();
    testsupport::LogCapture log;
    screen->OnContinueClicked(nullptr, 0);
    Step(40);
    EXPECT_EQ(log.Contains("ad zone 6"), c.offered);
    auto* offer = dynamic_cast<COpportunityPopup*>(m_scene->GetCurrentLayer());
    EXPECT_EQ(offer != nullptr, c.offered);
    if (offer != nullptr)
    {
        EXPECT_FALSE(offer->IsVideoAvailable());
        // Closes the popup by tapping its button, the way a player would. The finish screen waits
        // for this before it goes on.
        ASSERT_TRUE(kengine::TestDriver::tap(offer->GetCloseButton()->GetInnerButton()));
        Step(40);
    }
    EXPECT_EQ(m_scene->GetLayerStack().size(), layers) << "the screen goes on whatever the offer answered";
    EXPECT_NE(dynamic_cast<CFinishLeagueLayer*>(m_scene->GetCurrentLayer()), nullptr);
}

// In the case without an injury the side is not used, because the test adds no incident for it.
INSTANTIATE_TEST_SUITE_P(Injuries, MatchFinishHeal,
                         ::testing::Values(SHealCase{"PlayersCard", true, true, true},
                                           SHealCase{"RivalsCard", true, false, false},
                                           SHealCase{"NoInjury", false, true, false}),
                         [](const ::testing::TestParamInfo<SHealCase>& info) { return info.param.name; });

TEST_F(MatchFinishTest, ARecordOfAnotherKindIsAProgrammingError)
{
    ASSERT_NE(PlayedMatch(CChampionshipDef::eTypeChallenge), nullptr);
    // Loads the screen by its class name and skips CreateAndInit, so the test can call Init itself
    // with a record of the wrong type.
    CMatchFinish* screen = dynamic_cast<CMatchFinish*>(m_screen.Director()->_LoadCCBByClass("matchFinish", nullptr));
    ASSERT_NE(screen, nullptr);
    // Clears what was raised before, so the count of 1 belongs to this Init alone.
    m_exceptions.m_raised.clear();
    EXPECT_FALSE(screen->Init(CBaseCCBLayer::TCCBInitInfo()));
    EXPECT_EQ(m_exceptions.m_raised.size(), 1u);
    // The refused screen was never opened as a layer. Adding it to the scene and removing it again
    // with clean-up takes it through the normal end of a node.
    m_scene->addChild(screen);
    screen->removeFromParentAndCleanup(true);
}
} // namespace
} // namespace finishtest
