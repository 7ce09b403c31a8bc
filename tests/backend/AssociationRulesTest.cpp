// Who may write an association and what hangs off it, whatever the access lists say (the game
// gives "ALL" every right on these records): each forged write of the wrong player is refused
// with 403 code 45, a second association of one name in a universe with 409 code 58.
#include "BackendFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

using namespace backendtest;

namespace
{
const char* const kAll = R"("acl":{"read":{"user":["ALL"]},"rw":{"user":["ALL"]},"admin":{"user":["ALL"]}})";

// Players: Ana presides over "club farola", Ben is an administrator, Cid a plain member and
// Dan belongs to none.
class AssociationRulesTest : public BackendTest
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
        for (const char* device : {"ana", "ben", "cid", "dan"})
        {
            SPlayer p;
            p.session = NewUser(std::string("device-") + device);
            Reply main = Call("POST", "/entities/mainData", R"({"universe":"qa00"})", p.session.token);
            ASSERT_EQ(main.status, 201) << main.body;
            p.main = main.Text("id");
            Reply board = Call("POST", "/entities/mpBlackBoard",
                               "{\"id\":\"" + p.main + "\",\"userId\":\"" + p.session.userId + "\",\"association\":\"\"," +
                                   kAll + "}",
                               p.session.token);
            ASSERT_EQ(board.status, 201) << board.body;
            // Each shows a popularity of 40.
            Reply profile = Call("POST", "/entities/sharedProfile",
                                 "{\"id\":\"" + p.main + "\",\"nick\":\"" + device + "\",\"prestige\":40,\"members\":0}",
                                 p.session.token);
            ASSERT_EQ(profile.status, 201) << profile.body;
            m_players.push_back(p);
        }
        Reply created = Call("POST", "/entities/association", Founding(Ana(), "club farola", "qa00"), Ana().session.token);
        ASSERT_EQ(created.status, 201) << created.body;
        m_assoc = created.Text("id");
        // Ben and Cid ask to join; the president takes them in and makes Ben an administrator.
        Ask(Ben());
        Ask(Cid());
        ASSERT_EQ(WriteAssoc(Ana(), [&](cJSON* a) {
                      AddPair(a, "members", Ben());
                      AddPair(a, "members", Cid());
                      AddPair(a, "admins", Ben());
                  }),
                  200);
    }

    const SPlayer& Ana() const { return m_players[0]; }
    const SPlayer& Ben() const { return m_players[1]; }
    const SPlayer& Cid() const { return m_players[2]; }
    const SPlayer& Dan() const { return m_players[3]; }

    static std::string Founding(const SPlayer& p, const char* name, const char* universe)
    {
        const std::string pair = "[\"" + p.session.userId + "\",\"" + p.main + "\"]";
        return std::string("{\"name\":\"") + name + "\",\"originalName\":\"" + name + "\",\"universe\":\"" + universe +
               "\",\"open\":true,\"prestige\":40,\"president\":\"" + p.session.userId + "\",\"motto\":\"\",\"members\":[" + pair +
               "],\"admins\":[" + pair + "]," + kAll + "}";
    }
    // The player's join request of the association, as the game makes it.
    void Ask(const SPlayer& p) { AskToJoin(p.session, p.main, m_assoc); }
    static void AddPair(cJSON* record, const char* key, const SPlayer& p)
    {
        cJSON* pair = cJSON_CreateArray();
        cJSON_AddItemToArray(pair, cJSON_CreateString(p.session.userId.c_str()));
        cJSON_AddItemToArray(pair, cJSON_CreateString(p.main.c_str()));
        cJSON_AddItemToArray(cJSON_GetObjectItem(record, key), pair);
    }
    static void RemovePair(cJSON* record, const char* key, const SPlayer& p)
    {
        cJSON* list = cJSON_GetObjectItem(record, key);
        for (int i = cJSON_GetArraySize(list) - 1; i >= 0; --i)
        {
            const cJSON* user = cJSON_GetArrayItem(cJSON_GetArrayItem(list, i), 0);
            if (cJSON_IsString(user) && p.session.userId == user->valuestring)
                cJSON_DeleteItemFromArray(list, i);
        }
    }
    static void Set(cJSON* record, const char* key, cJSON* value)
    {
        cJSON_DeleteItemFromObject(record, key);
        cJSON_AddItemToObject(record, key, value);
    }

    // Reads the stored entity, changes it and writes it back as the player; the answer's status.
    int Write(const SPlayer& p, const std::string& type, const std::string& id,
              const std::function<void(cJSON*)>& change)
    {
        Reply read = Call("GET", "/entities/" + type + "/" + id, "", p.session.token);
        EXPECT_EQ(read.status, 200) << read.body;
        Json body = Parse(read.body);
        change(body.get());
        Reply written = Call("PUT", "/entities/" + type + "/" + id, Print(body.get()), p.session.token);
        if (written.status == 403)
        {
            EXPECT_EQ(written.Number("code"), 45) << written.body;
        }
        return written.status;
    }
    int WriteAssoc(const SPlayer& p, const std::function<void(cJSON*)>& change)
    {
        return Write(p, "association", m_assoc, change);
    }
    int Delete(const SPlayer& p, const std::string& type, const std::string& id)
    {
        Reply deleted = Call("DELETE", "/entities/" + type + "/" + id, "", p.session.token);
        if (deleted.status == 403)
        {
            EXPECT_EQ(deleted.Number("code"), 45) << deleted.body;
        }
        return deleted.status;
    }
    std::string Create(const SPlayer& p, const std::string& type, const std::string& body, int expected)
    {
        Reply created = Call("POST", "/entities/" + type, body, p.session.token);
        EXPECT_EQ(created.status, expected) << type << " " << body << " " << created.body;
        if (expected == 403)
        {
            EXPECT_EQ(created.Number("code"), 45);
        }
        return created.Text("id");
    }

    std::vector<SPlayer> m_players;
    std::string m_assoc;
};

TEST_F(AssociationRulesTest, FoundingNeedsTheFounderAloneInChargeAndAFreeName)
{
    // Someone else made president, or a second member from the start.
    std::string forged = Founding(Dan(), "harbour", "qa00");
    Json other = Parse(forged);
    Set(other.get(), "president", cJSON_CreateString(Ana().session.userId.c_str()));
    Create(Dan(), "association", Print(other.get()), 403);
    Json crowded = Parse(forged);
    AddPair(crowded.get(), "members", Cid());
    Create(Dan(), "association", Print(crowded.get()), 403);
    // The name is taken in its universe, not in another.
    Reply taken = Call("POST", "/entities/association", Founding(Dan(), "club farola", "qa00"), Dan().session.token);
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.Number("code"), 58);
    Create(Dan(), "association", Founding(Dan(), "club farola", "international01"), 201);
}

struct SAssocWrite
{
    const char* name;
    int actor; // 0 Ana, 1 Ben, 2 Cid, 3 Dan
    std::function<void(AssociationRulesTest*, cJSON*)> change;
    int status;
};

class AssociationWriteTest : public AssociationRulesTest, public ::testing::WithParamInterface<SAssocWrite>
{
public:
    void Motto(cJSON* a) { Set(a, "motto", cJSON_CreateString("forged")); }
};

TEST_P(AssociationWriteTest, EachRankWritesOnlyWhatItsRankMay)
{
    EXPECT_EQ(WriteAssoc(m_players[static_cast<size_t>(GetParam().actor)],
                         [this](cJSON* a) { GetParam().change(this, a); }),
              GetParam().status);
}

using T = AssociationRulesTest;
INSTANTIATE_TEST_SUITE_P(
    Writes, AssociationWriteTest,
    ::testing::Values(
        SAssocWrite{"OutsiderWritesPrestige", 3, [](T*, cJSON* a) { T::Set(a, "prestige", cJSON_CreateNumber(9)); }, 403},
        SAssocWrite{"OutsiderJoinsHimself", 3, [](T* t, cJSON* a) { T::AddPair(a, "members", t->Dan()); }, 403},
        SAssocWrite{"MemberWritesPrestigeAndRanking", 2,
                    [](T*, cJSON* a) {
                        T::Set(a, "prestige", cJSON_CreateNumber(90));
                        T::Set(a, "prestigeUpdateTS", cJSON_CreateNumber(static_cast<double>(std::time(nullptr))));
                        T::Set(a, "rankingPos", cJSON_CreateNumber(3));
                    },
                    200},
        SAssocWrite{"MemberLeaves", 2, [](T* t, cJSON* a) { T::RemovePair(a, "members", t->Cid()); }, 200},
        SAssocWrite{"MemberExpelsAMember", 2, [](T* t, cJSON* a) { T::RemovePair(a, "members", t->Ben()); }, 403},
        SAssocWrite{"MemberAddsAPlayer", 2,
                    [](T* t, cJSON* a) {
                        t->Ask(t->Dan());
                        T::AddPair(a, "members", t->Dan());
                    },
                    403},
        SAssocWrite{"MemberPromotesHimself", 2, [](T* t, cJSON* a) { T::AddPair(a, "admins", t->Cid()); }, 403},
        SAssocWrite{"MemberEditsTheMotto", 2, [](T*, cJSON* a) { T::Set(a, "motto", cJSON_CreateString("x")); }, 403},
        SAssocWrite{"MemberClosesIt", 2, [](T*, cJSON* a) { T::Set(a, "open", cJSON_CreateFalse()); }, 403},
        SAssocWrite{"AdministratorAddsAPlayer", 1,
                    [](T* t, cJSON* a) {
                        t->Ask(t->Dan());
                        T::AddPair(a, "members", t->Dan());
                    },
                    200},
        SAssocWrite{"AdministratorAddsAPlayerWhoNeverAsked", 1, [](T* t, cJSON* a) { T::AddPair(a, "members", t->Dan()); },
                    403},
        SAssocWrite{"AdministratorExpelsAMember", 1, [](T* t, cJSON* a) { T::RemovePair(a, "members", t->Cid()); }, 200},
        SAssocWrite{"AdministratorPromotesAMember", 1, [](T* t, cJSON* a) { T::AddPair(a, "admins", t->Cid()); }, 200},
        SAssocWrite{"AdministratorExpelsThePresident", 1,
                    [](T* t, cJSON* a) {
                        T::RemovePair(a, "members", t->Ana());
                        T::RemovePair(a, "admins", t->Ana());
                    },
                    403},
        SAssocWrite{"AdministratorTakesThePresidency", 1,
                    [](T* t, cJSON* a) { T::Set(a, "president", cJSON_CreateString(t->Ben().session.userId.c_str())); },
                    403},
        SAssocWrite{"AdministratorDemotesThePresident", 1, [](T* t, cJSON* a) { T::RemovePair(a, "admins", t->Ana()); }, 403},
        SAssocWrite{"AdministratorEditsTheBadge", 1,
                    [](T*, cJSON* a) { T::Set(a, "shield", cJSON_Parse(R"(["17112:0-1;"])")); }, 403},
        SAssocWrite{"PresidentEditsMottoAndBadge", 0,
                    [](T*, cJSON* a) {
                        T::Set(a, "motto", cJSON_CreateString("Up the harbour"));
                        T::Set(a, "shield", cJSON_Parse(R"(["17112:0-1;"])"));
                    },
                    200},
        SAssocWrite{"PresidentHandsThePresidencyOn", 0,
                    [](T* t, cJSON* a) { T::Set(a, "president", cJSON_CreateString(t->Ben().session.userId.c_str())); },
                    200},
        SAssocWrite{"PresidentRenamesIt", 0, [](T*, cJSON* a) { T::Set(a, "name", cJSON_CreateString("other")); }, 403},
        SAssocWrite{"PresidentMovesItToAnotherUniverse", 0,
                    [](T*, cJSON* a) { T::Set(a, "universe", cJSON_CreateString("international01")); }, 403}),
    [](const ::testing::TestParamInfo<SAssocWrite>& info) { return info.param.name; });

TEST_F(AssociationRulesTest, OnlyThePresidentDeletesItAsItsLastMember)
{
    EXPECT_EQ(Delete(Ben(), "association", m_assoc), 403);
    EXPECT_EQ(Delete(Ana(), "association", m_assoc), 403) << "others are still members";
    ASSERT_EQ(WriteAssoc(Ana(), [&](cJSON* a) {
                  RemovePair(a, "members", Ben());
                  RemovePair(a, "members", Cid());
                  RemovePair(a, "admins", Ben());
              }),
              200);
    // The ranking row goes only once the association is gone.
    Create(Dan(), "assocRankigEntityData", "{\"id\":\"" + m_assoc + "\",\"prestige\":1," + kAll + "}", 403);
    Create(Ana(), "assocRankigEntityData", "{\"id\":\"" + m_assoc + "\",\"prestige\":1," + kAll + "}", 201);
    EXPECT_EQ(Write(Dan(), "assocRankigEntityData", m_assoc, [](cJSON* r) { Set(r, "prestige", cJSON_CreateNumber(5)); }),
              403);
    EXPECT_EQ(Delete(Ana(), "assocRankigEntityData", m_assoc), 403);
    EXPECT_EQ(Delete(Ana(), "association", m_assoc), 204);
    EXPECT_EQ(Delete(Dan(), "assocRankigEntityData", m_assoc), 204);
}

TEST_F(AssociationRulesTest, ARequestIsItsApplicantsAndAnOfficerMayDeleteIt)
{
    const std::string body = "{\"assocID\":\"" + m_assoc + "\",\"userDataID\":\"" + Dan().main + "\"," + kAll + "}";
    const std::string first = Create(Dan(), "associationRequest", body, 201);
    const std::string second = Create(Dan(), "associationRequest", body, 201);
    EXPECT_EQ(Write(Ana(), "associationRequest", first, [](cJSON* r) { Set(r, "assocID", cJSON_CreateString("x")); }),
              403);
    EXPECT_EQ(Delete(Cid(), "associationRequest", first), 403) << "a plain member";
    EXPECT_EQ(Delete(Ben(), "associationRequest", first), 204);
    EXPECT_EQ(Delete(Dan(), "associationRequest", second), 204);
}

TEST_F(AssociationRulesTest, ALoanIsItsOwnersAndAnotherMemberWritesOnlyHisReservationAndFinish)
{
    auto loan = [&](const SPlayer& owner) {
        return "{\"assocID\":\"" + m_assoc + "\",\"ownerUserID\":\"" + owner.session.userId +
               "\",\"slot\":1,\"reserveTS\":0,\"card\":{\"defID\":3004}," + kAll + "}";
    };
    Create(Dan(), "transferCard", loan(Dan()), 403);
    Create(Cid(), "transferCard", loan(Ana()), 403);
    const std::string id = Create(Cid(), "transferCard", loan(Cid()), 201);
    const auto set = [](const char* key, cJSON* value) { return [key, value](cJSON* r) { Set(r, key, value); }; };

    EXPECT_EQ(Write(Ben(), "transferCard", id, set("card", cJSON_Parse(R"({"defID":3015})"))), 403);
    EXPECT_EQ(Write(Ben(), "transferCard", id, set("slot", cJSON_CreateNumber(2))), 403);
    EXPECT_EQ(Write(Dan(), "transferCard", id, set("reserveUserID", cJSON_CreateString(Dan().session.userId.c_str()))),
              403);
    // Ben reserves it for himself, not for another.
    EXPECT_EQ(Write(Ben(), "transferCard", id, set("reserveUserID", cJSON_CreateString(Ana().session.userId.c_str()))),
              403);
    // For the loans' reservation time ("transferReserveTime", 1800 s in the sample), not until 2096.
    auto reserve = [&](double until) {
        return [&, until](cJSON* r) {
            Set(r, "reserveUserID", cJSON_CreateString(Ben().session.userId.c_str()));
            Set(r, "reserveTS", cJSON_CreateNumber(until));
        };
    };
    EXPECT_EQ(Write(Ben(), "transferCard", id, reserve(4000000000.0)), 403);
    EXPECT_EQ(Write(Ben(), "transferCard", id, reserve(static_cast<double>(std::time(nullptr) + 1800))), 200);
    // Held by Ben: Ana neither takes the reservation nor finishes the loan.
    EXPECT_EQ(Write(Ana(), "transferCard", id, set("reserveUserID", cJSON_CreateString(Ana().session.userId.c_str()))),
              403);
    auto finish = [](const SPlayer& hirer, int xp) {
        return [&hirer, xp](cJSON* r) {
            Set(r, "hirerUserID", cJSON_CreateString(hirer.session.userId.c_str()));
            Set(r, "hirerUserDataID", cJSON_CreateString(hirer.main.c_str()));
            Set(r, "XP", cJSON_CreateNumber(xp));
        };
    };
    EXPECT_EQ(Write(Ana(), "transferCard", id, finish(Ana(), 12)), 403);
    // Ben finishes it under another player's main data, then as himself, once.
    EXPECT_EQ(Write(Ben(), "transferCard", id,
                    [&](cJSON* r) {
                        finish(Ben(), 12)(r);
                        Set(r, "hirerUserDataID", cJSON_CreateString(Ana().main.c_str()));
                    }),
              403);
    EXPECT_EQ(Write(Ben(), "transferCard", id, finish(Ben(), 12)), 200);
    EXPECT_EQ(Write(Ben(), "transferCard", id, finish(Ben(), 99)), 403);
    EXPECT_EQ(Delete(Ben(), "transferCard", id), 403);
    // The owner collects and deletes.
    EXPECT_EQ(Write(Cid(), "transferCard", id,
                    [](cJSON* r) {
                        cJSON_DeleteItemFromObject(r, "XP");
                        cJSON_DeleteItemFromObject(r, "hirerUserID");
                        cJSON_DeleteItemFromObject(r, "hirerUserDataID");
                    }),
              200);
    EXPECT_EQ(Delete(Cid(), "transferCard", id), 204);
}

TEST_F(AssociationRulesTest, AnotherPlayersBoardNamesOnlyAnAssociationThatListsHim)
{
    auto named = [](const std::string& id) {
        return [id](cJSON* b) {
            Set(b, "association", cJSON_CreateString(id.c_str()));
            Set(b, "assocName", cJSON_CreateString("club farola"));
        };
    };
    EXPECT_EQ(Write(Ana(), "mpBlackBoard", Dan().main, named(m_assoc)), 403) << "Dan is no member";
    EXPECT_EQ(Write(Ana(), "mpBlackBoard", Cid().main, named(m_assoc)), 200);
    // Cleared by an officer only while the association still lists him.
    EXPECT_EQ(Write(Dan(), "mpBlackBoard", Cid().main, named("")), 403);
    EXPECT_EQ(Write(Cid(), "mpBlackBoard", Ben().main, named(m_assoc)), 403) << "a plain member";
    EXPECT_EQ(Write(Ana(), "mpBlackBoard", Ben().main, named(m_assoc)), 200);
    EXPECT_EQ(Write(Cid(), "mpBlackBoard", Ben().main, named("")), 403) << "a plain member";
    EXPECT_EQ(Write(Ben(), "mpBlackBoard", Cid().main, named("")), 200);
    EXPECT_EQ(Write(Ana(), "mpBlackBoard", Cid().main, named(m_assoc)), 200);
    ASSERT_EQ(WriteAssoc(Cid(), [&](cJSON* a) { RemovePair(a, "members", Cid()); }), 200);
    EXPECT_EQ(Write(Dan(), "mpBlackBoard", Cid().main, named("")), 200) << "no longer listed";
    // The player himself writes his own board as he likes.
    EXPECT_EQ(Write(Dan(), "mpBlackBoard", Dan().main, named("anything")), 200);
}
} // namespace
