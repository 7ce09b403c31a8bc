// The writes one player made to undo another's, each refused with 403 code 45 beside the honest
// write of the same record that still goes through: access lists rewritten, chats wiped, a chat
// room and an event record deleted, owners moved, a running league edited, records under another
// player's id, and self-credit (operator-mail copies, loan experience, prestige, ranking points,
// duel pay).
#include "BackendFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

using namespace backendtest;

namespace
{
// The open access list as a bare JSON object. It serves as the whole body of an access-list write
// and, through kOpen, as a member of new records.
const char* const kAll = R"({"read":{"user":["ALL"]},"rw":{"user":["ALL"]},"admin":{"user":["ALL"]}})";
// A member without surrounding braces, so it has to stand inside an object, after a comma when
// other members come before it. It is built from kAll at start-up, so kAll must be defined above
// it.
const std::string kOpen = std::string("\"acl\":") + kAll;

// Ana presides over an association Ben belongs to; Dan belongs to none. Each has a saved game and
// a public profile showing a popularity of 40 and 30 league points.
class ForgedWritesTest : public BackendTest
{
public:
    struct SPlayer
    {
        // The token authorises the player's calls; the userId goes into the bodies wherever a
        // record names its owner, president or sender.
        Session session;
        // Id of the player's "mainData" record. SetUp creates the "sharedProfile" and
        // "mpBlackBoard" under the same id, so this one string addresses all three.
        std::string main;
        std::string nick;
    };

    // The operator mail test needs this seed: its accepted copies name mail "99", which has to
    // exist with its gifts before a player copies it.
    std::vector<std::string> ExtraOptions() const override
    {
        return {"--seed", "internalMailOCC=" + std::string(KESTROVA_FIXTURES_DIR) + "/backend/published/operator-mails.json"};
    }

    // Builds the state in dependency order: players first, then the association that names Ana,
    // then Ben's entry. Ben is appended to "members" and not to "admins", which is what makes him
    // the plain member of the tests. Dan is left out and plays the outsider.
    void SetUp() override
    {
        BackendTest::SetUp();
        // The order fixes the indexes that Ana(), Ben() and Dan() use, so a new name belongs at
        // the end.
        for (const char* name : {"ana", "ben", "dan"})
        {
            SPlayer p;
            p.session = NewUser(std::string("device-") + name);
            p.nick = std::string("Nick-") + name;
            // This record comes first because the id in its reply becomes the id of the profile
            // and the blackboard below.
            p.main = Create(p, "mainData",
                            "{\"universe\":\"qa00\",\"nick\":\"" + p.nick +
                                "\",\"worldData\":{\"playerData\":{\"leaguePoints\":30,\"prestige\":40,\"members\":0}}}");
            // The profile repeats the figures of the saved game. The prestige test counts on them:
            // 40 for Ana and 40 for Ben give the association's limit of 80.
            Create(p, "sharedProfile",
                   "{\"id\":\"" + p.main + "\",\"nick\":\"" + p.nick + "\",\"prestige\":40,\"members\":0,\"leaguePoints\":30}");
            Create(p, "mpBlackBoard", "{\"id\":\"" + p.main + "\",\"userId\":\"" + p.session.userId + "\"," + kOpen + "}");
            m_players.push_back(p);
        }
        // Ana is the president and the sole member and admin at first. The open list goes in with
        // the creation, so the refusals in the tests have to come from rules beyond the access
        // list.
        m_assoc = Create(Ana(), "association",
                         "{\"name\":\"faro\",\"originalName\":\"Faro\",\"universe\":\"qa00\",\"open\":true,\"prestige\":40,"
                         "\"president\":\"" +
                             Ana().session.userId + "\",\"members\":[" + Pair(Ana()) + "],\"admins\":[" + Pair(Ana()) +
                             "]," + kOpen + "}");
        AskToJoin(Ben().session, Ben().main, m_assoc);
        // Ben's own request goes in before Ana's write adds him. The parsed pair is released from
        // its owner because the array takes it over and frees it with the tree.
        ASSERT_EQ(Write(Ana(), "association", m_assoc,
                        [&](cJSON* a) { cJSON_AddItemToArray(cJSON_GetObjectItem(a, "members"), Parse(Pair(Ben())).release()); }),
                  200);
    }

    // These references point into m_players, so they stay valid only while nothing is added to the
    // vector. A test that needs a further player keeps it in a local variable, as the one with Eva
    // does.
    const SPlayer& Ana() const { return m_players[0]; }
    const SPlayer& Ben() const { return m_players[1]; }
    const SPlayer& Dan() const { return m_players[2]; }

    // The form of an entry in the association's "members" and "admins": user id first, main data
    // id second.
    static std::string Pair(const SPlayer& p) { return "[\"" + p.session.userId + "\",\"" + p.main + "\"]"; }
    // A chat line as JSON text: time in seconds, nick, text, user id, main data id. The text is
    // pasted in without escaping, so it must hold no quotes or backslashes.
    static std::string Line(const SPlayer& p, const std::string& text)
    {
        return "[" + std::to_string(std::time(nullptr)) + ",\"" + p.nick + "\",\"" + text + "\",\"" + p.session.userId +
               "\",\"" + p.main + "\"]";
    }
    // Gives the record exactly one member of this name and takes ownership of the value. The old
    // one is deleted first because cJSON appends without looking for an existing name, which would
    // leave two. Deleting a missing member does nothing, so this also adds new ones. The match is
    // case-sensitive: setting "userId" leaves a "userID" in place.
    static void Set(cJSON* record, const char* key, cJSON* value)
    {
        cJSON_DeleteItemFromObjectCaseSensitive(record, key);
        cJSON_AddItemToObject(record, key, value);
    }

    // For records a test needs as its starting point. A status other than 201 is recorded as a
    // failure but does not stop the test. Creations whose refusal is expected go through Created
    // instead.
    std::string Create(const SPlayer& p, const std::string& type, const std::string& body)
    {
        Reply made = Call("POST", "/entities/" + type, body, p.session.token);
        EXPECT_EQ(made.status, 201) << type << ": " << made.body;
        return made.Text("id");
    }
    // The status of a creation, checking a refusal's code.
    int Created(const SPlayer& p, const std::string& type, const std::string& body)
    {
        return Checked(Call("POST", "/entities/" + type, body, p.session.token));
    }
    // Reads the stored entity as its creator sees it, changes it and writes it back as the player.
    int Write(const SPlayer& p, const std::string& type, const std::string& id, const std::function<void(cJSON*)>& change,
              const SPlayer* reader = nullptr)
    {
        // A fresh read precedes every write, so a refused change leaves no trace in the next
        // attempt, and members the callback does not touch go back as they were read.
        Reply read = Call("GET", "/entities/" + type + "/" + id, "", (reader != nullptr ? *reader : p).session.token);
        EXPECT_EQ(read.status, 200) << read.body;
        Json body = Parse(read.body);
        change(body.get());
        return Checked(Call("PUT", "/entities/" + type + "/" + id, Print(body.get()), p.session.token));
    }
    // The body is the bare list, sent to the record's own "acl" path, so this tests a different
    // route from a Write that changes the "acl" member.
    int Acl(const SPlayer& p, const std::string& type, const std::string& id, const std::string& acl)
    {
        return Checked(Call("PUT", "/entities/" + type + "/" + id + "/acl", acl, p.session.token));
    }
    int Delete(const SPlayer& p, const std::string& type, const std::string& id)
    {
        return Checked(Call("DELETE", "/entities/" + type + "/" + id, "", p.session.token));
    }
    // Turns a reply into its status for the caller's comparison and checks the code of a 403 on
    // the way. Other refusals, such as 400 or 409, pass through with their code unchecked, so a
    // test that cares has to look at it itself.
    static int Checked(const Reply& reply)
    {
        if (reply.status == 403)
        {
            EXPECT_EQ(reply.Number("code"), 45) << reply.body;
        }
        return reply.status;
    }

    // Filled by SetUp in the order Ana, Ben, Dan. GoogleTest makes a new fixture object for each
    // test, so it starts empty every time.
    std::vector<SPlayer> m_players;
    // Id of the association. Its chat and its ranking row are created under this same id.
    std::string m_assoc;
};

// The counterpart of kAll: the same three rights, granted to nobody.
const char* const kClosed = R"({"read":{"user":[]},"rw":{"user":[]},"admin":{"user":[]}})";

// Caller and list are varied separately. Ben is refused with the open list that Ana may set, so
// there the caller decides; Ana is refused with the closed list and accepted with the open one, so
// there the list decides.
TEST_F(ForgedWritesTest, AccessListsAreSetByTheirOfficersOrCreatorsOnly)
{
    // The association: only ever opened to all, by an officer.
    EXPECT_EQ(Acl(Dan(), "association", m_assoc, kClosed), 403);
    EXPECT_EQ(Acl(Ben(), "association", m_assoc, kAll), 403) << "a plain member";
    EXPECT_EQ(Acl(Ana(), "association", m_assoc, kClosed), 403) << "the president too keeps it open";
    EXPECT_EQ(Acl(Ana(), "association", m_assoc, kAll), 200);
    EXPECT_EQ(Call("GET", "/entities/association/" + m_assoc, "", Ana().session.token).status, 200);

    // Records no client reopens: a join request its applicant alone, the association's rows and
    // the public rooms nobody (their creator would lock the others out).
    const std::string row = Create(Ana(), "assocRankigEntityData", "{\"id\":\"" + m_assoc + "\",\"prestige\":40," + kOpen + "}");
    // Ben, a plain member, creates the event record, so that Ana can be tried on it below as an
    // officer who is not its creator.
    const std::string event =
        Create(Ben(), "assocEventData", "{\"assocID\":\"" + m_assoc + "\",\"eventDataID\":\"ev-1\",\"universe\":\"qa00\"," + kOpen + "}");
    const std::string room = Create(Ana(), "chat", "{\"universe\":\"qa00\",\"open\":true,\"messages\":[]," + kOpen + "}");
    const std::string request =
        Create(Dan(), "associationRequest", "{\"assocID\":\"" + m_assoc + "\",\"userDataID\":\"" + Dan().main + "\"," + kOpen + "}");
    // One row per record type, with the forger never being the creator. The players are held by
    // reference, so the table relies on m_players staying unchanged while it lives.
    struct
    {
        const char* type;
        std::string id;
        const SPlayer& forger;
        const SPlayer& creator;
    } records[] = {
        {"assocRankigEntityData", row, Dan(), Ana()},
        {"assocEventData", event, Ana(), Ben()},
        {"chat", room, Dan(), Ana()},
        {"associationRequest", request, Ana(), Dan()},
    };
    for (const auto& r : records)
    {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(Acl(r.forger, r.type, r.id, kClosed), 403);
        // The creator sends the open list, the mildest one there is, and is still refused for
        // three of the four types. The type is made a std::string because comparing two C strings
        // with == would compare their addresses.
        EXPECT_EQ(Acl(r.creator, r.type, r.id, kAll), std::string(r.type) == "associationRequest" ? 200 : 403);
    }
    EXPECT_EQ(Call("GET", "/entities/associationRequest/" + request, "", Ana().session.token).status, 200)
        << "the officers still read the request";
}

TEST_F(ForgedWritesTest, ThePresidentWhoLeavesStillOpensTheListsAnOutsiderNever)
{
    // Created while Ana still presides, under the association's id, so that the same string
    // addresses both records in the checks below.
    Create(Ana(), "assocChat", "{\"id\":\"" + m_assoc + "\",\"messages\":[]," + kOpen + "}");
    // Ana hands the presidency to Ben and leaves; then sets the lists as the game does.
    ASSERT_EQ(Write(Ana(), "association", m_assoc,
                    [&](cJSON* a) {
                        // President, members and admins change in one write. Afterwards Ana
                        // appears in none of them, so the 200 she gets below cannot rest on an
                        // office she still holds.
                        Set(a, "president", cJSON_CreateString(Ben().session.userId.c_str()));
                        Set(a, "members", Parse("[" + Pair(Ben()) + "]").release());
                        Set(a, "admins", Parse("[" + Pair(Ben()) + "]").release());
                    }),
              200);
    // Dan sends the same open list as Ana, to the association and to its chat. The caller is the
    // one difference between his refusals and her successes.
    EXPECT_EQ(Acl(Dan(), "association", m_assoc, kAll), 403);
    EXPECT_EQ(Acl(Ana(), "association", m_assoc, kAll), 200);
    EXPECT_EQ(Acl(Ana(), "assocChat", m_assoc, kAll), 200);
    EXPECT_EQ(Acl(Dan(), "assocChat", m_assoc, kAll), 403);
}

TEST_F(ForgedWritesTest, AChatWriteDropsNoLineOfTheOthers)
{
    const std::string room = Create(Ana(), "chat", "{\"universe\":\"qa00\",\"open\":true,\"messages\":[]," + kOpen + "}");
    Create(Ana(), "assocChat", "{\"id\":\"" + m_assoc + "\",\"messages\":[]," + kOpen + "}");
    // Appends one line to the stored messages and keeps the earlier ones, which is what separates
    // an honest chat write from a wipe.
    auto post = [&](const SPlayer& p, const char* type, const std::string& id, const std::string& line) {
        return Write(p, type, id,
                     [&](cJSON* c) { cJSON_AddItemToArray(cJSON_GetObjectItem(c, "messages"), Parse(line).release()); });
    };
    // Replaces the whole array by an empty one, so every stored line would be lost.
    auto wipe = [](cJSON* c) { Set(c, "messages", cJSON_CreateArray()); };
    // Both chats need a line before the wipes are tried: emptying an empty room would drop nothing
    // and prove nothing.
    ASSERT_EQ(post(Ana(), "chat", room, Line(Ana(), "hola")), 200);
    ASSERT_EQ(post(Ana(), "assocChat", m_assoc, Line(Ana(), "socios")), 200);

    EXPECT_EQ(Write(Dan(), "chat", room, wipe), 403) << "any player wipes the global chat";
    EXPECT_EQ(Write(Ben(), "assocChat", m_assoc, wipe), 403) << "a member wipes the association chat";
    // A line under one's own ids with another player's nick.
    std::string borrowed = Line(Dan(), "soy Ana");
    // Swaps the nick and nothing else: "Nick-dan" becomes "Nick-ana" while the user id and main
    // data id stay Dan's. The nick stands before the text in the line, so the first match is the
    // right one.
    borrowed.replace(borrowed.find(Dan().nick), Dan().nick.size(), Ana().nick);
    EXPECT_EQ(post(Dan(), "chat", room, borrowed), 403);
    // The honest lines: a member's and a player's own.
    EXPECT_EQ(post(Ben(), "assocChat", m_assoc, Line(Ben(), "hola socios")), 200);
    EXPECT_EQ(post(Dan(), "chat", room, Line(Dan(), "buenas")), 200);
    // Ben reads the global room, where "hola" occurs in Ana's line alone; his own "hola socios"
    // went to the association chat. Finding it shows that her line outlived both the refused wipe
    // and Dan's later post.
    Reply read = Call("GET", "/entities/chat/" + room, "", Ben().session.token);
    EXPECT_NE(read.body.find("hola"), std::string::npos) << read.body;
}

TEST_F(ForgedWritesTest, NobodyDeletesAPublicRoomAndOnlyOfficersAnEventRecord)
{
    const std::string room = Create(Ana(), "chat", "{\"universe\":\"qa00\",\"open\":true,\"messages\":[]," + kOpen + "}");
    EXPECT_EQ(Delete(Dan(), "chat", room), 403);
    EXPECT_EQ(Delete(Ana(), "chat", room), 403) << "its creator neither";
    // Reads the room back after both refusals, since a 403 alone would not show that the record is
    // still there.
    EXPECT_EQ(Call("GET", "/entities/chat/" + room, "", Dan().session.token).status, 200);

    const std::string event =
        Create(Ben(), "assocEventData", "{\"assocID\":\"" + m_assoc + "\",\"eventDataID\":\"ev-1\",\"universe\":\"qa00\"," + kOpen + "}");
    EXPECT_EQ(Delete(Dan(), "assocEventData", event), 403) << "an outsider";
    EXPECT_EQ(Delete(Ben(), "assocEventData", event), 403) << "a plain member, its creator";
    // The accepted deletion comes last because the two refusals before it need the record to
    // exist.
    EXPECT_EQ(Delete(Ana(), "assocEventData", event), 204);
}

TEST_F(ForgedWritesTest, AnOwnerNeverChangesHands)
{
    // A blackboard's "userId" is the backend's "userID" in another spelling: naming another player
    // than its creator, it is a clash of member names.
    EXPECT_EQ(Write(Ben(), "mpBlackBoard", Ana().main,
                    [&](cJSON* b) { Set(b, "userId", cJSON_CreateString(Ben().session.userId.c_str())); }),
              400);
    EXPECT_EQ(StartDuel(Ben().session, Ana().main), 200) << "another player writes it as the game does, keeping its owner";
    const std::string league = Create(Ana(), "LEAGUE", NewLeague(Ana().session.userId, Ana().main, kOpen));
    // Dan may write to this league, as the join below shows, so the 403 comes from the changed
    // "creator" and not from a lack of access.
    EXPECT_EQ(Write(Dan(), "LEAGUE", league, [&](cJSON* l) { Set(l, "creator", cJSON_CreateString(Dan().session.userId.c_str())); }),
              403);
    EXPECT_EQ(Write(Dan(), "LEAGUE", league,
                    [&](cJSON* l) {
                        // The new entry and the raised player count go into one write, so the
                        // stored league never shows one without the other.
                        cJSON_AddItemToArray(cJSON_GetObjectItem(l, "players"),
                                             Parse("{\"pId\":\"" + Dan().session.userId + "\",\"dId\":\"" + Dan().main +
                                                   "\",\"leaguePts\":0}")
                                                 .release());
                        Set(l, "numPlayers", cJSON_CreateNumber(2));
                    }),
              200)
        << "a waiting league takes a joiner";
}

// A running league of Ana, Ben and two bots, as the game writes it once it runs.
class RunningLeagueTest : public ForgedWritesTest
{
public:
    // The base set-up runs first because the league's players carry the ids it creates.
    void SetUp() override
    {
        ForgedWritesTest::SetUp();
        // Taken once, so that the start and all match hours are offsets from the same moment.
        const long long now = std::time(nullptr);
        Json league(cJSON_CreateObject());
        cJSON_AddStringToObject(league.get(), "id", "league-running");
        cJSON_AddNumberToObject(league.get(), "defID", 6501);
        cJSON_AddStringToObject(league.get(), "universe", "qa00");
        cJSON_AddNumberToObject(league.get(), "state", 1);
        cJSON_AddNumberToObject(league.get(), "numPlayers", 4);
        cJSON_AddNumberToObject(league.get(), "day", 0);
        cJSON_AddNumberToObject(league.get(), "start", static_cast<double>(now - 3600));
        cJSON_AddStringToObject(league.get(), "creator", Ana().session.userId.c_str());
        // The order here is the club index used everywhere else: 0 is Ana, 1 is Ben, 2 and 3 are
        // the bots. "exited" and "strikes" have one place per club, "results" and "hours" a row
        // per home club and a column per away club.
        cJSON* players = cJSON_AddArrayToObject(league.get(), "players");
        for (const SPlayer* p : {&Ana(), &Ben()})
            cJSON_AddItemToArray(players, Parse("{\"pId\":\"" + p->session.userId + "\",\"dId\":\"" + p->main +
                                                "\",\"pNc\":\"" + p->nick + "\",\"leaguePts\":30}")
                                              .release());
        for (const char* bot : {"7901", "7902"})
            cJSON_AddItemToArray(players, Parse(std::string("{\"pId\":\"") + bot + "\",\"dId\":\"\"}").release());
        // The bots count as exited from the start; Ana and Ben do not.
        cJSON_AddItemToObject(league.get(), "exited", Parse("[false,false,true,true]").release());
        cJSON* strikes = cJSON_AddArrayToObject(league.get(), "strikes");
        cJSON* results = cJSON_AddArrayToObject(league.get(), "results");
        cJSON* hours = cJSON_AddArrayToObject(league.get(), "hours");
        // Ana's home match against Ben is played (2-1); Ben's against Ana is his to play; Ana's
        // against the first bot is not due; the bots' match is due.
        const long long hour[4][4] = {{-1, now - 7200, now + 7200, -1},
                                      {now + 3600, -1, -1, -1},
                                      {-1, -1, -1, now - 7200},
                                      {-1, -1, -1, -1}};
        // Fills one strike entry, one result row and one hour row per home club. For example, the
        // cell in row 2, column 3 is the match of the two bots, due two hours ago, while row 0,
        // column 2 is Ana's match against the first bot, two hours ahead.
        for (int home = 0; home < 4; ++home)
        {
            // "lastStrike" has five places, and Strike keeps that length by dropping one entry for
            // each it adds.
            cJSON_AddItemToArray(strikes, Parse(R"({"matchsWon":0,"matchsDraw":0,"matchsLost":0,"lastStrike":[-1,-1,-1,-1,-1]})").release());
            cJSON* row = cJSON_CreateArray();
            cJSON* times = cJSON_CreateArray();
            for (int away = 0; away < 4; ++away)
            {
                // The first two figures are the home and away goals. Every result the tests write
                // has 1 in third place, while the unplayed cells hold four zeros; here just Ana's
                // home match against Ben starts as played.
                cJSON_AddItemToArray(row, Parse(home == 0 && away == 1 ? R"({"r":"2,1,1,0"})" : R"({"r":"0,0,0,0"})").release());
                cJSON_AddItemToArray(times, cJSON_CreateNumber(static_cast<double>(hour[home][away])));
            }
            cJSON_AddItemToArray(results, row);
            cJSON_AddItemToArray(hours, times);
        }
        cJSON_AddItemToObject(league.get(), "acl", Parse(kAll).release());
        // It started an hour ago: no client makes such a league now, the backend's seed does.
        Seed("LEAGUE", Print(league.get()));
        // Must equal the "id" put into the record above, as WriteLeague addresses the league by
        // it.
        m_league = "league-running";
    }

    // Changes the text of one cell in place and leaves the runs alone. A test that wants a
    // complete result follows it with a Strike call for each of the two clubs.
    static void Result(cJSON* league, int home, int away, const char* text)
    {
        cJSON* cell = cJSON_GetArrayItem(cJSON_GetArrayItem(cJSON_GetObjectItem(league, "results"), home), away);
        cJSON_SetValuestring(cJSON_GetObjectItem(cell, "r"), text);
    }
    // The club's run after one more result (2 won, 1 drawn, 0 lost).
    static void Strike(cJSON* league, int club, int outcome)
    {
        cJSON* strike = cJSON_GetArrayItem(cJSON_GetObjectItem(league, "strikes"), club);
        // Any outcome other than 2 or 1 counts as lost.
        const char* counter = outcome == 2 ? "matchsWon" : outcome == 1 ? "matchsDraw" : "matchsLost";
        cJSON_SetNumberValue(cJSON_GetObjectItem(strike, counter), cJSON_GetObjectItem(strike, counter)->valuedouble + 1);
        cJSON* last = cJSON_GetObjectItem(strike, "lastStrike");
        // The oldest outcome leaves at the front and the newest joins at the end: after a first
        // win, [-1,-1,-1,-1,-1] becomes [-1,-1,-1,-1,2].
        cJSON_DeleteItemFromArray(last, 0);
        cJSON_AddItemToArray(last, cJSON_CreateNumber(outcome));
    }
    int WriteLeague(const SPlayer& p, const std::function<void(cJSON*)>& change)
    {
        return Write(p, "LEAGUE", m_league, change);
    }

    std::string m_league;
};

// The refused writes come first and each starts from a fresh read, so the accepted one near the
// end still finds the league as SetUp seeded it.
TEST_F(RunningLeagueTest, AMemberWritesHisOwnAndTheDueResultsOnly)
{
    // Ben rewrites Ana's played result, or plays her match that is not due.
    EXPECT_EQ(WriteLeague(Ben(), [](cJSON* l) { Result(l, 0, 1, "0,3,1,0"); }), 403);
    EXPECT_EQ(WriteLeague(Ben(), [](cJSON* l) {
                  // Ana loses 0-5 to the first bot and both runs are moved to match. The write is
                  // consistent in itself, so the refusal rests on whose match it is and when it is
                  // due.
                  Result(l, 0, 2, "0,5,1,1");
                  Strike(l, 0, 0);
                  Strike(l, 2, 2);
              }),
              403);
    // Ben takes Ana out of the league, or leaves it in her name.
    EXPECT_EQ(WriteLeague(Ben(), [](cJSON* l) { cJSON_DeleteItemFromArray(cJSON_GetObjectItem(l, "players"), 0); }), 403);
    // Index 0 is Ana, so this marks her as gone. Ben's own place is index 1, which he may set at
    // the end of the test.
    EXPECT_EQ(WriteLeague(Ben(), [](cJSON* l) { Set(l, "exited", Parse("[true,false,true,true]").release()); }), 403);
    // Ben wins his own match without the runs that follow it.
    EXPECT_EQ(WriteLeague(Ben(), [](cJSON* l) { Result(l, 1, 0, "3,0,1,0"); }), 403);
    // Ben moves Ana's match hour.
    EXPECT_EQ(WriteLeague(Ben(), [](cJSON* l) {
                  // Row 0, column 2 is Ana's match two hours ahead; an hour of 0 would make it
                  // long overdue. The replacement frees the old number and hands the new one to
                  // the array.
                  cJSON* row = cJSON_GetArrayItem(cJSON_GetObjectItem(l, "hours"), 0);
                  cJSON_ReplaceItemInArray(row, 2, cJSON_CreateNumber(0));
              }),
              403);

    // His own match, with both runs moved, and the bots' due match settled: the game's writes.
    EXPECT_EQ(WriteLeague(Ben(), [](cJSON* l) {
                  // The same 3-0 that was refused above without the runs. Ben at home wins, so
                  // club 1 gets a 2 and club 0 a 0; the bots draw 1-1, so clubs 2 and 3 get a 1
                  // each. Results and runs have to arrive in one write.
                  Result(l, 1, 0, "3,0,1,0");
                  Strike(l, 1, 2);
                  Strike(l, 0, 0);
                  Result(l, 2, 3, "1,1,1,1");
                  Strike(l, 2, 1);
                  Strike(l, 3, 1);
              }),
              200);
    // Played now: nobody rewrites it; Ben leaves himself.
    EXPECT_EQ(WriteLeague(Ana(), [](cJSON* l) { Result(l, 1, 0, "0,0,1,0"); }), 403);
    EXPECT_EQ(WriteLeague(Ben(), [](cJSON* l) {
                  // Ana is then the only club not exited, and the same write moves the state from
                  // 1 to 2.
                  Set(l, "exited", Parse("[false,true,true,true]").release());
                  Set(l, "state", cJSON_CreateNumber(2));
              }),
              200);
}

TEST_F(ForgedWritesTest, ARecordWhoseIdNamesAPlayerIsHis)
{
    // Each body would be Ben's own; its id is Ana's user id.
    struct
    {
        const char* type;
        // Builds the body that the given player could send as his own, so that the id added later
        // is the one thing wrong with it.
        std::function<std::string(const SPlayer&)> body;
    } types[] = {
        {"LEAGUE", [](const SPlayer& p) { return NewLeague(p.session.userId, p.main); }},
        {"internalMail", [](const SPlayer&) { return std::string("{\"v\":1}"); }},
        {"mailInbox",
         [](const SPlayer& p) { return "{\"user_id\":\"x\",\"fromUserID\":\"" + p.session.userId + "\",\"subject\":\"hi\"}"; }},
        {"socialNotification", [](const SPlayer& p) { return "{\"senderId\":\"" + p.session.userId + "\"}"; }},
        {"associationRequest",
         [this](const SPlayer& p) { return "{\"assocID\":\"" + m_assoc + "\",\"userDataID\":\"" + p.main + "\"}"; }},
        {"favTeamData", [](const SPlayer&) { return "{\"teamId\":\"farola\",\"fans\":0," + kOpen + "}"; }},
        {"chat", [](const SPlayer&) { return std::string("{\"universe\":\"qa00\",\"messages\":[]}"); }},
        {"chatLog", [](const SPlayer& p) { return "{\"senderUserId\":\"" + p.session.userId + "\",\"message\":\"m\"}"; }},
    };
    for (const auto& t : types)
    {
        SCOPED_TRACE(t.type);
        // Takes the type's body for the player and adds the chosen id: {"v":1} becomes
        // {"v":1,"id":"..."}.
        auto withId = [&](const SPlayer& p, const std::string& id) {
            Json body = Parse(t.body(p));
            cJSON_AddStringToObject(body.get(), "id", id.c_str());
            return Print(body.get());
        };
        // Ben's attempts come before Ana's creation, while no record of this type exists under her
        // id, so the refusal is not a clash with a stored one.
        EXPECT_EQ(Created(Ben(), t.type, withId(Ben(), Ana().session.userId)), 403);
        EXPECT_EQ(Created(Ben(), t.type, withId(Ben(), Ana().main)), 403) << "nor under her main data";
        EXPECT_EQ(Created(Ana(), t.type, withId(Ana(), Ana().session.userId)), 201) << "hers to use";
    }
}

TEST_F(ForgedWritesTest, AnOperatorMailIsCopiedOnceWithItsOwnGifts)
{
    // The gifts are one string, in the tests an item number and an amount such as "5001,9". Mail
    // and gifts are parameters so that each can be wrong separately.
    auto copy = [](const SPlayer& p, const char* mail, const char* gifts) {
        return "{\"user_id\":\"" + p.session.userId + "\",\"fromUserID\":\"\",\"internalMailId\":\"" + mail +
               "\",\"gifts\":\"" + gifts + "\",\"subject\":\"Welcome\"}";
    };
    EXPECT_EQ(Created(Ben(), "mailInbox", copy(Ben(), "12345", "5002,100000")), 403) << "no such operator mail";
    EXPECT_EQ(Created(Ben(), "mailInbox", copy(Ben(), "99", "5001,100000")), 403) << "a gift it does not give";
    // Sent directly because Created returns just the status, and the writes below need the new
    // record's id.
    Reply honest = Call("POST", "/entities/mailInbox", copy(Ben(), "99", "5001,9"), Ben().session.token);
    ASSERT_EQ(honest.status, 201) << honest.body;
    // The body is identical to the accepted one. Since Ana's copy of the same mail passes next,
    // the limit is per reader and not per mail.
    EXPECT_EQ(Created(Ben(), "mailInbox", copy(Ben(), "99", "5001,9")), 403) << "a second copy";
    EXPECT_EQ(Created(Ana(), "mailInbox", copy(Ana(), "99", "5001,9")), 201) << "another reader's copy";
    // Reading and claiming it keeps its gifts.
    EXPECT_EQ(Write(Ben(), "mailInbox", honest.Text("id"), [](cJSON* m) { Set(m, "gifts", cJSON_CreateString("5001,900")); }),
              403);
    // The claim alters a flag and sends the gifts back as they were stored, unlike the refused
    // write before it.
    EXPECT_EQ(Write(Ben(), "mailInbox", honest.Text("id"), [](cJSON* m) { Set(m, "claimed", cJSON_CreateTrue()); }), 200);
}

TEST_F(ForgedWritesTest, ALoanPaysTheExperienceOfItsRules)
{
    const std::string loan =
        Create(Ana(), "transferCard", "{\"assocID\":\"" + m_assoc + "\",\"ownerUserID\":\"" + Ana().session.userId +
                                          "\",\"slot\":0,\"reserveTS\":0,\"card\":{\"defID\":3004}," + kOpen + "}");
    // Ben reserves the card, half an hour ahead, before he finishes the loan; the later writes
    // build on this state, so a failure here ends the test.
    ASSERT_EQ(Write(Ben(), "transferCard", loan,
                    [&](cJSON* r) {
                        Set(r, "reserveUserID", cJSON_CreateString(Ben().session.userId.c_str()));
                        Set(r, "reserveTS", cJSON_CreateNumber(static_cast<double>(std::time(nullptr) + 1800)));
                    }),
              200);
    // Returns the change that names Ben as hirer and sets the experience. The value is captured by
    // copy because the returned function outlives the parameter xp.
    auto finish = [&](double xp) {
        return [&, xp](cJSON* r) {
            Set(r, "hirerUserID", cJSON_CreateString(Ben().session.userId.c_str()));
            Set(r, "hirerUserDataID", cJSON_CreateString(Ben().main.c_str()));
            Set(r, "XP", cJSON_CreateNumber(xp));
        };
    };
    // Refusals on both sides, 1e12 far above and 3 below the minimum, leave the loan unfinished,
    // so the same finish with 25 can still go through.
    EXPECT_EQ(Write(Ben(), "transferCard", loan, finish(1e12)), 403);
    EXPECT_EQ(Write(Ben(), "transferCard", loan, finish(3)), 403) << "a finish pays at least 10";
    EXPECT_EQ(Write(Ben(), "transferCard", loan, finish(25)), 200);
}

TEST_F(ForgedWritesTest, PrestigeAndRankingPointsFollowWhatThePlayersShow)
{
    // Ana and Ben show 40 each: the association's prestige is at most 80.
    EXPECT_EQ(Write(Ben(), "association", m_assoc, [](cJSON* a) { Set(a, "prestige", cJSON_CreateNumber(1e12)); }), 403);
    // Exactly 40 + 40 is accepted, so the limit is inclusive. Ben is a plain member, which shows
    // that this write needs no office.
    EXPECT_EQ(Write(Ben(), "association", m_assoc, [](cJSON* a) { Set(a, "prestige", cJSON_CreateNumber(80)); }), 200);
    const std::string row = Create(Ben(), "assocRankigEntityData", "{\"id\":\"" + m_assoc + "\",\"prestige\":80," + kOpen + "}");
    EXPECT_EQ(Write(Ben(), "assocRankigEntityData", row, [](cJSON* r) { Set(r, "prestige", cJSON_CreateNumber(1e12)); }), 403);

    // A ranking entry shows what the player's saved game shows.
    const std::string inflated = "{\"id\":\"" + Dan().main + "\",\"universe\":\"qa00\",\"leaguePoints\":1000000000}";
    // The saved game holds 30 league points. The refusal leaves the id free for the honest entry
    // below.
    EXPECT_EQ(Created(Dan(), "rankingEntity", inflated), 403);
    // "leaguePoints" repeats the saved game's member of the same name, while "popularityPoints"
    // has to match its "prestige" of 40.
    const std::string entry = "{\"id\":\"" + Dan().main + "\",\"universe\":\"qa00\",\"leaguePoints\":30,\"popularityPoints\":40}";
    EXPECT_EQ(Created(Dan(), "rankingEntity", entry), 201);
    EXPECT_EQ(Write(Dan(), "rankingEntity", Dan().main, [](cJSON* e) { Set(e, "popularityPoints", cJSON_CreateNumber(1e9)); }),
              403);
}

TEST_F(ForgedWritesTest, ADuelReportPaysUnderTheGamesCapAndItsRivalOnlyCollectsIt)
{
    // The rewards are pasted in as JSON text, a list of item and amount pairs. The access list
    // names Ben, who did not create the report but has to mark it as collected later.
    auto report = [&](const char* rewards) {
        return "{\"localID\":\"" + Ana().session.userId + "\",\"localDataID\":\"" + Ana().main + "\",\"visitorID\":\"" + Ben().session.userId +
               "\",\"collected\":false,\"localResult\":0,\"visitorResult\":2,\"rewards\":" + rewards +
               ",\"acl\":{\"admin\":{\"user\":[\"" + Ben().session.userId + "\"]}}}";
    };
    // The duel has to be started before it is reported, so a failure here ends the test.
    ASSERT_EQ(StartDuel(Ana().session, Ben().main), 200);
    EXPECT_EQ(Created(Ana(), "duelReport", report("[[100,1000000000]]")), 403);
    EXPECT_EQ(Created(Ana(), "duelReport", report("[[5002,10]]")), 403) << "an item the collection never pays";
    // Ben lost none of it: he won the duel, and gains within the stakes (1 each at a prestige of 40).
    const std::string id = Create(Ana(), "duelReport", report("[[100,1500],[106,1]]"));
    // Once the report is stored, its rival cannot raise the rewards: item 100 stays at 1500.
    EXPECT_EQ(Write(Ben(), "duelReport", id, [](cJSON* r) { Set(r, "rewards", Parse("[[100,1000000000]]").release()); }), 403);
    // The flag goes from false to true once. The step back is tried afterwards because it would
    // open the same rewards to a second collection.
    EXPECT_EQ(Write(Ben(), "duelReport", id, [](cJSON* r) { Set(r, "collected", cJSON_CreateTrue()); }), 200);
    EXPECT_EQ(Write(Ben(), "duelReport", id, [](cJSON* r) { Set(r, "collected", cJSON_CreateFalse()); }), 403)
        << "collected twice";
}

TEST_F(ForgedWritesTest, APublicProfileTakesNoNickOrSponsorCodeOfAnother)
{
    // A fourth player whose guest nick or code another already holds.
    SPlayer eva;
    // Eva stays out of m_players and gets no profile from SetUp, so creating her profile is itself
    // the step under test.
    eva.session = NewUser("device-eva");
    eva.main = Create(eva, "mainData", "{\"universe\":\"qa00\"}");
    // SetUp gives nobody a sponsor code, so Ana needs one stored before Eva can clash with it.
    ASSERT_EQ(Write(Ana(), "sharedProfile", Ana().main, [](cJSON* p) { Set(p, "sCode", cJSON_CreateString("AB12C")); }),
              200);
    // Each body has a single clash: the first takes Ana's nick with a free code, the second her
    // code with a free nick. Both rules are thus tested apart.
    for (const std::string& body : {"{\"id\":\"" + eva.main + "\",\"nick\":\"" + Ana().nick + "\",\"sCode\":\"EVA01\"}",
                                    "{\"id\":\"" + eva.main + "\",\"nick\":\"Nick-eva\",\"sCode\":\"AB12C\"}"})
    {
        Reply taken = Call("POST", "/entities/sharedProfile", body, eva.session.token);
        EXPECT_EQ(taken.status, 409) << body << " " << taken.body;
        // Checked by hand, as Checked looks at the code of a 403 and this refusal is a 409.
        EXPECT_EQ(taken.Number("code"), 59);
    }
    // The nick and code here each stood in one of the refused bodies, so this also shows that a
    // refused creation reserves neither.
    EXPECT_EQ(Created(eva, "sharedProfile", "{\"id\":\"" + eva.main + "\",\"nick\":\"Nick-eva\",\"sCode\":\"EVA01\"}"), 201);
    // Changing to a taken one is refused too; keeping one's own goes through.
    Reply renamed = Call("PUT", "/entities/sharedProfile/" + eva.main,
                         "{\"nick\":\"" + Ben().nick + "\",\"sCode\":\"EVA01\"}", eva.session.token);
    EXPECT_EQ(renamed.status, 409);
    // Write sends the whole stored profile back, nick and code included, so Eva's own values must
    // not count as taken by her own record.
    EXPECT_EQ(Write(eva, "sharedProfile", eva.main, [](cJSON* p) { Set(p, "prestige", cJSON_CreateNumber(5)); }), 200);
}
} // namespace
