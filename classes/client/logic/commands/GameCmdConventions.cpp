/*
 * Gives commands their shared helpers: null-tolerant access to world data, quest and metric
 * updates, backend searches and the wait on a latent object. A search goes out through
 * FindEntities, the command waits on the returned latent, and its callback can split the reply
 * text with FoundEntities. The wait keeps one pending latent per command, which the callback must
 * clear through _Answered before starting another wait.
 */
#include "logic/commands/GameCmdConventions.h"

#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/PlayerSharedData.h"
#include "data/QuestMgrData.h"
#include "server/QueryBuilder.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

namespace GameCmd
{
std::string PushTextId(const std::string& stem, int language)
{
    // Language 3 turns "##IDS_NOTIF_NEW_MAIL" into "##IDS_NOTIF_NEW_MAIL_DE##"; an unlisted value
    // such as 2 ends in "_EN##".
    const char* suffix = language == 1 ? "_ES##" : language == 3 ? "_DE##" : "_EN##";
    return stem + suffix;
}

CGamePlayerData* Player()
{
    return CityServices::Player();
}

CAssociationMgrData* AssociationState()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetAssociationMgrData() : nullptr;
}

void UpdatePublicTeamIf(const CTeamData* team)
{
    // Teams are compared by address, so a copy of the selected team publishes nothing.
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
        quests->UpdateActiveQuest(questType, info, false);
}

void Signal(CMetricsMgr::SGameMetric& record)
{
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
        metrics->Signal(record);
}

CWaitingCommand::~CWaitingCommand()
{
    // The delegate points at this command, so it must leave a latent that is still pending or it
    // would be called on a destroyed object.
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(m_waiting);
}

void CWaitingCommand::_WaitDelegate(CVexaLatentObject* latent, const CVexaLatentObject::TOnReadyDelegate& delegate)
{
    if (latent == nullptr)
        latent = CVexaLatentResult::FailedResult(-1);
    // Only a pending latent is recorded, and before the delegate is added, so a callback that ran
    // during the add and began a new wait would not have its record overwritten.
    if (latent->IsPending())
    {
        m_pWaiting = latent;
        m_waiting = delegate;
    }
    latent->AddOnReadyDelegate(delegate);
}

void CWaitingCommand::_FailAs(const char* family, int code)
{
    VexaLogger("WARN", "%s command failed (%d)", family, code);
    ChangeState(eStateFailed, code);
}

TVexaLatentResult<std::string>* FindEntities(CVexaStorageMgr& storage, const std::string& type,
                                             VexaServer::TQueryBuilder query)
{
    return storage.FindEntities(type, query.GetText(), -1, -1, "", "ASC");
}

VexaServer::TQueryBuilder::TSelector ContainsText(const std::string& text)
{
    VexaServer::TQueryBuilder::TSelector selector;
    selector._Add("$regex:", VexaServer::TQueryBuilder::LiteralPattern(text, kMaxSearchText));
    selector._Add("$options:", "i");
    return selector;
}

namespace
{
std::string Text(const cJSON* object, const char* key)
{
    const cJSON* item = cJSON_GetObjectItem(object, key);
    return cJSON_IsString(item) ? item->valuestring : std::string();
}
} // namespace

// For example, [{"id":"7","userID":"u1"},5,{"id":8}] yields two entities: "7" with "u1", then one
// with both ids empty, because 8 is not text.
std::vector<SFoundEntity> FoundEntities(const std::string& reply, const char* userKey)
{
    std::vector<SFoundEntity> found;
    cJSON* root = cJSON_ParseWithLength(reply.data(), reply.size());
    // A failed parse gives a null root, which also lands here; cJSON_Delete accepts null.
    if (!cJSON_IsArray(root))
    {
        cJSON_Delete(root);
        return found;
    }
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, root)
    {
        if (!cJSON_IsObject(element))
            continue;
        SFoundEntity entity;
        // The printed text is a separate allocation that deleting the root does not release, hence
        // its own cJSON_free after the copy.
        char* text = cJSON_PrintUnformatted(element);
        entity.text = text != nullptr ? text : "";
        cJSON_free(text);
        // cJSON_GetObjectItem ignores case in key names, so "ID" would match too.
        entity.id = Text(element, "id");
        entity.userId = Text(element, userKey);
        found.push_back(std::move(entity));
    }
    cJSON_Delete(root);
    return found;
}
} // namespace GameCmd
