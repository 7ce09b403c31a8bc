// Commands of the association's card loans.
#pragma once

#include "logic/GameCommand.h"

#include <string>

class CVexaLatentObject;

// A loaned card hired into the player's line-up for a match: the hire is counted by the card's
// category and the quests hear of it; a card that a member lends then has its reservation renewed
// on the backend (409 retried a few times, 404 taken as done). A card that no member lends (slot
// -1, the game's premium loan) needs no server step.
class CGameCmdStartTransfer : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int cardDefID = -1;
        // The lender's loan slot; -1 for a card that no member lends.
        int slot = -1;
    };
    // Renewals after the first that a conflict may cost.
    static const int kMaxConflictRetries = 3;

    ~CGameCmdStartTransfer() override;

    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    void _Start();
    void OnStartedCB(CVexaLatentObject* latent);

    int m_cardDefID = -1;
    int m_slot = -1;
    int m_retries = 0;
    CVexaLatentObject* m_pWaiting = nullptr;
};

// A borrowed card's hire is over after the match: the loan takes the player as its hirer and the
// experience the card earned for its lender (at least 10), and is saved; the lender is then told
// (a social notification, and a push text in his language once his blackboard is fetched). A card
// that no member lends (owner "TRANSIENT", the game's premium loan) needs no server step. A save
// that meets a conflict or a missing record counts as done (the loan was finished or is gone);
// other save failures end with -1, a failed blackboard fetch with its code.
class CGameCmdFinishTransfer : public CGameCommand
{
public:
    struct SFTInitInfo : CGameCommand::TInitInfoBase
    {
        // The lender's user id; "TRANSIENT" for a card that no member lends.
        std::string ownerUserID;
        int cardDefID = -1;
        int xp = 0;
    };

    ~CGameCmdFinishTransfer() override;

    // Any other record than an SFTInitInfo is a programming error.
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    void OnSavedCB(CVexaLatentObject* latent);
    void OnBlackBoardCB(CVexaLatentObject* latent);
    void _Wait(CVexaLatentObject* latent, void (CGameCmdFinishTransfer::*cb)(CVexaLatentObject*));
    void _Fail(int code);

    std::string m_ownerUserID;
    int m_cardDefID = -1;
    int m_xp = 0;
    // The lent card's compact name, for the lender's push text.
    std::string m_cardName;
    CVexaLatentObject* m_pWaiting = nullptr;
    void (CGameCmdFinishTransfer::*m_waitingCB)(CVexaLatentObject*) = nullptr;
};
