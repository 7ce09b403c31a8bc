/*
 * Keeps a player's hints in two groups: a set of ids finished for good and a map that owns one
 * heap record per tracked hint, keyed by definition id. Creating, arming and completing work on
 * that map, and completing also moves the id into the set. The snapshot pair writes both groups
 * and rebuilds them from nothing. A pointer obtained from the map goes stale once its hint is
 * created again, completed or reloaded, so callers should look it up afresh.
 */
#include "data/HintsMgrData.h"

#include "content/GuideDefs.h"
#include "data/DataReader.h"
#include "data/HintData.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

CHintsMgrData* CHintsMgrData::ms_pInstance = nullptr;

CHintsMgrData::~CHintsMgrData()
{
    CHintsMgrData::End();
    // Another manager may have been made the instance meanwhile; it must stay in place when this
    // one dies.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CHintsMgrData::Init(const TInitInfo& info)
{
    _DeleteHints();
    m_completed.clear();
    return CGameObjectData::Init(info);
}

void CHintsMgrData::End()
{
    _DeleteHints();
    CGameObjectData::End();
}

void CHintsMgrData::_DeleteHints()
{
    // The map is emptied by the swap before the first delete, so it never holds a pointer to a
    // deleted record.
    THints hints;
    hints.swap(m_active);
    for (auto& entry : hints)
        delete entry.second;
}

bool CHintsMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (!m_active.empty())
    {
        CDataSnapshot::CArrayItemHandler actives = handler.SaveInnerArray("actives", nullptr);
        for (const auto& entry : m_active)
            actives.SaveElement(*entry.second);
    }
    if (!m_completed.empty())
    {
        CDataSnapshot::CArrayItemHandler completed = handler.SaveInnerArray("completed", nullptr);
        for (int id : m_completed)
            completed.SaveElement(id);
    }
    return true;
}

bool CHintsMgrData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    // Both groups are cleared whatever the base load answered, so a failed or empty load leaves no
    // hints of the earlier state.
    _DeleteHints();
    m_completed.clear();
    if (handler.IsEmpty())
        return loaded;
    const cJSON* actives = cJSON_GetObjectItem(handler.GetNode(), "actives");
    if (cJSON_IsArray(actives))
    {
        const cJSON* element = nullptr;
        cJSON_ArrayForEach(element, actives)
        {
            if (!cJSON_IsObject(element))
                continue;
            auto* hint = new CHintData();
            // A record that does not load is still kept, under the id it was left with.
            if (!hint->LoadFromSnapshot(DataReader::HandlerOf(element)))
                VexaLogger("ERROR", "CHintsMgrData:: a saved hint of definition %d does not load", hint->GetDefID());
            // When two saved records carry the same id, the later one wins and the earlier is
            // deleted.
            auto it = m_active.find(hint->GetDefID());
            if (it != m_active.end())
            {
                delete it->second;
                it->second = hint;
            }
            else
                m_active[hint->GetDefID()] = hint;
        }
    }
    const cJSON* completed = cJSON_GetObjectItem(handler.GetNode(), "completed");
    DataReader::ForEachInt(completed, [this](int id) { m_completed.insert(id); });
    return loaded;
}

void CHintsMgrData::CreateHint(const CHintDef* def)
{
    if (def == nullptr)
        return;
    auto* hint = new CHintData();
    hint->Init(TInitInfo(def->GetID(), false));
    auto it = m_active.find(def->GetID());
    if (it != m_active.end())
    {
        delete it->second;
        it->second = hint;
    }
    else
        m_active[def->GetID()] = hint;
}

void CHintsMgrData::ActiveHint(int hintId, bool active)
{
    if (CHintData* hint = GetActiveHintData(hintId))
        hint->Active(active);
}

void CHintsMgrData::CompleteHint(int hintId)
{
    // The id goes in before the event, so a listener already finds the hint completed while its
    // record is still readable.
    m_completed.insert(hintId);
    auto it = m_active.find(hintId);
    if (it == m_active.end())
        return;
    CHintData* hint = it->second;
    CHintData::ms_events.eOnHintCompleted(hint);
    m_active.erase(hintId);
    delete hint;
}

CHintData* CHintsMgrData::GetActiveHintData(int hintId) const
{
    auto it = m_active.find(hintId);
    return it != m_active.end() ? it->second : nullptr;
}
