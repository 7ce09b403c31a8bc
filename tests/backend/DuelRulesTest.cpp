// Duel reports: filed by their attacker once per duel he started (his shield and count on the
// rival's blackboard), paying within the duel's stakes; the rival alone marks one collected or
// deletes it, even when its access list is open to everyone.
#include "BackendFixture.h"

#include <ctime>

namespace backendtest
{
namespace
{
const char* const kOpenList = R"("acl":{"read":{"user":["ALL"]},"rw":{"user":["ALL"]},"admin":{"user":["ALL"]}})";

// An attacker and his rival, each with a saved game showing a prestige of 1000 (a stake of 10 in
// the sample tables) and a blackboard open to all, and a third player.
class DuelRulesTest : public BackendTest
{
public:
    struct SPlayer
    {
        Session session;
        std::string game;
    };

    void SetUp() override
    {
        BackendTest::SetUp();
        for (SPlayer* p : {&m_attacker, &m_rival, &m_third})
        {
            p->session = NewUser("device-duel-" + std::to_string(m_users));
            const Reply game = Call("POST", "/entities/mainData",
                                    R"({"universe":"qa00","worldData":{"playerData":{"prestige":1000,"members":0}}})",
                                    p->session.token);
            ASSERT_EQ(game.status, 201) << game.body;
            p->game = game.Text("id");
            const Reply board = Call("POST", "/entities/mpBlackBoard",
                                     R"({"id":")" + p->game + R"(","userId":")" + p->session.userId +
                                         R"(","dayReports":0,"activeShield":0,)" + kOpenList + "}",
                                     p->session.token);
            ASSERT_EQ(board.status, 201) << board.body;
        }
    }

    // The attacker's report of a duel he lost 0-3 (so it pays the rival) with the rival's rewards.
    std::string Report(const std::string& rewards, const std::string& acl = kOpenList) const
    {
        return R"({"localID":")" + m_attacker.session.userId + R"(","localDataID":")" + m_attacker.game +
               R"(","visitorID":")" + m_rival.session.userId + R"(","localResult":0,"visitorResult":3,"collected":false,)" +
               R"("revenged":false,"duelTS":)" + std::to_string(std::time(nullptr)) + R"(,"rewards":)" + rewards + "," +
               acl + "}";
    }
    Reply File(const std::string& body) { return Call("POST", "/entities/duelReport", body, m_attacker.session.token); }

    SPlayer m_attacker, m_rival, m_third;
};

TEST_F(DuelRulesTest, AReportFollowsADuelItsAttackerStartedOncePerDuel)
{
    const std::string report = Report("[[100,40],[106,5]]");
    EXPECT_EQ(File(report).status, 403) << "no duel was started";
    // A forged start: the shield and the count set at will.
    const Reply board = Call("GET", "/entities/mpBlackBoard/" + m_rival.game, "", m_attacker.session.token);
    Json zeroed = Parse(board.body);
    cJSON_SetNumberValue(cJSON_GetObjectItem(zeroed.get(), "activeShield"), 4000000000.0);
    EXPECT_EQ(Call("PUT", "/entities/mpBlackBoard/" + m_rival.game, Print(zeroed.get()), m_attacker.session.token).status,
              403);
    EXPECT_EQ(File(report).status, 403);

    ASSERT_EQ(StartDuel(m_attacker.session, m_rival.game), 200);
    EXPECT_EQ(Call("POST", "/entities/duelReport", report, m_third.session.token).status, 403)
        << "in another attacker's name";
    EXPECT_EQ(File(report).status, 201);
    EXPECT_EQ(File(report).status, 403) << "one report per duel";
}

TEST_F(DuelRulesTest, ItsRivalAloneMarksItCollectedOrDeletesIt)
{
    for (const std::string& acl :
         {std::string(R"("acl":{"admin":{"user":[")") + m_rival.session.userId + R"("],"groups":[]}})",
          std::string(kOpenList)})
    {
        ASSERT_EQ(StartDuel(m_attacker.session, m_rival.game), 200);
        const Reply made = File(Report("[[106,5]]", acl));
        ASSERT_EQ(made.status, 201) << made.body;
        const std::string path = "/entities/duelReport/" + made.Text("id");
        Json collected = Parse(made.body);
        cJSON_ReplaceItemInObject(collected.get(), "collected", cJSON_CreateTrue());
        for (const Session* other : {&m_attacker.session, &m_third.session})
        {
            EXPECT_EQ(Call("PUT", path, Print(collected.get()), other->token).status, 403) << acl;
            EXPECT_EQ(Call("DELETE", path, "", other->token).status, 403) << acl;
        }
        Json raised = Parse(made.body);
        cJSON_ReplaceItemInObject(raised.get(), "rewards", Parse("[[106,20]]").release());
        EXPECT_EQ(Call("PUT", path, Print(raised.get()), m_rival.session.token).status, 403) << "its rewards stay";
        EXPECT_EQ(Call("PUT", path, Print(collected.get()), m_rival.session.token).status, 200) << acl;
        cJSON_ReplaceItemInObject(collected.get(), "collected", cJSON_CreateFalse());
        EXPECT_EQ(Call("PUT", path, Print(collected.get()), m_rival.session.token).status, 403) << "never undone";
        EXPECT_EQ(Call("DELETE", path, "", m_rival.session.token).status, 204) << acl;
    }
}

struct RewardsCase
{
    const char* name;
    int localGoals, visitorGoals;
    const char* rewards;
    int status;
};

// The rival's stake is 10 and the attacker's 10: a loss costs him at most 1.5 times his stake (16
// with the rounding), a gain pays him at most the loser's factor of the stakes (0.5 in the sample
// tables: 6 with the rounding) and never more than the attacker's stake.
const RewardsCase kRewards[] = {
    {"ALostDuelPaysTheRivalWithinTheStakes", 0, 3, "[[100,40],[106,5]]", 201},
    {"ALostDuelPaysTheRivalNoMoreThanTheStakes", 0, 3, "[[106,25000]]", 403},
    {"AWonDuelCostsTheRivalWithinHisStake", 3, 0, "[[106,-15]]", 201},
    {"AWonDuelCostsTheRivalNoMoreThanHisStakeAllows", 3, 0, "[[106,-25000]]", 403},
    {"AWonDuelPaysTheRivalNoCoins", 3, 0, "[[100,40],[106,-5]]", 403},
    {"ALostDuelCostsTheRivalNothing", 0, 3, "[[106,-5]]", 403},
    {"ADrawCostsTheRivalWithinHisStake", 1, 1, "[[100,20],[106,-3]]", 201},
    {"NoItemButCoinsAndPrestige", 0, 3, "[[101,5]]", 403},
    {"CoinsWithinTheGamesCap", 0, 3, "[[100,25001]]", 403},
};

class DuelRewards : public DuelRulesTest, public ::testing::WithParamInterface<RewardsCase>
{
};

TEST_P(DuelRewards, FollowTheResultAndTheStakes)
{
    ASSERT_EQ(StartDuel(m_attacker.session, m_rival.game), 200);
    Json report = Parse(Report(GetParam().rewards));
    cJSON_ReplaceItemInObject(report.get(), "localResult", cJSON_CreateNumber(GetParam().localGoals));
    cJSON_ReplaceItemInObject(report.get(), "visitorResult", cJSON_CreateNumber(GetParam().visitorGoals));
    const Reply filed = File(Print(report.get()));
    EXPECT_EQ(filed.status, GetParam().status) << filed.body;
}

INSTANTIATE_TEST_SUITE_P(Reports, DuelRewards, ::testing::ValuesIn(kRewards),
                         [](const ::testing::TestParamInfo<RewardsCase>& info) { return std::string(info.param.name); });
} // namespace
} // namespace backendtest
