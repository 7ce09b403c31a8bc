// The universe's occupancy: "updatedAt" in a query is when the backend last wrote the record,
// so the game's count of a universe's active players counts the saved games written within the
// window; and the universe list, the backend's own, takes from a client only that recount, of
// his own universe, with the backend's count. Every other write of it answers 403 code 45.
#include "BackendFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

using namespace backendtest;

namespace
{
const char* const kOpen = R"("acl":{"read":{"user":["ALL"]},"admin":{"user":["ALL"]}})";
const long long kWindow = 1296000; // "activeUserTimeInSeconds" of the sample configuration

// Ana and Ben play in "spanish00", Dan in "english00"; Eva's saved game in "spanish00" is her
// own to read. Ben saved his game 20 days ago, Dan 2 hours ago.
class UniverseRecountTest : public BackendTest
{
public:
    struct SPlayer
    {
        Session session;
        std::string main;
    };

    void SetUp() override
    {
        BackendTest::SetUp();
        m_ana = Player("ana", "spanish00", true);
        m_ben = Player("ben", "spanish00", true);
        m_dan = Player("dan", "english00", true);
        m_eva = Player("eva", "spanish00", false);
        Age(m_ben.main, 20 * 86400);
        Age(m_dan.main, 2 * 3600);
    }

    SPlayer Player(const std::string& device, const std::string& universe, bool open)
    {
        SPlayer p;
        p.session = NewUser("device-" + device);
        Reply made = Call("POST", "/entities/mainData",
                          "{\"universe\":\"" + universe + "\",\"nick\":\"" + device + "\"" +
                              (open ? std::string(",") + kOpen : std::string()) + "}",
                          p.session.token);
        EXPECT_EQ(made.status, 201) << made.body;
        p.main = made.Text("id");
        return p;
    }

    // Dates the record's last write back by the seconds, as if nobody had written it since.
    void Age(const std::string& id, long long seconds)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_dbPath.c_str(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE entities SET updated_at = updated_at - ? WHERE id = ?", -1, &stmt,
                                     nullptr),
                  SQLITE_OK);
        sqlite3_bind_int64(stmt, 1, seconds * 1000);
        sqlite3_bind_text(stmt, 2, id.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    // The game's count query (CServersConfig::BuildActiveUsersQuery) for the universe.
    long long Active(const SPlayer& p, const std::string& universe)
    {
        const long long since = (static_cast<long long>(std::time(nullptr)) - kWindow) * 1000;
        Reply counted = Call("POST", "/entities/mainData/count",
                             "{\"universe\":\"" + universe + "\",\"updatedAt\":{$gt:" + std::to_string(since) + "}}",
                             p.session.token);
        EXPECT_EQ(counted.status, 200) << counted.body;
        return counted.Number("count");
    }

    static cJSON* Entry(cJSON* list, const char* universe)
    {
        cJSON* entry = nullptr;
        cJSON_ArrayForEach(entry, cJSON_GetObjectItem(list, "servers"))
        {
            if (std::string(cJSON_GetObjectItem(entry, "id")->valuestring) == universe)
                return entry;
        }
        return nullptr;
    }
    static void SetNumber(cJSON* object, const char* key, double value)
    {
        cJSON_DeleteItemFromObjectCaseSensitive(object, key);
        cJSON_AddNumberToObject(object, key, value);
    }
    // The recount as the game writes it (CServersConfig::_OnReloadedCB): the list as stored, the
    // universe's count and the time set; then the change, and the write as the player.
    Reply Recount(const SPlayer& p, const char* universe, long long users,
                  const std::function<void(cJSON*)>& change = nullptr)
    {
        Reply read = Call("GET", "/entities/serversConfig/singleton", "", p.session.token);
        EXPECT_EQ(read.status, 200) << read.body;
        Json list = Parse(read.body);
        cJSON* entry = Entry(list.get(), universe);
        EXPECT_NE(entry, nullptr) << universe;
        SetNumber(entry, "activeUsers", static_cast<double>(users));
        SetNumber(entry, "updatedAt", static_cast<double>(std::time(nullptr)));
        if (change)
            change(list.get());
        return Call("PUT", "/entities/serversConfig/singleton", Print(list.get()), p.session.token);
    }

    SPlayer m_ana, m_ben, m_dan, m_eva;
};

TEST_F(UniverseRecountTest, TheCountHoldsTheSavedGamesWrittenWithinTheWindow)
{
    EXPECT_EQ(Active(m_ana, "spanish00"), 1) << "Ana's own; Ben's is too old, Eva's not hers to read";
    EXPECT_EQ(Active(m_eva, "spanish00"), 2) << "Ana's and Eva's own";
    EXPECT_EQ(Active(m_ana, "english00"), 1);
    // Ben plays again: the write is the record's new time.
    Reply ben = Call("GET", "/entities/mainData/" + m_ben.main, "", m_ben.session.token);
    ASSERT_EQ(Call("PUT", "/entities/mainData/" + m_ben.main, ben.body, m_ben.session.token).status, 200);
    EXPECT_EQ(Active(m_ana, "spanish00"), 2);
    // A body's own "updatedAt" is not the record's.
    Reply forged = Call("PUT", "/entities/mainData/" + m_dan.main,
                        "{\"universe\":\"english00\",\"updatedAt\":1}", m_dan.session.token);
    ASSERT_EQ(forged.status, 200) << forged.body;
    EXPECT_EQ(Active(m_ana, "english00"), 1);
    EXPECT_EQ(Call("POST", "/entities/mainData/count", "{\"updatedAt\":{$gt:5}}", m_ana.session.token).Number("count"), 3)
        << "every record Ana reads was written after 5 ms, whatever its body says";
}

TEST_F(UniverseRecountTest, AClientRecountsItsOwnUniverseWithTheBackendsCount)
{
    Reply honest = Recount(m_ana, "spanish00", Active(m_ana, "spanish00"));
    ASSERT_EQ(honest.status, 200) << honest.body;
    Reply read = Call("GET", "/entities/serversConfig/singleton", "", m_dan.session.token);
    Json list = Parse(read.body);
    EXPECT_EQ(cJSON_GetObjectItem(Entry(list.get(), "spanish00"), "activeUsers")->valueint, 1);
    EXPECT_EQ(read.Text("userID"), "") << "still the backend's";
    // Dan's universe, by Dan.
    EXPECT_EQ(Recount(m_dan, "english00", 1).status, 200);
}

TEST_F(UniverseRecountTest, AnyOtherWriteOfTheListIsRefused)
{
    struct SForged
    {
        const char* name;
        SPlayer* player;
        const char* universe;
        long long users;
        std::function<void(cJSON*)> change;
    };
    const auto number = [](const char* universe, const char* key, double value) {
        return [=](cJSON* list) { SetNumber(Entry(list, universe), key, value); };
    };
    const SForged forged[] = {
        {"AnotherUniverse", &m_ana, "english00", 1, nullptr},
        {"AFullUniverse", &m_ana, "spanish00", 35000, nullptr},
        {"BensOldGameCounted", &m_ana, "spanish00", 2, nullptr},
        {"FewerThanCounted", &m_dan, "english00", 0, nullptr},
        {"AnotherMemberOfTheEntry", &m_ana, "spanish00", 1, number("spanish00", "priority", 9)},
        {"TwoEntries", &m_ana, "spanish00", 1, number("international00", "activeUsers", 7)},
        {"AnHourAgo", &m_ana, "spanish00", 1,
         number("spanish00", "updatedAt", static_cast<double>(std::time(nullptr) - 3600))},
        {"ACountAsText", &m_ana, "spanish00", 1,
         [](cJSON* list) {
             cJSON_DeleteItemFromObject(Entry(list, "spanish00"), "activeUsers");
             cJSON_AddStringToObject(Entry(list, "spanish00"), "activeUsers", "1");
         }},
        {"AnEntryLess", &m_ana, "spanish00", 1,
         [](cJSON* list) { cJSON_DeleteItemFromArray(cJSON_GetObjectItem(list, "servers"), 3); }},
        {"AMemberOfTheList", &m_ana, "spanish00", 1, [](cJSON* list) { cJSON_AddTrueToObject(list, "closed"); }},
    };
    // Dan's saved game, two hours old, is in any count of his universe.
    ASSERT_EQ(Active(m_dan, "english00"), 1);
    for (const SForged& f : forged)
    {
        Reply refused = Recount(*f.player, f.universe, f.users, f.change);
        EXPECT_EQ(refused.status, 403) << f.name << ": " << refused.body;
        EXPECT_EQ(refused.Number("code"), 45) << f.name;
    }
    // Created, deleted or re-listed by nobody; the application configuration is not written.
    EXPECT_EQ(Call("POST", "/entities/serversConfig", "{\"servers\":[]}", m_ana.session.token).status, 403);
    EXPECT_EQ(Call("DELETE", "/entities/serversConfig/singleton", "", m_ana.session.token).status, 403);
    EXPECT_EQ(Call("PUT", "/entities/serversConfig/singleton/acl", R"({"read":{"user":["ALL"]}})", m_ana.session.token)
                  .status,
              403);
    Reply config = Call("GET", "/entities/appConfig/singleton", "", m_ana.session.token);
    EXPECT_EQ(Call("PUT", "/entities/appConfig/singleton", config.body, m_ana.session.token).status, 403);
}
} // namespace
