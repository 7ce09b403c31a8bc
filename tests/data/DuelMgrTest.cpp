// The duel manager: the weights of the rival draw, the picks (never blocked, never twice, from
// memory before any search), the search when nothing is known, the duel cache with its reuse
// and its ten-minute life, the bench penalty and the report search at start.
#include "DuelTestSupport.h"

#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "server/VexaKeyValueStore.h"

#include <gtest/gtest.h>

namespace datatest
{
namespace
{
// Checks the duel manager, from its plain weight and penalty formulas up to whole searches on the
// emulated backend. The fixture makes rivals known through Candidate, stores the team a new duel
// will fetch through RivalTeam, and drives the latent results with Pumped until they settle. The
// tests read the server's counters (m_finds, m_gets) before and after a call, which tells an
// answer from memory from one that went to the backend. Advance moves the clock where the age of a
// cached duel matters.
struct SWeightCase
{
    const char* name;
    int own, rival;
    bool blocked, fellow;
    float weight;
};
class DuelWeights : public ::testing::TestWithParam<SWeightCase>
{
};
TEST_P(DuelWeights, FavourStakesCloseToTheOwn)
{
    const SWeightCase& c = GetParam();
    EXPECT_FLOAT_EQ(CDuelMgr::Weight(c.own, c.rival, c.blocked, c.fellow), c.weight);
}
// The cases fit 10 / (1 + distance between the stakes): 9 against 9 gives 10, 9 against 19 gives
// 10 / 11. A fellow member keeps a fifth of that, 10 / 5 = 2, and a blocked rival weighs 0 even
// with equal stakes.
INSTANTIATE_TEST_SUITE_P(Cases, DuelWeights,
                         ::testing::Values(SWeightCase{"Equal", 9, 9, false, false, 10.0f},
                                           SWeightCase{"Apart", 9, 19, false, false, 10.0f / 11.0f},
                                           SWeightCase{"FellowMemberAFifth", 9, 9, false, true, 2.0f},
                                           SWeightCase{"BlockedNever", 9, 9, true, false, 0.0f}),
                         [](const ::testing::TestParamInfo<SWeightCase>& info) { return std::string(info.param.name); });

TEST(DuelBench, ExactlyThreePercentMoreIsNoPenalty)
{
    // The limit is exclusive: 103 against 100 still passes and 104 is the first penalty. Two zeros
    // give none either.
    EXPECT_FALSE(CDuel::HasBenchPenalty(103, 100));
    EXPECT_TRUE(CDuel::HasBenchPenalty(104, 100));
    EXPECT_FALSE(CDuel::HasBenchPenalty(0, 0));
}

class DuelMgrTest : public DuelTest
{
protected:
    CDuelMgr& Mgr() { return *CDuelMgr::GetInstance(); }
    // A rival of that quality known to the manager.
    void Candidate(const std::string& user, int quality, int shield = 0, int reports = 0)
    {
        auto profile = std::make_unique<CSharedProfileData>();
        const std::string text = "{\"id\":\"" + DataOf(user) + "\",\"userID\":\"" + user + "\",\"nick\":\"Nick " + user +
                                 "\",\"prestige\":10,\"members\":0}";
        ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(*profile, user, text));
        auto board = std::make_unique<CMPBlackBoardData>();
        const std::string boardText = "{\"id\":\"" + DataOf(user) + "\",\"userId\":\"" + user + "\",\"quality\":" +
                                      std::to_string(quality) + ",\"activeShield\":" + std::to_string(shield) +
                                      ",\"dayReports\":" + std::to_string(reports) + "}";
        ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(*board, user, boardText));
        Mgr().AddCandidate(profile.get(), board.get());
        // AddCandidate takes raw pointers, so the fixture keeps both objects. As members they are
        // destroyed after TearDown has reset the world, so they outlive the manager it holds.
        m_profiles.push_back(std::move(profile));
        m_boards.push_back(std::move(board));
    }
    // The rival's published team: the player's own, stored under the rival's id.
    void RivalTeam(const std::string& user)
    {
        CDataSnapshot::CObjectItemHandler handler(*m_mgr->GetSharedTeam());
        // The player's own ids have to go first: cJSON_AddStringToObject appends without
        // replacing, so an "id" left in place would end up twice in the text.
        cJSON_DeleteItemFromObject(handler.GetNode(), "id");
        cJSON_DeleteItemFromObject(handler.GetNode(), "dataID");
        cJSON_AddStringToObject(handler.GetNode(), "id", DataOf(user).c_str());
        char* text = cJSON_PrintUnformatted(handler.GetNode());
        Store("sharedTeam", text);
        cJSON_free(text);
    }
    // Runs server and commands in turn until the result settles, for 400 rounds at most, so a
    // result that hangs fails the caller's check instead of blocking the run. The clock is not
    // advanced here.
    template <class T> T* Pumped(T* result)
    {
        for (int i = 0; i < 400 && result->IsPending(); ++i)
        {
            m_server->Update();
            m_cmds.Update();
        }
        return result;
    }
    std::vector<std::unique_ptr<CSharedProfileData>> m_profiles;
    std::vector<std::unique_ptr<CMPBlackBoardData>> m_boards;
};

TEST_F(DuelMgrTest, KnownRivalsArePickedWithoutASearchNeverBlockedNorTwice)
{
    // Own quality 643: difficulty 1 below 579, 2 below 707, 3 below 835.
    ASSERT_EQ(CDuelData::OwnQuality(), 643);
    for (const char* user : {"user-a", "user-b", "user-c"})
    {
        OtherPlayer(user);
        RivalTeam(user);
    }
    // One rival for each difficulty: 500 falls in 1, 600 in 2 and 750 in 3. The next two share the
    // 600 of "user-b", so only the shield or the report count can keep them out.
    Candidate("user-a", 500);
    Candidate("user-b", 600);
    Candidate("user-c", 750);
    Candidate("user-s", 600, Now() + 100);
    Candidate("user-d", 600, 0, 20);
    // m_finds keeps growing over the whole test, so only its change across the call counts.
    const size_t finds = m_server->m_finds.size();
    CDuelMgr::TOpponentsResult* result = Pumped(Mgr().FindRecommendedOpponents());
    ASSERT_TRUE(result->IsSucceeded());
    EXPECT_EQ(m_server->m_finds.size(), finds) << "no search while known rivals can be picked";
    std::set<std::string> users;
    for (const CDuelMgr::TDuelOpponent& o : result->GetResult())
    {
        EXPECT_TRUE(users.insert(o.profile->GetUserID()).second) << "twice: " << o.profile->GetUserID();
        EXPECT_NE(o.profile->GetUserID(), "user-s") << "shielded";
        EXPECT_NE(o.profile->GetUserID(), "user-d") << "at the day's report limit";
    }
    EXPECT_EQ(users.size(), 3u);
}

TEST_F(DuelMgrTest, WithNobodyKnownTheSearchBringsRivalsAndFailsWhenItFindsNone)
{
    const size_t finds = m_server->m_finds.size();
    CDuelMgr::TOpponentsResult* result = Pumped(Mgr().FindRecommendedOpponents());
    EXPECT_TRUE(result->IsFailed()) << "nobody to find";
    EXPECT_EQ(m_server->m_finds.size() - finds, 3u) << "three passes, each 204";
}

TEST_F(DuelMgrTest, ACachedDuelIsReusedUntilItIsTenMinutesOld)
{
    OtherPlayer("user-r");
    RivalTeam("user-r");
    Candidate("user-r", 600);
    // The profile stays owned by m_profiles; the pointer holds as long as that entry is not
    // removed.
    const CSharedProfileData* rival = m_profiles.back().get();
    CDuelMgr::TCreateResult* made = Pumped(Mgr().CreateDuel(CDuelData::eDuelRecommended, rival, -1));
    ASSERT_TRUE(made->IsSucceeded());
    CDuel* duel = made->GetResult();
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(Mgr().FindDuelByRivalID("user-r"), duel);
    EXPECT_EQ(duel->GetMatchLabel(), "##IDS_DUELS_HEADER_BTN##");
    EXPECT_GT(duel->GetDuelData()->GetRivalQuality(), 0);

    // Not pumped on purpose: a cached duel has to come back in an already finished result, without
    // one server round.
    CDuelMgr::TCreateResult* again = Mgr().CreateDuel(CDuelData::eDuelRecommended, rival, -1);
    ASSERT_TRUE(again->IsSucceeded()) << "resolved at once";
    EXPECT_EQ(again->GetResult(), duel);

    CDuelMgr::TCreateResult* searched = Pumped(Mgr().CreateDuel(CDuelData::eDuelSearched, rival, -1));
    ASSERT_TRUE(searched->IsSucceeded());
    EXPECT_EQ(searched->GetResult()->GetDuelData()->GetDuelType(), CDuelData::eDuelSearched);

    // One second past the ten minutes (600 s), counted from the last call that could have renewed
    // the duel. Below that, the next CreateDuel could be answered from the cache and m_gets would
    // not move.
    Advance(601);
    const int gets = m_server->m_gets;
    CDuelMgr::TCreateResult* fresh = Pumped(Mgr().CreateDuel(CDuelData::eDuelSearched, rival, -1));
    ASSERT_TRUE(fresh->IsSucceeded());
    EXPECT_GT(m_server->m_gets, gets) << "an outdated duel fetches the rival's team again";
    EXPECT_EQ(Duels().GetPendingDuels().size(), 1u) << "one record per rival";
}

TEST_F(DuelMgrTest, ALineUpChangeMovesTheCachedDuelAndTheKnownRivals)
{
    OtherPlayer("user-r");
    RivalTeam("user-r");
    Candidate("user-r", 600);
    CDuelMgr::TCreateResult* made = Pumped(Mgr().CreateDuel(CDuelData::eDuelRecommended, m_profiles.back().get(), -1));
    ASSERT_TRUE(made->IsSucceeded());
    const CDuelData* duel = made->GetResult()->GetDuelData();
    ASSERT_EQ(duel->GetDifficulty(), 2);
    ASSERT_EQ(Mgr().GetCandidates().at(2).size(), 1u);

    // Four fewer players: the rivals weigh more against what is left.
    CTeamData* team = m_mgr->GetGameWorldData()->GetPlayerData()->GetSelectedTeam();
    // Against an own quality of 643 the rival's 600 lies between 579 and 707, which is difficulty
    // 2. With four slots emptied the own quality drops below 500, so the same 600 is now clearly
    // the stronger side.
    for (int slot = 7; slot <= 10; ++slot)
        team->ClearTeamSlot(slot);
    ASSERT_LT(CDuelData::OwnQuality(), 500);
    // Clearing a slot hands back no result to wait on, so a fixed number of rounds gives the
    // manager time to react.
    for (int i = 0; i < 50; ++i)
    {
        m_server->Update();
        m_cmds.Update();
    }
    EXPECT_GT(duel->GetDifficulty(), 2) << "the duel's bets follow the new line-up";
    const auto& buckets = Mgr().GetCandidates();
    // A missing bucket and an empty one both count as left. The count is checked first because
    // at() throws on a missing key.
    EXPECT_TRUE(buckets.count(2) == 0 || buckets.at(2).empty()) << "the known rival left the even bucket";
}

TEST_F(DuelMgrTest, ReportsAreSearchedOnceAfterStartAndTheCheckTimeKept)
{
    Store(CDuelReportData::kEntityType, ReportText("[[100,5]]", "user-r", "", "rep-1", Now() - 10));
    CVexaLatentResult* first = Pumped(Mgr().LoadDuelReports());
    ASSERT_TRUE(first->IsSucceeded());
    EXPECT_TRUE(Mgr().HasPendingReports());
    // Compared with Now() exactly, so the test relies on the clock standing still while the search
    // is pumped.
    EXPECT_EQ(m_mgr->GetKeyValueStore()->GetIntegerForKey(CDuelMgr::kLastReportsCheck, 0), Now());
    const size_t finds = m_server->m_finds.size();
    EXPECT_TRUE(Pumped(Mgr().LoadDuelReports())->IsSucceeded());
    EXPECT_EQ(m_server->m_finds.size(), finds) << "searched once since the start";
}
} // namespace
} // namespace datatest
