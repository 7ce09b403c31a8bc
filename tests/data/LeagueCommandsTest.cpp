// The league commands through the command manager over a running game world, on the versioned
// local backend (409 with the stored copy) or, for the searches, on the local emulated backend's
// own search: create and join with the player's league fields and the JOIN record, a join's 409
// paths, the start, the creator's grant of the rights, change of hour, a match against a bot, the
// result and its notice, the match rewards, the exit, and the league competition's chains.
#include "LeagueTestSupport.h"

#include "data/MainData.h"
#include "data/PlayerStats.h"
#include "system/Utils.h"
#include "logic/LeagueMgr.h"
#include "logic/MatchMgr.h"
#include "logic/commands/GameCmdLeague.h"
#include "logic/match/Match.h"
#include "support/ScopedResourceRoot.h"
#include "system/LocalizationMgr.h"

#include <gtest/gtest.h>

#include <sstream>

namespace datatest
{
namespace
{
// Runs the league commands frame by frame to their end and compares what they left in the held
// league, in the player's league fields, and in the backend's entities, pushes and recorded
// metrics. The first tests run one command at a time; the chain tests go through the league
// competition, which runs the commands itself. The fake backend's switches decide how a request
// fails (refused with a conflict, missing once, creation refused), so they are set after the
// league is built and just before the command under test. Figures to compare are likewise read
// before that command, since it may change or leave the league.
const int kDay = 86400;

// Base of the other fixtures here: it adds running a command to its end and counting the hour
// tokens.
class LeagueCommandsTest : public LeagueWorldTest
{
protected:
    // Runs the command to its end; its status and code.
    template <typename T> bool RunCmd(const CGameCommand::TInitInfoBase& info, int* code = nullptr)
    {
        CGameCommand::TResult* result = m_commands.RunCommand<T>(info);
        // Copies the outcome while the result reports itself, so the result object is not read
        // once it is over.
        struct SWatch
        {
            bool done = false;
            bool ok = false;
            int code = 0;
            void On(CVexaLatentObject* r)
            {
                done = true;
                ok = r->IsSucceeded();
                code = r->GetErrorCode();
            }
        } watch;
        result->AddOnReadyDelegate(&watch, &SWatch::On);
        // The frames are bounded: a command still pending after 2000 of them returns false with
        // code 0, unlike a refusal that sets a code.
        for (int i = 0; i < 2000 && !watch.done; ++i)
            Frame();
        if (code != nullptr)
            *code = watch.code;
        return watch.ok;
    }
    int Tokens() { return Player().GetItemAmount(CGameCmdChangeMatchHour::kHourTokenItem); }
};

TEST_F(LeagueCommandsTest, CreatingALeagueOpensItToJoinersGivesTheTokensAndReportsJoin)
{
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    const CLeagueData& league = League();
    ASSERT_FALSE(league.GetId().empty());
    EXPECT_NE(m_server->Find("LEAGUE", league.GetId()), nullptr);
    const auto& permissions = m_server->m_permissionsOf["LEAGUE"];
    // Joiners save themselves into the league's entity, so everyone may write it, while its
    // administration stays with the creator.
    EXPECT_EQ(permissions.m_readWrite, std::vector<std::string>{"ALL"});
    EXPECT_EQ(permissions.m_admin, std::vector<std::string>{m_user});
    EXPECT_EQ(Player().GetLeagueState(), 1);
    EXPECT_EQ(Player().GetLeagueID(), league.GetId());
    EXPECT_EQ(Player().GetNextLeagueDay(), 0);
    // A new league counts as played from its start time, not from the moment it was created.
    EXPECT_EQ(Player().GetLeaguePlayed(), league.GetStart());
    EXPECT_EQ(Tokens(), 2);
    const auto records = m_metrics.Of("kva_league_event");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(CRecordingMetrics::Custom(records[0], "action"), "JOIN");
    EXPECT_EQ(records[0].designId, "LEAGUE:JOIN:" + league.GetLeagueDef()->GetLabel()) << "no number after a join";
    EXPECT_TRUE(m_champs->IsPlayerInsideLeague());
    // Compares addresses: the manager must hand out the very league the command filled, not a
    // copy.
    EXPECT_EQ(CLeagueMgr::GetInstance()->GetLeagueData(), &league);
    EXPECT_FALSE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase())) << "one league at a time";
}

class LeagueJoinTest : public LeagueCommandsTest
{
protected:
    // Another user's league of two clubs on the backend, loaded as the held league.
    void OtherLeague(int clubs)
    {
        // Built through the player's own client and then rewritten as text, so the stored league
        // has the real format and differs in who made it.
        CLeagueData& league = Create(kBasic);
        // Made by the player's client, then handed to another user: club 0 is "user-0".
        std::string text = Text(league);
        // Club 0 exists already, so OtherLeague(3) joins the clubs 1 and 2.
        for (int i = 1; i < clubs; ++i)
            Join(league, i);
        text = Text(league);
        const std::string other = "\"user-0\"";
        size_t at;
        // The quotes belong to the search, so a longer id that contains the user's is left alone;
        // the + 2 covers them. The loop ends because the id put in is not the one searched for.
        while ((at = text.find("\"" + m_user + "\"")) != std::string::npos)
            text.replace(at, m_user.size() + 2, other);
        while ((at = text.find("\"md-me\"")) != std::string::npos)
            text.replace(at, 7, "\"md-0\"");
        // Stored with its id, as the backend answers it.
        m_server->Put("LEAGUE", "league-j", "{\"id\":\"league-j\"," + text.substr(1), 1);
        // Loaded from what was stored, so the held copy and the backend's agree until a test makes
        // them differ.
        ASSERT_TRUE(Load(League(), m_server->Find("LEAGUE", "league-j")->body));
        League().SetId("league-j");
        // A join proves something only if the player is not in the league yet; -1 stands for no
        // place in it.
        ASSERT_EQ(League().GetPlayerIdx(kMe), -1);
    }
};

TEST_F(LeagueJoinTest, AJoinAddsTheClubSavesAndEntersTheLeague)
{
    // Clubs 0 and 1 are taken, so the player must become club 2 and the count 3.
    OtherLeague(2);
    ASSERT_TRUE(RunCmd<CGameCmdJoinLeague>(CGameCommand::TInitInfoBase()));
    EXPECT_EQ(League().GetCount(), 3);
    EXPECT_EQ(League().GetPlayerIdx(kMe), 2);
    EXPECT_NE(m_server->Find("LEAGUE", "league-j")->body.find("\"md-me\""), std::string::npos) << "saved";
    EXPECT_EQ(Player().GetLeagueState(), 1);
    EXPECT_EQ(Player().GetLeagueID(), "league-j");
    EXPECT_EQ(Tokens(), 2);
}

TEST_F(LeagueJoinTest, AJoinRefusedWith409JoinsTheFreshCopyAndGivesUpAfterTheRetries)
{
    OtherLeague(2);
    // The next save is refused once, as if another writer had been quicker; the command then has
    // to join the copy that came back.
    m_server->m_conflictsLeft = 1;
    ASSERT_TRUE(RunCmd<CGameCmdJoinLeague>(CGameCommand::TInitInfoBase()));
    EXPECT_EQ(League().GetCount(), 3);
    // Stored at version 1, raised to 2 by the other writer, and to 3 by the join saved on top of
    // that.
    EXPECT_EQ(m_server->Find("LEAGUE", "league-j")->version, 3) << "saved on the other writer's copy";

    // The first join left the player in a league; without clearing both fields the second would be
    // refused before it reached the backend.
    Player().SetCurrentLeagueId("");
    Player().SetLeagueState(0);
    OtherLeague(2);
    // Far more refusals than the command has retries, so the last 409 is what it reports.
    m_server->m_conflictsLeft = 100;
    int code = 0;
    EXPECT_FALSE(RunCmd<CGameCmdJoinLeague>(CGameCommand::TInitInfoBase(), &code));
    EXPECT_EQ(code, 409);
    m_server->m_conflictsLeft = 0;
}

// The player's entry is announced (the quests count it) once per league the backend took: not
// again for the try a conflict sent back, and not for a join that failed.
TEST_F(LeagueJoinTest, AnEntryIsAnnouncedOnceWhenTheBackendTookIt)
{
    struct SEntered
    {
        int count = 0;
        void On(const CLeagueData*) { ++count; }
    } entered;
    TVexaEvent<const CLeagueData>::TLink link;
    OtherLeague(2);
    // Linked after the league is built, so nothing announced while the fixture adds its clubs is
    // counted. The second part unlinks and links again for the same reason.
    link.Link(CLeagueData::m_sEvents.eOnEntered, &entered, &SEntered::On);
    m_server->m_conflictsLeft = 1;
    ASSERT_TRUE(RunCmd<CGameCmdJoinLeague>(CGameCommand::TInitInfoBase()));
    EXPECT_EQ(entered.count, 1) << "joined on the second try";

    Player().SetCurrentLeagueId("");
    Player().SetLeagueState(0);
    link.Unlink();
    OtherLeague(2);
    link.Link(CLeagueData::m_sEvents.eOnEntered, &entered, &SEntered::On);
    m_server->m_conflictsLeft = 100;
    EXPECT_FALSE(RunCmd<CGameCmdJoinLeague>(CGameCommand::TInitInfoBase()));
    m_server->m_conflictsLeft = 0;
    EXPECT_EQ(entered.count, 1) << "a join that failed entered nothing";

    Player().SetCurrentLeagueId("");
    Player().SetLeagueState(0);
    // The backend refuses the creation itself with 500, which is no conflict and must not be
    // announced either.
    m_server->m_refuseCreate["LEAGUE"] = 500;
    EXPECT_FALSE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    EXPECT_EQ(entered.count, 1) << "a league the backend did not create was not entered";
    m_server->m_refuseCreate.clear();
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    // One from the join that was saved and one from the league that was created; the three
    // failures added nothing.
    EXPECT_EQ(entered.count, 2);
}

TEST_F(LeagueJoinTest, AJoinIntoALeagueThatStartedMeanwhileClearsThePlayersLeague)
{
    OtherLeague(3);
    // Changes the backend's copy alone: the held league still looks open, the join's save meets
    // the newer version, and the copy that comes back is running.
    m_server->BumpVersion("LEAGUE", "league-j", "state", 1);
    Player().SetCurrentLeagueId("");
    int code = 0;
    EXPECT_FALSE(RunCmd<CGameCmdJoinLeague>(CGameCommand::TInitInfoBase(), &code));
    // The code is -1 and not 409: the conflict was resolved, but the fresh league takes no more
    // clubs.
    EXPECT_EQ(code, -1);
    EXPECT_EQ(Player().GetLeagueState(), 0);
    EXPECT_TRUE(Player().GetLeagueID().empty());
}

TEST_F(LeagueCommandsTest, StartingFillsTheLeagueWithBotsAndSavesIt)
{
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    ASSERT_TRUE(RunCmd<CGameCmdStartLeague>(CGameCommand::TInitInfoBase()));
    EXPECT_EQ(League().GetState(), 1);
    // A league has four clubs; with the creator as the one human, three places are left for bots.
    EXPECT_EQ(League().GetNumBots(), 3);
    EXPECT_NE(m_server->Find("LEAGUE", League().GetId())->body.find("\"state\":1"), std::string::npos);
}

TEST_F(LeagueCommandsTest, TheCreatorsFirstCheckOfARunningLeagueGrantsTheHumanMembersAlone)
{
    // The local emulated backend keeps access lists.
    m_server->m_plain = true;
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    Join(League(), 1);
    Join(League(), 2);
    // The fourth club fills the league and sets it running, which is the state this check needs.
    AddBot(League(), 7911);
    const CVexaStorageMgr::SEntityPermissions granted = CGameCmdCheckSimulateLeague::MemberPermissions(League());
    // The list follows the order of the clubs, and the comparison below depends on that order.
    const std::vector<std::string> members = {m_user, "user-1", "user-2"};
    EXPECT_EQ(granted.m_admin, members) << "bots have no rights";
    EXPECT_EQ(granted.m_readWrite, members);
    // Working out the permissions grants nothing yet; the flag turns when the command has run.
    EXPECT_FALSE(League().GetPermissions());
    ASSERT_TRUE(RunCmd<CGameCmdCheckSimulateLeague>(CGameCommand::TInitInfoBase()));
    EXPECT_TRUE(League().GetPermissions());
}

TEST_F(LeagueCommandsTest, ChangingAnHourNeedsATokenAndTakesItOnlyOnceSaved)
{
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    CGameCmdChangeMatchHour::TInitInfo info;
    info.row = 0;
    // A match is addressed by the two clubs: the player's as the row and his opponent of day 0 as
    // the column.
    info.column = League().GetOpponnent(0, 0);
    info.startTime = Now();
    ASSERT_EQ(Tokens(), 2);
    // The league is reported missing once, so this save fails and the same request can succeed
    // right after.
    m_server->m_missingOnce["LEAGUE"] = 1;
    EXPECT_FALSE(RunCmd<CGameCmdChangeMatchHour>(info));
    EXPECT_EQ(Tokens(), 2) << "a failed save keeps the token";
    ASSERT_TRUE(RunCmd<CGameCmdChangeMatchHour>(info));
    EXPECT_EQ(Tokens(), 1);
    EXPECT_EQ(League().GetMatchHour(0, info.column), Now());
    EXPECT_EQ(CRecordingMetrics::Custom(m_metrics.Of("kva_league_event").back(), "action"), "CHANGE HOUR");
    // Two tokens were given and one was spent; removing the last leaves none for the third try.
    Player().AddItems(CGameCmdChangeMatchHour::kHourTokenItem, -1, -1, "");
    EXPECT_FALSE(RunCmd<CGameCmdChangeMatchHour>(info)) << "no token left";
}

TEST_F(LeagueCommandsTest, AMatchAgainstABotNeedsNoLoadAndItsResultIsSentOnce)
{
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    ASSERT_TRUE(RunCmd<CGameCmdStartLeague>(CGameCommand::TInitInfoBase()));
    const int opponent = League().GetOpponnent(0, 0);
    CGameCmdStartLeagueMatch::TInitInfo start;
    start.localIndex = 0;
    start.opponentIndex = opponent;
    // Counted before the match starts, so any load made for the opponent's team would show as a
    // difference.
    const int gets = m_server->m_gets;
    ASSERT_TRUE(RunCmd<CGameCmdStartLeagueMatch>(start));
    EXPECT_EQ(m_server->m_gets, gets) << "a bot's team is made, not loaded";
    EXPECT_TRUE(League().GetResult(0, opponent).started);
    // Started and played are separate marks: the start sets the first, the result sent later the
    // second.
    EXPECT_FALSE(League().GetResult(0, opponent).played);

    CGameCmdSendResult::TInitInfo result;
    result.result = CLeagueData::TResult(2, 1, true, false);
    ASSERT_TRUE(RunCmd<CGameCmdSendResult>(result));
    // A win gives the club 3 points. The same report sent again below must leave 3 points and one
    // match, not 6 and two.
    EXPECT_EQ(League().GetPlayers()[0].points, 3);
    EXPECT_EQ(Player().GetNextLeagueDay(), League().GetDay() + 1);
    EXPECT_TRUE(m_server->m_pushes.empty()) << "a bot is told nothing";
    ASSERT_TRUE(RunCmd<CGameCmdSendResult>(result)) << "a repeated report";
    EXPECT_EQ(League().GetPlayers()[0].points, 3);
    EXPECT_EQ(League().GetPlayers()[0].played, 1);
}

// The match's pay goes with the next day once the league holds the result, once however often
// the league's save was refused before; a result the league never takes pays nothing and keeps
// the day, so the one save holds all of the match or none of it.
struct SPayCase
{
    const char* name;
    // How many saves in a row the backend refuses before it takes one.
    int conflicts;
    // Whether the league holds the result in the end; the command's success, the pay and the next
    // day all follow it.
    bool recorded;
};

class LeagueResultPay : public LeagueCommandsTest, public ::testing::WithParamInterface<SPayCase>
{
};

TEST_P(LeagueResultPay, GoesWithTheNextDayOnceTheLeagueHoldsTheResult)
{
    const SPayCase& c = GetParam();
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    ASSERT_TRUE(RunCmd<CGameCmdStartLeague>(CGameCommand::TInitInfoBase()));
    // Read after the league was created and started, so the differences below come from the match
    // alone.
    const int coins = Player().GetCoins();
    const int points = Player().GetLeaguePoints();
    const int day = Player().GetNextLeagueDay();
    // Set last, so the refusals hit the save of the result and not the league's creation or start.
    m_server->m_conflictsLeft = c.conflicts;
    CGameCmdSendResult::TInitInfo send;
    send.result = CLeagueData::TResult(2, 1, true, false);
    // The pay travels inside the result's command, which is what lets it wait for the league's
    // save.
    send.pays = true;
    send.pay.coins = 120;
    send.pay.leaguePoints = 3;
    send.pay.result = 2;
    EXPECT_EQ(RunCmd<CGameCmdSendResult>(send), c.recorded);
    EXPECT_EQ(Player().GetCoins(), coins + (c.recorded ? 120 : 0));
    EXPECT_EQ(Player().GetLeaguePoints(), points + (c.recorded ? 3 : 0));
    // A refused result leaves the day as it was, so the match can still be reported.
    EXPECT_EQ(Player().GetNextLeagueDay(), c.recorded ? League().GetDay() + 1 : day);
}

// One refusal more than the retries covers the first try as well: with 3 retries, 4 refusals leave
// no save that could succeed.
INSTANTIATE_TEST_SUITE_P(Cases, LeagueResultPay,
                         ::testing::Values(SPayCase{"Recorded", 0, true}, SPayCase{"RecordedAfterAConflict", 1, true},
                                           SPayCase{"NeverRecorded", CSharedEntityData::kMaxConflictRetries + 1,
                                                    false}),
                         [](const ::testing::TestParamInfo<SPayCase>& info) { return info.param.name; });

class LeagueHumanMatchTest : public LeagueCommandsTest
{
protected:
    // The player (his club named), user-1 (his day-0 opponent) and two bots, running.
    void SetUp() override
    {
        LeagueCommandsTest::SetUp();
        Profile::TProfileInfo profile = Player().GetProfile();
        // The name set here begins the text of the push that LeagueResultPush compares.
        profile.teamName = kClub;
        Player().ChangeProfile(profile);
        ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
        // Joined straight after the creation, so user-1 is club 1; the tests below use that index
        // directly.
        Join(League(), 1);
        AddBot(League(), 7911);
        AddBot(League(), 7901);
        // The fourth club has started the league without the start command, so no bots were filled
        // in.
        ASSERT_EQ(League().GetState(), 1);
        ASSERT_EQ(League().GetOpponnent(0, 0), 1);
    }
    static constexpr const char* kClub = "Halcones de Prado";
};

TEST_F(LeagueHumanMatchTest, AMatchAgainstAUserWhoseTeamCannotBeLoadedDoesNotStart)
{
    CGameCmdStartLeagueMatch::TInitInfo start;
    start.localIndex = 0;
    start.opponentIndex = 1;
    // Nothing was stored here for user-1's team. The command must give up before marking the match
    // as started, or the pairing would look begun without a match.
    EXPECT_FALSE(RunCmd<CGameCmdStartLeagueMatch>(start));
    EXPECT_FALSE(League().GetResult(0, 1).started);
}

struct SPushCase
{
    const char* name;
    // The language as the opponent's stored record gives it: 0 is English, 1 Spanish and 3 German.
    int language;
    // The text after the sender's team name.
    const char* text;
};

// The shipped English texts, as the player's own game has them.
class LeagueResultPush : public LeagueHumanMatchTest, public ::testing::WithParamInterface<SPushCase>
{
protected:
    void SetUp() override
    {
        LeagueHumanMatchTest::SetUp();
        {
            // The assets of the source tree are the resource root inside these braces alone; once
            // the texts are loaded the former root applies again.
            ScopedResourceRoot root(KESTROVA_SOURCE_DIR "/assets");
            // The player's own game is English, so a Spanish or German push can only come from the
            // opponent's language.
            ASSERT_TRUE(m_texts.InitWithLanguageSetting(CLocalizationMgr::eLangEnglish));
        }
        CLocalizationMgr::SetInstance(&m_texts);
    }
    void TearDown() override
    {
        // Cleared before the base fixture ends: the instance points to a member of this fixture
        // and must not outlive it.
        CLocalizationMgr::SetInstance(nullptr);
        LeagueHumanMatchTest::TearDown();
    }

    CLocalizationMgr m_texts;
};

TEST_P(LeagueResultPush, AHumanOpponentIsToldInHisLanguage)
{
    const SPushCase& c = GetParam();
    // Stored under the opponent's main data id, where the command looks up his language; the push
    // itself goes to his user id.
    m_server->Put("mpBlackBoard", "md-1",
                  "{\"dataID\":4,\"id\":\"md-1\",\"userId\":\"user-1\",\"language\":" + std::to_string(c.language) +
                      "}",
                  1);
    CGameCmdSendResult::TInitInfo result;
    // The player loses 0:2, so it is the opponent's club that gets the 3 points.
    result.result = CLeagueData::TResult(0, 2, true, false);
    ASSERT_TRUE(RunCmd<CGameCmdSendResult>(result));
    EXPECT_EQ(League().GetPlayers()[1].points, 3);
    // The push needs the opponent's record first, so it may leave some frames after the result's
    // command has finished.
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_EQ(m_server->m_pushes.size(), 1u);
    EXPECT_EQ(m_server->m_pushes[0].first, std::string(kClub) + c.text);
    EXPECT_EQ(m_server->m_pushes[0].second, std::vector<std::string>{"user-1"});
}

INSTANTIATE_TEST_SUITE_P(Languages, LeagueResultPush,
                         ::testing::Values(SPushCase{"Spanish", 1, " ha jugado su partido de liga contra ti."},
                                           SPushCase{"German", 3, " hat sein Ligaspiel gegen dich gespielt."},
                                           SPushCase{"English", 0, " has played its league match against you."}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SRewardCase
{
    const char* name;
    // 2 is a win, 1 a draw and 0 a defeat; other values are no known result.
    int result;
    int xp;
    // The run after the match, which the test begins at 2.
    int winRun;
};

class LeagueMatchRewards : public LeagueCommandsTest, public ::testing::WithParamInterface<SRewardCase>
{
};

TEST_P(LeagueMatchRewards, PayCoinsPointsExperienceAndTheWinRun)
{
    const SRewardCase& c = GetParam();
    // Beginning at 2 keeps the outcomes apart: a win makes 3, a draw or a defeat 0, and an unknown
    // result leaves 2.
    Player().SetWinRun(2);
    const int coins = Player().GetItemAmount(100);
    // Item 105 is the experience, as item 100 is the coins.
    const int xp = Player().GetItemAmount(105);
    CGameCmdGiveLeagueMatchRewards::TInitInfo info;
    info.coins = 150;
    info.leaguePoints = 4;
    info.result = c.result;
    // Coins and league points are paid whatever the result is, so the command succeeds even for
    // the unknown 7; experience and the win run depend on the result.
    ASSERT_TRUE(RunCmd<CGameCmdGiveLeagueMatchRewards>(info));
    EXPECT_EQ(Player().GetItemAmount(100), coins + 150);
    EXPECT_EQ(Player().GetLeaguePoints(), 4);
    EXPECT_EQ(Player().GetItemAmount(105) - xp, c.xp);
    EXPECT_EQ(Player().GetWinRun(), c.winRun);
}

// The result screen shows ceil(modifier x change) with the win run before the match: a won
// match at a run of 5 (modifier 1.1) pays 11 of a change of 10, neither 12 (the float product
// 11.0000002 rounded up, or the run of 6 the win makes) nor the change scaled twice.
TEST_F(LeagueCommandsTest, ThePrestigeIsTheChangeScaledOnceAsTheResultScreenShowsIt)
{
    Player().SetWinRun(5);
    const int prestige = Player().GetPrestige();
    CGameCmdGiveLeagueMatchRewards::TInitInfo info;
    info.prestigeBase = 10;
    info.result = 2;
    ASSERT_TRUE(RunCmd<CGameCmdGiveLeagueMatchRewards>(info));
    EXPECT_EQ(Player().GetPrestige() - prestige, CLeague::MatchPrestige(1.1f, 10));
    // The plain number stands beside the shared formula, because a mistake inside MatchPrestige
    // would pass a comparison with itself.
    EXPECT_EQ(Player().GetPrestige() - prestige, 11);
}

INSTANTIATE_TEST_SUITE_P(Results, LeagueMatchRewards,
                         ::testing::Values(SRewardCase{"Won", 2, 300, 3}, SRewardCase{"Drawn", 1, 120, 0},
                                           SRewardCase{"Lost", 0, 50, 0}, SRewardCase{"Unknown", 7, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeagueCommandsTest, TheExitPaysTheFinalRewardsOnceAndTheLastMemberDeletesTheLeague)
{
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    ASSERT_TRUE(RunCmd<CGameCmdStartLeague>(CGameCommand::TInitInfoBase()));
    const std::string id = League().GetId();
    // Four clubs play three days. Winning each 3:0 puts the player's club first, which the prize
    // and points below rely on.
    for (int day = 0; day < 3; ++day)
    {
        const int other = League().GetOpponnent(day, 0);
        League().SetResult(0, other, CLeagueData::TResult(3, 0, true, false));
    }
    // An item id and its amount. Read before the exit, like the bots and the label, because the
    // exit gives up the league.
    const std::pair<int, int> prize = League().GetReward(0);
    const int before = Player().GetItemAmount(prize.first);
    const int points = Player().GetLeaguePoints();
    const int bots = League().GetNumBots();
    ASSERT_GT(bots, 0);
    const std::string label = League().GetLeagueDef()->GetLabel();
    ASSERT_TRUE(RunCmd<CGameCmdExitLeague>(CGameCommand::TInitInfoBase()));
    EXPECT_EQ(Player().GetItemAmount(prize.first), before + prize.second);
    // The exit adds 60 to the points the player had; the matches set directly above paid him
    // nothing.
    EXPECT_EQ(Player().GetLeaguePoints(), points + 60) << "first place's points";
    EXPECT_EQ(Player().GetStats().stdLegWin, 1);
    EXPECT_EQ(Player().GetStrike().won, League().GetStrike(0).won);
    EXPECT_EQ(Player().GetLeagueState(), 0);
    EXPECT_TRUE(Player().GetLeagueID().empty());
    // Bots do not keep a league alive, so the one human's exit removes the entity instead of
    // saving it.
    EXPECT_EQ(m_server->Find("LEAGUE", id), nullptr) << "every club is gone: bots and the player";
    EXPECT_EQ(CRecordingMetrics::Custom(m_metrics.Of("kva_league_event").back(), "action"), "EXIT");
    EXPECT_EQ(m_metrics.Of("kva_league_event").back().designId, "LEAGUE:EXIT:" + label + ":" + std::to_string(bots))
        << "an exit names the bots it left behind";
    EXPECT_FALSE(RunCmd<CGameCmdExitLeague>(CGameCommand::TInitInfoBase())) << "no league left to exit";
}

TEST_F(LeagueCommandsTest, AnExitWhileOthersStayOnlySavesAndAGoneLeagueIsDone)
{
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    // Three more humans fill the league, so clubs remain after the player has left and the entity
    // must stay.
    Join(League(), 1);
    Join(League(), 2);
    Join(League(), 3);
    const std::string id = League().GetId();
    // Final rewards given already: none again.
    Player().SetLeagueState(2);
    const int points = Player().GetLeaguePoints();
    ASSERT_TRUE(RunCmd<CGameCmdExitLeague>(CGameCommand::TInitInfoBase()));
    EXPECT_EQ(Player().GetLeaguePoints(), points);
    ASSERT_NE(m_server->Find("LEAGUE", id), nullptr);
    // The first entry belongs to club 0, the player's; the exit marks it and leaves the club in
    // the list.
    EXPECT_NE(m_server->Find("LEAGUE", id)->body.find("\"exited\":[true"), std::string::npos);

    // The entity is gone: 404 is done.
    Player().SetCurrentLeagueId(id);
    // The first exit cleared the player's league, so the id was set again; the backend now answers
    // that it is missing, and the command takes that as already left.
    m_server->m_missingOnce["LEAGUE"] = 1;
    EXPECT_TRUE(RunCmd<CGameCmdExitLeague>(CGameCommand::TInitInfoBase()));
}

TEST_F(LeagueCommandsTest, ResetForgetsTheLeagueAndTheNextDayFollowsTheRealDay)
{
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    // Ten seconds into the second day: 86410 / 86400 gives day 1, so the next day to play is 2.
    SetNow(League().GetStart() + kDay + 10);
    ASSERT_TRUE(RunCmd<CGameCmdUpdateNextDayLeague>(CGameCommand::TInitInfoBase()));
    EXPECT_EQ(Player().GetNextLeagueDay(), 2);
    ASSERT_TRUE(RunCmd<CGameCmdResetLeague>(CGameCommand::TInitInfoBase()));
    EXPECT_TRUE(Player().GetLeagueID().empty());
    EXPECT_EQ(Player().GetLeagueState(), 0);
    // Without a league there is no day to follow, so the command refuses.
    EXPECT_FALSE(RunCmd<CGameCmdUpdateNextDayLeague>(CGameCommand::TInitInfoBase()));
}

// --- Searches ---

struct SSearchCase
{
    const char* name;
    int utcFromPlayer; // the creator's hour offset minus the player's
    // Moves the creation back by whole days; 0 puts it one minute after today's midnight and 1 a
    // minute after yesterday's.
    int createdDaysAgo;
    // 0 is an open league and 1 a running one.
    int state;
    bool found;
};

class LeagueSearch : public LeagueCommandsTest, public ::testing::WithParamInterface<SSearchCase>
{
};

TEST_P(LeagueSearch, FindsAnOpenLeagueOfTheTierCreatedTodayStrictlyWithinTwoHours)
{
    const SSearchCase& c = GetParam();
    // The search must really run, so the emulated backend's own filtering is used rather than a
    // prepared answer.
    m_server->m_plain = true;
    // The league's hour is given relative to the player's, so the cases hold wherever the test
    // runs.
    const int u = CDataServices::GetServer()->GetHourOffset();
    // Midnight of the current day in UTC: at 200000 the remainder is 27200, which leaves 172800,
    // two whole days.
    const int today = Now() - Now() % kDay;
    const std::string body = "{\"dataID\":9,\"defID\":6501,\"universe\":\"international03\",\"numPlayers\":1,"
                             "\"average\":0,\"state\":" +
                             std::to_string(c.state) + ",\"utc\":" + std::to_string(u + c.utcFromPlayer) +
                             ",\"creation\":" + std::to_string(today + 60 - c.createdDaysAgo * kDay) +
                             ",\"start\":" + std::to_string(today + kDay) +
                             ",\"creator\":\"user-9\",\"userID\":\"user-9\",\"players\":[{\"pId\":\"user-9\","
                             "\"dId\":\"md-9\"}]}";
    ASSERT_TRUE(Settle(m_server->CreateEntity("LEAGUE", body, nullptr)));
    const bool found = RunCmd<CGameCmdSearchLeague>(CGameCmdSearchLeague::TInitInfo());
    // A search that finds nothing ends as a failed command, so success and found are the same
    // here.
    EXPECT_EQ(found, c.found);
    if (c.found)
    {
        EXPECT_EQ(League().GetCreator(), "user-9");
    }
}

// Hour differences of 1 and -1 are inside, 2 is already outside. The last two cases keep the hour
// equal and change one other field, so a miss points at the rule that caused it.
INSTANTIATE_TEST_SUITE_P(
    Windows, LeagueSearch,
    ::testing::Values(SSearchCase{"OneHourAhead", 1, 0, 0, true}, SSearchCase{"OneHourBehind", -1, 0, 0, true},
                      SSearchCase{"TwoHoursAhead", 2, 0, 0, false},
                      // The window does not wrap: 23 is not next to 0.
                      SSearchCase{"TwentyThreeHours", 23, 0, 0, false},
                      SSearchCase{"CreatedYesterday", 0, 1, 0, false}, SSearchCase{"Running", 0, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeagueCandidates, ThePickIsWeightedByTheDistanceItselfWithinTheLimit)
{
    CGameRandomizer randomizer;
    int picksOfTheEqual = 0;
    for (int seed = 1; seed <= 50; ++seed)
    {
        // A fixed state per round makes the fifty draws differ from one another and repeat from
        // run to run.
        randomizer.GetGenerator().SetState(seed);
        // Averages 100 (the player's own points) and 150.
        const int chosen = CGameCmdSearchLeague::ChooseCandidate({{0, 100.0}, {1, 150.0}}, 100, 80);
        // The distances to 100 are 0 and 50, and they are the weights: the nearer league has no
        // share of the draw, and the farther one has all of it.
        picksOfTheEqual += chosen == 0 ? 1 : 0;
        EXPECT_GE(chosen, 0);
    }
    EXPECT_LE(picksOfTheEqual, 1) << "weight 0: only a draw of exactly 0 picks it";
    EXPECT_EQ(CGameCmdSearchLeague::ChooseCandidate({{3, 100.0}}, 100, 80), 3) << "all weights 0: the first kept";
    // The distance is 200 against a limit of 80, so no candidate is left and -1 is returned.
    EXPECT_EQ(CGameCmdSearchLeague::ChooseCandidate({{0, 300.0}}, 100, 80), -1) << "beyond the limit";
}

// --- The league competition ---

// Counts the league manager's day-watch firings while it lives.
struct SDayWatchSpy
{
    SDayWatchSpy() { link.Link(CLeagueMgr::m_sEvents, this, &SDayWatchSpy::On); }
    void On(void*) { ++count; }
    int count = 0;
    TVexaEvent<void>::TLink link;
};

class LeagueChainTest : public LeagueCommandsTest
{
protected:
    // The competition object that the manager owns; it runs the search, create and join commands
    // on its own.
    CLeague& Competition() { return *CLeagueMgr::GetInstance()->GetLeague(); }
    // The player's first match of a new league, against its day-0 bot, prepared and started;
    // null when a step failed. The bot's team lives in m_bot.
    CMatch* StartedBotMatch()
    {
        // Returns null instead of asserting, since the function has a value to return; the tests
        // assert on it.
        if (!RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()) ||
            !RunCmd<CGameCmdStartLeague>(CGameCommand::TInitInfoBase()))
            return nullptr;
        const int opponent = League().GetOpponnent(0, 0);
        int teamDef = -1;
        // A bot's user id is the number of its team definition, so it has to parse before a team
        // can be made from it.
        if (!League().IsBot(opponent) || !Utils::ParseInt(League().GetPlayers()[opponent].userId, teamDef))
            return nullptr;
        // Held by the fixture: the match works on this team after the function has returned.
        m_bot.reset(CLeagueData::CreateBotTeamData(teamDef, false));
        CGameCmdPrepareLeagueMatch::TInitInfo prepare;
        prepare.localTeam = Player().GetSelectedTeam();
        prepare.visitorTeam = m_bot.get();
        if (!RunCmd<CGameCmdPrepareLeagueMatch>(prepare))
            return nullptr;
        // The competition must know both teams before it prepares a match; the profiles stay
        // empty.
        Competition().SetMatchData({prepare.localTeam, Profile::TProfileInfo()}, {m_bot.get(), Profile::TProfileInfo()});
        TVexaLatentResult<CMatch*>* prepared = m_champs->PrepareMatch(&Competition(), false);
        // Preparing and starting are both latent, so each is run to its end before the next one
        // begins.
        if (!Run(prepared, 100) || !prepared->IsSucceeded())
            return nullptr;
        TVexaLatentResult<CMatch*>* started = m_champs->GetMatchMgr().StartMatch(Match::eMatchWatched);
        return Run(started, 100) && started->IsSucceeded() ? started->GetResult() : nullptr;
    }

    std::unique_ptr<CTeamData> m_bot;
};

TEST_F(LeagueChainTest, StartingWhileInALeagueRunsNoCommandAndResolvesOnTheNextUpdate)
{
    // The state alone is set, with no league behind it, which shows the start asks for nothing
    // more.
    Player().SetLeagueState(1);
    const size_t running = m_commands.GetNumRunning();
    CVexaLatentObject* start = Competition().StartNewLeague();
    // Even with nothing to do the start stays pending until the next update, so a caller can still
    // attach to it.
    EXPECT_TRUE(start->IsPending());
    EXPECT_EQ(m_commands.GetNumRunning(), running);
    EXPECT_TRUE(Competition().StartNewLeague()->IsFailed()) << "one start at a time";
    Frame();
    EXPECT_TRUE(start->IsSucceeded());
}

TEST_F(LeagueChainTest, WithNeitherOwnNorOpenLeagueTheStartCreatesOne)
{
    CVexaLatentObject* start = Competition().StartNewLeague();
    ASSERT_TRUE(Run(start, 2000));
    EXPECT_TRUE(start->IsSucceeded());
    EXPECT_FALSE(Player().GetLeagueID().empty());
    EXPECT_EQ(League().GetCreator(), m_user);
    // A single record means one league was entered: the search that found none reports nothing.
    EXPECT_EQ(m_metrics.Of("kva_league_event").size(), 1u);
}

TEST_F(LeagueChainTest, AJoinTheCommandRefusesFailsWithoutRunningIt)
{
    // An open league of another creator is found, but the player still holds a league id.
    m_server->m_plain = true;
    std::string text = Text(Create(kBasic));
    const size_t at = text.find("\"creator\":\"" + m_user + "\"");
    ASSERT_NE(at, std::string::npos);
    // The 12 covers the key, its colon and the quotes round the value; the user's id makes up the
    // rest.
    text.replace(at, 12 + m_user.size(), "\"creator\":\"user-9\"");
    ASSERT_TRUE(Settle(m_server->CreateEntity("LEAGUE", text, nullptr)));
    // Ends the held league, so the start has to find this one by searching.
    League().End();
    // The search still succeeds with this id in place; the join is what refuses a player who
    // already has a league.
    Player().SetCurrentLeagueId("stale");
    // Counts the changes to leagues so far, so a join saved by mistake would show.
    const int changes = m_server->m_changesOf["LEAGUE"];
    CVexaLatentObject* start = Competition().StartNewLeague();
    ASSERT_TRUE(Run(start, 2000));
    EXPECT_TRUE(start->IsFailed());
    EXPECT_EQ(start->GetErrorCode(), -1);
    EXPECT_EQ(m_server->m_changesOf["LEAGUE"], changes) << "no join was saved";
    EXPECT_EQ(League().GetCreator(), "user-9") << "the open league was found";
}

TEST_F(LeagueChainTest, ACheckForAPlayerNoLongerInTheLeagueResetsAndEntersANewOne)
{
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    const std::string first = League().GetId();
    // Under another id the player is not among the league's clubs, which is how a removed member
    // looks.
    m_mgr->SetMainDataID("md-someone-else");
    CVexaLatentObject* state = Competition().CheckState();
    // Put back at once: the check has looked for the player by now, and the reset and the new
    // league must work for the real one.
    m_mgr->SetMainDataID(kMe);
    ASSERT_TRUE(Run(state, 3000));
    EXPECT_TRUE(state->IsSucceeded());
    EXPECT_FALSE(Player().GetLeagueID().empty());
    EXPECT_NE(Player().GetLeagueID(), first) << "a new league";
}

TEST_F(LeagueChainTest, TheDayWatchFiresOncePerDayWhenTheHomeMatchWentByUnplayed)
{
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    ASSERT_TRUE(RunCmd<CGameCmdStartLeague>(CGameCommand::TInitInfoBase()));
    SDayWatchSpy spy;
    CLeagueMgr* leagues = CLeagueMgr::GetInstance();
    const int hour = League().GetMatchHour(0, League().GetOpponnent(0, 0));
    // Half an hour after the hour of the player's match on day 0, which nobody has played.
    SetNow(hour + 1800);
    leagues->m_matchInProgress = true;
    leagues->Tick();
    EXPECT_EQ(spy.count, 0) << "not while the match screen plays it";
    leagues->m_matchInProgress = false;
    leagues->Tick();
    // The second tick falls on the same day and must not fire again, so the count stays at 1.
    leagues->Tick();
    EXPECT_EQ(spy.count, 1);
    // A finished league match clears the flag.
    leagues->m_matchInProgress = true;
    // Raised by hand with the league's competition, as the end of a real match would raise it.
    CChampionship::m_sEvents.eOnMatchFinished(leagues->GetLeague());
    EXPECT_FALSE(leagues->m_matchInProgress);
}

TEST_F(LeagueChainTest, AFinishedLeagueMatchSendsItsResult)
{
    CMatch* match = StartedBotMatch();
    ASSERT_NE(match, nullptr);
    const int opponent = League().GetOpponnent(0, 0);
    const int pointsBefore = Player().GetLeaguePoints();
    const int coinsBefore = Player().GetCoins();
    match->SkipMatch(true);
    // Waits for the league to hold the result rather than for the match to end, because the
    // sending begins after the whistle.
    for (int i = 0; i < 60000 && !League().GetResult(0, opponent).played; ++i)
        Frame();
    EXPECT_TRUE(League().GetResult(0, opponent).played) << "the result was sent";
    // The result comes from the match that was played, not from the league's own simulation of it.
    EXPECT_FALSE(League().GetResult(0, opponent).simulated);
    // Its pay came with it, as the result screen shows it.
    const CChampionship::SMatchPay& pay = Competition().GetMatchPay();
    EXPECT_TRUE(pay.given);
    // The next day moves together with the pay, some frames after the league shows the match as
    // played, so it is what the comparison waits for.
    for (int i = 0; i < 200 && Player().GetNextLeagueDay() != League().GetDay() + 1; ++i)
        Frame();
    EXPECT_EQ(Player().GetLeaguePoints(), pointsBefore + pay.leaguePoints);
    EXPECT_EQ(Player().GetCoins(), coinsBefore + pay.coins);
}

// What a league match gives and a save keeps: the match counted, the result's next day, the
// pay's coins and league points.
std::string LeagueFigures(const CMainData& main)
{
    const std::string text = MainDataText(main);
    // One text for the four figures lets a save be compared as a whole and makes a mixed one
    // readable in the failure.
    std::ostringstream out;
    out << "played " << SavedNumber(text, {"worldData", "playerData", "stats", "MLPlayed"}, 0) << ", next day "
        << SavedNumber(text, {"worldData", "playerData", "nextLeagueDay"}) << ", coins "
        << SavedNumber(text, {"worldData", "playerData", "coins"}) << ", points "
        << SavedNumber(text, {"worldData", "playerData", "leaguePoints"});
    return out.str();
}

// From the whistle until the league holds the result and the pay came with it, a save asked at
// any frame (the app sent to the background, the autosave) writes the match whole or none of it:
// never the match counted, its team tired and the result sent without the next day and the pay.
TEST_F(LeagueChainTest, ASaveAskedAtAnyFrameOfTheMatchsEndHoldsItWholeOrNotAtAll)
{
    CMatch* match = StartedBotMatch();
    ASSERT_NE(match, nullptr);
    // Taken after the kick-off and before the end: the figures a save must show as long as the
    // match is not settled.
    const std::string kickOff = LeagueFigures(*m_mgr->GetMainData());

    CSavesAsked saves(*m_mgr, [this] { return LeagueFigures(*m_mgr->GetMainData()); });
    match->SkipMatch(true);
    // No saves are asked yet; the frames that matter begin once the match has stopped running.
    for (int i = 0; i < 60000 && match->IsRunning(); ++i)
        Frame();
    ASSERT_FALSE(match->IsRunning());
    // From the whistle's frame on, until a save was written after the pay.
    const int day = League().GetDay() + 1;
    bool paid = false;
    size_t writtenWhenPaid = 0;
    // Being paid is not enough: the loop goes on until one more save is written. With 3 written
    // when the pay is seen, it ends at the fourth.
    for (int i = 0; i < 400 && (!paid || saves.Written().size() <= writtenWhenPaid); ++i)
    {
        // Asked before the frame runs, so a save is waiting at each step of the settlement.
        saves.Ask();
        Frame();
        if (!paid && Player().GetNextLeagueDay() == day)
        {
            paid = true;
            writtenWhenPaid = saves.Written().size();
        }
    }
    const std::string whole = LeagueFigures(*m_mgr->GetMainData());
    // If both texts were equal, the comparison below would accept a half-written match.
    ASSERT_NE(whole, kickOff);
    ASSERT_GT(saves.Written().size(), 1u) << "saves came before and after the pay";
    // A save with the match counted but the old next day equals neither text, so it fails here.
    for (const std::string& written : saves.Written())
        EXPECT_TRUE(written == kickOff || written == whole) << written << "\nkick-off: " << kickOff << "\nwhole: " << whole;
    // The last save must be the whole one: holding saves back may delay the match but not lose it.
    EXPECT_EQ(saves.Written().back(), whole);
}

TEST_F(LeagueChainTest, TheDayWatchIsQuietWhenTheHomeMatchIsPlayed)
{
    ASSERT_TRUE(RunCmd<CGameCmdCreateLeague>(CGameCommand::TInitInfoBase()));
    ASSERT_TRUE(RunCmd<CGameCmdStartLeague>(CGameCommand::TInitInfoBase()));
    SDayWatchSpy spy;
    const int opponent = League().GetOpponnent(0, 0);
    // Set in the held league directly; the watch looks at the result and not at how it came there.
    League().SetResult(0, opponent, CLeagueData::TResult(1, 0, true, false));
    // An hour after the match's time the watch would fire, were it not for the result.
    SetNow(League().GetMatchHour(0, opponent) + 3600);
    CLeagueMgr::GetInstance()->Tick();
    EXPECT_EQ(spy.count, 0);
}
} // namespace
} // namespace datatest
