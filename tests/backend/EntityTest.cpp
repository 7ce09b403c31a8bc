// Entities plain and versioned, conflicts with the server copy, and access lists.
#include "BackendFixture.h"

using namespace backendtest;

namespace
{
// One session takes a single entity through its whole life. The id in the create answer addresses
// each later step, so an empty one ends the test at once.
TEST_F(BackendTest, PlainEntityLivesFromCreateToDelete)
{
    const Session s = NewUser("device-p");
    Reply created =
        Call("POST", "/entities/mainData", R"({"coins":120,"club":{"name":"Wrenfield Athletic"}})", s.token);
    ASSERT_EQ(created.status, 201);
    const std::string id = created.Text("id");
    ASSERT_FALSE(id.empty());

    Reply read = Call("GET", "/entities/mainData/" + id, "", s.token);
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.Text("id"), id);
    EXPECT_EQ(read.Text("userID"), s.userId);
    EXPECT_EQ(read.Number("coins"), 120);

    // The body tries to hand the entity to another owner and rename it. The write is accepted with
    // 200, but only coins takes effect: the reread under the old id still shows the session's own
    // userId and the old id.
    Reply written =
        Call("PUT", "/entities/mainData/" + id, R"({"coins":80,"userID":"forged","id":"forged"})", s.token);
    EXPECT_EQ(written.status, 200);
    Reply reread = Call("GET", "/entities/mainData/" + id, "", s.token);
    EXPECT_EQ(reread.Number("coins"), 80);
    EXPECT_EQ(reread.Text("userID"), s.userId) << "the owner is the server's";
    EXPECT_EQ(reread.Text("id"), id);

    EXPECT_EQ(Call("DELETE", "/entities/mainData/" + id, "", s.token).status, 204);
    // A deleted entity answers 404 with code 54, and a later PUT answers 404 as well, so a write
    // never brings a deleted id back.
    Reply gone = Call("GET", "/entities/mainData/" + id, "", s.token);
    EXPECT_EQ(gone.status, 404);
    EXPECT_EQ(gone.Number("code"), 54);
    EXPECT_EQ(Call("PUT", "/entities/mainData/" + id, "{}", s.token).status, 404);
}

TEST_F(BackendTest, CreateWithAnIdThatExistsAnswersCode58)
{
    const Session s = NewUser("device-dup");
    // The client may choose the id itself. The second create with the same id is a conflict (409)
    // even though its body is identical and comes from the same owner.
    EXPECT_EQ(Call("POST", "/entities/chatLog", R"({"id":"team-1","name":"Ollerby"})", s.token).status,
              201);
    Reply twice = Call("POST", "/entities/chatLog", R"({"id":"team-1","name":"Ollerby"})", s.token);
    EXPECT_EQ(twice.status, 409);
    EXPECT_EQ(twice.Number("code"), 58);
    // An entity has to be a JSON object: a well-formed array and a text cut off in the middle are
    // both refused with 400.
    EXPECT_EQ(Call("POST", "/entities/chatLog", "[1,2]", s.token).status, 400);
    EXPECT_EQ(Call("POST", "/entities/chatLog", "{\"name\":", s.token).status, 400);
}

// Each versioned write names the version it was based on. The entity goes from version 1 to 2 with
// the one accepted PUT, and the steps after it depend on it staying at 2.
TEST_F(BackendTest, VersionedWritesConflictWithTheServerCopyAsText)
{
    const Session s = NewUser("device-occ");
    Reply created = Call("POST", "/entities-occ/trainingLog", R"({"points":5,"version":9})", s.token);
    ASSERT_EQ(created.status, 201);
    EXPECT_EQ(created.Number("version"), 1) << "a new entity starts at version 1 whatever the body says";
    const std::string path = "/entities-occ/trainingLog/" + created.Text("id");

    // With Corvane-Return-Entity set to false the answer still carries the new version, which the
    // client needs for its next write, but not the fields. The check on points expects -1 for the
    // absent field.
    Reply first =
        Call("PUT", path, R"({"points":6,"version":1})", s.token, {{"Corvane-Return-Entity", "false"}});
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.Number("version"), 2);
    EXPECT_EQ(first.Number("points"), -1) << "no entity in the answer when it is not asked for";

    // The entity is at version 2 by now, so a write based on version 1 is refused with 409 and
    // code 50 and its 7 is not stored.
    Reply stale = Call("PUT", path, R"({"points":7,"version":1})", s.token);
    ASSERT_EQ(stale.status, 409);
    EXPECT_EQ(stale.Number("code"), 50);
    // The server's copy comes as a JSON text inside the string field entity, not as a nested
    // object, so it has to be parsed a second time. It shows the accepted write: points 6 at
    // version 2.
    const std::string copyText = stale.Text("entity");
    ASSERT_FALSE(copyText.empty()) << stale.body;
    Json copy = Parse(copyText);
    EXPECT_EQ(static_cast<int>(cJSON_GetObjectItemCaseSensitive(copy.get(), "points")->valuedouble), 6);
    EXPECT_EQ(static_cast<int>(cJSON_GetObjectItemCaseSensitive(copy.get(), "version")->valuedouble), 2);

    // The same stale write with this header set to false is still a conflict, only without the
    // server's copy in the answer.
    Reply noCopy = Call("PUT", path, R"({"points":7,"version":1})", s.token,
                        {{"Corvane-Return-Collision-Entity", "false"}});
    EXPECT_EQ(noCopy.status, 409);
    EXPECT_TRUE(noCopy.Text("entity").empty());

    // Unusable versions: absent, not a number, a fraction, and two too large for a 64-bit integer,
    // one as a number and one as a string of digits. They are bad requests (400, code 52), not
    // conflicts.
    for (const char* bad :
         {R"({"points":7})", R"({"points":7,"version":"two"})", R"({"points":7,"version":1.5})",
          R"({"points":7,"version":1e300})", R"({"points":7,"version":"99999999999999999999"})"})
    {
        Reply r = Call("PUT", path, bad, s.token);
        EXPECT_EQ(r.status, 400) << bad;
        EXPECT_EQ(r.Number("code"), 52) << bad;
    }
    EXPECT_EQ(Call("GET", path, "", s.token).Number("points"), 6) << "refused writes change nothing";

    // The order matters, because the last call removes the entity. An empty version is malformed
    // (400), 1 is stale (409), and 2 is still current because the refused writes did not raise it.
    EXPECT_EQ(Call("DELETE", path + "?version=", "", s.token).status, 400);
    EXPECT_EQ(Call("DELETE", path + "?version=1", "", s.token).status, 409);
    EXPECT_EQ(Call("DELETE", path + "?version=2", "", s.token).status, 204);
}

struct AccessCase
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // characters GoogleTest accepts there.
    const char* name;
    const char* user; // owner, reader, writer, admin, stranger
    // The four numbers are the HTTP statuses expected from reading the entity, writing it,
    // replacing its access list and deleting it.
    int get;
    int put;
    int acl;
    int del;
};

class AccessLists : public BackendTest, public ::testing::WithParamInterface<AccessCase>
{
};

// The entity's list: read for the reader, rw for the writer, admin for the admin; the owner
// is in none of them.
TEST_P(AccessLists, EachRightAllowsItsOperationsAndNoMore)
{
    const AccessCase& c = GetParam();
    std::map<std::string, Session> users;
    // All five users are made for each case, because the list needs the ids of three of them
    // whichever one is under test.
    for (const char* who : {"owner", "reader", "writer", "admin", "stranger"})
    {
        users[who] = NewUser(std::string("device-") + who);
    }
    const std::string acl = R"({"read":{"user":[")" + users["reader"].userId +
                            R"("],"groups":[]},"rw":{"user":[")" + users["writer"].userId +
                            R"("],"groups":[]},"admin":{"user":[")" + users["admin"].userId +
                            R"("],"groups":[]}})";
    // A type the game does not register, so without rules of its own (the game's types have
    // theirs above the lists: their lists are changed by their creators, for one).
    Reply created = Call("POST", "/entities/note", R"({"name":"Gull Point","acl":)" + acl + "}",
                         users["owner"].token);
    ASSERT_EQ(created.status, 201) << created.body;
    const std::string path = "/entities/note/" + created.Text("id");
    const std::string token = users[c.user].token;

    Reply read = Call("GET", path, "", token);
    EXPECT_EQ(read.status, c.get);
    // This holds for refused reads too, as a 403 answer must not show the list either.
    EXPECT_EQ(read.body.find("\"acl\""), std::string::npos) << "the list itself is not part of the entity";
    // Deletion comes last, since the other calls would find nothing after it. The list is replaced
    // by the same text, so even a successful change leaves the rights as they were for the DELETE.
    EXPECT_EQ(Call("PUT", path, R"({"name":"Gull Point II"})", token).status, c.put);
    EXPECT_EQ(Call("PUT", path + "/acl", acl, token).status, c.acl);
    EXPECT_EQ(Call("DELETE", path, "", token).status, c.del);
}

// The rights build on each other: the writer may read though he is only under rw, and the admin
// may do everything though he is only under admin. An owner whom the list leaves out fares no
// better than a stranger.
const AccessCase kAccess[] = {
    {"OwnerOutsideItsList", "owner", 403, 403, 403, 403},
    {"Reader", "reader", 200, 403, 403, 403},
    {"Writer", "writer", 200, 200, 403, 403},
    {"Admin", "admin", 200, 200, 200, 204},
    {"Stranger", "stranger", 403, 403, 403, 403},
};

INSTANTIATE_TEST_SUITE_P(Rights, AccessLists, ::testing::ValuesIn(kAccess),
                         [](const ::testing::TestParamInfo<AccessCase>& info)
                         { return std::string(info.param.name); });

TEST_F(BackendTest, WithoutAListOnlyTheOwnerHasRightsAndAllOpensToEveryone)
{
    const Session owner = NewUser("device-o");
    const Session other = NewUser("device-x");
    Reply created = Call("POST", "/entities-occ/trainingLog", R"({"nick":"Saffron"})", owner.token);
    const std::string path = "/entities-occ/trainingLog/" + created.Text("id");
    EXPECT_EQ(Call("GET", path, "", owner.token).status, 200);
    EXPECT_EQ(Call("GET", path, "", other.token).status, 403);

    // The list is written against the entity's version, 1 after creation, and raises it to 2. The
    // owner names himself under admin because a list that left him out would take his own rights
    // away, and the later stale write would then get 403 instead of 409.
    Reply opened = Call("PUT", path + "/acl",
                        R"({"version":1,"read":{"user":["ALL"],"groups":[]},"admin":{"user":[")" +
                            owner.userId + R"("],"groups":[]}})",
                        owner.token);
    ASSERT_EQ(opened.status, 200) << opened.body;
    EXPECT_EQ(opened.Number("version"), 2);
    EXPECT_EQ(Call("GET", path, "", other.token).status, 200);
    // The version sent is the current one, so the 403 comes from the missing write right and not
    // from a conflict.
    EXPECT_EQ(Call("PUT", path, R"({"nick":"x","version":2})", other.token).status, 403);
    // A stale version on the list is a conflict too.
    EXPECT_EQ(Call("PUT", path + "/acl", R"({"version":1})", owner.token).status, 409);

    // ALL opens a right when it stands under groups as well as under user.
    Reply everyone =
        Call("POST", "/entities/note", R"({"acl":{"rw":{"user":[],"groups":["ALL"]}}})", owner.token);
    ASSERT_EQ(everyone.status, 201);
    EXPECT_EQ(Call("PUT", "/entities/note/" + everyone.Text("id"), R"({"line":"hello"})", other.token).status,
              200);

    // Malformed lists: a right that is a plain string instead of an object, a right with an
    // unknown name, and a user id that is a number. Each refuses the whole create with code 63.
    for (const char* bad :
         {R"({"acl":{"read":"ALL"}})", R"({"acl":{"owner":{}}})", R"({"acl":{"read":{"user":[7]}}})"})
    {
        Reply r = Call("POST", "/entities/note", bad, owner.token);
        EXPECT_EQ(r.status, 400) << bad;
        EXPECT_EQ(r.Number("code"), 63) << bad;
    }
}

TEST_F(BackendTest, PublicTypesAreReadableBeforeLoginButNotWritable)
{
    // No token is passed here. Counting is a POST but only reads, so it is open like the GET,
    // while both writes answer 401 because there is no session, not 403.
    Reply anonymous = Call("GET", "/entities/appConfig/singleton");
    EXPECT_EQ(anonymous.status, 200);
    EXPECT_EQ(Call("POST", "/entities/appConfig/count", "{}").Number("count"), 1);
    EXPECT_EQ(Call("PUT", "/entities/appConfig/singleton", R"({"minVersion":1})").status, 401);
    EXPECT_EQ(Call("POST", "/entities/appConfig", R"({"id":"other"})").status, 401);
}

TEST_F(BackendTest, DeletingSeveralRemovesOnlyWhatTheCallerAdministers)
{
    const Session a = NewUser("device-a");
    const Session b = NewUser("device-b");
    Call("POST", "/entities/mail", R"({"id":"m1"})", a.token);
    Call("POST", "/entities/mail", R"({"id":"m2"})", a.token);
    Call("POST", "/entities/mail", R"({"id":"m3"})", b.token);
    // The caller owns m1, m3 belongs to the other user and m9 was never created. The request as a
    // whole succeeds, and the last two land together in notDeleted, in the order asked, with
    // nothing to tell a foreign entity from a missing one.
    Reply r = Call("POST", "/entities/mail/delete", R"({"ids":["m1","m3","m9"]})", a.token);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(Print(cJSON_GetObjectItemCaseSensitive(r.json.get(), "deleted")), R"(["m1"])");
    EXPECT_EQ(Print(cJSON_GetObjectItemCaseSensitive(r.json.get(), "notDeleted")), R"(["m3","m9"])");
    // m2 belongs to the caller but was not named, and m3 was named but is not his, so both must
    // still be there.
    EXPECT_EQ(Call("GET", "/entities/mail/m2", "", a.token).status, 200);
    EXPECT_EQ(Call("GET", "/entities/mail/m3", "", b.token).status, 200);
}
} // namespace
