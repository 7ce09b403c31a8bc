// The league screens over a league record, a server time and a league size per case: the
// stadium's league entry, the league screen's two tabs with their rows, the points bar and the
// prizes, the end-of-league popups, the match result screen, the city's league clock and the main
// header's clock.
#include "LeagueScreenFixture.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/GamePlayerData.h"
#include "data/MatchData.h"
#include "logic/match/Match.h"
#include "data/RankingData.h"
#include "logic/RankingMgr.h"
#include "server/VexaStorageMgr.h"
#include "data/TeamData.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/city/CityIcons.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/city/BuildingLayer.h"
#include "view/screens/city/StadiumLayer.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/league/LeagueEndScreens.h"
#include "view/screens/league/LeagueMainLayer.h"
#include "view/screens/league/LeagueRows.h"
#include "view/screens/league/LeagueScreenRules.h"
#include "view/screens/league/LeagueSlot.h"
#include "view/screens/prematch/MatchStatistics.h"
#include "view/screens/profile/PublicProfileLayer.h"

#include "system/Utils.h"
#include "support/LogCapture.h"
#include "logic/TutorialMgr.h"
#include "data/TutorialMgrData.h"

#include "kengine/ControlButton.h"
#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace ls = leaguescreens;

namespace
{
// Length of a match's play window in seconds. A window closes at its match hour + 1800, so a case
// with `left` seconds to go sets the server clock to hour + 1800 - left: 60 left is hour + 1740,
// and -5 is five seconds after closing.
const int kPlay = 1800;
// Definition ids for the parameter tables. LeaguePointsSlotTest compares a case's id with the
// fixture's kBasic to decide whether the green part shows, so that branch means the basic case
// only while kBasicLeague and kBasic agree.
const int kBasicLeague = 6501;
const int kBronzeLeague = 6502;
const int kGoldLeague = 6504;

// Frames of those names in the sprite cache while it lives: blank ones for those it lacked.
struct SFrames
{
    // Adds a blank frame just for a name the cache lacks and remembers it. A frame that was
    // already there belongs to someone else, so it stays out of `added` and survives this object.
    explicit SFrames(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            if (!kengine::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
            {
                testsupport::AddBlankFrames({name});
                added.push_back(name);
            }
    }
    // Removes what the constructor added and nothing more. Doing it in a destructor also covers a
    // test that a failed ASSERT ends early, so blank frames don't leak into the next test.
    ~SFrames()
    {
        for (const std::string& name : added)
            kengine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
    }
    // Own copies of the names, because the constructor's list doesn't outlive the call. Copying
    // the whole object would be harmful: both copies would hold the same list, and the first to
    // die would take the frames away from the other.
    std::vector<std::string> added;
};

// The league prizes' items (coins, premium, tickets) as a reward or an icon, and as a resource.
SFrames PrizeFrames()
{
    // The caller has to keep the result in a named local for as long as the screens are open; a
    // discarded result removes its frames again at once. The item numbers 100 to 102 match the
    // names ItemIconOf builds.
    return SFrames({"itemIcon100.png", "itemIcon101.png", "itemIcon102.png", "itemRes100.png", "itemRes101.png",
                        "itemRes102.png"});
}

// Item 101 gives "itemIcon101.png". The result is compared with the frame names found below a
// node, so the pattern has to stay the same as in PrizeFrames.
std::string ItemIconOf(int item)
{
    return "itemIcon" + std::to_string(item) + ".png";
}

bool Same(const kengine::Color3B& a, const kengine::Color3B& b)
{
    return testsupport::SameColour(a, b);
}

// Collects the rows of class T in the order a player reads them, top to bottom. Rows of another
// class are skipped, so the result's size counts the matching rows and not the whole list. A null
// list, or one without its inner scroll list, gives an empty result.
template <class T> std::vector<T*> RowsOf(CGenericScrollList* list)
{
    std::vector<T*> rows;
    // The list keeps its newest row first and shows its first row at the top.
    const int count = list != nullptr && list->GetScrollList() != nullptr ? list->GetScrollList()->GetNumElements() : 0;
    // Walks backwards because of that storage order: rows added as A, B, C lie as C, B, A, and
    // indices 2, 1, 0 give A, B, C again. With a count of 0 the loop starts at -1 and its body
    // doesn't run.
    for (int i = count - 1; i >= 0; --i)
        if (auto* row = dynamic_cast<T*>(list->GetElement(i)))
            rows.push_back(row);
    return rows;
}

// Turns a list into its rows' layout class names, so a test can compare the whole content and its
// order with one expected vector. A missing, extra or swapped row all fail that single comparison.
std::vector<std::string> ClassesOf(CGenericScrollList* list)
{
    std::vector<std::string> names;
    for (CBaseCCBSlot* row : RowsOf<CBaseCCBSlot>(list))
        names.push_back(row->GetCCBClassName());
    return names;
}

// ---------------------------------------------------------------- the stadium's entry

class LeagueSlotTest : public LeagueScreenTest
{
protected:
    // Builds the slot on the first call and hands back the same one afterwards. A test therefore
    // has to set up the league and the server time before its first call if it wants them in the
    // first drawing; later changes reach the slot through a tick or RefreshTime.
    CLeagueSlot* Slot()
    {
        if (m_slot == nullptr)
            m_slot = Keep<CLeagueSlot>(CLeagueSlot::TLSInitInfo());
        return m_slot;
    }
    CLeagueSlot* m_slot = nullptr;
};

// There is no Running() call here, so the slot is built for a player without a league. The time,
// the ticket and the joined button have to be hidden as well as the sign-in part shown, since all
// of them live in one layout.
TEST_F(LeagueSlotTest, OutOfALeagueItOffersToJoin)
{
    CLeagueSlot* slot = Slot();
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->IsJoinedMode());
    EXPECT_TRUE(Shown(slot, "noinscrito_node"));
    EXPECT_FALSE(Shown(slot, "tiempo"));
    EXPECT_FALSE(Shown(slot, "ticketIcon"));
    EXPECT_FALSE(Shown(slot, "joinLeagueButton"));
    EXPECT_EQ(Text(slot, "txt01"), Localized("##IDS_COMPETITION_SIGN_IN_LIGA_DESC##"));
    EXPECT_EQ(slot->GetButton()->GetTitle(), Localized("##IDS_COMPETITION_SIGN_IN##"));
}

struct SSlotTimeCase
{
    // Becomes the end of the test's name through the lambda at the instantiation. GoogleTest wants
    // these names unique within the suite and made of letters, digits and underscores, so no
    // spaces or punctuation.
    const char* name;
    // Seconds before the window closes (scheduled time + play time - now).
    int left;
    // Whether the match hour ("tiempo") is shown. In the table it is the opposite of `countdown`:
    // the slot shows either the hour or the time left, not both.
    bool clock;
    bool countdown;
    kengine::Color3B colour;
    // Localization key of the played/not played label; the test passes it through Localized before
    // comparing.
    const char* played;
};

class LeagueSlotTimeTest : public LeagueSlotTest, public testing::WithParamInterface<SSlotTimeCase>
{
};

// Checks the slot at one moment of the first matchday's window, then again one game second later.
// The clock is set before the slot is built, so the first expectations check the drawing made on
// creation and not a later tick.
TEST_P(LeagueSlotTimeTest, EachTickDrawsTheDaysMatch)
{
    const SSlotTimeCase& c = GetParam();
    CLeagueData& league = Running(kBasic, 3);
    // The player's home match against his first rival. The assertion below guards the arithmetic:
    // with an hour of 0 the computed server time would be meaningless.
    const int hour = league.GetMatchHour(Me(), Rival(0));
    ASSERT_GT(hour, 0);
    // With kPlay + 600 = 2400 left this is hour - 600, ten minutes before the match; with 59 left
    // it is hour + 1741, inside the window.
    SetNow(hour + kPlay - c.left);
    CLeagueSlot* slot = Slot();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->IsJoinedMode());
    EXPECT_EQ(Text(slot, "jornada_num"), "1");
    EXPECT_EQ(Shown(slot, "tiempo"), c.clock);
    EXPECT_EQ(Shown(slot, "tiempoAtras"), c.countdown);
    EXPECT_TRUE(Same(Colour(slot, "timeBackground"), c.colour));
    EXPECT_TRUE(Same(Colour(slot, "shine"), c.colour));
    EXPECT_EQ(Text(slot, "jugado_lbl"), Localized(c.played));
    // The hour's text is compared just before the window opens. The closed-window case shows the
    // clock too, but its text isn't pinned here.
    if (c.clock && c.left > kPlay)
    {
        EXPECT_EQ(Text(slot, "tiempo"), ls::ClockText(ls::LocalTime(hour)));
    }
    if (c.countdown)
    {
        EXPECT_EQ(Text(slot, "tiempoAtras"), Utils::TimeToString(c.left));
    }
    // The next game second draws the next second.
    Step(61);
    if (c.countdown && c.left > 61)
    {
        EXPECT_EQ(Text(slot, "tiempoAtras"), Utils::TimeToString(c.left - 1));
    }
}

// The cases sit on the edges of the bands: at 60 seconds the colour is still the open window's, at
// 59 it is the last minute's, so the limit is "below 60". The closed case sets no result, yet the
// label has to read as played once the time is over.
INSTANTIATE_TEST_SUITE_P(
    Bands, LeagueSlotTimeTest,
    testing::Values(SSlotTimeCase{"BeforeTheWindowTheHour", kPlay + 600, true, false, ls::kNeutral,
                                  "##IDS_COMPLIST_LEAGUE_NOTPLAYED##"},
                    SSlotTimeCase{"OneMinuteLeftIsLime", 60, false, true, ls::kWindowOpen,
                                  "##IDS_COMPLIST_LEAGUE_NOTPLAYED##"},
                    SSlotTimeCase{"FiftyNineSecondsAreRed", 59, false, true, ls::kLastMinute,
                                  "##IDS_COMPLIST_LEAGUE_NOTPLAYED##"},
                    SSlotTimeCase{"AClosedWindowReadsAsPlayed", -5, true, false, ls::kNeutral,
                                  "##IDS_COMPLIST_LEAGUE_PLAYED##"}),
    [](const testing::TestParamInfo<SSlotTimeCase>& info) { return std::string(info.param.name); });

// One slot is taken through three states: a played match, a player missing from the record, and a
// league past its end. Starting from a drawn match matters, because the neutral states then have
// to clear real text and not just leave an untouched layout.
TEST_F(LeagueSlotTest, NoRecordAFinishedLeagueOrAPlayerNotInItDrawTheNeutralState)
{
    CLeagueData& league = Running(kBasic, 3);
    league.SetResult(Me(), Rival(0), CLeagueData::TResult(2, 0, true, false));
    CLeagueSlot* slot = Slot();
    EXPECT_EQ(Text(slot, "jugado_lbl"), Localized("##IDS_COMPLIST_LEAGUE_PLAYED##"));
    // Not in the record any more (another member's copy without him).
    m_mgr->SetMainDataID("md-someone-else");
    // Called directly so the change is drawn at once, without stepping until the slot's next tick.
    slot->RefreshTime();
    EXPECT_EQ(Text(slot, "jornada_num"), "-");
    EXPECT_EQ(Text(slot, "tiempo"), "--:--");
    EXPECT_EQ(Text(slot, "jugado_lbl"), "");
    // The player is put back in the record first, so the neutral state that follows can come only
    // from the league's end and not from the missing player.
    m_mgr->SetMainDataID(kMe);
    SetNow(league.GetLeagueEndTS() + 10);
    slot->RefreshTime();
    EXPECT_EQ(Text(slot, "jornada_num"), "-");
    EXPECT_EQ(Text(slot, "tiempo"), "--:--");
    // The label stays visible and carries "--:--"; it is the date that is hidden.
    EXPECT_TRUE(Shown(slot, "tiempo"));
    EXPECT_FALSE(Shown(slot, "fecha"));
}

TEST_F(LeagueSlotTest, AnEmptiedLeagueIdTurnsTheSlotBackToJoining)
{
    Running(kBasic, 3);
    CLeagueSlot* slot = Slot();
    ASSERT_TRUE(slot->IsJoinedMode());
    // Only the player's league id changes; nothing tells the slot. The steps below let its own
    // tick notice the empty id and switch the mode back, including the button's title.
    Player().SetCurrentLeagueId("");
    Step(61);
    EXPECT_FALSE(slot->IsJoinedMode());
    EXPECT_TRUE(Shown(slot, "noinscrito_node"));
    EXPECT_EQ(slot->GetButton()->GetTitle(), Localized("##IDS_COMPETITION_SIGN_IN##"));
}

// Guards against a double press. The second OnJoinToLeague arrives while the first join is still
// running, and has to start neither a second join nor a second screen.
TEST_F(LeagueSlotTest, JoiningTwiceStartsOneLeagueAndOpensTheScreenOnce)
{
    CLeagueSlot* slot = Slot();
    slot->OnJoinToLeague(nullptr, 0);
    EXPECT_TRUE(slot->IsJoining());
    ASSERT_NE(CWaitPopup::ms_pInstance, nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(CWaitPopup::ms_pInstance, Localized("##IDS_LEAGUE_DATA_UPDATE##")),
              nullptr)
        << "the wait popup says what it waits for";
    slot->OnJoinToLeague(nullptr, 0);
    // Waits for the join to finish, but for 3000 steps at most: a join that hangs then fails the
    // assertion below and doesn't block the whole run.
    for (int i = 0; i < 3000 && slot->IsJoining(); ++i)
        Step();
    ASSERT_FALSE(slot->IsJoining());
    Step(60);
    EXPECT_TRUE(slot->IsJoinedMode());
    EXPECT_FALSE(Player().GetLeagueID().empty());
    CLeagueMainLayer* screen = Top<CLeagueMainLayer>();
    ASSERT_NE(screen, nullptr);
    // One screen was pushed: popping it leaves no second one below.
    m_scene->PopLayer(screen);
    Step(60);
    EXPECT_EQ(Top<CLeagueMainLayer>(), nullptr);
}

struct SJoinCase
{
    const char* name;
    // True makes the server answer both the creation and the search of a league with an error, so
    // the join can't succeed.
    bool fails;
};

class LeagueJoinTest : public LeagueSlotTest, public testing::WithParamInterface<SJoinCase>
{
protected:
    // With the league tutorial (one wait step).
    std::map<std::string, std::string> ExtraTables() const override
    {
        // Starts from the base class's tables and then writes the tutorial table over them; a
        // table of the same name would be replaced, not merged.
        std::map<std::string, std::string> tables = LeagueSlotTest::ExtraTables();
        for (const auto& table : testsupport::ReadFixtureTables("view_league", {"TutorialActions.json"}))
            tables[table.first] = table.second;
        return tables;
    }
    // Searches the whole layer stack and not just the top, because another layer, such as one the
    // tutorial or an error opens, may lie over the league screen without making it closed.
    bool LeagueScreenOpen() const
    {
        for (const CSceneLayer* layer : m_scene->GetLayerStack())
            if (dynamic_cast<const CLeagueMainLayer*>(layer) != nullptr)
                return true;
        return false;
    }
};

// Joining opens the league screen whatever the answer; a first join starts the league tutorial
// there, a failed one leaves the slot offering to join and starts nothing.
TEST_P(LeagueJoinTest, AJoinOpensTheLeagueScreenWithTheTutorialOnlyWhenItWorked)
{
    const SJoinCase& c = GetParam();
    ASSERT_NE(CTutorialMgr::GetInstance(), nullptr);
    // A precondition for the successful case: had the tutorial been done already, joining wouldn't
    // start it and the log count of 1 below couldn't be reached.
    ASSERT_FALSE(City().GetTutorialMgrData()->IsTutoDone(56121));
    if (c.fails)
    {
        // Both answers are needed. A join may search for a league or create one, so failing just
        // one of them could leave the other way open and the case would no longer be a failed
        // join.
        m_server->m_refuseCreate["LEAGUE"] = 500;
        m_server->m_failFindOf["LEAGUE"] = std::vector<int>(20, 500);
    }
    CLeagueSlot* slot = Slot();
    // Has to exist before the join is started, since it can count only the lines logged during its
    // life. The exact count further down also catches a tutorial that starts twice.
    testsupport::LogCapture log;
    slot->OnJoinToLeague(nullptr, 0);
    for (int i = 0; i < 3000 && slot->IsJoining(); ++i)
        Step();
    ASSERT_FALSE(slot->IsJoining());
    Step(60);
    EXPECT_TRUE(LeagueScreenOpen()) << "the screen opens either way";
    EXPECT_EQ(slot->IsJoinedMode(), !c.fails);
    EXPECT_EQ(log.Count("tutorial 56121 started"), c.fails ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, LeagueJoinTest,
                         testing::Values(SJoinCase{"Joined", false}, SJoinCase{"Failed", true}),
                         [](const testing::TestParamInfo<SJoinCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the league screen

class LeagueMainTest : public LeagueScreenTest
{
protected:
    // The error popup goes over the scene's second top node.
    bool ErrorShown() const
    {
        // Looks at that node's direct children only. A missing node counts as "no error yet",
        // which lets AFailedLeaveShowsTheErrorAndEnablesAcceptAgain poll this once per step from
        // the moment it presses the button.
        kengine::Node* top = m_scene->GetSecondTopNode();
        if (top == nullptr)
            return false;
        for (kengine::Node* child : top->getChildren())
            if (dynamic_cast<CErrorPopup*>(child) != nullptr)
                return true;
        return false;
    }
    // Opens the screen and runs 60 steps, so its opening and first check have had time to work
    // before the test looks. Set the record, server time and points first. The returned pointer
    // may be null, so tests that rely on it assert it.
    CLeagueMainLayer* Open()
    {
        CLeagueMainLayer* layer = CBaseCCBLayer::OpenLayer<CLeagueMainLayer>(CLeagueMainLayer::TLayerInitInfo());
        Step(60);
        return layer;
    }
};

// Running(kBasic, 3) gives four clubs: two pairs, each playing two legs a day. Today the player's
// own pair is drawn by the single play slot, leaving the other pair's two legs, 1 + 2 = 3 rows.
// Any other day has a separator and all 2 x 2 = 4 legs.
TEST_F(LeagueMainTest, TodayListsThePlaySlotAndTheOtherPairAnotherDayASeparatorAndFourLegs)
{
    CLeagueData& league = Running(kBasic, 3);
    SetNow(league.GetStart() + 60);
    CLeagueMainLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Page 0 is the classification and page 1 the matchday tab; the other tests use the same
    // indices.
    CLeagueMainContainer* day = screen->GetPage(1);
    ASSERT_NE(day, nullptr);
    screen->ShowTab(1);
    Step(2);
    EXPECT_EQ(ClassesOf(day->GetList()),
              (std::vector<std::string>{"leagueDayPlaySlot", "leagueDayResultSlot", "leagueDayResultSlot"}));
    CLeagueDayTitleSlot* title = day->GetDayTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->GetPrevious()->isEnabled()) << "day 1 has no day before";
    EXPECT_TRUE(Shown(title, "CCSpriteBtnIzqPressed"));
    title->OnNextDayPressed(nullptr, 0);
    EXPECT_EQ(ClassesOf(day->GetList()),
              (std::vector<std::string>{"leagueDayResultSeparatorSlot", "leagueDayResultSlot", "leagueDayResultSlot",
                                        "leagueDayResultSlot", "leagueDayResultSlot"}));
    // The play slot belongs to today's list alone. A pointer taken from GetPlaySlot() before
    // changing the day must not be used afterwards.
    EXPECT_EQ(day->GetPlaySlot(), nullptr);
    title->OnNextDayPressed(nullptr, 0);
    // Days are counted from 0, while the title shows them from 1: shown day 2 reads as matchday 3
    // in the last check. With four clubs the days run from 0 to 2.
    EXPECT_EQ(day->GetShownDay(), 2);
    EXPECT_FALSE(title->GetNext()->isEnabled()) << "the last day";
    // The handler is called directly, past the disabled button, so the limit has to hold in the
    // handler itself and not just in the button's state.
    title->OnNextDayPressed(nullptr, 0);
    EXPECT_EQ(day->GetShownDay(), 2) << "nothing after the last day";
    EXPECT_EQ(Text(title, "CCLabelJornada"), Localized("##IDS_LIG_JORNADA##") + " 3");
}

// Follows one play slot through its window: an hour before the match the player may change the
// hour, ten seconds after its start he may play, and in the window's last second he may do
// neither. The slot isn't fetched again, so the same row has to update itself on its ticks.
TEST_F(LeagueMainTest, ThePlaySlotShowsPositionsNicksAndTheButtonsOfItsWindow)
{
    CLeagueData& league = Running(kBasic, 3);
    const int hour = league.GetMatchHour(Me(), Rival(0));
    SetNow(hour - 3600);
    CLeagueMainLayer* screen = Open();
    screen->ShowTab(1);
    Step(2);
    CLeagueDayPlaySlot* play = screen->GetPage(1)->GetPlaySlot();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(Text(play, "posicionAth"), Localized(ls::OrdinalId(league.GetPlayerPosition(Me())).c_str()));
    EXPECT_EQ(Text(play, "nickEquipoB"), league.GetPlayers()[Rival(0)].nick);
    EXPECT_TRUE(play->GetChangeButton()->isVisible());
    EXPECT_FALSE(play->GetPlayButton()->isVisible());
    EXPECT_EQ(Text(play, "tiempo"), Utils::TimeToHourString(ls::LocalTime(hour)));
    SetNow(hour + 10);
    Step(61);
    EXPECT_TRUE(play->GetPlayButton()->isVisible()) << "the match time has come";
    EXPECT_FALSE(play->GetChangeButton()->isVisible());
    EXPECT_TRUE(Same(Colour(play, "timeBackground"), ls::kWindowOpen));
    // 1799 seconds after the match hour. The window is formally open for one more second, but the
    // button has to be gone already.
    SetNow(hour + kPlay - 1);
    Step(61);
    EXPECT_FALSE(play->GetPlayButton()->isVisible()) << "hidden one second before the window closes";
}

// Nicks and team names come from players, so one that looks like a localization key must appear
// letter for letter. The test uses two keys as names; a label that ran its text through the
// localization would show something else.
TEST_F(LeagueMainTest, NicksAndTeamNamesOfTheRecordAreShownAsWritten)
{
    CLeagueData& league = Create(kBasic);
    Profile::TProfileInfo profile;
    profile.teamName = "##IDS_BT_PLAY##";
    CLeagueDef::TLeagueStrike strike;
    strike.Init();
    // Added before the two other rivals, because the checks below look for this club as index 1 in
    // the record; a different order would move it.
    league.AddPlayer("user-1", "md-1", "##IDS_WTT_CLA##", profile, 0, strike, 0);
    Join(league, 2);
    Join(league, 3);
    league.SetId("league-1");
    league.SetState(1);
    Player().SetCurrentLeagueId("league-1");
    // Comes after the record has its id and state and the player's current league id points at it,
    // so that the manager binds this league.
    CLeagueMgr::GetInstance()->BindLeagueData();
    ASSERT_TRUE(Run(league.CheckSimulate(), 600));
    CLeagueMainLayer* screen = Open();
    screen->ShowTab(1);
    Step(2);
    // Which row holds the club depends on the day's pairing: a result row as the home side or the
    // play slot as the away side. The flag makes the test fail if neither was found, when all the
    // comparisons would have been skipped.
    bool seen = false;
    for (CLeagueDayResultSlot* row : RowsOf<CLeagueDayResultSlot>(screen->GetPage(1)->GetList()))
        if (row->GetHome() == 1)
        {
            seen = true;
            EXPECT_EQ(Text(row, "CCLabelEquipoA"), "##IDS_BT_PLAY##");
            EXPECT_EQ(Text(row, "nickEquipoA"), "##IDS_WTT_CLA##");
        }
    if (CLeagueDayPlaySlot* play = screen->GetPage(1)->GetPlaySlot())
        if (play->GetAway() == 1)
        {
            seen = true;
            EXPECT_EQ(Text(play, "CCLabelEQUIPOB"), "##IDS_BT_PLAY##");
            EXPECT_EQ(Text(play, "nickEquipoB"), "##IDS_WTT_CLA##");
        }
    EXPECT_TRUE(seen);
}

// The league has one other human club and two bots, so the three colour rules appear in one table.
// The one result played gives the player's row a match count of 1.
TEST_F(LeagueMainTest, TheBoardShowsThePlayerWhiteOthersOrangeAndBotsGreyWithoutMovement)
{
    CLeagueData& league = Running(kBasic, 1, 2);
    const int me = Me();
    league.SetResult(me, Rival(0), CLeagueData::TResult(3, 0, true, false));
    CLeagueMainLayer* screen = Open();
    CLeagueMainContainer* table = screen->GetPage(0);
    ASSERT_NE(table, nullptr);
    CLeagueBoardSlot* board = table->GetBoard();
    ASSERT_NE(board, nullptr);
    // One heading row plus four clubs. The size is asserted, not just expected, because the loop
    // below indexes rows 1 to 4 directly.
    ASSERT_EQ(board->GetRows().size(), 5u);
    EXPECT_EQ(Text(board->GetRows()[0], "CCLabelPTS"), Localized("##IDS_LIGA_CLAS_PTS##"));
    int bots = 0;
    for (std::size_t n = 1; n < 5; ++n)
    {
        CLeagueBoardSlotRow* row = board->GetRows()[n];
        // Row n shows the club at position n - 1, since row 0 is the heading: row 1 is the leader,
        // position 0 on day 0. The expected text comes from the record, so the test doesn't depend
        // on how equal points are ordered.
        const CLeagueData::TPlayer club = league.GetPlayerAtPositionAtDay(static_cast<int>(n) - 1, 0);
        EXPECT_EQ(Text(row, "CCLabelPOS"), std::to_string(n) + ".");
        EXPECT_EQ(Text(row, "CCLabelPTS"), std::to_string(club.points));
        const kengine::Color3B colour = Colour(row, "CCLabelEQUIPO");
        // The record tells the kinds of club apart by data id: the player's own is kMe, a bot's is
        // empty, and anything else is another player's club.
        if (club.dataId == kMe)
        {
            EXPECT_TRUE(Same(colour, ls::kWhite));
            EXPECT_EQ(Text(row, "CCLabelPJ"), "1");
            // The last row marks the player with a member of its own, "CCNodeBluelineEnd", where
            // the rows above use "blueline". His place isn't fixed by the test, so the expected
            // name follows n.
            EXPECT_TRUE(Shown(row, n == 4 ? "CCNodeBluelineEnd" : "blueline"));
        }
        else if (club.dataId.empty())
        {
            ++bots;
            EXPECT_TRUE(Same(colour, ls::kBot));
            EXPECT_TRUE(Shown(row, "posIgual"));
            EXPECT_EQ(Text(row, "posIgual"), "-");
        }
        else
        {
            EXPECT_TRUE(Same(colour, ls::kOtherClub));
        }
        EXPECT_EQ(Shown(row, "fondoEnd"), n == 4);
    }
    // Without this count the bot checks could be skipped silently if no row had an empty data id.
    EXPECT_EQ(bots, 2);
}

// A bot's public profile owns part of the album, never more than it holds (the album of the
// tables here is far smaller than the bots' usual hundred-odd cards).
TEST_F(LeagueMainTest, ABotsPublicProfileOwnsNoMoreCardsThanTheAlbumHolds)
{
    Running(kBasic, 1, 2);
    const int album = static_cast<int>(CGameContentMgr::GetInstance()->GetCardDefs().size());
    ASSERT_GT(album, 0);
    // The case is meaningful only while the album is smaller than the least number of cards a bot
    // is given: the profile then has to cut the number down to the album, shown as album/album. If
    // the test tables grow past that minimum, this assertion says so.
    ASSERT_LT(album, CPublicProfileLayer::kBotMinCards);
    CPublicProfileLayer* profile = CPublicProfileLayer::Open("", "7901", "");
    Step(2);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->IsLeagueBot());
    EXPECT_EQ(Text(profile, "NCartasNum"), std::to_string(album) + "/" + std::to_string(album));
}

TEST_F(LeagueMainTest, TheStripOfFourClubsFillsThreeDaysAndAPooledLabelForgetsItsColour)
{
    CLeagueData& league = Running(kBasic, 3);
    // The two legs against the same rival: 2-0 is a win at home and 1-1 a draw away. The strip
    // shows them for the same day in two rows, so a win's colour and a plain one can be compared
    // side by side.
    league.SetResult(Me(), Rival(0), CLeagueData::TResult(2, 0, true, false));
    league.SetResult(Rival(0), Me(), CLeagueData::TResult(1, 1, true, false));
    CLeagueMainLayer* screen = Open();
    CLeagueLastResultsSlot* strip = screen->GetPage(0)->GetLastResults();
    ASSERT_NE(strip, nullptr);
    // Row 0 carries the matchday captions, row 1 the home results and row 2 the away results.
    CLeagueLastResultsSlotRow* home = strip->GetRow(1);
    CLeagueLastResultsSlotRow* away = strip->GetRow(2);
    // The four-club variant: its frame placed on today once its timeline ran.
    EXPECT_EQ(home->GetSelection(), home->GetMember("blueSelect3"));
    EXPECT_TRUE(Shown(home, "blueSelect3"));
    EXPECT_FALSE(Shown(home, "blueSelect5"));
    EXPECT_EQ(testsupport::LabelText(home->GetDayLabel(0)), "2-0");
    EXPECT_TRUE(Same(home->GetDayLabel(0)->getColor(), ls::kWon));
    EXPECT_EQ(testsupport::LabelText(away->GetDayLabel(0)), "1-1");
    // Read from a draw, which isn't coloured, so it stands for the label's own colour. The check
    // below makes sure that this isn't the winning green, otherwise the later reset couldn't be
    // told from a leftover.
    const kengine::Color3B layoutColour = away->GetDayLabel(0)->getColor();
    EXPECT_FALSE(Same(layoutColour, ls::kWon)) << "a draw keeps the label's own colour";
    EXPECT_EQ(testsupport::LabelText(home->GetDayLabel(1)), "-");
    EXPECT_EQ(testsupport::LabelText(strip->GetRow(0)->GetDayLabel(2)), m_localization.Localize("##IDS_LEAGUE_MATCHDAYS##", "3"));
    // The row drawn again over another league: no green is left from the win.
    home->Init([] {
        CLeagueLastResultsSlotRow::TInitInfo info;
        info.kind = 1;
        info.variant = 0;
        info.days = 3;
        return info;
    }());
    EXPECT_TRUE(Same(home->GetDayLabel(0)->getColor(), ls::kWon));
    // The player is no longer found in the record, so day 0 has no result to draw. The text has to
    // fall back to "-" and the green of the 2-0 has to go with it.
    m_mgr->SetMainDataID("md-someone-else");
    home->Refresh();
    EXPECT_EQ(testsupport::LabelText(home->GetDayLabel(0)), "-");
    EXPECT_FALSE(Same(home->GetDayLabel(0)->getColor(), ls::kWon)) << "the colour is reset before a result is drawn";
    m_mgr->SetMainDataID(kMe);
}

// Fixes the order of the classification tab's rows by class name. The two "leagueTitleSlot"
// entries are headings, one over the points bar and one over the prizes, so moving a block means
// moving its heading too.
TEST_F(LeagueMainTest, TheClassificationListsItsRowsInOrder)
{
    Running(kBronze, 3);
    CLeagueMainLayer* screen = Open();
    EXPECT_EQ(ClassesOf(screen->GetPage(0)->GetList()),
              (std::vector<std::string>{"ligaOficialTusResTabla", "leagueDayTitleSlot", "leagueBoardSlot",
                                        "leagueTitleSlot", "ligaOficialPuntosLiga", "leagueTitleSlot",
                                        "leaguePrizesSlot"}));
    EXPECT_FALSE(Shown(screen->GetPage(0)->GetDayTitle(), "CCLabelJornada") &&
                 screen->GetPage(0)->GetDayTitle()->isVisible())
        << "the embedded day title shows only on the matchday tab";
}

TEST_F(LeagueMainTest, FourClubsPrizesAreThreePodiumRowsAndOneRedRowForANegativeReward)
{
    // The frames have to be in the cache before the screen is opened, since the rows look them up
    // while they are built. Declared as locals, they last until the test ends.
    const SFrames frames = PrizeFrames();
    static const char* const kPlaces[] = {"grpEsp_iconfirstpositionleague@2x.png",
                                          "grpEsp_iconsecondpositionleague@2x.png",
                                          "grpEsp_iconthirdpositionleague@2x.png"};
    const SFrames places({kPlaces[0], kPlaces[1], kPlaces[2]});
    CLeagueData& league = Running(kBronze, 3);
    CLeagueMainLayer* screen = Open();
    auto prizes = RowsOf<CLeaguePrizesSlot>(screen->GetPage(0)->GetList());
    ASSERT_EQ(prizes.size(), 1u);
    // The prizes slot is itself a list inside the page's list, so its rows have to be read from
    // prizes[0] and not from the page.
    EXPECT_EQ(ClassesOf(prizes[0]->GetList()),
              (std::vector<std::string>{"ligaPremiosSlotA", "ligaPremiosSlotA", "ligaPremiosSlotA", "ligaPremiosSlotB"}));
    auto last = RowsOf<CLeaguePrizesSlotB>(prizes[0]->GetList());
    // Bronze's fourth place has a reward of -30 points; the negative sign picks the red background
    // over the grey one.
    ASSERT_EQ(last.size(), 1u);
    EXPECT_TRUE(Shown(last[0], "slotRed"));
    EXPECT_FALSE(Shown(last[0], "slotGray"));
    EXPECT_EQ(Text(last[0], "premioLbl"), "-30 " + Localized("##IDS_RES_PUNTOLIGA##"));
    auto podium = RowsOf<CLeaguePrizesSlotA>(prizes[0]->GetList());
    EXPECT_EQ(Text(podium[0], "premio1Lbl"), "75 " + Localized("##IDS_RES_PUNTOLIGA##"));
    EXPECT_TRUE(Shown(podium[0], "nodePrimero"));
    EXPECT_TRUE(Shown(podium[1], "nodeSegundo"));
    // Each podium row: its place's trophy and the icon of the item drawn for the place, smaller.
    ASSERT_EQ(podium.size(), 3u);
    // The three places are compared with the record's own rewards, so the test doesn't need to
    // know which item was drawn. The size assertion above keeps k within kPlaces.
    for (std::size_t k = 0; k < podium.size(); ++k)
    {
        EXPECT_EQ(testsupport::FramesBelow(podium[k]->GetMember("nodeIcon")), std::vector<std::string>{kPlaces[k]}) << k;
        // The first of the pair is the item's id, which ItemIconOf turns into the expected frame
        // name.
        const std::pair<int, int> prize = league.GetReward(static_cast<int>(k));
        kengine::Node* holder = podium[k]->GetMember("premio2Node");
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(testsupport::FramesBelow(holder), std::vector<std::string>{ItemIconOf(prize.first)}) << k;
        // Exactly one child, so that front() in the scale check below is surely the icon and not
        // some other node of the layout.
        ASSERT_EQ(holder->getChildrenCount(), 1u);
        EXPECT_FLOAT_EQ(holder->getChildren().front()->getScale(), 0.7f);
    }
}

struct STierCase
{
    const char* name;
    int def;
    // The one icon that may be visible; the test expects the other four of the five to be hidden.
    const char* icon;
};

class LeagueTierIconTest : public LeagueMainTest, public testing::WithParamInterface<STierCase>
{
};

// Both tabs name the league and show its tier's icon, and no other.
TEST_P(LeagueTierIconTest, BothPagesShowOnlyTheLeaguesTierIcon)
{
    const STierCase& c = GetParam();
    Running(c.def, 3);
    CLeagueMainLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (int tab = 0; tab < 2; ++tab)
    {
        CLeagueMainContainer* page = screen->GetPage(tab);
        ASSERT_NE(page, nullptr);
        // Lists all five tier icons, also "IconPlata", for which the table has no case: it is
        // checked as hidden in every one of them. An icon left on by the layout would be found
        // here.
        for (const char* icon : {"IconStandard", "IconBronce", "IconPlata", "IconOro", "IconDiamante"})
            EXPECT_EQ(Shown(page, icon), std::string(icon) == c.icon) << icon << " on page " << tab;
    }
}

INSTANTIATE_TEST_SUITE_P(Tiers, LeagueTierIconTest,
                         testing::Values(STierCase{"Basic", kBasicLeague, "IconStandard"},
                                         STierCase{"Bronze", kBronzeLeague, "IconBronce"},
                                         STierCase{"Gold", kGoldLeague, "IconOro"},
                                         STierCase{"Diamond", datatest::LeagueTest::kDiamond, "IconDiamante"}),
                         [](const testing::TestParamInfo<STierCase>& info) { return std::string(info.param.name); });

// The bounds are the points between which the bar runs: `lower` is where the league is lost and
// `upper` where the next one begins. `red` tells whether the bar has a relegation part.
struct SPointsCase
{
    const char* name;
    int def;
    int points;
    int lower;
    int upper;
    bool red;
};

class LeaguePointsSlotTest : public LeagueMainTest, public testing::WithParamInterface<SPointsCase>
{
};

TEST_P(LeaguePointsSlotTest, TheBarSpansTheLeaguesBounds)
{
    const SPointsCase& c = GetParam();
    Running(c.def, 3);
    // Points are added after Running and before the screen opens. The later Refresh makes the slot
    // read the player again, so the expectations don't depend on when it last drew itself.
    Player().AddLeaguePoints(c.points);
    CLeagueMainLayer* screen = Open();
    CLeaguePointsSlot* slot = screen->GetPage(0)->GetPointsSlot();
    ASSERT_NE(slot, nullptr);
    slot->Refresh();
    EXPECT_EQ(slot->GetLower(), c.lower);
    EXPECT_EQ(slot->GetUpper(), c.upper);
    EXPECT_EQ(Text(slot, "CCLabelPuntosMin"), std::to_string(c.lower));
    EXPECT_EQ(Text(slot, "CCLabelPuntosMax"), std::to_string(c.upper));
    EXPECT_EQ(Shown(slot, "CCSpriteRedScale"), c.red);
    // The green start piece belongs to the basic league alone, which has no league below it.
    EXPECT_EQ(Shown(slot, "CCSpriteGreen0B"), c.def == kBasic);
    const TLeagueBarNodes& bar = slot->GetBar();
    ASSERT_NE(bar.marker, nullptr);
    // The expected place uses the bar's own start and width with the shared MarkerX rule. This
    // checks that the slot hands the right points and bounds to the rule, not the rule's
    // arithmetic.
    EXPECT_FLOAT_EQ(bar.marker->getPosition().x, ls::MarkerX(Player().GetLeaguePoints(), c.lower, c.upper, bar.start, bar.width));
    if (c.upper <= c.lower)
    {
        EXPECT_FLOAT_EQ(bar.marker->getPosition().x, bar.start + bar.width);
    }
}

// The basic league runs from 0 to 150 and has no red part. Bronze starts at 100, so points below
// that can still be held and the red part has something to show.
INSTANTIATE_TEST_SUITE_P(
    Leagues, LeaguePointsSlotTest,
    testing::Values(SPointsCase{"BasicToBronze", kBasicLeague, 60, 0, 150, false},
                    SPointsCase{"BronzeToSilverWithARelegationZone", kBronzeLeague, 200, 100, 400, true}),
    [](const testing::TestParamInfo<SPointsCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- end of the league

struct SEndCase
{
    const char* name;
    int def;
    // Counted from 0: position 0 is the champion, and the popup's label shows position + 1.
    int position;
    const char* text;
    const char* node;
    const char* timeline;
    const char* sound;
    kengine::Color3B glow;
};

class LeagueEndPopupTest : public LeagueMainTest, public testing::WithParamInterface<SEndCase>
{
};

// Opens the popup directly for a given final place, without playing a league to its end, and
// checks that text, node, timeline, glow and sound all follow the same choice.
TEST_P(LeagueEndPopupTest, ThePositionAndItsRewardPickTheLook)
{
    const SEndCase& c = GetParam();
    const SFrames frames = PrizeFrames();
    const SFrames cups({"grpEsp_iconstandardleague@2x.png", "grpEsp_iconbronzeleague@2x.png"});
    CLeagueData& league = Running(c.def, 3);
    CFinishLeaguePopup::TLPInitInfo info;
    info.position = c.position;
    CFinishLeaguePopup* popup = CBaseCCBLayer::OpenLayer<CFinishLeaguePopup>(info);
    ASSERT_NE(popup, nullptr);
    Step(2);
    EXPECT_EQ(Text(popup, "CCLabelEnhorabuena"), Localized(c.text));
    EXPECT_TRUE(Shown(popup, c.node));
    EXPECT_EQ(popup->GetCurrentAnimation(), c.timeline);
    EXPECT_TRUE(Same(Colour(popup, "shinePosit"), c.glow));
    EXPECT_EQ(Text(popup, "CCLabelPuesto"), std::to_string(c.position + 1));
    // The cup depends on the league's definition and not on the place, so the two bronze cases
    // expect the same frame although one wins and the other loses.
    EXPECT_EQ(testsupport::FramesBelow(popup->GetMember("nodeTop")),
              std::vector<std::string>{c.def == kBronzeLeague ? "grpEsp_iconbronzeleague@2x.png"
                                                              : "grpEsp_iconstandardleague@2x.png"})
        << "the league's cup";
    // The podium shows the reward icon of the item drawn for the place; no other place has one.
    EXPECT_EQ(testsupport::FramesBelow(popup->GetMember("CCNodeIconReco2")),
              c.position <= 2 ? std::vector<std::string>{ItemIconOf(league.GetReward(c.position).first)}
                              : std::vector<std::string>{});
    // Searches the sounds recorded so far for one whose path contains the case's name. Other
    // sounds are allowed before or after it, as opening a popup may play its own.
    const auto& events = kengine::AudioEngine::getInstance()->events();
    bool played = false;
    for (const kengine::AudioEvent& event : events)
        played = played || event.path.find(c.sound) != std::string::npos;
    EXPECT_TRUE(played);
}

// The last two cases share position 3 but not the look: bronze's fourth place costs points and
// counts as losing, while the basic league's fourth place has a reward of 0 and gets the middle
// look with the good sound. So it is the sign of the reward that decides, not being last.
INSTANTIATE_TEST_SUITE_P(
    Looks, LeagueEndPopupTest,
    testing::Values(SEndCase{"Champions", kBronzeLeague, 0, "##IDS_LIG_CHAMPIONS_LABEL##", "CCNodePrimeros", "primeros",
                             "FX_LEAGUE_END_GOOD", kengine::Color3B{87, 146, 229}},
                    SEndCase{"ANegativeRewardLoses", kBronzeLeague, 3, "##IDS_LIG_LOSER_LABEL##", "CCNodeUltimos", "ultimo",
                             "FX_LEAGUE_END_BAD", kengine::Color3B{247, 34, 34}},
                    SEndCase{"AZeroRewardIsTheMiddle", kBasicLeague, 3, "##IDS_LIG_MID_LABEL##", "CCNodeMedio", "medios",
                             "FX_LEAGUE_END_GOOD", kengine::Color3B{200, 200, 200}}),
    [](const testing::TestParamInfo<SEndCase>& info) { return std::string(info.param.name); });

// `points` is what the player has before the reward, `shown` what the count ends on, and `changed`
// whether he leaves the league up or down. An empty timeline means that no promotion or relegation
// animation was started.
struct SCountScreenCase
{
    const char* name;
    int def;
    int points;
    int position;
    bool changed;
    const char* timeline;
    int shown;
};

class LeaguePointsPopupTest : public LeagueMainTest, public testing::WithParamInterface<SCountScreenCase>
{
};

// The popup adds the reward to the shown points step by step. The test waits for the count to
// finish, then compares the final number, the league change and the timeline together, since all
// three result from the same count.
TEST_P(LeaguePointsPopupTest, TheCountMovesTheMarkerAndCrossesABound)
{
    const SCountScreenCase& c = GetParam();
    Running(c.def, 3);
    Player().AddLeaguePoints(c.points);
    CFinishLeaguePointsPopup::TFLPInitInfo info;
    info.position = c.position;
    CFinishLeaguePointsPopup* popup = CBaseCCBLayer::OpenLayer<CFinishLeaguePointsPopup>(info);
    ASSERT_NE(popup, nullptr);
    // Four times 60 steps, long enough for the count to end; the `done` check below fails first if
    // a slower count needs more.
    Step(60 * 4);
    EXPECT_TRUE(popup->GetCount().done);
    EXPECT_EQ(popup->GetCount().shown, c.shown);
    EXPECT_EQ(Text(popup, "CCLabelPuntos"), std::to_string(c.shown));
    EXPECT_EQ(popup->HasLeagueChanged(), c.changed);
    EXPECT_EQ(popup->GetCurrentAnimation(), c.timeline);
}

// Basic's first place turns 90 into 150, exactly the upper bound, so reaching it is enough.
// Bronze's fourth costs 30: 120 becomes 90, under the bound of 100, and relegates; 20 would become
// -10 and stops at 0. With 0 points in the basic league nothing changes, as there is no league
// below.
INSTANTIATE_TEST_SUITE_P(
    Counts, LeaguePointsPopupTest,
    testing::Values(SCountScreenCase{"ReachingTheUpperBoundPromotes", kBasicLeague, 90, 0, true, "ligaSubir", 150},
                    SCountScreenCase{"NoRewardNoChange", kBasicLeague, 30, 3, false, "", 30},
                    SCountScreenCase{"FallingToTheLowerBoundRelegates", kBronzeLeague, 120, 3, true, "ligaBajar", 90},
                    SCountScreenCase{"ALossLargerThanThePointsStopsAtZero", kBronzeLeague, 20, 3, true, "ligaBajar", 0},
                    SCountScreenCase{"NoRelegationBelowTheBasicLeague", kBasicLeague, 0, 3, false, "", 0}),
    [](const testing::TestParamInfo<SCountScreenCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the top league's ranking

class TopLeagueTest : public LeagueMainTest
{
protected:
    // The cached league ranking: rows of these points, best first; row 1's shield has two
    // layers, the others four.
    void Ranking(const std::vector<int>& points)
    {
        cJSON* table = cJSON_CreateObject();
        cJSON_AddStringToObject(table, "id", "ranking-1");
        cJSON_AddNumberToObject(table, "update", Now());
        // Two arrays that belong together by index: entry i's points and profile i's look describe
        // the same club. The loop fills both in one pass to keep them the same length.
        cJSON* profiles = cJSON_AddArrayToObject(table, "rankingDatas");
        cJSON* entries = cJSON_AddArrayToObject(table, "rankingEntities");
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            Profile::TProfileInfo look;
            // Row 1 gets two shield layers and the others four. The number of layers is how the
            // tests tell whose shield a popup has drawn.
            look.shieldItems.resize(i == 1 ? 2 : 4);
            cJSON* profile = cJSON_CreateObject();
            cJSON_AddStringToObject(profile, "id", ("md-ranked" + std::to_string(i)).c_str());
            // Adding an item hands it over to its parent, so the single cJSON_Delete on the table
            // below frees the whole tree. None of the parts may be deleted separately.
            cJSON_AddItemToObject(profile, "profile", look.SaveToJSON());
            cJSON_AddItemToArray(profiles, profile);
            cJSON* entry = cJSON_CreateObject();
            cJSON_AddNumberToObject(entry, "leaguePoints", points[i]);
            cJSON_AddItemToArray(entries, entry);
        }
        // The text is a separate allocation that stays valid after the table is deleted; it is
        // released with cJSON_free once it has been loaded.
        char* text = cJSON_PrintUnformatted(table);
        cJSON_Delete(table);
        CRankingLeagueData* ranking = CRankingMgr::GetInstance()->GetLeagueRanking();
        ASSERT_NE(ranking, nullptr);
        EXPECT_TRUE(CVexaStorageMgr::LoadObjectFromText(*ranking, CGameObjectData::kTransientOwner, text));
        cJSON_free(text);
        ASSERT_EQ(ranking->GetRows().size(), points.size());
    }
    // The layers of the shield a cup holder shows, or -1 without one.
    static int ShieldLayers(CBaseCCBLayer* layer, const char* member)
    {
        // Counts the children of the holder's first child. The -1 for a missing or empty holder
        // keeps "no shield" apart from a shield with no layers, which would be 0.
        kengine::Node* holder = layer->GetMember(member);
        if (holder == nullptr || holder->getChildren().empty())
            return -1;
        return static_cast<int>(holder->getChildren().front()->getChildren().size());
    }
};

struct STopCase
{
    const char* name;
    // Points of the ranked clubs, best first. Empty means that no ranking is loaded at all, which
    // differs from loading one without rows.
    std::vector<int> ranking;
    int points;
    int upper;
    const char* position;
};

class TopLeagueRanking : public TopLeagueTest, public testing::WithParamInterface<STopCase>
{
};

// Checks the league screen and the points popup against the same cached ranking. In the top league
// there is no next league to reach, so the bar's end is the next club to overtake.
TEST_P(TopLeagueRanking, TheBarsUpperBoundAndThePositionComeFromTheCachedRanking)
{
    const STopCase& c = GetParam();
    Running(kDiamond, 3);
    Player().AddLeaguePoints(c.points);
    if (!c.ranking.empty())
        Ranking(c.ranking);
    CLeagueMainLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    CLeaguePointsSlot* slot = screen->GetPage(0)->GetPointsSlot();
    ASSERT_NE(slot, nullptr);
    slot->Refresh();
    // The lower bound comes from the league and stays 1450 with or without a ranking; only the
    // upper one is taken from the ranked rows.
    EXPECT_EQ(slot->GetLower(), 1450);
    EXPECT_EQ(slot->GetUpper(), c.upper);
    EXPECT_EQ(Text(slot, "CCLabelPuntosMax"), std::to_string(c.upper));
    const std::string header = Utils::ToUpper(Localized("##IDS_RANK_HEADER##"));
    // The slot puts the place on a second line, whereas the popup's label below joins it to the
    // heading directly. The two expected texts differ on purpose.
    EXPECT_EQ(Text(slot, "CCLabelCopaDer"), header + "\n" + c.position);

    // The points popup reads the same ranking for its bound, its position and its shield.
    CFinishLeaguePointsPopup::TFLPInitInfo info;
    info.position = 7;
    CFinishLeaguePointsPopup* popup = CBaseCCBLayer::OpenLayer<CFinishLeaguePointsPopup>(info);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup, "CCLabelPuntosMax"), std::to_string(c.upper));
    EXPECT_EQ(Text(popup, "CCLabelCopaDer"), header + c.position);
    // In the ranked case the place is row 1, the one club with two layers, so a 2 proves that the
    // popup picked that row and not a neighbour.
    EXPECT_EQ(ShieldLayers(popup, "nodeDer"), c.ranking.empty() ? -1 : 2) << "the shield of the club at the place";
    EXPECT_EQ(ShieldLayers(popup, "nodeDerNueva"), -1) << "nothing beyond";
}

// With rows 2400, 2000 and 1600 a player on 1800 stands between the last two. The nearest row
// above him is 2000, at index 1, so the bar ends at 2000 and the place reads 2. Without a ranking
// the bar ends at his own 1800 points and the place is a dash.
INSTANTIATE_TEST_SUITE_P(
    Rankings, TopLeagueRanking,
    testing::Values(STopCase{"TheRowAboveThePoints", {2400, 2000, 1600}, 1800, 2000, "2"},
                    STopCase{"WithoutARankingThePointsAndADash", {}, 1800, 1800, "-"}),
    [](const testing::TestParamInfo<STopCase>& info) { return std::string(info.param.name); });

// From gold the next league is the top one, so the popup has a further cup beyond the bar's end,
// and that one is the ranked shield. In the top league itself the same holder stays empty, as the
// test above checks.
TEST_F(TopLeagueTest, TheGoldPopupsLastCupIsTheRankedShield)
{
    Running(kGold, 3);
    Player().AddLeaguePoints(900);
    Ranking({2400, 2000, 1600});
    CFinishLeaguePointsPopup* popup =
        CBaseCCBLayer::OpenLayer<CFinishLeaguePointsPopup>(CFinishLeaguePointsPopup::TFLPInitInfo());
    ASSERT_NE(popup, nullptr);
    // 900 points stand below every row: the last row's place, whose shield has four layers.
    EXPECT_EQ(ShieldLayers(popup, "nodeDerNueva"), 4);
    EXPECT_EQ(Text(popup, "CCLabelPuntosMax"), "1500") << "the next league's points, not the ranking";
}

TEST_F(LeagueMainTest, AFailedLeaveShowsTheErrorAndEnablesAcceptAgain)
{
    Running(kBasic, 3);
    CFinishLeaguePointsPopup* popup =
        CBaseCCBLayer::OpenLayer<CFinishLeaguePointsPopup>(CFinishLeaguePointsPopup::TFLPInitInfo());
    ASSERT_NE(popup, nullptr);
    Step(2);
    // Nothing to leave: the exit command is refused.
    Player().SetCurrentLeagueId("");
    // The handler only starts the exit command and the refusal comes back some steps later, hence
    // the bounded wait for the error.
    popup->OnContinuePressed(nullptr, 0);
    for (int i = 0; i < 600 && !ErrorShown(); ++i)
        Step();
    EXPECT_TRUE(ErrorShown());
    auto* accept = dynamic_cast<kengine::ControlButton*>(popup->GetMember("aceptarbtn"));
    ASSERT_NE(accept, nullptr);
    // Accept has to be usable again after the failure, or the player would be stuck in the popup
    // without a way to retry. The cast above also proves that the layout's member really is a
    // button.
    EXPECT_TRUE(accept->isEnabled());
}

// The league pays its match as it ends, with the result it sends; the result screen shows that
// pay (the exact coins) and its finish button gives nothing more, however often pressed.
TEST_F(LeagueMainTest, TheResultScreenShowsThePayTheMatchsEndGaveAndGivesNothingMore)
{
    Running(kBasic, 3);
    CLeague* league = CLeagueMgr::GetInstance()->GetLeague();
    // The test owns the bot's team, while the league and the match data get plain pointers to it.
    // It is declared before both the data and the match, so it is destroyed after them.
    std::unique_ptr<CTeamData> rival(CLeagueData::CreateBotTeamData(7901, false));
    ASSERT_NE(rival, nullptr);
    // Both sides are set before the match data is made, because the data is built from the
    // league's local and visitor teams.
    league->SetMatchData({Player().GetSelectedTeam(), Profile::TProfileInfo()}, {rival.get(), Profile::TProfileInfo()});
    CMatchData data(league->GetLocalTeam(), league->GetVisitorTeam());
    CMatch::TInitInfo info(CGameContentMgr::GetInstance()->GetMatchDef(), &data, league, "A", "B");
    std::unique_ptr<CMatch> match(CGameObject::CreateAndInit<CMatch>(info));
    ASSERT_NE(match, nullptr);
    const int before = Player().GetLeaguePoints();
    league->SetMatch(match.get());
    // The end of the match is reported directly and the match itself isn't played, so it ends
    // without goals: a 0-0 draw, worth one league point.
    league->OnMatchFinishedEventCB(match.get());
    Step(120);
    const CChampionship::SMatchPay& pay = league->GetMatchPay();
    ASSERT_TRUE(pay.given);
    // The coins are checked against the attendance of this very match, so the expected value
    // follows the league and isn't a fixed number.
    EXPECT_EQ(pay.coins, CChampionship::CoinsForAttendance(league->GetMatAssistance(), 0.28f));
    // Compared with the points read before the end event, since the player may start with any
    // number. The same comparison after the screen's button shows that the pay wasn't given twice.
    EXPECT_EQ(Player().GetLeaguePoints(), before + 1) << "the draw's points, given with the result";

    CFinishLeagueLayer* result = CBaseCCBLayer::OpenLayer<CFinishLeagueLayer>(CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(result, nullptr);
    Step(30);
    EXPECT_EQ(result->GetCoins(), pay.coins);
    EXPECT_EQ(result->GetResultCode(), 1) << "no goals is a draw";
    EXPECT_EQ(result->GetLeaguePoints(), 1) << "the draw points";
    EXPECT_EQ(Text(result, "CCLabelJornada"), m_localization.Localize("##IDS_WTT_JOR_2##", "1"));
    // Pressed twice in a row, before any step, to show that a repeated press has no effect on the
    // points either.
    result->OnFinishPressed(nullptr, 0);
    result->OnFinishPressed(nullptr, 0);
    Step(60);
    EXPECT_EQ(Player().GetLeaguePoints(), before + 1) << "the screen gives nothing more";
    // The league outlives this test's local match, so the pointer is taken back before the match
    // is destroyed at the end of the scope.
    league->SetMatch(nullptr);
}
} // namespace

namespace
{
// ---------------------------------------------------------------- entry, hour popup, city

// A match that timed out while being played is told after the next check, in the player's
// language.
TEST_F(LeagueMainTest, AMatchTimeoutIsToldByTheNextCheck)
{
    Running(kBasic, 3);
    CLeagueMainLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The timeout is reported first and told later: the popup is expected once LeagueSimulated,
    // called next, ends the check. The handlers are called directly with null, without waiting for
    // the real events.
    screen->MatchTimeout(nullptr);
    screen->LeagueSimulated(nullptr);
    Step(60);
    auto* popup = Top<CAttentionPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(popup, Localized("##IDS_POPUP_MATCH_LATE_PLAYING##")), nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(popup, Localized("##IDS_STARTUP_ENV_MISMATCH_TITLE##")), nullptr);
}

struct SLateCase
{
    const char* name;
    int nextDay;       // the player's stored next league day
    bool simulated;    // his home match of that day was played without him
    bool dayTimeout;   // the league manager told the day's window closed
    bool told;
};

class LeagueLateMatchTest : public LeagueMainTest, public testing::WithParamInterface<SLateCase>
{
};

// After a check the screen tells the player his match of his next league day was played without
// him, once that day has come (or its window closed), and moves his next day past today.
TEST_P(LeagueLateMatchTest, TheCheckTellsAMatchPlayedWithoutThePlayerOnlyOnceItsDayCame)
{
    const SLateCase& c = GetParam();
    CLeagueData& league = Running(kBasic, 3);
    // The whole table assumes that today is day 0; "today" and "a later day" in the case names are
    // relative to that.
    ASSERT_EQ(league.GetRealLeagueDay(), 0);
    const int last = league.GetNumPlayers() - 1;
    // Keeps the index within the league's days when the stored day is past the end. Four clubs
    // give last = 3 and days 0 to 2, so a next day of 3 uses day 2 for the result, while the
    // player keeps 3 as his stored day.
    const int day = std::min(c.nextDay, last - 1);
    // The last argument marks the match as simulated, that is, played without him. A plain 0-1
    // that he played himself must not be reported.
    league.SetResult(Me(), league.GetOpponnent(day, Me()), CLeagueData::TResult(0, 1, true, c.simulated));
    Player().SetNextLeagueDay(c.nextDay);
    CLeagueMainLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Has to come before the check: the closed window is remembered and lets LeagueSimulated tell
    // a match whose day hasn't come yet.
    if (c.dayTimeout)
        screen->EnterMatchLeagueTimeout(nullptr);
    screen->LeagueSimulated(nullptr);
    Step(60);
    auto* popup = Top<CAttentionPopup>();
    const bool told =
        popup != nullptr && kengine::TestDriver::findByLabelText(popup, Localized("##IDS_POPUP_MATCH_LATE##")) != nullptr;
    EXPECT_EQ(told, c.told);
    // After telling, the next day is set from the real day, 0 + 1 = 1, and not from the stored
    // one; when nothing is told the stored value must stay untouched.
    EXPECT_EQ(Player().GetNextLeagueDay(), c.told ? league.GetRealLeagueDay() + 1 : c.nextDay);
}

// Day 0 has come, so its simulated match is told at once. Day 1 is told only if its window was
// reported closed. Day 3 equals the number of days, so there is no match left to tell even with
// the window closed.
INSTANTIATE_TEST_SUITE_P(
    Days, LeagueLateMatchTest,
    testing::Values(SLateCase{"TodaysMatchSimulated", 0, true, false, true},
                    SLateCase{"TodaysMatchPlayedByHim", 0, false, false, false},
                    SLateCase{"ALaterDay", 1, true, false, false},
                    SLateCase{"ALaterDayWhoseWindowClosed", 1, true, true, true},
                    SLateCase{"PastTheLastDay", 3, true, true, false}),
    [](const testing::TestParamInfo<SLateCase>& info) { return std::string(info.param.name); });

TEST_F(LeagueMainTest, EnteringAFinishedLeagueOpensTheEndPopupAtOnceAndNeverTicks)
{
    CLeagueData& league = Running(kBasic, 3);
    SetNow(league.GetLeagueEndTS() + 60);
    // Simulates everything before the screen opens. With a record that still had matches to
    // simulate, the screen would first have to run the check and the popup couldn't come at once.
    ASSERT_TRUE(Run(league.CheckSimulate(), 6000)) << "the record is up to date";
    ASSERT_FALSE(league.HasToSimulate());
    CLeagueMainLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(Top<CFinishLeaguePopup>(), nullptr);
    EXPECT_FALSE(screen->IsTicking());
    EXPECT_FALSE(screen->IsSimulating());
}

// Presses "play now" three times on the same popup: without a token, with a token but too few
// tickets, and with enough of both. The first two must leave the match hour as it was and the
// popup open, so the player can go on after closing the shop or the warning.
TEST_F(LeagueMainTest, TheHourPopupWithoutATokenOpensTheShopAndWithOneMovesTheMatchToNow)
{
    CLeagueData& league = Running(kBasic, 3);
    const int hour = league.GetMatchHour(Me(), Rival(0));
    SetNow(hour - 3600);
    CLeagueMainLayer* screen = Open();
    screen->ShowTab(1);
    Step(2);
    CLeagueDayPlaySlot* play = screen->GetPage(1)->GetPlaySlot();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(Press(play->GetChangeButton()));
    Step(30);
    auto* popup = Top<CSelectMatchHour>();
    ASSERT_NE(popup, nullptr);
    // No time token: the shop's list of them, nothing spent, the popup stays.
    popup->OnPlayNowPressed(nullptr, 0);
    Step(30);
    ASSERT_NE(Top<CListPopUp>(), nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(Top<CListPopUp>(), Localized("##IDS_RES_CAMBIOHORA_NAME##")), nullptr);
    EXPECT_EQ(league.GetMatchHour(Me(), Rival(0)), hour);
    m_scene->PopLayer(Top<CListPopUp>());
    Step(30);
    ASSERT_EQ(Top<CSelectMatchHour>(), popup);
    // A token but too few tickets: the warning first, in the player's language.
    Player().AddItems(CSelectMatchHour::kHourToken, 1, -1, "");
    // Leaves exactly one ticket less than the league costs: with 10 tickets and a cost of 3 it
    // removes 10 - 3 + 1 = 8 and leaves 2. The assertion below confirms the shortage before the
    // press.
    Player().RemoveItems(CItemDef::eItemTickets, Player().GetTickets() - league.GetLeagueDef()->GetTicketsCost() + 1);
    ASSERT_LT(Player().GetTickets(), league.GetLeagueDef()->GetTicketsCost());
    popup->OnPlayNowPressed(nullptr, 0);
    Step(30);
    auto* warning = Top<CConfirmationPopup>();
    ASSERT_NE(warning, nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(warning, Localized("##IDS_NO_TICKETS_PLAYNOW##")), nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(warning, Localized("##IDS_WARNING_HEADER##")), nullptr);
    m_scene->PopLayer(warning);
    Step(30);
    ASSERT_EQ(Top<CSelectMatchHour>(), popup);
    EXPECT_EQ(league.GetMatchHour(Me(), Rival(0)), hour);
    // Tickets enough: the popup hides and the slot moves the match to now.
    Player().AddItems(CItemDef::eItemTickets, 5, -1, "");
    // Taken before the press because the move is answered some steps later. The exact new hour
    // isn't known, so it is checked to lie between this moment and the time at the end.
    const int now = Now();
    popup->OnPlayNowPressed(nullptr, 0);
    // Waits until the record's hour changes, for 600 steps at most; the further 120 steps let the
    // popup leave the scene.
    for (int i = 0; i < 600 && league.GetMatchHour(Me(), Rival(0)) == hour; ++i)
        Step();
    Step(120);
    EXPECT_EQ(Top<CSelectMatchHour>(), nullptr);
    EXPECT_GE(league.GetMatchHour(Me(), Rival(0)), now);
    EXPECT_LE(league.GetMatchHour(Me(), Rival(0)), Now());
    EXPECT_EQ(Player().GetItemAmount(CSelectMatchHour::kHourToken), 0) << "the token is spent";
}

TEST_F(LeagueMainTest, OpeningTheLeagueTabPutsTheStadiumUnderTheLeagueScreen)
{
    Running(kBasic, 3);
    // The league tab is opened through the stadium, so the city needs a built one for the
    // stadium's screen to be under the league screen.
    Built(kStadium);
    CCityLayer::OpenLeagueTab();
    Step(60);
    auto* screen = Top<CLeagueMainLayer>();
    ASSERT_NE(screen, nullptr);
    // Removing the league screen reveals what lies beneath it, which is how the order of the two
    // screens is checked.
    m_scene->PopLayer(screen);
    Step(60);
    auto* stadium = Top<CBuildingLayer>();
    ASSERT_NE(stadium, nullptr);
    EXPECT_NE(dynamic_cast<CStadiumLayer*>(stadium->GetPage(CBuildingLayer::eTabType)), nullptr)
        << "the stadium's building screen on its play tab";
}
} // namespace

namespace
{
TEST_F(LeagueMainTest, TheStadiumShowsTheLeagueEntryLast)
{
    CStadiumLayer* stadium = CStadiumLayer::Open();
    Step(60);
    ASSERT_NE(stadium, nullptr);
    // Top to bottom as shown: by the rows' heights in the list, highest first.
    std::vector<CBaseCCBSlot*> rows = RowsOf<CBaseCCBSlot>(stadium->GetList());
    // Sorted by height and not taken in list order, so the test speaks of what the player sees. A
    // larger y is further up, hence the descending order.
    std::sort(rows.begin(), rows.end(),
              [](const CBaseCCBSlot* a, const CBaseCCBSlot* b) { return a->getPositionY() > b->getPositionY(); });
    std::vector<std::string> shown;
    for (const CBaseCCBSlot* row : rows)
        shown.push_back(row->GetCCBClassName());
    // Stops the test if the number of rows is wrong, since back() on an empty vector would be
    // undefined.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back(), "ligaSlot") << "the league entry closes the list";
    EXPECT_EQ(shown, (std::vector<std::string>{"desafioSlot", "duelosSlot", "ligaSlot"})) << "challenges, duels, league";
}
} // namespace

namespace
{
TEST_F(LeagueMainTest, TheStatisticsShowTheLeaguesStreaksAndHeadToHeadOfThePlayerAndTheDaysRival)
{
    // Both legs against the day's rival are entered: one win and one draw for the player, so the
    // rival has one loss and one draw.
    CLeagueData& league = Running(kBasic, 1, 2);
    const int rival = Rival(0);
    league.SetResult(Me(), rival, CLeagueData::TResult(2, 0, true, false));
    league.SetResult(rival, Me(), CLeagueData::TResult(1, 1, true, false));
    CLeague* competition = CLeagueMgr::GetInstance()->GetLeague();
    std::unique_ptr<CTeamData> bot(CLeagueData::CreateBotTeamData(7911, false));
    CLeague::TChampionshipPlayerInfo home;
    home.team = Player().GetSelectedTeam();
    CLeague::TChampionshipPlayerInfo away;
    // A plain pointer to the team that `bot` owns; it has to stay alive as long as the
    // competition's screen is open.
    away.team = bot.get();
    competition->SetMatchData(home, away);
    CMatchStatistics* screen = CMatchStatistics::Open(competition);
    ASSERT_NE(screen, nullptr);
    Step(30);
    CHistoricChart* chart = screen->GetHistoric();
    ASSERT_NE(chart, nullptr);
    const CLeagueDef::TLeagueStrike& mine = league.GetStrike(Me());
    const CLeagueDef::TLeagueStrike& theirs = league.GetStrike(rival);
    // Pins the record's own count first. The labels below are compared with the record, so without
    // this a record that counted nothing would agree with a chart full of zeros.
    ASSERT_EQ(mine.won, 1);
    // The label's index follows the order won, drawn, lost.
    EXPECT_EQ(chart->GetPlayerLabel(0)->getString(), std::to_string(mine.won));
    EXPECT_EQ(chart->GetPlayerLabel(1)->getString(), std::to_string(mine.drawn));
    EXPECT_EQ(chart->GetRivalLabel(2)->getString(), std::to_string(theirs.lost));
    // Ends the screen while the bot's team is still alive; `bot` is destroyed on leaving this
    // scope.
    screen->End();
}
// ---------------------------------------------------------------- the city's league clock

class LeagueClockTest : public LeagueScreenTest
{
protected:
    // Like the slot, the icon is built on first use and then reused, so a test can draw one clock
    // at several times and see that old parts are hidden again.
    CLeagueIcon* Icon()
    {
        if (m_icon == nullptr)
            m_icon = Keep<CLeagueIcon>(CBaseCCBLayer::TCCBInitInfo());
        return m_icon;
    }
    // The clock drawn for the record at the server's time, no time-zone shift.
    CLeagueIcon* Draw(const CLeagueData& league)
    {
        CLeagueIcon* icon = Icon();
        // Record, player, time, window length and time-zone shift are all passed in, so the clock
        // can be drawn for any moment without stepping the scene. A shift of 0 lets the tests
        // compare with the plain hour of the server's day.
        if (icon != nullptr)
            icon->RefreshTime(&league, kMe, Now(), kPlay, 0);
        return icon;
    }
    CLeagueIcon* m_icon = nullptr;
};

struct SClockCase
{
    const char* name;
    // Seconds before today's window closes (match start + play time - now).
    int left;
    bool played;
    // One of CLeagueIcon's states; the test also uses it as the index of the expected tint.
    int state;
    // "start" today's start, "next" tomorrow's, "countdown" the time left.
    const char* shows;
};

class LeagueClockTimes : public LeagueClockTest, public testing::WithParamInterface<SClockCase>
{
};

TEST_P(LeagueClockTimes, TheFirstDaysWindowDrawsItsStateAndTime)
{
    const SClockCase& c = GetParam();
    CLeagueData& league = Running(kBasic, 3);
    const int today = league.GetMatchHour(Me(), Rival(0));
    const int tomorrow = league.GetMatchHour(Me(), Rival(1));
    ASSERT_GT(today, 0);
    // Today's and tomorrow's start must differ in this direction, or "start" and "next" couldn't
    // be told apart.
    ASSERT_GT(tomorrow, today);
    SetNow(today + kPlay - c.left);
    if (c.played)
        league.SetResult(Me(), Rival(0), CLeagueData::TResult(1, 0, true, false));
    CLeagueIcon* clock = Draw(league);
    ASSERT_NE(clock, nullptr);
    // Indexed by the clock's state, so the order has to follow the values of CLeagueIcon's state
    // enum. Adding or moving a state there means changing this table.
    static const kengine::Color3B kTints[] = {{255, 255, 255}, {38, 144, 254}, {196, 255, 30}, {255, 66, 0}, {38, 144, 254}};
    EXPECT_EQ(clock->GetState(), c.state);
    EXPECT_TRUE(Same(Colour(clock, "glow"), kTints[c.state]));
    EXPECT_TRUE(Same(Colour(clock, "cineticLines"), kTints[c.state]));
    EXPECT_FALSE(Shown(clock, "fin"));
    const std::string shows = c.shows;
    EXPECT_EQ(Shown(clock, "tiempoAtras"), shows == "countdown");
    EXPECT_EQ(Shown(clock, "tiempo"), shows != "countdown");
    if (shows == "countdown")
    {
        EXPECT_EQ(Text(clock, "tiempoAtras"), Utils::TimeToString(c.left));
    }
    else
    {
        // Before the window the clock shows today's start; after a played match or a closed window
        // it shows tomorrow's.
        const int start = shows == "start" ? today : tomorrow;
        // The remainder by 86400 drops the days and keeps the seconds since midnight: 3 days and
        // 3600 seconds give 3600, one o'clock. The date in the next check needs the full value.
        EXPECT_EQ(Text(clock, "tiempo"), ls::ClockText(start % 86400));
        EXPECT_EQ(Text(clock, "fecha"), Utils::TimeToDateString(start));
    }
}

// The window counts as green down to 60 seconds and as red from 59. The played case has 600
// seconds left, like the green one, so it is the result alone that moves the clock on to tomorrow.
INSTANTIATE_TEST_SUITE_P(
    Window, LeagueClockTimes,
    testing::Values(SClockCase{"BeforeTheWindowTheStartInBlue", kPlay + 600, false, CLeagueIcon::eStateBlue, "start"},
                    SClockCase{"TheOpenWindowCountsDownInGreen", 600, false, CLeagueIcon::eStateGreen, "countdown"},
                    SClockCase{"SixtySecondsAreStillGreen", 60, false, CLeagueIcon::eStateGreen, "countdown"},
                    SClockCase{"FiftyNineSecondsAreRed", 59, false, CLeagueIcon::eStateRed, "countdown"},
                    SClockCase{"APlayedMatchShowsTomorrows", 600, true, CLeagueIcon::eStateBlue, "next"},
                    SClockCase{"AClosedWindowShowsTomorrows", -5, false, CLeagueIcon::eStateBlue, "next"}),
    [](const testing::TestParamInfo<SClockCase>& info) { return std::string(info.param.name); });

TEST_F(LeagueClockTest, TheLastDaysClosedWindowSaysClosingThenEnded)
{
    CLeagueData& league = Running(kBasic, 3);
    // Days are counted from 0 and a league has one day fewer than clubs: four clubs give last = 2,
    // the third day. There is no next match after it for the clock to show.
    const int last = league.GetNumPlayers() - 2;
    const int hour = league.GetMatchHour(Me(), Rival(last));
    ASSERT_GT(hour, 0);
    SetNow(hour + 60);
    ASSERT_EQ(league.GetRealLeagueDay(), last);
    CLeagueIcon* clock = Draw(league);
    ASSERT_NE(clock, nullptr);
    EXPECT_NE(clock->GetState(), CLeagueIcon::eStateFinal) << "the last window is still open";
    EXPECT_TRUE(Shown(clock, "tiempoAtras"));

    // The window's last second: the league ends half an hour after its latest match, never before.
    SetNow(hour + kPlay);
    ASSERT_FALSE(league.HasFinishedLeague());
    Draw(league);
    EXPECT_EQ(clock->GetState(), CLeagueIcon::eStateFinal);
    EXPECT_TRUE(Same(Colour(clock, "glow"), kengine::Color3B(38, 144, 254)));
    EXPECT_TRUE(Shown(clock, "fin"));
    EXPECT_FALSE(Shown(clock, "tiempo"));
    EXPECT_FALSE(Shown(clock, "fecha"));
    EXPECT_FALSE(Shown(clock, "tiempoAtras"));
    EXPECT_EQ(Text(clock, "fin"), Localized("##IDS_LEAGUE_CLOSING##"));

    // Past the league's own end the state stays the same and just the text changes, so both the
    // gap and the end use the final state.
    SetNow(league.GetLeagueEndTS() + 10);
    Draw(league);
    EXPECT_EQ(clock->GetState(), CLeagueIcon::eStateFinal);
    EXPECT_EQ(Text(clock, "fin"), Localized("##IDS_LEAGUE_END##"));
}

TEST_F(LeagueClockTest, APlayerNoLongerInTheRecordGetsTheNeutralTime)
{
    CLeagueData& league = Running(kBasic, 3);
    SetNow(league.GetMatchHour(Me(), Rival(0)) + 60);
    CLeagueIcon* clock = Draw(league);
    ASSERT_NE(clock, nullptr);
    ASSERT_EQ(clock->GetState(), CLeagueIcon::eStateGreen);
    // Draws the same clock again for an unknown player. It was green with a countdown a moment
    // ago, so the countdown has to be hidden and the colour has to go back to blue.
    clock->RefreshTime(&league, "md-someone-else", Now(), kPlay, 0);
    EXPECT_EQ(clock->GetState(), CLeagueIcon::eStateBlue);
    EXPECT_EQ(Text(clock, "tiempo"), CLeagueIcon::kNoTime);
    EXPECT_FALSE(Shown(clock, "tiempoAtras"));
}

// ---------------------------------------------------------------- the main header's clock

class HeaderClockTest : public LeagueScreenTest
{
protected:
    // Built on first use. Ticks works on m_header without checking it, so a test has to call this
    // first, after it has set up the league and the clock.
    CHeaderCompMain* Header()
    {
        if (m_header == nullptr)
            m_header = Keep<CHeaderCompMain>(CBaseCCBLayer::TCCBInitInfo());
        return m_header;
    }
    // Game seconds: the server clock moves one second before each tick of the header.
    void Ticks(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
        {
            // The clock moves before the tick, so the first tick already sees one second less:
            // after Window(80) it finds 79 left. Tests that want an exact value at the first tick
            // add one to the window.
            SetNow(Now() + 1);
            m_header->Tick();
        }
    }
    // The running league with today's match whose window closes `left` seconds from now.
    CLeagueData& Window(int left)
    {
        CLeagueData& league = Running(kBasic, 3);
        const int today = league.GetMatchHour(Me(), Rival(0));
        // EXPECT and not ASSERT because this function returns a value; GoogleTest's ASSERT macros
        // need a function that returns void.
        EXPECT_GT(today, 0);
        SetNow(today + kPlay - left);
        return league;
    }
    // The frame pieces are plain nodes to the header; the cast gives access to their colour and
    // opacity. A piece that has neither, or a missing one, comes back as null, which the window
    // test asserts against for every piece.
    static kengine::RGBAProtocol* Piece(CHeaderCompMain* header, int index)
    {
        return dynamic_cast<kengine::RGBAProtocol*>(header->GetFramePiece(index));
    }
    CHeaderCompMain* m_header = nullptr;
};

TEST_F(HeaderClockTest, OutsideALeagueTheClockItsFrameAndCaptionStayAsInitLeftThem)
{
    CHeaderCompMain* header = Header();
    ASSERT_NE(header, nullptr);
    Ticks(3);
    // -1 stands for "not in a league". The ticks before it show that the header also leaves its
    // clock alone later on, not just at its creation.
    EXPECT_EQ(header->GetLeagueIndex(), -1);
    EXPECT_EQ(testsupport::LabelText(header->GetLeagueCaption()), "");
    EXPECT_EQ(testsupport::LabelText(header->GetLeagueTime()), "");
    EXPECT_FALSE(header->GetClockFrame()->isVisible());
    EXPECT_FALSE(header->GetLeagueTime()->isVisible());
    EXPECT_EQ(header->GetCurrentAnimation(), "");
}

TEST_F(HeaderClockTest, InitFindsThePlayersClubAndCaptionsTheNextMatch)
{
    Running(kBasic, 3);
    CHeaderCompMain* header = Header();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetLeagueIndex(), Me());
    EXPECT_EQ(testsupport::LabelText(header->GetLeagueCaption()), Localized("##IDS_NEXT_MATCH_LABEL_1##"));
    // A text equal to its key would mean that the table has no entry for it, and the caption
    // comparisons would then pass with the raw key on both sides.
    EXPECT_NE(Localized("##IDS_NEXT_MATCH_LABEL_1##"), "##IDS_NEXT_MATCH_LABEL_1##") << "the text ships";
    EXPECT_NE(Localized("##IDS_NEXT_MATCH_LABEL_2##"), "##IDS_NEXT_MATCH_LABEL_2##") << "the text ships";
    EXPECT_FALSE(header->GetClockFrame()->isVisible()) << "no window before the match hour";
}

struct SHeaderClockCase
{
    const char* name;
    // Seconds left before the first tick.
    int left;
    const char* caption;
    // How many ticks the current turn between clock and name lasts: ten above the last minute,
    // five within it.
    int countdown;
    kengine::Color3B time;
    kengine::Color3B frame;
    // Seconds a single fade of the frame takes; a blink is one fade out and one fade in.
    float fade;
};

class HeaderClockWindow : public HeaderClockTest, public testing::WithParamInterface<SHeaderClockCase>
{
};

TEST_P(HeaderClockWindow, TheFirstTickShowsTheClockInItsColourAndTheFrameBlinks)
{
    const SHeaderClockCase& c = GetParam();
    // One second more than the case, since the first tick takes one away before the header looks.
    Window(c.left + 1);
    CHeaderCompMain* header = Header();
    ASSERT_NE(header, nullptr);
    Ticks(1);
    EXPECT_EQ(testsupport::LabelText(header->GetLeagueTime()), Utils::TimeToString(c.left));
    EXPECT_EQ(header->GetCurrentAnimation(), "clock");
    EXPECT_TRUE(header->IsClockShowing());
    EXPECT_TRUE(Same(Colour(header, "tiempoLiga"), c.time));
    EXPECT_EQ(testsupport::LabelText(header->GetLeagueCaption()), Localized(c.caption));
    EXPECT_EQ(header->GetClockCountdown(), c.countdown);
    EXPECT_TRUE(header->GetClockFrame()->isVisible());
    EXPECT_TRUE(header->IsFrameActive());
    // All pieces are checked, because the frame is made of several sprites and a single one left
    // in the old colour would show.
    for (int i = 0; i < CHeaderCompMain::kFramePieces; ++i)
    {
        ASSERT_NE(Piece(header, i), nullptr) << i;
        EXPECT_TRUE(Same(Piece(header, i)->getColor(), c.frame)) << i;
    }
    // Each fade lasts the case's time: nine tenths into the second one the frame is almost gone,
    // nine tenths into the third almost back.
    const int fade = static_cast<int>(c.fade / kFrame);
    Step(fade + fade * 9 / 10);
    EXPECT_LT(Piece(header, 7)->getOpacity(), 55) << "fading out";
    Step(fade);
    EXPECT_GT(Piece(header, 3)->getOpacity(), 200) << "fading in again";
}

// The frame's and the time's two colours, the same values as the green and red tints of the city's
// clock above.
const kengine::Color3B kLime{196, 255, 30};
const kengine::Color3B kRedOrange{255, 66, 0};

INSTANTIATE_TEST_SUITE_P(
    Seconds, HeaderClockWindow,
    testing::Values(SHeaderClockCase{"TenMinutesInLime", 600, "##IDS_NEXT_MATCH_LABEL_1##", 10, kLime, kLime, 1.5f},
                    // The time turns at 60 s, the frame only below them.
                    SHeaderClockCase{"SixtySecondsTheLastMinute", 60, "##IDS_NEXT_MATCH_LABEL_2##", 5, kRedOrange, kLime, 1.5f},
                    SHeaderClockCase{"FiftyNineInRedOrange", 59, "##IDS_NEXT_MATCH_LABEL_2##", 5, kRedOrange, kRedOrange, 0.5f}),
    [](const testing::TestParamInfo<SHeaderClockCase>& info) { return std::string(info.param.name); });

// Records at which tick the header's animation changes, so the lengths of the turns can be read
// off the differences: 11 - 1 and 21 - 11 are ten ticks, 26 - 21 is five.
TEST_F(HeaderClockTest, TheClockShowsAndHidesInTurnsOfTenTicksThenFiveInTheLastMinute)
{
    Window(80);
    CHeaderCompMain* header = Header();
    ASSERT_NE(header, nullptr);
    std::vector<std::string> turns;
    for (int i = 0; i < 30; ++i)
    {
        Ticks(1);
        // Adds an entry only when the animation differs from the last one. Entries look like
        // "clock@1", so the part before the "@" is cut out for the comparison; the tick is counted
        // from 1.
        if (turns.empty() || turns.back().substr(0, turns.back().find('@')) != header->GetCurrentAnimation())
            turns.push_back(header->GetCurrentAnimation() + "@" + std::to_string(i + 1));
    }
    // 79 s left at the first tick: turns of ten ticks while above the minute, of five from the
    // turn that finds 59 s left.
    EXPECT_EQ(turns, (std::vector<std::string>{"clock@1", "name@11", "clock@21", "name@26"}));
    EXPECT_EQ(testsupport::LabelText(header->GetLeagueCaption()), Localized("##IDS_NEXT_MATCH_LABEL_2##"));
    // The frame turns red-orange at its next fade in once below the minute.
    Step(static_cast<int>(1.5f / kFrame) * 2 + 4);
    EXPECT_TRUE(header->IsFrameWarning());
    EXPECT_TRUE(Same(Piece(header, 5)->getColor(), kRedOrange));
}

TEST_F(HeaderClockTest, APlayedMatchHidesTheClockAtTheNextTickAndRestoresTheName)
{
    CLeagueData& league = Window(600);
    CHeaderCompMain* header = Header();
    ASSERT_NE(header, nullptr);
    Ticks(1);
    ASSERT_TRUE(header->IsClockShowing());
    // The result is entered while the clock is showing and ten minutes remain, so hiding it comes
    // from the played match and not from the time. It has to happen at the very next tick, without
    // waiting for the ten-tick turn to end.
    league.SetResult(Me(), Rival(0), CLeagueData::TResult(1, 0, true, false));
    Ticks(1);
    EXPECT_EQ(header->GetCurrentAnimation(), "name");
    EXPECT_FALSE(header->IsClockShowing());
    EXPECT_FALSE(header->GetClockFrame()->isVisible());
    EXPECT_FALSE(header->IsFrameActive());
    // The label isn't hidden by the tick itself but by the \"name\" timeline, which needs these
    // steps to run.
    Step(60);
    EXPECT_FALSE(header->GetLeagueTime()->isVisible()) << "the \"name\" timeline hides the clock";
    // And it blinks no more: its pieces keep what they had.
    const auto opacity = Piece(header, 0)->getOpacity();
    // Longer than a slow fade of 1.5 s. A blink that was still running would have changed the
    // opacity by then.
    Step(200);
    EXPECT_EQ(Piece(header, 0)->getOpacity(), opacity);
}

TEST_F(HeaderClockTest, AClosedWindowShowsNoClock)
{
    // The window closed five seconds ago and no result is set. The header has to treat this as no
    // match at all, so neither clock nor frame appears and the time label stays empty.
    Window(-5);
    CHeaderCompMain* header = Header();
    ASSERT_NE(header, nullptr);
    Ticks(2);
    EXPECT_FALSE(header->IsClockShowing());
    EXPECT_FALSE(header->GetClockFrame()->isVisible());
    EXPECT_EQ(testsupport::LabelText(header->GetLeagueTime()), "");
}
} // namespace
