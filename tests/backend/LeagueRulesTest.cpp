// Who writes a league: while it fills anyone the access list lets in joins it; once it runs only
// its human members write or delete it, even under an access list open to everyone.
#include "BackendFixture.h"

namespace backendtest
{
namespace
{
std::string League(int state, const std::string& creator, const std::string& member,
                   const std::string& exited = "[false,false,true]")
{
    return R"({"state":)" + std::to_string(state) + R"(,"exited":)" + exited + R"(,"creator":")" + creator +
           R"(","players":[{"pId":")" +
           creator + R"(","dId":"md-a"},{"pId":")" + member + R"(","dId":"md-b"},{"pId":"7911","dId":""}],)" +
           R"("acl":{"rw":{"user":["ALL"],"groups":[]},"admin":{"user":["ALL"],"groups":[]}}})";
}
} // namespace

TEST_F(BackendTest, ARunningLeagueIsWrittenAndDeletedOnlyByItsHumanMembers)
{
    const Session creator = NewUser("device-lc");
    const Session member = NewUser("device-lm");
    const Session stranger = NewUser("device-ls");
    Reply filling = Call("POST", "/entities/LEAGUE", League(0, creator.userId, member.userId), creator.token);
    ASSERT_EQ(filling.status, 201) << filling.body;
    const std::string open = "/entities/LEAGUE/" + filling.Text("id");
    EXPECT_EQ(Call("PUT", open, League(0, creator.userId, member.userId), stranger.token).status, 200)
        << "a filling league takes joiners";

    Reply running = Call("POST", "/entities/LEAGUE", League(1, creator.userId, member.userId), creator.token);
    ASSERT_EQ(running.status, 201);
    const std::string path = "/entities/LEAGUE/" + running.Text("id");
    EXPECT_EQ(Call("PUT", path, League(1, creator.userId, member.userId), stranger.token).status, 403);
    EXPECT_EQ(Call("DELETE", path, "", stranger.token).status, 403);
    Reply several = Call("POST", "/entities/LEAGUE/delete", R"({"ids":[")" + running.Text("id") + R"("]})",
                         stranger.token);
    ASSERT_EQ(several.status, 200);
    EXPECT_NE(several.body.find("notDeleted\":[\""), std::string::npos) << several.body;
    EXPECT_EQ(Call("PUT", path, League(1, creator.userId, member.userId), member.token).status, 200);
    // The creator, the last one out, deletes it once the member has left.
    EXPECT_EQ(Call("DELETE", path, "", creator.token).status, 403);
    EXPECT_EQ(Call("PUT", path, League(2, creator.userId, member.userId, "[false,true,true]"), member.token).status, 200);
    EXPECT_EQ(Call("DELETE", path, "", creator.token).status, 204);
}
} // namespace backendtest
