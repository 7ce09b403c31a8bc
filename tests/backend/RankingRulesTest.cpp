// The standing ranking tables are rebuilt by whichever client finds them out of date, so the
// backend keeps a table only when it is the honest top of the stored records: a forged row, an
// inflated one or a dropped rival is refused, an honest rebuild kept, a second table of one
// universe answered 409. A player's ranking entry stays his own.
#include "BackendFixture.h"

#include <string>
#include <vector>

namespace backendtest
{
namespace
{
const char* const kUniverse = "english00";
const char* const kOpen =
    R"("acl":{"read":{"user":["ALL"],"groups":[]},"rw":{"user":["ALL"],"groups":[]},"admin":{"user":[],"groups":[]}})";

struct Player
{
    Session session;
    std::string dataId;
    int points = 0;
    std::string nick;
};

struct Row
{
    std::string id;
    int points;
    std::string nick;
};

std::string Table(const std::vector<Row>& rows, const std::string& universe = kUniverse)
{
    std::string profiles;
    std::string entries;
    for (const Row& row : rows)
    {
        profiles += std::string(profiles.empty() ? "" : ",") + R"({"id":")" + row.id + R"(","nick":")" + row.nick + "\"}";
        entries += std::string(entries.empty() ? "" : ",") + R"({"id":")" + row.id + R"(","leaguePoints":)" +
                   std::to_string(row.points) + "}";
    }
    return R"({"universe":")" + universe + R"(","param":"leaguePoints","update":0,"rankingDatas":[)" + profiles +
           R"(],"rankingEntities":[)" + entries + "]," + kOpen + "}";
}

class RankingRulesTest : public BackendTest
{
protected:
    // A player with his main data, ranking entry and public profile.
    Player NewPlayer(const std::string& device, int points)
    {
        Player player;
        player.session = NewUser(device);
        player.points = points;
        player.nick = "Nick " + device;
        Reply main = Call("POST", "/entities/mainData", Game(points), player.session.token);
        EXPECT_EQ(main.status, 201) << main.body;
        player.dataId = main.Text("id");
        const std::string entry = R"({"id":")" + player.dataId + R"(","universe":"english00","leaguePoints":)" +
                                  std::to_string(points) + R"(,"popularityPoints":0})";
        EXPECT_EQ(Call("POST", "/entities/rankingEntity", entry, player.session.token).status, 201);
        const std::string profile = R"({"id":")" + player.dataId + R"(","universe":"english00","nick":")" + player.nick + "\"}";
        EXPECT_EQ(Call("POST", "/entities/sharedProfile", profile, player.session.token).status, 201);
        return player;
    }
    static Row RowOf(const Player& player) { return Row{player.dataId, player.points, player.nick}; }
    // A saved game showing the league points.
    static std::string Game(int points)
    {
        return R"({"universe":"english00","worldData":{"playerData":{"leaguePoints":)" + std::to_string(points) + "}}}";
    }
};

struct TForgedCase
{
    const char* name;
    // Rows from the players (0 top, 1 second, 2 third) with a change.
    std::vector<Row> (*rows)(const std::vector<Row>& honest);
};

const TForgedCase kForged[] = {
    {"ARowOfNoStoredRecord", [](const std::vector<Row>& h) { return std::vector<Row>{h[0], h[1], Row{"md-nobody", 10, "Ghost"}}; }},
    {"AnInflatedRow", [](const std::vector<Row>& h) { return std::vector<Row>{Row{h[2].id, 999, h[2].nick}, h[0], h[1]}; }},
    {"ADroppedRival", [](const std::vector<Row>& h) { return std::vector<Row>{h[0], h[2]}; }},
    {"RowsOutOfOrder", [](const std::vector<Row>& h) { return std::vector<Row>{h[1], h[0], h[2]}; }},
    {"ARowTwice", [](const std::vector<Row>& h) { return std::vector<Row>{h[0], h[0], h[1], h[2]}; }},
    {"AForgedNick", [](const std::vector<Row>& h) { return std::vector<Row>{h[0], h[1], Row{h[2].id, h[2].points, "Impostor"}}; }},
    {"ARecordOfAnotherUniverse", [](const std::vector<Row>&) { return std::vector<Row>{}; }},
};

class ForgedTable : public RankingRulesTest, public ::testing::WithParamInterface<TForgedCase>
{
};

TEST_P(ForgedTable, IsRefusedAndTheHonestOneKept)
{
    const Player top = NewPlayer("device-r1", 300);
    const Player second = NewPlayer("device-r2", 200);
    const Player third = NewPlayer("device-r3", 100);
    const std::vector<Row> honest = {RowOf(top), RowOf(second), RowOf(third)};
    Reply made = Call("POST", "/entities/ranking", Table(honest), third.session.token);
    ASSERT_EQ(made.status, 201) << made.body;
    const std::string path = "/entities/ranking/" + made.Text("id");
    // The last case: an honest table of another universe names none of these records.
    const std::string forged = std::string(GetParam().name) == "ARecordOfAnotherUniverse"
                                   ? Table(honest, "spanish00")
                                   : Table(GetParam().rows(honest));
    Reply refused = Call("PUT", path, forged, third.session.token);
    EXPECT_EQ(refused.status, 403) << refused.body;
    EXPECT_EQ(refused.Number("code"), 45);
    EXPECT_EQ(Call("PUT", path, Table(honest), second.session.token).status, 200);
}

INSTANTIATE_TEST_SUITE_P(Ranking, ForgedTable, ::testing::ValuesIn(kForged),
                         [](const ::testing::TestParamInfo<TForgedCase>& info) { return std::string(info.param.name); });

TEST_F(RankingRulesTest, AHonestRebuildIsKeptEvenAfterARecordGainedPoints)
{
    Player top = NewPlayer("device-h1", 50);
    const Player low = NewPlayer("device-h2", 10);
    // Rows may lag behind their records (points gained since the rebuild), and a table of the
    // best one leaves out only records with no more points than its last row.
    const std::string entry = R"({"id":")" + top.dataId + R"(","universe":"english00","leaguePoints":80,"popularityPoints":0})";
    ASSERT_EQ(Call("PUT", "/entities/mainData/" + top.dataId, Game(80), top.session.token).status, 200);
    ASSERT_EQ(Call("PUT", "/entities/rankingEntity/" + top.dataId, entry, top.session.token).status, 200);
    // A player whose public profile is gone cannot be shown: leaving him out is honest.
    const Session ghost = NewUser("device-h3");
    Reply main = Call("POST", "/entities/mainData", Game(70), ghost.token);
    const std::string ghostEntry = R"({"id":")" + main.Text("id") + R"(","universe":"english00","leaguePoints":70})";
    ASSERT_EQ(Call("POST", "/entities/rankingEntity", ghostEntry, ghost.token).status, 201);
    EXPECT_EQ(Call("POST", "/entities/ranking", Table({RowOf(top), RowOf(low)}), low.session.token).status, 201);
}

TEST_F(RankingRulesTest, ASecondTableOfOneUniverseIsAConflictAndAnEmptyOneLeavesNobodyOut)
{
    const Player one = NewPlayer("device-c1", 40);
    const Player two = NewPlayer("device-c2", 30);
    Reply empty = Call("POST", "/entities/ranking", Table({}), one.session.token);
    EXPECT_EQ(empty.status, 403) << empty.body;
    ASSERT_EQ(Call("POST", "/entities/ranking", Table({RowOf(one), RowOf(two)}), one.session.token).status, 201);
    Reply second = Call("POST", "/entities/ranking", Table({RowOf(one), RowOf(two)}), two.session.token);
    EXPECT_EQ(second.status, 409);
    EXPECT_EQ(second.Number("code"), 58);
}

TEST_F(RankingRulesTest, TheAssociationTableFollowsTheRowsPrestige)
{
    const Session player = NewUser("device-a1");
    auto row = [](const std::string& id, int prestige) {
        return R"({"id":")" + id + R"(","name":"Club )" + id + R"(","prestige":)" + std::to_string(prestige) + "}";
    };
    // Rows of associations that do not exist are refused by the association rules; the table
    // here only names rows another client stored as the backend's own seeds would.
    const std::string table = R"({"universe":"english00","update":1,"rankingEntities":[)" + row("a-9", 90) + "]," + kOpen + "}";
    Reply forged = Call("POST", "/entities/rankingAssociation", table, player.token);
    EXPECT_EQ(forged.status, 403) << forged.body;
}

TEST_F(RankingRulesTest, ARankingEntryIsItsOwnersAlone)
{
    const Player owner = NewPlayer("device-e1", 20);
    const Player other = NewPlayer("device-e2", 10);
    const std::string inflated = R"({"id":")" + owner.dataId + R"(","universe":"english00","leaguePoints":0})";
    EXPECT_EQ(Call("PUT", "/entities/rankingEntity/" + owner.dataId, inflated, other.session.token).status, 403);
}
} // namespace
} // namespace backendtest
