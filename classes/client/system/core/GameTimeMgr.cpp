/*
 * Adds to the base time manager one globally reachable instance and a saved time-forward number.
 * The constructor publishes the instance and the destructor withdraws it; SetTicking works through
 * that pointer. Init sets the number to 0, so a snapshot has to be loaded after Init for its value
 * to last.
 */
#include "system/core/GameTimeMgr.h"

#include "server/JsonMember.h"
#include "system/core/JsonNumbers.h"

#include <cjson/cJSON.h>

CGameTimeMgr* CGameTimeMgr::ms_pInstance = nullptr;

namespace
{
const char* const kTimeForwardKey = "timeForward";
}

CGameTimeMgr::CGameTimeMgr()
{
    ms_pInstance = this;
}

void CGameTimeMgr::SetTicking(IVexaTickable* object, bool on, bool& ticking)
{
    CGameTimeMgr* clock = GetInstance();
    if (clock == nullptr || object == nullptr || on == ticking)
        return;
    if (on)
        clock->AddTickableObj(object);
    else
        clock->RemoveTickableObj(object);
    // Changed only once the clock has been told, so the flag and the clock's list agree.
    ticking = on;
}

CGameTimeMgr::~CGameTimeMgr()
{
    CGameTimeMgr::End();
    // A newer instance may have taken the pointer over, and then it stays.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CGameTimeMgr::Init(const TInitInfo& info)
{
    if (!CVexaTimeMgr::Init(info))
        return false;
    m_timeForward = 0.0f;
    return true;
}

void CGameTimeMgr::End()
{
    if (IsInitialised())
        CVexaTimeMgr::End();
}

void CGameTimeMgr::ProcessTick()
{
    CVexaTimeMgr::ProcessTick();
}

bool CGameTimeMgr::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (handler.IsEmpty())
        return false;
    // One member: a second save replaces the first.
    DeleteJsonMembers(handler.GetNode(), kTimeForwardKey);
    return handler.SaveProperty(kTimeForwardKey, m_timeForward);
}

bool CGameTimeMgr::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Without an object to read, the current value is kept rather than set to 0.
    if (!cJSON_IsObject(handler.GetNode()))
        return true;
    const cJSON* item = cJSON_GetObjectItem(handler.GetNode(), kTimeForwardKey);
    // A value beyond the float range reads as 0, as a missing one does.
    float value = 0.0f;
    m_timeForward = cJSON_IsNumber(item) && JsonNumbers::ToFloat(item->valuedouble, value) ? value : 0.0f;
    return true;
}
