#include "data/TutorialMgrData.h"

#include "content/GuideDefs.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "system/MetricsMgr.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

namespace
{
void SaveIds(CDataSnapshot::CObjectItemHandler& handler, const char* key, const std::set<int>& ids)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(key, nullptr);
    for (int id : ids)
        array.SaveElement(id);
}

// Numbers of the array under key (anything else in it is skipped) go into ids.
void LoadIds(const CDataSnapshot::CObjectItemHandler& handler, const char* key, std::set<int>& ids)
{
    DataReader::ForEachInt(cJSON_GetObjectItem(handler.GetNode(), key), [&ids](int id) { ids.insert(id); });
}

const CQuestTutorialActionDef* ActionDef(int id)
{
    return dynamic_cast<const CQuestTutorialActionDef*>(CDataServices::FindDefinition(id));
}
} // namespace

CTutorialMgrData::~CTutorialMgrData()
{
    CTutorialMgrData::End();
}

bool CTutorialMgrData::Init(const TInitInfo& info)
{
    m_done.clear();
    m_given.clear();
    return CGameObjectData::Init(info);
}

void CTutorialMgrData::End()
{
    CGameObjectData::End();
}

bool CTutorialMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    SaveIds(handler, "done", m_done);
    SaveIds(handler, "given", m_given);
    return true;
}

bool CTutorialMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // The record the upgrade of older saves makes has no "dataID": it takes a fresh one, so it
    // never shares an id with another of the player's objects.
    const bool upgraded = !handler.IsEmpty() && cJSON_GetObjectItem(handler.GetNode(), "dataID") == nullptr;
    const bool loaded = upgraded ? CGameObjectData::Init(TInitInfo(-1, false)) : CGameObjectData::LoadFromSnapshot(handler);
    m_done.clear();
    m_given.clear();
    if (handler.IsEmpty())
        return loaded;
    // Items handed out before the save make their action done: they are never given twice.
    LoadIds(handler, "done", m_done);
    LoadIds(handler, "given", m_done);
    return loaded;
}

bool CTutorialMgrData::IsTutoDone(int id) const
{
    if (ActionDef(id) == nullptr)
        return true;
    return m_done.count(id) != 0;
}

void CTutorialMgrData::AddTutoDone(int id)
{
    m_done.insert(id);
}

void CTutorialMgrData::GiveTutoItems(int actionId)
{
    const CQuestTutorialActionDef* action = ActionDef(actionId);
    CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    if (action == nullptr || player == nullptr)
    {
        VexaLogger("ERROR", "CTutorialMgrData:: the items of tutorial action %d cannot be given", actionId);
        return;
    }
    for (const auto& item : action->GetItems())
        player->AddItems(item.first, item.second, CMetricsMgr::eItemMisc, "TUTORIAL");
    m_given.insert(actionId);
}
