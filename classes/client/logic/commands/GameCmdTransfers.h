// Commands of the association's card loans.
#pragma once

#include "logic/GameCommand.h"

#include <string>
#include <vector>

class CTransferCardData;
class CVexaLatentObject;

// A lender's slot operation: set a card up for loan (0), clear the slot (1) or collect the
// experience its loan earned (2). A collection that takes a finished hire counts one loan of the
// card's category and tells the quests; a failed one, or one with nothing to take, counts
// nothing. A second slot operation while one runs fails with -1.
class CGameCmdModifyTransfer : public CGameCommand
{
public:
    enum EOperation
    {
        eSetup = 0,
        eClear = 1,
        eCollect = 2,
    };
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int slot = 0;
        int operation = eSetup;
        // The player's card record (set up and collect).
        int cardDataID = -1;
    };

    ~CGameCmdModifyTransfer() override;
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    void OnDoneCB(CVexaLatentObject* latent);

    int m_slot = 0;
    int m_operation = eSetup;
    int m_cardDataID = -1;
    int m_category = 0;
    CVexaLatentObject* m_pWaiting = nullptr;
};

// Reserves offered loans for the player's next match.
class CGameCmdReserveTransfers : public CGameCommand
{
public:
    ~CGameCmdReserveTransfers() override;
    void DoExecute() override;

private:
    void OnDoneCB(CVexaLatentObject* latent);

    CVexaLatentObject* m_pWaiting = nullptr;
};

// The loans of one lender; the result points to the association state's list.
class CGameCmdGetTransfers : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string ownerUserID;
    };
    struct TResultInfo : CGameCommand::TCmdResultBase
    {
        const std::vector<CTransferCardData*>* transfers = nullptr;
    };

    ~CGameCmdGetTransfers() override;
    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override { return !m_ownerUserID.empty(); }
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_resultInfo; }

private:
    void OnDoneCB(CVexaLatentObject* latent);

    std::string m_ownerUserID;
    TResultInfo m_resultInfo;
    CVexaLatentObject* m_pWaiting = nullptr;
};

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
