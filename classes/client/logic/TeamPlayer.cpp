/*
 * Works out what a card is worth in a given team slot and gathers the fatigue and experience of a
 * match. The slot type is looked up from the team's formation when the slot is set and then
 * cached, and the penalties read that cached type. A formation change therefore shows only after
 * SetTeamSlot is called again or the player is rebuilt. Match fatigue is kept apart from the
 * card's stored energy; GetEnergyLevel subtracts one from the other.
 */
#include "logic/TeamPlayer.h"

#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "logic/Team.h"

#include <cmath>

namespace
{
// The card's own energy, without the match fatigue.
float StoredEnergy(const CCardData* card)
{
    return card != nullptr ? card->GetEnergyLevel() : 0.0f;
}
} // namespace

CTeamPlayer::~CTeamPlayer()
{
    CTeamPlayer::End();
}

bool CTeamPlayer::Init(const TInitInfoBase& info)
{
    if (!CCard::Init(info))
        return false;
    const auto* playerInfo = dynamic_cast<const TInitInfo*>(&info);
    // The team must be set before SetTeamSlot, which asks it for the formation. Init data of
    // another type leaves the player without a team, in slot -1.
    m_team = playerInfo != nullptr ? playerInfo->team : nullptr;
    m_matchFatigue = 0.0f;
    m_performance = 0;
    m_eventFatigue = 0.0f;
    m_matchXP = 0;
    SetTeamSlot(playerInfo != nullptr ? playerInfo->slot : -1);
    return true;
}

void CTeamPlayer::End()
{
    m_team = nullptr;
    CCard::End();
}

int CTeamPlayer::_SlotTypeOf(int slot) const
{
    const CFormationDef* formation = m_team != nullptr ? m_team->GetFormation() : nullptr;
    if (slot < 0 || slot >= CTeamData::kNumSlots || formation == nullptr)
        return CCardDef::eTypeNone;
    return formation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(slot));
}

void CTeamPlayer::SetTeamSlot(int slot)
{
    m_slot = slot;
    m_slotType = _SlotTypeOf(slot);
}

bool CTeamPlayer::CheckTeamSlotType(int slot) const
{
    return _SlotTypeOf(slot) == GetCardType();
}

int CTeamPlayer::CalcQualityForSlot(int slot)
{
    const int slotType = m_slotType;
    // GetQuality takes the slot type from the member, so it is swapped for the call and then
    // restored. m_slot keeps its value throughout.
    m_slotType = _SlotTypeOf(slot);
    const int quality = GetQuality(true);
    m_slotType = slotType;
    return quality;
}

bool CTeamPlayer::IsCorrectlyLinedUp() const
{
    return m_team != nullptr && m_team->IsCorrectlyLinedUp(this);
}

float CTeamPlayer::_CalcSlotPenalty() const
{
    const int type = GetCardType();
    // The result is a factor, so 1 means no penalty. It applies to a player without a slot type
    // and to a card type outside 0 to 3.
    if (m_slotType < 0 || type < 0 || type > 3)
        return 1.0f;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPenaltyDef* penalty = content != nullptr ? content->GetPenaltyForType(type) : nullptr;
    return penalty != nullptr ? penalty->GetPenaltyForSlot(static_cast<CCardDef::EType>(m_slotType)) : 1.0f;
}

float CTeamPlayer::GetEnergyLevel() const
{
    return StoredEnergy(GetCardData()) - m_matchFatigue;
}

int CTeamPlayer::_SlotPenalisedPoints(int points, float slotPenalty)
{
    // With 50 points and a factor of 0.75, 37.5 becomes 37.
    return static_cast<int>(std::floor(static_cast<float>(points) * slotPenalty));
}

int CTeamPlayer::GetSkillPoints(int skill, bool withPenalty) const
{
    const int points = CCard::GetSkillPoints(skill, withPenalty);
    if (!withPenalty)
        return points;
    return _SlotPenalisedPoints(points, _CalcSlotPenalty());
}

int CTeamPlayer::GetQuality(bool withPenalty) const
{
    if (!withPenalty)
        return _StoredSkillPoints(0) + _StoredSkillPoints(1) + _StoredSkillPoints(2);
    // Each skill as GetSkillPoints gives it, with the two penalties found once.
    const float quality = _CalcQualityPenalty();
    const float slot = _CalcSlotPenalty();
    int sum = 0;
    // Each skill is rounded down before the sum, so the total matches the three skills shown
    // singly: 33, 33 and 33 at a factor of 0.5 give 16 + 16 + 16 = 48, not 49.
    for (int skill = 0; skill < 3; ++skill)
        sum += _SlotPenalisedPoints(_PenalisedSkillPoints(skill, quality), slot);
    return sum;
}

void CTeamPlayer::AddMatchFatigue(float amount)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    AddMatchFatigue(amount, CMatchDef::TiredThreshold(content != nullptr ? content->GetMatchDef() : nullptr));
}

void CTeamPlayer::AddMatchFatigue(float amount, float threshold)
{
    // Every player of both sides, every match minute: the stored energy is read once (the test
    // of CCard::IsTired on this player's energy).
    const float stored = StoredEnergy(GetCardData());
    const bool wasTired = stored - m_matchFatigue <= threshold;
    // Fatigue stops at the stored energy, so this step cannot push the energy below zero: with 50
    // stored and 48 used, adding 5 sets 50.
    if (m_matchFatigue + amount > stored)
        m_matchFatigue = stored;
    else
        m_matchFatigue += amount;
    // The team is told only on the crossing. With 50 stored and a threshold of 20, going from 28
    // to 33 fatigue takes the energy from 22 to 17 and reports; the next call finds the player
    // already tired and stays silent.
    if (m_team != nullptr && !wasTired && stored - m_matchFatigue <= threshold)
        m_team->OnTeamPlayerTired(this);
}

void CTeamPlayer::SetEventFatigue(float fatigue)
{
    const float energy = GetEnergyLevel();
    m_eventFatigue = fatigue > energy ? energy : fatigue;
}

void CTeamPlayer::AddMatchXP(int xp)
{
    const CCardData* card = GetCardData();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CCardLevelsDef* levels = content != nullptr ? content->GetCardLevelsDef() : nullptr;
    // The last entry is taken as the highest level, so the list must be in rising order. Without
    // level definitions there is no cap.
    if (card != nullptr && levels != nullptr && !levels->GetLevels().empty() &&
        card->GetLevel() >= levels->GetLevels().back()->level)
        return;
    CGamePlayerData::TBonus bonus;
    if (const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData())
        bonus = player->CalcCardXPGainModifier();
    // With 50 xp, 10 percent and 5 absolute this adds 50 + 5 + 5 = 60. The absolute part is added
    // on each call, so splitting an award changes the total.
    m_matchXP += xp + xp * bonus.percent / 100 + bonus.absolute;
}
