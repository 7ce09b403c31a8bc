#include "logic/commands/GameCmdConventions.h"

#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/PlayerSharedData.h"
#include "data/QuestMgrData.h"
#include "server/QueryBuilder.h"
#include "server/VexaStorageMgr.h"

namespace GameCmd
{
std::string PushTextId(const std::string& stem, int language)
{
    const char* suffix = language == 1 ? "_ES##" : language == 3 ? "_DE##" : "_EN##";
    return stem + suffix;
}

CGamePlayerData* Player()
{
    return CityServices::Player();
}

void UpdatePublicTeamIf(const CTeamData* team)
{
    CGamePlayerData* player = Player();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (team == nullptr || player == nullptr || data == nullptr || player->GetSelectedTeam() != team)
        return;
    if (CSharedTeamData* shared = data->GetSharedTeam())
        shared->UpdateTeamData(team);
}

void UpdateQuests(int questType, const CQuestData::SUpdateInfo* info)
{
    CCityData* city = CityServices::City();
    if (CQuestMgrData* quests = city != nullptr ? city->GetQuestMgrData() : nullptr)
        quests->UpdateActiveQuest(questType, info, true);
}

void Signal(CMetricsMgr::SGameMetric& record)
{
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
        metrics->Signal(record);
}

TVexaLatentResult<std::string>* FindEntities(CVexaStorageMgr& storage, const std::string& type,
                                             VexaServer::TQueryBuilder query)
{
    return storage.FindEntities(type, query.GetText(), -1, -1, "", "ASC");
}
} // namespace GameCmd
