// Commands on the timed events' records: the server check, the refresh of every record, points,
// a challenge's stars, collecting a reward and clearing the new marks. The event team's own
// commands are in GameCmdEventTeam.h.
#pragma once

#include "logic/GameCommand.h"

#include <string>

class CEventData;
class CEventMgrData;
class CVexaLatentObject;

// Waits for one latent result of the event records and ends with it (-2 and its code on failure).
class CGameCmdEventsServerBase : public CGameCommand
{
public:
    ~CGameCmdEventsServerBase() override;
    void OnDoneCB(CVexaLatentObject* latent);

protected:
    void _Await(CVexaLatentObject* latent, void (CGameCmdEventsServerBase::*cb)(CVexaLatentObject*));
    void _Finish(CVexaLatentObject* latent);

    CVexaLatentObject* m_pWaiting = nullptr;
    void (CGameCmdEventsServerBase::*m_waitingCB)(CVexaLatentObject*) = nullptr;
};

// Finds the current server events, then refreshes every record.
class CGameCmdCheckServerEvents : public CGameCmdEventsServerBase
{
public:
    struct TMAESInitInfo : CGameCommand::TInitInfoBase
    {
    };
    void DoExecute() override;
    void OnCheckedCB(CVexaLatentObject* latent);
};

// Refreshes every record's server record and, for ended ones, the last position.
class CGameCmdUpdateEvents : public CGameCmdEventsServerBase
{
public:
    struct TMAESInitInfo : CGameCommand::TInitInfoBase
    {
    };
    void DoExecute() override;
};

// Points for one event; fails (-1) without the record or, in an association event, without an
// association. The record's server update is not waited for.
class CGameCmdModifyEvent : public CGameCommand
{
public:
    struct SGCMEInitInfo : CGameCommand::TInitInfoBase
    {
        std::string eventID;
        int amount = 0;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    std::string m_eventID;
    int m_amount = 0;
};

// Allowed only for a record with a reward not yet collected.
class CGameCmdCollectEvent : public CGameCommand
{
public:
    struct TSTInitInfo : CGameCommand::TInitInfoBase
    {
        std::string eventId;
    };
    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

private:
    std::string m_eventID;
};

class CGameCmdMarkAllEventsSeen : public CGameCommand
{
public:
    struct TMAESInitInfo : CGameCommand::TInitInfoBase
    {
    };
    void DoExecute() override;
};

// Keeps the better result: fewer or equal stars than stored change nothing.
class CGameCmdSaveEventChallengeResult : public CGameCommand
{
public:
    struct TSTInitInfo : CGameCommand::TInitInfoBase
    {
        std::string eventId;
        int challengeIndex = 0;
        int stars = 0;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    std::string m_eventID;
    int m_index = 0;
    int m_stars = 0;
};
