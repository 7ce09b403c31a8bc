/*
 * Keeps the state of one team during a match and answers the match's questions about it.
 * SetMatchEffort feeds two paths: the team quality is recalculated at once through
 * CalcTeamQuality, while the defensive and offensive levels drift towards the effort in Update and
 * set how much fatigue events and game minutes cost. The match reports each applied event to
 * OnMatchEvent, which refreshes the line counts and the power-move meter. SelectTeamPlayer draws a
 * player from the line-up with the match's randomizer, so it needs a team whose Init was given a
 * match. Formation queries depend on the pending change requests, and several methods read their
 * slots through that answer.
 */
#include "logic/match/MatchTeam.h"

#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/TeamData.h"
#include "logic/Championship.h"
#include "logic/GameRandomizer.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"
#include "logic/match/MatchEvent.h"
#include "logic/match/MatchPowerMove.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <cmath>

namespace
{
// Moves the value towards the target by at most one step and never past it: from 0.2 towards 0.5 a
// step of 0.4 gives 0.5, not 0.6. The step must not be negative, or the value would move away.
float Approach(float value, float target, float step)
{
    if (value < target)
        return std::min(target, value + step);
    return std::max(target, value - step);
}

// A null list counts as an empty one, so callers may pass no exclusions.
bool Contains(const std::vector<CTeamPlayer*>* list, const CTeamPlayer* player)
{
    return list != nullptr && std::find(list->begin(), list->end(), player) != list->end();
}
} // namespace

CMatchTeam::CMatchTeam() = default;

CMatchTeam::~CMatchTeam()
{
    // Virtual calls in a destructor do not reach a derived class, so the qualified name says
    // plainly which End runs. It has to run here, while the members it clears still exist.
    CMatchTeam::End();
}

// The match's own definition wins over the content's. The result can still be null, so each caller
// needs a fallback value or an early return.
const CMatchDef* CMatchTeam::_MatchDef() const
{
    if (m_match != nullptr && m_match->GetMatchDef() != nullptr)
        return m_match->GetMatchDef();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetMatchDef() : nullptr;
}

bool CMatchTeam::Init(const TInitInfoBase& info)
{
    // Neutral values: with effort 0 and modifier 1, ApplyMatchModifiers leaves a quality as it
    // was. They are in place before the base's Init runs.
    m_qualityModifier = 1.0f;
    m_effort = m_defensiveLevel = m_offensiveLevel = 0.0f;
    m_powerMoveMeter = m_powerMoveState = 0;
    // Gives null when the caller passed another kind of info; the team then has no match and an
    // empty club name, and is not local.
    const auto* teamInfo = dynamic_cast<const TInitInfo*>(&info);
    // The base's Init ends the previous life first, which forgets the match.
    if (!CTeam::Init(info))
        return false;
    m_match = teamInfo != nullptr ? teamInfo->match : nullptr;
    m_teamData = GetTeamData();
    // The side is found by address, so the match must already return this very object as its home
    // team when Init runs.
    m_local = m_match != nullptr && &m_match->GetHomeTeam() == this;
    m_clubName = teamInfo != nullptr ? teamInfo->clubName : std::string();
    m_tacticFocus = Match::eSkillControl;
    m_changesLeft = kMaxChanges;
    m_requests.clear();
    m_changes.clear();
    _EndTransfers();
    EnableUpdate(true);
    // A line-up with players but no goalkeeper gets its first entry moved into the goalkeeper's
    // slot. The pointer is taken before the erase, which invalidates the iterator, and the
    // player's own slot is updated to agree with the new key.
    if (m_lineUp.count(CTeamDef::eSlotGoalkeeper) == 0 && !m_lineUp.empty())
    {
        CTeamPlayer* first = m_lineUp.begin()->second;
        m_lineUp.erase(m_lineUp.begin());
        m_lineUp[CTeamDef::eSlotGoalkeeper] = first;
        first->SetTeamSlot(CTeamDef::eSlotGoalkeeper);
    }
    // Forces _SlotTypes to read the types again even if the new formation has the same address as
    // the last one.
    m_slotTypesOf = nullptr;
    // The base's version is called on purpose: the override would return an m_formation still set
    // from an earlier match, as End does not reset it.
    m_formation = m_preparedFormation = m_confirmedFormation = CTeam::GetFormation();
    m_preparedLineUp.clear();
    // Copied only after the goalkeeper has been put in place, so that both line-ups agree. The
    // count on the next line needs the formation set above.
    _RefreshEffectiveLineUp();
    _CalcEffectiveFormation();
    return true;
}

// The lists and line-ups here hold plain player pointers, so they are emptied before the base's
// End; none of them refers to a player afterwards. Init can be called again on the same object.
void CMatchTeam::End()
{
    m_changes.clear();
    m_requests.clear();
    m_preparedLineUp.clear();
    m_effectiveLineUp.clear();
    _EndTransfers();
    m_match = nullptr;
    m_teamData = nullptr;
    m_slotTypesOf = nullptr;
    CTeam::End();
}

void CMatchTeam::Update(float dt)
{
    CTeam::Update(dt);
    // The effort levels stand still during a card clash; the base has already had its update.
    if (m_match != nullptr && m_match->GetMatchState() == CMatch::eStateCardClashEvent)
        return;
    const CMatchDef* def = _MatchDef();
    // Together with the step count this gives t, the time a level needs to fall from 1 to 0 at the
    // basic rate: 10 steps of 0.8 make 8.
    const float minute = m_match != nullptr ? m_match->GetConfig().minuteLength : 0.8f;
    const float steps = static_cast<float>(def != nullptr ? def->effortRelieveSteps : 10);
    const float t = steps * minute;
    // This branch also keeps a zero t away from the divisions below.
    if (t <= 0.0f)
    {
        // A skipped match has no minute length: the levels reach their targets at once.
        m_defensiveLevel = std::max(0.0f, -m_effort);
        m_offensiveLevel = std::max(0.0f, m_effort);
        return;
    }
    // A level rises four times as fast as it falls. With t = 8, going from 0 to 1 takes 2 units of
    // dt and coming back takes 8, so a short burst of effort goes on costing fatigue for a while.
    auto follow = [dt, t](float level, float target) {
        return level < target ? Approach(level, target, dt * 4.0f / t) : Approach(level, target, dt / t);
    };
    m_defensiveLevel = follow(m_defensiveLevel, std::max(0.0f, -m_effort));
    m_offensiveLevel = follow(m_offensiveLevel, std::max(0.0f, m_effort));
    // The level on the side the effort does not favour falls a second time in the same update, so
    // with t = 8 it goes from 1 to 0 in 4 instead of 8. An effort of exactly 0 takes the else
    // branch.
    if (m_effort > 0.0f)
        m_defensiveLevel = std::max(0.0f, m_defensiveLevel - dt / t);
    else
        m_offensiveLevel = std::max(0.0f, m_offensiveLevel - dt / t);
}

// Effort raises control whichever way it leans, and the favoured line by twice that share. With a
// bonus of 0.3, effort 0.5 and all values at 100, control becomes 115, attack 130 and defence
// stays at 100. Fractions are cut off.
void CMatchTeam::ApplyMatchModifiers(CTeamDef::TQuality& q) const
{
    const CMatchDef* def = _MatchDef();
    const float b = def != nullptr ? def->effortMaxBonus : 0.3f;
    const float e = m_effort;
    if (e != 0.0f)
    {
        int& defence = q.values[CTeam::eLineDefence];
        int& control = q.values[CTeam::eLineControl];
        int& attack = q.values[CTeam::eLineAttack];
        if (e < 0.0f)
            defence += static_cast<int>(static_cast<float>(defence) * b * 2.0f * std::fabs(e));
        control += static_cast<int>(static_cast<float>(control) * b * std::fabs(e));
        if (e > 0.0f)
            attack += static_cast<int>(static_cast<float>(attack) * b * 2.0f * std::fabs(e));
    }
    // Applied after the effort bonus, so the modifier scales the bonus too, and it reaches every
    // value, not just the three lines above.
    for (int& value : q.values)
        value = static_cast<int>(static_cast<float>(value) * m_qualityModifier);
}

// Any line-up passed in gets the match modifiers, including one that is only being tried out. A
// caller must not apply ApplyMatchModifiers to this result again, or the bonus would count twice.
bool CMatchTeam::CalcTeamQuality(const TLineUp& lineUp, CTeamDef::TQuality& quality)
{
    const bool powerups = CTeam::CalcTeamQuality(lineUp, quality);
    ApplyMatchModifiers(quality);
    return powerups;
}

// Callers that map slots to types, such as _CalcEffectiveFormation and SelectTeamPlayer, go
// through this override and so see the formation of a pending change before the change is made.
const CFormationDef* CMatchTeam::GetFormation() const
{
    if (m_requests.empty())
        return m_formation != nullptr ? m_formation : CTeam::GetFormation();
    if (HasUnconfirmedChanges() && m_preparedFormation != nullptr)
        return m_preparedFormation;
    return GetConfirmedFormation();
}

const CFormationDef* CMatchTeam::GetConfirmedFormation() const
{
    // An unqualified call would dispatch to the override, which comes back here while requests are
    // pending, and the two would recurse without end.
    return m_confirmedFormation != nullptr ? m_confirmedFormation : CTeam::GetFormation();
}

// A player coming in through a request is judged by his card type against the slot he now carries;
// without a formation the answer is false. All others are left to the base's test.
bool CMatchTeam::IsCorrectlyLinedUp(const CTeamPlayer* player) const
{
    for (const SChangeRequest& request : m_requests)
    {
        // His new slot: the one asked for, or where an automatic formation change put him.
        if (request.incoming == player)
        {
            const CFormationDef* formation = GetFormation();
            return formation != nullptr &&
                   player->GetCardType() ==
                       formation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(player->GetTeamSlot()));
        }
    }
    return CTeam::IsCorrectlyLinedUp(player);
}

int CMatchTeam::GetScore() const
{
    if (m_match == nullptr)
        return 0;
    return m_local ? m_match->GetSummary().homeGoals : m_match->GetSummary().rivalGoals;
}

const Profile::TProfileInfo& CMatchTeam::GetProfileInfo() const
{
    // Static because the function returns a reference, which has to stay valid after the call.
    static const Profile::TProfileInfo kNone;
    const CChampionship* championship = m_match != nullptr ? m_match->GetChampionship() : nullptr;
    if (championship == nullptr)
        return kNone;
    return m_local ? championship->GetLocalProfile() : championship->GetVisitorProfile();
}

// The quality changes at once, but the fatigue levels only start to follow at the next Update. The
// value is stored as given, so keeping it between -1 and 1 is up to the caller.
void CMatchTeam::SetMatchEffort(float effort)
{
    if (effort == m_effort)
        return;
    m_effort = effort;
    UpdateTeamQuality();
}

void CMatchTeam::SetMatchQualityModifier(float modifier)
{
    m_qualityModifier = modifier;
    UpdateTeamQuality();
}

void CMatchTeam::SelectTacticFocus(Match::ESkillType skill)
{
    if (skill == m_tacticFocus)
        return;
    m_tacticFocus = skill;
    UpdateTeamQuality();
}

float CMatchTeam::GetHandicap() const
{
    return m_teamData != nullptr ? m_teamData->GetHandicap() : 1.0f;
}

// --- Fatigue ---

float CMatchTeam::_CalcEffortFatigueFactor(Match::EEventKind kind) const
{
    // The factor is 1 plus the squared level times the maximum extra fatigue. With defensive level
    // 0.2, offensive level 0.6 and a maximum of 0.3, an event without initiative gives 1.012, one
    // with initiative 1.048, one near goal 1.108, and any other kind, which uses the sum 0.8,
    // gives 1.192.
    float x = m_defensiveLevel + m_offensiveLevel;
    if (kind == Match::eKindNoInitiative)
        x = m_defensiveLevel;
    else if (kind == Match::eKindInitiativeNearGoal)
        x = m_offensiveLevel;
    else if (kind == Match::eKindInitiative)
        x = (m_defensiveLevel + m_offensiveLevel) / 2.0f;
    const CMatchDef* def = _MatchDef();
    return 1.0f + x * x * (def != nullptr ? def->effortMaxFatigue : 0.3f);
}

float CMatchTeam::GetNormalEventFatigue(Match::EEventKind kind) const
{
    const CMatchDef* def = _MatchDef();
    return _CalcEffortFatigueFactor(kind) * (def != nullptr ? def->normalEventFatigue : 1.0f);
}

// Uses the same effort factor as a normal event on a different base: with the fallback of 5 and an
// offensive level of 1, an event near goal costs 5 * 1.3 = 6.5.
float CMatchTeam::GetCardEventFatigue(Match::EEventKind kind) const
{
    const CMatchDef* def = _MatchDef();
    return _CalcEffortFatigueFactor(kind) * (def != nullptr ? def->cardEventFatigue : 5.0f);
}

void CMatchTeam::OnMatchTimeStep(const SMatchTime&, Match::ETimeSection)
{
    const CMatchDef* def = _MatchDef();
    // The neutral kind adds both levels, so effort left over from the previous direction still
    // tires the players while it fades.
    const float amount = (def != nullptr ? def->pasiveFatigueRate : 0.2f) * _CalcEffortFatigueFactor(Match::eKindNeutral);
    // The threshold a player's fatigue is tested against is the content's, as for any card.
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const float threshold = CMatchDef::TiredThreshold(content != nullptr ? content->GetMatchDef() : nullptr);
    // A player who becomes tired may change the line-up's listeners, not the line-up itself.
    for (const auto& entry : m_lineUp)
        if (entry.second != nullptr)
            entry.second->AddMatchFatigue(amount, threshold);
}

// Two tests: one player below 1.5 times the tired threshold is enough, otherwise the average
// energy has to be under 50. With a threshold of 20, a single player at 29 makes the team
// fatigued, and so does a whole team at 45.
bool CMatchTeam::IsTeamFatigued() const
{
    const CMatchDef* def = _MatchDef();
    const float threshold = 1.5f * CMatchDef::TiredThreshold(def);
    float sum = 0.0f;
    int count = 0;
    for (const auto& entry : m_lineUp)
    {
        const CTeamPlayer* player = entry.second;
        if (player == nullptr || player->IsInjured() || player->IsSentOff())
            continue;
        const float energy = player->GetEnergyLevel();
        if (energy < threshold)
            return true;
        sum += energy;
        ++count;
    }
    return count > 0 && sum / static_cast<float>(count) < 50.0f;
}

std::string CMatchTeam::SEffectiveFormation::ToString() const
{
    return std::to_string(defenders) + "-" + std::to_string(midfielders) + "-" + std::to_string(forwards);
}

// The types are cached by the formation's address, so changes made inside the same formation
// object go unnoticed. The returned array is the shared member, which the next call with another
// formation overwrites; use it before asking again.
const int* CMatchTeam::_SlotTypes(const CFormationDef* formation)
{
    static_assert(kSlots == CTeamData::kNumSlots, "one slot type for each line-up slot");
    if (formation != m_slotTypesOf)
    {
        for (int slot = 0; slot < kSlots; ++slot)
            m_slotTypes[slot] = formation != nullptr ? formation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(slot)) : -1;
        m_slotTypesOf = formation;
    }
    return m_slotTypes;
}

// Counts by the type of the slot, not of the player's card, so a midfielder in a defender's slot
// is a defender here. Injured and sent-off players are left out: a 4-4-2 that loses a defender
// becomes 3-4-2. Without a formation all counts stay 0.
void CMatchTeam::_CalcEffectiveFormation()
{
    m_numDF = m_numMF = m_numFW = 0;
    const CFormationDef* formation = GetFormation();
    if (formation == nullptr)
        return;
    const int* slotTypes = _SlotTypes(formation);
    for (const auto& entry : m_lineUp)
    {
        const int slot = entry.first;
        // The cached array covers only the slots below kSlots; any other key is put to the
        // formation directly.
        const int type =
            slot >= 0 && slot < kSlots ? slotTypes[slot] : formation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(slot));
        // The goalkeeper's slot counts in no line.
        if (type != CCardDef::eTypeDefender && type != CCardDef::eTypeMidfielder && type != CCardDef::eTypeForward)
            continue;
        const CTeamPlayer* player = entry.second;
        if (player == nullptr || player->IsInjured() || player->IsSentOff())
            continue;
        switch (type)
        {
        case CCardDef::eTypeDefender:
            ++m_numDF;
            break;
        case CCardDef::eTypeMidfielder:
            ++m_numMF;
            break;
        case CCardDef::eTypeForward:
            ++m_numFW;
            break;
        default:
            break;
        }
    }
}

// --- Choosing a player ---

CTeamPlayer* CMatchTeam::SelectTeamPlayer(const std::vector<CTeamPlayer*>* excluded, int cardType, int zone,
                                          Match::EEventKind kind, int mode, Match::ESkillType skill)
{
    // Selection runs in three stages: each slot gets a weight by its type, up to four slots are
    // drawn by those weights, and one of them is drawn after the mode has rescaled the weights.
    // The array is indexed by slot type. The wanted type gets 100 and other outfield types 1, so
    // in a 4-4-2 a request for a forward starts with 200 against 8.
    float byType[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    switch (cardType)
    {
    case CCardDef::eTypeGoalkeeper:
        byType[0] = 100.0f;
        break;
    case CCardDef::eTypeDefender:
        byType[1] = 100.0f, byType[2] = 1.0f, byType[3] = 1.0f;
        break;
    case CCardDef::eTypeMidfielder:
        byType[1] = 1.0f, byType[2] = 100.0f, byType[3] = 1.0f;
        break;
    case CCardDef::eTypeForward:
        byType[1] = 1.0f, byType[2] = 1.0f, byType[3] = 100.0f;
        break;
    case CCardDef::eTypeNone:
    {
        const CMatchDef* def = _MatchDef();
        // Starts at 1 because the goalkeeper is not picked by zone. Without a definition the
        // weights all stay 0 and the method ends up returning null.
        for (int t = 1; t < 4; ++t)
            byType[t] = def != nullptr ? def->GetCardTypeProbByFieldZone(static_cast<Match::EFieldZone>(zone),
                                                                        static_cast<CCardDef::EType>(t))
                                       : 0.0f;
        // The kind's value is used directly as the index, so the event kinds and the slot types
        // have to stay aligned. The range test keeps other kinds from reaching the array.
        if (kind >= Match::eKindNoInitiative && kind <= Match::eKindInitiativeNearGoal)
            byType[kind] *= 1.5f;
        break;
    }
    default:
        break;
    }
    // Slots with a weight, in slot order (the order the draws read them in).
    const CFormationDef* formation = GetFormation();
    const int* slotTypes = _SlotTypes(formation);
    int slotIds[CTeamData::kNumSlots];
    CTeamPlayer* slotPlayers[CTeamData::kNumSlots];
    float slotWeights[CTeamData::kNumSlots];
    std::size_t numSlots = 0;
    for (const auto& entry : GetLineUp())
    {
        const int slot = static_cast<int>(entry.first);
        if (slot < 0 || slot >= CTeamData::kNumSlots)
            continue;
        const int slotType = slotTypes[slot];
        float w = slotType >= 0 && slotType < 4 ? byType[slotType] : 0.0f;
        // The checks below only lower a weight: a slot without one stays out.
        if (!(w > 0.0f))
            continue;
        // A tiny weight instead of 0 keeps a player as a last resort, so that a thin line-up can
        // still supply someone. The minimum leaves an even smaller weight alone. A goalkeeper in a
        // pending change keeps his full weight when a goalkeeper is asked for.
        CTeamPlayer* player = entry.second;
        if (player == nullptr)
            w = 0.0f;
        else if (Contains(excluded, player))
            w = std::min(w, 0.0001f);
        else if (player->IsSentOff())
            w = 0.0f;
        else if (player->IsInjured() ||
                 (cardType != CCardDef::eTypeGoalkeeper && !m_requests.empty() && IsPendingChange(player)))
            w = std::min(w, 0.0001f);
        if (w > 0.0f)
        {
            slotIds[numSlots] = slot;
            slotPlayers[numSlots] = player;
            slotWeights[numSlots] = w;
            ++numSlots;
        }
    }
    // Up to four distinct slots drawn without putting them back, kept in slot order.
    CGameRandomizer& random = m_match->GetRandomizer();
    const std::size_t kShortlist = 4;
    int shortIds[kShortlist];
    CTeamPlayer* shortPlayers[kShortlist];
    float shortWeights[kShortlist];
    std::size_t numShort = 0;
    while (numShort < kShortlist && numSlots > 0)
    {
        const std::size_t pick = static_cast<std::size_t>(random.RandomSelect(slotWeights, numSlots));
        // Insertion into the sorted shortlist: with slots 2 and 7 present, drawing slot 5 shifts 7
        // one place and puts 5 between them. The final draw then reads the same order however the
        // four were drawn.
        std::size_t at = numShort;
        for (; at > 0 && shortIds[at - 1] > slotIds[pick]; --at)
        {
            shortIds[at] = shortIds[at - 1];
            shortPlayers[at] = shortPlayers[at - 1];
            shortWeights[at] = shortWeights[at - 1];
        }
        shortIds[at] = slotIds[pick];
        shortPlayers[at] = slotPlayers[pick];
        shortWeights[at] = slotWeights[pick];
        ++numShort;
        // Closes the gap by shifting, not by moving the last entry into it, because the next draw
        // depends on the slot order.
        for (std::size_t i = pick; i + 1 < numSlots; ++i)
        {
            slotIds[i] = slotIds[i + 1];
            slotPlayers[i] = slotPlayers[i + 1];
            slotWeights[i] = slotWeights[i + 1];
        }
        --numSlots;
    }
    const float qualitySum = static_cast<float>(GetQualitySum());
    for (std::size_t i = 0; i < numShort; ++i)
    {
        const CTeamPlayer* player = shortPlayers[i];
        const float ratio = player->GetEnergyLevel() / player->GetMaxEnergyLevel();
        // With an energy ratio of 0.4, bit 1 gives 220 and bit 2 gives 180; if both are set, bit 1
        // wins. Without either, energy plays no part.
        float base = 100.0f;
        if (mode & 1)
            base = (1.0f - ratio) * 200.0f + 100.0f;
        else if (mode & 2)
            base = ratio * 200.0f + 100.0f;
        // The player's skill points are compared with a fifth of the team's quality in that skill:
        // 20 points against a quality of 100 add 200. With eSkillAny this is passed over and bit 8
        // can apply instead.
        if ((mode & 4) && skill != Match::eSkillAny)
        {
            // A line of quality 0 would divide by zero.
            const float line = std::max(1.0f, static_cast<float>(GetQuality(skill)) / 5.0f);
            base += static_cast<float>(player->GetSkillPoints(skill, true)) / line * 200.0f;
        }
        else if (mode & 8)
        {
            // The lower the player's quality, the larger the bonus: with a quality sum of 300, a
            // player of 30 gains 400 and one of 120 gains 100. The minimum of 1 prevents a
            // division by zero.
            base += (qualitySum / 5.0f) / static_cast<float>(std::max(1, player->GetQuality(true))) * 200.0f;
        }
        // The slot's weight is multiplied, not replaced, so it counts in both draws, and a
        // last-resort player on the shortlist still rarely beats a regular one.
        shortWeights[i] *= base;
    }
    // Reached when no slot had a weight above 0. Callers have to cope with the null.
    if (numShort == 0)
    {
        VexaLogger("WARN", "NO SE HA ENCONTRADO JUGADOR PARA LA JUGADA!!!");
        return nullptr;
    }
    return shortPlayers[random.RandomSelect(shortWeights, numShort)];
}

// --- Events ---

void CMatchTeam::OnTeamPlayerTired(CTeamPlayer* player)
{
    // The quality is recalculated first so that listeners reading it get the new value.
    UpdateTeamQuality();
    if (TMEvents* events = GetMatchEvents())
        events->playerTired(player);
}

void CMatchTeam::OnMatchEvent(CMatchEvent* event)
{
    // The rival's substitutions come before the count, so the line counts describe the players
    // after them.
    if (!m_local)
        _DoRivalChanges();
    _CalcEffectiveFormation();
    _UpdatePowerMove(event);
}

bool CMatchTeam::CanUsePowerMove() const
{
    return m_match != nullptr && m_match->IsPowerMoveAllowed() && m_powerMoveState == ePowerMoveReady;
}

bool CMatchTeam::RequestPowerMove()
{
    if (!CanUsePowerMove())
        return false;
    // The start reports no result, so success is read from the match's current move: it must exist
    // and belong to this team.
    m_match->StartPowerMove(this);
    const CMatchPowerMove* move = m_match->GetCurrentPowerMove();
    // No move fits the ball's zone and the initiative: the meter stays for a later try.
    if (move == nullptr || move->GetTeam() != this)
        return false;
    m_powerMoveState = ePowerMoveInUse;
    m_powerMoveMeter = 0;
    return true;
}

// Moves the meter between charging, ready and in use. RequestPowerMove is what enters the in-use
// state; this method leaves it once the match has no current move.
void CMatchTeam::_UpdatePowerMove(const CMatchEvent* event)
{
    if (m_match == nullptr)
        return;
    if (m_powerMoveState == ePowerMoveInUse)
    {
        if (m_match->GetCurrentPowerMove() == nullptr)
            m_powerMoveState = ePowerMoveCharging;
        // Events earn no points while a move is in use, not even the one at which its end is
        // noticed; charging then restarts from the 0 set at the start.
        return;
    }
    if (event != nullptr && event->IsResolved())
    {
        const CMatchEvent::SResult& result = event->GetResult();
        int points = 0;
        if (event->GetAttackingTeam() == this)
            points = result.powerMoveA;
        else if (event->GetDefendingTeam() == this)
            points = result.powerMoveB;
        // The meter is capped at both ends: 110 plus 20 gives 120. The state is worked out afresh
        // each time, so 50 plus 15 makes the move ready, and losing 10 from 65 returns it to
        // charging.
        m_powerMoveMeter = std::max(0, std::min(kPowerMoveFull, m_powerMoveMeter + points));
        m_powerMoveState = m_powerMoveMeter >= kPowerMoveReady ? ePowerMoveReady : ePowerMoveCharging;
    }
    // Starts on their own: never in a watched match; the rival's with the initiative, the home
    // team's only while skipping and with the higher level.
    const CMatchDef* def = _MatchDef();
    // An automatic start waits for the full 120, although a requested one is possible from 60.
    if (def == nullptr || m_match->GetMatchType() == Match::eMatchWatched || m_powerMoveMeter < kPowerMoveFull)
        return;
    const float possession = m_match->GetPossession();
    const bool home = m_match->IsHome(this);
    // Positive possession means the home team has the initiative, negative the rival. The rival
    // needs an automatic level of 1, the home team 2.
    const bool start = home ? m_match->IsSkipping() && def->autoPowerMoveLevel >= 2 && possession > 0.0f
                            : def->autoPowerMoveLevel >= 1 && possession < 0.0f;
    // The request checks again that a move is allowed. If none starts, the meter stays full and
    // the next event tries again.
    if (start)
        RequestPowerMove();
}

// Players taken off are reached through the list of changes. The visitor can be handed a null
// player and has to test for it.
template <class F> void CMatchTeam::_ForEachMatchPlayer(F visit) const
{
    for (const auto& entry : m_lineUp)
        visit(entry.second);
    for (const auto& entry : m_bench)
        visit(entry.second);
    for (const STeamChange& change : m_changes)
        visit(change.outgoing);
}

// Adds to the map without clearing it. Entries are keyed by card data id, so of two players with
// the same id the one visited last is kept.
void CMatchTeam::GetMatchFatigueMap(std::map<int, float>& out) const
{
    _ForEachMatchPlayer([&out](const CTeamPlayer* player) {
        if (player != nullptr && player->GetCardData() != nullptr)
            out[player->GetCardData()->GetDataID()] = player->GetMatchFatigue();
    });
}

void CMatchTeam::GetMatchXPMap(std::map<int, int>& out) const
{
    _ForEachMatchPlayer([&out](const CTeamPlayer* player) {
        if (player != nullptr && player->GetCardData() != nullptr)
            out[player->GetCardData()->GetDataID()] = player->GetMatchXP();
    });
}
