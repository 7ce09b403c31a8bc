#include "logic/GameCmdMgr.h"

#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"

CGameCmdMgr::TEvents CGameCmdMgr::m_events;
CGameCmdMgr* CGameCmdMgr::ms_pInstance = nullptr;

float CGameCmdMgr::ISaveHost::GetGameTime() const
{
    const CGameTimeMgr* time = CGameTimeMgr::GetInstance();
    return time != nullptr ? time->GetTotalElapsedTime() : 0.0f;
}

CGameCmdMgr::CGameCmdMgr()
{
    ms_pInstance = this;
}

CGameCmdMgr::~CGameCmdMgr()
{
    End();
    // Commands run before Init or after End are still deleted.
    _Delete(m_running);
    _Delete(m_saveQueue);
    _Delete(m_nextSaveQueue);
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CGameCmdMgr::Init(const TInitInfo& info)
{
    End();
    m_started = false;
    m_initialised = true;
    m_unsavedCount = 0;
    m_autosaveResult = nullptr;
    m_host = info.host;
    m_retrySaveNow = false;
    m_retryForceServer = false;
    return true;
}

void CGameCmdMgr::End()
{
    if (!m_initialised)
        return;
    if (m_started)
        Stop();
    m_initialised = false;
}

void CGameCmdMgr::Start()
{
    m_started = true;
}

void CGameCmdMgr::_Delete(std::deque<CGameCommand*>& queue)
{
    std::deque<CGameCommand*> commands;
    commands.swap(queue);
    for (CGameCommand* command : commands)
        delete command;
}

void CGameCmdMgr::Stop()
{
    if (m_autosaveResult != nullptr && m_autosaveResult->IsPending())
        m_autosaveResult->RemoveOnReadyDelegate(this, &CGameCmdMgr::OnAutosaveGameReadyCB);
    m_autosaveResult = nullptr;
    _Delete(m_running);
    _Delete(m_saveQueue);
    _Delete(m_nextSaveQueue);
    m_retrySaveNow = false;
    m_retryForceServer = false;
    m_started = false;
}

bool CGameCmdMgr::HoldsResult(const CVexaLatentObject* result) const
{
    for (const std::deque<CGameCommand*>* queue : {&m_running, &m_saveQueue, &m_nextSaveQueue})
        for (CGameCommand* command : *queue)
            if (command->GetResult() == result)
                return true;
    return false;
}

CGameCommand::TResult* CGameCmdMgr::_Run(CGameCommand* command)
{
    CGameCommand::TResult* result = command->Execute();
    m_running.push_back(command);
    m_events.started(command);
    return result;
}

void CGameCmdMgr::Update()
{
    if (!m_started)
        return;
    // The commands wait for the autosave in flight, unless its snapshot waits for a step that
    // must be saved whole: the step's commands are answered (they end it), and the commands held
    // meanwhile are in the snapshot still to come.
    const bool saving = m_autosaveResult != nullptr;
    if (saving && (m_host == nullptr || !m_host->IsSaveHeld()))
        return;

    bool saveNow = m_retrySaveNow;
    bool forceServer = m_retryForceServer;
    m_retrySaveNow = false;
    m_retryForceServer = false;

    // An idle frame makes no queues (a deque allocates as it is made).
    if (m_running.empty())
    {
        if (!saving)
            CheckAutosave(saveNow, forceServer);
        else
        {
            m_retrySaveNow = saveNow;
            m_retryForceServer = forceServer;
        }
        return;
    }

    // Delegates may run new commands while this frame's are handled; those join after the kept ones.
    std::deque<CGameCommand*> current;
    current.swap(m_running);
    std::deque<CGameCommand*> kept;
    const bool saveAllowed = m_host == nullptr || m_host->IsSaveAllowed();
    while (!current.empty())
    {
        CGameCommand* command = current.front();
        current.pop_front();
        if (command->GetState() == CGameCommand::eStateWaiting)
        {
            kept.push_back(command);
            continue;
        }
        if (command->GetState() == CGameCommand::eStateFailed)
        {
            m_events.finished(command);
            delete command;
            continue;
        }
        command->OnResponse();
        if (saveAllowed && command->GetSaveMode() != CGameCommand::eSaveNone)
        {
            if (command->GetSaveMode() == CGameCommand::eSaveNowForceServer)
                forceServer = true;
            else
                saveNow = true;
            // One answered while a save is in flight waits for the next save.
            (m_autosaveResult != nullptr ? m_nextSaveQueue : m_saveQueue).push_back(command);
            continue;
        }
        command->OnResolved(true);
        ++m_unsavedCount;
        m_events.finished(command);
        delete command;
    }
    kept.insert(kept.end(), m_running.begin(), m_running.end());
    m_running.swap(kept);

    if (m_autosaveResult == nullptr)
        CheckAutosave(saveNow, forceServer);
    else
    {
        // Asked once the save in flight answered.
        m_retrySaveNow = m_retrySaveNow || saveNow;
        m_retryForceServer = m_retryForceServer || forceServer;
    }
}

void CGameCmdMgr::CheckAutosave(bool saveNow, bool forceServer)
{
    if (m_host == nullptr || !m_host->IsLoggedIn())
        return;
    if (!saveNow && !forceServer)
    {
        if (m_unsavedCount <= 0 || !(m_host->GetGameTime() - m_host->GetLastSaveTime() > kAutosaveInterval))
            return;
    }
    // A save that runs (a load, another caller's save: long when it recreates records a kill
    // left missing) is waited for; asked now, it would fail as busy.
    if (m_host->IsSaveBusy())
    {
        m_retrySaveNow = saveNow;
        m_retryForceServer = forceServer;
        return;
    }
    CVexaLatentResult* latent = m_host->SaveGameData(forceServer);
    if (latent == &CVexaLatentResult::ms_failedResult)
    {
        // Another load or save holds the data manager: the held commands keep waiting and the
        // save is asked again next frame.
        VexaLogger("WARN", "CGameCmdMgr:: data manager busy, autosave retried");
        m_retrySaveNow = saveNow;
        m_retryForceServer = forceServer;
        return;
    }
    m_autosaveResult = latent;
    if (latent == nullptr)
        OnAutosaveGameReadyCB(nullptr);
    else
        latent->AddOnReadyDelegate(this, &CGameCmdMgr::OnAutosaveGameReadyCB);
}

void CGameCmdMgr::OnAutosaveGameReadyCB(CVexaLatentObject* latent)
{
    const bool ok = latent != nullptr && latent->GetStatus() == eLatentSucceeded;
    std::deque<CGameCommand*> held;
    held.swap(m_saveQueue);
    m_saveQueue.swap(m_nextSaveQueue);
    // Those answered while it was in flight are saved next.
    for (const CGameCommand* command : m_saveQueue)
    {
        if (command->GetSaveMode() == CGameCommand::eSaveNowForceServer)
            m_retryForceServer = true;
        else
            m_retrySaveNow = true;
    }
    m_unsavedCount = 0;
    m_autosaveResult = nullptr;
    for (CGameCommand* command : held)
    {
        command->OnResolved(ok);
        delete command;
    }
}
