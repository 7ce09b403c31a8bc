// CGameCmdModifyPlayer: the generic change of the player's counters and items. A local command:
// coins, premium currency, fans, members, experience, prestige, tickets, league points, the
// daily reward's stamp (moved back by days) and streak, card experience and items, with the
// analytics item type and label of the coin, premium and item changes.
#pragma once

#include "logic/GameCommand.h"

#include <map>
#include <string>

class CGameCmdModifyPlayer : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int coins = 0;
        int xp = 0;
        int premium = 0;
        int prestige = 0;
        int fans = 0;
        int members = 0;
        int tickets = 0;
        int leaguePoints = 0;
        // The daily-reward stamp moves back by this many days; the streak grows by the other.
        int daysBack = 0;
        int consecutiveDays = 0;
        int cardXp = 0;
        // Item id -> signed amount.
        std::map<int, int> items;
        int metricItemType = -1;
        std::string label = "UNKNOWN";
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
    };

    bool Init(const TInitInfoBase& info) override;
    // No removal takes coins, premium, fans, prestige, tickets, league points or an item below
    // 0; experience and members may be removed freely.
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    TInitInfo m_info;
    TCmdResult m_result;
};
