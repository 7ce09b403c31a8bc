// The scene that takes the game from launch to the city. This version drives the game service's
// road as far as a started game, with log lines instead of a loading screen: connect to the chosen
// backend with the version check, log in (a device account the first time), bring the design
// tables up to date and load them, load the game or create one in "limbo" when the player has
// none, and start it. A connection whose answers are not usable brings up the connection-lost
// popup, whose retry connects again; every other failure stops the road with a log line naming
// the step and its code, and is the boot's failure (CBootFailure).
#pragma once

#include "view/gui/GameScene.h"

#include "server/VexaServer.h"
#include "system/core/VexaEvent.h"

class CVexaLatentObject;

class CStartupScene : public CGameScene
{
public:
    enum EStep
    {
        eStepIdle = 0,
        eStepConnecting = 1,
        eStepLoggingIn = 2,
        eStepLoadingContent = 3,
        eStepLoadingGame = 4,
        eStepCreatingGame = 5,
        eStepGameStarted = 6,
        eStepFailed = 7,
        // The connection-lost popup is up; its retry connects again.
        eStepWaitingForRetry = 8,
    };

    // The universe of a player who has not chosen one yet.
    static constexpr const char* kLimboUniverse = "limbo";

    CStartupScene();
    ~CStartupScene() override;

    bool Init(const CGameScene::TInitInfo& info) override;
    void End() override;
    void onEnter() override;

    // Times the scene has been entered since Init.
    int GetEnterCount() const { return m_enterCount; }
    EStep GetStep() const { return m_step; }
    // The error code of the step that failed (eStepFailed).
    int GetFailureCode() const { return m_failureCode; }

private:
    void StartConnection();
    void OnServiceConnectedCB(CVexaLatentObject* result);
    void SetupLoginProcess();
    void DoLoginProcess(const VexaServer::CVexaServer::SLoginCredentials& credentials);
    void OnLoginReadyCB(CVexaLatentObject* result);
    void LoadDynamicContent();
    void OnContentUpdateDownloadedCB(CVexaLatentObject* result);
    void DoLoadGame();
    void OnLoadGameReadyCB(CVexaLatentObject* result);
    void OnCreateNewGameReadyCB(CVexaLatentObject* result);
    void DoStartGame();

    // Who owns a result the scene waits on: the game service, its data manager or its content
    // manager. The result goes with its owner.
    enum EOwner
    {
        eOwnerService = 0,
        eOwnerDataMgr = 1,
        eOwnerContentMgr = 2,
    };
    // Waits on the result with the member function; a result that already finished answers at once.
    void _Wait(CVexaLatentObject* result, void (CStartupScene::*handler)(CVexaLatentObject*),
               EOwner owner = eOwnerService);
    void _Done();
    void _Fail(const char* what, int code);
    // The connection-lost popup of the game service, whose retry connects again; false when it
    // could not be brought up.
    bool _AskForRetry();
    void OnConnectionRetryCB(void*);

    int m_enterCount = 0;
    EStep m_step = eStepIdle;
    int m_failureCode = 0;
    // The result the scene waits on, or null; its delegate goes when the scene ends first. The
    // result belongs to the game service (or its data manager) noted here: when that owner is
    // gone, so is the result, and nothing is left to take off.
    CVexaLatentObject* m_pWaiting = nullptr;
    const void* m_pWaitService = nullptr;
    EOwner m_waitOwner = eOwnerService;
    const void* m_pWaitOwner = nullptr;
    // The game service's popup-closed event while the connection-lost popup is up.
    TVexaEvent<void>::TLink m_retryLink;
};
