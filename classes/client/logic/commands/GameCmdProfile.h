// The player's identity seen by others: the nick, the club profile and the favourite real team.
// The public profile is updated with the private data. The universe change is its own file.
#pragma once

#include "data/ProfileInfo.h"
#include "logic/GameCommand.h"

#include <string>

class CFavoriteTeamData;
class CSharedEntityData;
class CVexaLatentObject;

// A new nick, saved at once with the server part. The first change is free; a later one costs
// "nickChangeCost" premium currency, checked before it runs and charged before the save (so the
// save holds it). A failed save restores the old nick, its mark and the premium.
class CGameCmdChangeNick : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string nick;
    };

    ~CGameCmdChangeNick() override;
    bool Init(const TInitInfoBase& info) override;
    // Refused without a nick, without the data, or without the price of a second change.
    bool CanExecute() const override;
    void DoExecute() override;

    int GetPrice() const;

private:
    void OnSavedCB(CVexaLatentObject* latent);

    std::string m_nick;
    std::string m_oldNick;
    bool m_wasChanged = false;
    int m_charged = 0;
    CVexaLatentObject* m_pWaiting = nullptr;
};

// A new club profile (name, shirt, shield, trophies), paying one unit of an item when one is
// named; the quests hear of it.
class CGameCmdChangePlayerProfile : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        Profile::TProfileInfo profile;
        int payItemId = -1;
        int questValue = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

private:
    TInitInfo m_info;
};

// A new favourite team: the old one loses a fan (its entity deleted when none is left), the new
// one gains one; each save refused with 409 is applied again on the fresh copy (bounded).
class CGameCmdSetFavTeam : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        // Must live until the command ends.
        CFavoriteTeamData* team = nullptr;
        // Units of item 137 paid.
        int tokens = 0;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
    };

    ~CGameCmdSetFavTeam() override;
    bool Init(const TInitInfoBase& info) override;
    // Another team than the current favourite, and the tokens held.
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    void _LeaveCurrent();
    void _JoinChosen();
    bool ApplyLeave(CSharedEntityData* entity);
    bool ApplyJoin(CSharedEntityData* entity);
    void OnLeftCB(CVexaLatentObject* latent);
    void OnJoinedCB(CVexaLatentObject* latent);
    void _Wait(CVexaLatentObject* latent, void (CGameCmdSetFavTeam::*cb)(CVexaLatentObject*));

    CFavoriteTeamData* m_team = nullptr;
    // The command's own record of the team being left (owned).
    CFavoriteTeamData* m_leaving = nullptr;
    // The old team is being deleted (its last fan leaves), not saved.
    bool m_deletingLeft = false;
    int m_tokens = 0;
    CVexaLatentObject* m_pWaiting = nullptr;
    void (CGameCmdSetFavTeam::*m_waitingCB)(CVexaLatentObject*) = nullptr;
    TCmdResult m_result;
};
