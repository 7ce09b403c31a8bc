// One reading of member names: the game takes the first member of a name in any case, so a body
// whose members differ only in case, or that spells one of the backend's own members another way,
// is refused (400, code 66) and stores nothing; answers carry the backend's members first, and
// the rules read the members as the game does.
#include "BackendFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace backendtest;

namespace
{
struct NamesCase
{
    const char* name;
    // The body of a creation and of a write of a "mainData" record the caller owns.
    const char* body;
};

const NamesCase kClashes[] = {
    {"TwoSpellingsAtTheTop", R"({"coins":1,"Coins":900})"},
    {"TwoSpellingsInANestedObject", R"({"club":{"name":"Wrenfield","NAME":"Forged"}})"},
    {"TwoSpellingsInAnObjectOfAList", R"({"players":[{"pId":"a"},{"pId":"a","PID":"b"}]})"},
    {"AnotherSpellingOfTheId", R"({"ID":"forged"})"},
    {"AnotherSpellingOfTheVersion", R"({"Version":7})"},
    {"AnotherSpellingOfTheAccessList", R"({"ACL":{"read":{"user":["ALL"]}}})"},
    {"AnotherSpellingOfTheCreatorNamingSomeoneElse", R"({"UserID":"someone-else"})"},
};

class MemberNameClash : public BackendTest, public ::testing::WithParamInterface<NamesCase>
{
};

TEST_P(MemberNameClash, IsRefusedOnCreationAndWriteAndStoresNothing)
{
    const Session s = NewUser("device-names");
    const Reply refused = Call("POST", "/entities/mainData", GetParam().body, s.token);
    EXPECT_EQ(refused.status, 400) << refused.body;
    EXPECT_EQ(refused.Number("code"), 66) << refused.body;
    EXPECT_EQ(Call("POST", "/entities/mainData/count", "{}", s.token).Number("count"), 0);

    const Reply made = Call("POST", "/entities/mainData", R"({"coins":1})", s.token);
    ASSERT_EQ(made.status, 201) << made.body;
    const std::string path = "/entities/mainData/" + made.Text("id");
    const Reply written = Call("PUT", path, GetParam().body, s.token);
    EXPECT_EQ(written.status, 400) << written.body;
    EXPECT_EQ(written.Number("code"), 66) << written.body;
    const Reply kept = Call("GET", path, "", s.token);
    EXPECT_EQ(kept.body, made.body) << "the stored record is as it was";
}

INSTANTIATE_TEST_SUITE_P(Bodies, MemberNameClash, ::testing::ValuesIn(kClashes),
                         [](const ::testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

std::vector<std::string> MemberNames(const Reply& reply)
{
    std::vector<std::string> names;
    for (const cJSON* item = reply.json != nullptr ? reply.json->child : nullptr; item != nullptr; item = item->next)
        names.push_back(item->string);
    return names;
}

TEST_F(BackendTest, AnAnswerLeadsWithTheBackendsMembersAndTakesThemBackAsTheyCame)
{
    const Session s = NewUser("device-order");
    // The game names a blackboard's player "userId": the creator, so it agrees with "userID".
    const Reply made = Call("POST", "/entities-occ/mainData", R"({"coins":1,"userId":")" + s.userId + R"("})", s.token);
    ASSERT_EQ(made.status, 201) << made.body;
    const std::vector<std::string> names = MemberNames(made);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"id", "userID", "version"}));

    // The answer written back as it came: the backend's members are taken (the version checked)
    // and never stored twice.
    const std::string path = "/entities-occ/mainData/" + made.Text("id");
    const Reply echoed = Call("PUT", path, made.body, s.token);
    EXPECT_EQ(echoed.status, 200) << echoed.body;
    EXPECT_EQ(MemberNames(echoed), names);
    EXPECT_EQ(echoed.Number("version"), 2);

    const Reply other = Call("PUT", path, R"({"version":2,"userId":"someone-else"})", s.token);
    EXPECT_EQ(other.status, 400) << "another spelling of the creator names only the creator: " << other.body;
    EXPECT_EQ(other.Number("code"), 66);
}

TEST_F(BackendTest, ABatchedBodyAndAUsersOwnPropertiesAreReadOneWayToo)
{
    const Session s = NewUser("device-batch");
    const Reply batch = Call("PUT", "/batch",
                             R"([{"method":"POST","endpoint":"/entities/mainData","body":{"a":1,"A":2}},)"
                             R"({"method":"POST","endpoint":"/entities/mainData","body":{"a":1}}])",
                             s.token);
    ASSERT_EQ(batch.status, 400) << "the batch body itself holds the clash: " << batch.body;
    EXPECT_EQ(batch.Number("code"), 66);

    const Reply user = Call("PUT", "/users/" + s.userId, R"({"custom":{"mainDataID":"a","MAINDATAID":"b"}})", s.token);
    EXPECT_EQ(user.status, 400) << user.body;
    EXPECT_EQ(user.Number("code"), 66);
}

TEST_F(BackendTest, TheRulesReadAMemberInAnyCaseAsTheGameDoes)
{
    const Session sender = NewUser("device-sender");
    const Session victim = NewUser("device-victim");
    const Session reader = NewUser("device-reader");
    // "FromUserID" is the sender the game reads: a mail in another player's name.
    const Reply forged = Call("POST", "/entities/mailInbox",
                              R"({"user_id":")" + reader.userId + R"(","FromUserID":")" + victim.userId + R"("})",
                              sender.token);
    EXPECT_EQ(forged.status, 403) << forged.body;
    EXPECT_EQ(forged.Number("code"), 45) << forged.body;
    const Reply own = Call("POST", "/entities/mailInbox",
                           R"({"user_id":")" + reader.userId + R"(","FromUserID":")" + sender.userId + R"("})",
                           sender.token);
    EXPECT_EQ(own.status, 201) << own.body;
}
} // namespace
