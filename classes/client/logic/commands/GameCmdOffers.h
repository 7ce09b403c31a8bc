// The starter-pack offer's countdown: until the reminder shows, the game's own starter-pack offer
// has no end; the reminder starts it.
#pragma once

#include "logic/GameCommand.h"

class CGameCmdActivateStarterPackOffer : public CGameCommand
{
public:
    // No payload: a TInitInfoBase.
    // The active offer of the "starterPackId" item (the first in the offers' order) ends
    // "starterPackOfferExpireSeconds" from now, the moment the reminder writes to
    // "starterPackExpiration". Fails (-1) when there is no such offer.
    void DoExecute() override;
};
