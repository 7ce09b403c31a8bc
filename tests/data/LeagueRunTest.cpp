// A league's run: the filler completing it with other users and bots (candidates from the
// blackboard search, the real-players switch, draws that end when the tables are short), and the
// checks settling due matches (bot pairs at once, others through the match manager one at a
// time, a pair that cannot be played left for the next check, the quests told of the player's
// simulated matches), and the attendance modifier.
#include "LeagueTestSupport.h"

#include "data/LeagueFiller.h"
#include "data/QuestData.h"
#include "data/QuestMgrData.h"
#include "data/TeamData.h"
#include "system/GlobalConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace datatest
{
namespace
{
// One day in seconds. PastDayZero counts from the league's start with it, so a change here moves
// which match days the checks see as due.
const int kDay = 86400;

// Adds two things to the league fixture: entities stored on the test server that the filler can
// find, and a fill driven to its end. The cases of the two parameterised fixtures below run on it
// too.
class LeagueFillTest : public LeagueTest
{
protected:
    void SetUp() override
    {
        LeagueTest::SetUp();
        m_server->m_plain = true;
    }
    void TearDown() override
    {
        // The app config is a singleton that outlives the test. A switch left on by one test would
        // let the filler place real users in the next one that expects only bots.
        CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_league_realPlayers = false;
        LeagueTest::TearDown();
    }
    void Store(const std::string& type, const std::string& body)
    {
        // A fatal assertion in a void helper returns from the helper only. The calling test goes
        // on, with the failure recorded under the entity type.
        ASSERT_TRUE(Settle(m_server->CreateEntity(type, body, nullptr))) << type;
    }
    // Another user free for a league: an old league date and a profile of that tier and points.
    void Candidate(const std::string& user, int leagueDefId, int points)
    {
        // The blackboard and the profile below are stored under the same id, "md-" plus the user.
        // The switch test relies on this when it expects the placed club's data id to be
        // "md-user-1" and its nick to be "Nuser-1".
        Store("mpBlackBoard", "{\"dataID\":4,\"id\":\"md-" + user + "\",\"userId\":\"" + user + "\",\"userID\":\"" +
                                  user + "\",\"universe\":\"international03\",\"leagueDate\":1000}");
        Store("sharedProfile", "{\"dataID\":3,\"id\":\"md-" + user + "\",\"userID\":\"" + user + "\",\"nick\":\"N" +
                                   user + "\",\"universe\":\"international03\",\"leagueDefID\":" +
                                   std::to_string(leagueDefId) + ",\"leaguePoints\":" + std::to_string(points) +
                                   ",\"profile\":{\"teamName\":\"Team " + user + "\"}}");
    }
    // The league created on the backend under the id it answered.
    bool Stored(CLeagueData& league)
    {
        // Receives the id from the create request. It lives on this function's stack, so the
        // request has to be finished before the function returns, which the Succeeds call below
        // sees to.
        struct SCreated
        {
            std::string id;
            // The cast is unchecked. It holds because this delegate is attached only to a
            // CreateEntity request, whose result is the new entity's id as a string.
            void On(CVexaLatentObject* r) { id = static_cast<TVexaLatentResult<std::string>*>(r)->GetResult(); }
        } created;
        CVexaLatentObject* create = m_mgr->GetStorageMgr()->CreateEntity("LEAGUE", league, nullptr);
        create->AddOnReadyDelegate(&created, &SCreated::On);
        // The order matters: Succeeds runs the request and so lets the delegate fill created.id,
        // and only then is the id looked at. A request that succeeds without giving an id counts
        // as a failure too.
        if (!Succeeds(create) || created.id.empty())
            return false;
        league.SetId(created.id);
        return true;
    }
    // The fill run to its end; its status.
    bool Fill(CLeagueData& league)
    {
        CVexaLatentObject* fill = league.StartLeague();
        return Succeeds(fill);
    }
};

TEST_F(LeagueFillTest, AFullLeagueResolvesAtOnceWithoutAnyQuery)
{
    CLeagueData& league = Create(kBasic);
    // Clubs 1 to 3 join the player, who is club 0, which makes the four clubs of the basic league.
    for (int i = 1; i < 4; ++i)
        Join(league, i);
    // The new game's own sponsor-code check may still be on its way.
    const size_t pending = m_mgr->GetStorageMgr()->GetNumPending();
    // No frame or server update runs between this call and the checks, so the success seen next
    // was reached inside StartLeague itself.
    CVexaLatentObject* fill = league.StartLeague();
    EXPECT_TRUE(fill->IsSucceeded());
    EXPECT_EQ(m_mgr->GetStorageMgr()->GetNumPending(), pending);
    EXPECT_EQ(league.GetState(), 1);
    // A finished fill must not keep the filler busy. While a fill is still running the same call
    // fails, as ASecondFillWhileOneRunsFails shows.
    EXPECT_TRUE(league.StartLeague()->IsSucceeded()) << "the next fill may start";
}

// One setting of the real-players switch and the make-up of the filled league. The player, the
// humans and the bots add up to four clubs: 1 + 0 + 3 with the switch off, 1 + 2 + 1 with it on.
struct SSwitchCase
{
    const char* name;
    bool realPlayers;
    int humans;
    int bots;
};

class LeagueFillSwitch : public LeagueFillTest, public ::testing::WithParamInterface<SSwitchCase>
{
};

// Five candidates are stored, of which only user-1 and user-2 fit: the others fail on points, on
// tier or on being the player himself. With the switch on both are placed and one bot takes the
// last place; with it off the same candidates are passed over for three bots.
TEST_P(LeagueFillSwitch, EligibleCandidatesArePlacedOnlyWithTheSwitchOn)
{
    const SSwitchCase& c = GetParam();
    CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_league_realPlayers = c.realPlayers;
    Candidate("user-1", kBasic, 40);
    Candidate("user-2", kBasic, 0);
    Candidate("user-far", kBasic, 500);      // beyond "qualityDiff" 100
    Candidate("user-other", kSilver, 0);     // another tier
    Candidate(m_user, kBasic, 0);            // the player himself
    CLeagueData& league = Create(kBasic);
    ASSERT_TRUE(Stored(league));
    ASSERT_TRUE(Fill(league));
    EXPECT_EQ(league.GetCount(), 4);
    EXPECT_EQ(league.GetState(), 1);
    EXPECT_EQ(league.GetNumBots(), c.bots);
    std::set<std::string> users;
    // An empty data id marks a bot, so the set holds the human clubs alone. Being a set, it also
    // shows a user placed twice, since the size would then fall short of 1 + humans.
    for (const CLeagueData::TPlayer& club : league.GetPlayers())
        if (!club.dataId.empty())
            users.insert(club.userId);
    EXPECT_EQ(static_cast<int>(users.size()), 1 + c.humans);
    EXPECT_EQ(users.count("user-far") + users.count("user-other"), 0u);
    if (c.realPlayers)
    {
        EXPECT_EQ(users.count("user-1") + users.count("user-2"), 2u);
        const int placed = league.GetPlayerIdxByUserID("user-1");
        // Stops the test before a negative index is used on the player list below.
        ASSERT_GE(placed, 0);
        EXPECT_EQ(league.GetPlayers()[placed].dataId, "md-user-1") << "its blackboard and profile are one user's";
        EXPECT_EQ(league.GetPlayers()[placed].nick, "Nuser-1");
    }
    // The player's own blackboard is never a candidate.
    for (const CMPBlackBoardData* board : league.GetFiller().GetBlackBoards())
        EXPECT_NE(board->GetUserId(), m_user);
}

TEST_F(LeagueFillTest, ALeagueChangedOnTheServerIsReloadedAndFilledAgainAFewTimesAtMost)
{
    CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_league_realPlayers = true;
    // One conflict is within what the fill recovers from by reloading the league and filling it
    // again. A hundred are more than it will retry, so it has to give up with the server's 409
    // instead of going on without end.
    for (int conflicts : {1, 100})
    {
        // Placed users are no candidates of a later fill: two new ones each time.
        Candidate("user-a" + std::to_string(conflicts), kBasic, 0);
        // The conflict count is part of the names, so the rounds use user-a1 and user-b1, then
        // user-a100 and user-b100, and the second round does not depend on users already placed by
        // the first.
        Candidate("user-b" + std::to_string(conflicts), kBasic, 0);
        CLeagueData& league = Create(kBasic);
        ASSERT_TRUE(Stored(league));
        m_server->m_conflictType = "LEAGUE";
        // Set only after Stored has created the league, so that the conflicts meet the fill and
        // not the creation.
        m_server->m_conflictsLeft = conflicts;
        CVexaLatentObject* fill = league.StartLeague();
        EVexaLatentStatus status;
        int code = 0;
        // Finish is used rather than Succeeds because one of the two rounds is meant to fail, and
        // both the status and the error code are checked.
        ASSERT_TRUE(Finish(fill, status, code)) << conflicts;
        if (conflicts == 1)
        {
            EXPECT_EQ(status, eLatentSucceeded);
            EXPECT_EQ(league.GetCount(), 4);
            EXPECT_EQ(league.GetNumBots(), 1) << "the fresh copy gets the two users again and one bot";
        }
        else
        {
            EXPECT_EQ(status, eLatentFailed);
            EXPECT_EQ(code, 409);
        }
        // Drops the conflicts the fill did not use up, so that none is met by a later write of a
        // league.
        m_server->m_conflictsLeft = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, LeagueFillSwitch,
                         ::testing::Values(SSwitchCase{"Off", false, 0, 3}, SSwitchCase{"On", true, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A league size set against the size of the bot tables. The bots number one less than the clubs: 3
// of 4, 5 of 6 and 7 of 8. A flag is false where the table is shorter than that and repeats have
// to be accepted.
struct SBotsCase
{
    const char* name;
    int defId;
    int bots;
    bool distinctTeams; // the category has a team for every bot
    bool distinctNames; // four names in the table
};

class LeagueBots : public LeagueFillTest, public ::testing::WithParamInterface<SBotsCase>
{
};

TEST_P(LeagueBots, OneFillSharesNoTeamOrNameWhileTheTablesHaveEnoughAndEndsWhenThey)
{
    const SBotsCase& c = GetParam();
    for (int seed = 1; seed <= 5; ++seed)
    {
        // Each seed gives another sequence of draws, and a fixed seed makes a failure repeatable.
        // The rule must hold for every seed tried, not for one lucky draw.
        m_randomizer.GetGenerator().SetState(seed);
        // League() hands out the same held object each time, so this starts that league anew with
        // the player as its only club. Bots of the previous seed are not counted again.
        CLeagueData& league = Create(c.defId);
        ASSERT_TRUE(Fill(league));
        ASSERT_EQ(league.GetNumBots(), c.bots);
        std::set<std::string> teams;
        std::set<std::string> names;
        for (const CLeagueData::TPlayer& club : league.GetPlayers())
        {
            if (!club.dataId.empty())
                continue;
            // A bot's user id is its team definition id, as AddBot in the support header also has
            // it, so this set counts different teams.
            teams.insert(club.userId);
            names.insert(club.teamName);
            EXPECT_FALSE(club.teamName.empty());
        }
        if (c.distinctTeams)
        {
            EXPECT_EQ(static_cast<int>(teams.size()), c.bots) << "seed " << seed;
        }
        if (c.distinctNames)
        {
            EXPECT_EQ(static_cast<int>(names.size()), c.bots) << "seed " << seed;
        }
        // With four names in the table, 3 bots must show 3 names, while 5 or 7 bots must show all
        // 4. A fill that repeated a name early would show fewer.
        EXPECT_EQ(names.size(), std::min<size_t>(c.bots, 4)) << "every name is used before one repeats";
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, LeagueBots,
                         ::testing::Values(SBotsCase{"SilverFiveTeamsFiveBots", LeagueTest::kSilver, 5, true, false},
                                           SBotsCase{"BasicTwoTeamsThreeBots", LeagueTest::kBasic, 3, false, true},
                                           SBotsCase{"DiamondFourNamesSevenBots", LeagueTest::kDiamond, 7, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shirt's first colour is that of the shield's layer 0. Its second is layer 0's second colour,
// unless layer 0 has one colour twice; then it comes from layer 1. A red and red layer over a blue
// and white one gives a red and white shirt.
TEST_F(LeagueFillTest, ABotsShirtTakesTheShieldsColoursAndDiffersWhenTheyAreEqual)
{
    CLeagueFiller& filler = League().GetFiller();
    for (int seed = 1; seed <= 20; ++seed)
    {
        m_randomizer.GetGenerator().SetState(seed);
        const Profile::TProfileInfo profile = filler.GetRandomProfile();
        // Layer 1 is read below when layer 0's colours are equal, so a shield of fewer than two
        // layers has to end the test here.
        ASSERT_GE(profile.shieldItems.size(), 2u);
        EXPECT_EQ(profile.shirt.firstColor, profile.shieldItems[0].firstColor);
        if (profile.shieldItems[0].firstColor == profile.shieldItems[0].secondColor)
        {
            EXPECT_EQ(profile.shirt.secondColor, profile.shieldItems[1].secondColor);
        }
        else
        {
            EXPECT_EQ(profile.shirt.secondColor, profile.shieldItems[0].secondColor);
        }
        const CLeagueDef::TLeagueStrike strike = CLeagueFiller::GetRandomStrike();
        EXPECT_GE(strike.won, 4);
        EXPECT_LE(strike.won, 50);
        ASSERT_EQ(strike.lastResults.size(), 5u);
    }
}

// A fill still waiting refuses another one at once with error -1, and the refusal does not disturb
// the first, which still succeeds.
TEST_F(LeagueFillTest, ASecondFillWhileOneRunsFails)
{
    CLeagueData& league = Create(kBasic);
    // The league holds the player alone, so the fill has places to complete and stays pending. A
    // full league would resolve here and there would be nothing to collide with.
    CVexaLatentObject* first = league.StartLeague();
    ASSERT_TRUE(first->IsPending());
    CVexaLatentObject* second = league.StartLeague();
    EXPECT_TRUE(second->IsFailed());
    EXPECT_EQ(second->GetErrorCode(), -1);
    EXPECT_TRUE(Succeeds(first));
}

// --- Checks ---

class LeagueCheckTest : public LeagueWorldTest
{
protected:
    // The player and three bots, running; now past every day-0 match window.
    CLeagueData& BotLeague(int bot1, int bot2, int bot3)
    {
        CLeagueData& league = Create(kBasic);
        AddBot(league, bot1);
        AddBot(league, bot2);
        AddBot(league, bot3);
        league.SetId("league-check");
        // The fourth club is what sets the league running. EXPECT is used because the fatal ASSERT
        // macros need a function returning void, and this one returns the league.
        EXPECT_EQ(league.GetState(), 1);
        return league;
    }
    // One minute short of a full day after the start, 86340 seconds: day 0's matches are due while
    // those of day 1 are not. Call it after the league is created, since the start time comes from
    // there.
    void PastDayZero(const CLeagueData& league) { SetNow(league.GetStart() + kDay - 60); }
};

// Day 0 pairs club 0 with 1 and club 2 with 3, each over two legs. With the player's legs already
// set, only the two bots are left, and their matches need no match manager.
TEST_F(LeagueCheckTest, OnlyBotPairsDueResolveTrueOnTheFirstFrame)
{
    CLeagueData& league = BotLeague(7911, 7901, 7911);
    // The player's own pair of day 0 is played.
    league.SetResult(0, 1, CLeagueData::TResult(1, 0, true, false));
    league.SetResult(1, 0, CLeagueData::TResult(1, 1, true, false));
    PastDayZero(league);
    TVexaLatentResult<bool>* check = league.CheckSimulate();
    // The bots' results are written during the CheckSimulate call, but the check itself is
    // reported only on the next clock update. Until then it counts as running, which is why the
    // second call below fails.
    EXPECT_TRUE(check->IsPending());
    EXPECT_TRUE(league.GetResult(2, 3).played) << "two bots settle at once";
    EXPECT_TRUE(league.GetResult(2, 3).simulated);
    EXPECT_TRUE(league.GetResult(3, 2).played);
    EXPECT_TRUE(league.CheckSimulate()->IsFailed()) << "a second check while one runs fails";
    EXPECT_EQ(TVexaLatentResult<bool>::FailedResult(-1)->GetErrorCode(), -1);
    // One update of the clock alone is enough here, with no server answer or command to wait for.
    // Frame() would hide a check that came to depend on them.
    m_clock.Update(1.0f / 60.0f);
    ASSERT_TRUE(check->IsSucceeded());
    EXPECT_TRUE(check->GetResult());
    EXPECT_FALSE(league.GetResult(0, 2).played) << "a later day is not due";
    EXPECT_TRUE(league.IsCheckDone());
}

TEST_F(LeagueCheckTest, NothingDueResolvesFalse)
{
    CLeagueData& league = BotLeague(7911, 7901, 7911);
    // A minute before the earliest match time, so no pair is due. The check still succeeds, and
    // its result of false tells this apart from a check that settled something.
    SetNow(league.GetEarliestHour() - 60);
    TVexaLatentResult<bool>* check = league.CheckSimulate();
    m_clock.Update(1.0f / 60.0f);
    ASSERT_TRUE(check->IsSucceeded());
    EXPECT_FALSE(check->GetResult());
}

struct SBotMatchCase
{
    const char* name;
    int homeTeam;
    int awayTeam;
    int better; // 0 home, 1 away, -1 equal
};

class LeagueBotMatch : public LeagueCheckTest, public ::testing::WithParamInterface<SBotMatchCase>
{
};

// Plays one bot match for each of 30 seeds. The better side may draw but not lose, which is why
// the comparisons below allow equal goals, while sides of equal quality must always draw.
TEST_P(LeagueBotMatch, TheBetterTeamNeverLosesEqualOnesDrawAndNoSideScoresMoreThanFour)
{
    const SBotMatchCase& c = GetParam();
    // CreateBotTeamData returns a team the caller owns. The temporary unique_ptr frees it at the
    // end of the statement, after the total has been taken from the quality.
    const int home = CTeamData::GetTeamQuality(std::unique_ptr<CTeamData>(CLeagueData::CreateBotTeamData(c.homeTeam, true)).get(), false, false).GetTotal();
    const int away = CTeamData::GetTeamQuality(std::unique_ptr<CTeamData>(CLeagueData::CreateBotTeamData(c.awayTeam, true)).get(), false, false).GetTotal();
    // Together with the next line this ties the case table to the team fixtures: 0 needs a
    // stronger home side, -1 equal totals, and so 1 a stronger away side. If the fixture teams
    // change, the test stops here and not at a misleading score.
    ASSERT_EQ(c.better == 0, home > away) << home << " " << away;
    ASSERT_EQ(c.better == -1, home == away);
    for (int seed = 1; seed <= 30; ++seed)
    {
        m_randomizer.GetGenerator().SetState(seed);
        // The first bot only fills the place of club 1. The two teams compared become clubs 2 and
        // 3, which is the pair simulated next.
        CLeagueData& league = BotLeague(7911, c.homeTeam, c.awayTeam);
        league.SimulateBotMatch(2, 3);
        const CLeagueData::TResult& r = league.GetResult(2, 3);
        ASSERT_TRUE(r.played);
        EXPECT_LE(r.homeGoals, 4);
        EXPECT_LE(r.awayGoals, 4);
        if (c.better == -1)
        {
            EXPECT_EQ(r.homeGoals, r.awayGoals);
        }
        else if (c.better == 0)
        {
            EXPECT_GE(r.homeGoals, r.awayGoals);
        }
        else
        {
            EXPECT_GE(r.awayGoals, r.homeGoals);
        }
    }
}

// Teams 7921 and 7925 meet with each of them at home once, so the outcome is shown to follow the
// quality and not the venue.
INSTANTIATE_TEST_SUITE_P(Qualities, LeagueBotMatch,
                         ::testing::Values(SBotMatchCase{"Equal", 7921, 7922, -1},
                                           SBotMatchCase{"StrongAtHome", 7921, 7925, 0},
                                           SBotMatchCase{"StrongAway", 7925, 7921, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeagueCheckTest, ThePlayersDueMatchIsSimulatedThroughTheMatchManagerAndHisTeamKeepsItsEnergy)
{
    CLeagueData& league = BotLeague(7911, 7901, 7911);
    CTeamData* team = Player().GetSelectedTeam();
    ASSERT_NE(team, nullptr);
    std::map<int, float> before;
    team->GetEnergyState(before);
    PastDayZero(league);
    TVexaLatentResult<bool>* check = league.CheckSimulate();
    // Only matches that need the match manager are queued. The bot pair, clubs 2 and 3, is due as
    // well but is settled at once and does not appear.
    ASSERT_EQ(league.GetSimulationQueue().size(), 2u) << "the player's two legs of day 0";
    // At one sixtieth of a second a frame, 60000 frames are 1000 seconds of game clock. It is a
    // limit against a check that never ends, not an expected length.
    ASSERT_TRUE(Run(check, 60000));
    ASSERT_TRUE(check->IsSucceeded());
    EXPECT_TRUE(check->GetResult());
    EXPECT_TRUE(league.GetResult(0, 1).played);
    EXPECT_TRUE(league.GetResult(0, 1).simulated);
    EXPECT_TRUE(league.GetResult(1, 0).played);
    // The goals kept for the player and those in the league table are counted apart, and both must
    // take in the two simulated legs.
    EXPECT_EQ(Player().GetCurrentLeagueGoals(), league.GetPlayers()[0].goalsFor);
    std::map<int, float> after;
    team->GetEnergyState(after);
    EXPECT_EQ(after, before) << "the simulations leave the player's team as it was";
    EXPECT_FALSE(league.IsSimulating());
    // Reported as the match-end screen reports a league match.
    const auto finished = m_metrics.Of("kva_match_finished");
    // One record for each of the player's legs. The two matches between bots are not reported.
    ASSERT_EQ(finished.size(), 2u);
    for (const auto& record : finished)
    {
        EXPECT_EQ(record.designId, "GAMEPLAY:MATCH:liga:SIMULATE");
        EXPECT_EQ(CRecordingMetrics::Custom(record, "matchType"), "liga");
    }
}

// A club of a real user cannot be simulated without his team. The check must then skip the match
// and still finish, leaving the result unplayed so that the next check queues it again.
TEST_F(LeagueCheckTest, APairWhoseTeamCannotBeFetchedIsLeftForTheNextCheck)
{
    CLeagueData& league = Create(kBasic);
    Join(league, 1);
    Join(league, 2);
    AddBot(league, 7911);
    league.SetId("league-check");
    // The player's pair is played; clubs 2 (a user whose team is nowhere) and 3 (a bot) are due.
    league.SetResult(0, 1, CLeagueData::TResult(1, 0, true, false));
    league.SetResult(1, 0, CLeagueData::TResult(1, 1, true, false));
    PastDayZero(league);
    TVexaLatentResult<bool>* check = league.CheckSimulate();
    // The limit is the point of this line: a check waiting for a team that never comes would still
    // be pending after 2000 frames.
    ASSERT_TRUE(Run(check, 2000)) << "the check ends";
    ASSERT_TRUE(check->IsSucceeded());
    EXPECT_FALSE(league.GetResult(2, 3).played);
    EXPECT_FALSE(league.GetResult(3, 2).played);
    TVexaLatentResult<bool>* again = league.CheckSimulate();
    EXPECT_EQ(league.GetSimulationQueue().size(), 2u) << "due again";
    // Runs the second check to its end as well, so that no check is left pending when the world is
    // torn down.
    ASSERT_TRUE(Run(again, 2000));
}

// --- Quests ---

// The quest fixture's tables over the league's (quest 9007 counts a streak of league wins) and the
// sample match events, so that a simulated match has goals.
class LeagueQuestTest : public LeagueCheckTest
{
protected:
    static const int kWinStreak = 9007;
    // The quest tables are written by key over the league's, so a table of the same name is
    // replaced and the others stay.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = LeagueCheckTest::ExtraTables();
        for (const auto& table :
             testsupport::ReadFixtureTables("data/quests", {"Quests.json", "DailyQuests.json", "Achiev.json"}))
            tables[table.first] = table.second;
        // Read from the game's own content and not from a fixture, so the goals in these tests
        // depend on that table too.
        std::ifstream events(std::string(KESTROVA_SOURCE_DIR) + "/assets/common/content/design/MatchEventDefs.json");
        std::stringstream text;
        text << events.rdbuf();
        tables["MatchEventDefs.json"] = text.str();
        return tables;
    }
    void SetUp() override
    {
        LeagueCheckTest::SetUp();
        m_server->RegisterEntityType("sharedTeam", false, false);
        // JoinWithTeam dereferences the shared team, so the setup makes sure there is one before
        // any test uses it.
        if (m_mgr->GetSharedTeam() == nullptr)
            m_mgr->CreateSharedTeam();
        ASSERT_NE(m_mgr->GetSharedTeam(), nullptr);
    }
    // Another user's club whose published team (the player's own, under his data id) the
    // league's check fetches.
    void JoinWithTeam(CLeagueData& league, int i)
    {
        Join(league, i);
        CDataSnapshot::CObjectItemHandler handler(*m_mgr->GetSharedTeam());
        // cJSON adds a member without looking for one of the same name, so the old id has to be
        // removed first or the object would carry two.
        cJSON_DeleteItemFromObject(handler.GetNode(), "id");
        cJSON_DeleteItemFromObject(handler.GetNode(), "dataID");
        cJSON_AddStringToObject(handler.GetNode(), "id", ("md-" + std::to_string(i)).c_str());
        // The printed text is allocated by cJSON and belongs to the caller. It is copied into the
        // string before it is freed, and a failed print gives an empty body.
        char* text = cJSON_PrintUnformatted(handler.GetNode());
        const std::string body = text != nullptr ? text : "";
        cJSON_free(text);
        // The key matches the data id that Join gave the club, which is how the check finds this
        // team. A club added by Join alone has none stored, as in
        // APairWhoseTeamCannotBeFetchedIsLeftForTheNextCheck.
        m_server->Put("sharedTeam", "md-" + std::to_string(i), body, 1);
    }
    int Streak()
    {
        const CQuestData* quest = City().GetQuestMgrData()->GetActiveQuestByQuestDefId(kWinStreak);
        // A quest that is not active gives -1, so a missing quest cannot pass for a streak of 0.
        return quest != nullptr ? quest->GetAmount() : -1;
    }
};

// The player's club away at a weak bot, then two other clubs (one a user whose team is fetched)
// meeting through the match manager. The match outcome is the simulation's: seeds are tried
// until the away leg is won.
TEST_F(LeagueQuestTest, AnAwayWinCountsAsAWinAndOtherClubsMatchesChangeNoQuest)
{
    ASSERT_EQ(Streak(), 0);
    bool awayWin = false;
    // Stops at the first away win. Every earlier seed ended without one and must have left the
    // streak at 0, so the winning round is the only one that takes it to 1.
    for (int seed = 1; seed <= 20 && !awayWin; ++seed)
    {
        m_randomizer.GetGenerator().SetState(seed);
        CLeagueData& league = Create(kBasic);
        AddBot(league, 7925);
        JoinWithTeam(league, 2);
        AddBot(league, 7911);
        league.SetId("league-quests");
        // The player's home leg of day 0 is played.
        league.SetResult(0, 1, CLeagueData::TResult(1, 0, true, false));
        PastDayZero(league);
        TVexaLatentResult<bool>* check = league.CheckSimulate();
        // Club 2 is a real user, so its two legs with the bot go through the match manager instead
        // of being settled at once. With the player's one open leg that makes 3.
        ASSERT_EQ(league.GetSimulationQueue().size(), 3u) << "the player's away leg, then clubs 2 and 3";
        // Frames are run one at a time only until the player's leg is played, so that the streak
        // can be read before the other clubs' matches are over.
        for (int i = 0; i < 60000 && !league.GetResult(1, 0).played; ++i)
            Frame();
        const CLeagueData::TResult leg = league.GetResult(1, 0);
        ASSERT_TRUE(leg.played && leg.simulated);
        // The player is club 0, the away side of leg (1, 0), so his goals are the away goals. A
        // quest that looked only at the home side would take a 0-2 here for a defeat.
        awayWin = leg.awayGoals > leg.homeGoals;
        const int afterLeg = Streak();
        EXPECT_EQ(afterLeg, awayWin ? 1 : 0) << "seed " << seed << ": " << leg.homeGoals << "-" << leg.awayGoals;
        // The check has to end before the next seed, because a new check fails while one is
        // running.
        ASSERT_TRUE(Run(check, 60000));
        EXPECT_TRUE(league.GetResult(2, 3).played && league.GetResult(2, 3).simulated) << "seed " << seed;
        EXPECT_TRUE(league.GetResult(3, 2).played) << "seed " << seed;
        EXPECT_EQ(Streak(), afterLeg) << "seed " << seed << ": the other clubs' matches";
    }
    // Without this the test would pass even if no seed gave a win and the streak was never seen to
    // rise.
    EXPECT_TRUE(awayWin) << "no seed won the away leg";
}

TEST_F(LeagueCheckTest, ThePlayerFirstAndHisOpponentSecondFillTheStadiumToTheHighShare)
{
    CLeagueData& league = BotLeague(7911, 7901, 7911);
    // Day 0: the player meets club 1. Club 0 beats club 2, club 1 beats club 3.
    league.SetResult(0, 2, CLeagueData::TResult(2, 0, true, false));
    league.SetResult(1, 3, CLeagueData::TResult(1, 0, true, false));
    ASSERT_EQ(league.GetPlayerPosition(0), 0);
    ASSERT_EQ(league.GetPlayerPosition(1), 1);
    // The shares are percentages: the first two places give the high one, 110, and so a factor of
    // 1.10.
    EXPECT_FLOAT_EQ(league.GetAssistanceMod(), 1.10f) << "the row [0, 0, 90, 110]";
    // The player last and his opponent just above him: the mean of the two shares.
    league.SetResult(2, 0, CLeagueData::TResult(5, 0, true, false));
    league.SetResult(3, 0, CLeagueData::TResult(5, 0, true, false));
    league.SetResult(3, 1, CLeagueData::TResult(5, 0, true, false));
    // Club 3 now has two wins and the others one each. Goals part those three: club 2 stands at
    // 5-2, club 1 at 1-5 and the player at 2-10, which puts him last with club 1 next above.
    ASSERT_EQ(league.GetPlayerPosition(0), 3);
    ASSERT_EQ(league.GetPlayerPosition(1), 2);
    // The mean of 90 and 110 is 100 percent, a factor of 1.0.
    EXPECT_FLOAT_EQ(league.GetAssistanceMod(), 1.0f);
}
} // namespace
} // namespace datatest
