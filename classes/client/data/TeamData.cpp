/*
 * Holds a team's line-up, bench, formation, strategy and active modifiers, and moves cards so that
 * each sits in one place only. Init builds the team from its definition or from default tactics,
 * and LoadFromSnapshot rebuilds it from a save; both clear the old state first. Cards are plain
 * pointers that are created or looked up elsewhere and not deleted here. Changes to the places are
 * announced by the team's own events. A power-up also goes out on an event shared by all teams,
 * through which the local teams of one owner copy the modifier list.
 */
#include "data/TeamData.h"

#include "content/GameContentMgr.h"
#include "data/ActiveModifiers.h"
#include "data/CardData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "logic/ChallengeMgr.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>
#include <kengine/Log.h>

#include <algorithm>

namespace
{
const char* const kInvalidCard = "Invalid card data reference on team data!";

// The key of the entry holding the card, or false.
bool FindCard(const CTeamData::TLineUp& map, const CCardData* card, int& key)
{
    for (const auto& entry : map)
    {
        // Pointers are compared, so a null card would match an emptied place. LineUpCard,
        // LineUpBenchCard and IsLinedUp therefore test for null before they search.
        if (entry.second == card)
        {
            key = entry.first;
            return true;
        }
    }
    return false;
}

// Every card of the line-up, then of the bench, that has an entry in the map.
template <typename TMap, typename TFn> void ForEachCard(const CTeamData& team, const TMap& values, TFn fn)
{
    for (const CTeamData::TLineUp* map : {&team.GetLineUp(), &team.GetBench()})
    {
        for (const auto& entry : *map)
        {
            if (entry.second == nullptr)
                continue;
            // Values are matched by card id. A card without a value is left as it is, and a value
            // whose card is not in the team is ignored.
            auto it = values.find(entry.second->GetDataID());
            if (it != values.end())
                fn(entry.second, it->second);
        }
    }
}
} // namespace

CTeamData::~CTeamData()
{
    End();
    m_powerupLink.Unlink();
}

void CTeamData::_Clear()
{
    m_name.clear();
    m_userID = 0;
    m_isLocal = m_isEvent = false;
    m_handicap = 1.0f;
    m_lineUp.clear();
    m_bench.clear();
    m_formation = nullptr;
    m_strategy = nullptr;
    m_modifiers.clear();
    // Clearing also cuts the link to the shared event, so Init and the load have to link again
    // once the team is filled.
    m_powerupLink.Unlink();
}

void CTeamData::End()
{
    // The link must go before the object does, or the shared event would call into a destroyed
    // team. The cards and modifiers stay until _Clear or destruction.
    m_powerupLink.Unlink();
    CGameObjectData::End();
}

int CTeamData::_SlotType(int slot) const
{
    // Without a formation a slot has no type, which makes IsCorrectlyLinedUp fail for a lined-up
    // card of a real type.
    return m_formation != nullptr ? m_formation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(slot))
                                  : CCardDef::eTypeNone;
}

CCardData* CTeamData::_CreateCard(int cardDefId, CGamePlayerData* player)
{
    // A transient team asks the challenge manager for its cards; a team with another owner has
    // them added to the player. Without the one it needs the result is null, and the caller leaves
    // the place empty.
    if (GetOwner() == kTransientOwner)
    {
        CChallengeMgr* challenges = CChallengeMgr::GetInstance();
        return challenges != nullptr ? challenges->GetCardDataFormDefId(cardDefId) : nullptr;
    }
    return player != nullptr ? player->AddCard(cardDefId, false) : nullptr;
}

void CTeamData::_LinkPowerups()
{
    m_powerupLink.Link(CGamePlayerData::ms_PlayerEvent.teamModifiersChanged, this, &CTeamData::OnPowerupApplied);
}

bool CTeamData::Init(const TInitInfo& info)
{
    // Runs before the base Init, so a failure there leaves a blank team and not a mixture of old
    // and new.
    _Clear();
    if (!CGameObjectData::Init(info))
        return false;
    const auto* teamInfo = dynamic_cast<const TTeamInitInfo*>(&info);
    if (teamInfo == nullptr)
        VexaLogger("ERROR", "CTeamData::Init: not a team init record");
    // A record of the wrong type is logged and then replaced by default values. The defaults live
    // at function scope because the reference below may point to them until the end.
    const TTeamInitInfo defaults;
    const TTeamInitInfo& record = teamInfo != nullptr ? *teamInfo : defaults;
    m_userID = record.userID;
    m_isLocal = record.isLocal;
    m_isEvent = record.isEvent;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (const CTeamDef* def = GetTeamDef())
    {
        m_name = def->GetName();
        // The cast gives null when the id names a definition of another kind, so a team can end up
        // without a formation.
        m_formation = dynamic_cast<const CFormationDef*>(CDataServices::FindDefinition(def->GetFormationId()));
        if (!def->GetStrategyIds().empty())
            m_strategy =
                dynamic_cast<const CStrategyDef*>(CDataServices::FindDefinition(def->GetStrategyIds().front()));
        for (const auto& player : def->GetPlayers())
        {
            // Automatic formation is off here: the definition already names the formation, and
            // placing cards one by one must not change it.
            if (CCardData* card = _CreateCard(player.second, record.playerData))
                LineUpCard(card, player.first, false);
        }
        const std::vector<int>& bench = def->GetBench();
        for (size_t i = 0; i < bench.size(); ++i)
        {
            // The position is the index in the definition, not a running count. If the second of
            // three cards cannot be created, the others still take positions 0 and 2.
            if (CCardData* card = _CreateCard(bench[i], record.playerData))
                LineUpBenchCard(card, static_cast<int>(i));
        }
        // -1 names no training level: the cards keep what they have.
        if (record.trainingFactor != -1)
            ApplyTrainingFactor(record.trainingFactor);
    }
    else if (content != nullptr)
    {
        if (!content->GetFormationDefs().empty())
            m_formation = content->GetFormationDefs().front();
        m_strategy = content->GetStrategyDefByType(CStrategyDef::eStrategyDefensive);
    }
    if (record.playerData != nullptr)
    {
        // The shared event reports only later changes, so the modifiers already running are copied
        // from the selected team first. _Clear has emptied the list, so appending them here
        // duplicates nothing.
        if (const CTeamData* current = record.playerData->GetSelectedTeam())
            SetAllActiveModifiers(current->GetActiveModifiers());
        _LinkPowerups();
    }
    return m_initialised;
}

// --- Line-up ----------------------------------------------------------------------------------

void CTeamData::LineUpCard(CCardData* card, int slot, bool autoFormation)
{
    auto current = m_lineUp.find(slot);
    // Read before the maps change, since the steps below overwrite the slot. With A in slot 3 and
    // B in slot 7, lining up A in slot 7 puts B in slot 3 and then A in slot 7.
    CCardData* displaced = current != m_lineUp.end() ? current->second : nullptr;
    int key = 0;
    if (card != nullptr && displaced != card)
    {
        // A card sits in one place only: the place it leaves takes the card it displaces.
        if (FindCard(m_bench, card, key))
            m_bench[key] = displaced;
        else if (FindCard(m_lineUp, card, key))
        {
            // A line-up slot that is vacated loses its entry, whereas a vacated bench place keeps
            // its key with a null card.
            if (displaced != nullptr)
                m_lineUp[key] = displaced;
            else
                m_lineUp.erase(key);
        }
    }
    // A null card is stored as an entry too, which is why the loops over the line-up test for
    // null.
    m_lineUp[slot] = card;
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    if (autoFormation && def != nullptr && m_formation != nullptr)
    {
        const auto cardType = static_cast<CCardDef::EType>(def->GetType());
        const CFormationDef* next =
            m_formation->CheckAutoFormation(static_cast<CCardDef::EType>(_SlotType(slot)), cardType);
        // One value covers three cases that change nothing: no other formation was found, it is
        // the current one, or it has no slot for the card's type.
        const int target = next != nullptr && next != m_formation ? next->GetLastSlotOfType(cardType) : -1;
        // A formation without a slot of the card's type is no change.
        if (target != -1)
        {
            // The move and the new formation belong together: the target slot was chosen from the
            // new formation and need not suit the card in the old one.
            MoveIntoSlot(m_lineUp, slot, target, card);
            m_formation = next;
        }
    }
    // Sent once, after the swap and any formation change, so listeners do not see a card in two
    // places.
    m_events.playersChanged(this);
}

void CTeamData::LineUpBenchCard(CCardData* card, int position)
{
    auto current = m_bench.find(position);
    CCardData* displaced = current != m_bench.end() ? current->second : nullptr;
    int key = 0;
    // Mirrors LineUpCard: moving A from slot 5 to bench place 2, held by B, puts B in slot 5. B's
    // type is not compared with the slot and the formation stays, so B may then fail
    // IsCorrectlyLinedUp.
    if (card != nullptr && displaced != card)
    {
        if (FindCard(m_lineUp, card, key))
        {
            if (displaced != nullptr)
                m_lineUp[key] = displaced;
            else
                m_lineUp.erase(key);
        }
        else if (FindCard(m_bench, card, key))
            m_bench[key] = displaced;
    }
    m_bench[position] = card;
    m_events.playersChanged(this);
}

void CTeamData::ClearTeamSlot(int slot)
{
    m_lineUp.erase(slot);
    m_events.playersChanged(this);
}

void CTeamData::ClearBenchSlot(int position)
{
    // The place stays in the map with a null card; a position that had no entry gets one.
    m_bench[position] = nullptr;
}

void CTeamData::ClearCardLineUp(const CCardData* card)
{
    int key = 0;
    if (FindCard(m_lineUp, card, key))
        m_lineUp.erase(key);
    // The bench is searched even after a hit in the line-up, so the card is gone from both
    // whatever state the maps were in.
    if (FindCard(m_bench, card, key))
        m_bench[key] = nullptr;
    m_events.playersChanged(this);
}

void CTeamData::ClearLineUp()
{
    m_lineUp.clear();
    m_bench.clear();
    m_events.playersChanged(this);
}

void CTeamData::ChangeTacticConfig(const CFormationDef* formation, const CStrategyDef* strategy)
{
    // The cards keep their slot numbers, so under the new formation some may stand in a slot of
    // another type.
    m_formation = formation;
    m_strategy = strategy;
    m_events.playersChanged(this);
}

// --- Queries ----------------------------------------------------------------------------------

CCardData* CTeamData::GetSlotCard(int slot) const
{
    // A slot without an entry and one whose entry is null look the same to the caller.
    auto it = m_lineUp.find(slot);
    return it != m_lineUp.end() ? it->second : nullptr;
}

bool CTeamData::IsLineUpOnSlot(const CCardData* card, int slot) const
{
    return card != nullptr && GetSlotCard(slot) == card;
}

bool CTeamData::IsLinedUp(const CCardData* card, bool withBench) const
{
    int key = 0;
    if (card == nullptr)
        return false;
    return FindCard(m_lineUp, card, key) || (withBench && FindCard(m_bench, card, key));
}

bool CTeamData::IsLinedUp(const CCardDef* cardDef, bool withBench) const
{
    if (cardDef == nullptr)
        return false;
    for (const TLineUp* map : {&m_lineUp, &m_bench})
    {
        if (map == &m_bench && !withBench)
            break;
        for (const auto& entry : *map)
        {
            // Definitions are compared here, not card objects, so another card of the same
            // definition counts as lined up.
            if (entry.second != nullptr && entry.second->GetDefID() == cardDef->GetID())
                return true;
        }
    }
    return false;
}

bool CTeamData::IsCorrectlyLinedUp(const CCardData* card) const
{
    int slot = 0;
    // Only a line-up slot can be wrong for a card: one that sits on the bench, or is not in the
    // team, counts as correct.
    if (card == nullptr || !FindCard(m_lineUp, card, slot))
        return true;
    const CCardDef* def = card->GetCardDef();
    return def != nullptr && def->GetType() == _SlotType(slot);
}

void CTeamData::GetEnergyState(std::map<int, float>& out) const
{
    // The levels are keyed by card id, the form RestoreEnergyState takes, so a caller can record
    // them and put them back later. Entries of other cards already in the map are kept.
    for (const TLineUp* map : {&m_lineUp, &m_bench})
    {
        for (const auto& entry : *map)
        {
            if (entry.second != nullptr)
                out[entry.second->GetDataID()] = entry.second->GetEnergyLevel();
        }
    }
}

// --- Cards as a group -------------------------------------------------------------------------

void CTeamData::ApplyTeamXP(const std::map<int, int>& xpByCard)
{
    ForEachCard(*this, xpByCard, [](CCardData* card, int xp) { card->AddXP(xp); });
}

void CTeamData::ApplyTeamFatigue(const std::map<int, float>& fatigueByCard)
{
    // Fatigue is given as a positive loss, hence the sign: a value of 0.2 is passed on as a change
    // of -0.2.
    ForEachCard(*this, fatigueByCard, [](CCardData* card, float fatigue) { card->AddEnergyLevel(-fatigue); });
}

void CTeamData::RestoreEnergyState(const std::map<int, float>& energyByCard)
{
    ForEachCard(*this, energyByCard, [](CCardData* card, float energy) { card->SetEnergyLevel(energy); });
}

void CTeamData::ApplyXPDebug(int xp)
{
    for (const TLineUp* map : {&m_lineUp, &m_bench})
    {
        for (const auto& entry : *map)
        {
            if (entry.second != nullptr)
                entry.second->AddXP(xp);
        }
    }
}

void CTeamData::ApplyTrainingFactor(int factor)
{
    for (const TLineUp* map : {&m_lineUp, &m_bench})
    {
        for (const auto& entry : *map)
        {
            if (entry.second != nullptr)
                entry.second->ApplyTrainFactor(factor);
        }
    }
    // Sent once after the whole group, so listeners do not recompute the team for every card.
    m_events.qualityChanged(this);
}

// --- Modifiers --------------------------------------------------------------------------------

void CTeamData::ApplyPowerup(const CPowerupDef* powerup)
{
    if (powerup == nullptr)
        return;
    ActiveModifiers::Apply(m_modifiers, *powerup, CDataServices::Now());
    m_events.qualityChanged(this);
    // Must come after Apply, because the receiving teams copy this team's list as it stands at
    // that moment.
    CGamePlayerData::ms_PlayerEvent.teamModifiersChanged(this);
}

void CTeamData::OnPowerupApplied(const CGameObjectData* sender)
{
    // All the player's own teams share one set of active modifiers; other players' and rival
    // teams keep theirs.
    const auto* team = dynamic_cast<const CTeamData*>(sender);
    if (team == nullptr || team == this || !m_isLocal || !team->m_isLocal || team->GetOwner() != GetOwner() ||
        team->GetDataID() == GetDataID())
        return;
    // The list is replaced and not merged, so entries known to both teams do not double. The
    // shared event is not sent again from here, which keeps the teams from answering each other
    // endlessly.
    m_modifiers = team->m_modifiers;
}

const CModifierDef::TActiveModifier* CTeamData::GetActiveModifier(const CModifierDef* modifier) const
{
    if (modifier == nullptr)
        return nullptr;
    // The time is not looked at: an entry that has run out is still returned until
    // PurgeExpiredModifiers removes it. IsModifierActive works the same way.
    for (const CModifierDef::TActiveModifier& entry : m_modifiers)
    {
        if (entry.modifierId == modifier->GetID())
            return &entry;
    }
    return nullptr;
}

bool CTeamData::IsModifierActive(int modifierId) const
{
    return std::any_of(m_modifiers.begin(), m_modifiers.end(),
                       [modifierId](const CModifierDef::TActiveModifier& m) { return m.modifierId == modifierId; });
}

bool CTeamData::HasTacticShield() const
{
    const int now = CDataServices::Now();
    // The definition pointer is tested first because an entry can outlive its definition.
    return std::any_of(m_modifiers.begin(), m_modifiers.end(),
                       [now](const CModifierDef::TActiveModifier& m)
                       { return m.modifier != nullptr && m.IsActive(now) && m.modifier->GetProperty() == 33; });
}

void CTeamData::PurgeExpiredModifiers()
{
    const int now = CDataServices::Now();
    m_modifiers.erase(std::remove_if(m_modifiers.begin(), m_modifiers.end(),
                                     [now](const CModifierDef::TActiveModifier& m) { return !m.IsActive(now); }),
                      m_modifiers.end());
}

void CTeamData::SetAllActiveModifiers(const TModifiers& modifiers)
{
    // Appends without looking for duplicates, so a caller that wants exactly this set has to start
    // from an empty list.
    m_modifiers.insert(m_modifiers.end(), modifiers.begin(), modifiers.end());
}

CTeamDef::TBonus CTeamData::GetTeamPowerUps() const
{
    CTeamDef::TBonus bonus;
    const int now = CDataServices::Now();
    for (const CModifierDef::TActiveModifier& entry : m_modifiers)
    {
        // An entry whose definition is gone adds nothing.
        if (entry.modifier == nullptr || !entry.IsActive(now))
            continue;
        const int prop = entry.modifier->GetProperty();
        // The range test relies on the order of the enum, with the all-skills property lowest and
        // attack highest. Modifiers outside it do not touch the team's lines.
        if (prop < CModifierDef::ePropAllSkills || prop > CModifierDef::ePropAttack)
            continue;
        const bool flat = entry.modifier->GetModifierType() == CModifierDef::eTypeAbsolute;
        const int value = entry.modifier->GetValue();
        // The order defence, control, attack must match the two pointer arrays below, which share
        // the index. An absolute all-skills modifier of 5 and an absolute defence modifier of 3
        // add 8 to defence and 5 each to control and attack.
        const bool lines[3] = {prop == CModifierDef::ePropAllSkills || prop == CModifierDef::ePropDefence,
                               prop == CModifierDef::ePropAllSkills || prop == CModifierDef::ePropControl,
                               prop == CModifierDef::ePropAllSkills || prop == CModifierDef::ePropAttack};
        int* flats[3] = {&bonus.defence, &bonus.control, &bonus.attack};
        float* percents[3] = {&bonus.defencePct, &bonus.controlPct, &bonus.attackPct};
        for (int i = 0; i < 3; ++i)
        {
            if (!lines[i])
                continue;
            // Percentages are summed, not compounded: 10 and 5 add 15 to the line's percentage.
            if (flat)
                *flats[i] += value;
            else
                *percents[i] += static_cast<float>(value);
        }
    }
    return bonus;
}

// --- Snapshot ---------------------------------------------------------------------------------

bool CTeamData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("name", m_name);
    handler.SaveProperty("isLocal", m_isLocal);
    handler.SaveProperty("isEvent", m_isEvent);
    handler.SaveProperty("userID", m_userID);
    // Left out at the neutral value, which is also what the load assumes for a missing key; the
    // two must stay equal.
    if (m_handicap != 1.0f)
        handler.SaveProperty("hcap", m_handicap);
    for (const auto& list : {std::make_pair("teamCards", &m_lineUp), std::make_pair("benchCards", &m_bench)})
    {
        CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(list.first, nullptr);
        for (const auto& entry : *list.second)
        {
            if (entry.second == nullptr)
                continue;
            // Each card is saved as a pair of place and card id, so card 42 in slot 3 becomes [3,
            // 42]. Empty places are not written.
            CDataSnapshot::CArrayItemHandler pair = array.SaveInnerArray(nullptr);
            pair.SaveElement(entry.first);
            pair.SaveElement(entry.second->GetDataID());
        }
    }
    if (m_formation != nullptr)
        handler.SaveProperty("formation", m_formation->GetID());
    if (m_strategy != nullptr)
        handler.SaveProperty("strategy", m_strategy->GetID());
    if (!m_modifiers.empty())
        ActiveModifiers::Save(handler.SaveInnerArray("activeModifiers", nullptr), m_modifiers);
    return true;
}

void CTeamData::_LoadCards(const CDataSnapshot::CObjectItemHandler& handler, const char* key, bool bench)
{
    const cJSON* array = cJSON_GetObjectItem(handler.GetNode(), key);
    if (!cJSON_IsArray(array))
        return;
    CGameDataMgr* mgr = CGameDataMgr::GetInstance(this);
    // Without a manager no card can be resolved, and each readable pair then leaves an empty
    // place.
    const std::string owner = mgr != nullptr ? mgr->GetLoadOwner() : GetOwner();
    TLineUp& map = bench ? m_bench : m_lineUp;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, array)
    {
        int pair[2] = {0, -1};
        // An element that does not yield two integers is skipped and takes no place.
        if (!DataReader::ReadInts(element, 2, pair))
            continue;
        CCardData* card = mgr != nullptr ? mgr->FindObjData<CCardData>(owner, pair[1]) : nullptr;
        if (card == nullptr)
        {
            // The place keeps its entry without a card; the other entries still load.
            if (bench)
                VexaLogger("ERROR", "%s", kInvalidCard);
            else
                kengine::Log("%s", kInvalidCard);
        }
        else if (IsLinedUp(card, true))
            continue; // a card sits in one place only: the first one read
        // If two pairs name the same place, the later one replaces the earlier, and a null card
        // does so too.
        map[pair[0]] = card;
    }
}

bool CTeamData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Also drops the modifiers and the event link of the earlier state, which would otherwise mix
    // with the loaded ones.
    _Clear();
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    if (handler.IsEmpty())
        return false;
    using namespace DataReader;
    m_name = ReadString(handler, "name", "");
    m_isLocal = ReadBool(handler, "isLocal", false);
    m_isEvent = ReadBool(handler, "isEvent", false);
    m_userID = ReadInt(handler, "userID", 0);
    m_handicap = ReadFloat(handler, "hcap", 1.0f);
    // The line-up is read before the bench, so a card that the save lists in both stays in the
    // line-up.
    _LoadCards(handler, "teamCards", false);
    _LoadCards(handler, "benchCards", true);
    m_formation = dynamic_cast<const CFormationDef*>(CDataServices::FindDefinition(ReadInt(handler, "formation", -1)));
    m_strategy = dynamic_cast<const CStrategyDef*>(CDataServices::FindDefinition(ReadInt(handler, "strategy", -1)));
    ActiveModifiers::Load(cJSON_GetObjectItem(handler.GetNode(), "activeModifiers"), m_modifiers);
    // Only the player's own teams share the player's power-ups.
    if (m_isLocal)
        _LinkPowerups();
    return loaded;
}
