/*
 * Applies a bundle of signed changes to the player: currencies, experience, counters and items.
 * CanExecute first checks that the listed balances would not fall below zero, then DoExecute
 * applies each non-zero change in turn. DoExecute does not repeat the balance check, so it relies
 * on CanExecute having passed. The mail claim uses this command to hand out its gifts.
 */
#include "logic/commands/GameCmdModifyPlayer.h"

#include "content/ItemDefs.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"

bool CGameCmdModifyPlayer::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return false;
    if (const auto* record = dynamic_cast<const TInitInfo*>(&info))
    {
        // Copied field by field, so a field added to TInitInfo has to be added here too or it
        // keeps its default.
        m_info.coins = record->coins;
        m_info.xp = record->xp;
        m_info.premium = record->premium;
        m_info.prestige = record->prestige;
        m_info.fans = record->fans;
        m_info.members = record->members;
        m_info.tickets = record->tickets;
        m_info.leaguePoints = record->leaguePoints;
        m_info.daysBack = record->daysBack;
        m_info.consecutiveDays = record->consecutiveDays;
        m_info.cardXp = record->cardXp;
        m_info.items = record->items;
        m_info.metricItemType = record->metricItemType;
        m_info.label = record->label;
    }
    return IsInitialised();
}

bool CGameCmdModifyPlayer::CanExecute() const
{
    const CGamePlayerData* player = CityServices::Player();
    if (player == nullptr)
        return false;
    // Only these six balances and the items are checked; changes to experience, members, days and
    // card experience are not.
    const std::pair<int, int> counters[] = {{m_info.fans, player->GetFans()},
                                            {m_info.coins, player->GetCoins()},
                                            {m_info.premium, player->GetPremium()},
                                            {m_info.tickets, player->GetTickets()},
                                            {m_info.prestige, player->GetPrestige()},
                                            {m_info.leaguePoints, player->GetLeaguePoints()}};
    for (const auto& counter : counters)
    {
        // With 30 coins, a change of -50 would leave -20 and is refused, while -30 leaves 0 and
        // passes. The sum is made in long long so that it cannot overflow an int.
        if (counter.first < 0 && static_cast<long long>(counter.second) + counter.first < 0)
            return false;
    }
    for (const auto& item : m_info.items)
    {
        if (item.second < 0 && static_cast<long long>(player->GetItemAmount(item.first)) + item.second < 0)
            return false;
    }
    return true;
}

void CGameCmdModifyPlayer::DoExecute()
{
    CGamePlayerData* player = CityServices::Player();
    if (player == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Points into m_info.label, so that string must not change while the calls below use it.
    const char* label = m_info.label.c_str();
    if (m_info.coins != 0)
        player->AddCoins(m_info.coins, m_info.metricItemType, label);
    if (m_info.premium != 0)
        player->AddPremiumCoins(m_info.premium, m_info.metricItemType, label);
    if (m_info.fans != 0)
        player->AddFans(m_info.fans);
    if (m_info.prestige != 0)
        player->AddPrestige(m_info.prestige);
    if (m_info.tickets != 0)
        player->AddTickets(m_info.tickets);
    if (m_info.members != 0)
        player->AddMembers(m_info.members);
    if (m_info.xp != 0)
        player->AddXp(m_info.xp);
    if (m_info.leaguePoints != 0)
        player->AddLeaguePoints(m_info.leaguePoints);
    // Days become seconds, with the sign turned: 2 days back moves the timestamp by -172800.
    if (m_info.daysBack != 0)
        player->MoveRewardTs(-m_info.daysBack * 86400);
    if (m_info.consecutiveDays != 0)
        player->AddConsecutiveDays(m_info.consecutiveDays);
    if (m_info.cardXp != 0)
        player->AddCardsXpDebug(m_info.cardXp);
    for (const auto& item : m_info.items)
    {
        // RemoveItems gets the amount as a positive number: -3 removes 3. An amount of 0 does
        // nothing.
        if (item.second < 0)
            player->RemoveItems(item.first, -item.second);
        else if (item.second > 0)
            player->AddItems(item.first, item.second, m_info.metricItemType, label);
    }
    CGameCommand::DoExecute();
}
