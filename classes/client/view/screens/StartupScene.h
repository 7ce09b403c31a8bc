// The scene that takes the game from launch to the city. This version drives the game service's
// road as far as a started game, with log lines instead of a loading screen and popups: connect
// to the chosen backend with the version check, log in (a device account the first time), load
// the game or create one in "limbo" when the player has none, and start it. Every failure stops
// the road with a log line naming the step and its code.
#pragma once

#include "view/gui/GameScene.h"

#include "server/VexaServer.h"

class CVexaLatentObject;

class CStartupScene : public CGameScene
{
public:
    enum EStep
    {
        eStepIdle = 0,
        eStepConnecting = 1,
        eStepLoggingIn = 2,
        eStepLoadingGame = 3,
        eStepCreatingGame = 4,
        eStepGameStarted = 5,
        eStepFailed = 6,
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
    void DoLoadGame();
    void OnLoadGameReadyCB(CVexaLatentObject* result);
    void OnCreateNewGameReadyCB(CVexaLatentObject* result);
    void DoStartGame();

    // Waits on the result with the member function; a result that already finished answers at once.
    // ownedByDataMgr: the result is the data manager's, not the game service's own.
    void _Wait(CVexaLatentObject* result, void (CStartupScene::*handler)(CVexaLatentObject*),
               bool ownedByDataMgr = false);
    void _Done();
    void _Fail(const char* what, int code);

    int m_enterCount = 0;
    EStep m_step = eStepIdle;
    int m_failureCode = 0;
    // The result the scene waits on, or null; its delegate goes when the scene ends first. The
    // result belongs to the game service (or its data manager) noted here: when that owner is
    // gone, so is the result, and nothing is left to take off.
    CVexaLatentObject* m_pWaiting = nullptr;
    const void* m_pWaitService = nullptr;
    const void* m_pWaitDataMgr = nullptr;
};
