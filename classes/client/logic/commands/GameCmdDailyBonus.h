// The daily bonus: the day's reward, the duel day counters back to zero and the player's public
// records brought up to date with the league points and prestige.
#pragma once

#include "logic/GameCommand.h"

class CGameCmdGiveDailyBonus : public CGameCommand
{
public:
    // Needs the player's data; the duel state, blackboard and public records are updated when
    // they are loaded.
    bool CanExecute() const override;
    void DoExecute() override;
};
