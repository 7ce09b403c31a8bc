/*
 * Brings the game up and takes it down after a fatal error. Launching links the exception handler,
 * starts the system manager, then builds a root scene with the splash and hands it to the view
 * director. A framework exception travels through OnException, which keeps it in m_lastException
 * and puts up an error popup; the popup's result then calls OnClose, which raises the kept
 * exception to end the process.
 */
#include "system/AppDelegate.h"

#include "kengine/Director.h"
#include "kengine/Log.h"
#include "kengine/Scheduler.h"
#include "system/BootFailure.h"
#include "system/LocalizationMgr.h"
#include "system/SystemMgr.h"
#include "system/core/VexaLatentObject.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "server/GameService.h"
#include "view/screens/SplashScreenVexa.h"
#include "view/screens/StartupScene.h"

#include <exception>
#include <string>

namespace
{
// The noexcept is what ends the process: without it a catch further up the stack could swallow the
// exception and the game would run on.
[[noreturn]] void RaiseUncaught(const CVexaException& exception) noexcept
{
    // Leaving a noexcept function with an exception ends in std::terminate, then abort.
    std::rethrow_exception(std::make_exception_ptr(exception));
}
} // namespace

CAppDelegate::CAppDelegate() = default;

CAppDelegate::~CAppDelegate()
{
    // ms_eOnException belongs to the exception class and not to this object, so the link is cut
    // before the delegate goes.
    m_exceptionLink.Unlink();
}

bool CAppDelegate::applicationDidFinishLaunching()
{
    // Linked before anything else starts, so that an exception raised during Startup already
    // reaches OnException.
    m_exceptionLink.Link(CVexaException::ms_eOnException, this, &CAppDelegate::OnException);
    // A restart (an expired session, maintenance) starts over from a new start-up scene.
    CGameService::SetStartupSceneFactory(
        []() -> CGameScene* { return CGameScene::CreateAndInit<CStartupScene>(CGameScene::TInitInfo()); });
    // A failed start is logged and reported but does not return: the code below still runs and has
    // to cope with a missing manager.
    if (!CSystemMgr::Startup())
    {
        const CSystemMgr* failed = CSystemMgr::GetInstance();
        const std::string name = failed != nullptr ? failed->GetInitFailure() : std::string();
        // The joined text is a temporary that lives until the end of this call, long enough for
        // the logger to read it.
        VexaLogger("FATAL", "CAppDelegate: the system manager did not start%s%s", name.empty() ? "" : ": ",
                   name.empty() ? "" : (name + " failed").c_str());
        CBootFailure::Report("the system manager did not start" + (name.empty() ? "" : ": " + name + " failed"));
    }

    CGameScene* root = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
    CSystemMgr* system = CSystemMgr::GetInstance();
    CGameViewDirector* director = system != nullptr ? system->GetViewDirector() : nullptr;
    // Without a view director the launch still answers true, but neither the splash nor the
    // director's start takes place.
    if (director == nullptr)
        return true;
    AddSplash(root);
    director->Start(root);
    return true;
}

CBaseCCBLayer* CAppDelegate::AddSplash(CGameScene* root)
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr || root == nullptr)
        return nullptr;
    // The cast gives null both when nothing was loaded and when the layout holds another class;
    // either way the game goes on without a splash.
    auto* splash =
        dynamic_cast<CSplashScreenVexa*>(director->_LoadCCBByClass(CSplashScreenVexa::kCCBClassName, root));
    if (splash == nullptr)
    {
        kengine::Log("CAppDelegate: no splash layout \"%s\"", CSplashScreenVexa::kCCBFile);
        return nullptr;
    }
    splash->Init(CBaseCCBLayer::TCCBInitInfo());
    root->addChild(splash);
    return splash;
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

// The order matters: the system manager's scheduled updates are paused first, then an empty scene
// is pushed, and the popup is created after that.
void CAppDelegate::OnException(CVexaException* exception)
{
    CSystemMgr* system = CSystemMgr::GetInstance();
    if (system != nullptr)
        kengine::Director::getInstance()->getScheduler()->pauseTarget(system);
    CSceneDirector* director = system != nullptr ? system->GetSceneDirector() : nullptr;
    if (director != nullptr)
        director->PushScene(CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo()));
    // OnClose runs later and raises m_lastException, not this pointer. With a null exception,
    // whatever m_lastException already holds is reported.
    if (exception != nullptr)
        m_lastException.Init(exception->GetText(), exception->GetType());
    CBootFailure::Report(std::string("a fatal error: ") + m_lastException.what());

    CErrorPopup::TBPInitInfo info;
    info.touch = true;
    info.buttonText = "##IDS_BT_ACCEPT##";
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    // Without a localization manager the popup shows the bare text key.
    info.text =
        localization != nullptr ? localization->Localize("##IDS_ERROR_GARRAFAL##") : "##IDS_ERROR_GARRAFAL##";
    info.title.clear();
    info.errorCode.clear();
    info.showReportLink = true;
    CVexaLatentResult* result = CErrorPopup::CreateAndAddPopUp(info);
    VexaLogger("FATAL", "%s", m_lastException.what());
    // Without a popup nobody could ever close it: the process ends now.
    if (result == nullptr || result->IsFailed())
        RaiseUncaught(m_lastException);
    result->AddOnReadyDelegate(this, &CAppDelegate::OnClose);
}

// Only a failed result keeps the process alive; a null one is treated like a press of the button.
void CAppDelegate::OnClose(CVexaLatentObject* result)
{
    // A popup taken down without its button (its scene ended) fails its result: no press, no end.
    if (result != nullptr && result->IsFailed())
        return;
    RaiseUncaught(m_lastException);
}
