/*
 * Runs the commands on the timed events' records, all of which are reached through the
 * CEventMgrData singleton. The two server commands enter the waiting state, hang a member callback
 * on a latent object and end when it answers; the server check chains a second wait for the
 * refresh. The local commands that take parameters copy them in Init, find the record by its id
 * when they execute, and end within that same call.
 */
#include "logic/commands/GameCmdEvents.h"

#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "system/core/VexaLatentObject.h"

namespace
{
CEventMgrData* Events()
{
    return CEventMgrData::GetInstance();
}

// Gives null for an empty id as well as for a missing manager, so callers need only one null
// check.
CEventData* FindEvent(const std::string& id)
{
    CEventMgrData* events = Events();
    return events != nullptr && !id.empty() ? events->GetEventData(id) : nullptr;
}
} // namespace

// ------------------------------------------------------------------------------ server base

CGameCmdEventsServerBase::~CGameCmdEventsServerBase()
{
    // A command destroyed while it still waits must take its delegates off, or the latent object
    // would later call into freed memory.
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegatesOf(this);
}

void CGameCmdEventsServerBase::_Await(CVexaLatentObject* latent, void (CGameCmdEventsServerBase::*cb)(CVexaLatentObject*))
{
    // Recorded before the delegate is added: if the object answers inside AddOnReadyDelegate, the
    // callback's own change of m_pWaiting must not be overwritten afterwards.
    m_pWaiting = latent;
    m_waitingCB = cb;
    latent->AddOnReadyDelegate(this, cb);
}

void CGameCmdEventsServerBase::_Finish(CVexaLatentObject* latent)
{
    // A failure without an error code ends with -1, so 0 is never reported as the reason.
    if (latent->IsSucceeded())
        ChangeState(eStateExecuted, -1);
    else
        ChangeState(eStateFailed, latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
}

void CGameCmdEventsServerBase::OnDoneCB(CVexaLatentObject* latent)
{
    // Cleared first, so the destructor does not go back to an object that has already answered.
    m_pWaiting = nullptr;
    _Finish(latent);
}

void CGameCmdCheckServerEvents::DoExecute()
{
    CEventMgrData* events = Events();
    if (events == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    ChangeState(eStateWaiting, -1);
    _Await(events->CheckServerEvents(),
           static_cast<void (CGameCmdEventsServerBase::*)(CVexaLatentObject*)>(&CGameCmdCheckServerEvents::OnCheckedCB));
}

void CGameCmdCheckServerEvents::OnCheckedCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    CEventMgrData* events = Events();
    if (!latent->IsSucceeded() || events == nullptr)
    {
        _Finish(latent);
        return;
    }
    // The refresh takes the place of the finished wait; the command ends only when OnDoneCB gets
    // this second answer.
    _Await(events->UpdateEvents(), &CGameCmdEventsServerBase::OnDoneCB);
}

void CGameCmdUpdateEvents::DoExecute()
{
    CEventMgrData* events = Events();
    if (events == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    ChangeState(eStateWaiting, -1);
    _Await(events->UpdateEvents(), &CGameCmdEventsServerBase::OnDoneCB);
}

// ------------------------------------------------------------------------------ local ones

bool CGameCmdModifyEvent::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const SGCMEInitInfo*>(&info))
    {
        m_eventID = own->eventID;
        m_amount = own->amount;
    }
    return IsInitialised();
}

void CGameCmdModifyEvent::DoExecute()
{
    CEventData* record = FindEvent(m_eventID);
    if (record == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // A refusal is recognised by the address of the shared failed result, so nothing has to be
    // waited for.
    CVexaLatentObject* update = record->AddProgress(m_amount);
    if (update == &CVexaLatentResult::ms_failedResult)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdCollectEvent::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TSTInitInfo*>(&info))
        m_eventID = own->eventId;
    return IsInitialised();
}

bool CGameCmdCollectEvent::CanExecute() const
{
    const CEventData* record = FindEvent(m_eventID);
    return record != nullptr && record->HasRewards() && !record->IsCollected();
}

void CGameCmdCollectEvent::DoExecute()
{
    CEventMgrData* events = Events();
    // CanExecute is asked again here, so a record already collected is refused even if the command
    // is run directly.
    if (events == nullptr || !CanExecute())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    events->CollectEvent(m_eventID);
    ChangeState(eStateExecuted, -1);
}

void CGameCmdMarkAllEventsSeen::DoExecute()
{
    if (CEventMgrData* events = Events())
        events->MarkAllSeen();
    ChangeState(eStateExecuted, -1);
}

bool CGameCmdSaveEventChallengeResult::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TSTInitInfo*>(&info))
    {
        m_eventID = own->eventId;
        m_index = own->challengeIndex;
        m_stars = own->stars;
    }
    return IsInitialised();
}

void CGameCmdSaveEventChallengeResult::DoExecute()
{
    CEventData* record = FindEvent(m_eventID);
    // With 2 stars stored, a result of 2 changes nothing and a 3 replaces it; the command ends as
    // executed either way.
    if (record != nullptr && m_index >= 0 && m_stars > record->GetChallengeStars(m_index))
        record->SetChallengeStars(m_index, m_stars);
    ChangeState(eStateExecuted, -1);
}
