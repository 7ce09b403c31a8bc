// Shared entities through the storage manager on a backend that keeps versions: create, load,
// save, conflicts and their bounded retries, delete.
#include "DataTestSupport.h"
#include "data/DataReader.h"
#include "data/MainData.h"
#include "data/SharedEntityData.h"
#include "data/SharedProfileData.h"
#include "support/LogCapture.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

using namespace datatest;

namespace
{
// Runs a small entity, whose only saved value of its own is a score, through create, load, save
// and delete on an emulated backend. Each request returns a latent object; Settle runs frames
// until it has an answer, which may be a failure, so the tests then read its status and error
// code. The score, the version and the counters for applied changes and conflicts show which copy
// the object ended up with. SharedEntity sets the main data and links the conflict event before
// each test, and LocalBackend repeats the main paths with versions switched off.
class CScoreEntity : public CSharedEntityData
{
public:
    const char* GetEntityType() const override { return "testEntity"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override
    {
        if (!CSharedEntityData::SaveToSnapshot(handler))
            return false;
        handler.SaveProperty("score", score);
        return true;
    }
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override
    {
        // The score is read even when the base load fails, and a record without one resets it to 0
        // rather than leaving the old value.
        const bool loaded = CSharedEntityData::LoadFromSnapshot(handler);
        score = DataReader::ReadInt(handler, "score", 0);
        return loaded;
    }

    // The change a writer re-applies after a conflict.
    bool AddPoint(CSharedEntityData*)
    {
        // A reload overwrites score but leaves this counter alone, so together they show how often
        // the change ran and that it counted once.
        ++applied;
        ++score;
        return true;
    }
    void OnConflict(CGameObjectData*) { ++conflicts; }

    int score = 0;
    int applied = 0;
    int conflicts = 0;
};

class SharedEntity : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        m_mgr->SetMainData(new CMainData());
        m_link.Link(m_entity.m_conflictEvent, &m_entity, &CScoreEntity::OnConflict);
    }
    void TearDown() override
    {
        m_link.Unlink();
        DataTest::TearDown();
    }

    // A created entity with the score.
    void Create(int score)
    {
        m_entity.score = score;
        CVexaLatentObject* created = m_entity.DoCreateEntity(CSharedEntityData::TEntityInitInfo(), nullptr);
        // A fatal check here leaves only Create, not the calling test.
        ASSERT_TRUE(Settle(created));
        ASSERT_TRUE(created->IsSucceeded());
    }

    CScoreEntity m_entity;
    // Declared after m_entity and so destroyed before it, since the link refers to an event inside
    // the entity.
    TVexaEvent<CGameObjectData>::TLink m_link;
};

bool LoadFrom(CSharedEntityData& obj, const std::string& json)
{
    CDataSnapshot snapshot;
    return snapshot.SetStorageItem("k", json) &&
           obj.LoadFromOwner("rival-9", snapshot.GetStorageItem("k")->GetValueObject());
}

struct SIdCase
{
    const char* name;
    const char* json;
    const char* id;
    int version;
    // Milliseconds as a double: 1700000000123 is beyond a 32-bit int but exact in a double, so the
    // test can compare for equality.
    double expireAt;
};

class SharedEntityKeys : public DataTest, public ::testing::WithParamInterface<SIdCase>
{
};

TEST_P(SharedEntityKeys, LoadReadsIdVersionAndExpiry)
{
    const SIdCase& c = GetParam();
    CScoreEntity obj;
    EXPECT_TRUE(LoadFrom(obj, c.json));
    EXPECT_EQ(obj.GetId(), c.id);
    EXPECT_EQ(obj.GetVersion(), c.version);
    EXPECT_EQ(obj.GetExpireAt(), c.expireAt);
    EXPECT_EQ(m_exceptions.m_raised.size(), 0u);
}

// A key of the wrong type counts as missing: version "9" gives 0, not 9, and the number 7 as id
// gives an empty id.
INSTANTIATE_TEST_SUITE_P(
    Records, SharedEntityKeys,
    ::testing::Values(SIdCase{"UnderscoreId", "{\"_id\":\"a1\",\"version\":4}", "a1", 4, 0},
                      SIdCase{"IdWinsOverUnderscore", "{\"id\":\"b2\",\"_id\":\"a1\"}", "b2", 0, 0},
                      SIdCase{"Expiry", "{\"id\":\"c3\",\"expireAt\":1700000000123.0}", "c3", 0,
                              1700000000123.0},
                      SIdCase{"IllTypedTakeDefaults",
                              "{\"id\":7,\"_id\":false,\"version\":\"9\",\"expireAt\":\"x\"}", "", 0, 0}),
    [](const ::testing::TestParamInfo<SIdCase>& info) { return info.param.name; });

TEST_F(SharedEntity, NewEntitySavesVersionOneAndExpiryOnlyWhenSet)
{
    ASSERT_TRUE(m_entity.Init(CSharedEntityData::TEntityInitInfo()));
    EXPECT_TRUE(m_entity.IsSharedCopy());
    CDataSnapshot::CObjectItemHandler plain(m_entity);
    EXPECT_EQ(DataReader::ReadInt(plain, "version", -1), 1);
    EXPECT_EQ(cJSON_GetObjectItem(plain.GetNode(), "expireAt"), nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(plain.GetNode(), "id"), nullptr);
    // The backend's time is in seconds and the expiry in milliseconds: at 1000 s, an hour gives
    // 1000000 + 3600000 = 4600000. No frame runs in between, so exact equality can be asked for.
    const double now = m_server->GetCurrentTimestamp();
    m_entity.SetExpirateDuration(3600000);
    CDataSnapshot::CObjectItemHandler expiring(m_entity);
    EXPECT_EQ(DataReader::ReadDouble(expiring, "expireAt", 0), now * 1000 + 3600000);
}

TEST_F(SharedEntity, CreateTakesTheBackendsId)
{
    Create(3);
    EXPECT_EQ(m_entity.GetId(), "e1");
    EXPECT_EQ(m_entity.GetVersion(), 1);
    ASSERT_NE(m_server->Find("testEntity", "e1"), nullptr);
    EXPECT_EQ(m_mgr->FindObjData<CScoreEntity>(m_user, m_entity.GetDataID()), &m_entity);
}

TEST_F(SharedEntity, SaveUpdatesVersionAndASecondSaveWhilePendingIsRefused)
{
    Create(3);
    m_entity.SetChanged(true);
    m_entity.score = 4;
    CVexaLatentObject* save = m_entity.SaveEntity();
    // Called before any frame has run, so the first save is still open; the refusal is ready at
    // once and needs no Settle.
    CVexaLatentObject* again = m_entity.SaveEntity();
    EXPECT_EQ(again->GetStatus(), eLatentFailed);
    EXPECT_EQ(again->GetErrorCode(), -1);
    ASSERT_TRUE(Settle(save));
    EXPECT_TRUE(save->IsSucceeded());
    EXPECT_EQ(m_server->m_changes, 1) << "the refused save sent nothing";
    EXPECT_EQ(m_entity.GetVersion(), 2) << "the backend's version";
    EXPECT_FALSE(m_entity.IsChanged());
}

TEST_F(SharedEntity, ConflictLoadsTheServerCopyFiresOnceAndReports409)
{
    Create(3);
    // The server now has version 2 and score 40 while the object still holds version 1, so its
    // save of 4 is refused and the 4 is lost to the reload.
    m_server->BumpVersion("testEntity", "e1", "score", 40); // another writer saved first
    m_entity.score = 4;
    CVexaLatentObject* save = m_entity.SaveEntity();
    ASSERT_TRUE(Settle(save));
    EXPECT_EQ(save->GetStatus(), eLatentFailed);
    EXPECT_EQ(save->GetErrorCode(), 409);
    EXPECT_EQ(m_entity.conflicts, 1);
    EXPECT_EQ(m_entity.score, 40) << "the object holds the server's copy";
    EXPECT_EQ(m_entity.GetVersion(), 2);
    EXPECT_EQ(m_entity.GetOwner(), m_user);
    EXPECT_EQ(m_exceptions.m_raised.size(), 0u);
}

TEST_F(SharedEntity, ReappliedChangeWinsAfterTwoConflicts)
{
    Create(10);
    // The backend refuses the next two changes: 10 becomes 11 and is refused, the reload brings
    // back 10, twice over, and the third 11 is accepted. A change kept across reloads would end at
    // 13.
    m_server->m_conflictsLeft = 2;
    CVexaLatentObject* save =
        m_entity.SaveEntityApplying(CSharedEntityData::TApplyChange(&m_entity, &CScoreEntity::AddPoint));
    ASSERT_TRUE(Settle(save));
    EXPECT_TRUE(save->IsSucceeded());
    EXPECT_EQ(m_server->m_changes, 3);
    EXPECT_EQ(m_entity.applied, 3);
    EXPECT_EQ(m_entity.conflicts, 2);
    EXPECT_EQ(m_entity.score, 11) << "applied once to the copy that was accepted";
}

TEST_F(SharedEntity, EndlessConflictsGiveUpWith409)
{
    Create(10);
    m_server->m_conflictsLeft = 1000;
    testsupport::LogCapture log;
    CVexaLatentObject* save =
        m_entity.SaveEntityApplying(CSharedEntityData::TApplyChange(&m_entity, &CScoreEntity::AddPoint));
    ASSERT_TRUE(Settle(save));
    EXPECT_EQ(save->GetErrorCode(), 409);
    // The first attempt is not a retry, hence the added one; each refused attempt also fires the
    // conflict event.
    EXPECT_EQ(m_server->m_changes, 1 + CSharedEntityData::kMaxConflictRetries);
    EXPECT_EQ(m_entity.conflicts, 1 + CSharedEntityData::kMaxConflictRetries);
    EXPECT_TRUE(log.Contains("still refused after"));
    CVexaLatentObject* next = m_entity.SaveEntity();
    EXPECT_TRUE(next->IsPending()) << "the object is free for the next save";
    // Lets the open request finish before the fixture is torn down; its outcome is not checked.
    Settle(next);
}

TEST_F(SharedEntity, LoadRegistersUnderTheOwnerAndMissingIs404)
{
    // The version 3 is kept beside the record, whose text has none, so the object takes it from
    // the backend's answer.
    m_server->Put("testEntity", "r5", "{\"id\":\"r5\",\"score\":8}", 3);
    CVexaLatentObject* load = m_entity.DoLoadEntity("TRANSIENT", "r5");
    ASSERT_TRUE(Settle(load));
    EXPECT_TRUE(load->IsSucceeded());
    EXPECT_EQ(m_entity.score, 8);
    EXPECT_EQ(m_entity.GetVersion(), 3);
    EXPECT_EQ(m_mgr->FindObjData<CScoreEntity>("TRANSIENT", m_entity.GetDataID()), &m_entity);

    CScoreEntity missing;
    CVexaLatentObject* gone = missing.DoLoadEntity("TRANSIENT", "nope");
    ASSERT_TRUE(Settle(gone));
    EXPECT_EQ(gone->GetErrorCode(), 404);
}

TEST_F(SharedEntity, DeleteUnregistersAndAStaleDeleteReloadsWith409)
{
    Create(1);
    CScoreEntity other;
    m_server->Put("testEntity", "s1", "{\"id\":\"s1\",\"score\":2}", 1);
    ASSERT_TRUE(Settle(other.DoLoadEntity("TRANSIENT", "s1")));
    // The object still holds version 1, so its delete is refused; the entity stays and the object
    // is refreshed to score 5 and version 2.
    m_server->BumpVersion("testEntity", "s1", "score", 5);
    CVexaLatentObject* stale = other.DeleteEntity();
    ASSERT_TRUE(Settle(stale));
    EXPECT_EQ(stale->GetErrorCode(), 409);
    EXPECT_EQ(other.score, 5) << "reloaded";
    EXPECT_EQ(other.GetVersion(), 2);

    // Read before the delete, which ends the object; the id is needed afterwards to show that the
    // entry is gone.
    const int id = m_entity.GetDataID();
    CVexaLatentObject* done = m_entity.DeleteEntity();
    ASSERT_TRUE(Settle(done));
    EXPECT_TRUE(done->IsSucceeded());
    EXPECT_FALSE(m_entity.IsInitialised());
    EXPECT_EQ(m_mgr->FindObjData<CScoreEntity>(m_user, id), nullptr);
    EXPECT_EQ(m_server->Find("testEntity", "e1"), nullptr);
}

TEST_F(SharedEntity, EntityDestroyedWhileSavingIsNotCalledBack)
{
    Create(1);
    auto doomed = std::make_unique<CScoreEntity>();
    m_server->Put("testEntity", "d1", "{\"id\":\"d1\"}", 1);
    ASSERT_TRUE(Settle(doomed->DoLoadEntity("TRANSIENT", "d1")));
    doomed->SaveEntity();
    // No frame has run since SaveEntity, so the answer can only arrive after the object is gone.
    // The frames below would run a callback left on it.
    doomed.reset();
    Frames(5);
    SUCCEED();
}
} // namespace

namespace
{
// The same paths on the local emulated backend as it is (no versions kept there).
class LocalBackend : public SharedEntity
{
protected:
    void SetUp() override
    {
        SharedEntity::SetUp();
        // Set after the base set-up and before any request, so the requests of these tests all
        // take the plain path.
        m_server->m_plain = true;
    }
};

TEST_F(LocalBackend, CreateLoadSaveAndDeleteRoundTrip)
{
    Create(21);
    const std::string id = m_entity.GetId();
    ASSERT_FALSE(id.empty());
    ASSERT_NE(m_server->FindEntity("testEntity", id), nullptr);

    CScoreEntity copy;
    ASSERT_TRUE(Settle(copy.DoLoadEntity("TRANSIENT", id.c_str())));
    EXPECT_EQ(copy.score, 21);
    EXPECT_EQ(copy.GetOwner(), "TRANSIENT");

    m_entity.score = 22;
    CVexaLatentObject* save = m_entity.SaveEntity();
    ASSERT_TRUE(Settle(save));
    EXPECT_TRUE(save->IsSucceeded());
    ASSERT_TRUE(Settle(copy.DoLoadEntity("TRANSIENT", id.c_str())));
    EXPECT_EQ(copy.score, 22);

    CVexaLatentObject* gone = m_entity.DeleteEntity();
    ASSERT_TRUE(Settle(gone));
    EXPECT_TRUE(gone->IsSucceeded());
    EXPECT_EQ(m_server->FindEntity("testEntity", id), nullptr);
    CVexaLatentObject* missing = copy.DoLoadEntity("TRANSIENT", id.c_str());
    ASSERT_TRUE(Settle(missing));
    EXPECT_EQ(missing->GetErrorCode(), 404);
}

TEST_F(LocalBackend, SharedProfilesLoadFromIt)
{
    std::vector<std::string> ids;
    for (const char* nick : {"harbourowl", "quietfox", "ninthwave"})
    {
        CVexaLatentResult* made = m_server->CreateEntity(
            "sharedProfile", std::string("{\"nick\":\"") + nick + "\",\"universe\":\"international00\"}",
            nullptr);
        struct SId
        {
            std::string id;
            void OnReady(CVexaLatentObject* r)
            {
                // The base type is cast down to reach the value; this relies on CreateEntity
                // answering with a string result, the new id.
                id = static_cast<TVexaLatentResult<std::string>*>(r)->GetResult();
            }
        } got;
        // Added before Settle so that the answer finds it; got has to live until then, because the
        // delegate points to it.
        made->AddOnReadyDelegate(&got, &SId::OnReady);
        ASSERT_TRUE(Settle(made));
        ids.push_back(got.id);
    }
    // Three ids with two to a batch make 2 + 1, so two requests; the profiles keep the order of
    // ids across them.
    m_server->m_batchSize = 2;
    CGameDataMgr::TProfilesResult* result = m_mgr->LoadSharedProfiles(ids);
    ASSERT_TRUE(Settle(result));
    ASSERT_TRUE(result->IsSucceeded());
    const std::vector<CSharedProfileData*>& profiles = m_mgr->GetLoadedProfiles();
    ASSERT_EQ(profiles.size(), 3u);
    EXPECT_EQ(profiles[0]->GetNick(), "harbourowl");
    EXPECT_EQ(profiles[2]->GetNick(), "ninthwave");
    EXPECT_EQ(m_server->m_batches, 2);
}
} // namespace
