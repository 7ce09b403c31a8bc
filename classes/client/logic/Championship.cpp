/*
 * Prepares a match's two sides, follows the match through event links and works out attendance and
 * pay. SetMatch links the match's finished and timed-out events to the callbacks here, which pass
 * them on through the shared static events with the championship as the argument. Attendance is
 * computed once and kept until Init, and PayChallengeMatch turns it into coins before running the
 * reward command. Money is calculated in whole millionths, so that float noise cannot push a
 * rounded-up amount one higher.
 */
#include "logic/Championship.h"

#include "content/ChampionshipDefs.h"
#include "content/CityDefs.h"
#include "data/BuildingData.h"
#include "data/ChampionshipData.h"
#include "data/GamePlayerData.h"
#include "logic/Building.h"
#include "logic/ChampionshipMgr.h"
#include "content/LeagueDefs.h"
#include "content/TeamDefs.h"
#include "data/MatchData.h"
#include "data/TeamData.h"
#include "logic/City.h"
#include "logic/GameCmdMgr.h"
#include "logic/MatchMgr.h"
#include "logic/commands/GameCmdChallenges.h"
#include "logic/commands/GameCmdConventions.h"
#include "logic/match/Match.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

CChampionship::TEvents CChampionship::m_sEvents;

namespace
{
const int kStadiumType = 0;

// The capacity of the city's first stadium at its level; -1 without one.
int StadiumCapacity()
{
    CCity* city = CCity::GetInstance();
    std::vector<CBuilding*> stadiums;
    // Returns -1 rather than 0 when nothing can be read, so that the caller can tell a missing
    // stadium from an empty one.
    if (city == nullptr || !city->FindBuildingsByType(kStadiumType, &stadiums))
        return -1;
    const CBuildingData* data = stadiums.front()->GetBuildingData();
    const CBuildingDef* def = stadiums.front()->GetBuildingDef();
    if (data == nullptr || def == nullptr || def->GetNumLevels() <= 0)
        return -1;
    // A saved level past the table reads the last entry, as the other level lists do.
    const int level = std::max(0, std::min(data->GetLevel(), def->GetNumLevels() - 1));
    return def->GetCapacityByLvl(level);
}

int TotalQuality(const CTeamData* team)
{
    return team != nullptr ? CTeamData::GetTeamQuality(team, false, false).GetTotal() : 0;
}
} // namespace

namespace
{
// A decimal of the design tables as millionths: 0.28 is 280000, not 0.28000000119.
int64_t Millionths(float value)
{
    // NaN and infinity count as 0. Otherwise the nearest millionth is taken: 1.1f is really
    // 1.10000002384 and gives 1100000.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int64_t>(std::clamp(static_cast<double>(std::llround(static_cast<double>(value) * 1e6)), -1e15, 1e15));
}

int64_t CeilMillionths(int64_t product)
{
    // Integer division truncates, so positive products are raised first: 2500000 gives 3499999 /
    // 1000000 = 3, while an exact 3000000 stays 3. For -2500000 the result is -2.
    return product >= 0 ? (product + 999999) / 1000000 : -((-product) / 1000000);
}
} // namespace

int CChampionship::CeilTimesDecimal(int n, float factor)
{
    // With n = 10 and factor 1.1f the product is 11000000 millionths, giving 11. Multiplying by
    // the raw float and rounding up would give 12.
    return static_cast<int>(
        std::clamp<int64_t>(CeilMillionths(static_cast<int64_t>(n) * Millionths(factor)), INT32_MIN, INT32_MAX));
}

int CChampionship::CoinsForAttendance(int attendance, float price)
{
    const int64_t coins = CeilMillionths(static_cast<int64_t>(attendance) * Millionths(price));
    if (coins > 0 && coins <= std::numeric_limits<int>::max())
        return static_cast<int>(coins);
    // Reached with positive coins when they exceed the int range, which is logged and pays 0. A
    // zero or negative product returns 0 without a warning.
    if (coins > 0)
        VexaLogger("WARN", "CChampionship: %d spectators at %f give no coins", attendance, static_cast<double>(price));
    return 0;
}

CChampionship::CChampionship(const CChampionshipDef* def)
{
    CChampionship::Init(TInitInfoBase(def, nullptr));
}

CChampionship::~CChampionship()
{
    CChampionship::End();
    _Unlink();
    // The managers keep no pointer to a competition that is gone.
    if (CChampionshipMgr* champs = CChampionshipMgr::GetInstance())
        champs->ForgetChampionship(this);
    if (CMatchMgr* matches = CMatchMgr::GetInstance())
        if (matches->GetCurrentChampionship() == this)
            matches->SetCurrentChampionship(nullptr);
}

bool CChampionship::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    // Drops the old match with its links and pay. The two sides are not touched here, so they have
    // to be set separately.
    SetMatch(nullptr);
    m_attendance = -1;
    return true;
}

void CChampionship::End()
{
    CGameObject::End();
}

const CChampionshipDef* CChampionship::GetChampionshipDef() const
{
    return dynamic_cast<const CChampionshipDef*>(GetDefinition());
}

CChampionshipData* CChampionship::GetChampionshipData() const
{
    return dynamic_cast<CChampionshipData*>(GetData());
}

int CChampionship::GetMatAssistance()
{
    // The kept value outlives SetMatch, so a stadium upgrade or new members show after the next
    // Init at the earliest.
    if (m_attendance != -1)
        return m_attendance;
    const int capacity = StadiumCapacity();
    if (capacity < 0)
        return 0;
    const CChampionshipData* data = GetChampionshipData();
    const float mod = data != nullptr ? data->GetAssistanceMod() : 0.0f;
    const CGamePlayerData* player = GameCmd::Player();
    const int members = player != nullptr ? player->GetMembers() : 0;
    // A modifier out of [0, 1] (a damaged table) still gives a crowd within the stadium.
    const double share = std::max(0.0, static_cast<double>(capacity) * static_cast<double>(mod));
    // With capacity 1000, modifier 0.25 and 40 members the crowd is 250 + 40 = 290; with 900
    // members the sum 1150 is cut to 1000.
    const long long filled = static_cast<long long>(std::min(share, static_cast<double>(capacity))) + members;
    m_attendance = static_cast<int>(std::min<long long>(capacity, filled));
    return m_attendance;
}

CVexaLatentObject* CChampionship::PayChallengeMatch(int challengeDataId)
{
    // Cleared first, so that a payment that cannot start leaves given as false instead of the
    // values of an earlier match.
    m_pay = SMatchPay();
    const CMatch* match = GetMatch();
    const auto* record = match != nullptr ? dynamic_cast<const CMatchData*>(match->GetData()) : nullptr;
    CGamePlayerData* player = GameCmd::Player();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (record == nullptr || player == nullptr || commands == nullptr)
    {
        VexaLogger("WARN", "CChampionship: the match cannot be paid (%s)",
                   record == nullptr ? "no match record" : player == nullptr ? "no player" : "no command manager");
        return nullptr;
    }
    const CLeagueDef* league = player->GetLeagueDef();
    SMatchPay pay;
    pay.coins = CoinsForAttendance(GetMatAssistance(), league != nullptr ? league->GetMTValue() : 0.0f);
    pay.prestige = record->GetResult().prestige;
    pay.result = match->GetSummary().GetResult();
    // Read before the command adds the anger it is counted from.
    pay.membersLost = player->CheckMembersLost(pay.prestige, std::min(TotalQuality(record->GetLocalTeamData()),
                                                                      TotalQuality(record->GetVisitorTeamData())));
    // The command receives the coins and the result along with the two ids. Prestige and lost
    // members are not passed in; they stay in the kept pay for display.
    CGameCmdGiveChallengeReward::SGCGCRInitInfo info;
    info.saveMode = CGameCommand::eSaveNow;
    info.challengeDataId = challengeDataId;
    info.matchDataId = record->GetDataID();
    info.coins = pay.coins;
    info.result = pay.result;
    CVexaLatentObject* result = commands->RunCommand<CGameCmdGiveChallengeReward>(info);
    // A command still pending counts as given; a failure reported later does not change the kept
    // pay here.
    pay.given = result->GetStatus() != eLatentFailed;
    m_pay = pay;
    return result;
}

void CChampionship::OnMatchFinishedEventCB(CMatch*)
{
    m_sEvents.eOnMatchFinished(this);
}

void CChampionship::OnMatchTimeoutEventCB(CMatch*)
{
    m_sEvents.eOnMatchTimedOut(this);
}

void CChampionship::SetMatch(CMatch* match)
{
    // Unlinking comes first, so the championship never listens to two matches at once. The pay is
    // reset even when the new match is null.
    _Unlink();
    m_match = match;
    m_pay = SMatchPay();
    if (match == nullptr)
        return;
    m_finishedLink.Link(match->GetEvents().eOnMatchFinished, this, &CChampionship::OnMatchFinishedEventCB);
    m_timedOutLink.Link(match->GetEvents().eOnMatchTimedOut, this, &CChampionship::OnMatchTimeoutEventCB);
}

bool CChampionship::LocalTeamMeetsPreCond(int condition, int value) const
{
    // A missing team, or one without a formation or strategy, fails these two conditions.
    const CTeamData* team = m_localTeam;
    switch (condition)
    {
    case CChampionshipDef::eCondFormation:
        return team != nullptr && team->GetFormation() != nullptr && team->GetFormation()->GetID() == value;
    case CChampionshipDef::eCondStrategy:
        return team != nullptr && team->GetStrategy() != nullptr && team->GetStrategy()->GetID() == value;
    default:
        return true;
    }
}

void CChampionship::SetLocalSide(CTeamData* team, const Profile::TProfileInfo& profile)
{
    m_localTeam = team;
    m_localProfile = profile;
}

void CChampionship::SetVisitorSide(CTeamData* team, const Profile::TProfileInfo& profile)
{
    m_visitorTeam = team;
    m_visitorProfile = profile;
}

void CChampionship::_Unlink()
{
    // GetMatch decides by the finished link whether m_match may be returned, so the links and the
    // pointer are dropped together.
    m_finishedLink.Unlink();
    m_timedOutLink.Unlink();
    m_match = nullptr;
}
