// Nobody creates or writes a record in another player's name, for every entity type the game
// registers: one forged request of a second player per type answers 403 where the owner's own
// request of the same shape goes through; what the backend publishes comes from its files at
// start and from no client.
#include "BackendFixture.h"

#include "RecordTable.h"
#include "server/GameService.h"
#include "server/VexaServerDummy.h"

#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace backendtest
{
namespace
{
const std::string kPublished = std::string(KESTROVA_FIXTURES_DIR) + "/backend/published/";
const std::string kOpenToAll = R"("acl":{"read":{"user":["ALL"]},"rw":{"user":["ALL"]},"admin":{"user":["ALL"]}})";

// The players and what the owner has.
struct Ctx
{
    Session owner, forger, third;
    std::string ownerData, forgerData, thirdData, association;
};

// A chat message [time, nick, text, user id, main-data id], dated now.
std::string Message(const std::string& user, const std::string& data)
{
    return "[" + std::to_string(std::time(nullptr)) + R"(,"Nick","hello",")" + user + R"(",")" + data + R"("])";
}

struct OwnershipCase
{
    const char* name;
    const char* type;
    enum Kind
    {
        // The forger creates the body (403); the owner creating it goes through (201).
        kCreate,
        // The owner creates the body without an access list; the forger writes it again (403),
        // the owner does (200).
        kOwnersWrite,
        // Published by the backend, or of a shape nobody creates: a client's creation answers 403,
        // the owner's too.
        kPublished,
    } kind;
    std::function<std::string(const Ctx&)> body;
    // The code of the forger's refusal: 45 (403) for a rule, 66 (400) for a member naming the
    // player under another spelling of the backend's own "userID".
    int refusal = 45;
};

std::string Plain(const Ctx&)
{
    return R"({"universe":"qa00","v":1})";
}

const OwnershipCase kCases[] = {
    {"AppConfig", "appConfig", OwnershipCase::kPublished, Plain},
    {"ServersConfig", "serversConfig", OwnershipCase::kPublished, Plain},
    {"MainData", "mainData", OwnershipCase::kOwnersWrite, Plain},
    {"SocialNotification", "socialNotification", OwnershipCase::kCreate,
     [](const Ctx& c)
     { return R"({"senderId":")" + c.owner.userId + R"(","receiverId":")" + c.third.userId + R"(","data":{"type":1}})"; }},
    {"League", "LEAGUE", OwnershipCase::kCreate,
     [](const Ctx& c) { return NewLeague(c.owner.userId, c.ownerData, kOpenToAll); }},
    {"InternalMail", "internalMail", OwnershipCase::kOwnersWrite, Plain},
    {"InternalMailOCC", "internalMailOCC", OwnershipCase::kPublished, Plain},
    {"Chat", "chat", OwnershipCase::kCreate,
     [](const Ctx& c)
     { return R"({"universe":"qa00","messages":[)" + Message(c.owner.userId, c.ownerData) + "]," + kOpenToAll + "}"; }},
    {"AssocChat", "assocChat", OwnershipCase::kCreate,
     [](const Ctx& c) { return R"({"id":")" + c.association + R"(","messages":[],)" + kOpenToAll + "}"; }},
    {"PrivateChat", "privateChat", OwnershipCase::kCreate,
     [](const Ctx& c)
     {
         return R"({"universe":"qa00","user1MaindataID":")" + c.ownerData + R"(","user2MaindataID":")" + c.thirdData +
                R"(","messages":[],)" + kOpenToAll + "}";
     }},
    {"ChatLog", "chatLog", OwnershipCase::kCreate,
     [](const Ctx& c) { return R"({"senderUserId":")" + c.owner.userId + R"(","message":"hello","universe":"qa00"})"; }},
    {"SharedProfile", "sharedProfile", OwnershipCase::kCreate,
     [](const Ctx& c) { return R"({"id":")" + c.ownerData + R"(","universe":"qa00"})"; }},
    {"SharedTeam", "sharedTeam", OwnershipCase::kCreate,
     [](const Ctx& c) { return R"({"id":")" + c.ownerData + R"(","teamName":"Larks"})"; }},
    // An honest table: no record of its universe holds points.
    {"Ranking", "ranking", OwnershipCase::kOwnersWrite,
     [](const Ctx&) { return R"({"universe":"qa07","param":"leaguePoints","rankingEntities":[],"rankingDatas":[]})"; }},
    {"MailInbox", "mailInbox", OwnershipCase::kCreate,
     [](const Ctx& c)
     {
         return R"({"user_id":")" + c.third.userId + R"(","fromUserID":")" + c.owner.userId + R"(","fromUserDataID":")" +
                c.ownerData + R"(","subject":"hi"})";
     }},
    // An operator mail copied into another player's inbox.
    {"OperatorMailIntoAnotherInbox", "mailInbox", OwnershipCase::kCreate,
     [](const Ctx& c)
     {
         return R"({"user_id":")" + c.owner.userId + R"(","fromUserID":"staff","internalMailId":"99","gifts":"5001,9"})";
     }},
    // The forger's own user id beside the owner's main data.
    {"MailInboxFromAnotherMainData", "mailInbox", OwnershipCase::kCreate,
     [](const Ctx& c)
     {
         return R"({"user_id":")" + c.third.userId + R"(","fromUserDataID":")" + c.ownerData + R"(","subject":"hi"})";
     }},
    {"GameEvent", "gameEvent", OwnershipCase::kPublished, Plain},
    {"GameEventData", "gameEventData", OwnershipCase::kCreate,
     [](const Ctx& c) { return R"({"userDataID":")" + c.ownerData + R"(","eventDataId":"event-qa-1","amount":7})"; }},
    {"AssocEventData", "assocEventData", OwnershipCase::kCreate,
     [](const Ctx& c) { return R"({"assocID":")" + c.association + R"(","eventDataID":"event-qa-1","totalAmount":7})"; }},
    {"DuelReport", "duelReport", OwnershipCase::kCreate,
     [](const Ctx& c)
     { return R"({"localID":")" + c.owner.userId + R"(","visitorID":")" + c.third.userId + R"(","collected":false})"; }},
    {"BlackBoard", "mpBlackBoard", OwnershipCase::kCreate,
     [](const Ctx& c) { return R"({"id":")" + c.ownerData + R"(","userId":")" + c.owner.userId + R"(",)" + kOpenToAll + "}"; },
     66},
    {"RankingEntity", "rankingEntity", OwnershipCase::kCreate,
     [](const Ctx& c) { return R"({"id":")" + c.ownerData + R"(","leaguePoints":3})"; }},
    {"Offer", "offer", OwnershipCase::kPublished, Plain},
    {"RankingEvent", "rankingEvent", OwnershipCase::kOwnersWrite,
     [](const Ctx&) { return std::string(R"({"eventDataID":"event-qa-1","universe":"qa00","isAssocEvent":false,"rankingDatas":[]})"); }},
    {"TransferCard", "transferCard", OwnershipCase::kCreate,
     [](const Ctx& c)
     { return R"({"assocID":")" + c.association + R"(","ownerUserID":")" + c.owner.userId + R"(",)" + kOpenToAll + "}"; }},
    {"Association", "association", OwnershipCase::kCreate,
     [](const Ctx& c)
     {
         const std::string pair = R"([[")" + c.owner.userId + R"(",")" + c.ownerData + R"("]])";
         return R"({"name":"Quay Herons","universe":"qa00","members":)" + pair + R"(,"admins":)" + pair +
                R"(,"president":")" + c.owner.userId + R"(",)" + kOpenToAll + "}";
     }},
    {"AssociationRequest", "associationRequest", OwnershipCase::kCreate,
     [](const Ctx& c) { return R"({"assocID":")" + c.association + R"(","userDataID":")" + c.ownerData + R"("})"; }},
    {"AssocRankingRow", "assocRankigEntityData", OwnershipCase::kCreate,
     [](const Ctx& c) { return R"({"id":")" + c.association + R"(","prestige":5,)" + kOpenToAll + "}"; }},
    {"RankingAssociation", "rankingAssociation", OwnershipCase::kOwnersWrite,
     [](const Ctx&) { return R"({"universe":"qa07","rankingEntities":[]})"; }},
    // Without an access list open to all its fans.
    {"FavouriteTeam", "favTeamData", OwnershipCase::kPublished, Plain},
};

class OwnershipFixture : public BackendTest
{
protected:
    std::vector<std::string> ExtraOptions() const override
    {
        return {"--seed", "offer=" + kPublished + "offer.json", "--seed", "gameEvent=" + kPublished + "game-event.json",
                "--seed", "internalMailOCC=" + kPublished + "operator-mails.json", "--seed",
                "rankingEntity=" + kPublished + "ranking-rows.json"};
    }

    void SetUp() override
    {
        BackendTest::SetUp();
        m_ctx.owner = NewUser("device-owner");
        m_ctx.forger = NewUser("device-forger");
        m_ctx.third = NewUser("device-third");
        // Each player's saved game shows his nick, league points and prestige.
        const std::string game = R"({"universe":"qa00","nick":"Nick","worldData":{"playerData":{"leaguePoints":10,"prestige":10}}})";
        m_ctx.ownerData = Create("mainData", game, m_ctx.owner);
        m_ctx.forgerData = Create("mainData", game, m_ctx.forger);
        m_ctx.thirdData = Create("mainData", game, m_ctx.third);
        const std::string pair = R"([[")" + m_ctx.owner.userId + R"(",")" + m_ctx.ownerData + R"("]])";
        // The owner duels the third player: his report of it is his to file.
        Create("mpBlackBoard", R"({"id":")" + m_ctx.thirdData + R"(","userId":")" + m_ctx.third.userId + R"(",)" +
                                   kOpenToAll + "}",
               m_ctx.third);
        ASSERT_EQ(StartDuel(m_ctx.owner, m_ctx.thirdData), 200);
        m_ctx.association = Create("association",
                                   R"({"name":"Tidewater Rooks","universe":"qa00","prestige":5,"members":)" + pair + R"(,"admins":)" +
                                       pair + R"(,"president":")" + m_ctx.owner.userId + R"(",)" + kOpenToAll + "}",
                                   m_ctx.owner);
    }

    std::string Create(const std::string& type, const std::string& body, const Session& who)
    {
        const Reply made = Call("POST", "/entities/" + type, body, who.token);
        EXPECT_EQ(made.status, 201) << type << ": " << made.body;
        return made.Text("id");
    }

    Ctx m_ctx;
};

class OwnershipTest : public OwnershipFixture, public ::testing::WithParamInterface<OwnershipCase>
{
};

TEST_P(OwnershipTest, AForgedRecordOfTheWrongPlayerIsRefused)
{
    const OwnershipCase& c = GetParam();
    const std::string path = std::string("/entities/") + c.type;
    const std::string body = c.body(m_ctx);
    switch (c.kind)
    {
    case OwnershipCase::kCreate:
    {
        const Reply forged = Call("POST", path, body, m_ctx.forger.token);
        EXPECT_EQ(forged.status, c.refusal == 45 ? 403 : 400) << forged.body;
        EXPECT_EQ(forged.Number("code"), c.refusal) << forged.body;
        const Reply own = Call("POST", path, body, m_ctx.owner.token);
        EXPECT_EQ(own.status, 201) << "the owner's own record of that shape: " << own.body;
        break;
    }
    case OwnershipCase::kOwnersWrite:
    {
        const std::string id = Create(c.type, body, m_ctx.owner);
        ASSERT_FALSE(id.empty());
        const Reply forged = Call("PUT", path + "/" + id, body, m_ctx.forger.token);
        EXPECT_EQ(forged.status, 403) << forged.body;
        const Reply own = Call("PUT", path + "/" + id, body, m_ctx.owner.token);
        EXPECT_EQ(own.status, 200) << own.body;
        break;
    }
    case OwnershipCase::kPublished:
        for (const Session* who : {&m_ctx.forger, &m_ctx.owner})
        {
            const Reply refused = Call("POST", path, body, who->token);
            EXPECT_EQ(refused.status, 403) << refused.body;
            EXPECT_EQ(refused.Number("code"), 45) << refused.body;
        }
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, OwnershipTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OwnershipCase>& info) { return std::string(info.param.name); });

// The types the game registers (its own list), the backend's record tables and the cases above are
// the same: a type the game adds gets a table and a case. The tables come in the game's order.
TEST(OwnershipRules, CoverEveryTypeTheGameRegisters)
{
    // The local backend, never started, noting the types the game gives it.
    class CRegistry : public VexaServer::CVexaServerDummy
    {
    public:
        void RegisterEntityType(const std::string& type, bool, bool) override { types.push_back(type); }
        std::vector<std::string> types;
    };
    CRegistry registry;
    CGameService::RegisterEntityTypes(&registry);
    ASSERT_GE(registry.types.size(), 26u);
    std::vector<std::string> rules;
    for (const backend::RecordTable& table : backend::RecordTables())
        rules.push_back(table.type);
    std::set<std::string> cases;
    for (const OwnershipCase& c : kCases)
        cases.insert(c.type);
    EXPECT_EQ(rules, registry.types);
    EXPECT_EQ(cases, std::set<std::string>(registry.types.begin(), registry.types.end()));
}

// What the backend publishes from its files is read by a signed-in player and written by none.
TEST_F(OwnershipFixture, ASeededOfferIsReadAndNeverWritten)
{
    const Reply read = Call("GET", "/entities/offer/offer-qa-1", "", m_ctx.forger.token);
    ASSERT_EQ(read.status, 200) << read.body;
    EXPECT_EQ(read.Number("price"), 40);
    EXPECT_EQ(Call("GET", "/entities/offer/offer-qa-1").status, 401) << "signed-in players only";
    const std::string cheaper = R"({"universe":"qa00","itemId":5001,"price":1})";
    EXPECT_EQ(Call("PUT", "/entities/offer/offer-qa-1", cheaper, m_ctx.forger.token).status, 403);
    EXPECT_EQ(Call("DELETE", "/entities/offer/offer-qa-1", "", m_ctx.forger.token).status, 403);
    EXPECT_EQ(Call("POST", "/entities/offer/delete", R"({"ids":["offer-qa-1"]})", m_ctx.forger.token).status, 403);
    EXPECT_EQ(Call("PUT", "/entities/offer/offer-qa-1/acl", R"({"read":{"user":["ALL"]}})", m_ctx.forger.token).status,
              403);
    EXPECT_EQ(Call("GET", "/entities/gameEvent/event-qa-1", "", m_ctx.owner.token).status, 200);
}

// A seed file of an array stores each of its entities with its own access list.
TEST_F(OwnershipFixture, EachEntityOfASeededArrayIsStored)
{
    const Reply first = Call("GET", "/entities/rankingEntity/row-qa-1", "", m_ctx.forger.token);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.Number("leaguePoints"), 900);
    const Reply second = Call("GET", "/entities/rankingEntity/row-qa-2", "", m_ctx.third.token);
    ASSERT_EQ(second.status, 200) << second.body;
    EXPECT_EQ(second.Number("leaguePoints"), 800);
    EXPECT_EQ(Call("PUT", "/entities/rankingEntity/row-qa-1", R"({"universe":"qa00","leaguePoints":9999})",
                   m_ctx.forger.token)
                  .status,
              403)
        << "read by all, written by nobody";
}

// An array with one entity out of shape stops the backend before it stores any of the file.
TEST_F(OwnershipFixture, AnArraySeedWithAnEntityWithoutItsIdStopsTheBackendStoringNoneOfIt)
{
    m_backend.Stop();
    std::vector<std::string> options = Options();
    options.push_back("--seed");
    options.push_back("rankingEntity=" + kPublished + "bad-ranking-rows.json");
    kestrova::BackendProcess refused;
    EXPECT_FALSE(refused.Start(options));
    Restart(false);
    EXPECT_EQ(Call("GET", "/entities/rankingEntity/row-qa-3", "", m_ctx.owner.token).status, 404)
        << "the file's first entity was not stored either";
    EXPECT_EQ(Call("GET", "/entities/rankingEntity/row-qa-1", "", m_ctx.owner.token).status, 200);
}
} // namespace
} // namespace backendtest

namespace backendtest
{
namespace
{
// A favourite team is every fan's: made open to all with no fans, each fan counts himself in or
// out one at a time, nobody renames it, and its creator alone deletes it as its last fan.
TEST_F(OwnershipFixture, AFavouriteTeamIsItsFansAndItsCreatorDeletesItLast)
{
    const std::string team = R"({"universe":"qa00","teamId":"clubfarolaroja","fans":0,"profile":{"teamName":"Club Farola Roja"},)";
    EXPECT_EQ(Call("POST", "/entities/favTeamData", team + R"("note":"mine"})", m_ctx.owner.token).status, 403)
        << "a team its creator alone reads and writes locks its fans out";
    EXPECT_EQ(Call("POST", "/entities/favTeamData", team + R"("acl":{"read":{"user":["ALL"]}}})", m_ctx.owner.token).status, 403)
        << "read by all, written by its creator alone";
    const Reply made = Call("POST", "/entities/favTeamData", team + kOpenToAll + "}", m_ctx.owner.token);
    ASSERT_EQ(made.status, 201) << made.body;
    const Reply twice = Call("POST", "/entities/favTeamData", team + kOpenToAll + "}", m_ctx.forger.token);
    EXPECT_EQ(twice.status, 409) << "one team per name";
    EXPECT_EQ(twice.Number("code"), 58);
    const std::string id = made.Text("id");
    ASSERT_FALSE(id.empty()) << made.body;
    const std::string path = "/entities/favTeamData/" + id;
    auto written = [&](const std::string& fans, const std::string& name) {
        return Call("PUT", path,
                    R"({"universe":"qa00","teamId":")" + name + R"(","fans":)" + fans +
                        R"(,"profile":{"teamName":"Club Farola Roja"}})",
                    m_ctx.forger.token)
            .status;
    };
    EXPECT_EQ(written("120", "clubfarolaroja"), 403);
    EXPECT_EQ(written("1", "otroclub"), 403);
    EXPECT_EQ(written("1", "clubfarolaroja"), 200) << "a fan counts himself in";
    EXPECT_EQ(Call("DELETE", path, "", m_ctx.forger.token).status, 403);
    const Reply batch = Call("POST", "/entities/favTeamData/delete", R"({"ids":[")" + id + R"("]})", m_ctx.forger.token);
    EXPECT_EQ(batch.status, 200);
    EXPECT_NE(batch.body.find("notDeleted\":[\"" + id), std::string::npos) << batch.body;
    EXPECT_EQ(Call("PUT", path + "/acl", R"({"read":{"user":["ALL"]}})", m_ctx.forger.token).status, 403);
    EXPECT_EQ(Call("GET", path, "", m_ctx.third.token).status, 200) << "still there";
    EXPECT_EQ(Call("DELETE", path, "", m_ctx.owner.token).status, 204) << "its creator, as its last fan";
}
} // namespace
} // namespace backendtest
