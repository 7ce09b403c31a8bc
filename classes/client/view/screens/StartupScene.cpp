#include "view/screens/StartupScene.h"

#include "system/SystemMgr.h"
#include "system/core/VexaLogger.h"

CStartupScene::CStartupScene() = default;

CStartupScene::~CStartupScene() = default;

bool CStartupScene::Init(const CGameScene::TInitInfo& info)
{
    m_enterCount = 0;
    return CGameScene::Init(info);
}

void CStartupScene::onEnter()
{
    CGameScene::onEnter();
    // Revealed again after a scene above it popped: the session is already running.
    if (++m_enterCount > 1)
        return;
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        system->InitSession();
    VexaLogger("INFO", "CStartupScene: start-up scene entered");
}
