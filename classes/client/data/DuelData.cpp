/*
 * Holds the state of one duel and works out its stakes and prizes. Init or a later UpdateDuel
 * takes the rival's figures, compares them with the player's own to get a difficulty, draws
 * candidate prizes for a recommended duel, computes the bets through CalcBets and then fires the
 * updated event. SelectPrize later picks one candidate of the current difficulty. Saving keeps the
 * bets and prizes as they stand, and loading restores them without computing bets or firing
 * events; only the difficulty is derived again.
 */
#include "data/DuelData.h"

#include "content/GameContentMgr.h"
#include "content/LevelDefs.h"
#include "data/DataReader.h"
#include "data/DuelMgrData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/TeamData.h"
#include "logic/GameRandomizer.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// Null as soon as one link of the chain from data manager to world to player is absent, so callers
// need just one test.
const CGamePlayerData* PlayerData()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetPlayerData() : nullptr;
}

// A float made an int, saturated (a bet of a huge jackpot stays a number).
int ToInt(double value)
{
    // NaN is the one value that differs from itself. It and both bounds are dealt with before the
    // cast, because casting a double outside the int range is undefined.
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
// A table's factor as it was written (six decimals): 0.2f is 0.2, so 0.2 x 50 bets 10, not 11.
double Factor(float value)
{
    // 0.2f widens to about 0.200000003; scaled by 1e6 it rounds to 200000 and comes back as 0.2.
    return std::round(static_cast<double>(value) * 1e6) / 1e6;
}

// Rounded up, a product that is a whole number but for the last bits staying that number.
double CeilOf(double value)
{
    // The tolerance is 1e-9, growing with values above 1: 10.0000000001 gives 10 while 10.2 gives
    // 11. Negative values round towards zero, so -4.5 becomes -4 and a fractional loss gets
    // smaller.
    return std::ceil(value - 1e-9 * std::max(1.0, std::fabs(value)));
}
} // namespace

// Rareness -1 is the mark HasSelectedPrize tests for, so every way of having no prize must go
// through this value.
CDuelDef::SPrizeInfo CDuelData::NoPrize()
{
    CDuelDef::SPrizeInfo prize;
    prize.rareness = -1;
    prize.weight = 1;
    return prize;
}

// Init and LoadFromSnapshot both start from here, so an object used a second time keeps no
// candidates, rewards or prize from its earlier duel.
void CDuelData::_Clear()
{
    m_type = eDuelNone;
    m_rivalUserId.clear();
    m_rivalDataId.clear();
    m_rivalQuality = 0;
    m_rivalJackpot = 0;
    m_candidates.clear();
    m_bets = SBets();
    m_revengeId = -1;
    m_strategySeen = false;
    m_state = eDuelStateNone;
    m_rewards.clear();
    m_selectedPrize = NoPrize();
    m_difficulty = 0;
}

bool CDuelData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    _Clear();
    const auto* own = dynamic_cast<const TDDInitInfo*>(&info);
    m_state = eDuelStateOffered;
    // Plain base init info is accepted too: it makes a recommended duel without rival or bets, and
    // since UpdateDuel is not called, no event is fired.
    if (own == nullptr)
    {
        m_type = eDuelRecommended;
        return IsInitialised();
    }
    // The rival's id must be stored before UpdateDuel, which looks up the avenged report by it
    // when revengeId is -1.
    m_rivalUserId = own->rivalUserId;
    m_rivalDataId = own->rivalDataId;
    m_revengeId = own->revengeId;
    UpdateDuel(static_cast<EDuelType>(own->duelType), own->rivalQuality, own->rivalJackpot, own->revengeId);
    return IsInitialised();
}

void CDuelData::End()
{
    if (IsInitialised())
    {
        m_state = eDuelStateNone;
        m_type = eDuelNone;
    }
    CGameObjectData::End();
}

float CDuelData::AssistanceModOfType(int duelType)
{
    // The crowd's steps count the kinds from one: a recommended duel draws the first, so every
    // duel won pays its coins (counted from zero, the recommended duel, the one offered first,
    // drew nobody and paid only a prize, when one was drawn).
    switch (duelType)
    {
    case eDuelRecommended:
        return 0.2f;
    case eDuelSearched:
        return 0.5f;
    case eDuelRevenge:
        return 0.8f;
    default:
        return 0.0f;
    }
}

const CDuelDef* CDuelData::GetDuelDef()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetDuelDef() : nullptr;
}

const CDuelDef::SDuelConfig* CDuelData::GetDuelConfig() const
{
    const CDuelDef* def = GetDuelDef();
    return def != nullptr ? &def->GetConfig(static_cast<CDuelDef::EDifficulty>(m_difficulty)) : nullptr;
}

int CDuelData::OwnQuality()
{
    const CGamePlayerData* player = PlayerData();
    const CTeamData* team = player != nullptr ? player->GetSelectedTeam() : nullptr;
    return team != nullptr ? CTeamData::GetTeamQuality(team, true, true).GetTotal() : 0;
}

int CDuelData::OwnJackpot()
{
    const CGamePlayerData* player = PlayerData();
    return player != nullptr ? CDuelDef::CalcDuelJackpot(player->GetPrestige(), player->GetMembers()) : 0;
}

const std::vector<CDuelDef::SPrizeInfo>& CDuelData::GetCurrentCandidates() const
{
    // Static, so that the reference returned for a difficulty without candidates stays valid after
    // the call.
    static const std::vector<CDuelDef::SPrizeInfo> kNone;
    auto found = m_candidates.find(m_difficulty);
    return found != m_candidates.end() ? found->second : kNone;
}

// Depends on the team selected at this moment. A loaded duel can therefore land on another
// difficulty than it had when saved, and GetCurrentCandidates then shows that difficulty's list or
// an empty one.
void CDuelData::_UpdateDifficulty()
{
    const CDuelDef* def = GetDuelDef();
    m_difficulty = def != nullptr ? def->CalcDifficulty(OwnQuality(), m_rivalQuality) : 0;
}

// Each bet is a configured factor times a base v, rounded up. The base is the smaller of
// worstPrestigeMax and the rival's jackpot, but at least minJackpot times a share of the
// merit-weighted jackpot m: a fifth of m for a searched duel, half for a revenge, all of it
// otherwise. With a rival jackpot of 1000, worstPrestigeMax 300, merit 1 and minJackpot 0.5, a
// recommended duel has floor 500, so v is 500 and a win factor of 0.2 bets 100. Searched, the
// floor is 100 and v stays 300.
CDuelData::SBets CDuelData::CalcBets(const CDuelDef::SDuelConfig& config, int type, int ownJackpot,
                                     int worstPrestigeMax, int rivalJackpot, float meritFactor, int avengedLoss)
{
    const double t = std::min(worstPrestigeMax, rivalJackpot);
    const double m = static_cast<double>(rivalJackpot) * meritFactor;
    const double u = type == eDuelSearched ? 0.2 * m : type == eDuelRevenge ? 0.5 * m : m;
    const double floor = u * Factor(config.minJackpot);
    const double v = t < floor ? floor : t;
    SBets bets;
    bets.win = ToInt(CeilOf(Factor(config.winPrestige) * v));
    bets.draw = ToInt(CeilOf(Factor(config.drawPrestige) * v));
    bets.lose = ToInt(CeilOf(Factor(config.losePrestige) * v));
    // A loss never costs more than the player's own stake.
    bets.draw = std::max(bets.draw, std::min(0, -ownJackpot));
    // With an own jackpot of 40, a bet of -60 becomes -40. A jackpot of zero or less allows no
    // loss at all, and positive bets pass unchanged.
    bets.lose = std::max(bets.lose, std::min(0, -ownJackpot));
    if (type == eDuelRevenge && avengedLoss < 0)
    {
        // Negated as a double, since negating the smallest int would overflow. A loss of -30 with
        // a bonus factor of 0.5 gives 15; the next line keeps the bonus between 1 and
        // MAX_DUEL_JACKPOT.
        const double bonus = CeilOf(-static_cast<double>(avengedLoss) * Factor(config.revengeBonus));
        bets.revenge = std::max(1, std::min(ToInt(bonus), static_cast<int>(CDuelDef::MAX_DUEL_JACKPOT)));
        // The two gains together stay within M.
        if (static_cast<double>(bets.revenge) + bets.win > m)
            bets.revenge = std::max(0, ToInt(std::trunc(m)) - bets.win);
    }
    return bets;
}

// Can be called repeatedly on the same duel. The order matters: the difficulty picks both the
// candidate list and the configuration, and the bets need the avenged loss.
void CDuelData::UpdateDuel(EDuelType type, int rivalQuality, int rivalJackpot, int revengeId)
{
    m_type = type;
    m_rivalQuality = rivalQuality;
    m_rivalJackpot = rivalJackpot;
    m_revengeId = revengeId;
    const CDuelDef* def = GetDuelDef();
    const int q = OwnQuality();
    m_difficulty = def != nullptr ? def->CalcDifficulty(q, rivalQuality) : 0;
    // Prizes are drawn once per difficulty. Offering the same rival again keeps the earlier list,
    // even an empty one, so repeated updates cannot reroll the prizes.
    if (def != nullptr && type == eDuelRecommended && m_candidates.count(m_difficulty) == 0)
        def->SelectPrizes(static_cast<CDuelDef::EDifficulty>(m_difficulty), q, m_candidates[m_difficulty]);
    const int ownJackpot = OwnJackpot();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPrestigeDef* prestige = content != nullptr ? content->GetPrestigeByWorstQuality(std::min(q, rivalQuality)) : nullptr;
    // Without a prestige definition the rival's jackpot stands in, which makes the minimum in
    // CalcBets that jackpot itself.
    const int worstMax = prestige != nullptr ? prestige->GetMax() : rivalJackpot;
    int avengedLoss = 0;
    if (type == eDuelRevenge)
    {
        const CDuelMgrData* duels = CDuelMgrData::GetPlayers();
        const CDuelReportData* report = nullptr;
        // A revengeId of -1 means that no particular report was named, so the first report listing
        // this rival is taken.
        if (duels != nullptr)
            report = revengeId == -1 ? duels->FindDuelReportByRival(m_rivalUserId) : duels->FindDuelReportByID(revengeId);
        if (report != nullptr)
        {
            auto loss = report->GetRewards().find(CDuelReportData::kItemPrestige);
            // Only a negative amount counts as a loss to avenge; without a report or a prestige
            // entry it stays 0 and CalcBets leaves the revenge bet at 0.
            if (loss != report->GetRewards().end())
                avengedLoss = loss->second;
        }
    }
    if (def != nullptr)
    {
        const CDuelDef::SDuelConfig& config = def->GetConfig(static_cast<CDuelDef::EDifficulty>(m_difficulty));
        m_bets = CalcBets(config, type, ownJackpot, worstMax, rivalJackpot,
                          CDuelDef::CalcDuelMeritFactor(ownJackpot, rivalJackpot), avengedLoss);
    }
    else
    {
        m_bets = SBets();
    }
    // Fired last, so listeners read a difficulty, candidates and bets that belong together.
    CDuelMgrData::ms_events.eOnDuelUpdated(this);
}

void CDuelData::SelectPrize()
{
    const std::vector<CDuelDef::SPrizeInfo>& candidates = GetCurrentCandidates();
    const CDuelDef::SDuelConfig* config = GetDuelConfig();
    if (candidates.empty() || config == nullptr)
    {
        m_selectedPrize = NoPrize();
        return;
    }
    std::vector<float> weights;
    for (size_t i = 0; i < candidates.size() && i < 4; ++i)
    {
        // The first two candidates share slot 0, the third uses slot 1 and the fourth slot 2.
        // Probabilities of 60, 30 and 10 thus become the weights 30, 30, 30 and 10. Candidates
        // after the fourth get no weight.
        const int slot = i < 2 ? 0 : static_cast<int>(i) - 1;
        const float w = static_cast<float>(config->rarenessProb[slot]) * (i < 2 ? 0.5f : 1.0f);
        weights.push_back(w > 0.0f ? w : 0.0f);
    }
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    size_t index = random != nullptr ? static_cast<size_t>(random->RandomSelect(weights.data(), weights.size())) : 0;
    // A negative result turns into a huge size_t in the cast above, so this test also catches it
    // and falls back to the first candidate.
    if (index >= candidates.size())
        index = 0;
    m_selectedPrize = candidates[index];
}

bool CDuelData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("duelType", m_type);
    handler.SaveProperty("duelState", m_state);
    handler.SaveProperty("rivalUserID", m_rivalUserId);
    handler.SaveProperty("rivalUserDataID", m_rivalDataId);
    handler.SaveProperty("rivalQuality", m_rivalQuality);
    handler.SaveProperty("rivalJackpot", m_rivalJackpot);
    handler.SaveProperty("revengeID", m_revengeId);
    handler.SaveProperty("prestigeBetDraw", m_bets.draw);
    handler.SaveProperty("prestigeBetLose", m_bets.lose);
    handler.SaveProperty("prestigeBetWin", m_bets.win);
    // Left out when zero; loading reads a missing key as 0, so the value survives the round trip.
    if (m_bets.revenge != 0)
        handler.SaveProperty("prestigeBetRev", m_bets.revenge);
    handler.SaveProperty("strategySeen", m_strategySeen);
    cJSON* candidates = cJSON_CreateObject();
    for (const auto& list : m_candidates)
    {
        cJSON* prizes = cJSON_CreateArray();
        for (const CDuelDef::SPrizeInfo& prize : list.second)
            cJSON_AddItemToArray(prizes, prize.SaveToJSON());
        // Object keys are texts, so difficulty 2 is stored under "2". cJSON copies the key, which
        // lets the temporary string go.
        cJSON_AddItemToObject(candidates, std::to_string(list.first).c_str(), prizes);
    }
    handler.SaveInnerObject("candidatePrizes", candidates, -1);
    DuelRewards::Save(handler, m_rewards);
    handler.SaveInnerObject("selectedPrize", m_selectedPrize.SaveToJSON(), -1);
    return true;
}

bool CDuelData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Checked before _Clear, so a node that is not an object leaves the present duel untouched.
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    _Clear();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_type = ReadInt(handler, "duelType", 0);
    m_state = ReadInt(handler, "duelState", 0);
    m_rivalUserId = ReadString(handler, "rivalUserID", "");
    m_rivalDataId = ReadString(handler, "rivalUserDataID", "");
    m_rivalQuality = ReadInt(handler, "rivalQuality", 0);
    m_rivalJackpot = ReadInt(handler, "rivalJackpot", 0);
    m_revengeId = ReadInt(handler, "revengeID", 0);
    m_bets.draw = ReadInt(handler, "prestigeBetDraw", 0);
    m_bets.lose = ReadInt(handler, "prestigeBetLose", 0);
    m_bets.win = ReadInt(handler, "prestigeBetWin", 0);
    m_bets.revenge = ReadInt(handler, "prestigeBetRev", 0);
    m_strategySeen = ReadBool(handler, "strategySeen", false);
    const cJSON* candidates = cJSON_GetObjectItem(handler.GetNode(), "candidatePrizes");
    if (cJSON_IsObject(candidates))
    {
        const cJSON* list = nullptr;
        cJSON_ArrayForEach(list, candidates)
        {
            char* end = nullptr;
            const long difficulty = list->string != nullptr ? std::strtol(list->string, &end, 10) : -1;
            // Only a key that is wholly a number in range counts: "2x", "-1" and anything from
            // eNumDifficulties upwards are skipped, as is a value that is not an array.
            if (end == nullptr || *end != '\0' || difficulty < 0 || difficulty >= CDuelDef::eNumDifficulties ||
                !cJSON_IsArray(list))
                continue;
            // The entry is created even for an empty array, so UpdateDuel treats that difficulty
            // as already drawn.
            std::vector<CDuelDef::SPrizeInfo>& prizes = m_candidates[static_cast<int>(difficulty)];
            const cJSON* item = nullptr;
            cJSON_ArrayForEach(item, list)
            {
                if (!cJSON_IsObject(item))
                    continue;
                CDuelDef::SPrizeInfo prize;
                prize.LoadFromJSON(HandlerOf(item));
                prizes.push_back(prize);
            }
        }
    }
    DuelRewards::Load(handler, m_rewards);
    const cJSON* prize = cJSON_GetObjectItem(handler.GetNode(), "selectedPrize");
    // Otherwise the prize stays the NoPrize value that _Clear put there.
    if (cJSON_IsObject(prize))
        m_selectedPrize.LoadFromJSON(HandlerOf(prize));
    // Has to follow the reading of m_rivalQuality, which it compares with the player's team.
    _UpdateDifficulty();
    return loaded;
}
