// CGameCmdModifyPlayer: the generic change of the player's counters and items. A local command.
// Only the fields the city runs so far (a free first scouting pays and gives back coins through
// it): coins, premium currency, fans, members, experience, prestige, tickets, league points,
// card experience and items, with the analytics item type and label of the coin and premium
// changes. The daily-reward fields of the full record come with the resource commands.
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
