// The game service's connection popups: pause and resume of game activity, the session check
// after a resume, and the one connection popup (session expired, connection lost, restoring
// session, server maintenance) shown above every screen at a time.
#include "server/GameService.h"

#include "data/GameDataMgr.h"
#include "logic/TutorialMgr.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaStorageMgr.h"
#include "system/LocalizationMgr.h"
#include "system/MetricsGameEvents.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopupImage.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/NewsPopup.h"
#include "view/screens/city/CityScene.h"

#include "content/GuideDefs.h"

namespace
{
std::string Localized(const char* id)
{
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    return localization != nullptr ? localization->Localize(id) : id;
}

// The label of the current tutorial action, or empty; running tells whether a tutorial runs.
std::string TutorialAction(bool& running)
{
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    running = tutorial != nullptr && tutorial->IsAnyTutorialRunning();
    const CQuestTutorialActionDef* action = running ? tutorial->GetLastAction() : nullptr;
    return action != nullptr ? action->GetLabel() : std::string();
}

void CloseWaitPopup()
{
    // Closing pops the top layer: only when the wait popup is the one up.
    if (CWaitPopup::ms_pInstance != nullptr)
        CWaitPopup::ClosePopUp();
}
} // namespace

void CGameService::_LinkConnectionEvents()
{
    m_connectionLostLink.Link(VexaServer::CVexaServer::m_events.eOnConnectionLost, this,
                              &CGameService::ConnectionInterrupted);
    m_sessionExpiredLink.Link(VexaServer::CVexaServer::m_events.eOnSessionExpired, this,
                              &CGameService::ShowSessionExpiredPopup);
    m_serverMaintenanceLink.Link(VexaServer::CVexaServer::m_events.eOnServerMaintenance, this,
                                 &CGameService::ShowServerMaintenancePopup);
    m_basicPopupClosedLink.Link(CBasicPopupImage::ms_events.eOnClosed, this,
                                &CGameService::OnBasicPopupClosed);
}

void CGameService::_EndConnectionPopups()
{
    m_connectionLostLink.Unlink();
    m_sessionExpiredLink.Unlink();
    m_serverMaintenanceLink.Unlink();
    m_basicPopupClosedLink.Unlink();
    if (m_pSessionValidation != nullptr)
        m_pSessionValidation->RemoveOnReadyDelegatesOf(this);
    m_pSessionValidation = nullptr;
    if (m_pErrorPopupResult != nullptr)
        m_pErrorPopupResult->RemoveOnReadyDelegatesOf(this);
    m_pErrorPopupResult = nullptr;
    if (m_pLockedScene != nullptr)
        m_pLockedScene->release();
    m_pLockedScene = nullptr;
    m_ePopupScope = ePopupScopeNone;
    m_nSavedInputLocks = 0;
}

void CGameService::ChangePopupScope(EPopupScope scope)
{
    if (m_ePopupScope == ePopupScopeNone && scope != ePopupScopeNone)
    {
        m_events.eOnCriticalPopupOpened();
        // The popup must take touches whatever the screens below had locked.
        CGameScene* scene = CGameScene::GetRunningScene();
        m_nSavedInputLocks = scene != nullptr ? scene->GetInputLocks() : 0;
        for (int i = 0; i < m_nSavedInputLocks; ++i)
            scene->UnlockInput();
        if (scene != nullptr)
            scene->retain();
        m_pLockedScene = scene;
    }
    else if (m_ePopupScope != ePopupScopeNone && scope == ePopupScopeNone)
    {
        m_events.eOnCriticalPopupClosed();
        // The locks go back to the scene they were taken from; a scene that has left keeps none.
        CGameScene* scene = CGameScene::GetRunningScene();
        if (scene != nullptr && scene == m_pLockedScene)
            for (int i = 0; i < m_nSavedInputLocks; ++i)
                scene->LockInput();
        if (m_pLockedScene != nullptr)
            m_pLockedScene->release();
        m_pLockedScene = nullptr;
        m_nSavedInputLocks = 0;
    }
    m_ePopupScope = scope;
}

void CGameService::PauseAllGameActivity()
{
    // The playing time ends even when activity was paused already (the connection-lost popup is
    // up); ending it twice does nothing.
    VexaServer::CVexaServer* server = _GetLoginServer();
    if (server != nullptr)
        EndSessionTime();
    // A second pause (background while the terms overlay is up) reports no second end.
    if (m_bActivityPaused)
        return;
    m_bActivityPaused = true;
    if (server == nullptr || !server->IsLoggedIn())
        return;
    bool tutorialRunning = false;
    const std::string action = TutorialAction(tutorialRunning);
    const float length =
        m_bGameLoaded && m_pGameTimeMgr != nullptr ? m_pGameTimeMgr->GetTotalElapsedTime() : 0.0f;
    // The screen the session ended on: the front layer of the running scene, or the city itself.
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    std::string screen = MetricsGameEvents::TopLayerClassName(director != nullptr ? director->GetCurrentScene() : nullptr);
    if (screen.empty() && CCityScene::IsCityLayerVisible())
        screen = "city";
    SGameMetricDataEndSession record(length, tutorialRunning, action, screen);
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
        metrics->Signal(record);
}

void CGameService::ResumeAllGameActivity()
{
    VexaServer::CVexaServer* server = _GetLoginServer();
    if (server != nullptr && !server->GetSessionToken().empty())
    {
        // Activity stays paused until the session is known to be valid.
        if (m_ePopupScope == ePopupScopeNone)
            ValidateSession();
        else if (m_ePopupScope == ePopupScopeConnectionLost)
            m_bSessionValidationPending = true;
        return;
    }
    if (m_ePopupScope == ePopupScopeSessionExpired)
    {
        if (CGameScene* scene = CGameScene::GetRunningScene())
            scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
        m_bRestartRequested = true;
    }
    m_bActivityPaused = false;
}

void CGameService::RestoreSession()
{
    StartSessionTime();
    if (m_bGameStarted)
        _SignalInitSession();
    m_bActivityPaused = false;
}

void CGameService::ValidateSession()
{
    m_bSessionValidationPending = true;
    if (!m_bConnectionPopupsEnabled)
    {
        // Checked once the popups are allowed again.
        m_bActivityPaused = false;
        return;
    }
    // A validation already under way, or another popup up: the validation waits its turn.
    if (m_ePopupScope != ePopupScopeNone)
        return;
    _StartSessionValidation();
}

void CGameService::_StartSessionValidation()
{
    ChangePopupScope(ePopupScopeRestoringSession);
    CWaitPopup::TPopupInitInfo info;
    info.text = Localized("##IDS_RESTORING_SESSION##");
    CWaitPopup::ShowPopUp(info);
    if (m_pSessionValidation != nullptr)
        m_pSessionValidation->RemoveOnReadyDelegatesOf(this);
    m_pSessionValidation = nullptr;
    VexaServer::CVexaServer* server = _GetLoginServer();
    CVexaLatentObject* result = server != nullptr
                                    ? static_cast<CVexaLatentObject*>(server->ValidateSessionToken())
                                    : CVexaLatentResult::FailedResult(-1);
    m_pSessionValidation = result;
    result->AddOnReadyDelegate(this, &CGameService::OnSessionValidatedCB);
}

void CGameService::OnSessionValidatedCB(CVexaLatentObject* result)
{
    if (result != m_pSessionValidation)
        return;
    m_pSessionValidation = nullptr;
    // An answer that arrives after another popup took over is not wanted any more.
    if (m_ePopupScope != ePopupScopeRestoringSession)
        return;
    CloseWaitPopup();
    ChangePopupScope(ePopupScopeNone);
    auto* validation = dynamic_cast<TVexaLatentResult<bool>*>(result);
    if (!result->IsSucceeded() || validation == nullptr)
    {
        ConnectionInterrupted();
        return;
    }
    m_bSessionValidationPending = false;
    // A request refused for an expired session while the check ran outweighs its answer.
    if (validation->GetResult() && !m_bExpiryPending)
    {
        m_bLoggedIn = true;
        RestoreSession();
    }
    else
    {
        m_bLoggedIn = false;
        ShowSessionExpiredPopup();
    }
}

void CGameService::ConnectionInterrupted(VexaServer::CVexaServer*)
{
    m_bActivityPaused = true;
    if (m_bConnectionPopupsEnabled)
        ShowDisconnectionPopup();
    else
        m_bInterruptionPending = true;
}

void CGameService::ConnectionPopupsEnable(bool enable)
{
    m_bConnectionPopupsEnabled = enable;
    if (!enable)
        return;
    if (m_bInterruptionPending)
        ConnectionInterrupted();
    else if (m_bSessionValidationPending)
        ValidateSession();
}

void CGameService::ShowDisconnectionPopup()
{
    if (CNewsPopup* news = CNewsPopup::GetShown())
    {
        if (CGameScene* scene = CGameScene::GetRunningScene())
            scene->PopLayer(news);
    }
    if (m_ePopupScope == ePopupScopeRestoringSession)
    {
        CloseWaitPopup();
        ChangePopupScope(ePopupScopeNone);
    }
    if (m_ePopupScope != ePopupScopeNone)
        return;
    ChangePopupScope(ePopupScopeConnectionLost);
    CErrorPopup::TBPInitInfo info;
    info.text = Localized("##IDS_CONNECTION_LOST##");
    info.buttonText = "##IDS_CONNECTION_RETRY##";
    info.showReportLink = false;
    CVexaLatentResult* result = CErrorPopup::CreateAndAddPopUp(info);
    m_pErrorPopupResult = result;
    // A popup that could not open answers at once, as a retry.
    result->AddOnReadyDelegate(this, &CGameService::OnErrorPopupClosedCB);
}

void CGameService::OnErrorPopupClosedCB(CVexaLatentObject* result)
{
    if (result != m_pErrorPopupResult)
        return;
    m_pErrorPopupResult = nullptr;
    // However the popup went (retry pressed, or taken away with its scene), the queues run again.
    if (VexaServer::CVexaServer* server = _GetLoginServer())
        server->m_bPaused = false;
    m_bInterruptionPending = false;
    if (m_bExpiryPending)
    {
        // The session went while the popup was up: the game cannot go on with it.
        m_bSessionValidationPending = false;
        _OpenImagePopup(ePopupScopeSessionExpired, "##IDS_CONNECTION_EXP##");
        return;
    }
    if (m_bSessionValidationPending && m_bConnectionPopupsEnabled)
    {
        // Straight from the connection-lost popup to the restoring-session one.
        _StartSessionValidation();
        return;
    }
    m_bActivityPaused = false;
    ChangePopupScope(ePopupScopeNone);
}

void CGameService::ShowSessionExpiredPopup(VexaServer::CVexaServer*)
{
    _EndResults();
    m_bLoggedIn = false;
    // The session is gone but the progress since the last server save is kept: the next
    // login's game load reconciles it.
    ObliterateUserSessionKeys();
    if (CVexaKeyValueStore* store = GetKeyValueStore())
        store->SaveToFile();
    if (m_ePopupScope != ePopupScopeNone)
    {
        // The refused request stays unanswered: resuming would leave its queue waiting for ever.
        if (m_ePopupScope == ePopupScopeConnectionLost || m_ePopupScope == ePopupScopeRestoringSession)
            m_bExpiryPending = true;
        return;
    }
    _OpenImagePopup(ePopupScopeSessionExpired, "##IDS_CONNECTION_EXP##");
}

void CGameService::ShowServerMaintenancePopup(VexaServer::CVexaServer*)
{
    _EndResults();
    if (m_ePopupScope != ePopupScopeNone)
        return;
    _OpenImagePopup(ePopupScopeServerMaintenance, "##IDS_STARTUP_CLIENT_BLOQUED##");
}

void CGameService::_OpenImagePopup(EPopupScope scope, const char* textId)
{
    m_bExpiryPending = false;
    ChangePopupScope(scope);
    if (m_pDataMgr != nullptr && m_pDataMgr->GetStorageMgr() != nullptr)
        m_pDataMgr->GetStorageMgr()->OnSessionInvalidated();
    CBasicPopupImage::TBPInitInfo info;
    info.touch = true;
    info.title = Localized("##IDS_CONNECTION_ERROR##");
    info.text = Localized(textId);
    info.acceptText = Localized("##IDS_CONNECTION_RESTART##");
    TVexaLatentResult<bool>* result = CBasicPopupImage::AddPopUp(info);
    if (!result->IsPending())
    {
        // Nothing to press: restart at once rather than wait on a popup that is not there.
        VexaLogger("ERROR", "CGameService: the connection popup cannot be shown; restarting");
        OnBasicPopupClosed(nullptr);
    }
}

void CGameService::OnBasicPopupClosed(CBasicPopupImage*)
{
    if (m_ePopupScope == ePopupScopeSessionExpired || m_ePopupScope == ePopupScopeServerMaintenance)
        m_bRestartRequested = true;
    ChangePopupScope(ePopupScopeNone);
}

void CGameService::_RestartFromStartup()
{
    m_bRestartRequested = false;
    m_bExpiryPending = false;
    VexaLogger("INFO", "CGameService: restarting from the start-up scene");
    CGameScene* startup = ms_startupSceneFactory != nullptr ? ms_startupSceneFactory() : nullptr;
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (startup != nullptr && director != nullptr)
    {
        director->PopToRootScene();
        director->ReplaceScene(startup);
    }
    else
        VexaLogger("ERROR", "CGameService: no start-up scene to restart from");
    ObliterateUserSessionKeys();
    if (CVexaKeyValueStore* store = GetKeyValueStore())
        store->SaveToFile();
    ExitGame();
}
