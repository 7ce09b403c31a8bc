/*
 * Ties an object's life to the game clock: EnableTick and EnableUpdate register it and record that
 * in a flag, and End undoes both before forgetting definition and data. Init starts with End, so
 * an object can be initialised again without keeping old registrations.
 */
#include "system/core/GameObject.h"

#include "data/GameObjectData.h"
#include "kengine/Log.h"
#include "system/core/GameTimeMgr.h"

CGameObject::TInitInfoBase::TInitInfoBase(CGameObjectData* data)
    : definition(data != nullptr ? data->GetDef() : nullptr), data(data)
{
}

CGameObject::~CGameObject()
{
    CGameObject::End();
}

bool CGameObject::Init(const TInitInfoBase& info)
{
    End();
    m_initialised = true;
    m_ticking = false;
    m_updating = false;
    m_definition = info.definition;
    m_data = info.data;
    if (m_data != nullptr && m_data->GetDef() != m_definition)
        kengine::Log("Data object and definition doesn't match");
    return true;
}

void CGameObject::End()
{
    if (!m_initialised)
        return;
    // Leaving the clock comes first, so that it does not go on calling an ended object.
    EnableTick(false);
    EnableUpdate(false);
    m_definition = nullptr;
    m_data = nullptr;
    m_initialised = false;
}

void CGameObject::EnableTick(bool on)
{
    if (on == m_ticking)
        return;
    CGameTimeMgr* clock = CGameTimeMgr::GetInstance();
    if (clock == nullptr)
    {
        // Without a clock the flag reads off even when on was asked for, so a later call can try
        // again.
        m_ticking = false;
        return;
    }
    if (on)
        clock->AddTickableObj(this);
    else
        clock->RemoveTickableObj(this);
    m_ticking = on;
}

void CGameObject::EnableUpdate(bool on)
{
    if (on == m_updating)
        return;
    CGameTimeMgr* clock = CGameTimeMgr::GetInstance();
    if (clock == nullptr)
    {
        m_updating = false;
        return;
    }
    if (on)
        clock->AddUpdatableObj(this);
    else
        clock->RemoveUpdatableObj(this);
    m_updating = on;
}
