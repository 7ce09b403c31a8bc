// What a result does to the players involved (fatigue, performance, experience) and whether the
// event counts as relevant.
#include "logic/match/MatchEvent.h"

#include "content/GameContentMgr.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"

#include <cmath>

namespace
{
CPlayerDef::SCardsXpParams XpParams()
{
    // Without a content manager or a player definition the default-constructed parameters apply,
    // so ApplyEventXP needs no null test of its own.
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* def = content != nullptr ? content->GetPlayerDef() : nullptr;
    return def != nullptr ? def->cardsXpParams : CPlayerDef::SCardsXpParams();
}
} // namespace

void CMatchEvent::ApplyEventFatigue()
{
    if (GetCategory() != Match::eCatPlay)
        return;
    // Event fatigue has to move into match fatigue before the loop below clears it; the other way
    // round 0 would be added. The clearing also reaches cards that were offered but not played.
    for (CTeamPlayer* main : {GetMainPlayerA(), GetMainPlayerB()})
        if (main != nullptr)
            main->AddMatchFatigue(main->GetEventFatigue());
    // A text may have grown a side's list with a place nobody filled.
    for (const std::vector<CTeamPlayer*>* list : {&m_candidates, &m_result.participantsA, &m_result.participantsB})
        for (CTeamPlayer* player : *list)
            if (player != nullptr)
                player->SetEventFatigue(0.0f);
}

void CMatchEvent::ApplyEventPerformance()
{
    CTeamPlayer* a = GetMainPlayerA();
    CTeamPlayer* b = GetMainPlayerB();
    if (GetCategory() == Match::eCatPlay)
    {
        // A quality below eQualityDefence counts for the attack: the A player gains 1 and the B
        // player loses 1, otherwise the reverse. A goal adds 2 more, so with such a quality the A
        // player ends at +3.
        const int sign = m_result.quality < Match::eQualityDefence ? 1 : -1;
        if (a != nullptr)
            a->AddPerformance(sign);
        if (b != nullptr)
            b->AddPerformance(-sign);
        if (m_result.type == Match::eResGoal)
        {
            if (a != nullptr)
                a->AddPerformance(2);
            if (b != nullptr && m_match->IsHome(m_defender))
            {
                if (b->GetCardType() == CCardDef::eTypeGoalkeeper)
                    b->AddPerformance(-2);
                else if (b->GetCardType() == CCardDef::eTypeDefender)
                    b->AddPerformance(2);
            }
        }
    }
    // Cards cost performance in any event category, and a player found in both lists loses 6 in
    // all.
    for (CTeamPlayer* player : m_result.redCarded)
        player->AddPerformance(-4);
    for (CTeamPlayer* player : m_result.yellowCarded)
        player->AddPerformance(-2);
    if (GetEventType() == Match::eEventFinalWhistle)
    {
        // The result is 1 for a draw and 2 for a home win. A draw leaves the whole method, so
        // steps meant for other cases have to stand above this block.
        const int result = m_match->GetSummary().GetResult();
        if (result == 1)
            return;
        const int homeSign = result == 2 ? 1 : -1;
        for (const auto& entry : m_match->GetHomeTeam().GetLineUp())
            entry.second->AddPerformance(homeSign);
        for (const auto& entry : m_match->GetRivalTeam().GetLineUp())
            entry.second->AddPerformance(-homeSign);
    }
}

// Experience goes to the home team alone: to its main player when it wins a play, and at the final
// whistle to its line-up and the players it took off.
void CMatchEvent::ApplyEventXP()
{
    const CPlayerDef::SCardsXpParams xp = XpParams();
    const int championship = m_match->GetChampionshipType();
    // Championship types 1 and 2 scale the reward and other types pay it as it is: 10 with a
    // league multiplier of 2 becomes 20.
    auto multiplied = [&xp, championship](int amount) {
        if (championship == 1)
            return amount * xp.actionLeagueMultiplier;
        if (championship == 2)
            return amount * xp.actionDuelMultiplier;
        return amount;
    };
    if (GetCategory() == Match::eCatPlay)
    {
        const bool attackerWon = m_result.quality < Match::eQualityDefence;
        CMatchTeam* winner = attackerWon ? m_attacker : m_defender;
        CTeamPlayer* main = attackerWon ? GetMainPlayerA() : GetMainPlayerB();
        if (m_match->IsHome(winner) && main != nullptr)
            main->AddMatchXP(multiplied(m_cardClash ? xp.clashActionReward : xp.actionReward));
    }
    if (GetEventType() == Match::eEventFinalWhistle)
    {
        const int result = m_match->GetSummary().GetResult();
        const int amount =
            multiplied(result == 2 ? xp.victoryReward : (result == 1 ? xp.tieReward : xp.defeatReward));
        CMatchTeam& home = m_match->GetHomeTeam();
        for (const auto& entry : home.GetLineUp())
            entry.second->AddMatchXP(amount);
        for (const CMatchTeam::STeamChange& change : home.GetChangesMade())
            change.outgoing->AddMatchXP(amount);
    }
}

void CMatchEvent::CalcEventRelevance()
{
    // The checks below can raise this flag but never lower it, so a clash or a critical result
    // stays relevant whatever its type.
    bool relevant = m_cardClash || m_result.critical;
    switch (m_result.type)
    {
    case Match::eResGoal:
    case Match::eResShotRebound:
    case Match::eResShotOff:
    case Match::eResShotSaved:
    case Match::eResShotCorner:
    case Match::eResFoul:
    case Match::eResPenalty:
    case Match::eResSubstitution:
    case Match::eResInjury:
        relevant = true;
        break;
    case Match::eResAdvance:
        // An advance counts when it is longer than 0.5 or runs against the sign of possession.
        // Progress 0.3 with possession -1 gives -0.3 and counts; with possession 1 it does not. If
        // either is 0, the product test fails.
        if (std::fabs(m_result.progress) > 0.5f || m_result.progress * m_match->GetPossession() < 0.0f)
            relevant = true;
        break;
    default:
        break;
    }
    const int category = GetCategory();
    const int type = GetEventType();
    if (category == Match::eCatPlay)
    {
        // These restarts count whatever came of them, while a goal kick or a plain free kick also
        // needs a quality above eQualityAttack.
        if (type == Match::eEventPenaltyKick || type == Match::eEventCornerKick ||
            type == Match::eEventFreeKickNearGoal || type == Match::eEventKickOffAfterGoal)
            relevant = true;
        else if ((type == Match::eEventGoalKick || type == Match::eEventFreeKick) &&
                 m_result.quality > Match::eQualityAttack)
            relevant = true;
    }
    else if (category >= Match::eCatComment && category <= Match::eCatForced)
    {
        // The range test relies on the order of the category enum: a category added between
        // eCatComment and eCatForced becomes relevant too.
        relevant = true;
    }
    m_relevant = relevant;
}
