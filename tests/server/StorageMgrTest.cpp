// The storage manager between storable objects and the server client.
#include "ServerTestSupport.h"
#include "server/DataSnapshot.h"
#include "server/VexaServerDummy.h"
#include "server/VexaStorageMgr.h"
#include "support/FatalSpy.h"
#include "system/core/VexaException.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

using namespace servertest;
using VexaServer::CVexaServer;
using VexaServer::CVexaServerDummy;

namespace
{
// A typed, versioned object for the tests. Its switches and counters let a test refuse a save, see
// which owner was passed and tell how often the version was updated.
class CSampleProfile : public IStorableObject
{
public:
    // Written to records as OBJTYPE and compared when loading; the data fix test registers its fix
    // under the same number.
    int GetStorableObjType() const override { return 100; }
    const char* GetStorageKey() const override { return m_pKey; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& h) const override
    {
        // The order of these calls is the order of members in the saved text, which tests compare
        // as a whole string.
        h.SaveProperty("nick", m_strNick);
        h.SaveProperty("coins", m_nCoins);
        h.SaveProperty("version", m_nVersion);
        // With m_bSavable false the members have been written already, but the return value
        // refuses the save.
        return m_bSavable;
    }
    // A member missing from the record takes the default given here, not the value the object had
    // before. "fixed" is read but not written by SaveToSnapshot, so it can show that a data fix
    // changed the record.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& h) override
    {
        h.LoadProperty("nick", m_strNick, std::string());
        h.LoadProperty("coins", m_nCoins, 0);
        h.LoadProperty("version", m_nVersion, 0);
        h.LoadProperty("fixed", m_bFixed, false);
        return true;
    }
    // Keeps the owner that was given to LoadEntity, then loads as usual.
    bool LoadFromOwner(const std::string& owner, const CDataSnapshot::CObjectItemHandler& h) override
    {
        m_strOwner = owner;
        return LoadFromSnapshot(h);
    }
    void UpdateVersionNumber(int version) override
    {
        m_nVersion = version;
        // Counting the calls tells "not called" apart from "called with the same number", which
        // m_nVersion alone cannot.
        ++m_nVersionUpdates;
    }

    const char* m_pKey = "sampleProfile";
    std::string m_strNick;
    int m_nCoins = 0;
    int m_nVersion = 0;
    bool m_bSavable = true;
    bool m_bFixed = false;
    std::string m_strOwner;
    int m_nVersionUpdates = 0;
};

// Sets up a local backend that answers by itself and a scripted one that the test answers, with
// the manager on the local one. The manager is declared last and so destroyed first, while both
// servers it may point to still exist.
class StorageMgr : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VexaServer::SServerConfig config;
        config.m_nType = 3;
        ASSERT_TRUE(m_dummy.Init(config));
        m_dummy.RegisterEntityType("sampleProfile", false, false);
        ASSERT_TRUE(m_scripted.Init(config));
        // The first flag is true here and false for the local backend. The permissions test relies
        // on it when it expects the version in the request.
        m_scripted.RegisterEntityType("sampleProfile", true, false);
        CVexaStorageMgr::TInitInfoBase info;
        ASSERT_TRUE(m_mgr.Init(info));
        // Tests that need to control the answer switch to m_scripted themselves.
        m_mgr.SetServer(&m_dummy);
        Run(m_dummy, m_dummy.CreateUser({"internal", "device-1", ""}));
    }

    // Watches a result and updates the server until it fires, at most six times, so a result that
    // never fires ends the loop too. False therefore means failed or not fired. The spy is handed
    // out in either case, so a test can read the error or the value.
    template <typename T> bool Run(CVexaServer& server, TVexaLatentResult<T>* result, TSpy<T>** out = nullptr)
    {
        TSpy<T>& spy = m_spies.Watch(result);
        for (int i = 0; i < 6 && spy.m_nFired == 0; ++i)
            server.Update();
        if (out)
            *out = &spy;
        return spy.Succeeded();
    }

    // Stores a raw entity text in the local backend.
    void PutRaw(const std::string& body)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(Run(m_dummy, m_dummy.CreateEntity("sampleProfile", body, nullptr)));
    }

    CSpies m_spies;
    SFakeClock m_clock{1700000000};
    CVexaServerDummy m_dummy;
    CScriptedServer m_scripted;
    CVexaStorageMgr m_mgr;
};

// SetUp has already run Init. The 21 it leaves in the static is the VERSION_DATA that the saved
// texts below expect.
TEST_F(StorageMgr, InitSetsTheDataVersion)
{
    EXPECT_EQ(CVexaStorageMgr::ms_nDataVersion, 21);
}

// The object has version 3 throughout. The text of the new entity has no "version" member, while
// the text saved over it has "version":3. Both end with the data version and the object type.
TEST_F(StorageMgr, CreateDropsVersionAndSaveKeepsIt)
{
    CSampleProfile profile;
    profile.m_strNick = "Ximena Ortal";
    profile.m_nCoins = 250;
    profile.m_nVersion = 3;
    TSpy<std::string>* created = nullptr;
    ASSERT_TRUE(Run(m_dummy, m_mgr.CreateEntity("sampleProfile", profile, nullptr), &created));
    // The value of a create result is the id of the new entity, which the save below needs.
    const std::string id = created->m_value;
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(m_dummy.FindEntity("sampleProfile", id)->m_strData,
              "{\"nick\":\"Ximena Ortal\",\"coins\":250,\"VERSION_DATA\":21,\"OBJTYPE\":100}");

    profile.m_nCoins = 300;
    // A null text makes the manager write the object itself.
    ASSERT_TRUE(Run(m_dummy, m_mgr.SaveEntity("sampleProfile", id, &profile, nullptr)));
    EXPECT_EQ(m_dummy.FindEntity("sampleProfile", id)->m_strData,
              "{\"nick\":\"Ximena Ortal\",\"coins\":300,\"version\":3,\"VERSION_DATA\":21,\"OBJTYPE\":100}");
    EXPECT_EQ(m_mgr.GetNumPending(), 0u) << "records are erased once resolved";
}

// There is no update in this test: both results have failed by the time they are checked, with -1
// and not a backend status.
TEST_F(StorageMgr, ObjectThatCannotBeSavedFailsAtOnce)
{
    CSampleProfile profile;
    profile.m_bSavable = false;
    auto& create = m_spies.Watch(m_mgr.CreateEntity("sampleProfile", profile, nullptr));
    auto& save = m_spies.Watch(m_mgr.SaveEntity("sampleProfile", "1", &profile, nullptr));
    EXPECT_TRUE(create.Failed());
    EXPECT_EQ(create.m_nError, -1);
    EXPECT_TRUE(save.Failed());
    EXPECT_EQ(m_dummy.GetStoreQueueSize(), 0u) << "nothing is sent";
}

// Notes the object's version at the moment the result fires, which a check after the update could
// not show. The -1 remains if the callback never runs.
struct SVersionObserver
{
    CSampleProfile* profile;
    int versionSeen = -1;
    void OnReadyCB(CVexaLatentObject*) { versionSeen = profile->m_nVersion; }
};

// Three saves of one object: a reply with a version, an empty reply and a refusal. Only the first
// may change the version.
TEST_F(StorageMgr, ReplyVersionReachesTheObjectBeforeTheResultFires)
{
    m_mgr.SetServer(&m_scripted);
    CSampleProfile profile;
    SVersionObserver observer{&profile};
    m_mgr.SaveEntity("sampleProfile", "p1", &profile, nullptr)
        ->AddOnReadyDelegate(&observer, &SVersionObserver::OnReadyCB);
    m_scripted.Update();
    m_scripted._OnChangeEntityCB(m_scripted.Last("change")->m_nOp, true, "{\"id\":\"p1\",\"version\":7}",
                                 200);
    m_scripted.Update();
    // A 0 here would mean that the result fired before the version was applied, and -1 that it did
    // not fire.
    EXPECT_EQ(observer.versionSeen, 7);

    // With a text given, the object is not written out; it only serves to receive the version from
    // the reply.
    const std::string text = "{\"nick\":\"given\"}";
    auto& plain = m_spies.Watch(m_mgr.SaveEntity("sampleProfile", "p1", &profile, &text));
    m_scripted.Update();
    EXPECT_EQ(m_scripted.Last("change")->m_args[2], text) << "the caller's text is sent as it is";
    m_scripted._OnChangeEntityCB(m_scripted.Last("change")->m_nOp, true, "", 204);
    m_scripted.Update();
    EXPECT_TRUE(plain.Succeeded());
    // The one update counted is from the first save.
    EXPECT_EQ(profile.m_nVersionUpdates, 1) << "an empty reply updates nothing";

    auto& conflict = m_spies.Watch(m_mgr.SaveEntity("sampleProfile", "p1", &profile, &text));
    m_scripted.Update();
    // The reply text of a refused save is still passed on as the value, so the caller can see the
    // version 9 it contains, but the object keeps 7.
    m_scripted._OnChangeEntityCB(m_scripted.Last("change")->m_nOp, false, "{\"version\":9}", 409);
    m_scripted.Update();
    EXPECT_TRUE(conflict.Failed());
    EXPECT_EQ(conflict.m_nError, 409);
    EXPECT_EQ(conflict.m_value, "{\"version\":9}");
    EXPECT_EQ(profile.m_nVersion, 7) << "a refused save leaves the version";
}

// One stored text, or none, and the expected outcome. The error is compared only when the load
// should fail.
struct SLoadCase
{
    const char* name;
    const char* fixture; // stored as the entity's text
    bool loads;
    int error;
};

class StorageMgrLoad : public StorageMgr, public ::testing::WithParamInterface<SLoadCase>
{
};

// With a null fixture nothing is stored, so the id "missing" finds no entity. Otherwise the
// fixture is stored and loaded under its own id.
TEST_P(StorageMgrLoad, LoadsOrFailsWithItsCode)
{
    const SLoadCase& c = GetParam();
    std::string id = "missing";
    if (c.fixture)
    {
        const std::string body = ReadFixture(c.fixture);
        PutRaw(body);
        cJSON* json = cJSON_Parse(body.c_str());
        // The id comes from the fixture, so each fixture used here needs a string member "id". It
        // is copied into the std::string before the tree that owns it is freed.
        id = cJSON_GetObjectItem(json, "id")->valuestring;
        cJSON_Delete(json);
    }
    CSampleProfile profile;
    TSpy<IStorableObject*>* spy = nullptr;
    EXPECT_EQ(Run(m_dummy, m_mgr.LoadEntity("sampleProfile", "8001", id, &profile), &spy), c.loads);
    // The result names the object it was meant to fill even when the load failed.
    EXPECT_EQ(spy->m_value, &profile);
    if (!c.loads)
    {
        EXPECT_EQ(spy->m_nError, c.error);
    }
}

// Code 2 is for a record that was found but could not be loaded into the object; 404 is for an
// entity the backend does not have.
INSTANTIATE_TEST_SUITE_P(Cases, StorageMgrLoad,
                         ::testing::Values(SLoadCase{"OtherObjectType", "profile_wrong_type.json", false, 2},
                                           SLoadCase{"Missing", nullptr, false, 404}),
                         [](const auto& info) { return std::string(info.param.name); });

// Loads the same old record twice, with a fix that works and with one that reports failure.
TEST_F(StorageMgr, LoadRoundTripsAndRunsDataFixes)
{
    struct SFixer
    {
        int calls = 0;
        bool works = true;
        bool Fix(int version, CDataSnapshot::CObjectItemHandler& h)
        {
            ++calls;
            // Changes the record before the object reads it, so the change shows up as m_bFixed in
            // the loaded profile.
            h.SaveProperty("fixed", true);
            // Succeeding only for 20 also checks that the fix is given the version stored in the
            // record.
            return works && version == 20;
        }
    } fixer;
    CDataSnapshot::RegisterDataFix(100, CDataSnapshot::TDataFix(&fixer, &SFixer::Fix));
    PutRaw(ReadFixture("profile_v20.json"));
    CSampleProfile old;
    // The outcome is kept and asserted later, because an ASSERT at this point could leave the test
    // with the fix still registered.
    const bool loaded = Run(m_dummy, m_mgr.LoadEntity("sampleProfile", "TRANSIENT", "p20", &old));
    fixer.works = false;
    CSampleProfile again;
    TSpy<IStorableObject*>* failed = nullptr;
    const bool loadedAgain =
        Run(m_dummy, m_mgr.LoadEntity("sampleProfile", "TRANSIENT", "p20", &again), &failed);
    // The registry is static and holds a pointer to the local fixer, so it has to be emptied
    // before any check that can end the test.
    CDataSnapshot::UnRegisterAllDataFixes();
    EXPECT_FALSE(loadedAgain) << "a fix that fails leaves the object unloaded";
    EXPECT_EQ(failed->m_nError, 2);
    ASSERT_TRUE(loaded);
    // One call for each load; a failed fix is not repeated.
    EXPECT_EQ(fixer.calls, 2);
    EXPECT_TRUE(old.m_bFixed);
    EXPECT_EQ(old.m_strNick, "Old Oscar");
    EXPECT_EQ(old.m_strOwner, "TRANSIENT");
}

// Two loads run at the same time with different objects, and each answer must fill the object of
// its own request.
TEST_F(StorageMgr, TwoLoadsInFlightResolveByTheirOwnIds)
{
    m_mgr.SetServer(&m_scripted);
    CSampleProfile a, b;
    TSpy<IStorableObject*>& first = m_spies.Watch(m_mgr.LoadEntity("sampleProfile", "u", "a", &a));
    TSpy<IStorableObject*>& second = m_spies.Watch(m_mgr.LoadEntity("sampleProfile", "u", "b", &b));
    // Only the first load has gone out after this update, so Last("get") is the request for "a".
    // The one for "b" follows after the first answer and the updates below.
    m_scripted.Update();
    m_scripted._OnGetEntityCB(m_scripted.Last("get")->m_nOp, true, "{\"nick\":\"Ana\",\"OBJTYPE\":100}", 200);
    m_scripted.Update();
    m_scripted.Update();
    m_scripted._OnGetEntityCB(m_scripted.Last("get")->m_nOp, true, "{\"nick\":\"Bea\",\"OBJTYPE\":100}", 200);
    m_scripted.Update();
    EXPECT_TRUE(first.Succeeded());
    EXPECT_TRUE(second.Succeeded());
    EXPECT_EQ(a.m_strNick, "Ana");
    EXPECT_EQ(b.m_strNick, "Bea");
    EXPECT_EQ(first.m_value, &a);
    EXPECT_EQ(second.m_value, &b);
}

TEST_F(StorageMgr, BrokenEntityTextFailsWithCodeTwo)
{
    m_mgr.SetServer(&m_scripted);
    CSampleProfile profile;
    TSpy<IStorableObject*>& load = m_spies.Watch(m_mgr.LoadEntity("sampleProfile", "u", "a", &profile));
    m_scripted.Update();
    // The backend reports success, but the text stops in the middle of a member. The manager turns
    // that into its own code 2.
    m_scripted._OnGetEntityCB(m_scripted.Last("get")->m_nOp, true, "{\"nick\":", 200);
    m_scripted.Update();
    EXPECT_TRUE(load.Failed());
    EXPECT_EQ(load.m_nError, 2);
}

// Tries a wrong type number and a record with no type at all. For an object of type 100 both are
// ordinary load failures and must not raise the exception event.
TEST_F(StorageMgr, EntityOfAnotherTypeFailsWithCodeTwoWithoutAFatalError)
{
    struct SFatalCounter
    {
        int count = 0;
        void OnExceptionCB(CVexaException*) { ++count; }
    } fatal;
    TVexaEvent<CVexaException>::TLink link;
    link.Link(CVexaException::ms_eOnException, &fatal, &SFatalCounter::OnExceptionCB);

    m_mgr.SetServer(&m_scripted);
    for (const char* text : {"{\"nick\":\"Eva\",\"OBJTYPE\":101}", "{\"nick\":\"Eva\"}"})
    {
        // A new object for each text, so nothing from the first round can influence the second.
        CSampleProfile profile;
        TSpy<IStorableObject*>& load = m_spies.Watch(m_mgr.LoadEntity("sampleProfile", "u", "a", &profile));
        m_scripted.Update();
        m_scripted._OnGetEntityCB(m_scripted.Last("get")->m_nOp, true, text, 200);
        m_scripted.Update();
        EXPECT_TRUE(load.Failed()) << text;
        EXPECT_EQ(load.m_nError, 2) << text;
        // The record's nick must not have reached the object.
        EXPECT_NE(profile.m_strNick, "Eva") << text;
    }
    EXPECT_EQ(fatal.count, 0);
}

// Another player's squad: a nick and a list of card ids read element by element.
class CSampleSquad : public IStorableObject
{
public:
    // GetStorableObjType is not overridden, so unlike the profile this object also loads from
    // texts without "OBJTYPE".
    const char* GetStorageKey() const override { return "sampleSquad"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& h) const override
    {
        h.SaveProperty("nick", m_strNick);
        CDataSnapshot::CArrayItemHandler cards = h.SaveInnerArray("cards", nullptr);
        for (int card : m_cards)
            cards.SaveElement(card);
        return true;
    }
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& h) override
    {
        h.LoadProperty("nick", m_strNick, std::string());
        // Without this, loading again into the same object would append: [7,9] loaded twice would
        // give four cards.
        m_cards.clear();
        CDataSnapshot::CArrayItemHandler cards = h.LoadInnerArray("cards");
        for (int i = 0, n = cards.Length(); i < n; ++i)
        {
            // Each element is read into a local with the default 0 and then appended, so the list
            // has as many cards as the array has elements.
            int card = 0;
            cards.LoadElement(i, card, 0);
            m_cards.push_back(card);
        }
        // Members are overwritten along the way and the return value is true in any case, so this
        // method does not itself keep the old content when a member has the wrong shape.
        return true;
    }

    std::string m_strNick;
    std::vector<int> m_cards;
};

// First loads a good squad to have a known content, then sends two wrong shapes and expects that
// content to be unchanged.
TEST_F(StorageMgr, MembersOfTheWrongShapeFailTheLoadAndLeaveTheObjectAsItWas)
{
    testsupport::CFatalSpy fatal;
    m_scripted.RegisterEntityType("sampleSquad", true, false);
    m_mgr.SetServer(&m_scripted);
    // Runs one whole load with the given text as the answer and returns its spy. The status is 200
    // each time, so a failure can only come from the text.
    auto load = [this](CSampleSquad& squad, const char* text)
    {
        TSpy<IStorableObject*>& spy = m_spies.Watch(m_mgr.LoadEntity("sampleSquad", "u", "a", &squad));
        m_scripted.Update();
        m_scripted._OnGetEntityCB(m_scripted.Last("get")->m_nOp, true, text, 200);
        m_scripted.Update();
        return &spy;
    };
    CSampleSquad squad;
    ASSERT_TRUE(load(squad, R"({"nick":"Eva","cards":[7,9]})")->Succeeded());
    // One text has an object where the array belongs; the other has a string as its second
    // element. In the second the 1 before it is readable, so a half-finished load would show in
    // the cards.
    for (const char* text : {R"({"nick":"Max","cards":{}})", R"({"nick":"Max","cards":[1,"x"]})"})
    {
        TSpy<IStorableObject*>* spy = load(squad, text);
        EXPECT_TRUE(spy->Failed()) << text;
        EXPECT_EQ(spy->m_nError, 2) << text;
        EXPECT_EQ(squad.m_strNick, "Eva") << text;
        EXPECT_EQ(squad.m_cards, (std::vector<int>{7, 9})) << text;
    }
    EXPECT_EQ(fatal.Count(), 0);
}

// Four kinds of request are queued together and answered in the order in which they were made.
TEST_F(StorageMgr, FindCountFileAndPermissionsPassRepliesThrough)
{
    m_mgr.SetServer(&m_scripted);
    CSampleProfile profile;
    auto& find =
        m_spies.Watch(m_mgr.FindEntities("sampleProfile", "{\"universe\":\"qa00\"}", 0, 20, "XP", "desc"));
    auto& count = m_spies.Watch(m_mgr.CountEntities("sampleProfile", "{}"));
    auto& file = m_spies.Watch(m_mgr.GetFile("http://127.0.0.1/gameContent3.json.gz"));
    auto& perms = m_spies.Watch(m_mgr.SetEntityPermissions("sampleProfile", "p1", &profile, nullptr, "4"));
    // The first update gets the request to the backend, the callback answers it, and the second
    // update lets the result fire. The name must match a recorded request, since the pointer from
    // Last is used unchecked.
    auto answer = [this](const char* name, auto callback)
    {
        m_scripted.Update();
        callback(m_scripted.Last(name)->m_nOp);
        m_scripted.Update();
    };
    answer("find", [this](CScriptedServer::TOpId op)
           { m_scripted._OnFindEntitiesCB(op, true, "[{\"id\":\"x\"}]", 200); });
    answer("count", [this](CScriptedServer::TOpId op)
           { m_scripted._OnCountEntitiesCB(op, true, "{\"count\":12}", 200); });
    answer("file", [this](CScriptedServer::TOpId op) { m_scripted._OnGetFileCB(op, false, "", 404); });
    answer("permissions", [this](CScriptedServer::TOpId op)
           { m_scripted._OnEntitySetPermissionsCB(op, true, "{\"version\":5}", 200); });
    EXPECT_EQ(find.m_value, "[{\"id\":\"x\"}]");
    // The find result keeps the reply as text, while the count is taken out of {"count":12} as a
    // number.
    EXPECT_EQ(count.m_value, 12);
    EXPECT_TRUE(file.Failed());
    EXPECT_EQ(file.m_nError, 404);
    EXPECT_TRUE(perms.Succeeded());
    // A permissions reply updates the object's version in the same way as a save does.
    EXPECT_EQ(profile.m_nVersion, 5);
    EXPECT_EQ(m_scripted.Last("permissions")->m_args[2], "4") << "the version travels for versioned types";
}

TEST_F(StorageMgr, EndFailsEveryPendingLoadLoggedInOrNot)
{
    m_mgr.SetServer(&m_scripted);
    // Makes sure the case is really the one without a login.
    ASSERT_FALSE(m_scripted.IsLoggedIn());
    CSampleProfile a;
    auto& load = m_spies.Watch(m_mgr.LoadEntity("sampleProfile", "u", "a", &a));
    auto& save = m_spies.Watch(m_mgr.SaveEntity("sampleProfile", "a", &a, nullptr));
    m_scripted.Update();
    // End fails both results itself with -1, before the backend has answered either of them.
    m_mgr.End();
    EXPECT_TRUE(load.Failed());
    EXPECT_EQ(load.m_nError, -1);
    EXPECT_TRUE(save.Failed());
    EXPECT_EQ(save.m_nError, -1);
    // The server's late answer reaches nobody.
    m_scripted._OnGetEntityCB(m_scripted.Last("get")->m_nOp, true, "{\"OBJTYPE\":100}", 200);
    for (int i = 0; i < 4; ++i)
        m_scripted.Update();
    // Still one firing: neither the late answer nor the updates after it fire the result again.
    EXPECT_EQ(load.m_nFired, 1);
}

// The manager is told that the session is gone. Whatever is pending fails within that call, with
// no update in between, and the logout event is raised once.
TEST_F(StorageMgr, SessionLossFailsPendingResultsAndLogsOut)
{
    m_mgr.SetServer(&m_scripted);
    int logouts = 0;
    struct SListener
    {
        int* count;
        void OnLogoutCB(VexaServer::ELogoutReason* reason)
        {
            // Counts this reason only, so a logout for another reason would not satisfy the check.
            if (*reason == VexaServer::eLogoutSessionInvalid)
                ++*count;
        }
    } listener{&logouts};
    TVexaEvent<VexaServer::ELogoutReason>::TLink link;
    link.Link(CVexaServer::m_events.eOnLogout, &listener, &SListener::OnLogoutCB);

    CSampleProfile a;
    auto& load = m_spies.Watch(m_mgr.LoadEntity("sampleProfile", "u", "a", &a));
    auto& count = m_spies.Watch(m_mgr.CountEntities("sampleProfile", "{}"));
    m_mgr.OnSessionInvalidated();
    EXPECT_TRUE(load.Failed());
    EXPECT_TRUE(count.Failed());
    EXPECT_EQ(count.m_nError, -1);
    EXPECT_EQ(logouts, 1);
    // The records are gone as soon as the call returns.
    EXPECT_EQ(m_mgr.GetNumPending(), 0u);
}

TEST_F(StorageMgr, ManagerGoneBeforeTheServerAnswers)
{
    // Held by pointer so that the test decides when the manager dies. The profile and the server
    // both outlive it.
    auto mgr = std::make_unique<CVexaStorageMgr>();
    CVexaStorageMgr::TInitInfoBase info;
    mgr->Init(info);
    mgr->SetServer(&m_dummy);
    CSampleProfile a;
    auto& load = m_spies.Watch(mgr->LoadEntity("sampleProfile", "u", "a", &a));
    // Destroying the manager fails its pending load at once, before the server has run an update.
    mgr.reset();
    EXPECT_TRUE(load.Failed());
    for (int i = 0; i < 4; ++i)
        m_dummy.Update(); // the server resolves its own result; nobody is called back
    // A second firing would mean that the server's answer still reached the result after the
    // manager was gone.
    EXPECT_EQ(load.m_nFired, 1);
}
} // namespace
