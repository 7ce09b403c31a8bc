/*
 * Gives the data classes one short way to the local player, the city, the game content, the clock
 * and the texts. Nothing is cached: every call asks the singletons again, so a result follows the
 * current world. Where a link of the chain is missing, the pointer lookups give null and the text
 * functions give the id back.
 */
#include "data/CityServices.h"

#include "content/GameContentMgr.h"
#include "data/CityData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/QuestMgrData.h"
#include "system/LocalizationMgr.h"

namespace CityServices
{
CGamePlayerData* Player()
{
    return CGamePlayerData::GetLocalPlayerData();
}

const CPlayerDef* PlayerDef()
{
    const CGamePlayerData* player = Player();
    // The player's own definition wins; the content's serves while there is no player or he has
    // none.
    if (const CPlayerDef* def = player != nullptr ? player->GetPlayerDef() : nullptr)
        return def;
    const CGameContentMgr* content = Content();
    return content != nullptr ? content->GetPlayerDef() : nullptr;
}

CCityData* City()
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    CGameWorldData* world = mgr != nullptr ? mgr->GetGameWorldData() : nullptr;
    // Null until the data manager, its world and the world's city all exist, so callers must test
    // it.
    return world != nullptr ? world->GetCityData() : nullptr;
}

CTaskMgrData* TaskMgrData()
{
    CCityData* city = City();
    return city != nullptr ? city->GetTaskMgrData() : nullptr;
}

const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

CGameObjectData* FindOwnData(int dataId)
{
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    // The search runs under the logged-in user's id, and -1 gives null without a search.
    return mgr != nullptr && dataId != -1 ? mgr->FindObjData<CGameObjectData>(CDataServices::GetLoggedUserId(), dataId)
                                          : nullptr;
}

void CheckRootQuests()
{
    CCityData* city = City();
    // Does nothing without a city or a quest record.
    if (CQuestMgrData* quests = city != nullptr ? city->GetQuestMgrData() : nullptr)
        quests->CheckRootQuests();
}

int Now()
{
    return CDataServices::Now();
}

std::string Localize(const std::string& id)
{
    CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    return texts != nullptr ? texts->Localize(id) : id;
}

std::string Localize(const std::string& id, const std::string& arg)
{
    CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    // Without a localization manager the bare id is returned and the argument is dropped.
    return texts != nullptr ? texts->Localize(id.c_str(), arg) : id;
}

std::string LocalizeMetric(const std::string& id)
{
    CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    return texts != nullptr ? texts->LocalizeMetric(id.c_str()) : id;
}
} // namespace CityServices
