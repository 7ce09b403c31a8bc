// The match commands through the command manager: a match prepared, started and finished is
// counted in the player's statistics by its competition's type, and a finish that is not the
// current match is refused without storing anything.
#include "CityTestSupport.h"

#include "content/ChampionshipDefs.h"
#include "data/ChampionshipMgrData.h"
#include "data/MatchMgrData.h"
#include "data/PlayerStats.h"
#include "data/TeamData.h"
#include "logic/Championship.h"
#include "logic/GameCmdMgr.h"
#include "logic/MatchMgr.h"
#include "logic/commands/GameCmdMatch.h"

#include <gtest/gtest.h>

namespace datatest
{
namespace
{
// Sends the prepare, start and finish commands through a command manager and compares the match
// register and the player's statistics before and after. The base fixture builds a city, takes the
// player's selected team and adds a rival, and its helpers wrap each command into one call. Where
// counting matters, a test first makes a championship current in a local CMatchMgr. That
// championship rests on the definition declared here, which returns whatever type the test gives
// it, so the competition can be chosen without real content.
class CTypedChampionshipDef : public CChampionshipDef
{
public:
    explicit CTypedChampionshipDef(int type) : m_type(type) {}
    int GetType() const override { return m_type; }

private:
    int m_type;
};

// Holds the setup and helpers but no tests, so that the plain fixture and the parameterised one
// can both derive from it.
class MatchCommandsBase : public CityDataTest
{
protected:
    void SetUp() override
    {
        CityDataTest::SetUp();
        // The city has to exist before the selected team can be read from the player. The ASSERT
        // lines end the setup early if a team is missing, so later steps do not meet a null
        // pointer.
        NewCity();
        m_commands.Init(CGameCmdMgr::TInitInfo());
        m_commands.Start();
        m_team = Player().GetSelectedTeam();
        ASSERT_NE(m_team, nullptr);
        m_rival = std::make_unique<CTeamData>();
        CTeamData::TTeamInitInfo rival;
        rival.transient = true;
        // The user id 77 marks the rival's side and comes back as visitorUserID in the id of a
        // prepared match.
        rival.userID = 77;
        ASSERT_TRUE(m_rival->Init(rival));
    }
    void TearDown() override
    {
        // Commands end first and the rival goes next, both while the base fixture's data still
        // stands.
        m_commands.End();
        m_rival.reset();
        CityDataTest::TearDown();
    }
    CMatchMgrData& Register() { return *City().GetChampionshipMgrData()->GetMatchMgrData(); }
    // Whether the command ran; the result is read before the update that resolves and frees it.
    template <typename T> bool Run(const CGameCommand::TInitInfoBase& info)
    {
        CGameCommand::TResult* result = m_commands.RunCommand<T>(info);
        const bool ok = !result->IsFailed();
        m_commands.Update();
        return ok;
    }
    // Prepared through the command; the new id.
    SMatchUID Prepare(int rivalId, int teamId)
    {
        // Only ids are passed, and the rival's team becomes the visitor while the other team plays
        // as local.
        CGameCmdPrepareMatch::TInitInfo info;
        info.rivalTeamDataId = rivalId;
        info.teamDataId = teamId;
        SMatchUID uid;
        CGameCommand::TResult* result = m_commands.RunCommand<CGameCmdPrepareMatch>(info);
        // A refused command skips the delegate and the update, so the caller gets a default id for
        // which IsSet is false.
        if (!result->IsFailed())
        {
            // The delegate has to be added before Update, because Update resolves the result and
            // calls OnPrepared, which fills m_prepared for the next line.
            result->AddOnReadyDelegate(this, &MatchCommandsBase::OnPrepared);
            m_commands.Update();
            uid = m_prepared;
        }
        return uid;
    }
    void OnPrepared(CVexaLatentObject* latent)
    {
        auto* result = dynamic_cast<CGameCommand::TResult*>(latent);
        const auto* own =
            result != nullptr ? dynamic_cast<const CGameCmdPrepareMatch::TCmdResult*>(result->GetResult()) : nullptr;
        // If either cast fails, the stored id is reset, so an id from an earlier Prepare cannot
        // pass for the new one.
        m_prepared = own != nullptr ? own->matchUID : SMatchUID();
    }
    bool Start(const SMatchUID& uid)
    {
        CGameCmdStartMatch::TInitInfo info;
        info.matchUID = uid;
        return Run<CGameCmdStartMatch>(info);
    }
    bool Finish(const CMatchData* match, int first, int second, int substitutions = 1)
    {
        CGameCmdFinishMatch::SFMInitInfo info;
        info.result.localGoals = first;
        info.result.visitorGoals = second;
        // A null match is sent as id -1, which lets a test ask for a finish that names no match.
        info.matchDataId = match != nullptr ? match->GetDataID() : -1;
        info.substitutions = substitutions;
        return Run<CGameCmdFinishMatch>(info);
    }
    // A match between the two teams, started.
    CMatchData* Started(CTeamData* first, CTeamData* second)
    {
        // Goes to the register directly instead of through the prepare command, so that the caller
        // decides which team is local and which is visitor.
        CMatchData::TMatchInitInfo info;
        info.localTeam = first;
        info.visitorTeam = second;
        const SMatchUID uid = Register().InstanceNewMatch(info);
        EXPECT_TRUE(Start(uid));
        // A started match is still in the pending list; it leaves that list when it is finished.
        return Register().FindPendingMatch(uid);
    }

    CGameCmdMgr m_commands;
    CTeamData* m_team = nullptr;
    // Owned by the fixture while matches refer to it by plain pointer, so it has to outlive their
    // use in a test.
    std::unique_ptr<CTeamData> m_rival;
    // Carries the new id from OnPrepared, which runs inside Update, back to Prepare.
    SMatchUID m_prepared;
};

class MatchCommands : public MatchCommandsBase
{
};

TEST_F(MatchCommands, PrepareStartAndFinishMoveTheMatchThroughTheRegister)
{
    const SMatchUID uid = Prepare(m_rival->GetDataID(), m_team->GetDataID());
    ASSERT_TRUE(uid.IsSet());
    EXPECT_EQ(uid.visitorUserID, 77);
    // The pointer found here is compared at each later stage: one and the same object is pending,
    // then current, then played.
    CMatchData* match = Register().FindPendingMatch(uid);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->GetLocalTeamData(), m_team);
    EXPECT_EQ(match->GetVisitorTeamData(), m_rival.get());
    ASSERT_TRUE(Start(uid));
    EXPECT_EQ(Register().GetCurrentMatch(), match);
    ASSERT_TRUE(Finish(match, 2, 0));
    EXPECT_EQ(Register().FindPlayedMatch(uid), match);
    EXPECT_EQ(match->GetResult().localGoals, 2);
}

TEST_F(MatchCommands, EachRefusesWhatItCannotDo)
{
    EXPECT_FALSE(Prepare(-1, m_team->GetDataID()).IsSet());
    EXPECT_TRUE(Register().GetPendingMatches().empty());
    // Each of these ids has one negative part, first the local user and then the match number, and
    // neither was ever registered.
    EXPECT_FALSE(Start(SMatchUID(-1, 3, 7)));
    EXPECT_FALSE(Start(SMatchUID(3, -1, 7)));

    // Prepared but not started: not the current match, so nothing is counted or stored.
    CMatchData::TMatchInitInfo info;
    info.localTeam = m_team;
    info.visitorTeam = m_rival.get();
    CMatchData* waiting = Register().FindPendingMatch(Register().InstanceNewMatch(info));
    ASSERT_NE(waiting, nullptr);
    const SPlayerStats before = Player().GetStats();
    // One finish names a real match that was never started, the other names none. Both must leave
    // the waiting match prepared and the played list empty.
    EXPECT_FALSE(Finish(waiting, 2, 1));
    EXPECT_FALSE(Finish(nullptr, 2, 1));
    EXPECT_EQ(waiting->GetState(), CMatchData::eStatePrepared);
    EXPECT_TRUE(Register().GetPlayedMatches().empty());
    EXPECT_EQ(Player().GetStats().MCPlayed, before.MCPlayed);
    EXPECT_EQ(Player().GetStats().lostMatches, before.lostMatches);
}

TEST_F(MatchCommands, AMatchBetweenTwoOtherTeamsIsStoredButNotCounted)
{
    CTeamData::TTeamInitInfo info;
    info.transient = true;
    CTeamData other;
    ASSERT_TRUE(other.Init(info));
    CMatchMgr mgr;
    // Type 0 counts as a challenge, and 0:3 would be a loss for the first team. If this match were
    // counted, MCPlayed and lostMatches would both move.
    CTypedChampionshipDef challenge(0);
    CChampionship championship(&challenge);
    mgr.SetCurrentChampionship(&championship);
    CMatchData* match = Started(&other, m_rival.get());
    ASSERT_NE(match, nullptr);
    const SPlayerStats before = Player().GetStats();
    ASSERT_TRUE(Finish(match, 0, 3));
    EXPECT_NE(Register().FindPlayedMatch(match->GetMatchUID()), nullptr);
    EXPECT_EQ(Player().GetStats().MCPlayed, before.MCPlayed);
    EXPECT_EQ(Player().GetStats().lostMatches, before.lostMatches);
}

// One finished match: the competition's type, whether the player's team is the second one, the
// score, and what it adds to the statistics.
struct SCountCase
{
    const char* name;
    int type;
    bool playerSecond;
    int first;
    int second;
    // Expected differences, not totals. Challenge, league and duel each have goals, matches
    // played, matches won and substitutions, in that order; the loss counter is shared by all
    // types.
    int cGoals, mcPlayed, mcWin, challengeChanges;
    int leagueGoals, mlPlayed, mlWin, leagueChanges;
    int dGoals, mdPlayed, mdWin, duelChanges;
    int lost;
};

class MatchCounting : public MatchCommandsBase, public ::testing::WithParamInterface<SCountCase>
{
};

TEST_P(MatchCounting, AddsToTheCountersOfItsCompetition)
{
    const SCountCase& c = GetParam();
    CMatchMgr mgr;
    CTypedChampionshipDef def(c.type);
    CChampionship championship(&def);
    mgr.SetCurrentChampionship(&championship);
    // The player's side decides which number of the score is their own, so the same result can be
    // a win or a loss.
    CMatchData* match = c.playerSecond ? Started(m_rival.get(), m_team) : Started(m_team, m_rival.get());
    ASSERT_NE(match, nullptr);
    // A copy, because the finish changes the statistics in place; the reference taken afterwards
    // reads the new values.
    const SPlayerStats before = Player().GetStats();
    // League goals are read through their own getter and not from the copied statistics, so they
    // need a separate starting value.
    const int leagueGoals = Player().GetCurrentLeagueGoals();
    // Two substitutions instead of the helper's default of one, which is where the 2 in the
    // expected changes comes from.
    ASSERT_TRUE(Finish(match, c.first, c.second, 2));
    const SPlayerStats& after = Player().GetStats();
    EXPECT_EQ(after.cGoals - before.cGoals, c.cGoals);
    EXPECT_EQ(after.MCPlayed - before.MCPlayed, c.mcPlayed);
    EXPECT_EQ(after.MCWIN - before.MCWIN, c.mcWin);
    EXPECT_EQ(after.challengeChanges - before.challengeChanges, c.challengeChanges);
    EXPECT_EQ(Player().GetCurrentLeagueGoals() - leagueGoals, c.leagueGoals);
    EXPECT_EQ(after.MLPlayed - before.MLPlayed, c.mlPlayed);
    EXPECT_EQ(after.MLWIN - before.MLWIN, c.mlWin);
    EXPECT_EQ(after.leagueChanges - before.leagueChanges, c.leagueChanges);
    EXPECT_EQ(after.dGoals - before.dGoals, c.dGoals);
    EXPECT_EQ(after.MDPlayed - before.MDPlayed, c.mdPlayed);
    EXPECT_EQ(after.MDWIN - before.MDWIN, c.mdWin);
    EXPECT_EQ(after.duelChanges - before.duelChanges, c.duelChanges);
    EXPECT_EQ(after.lostMatches - before.lostMatches, c.lost);
    EXPECT_NE(Register().FindPlayedMatch(match->GetMatchUID()), nullptr);
}

// Types 0 and 3 count as challenges, 1 as league and 2 as duel, while type 7 adds nothing but the
// loss. A league score of 1:3 gives the second team 3 goals and a win; for the first team it is 1
// goal and a loss. A draw adds goals and a match played, but neither a win nor a loss.
INSTANTIATE_TEST_SUITE_P(
    Results, MatchCounting,
    ::testing::Values(
        //          type second  score  challenge    league       duel         lost
        SCountCase{"ChallengeWon", 0, false, 2, 1, 2, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        SCountCase{"LimitedChallengeLost", 3, false, 0, 2, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        SCountCase{"LeagueWonAsSecondTeam", 1, true, 1, 3, 0, 0, 0, 0, 3, 1, 1, 2, 0, 0, 0, 0, 0},
        SCountCase{"LeagueLostAsFirstTeam", 1, false, 1, 3, 0, 0, 0, 0, 1, 1, 0, 2, 0, 0, 0, 0, 1},
        SCountCase{"LeagueDrawn", 1, false, 2, 2, 0, 0, 0, 0, 2, 1, 0, 2, 0, 0, 0, 0, 0},
        SCountCase{"DuelWon", 2, false, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 1, 2, 0},
        SCountCase{"ChallengeDrawn", 0, false, 1, 1, 1, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        SCountCase{"OtherTypeLostCountsOnlyTheLoss", 7, false, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}),
    [](const ::testing::TestParamInfo<SCountCase>& info) { return std::string(info.param.name); });
} // namespace
} // namespace datatest
