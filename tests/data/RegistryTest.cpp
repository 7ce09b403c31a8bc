// The registry of data objects: ids by owner, duplicates, look-ups and "defID" resolution.
#include "DataTestSupport.h"
#include "data/DataReader.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "support/LogCapture.h"
#include "system/ConfigJson.h"

#include <cjson/cJSON.h>

#include <gtest/gtest.h>

using namespace datatest;

namespace
{
// Registers small data objects with the manager and checks under which owner and id they can be
// found again. An object enters the registry through Init, which draws a new id, or through Load,
// which turns a JSON text into a snapshot and reads the record for an owner. Registry gives each
// test a new main data and so a fresh id counter, on which the expected ids depend. The
// parameterised suites run one body over a table of records, and the recorded exceptions,
// definition look-ups and log lines show how a load went.
class CPlainData : public CGameObjectData
{
public:
    const char* GetStorageKey() const override { return "PLAIN"; }
};

class COtherData : public CGameObjectData
{
};

class CCopyData : public CGameObjectData
{
public:
    // The flag has to stand before the object is loaded, because the duplicate cases load the copy
    // first and then replace it.
    CCopyData() { m_sharedCopy = true; }
};

// Loads the JSON object into obj under the owner.
bool Load(CGameObjectData& obj, const std::string& owner, const std::string& json)
{
    CDataSnapshot snapshot;
    if (!snapshot.SetStorageItem("k", json))
        return false;
    return obj.LoadFromOwner(owner, snapshot.GetStorageItem("k")->GetValueObject());
}

std::string Record(int dataID)
{
    // Record(7) gives {"dataID":7}, a record without a definition, so loading it depends on the id
    // alone.
    return "{\"dataID\":" + std::to_string(dataID) + "}";
}

class Registry : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The raw pointer is handed to the manager; no test deletes it, not even those that set
        // another main data.
        m_mgr->SetMainData(new CMainData());
    }
};

TEST_F(Registry, OwnIdsComeFromTheMainDataCounterAndSkipLoadedOnes)
{
    CPlainData a, b;
    ASSERT_TRUE(a.Init(CGameObjectData::TInitInfo()));
    EXPECT_EQ(a.GetDataID(), 1) << "the first id of a new main data is 1";
    EXPECT_EQ(a.GetOwner(), m_user);

    CPlainData three, seven;
    // The counter stands at 1 here; loading 3 moves it to 4 and loading 7 to 8, so b gets 8 + 1 =
    // 9.
    ASSERT_TRUE(Load(three, "", Record(3)));
    ASSERT_TRUE(Load(seven, m_user, Record(7)));
    EXPECT_EQ(three.GetOwner(), m_user) << "an empty owner is the logged-in user";
    ASSERT_TRUE(b.Init(CGameObjectData::TInitInfo()));
    // A loaded id moves the counter to id + 1 and handing out adds one first, so the counter
    // skips one id after a load; no id in use is ever handed out again.
    EXPECT_EQ(b.GetDataID(), 9);
    EXPECT_EQ(m_mgr->FindObjData<CPlainData>(m_user, 7), &seven);
}

TEST_F(Registry, TransientIdsCountFromZeroForEveryClassAfterEachInit)
{
    {
        // The block ends these objects before the manager is initialised again, so none of them is
        // still registered when the count restarts.
        CPlainData a;
        COtherData b;
        ASSERT_TRUE(a.Init(CGameObjectData::TInitInfo(-1, true)));
        ASSERT_TRUE(b.Init(CGameObjectData::TInitInfo(-1, true)));
        EXPECT_EQ(a.GetOwner(), "TRANSIENT");
        EXPECT_EQ(a.GetDataID(), 0);
        EXPECT_EQ(b.GetDataID(), 1);
        CPlainData loaded;
        ASSERT_TRUE(Load(loaded, "TRANSIENT", Record(55)));
        EXPECT_EQ(loaded.GetDataID(), 2) << "a transient load takes the counter, not the saved id";
    }
    ASSERT_TRUE(m_mgr->Init(CGameDataMgr::TInitInfo()));
    CPlainData c;
    ASSERT_TRUE(c.Init(CGameObjectData::TInitInfo(-1, true)));
    EXPECT_EQ(c.GetDataID(), 0);
}

TEST_F(Registry, OtherUsersObjectsKeepTheirSavedIds)
{
    CPlainData obj;
    ASSERT_TRUE(Load(obj, "rival-77", Record(42)));
    EXPECT_EQ(obj.GetDataID(), 42);
    EXPECT_EQ(m_mgr->FindObjData<CPlainData>("rival-77", 42), &obj);
    // Had the rival's 42 moved the counter as an id of the player does, it would stand at 43 and
    // this object would get 44.
    CPlainData mine;
    ASSERT_TRUE(mine.Init(CGameObjectData::TInitInfo()));
    EXPECT_EQ(mine.GetDataID(), 1) << "another user's ids do not move the player's counter";
}

struct SDuplicateCase
{
    const char* name;
    bool own;
    // Describes the entry that is already there; the newcomer is a CPlainData in each case, so the
    // flag never concerns the second object.
    bool existingIsCopy;
    bool raises;
};

class RegistryDuplicates : public Registry, public ::testing::WithParamInterface<SDuplicateCase>
{
};

TEST_P(RegistryDuplicates, SecondObjectWithAnExistingId)
{
    const SDuplicateCase& c = GetParam();
    const std::string owner = c.own ? m_user : std::string("rival-77");
    std::unique_ptr<CGameObjectData> first;
    if (c.existingIsCopy)
        first = std::make_unique<CCopyData>();
    else
        first = std::make_unique<CPlainData>();
    ASSERT_TRUE(Load(*first, owner, Record(9)));
    CPlainData second;
    EXPECT_TRUE(Load(second, owner, Record(9)));

    // Fatal on a mismatch, since back() below needs at least one recorded exception.
    ASSERT_EQ(m_exceptions.Count(7), c.raises ? 1 : 0);
    if (c.raises)
    {
        EXPECT_EQ(
            m_exceptions.m_raised.back().text,
            "RegisterObjData - Trying to register a object of type: PLAIN with an existing ID, for user: " +
                m_user);
    }
    EXPECT_EQ(m_mgr->FindObjData<CPlainData>(owner, 9), &second) << "the newer object takes the entry";
    // The first object no longer holds the entry for id 9, so its end must not touch it; removing
    // by owner and id alone would drop second.
    first.reset();
    EXPECT_EQ(m_mgr->FindObjData<CPlainData>(owner, 9), &second)
        << "destroying the replaced object leaves the newer one registered";
}

INSTANTIATE_TEST_SUITE_P(Owners, RegistryDuplicates,
                         ::testing::Values(SDuplicateCase{"OwnObjectRaisesType7", true, false, true},
                                           SDuplicateCase{"OwnSharedCopyIsReplaced", true, true, false},
                                           SDuplicateCase{"OtherUserIsReplacedSilently", false, false,
                                                          false}),
                         [](const ::testing::TestParamInfo<SDuplicateCase>& info)
                         { return info.param.name; });

TEST_F(Registry, FindObjDataNeedsOwnerIdAndClass)
{
    CPlainData obj;
    ASSERT_TRUE(obj.Init(CGameObjectData::TInitInfo()));
    const CGameDataMgr& constMgr = *m_mgr;
    EXPECT_EQ(constMgr.FindObjData<CPlainData>(m_user, obj.GetDataID()), &obj);
    EXPECT_EQ(m_mgr->FindObjData<COtherData>(m_user, obj.GetDataID()), nullptr) << "another class";
    EXPECT_EQ(m_mgr->FindObjData<CPlainData>(m_user, obj.GetDataID() + 1), nullptr);
    EXPECT_EQ(m_mgr->FindObjData<CPlainData>("nobody", 1), nullptr);
    EXPECT_FALSE(m_mgr->HasOwner("nobody")) << "a look-up adds no owner";
    // The second End meets an object that has already left the registry and must change nothing;
    // the destructor later comes on top of both.
    obj.End();
    obj.End();
    EXPECT_EQ(m_mgr->FindObjData<CPlainData>(m_user, 1), nullptr);
}

struct SDefCase
{
    const char* name;
    const char* json;
    bool loads;
    int lookups;
};

class RegistryDefinitions : public Registry, public ::testing::WithParamInterface<SDefCase>
{
};

TEST_P(RegistryDefinitions, LoadResolvesDefID)
{
    const SDefCase& c = GetParam();
    m_defs->Add(5000);
    testsupport::LogCapture log;
    {
        CPlainData obj;
        EXPECT_EQ(Load(obj, m_user, c.json), c.loads);
        EXPECT_EQ(m_defs->m_lookups, c.lookups);
        EXPECT_EQ(log.Contains("Game object def not found!"), !c.loads);
        // Even the failed load of 5001 leaves obj registered, so a false result does not mean that
        // the entry is absent.
        EXPECT_EQ(m_mgr->FindObjData<CPlainData>(m_user, 4), &obj) << "registered either way";
    }
    EXPECT_EQ(m_mgr->FindObjData<CPlainData>(m_user, 4), nullptr) << "no entry outlives its object";
}

// Absent, 0 and the text "5001" all count as no definition and cost no look-up; 5001 as a number
// is looked up once, not found, and fails the load.
INSTANTIATE_TEST_SUITE_P(DefIDs, RegistryDefinitions,
                         ::testing::Values(SDefCase{"Absent", "{\"dataID\":4}", true, 0},
                                           SDefCase{"Zero", "{\"dataID\":4,\"defID\":0}", true, 0},
                                           SDefCase{"Known", "{\"dataID\":4,\"defID\":5000}", true, 1},
                                           SDefCase{"Unknown", "{\"dataID\":4,\"defID\":5001}", false, 1},
                                           SDefCase{"NotANumber", "{\"dataID\":4,\"defID\":\"5001\"}", true,
                                                    0}),
                         [](const ::testing::TestParamInfo<SDefCase>& info) { return info.param.name; });

// The blackboard is written by every player: what another player put in its ids must neither
// fail the owner's load, nor take an id of the owner's objects, nor move the id counter.
struct SSharedRecordCase
{
    const char* name;
    const char* json;
    int defID;  // what the record keeps
    int dataID; // the id it takes
    int nextID; // the next new object's
};

class RegistrySharedRecords : public Registry, public ::testing::WithParamInterface<SSharedRecordCase>
{
};

TEST_P(RegistrySharedRecords, IdsWrittenByOthersAreChecked)
{
    const SSharedRecordCase& c = GetParam();
    CPlainData own[3];
    for (CPlainData& obj : own)
        ASSERT_TRUE(obj.Init(CGameObjectData::TInitInfo())); // ids 1, 2 and 3
    CMPBlackBoardData board;
    EXPECT_TRUE(Load(board, m_user, c.json));
    EXPECT_TRUE(board.IsInitialised());
    EXPECT_EQ(board.GetDefID(), c.defID);
    // In the first case id 3 is already taken by own[2], yet nothing is raised, unlike the same
    // clash between two plain objects of the player.
    EXPECT_TRUE(m_exceptions.m_raised.empty());
    EXPECT_EQ(board.GetDataID(), c.dataID) << "no id of the player's own objects";
    EXPECT_EQ(m_mgr->FindObjData<CPlainData>(m_user, 3), &own[2]);
    EXPECT_EQ(m_mgr->FindObjData<CMPBlackBoardData>(m_user, board.GetDataID()), &board);
    CPlainData next;
    ASSERT_TRUE(next.Init(CGameObjectData::TInitInfo()));
    EXPECT_EQ(next.GetDataID(), c.nextID) << "the counter goes on from its own value";
}

// Ids 1 to 3 are in use, so a record asking for 3 or -8 gets 4 and the next object 5. 2147483647
// is free and is kept, but the counter stays at 3, so the next object gets 4.
INSTANTIATE_TEST_SUITE_P(
    BlackBoard, RegistrySharedRecords,
    ::testing::Values(SSharedRecordCase{"IdOfAnOwnObject", R"({"dataID":3})", -1, 4, 5},
                      SSharedRecordCase{"LargestId", R"({"dataID":2147483647})", -1, 2147483647, 4},
                      SSharedRecordCase{"NegativeId", R"({"dataID":-8})", -1, 4, 5},
                      SSharedRecordCase{"UnknownDefinition", R"({"dataID":3,"defID":99999})", -1, 4, 5}),
    [](const ::testing::TestParamInfo<SSharedRecordCase>& info) { return info.param.name; });

TEST_F(Registry, BlackBoardKeepsItsOwnIdAcrossASaveAndLoad)
{
    CMPBlackBoardData board;
    ASSERT_TRUE(board.Init(CGameObjectData::TInitInfo()));
    const int id = board.GetDataID();
    CDataSnapshot::CObjectItemHandler saved(board);
    const std::string text = ConfigJson::PrintCompact(saved.GetNode());
    CMPBlackBoardData again;
    // Frees the id first; with board still registered under it, the load would find it taken and
    // draw another.
    board.End();
    ASSERT_TRUE(Load(again, m_user, text));
    EXPECT_EQ(again.GetDataID(), id);
}

TEST_F(Registry, CounterAtTheEndOfTheIntRangeHandsOutFreeIds)
{
    CMainData* main = new CMainData();
    m_mgr->SetMainData(main);
    // The counter starts at the largest int, where adding one would overflow. The checks below
    // leave the exact ids open and ask only for positive, different ones that can be found.
    ASSERT_TRUE(Load(*main, m_user, R"({"dataID":1,"nextDataID":2147483647})"));
    CPlainData a, b;
    ASSERT_TRUE(a.Init(CGameObjectData::TInitInfo()));
    ASSERT_TRUE(b.Init(CGameObjectData::TInitInfo()));
    EXPECT_GT(a.GetDataID(), 0);
    EXPECT_GT(b.GetDataID(), 0);
    EXPECT_NE(a.GetDataID(), b.GetDataID());
    EXPECT_EQ(m_mgr->FindObjData<CPlainData>(m_user, a.GetDataID()), &a);
    EXPECT_EQ(m_mgr->FindObjData<CPlainData>(m_user, b.GetDataID()), &b);
    EXPECT_TRUE(m_exceptions.m_raised.empty());
}

// A saved counter that is no id (beyond the int range, negative, not a number) is taken as
// missing: the stored ids (the mailbox data's 7) move it, and new ids follow them.
class RegistryCounterOutOfRange : public Registry, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(RegistryCounterOutOfRange, IsReconciledFromTheStoredIdsAsAMissingOne)
{
    CMainData* main = new CMainData();
    m_mgr->SetMainData(main);
    // The parameter goes between the mailMgr object and the closing brace, so a non-empty one must
    // begin with a comma; the empty one gives a record without nextDataID.
    ASSERT_TRUE(Load(*main, m_user, std::string(R"({"dataID":1,"mailMgr":{"dataID":7})") + GetParam() + "}"));
    // The stored 7 moves the counter to 8; the next object then gets 9 because handing out adds
    // one first.
    EXPECT_EQ(main->PeekNextDataID(), 8);
    EXPECT_TRUE(main->HasFreeDataID());
    CPlainData next;
    ASSERT_TRUE(next.Init(CGameObjectData::TInitInfo()));
    EXPECT_EQ(next.GetDataID(), 9);
}

// 1e40 has no int value, and converting such a double is undefined in C++, so the range has to be
// checked on the double. "12" is text and does not count as a number.
INSTANTIATE_TEST_SUITE_P(Counters, RegistryCounterOutOfRange,
                         ::testing::Values("", R"(,"nextDataID":1e40)", R"(,"nextDataID":-1e40)",
                                           R"(,"nextDataID":-3)", R"(,"nextDataID":"12")"));

TEST_F(Registry, GetDefLooksUpOnceAndAgainAfterSetDefID)
{
    m_defs->Add(10);
    m_defs->Add(11);
    CPlainData obj;
    obj.SetDefID(10);
    const CGameObjectDef* ten = obj.GetDef();
    EXPECT_NE(ten, nullptr);
    EXPECT_EQ(obj.GetDef(), ten);
    EXPECT_EQ(m_defs->m_lookups, 1) << "cached";
    // A new id has to drop the cached definition, or GetDef would go on returning ten.
    obj.SetDefID(11);
    EXPECT_NE(obj.GetDef(), ten);
    EXPECT_EQ(m_defs->m_lookups, 2);
}

TEST_F(Registry, SaveWritesDefIDOnlyWhenSet)
{
    CPlainData obj;
    ASSERT_TRUE(obj.Init(CGameObjectData::TInitInfo()));
    CDataSnapshot::CObjectItemHandler plain(obj);
    EXPECT_EQ(DataReader::ReadInt(plain, "dataID", -1), 1);
    EXPECT_TRUE(cJSON_GetObjectItem(plain.GetNode(), "defID") == nullptr);
    obj.SetDefID(77);
    CDataSnapshot::CObjectItemHandler withDef(obj);
    EXPECT_EQ(DataReader::ReadInt(withDef, "defID", -1), 77);
    CDataSnapshot::CObjectItemHandler empty;
    EXPECT_FALSE(obj.SaveToSnapshot(empty));
    EXPECT_FALSE(obj.LoadFromSnapshot(empty));
}

TEST_F(Registry, ObjectsOutlivingTheManagerEndSafely)
{
    auto obj = std::make_unique<CPlainData>();
    ASSERT_TRUE(obj->Init(CGameObjectData::TInitInfo()));
    // With the manager gone, the object's destructor must not reach for the registry; finishing
    // without a crash is the whole check.
    m_mgr.reset();
    obj.reset(); // no manager to leave any more
    SUCCEED();
}
} // namespace
