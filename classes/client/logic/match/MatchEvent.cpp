// The event object, the choice of the players involved, of the result, and what the result sets
// up for the match.
#include "logic/match/MatchEvent.h"

#include "data/TeamData.h"
#include "logic/GameRandomizer.h"
#include "logic/TeamPlayer.h"
#include "logic/TutorialMgr.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cmath>
#include <map>

std::map<std::string, int> CMatchEvent::ms_mapResultTextUsage;
int CMatchEvent::ms_eventsSinceCritical = 0;

namespace
{
// The tutorial step before which every injury hits the player in slot 1.
const int kInjuryTutorialStep = 56106;
} // namespace

CMatchEvent* CMatchEvent::InstanceEvent(const TInitInfo& info)
{
    auto* event = new CMatchEvent();
    // A failed Init has already called the base End, and the destructor calls End again, so End
    // must stay harmless when repeated.
    if (!event->Init(info))
    {
        delete event;
        return nullptr;
    }
    return event;
}

CMatchEvent::~CMatchEvent()
{
    // Virtual calls in a destructor do not reach a derived class, so a class derived from this one
    // must release its own data in its own destructor.
    CMatchEvent::End();
}

bool CMatchEvent::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    // The base type is accepted by the signature, but only a TInitInfo with a match and an event
    // definition passes; otherwise the base initialisation is undone. The teams are not checked
    // here.
    const auto* eventInfo = dynamic_cast<const TInitInfo*>(&info);
    m_def = dynamic_cast<const CMatchEventDef*>(GetDefinition());
    if (eventInfo == nullptr || eventInfo->match == nullptr || m_def == nullptr)
    {
        CGameObject::End();
        return false;
    }
    m_match = eventInfo->match;
    m_attacker = eventInfo->attacker;
    m_defender = eventInfo->defender;
    m_time.half = eventInfo->half;
    m_time.minute = eventInfo->minute;
    m_cardClash = eventInfo->cardClash;
    m_forceClash = eventInfo->forceClash;
    m_powerMoveStep = eventInfo->powerMoveStep;
    m_produceTexts = eventInfo->produceTexts;
    m_clashA = m_clashB = nullptr;
    m_homeChoiceMade = false;
    m_relevant = false;
    m_resolved = false;
    if (m_produceTexts)
    {
        CalcMatchSituations();
        const std::vector<CMatchEventDef::SEventText>& texts = GetEventDef()->GetTexts();
        // The definition's first text introduces a home attack, the second a rival attack. Passing
        // a count of 1 limits the choice to that one text, and a definition with fewer texts
        // leaves the intro empty.
        const size_t index = _HomeAttacks() ? 0 : 1;
        if (m_cardClash && index < texts.size())
            m_introText = _SelectRandomText(&texts[index], 1);
    }
    return true;
}

void CMatchEvent::End()
{
    m_match = nullptr;
    m_def = nullptr;
    m_attacker = m_defender = nullptr;
    // Players and teams are only pointed to, so dropping the result and the lists frees none of
    // them.
    m_result = SResult();
    m_candidates.clear();
    m_textVars.clear();
    m_situations.clear();
    CGameObject::End();
}

int CMatchEvent::GetEventType() const
{
    const CMatchEventDef* def = GetEventDef();
    // Without a definition, before Init or after End, the type and category read -1 and the kind
    // reads 0.
    return def != nullptr ? def->GetType() : -1;
}

int CMatchEvent::GetCategory() const
{
    const CMatchEventDef* def = GetEventDef();
    return def != nullptr ? def->GetCategory() : -1;
}

int CMatchEvent::GetKind() const
{
    const CMatchEventDef* def = GetEventDef();
    return def != nullptr ? def->GetKind() : 0;
}

bool CMatchEvent::HasParticipant(const CTeamPlayer* player) const
{
    return std::find(m_result.participantsA.begin(), m_result.participantsA.end(), player) !=
               m_result.participantsA.end() ||
           std::find(m_result.participantsB.begin(), m_result.participantsB.end(), player) != m_result.participantsB.end();
}

bool CMatchEvent::_HomeAttacks() const
{
    return m_match != nullptr && m_match->IsHome(m_attacker);
}

int CMatchEvent::_Zone() const
{
    // Seen from the attacking team, so the same ball position can give another zone when the roles
    // swap. Needs m_match, unlike _HomeAttacks.
    return m_match->GetBallFieldZone(m_attacker);
}

int CMatchEvent::_ZoneWeight(const CMatchEventDef::SEventResult* result) const
{
    return result->GetWeight(_Zone());
}

int CMatchEvent::_CardTypeOf(const CTeamPlayer* player) const
{
    return player != nullptr ? player->GetCardType() : CCardDef::eTypeNone;
}

// --- Resolve ---

void CMatchEvent::Resolve()
{
    // Fatigue, cards, injuries and experience must be applied once only, so a second call does
    // nothing.
    if (m_resolved || m_match == nullptr)
        return;
    CGameRandomizer& random = m_match->GetRandomizer();
    // Has to come first: the results are filtered by the card types of the players chosen here,
    // and a substitution's players are read before the change is carried out below.
    SelectEventPlayers();
    // Reused from event to event; only read until the result is chosen.
    thread_local TCandidates candidates;
    candidates.clear();
    SelectResults(candidates);
    if (candidates.empty())
    {
        // A definition without results that fit: nothing happens.
        m_resolved = true;
        return;
    }
    // Both solvers return a position in candidates. The list holds pointers into the definition,
    // so the chosen result outlives the reused buffer.
    const int index = m_cardClash ? SolveDeterministic(candidates) : SolveStochastic(candidates);
    const CMatchEventDef::SEventResult& chosen = *candidates[static_cast<size_t>(index)];
    m_result.type = chosen.type;
    m_result.quality = chosen.quality;
    m_result.icon = chosen.icon;
    CMatchTeam* home = &m_match->GetHomeTeam();
    // Queues the follow-up event for the match to play. Only the attacker is given; the defender
    // is always the other team.
    auto next = [this](int type, CMatchTeam* attacker) {
        m_result.nextEvent = type;
        m_result.nextAttacker = attacker;
        m_result.nextDefender = m_match->GetOtherTeam(attacker);
    };
    switch (chosen.type)
    {
    case Match::eResAdvance:
    {
        // Percent becomes a fraction with a sign for the direction: 25 gives 0.25 for a home
        // attack and -0.25 for a rival one, the same direction as the ball position.
        m_result.progress = static_cast<float>(random.RandomInteger(chosen.progressMin, chosen.progressMax)) / 100.0f;
        if (!_HomeAttacks())
            m_result.progress = -m_result.progress;
        break;
    }
    case Match::eResGoal:
        // The side that conceded restarts play, so the defender becomes the next attacker.
        next(Match::eEventKickOffAfterGoal, m_defender);
        break;
    case Match::eResShotOff:
    case Match::eResShotSaved:
        next(Match::eEventGoalKick, m_defender);
        break;
    case Match::eResShotCorner:
        next(Match::eEventCornerKick, m_attacker);
        break;
    case Match::eResThrowIn:
        next(Match::eEventRestart, m_defender);
        break;
    case Match::eResFoul:
        // The foul is by the attacking side, whose first player takes any card below, so the free
        // kick goes to the defender. In zones up to 2 of the attacker it is near goal half of the
        // time.
        if (m_match->GetBallFieldZone(m_attacker) > 2)
            next(Match::eEventFreeKick, m_defender);
        else
            next(random.RandomBool(50) ? Match::eEventFreeKickNearGoal : Match::eEventFreeKick, m_defender);
        break;
    case Match::eResPenalty:
        next(Match::eEventPenaltyKick, m_defender);
        break;
    case Match::eResSubstitution:
        // The change is made before the queue is read again, so several waiting changes follow one
        // another as separate events; after the last one home restarts play.
        m_attacker->DoNextPlayerChange(m_match->GetMatchTime());
        if (m_attacker->GetNextPlayerChange() != nullptr)
            next(Match::eEventSubstitution, m_attacker);
        else
            next(Match::eEventRestart, home);
        break;
    case Match::eResInjury:
        if (CTeamPlayer* hurt = GetMainPlayerA())
            hurt->ApplyInjury();
        break;
    default:
        break;
    }
    if (CTeamPlayer* main = GetMainPlayerA())
    {
        if (chosen.sanction == 1)
        {
            main->AddSanction(1);
            // Read after AddSanction, so the level includes the card just given.
            m_result.secondYellow = main->GetSanctionLevel() == 2;
            m_result.yellowCarded.push_back(main);
            // The switch above ran on the chosen type, so renaming the result here does not queue
            // a free kick.
            m_result.type = Match::eResFoul;
        }
        else if (chosen.sanction == 2)
        {
            main->AddSanction(2);
            m_result.redCarded.push_back(main);
        }
    }
    m_result.powerMoveA = chosen.powermoveA;
    m_result.powerMoveB = chosen.powermoveB;
    // These run once the participants, the result type and the cards are all in m_result; the text
    // is picked after them.
    ApplyEventFatigue();
    ApplyEventPerformance();
    ApplyEventXP();
    CalcEventRelevance();
    if (m_produceTexts)
        m_result.text = SelectRandomText(chosen.texts);
    // Set last, so IsResolved stays false while the effects are still being applied.
    m_resolved = true;
}

// --- Players ---

void CMatchEvent::SelectEventPlayers()
{
    const CMatchEventDef* def = GetEventDef();
    const int type = def->GetType();
    if (type == Match::eEventSubstitution)
    {
        if (const CMatchTeam::SChangeRequest* request = m_attacker->GetNextPlayerChange())
        {
            // The player leaving is added before the one coming in, which makes him main player A;
            // with an empty slot the incoming player takes that place.
            if (CTeamPlayer* current = m_attacker->GetTeamPlayer(request->slot))
                m_result.participantsA.push_back(current);
            m_result.participantsA.push_back(request->incoming);
        }
        return;
    }
    if (type == Match::eEventPlayerTired)
    {
        if (CTeamPlayer* tired = m_match->PopNextTiredNotif())
            m_result.participantsA.push_back(tired);
        return;
    }
    if (type == Match::eEventTiredDuel)
    {
        if (CTeamPlayer* a = SelectTeamPlayer(m_attacker, &m_result.participantsA, def->_SelectCardType(def->GetCardTypesA()), 1))
            m_result.participantsA.push_back(a);
        if (CTeamPlayer* b = SelectTeamPlayer(m_defender, &m_result.participantsB, def->_SelectCardType(def->GetCardTypesB()), 0))
            m_result.participantsB.push_back(b);
        return;
    }
    // A card already chosen for a side is kept; only a side without one is given its card
    // automatically. This happens here so that both sides are settled before the clash is solved.
    if (m_cardClash)
    {
        if (_ClashPlayer(true) == nullptr)
            AutoCardClashPlayer(&m_match->GetHomeTeam(), nullptr);
        if (_ClashPlayer(false) == nullptr)
            AutoCardClashPlayer(&m_match->GetRivalTeam(), nullptr);
        return;
    }
    // A player set earlier is left alone. When nobody is found the side has no participant, and
    // later steps treat its card type as none and its skill points as 0.
    if (m_clashA == nullptr)
    {
        m_clashA = SelectTeamPlayer(m_attacker, &m_result.participantsA, def->_SelectCardType(def->GetCardTypesA()), 2);
        if (m_clashA != nullptr)
            m_result.participantsA.push_back(m_clashA);
    }
    if (m_clashB == nullptr)
    {
        m_clashB = SelectTeamPlayer(m_defender, &m_result.participantsB, def->_SelectCardType(def->GetCardTypesB()), 2);
        if (m_clashB != nullptr)
            m_result.participantsB.push_back(m_clashB);
    }
}

CTeamPlayer* CMatchEvent::SelectTeamPlayer(CMatchTeam* team, const std::vector<CTeamPlayer*>* excluded, int cardType,
                                           int mode)
{
    if (team == nullptr)
        return nullptr;
    const CMatchEventDef* def = GetEventDef();
    // Returns before any selection rule or fatigue is applied.
    if (def->GetCategory() == Match::eCatInjury && !CMatch::IsTutorialStepDone(kInjuryTutorialStep))
        return team->GetTeamPlayer(1);
    const bool attacking = team == m_attacker;
    int kind = def->GetKind();
    // The event's kind is written from the attacker's view, so for the defender the no-initiative
    // and near-goal kinds are swapped; the others stay the same.
    if (!attacking && (kind == Match::eKindNoInitiative || kind == Match::eKindInitiativeNearGoal))
        kind = kind == Match::eKindNoInitiative ? Match::eKindInitiativeNearGoal : Match::eKindNoInitiative;
    const bool home = m_match->IsHome(team);
    // Adds bit 8 to the caller's mode without losing it, so 2 becomes 10. It applies to the rival
    // in a watched match and to a home side whose quality modifier is below 1.
    if ((!home && m_match->GetMatchType() == Match::eMatchWatched) || (home && team->GetMatchQualityModifier() < 1.0f))
        mode |= 8;
    const CMatchEventDef::SClashRules& rules = attacking ? def->GetRulesA() : def->GetRulesB();
    // Only the first skill of the side's rules steers the selection, and a neutral event or an
    // empty list asks for no particular skill.
    const Match::ESkillType skill =
        kind == Match::eKindNeutral || rules.skills.empty() ? Match::eSkillAny : rules.skills.front();
    CTeamPlayer* player = team->SelectTeamPlayer(excluded, cardType, m_match->GetBallFieldZone(team),
                                                 static_cast<Match::EEventKind>(kind), mode, skill);
    if (player == nullptr)
    {
        // The team has logged the line already.
        return nullptr;
    }
    if (def->GetCategory() == Match::eCatPlay)
    {
        // Starts again from the definition's kind, not the swapped one above: a defender is
        // charged the near-goal fatigue for both the no-initiative and the near-goal kinds.
        int k = def->GetKind();
        if (!attacking && (k == Match::eKindNoInitiative || k == Match::eKindInitiativeNearGoal))
            k = Match::eKindInitiativeNearGoal;
        float fatigue = m_cardClash ? team->GetCardEventFatigue(static_cast<Match::EEventKind>(k))
                                    : team->GetNormalEventFatigue(static_cast<Match::EEventKind>(k));
        if (m_cardClash)
        {
            // Events shown that count: the relevant ones, clashes and play events; since is how
            // many of them came after the player's last one (read from the newest back).
            int since = 0;
            bool tookPart = false;
            const std::vector<CMatchEvent*>& shown = m_match->GetSummary().events;
            for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            {
                const CMatchEvent* event = *it;
                // The current event may already be in the list and must not count as the player's
                // last one.
                if (event == this || !(event->IsRelevant() || event->IsCardClash() || event->GetCategory() == Match::eCatPlay))
                    continue;
                if (event->HasParticipant(player))
                {
                    tookPart = true;
                    break;
                }
                ++since;
            }
            if (tookPart)
                fatigue *= 1.0f + std::max(0.0f, 4.0f - std::sqrt(4.0f * static_cast<float>(since)));
        }
        player->SetEventFatigue(fatigue);
    }
    return player;
}

// --- Results ---

void CMatchEvent::SelectResults(TCandidates& out)
{
    // Leaves at most one result per quality, in rising order of quality, so the solvers choose
    // between qualities and not between variants of one. The list can end up empty.
    const CMatchEventDef* def = GetEventDef();
    const int typeA = _CardTypeOf(GetMainPlayerA());
    const int typeB = _CardTypeOf(GetMainPlayerB());
    const bool booking = def->GetType() == Match::eEventBooking;
    const bool alreadyBooked = GetMainPlayerA() != nullptr && GetMainPlayerA()->GetSanctionLevel() == 1;
    const int goalsCap = 9;
    // The results kept, then one drawn per quality, lowest quality first (buffers reused from
    // draw to draw).
    thread_local std::vector<const CMatchEventDef::SEventResult*> kept;
    thread_local std::vector<const CMatchEventDef::SEventResult*> group;
    thread_local std::vector<float> weights;
    kept.clear();
    for (const CMatchEventDef::SEventResult& result : def->GetResults())
    {
        // An attacker with nine goals can score no more from a drawn result.
        if (result.type == Match::eResGoal && m_attacker->GetScore() >= goalsCap)
            continue;
        // A card type of -1 fits every player; any other must match exactly, and a side without a
        // player counts as eTypeNone.
        if (result.cardA != -1 && result.cardA != typeA)
            continue;
        if (result.cardB != -1 && result.cardB != typeB)
            continue;
        // A booking allows just one quality, picked by whether the player already stands at
        // sanction level 1.
        if (booking && result.quality != (alreadyBooked ? Match::eQualityDefenceClear : Match::eQualityDefence))
            continue;
        kept.push_back(&result);
    }
    CGameRandomizer& random = m_match->GetRandomizer();
    const int zone = _Zone();
    // Each pass takes out the lowest quality left, so the loop ends. With qualities 3, 1, 3, 1 the
    // first pass draws one of the two 1s and the second one of the two 3s.
    while (!kept.empty())
    {
        int lowest = kept.front()->quality;
        for (const CMatchEventDef::SEventResult* result : kept)
            lowest = std::min(lowest, result->quality);
        group.clear();
        weights.clear();
        size_t left = 0;
        for (const CMatchEventDef::SEventResult* result : kept)
        {
            if (result->quality == lowest)
            {
                group.push_back(result);
                weights.push_back(static_cast<float>(result->GetWeight(zone)));
            }
            else
            {
                // Moves the remaining results to the front of the same vector. The write position
                // never passes the read position, and the resize waits until the loop is over
                // because it would upset the iteration.
                kept[left++] = result;
            }
        }
        kept.resize(left);
        out.push_back(group[static_cast<size_t>(random.RandomSelect(weights.data(), weights.size()))]);
    }
}

float CMatchEvent::ComputeClashPoints(CMatchTeam* team, CTeamPlayer* player, const CMatchEventDef::SClashRules& rules)
{
    const CTeamDef::TQuality& q = team->GetQuality();
    const float qd = static_cast<float>(q.values[CTeam::eLineDefence]);
    const float qc = static_cast<float>(q.values[CTeam::eLineControl]);
    const float qa = static_cast<float>(q.values[CTeam::eLineAttack]);
    auto skillPoints = [player](int skill) {
        return player != nullptr ? static_cast<float>(player->GetSkillPoints(skill, true)) : 0.0f;
    };
    const bool attacking = team == m_attacker;
    // The 1 keeps the points above zero when the line values and skill points are not negative,
    // which matters because SolveStochastic divides one side's points by the other's.
    float points = 1.0f;
    switch (GetKind())
    {
    case Match::eKindNoInitiative:
        // Without the initiative the attacker counts its defence and the defender its attack; the
        // initiative kinds turn this round. A line of 60 with 5 skill points gives 3 * 60 + 10 * 5
        // + 1 = 231.
        points = 3.0f * (attacking ? qd : qa) + 10.0f * skillPoints(0) + 1.0f;
        break;
    case Match::eKindInitiative:
    case Match::eKindInitiativeNearGoal:
        points = 3.0f * (attacking ? qa : qd) + 10.0f * skillPoints(0) + 1.0f;
        break;
    default:
        break;
    }
    // Must stay in the order of the skill numbers 0, 1 and 2, which index it below; other skill
    // values are skipped so that they do not read outside it.
    const float lines[3] = {qd, qc, qa};
    for (Match::ESkillType skill : rules.skills)
    {
        if (skill < 0 || skill > 2)
            continue;
        // Mode 1 rewards the player's own skill, mode 2 the whole team whoever plays. With lines
        // of 60, 50 and 40 and skill 1, mode 2 adds 3 * 50 + 150 = 300.
        if (rules.mode == 1)
            points += 3.0f * lines[skill] + 10.0f * skillPoints(skill);
        else if (rules.mode == 2)
            points += 3.0f * lines[skill] + (qd + qc + qa);
    }
    return points;
}

int CMatchEvent::SolveStochastic(const TCandidates& candidates)
{
    const CMatchEventDef* def = GetEventDef();
    CGameRandomizer& random = m_match->GetRandomizer();
    const size_t n = candidates.size();
    // Reused from draw to draw.
    thread_local std::vector<float> w;
    thread_local std::vector<int> qualities;
    w.resize(n);
    for (size_t i = 0; i < n; ++i)
        w[i] = static_cast<float>(_ZoneWeight(candidates[i]));
    int choice = -1;
    // With rule mode 0 on side A only the zone weights count, before any tutorial changes, and the
    // event does not move the critical counter.
    if (def->GetRulesA().mode != 0)
    {
        const float pA = ComputeClashPoints(m_attacker, GetMainPlayerA(), def->GetRulesA());
        const float pB = ComputeClashPoints(m_defender, GetMainPlayerB(), def->GetRulesB());
        const float ratio = pA / pB;
        bool critical = false;
        int c = 0;
        if (def->GetCategory() == Match::eCatPlay && def->GetType() != Match::eEventKickOffAfterGoal)
        {
            const CStrategyDef* sa = m_attacker->GetStrategy();
            const CStrategyDef* sd = m_defender->GetStrategy();
            if (sa != nullptr && sd != nullptr)
                c = CStrategyDef::Compare(static_cast<CStrategyDef::EStrategyType>(sa->GetType()),
                                          static_cast<CStrategyDef::EStrategyType>(sd->GetType()));
            if (c == -1 || c == 1)
            {
                // A comparison of -1 favours the attacker and 1 the defender, and x is the other
                // side's points over the favoured side's. The chance is 50% up to 1.4 and falls
                // beyond it: 2.4 gives 50 / 2 = 25%.
                const float x = c == -1 ? pB / pA : ratio;
                const float chance = x <= 1.4f ? 50.0f : 50.0f / (x - 1.4f + 1.0f);
                const int s = ms_eventsSinceCritical;
                // The counter spaces criticals out: none with a count up to 3, by chance from 4 to
                // 6, certain from 7, provided one strategy beats the other.
                if (s > 6)
                    critical = true;
                else if (s > 3)
                    critical = random.RandomBool(static_cast<int>(std::ceil(chance)));
            }
        }
        if (critical)
        {
            ms_eventsSinceCritical = 0;
            m_result.critical = true;
            for (size_t i = 0; i < n; ++i)
            {
                if (w[i] == 0.0f)
                    continue;
                const int q = candidates[i]->quality;
                // A critical takes the favoured side's most extreme result: the lowest quality
                // under 3 for the attacker, the highest over 2 for the defender. Results with no
                // weight in this zone are passed over, and if none fits, choice stays -1 and the
                // draw at the end decides.
                if (c == -1 && q < 3 && (choice == -1 || q < candidates[static_cast<size_t>(choice)]->quality))
                    choice = static_cast<int>(i);
                if (c == 1 && q > 2 && (choice == -1 || q > candidates[static_cast<size_t>(choice)]->quality))
                    choice = static_cast<int>(i);
            }
        }
        else
        {
            // Also counts events whose strategies are level, so a critical can be due as soon as
            // one side has the better strategy.
            ++ms_eventsSinceCritical;
            qualities.resize(n);
            for (size_t i = 0; i < n; ++i)
                qualities[i] = candidates[i]->quality;
            WeighByStrength(w, qualities, ratio, m_attacker->GetHandicap(), m_defender->GetHandicap());
        }
    }
    if (CMatch::IsTutorialRunning())
    {
        bool clashShown = false;
        for (const CMatchEvent* event : m_match->GetSummary().events)
            clashShown = clashShown || event->IsCardClash();
        const CMatch::SMatchSummary& summary = m_match->GetSummary();
        for (size_t i = 0; i < n; ++i)
        {
            // In the tutorial the home attack's good results count three times. Goals are out for
            // both sides until a clash has been shown, and afterwards still for the rival while
            // home is not ahead.
            if (_HomeAttacks() && candidates[i]->quality < 3)
                w[i] *= 3.0f;
            if (candidates[i]->type == Match::eResGoal &&
                (!clashShown || (!_HomeAttacks() && summary.homeGoals <= summary.rivalGoals)))
                w[i] = 0.0f;
        }
    }
    // A result picked by a critical stands as it is; the weights, with the tutorial changes to
    // them, matter only for the random draw.
    if (choice != -1)
        return choice;
    return random.RandomSelect(w.data(), n);
}

void CMatchEvent::WeighByStrength(std::vector<float>& w, const std::vector<int>& qualities, float ratio,
                                  float handicapA, float handicapB)
{
    const size_t n = w.size();
    float total = 0.0f;
    for (float weight : w)
        total += weight;
    // The bonus is measured in average weights, so it keeps its effect whatever the scale of the
    // definition's numbers.
    const float share = n > 0 ? total / static_cast<float>(n) : 0.0f;
    // The floor keeps a tiny or zero handicap from dividing a weight up to more than double.
    const float hA = std::max(0.5f, handicapA);
    const float hB = std::max(0.5f, handicapB);
    for (size_t i = 0; i < n && i < qualities.size(); ++i)
    {
        const int q = qualities[i];
        // Weights 10, 20, 30 and 20 for qualities 1 to 4 average 20. A ratio of 1.5 adds 30 to
        // quality 1 and 20 to quality 2, giving 40, 40, 30 and 20; a ratio of 0.5 instead adds 40
        // to quality 3 and 60 to quality 4. Equal sides get no bonus.
        if (ratio > 1.0f && q == 1)
            w[i] += (ratio - 1.0f) * 3.0f * share;
        else if (ratio > 1.0f && q == 2)
            w[i] += (ratio - 1.0f) * 2.0f * share;
        else if (ratio < 1.0f && q == 3)
            w[i] += (1.0f / ratio - 1.0f) * 2.0f * share;
        else if (ratio < 1.0f && q == 4)
            w[i] += (1.0f / ratio - 1.0f) * 3.0f * share;
        // Done after the bonus, so the handicap scales that too. Qualities 1 and 2 belong to the
        // attacker and the higher ones to the defender; a handicap above 1 makes that side's
        // results rarer.
        w[i] /= q < 3 ? hA : hB;
    }
}
