// The game's server client and storage manager over the REST backend, end to end against the
// loopback backend: users, every entity operation kind, conflicts, batches, and a backend that
// dies in the middle of a queue.
#include "RestTestSupport.h"

#include "server/DataSnapshot.h"
#include "server/VexaServerBrask.h"
#include "server/VexaStorageMgr.h"
#include "support/LoopbackBackend.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace
{
using namespace resttest;
using VexaServer::CVexaServer;

const char* const kAppId = "9a8b7c6d5e4f30211203aabb";

// A small storable object with two data fields and a version. It gives the storage manager
// something to save and load without any of the game's own types.
class CSampleCard : public IStorableObject
{
public:
    int GetStorableObjType() const override { return 100; }
    // The same text as the entity type registered in SetUp() and passed to the storage calls.
    const char* GetStorageKey() const override { return "sampleCard"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& h) const override
    {
        h.SaveProperty("nick", m_strNick);
        h.SaveProperty("level", m_nLevel);
        // A card without a known version is written without the member: version 0 saves nick and
        // level, version 2 saves all three.
        if (m_nVersion > 0)
            h.SaveProperty("version", m_nVersion);
        return true;
    }
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& h) override
    {
        h.LoadProperty("nick", m_strNick, std::string());
        h.LoadProperty("level", m_nLevel, 0);
        h.LoadProperty("version", m_nVersion, 0);
        return true;
    }
    // Keeps the number for the next SaveToSnapshot(), which writes it once it is above 0.
    void UpdateVersionNumber(int version) override { m_nVersion = version; }

    std::string m_strNick;
    int m_nLevel = 0;
    // 0 means that no version is known yet.
    int m_nVersion = 0;
};

// Gives every test a freshly started backend, two registered entity types and a logged-in user, so
// the tests do not depend on their order.
class BraskBackendTest : public ::testing::Test
{
protected:
    // The order matters: the backend starts before the client instance is fetched, the types are
    // registered before any entity call, and the login comes after the user exists. A failed
    // assertion here makes GoogleTest skip the test body, though TearDown() still runs.
    void SetUp() override
    {
        VexaServer::SServerConfig config;
        config.m_nMaxBatchOps = 20;
        ASSERT_TRUE(m_loopback.Start(config));
        // Remembered so that a test can restart the backend on the same port.
        m_port = m_backend.Port();
        m_server = CVexaServer::GetInstance();
        m_server->RegisterEntityType("sampleCard", false, false);
        // Differs from sampleCard in the first flag; this is the type whose stale versions are
        // refused in StaleVersionedWriteGetsTheServerCopy.
        m_server->RegisterEntityType("sampleBoard", true, false);
        CVexaStorageMgr::TInitInfoBase info;
        ASSERT_TRUE(m_storage.Init(info));
        m_storage.SetServer(m_server);

        auto& created = m_spies.Watch(m_server->CreateUser({"internal", "dev-e2e", "secret-e2e"}));
        ASSERT_TRUE(Wait(created));
        ASSERT_TRUE(created.Succeeded());
        // Uses the same three values as the creation above; a difference in any of them would be a
        // different credential.
        auto& login = m_spies.Watch(m_server->Login({"internal", "dev-e2e", "secret-e2e"}));
        ASSERT_TRUE(Wait(login));
        ASSERT_TRUE(login.Succeeded());
        m_strUserId = m_server->GetLoggedUserInfo().m_strId;
        ASSERT_FALSE(m_strUserId.empty());
    }
    void TearDown() override
    {
        // Ended before the backend stops, because the manager still holds the server pointer it
        // was given in SetUp().
        m_storage.End();
        m_loopback.Stop();
    }
    // A template because spies with and without a value are of different types. It returns true
    // for a failed operation too, as it only waits for an answer; callers must check Succeeded()
    // or Failed() themselves. False means that PumpUntil() ran out of time.
    template <typename S> bool Wait(const S& spy)
    {
        return PumpUntil(*m_server, [&] { return spy.Fired(); });
    }
    // Waits for the answer and returns the new entity's id. The checks are EXPECT because
    // GoogleTest's fatal assertions can only be used in functions that return void.
    std::string CreateCard(const std::string& nick, int level)
    {
        CSampleCard card;
        card.m_strNick = nick;
        card.m_nLevel = level;
        auto& created = m_spies.Watch(m_storage.CreateEntity("sampleCard", card, nullptr));
        EXPECT_TRUE(Wait(created));
        EXPECT_TRUE(created.Succeeded());
        return created.m_value;
    }
    // Finds the newest code mailed to an address by reading the JSON files in the backend's outbox
    // directory. Returns empty text when no mail matches.
    std::string LastCode(const std::string& email) const
    {
        std::string code;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_loopback.Dir() + "/outbox"))
            files.push_back(entry.path());
        // A directory iterator gives files in no fixed order. Sorting by name makes "last" well
        // defined.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
        {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            cJSON* mail = cJSON_Parse(text.str().c_str());
            // The loop goes on after a match, so with two mails to the same address the code of
            // the later file name wins.
            if (email == cJSON_GetStringValue(cJSON_GetObjectItem(mail, "email")))
                code = cJSON_GetStringValue(cJSON_GetObjectItem(mail, "code"));
            // The code has been copied into a std::string by now; the pointers cJSON returned die
            // with this tree.
            cJSON_Delete(mail);
        }
        return code;
    }

    testsupport::CLoopbackBackend m_loopback{
        "rest", kAppId, {"--files-dir", std::string(KESTROVA_FIXTURES_DIR) + "/backend/files"}};
    // A reference into m_loopback, which must therefore stay declared before it: members are
    // initialised in order of declaration.
    kestrova::BackendProcess& m_backend = m_loopback.Process();
    int m_port = 0;
    CVexaServer* m_server = nullptr;
    CVexaStorageMgr m_storage;
    // Tests keep references and pointers to the spies in here while adding more, so a spy must not
    // move once it is handed out.
    CSpies m_spies;
    std::string m_strUserId;
};

TEST_F(BraskBackendTest, UsersSessionsTimeAndDevices)
{
    auto& user = m_spies.Watch(m_server->GetUserInfo(m_strUserId));
    ASSERT_TRUE(Wait(user));
    ASSERT_TRUE(user.Succeeded());
    // Fatal, since the next line reads through the pointer.
    ASSERT_NE(user.m_value.FindAuthentication("internal"), nullptr);
    EXPECT_EQ(user.m_value.FindAuthentication("internal")->m_strId, "dev-e2e");

    // Starts from a copy of the answer, so the change is sent together with the properties the
    // user already had.
    VexaServer::CUserInfo changed = user.m_value;
    changed.m_customProperties["mainDataID"] = "md-77";
    auto& change = m_spies.Watch(m_server->ChangeUser(changed));
    ASSERT_TRUE(Wait(change));
    EXPECT_TRUE(change.Succeeded());
    // The logged user's copy has the change at once (a new game's first save reads it).
    EXPECT_EQ(m_server->GetLoggedUserInfo().m_customProperties.count("mainDataID"), 1u);
    // at() throws when the key is missing. The check above does not stop the test, so this
    // condition keeps a failure from ending in an exception.
    if (m_server->GetLoggedUserInfo().m_customProperties.count("mainDataID") != 0)
    {
        EXPECT_EQ(m_server->GetLoggedUserInfo().m_customProperties.at("mainDataID"), "md-77");
    }
    // Asks the backend again: the check before this only proved the client's local copy.
    auto& reread = m_spies.Watch(m_server->GetUserInfo(m_strUserId));
    ASSERT_TRUE(Wait(reread));
    EXPECT_EQ(reread.m_value.m_customProperties["mainDataID"], "md-77");

    // This token alone is enough for the "internal2" login below, whose third value is empty; it
    // must lead back to the same user.
    auto& token2 = m_spies.Watch(m_server->GetLoggedUserInternalToken2());
    ASSERT_TRUE(Wait(token2));
    ASSERT_TRUE(token2.Succeeded());
    ASSERT_FALSE(token2.m_value.empty());
    auto& again = m_spies.Watch(m_server->Login({"internal2", token2.m_value, ""}));
    ASSERT_TRUE(Wait(again));
    EXPECT_TRUE(again.Succeeded());
    EXPECT_EQ(m_server->GetLoggedUserInfo().m_strId, m_strUserId);

    auto& valid = m_spies.Watch(m_server->ValidateSessionToken());
    ASSERT_TRUE(Wait(valid));
    EXPECT_TRUE(valid.Succeeded());
    // Two separate answers: Succeeded() says the request worked, the value says the session is
    // valid.
    EXPECT_TRUE(valid.m_value);

    SSpy& time = m_spies.Watch(m_server->SynchronizeTimestamp(0));
    ASSERT_TRUE(Wait(time));
    EXPECT_TRUE(time.Succeeded());
    // A lower bound, because the clock keeps running between the answer and this check.
    EXPECT_GT(m_server->GetCurrentTimestamp(), 1600000000);

    SSpy& device = m_spies.Watch(m_server->SaveNotificationToken("push-token-1", "gcm"));
    ASSERT_TRUE(Wait(device));
    EXPECT_TRUE(device.Succeeded());
}

TEST_F(BraskBackendTest, EmailAuthenticationFromCodeToLogin)
{
    // The plus sign is on purpose: unescaped in a query string it is commonly read as a space.
    // LastCode() compares the mailed address with this one, so a damaged address gives no code.
    const std::string email = "tamsin.roe+club@example.test";
    SSpy& sent = m_spies.Watch(m_server->SendValidationCodeToEmail(
        email, CVexaServer::eValidationRegisterNewEmailAuth, "welcome", "es"));
    ASSERT_TRUE(Wait(sent));
    ASSERT_TRUE(sent.Succeeded()) << sent.m_nError;
    const std::string code = LastCode(email);
    // Also stops the test when no mail was found, as the code is then empty.
    ASSERT_EQ(code.size(), 6u);
    // The quote and the ampersand must survive the JSON body, or the login with the same password
    // at the end fails.
    SSpy& set = m_spies.Watch(m_server->SetUserEmailAuth(email, "pa\"ss&word", code));
    ASSERT_TRUE(Wait(set));
    ASSERT_TRUE(set.Succeeded()) << set.m_nError;

    auto& byEmail = m_spies.Watch(m_server->GetUserInfoByEmail(email));
    ASSERT_TRUE(Wait(byEmail));
    EXPECT_TRUE(byEmail.Succeeded());
    // The address was added to the user already logged in; no second user was made.
    EXPECT_EQ(byEmail.m_value.m_strId, m_strUserId);

    auto& wrong = m_spies.Watch(m_server->Login({"email", email, "nope"}));
    ASSERT_TRUE(Wait(wrong));
    EXPECT_TRUE(wrong.Failed());
    // A failed login still delivers a value, and the user's state in it tells the reason.
    EXPECT_EQ(wrong.m_value.m_eUserState, VexaServer::eUserStateUnauthorised);
    auto& right = m_spies.Watch(m_server->Login({"email", email, "pa\"ss&word"}));
    ASSERT_TRUE(Wait(right));
    EXPECT_TRUE(right.Succeeded());
}

TEST_F(BraskBackendTest, EveryEntityKindThroughTheStorageManager)
{
    const std::string first = CreateCard("Brenna Quill", 3);
    const std::string second = CreateCard("Odo Marsh", 9);
    ASSERT_FALSE(first.empty());
    ASSERT_NE(first, second);

    // Filled in by the load, then changed and saved, so it has to live until those operations are
    // answered.
    CSampleCard loaded;
    auto& load = m_spies.Watch(m_storage.LoadEntity("sampleCard", m_strUserId, first, &loaded));
    ASSERT_TRUE(Wait(load));
    ASSERT_TRUE(load.Succeeded()) << load.m_nError;
    EXPECT_EQ(loaded.m_strNick, "Brenna Quill");

    // Raises the first card from 3 to 4. The query for levels above 3 then finds both cards, 4 and
    // 9; if the save were lost it would find one.
    loaded.m_nLevel = 4;
    auto& save = m_spies.Watch(m_storage.SaveEntity("sampleCard", first, &loaded, nullptr));
    ASSERT_TRUE(Wait(save));
    EXPECT_TRUE(save.Succeeded()) << save.m_nError;

    auto& found =
        m_spies.Watch(m_storage.FindEntities("sampleCard", "{\"level\":{$gt:3}}", 0, 10, "level", "ASC"));
    ASSERT_TRUE(Wait(found));
    ASSERT_TRUE(found.Succeeded());
    cJSON* list = cJSON_Parse(found.m_value.c_str());
    ASSERT_TRUE(cJSON_IsArray(list)) << found.m_value;
    EXPECT_EQ(cJSON_GetArraySize(list), 2);
    cJSON_Delete(list);

    // Nothing matches: a failure with 204, as on every backend.
    auto& none = m_spies.Watch(m_storage.FindEntities("sampleCard", "{\"level\":{$gt:50}}", -1, -1, "", ""));
    ASSERT_TRUE(Wait(none));
    EXPECT_TRUE(none.Failed());
    EXPECT_EQ(none.m_nError, 204);
    EXPECT_EQ(none.m_value, "");

    auto& count = m_spies.Watch(m_storage.CountEntities("sampleCard", "{}"));
    ASSERT_TRUE(Wait(count));
    EXPECT_TRUE(count.Succeeded());
    EXPECT_EQ(count.m_value, 2);

    // The logged user stays in the write and admin lists, as the deletes below are made in that
    // user's name.
    CVexaServer::SEntityPermissions everyone;
    everyone.m_read = {"ALL"};
    everyone.m_admin = {m_strUserId};
    everyone.m_readWrite = {m_strUserId};
    SSpy& permissions =
        m_spies.Watch(m_storage.SetEntityPermissions("sampleCard", first, &loaded, &everyone, ""));
    ASSERT_TRUE(Wait(permissions));
    EXPECT_TRUE(permissions.Succeeded()) << permissions.m_nError;

    SSpy& removed = m_spies.Watch(m_storage.DeleteEntity("sampleCard", first, ""));
    ASSERT_TRUE(Wait(removed));
    EXPECT_TRUE(removed.Succeeded()) << removed.m_nError;
    // Deletes by a list of ids. The same list is sent again afterwards to show that a missing
    // entity makes the operation fail.
    SSpy& bunch = m_spies.Watch(m_storage.DeleteEntities("sampleCard", {second}));
    ASSERT_TRUE(Wait(bunch));
    EXPECT_TRUE(bunch.Succeeded()) << bunch.m_nError;
    SSpy& gone = m_spies.Watch(m_storage.DeleteEntities("sampleCard", {second}));
    ASSERT_TRUE(Wait(gone));
    EXPECT_TRUE(gone.Failed()); // it was not there any more

    // Takes a full URL, not an entity id. The backend serves it from the fixture directory passed
    // with --files-dir.
    auto& file = m_spies.Watch(m_storage.GetFile(m_backend.BaseUrl() + "/files/content/gameContent3.json"));
    ASSERT_TRUE(Wait(file));
    EXPECT_TRUE(file.Succeeded());
    EXPECT_NE(file.m_value.find("Corwen Ash"), std::string::npos);
}

// The versions run like this: the new board has 1, the write carrying 1 is accepted and makes it
// 2, and the next write carrying 1 is refused with 409 and the stored copy, rows 2 and version 2.
TEST_F(BraskBackendTest, StaleVersionedWriteGetsTheServerCopy)
{
    // Goes to the server client directly with handwritten JSON, so the test itself decides which
    // version each write carries.
    auto& created = m_spies.Watch(m_server->CreateEntity("sampleBoard", "{\"rows\":1}", nullptr));
    ASSERT_TRUE(Wait(created));
    ASSERT_TRUE(created.Succeeded());
    const std::string id = created.m_value;

    auto& fresh = m_spies.Watch(m_server->ChangeEntity("sampleBoard", id, "{\"rows\":2,\"version\":1}"));
    ASSERT_TRUE(Wait(fresh));
    ASSERT_TRUE(fresh.Succeeded()) << fresh.m_nError;
    auto& stale = m_spies.Watch(m_server->ChangeEntity("sampleBoard", id, "{\"rows\":3,\"version\":1}"));
    ASSERT_TRUE(Wait(stale));
    EXPECT_TRUE(stale.Failed());
    EXPECT_EQ(stale.m_nError, 409);
    cJSON* copy = cJSON_Parse(stale.m_value.c_str());
    ASSERT_NE(copy, nullptr) << stale.m_value;
    EXPECT_EQ(cJSON_GetObjectItem(copy, "rows")->valueint, 2);
    EXPECT_EQ(cJSON_GetObjectItem(copy, "version")->valueint, 2);
    cJSON_Delete(copy);

    // The same conflict inside a batch.
    m_spies.Watch(m_server->BeginEntityBatch());
    // Both operations belong to the open batch, and their order is the order of the results in the
    // commit.
    auto& inBatch = m_spies.Watch(m_server->ChangeEntity("sampleBoard", id, "{\"rows\":4,\"version\":1}"));
    auto& read = m_spies.Watch(m_server->GetEntity("sampleBoard", id));
    auto& commit = m_spies.Watch(m_server->CommitEntityBatch());
    ASSERT_TRUE(Wait(commit));
    // The commit succeeds although one operation in it failed: it speaks for the batch as a whole,
    // while m_results holds false for the stale write and true for the read.
    EXPECT_TRUE(commit.Succeeded());
    EXPECT_EQ(commit.m_value.m_results, (std::vector<bool>{false, true}));
    // Read without a wait of its own: the operations of a batch must have their answers by the
    // time the commit fires.
    EXPECT_EQ(inBatch.m_nError, 409);
    EXPECT_NE(inBatch.m_value.find("\"rows\":2"), std::string::npos) << inBatch.m_value;
    EXPECT_TRUE(read.Succeeded());

    // The refused writes did not raise the version, so it is still 2: deleting with "1" fails and
    // with "2" works.
    SSpy& stay = m_spies.Watch(m_server->DeleteEntity("sampleBoard", id, "1"));
    ASSERT_TRUE(Wait(stay));
    EXPECT_TRUE(stay.Failed());
    SSpy& removed = m_spies.Watch(m_server->DeleteEntity("sampleBoard", id, "2"));
    ASSERT_TRUE(Wait(removed));
    EXPECT_TRUE(removed.Succeeded()) << removed.m_nError;
}

// Queues six creates, kills the backend after the second answer, restarts it and expects six
// distinct entities, none lost and none made twice.
TEST_F(BraskBackendTest, BackendKilledMidQueueLosesNothing)
{
    // Linked before the backend dies, so that the lost connection is counted.
    SEvents events;
    std::vector<TSpy<std::string>*> creates;
    for (int i = 0; i < 6; ++i)
    {
        // Lives for one turn of the loop only, while its create may wait much longer: the call
        // must have taken what it needs before returning.
        CSampleCard card;
        card.m_strNick = "Queue " + std::to_string(i);
        creates.push_back(&m_spies.Watch(m_storage.CreateEntity("sampleCard", card, nullptr)));
    }
    // Two answered; the third is not sent yet when the backend dies.
    ASSERT_TRUE(PumpUntil(*m_server, [&] { return creates[1]->Fired(); }));
    EXPECT_FALSE(creates[2]->Fired());
    m_backend.Kill();

    ASSERT_TRUE(PumpUntil(*m_server, [&] { return m_server->m_bPaused; }));
    // One event for the whole outage, although four creates are still unanswered.
    EXPECT_EQ(events.m_nLost, 1);
    EXPECT_FALSE(creates[2]->Fired());

    // The client still has the address from SetUp(), so the backend has to come back on the old
    // port.
    ASSERT_TRUE(m_backend.Start(m_loopback.Options(m_port))) << m_backend.Error();
    ASSERT_EQ(m_backend.Port(), m_port);
    // The client stays paused until told otherwise; clearing the flag lets the queue go on with
    // the third create.
    m_server->m_bPaused = false;
    ASSERT_TRUE(PumpUntil(*m_server, [&] { return creates.back()->Fired(); }));

    std::set<std::string> ids;
    for (TSpy<std::string>* spy : creates)
    {
        EXPECT_TRUE(spy->Succeeded());
        ids.insert(spy->m_value);
    }
    // A set drops duplicates, so equal sizes mean that each create got an id of its own.
    EXPECT_EQ(ids.size(), creates.size());
    auto& count = m_spies.Watch(m_storage.CountEntities("sampleCard", "{}"));
    ASSERT_TRUE(Wait(count));
    // Catches what the ids cannot: a create stored before the kill but sent again would make this
    // 7, and entities lost in the restart would make it less than 6.
    EXPECT_EQ(count.m_value, 6);
}
} // namespace
