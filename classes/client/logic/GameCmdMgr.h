// The command manager: runs commands, answers and resolves them on the frame after they
// finished executing, tells listeners that a command started and finished, and drives the
// autosave. Commands with save mode 1 or 2 are held until the save they triggered answers and
// are resolved with its outcome.
#pragma once

#include "logic/GameCommand.h"
#include "system/core/VexaEvent.h"

#include <deque>

class CGameCmdMgr
{
public:
    // What the manager needs of the game service: the login, the tutorial's save lock and the
    // save itself with the game time of the last successful one.
    class ISaveHost
    {
    public:
        virtual ~ISaveHost() = default;
        virtual bool IsLoggedIn() const = 0;
        // False while the tutorial forbids saving.
        virtual bool IsSaveAllowed() const = 0;
        // The save's latent object, null when nothing is saved (the tutorial forbids it), or
        // the shared failed result when the data manager is busy with another operation.
        virtual CVexaLatentResult* SaveGameData(bool forceServer) = 0;
        // True while another load or save holds the data manager: an autosave waits for it
        // instead of asking (and being refused) every frame.
        virtual bool IsSaveBusy() const { return false; }
        // True while the save asked for waits for a step that must be saved whole (a match's
        // end): its snapshot is not taken yet, so the commands go on being answered.
        virtual bool IsSaveHeld() const { return false; }
        // Game time of the last successful save.
        virtual float GetLastSaveTime() const = 0;
        // Total elapsed game time; the game time manager's by default.
        virtual float GetGameTime() const;
    };

    struct TInitInfo
    {
        virtual ~TInitInfo() = default;
        ISaveHost* host = nullptr; // not owned
    };

    struct TEvents
    {
        TVexaEvent<CGameCommand> started;
        TVexaEvent<CGameCommand> finished;
    };
    static TEvents m_events;

    // Game seconds after the last successful save before resolved commands trigger one.
    static constexpr float kAutosaveInterval = 60.0f;

    CGameCmdMgr();
    virtual ~CGameCmdMgr();
    CGameCmdMgr(const CGameCmdMgr&) = delete;
    CGameCmdMgr& operator=(const CGameCmdMgr&) = delete;

    static CGameCmdMgr* GetInstance() { return ms_pInstance; }

    virtual bool Init(const TInitInfo& info);
    virtual void End();
    virtual void Start();
    virtual void Stop();
    virtual void Update();

    // Creates and initialises a T; when CanExecute refuses, deletes it and returns the shared
    // failed result (-1) without an event. Otherwise executes it, queues it and fires started.
    template <class T> CGameCommand::TResult* RunCommand(const CGameCommand::TInitInfoBase& info)
    {
        T* command = new T();
        command->Init(info);
        if (!command->CanExecute())
        {
            delete command;
            return CGameCommand::TResult::FailedResult(-1);
        }
        return _Run(command);
    }

    // True while a command whose result this is is held (not yet deleted): a caller that goes
    // away before its command answered takes its delegates off only then.
    bool HoldsResult(const CVexaLatentObject* result) const;

    bool IsInitialised() const { return m_initialised; }
    bool IsStarted() const { return m_started; }
    size_t GetNumRunning() const { return m_running.size(); }
    size_t GetNumWaitingSave() const { return m_saveQueue.size() + m_nextSaveQueue.size(); }
    int GetUnsavedCount() const { return m_unsavedCount; }
    bool IsAutosaveInFlight() const { return m_autosaveResult != nullptr; }

private:
    CGameCommand::TResult* _Run(CGameCommand* command);
    void CheckAutosave(bool saveNow, bool forceServer);
    void OnAutosaveGameReadyCB(CVexaLatentObject* latent);
    static void _Delete(std::deque<CGameCommand*>& queue);

    static CGameCmdMgr* ms_pInstance;

    bool m_initialised = false;
    bool m_started = false;
    std::deque<CGameCommand*> m_running;
    std::deque<CGameCommand*> m_saveQueue;
    // Answered while a held save was in flight: resolved by the save after it.
    std::deque<CGameCommand*> m_nextSaveQueue;
    int m_unsavedCount = 0;
    CVexaLatentResult* m_autosaveResult = nullptr;
    ISaveHost* m_host = nullptr;
    // Save requests that found the data manager busy; asked again on the next update.
    bool m_retrySaveNow = false;
    bool m_retryForceServer = false;
};
