// The timed events' records no client can forge: a player's points are written only by him, once
// per event; an association's record exists once per event, each member writes only his own
// entry and its total is the backend's own sum over the current members; an event's table is
// kept only when it is the honest top of the stored records.
#include "BackendFixture.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace backendtest
{
namespace
{
// A fragment without outer braces, to be placed as the last field of a JSON object. It gives
// everyone every right, so a 403 in these tests comes from the rules of the entity's type and not
// from its access list.
const char* const kOpen =
    R"("acl":{"read":{"user":["ALL"],"groups":[]},"rw":{"user":["ALL"],"groups":[]},"admin":{"user":["ALL"],"groups":[]}})";

struct Member
{
    Session session;
    // The id of the player's mainData entity, which his sharedProfile has too. Player records and
    // tables name him by it, while an association's entries use the session's user id.
    std::string dataId;
    std::string nick;
};

class EventRulesTest : public BackendTest
{
protected:
    // The main data is created first because the profile takes over its id. The checks are EXPECT
    // ones since GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    Member NewMember(const std::string& device)
    {
        Member member;
        member.session = NewUser(device);
        member.nick = "Nick " + device;
        Reply main = Call("POST", "/entities/mainData", R"({"universe":"qa00"})", member.session.token);
        EXPECT_EQ(main.status, 201) << main.body;
        member.dataId = main.Text("id");
        const std::string profile = R"({"id":")" + member.dataId + R"(","universe":"qa00","nick":")" + member.nick + "\"}";
        EXPECT_EQ(Call("POST", "/entities/sharedProfile", profile, member.session.token).status, 201);
        return member;
    }
    // The event is fixed, so two records for one member differ only in their amount and count as
    // the same player's points in the same event. The text serves for creating as well as for
    // overwriting.
    static std::string PlayerRecord(const Member& member, int amount)
    {
        return R"({"eventDataId":"ev-1","universe":"qa00","userDataID":")" + member.dataId + R"(","amount":)" +
               std::to_string(amount) + "," + kOpen + "}";
    }
    // An association founded by the first member, who then adds the others from their join requests.
    std::string Association(const std::vector<const Member*>& members, const std::string& name)
    {
        // Lists the first count members, with the founder as sole admin and president each time.
        // For two members body(1) creates the association with the founder's pair alone, and
        // body(2) is the later write that adds the second pair.
        auto body = [&](size_t count)
        {
            std::string pairs;
            for (size_t i = 0; i < count; ++i)
                pairs += std::string(pairs.empty() ? "" : ",") + R"([")" + members[i]->session.userId + R"(",")" +
                         members[i]->dataId + R"("])";
            const std::string founder = R"([")" + members[0]->session.userId + R"(",")" + members[0]->dataId + R"("])";
            return R"({"name":")" + name + R"(","universe":"qa00","members":[)" + pairs + R"(],"admins":[)" + founder +
                   R"(],"president":")" + members[0]->session.userId + R"(",)" + kOpen + "}";
        };
        Reply made = Call("POST", "/entities/association", body(1), members.front()->session.token);
        EXPECT_EQ(made.status, 201) << made.body;
        const std::string id = made.Text("id");
        // Starts at 1 because the founder is a member already. The requests have to be filed
        // before the PUT below that adds these members.
        for (size_t i = 1; i < members.size(); ++i)
            AskToJoin(members[i]->session, members[i]->dataId, id);
        Reply grown = Call("PUT", "/entities/association/" + id, body(members.size()), members.front()->session.token);
        EXPECT_EQ(grown.status, 200) << grown.body;
        return id;
    }
    // Takes the entries as ready text joined by commas, and the total separately, so that a test
    // can claim a total that does not match its entries.
    static std::string AssocRecord(const std::string& assoc, const std::string& members, int total)
    {
        return R"({"eventDataID":"ev-a","universe":"qa00","assocID":")" + assoc + R"(","totalAmount":)" +
               std::to_string(total) + R"(,"members":[)" + members + "]," + kOpen + "}";
    }
    // An amount of 3 gives a pair of the user id as a string and the bare number 3.
    static std::string Entry(const Member& m, int amount)
    {
        return R"([")" + m.session.userId + R"(",)" + std::to_string(amount) + "]";
    }
};

TEST_F(EventRulesTest, APlayersPointsAreWrittenOnlyByHimAndOncePerEvent)
{
    const Member owner = NewMember("device-owner");
    const Member forger = NewMember("device-forger");
    // The forger uses his own valid session but puts the owner's data id in the record.
    EXPECT_EQ(Call("POST", "/entities/gameEventData", PlayerRecord(owner, 5), forger.session.token).status, 403);
    Reply made = Call("POST", "/entities/gameEventData", PlayerRecord(owner, 5), owner.session.token);
    ASSERT_EQ(made.status, 201) << made.body;
    // Neither body carries an id, yet this is the conflict of code 58: the event and the player
    // together already identify the first record.
    Reply second = Call("POST", "/entities/gameEventData", PlayerRecord(owner, 9), owner.session.token);
    EXPECT_EQ(second.status, 409);
    EXPECT_EQ(second.Number("code"), 58);
    const std::string path = "/entities/gameEventData/" + made.Text("id");
    // The record's own list lets everyone write, so this refusal shows that the rule for points
    // stands above the list. The owner's write that follows is accepted.
    Reply forged = Call("PUT", path, PlayerRecord(owner, 900), forger.session.token);
    EXPECT_EQ(forged.status, 403);
    EXPECT_EQ(Call("PUT", path, PlayerRecord(owner, 6), owner.session.token).status, 200);
    EXPECT_EQ(Call("GET", path, "", owner.session.token).Number("amount"), 6);
}

TEST_F(EventRulesTest, AMemberWritesOnlyHisOwnEntryAndTheTotalIsTheBackendsSum)
{
    const Member a = NewMember("device-a");
    const Member b = NewMember("device-b");
    const Member outsider = NewMember("device-out");
    const std::string assoc = Association({&a, &b}, "Harbour Larks");
    // Created with another member's entry: refused.
    EXPECT_EQ(Call("POST", "/entities/assocEventData", AssocRecord(assoc, Entry(a, 3) + "," + Entry(b, 4), 7),
                   a.session.token)
                  .status,
              403);
    // The entry is the sender's own and the total fits, so what refuses it is that he is not a
    // member of the association.
    EXPECT_EQ(Call("POST", "/entities/assocEventData", AssocRecord(assoc, Entry(outsider, 3), 3), outsider.session.token)
                  .status,
              403);
    // The claimed total of 500 does not refuse the record. It is stored with the sum of its
    // entries, here 3.
    Reply made = Call("POST", "/entities/assocEventData", AssocRecord(assoc, Entry(a, 3), 500), a.session.token);
    ASSERT_EQ(made.status, 201) << made.body;
    const std::string path = "/entities/assocEventData/" + made.Text("id");
    EXPECT_EQ(Call("GET", path, "", a.session.token).Number("totalAmount"), 3) << "a forged total is replaced";
    // b is a member writing his own entry, but the association already has its record for this
    // event. He has to add himself to that one with a PUT, as he does below.
    Reply twice = Call("POST", "/entities/assocEventData", AssocRecord(assoc, Entry(b, 1), 1), b.session.token);
    EXPECT_EQ(twice.status, 409);
    EXPECT_EQ(twice.Number("code"), 58);

    // b adds his own entry; changing a's amount on the way is refused.
    Reply forged = Call("PUT", path, AssocRecord(assoc, Entry(a, 90) + "," + Entry(b, 4), 94), b.session.token);
    EXPECT_EQ(forged.status, 403);
    EXPECT_EQ(forged.Number("code"), 45);
    // a's entry goes back exactly as stored next to b's new one. The total sent is ignored again:
    // 3 + 4 is stored as 7, not 9999.
    ASSERT_EQ(Call("PUT", path, AssocRecord(assoc, Entry(a, 3) + "," + Entry(b, 4), 9999), b.session.token).status, 200);
    EXPECT_EQ(Call("GET", path, "", a.session.token).Number("totalAmount"), 7);
    // Dropping a's entry is another player's entry changed too.
    EXPECT_EQ(Call("PUT", path, AssocRecord(assoc, Entry(b, 8), 8), b.session.token).status, 403);
}

TEST_F(EventRulesTest, AnEventTableIsKeptOnlyAsTheHonestTopOfItsRecords)
{
    const Member top = NewMember("device-top");
    const Member second = NewMember("device-second");
    // These two records, 9 and 4 points for ev-1, are what the tables below are measured against.
    ASSERT_EQ(Call("POST", "/entities/gameEventData", PlayerRecord(top, 9), top.session.token).status, 201);
    ASSERT_EQ(Call("POST", "/entities/gameEventData", PlayerRecord(second, 4), second.session.token).status, 201);
    // Writes the rows in the order given and does not sort them, so a test can build a table that
    // is out of order.
    auto table = [](const std::vector<std::pair<const Member*, int>>& rows)
    {
        std::string text;
        for (const auto& row : rows)
            text += std::string(text.empty() ? "" : ",") + R"({"userDataID":")" + row.first->dataId + R"(","nick":")" +
                    row.first->nick + R"(","amount":)" + std::to_string(row.second) + "}";
        return R"({"eventDataID":"ev-1","universe":"qa00","isAssocEvent":false,"rankingDatas":[)" + text + "]," + kOpen +
               "}";
    };
    // Each table breaks one thing. The first is sorted but claims 40 where 4 is stored, the second
    // has a true row but lacks the leader with 9, and the third has both true rows with the lower
    // one first.
    const struct
    {
        const char* name;
        std::string body;
    } forged[] = {
        {"inflated", table({{&second, 40}, {&top, 9}})},
        {"top left out", table({{&second, 4}})},
        {"upside down", table({{&second, 4}, {&top, 9}})},
    };
    // The forged tables are sent before the honest one, because once the event has its table a
    // further create answers 409, as the last line of this test shows.
    for (const auto& c : forged)
        EXPECT_EQ(Call("POST", "/entities/rankingEvent", c.body, second.session.token).status, 403) << c.name;
    Reply made = Call("POST", "/entities/rankingEvent", table({{&top, 9}, {&second, 4}}), second.session.token);
    ASSERT_EQ(made.status, 201) << made.body;
    EXPECT_EQ(Call("POST", "/entities/rankingEvent", table({{&top, 9}}), top.session.token).status, 409);
}

// The sample timed event is published with a window counted from the backend's start, read by
// every signed-in player and written by none; a sample file with an entry out of shape stops the
// backend before it listens, storing nothing.
class SampleEventsTest : public BackendTest
{
protected:
    // Points the backend at the sample file kept in the source tree, which is where the event read
    // in the test below comes from.
    std::vector<std::string> ExtraOptions() const override
    {
        return {"--sample-events", std::string(KESTROVA_SOURCE_DIR) + "/assets/common/server/gameevents.json"};
    }
};

TEST_F(SampleEventsTest, TheSampleChallengeEventRunsForAWeekFromAnHourAgo)
{
    // The event's times are in milliseconds, so the clock's seconds are multiplied by 1000.
    const long long now = static_cast<long long>(std::time(nullptr)) * 1000;
    const Session player = NewUser("device-sample");
    const Reply event = Call("GET", "/entities/gameEvent/sample-rival-cup", "", player.token);
    ASSERT_EQ(event.status, 200) << event.body;
    EXPECT_EQ(event.Number("eventDefID"), 8704);
    EXPECT_EQ(event.Text("universe"), "english00");
    // The window is counted from the moment the backend started, which is not exactly now, so the
    // start may be off by up to two minutes. Its length is compared exactly, since 604800 seconds
    // are 7 days of 86400.
    EXPECT_NEAR(static_cast<double>(event.Number("startTime")), static_cast<double>(now - 3600 * 1000), 120000.0);
    EXPECT_EQ(event.Number("endTime") - event.Number("startTime"), 604800LL * 1000);
    EXPECT_EQ(Call("PUT", "/entities/gameEvent/sample-rival-cup",
                   R"({"eventDefID":8704,"universe":"english00","startTime":0,"endTime":1})", player.token)
                  .status,
              403);
}

// A plain TEST with a backend of its own, because here the start itself has to fail.
TEST(SampleEvents, AnEntryOutOfShapeStopsTheBackend)
{
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal. Afterwards it holds the path of the new directory.
    char pattern[] = "/tmp/kestrova-sample-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string db = std::string(pattern) + "/data.sqlite";
    kestrova::BackendProcess backend;
    EXPECT_FALSE(backend.Start({"--db", db, "--sample-events",
                                std::string(KESTROVA_FIXTURES_DIR) + "/backend/published/bad-sample-events.json"}));
    // A sample file that does not exist stops the start just like a malformed one.
    EXPECT_FALSE(backend.Start({"--db", db, "--sample-events", std::string(pattern) + "/missing.json"}));
    // The backend is stopped before the directory that holds its database path is removed.
    backend.Stop();
    std::filesystem::remove_all(pattern);
}
} // namespace
} // namespace backendtest
