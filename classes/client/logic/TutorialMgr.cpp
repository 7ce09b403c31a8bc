#include "logic/TutorialMgr.h"

CTutorialMgr* CTutorialMgr::ms_pInstance = nullptr;

bool CTutorialMgr::IsGameSaveAllowed()
{
    return ms_pInstance == nullptr || ms_pInstance->IsSaveAllowed();
}

CTutorialMgr::CTutorialMgr()
{
    ms_pInstance = this;
}

CTutorialMgr::~CTutorialMgr()
{
    CTutorialMgr::End();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CTutorialMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    m_saveAllowed = true;
    m_running.clear();
    return true;
}

void CTutorialMgr::End()
{
    m_running.clear();
    m_saveAllowed = false;
    CGameObject::End();
}
