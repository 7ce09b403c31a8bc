// The player's ties to other players: the block list of the main data and the sponsor code the
// player enters once.
#pragma once

#include "logic/GameCommand.h"

#include <string>

class CVexaLatentObject;

// Adds the user to the main data's blocked users (nothing when already there).
class CGameCmdBlockUser : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string userId;
        std::string nick;
    };

    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

protected:
    std::string m_userId;
    std::string m_nick;
};

// Takes the user (by id or nick) off the blocked users.
class CGameCmdUnblockUser : public CGameCmdBlockUser
{
public:
    void DoExecute() override;
};

// Another player's sponsor code: the profile holding the code names the sponsor, whose
// blackboard gives the completed invitations; the sponsor is set and the player gets one unit of
// the gift item. Refused without a code, with the player's own code, and once a sponsor is set.
class CGameCmdSetSponsorCode : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string code;
        int giftItem = -1;
    };

    ~CGameCmdSetSponsorCode() override;
    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

    const std::string& GetSponsorUserId() const { return m_sponsorUserId; }

private:
    void _Find(const char* type, const std::string& field, const std::string& value, int pageSize,
               void (CGameCmdSetSponsorCode::*cb)(CVexaLatentObject*));
    void OnProfileFoundCB(CVexaLatentObject* latent);
    void OnBlackBoardFoundCB(CVexaLatentObject* latent);

    std::string m_code;
    int m_giftItem = -1;
    std::string m_sponsorUserId;
    std::string m_sponsorNick;
    CVexaLatentObject* m_pWaiting = nullptr;
    void (CGameCmdSetSponsorCode::*m_waitingCB)(CVexaLatentObject*) = nullptr;
};
