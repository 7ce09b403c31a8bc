/*
 * Carries one command through its states and answers its latent result. Execute arms the result,
 * takes the input lock and runs DoExecute; a later manager update calls OnResponse and OnResolved,
 * which settles the result and gives the lock back. A failure through ChangeState settles both at
 * once, so the manager then only reports and deletes the command.
 */
#include "logic/GameCommand.h"

#include "system/core/VexaLogger.h"
#include "view/gui/GameScene.h"

#include <exception>

namespace
{
void SceneLock()
{
    if (CGameScene* scene = CGameScene::GetRunningScene())
        scene->LockInput();
}

void SceneUnlock()
{
    if (CGameScene* scene = CGameScene::GetRunningScene())
        scene->UnlockInput();
}
} // namespace

CGameCommand::TInputLockHook CGameCommand::ms_inputHook = {&SceneLock, &SceneUnlock};

void CGameCommand::ResetInputLockHook()
{
    ms_inputHook.lock = &SceneLock;
    ms_inputHook.unlock = &SceneUnlock;
}

CGameCommand::CGameCommand() = default;

CGameCommand::~CGameCommand()
{
    // A command deleted while it holds the input (a stopped manager) gives it back.
    while (m_locksHeld > 0)
        _UnlockInput();
    m_result.End();
}

bool CGameCommand::Init(const TInitInfoBase& info)
{
    End();
    m_initialised = true;
    m_saveMode = info.saveMode;
    m_lockInput = info.lockInput;
    m_state = eStateInitialised;
    return true;
}

void CGameCommand::End()
{
    m_initialised = false;
}

CGameCommand::TResult* CGameCommand::Execute()
{
    if (m_result.IsPending())
        return TResult::FailedResult(-1);
    m_result.Init();
    if (m_lockInput && ms_inputHook.lock != nullptr)
    {
        ms_inputHook.lock();
        ++m_locksHeld;
    }
    // An exception must not leave Execute: the manager queues the command only after it returns,
    // so the command would be neither updated nor deleted.
    try
    {
        DoExecute();
    }
    catch (const std::exception& e)
    {
        VexaLogger("ERROR", "CGameCommand:: exception in DoExecute: %s", e.what());
        ChangeState(eStateFailed, -1);
    }
    catch (...)
    {
        VexaLogger("ERROR", "CGameCommand:: exception in DoExecute");
        ChangeState(eStateFailed, -1);
    }
    return &m_result;
}

void CGameCommand::_UnlockInput()
{
    if (m_locksHeld <= 0)
        return;
    --m_locksHeld;
    if (ms_inputHook.unlock != nullptr)
        ms_inputHook.unlock();
}

void CGameCommand::ChangeState(EState state, int code)
{
    m_state = state;
    if (state == eStateFailed && m_initialised)
    {
        _UnlockInput();
        if (m_result.IsPending())
            m_result.ResolveWithResult(false, GetCmdResult(), code);
    }
}

void CGameCommand::OnResponse()
{
    HandleResponse();
    m_state = eStateResponded;
}

void CGameCommand::OnResolved(bool ok)
{
    HandleResolve();
    // HandleResolve has run by now, so GetCmdResult sees what it changed. The result is answered
    // while the input is still locked and the state is still eStateResponded.
    if (m_result.IsPending())
        m_result.ResolveWithResult(ok, GetCmdResult(), -1);
    m_state = ok ? eStateResolved : eStateFailed;
    _UnlockInput();
}
