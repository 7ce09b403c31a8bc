// Who writes a duel report: the attacked player it names (as its access list allows), never a third user,
// even when its access list is open to everyone; nobody creates a report in another's name.
#include "BackendFixture.h"

namespace backendtest
{
namespace
{
std::string Report(const std::string& local, const std::string& visitor, const std::string& rights)
{
    return R"({"localID":")" + local + R"(","visitorID":")" + visitor +
           R"(","collected":false,"duelTS":1700000000,"rewards":[[106,-12]],"acl":{)" + rights + "}}";
}
std::string AdminFor(const std::string& user)
{
    return R"("admin":{"user":[")" + user + R"("],"groups":[]})";
}
const char* const kOpen = R"("rw":{"user":["ALL"],"groups":[]},"admin":{"user":["ALL"],"groups":[]})";
} // namespace

TEST_F(BackendTest, ADuelReportIsWrittenOnlyByItsAttackerAndTheAttackedPlayer)
{
    const Session attacker = NewUser("device-da");
    const Session attacked = NewUser("device-db");
    const Session third = NewUser("device-dc");
    for (const std::string& rights : {AdminFor(attacked.userId), std::string(kOpen)})
    {
        Reply made = Call("POST", "/entities/duelReport", Report(attacker.userId, attacked.userId, rights), attacker.token);
        ASSERT_EQ(made.status, 201) << made.body;
        const std::string path = "/entities/duelReport/" + made.Text("id");
        const std::string collected = Report(attacker.userId, attacked.userId, rights);
        EXPECT_EQ(Call("PUT", path, collected, third.token).status, 403) << rights;
        EXPECT_EQ(Call("DELETE", path, "", third.token).status, 403) << rights;
        EXPECT_EQ(Call("PUT", path, collected, attacked.token).status, 200) << rights;
    }
}

TEST_F(BackendTest, NobodyCreatesADuelReportInAnotherAttackersName)
{
    const Session attacker = NewUser("device-df");
    const Session attacked = NewUser("device-dg");
    EXPECT_EQ(Call("POST", "/entities/duelReport", Report(attacked.userId, attacked.userId, AdminFor(attacked.userId)),
                   attacker.token)
                  .status,
              403);
    EXPECT_EQ(Call("POST", "/entities/duelReport", Report("", attacked.userId, kOpen), attacker.token).status, 403);
}
} // namespace backendtest
