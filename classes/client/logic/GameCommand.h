// A command: the one way game state changes. Built from an init info, checked with CanExecute,
// executed, answered on the command manager's next update, resolved and deleted.
//
//   CGameCmdModifyPlayer::TInitInfo info;                        // derives from TInitInfoBase
//   CGameCommand::TResult* r = CGameCmdMgr::GetInstance()->RunCommand<CGameCmdModifyPlayer>(info);
//   r->AddOnReadyDelegate(this, &CMyScreen::OnModifiedCB);       // result valid only inside
//
// A local command changes the data in DoExecute and stays in state 2. A server command sets
// state 1 (ChangeState(1, -1)) when it sends its request and 2 or -2 in the answer's callback.
#pragma once

#include "system/core/VexaLatentResult.h"

#include <cstdint>

class CGameCommand
{
public:
    enum EState : int32_t
    {
        eStateFailed = -2,
        eStateNew = -1,
        eStateInitialised = 0,
        eStateWaiting = 1,
        eStateExecuted = 2,
        eStateResponded = 3,
        eStateResolved = 4,
    };

    enum ESaveMode : int32_t
    {
        eSaveNone = 0,
        eSaveNow = 1,
        eSaveNowForceServer = 2,
    };

    struct TInitInfoBase
    {
        virtual ~TInitInfoBase() = default;
        int32_t saveMode = eSaveNone;
        bool lockInput = false;
    };

    struct TCmdResultBase
    {
        virtual ~TCmdResultBase() = default;
    };

    typedef TVexaLatentResult<const TCmdResultBase*> TResult;

    // Where commands lock and unlock input. The default goes to the running game scene; logic
    // tests install a counter.
    struct TInputLockHook
    {
        void (*lock)() = nullptr;
        void (*unlock)() = nullptr;
    };
    static void SetInputLockHook(const TInputLockHook& hook) { ms_inputHook = hook; }
    static void ResetInputLockHook();

    CGameCommand();
    virtual ~CGameCommand();
    CGameCommand(const CGameCommand&) = delete;
    CGameCommand& operator=(const CGameCommand&) = delete;

    virtual bool Init(const TInitInfoBase& info);
    virtual void End();
    virtual bool CanExecute() const { return true; }
    virtual void DoExecute() { m_state = eStateExecuted; }
    virtual void HandleResponse() {}
    virtual void HandleResolve() {}
    virtual const TCmdResultBase* GetCmdResult() const { return nullptr; }

    // A new, initialised command that is not run (to ask CanExecute). The caller deletes it.
    template <class T> static T* CreateAndInit(const TInitInfoBase& info)
    {
        T* command = new T();
        command->Init(info);
        return command;
    }

    // Arms the result, locks input when asked and runs DoExecute; an escaping exception fails
    // the command with -1. A command whose result is still pending gets the shared failed result.
    TResult* Execute();
    // -2 on an initialised command unlocks input and fails the result with the code.
    void ChangeState(EState state, int code);
    void OnResponse();
    void OnResolved(bool ok);

    bool IsInitialised() const { return m_initialised; }
    int32_t GetSaveMode() const { return m_saveMode; }
    bool GetLockInput() const { return m_lockInput; }
    EState GetState() const { return m_state; }
    TResult* GetResult() { return &m_result; }

protected:
    void _UnlockInput();

private:
    static TInputLockHook ms_inputHook;

    bool m_initialised = false;
    int32_t m_saveMode = eSaveNone;
    bool m_lockInput = false;
    EState m_state = eStateNew;
    TResult m_result;
    // Locks taken and not yet given back, so a lock is released exactly once.
    int m_locksHeld = 0;
};
