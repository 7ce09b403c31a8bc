#include "logic/TutorialMgr.h"

#include "system/core/VexaLogger.h"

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
    m_buildingAsked = -1;
    return true;
}

void CTutorialMgr::End()
{
    m_running.clear();
    m_saveAllowed = false;
    CGameObject::End();
}

void CTutorialMgr::InitTutorial(int tutorialId, bool)
{
    if (m_running.count(tutorialId) != 0)
        return;
    m_running[tutorialId] = 0;
    VexaLogger("INFO", "CTutorialMgr: tutorial %d started", tutorialId);
}

void CTutorialMgr::GoToBuilding(int buildingDefId)
{
    m_buildingAsked = buildingDefId;
    VexaLogger("INFO", "CTutorialMgr: the player is led to building %d", buildingDefId);
}
