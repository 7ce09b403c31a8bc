// Main data records of data versions 15 to 20 upgraded to 21 step by step, and the object
// factory the snapshot creates typed array elements with.
#include "DataTestSupport.h"
#include "data/AssociationMgrData.h"
#include "data/CityData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/QuestData.h"
#include "data/TaskKinds.h"
#include "data/TutorialMgrData.h"
#include "support/LogCapture.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <functional>

using namespace datatest;

namespace
{
// Follows the keys down from a node. A missing step gives null, which is carried to the end, so
// callers can test a deep path for absence without checking each level.
cJSON* Path(cJSON* node, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        node = node ? cJSON_GetObjectItem(node, key) : nullptr;
    return node;
}

// Returns -1 when the path, the element or a numeric OBJTYPE is missing. cJSON's lookups accept
// null, so none of these cases needs its own check.
int TypeOfQuest(cJSON* mainData, int index)
{
    cJSON* quests = Path(mainData, {"worldData", "cityData", "questMgr", "activeQuests"});
    const cJSON* type = cJSON_GetObjectItem(cJSON_GetArrayItem(quests, index), "OBJTYPE");
    return cJSON_IsNumber(type) ? type->valueint : -1;
}

// One saved record to upgrade, with the checks that only hold for its version.
struct SFixCase
{
    const char* name;
    const char* fixture;
    // Checks the upgraded record and the loaded main data.
    std::function<void(cJSON* record, const CMainData& main)> check;
};

class MainDataFixes : public DataTest, public ::testing::WithParamInterface<SFixCase>
{
};

TEST_P(MainDataFixes, UpgradesToTheCurrentVersion)
{
    // Steps shared by the cases: store the old text, load it as main data, then confirm that the
    // record reached version 21 without an exception.
    const SFixCase& c = GetParam();
    const std::string text = ReadFixture(c.fixture);
    ASSERT_FALSE(text.empty()) << c.fixture;
    CDataSnapshot snapshot;
    ASSERT_TRUE(snapshot.SetStorageItem("MAIN_DATA", text));
    CMainData* main = new CMainData();
    // Handed to the manager before loading, and not deleted by the test.
    m_mgr->SetMainData(main);
    ASSERT_TRUE(snapshot.LoadKeyObject(main, m_user));
    CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem("MAIN_DATA");
    EXPECT_EQ(record->m_dataVersion, 21);
    EXPECT_EQ(m_exceptions.m_raised.size(), 0u);
    // Gets both the upgraded JSON and the loaded objects, so a fault in a fix step can be told
    // from one in loading.
    c.check(record->GetNode(), *main);
}

const SFixCase kFixCases[] = {
    {"From16WorldDataTakesCityAndPlayer", "main_v16.json",
     [](cJSON* r, const CMainData& main)
     {
         EXPECT_TRUE(cJSON_IsObject(Path(r, {"worldData", "cityData"})));
         // The old places must be empty as well: the data is moved into worldData, not copied.
         EXPECT_EQ(cJSON_GetObjectItem(r, "cityData"), nullptr);
         EXPECT_EQ(cJSON_GetObjectItem(r, "playerData"), nullptr);
         EXPECT_EQ(cJSON_GetObjectItem(r, "nextDataID")->valueint, 9) << "the counter is back on top";
         EXPECT_EQ(Path(r, {"worldData", "nextDataID"}), nullptr);
         // The action id has left the quest data, and its tutorial is now an entry in the done
         // list checked next.
         EXPECT_EQ(Path(r, {"worldData", "cityData", "questMgr", "actionId"}), nullptr);
         EXPECT_EQ(cJSON_GetArrayItem(Path(r, {"worldData", "cityData", "tutoMgr", "done"}), 0)->valueint,
                   56000);
         ASSERT_NE(main.GetWorldData(), nullptr);
         // Fresh ids start at 9, so a 4 shows that the city kept the id it was saved with.
         EXPECT_EQ(main.GetWorldData()->GetCityData()->GetDataID(), 4);
         EXPECT_EQ(main.GetWorldData()->GetCityData()->GetTutorialMgrData()->GetDone().count(56000), 1u)
             << "the upgraded record, saved without an id, keeps the first tutorial done";
         // The mailbox takes 9, the city's six fresh manager records, the quest book's
         // achievement record and the championship record's match register, challenge progress
         // and duel state 10 to 19 (the saved two have no id of their own; the fixture has no
         // challenge tables, so no episode record).
         EXPECT_EQ(main.GetWorldData()->GetAssociationMgrData()->GetDataID(), 20)
             << "new objects count on from the counter the fix brought back";
     }},
    {"From17NoActionIdGivesNoTutorial", "main_v17.json",
     [](cJSON* r, const CMainData&)
     {
         // With no action id to carry over, the step must not leave an empty tutorial record
         // behind.
         EXPECT_EQ(Path(r, {"worldData", "cityData", "tutoMgr"}), nullptr);
         EXPECT_TRUE(cJSON_IsArray(Path(r, {"worldData", "cityData", "questMgr", "activeQuests"})));
     }},
    {"From18TutorialBecomesDoneList", "main_v18.json",
     [](cJSON* r, const CMainData&)
     {
         cJSON* tuto = Path(r, {"worldData", "cityData", "tutoMgr"});
         EXPECT_EQ(cJSON_GetObjectItem(tuto, "actionId"), nullptr);
         cJSON* done = cJSON_GetObjectItem(tuto, "done");
         // Fatal on a wrong size, because the next line reads element 0 without a null check.
         ASSERT_EQ(cJSON_GetArraySize(done), 1);
         EXPECT_EQ(cJSON_GetArrayItem(done, 0)->valueint, 56000);
     }},
    {"From19StarAndMatchQuests", "main_v19.json",
     [](cJSON* r, const CMainData&)
     {
         EXPECT_EQ(TypeOfQuest(r, 0), 116) << "7203 became a star quest";
         // This record passes through both quest steps: the first quest ends as 116 and this one
         // as 112.
         EXPECT_EQ(TypeOfQuest(r, 1), 112) << "step 20 ran after step 19";
         EXPECT_EQ(TypeOfQuest(r, 2), 110) << "other quests keep their type";
         EXPECT_EQ(TypeOfQuest(r, 3), 110) << "a defID that is not a number is left alone";
     }},
    {"From20MatchQuestsOnly", "main_v20.json",
     [](cJSON* r, const CMainData&)
     {
         // Only the last step applies to this version, and it still has to turn the match quest
         // into 112.
         EXPECT_EQ(TypeOfQuest(r, 0), 112);
         EXPECT_EQ(TypeOfQuest(r, 1), 110) << "step 19 does not run for version 20";
         // The -1 comes from TypeOfQuest and means that no numeric type was found, so the step has
         // not written one.
         EXPECT_EQ(TypeOfQuest(r, 2), -1) << "an element without a typed OBJTYPE is left alone";
     }},
};

INSTANTIATE_TEST_SUITE_P(Versions, MainDataFixes, ::testing::ValuesIn(kFixCases),
                         [](const ::testing::TestParamInfo<SFixCase>& info) { return info.param.name; });

TEST_F(DataTest, Version15IsRefusedWithTheSnapshotsLineAndException)
{
    // Has to exist before the load, or the refusal's log line would not be captured.
    testsupport::LogCapture log;
    CDataSnapshot snapshot;
    // Storing an old record succeeds; the version is judged only when the record is loaded.
    ASSERT_TRUE(snapshot.SetStorageItem("MAIN_DATA", ReadFixture("main_v15.json")));
    CMainData* main = new CMainData();
    m_mgr->SetMainData(main);
    EXPECT_FALSE(snapshot.LoadKeyObject(main, m_user));
    EXPECT_TRUE(log.Contains("Unable to fix old data version[15] for data key[MAIN_DATA]"));
    EXPECT_EQ(m_exceptions.Count(6), 1);
    // A refused load must leave the main data uninitialised, not half filled.
    EXPECT_FALSE(main->IsInitialised());
    EXPECT_EQ(snapshot.GetStorageItem("MAIN_DATA")->m_dataVersion, 15) << "the record is left as it was";
}

TEST_F(DataTest, FixChainRunsOnlyFromSixteen)
{
    for (int version = 10; version <= 20; ++version)
    {
        // An empty object is enough here: from 16 on the chain has to succeed even when there is
        // nothing to upgrade, while 10 to 15 are refused whatever the record holds.
        CDataSnapshot::CObjectItemHandler handler(nullptr, cJSON_CreateObject(), nullptr, true);
        EXPECT_EQ(m_mgr->FixMainDataVersion(version, handler), version >= 16) << version;
    }
}

TEST_F(DataTest, StarQuestOfAVersion19RecordIsCreatedAsAStarQuest)
{
    CDataSnapshot snapshot;
    ASSERT_TRUE(snapshot.SetStorageItem("MAIN_DATA", ReadFixture("main_v19.json")));
    CMainData* main = new CMainData();
    m_mgr->SetMainData(main);
    ASSERT_TRUE(snapshot.LoadKeyObject(main, m_user));
    // Read after the load, when the stored record already carries the upgraded types. The chain of
    // inner handlers leads to the quest array itself.
    CDataSnapshot::CArrayItemHandler quests = snapshot.GetStorageItem("MAIN_DATA")
                                                  ->GetValueObject()
                                                  .LoadInnerObject("worldData")
                                                  .LoadInnerObject("cityData")
                                                  .LoadInnerObject("questMgr")
                                                  .LoadInnerArray("activeQuests");
    // Both definitions are added before the quests are created from the array.
    m_defs->Add(7203);
    m_defs->Add(59109);
    // The caller owns the created objects, so they are held in smart pointers.
    std::unique_ptr<IStorableObject> star(quests.InstanceInnerObject(0));
    std::unique_ptr<IStorableObject> match(quests.InstanceInnerObject(1));
    // The upgraded numbers must lead to the right classes: 116 to the star quest and 112 to the
    // match quest.
    EXPECT_NE(dynamic_cast<CStarsQuestData*>(star.get()), nullptr);
    EXPECT_NE(dynamic_cast<CMatchQuestData*>(match.get()), nullptr);
}

TEST_F(DataTest, FactoryMakesTypes100To123AndNothingElse)
{
    // Goes one past the range on either side, so 99 and 124 test its edges.
    for (int type = 99; type <= 124; ++type)
    {
        std::unique_ptr<IStorableObject> obj(m_mgr->InstanceStorableObj(type));
        if (type < 100 || type > 123)
        {
            EXPECT_EQ(obj, nullptr) << type;
            continue;
        }
        ASSERT_NE(obj, nullptr) << type;
        // Type 100 is checked by its class; 101 to 123 must report the number they were created
        // for.
        if (type == 100)
            EXPECT_NE(dynamic_cast<CGameWorldData*>(obj.get()), nullptr);
        else
            EXPECT_EQ(obj->GetStorableObjType(), type);
        // Applies only to objects that are game object data; for others the cast gives null and
        // the check is skipped.
        if (auto* data = dynamic_cast<CGameObjectData*>(obj.get()))
        {
            EXPECT_FALSE(data->IsInitialised()) << "constructed only";
        }
    }
    // Type 108 gives a training's start info. Its ids begin at -1, meaning not set, and the
    // increment at 1.
    std::unique_ptr<IStorableObject> training(m_mgr->InstanceStorableObj(108));
    auto* info = dynamic_cast<CTrainingTaskData::TTTDStartInfo*>(training.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->taskID, -1);
    EXPECT_EQ(info->cardID, -1);
    EXPECT_EQ(info->skillID, -1);
    EXPECT_EQ(info->increment, 1);
}

TEST(DataManagerLife, DestroyingTheManagerRemovesFactoryAndFixes)
{
    {
        // Lives only to the end of this block, so the checks below run after its destructor.
        CGameDataMgr mgr;
    }
    CDataSnapshot snapshot;
    // Type 101 is one the factory makes while a manager exists, so the null below comes from the
    // missing factory and not from an unknown type.
    ASSERT_TRUE(snapshot.SetStorageItem("k", "{\"list\":[{\"OBJTYPE\":101}]}"));
    CDataSnapshot::CArrayItemHandler list =
        snapshot.GetStorageItem("k")->GetValueObject().LoadInnerArray("list");
    EXPECT_EQ(list.InstanceInnerObject(0), nullptr);
    CDataSnapshot::CObjectItemHandler handler(nullptr, cJSON_CreateObject(), nullptr, true);
    // Without a registered fix the call reports success, so true does not show that anything was
    // upgraded.
    EXPECT_TRUE(CDataSnapshot::FixObjectData(100, 16, handler)) << "no fix left to fail";
}
} // namespace

namespace
{
// The text without "nextDataID": every load hands the new mailbox data an id before the saved
// mailbox data takes its own back, so the counter grows by one per load.
std::string WithoutCounter(const std::string& text)
{
    // Parsing and printing again gives both sides the same formatting. The order of keys still
    // counts in the comparison.
    cJSON* json = cJSON_Parse(text.c_str());
    cJSON_DeleteItemFromObject(json, "nextDataID");
    char* printed = cJSON_PrintUnformatted(json);
    std::string out = printed;
    cJSON_free(printed);
    cJSON_Delete(json);
    return out;
}

TEST_F(DataTest, UpgradedRecordSavesAndLoadsToTheSameText)
{
    CDataSnapshot first;
    ASSERT_TRUE(first.SetStorageItem("MAIN_DATA", ReadFixture("main_v16.json")));
    CMainData* main = new CMainData();
    m_mgr->SetMainData(main);
    ASSERT_TRUE(first.LoadKeyObject(main, m_user));
    // Text and counter are copied out before the manager gets its second main data; the first one
    // is not used after that.
    const std::string saved = MainDataText(*main);
    const int counter = main->PeekNextDataID();

    CDataSnapshot second;
    ASSERT_TRUE(second.SetStorageItem("MAIN_DATA", saved));
    CMainData* again = new CMainData();
    m_mgr->SetMainData(again);
    ASSERT_TRUE(second.LoadKeyObject(again, m_user));
    // Compares the save after the second load with the one after the first, so a field that is
    // lost or changed on the way shows up as a difference.
    EXPECT_EQ(WithoutCounter(MainDataText(*again)), WithoutCounter(saved));
    EXPECT_LE(again->PeekNextDataID(), counter + 1);
    // Covers both loads: neither the upgrade nor reading back the current version may raise an
    // exception.
    EXPECT_EQ(m_exceptions.m_raised.size(), 0u);
}
} // namespace
