/*
 * Keeps a team's player objects and quality figures in step with the team data behind them. Init
 * builds both at once and only then links the data's events. The handlers just set flags, and
 * Update does the work later, so several changes between two updates cost one pass. Players are
 * rebuilt before the quality is computed, because the sums read the line-up. Both maps own their
 * players and a rebuild deletes them all, so a CTeamPlayer pointer from a lookup is good only
 * until the next rebuild.
 */
#include "logic/Team.h"

#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "logic/Card.h"
#include "logic/TeamPlayer.h"
#include "system/core/VexaLogger.h"

// A null team yields a null definition and null data; the failure shows later, when Init returns
// false.
CTeam::TInitInfo::TInitInfo(CTeamData* team) : CGameObject::TInitInfoBase(team != nullptr ? team->GetDef() : nullptr, team)
{
}

CTeam::CTeam() = default;

CTeam::~CTeam()
{
    // Virtual dispatch in a destructor does not reach a derived class, so a derived team must do
    // its own clean-up before this runs.
    CTeam::End();
}

bool CTeam::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    CTeamData* data = dynamic_cast<CTeamData*>(info.data);
    if (data == nullptr)
    {
        VexaLogger("ERROR", "CTeam::Init: no team data");
        // No players, events or links exist yet, so ending the base is enough.
        CGameObject::End();
        return false;
    }
    // InstanceEvents is virtual, so a derived team can supply a larger TEvents; the unique_ptr
    // deletes it through the virtual destructor.
    m_events.reset(InstanceEvents());
    m_hasPowerups = false;
    EnableUpdate(true);
    // Each player asks this team for its formation during its own Init, so the base Init must have
    // run first. The quality below is then summed over these players.
    _CreatePlayers();
    m_hasPowerups = CalcTeamQuality(m_lineUp, m_quality);
    // Both results are fresh, so the initial build by itself makes Update fire no event.
    m_playersDirty = false;
    m_qualityDirty = false;
    m_playersLink.Link(data->GetEvents().playersChanged, this, &CTeam::OnPlayersChanged);
    m_qualityLink.Link(data->GetEvents().qualityChanged, this, &CTeam::OnQualityChanged);
    m_cardLink.Link(CGamePlayerData::ms_PlayerEvent.cardChanged, this, &CTeam::OnCardChanged);
    return true;
}

void CTeam::End()
{
    // The links go first, so that no data event reaches the team while its players are being
    // deleted.
    m_playersLink.Unlink();
    m_qualityLink.Unlink();
    m_cardLink.Unlink();
    _DestroyPlayers();
    m_events.reset();
    CGameObject::End();
}

void CTeam::OnPlayersChanged(const CTeamData*)
{
    m_playersDirty = true;
    m_qualityDirty = true;
}

void CTeam::OnQualityChanged(const CTeamData*)
{
    m_qualityDirty = true;
}

void CTeam::OnCardChanged(const CCardData*)
{
    // Goes through the virtual method, so a derived team can react to a card change in its own
    // way. The card is not compared with the line-up: a change of any card costs a recomputation.
    UpdateTeamQuality();
}

void CTeam::Update(float)
{
    // Both flags are read once, before any event fires. If a playersUpdated handler marks the
    // quality while it was clean, this pass skips it and the mark stays for the next Update; if it
    // was already marked, the sums below include the change and clear the mark.
    const bool players = m_playersDirty;
    const bool quality = m_qualityDirty;
    if (players)
    {
        UpdateTeamPlayers();
        m_playersDirty = false;
        if (m_events)
            m_events->playersUpdated(this);
    }
    if (quality)
    {
        m_hasPowerups = CalcTeamQuality(m_lineUp, m_quality);
        m_qualityDirty = false;
        if (m_events)
            m_events->qualityUpdated(this);
    }
    if ((players || quality) && m_events)
        m_events->teamUpdated(this);
}

CTeamData* CTeam::GetTeamData() const
{
    return dynamic_cast<CTeamData*>(GetData());
}

void CTeam::_DestroyPlayers()
{
    for (auto& entry : m_lineUp)
        delete entry.second;
    for (auto& entry : m_bench)
        delete entry.second;
    m_lineUp.clear();
    m_bench.clear();
}

void CTeam::_CreatePlayers()
{
    CTeamData* data = GetTeamData();
    if (data == nullptr)
        return;
    // An empty entry, or a player that fails to initialise, leaves its slot out of the map, so
    // GetTeamPlayer returns null for it.
    for (const auto& entry : data->GetLineUp())
        if (entry.second != nullptr)
            if (CTeamPlayer* player = CGameObject::CreateAndInit<CTeamPlayer>(CTeamPlayer::TInitInfo(entry.second, this, entry.first)))
                m_lineUp[entry.first] = player;
    // A bench player is given slot -1 and so has no slot type; its bench position survives only as
    // the map key.
    for (const auto& entry : data->GetBench())
        if (entry.second != nullptr)
            if (CTeamPlayer* player = CGameObject::CreateAndInit<CTeamPlayer>(CTeamPlayer::TInitInfo(entry.second, this, -1)))
                m_bench[entry.first] = player;
}

void CTeam::UpdateTeamPlayers()
{
    _DestroyPlayers();
    _CreatePlayers();
}

bool CTeam::CalcTeamQuality(const TLineUp& lineUp, CTeamDef::TQuality& quality)
{
    quality = CTeamDef::TQuality();
    CTeamDef::TPotential potential;
    CCardDef::TBonus cardBonus;
    for (const auto& entry : lineUp)
    {
        const CTeamPlayer* player = entry.second;
        if (player == nullptr)
            continue;
        const int type = player->GetSlotType();
        // Potentials are summed by the type of the slot, not of the card: an attacker in a defence
        // slot adds its penalised quality to defence. A player without a slot type adds no
        // potential but still gives its card bonus below.
        if (type >= 0 && type < 4)
            potential.values[type] += player->GetQuality(true);
        if (const CCardDef* def = player->GetCardDef())
            def->AddBonus(cardBonus);
    }
    // Without a strategy the potentials are not used, and the quality holds only what the bonuses
    // make of the reset value.
    if (const CStrategyDef* strategy = GetStrategy())
        strategy->ApplyToTeamPotential(potential, &quality);
    const CTeamData* data = GetTeamData();
    const CTeamDef::TBonus teamBonus = data != nullptr ? data->GetTeamPowerUps() : CTeamDef::TBonus();
    CTeamData::ApplyBonus(cardBonus, teamBonus, quality);
    // Only the team's bonus counts here, not the cards': an attackPct of 0.1 with the rest at zero
    // gives true, while card bonuses alone give false.
    return teamBonus.defence > 0 || teamBonus.control > 0 || teamBonus.attack > 0 || teamBonus.defencePct > 0.0f ||
           teamBonus.controlPct > 0.0f || teamBonus.attackPct > 0.0f;
}

const CFormationDef* CTeam::GetFormation() const
{
    const CTeamData* data = GetTeamData();
    return data != nullptr ? data->GetFormation() : nullptr;
}

const CStrategyDef* CTeam::GetStrategy() const
{
    const CTeamData* data = GetTeamData();
    return data != nullptr ? data->GetStrategy() : nullptr;
}

const CFormationDef* CTeam::CheckAutoFormation(const CFormationDef* formation, const CCardData* card, int slot) const
{
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    if (formation == nullptr || def == nullptr || slot < 0 || slot >= CTeamData::kNumSlots)
        return nullptr;
    return formation->CheckAutoFormation(formation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(slot)),
                                        static_cast<CCardDef::EType>(def->GetType()));
}

bool CTeam::IsCorrectlyLinedUp(const CTeamPlayer* player) const
{
    const CTeamData* data = GetTeamData();
    return player != nullptr && data != nullptr && data->IsCorrectlyLinedUp(player->GetCardData());
}

bool CTeam::IsCardLinedUp(const CCardData* card, bool withBench) const
{
    const CTeamData* data = GetTeamData();
    return data != nullptr && card != nullptr && data->IsLinedUp(card, withBench);
}

bool CTeam::IsCardLinedUp(const CCard* card, bool withBench) const
{
    return card != nullptr && IsCardLinedUp(card->GetCardData(), withBench);
}

CTeamPlayer* CTeam::GetTeamPlayer(int slot) const
{
    auto it = m_lineUp.find(slot);
    return it != m_lineUp.end() ? it->second : nullptr;
}

CTeamPlayer* CTeam::FindTeamPlayer(int cardDefId) const
{
    for (const TLineUp* list : {&m_lineUp, &m_bench})
        for (const auto& entry : *list)
            if (entry.second != nullptr && entry.second->GetCardData() != nullptr &&
                entry.second->GetCardData()->GetDefID() == cardDefId)
                return entry.second;
    return nullptr;
}

int CTeam::FindCardSlot(const CCardData* card) const
{
    if (card == nullptr)
        return -2;
    // Cards are matched by data id, not by pointer, so another object for the same card is found
    // too. Both -1 and -2 are negative, so a caller must tell bench from absent by the exact
    // value.
    const int id = card->GetDataID();
    for (const auto& entry : m_lineUp)
        if (entry.second != nullptr && entry.second->GetCardData() != nullptr &&
            entry.second->GetCardData()->GetDataID() == id)
            return entry.first;
    for (const auto& entry : m_bench)
        if (entry.second != nullptr && entry.second->GetCardData() != nullptr &&
            entry.second->GetCardData()->GetDataID() == id)
            return -1;
    return -2;
}

bool CTeam::HasInjuredPlayers() const
{
    for (const auto& entry : m_lineUp)
        if (entry.second != nullptr && entry.second->IsInjured())
            return true;
    return false;
}

bool CTeam::HasFatigatedPlayers() const
{
    for (const auto& entry : m_lineUp)
        if (entry.second != nullptr && entry.second->IsTired())
            return true;
    return false;
}

void CTeam::GetTeamSlotsByType(int type, std::vector<int>& slots) const
{
    const CFormationDef* formation = GetFormation();
    for (int slot = 0; slot < CTeamData::kNumSlots; ++slot)
    {
        // Type -1 needs no formation; any other type appends nothing without one. The vector is
        // not cleared, so earlier contents stay in front.
        if (type == -1 || (formation != nullptr &&
                           formation->GetSlotType(static_cast<CTeamDef::ETeamSlot>(slot)) == type))
            slots.push_back(slot);
    }
}
