#include "system/AppDelegate.h"

#include "kengine/Director.h"
#include "kengine/Log.h"
#include "kengine/Scheduler.h"
#include "system/SystemMgr.h"
#include "view/gui/GameScene.h"
#include "view/gui/SceneDirector.h"

#include <exception>

namespace
{
[[noreturn]] void RaiseUncaught(const CVexaException& exception) noexcept
{
    // Leaving a noexcept function with an exception ends in std::terminate, then abort.
    std::rethrow_exception(std::make_exception_ptr(exception));
}
} // namespace

CAppDelegate::CAppDelegate() = default;

CAppDelegate::~CAppDelegate()
{
    m_exceptionLink.Unlink();
}

bool CAppDelegate::applicationDidFinishLaunching()
{
    m_exceptionLink.Link(CVexaException::ms_eOnException, this, &CAppDelegate::OnException);
    if (!CSystemMgr::Startup())
        kengine::Log("CAppDelegate: the system manager did not start");

    CGameScene* root = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
    // The maker's splash goes on the root scene once the layout reader is part of the build.
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        if (CSceneDirector* director = system->GetSceneDirector())
            director->Start(root);
    return true;
}

void CAppDelegate::applicationDidEnterBackground()
{
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        system->OnAppEnterBackground();
}

void CAppDelegate::applicationWillEnterForeground()
{
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        system->OnAppEnterForeground();
}

void CAppDelegate::applicationDidReceiveMemoryWarning()
{
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        system->OnAppMemoryWarning();
}

void CAppDelegate::OnException(CVexaException* exception)
{
    CSystemMgr* system = CSystemMgr::GetInstance();
    if (system != nullptr)
        kengine::Director::getInstance()->getScheduler()->pauseTarget(system);
    CSceneDirector* director = system != nullptr ? system->GetSceneDirector() : nullptr;
    if (director != nullptr)
        director->PushScene(CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo()));
    if (exception != nullptr)
        m_lastException.Init(exception->GetText(), exception->GetType());
    // The error popup, whose button calls OnClose, comes with the popups of the layout reader.
    kengine::Log("%s", m_lastException.what());
}

void CAppDelegate::OnClose(CVexaLatentObject*)
{
    RaiseUncaught(m_lastException);
}
