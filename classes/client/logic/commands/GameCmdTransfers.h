// Commands of the association's card loans.
#pragma once

#include "logic/GameCommand.h"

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
