// The quality arithmetic of teams: a card's worth in a slot, the line-up's potential, the
// strategy and the bonuses of cards and power-ups.
#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/TeamData.h"
#include "system/Utils.h"

#include <algorithm>
#include <set>

namespace
{
// The tired and injured factors of a card (1 for a fit card).
float FitnessFactor(const CCardData& card)
{
    // The two factors multiply, so a card that is both tired and injured gets 0.25 * 0.1 = 0.025
    // with the fallback numbers. The fallbacks apply only while no match definition can be
    // reached.
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CMatchDef* match = content != nullptr ? content->GetMatchDef() : nullptr;
    float factor = card.IsTired() ? (match != nullptr ? match->cardTiredPenalty : 0.25f) : 1.0f;
    if (card.IsInjured())
        factor *= match != nullptr ? match->injuredPenalty : 0.1f;
    return factor;
}

// The factor of a card type playing in a slot type; 0 for a card type outside 0 to 3.
float Penalty(int cardType, int slotType)
{
    if (cardType < CCardDef::eTypeGoalkeeper || cardType > CCardDef::eTypeForward)
        return 0.0f;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPenaltyDef* penalty = content != nullptr ? content->GetPenaltyForType(cardType) : nullptr;
    // No table row for the type: the card plays at its full value.
    return penalty != nullptr ? penalty->GetPenaltyForSlot(static_cast<CCardDef::EType>(slotType)) : 1.0f;
}

int CardType(const CCardData& card)
{
    const CCardDef* def = card.GetCardDef();
    return def != nullptr ? def->GetType() : CCardDef::eTypeNone;
}

int SlotType(const CFormationDef* formation, int slot)
{
    return formation != nullptr ? formation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(slot))
                                : CCardDef::eTypeNone;
}
} // namespace

// Worth of one card in one slot type, cut down to a whole number: quality 75 with a penalty factor
// of 0.5 and a fitness factor of 0.25 gives 9.375, so 9. A missing card is worth 0, which lets
// GetTeamQuality compare an emptied slot with a bench card.
int CTeamData::CalcCardQuality(const CCardData* card, int slotType)
{
    if (card == nullptr)
        return 0;
    const float quality = static_cast<float>(card->GetQuality());
    return static_cast<int>((quality * Penalty(CardType(*card), slotType)) * FitnessFactor(*card));
}

CCardDef::TBonus CTeamData::CalcBonusFromPlayers(const TLineUp& lineUp)
{
    CCardDef::TBonus bonus;
    for (const auto& entry : lineUp)
    {
        const CCardDef* def = entry.second != nullptr ? entry.second->GetCardDef() : nullptr;
        if (def != nullptr)
            def->AddBonus(bonus);
    }
    return bonus;
}

// Flat bonuses go in before the percentages, and the percentages of cards and team are added
// together rather than compounded. A value of 100 with flats 10 and 5 and percentages 20 and 30
// becomes 115 * 1.5 = 172.5, stored as 172.
void CTeamData::ApplyBonus(const CCardDef::TBonus& cardBonus, const CTeamDef::TBonus& teamBonus,
                           CTeamDef::TQuality& quality)
{
    const int flats[3] = {teamBonus.defence + cardBonus.defence, teamBonus.control + cardBonus.control,
                          teamBonus.attack + cardBonus.attack};
    const float percents[3] = {teamBonus.defencePct + cardBonus.defencePct,
                               teamBonus.controlPct + cardBonus.controlPct,
                               teamBonus.attackPct + cardBonus.attackPct};
    for (int line = 0; line < 3; ++line)
        quality.values[line] =
            static_cast<int>(static_cast<float>(quality.values[line] + flats[line]) * (1.0f + percents[line] * 0.01f));
}

CTeamDef::TQuality CTeamData::GetTeamQuality(const CTeamData* team, bool withoutPowerUps, bool withBench)
{
    CTeamDef::TQuality quality;
    if (team == nullptr)
        return quality;
    const CFormationDef* formation = team->GetFormation();
    // Works on a copy, so bringing in bench cards below never changes the team's real line-up.
    TLineUp lineUp = team->GetLineUp();
    std::set<const CCardData*> broughtIn;
    if (withBench)
    {
        // Greedy, in order of bench position: each candidate meets the line-up as the earlier ones
        // left it and takes the one slot where it gains most. The card it replaces is not tried
        // elsewhere, and a later candidate may push out an earlier one.
        for (const auto& benchEntry : team->GetBench())
        {
            CCardData* candidate = benchEntry.second;
            if (candidate == nullptr)
                continue;
            const int candidateType = CardType(*candidate);
            int bestSlot = -1;
            int bestGain = 0;
            // Only slots that have an entry are looked at. An entry without a card counts as 0 and
            // can be filled, but a slot missing from the map stays missing.
            for (const auto& slotEntry : lineUp)
            {
                const int slotType = SlotType(formation, slotEntry.first);
                if (candidateType == CCardDef::eTypeGoalkeeper && slotType != CCardDef::eTypeGoalkeeper)
                    continue;
                const int current = CalcCardQuality(slotEntry.second, slotType);
                const bool autoChange =
                    formation != nullptr && formation->CheckAutoFormation(static_cast<CCardDef::EType>(slotType),
                                                                          static_cast<CCardDef::EType>(candidateType));
                // Where the formation allows an automatic change, the candidate is valued at its
                // own type instead of the slot's, so the penalty used is the one for its own type.
                const int value = CalcCardQuality(candidate, autoChange ? candidateType : slotType);
                const int gain = value - current;
                // Strictly greater, starting from 0: a candidate that only equals the current card
                // stays out, and of two equal gains the lower slot wins because the map runs in
                // ascending order.
                if (gain > bestGain)
                {
                    bestGain = gain;
                    bestSlot = slotEntry.first;
                }
            }
            if (bestSlot != -1)
            {
                lineUp[bestSlot] = candidate;
                broughtIn.insert(candidate);
            }
        }
    }
    float sums[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (const auto& entry : lineUp)
    {
        const CCardData* card = entry.second;
        if (card == nullptr)
            continue;
        const int type = CardType(*card);
        // A card brought in counts in the line of its own type, the others in that of their slot.
        // The range check that follows protects the four-element sums array.
        const int line = broughtIn.count(card) != 0 ? type : SlotType(formation, entry.first);
        if (line < 0 || line > 3)
            continue;
        // The product of CalcCardQuality, but kept as a float so that fractions add up within a
        // line: two cards of 10.4 make 20.8 before rounding, not 10 + 10.
        sums[line] += (static_cast<float>(card->GetQuality()) * Penalty(type, line)) * FitnessFactor(*card);
    }
    CTeamDef::TPotential potential;
    for (int i = 0; i < 4; ++i)
        potential.values[i] = static_cast<int>(Utils::Round(sums[i]));
    // The potential reaches the quality only through the strategy. Without one it is dropped, and
    // the bonuses work on a default TQuality.
    if (const CStrategyDef* strategy = team->GetStrategy())
        strategy->ApplyToTeamPotential(potential, &quality);
    // Taken from the local copy, so cards brought in give their bonus and replaced ones do not.
    // withoutPowerUps leaves out the team's modifiers only; card bonuses stay.
    const CCardDef::TBonus cardBonus = CalcBonusFromPlayers(lineUp);
    const CTeamDef::TBonus teamBonus = withoutPowerUps ? CTeamDef::TBonus() : team->GetTeamPowerUps();
    ApplyBonus(cardBonus, teamBonus, quality);
    return quality;
}

// Scales the summed quality by how far the strongest skill stands above the mean of the three.
// Skill sums 300, 200 and 100 give 300 / 200 = 1.5; with a quality sum of 800, a best percentage
// of 50 and a best flat of 5 the result is 360 * 1.5 * 1.5 + 5 = 815. Slot penalties and fitness
// play no part.
int CTeamData::GetMaxTeamPotential(const CTeamData* team)
{
    if (team == nullptr)
        return 0;
    float skills[3] = {0.0f, 0.0f, 0.0f};
    float qualitySum = 0.0f;
    for (const auto& entry : team->GetLineUp())
    {
        if (entry.second == nullptr)
            continue;
        for (int i = 0; i < 3; ++i)
            skills[i] += static_cast<float>(entry.second->GetSkill(i));
        qualitySum += static_cast<float>(entry.second->GetQuality());
    }
    const float average = (skills[0] + skills[1] + skills[2]) / 3.0f;
    // No cards, or cards without skills: there is no potential to scale.
    if (average <= 0.0f)
        return 0;
    const float best = std::max(skills[0], std::max(skills[1], skills[2]));
    const CCardDef::TBonus bonus = team->GetBonusFromPlayers();
    // The largest flat and the largest percentage are picked separately and may come from
    // different skills. Unlike in ApplyBonus, the flat is added after the percentage.
    const int maxFlat = std::max(bonus.defence, std::max(bonus.control, bonus.attack));
    const float maxPct = std::max(bonus.defencePct, std::max(bonus.controlPct, bonus.attackPct));
    return static_cast<int>(static_cast<float>(maxFlat) + (qualitySum * 0.45f) * (best / average) *
                                                              (maxPct / 100.0f + 1.0f));
}
