/*
 * Times a hint from the moment it is switched on until its definition's time has passed. Active
 * records the start, Check compares it with the clock and raises an event, and the snapshot
 * methods carry both values over to the next session.
 */
#include "data/HintData.h"

#include "content/GuideDefs.h"
#include "data/DataReader.h"
#include "data/DataServices.h"

// One set of events serves every hint, so listeners tell them apart by the pointer they receive.
CHintData::SEvents CHintData::ms_events;

bool CHintData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    m_active = false;
    m_since = CDataServices::Now();
    return true;
}

bool CHintData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (m_since > 0)
        handler.SaveProperty("time", m_since);
    if (m_active)
        handler.SaveProperty("active", 1);
    return true;
}

bool CHintData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    m_since = handler.IsEmpty() ? 0 : DataReader::ReadInt(handler, "time", 0);
    m_active = !handler.IsEmpty() && DataReader::ReadInt(handler, "active", 0) != 0;
    return loaded;
}

void CHintData::Active(bool active)
{
    m_active = active;
    m_since = active ? CDataServices::Now() : 0;
}

bool CHintData::Check() const
{
    const CHintDef* def = GetHintDef();
    if (!m_active || def == nullptr)
        return false;
    // Subtracted in 64 bits: a corrupt "time" far in the past must not wrap around.
    if (static_cast<long long>(CDataServices::Now()) - m_since <= def->GetTime())
        return false;
    // The wait must be exceeded: started at 100 with a time of 30, a hint is not ready at 130 but
    // is at 131. Check leaves it active, so further calls raise the event again.
    ms_events.eOnHintReady(this);
    return true;
}

const CHintDef* CHintData::GetHintDef() const
{
    return dynamic_cast<const CHintDef*>(GetDef());
}
