#include "data/HintsMgrData.h"

CHintsMgrData* CHintsMgrData::ms_pInstance = nullptr;

CHintsMgrData::~CHintsMgrData()
{
    End();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

const CHintsMgrData::CHintData* CHintsMgrData::GetActiveHintData(int id) const
{
    auto it = m_hints.find(id);
    return it != m_hints.end() ? &it->second : nullptr;
}

void CHintsMgrData::CreateHint(int id)
{
    m_hints[id] = CHintData();
}

void CHintsMgrData::ActiveHint(int id, bool active, int time)
{
    auto it = m_hints.find(id);
    if (it == m_hints.end())
        return;
    it->second.active = active;
    it->second.time = active ? time : 0;
}

void CHintsMgrData::CompleteHint(int id)
{
    m_completed.insert(id);
    m_hints.erase(id);
    m_events.eOnHintCompleted(&id);
}
