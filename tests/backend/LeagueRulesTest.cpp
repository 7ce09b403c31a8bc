// Who writes a league, and how: its creator makes it taking players with his own club alone; while
// it fills a player joins with his own club and, once its start has passed, a member fills it and
// starts it; once it runs only its human members write or delete it, even under an access list
// open to everyone, and a due match of others is settled only as the game simulates it.
#include "BackendFixture.h"

#include <ctime>
#include <functional>

namespace backendtest
{
namespace
{
const char* const kOpenList = R"("acl":{"read":{"user":["ALL"]},"rw":{"user":["ALL"]},"admin":{"user":["ALL"]}})";

class LeagueRulesTest : public BackendTest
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
        for (SPlayer* p : {&m_creator, &m_joiner, &m_stranger})
        {
            p->session = NewUser("device-league-" + std::to_string(m_users));
            const Reply game = Call("POST", "/entities/mainData", R"({"universe":"qa00"})", p->session.token);
            ASSERT_EQ(game.status, 201) << game.body;
            p->game = game.Text("id");
        }
    }

    // Reads the stored league, changes it and writes it back as the player: the status.
    int Write(const SPlayer& p, const std::string& id, const std::function<void(cJSON*)>& change)
    {
        const Reply read = Call("GET", "/entities/LEAGUE/" + id, "", p.session.token);
        Json body = Parse(read.body);
        if (!cJSON_IsObject(body.get()))
            return read.status;
        change(body.get());
        return Call("PUT", "/entities/LEAGUE/" + id, Print(body.get()), p.session.token).status;
    }
    static void Set(cJSON* league, const char* key, cJSON* value)
    {
        cJSON_DeleteItemFromObject(league, key);
        cJSON_AddItemToObject(league, key, value);
    }
    static void AddClub(cJSON* league, const SPlayer& p)
    {
        cJSON_AddItemToArray(cJSON_GetObjectItem(league, "players"),
                             Parse(R"({"pId":")" + p.session.userId + R"(","dId":")" + p.game + R"(","leaguePts":0})").release());
        Set(league, "numPlayers", cJSON_CreateNumber(cJSON_GetArraySize(cJSON_GetObjectItem(league, "players"))));
    }

    SPlayer m_creator, m_joiner, m_stranger;
};

TEST_F(LeagueRulesTest, ALeagueIsMadeTakingPlayersWithItsCreatorsClubAlone)
{
    const std::string honest = NewLeague(m_creator.session.userId, m_creator.game, kOpenList);
    struct
    {
        const char* what;
        std::function<void(cJSON*)> change;
    } forged[] = {
        {"already running", [](cJSON* l) { Set(l, "state", cJSON_CreateNumber(1)); }},
        {"naming another player", [&](cJSON* l) { AddClub(l, m_joiner); }},
        {"with a match played",
         [](cJSON* l) {
             cJSON* row = cJSON_GetArrayItem(cJSON_GetObjectItem(l, "results"), 0);
             cJSON_ReplaceItemInArray(row, 1, Parse(R"({"r":"9,0,1,0"})").release());
         }},
        {"with a reward its pools never draw", [](cJSON* l) { Set(l, "rewards", Parse("[[100,99999],[100,1000],[100,500]]").release()); }},
        {"starting at another hour", [](cJSON* l) { Set(l, "start", cJSON_CreateNumber(1000)); }},
        {"of no league definition", [](cJSON* l) { Set(l, "defID", cJSON_CreateNumber(1)); }},
    };
    for (const auto& f : forged)
    {
        Json body = Parse(honest);
        f.change(body.get());
        const Reply refused = Call("POST", "/entities/LEAGUE", Print(body.get()), m_creator.session.token);
        EXPECT_EQ(refused.status, 403) << f.what << ": " << refused.body;
    }
    const Reply made = Call("POST", "/entities/LEAGUE", honest, m_creator.session.token);
    EXPECT_EQ(made.status, 201) << made.body;
}

TEST_F(LeagueRulesTest, AWaitingLeagueTakesAJoinerAndNothingElse)
{
    const Reply made = Call("POST", "/entities/LEAGUE", NewLeague(m_creator.session.userId, m_creator.game, kOpenList),
                            m_creator.session.token);
    ASSERT_EQ(made.status, 201) << made.body;
    const std::string id = made.Text("id");
    EXPECT_EQ(Write(m_stranger, id, [](cJSON* l) { Set(l, "day", cJSON_CreateNumber(1)); }), 403) << "no member";
    // A joiner who rewrites its rewards or another's club, plays a match or starts it short.
    EXPECT_EQ(Write(m_joiner, id,
                    [&](cJSON* l) {
                        AddClub(l, m_joiner);
                        Set(l, "rewards", Parse("[[101,5],[100,1000],[100,500]]").release());
                    }),
              403);
    EXPECT_EQ(Write(m_joiner, id,
                    [&](cJSON* l) {
                        AddClub(l, m_joiner);
                        cJSON* creator = cJSON_GetArrayItem(cJSON_GetObjectItem(l, "players"), 0);
                        cJSON_ReplaceItemInObject(creator, "leaguePts", cJSON_CreateNumber(9000));
                    }),
              403);
    EXPECT_EQ(Write(m_joiner, id,
                    [&](cJSON* l) {
                        AddClub(l, m_joiner);
                        Set(l, "state", cJSON_CreateNumber(1));
                    }),
              403)
        << "it runs only with all its clubs";
    EXPECT_EQ(Write(m_joiner, id,
                    [&](cJSON* l) {
                        AddClub(l, m_joiner);
                        cJSON* row = cJSON_GetArrayItem(cJSON_GetObjectItem(l, "results"), 1);
                        cJSON_ReplaceItemInArray(row, 0, Parse(R"({"r":"5,0,1,0"})").release());
                    }),
              403);
    // Bots only once its start has passed (it starts at the next midnight).
    EXPECT_EQ(Write(m_creator, id,
                    [](cJSON* l) {
                        cJSON_AddItemToArray(cJSON_GetObjectItem(l, "players"),
                                             Parse(R"({"pId":"7901","dId":"","lvl":15,"leaguePts":0})").release());
                        Set(l, "numPlayers", cJSON_CreateNumber(2));
                    }),
              403);
    EXPECT_EQ(Write(m_joiner, id, [&](cJSON* l) { AddClub(l, m_joiner); }), 200) << "his own club";
    EXPECT_EQ(Write(m_joiner, id, [&](cJSON* l) { AddClub(l, m_joiner); }), 403) << "once";
}

// The developer's league clock: while it takes players its creator moves its creation, its start
// and every set match hour by one number of seconds, the day following its start.
TEST_F(LeagueRulesTest, AWaitingLeaguesCreatorMovesItsWholeClock)
{
    const Reply made = Call("POST", "/entities/LEAGUE", NewLeague(m_creator.session.userId, m_creator.game, kOpenList),
                            m_creator.session.token);
    ASSERT_EQ(made.status, 201) << made.body;
    const std::string id = made.Text("id");
    // The joiner comes in with his home match against the creator at 11:00 of the first day.
    const long long start = Call("GET", "/entities/LEAGUE/" + id, "", m_creator.session.token).Number("start");
    ASSERT_EQ(Write(m_joiner, id,
                    [&](cJSON* l) {
                        AddClub(l, m_joiner);
                        cJSON_ReplaceItemInArray(cJSON_GetArrayItem(cJSON_GetObjectItem(l, "hours"), 1), 0,
                                                 cJSON_CreateNumber(static_cast<double>(start + 39600)));
                    }),
              200);
    auto shift = [](long long seconds, bool hours, long long day) {
        return [=](cJSON* l) {
            for (const char* key : {"creation", "start"})
                Set(l, key, cJSON_CreateNumber(cJSON_GetObjectItem(l, key)->valuedouble + static_cast<double>(seconds)));
            cJSON* row = cJSON_GetArrayItem(cJSON_GetObjectItem(l, "hours"), 1);
            if (hours)
                cJSON_ReplaceItemInArray(row, 0, cJSON_CreateNumber(cJSON_GetArrayItem(row, 0)->valuedouble + static_cast<double>(seconds)));
            Set(l, "day", cJSON_CreateNumber(static_cast<double>(day)));
        };
    };
    const struct
    {
        const char* what;
        const SPlayer* writer;
        std::function<void(cJSON*)> change;
        int status;
    } cases[] = {
        {"its creation alone", &m_creator,
         [](cJSON* l) { Set(l, "creation", cJSON_CreateNumber(cJSON_GetObjectItem(l, "creation")->valuedouble - 60)); }, 403},
        {"its start alone", &m_creator,
         [](cJSON* l) { Set(l, "start", cJSON_CreateNumber(cJSON_GetObjectItem(l, "start")->valuedouble - 60)); }, 403},
        {"by a member not its creator", &m_joiner, shift(-3600, true, 0), 403},
        {"its match hours left behind", &m_creator, shift(-3600, false, 0), 403},
        {"a day on, its clock not moved", &m_creator, shift(0, false, 1), 403},
        {"past its real day", &m_creator, shift(-3600, true, 1), 403},
        {"an hour back", &m_creator, shift(-3600, true, 0), 200},
        {"two days back, into its second day", &m_creator, shift(-2 * 86400, true, 1), 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(*c.writer, id, c.change), c.status) << c.what;
}

// A league of the creator, the joiner and two bots that started an hour ago: its first matches
// were due an hour later than its start (the bots' is due), the joiner's home match is his to play.
class RunningLeagueRulesTest : public LeagueRulesTest
{
public:
    void SetUp() override
    {
        LeagueRulesTest::SetUp();
        const long long now = std::time(nullptr);
        auto human = [&](const SPlayer& p) {
            return R"({"pId":")" + p.session.userId + R"(","dId":")" + p.game + R"(","leaguePts":0})";
        };
        const std::string hours = "[[-1," + std::to_string(now + 7200) + ",-1,-1],[" + std::to_string(now + 3600) +
                                  ",-1,-1,-1],[-1,-1,-1," + std::to_string(now - 7200) + "],[-1,-1,-1,-1]]";
        std::string results;
        for (int home = 0; home < 4; ++home)
            results += std::string(home > 0 ? "," : "") + R"([{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"}])";
        const std::string strikes = R"({"matchsWon":0,"matchsDraw":0,"matchsLost":0,"lastStrike":[-1,-1,-1,-1,-1]})";
        Seed("LEAGUE", R"({"id":"league-on","defID":6501,"universe":"qa00","state":1,"numPlayers":4,"day":0,"start":)" +
                           std::to_string(now - 3600) + R"(,"creator":")" + m_creator.session.userId + R"(","players":[)" +
                           human(m_creator) + "," + human(m_joiner) +
                           R"(,{"pId":"7901","dId":""},{"pId":"7902","dId":""}],"exited":[false,false,true,true],)" +
                           R"("strikes":[)" + strikes + "," + strikes + "," + strikes + "," + strikes + R"(],"results":[)" +
                           results + R"(],"hours":)" + hours + "," + kOpenList + "}");
    }
    static void Result(cJSON* league, int home, int away, const char* text)
    {
        cJSON* row = cJSON_GetArrayItem(cJSON_GetObjectItem(league, "results"), home);
        cJSON_ReplaceItemInArray(row, away, Parse(std::string(R"({"r":")") + text + "\"}").release());
    }
    // The two clubs' runs after a result: outcome 2 won, 1 drawn, 0 lost of the home club.
    static void Runs(cJSON* league, int home, int away, int outcome)
    {
        for (const auto& [club, result] : {std::make_pair(home, outcome), std::make_pair(away, 2 - outcome)})
        {
            cJSON* strike = cJSON_GetArrayItem(cJSON_GetObjectItem(league, "strikes"), club);
            const char* counter = result == 2 ? "matchsWon" : result == 1 ? "matchsDraw" : "matchsLost";
            cJSON_SetNumberValue(cJSON_GetObjectItem(strike, counter), cJSON_GetObjectItem(strike, counter)->valuedouble + 1);
            cJSON* last = cJSON_GetObjectItem(strike, "lastStrike");
            cJSON_DeleteItemFromArray(last, 0);
            cJSON_AddItemToArray(last, cJSON_CreateNumber(result));
        }
    }
};

TEST_F(RunningLeagueRulesTest, OnlyItsHumanMembersWriteOrDeleteIt)
{
    const std::string path = "/entities/LEAGUE/league-on";
    const Reply stored = Call("GET", path, "", m_creator.session.token);
    ASSERT_EQ(stored.status, 200) << stored.body;
    EXPECT_EQ(Call("PUT", path, stored.body, m_stranger.session.token).status, 403);
    EXPECT_EQ(Call("DELETE", path, "", m_stranger.session.token).status, 403);
    const Reply several = Call("POST", "/entities/LEAGUE/delete", R"({"ids":["league-on"]})", m_stranger.session.token);
    ASSERT_EQ(several.status, 200);
    EXPECT_NE(several.body.find("notDeleted\":[\""), std::string::npos) << several.body;
    EXPECT_EQ(Call("PUT", path, stored.body, m_joiner.session.token).status, 200);
    // The creator, the last one out, deletes it once the joiner has left.
    EXPECT_EQ(Call("DELETE", path, "", m_creator.session.token).status, 403);
    EXPECT_EQ(Write(m_joiner, "league-on",
                    [](cJSON* l) {
                        Set(l, "exited", Parse("[false,true,true,true]").release());
                        Set(l, "state", cJSON_CreateNumber(2));
                    }),
              200);
    EXPECT_EQ(Call("DELETE", path, "", m_creator.session.token).status, 204);
}

TEST_F(RunningLeagueRulesTest, ADueMatchOfOthersIsSettledAsTheGameSimulatesIt)
{
    struct
    {
        const char* result;
        int outcome;
        int status;
    } settled[] = {
        {"1,1,1,0", 1, 403}, // played, not simulated: nobody played it live
        {"9,0,1,1", 2, 403}, // two bots' simulation draws at most 4 goals
        {"4,1,1,1", 2, 200},
    };
    for (const auto& s : settled)
        EXPECT_EQ(Write(m_joiner, "league-on",
                        [&](cJSON* l) {
                            Result(l, 2, 3, s.result);
                            Runs(l, 2, 3, s.outcome);
                        }),
                  s.status)
            << s.result;
}
} // namespace
} // namespace backendtest
