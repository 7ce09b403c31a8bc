// Card clashes: the cards offered to the player, the rival's own pick, the skill-by-skill
// comparison and the result it leaves possible.
#include "logic/match/MatchEvent.h"

#include "data/CardData.h"
#include "data/TeamData.h"
#include "logic/GameRandomizer.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

// The A slots belong to the attacking side and the B slots to the defending one. With the rival
// attacking, home = true gives m_clashB and home = false gives m_clashA. A reference is returned
// because _SetClashPlayer writes through it.
CTeamPlayer*& CMatchEvent::_ClashPlayer(bool home)
{
    return home == _HomeAttacks() ? m_clashA : m_clashB;
}

std::vector<CTeamPlayer*>& CMatchEvent::_Participants(bool home)
{
    return home == _HomeAttacks() ? m_result.participantsA : m_result.participantsB;
}

CTeamPlayer* CMatchEvent::GetClashPlayer(bool home) const
{
    return home == _HomeAttacks() ? m_clashA : m_clashB;
}

// Falls back in steps: the normal selection, then a fit player who is not excluded, then the first
// who is not sent off, even if injured or excluded. Null comes back when team is null or each slot
// is empty or sent off, so callers test for it.
CTeamPlayer* CMatchEvent::_AnyClashPlayer(CMatchTeam* team, const std::vector<CTeamPlayer*>* excluded)
{
    if (team == nullptr)
        return nullptr;
    if (CTeamPlayer* player = SelectTeamPlayer(team, excluded, CCardDef::eTypeNone, 2))
        return player;
    // The zone's card-type weights left nobody: the first in slot order who can play.
    CTeamPlayer* fallback = nullptr;
    for (int slot = 0; slot < CTeamData::kNumSlots; ++slot)
    {
        CTeamPlayer* player = team->GetTeamPlayer(slot);
        if (player == nullptr || player->IsSentOff())
            continue;
        const bool left = excluded != nullptr && std::find(excluded->begin(), excluded->end(), player) != excluded->end();
        if (!left && !player->IsInjured())
            return player;
        if (fallback == nullptr)
            fallback = player;
    }
    return fallback;
}

int CMatchEvent::CalcNumClashCards(CMatchTeam* team)
{
    // The balance is seen from the home side, so a balance of 2 looks up 2 for home and -2 for the
    // rival. The list holds possible card counts, and one entry is drawn at random.
    int f = m_match->GetFormationBalance();
    if (!m_match->IsHome(team))
        f = -f;
    const std::vector<int> counts = m_match->GetMatchDef()->GetFormationDiffCards(f);
    if (counts.empty())
        return 1;
    return counts[static_cast<size_t>(m_match->GetRandomizer().RandomInteger(0, static_cast<int>(counts.size()) - 1))];
}

const std::vector<CTeamPlayer*>& CMatchEvent::SetupCardClashCandidates(const std::vector<CTeamPlayer*>* excludedHome,
                                                                        const std::vector<CTeamPlayer*>* excludedRival)
{
    const CMatchEventDef* def = GetEventDef();
    CMatchTeam* home = &m_match->GetHomeTeam();
    m_candidates.clear();
    const int type = def->_SelectCardType(_HomeAttacks() ? def->GetCardTypesA() : def->GetCardTypesB());
    const int n = CalcNumClashCards(home);
    // Reused from clash to clash.
    thread_local std::vector<CTeamPlayer*> excluded;
    excluded.clear();
    if (excludedHome != nullptr)
        excluded.assign(excludedHome->begin(), excludedHome->end());
    for (int i = 0; i < n; ++i)
    {
        // excluded grows with each drawn card, so the same card is not offered twice. A goalkeeper
        // clash stops after one card, whatever n is.
        CTeamPlayer* player = SelectTeamPlayer(home, &excluded, type, 2);
        if (player == nullptr)
            break;
        m_candidates.push_back(player);
        excluded.push_back(player);
        if (type == CCardDef::eTypeGoalkeeper)
            break;
    }
    // No count for the formation balance, or nobody of the card type: one card of any type, so
    // the player always has a card to play.
    if (m_candidates.empty())
    {
        if (CTeamPlayer* any = _AnyClashPlayer(home, &excluded))
            m_candidates.push_back(any);
    }
    // A single card leaves nothing to choose, so it is played at once and the choice counts as
    // made. With two or more, the home card waits for SelectCardClashPlayer.
    if (m_candidates.size() == 1)
    {
        m_homeChoiceMade = true;
        _SetClashPlayer(true, m_candidates.front());
    }
    AutoCardClashPlayer(&m_match->GetRivalTeam(), excludedRival);
    return m_candidates;
}

void CMatchEvent::SelectCardClashPlayer(CTeamPlayer* player)
{
    // The choice may change until the event is resolved; a later call leaves the participants as
    // they were.
    if (player == nullptr || m_resolved)
        return;
    m_homeChoiceMade = true;
    _SetClashPlayer(true, player);
}

void CMatchEvent::_SetClashPlayer(bool home, CTeamPlayer* player)
{
    // A second choice replaces the first, and the card is listed once. The clash card is its
    // side's main player: a player an intro text named before the choice moves behind it, and
    // the texts name the players again.
    CTeamPlayer*& current = _ClashPlayer(home);
    std::vector<CTeamPlayer*>& side = _Participants(home);
    if (current != nullptr && current != player)
        side.erase(std::remove(side.begin(), side.end(), current), side.end());
    // With the side at [X, C], C the current card and P the new one, C goes first and the list
    // ends as [P, X]. Erasing P before the insert keeps it from standing twice if a text had
    // already named it.
    side.erase(std::remove(side.begin(), side.end(), player), side.end());
    side.insert(side.begin(), player);
    current = player;
    // _ParseEventVar keeps the value of a key it already knows, so without this the texts would go
    // on naming the former player.
    m_textVars.clear();
}

// Draws as many cards as the formation balance grants, then plays the one with the best mix of
// freshness and points relative to the draw's average. The first two skills of the side's rules
// count, and -1 marks a missing one.
void CMatchEvent::AutoCardClashPlayer(CMatchTeam* team, const std::vector<CTeamPlayer*>* excludedIn)
{
    const CMatchEventDef* def = GetEventDef();
    const bool attacking = team == m_attacker;
    const int type = def->_SelectCardType(attacking ? def->GetCardTypesA() : def->GetCardTypesB());
    const int n = CalcNumClashCards(team);
    const CMatchEventDef::SClashRules& rules = attacking ? def->GetRulesA() : def->GetRulesB();
    const int s1 = rules.skills.size() > 0 ? rules.skills[0] : -1;
    const int s2 = rules.skills.size() > 1 ? rules.skills[1] : -1;
    // Reused from clash to clash.
    thread_local std::vector<CTeamPlayer*> excluded;
    thread_local std::vector<CTeamPlayer*> drawn;
    excluded.clear();
    drawn.clear();
    if (excludedIn != nullptr)
        excluded.assign(excludedIn->begin(), excludedIn->end());
    float sum1 = 0.0f;
    float sum2 = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        CTeamPlayer* player = SelectTeamPlayer(team, &excluded, type, 2);
        if (player == nullptr)
            break;
        drawn.push_back(player);
        excluded.push_back(player);
        if (s1 != -1)
            sum1 += static_cast<float>(player->GetSkillPoints(s1, true));
        if (s2 != -1)
            sum2 += static_cast<float>(player->GetSkillPoints(s2, true));
        if (type == CCardDef::eTypeGoalkeeper)
            break;
    }
    const bool home = m_match->IsHome(team);
    if (drawn.empty())
    {
        // Nobody drawn: any player who can play, so the comparison always has two cards.
        CTeamPlayer* any = _AnyClashPlayer(team, &excluded);
        if (any == nullptr)
        {
            VexaLogger("ERROR", "CMatchEvent::AutoCardClashPlayer: no player can play the clash of event %d",
                       GetEventType());
            return;
        }
        _SetClashPlayer(home, any);
        return;
    }
    const float count = static_cast<float>(drawn.size());
    // The floor of 1 avoids a division by zero below when a skill is missing or the drawn cards
    // have no points in it.
    const float a1 = std::max(1.0f, sum1 / count);
    const float a2 = std::max(1.0f, sum2 / count);
    const float m = std::min(a1, a2);
    const float cap = 5.0f * m_match->GetMatchDef()->cardEventFatigue;
    CTeamPlayer* best = nullptr;
    float bestScore = 0.0f;
    for (CTeamPlayer* player : drawn)
    {
        // Freshness falls evenly from 1 at no event fatigue to 0 at cap, and the score uses its
        // square. With cardEventFatigue 2 the cap is 10, so a fatigue of 5 gives 0.5 and a quarter
        // of the score. A cap of 0 ignores fatigue.
        const float fresh = cap > 0.0f ? std::max(0.0f, (cap - player->GetEventFatigue()) / cap) : 1.0f;
        const float p1 = s1 != -1 ? static_cast<float>(player->GetSkillPoints(s1, true)) : 0.0f;
        const float p2 = s2 != -1 ? static_cast<float>(player->GetSkillPoints(s2, true)) : 0.0f;
        // Each ratio stays between 0.3 and 3, so having no points in a skill lowers the score
        // without wiping it out. A missing skill gives 0.3 to each card and leaves their order
        // alone.
        const float r1 = std::min(3.0f, std::max(0.3f, p1 / a1));
        const float r2 = std::min(3.0f, std::max(0.3f, p2 / a2));
        // The averages are shared by the whole draw, so the order comes from fresh, r1 and r2.
        // With one skill, cap 10 and cards of 60 and 40 points, the ratios are 1.2 and 0.8; if the
        // first card has fatigue 5 and the second none, they score 2700 and 7200, and the fresher
        // card wins.
        const float score = fresh * 6.0f * fresh * 100.0f * (a1 / m) * r1 * (a2 / m) * r2;
        // On equal scores the card drawn later wins, also when all are worn out and score 0.
        if (best == nullptr || score >= bestScore)
        {
            best = player;
            bestScore = score;
        }
    }
    _SetClashPlayer(home, best);
}

// Each call draws the open skills again, so SolveDeterministic calls it just when no winner is
// stored, and the points already worked out stay valid.
const CMatchEvent::SCardClashInfo& CMatchEvent::CalcCardClash()
{
    const CMatchEventDef* def = GetEventDef();
    CGameRandomizer& random = m_match->GetRandomizer();
    const bool homeAttacks = _HomeAttacks();
    const CMatchEventDef::SClashRules& homeRules = homeAttacks ? def->GetRulesA() : def->GetRulesB();
    const CMatchEventDef::SClashRules& rivalRules = homeAttacks ? def->GetRulesB() : def->GetRulesA();
    const CTeamPlayer* homePlayer = _ClashPlayer(true);
    const CTeamPlayer* rivalPlayer = _ClashPlayer(false);
    m_clashInfo = SCardClashInfo();
    SCardClashInfo::SCardPoints& h = m_clashInfo.home;
    SCardClashInfo::SCardPoints& r = m_clashInfo.rival;
    auto perk = [def](const CTeamPlayer* player, SCardClashInfo::SCardPoints& side) {
        const CCardData* card = player != nullptr ? player->GetCardData() : nullptr;
        // The perk counts in the total but not in the sweep. With skills of 40 and 40 against 45
        // and 45 and a home perk of 20, home wins 100 to 90 while homeSweep is false.
        if (card != nullptr && card->GetPerkType() == def->GetType())
        {
            side.perkPoints = card->GetPerkPoints();
            side.total += side.perkPoints;
        }
    };
    perk(homePlayer, h);
    perk(rivalPlayer, r);
    for (std::vector<int>* list : {&h.skills, &h.points, &r.skills, &r.points})
        list->reserve(homeRules.skills.size());
    bool homeSweep = true;
    bool rivalSweep = true;
    for (size_t i = 0; i < homeRules.skills.size(); ++i)
    {
        int hs = homeRules.skills[i];
        if (hs == Match::eSkillAny)
            hs = random.RandomInteger(0, 2);
        // The home rules set the number of rounds: a shorter rival list is filled up with random
        // skills, and a longer one is cut.
        int rs = i < rivalRules.skills.size() ? rivalRules.skills[i] : Match::eSkillAny;
        if (rs == Match::eSkillAny)
            rs = random.RandomInteger(0, 2);
        const int hp = homePlayer != nullptr ? homePlayer->GetSkillPoints(hs, true) : 0;
        const int rp = rivalPlayer != nullptr ? rivalPlayer->GetSkillPoints(rs, true) : 0;
        h.skills.push_back(hs);
        h.points.push_back(hp);
        h.total += hp;
        r.skills.push_back(rs);
        r.points.push_back(rp);
        r.total += rp;
        // Equal points end the rival's sweep but not home's, so 50 to 50 and 60 to 40 is still a
        // home sweep.
        if (hp < rp)
            homeSweep = false;
        else
            rivalSweep = false;
    }
    // A tied total goes to home. The sweep is stored for the winner alone, so both flags are never
    // set together.
    if (h.total < r.total)
    {
        m_clashInfo.winner = 2;
        r.cleanSweep = rivalSweep;
    }
    else
    {
        m_clashInfo.winner = 1;
        h.cleanSweep = homeSweep;
    }
    return m_clashInfo;
}

int CMatchEvent::SolveDeterministic(const TCandidates& candidates)
{
    if (m_clashInfo.winner == 0)
        CalcCardClash();
    const bool homeAttacks = _HomeAttacks();
    // Turns home and rival into attacker and defender: winner 1 while the rival attacks compares
    // true with false, so the defender won.
    const bool attackerWon = (m_clashInfo.winner == 1) == homeAttacks;
    const bool attackerSweep = homeAttacks ? m_clashInfo.home.cleanSweep : m_clashInfo.rival.cleanSweep;
    const bool defenderSweep = homeAttacks ? m_clashInfo.rival.cleanSweep : m_clashInfo.home.cleanSweep;
    thread_local std::vector<float> weights;
    weights.resize(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const int q = candidates[i]->quality;
        // The added 0.5 keeps a result with zone weight 0 possible: against one with weight 1 it
        // stands at 0.5 to 1.5.
        float w = static_cast<float>(_ZoneWeight(candidates[i])) + 0.5f;
        // A winning attacker leaves qualities below 3, narrowed to 1 by a clean sweep or an
        // initiative near goal. A winning defender leaves those above 2, narrowed to 4 by a clean
        // sweep.
        if (attackerWon)
        {
            if (q >= 3)
                w = 0.0f;
            if ((attackerSweep || GetKind() == Match::eKindInitiativeNearGoal) && q != 1)
                w = 0.0f;
        }
        else if (q <= 2)
        {
            w = 0.0f;
        }
        if (defenderSweep && q != 4)
            w = 0.0f;
        weights[i] = w;
    }
    return m_match->GetRandomizer().RandomSelect(weights.data(), weights.size());
}
