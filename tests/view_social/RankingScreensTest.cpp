// The standing rankings on the local emulated backend: rows and paging of the rankings screen,
// the player's place inside and outside the table, the rebuild and the cached copy, a refused
// write that reads the stored table, the association ranking and the refresh text.
#include "AssocScreenFixture.h"

#include "data/AssocRankingEntityData.h"
#include "data/PlayerSharedData.h"
#include "data/RankingData.h"
#include "data/SharedProfileData.h"
#include "logic/RankingMgr.h"
#include "server/VexaKeyValueStore.h"
#include "system/GlobalConfig.h"
#include "system/Utils.h"
#include "support/LogCapture.h"
#include "support/ProfileTaps.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/ranking/RankingScreens.h"

#include "kengine/ControlButton.h"
#include "kengine/TestDriver.h"

#include <string>
#include <vector>

namespace
{
// Fixture for the ranking tests. A test first puts entries, profiles or association rows on the
// emulated server, then pumps a load of CRankingMgr or opens a screen, and checks the table, the
// local store or the labels.
class RankingTest : public AssocScreenTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the loop below already uses m_server.
        AssocScreenTest::SetUp();
        for (const char* type : {"ranking", "rankingAssociation"})
            m_server->RegisterEntityType(type, false, false);
    }
    void TearDown() override
    {
        // The settings belong to the CGlobalConfig singleton and outlive a test. Tests set these
        // limits anywhere from 1 to 60, so both go back to fixed values here or the next test
        // would build a table of the wrong size.
        Settings().m_ranking_maxUsers = 200;
        Settings().m_rankingAssoc_maxUsers = 50;
        AssocScreenTest::TearDown();
    }
    static CGlobalConfig::SGameSettings& Settings() { return CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings; }

    // A player with a ranking entry and a public profile.
    void PutEntry(const std::string& user, int league, int popularity = 0)
    {
        // Entry and table carry a universe, so it is taken from the player's main data instead of
        // being a constant. The entry's id is DataOf(user), the same value the tests expect as the
        // player's profile id.
        const std::string universe = m_mgr->GetMainData()->GetUniverse();
        Store("rankingEntity", "{\"id\":\"" + DataOf(user) + "\",\"universe\":\"" + universe +
                                   "\",\"leaguePoints\":" + std::to_string(league) +
                                   ",\"popularityPoints\":" + std::to_string(popularity) + "}");
        PutPlayer(user, popularity);
    }
    void PutEntries(int count, int top)
    {
        // Points fall by one per rival, so there are no ties and rival0 leads. PutEntries(30, 500)
        // gives 500 for rival0 down to 471 for rival29.
        for (int i = 0; i < count; ++i)
            PutEntry("rival" + std::to_string(i), top - i);
    }
    void PutAssocRow(const std::string& id, const std::string& name, int prestige)
    {
        Store("assocRankigEntityData", "{\"id\":\"" + id + "\",\"universe\":\"" +
                                           m_mgr->GetMainData()->GetUniverse() + "\",\"name\":\"" + name +
                                           "\",\"prestige\":" + std::to_string(prestige) + "}");
    }
    CRankingMgr& Rankings() { return *CRankingMgr::GetInstance(); }
    // Takes an absolute time in seconds and advances the clock by the difference, so SetNow(Now()
    // + 3599) moves it by 3599 seconds.
    void SetNow(int now) { Advance(now - Now()); }
    // Created by the client with read and write for everyone.
    bool CreatedForAll(const char* type) const
    {
        auto created = m_server->m_permissionsOf.find(type);
        // A type that was never created gives false instead of failing the lookup. The whole list
        // is compared, so "ALL" has to be its one entry.
        return created != m_server->m_permissionsOf.end() && created->second.m_readWrite == std::vector<std::string>{"ALL"};
    }
    // False covers both a Pump that gives up and a load that ends in failure; IsSucceeded is read
    // only after Pump returned true.
    bool Load(CVexaLatentObject* result) { return Pump(result, 400) && result->IsSucceeded(); }
    // The rankings screen opened with its rows loaded, and its league tab (null when either is missing).
    CRankingLeagueLayer* OpenLeagueTab(CRankingMainLayer*& screen)
    {
        // The screen is handed back through the reference as well, so that a test can reach its
        // tabs and other pages; it is set even when the function returns null.
        screen = CRankingMainLayer::Open();
        if (screen == nullptr)
            return nullptr;
        // Opening the screen does not show the rows at once; these steps let its load finish
        // before a test counts them.
        Step(300);
        // Page 0 is the league tab. A page of another type makes the cast null, which callers
        // catch with ASSERT_NE.
        return dynamic_cast<CRankingLeagueLayer*>(screen->GetPage(0));
    }
    // Counts the slots of the page on show, not the rows of the table: a table of 26 gives 25 on
    // its first page and 1 on its second.
    static size_t RowCount(CVList* list) { return list->GetScrollList()->GetHandler()->GetSlots().size(); }
    static std::vector<bool> PageButtons(const CRankingLeagueLayer* page)
    {
        // Buttons in index order: 0 and 1 lead back, 2 and 3 lead forward. On page 1 of 2 the
        // result is therefore false, false, true, true.
        std::vector<bool> enabled;
        for (int i = 0; i < 4; ++i)
            enabled.push_back(page->GetPageButton(i)->isEnabled());
        return enabled;
    }
};

// ---------------------------------------------------------------- tables of cases

struct TPointsCase
{
    int points;
    int row;
};

TEST(RankingRules, FindByPointsStopsAtTheFirstRowNotAboveThePoints)
{
    // The rows run from high to low, and the expected index is the last row still above the
    // points. 90 lies between 100 and 80 and gives 0, 60 gives 1, and 10 is below them all and
    // gives the last index, 2. No row is above 200, so the result stays at 0.
    const std::vector<int> rows = {100, 80, 50};
    for (const TPointsCase& c : {TPointsCase{90, 0}, TPointsCase{60, 1}, TPointsCase{10, 2}, TPointsCase{200, 0}})
        EXPECT_EQ(ranking::FindByPoints(rows, c.points), c.row) << c.points;
    // An empty table has no valid index, so the answer is -1 and must be checked before it is used
    // as one.
    EXPECT_EQ(ranking::FindByPoints({}, 10), -1);
}

TEST(RankingRules, PagesOfTwentyFiveAndAPageBeyondFallsBackToTheLast)
{
    // Pairs of row count and expected pages: the count is divided by 25 and rounded up, but is at
    // least 1. So 25 rows fill one page, 26 need a second, and 0 rows still make one page.
    const int rows[][2] = {{0, 1}, {1, 1}, {25, 1}, {26, 2}, {50, 2}, {51, 3}};
    for (const auto& c : rows)
        EXPECT_EQ(rankingscreens::PageCount(c[0]), c[1]) << c[0];
    // The arguments are the wanted page and the page count. Pages are numbered from 1, so 0 is
    // raised to 1 just as 5 of 2 is lowered to 2.
    EXPECT_EQ(rankingscreens::ClampPage(5, 2), 2);
    EXPECT_EQ(rankingscreens::ClampPage(0, 2), 1);
}

TEST(RankingRules, TheAssociationCopyIsUpToDateForLessThanAnHour)
{
    CRankingAssocData table;
    // The window is half open: with an update at 1000 the copy holds up to 4599 and is stale at
    // 4600 exactly.
    table.SetUpdate(1000);
    EXPECT_TRUE(table.IsUpToDateAt(1000 + 3599));
    EXPECT_FALSE(table.IsUpToDateAt(1000 + 3600));
}

struct TRefreshCase
{
    // Used as the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Seconds from the update to the moment of reading; negative when the clock is behind the
    // update.
    int elapsed;
    const char* text;
};

// The update at 10:30 UTC of some day.
const int kUpdate = 1700000000 - 1700000000 % 86400 + 10 * 3600 + 30 * 60;
// The day count is the elapsed seconds divided by 86400 and cut down: 30 hours are 108000 seconds,
// which gives 1 and reads as yesterday. A negative time counts as today. The largest case, 400
// days, adds 34560000 to kUpdate and still fits a 32-bit int.
const TRefreshCase kRefresh[] = {
    {"Now", 0, "Updated today at 10:30"},
    {"ClockBehind", -500, "Updated today at 10:30"},
    {"ThirtyHoursIsYesterday", 30 * 3600, "Updated yesterday at 10:30"},
    {"ThreeDays", 3 * 86400, "Updated 3 days ago"},
    // Whole days, not the day of the year: 400 days stay 400.
    {"NoWrapAtAYear", 400 * 86400, "Updated 400 days ago"},
};

// Each entry of kRefresh runs as a test of its own, with a fresh fixture.
class RefreshText : public RankingTest, public ::testing::WithParamInterface<TRefreshCase>
{
};

TEST_P(RefreshText, ReadsTheElapsedWholeDays)
{
    EXPECT_EQ(rankingscreens::RefreshText(kUpdate, kUpdate + GetParam().elapsed), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Ranking, RefreshText, ::testing::ValuesIn(kRefresh),
                         [](const ::testing::TestParamInfo<TRefreshCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the player tables

TEST_F(RankingTest, TheFirstClientBuildsTheTableFromEntriesWithPointsAndCreatesIt)
{
    // Has to exist before the load, since the log lines checked below are written while it runs.
    testsupport::LogCapture log;
    PutEntries(30, 500);
    // Without points the entry is not even read into the table: the log below counts 31 entries,
    // the 30 rivals and the ghost.
    PutEntry("idle", 0);
    // An entry whose public profile is gone cannot be shown: its row leaves the table.
    Store("rankingEntity", "{\"id\":\"md-ghost\",\"universe\":\"" + m_mgr->GetMainData()->GetUniverse() +
                               "\",\"leaguePoints\":450}");
    // A small batch makes the profile request split: 31 profiles go as four batches of 7 and one
    // of 3, five in all.
    m_server->m_batchSize = 7;
    // The server's counter is cumulative, so the test compares the difference from here.
    const int batches = m_server->m_batches;
    // The pointer is taken before the load and read after it: a load fills this same object.
    CRankingLeagueData* league = Rankings().GetLeagueRanking();
    ASSERT_TRUE(Load(Rankings().LoadLeagueRanking()));
    EXPECT_TRUE(log.Contains("CRankingData: ranking leaguePoints built from 31 entries"));
    EXPECT_EQ(m_server->m_batches - batches, 5) << "31 profiles in batches of 7";
    // The ghost's 450 points got it among the 31 entries, but its profile does not come back, so
    // 30 rows remain.
    ASSERT_EQ(league->GetRows().size(), 30u);
    EXPECT_EQ(league->GetRows().front().profile->GetNick(), "Nick rival0");
    // The last row is rival29 with 500 - 29 = 471 points, which also shows that the ghost's 450 is
    // not at the end.
    EXPECT_EQ(league->GetRows().back().entity->GetLeaguePoints(), 471);
    EXPECT_TRUE(CreatedForAll("ranking"));
    // Stored locally too: the next load reads it from the server once (no id yet), then shows it.
    EXPECT_FALSE(m_store.GetStringForKey("rankingJson", "").empty());
    ASSERT_TRUE(Load(Rankings().LoadLeagueRanking()));
    // The log tells the two ways apart: "built" for a table made from the entries, "read" for one
    // taken from the server.
    EXPECT_TRUE(log.Contains("CRankingData: ranking leaguePoints read"));
    EXPECT_EQ(league->GetRows().size(), 30u);
}

TEST_F(RankingTest, ASecondLoadWhileOneRunsIsRefused)
{
    PutEntries(3, 50);
    // Both loads are asked for before anything is pumped, so the first is certain to be still
    // running at the second call.
    CVexaLatentObject* first = Rankings().LoadLeagueRanking();
    CVexaLatentObject* second = Rankings().LoadLeagueRanking();
    // The refusal is immediate: the second result has already failed without a pump. The first
    // load must still end well afterwards.
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    EXPECT_TRUE(Load(first));
}

struct TPlaceCase
{
    const char* name;
    int league;
    // Places count from 1; -1 means that the player has no place.
    int position;
};

// Rivals hold 500 down to 471 league points; a table of 10 leaves the others out.
const TPlaceCase kPlaces[] = {
    {"InTheTable", 1000, 1},
    {"OutsideCountsThoseAbove", 475, 26},
    {"LevelOutsideSharesThePlace", 471, 30},
    {"NoPointsIsNotPlaced", 0, -1},
};

// Runs the same load once for each entry of kPlaces, each time on a fresh fixture.
class RankingPlace : public RankingTest, public ::testing::WithParamInterface<TPlaceCase>
{
};

TEST_P(RankingPlace, ThePlayersPositionIsStored)
{
    const TPlaceCase& c = GetParam();
    // With 10 rows the table ends at 491 points, so 475 and 471 fall outside and their place must
    // be counted. For 475 the rivals from 500 to 476 are above, 25 of them, which gives 26. For
    // 471 there are 29 above, and the rival level with the player is not counted, which gives 30.
    Settings().m_ranking_maxUsers = 10;
    PutEntries(30, 500);
    // The points are set both in the local player data and in the server entry below, so the two
    // agree whichever the load reads.
    m_mgr->GetGameWorldData()->GetPlayerData()->AddLeaguePoints(c.league);
    Store("rankingEntity", "{\"id\":\"" + DataOf("me") + "\",\"universe\":\"" + m_mgr->GetMainData()->GetUniverse() +
                               "\",\"leaguePoints\":" + std::to_string(c.league) + ",\"popularityPoints\":0}");
    PutPlayer("me", 0);
    CRankingLeagueData* table = Rankings().GetLeagueRanking();
    ASSERT_TRUE(Load(Rankings().LoadLeagueRanking()));
    EXPECT_EQ(table->GetPosition(), c.position);
    // The default 0 is not an expected place, so a position that was never stored fails the check.
    EXPECT_EQ(m_store.GetIntegerForKey(table->GetUserStorageKey(), 0), c.position);
}

INSTANTIATE_TEST_SUITE_P(Ranking, RankingPlace, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<TPlaceCase>& info) { return std::string(info.param.name); });

// The place outside the prestige table is counted for popularity, league points or not.
TEST_F(RankingTest, APopularPlayerWithoutLeaguePointsHasAPrestigePlace)
{
    // One row leaves room for star alone, so the player's place has to come from counting.
    Settings().m_ranking_maxUsers = 1;
    PutEntry("star", 0, 1000000);
    PutEntry("fan", 0, 1);
    // The player has to be ahead of fan's single point. Then only star is above, and the place is
    // 1 + 1 = 2.
    ASSERT_GT(m_mgr->GetSharedProfile()->CalcPopularity(), 1);
    ASSERT_TRUE(Load(Rankings().LoadPrestigeRanking()));
    EXPECT_EQ(Rankings().GetPrestigeRanking()->GetRows().size(), 1u);
    EXPECT_EQ(Rankings().GetPrestigeRanking()->GetPosition(), 2);
}

TEST_F(RankingTest, ATableRebuiltAtTheDaysLastMinuteIsStaleFromTheNextMidnight)
{
    PutEntries(3, 50);
    // Cuts the time down to 00:00 UTC of the current day, the base for the times below.
    const int midnight = static_cast<int>(Now()) - static_cast<int>(Now()) % 86400;
    SetNow(midnight + 86400 - 60);
    CRankingLeagueData* league = Rankings().GetLeagueRanking();
    ASSERT_TRUE(Load(Rankings().LoadLeagueRanking()));
    // The table is stamped with the start of the day, not with the time of the rebuild. That is
    // why it goes stale at the next midnight, one minute after this rebuild, and not a full day
    // later.
    EXPECT_EQ(league->GetUpdate(), midnight);
    SetNow(midnight + 86400 - 1);
    EXPECT_TRUE(league->IsRankingUpToDate());
    SetNow(midnight + 86400);
    EXPECT_FALSE(league->IsRankingUpToDate());
}

TEST_F(RankingTest, ARefusedWriteReadsTheStoredTable)
{
    testsupport::LogCapture log;
    PutEntries(3, 50);
    // Another client's stale table; its rebuild is refused as if a third client wrote first.
    const std::string universe = m_mgr->GetMainData()->GetUniverse();
    // Update 0 makes the stored table stale, so the load tries a rebuild. It holds one row where a
    // rebuild from the entries would give three, which lets the row count tell whose table was
    // kept.
    Store("ranking", "{\"id\":\"table-1\",\"universe\":\"" + universe +
                         "\",\"param\":\"leaguePoints\",\"update\":0,\"rankingDatas\":[{\"id\":\"" + DataOf("rival0") +
                         "\",\"nick\":\"Nick rival0\"}],\"rankingEntities\":[{\"id\":\"" + DataOf("rival0") +
                         "\",\"leaguePoints\":50}]}");
    // 409 is the HTTP status for a conflict; the server answers the change of the table with it.
    m_server->m_failChangeOf["ranking"] = {409};
    CRankingLeagueData* league = Rankings().GetLeagueRanking();
    ASSERT_TRUE(Load(Rankings().LoadLeagueRanking()));
    EXPECT_TRUE(log.Contains("reading the stored table"));
    // One row and the id table-1 show that the client dropped its own three rows and took the
    // stored table.
    ASSERT_EQ(league->GetRows().size(), 1u);
    EXPECT_EQ(league->GetId(), "table-1");
}

TEST_F(RankingTest, DeveloperResetsSayWhetherThereWasATable)
{
    // No prestige table has been loaded yet, so there is nothing to reset and the answer is false.
    EXPECT_FALSE(Rankings().ResetPrestigeRankingCache());
    PutEntries(2, 20);
    ASSERT_TRUE(Load(Rankings().LoadLeagueRanking()));
    EXPECT_TRUE(Rankings().ResetLeagueRankingCache());
    // The default "x" separates a value stored as empty from a key that is missing. The same goes
    // for the default 0 below, as the reset writes -1, the mark for no place.
    EXPECT_EQ(m_store.GetStringForKey("rankingJson", "x"), "");
    EXPECT_EQ(m_store.GetIntegerForKey("posRanking", 0), -1);
}

// ---------------------------------------------------------------- the association table

TEST_F(RankingTest, TheAssociationTableIsBuiltCachedForAnHourAndPlacesTheAssociation)
{
    // The player's association publishes its own row when it loads.
    PutAssoc("a-mine", "Farola FC", {"me"}, {}, 30);
    Join("a-mine");
    // The other rows are placed relative to this value, so their order holds whatever prestige the
    // association works out to. It can be read only after Join.
    const int own = Associations().GetPlayerAssoc()->GetPrestige();
    PutAssocRow("a-1", "Club Niebla", own + 60);
    PutAssocRow("a-2", "Union Brisa", own + 30);
    PutAssocRow("a-0", "Sin Prestigio", 0);
    // Two rows take a-1 and a-2 and leave the player's own association just outside.
    Settings().m_rankingAssoc_maxUsers = 2;
    ASSERT_TRUE(Load(Rankings().LoadAssocsRanking()));
    ASSERT_NE(Rankings().GetAssocRanking(), nullptr);
    EXPECT_EQ(Rankings().GetAssocRanking()->GetRows().size(), 2u);
    EXPECT_TRUE(CreatedForAll("rankingAssociation"));
    // Not in the table and nothing stored: counted (two have more prestige).
    EXPECT_EQ(Rankings().GetAssocRankingPosition(), 3);
    EXPECT_EQ(m_store.GetIntegerForKey("posRankingAssoc", 0), 3);
    // Within the hour the stored copy is shown: a new row on the server is not seen.
    PutAssocRow("a-3", "Racing Faro", own + 40);
    // The higher limit changes nothing yet: it counts only at a rebuild, and the cached copy keeps
    // its two rows.
    Settings().m_rankingAssoc_maxUsers = 5;
    SetNow(Now() + 3599);
    ASSERT_TRUE(Load(Rankings().LoadAssocsRanking()));
    EXPECT_EQ(Rankings().GetAssocRanking()->GetRows().size(), 2u);
    // Stale: rebuilt, and the association found in the table.
    SetNow(Now() + 3601);
    ASSERT_TRUE(Load(Rankings().LoadAssocsRanking()));
    // a-1, a-3, a-2 and the player's association make four. The limit is 5, so a-0 is left out for
    // its zero prestige and not for lack of room.
    EXPECT_EQ(Rankings().GetAssocRanking()->GetRows().size(), 4u);
    // Above it are own + 60, own + 40 and own + 30, so the stored place 3 gives way to 4.
    EXPECT_EQ(Rankings().GetAssocRankingPosition(), 4);
}

// ---------------------------------------------------------------- the screens

TEST_F(RankingTest, TheLeagueTabPagesItsRowsAndShowsTheOwnLine)
{
    // 26 is the smallest count that needs a second page.
    PutEntries(26, 300);
    CRankingMainLayer* screen = nullptr;
    auto* league = OpenLeagueTab(screen);
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->GetPageCount(), 2);
    EXPECT_EQ(RowCount(league->GetList()), 25u);
    EXPECT_EQ(PageButtons(league), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(LabelText(league, "CCLabelPagina"), "Page 1 of 2");
    // The player has no ranking entry here, so the own line shows a dash in place of a number.
    EXPECT_EQ(LabelText(league, "playerposition"), "-");
    league->OnNext();
    EXPECT_EQ(RowCount(league->GetList()), 1u);
    // Row numbers run on across pages: the only row of page 2 is 25 + 1 = 26.
    EXPECT_EQ(LabelText(league, "posicion"), "26");
    EXPECT_EQ(PageButtons(league), (std::vector<bool>{true, true, false, false}));
    // A page beyond the count after a reload falls back to the last one.
    league->SetPage(9);
    // SetPage takes the number as given; the refresh is the step after which the page is checked
    // to be within the count.
    league->RefreshSlots();
    EXPECT_EQ(league->GetPage(), 2);
}

TEST_F(RankingTest, AnEmptyTableIsOnePageWithEveryPageButtonDisabled)
{
    CRankingMainLayer* screen = nullptr;
    auto* league = OpenLeagueTab(screen);
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(RowCount(league->GetList()), 0u);
    EXPECT_EQ(LabelText(league, "CCLabelPagina"), "Page 1 of 1");
    // The single page is both the first and the last, so neither direction is open.
    EXPECT_EQ(PageButtons(league), (std::vector<bool>{false, false, false, false}));
}

TEST_F(RankingTest, WithoutAnAssociationTheRankingSaysSoAndStillPages)
{
    // The limit has to be above 51, since the usual 50 would cut the table to two full pages and
    // there would be no third.
    Settings().m_rankingAssoc_maxUsers = 60;
    for (int i = 0; i < 51; ++i)
        PutAssocRow("a-" + std::to_string(i), "Asociacion " + std::to_string(i), 500 - i);
    CRankingAssociationsLayer* screen = CRankingAssociationsLayer::Open();
    ASSERT_NE(screen, nullptr);
    Step(300);
    EXPECT_TRUE(screen->IsStandAlone());
    EXPECT_EQ(screen->GetHeaderDisplayConfig().title, "##IDS_ASSOCIATION_RANKING_TITLE##");
    EXPECT_EQ(screen->GetPageCount(), 3);
    EXPECT_TRUE(Shown(screen, "mensajeNoAso"));
    EXPECT_EQ(LabelText(screen, "mensajeNoAso"), "You do not belong to an association yet.");
    EXPECT_FALSE(Shown(screen, "nodeescudoplayer"));
    // 51 rows fill two pages of 25, so the last page holds one.
    screen->OnLast();
    EXPECT_EQ(RowCount(screen->GetList()), 1u);
}

TEST_F(RankingTest, AFailedLoadShowsTheErrorAndKeepsTheRows)
{
    PutEntries(3, 30);
    CRankingMainLayer* screen = nullptr;
    auto* league = OpenLeagueTab(screen);
    ASSERT_NE(league, nullptr);
    ASSERT_EQ(RowCount(league->GetList()), 3u);
    // The callback is called directly with a failed result, so the error path runs after a good
    // load and without a server failure.
    league->OnRankingLoadCB(CVexaLatentResult::FailedResult(-1));
    Step(30);
    EXPECT_NE(kengine::TestDriver::findByLabelText(m_scene, Localized("##IDS_ERROR_GARRAFAL##")), nullptr);
    EXPECT_EQ(RowCount(league->GetList()), 3u);
}

TEST_F(RankingTest, TheAssociationTabShowsThePlayersAssociationByTheNameAsTyped)
{
    PutAssoc("a-mine", "Farola FC", {"me"}, {}, 30);
    Join("a-mine");
    PutAssocRow("a-1", "Club Niebla", 900);
    // Loaded before the screen opens, so the manager already has a table and a place for the
    // association.
    ASSERT_TRUE(Load(Rankings().LoadAssocsRanking()));
    CRankingAssociationsLayer* screen = CRankingAssociationsLayer::Open();
    ASSERT_NE(screen, nullptr);
    Step(300);
    EXPECT_FALSE(Shown(screen, "mensajeNoAso"));
    EXPECT_TRUE(Shown(screen, "nodeescudoplayer"));
    EXPECT_EQ(LabelText(screen, "playerAsociacion"), "Farola FC");
    // Place and prestige are compared with what the manager and the association report, not with
    // constants, because the prestige is worked out by the association itself.
    EXPECT_EQ(LabelText(screen, "playerposition"), std::to_string(Rankings().GetAssocRankingPosition()));
    EXPECT_EQ(LabelText(screen, "playerPrestigio"),
              Utils::FormatNumber(Associations().GetPlayerAssoc()->GetPrestige(), false));
}

// A row's touch opens its player's public profile, or its association's profile.
TEST_F(RankingTest, ARowsTouchOpensItsPlayersOrItsAssociationsProfile)
{
    std::vector<CProfileNode::SOpenRequest> opened;
    // The opener is shared by all profile nodes and the lambda refers to the local vector, so the
    // previous one is kept and put back once both touches are done.
    const CProfileNode::TProfileOpener previous =
        CProfileNode::SetProfileOpener([&opened](const CProfileNode::SOpenRequest& request) {
            opened.push_back(request);
            return true;
        });
    PutEntries(1, 300);
    PutAssocRow("a-1", "Club Niebla", 900);
    CRankingMainLayer* screen = nullptr;
    auto* league = OpenLeagueTab(screen);
    ASSERT_NE(league, nullptr);
    // The association ranking is page 2 of the same screen, which matches tab index 2 clicked
    // below.
    auto* associations = dynamic_cast<CRankingAssociationsLayer*>(screen->GetPage(2));
    ASSERT_NE(associations, nullptr);
    auto* player = dynamic_cast<CRankingSlot*>(league->GetList()->GetScrollList()->GetElement(0));
    ASSERT_NE(player, nullptr);
    player->OnTouch();
    // The tab is brought to the front and stepped before its first row is fetched, so that its
    // list has been filled.
    screen->GetTabs()->ClickTab(2);
    Step(300);
    auto* association = dynamic_cast<CRankingAssociationsSlot*>(associations->GetList()->GetScrollList()->GetElement(0));
    ASSERT_NE(association, nullptr);
    association->OnTouch();
    CProfileNode::SetProfileOpener(previous);
    // An ASSERT, because the lines below index both requests. They are in touch order: first the
    // player, then the association.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_FALSE(opened[0].isAssociation);
    EXPECT_EQ(opened[0].id, "rival0");
    // A player's request carries two ids, the user's and the public profile's; both must belong to
    // the touched row.
    EXPECT_EQ(opened[0].profileId, DataOf("rival0"));
    EXPECT_TRUE(opened[1].isAssociation);
    EXPECT_EQ(opened[1].id, "a-1");
}

// The league tab's badges and links: each row's badge is its player's club, the own line's the
// player's, and the own nick opens the player's own profile.
TEST_F(RankingTest, TheRowsAndTheOwnLineShowTheirClubsBadgesAndTheOwnNickLinksHisProfile)
{
    PutEntries(1, 300);
    CRankingMainLayer* screen = nullptr;
    auto* league = OpenLeagueTab(screen);
    ASSERT_NE(league, nullptr);
    auto* row = dynamic_cast<CRankingSlot*>(league->GetList()->GetScrollList()->GetElement(0));
    ASSERT_NE(row, nullptr);
    // Each badge is paired with the user id and the profile id it must carry: the row's rival
    // first, then the player on the own line.
    const std::pair<CProfileNode*, std::pair<std::string, std::string>> badges[] = {
        {testsupport::ProfileNodeOf(row->GetMember("escudo")), {"rival0", DataOf("rival0")}},
        {testsupport::ProfileNodeOf(league->GetMember("nodeescudoplayer")), {m_user, DataOf("me")}}};
    for (const auto& badge : badges)
    {
        // Stops the test at a missing node, which the next checks would otherwise dereference.
        ASSERT_NE(badge.first, nullptr) << badge.second.first;
        EXPECT_FALSE(badge.first->IsAssociation());
        EXPECT_EQ(badge.first->GetID(), badge.second.first);
        EXPECT_EQ(badge.first->GetProfileID(), badge.second.second);
        EXPECT_NE(badge.first->GetContent(), nullptr) << badge.second.first << ": the shield is drawn";
    }
    // Taps the nick label and returns the open requests it caused, so no profile screen has to be
    // looked for.
    const std::vector<CProfileNode::SOpenRequest> opened = testsupport::OpenedByTap(league->GetMember("playername"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0].isAssociation);
    EXPECT_EQ(opened[0].id, m_user);
    EXPECT_EQ(opened[0].profileId, DataOf("me"));
}
} // namespace
