// The record tables are the rules: for every type the game registers and every field its table
// names (and one it does not), a second player's change is refused unless the table opens that
// field to him, and then the honest change it opens goes through while a forged one is refused;
// the owner changes what his column leaves free. The cases come from the backend's own tables
// (backend::RecordTables()), so a field or a type added there without a case here fails; every
// record of the world below carries an access list open to all, so the table is what refuses.
// docs/backend.md prints the same tables.
#include "BackendFixture.h"

#include "RecordPolicies.h"
#include "RecordTable.h"

#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace backendtest
{
namespace
{
// Only the "acl" member, without the brace that closes the record. Callers put it last, after a
// comma, and add the closing brace themselves.
const std::string kOpen = R"("acl":{"read":{"user":["ALL"]},"rw":{"user":["ALL"]},"admin":{"user":["ALL"]}})";
const std::string kPublished = std::string(KESTROVA_FIXTURES_DIR) + "/backend/published/";
// The member no table names.
const char* const kUnnamed = "zzUnnamed";

// Seconds since the epoch as text, ready to be spliced into JSON; a negative offset lies in the
// past. Where a field holds milliseconds, the callers append "000".
std::string Now(long long offset = 0)
{
    return std::to_string(static_cast<long long>(std::time(nullptr)) + offset);
}

// Ana presides over "Farola FC", Ben is its officer, Cid a plain member and Dan has asked to
// join; each has a saved game and a public profile showing a prestige of 1000 and 30 league
// points, and a blackboard. Ana owns one record of every type a player makes; Ben, the second
// player, stands to each as the game has him stand (an officer of her association, a member of
// her league, the attacker of the duel reported to her, a fan of her team).
class RecordTableTest : public BackendTest
{
public:
    // The two ids are different things: the session carries the user's id, while "game" is the id
    // of his mainData record. The profile, the blackboard and several other records reuse the
    // game's id as their own.
    struct SPlayer
    {
        Session session;
        std::string game;
        std::string nick;
    };
    // A record of the world: its id, and who owns it (null: nobody).
    struct SRecord
    {
        std::string id;
        const SPlayer* owner = nullptr;
    };

    using BackendTest::Call;
    using BackendTest::StartDuel;

    // Three types get their record from a file at the start of the backend. The ids inside those
    // files must agree with the ones SetUp registers for the same types.
    std::vector<std::string> ExtraOptions() const override
    {
        return {"--seed", "internalMailOCC=" + kPublished + "operator-mails.json", "--seed", "offer=" + kPublished + "offer.json",
                "--seed", "gameEvent=" + kPublished + "game-event.json"};
    }

    // Builds the world in order of dependence. The saved game comes first, as its id goes into the
    // other records; the association comes before the chats and the table that quote m_assoc.
    // Every type ends up in m_records, where the parameterised test looks it up.
    void SetUp() override
    {
        BackendTest::SetUp();
        for (SPlayer* p : {&m_ana, &m_ben, &m_cid, &m_dan})
        {
            p->session = NewUser("device-table-" + std::to_string(m_users));
            // Set before the first Make, because the bodies below quote the nick.
            p->nick = "Nick-" + std::to_string(m_users);
            p->game = Make(*p, "mainData",
                           R"({"universe":"qa00","nick":")" + p->nick +
                               R"(","worldData":{"playerData":{"prestige":1000,"members":0,"leaguePoints":30}},)" + kOpen + "}");
            // Repeats the id, nick, prestige and league points of the saved game, so the profile
            // and the game agree from the start.
            Make(*p, "sharedProfile",
                 R"({"id":")" + p->game + R"(","universe":"qa00","nick":")" + p->nick +
                     R"(","prestige":1000,"members":0,"leaguePoints":30,"leagueDefID":6501,)" + kOpen + "}");
            // The start values are what the later cases step from: with "sponsorInv" at 1, a
            // change to 2 is one step and passes, while 9 is refused.
            Make(*p, "mpBlackBoard",
                 R"({"id":")" + p->game + R"(","userId":")" + p->session.userId +
                     R"(","universe":"qa00","association":"","assocName":"","dayReports":0,"activeShield":0,"sponsorInv":1,"leagueId":"","leagueDate":0,)" +
                     kOpen + "}");
        }
        Own("mainData", m_ana.game, &m_ana);
        Own("sharedProfile", m_ana.game, &m_ana);
        Own("mpBlackBoard", m_ana.game, &m_ana);
        Own("sharedTeam", Make(m_ana, "sharedTeam", R"({"id":")" + m_ana.game + R"(","teamName":"Farola",)" + kOpen + "}"), &m_ana);
        Own("rankingEntity",
            Make(m_ana, "rankingEntity",
                 R"({"id":")" + m_ana.game + R"(","universe":"qa00","leaguePoints":30,"popularityPoints":1000,)" + kOpen + "}"),
            &m_ana);
        MakeAssociation();
        MakeChats();
        MakeMails();
        MakeEvents();
        // Ben attacks Ana: the report of it is hers.
        EXPECT_EQ(StartDuel(m_ben.session, m_ana.game), 200);
        Own("duelReport",
            Make(m_ben, "duelReport",
                 R"({"localID":")" + m_ben.session.userId + R"(","localDataID":")" + m_ben.game + R"(","visitorID":")" +
                     m_ana.session.userId + R"(","localResult":0,"visitorResult":2,"duelTS":)" + Now() +
                     R"(,"collected":false,"revenged":false,"localNick":")" + m_ben.nick + R"(","rewards":[[100,300],[106,3]],)" +
                     kOpen + "}"),
            &m_ana);
        // Starts at 0 fans, so the honest case can count one in and the forged one jumps to 120.
        // It has no owner here, which leaves out the second half of the parameterised test.
        Own("favTeamData",
            Make(m_ana, "favTeamData", R"({"teamId":"farolafc","fans":0,"profile":{"teamName":"Farola FC"},)" + kOpen + "}"),
            nullptr);
        Own("internalMail", Make(m_ana, "internalMail", R"({"v":1,)" + kOpen + "}"), &m_ana);
        // The row shows the same 30 points as Ana's rankingEntity. The cases move it to 20, which
        // passes, and to 9999, which is refused.
        Own("ranking",
            Make(m_ana, "ranking",
                 R"({"universe":"qa00","param":"leaguePoints","update":0,"rankingEntities":[{"id":")" + m_ana.game +
                     R"(","leaguePoints":30}],"rankingDatas":[{"id":")" + m_ana.game + R"(","nick":")" + m_ana.nick + R"("}],)" +
                     kOpen + "}"),
            nullptr);
        // The row repeats the association's prestige of 40 and its display name, not the
        // lower-case "name" the association record holds.
        Own("rankingAssociation",
            Make(m_ana, "rankingAssociation",
                 R"({"universe":"qa00","update":0,"rankingEntities":[{"id":")" + m_assoc + R"(","prestige":40,"name":"Farola FC"}],)" +
                     kOpen + "}"),
            nullptr);
        MakeLeague();
        // Nothing is posted for these two: the test only notes the id under which the backend
        // already has them.
        for (const char* type : {"appConfig", "serversConfig"})
            Own(type, "singleton", nullptr);
        Own("internalMailOCC", "mails-qa00", nullptr);
        Own("offer", "offer-qa-1", nullptr);
        Own("gameEvent", "event-qa-1", nullptr);
    }

    // Posts a record as the given player and returns its id. A failure is reported but does not
    // stop the set-up, so the first message about a type is the one to read when many follow.
    std::string Make(const SPlayer& p, const std::string& type, const std::string& body)
    {
        const Reply made = Call("POST", "/entities/" + type, body, p.session.token);
        EXPECT_EQ(made.status, 201) << type << ": " << made.body;
        return made.Text("id");
    }
    // Holds one record for each type; a second call for the same type replaces the first. A null
    // owner means that the parameterised test skips the owner's half.
    void Own(const std::string& type, const std::string& id, const SPlayer* owner) { m_records[type] = {id, owner}; }
    // The form in which an association lists a member or an admin: the user's id, then his game's
    // id.
    static std::string Pair(const SPlayer& p) { return R"([")" + p.session.userId + R"(",")" + p.game + R"("])"; }
    // One chat message in stored form: time, nick, text, user id and game id. The time is taken at
    // the call, so a line is always as fresh as the write that carries it.
    std::string Line(const SPlayer& p, const std::string& text) const
    {
        return "[" + Now() + R"(,")" + p.nick + R"(",")" + text + R"(",")" + p.session.userId + R"(",")" + p.game + R"("])";
    }

    // Members enter in two steps. Ana founds the association alone, Ben and Cid ask to join, and
    // then her write takes them in. Dan asks last and stays outside, so that an officer still has
    // a request to accept in the cases.
    void MakeAssociation()
    {
        m_assoc = Make(m_ana, "association",
                       R"({"name":"farola fc","originalName":"Farola FC","universe":"qa00","open":true,"prestige":40,"rankingPos":-1,)"
                       R"("prestigeUpdateTS":)" +
                           Now() + R"(,"randomIndex":3,"motto":"","shield":[],"president":")" + m_ana.session.userId +
                           R"(","members":[)" + Pair(m_ana) + R"(],"admins":[)" + Pair(m_ana) + "]," + kOpen + "}");
        for (const SPlayer* p : {&m_ben, &m_cid})
            AskToJoin(p->session, p->game, m_assoc);
        // One write sets both lists, as Ben has to be a member as well as an admin. Cid stays out
        // of the admins, which leaves his promotion to a later case.
        EXPECT_EQ(Write(m_ana, "association", m_assoc,
                        [&](cJSON* a) {
                            Set(a, "members", "[" + Pair(m_ana) + "," + Pair(m_ben) + "," + Pair(m_cid) + "]");
                            Set(a, "admins", "[" + Pair(m_ana) + "," + Pair(m_ben) + "]");
                        }),
                  200);
        AskToJoin(m_dan.session, m_dan.game, m_assoc);
        Own("association", m_assoc, &m_ana);
        // The join helper is used without its result, so the request's id is looked up by the game
        // it was made for. Dan is the sender as well as the registered owner.
        const Reply request = Call("POST", "/entities/associationRequest/query", R"({"userDataID":")" + m_dan.game + R"("})",
                                   m_dan.session.token);
        Own("associationRequest", Text(cJSON_GetArrayItem(request.json.get(), 0), "id"), &m_dan);
        // Takes the association's own id and repeats its prestige of 40. The case that lowers it
        // to 30 passes and the one with a thousand million is refused.
        Own("assocRankigEntityData",
            Make(m_ana, "assocRankigEntityData",
                 R"({"id":")" + m_assoc + R"(","universe":"qa00","name":"Farola FC","prestige":40,"shield":[],)" + kOpen + "}"),
            nullptr);
        // The loan the parameterised test works on. It starts free, with no reservation, no hirer
        // and no experience, and takes slot 1; the separate loan test counts its slots from 2.
        Own("transferCard",
            Make(m_ana, "transferCard",
                 R"({"assocID":")" + m_assoc + R"(","ownerUserID":")" + m_ana.session.userId +
                     R"(","slot":1,"reserveTS":0,"random":0,"card":{"defID":3004},"profile":{"teamName":"Farola"},)" + kOpen + "}"),
            &m_ana);
        // The total of 3 equals Ana's entry, the only one. Ben has none yet, so his honest case
        // can add one.
        Own("assocEventData",
            Make(m_ana, "assocEventData",
                 R"({"eventDataID":"ev-a","universe":"qa00","assocID":")" + m_assoc +
                     R"(","assocName":"Farola FC","badge":[],"totalAmount":3,"members":[[")" + m_ana.session.userId + R"(",3]],)" +
                     kOpen + "}"),
            nullptr);
    }

    void MakeChats()
    {
        Own("chat",
            Make(m_ana, "chat",
                 R"({"universe":"qa00","open":true,"numUsers":1,"lastRefreshedTS":0,"users":[],"messages":[)" +
                     Line(m_ana, "hola") + "]," + kOpen + "}"),
            nullptr);
        // The association's chat is stored under the association's id, so it needs MakeAssociation
        // to have run.
        Own("assocChat",
            Make(m_ana, "assocChat",
                 R"({"id":")" + m_assoc + R"(","lastRefreshedTS":0,"members":[],"messages":[)" + Line(m_ana, "socios") + "]," +
                     kOpen + "}"),
            nullptr);
        // The pair is put in a fixed order, the greater id as the first user, so the same two
        // players give the same record whoever starts the chat. The ids are compared as texts:
        // "b2" would come before "a9".
        const std::string user1 = std::max(m_ana.game, m_ben.game), user2 = std::min(m_ana.game, m_ben.game);
        Own("privateChat",
            Make(m_ana, "privateChat",
                 R"({"universe":"qa00","user1MaindataID":")" + user1 + R"(","user2MaindataID":")" + user2 + R"(","messages":[)" +
                     Line(m_ana, "hola Ben") + "]," + kOpen + "}"),
            nullptr);
        Own("chatLog",
            Make(m_ana, "chatLog", R"({"senderUserId":")" + m_ana.session.userId + R"(","message":"hola","universe":"qa00",)" + kOpen + "}"),
            &m_ana);
    }

    // Ben writes both records and Ana receives them. They are registered as hers, so the owner's
    // half of the test runs as the receiver and not as the sender.
    void MakeMails()
    {
        Own("mailInbox",
            Make(m_ben, "mailInbox",
                 R"({"user_id":")" + m_ana.session.userId + R"(","fromUserID":")" + m_ben.session.userId +
                     R"(","fromUserDataID":")" + m_ben.game + R"(","from":")" + m_ben.nick +
                     R"(","subject":"hola","text":"hola","gifts":"","read":false,"claimed":false,)" + kOpen + "}"),
            &m_ana);
        Own("socialNotification",
            Make(m_ben, "socialNotification",
                 R"({"senderId":")" + m_ben.session.userId + R"(","receiverId":")" + m_ana.session.userId +
                     R"(","data":{"type":1},)" + kOpen + "}"),
            &m_ana);
    }

    void MakeEvents()
    {
        Own("gameEventData",
            Make(m_ana, "gameEventData",
                 R"({"eventDataId":"ev-1","universe":"qa00","userDataID":")" + m_ana.game + R"(","amount":7,)" + kOpen + "}"),
            &m_ana);
        // The row shows the amount of 7 from Ana's event record above, under the same event id.
        // The cases then write 5, which passes, and 9999, which is refused.
        Own("rankingEvent",
            Make(m_ana, "rankingEvent",
                 R"({"eventDataID":"ev-1","universe":"qa00","isAssocEvent":false,"update":0,"rankingDatas":[{"userDataID":")" +
                     m_ana.game + R"(","amount":7,"nick":")" + m_ana.nick + R"("}],)" + kOpen + "}"),
            nullptr);
    }

    // A league of Ana, Ben and two bots that started an hour ago (a seed: no client makes one so):
    // Ana's home match against Ben is played, Ben's against her and against the first bot are his.
    void MakeLeague()
    {
        auto club = [](const SPlayer& p) { return R"({"pId":")" + p.session.userId + R"(","dId":")" + p.game + R"(","leaguePts":30})"; };
        // The newest match stands last in "lastStrike": 2 for the won match here, 0 for the lost
        // one below, and -1 where nothing was played yet.
        const std::string strike = R"({"matchsWon":1,"matchsDraw":0,"matchsLost":0,"lastStrike":[-1,-1,-1,-1,2]})";
        const std::string lost = R"({"matchsWon":0,"matchsDraw":0,"matchsLost":1,"lastStrike":[-1,-1,-1,-1,0]})";
        const std::string none = R"({"matchsWon":0,"matchsDraw":0,"matchsLost":0,"lastStrike":[-1,-1,-1,-1,-1]})";
        // The outer index is the home player, the inner one his guest. This is Ana's row, and its
        // second entry is her 2-1 against Ben. The loop adds three rows without results, which
        // makes four rows of four.
        std::string results = R"([{"r":"0,0,0,0"},{"r":"2,1,1,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"}])";
        for (int home = 1; home < 4; ++home)
            results += R"(,[{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"}])";
        // Same layout as the results, with -1 where no hour is set. Ana's match against Ben lies
        // two hours back, Ben's against Ana comes in one hour and his against the first bot in
        // two.
        const std::string hours = "[[-1," + Now(-7200) + ",-1,-1],[" + Now(3600) + ",-1," + Now(7200) + ",-1],[-1,-1,-1,-1],[-1,-1,-1,-1]]";
        // The players, "exited", "strikes", "results", "hours" and "utcs" are parallel lists:
        // index 0 is Ana, 1 is Ben, 2 and 3 are the bots. A change to the number of players has to
        // be made in every one of them.
        Seed("LEAGUE", R"({"id":"league-world","defID":6501,"universe":"qa00","state":1,"numPlayers":4,"day":0,"start":)" +
                           Now(-3600) + R"(,"creation":)" + Now(-90000) + R"(,"utc":0,"average":120,"permissions":false,"creator":")" +
                           m_ana.session.userId + R"(","players":[)" + club(m_ana) + "," + club(m_ben) +
                           R"(,{"pId":"7901","dId":"","lvl":15,"leaguePts":0},{"pId":"7902","dId":"","lvl":15,"leaguePts":0}],)" +
                           R"("exited":[false,false,true,true],"strikes":[)" + strike + "," + lost + "," + none + "," + none +
                           R"(],"results":[)" + results + R"(],"hours":)" + hours +
                           R"(,"utcs":[0,0,0,0],"rewards":[[100,2000],[100,1000],[100,500]],)" + kOpen + "}");
        Own("LEAGUE", "league-world", nullptr);
    }

    // Gives an empty text when the object is null, the member is absent or it is not a string, so
    // a query without a match leads to an empty id instead of a crash. The name is matched in any
    // case.
    static std::string Text(const cJSON* object, const char* key)
    {
        const cJSON* item = cJSON_GetObjectItem(object, key);
        return cJSON_IsString(item) ? item->valuestring : "";
    }
    // The value is JSON text, so a string must bring its own quotes. The old member is deleted
    // first, as adding alone would leave two of the same name; deleting an absent one does
    // nothing. The release hands the parsed value over to the record, which frees it later.
    static void Set(cJSON* record, const char* key, const std::string& json)
    {
        cJSON_DeleteItemFromObject(record, key);
        cJSON_AddItemToObject(record, key, Parse(json).release());
    }
    // Reads the stored record, changes it and writes it back as the player: the status.
    int Write(const SPlayer& p, const std::string& type, const std::string& id, const std::function<void(cJSON*)>& change)
    {
        // The read is always done as Ana, whoever writes. A refusal therefore concerns the write
        // and not the writer's right to read.
        const Reply read = Call("GET", "/entities/" + type + "/" + id, "", m_ana.session.token);
        Json body = Parse(read.body);
        // Without a record there is nothing to change, so the status of the read is returned and
        // the change is not called. A wrong id thus shows up as, say, 404 where the caller
        // expected 200 or 403.
        if (!cJSON_IsObject(body.get()))
            return read.status;
        change(body.get());
        // The whole record goes back, not just the changed member. What the change left alone is
        // sent as it was read, so the rules see a difference only where the case made one.
        const Reply written = Call("PUT", "/entities/" + type + "/" + id, Print(body.get()), p.session.token);
        // A refusal has to carry code 45 as well. That is checked here once, so the callers need
        // only compare the status.
        if (written.status == 403)
        {
            EXPECT_EQ(written.Number("code"), 45) << written.body;
        }
        // Emptied by any other status, so a message printed later never shows the refusal of an
        // earlier write.
        m_lastRefusal = written.status == 403 ? written.body : std::string();
        return written.status;
    }
    // The stored value of a field changed into another value of its kind.
    static void Forge(cJSON* record, const char* field)
    {
        // This points into the record, so the new text is finished before Set deletes the old
        // value.
        const cJSON* value = cJSON_GetObjectItem(record, field);
        // Stays as it is for an absent or null member, which is how the unnamed field gets added.
        std::string forged = R"("forged")";
        if (cJSON_IsNumber(value))
            forged = std::to_string(static_cast<long long>(value->valuedouble) + 7);
        else if (cJSON_IsBool(value))
            forged = cJSON_IsTrue(value) ? "false" : "true";
        else if (cJSON_IsString(value))
            forged = std::string("\"") + value->valuestring + "x\"";
        else if (cJSON_IsArray(value))
            forged = cJSON_GetArraySize(value) > 0 ? "[]" : "[7]";
        else if (cJSON_IsObject(value))
            forged = R"({"forged":1})";
        // The result differs from the stored value in each branch: 30 becomes 37, true becomes
        // false, "Farola" becomes "Farolax", an empty list becomes [7] and a filled one is
        // emptied.
        Set(record, field, forged);
    }

    // Ana takes the experience of the hire on her loan (if any) as the game collects it: the loan
    // is free again, holding the given card (null: the one it holds).
    int Collect(const std::string& loan, const char* card = nullptr)
    {
        return Write(m_ana, "transferCard", loan,
                     [&](cJSON* r)
                     {
                         // The traces of the hire are removed, not set to empty values, so the
                         // loan looks as it did when it was made. Deleting members that are not
                         // there is harmless, which lets this run on a loan that is already free.
                         for (const char* hire : {"reserveUserID", "hirerUserID", "hirerUserDataID", "XP"})
                             cJSON_DeleteItemFromObject(r, hire);
                         Set(r, "reserveTS", "0");
                         if (card != nullptr)
                             Set(r, "card", card);
                     });
    }
    // Ben reserves Ana's loan for the reservation time.
    int Reserve(const std::string& loan)
    {
        return Write(m_ben, "transferCard", loan,
                     [&](cJSON* r)
                     {
                         Set(r, "reserveUserID", "\"" + m_ben.session.userId + "\"");
                         // The time is when the reservation ends, half an hour from now. Both
                         // members change in one write, since the case that writes a far-off time
                         // alone is refused.
                         Set(r, "reserveTS", Now(1800));
                     });
    }
    // Ana's loan freed, then reserved and finished by Ben with 12 experience: the finish's status.
    int FinishedHire(const std::string& loan)
    {
        // Starts by freeing the loan, so it works whatever state an earlier case left behind. The
        // first two steps only report a failure; the status returned is that of the last write, in
        // which Ben names himself and his game as hirer and adds the experience.
        EXPECT_EQ(Collect(loan), 200) << m_lastRefusal;
        EXPECT_EQ(Reserve(loan), 200) << m_lastRefusal;
        return Write(m_ben, "transferCard", loan,
                     [&](cJSON* r)
                     {
                         Set(r, "hirerUserID", "\"" + m_ben.session.userId + "\"");
                         Set(r, "hirerUserDataID", "\"" + m_ben.game + "\"");
                         Set(r, "XP", "12");
                     });
    }

    SPlayer m_ana, m_ben, m_cid, m_dan;
    std::string m_assoc;
    // Filled by SetUp, keyed by the name of the type as the backend's tables spell it. The
    // parameterised test fails for a table whose type has no entry here.
    std::map<std::string, SRecord> m_records;
    // The body of the latest refused write, kept because Write returns only a status. It is
    // printed where a 200 was expected.
    std::string m_lastRefusal;
};

// A field a table opens: its honest change (null: none the world allows) and a forged one, each
// the status of its write.
struct SOpenedCase
{
    // Must be refused with 403. It runs before the honest change, and as a refused write stores
    // nothing, it leaves the record as the honest one needs it.
    std::function<int(RecordTableTest&, const std::string& id)> forged;
    // Must pass with 200, and what it writes stays stored for the fields checked after it in the
    // same test.
    std::function<int(RecordTableTest&, const std::string& id)> honest;
};
using Cases = std::map<std::pair<std::string, std::string>, SOpenedCase>;

// A change of one field (or several) to a JSON value, written by a player.
std::function<int(RecordTableTest&, const std::string&)> Change(
    const char* type, std::vector<std::pair<const char*, std::function<std::string(RecordTableTest&)>>> values,
    RecordTableTest::SPlayer RecordTableTest::*who)
{
    // Everything is captured by value, because the returned function is kept in a static map and
    // outlives the arguments. The player is a pointer to a member, resolved against the fixture of
    // the test that runs.
    return [type, values, who](RecordTableTest& t, const std::string& id)
    {
        return t.Write(t.*who, type, id,
                       [&](cJSON* r)
                       {
                           // The values are asked for at the moment of the write, so they can
                           // quote ids that exist only once the fixture is set up.
                           for (const auto& v : values)
                               RecordTableTest::Set(r, v.first, v.second(t));
                       });
    };
}
std::function<std::string(RecordTableTest&)> Value(const std::string& json)
{
    // The text is fixed when the case is built. With Now() inside, it holds the time at which the
    // map was filled, not the time of the write; a case that needs the current time uses a
    // function of its own.
    return [json](RecordTableTest&) { return json; };
}
using T = RecordTableTest;
// Pointers to members and not players, since the maps are filled without regard to one fixture and
// each test has its own players.
#define BY_BEN &RecordTableTest::m_ben
#define BY_ANA &RecordTableTest::m_ana

// What another player (Ben) may change, field by field, as the tables open it.
const Cases& OpenedToOthers()
{
    // Built at the first call and shared by later tests in the process, so a case must not keep
    // anything of one fixture. The order here has no effect: the test follows the order of fields
    // in the backend's table and looks each case up by type and field.
    static const Cases cases = {
        // A duel's start: his shield and one more report, together.
        {{"mpBlackBoard", "activeShield"},
         {Change("mpBlackBoard", {{"activeShield", Value("4000000000")}, {"dayReports", Value("1")}}, BY_BEN),
          [](T& t, const std::string& id) { return t.StartDuel(t.m_ben.session, id); }}},
        {{"mpBlackBoard", "dayReports"}, {Change("mpBlackBoard", {{"dayReports", Value("0")}}, BY_BEN), nullptr}},
        {{"mpBlackBoard", "association"},
         {Change("mpBlackBoard", {{"association", Value(R"("nowhere")")}}, BY_BEN),
          Change("mpBlackBoard",
                 {{"association", [](T& t) { return "\"" + t.m_assoc + "\""; }}, {"assocName", Value(R"("Farola FC")")}}, BY_BEN)}},
        {{"mpBlackBoard", "assocName"}, {Change("mpBlackBoard", {{"assocName", Value(R"("Forged FC")")}}, BY_BEN), nullptr}},
        {{"mpBlackBoard", "leagueId"},
         {Change("mpBlackBoard", {{"leagueId", Value(R"("elsewhere")")}}, BY_BEN),
          [](T& t, const std::string& id)
          {
              // The league's start is read first, because the honest change sets the league's id
              // together with its date and takes that date from the stored league. A made-up date
              // such as 12345 is the forged case of the next field.
              const Reply league = t.Call("GET", "/entities/LEAGUE/league-world", "", t.m_ben.session.token);
              return t.Write(t.m_ben, "mpBlackBoard", id,
                             [&](cJSON* b)
                             {
                                 T::Set(b, "leagueId", R"("league-world")");
                                 T::Set(b, "leagueDate", std::to_string(league.Number("start")));
                             });
          }}},
        {{"mpBlackBoard", "leagueDate"}, {Change("mpBlackBoard", {{"leagueDate", Value("12345")}}, BY_BEN), nullptr}},
        {{"mpBlackBoard", "expireAt"},
         {Change("mpBlackBoard", {{"expireAt", Value("4000000000000")}}, BY_BEN),
          Change("mpBlackBoard", {{"expireAt", Value(Now(1209600) + "000")}}, BY_BEN)}},
        {{"mpBlackBoard", "sponsorInv"},
         {Change("mpBlackBoard", {{"sponsorInv", Value("9")}}, BY_BEN), Change("mpBlackBoard", {{"sponsorInv", Value("2")}}, BY_BEN)}},
        {{"chat", "messages"},
         {Change("chat", {{"messages", Value("[]")}}, BY_BEN),
          [](T& t, const std::string& id)
          {
              // The line is added to the messages as they were read, so earlier ones stay in
              // place. The forged case instead empties the list and would lose what others wrote.
              return t.Write(t.m_ben, "chat", id,
                             [&](cJSON* r) { cJSON_AddItemToArray(cJSON_GetObjectItem(r, "messages"), Parse(t.Line(t.m_ben, "buenas")).release()); });
          }}},
        {{"chat", "numUsers"},
         {Change("chat", {{"numUsers", Value("1000000000")}}, BY_BEN), Change("chat", {{"numUsers", Value("2")}}, BY_BEN)}},
        {{"chat", "lastRefreshedTS"},
         {Change("chat", {{"lastRefreshedTS", Value("4000000000")}}, BY_BEN),
          Change("chat", {{"lastRefreshedTS", Value(Now())}}, BY_BEN)}},
        {{"chat", "open"}, {Change("chat", {{"open", Value("false")}}, BY_BEN), nullptr}},
        {{"assocChat", "messages"},
         {Change("assocChat", {{"messages", Value("[]")}}, BY_BEN),
          [](T& t, const std::string& id)
          {
              return t.Write(t.m_ben, "assocChat", id,
                             [&](cJSON* r) { cJSON_AddItemToArray(cJSON_GetObjectItem(r, "messages"), Parse(t.Line(t.m_ben, "socio")).release()); });
          }}},
        {{"assocChat", "lastRefreshedTS"},
         {Change("assocChat", {{"lastRefreshedTS", Value("4000000000")}}, BY_BEN),
          Change("assocChat", {{"lastRefreshedTS", Value(Now())}}, BY_BEN)}},
        {{"privateChat", "messages"},
         {Change("privateChat", {{"messages", Value("[]")}}, BY_BEN),
          [](T& t, const std::string& id)
          {
              return t.Write(t.m_ben, "privateChat", id,
                             [&](cJSON* r) { cJSON_AddItemToArray(cJSON_GetObjectItem(r, "messages"), Parse(t.Line(t.m_ben, "hola Ana")).release()); });
          }}},
        // The running league: Ben's own home match (3-0 against Ana) with both runs moved.
        // Its clock moves only while it takes players (LeagueRulesTest): Ana's, created, moved whole.
        {{"LEAGUE", "creation"},
         {[](T& t, const std::string& id)
          {
              // Written by Ana, the league's creator, so the refusal is not about who writes. Both
              // times move back by the same minute and keep their distance; it is still refused,
              // as this league is running.
              return t.Write(t.m_ana, "LEAGUE", id,
                             [](cJSON* l)
                             {
                                 for (const char* key : {"creation", "start"})
                                     T::Set(l, key, std::to_string(static_cast<long long>(cJSON_GetObjectItem(l, key)->valuedouble) - 60));
                             });
          },
          nullptr}},
        {{"LEAGUE", "start"}, {Change("LEAGUE", {{"start", Value("12345")}}, BY_ANA), nullptr}},
        {{"LEAGUE", "players"}, {Change("LEAGUE", {{"players", Value("[]")}}, BY_BEN), nullptr}},
        {{"LEAGUE", "numPlayers"}, {Change("LEAGUE", {{"numPlayers", Value("9")}}, BY_BEN), nullptr}},
        {{"LEAGUE", "average"}, {Change("LEAGUE", {{"average", Value("9000")}}, BY_BEN), nullptr}},
        {{"LEAGUE", "strikes"},
         {Change("LEAGUE", {{"strikes", Value(R"([{"matchsWon":50},{},{},{}])")}}, BY_BEN), nullptr}},
        {{"LEAGUE", "exited"},
         {Change("LEAGUE", {{"exited", Value("[true,false,true,true]")}}, BY_BEN),
          Change("LEAGUE", {{"exited", Value("[false,true,true,true]")}}, BY_BEN)}},
        {{"LEAGUE", "results"},
         {Change("LEAGUE",
                 {{"results", Value(R"([[{"r":"0,0,0,0"},{"r":"0,5,1,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"}],[{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"}],[{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"}],[{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"},{"r":"0,0,0,0"}]])")}},
                 BY_BEN),
          [](T& t, const std::string& id)
          {
              return t.Write(t.m_ben, "LEAGUE", id,
                             [](cJSON* l)
                             {
                                 // Row 1 is Ben's, the home player of this match, and entry 0 in
                                 // it is his guest Ana. The forged case instead rewrites entry 1
                                 // of Ana's row, a match played at her home.
                                 cJSON* row = cJSON_GetArrayItem(cJSON_GetObjectItem(l, "results"), 1);
                                 cJSON_ReplaceItemInArray(row, 0, Parse(R"({"r":"3,0,1,0"})").release());
                                 cJSON* strikes = cJSON_GetObjectItem(l, "strikes");
                                 // Ana's run after the match: her earlier win stays as the 2,
                                 // moved one place to the left, and the new loss is added as 0.
                                 // Her count goes from one win and no loss to one of each.
                                 cJSON_ReplaceItemInArray(strikes, 0, Parse(R"({"matchsWon":1,"matchsDraw":0,"matchsLost":1,"lastStrike":[-1,-1,-1,2,0]})").release());
                                 // Ben's run mirrors it: the old loss moves left and the new win
                                 // ends the list. Result and both runs go in one write, because a
                                 // change of "strikes" alone is refused.
                                 cJSON_ReplaceItemInArray(strikes, 1, Parse(R"({"matchsWon":1,"matchsDraw":0,"matchsLost":1,"lastStrike":[-1,-1,-1,0,2]})").release());
                             });
          }}},
        {{"LEAGUE", "hours"},
         {[](T& t, const std::string& id)
          {
              // Entry 1 of row 0 is the hour of Ana's home match, so Ben is changing an hour that
              // is not his.
              return t.Write(t.m_ben, "LEAGUE", id,
                             [](cJSON* l) { cJSON_ReplaceItemInArray(cJSON_GetArrayItem(cJSON_GetObjectItem(l, "hours"), 0), 1, cJSON_CreateNumber(0)); });
          },
          [](T& t, const std::string& id)
          {
              return t.Write(t.m_ben, "LEAGUE", id,
                             [](cJSON* l)
                             {
                                 // Row 1, entry 2 is Ben's home match against the first bot, due
                                 // in two hours. He brings it forward to the present moment, which
                                 // he may do for a match of his own.
                                 cJSON_ReplaceItemInArray(cJSON_GetArrayItem(cJSON_GetObjectItem(l, "hours"), 1), 2,
                                                          cJSON_CreateNumber(static_cast<double>(std::time(nullptr))));
                             });
          }}},
        {{"LEAGUE", "utcs"}, {Change("LEAGUE", {{"utcs", Value("[5,0,0,0]")}}, BY_BEN), nullptr}},
        {{"LEAGUE", "state"}, {Change("LEAGUE", {{"state", Value("0")}}, BY_BEN), Change("LEAGUE", {{"state", Value("2")}}, BY_BEN)}},
        {{"LEAGUE", "day"}, {Change("LEAGUE", {{"day", Value("5")}}, BY_BEN), nullptr}},
        {{"LEAGUE", "permissions"}, {Change("LEAGUE", {{"permissions", Value("true")}}, BY_BEN), nullptr}},
        // A rebuilt table: a row may hold less than its record (records only gain between a rebuild
        // and its write), never more.
        {{"ranking", "rankingEntities"},
         {[](T& t, const std::string& id)
          { return t.Write(t.m_ben, "ranking", id, [&](cJSON* r) { T::Set(r, "rankingEntities", R"([{"id":")" + t.m_ana.game + R"(","leaguePoints":9999}])"); }); },
          [](T& t, const std::string& id)
          { return t.Write(t.m_ben, "ranking", id, [&](cJSON* r) { T::Set(r, "rankingEntities", R"([{"id":")" + t.m_ana.game + R"(","leaguePoints":20}])"); }); }}},
        {{"ranking", "rankingDatas"},
         {[](T& t, const std::string& id)
          { return t.Write(t.m_ben, "ranking", id, [&](cJSON* r) { T::Set(r, "rankingDatas", R"([{"id":")" + t.m_ana.game + R"(","nick":"Forged"}])"); }); },
          nullptr}},
        {{"rankingAssociation", "rankingEntities"},
         {[](T& t, const std::string& id)
          {
              return t.Write(t.m_ben, "rankingAssociation", id,
                             [&](cJSON* r) { T::Set(r, "rankingEntities", R"([{"id":")" + t.m_assoc + R"(","prestige":9999,"name":"Farola FC"}])"); });
          },
          [](T& t, const std::string& id)
          {
              // The stored prestige is 40. A row of 30 lags behind the record and is accepted,
              // while the 9999 above claims more than the record has.
              return t.Write(t.m_ben, "rankingAssociation", id,
                             [&](cJSON* r) { T::Set(r, "rankingEntities", R"([{"id":")" + t.m_assoc + R"(","prestige":30,"name":"Farola FC"}])"); });
          }}},
        {{"rankingEvent", "rankingDatas"},
         {[](T& t, const std::string& id)
          {
              return t.Write(t.m_ben, "rankingEvent", id,
                             [&](cJSON* r) { T::Set(r, "rankingDatas", R"([{"userDataID":")" + t.m_ana.game + R"(","amount":9999,"nick":")" + t.m_ana.nick + R"("}])"); });
          },
          [](T& t, const std::string& id)
          {
              // Ana's event record holds 7, so 5 passes as a row that lags behind and 9999 does
              // not.
              return t.Write(t.m_ben, "rankingEvent", id,
                             [&](cJSON* r) { T::Set(r, "rankingDatas", R"([{"userDataID":")" + t.m_ana.game + R"(","amount":5,"nick":")" + t.m_ana.nick + R"("}])"); });
          }}},
        // The association's event record: his own entry, the association's name and badge.
        {{"assocEventData", "members"},
         {[](T& t, const std::string& id)
          { return t.Write(t.m_ben, "assocEventData", id, [&](cJSON* r) { T::Set(r, "members", R"([[")" + t.m_ana.session.userId + R"(",900]])"); }); },
          [](T& t, const std::string& id)
          {
              // Ana's entry is repeated unchanged and Ben's is added. The forged case raises hers
              // from 3 to 900, which only she could do.
              return t.Write(t.m_ben, "assocEventData", id,
                             [&](cJSON* r) { T::Set(r, "members", R"([[")" + t.m_ana.session.userId + R"(",3],[")" + t.m_ben.session.userId + R"(",5]])"); });
          }}},
        {{"assocEventData", "assocName"}, {Change("assocEventData", {{"assocName", Value(R"("Forged")")}}, BY_BEN), nullptr}},
        {{"assocEventData", "badge"}, {Change("assocEventData", {{"badge", Value(R"(["17112:0-1;"])")}}, BY_BEN), nullptr}},
        {{"assocRankigEntityData", "prestige"},
         {Change("assocRankigEntityData", {{"prestige", Value("1000000000")}}, BY_BEN),
          Change("assocRankigEntityData", {{"prestige", Value("30")}}, BY_BEN)}},
        {{"assocRankigEntityData", "expireAt"},
         {Change("assocRankigEntityData", {{"expireAt", Value("1")}}, BY_BEN),
          Change("assocRankigEntityData", {{"expireAt", Value(Now(604800) + "000")}}, BY_BEN)}},
        // A loan of Ana's: Ben reserves it for the reservation time, then finishes it.
        {{"transferCard", "reserveUserID"},
         {[](T& t, const std::string& id)
          {
              // The time is the same as in the honest case, so the one thing wrong is the name:
              // Ben reserves the loan for Cid.
              return t.Write(t.m_ben, "transferCard", id,
                             [&](cJSON* r) { T::Set(r, "reserveUserID", "\"" + t.m_cid.session.userId + "\""); T::Set(r, "reserveTS", Now(1800)); });
          },
          [](T& t, const std::string& id)
          {
              return t.Write(t.m_ben, "transferCard", id,
                             [&](cJSON* r) { T::Set(r, "reserveUserID", "\"" + t.m_ben.session.userId + "\""); T::Set(r, "reserveTS", Now(1800)); });
          }}},
        {{"transferCard", "reserveTS"}, {Change("transferCard", {{"reserveTS", Value("4000000000")}}, BY_BEN), nullptr}},
        {{"transferCard", "hirerUserID"},
         {[](T& t, const std::string& id)
          {
              // Differs from the honest case in the experience alone, 99999 against 12, which
              // shows that the amount is bounded and not just the identity of the hirer.
              return t.Write(t.m_ben, "transferCard", id,
                             [&](cJSON* r) { T::Set(r, "hirerUserID", "\"" + t.m_ben.session.userId + "\""); T::Set(r, "hirerUserDataID", "\"" + t.m_ben.game + "\""); T::Set(r, "XP", "99999"); });
          },
          [](T& t, const std::string& id)
          {
              return t.Write(t.m_ben, "transferCard", id,
                             [&](cJSON* r) { T::Set(r, "hirerUserID", "\"" + t.m_ben.session.userId + "\""); T::Set(r, "hirerUserDataID", "\"" + t.m_ben.game + "\""); T::Set(r, "XP", "12"); });
          }}},
        {{"transferCard", "hirerUserDataID"},
         {Change("transferCard", {{"hirerUserDataID", [](T& t) { return "\"" + t.m_cid.game + "\""; }}}, BY_BEN), nullptr}},
        {{"transferCard", "XP"}, {Change("transferCard", {{"XP", Value("13")}}, BY_BEN), nullptr}},
        {{"transferCard", "random"},
         {Change("transferCard", {{"random", Value("99")}}, BY_BEN), Change("transferCard", {{"random", Value("3")}}, BY_BEN)}},
        // The association: Ben, an officer, takes Dan in from his request and promotes Cid.
        {{"association", "members"},
         {[](T& t, const std::string& id)
          {
              // The added pair names no player and no request stands behind it. The members
              // already there are kept, so the refusal is about the newcomer.
              return t.Write(t.m_ben, "association", id,
                             [&](cJSON* a) { cJSON_AddItemToArray(cJSON_GetObjectItem(a, "members"), Parse(R"(["nobody","no-game"])").release()); });
          },
          [](T& t, const std::string& id)
          {
              // Passes because Dan's request is still waiting from the set-up.
              return t.Write(t.m_ben, "association", id,
                             [&](cJSON* a) { cJSON_AddItemToArray(cJSON_GetObjectItem(a, "members"), Parse(T::Pair(t.m_dan)).release()); });
          }}},
        {{"association", "admins"},
         {[](T& t, const std::string& id)
          { return t.Write(t.m_ben, "association", id, [&](cJSON* a) { T::Set(a, "admins", "[" + T::Pair(t.m_ben) + "]"); }); },
          [](T& t, const std::string& id)
          {
              // Cid is already a member, and the present admins stay. The forged case drops Ana
              // from the list instead.
              return t.Write(t.m_ben, "association", id,
                             [&](cJSON* a) { cJSON_AddItemToArray(cJSON_GetObjectItem(a, "admins"), Parse(T::Pair(t.m_cid)).release()); });
          }}},
        {{"association", "prestige"},
         {Change("association", {{"prestige", Value("1000000000")}}, BY_BEN), Change("association", {{"prestige", Value("50")}}, BY_BEN)}},
        {{"association", "prestigeUpdateTS"},
         {Change("association", {{"prestigeUpdateTS", Value("1000")}}, BY_BEN),
          Change("association", {{"prestigeUpdateTS", Value(Now())}}, BY_BEN)}},
        {{"association", "rankingPos"},
         {Change("association", {{"rankingPos", Value("-5")}}, BY_BEN), Change("association", {{"rankingPos", Value("3")}}, BY_BEN)}},
        {{"association", "open"}, {Change("association", {{"open", Value("false")}}, BY_BEN), nullptr}},
        // A fan counts himself in.
        {{"favTeamData", "fans"},
         {Change("favTeamData", {{"fans", Value("120")}}, BY_BEN), Change("favTeamData", {{"fans", Value("1")}}, BY_BEN)}},
    };
    return cases;
}

// What the owner (Ana, Dan for his request) may change where his column bounds it.
const Cases& BoundForTheOwner()
{
    // Used in the second half of the test, after the other player's changes to the same record.
    // The values here must therefore also hold for what Ben's honest cases left behind.
    static const Cases cases = {
        {{"rankingEntity", "leaguePoints"},
         {Change("rankingEntity", {{"leaguePoints", Value("1000000000")}}, BY_ANA), Change("rankingEntity", {{"leaguePoints", Value("20")}}, BY_ANA)}},
        {{"rankingEntity", "popularityPoints"},
         {Change("rankingEntity", {{"popularityPoints", Value("1000000000")}}, BY_ANA),
          Change("rankingEntity", {{"popularityPoints", Value("900")}}, BY_ANA)}},
        {{"gameEventData", "amount"},
         {Change("gameEventData", {{"amount", Value("-5")}}, BY_ANA), Change("gameEventData", {{"amount", Value("8")}}, BY_ANA)}},
        {{"mailInbox", "gifts"}, {Change("mailInbox", {{"gifts", Value(R"("5001,10")")}}, BY_ANA), nullptr}},
        // Her loan: another card once the hire's experience is collected, never experience of her own.
        {{"transferCard", "card"},
         {[](T& t, const std::string& id)
          {
              // Brings the loan into the state the case is about: a finished hire with 12
              // experience still on it. The next write then removes the experience and swaps the
              // card at once, and that must be refused.
              EXPECT_EQ(t.FinishedHire(id), 200) << t.m_lastRefusal;
              return t.Collect(id, R"({"defID":3005})");
          },
          [](T& t, const std::string& id)
          {
              // The honest way takes two writes: the first frees the loan with its card unchanged,
              // the second puts in another card once nothing is waiting on it.
              EXPECT_EQ(t.Collect(id), 200) << t.m_lastRefusal;
              return t.Collect(id, R"({"defID":3006})");
          }}},
        {{"transferCard", "XP"},
         {Change("transferCard", {{"XP", Value("5000")}}, BY_ANA),
          [](T& t, const std::string& id)
          {
              // Experience has to be on the loan before it can be collected, so a whole hire is
              // played first. The honest change of this field removes it; the forged one has Ana
              // write 5000 herself.
              EXPECT_EQ(t.FinishedHire(id), 200) << t.m_lastRefusal;
              return t.Collect(id);
          }}},
        {{"duelReport", "collected"},
         {Change("duelReport", {{"collected", Value(R"("yes")")}}, BY_ANA), Change("duelReport", {{"collected", Value("true")}}, BY_ANA)}},
        {{"duelReport", "revenged"},
         {Change("duelReport", {{"revenged", Value("0")}}, BY_ANA), Change("duelReport", {{"revenged", Value("true")}}, BY_ANA)}},
        {{"association", "president"},
         {Change("association", {{"president", Value(R"("nobody")")}}, BY_ANA), nullptr}},
        {{"association", "members"},
         {[](T& t, const std::string& id)
          {
              return t.Write(t.m_ana, "association", id,
                             [&](cJSON* a) { cJSON_AddItemToArray(cJSON_GetObjectItem(a, "members"), Parse(R"(["nobody","no-game"])").release()); });
          },
          [](T& t, const std::string& id)
          {
              // Ben's honest case has taken Dan in by now, so writing the three first members puts
              // him out again. The president may do that, while adding a pair that names nobody is
              // refused.
              return t.Write(t.m_ana, "association", id,
                             [&](cJSON* a) { T::Set(a, "members", "[" + T::Pair(t.m_ana) + "," + T::Pair(t.m_ben) + "," + T::Pair(t.m_cid) + "]"); });
          }}},
        {{"association", "admins"},
         {[](T& t, const std::string& id)
          { return t.Write(t.m_ana, "association", id, [&](cJSON* a) { T::Set(a, "admins", "[" + T::Pair(t.m_ana) + R"(,["nobody","no-game"]])"); }); },
          [](T& t, const std::string& id)
          { return t.Write(t.m_ana, "association", id, [&](cJSON* a) { T::Set(a, "admins", "[" + T::Pair(t.m_ana) + "," + T::Pair(t.m_ben) + "]"); }); }}},
        {{"association", "prestige"},
         {Change("association", {{"prestige", Value("1000000000")}}, BY_ANA), Change("association", {{"prestige", Value("60")}}, BY_ANA)}},
        {{"association", "prestigeUpdateTS"},
         {Change("association", {{"prestigeUpdateTS", Value("1000")}}, BY_ANA),
          Change("association", {{"prestigeUpdateTS", Value(Now())}}, BY_ANA)}},
        {{"association", "rankingPos"},
         {Change("association", {{"rankingPos", Value("-5")}}, BY_ANA), Change("association", {{"rankingPos", Value("4")}}, BY_ANA)}},
        {{"association", "open"}, {Change("association", {{"open", Value("false")}}, BY_ANA), nullptr}},
    };
    return cases;
}

// The owner's policies that refuse every change of a value once it is set.
bool RefusesAnyChange(const backend::Policy& policy)
{
    // The checks are compared, not the policies as a whole, so their wording plays no part. A
    // policy with any other check is taken as a bound and needs an entry in BoundForTheOwner; one
    // added here is tested with a plain forged value instead.
    for (const backend::Policy* fixed : {&backend::kKept, &backend::kFillsHimselfIn, &backend::kFillsHisGameIn, &backend::kMailKept})
        if (policy.check == fixed->check)
            return true;
    return false;
}

// The test's parameters are taken from the backend's own tables, so a new type gets a test without
// a change here and then fails until SetUp registers a record for it.
std::vector<std::string> Types()
{
    std::vector<std::string> types;
    for (const backend::RecordTable& table : backend::RecordTables())
        types.push_back(table.type);
    return types;
}

class RecordTableWrites : public RecordTableTest, public ::testing::WithParamInterface<std::string>
{
};

// Tries every field twice, first as Ben and then as the owner. The kind of policy decides what is
// expected: a closed field refuses a forged value, a free one takes it, and one with a check needs
// a case written by hand. The record is not reset in between, so accepted changes add up.
TEST_P(RecordTableWrites, ChangeOnlyWhatTheTableOpensToTheWriter)
{
    const backend::RecordTable* table = backend::FindRecordTable(GetParam());
    ASSERT_NE(table, nullptr);
    // Checked before the lookup below, since reading a missing key from the map would quietly
    // create an empty record.
    ASSERT_EQ(m_records.count(GetParam()), 1u) << "the test's world holds no record of type " << GetParam();
    const SRecord record = m_records[GetParam()];
    // Such a type is recognised by the exact wording in its table. If that wording changes in the
    // backend, this branch no longer applies and the type runs through the field loops.
    if (table->creators.words == std::string("nobody: the backend stores it from its files"))
    {
        // The unnamed member is used, so the refusal cannot come from the rule of one particular
        // field. Both players must be refused, whatever else they may do.
        for (const SPlayer* p : {&m_ana, &m_ben})
            EXPECT_EQ(Write(*p, GetParam(), record.id, [](cJSON* r) { Forge(r, kUnnamed); }), 403) << "written by no client";
        return;
    }
    std::vector<const char*> fields;
    for (const backend::FieldRule& rule : table->fields)
        fields.push_back(rule.name);
    // Added to the named fields to test the defaults: another player may not add an unknown
    // member, the owner may.
    fields.push_back(kUnnamed);
    // Null for the unnamed field. The two loops turn that into opposite defaults, kKept for
    // another player and kFree for the owner.
    auto ruleOf = [&](const char* field) -> const backend::FieldRule*
    {
        for (const backend::FieldRule& r : table->fields)
            if (std::string(r.name) == field)
                return &r;
        return nullptr;
    };
    // Another spelling of the backend's "userID" (a blackboard's "userId") names the creator or
    // nobody, or the body is refused as a clash of member names.
    auto refused = [](const char* field) { return std::string(field) == "userId" ? 400 : 403; };
    // Another player first, every field, then its owner.
    const bool othersWrite =
        table->writers.check != backend::kNobodyElse.check && table->writers.check != backend::kNobody.check;
    // Other players go first because the owner's accepted changes would spoil the record for them:
    // once he has forged his free fields, the honest cases would no longer start from the world
    // SetUp built.
    for (const char* field : fields)
    {
        SCOPED_TRACE(std::string("another player: ") + GetParam() + " \"" + field + "\"");
        const backend::FieldRule* rule = ruleOf(field);
        const backend::Policy& others = rule != nullptr ? rule->others : backend::kKept;
        // Either reason closes the field: the table lets nobody else write the record at all, or
        // this field is kept. Only then are the checks below it skipped.
        if (!othersWrite || others.check == backend::kKept.check)
            EXPECT_EQ(Write(m_ben, GetParam(), record.id, [&](cJSON* r) { Forge(r, field); }), refused(field))
                << "never opened to another";
        else if (others.check == nullptr)
            EXPECT_EQ(Write(m_ben, GetParam(), record.id, [&](cJSON* r) { Forge(r, field); }), 200) << "open to all: " << m_lastRefusal;
        else
        {
            const auto found = OpenedToOthers().find({GetParam(), field});
            // Stops the test when a field with a check has no case, so a rule added to the backend
            // cannot pass untested.
            ASSERT_NE(found, OpenedToOthers().end()) << "a field the table opens to others needs its case";
            EXPECT_EQ(found->second.forged(*this, record.id), 403) << "a forged change";
            // A case without an honest change proves only the refusal, either because the world
            // allows none or because another field's case writes this one along with its own.
            if (found->second.honest)
            {
                EXPECT_EQ(found->second.honest(*this, record.id), 200) << "the honest change: " << m_lastRefusal;
            }
        }
    }
    // Records that belong to nobody end here, as no player has the owner's column.
    if (record.owner == nullptr)
        return;
    for (const char* field : fields)
    {
        SCOPED_TRACE(std::string("its owner: ") + GetParam() + " \"" + field + "\"");
        const backend::FieldRule* rule = ruleOf(field);
        // A member no rule names is free for the owner, so his unnamed one is expected to be
        // stored with 200.
        const backend::Policy& owner = rule != nullptr ? rule->owner : backend::kFree;
        if (owner.check == nullptr)
            EXPECT_EQ(Write(*record.owner, GetParam(), record.id, [&](cJSON* r) { Forge(r, field); }), 200)
                << "its owner's: " << m_lastRefusal;
        else if (RefusesAnyChange(owner))
            EXPECT_EQ(Write(*record.owner, GetParam(), record.id, [&](cJSON* r) { Forge(r, field); }), refused(field)) << "fixed";
        else
        {
            const auto found = BoundForTheOwner().find({GetParam(), field});
            ASSERT_NE(found, BoundForTheOwner().end()) << "a field the table bounds for its owner needs its case";
            EXPECT_EQ(found->second.forged(*this, record.id), 403) << "beyond its owner's bound";
            if (found->second.honest)
            {
                // This write stays in the record too, so a case for a later field has to allow for
                // it.
                EXPECT_EQ(found->second.honest(*this, record.id), 200) << "within its owner's bound: " << m_lastRefusal;
            }
        }
    }
}

// The type itself is the suffix of the test's name, so a type with characters GoogleTest does not
// accept in names would need a conversion here.
INSTANTIATE_TEST_SUITE_P(EveryType, RecordTableWrites, ::testing::ValuesIn(Types()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A finished hire's experience goes to the card that earned it: the lender lends another card
// only once he collected it, and then with the loan started afresh, as the game lends it.
TEST_F(RecordTableTest, ALoanTakesAnotherCardOnlyOnceFreed)
{
    struct
    {
        const char* what;
        // Brings the new loan into the wanted state and must return 200; null leaves it free. The
        // fixture's member functions fit here directly, as std::function passes them the fixture
        // as their object.
        std::function<int(RecordTableTest&, const std::string&)> before;
        std::function<void(RecordTableTest&, cJSON*)> change;
        int status;
    } cases[] = {
        {"another card while the experience waits", &RecordTableTest::FinishedHire,
         [](T&, cJSON* r)
         {
             // Collecting and swapping in a single write, spelled out here since the change only
             // edits the record and leaves the writing to the loop.
             for (const char* hire : {"reserveUserID", "hirerUserID", "hirerUserDataID", "XP"})
                 cJSON_DeleteItemFromObject(r, hire);
             Set(r, "reserveTS", "0");
             Set(r, "card", R"({"defID":3005})");
         },
         403},
        {"the same card a level up while the experience waits", &RecordTableTest::FinishedHire,
         [](T&, cJSON* r) { Set(r, "card", R"({"defID":3004,"level":2})"); }, 200},
        {"another card keeping the reservation", &RecordTableTest::Reserve,
         [](T&, cJSON* r) { Set(r, "card", R"({"defID":3005})"); }, 403},
        {"another card dropping the reservation", &RecordTableTest::Reserve,
         [](T&, cJSON* r)
         {
             // The reservation goes with its time in the same write as the card. The case before
             // it keeps both and is refused, so it is the dropped reservation that makes the
             // difference.
             cJSON_DeleteItemFromObject(r, "reserveUserID");
             Set(r, "reserveTS", "0");
             Set(r, "card", R"({"defID":3005})");
         },
         200},
        {"another card with experience of its own", nullptr,
         [](T&, cJSON* r)
         {
             // No hire came before this one: Ana swaps the card of a free loan, which would be
             // allowed, and adds 50 experience, which is not.
             Set(r, "card", R"({"defID":3005})");
             Set(r, "XP", "50");
         },
         403},
    };
    // Slot 1 holds the loan from SetUp. The five cases take 2 to 6, and the post at the end uses
    // 9, so its refusal cannot come from a slot already in use.
    int slot = 2;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case gets a loan of its own, so the state one leaves behind does not reach the
        // next.
        const std::string loan =
            Make(m_ana, "transferCard",
                 R"({"assocID":")" + m_assoc + R"(","ownerUserID":")" + m_ana.session.userId + R"(","slot":)" +
                     std::to_string(slot++) + R"(,"reserveTS":0,"random":0,"card":{"defID":3004},)" + kOpen + "}");
        if (c.before)
        {
            // Fatal, because a change tried from the wrong state would prove nothing about the
            // rule.
            ASSERT_EQ(c.before(*this, loan), 200) << m_lastRefusal;
        }
        EXPECT_EQ(Write(m_ana, "transferCard", loan, [&](cJSON* r) { c.change(*this, r); }), c.status) << m_lastRefusal;
    }
    // The same rule at creation: the body matches the loans made above except for its slot and the
    // 50 experience. It is posted directly, since Make expects a 201.
    const Reply made = Call("POST", "/entities/transferCard",
                            R"({"assocID":")" + m_assoc + R"(","ownerUserID":")" + m_ana.session.userId +
                                R"(","slot":9,"reserveTS":0,"random":0,"XP":50,"card":{"defID":3004},)" + kOpen + "}",
                            m_ana.session.token);
    EXPECT_EQ(made.status, 403) << "a new loan holds no experience: " << made.body;
}

// The cases above name only fields the tables name.
TEST(RecordTables, EachCaseIsAFieldOfItsTable)
{
    // The reverse of the lookup in the parameterised test. That one finds fields without a case;
    // this one finds cases whose field was renamed or removed, which would otherwise never run and
    // go unnoticed.
    for (const Cases* cases : {&OpenedToOthers(), &BoundForTheOwner()})
        for (const auto& c : *cases)
        {
            const backend::RecordTable* table = backend::FindRecordTable(c.first.first);
            ASSERT_NE(table, nullptr) << c.first.first;
            bool named = false;
            // An exact comparison, upper and lower case included, as the lookup by type and field
            // is exact too.
            for (const backend::FieldRule& rule : table->fields)
                named = named || c.first.second == rule.name;
            EXPECT_TRUE(named) << c.first.first << " \"" << c.first.second << "\"";
        }
}

// docs/backend.md holds the tables exactly as the backend's code has them.
TEST(RecordTables, TheDocsPrintTheTablesOfTheCode)
{
    // A file that cannot be opened leaves the text empty. Both markers are then missing and the
    // checks below stop the test.
    std::ifstream in(KESTROVA_SOURCE_DIR "/docs/backend.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string docs = text.str();
    // The line break belongs to the marker, so the compared text starts on the line after it.
    const std::string begin = "<!-- The record tables, as RecordTablesText() prints them. -->\n";
    const std::string end = "<!-- End of the record tables. -->";
    const size_t from = docs.find(begin);
    const size_t to = docs.find(end);
    // Both positions must be valid before the subtraction below, which would otherwise compute
    // with the largest size_t.
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // Cuts out what stands between the markers. With the first found at 100 and 60 characters
    // long, and the second at 500, it takes 340 characters from 160 on. The comparison is exact,
    // so a changed space or line break in the docs fails as well.
    EXPECT_EQ(docs.substr(from + begin.size(), to - from - begin.size()), backend::RecordTablesText());
}
} // namespace
} // namespace backendtest
