// The player's standing: league points and tier, the inactivity adjustment, the win run, the
// members' anger, the support fee and the daily reward streak.
#include "content/GameContentMgr.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "system/MetricsMgr.h"
#include "system/Utils.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
const int kDay = 86400;

const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}
} // namespace

const CLeagueDef* CGamePlayerData::GetLeagueDef() const
{
    const CGameContentMgr* content = Content();
    return content != nullptr ? content->GetLeagueDefById(m_leagueDefID) : nullptr;
}

// --- League points ----------------------------------------------------------------------------

void CGamePlayerData::AddLeaguePoints(int points)
{
    AddItems(CItemDef::eItemLeaguePoints, points, -1, "");
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    if (mgr == nullptr)
        return;
    if (CSharedProfileData* profile = mgr->GetSharedProfile())
        profile->UpdateLeaguePoints(m_leaguePoints);
    if (CRankingEntity* ranking = mgr->GetRankingEntity())
        ranking->UpdateLeaguePoints(m_leaguePoints);
}

void CGamePlayerData::_AddLeaguePoints(int points)
{
    _AddClamped(m_leaguePoints, points);
    const CLeagueDef* league = GetLeagueDef();
    // A loss changes the tier only once the points fall through the relegation margin.
    const bool retier =
        points > 0 || (points < 0 && (league == nullptr ||
                                      m_leaguePoints <= league->GetLeaguePoints() - league->GetRelegationPoints()));
    if (retier)
    {
        const CGameContentMgr* content = Content();
        if (const CLeagueDef* reached = content != nullptr ? content->GetLeagueDefByPoints(m_leaguePoints) : nullptr)
            m_leagueDefID = reached->GetID();
    }
    _CheckRootQuests();
    _UpdateActiveQuests(4);
}

void CGamePlayerData::CheckLPAdjustment()
{
    const int now = CDataServices::Now();
    if (static_cast<long long>(m_leagueAdjust) + kDay >= now)
        return;
    const int today = now / kDay;
    const int sinceLeague = today - m_leaguePlayed / kDay;
    if (sinceLeague > 14)
    {
        const int sinceAdjust = m_leagueAdjust / kDay - m_leaguePlayed / kDay;
        // Inactivity counts from the fifteenth day after the last league played.
        const int start = sinceAdjust <= 13 ? 14 : sinceAdjust;
        int day = start;
        for (int covered = sinceLeague - start; covered > 0; --covered)
        {
            const CLeagueDef* league = GetLeagueDef();
            if (league == nullptr)
                break;
            AddLeaguePoints(2 * league->GetLosePoints());
            ++day;
            if (day % 7 == 0)
            {
                league = GetLeagueDef();
                if (league != nullptr)
                    AddLeaguePoints(league->GetPointsReward(league->GetNumPlayers() - 1));
            }
        }
    }
    m_leagueAdjust = Utils::GetZeroUTCHour(now);
}

void CGamePlayerData::SetCurrentLeagueGoals(int goals)
{
    if (goals != 0)
    {
        m_stats.lGoals += goals - m_currentLeagueGoals;
        _UpdateActiveQuests(3);
    }
    m_currentLeagueGoals = goals;
}

void CGamePlayerData::AddCurrentLeagueGoals(int goals)
{
    if (goals == 0)
        return;
    m_stats.lGoals += goals;
    m_currentLeagueGoals += goals;
    _UpdateActiveQuests(3);
}

float CGamePlayerData::GetStrikePrestigeMod() const
{
    return 1.0f + std::min(0.25f, std::floor(static_cast<float>(m_matchesWon) * 0.5f) * 0.05f);
}

// --- Members' anger ---------------------------------------------------------------------------

namespace
{
const CMembersLostDef* MembersLostOf(const CLeagueDef* league)
{
    const CGameContentMgr* content = Content();
    return content != nullptr && league != nullptr ? content->GetMembersLostDef(league->GetLeagueType()) : nullptr;
}
} // namespace

int CGamePlayerData::CalcMembersAnger(int prestigeChange, int quality) const
{
    const CGameContentMgr* content = Content();
    const CPrestigeDef* prestige = content != nullptr ? content->GetPrestigeByWorstQuality(quality) : nullptr;
    const CMembersLostDef* lost = MembersLostOf(GetLeagueDef());
    if (prestige == nullptr || lost == nullptr || prestige->GetMax() == 0)
        return 0;
    // A loss angers the members twice as much as a gain calms them.
    const float x = prestigeChange < 0 ? 2.0f * static_cast<float>(prestigeChange) : static_cast<float>(prestigeChange);
    const float ratio = std::min(1.0f, std::max(-1.0f, -x / static_cast<float>(prestige->GetMax())));
    return static_cast<int>(ratio * 0.3f * static_cast<float>(lost->GetSize()));
}

int CGamePlayerData::CheckMembersLost(int anger) const
{
    const CMembersLostDef* lost = MembersLostOf(GetLeagueDef());
    if (lost == nullptr || anger <= 0 || static_cast<long long>(anger) + m_membersAnger < lost->GetSize())
        return 0;
    const int step = std::min(m_stepAnger + lost->GetStep(), lost->GetMax());
    return static_cast<int>(std::ceil(static_cast<double>(step) * m_members / 100.0));
}

int CGamePlayerData::AddMembersAnger(int prestigeChange, int quality)
{
    const int anger = CalcMembersAnger(prestigeChange, quality);
    const int lost = CheckMembersLost(anger);
    if (lost > 0)
        AddMembers(-lost);
    const CMembersLostDef* def = MembersLostOf(GetLeagueDef());
    if (def == nullptr)
        return lost;
    const int total = anger + m_membersAnger;
    if (anger < 0)
    {
        m_membersAnger = std::max(0, total);
        m_stepAnger = def->GetBase();
    }
    else
    {
        m_membersAnger = total;
        if (total >= def->GetSize())
        {
            m_membersAnger = def->GetSize();
            m_stepAnger = std::min(m_stepAnger + def->GetStep(), def->GetMax());
        }
    }
    return lost;
}

int CGamePlayerData::GetMaxMembersAnger() const
{
    const CMembersLostDef* def = MembersLostOf(GetLeagueDef());
    return def != nullptr ? def->GetSize() : 0;
}

int CGamePlayerData::CalcMembersAngerLevel(int anger) const
{
    const float size = static_cast<float>(GetMaxMembersAnger());
    const float value = static_cast<float>(anger);
    if (value < 0.25f * size)
        return 0;
    if (value < 0.5f * size)
        return 1;
    if (value < 0.75f * size)
        return 2;
    return 3;
}

int CGamePlayerData::GetSupportFee() const
{
    const CPlayerDef* def = GetPlayerDef();
    const float rate = def != nullptr ? def->supportFeeRate : 0.0f;
    const double fee = static_cast<double>(2.0f * static_cast<float>(m_members)) * static_cast<double>(rate);
    return static_cast<int>(std::min<double>(INT_MAX, std::max<double>(INT_MIN, fee)));
}

// --- Daily reward -----------------------------------------------------------------------------

void CGamePlayerData::CheckDailyReward()
{
    const long long now = CDataServices::Now();
    m_rewardReady = false;
    if (static_cast<long long>(m_rewardTs) + kDay < now)
    {
        m_rewardReady = true;
        // A whole day missed: the streak goes back to the start of its block of five.
        if (static_cast<long long>(m_rewardTs) + 2 * kDay < now)
            m_consecutiveDays -= m_consecutiveDays % 5;
    }
}

void CGamePlayerData::GiveDailyReward()
{
    const int now = CDataServices::Now();
    m_rewardTs = Utils::GetZeroUTCHour(now);
    std::map<int, int> rewards;
    rewards[CItemDef::eItemCoins] = GetSupportFee();
    rewards[eItemDailyReward] = 1;
    if (m_lastDayRewardGiven < m_consecutiveDays)
    {
        const CGameContentMgr* content = Content();
        const CDailyBonusDef* bonus = content != nullptr ? content->GetDailyBonusDefByDay(m_consecutiveDays) : nullptr;
        if (bonus != nullptr && bonus->GetGift() != -1)
            rewards[bonus->GetGift()] += bonus->GetAmount();
    }
    m_lastDayRewardGiven = std::max(m_lastDayRewardGiven, m_consecutiveDays);
    ++m_consecutiveDays;
    for (const auto& reward : rewards)
        AddItems(reward.first, reward.second, CMetricsMgr::eItemMisc, "DAILY BONUS");
    CheckLPAdjustment();
    m_rewardReady = false;
}

bool CGamePlayerData::CanBuyDailyBoosterPack() const
{
    return m_lastBDBDay < CDataServices::Now() / kDay;
}
