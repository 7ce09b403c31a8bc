// Upgrades of a main data record written by older data versions, one step per version. Each step
// works on the record's JSON tree (members are matched without letter case, as the snapshot does).
#include "data/GameDataMgr.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <iterator>

namespace
{
// The member when it is an object, else null.
cJSON* ObjectMember(cJSON* parent, const char* key)
{
    cJSON* item = parent ? cJSON_GetObjectItem(parent, key) : nullptr;
    return cJSON_IsObject(item) ? item : nullptr;
}

// Replaces the member of that name (or appends it).
void PutMember(cJSON* parent, const char* key, cJSON* item)
{
    if (cJSON_GetObjectItem(parent, key))
        cJSON_ReplaceItemInObject(parent, key, item);
    else
        cJSON_AddItemToObject(parent, key, item);
}

cJSON* CityOf(cJSON* mainData)
{
    return ObjectMember(ObjectMember(mainData, "worldData"), "cityData");
}

// Sets "OBJTYPE" of the active quests whose number "defID" is in the list and whose "OBJTYPE"
// is a number.
void RetypeActiveQuests(cJSON* mainData, const int* ids, size_t count, int objType)
{
    cJSON* quests = cJSON_GetObjectItem(ObjectMember(CityOf(mainData), "questMgr"), "activeQuests");
    if (!cJSON_IsArray(quests))
        return;
    cJSON* quest = nullptr;
    cJSON_ArrayForEach(quest, quests)
    {
        const cJSON* defID = cJSON_GetObjectItem(quest, "defID");
        cJSON* type = cJSON_GetObjectItem(quest, "OBJTYPE");
        if (!cJSON_IsNumber(defID) || !cJSON_IsNumber(type))
            continue;
        if (std::find(ids, ids + count, defID->valueint) != ids + count)
            cJSON_SetNumberValue(type, objType);
    }
}
} // namespace

bool CGameDataMgr::FixMainDataVersion(int version, CDataSnapshot::CObjectItemHandler& mainData)
{
    int current = version;
    for (const auto& step : m_fixSteps)
    {
        if (step.first != current)
            continue;
        if (!step.second(mainData))
            return false;
        ++current;
    }
    return current == kDataVersion;
}

// The world data appears: city, player and id counter move into it; the counter comes back.
bool CGameDataMgr::FixMainData_16(CDataSnapshot::CObjectItemHandler& handler)
{
    cJSON* mainData = handler.GetNode();
    if (!cJSON_IsObject(mainData))
        return true;
    if (ObjectMember(mainData, "worldData") == nullptr)
    {
        cJSON_DeleteItemFromObject(mainData, "worldData");
        cJSON* world = cJSON_CreateObject();
        for (const char* key : {"cityData", "playerData", "nextDataID"})
        {
            cJSON* item = cJSON_DetachItemFromObject(mainData, key);
            cJSON_AddItemToObject(world, key, item ? item : cJSON_CreateObject());
        }
        cJSON_AddItemToObject(mainData, "worldData", world);
    }
    cJSON* world = ObjectMember(mainData, "worldData");
    const cJSON* next = cJSON_GetObjectItem(world, "nextDataID");
    if (cJSON_IsNumber(next))
    {
        PutMember(mainData, "nextDataID", cJSON_CreateNumber(next->valueint));
        cJSON_DeleteItemFromObject(world, "nextDataID");
    }
    return true;
}

// The tutorial manager splits from the quest manager.
bool CGameDataMgr::FixMainData_17(CDataSnapshot::CObjectItemHandler& handler)
{
    cJSON* city = CityOf(handler.GetNode());
    cJSON* questMgr = ObjectMember(city, "questMgr");
    const cJSON* actionId = cJSON_GetObjectItem(questMgr, "actionId");
    if (!cJSON_IsNumber(actionId))
        return true;
    cJSON* tutoMgr = cJSON_CreateObject();
    cJSON_AddNumberToObject(tutoMgr, "actionId", actionId->valuedouble);
    PutMember(city, "tutoMgr", tutoMgr);
    cJSON_DeleteItemFromObject(questMgr, "actionId");
    return true;
}

// Tutorial progress becomes a list of finished tutorials.
bool CGameDataMgr::FixMainData_18(CDataSnapshot::CObjectItemHandler& handler)
{
    cJSON* tutoMgr = ObjectMember(CityOf(handler.GetNode()), "tutoMgr");
    if (tutoMgr == nullptr)
        return true;
    cJSON_DeleteItemFromObject(tutoMgr, "actionId");
    cJSON* done = cJSON_CreateArray();
    cJSON_AddItemToArray(done, cJSON_CreateNumber(56000));
    PutMember(tutoMgr, "done", done);
    return true;
}

// Quests that became star quests.
bool CGameDataMgr::FixMainData_19(CDataSnapshot::CObjectItemHandler& handler)
{
    static const int kStarQuests[] = {7200, 7201, 7202, 7203, 55179, 55180, 55181, 55182, 55194};
    RetypeActiveQuests(handler.GetNode(), kStarQuests, std::size(kStarQuests), 116);
    return true;
}

// Quests that became match quests.
bool CGameDataMgr::FixMainData_20(CDataSnapshot::CObjectItemHandler& handler)
{
    static const int kMatchQuests[] = {59008, 59009, 59013, 59014, 59016, 59018, 59023, 59024, 59025, 59026,
                                       59028, 59032, 59033, 59041, 59042, 59043, 59046, 59048, 59054, 59055,
                                       59056, 59057, 59058, 59059, 59060, 59065, 59066, 59067, 59068, 59069,
                                       59080, 59085, 59086, 59087, 59089, 59090, 59091, 59094, 59095, 59096,
                                       59098, 59099, 59101, 59102, 59103, 59104, 59105, 59107, 59108, 59109};
    static_assert(std::size(kMatchQuests) == 50, "fifty quests became match quests");
    RetypeActiveQuests(handler.GetNode(), kMatchQuests, std::size(kMatchQuests), 112);
    return true;
}
