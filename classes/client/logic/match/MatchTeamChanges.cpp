// Substitutions: requested, confirmed and cancelled by the player on the substitution screen,
// made by the match when it shows the substitution event, and the rival's own. With the
// automatic formation a request may change the formation to fit the incoming player: prepared
// on a copy of the line-up, shown as the team's formation once confirmed, and made on the
// line-up itself at the substitution.
#include "logic/match/MatchTeam.h"

#include "content/TeamDefs.h"
#include "data/TeamData.h"
#include "logic/GameRandomizer.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"

bool CMatchTeam::RequestPlayerChange(const SChangeRequest& request)
{
    if (m_changesLeft <= 0 || request.incoming == nullptr || request.slot < 0 ||
        request.slot >= CTeamData::kNumSlots)
        return false;
    auto current = m_effectiveLineUp.find(request.slot);
    CTeamPlayer* outgoing = current != m_effectiveLineUp.end() ? current->second : nullptr;
    // The player now in the slot may be one a confirmed automatic change brings on.
    if (outgoing != nullptr && IsPendingChange(outgoing))
        return false;
    for (const SChangeRequest& other : m_requests)
    {
        if (other.incoming == request.incoming)
            return false;
        if (other.confirmed && other.slot == request.slot)
            return false;
    }
    // The preparation starts from the team with its confirmed changes.
    m_preparedLineUp = m_effectiveLineUp;
    m_preparedFormation = GetConfirmedFormation();
    SChangeRequest added = request;
    added.confirmed = false;
    added.outgoing = outgoing;
    m_requests.push_back(added);
    SChangeRequest& stored = m_requests.back();
    // Set after the preparation: his slot type is read from the prepared formation.
    stored.incoming->SetTeamSlot(stored.autoFormation ? _PrepareAutoFormation(stored) : stored.slot);
    if (TMEvents* events = GetMatchEvents())
        events->changeRequested(&stored);
    return true;
}

void CMatchTeam::ConfirmPlayerChange(int slot)
{
    for (SChangeRequest& request : m_requests)
    {
        if (request.confirmed || request.incoming->GetTeamSlot() != slot)
            continue;
        request.confirmed = true;
        if (request.autoFormation)
            _ConfirmAutoFormation();
        m_preparedLineUp.clear();
        --m_changesLeft;
        if (TMEvents* events = GetMatchEvents())
            events->changeConfirmed(&request);
        return;
    }
}

const CFormationDef* CMatchTeam::_AutoFormationFor(const CFormationDef* formation, const CTeamPlayer* incoming,
                                                   int slot, int& target) const
{
    const CFormationDef* next =
        incoming != nullptr ? CheckAutoFormation(formation, incoming->GetCardData(), slot) : nullptr;
    if (next == nullptr || next == formation)
        return nullptr;
    const int last = next->GetLastSlotOfType(static_cast<CCardDef::EType>(incoming->GetCardType()));
    target = last != -1 ? last : slot;
    return next;
}

int CMatchTeam::_PrepareAutoFormation(const SChangeRequest& request)
{
    int target = request.slot;
    const CFormationDef* next = _AutoFormationFor(m_preparedFormation, request.incoming, request.slot, target);
    if (next == nullptr)
        return request.slot;
    CTeamData::MoveIntoSlot(m_preparedLineUp, request.slot, target, request.incoming);
    m_preparedFormation = next;
    return target;
}

void CMatchTeam::_ConfirmAutoFormation()
{
    if (m_preparedLineUp.empty())
        return;
    const bool changed = m_preparedFormation != GetConfirmedFormation();
    m_effectiveLineUp = m_preparedLineUp;
    m_confirmedFormation = m_preparedFormation;
    if (changed)
        _FireFormationChanged();
}

bool CMatchTeam::_ApplyAutoFormation(const SChangeRequest& request)
{
    int target = request.slot;
    const CFormationDef* played = m_formation != nullptr ? m_formation : CTeam::GetFormation();
    const CFormationDef* next = _AutoFormationFor(played, request.incoming, request.slot, target);
    if (next == nullptr)
        return false;
    CTeamData::MoveIntoSlot(m_lineUp, request.slot, target, request.incoming);
    m_formation = next;
    if (m_requests.empty())
        m_confirmedFormation = m_preparedFormation = next;
    // Every player takes the slot type of his slot in the formation now played.
    for (const auto& entry : m_lineUp)
        if (entry.second != nullptr)
            entry.second->SetTeamSlot(entry.first);
    _FireFormationChanged();
    return true;
}

void CMatchTeam::_DropConfirmedAutoFormation()
{
    const bool changed = GetConfirmedFormation() != m_formation;
    m_effectiveLineUp = m_lineUp;
    m_confirmedFormation = m_formation;
    if (changed)
        _FireFormationChanged();
}

void CMatchTeam::_FireFormationChanged()
{
    // The event the line-up screens follow for a new formation.
    if (TEvents* events = GetEvents())
        events->teamUpdated(this);
}

void CMatchTeam::_RemoveRequest(std::list<SChangeRequest>::iterator it)
{
    SChangeRequest removed = *it;
    m_requests.erase(it);
    removed.incoming->SetTeamSlot(-1);
    if (removed.confirmed)
    {
        ++m_changesLeft;
        if (removed.autoFormation)
            _DropConfirmedAutoFormation();
    }
    m_preparedFormation = GetConfirmedFormation();
    m_preparedLineUp.clear();
    if (TMEvents* events = GetMatchEvents())
        events->changeCancelled(&removed);
}

std::list<CMatchTeam::SChangeRequest>::iterator CMatchTeam::_FindRequest(int slot)
{
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it)
        if (it->incoming->GetTeamSlot() == slot)
            return it;
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it)
        if (it->slot == slot)
            return it;
    return m_requests.end();
}

void CMatchTeam::CancelPlayerChange(int slot)
{
    const auto it = _FindRequest(slot);
    if (it != m_requests.end())
        _RemoveRequest(it);
}

void CMatchTeam::CancelUnconfirmedChanges()
{
    for (auto it = m_requests.begin(); it != m_requests.end();)
    {
        auto next = std::next(it);
        if (!it->confirmed)
            _RemoveRequest(it);
        it = next;
    }
    m_preparedFormation = m_confirmedFormation;
}

bool CMatchTeam::HasUnconfirmedChanges() const
{
    for (const SChangeRequest& request : m_requests)
        if (!request.confirmed)
            return true;
    return false;
}

bool CMatchTeam::IsPendingChange(const CTeamPlayer* player) const
{
    for (const SChangeRequest& request : m_requests)
        if (request.confirmed && (request.incoming == player || request.outgoing == player))
            return true;
    return false;
}

bool CMatchTeam::IsValidForChange(const CTeamPlayer* player) const
{
    if (player == nullptr || player->IsSentOff() || IsPendingChange(player))
        return false;
    for (const STeamChange& change : m_changes)
        if (change.outgoing == player)
            return false;
    return true;
}

const CMatchTeam::SChangeRequest* CMatchTeam::GetNextPlayerChange() const
{
    return m_requests.empty() ? nullptr : &m_requests.front();
}

const CMatchTeam::STeamChange* CMatchTeam::DoNextPlayerChange(const SMatchTime& time)
{
    if (m_requests.empty())
        return nullptr;
    const SChangeRequest request = m_requests.front();
    m_requests.pop_front();
    CTeamPlayer* outgoing = GetTeamPlayer(request.slot);
    int benchPlace = -1;
    for (const auto& entry : m_bench)
        if (entry.second == request.incoming)
            benchPlace = entry.first;
    if (!request.confirmed || outgoing == nullptr || outgoing->IsSentOff() || benchPlace == -1 ||
        request.incoming->IsSentOff())
    {
        if (request.confirmed)
        {
            ++m_changesLeft;
            if (request.autoFormation)
                _DropConfirmedAutoFormation();
        }
        request.incoming->SetTeamSlot(-1);
        return nullptr;
    }
    STeamChange change;
    change.outgoing = outgoing;
    change.incoming = request.incoming;
    change.half = time.half;
    change.minute = time.minute;
    m_changes.push_back(change);
    m_bench[benchPlace] = outgoing;
    outgoing->SetTeamSlot(-1);
    if (!request.autoFormation || !_ApplyAutoFormation(request))
    {
        m_lineUp[request.slot] = request.incoming;
        request.incoming->SetTeamSlot(request.slot);
    }
    _RefreshEffectiveLineUp();
    m_preparedLineUp.clear();
    UpdateTeamQuality();
    return &m_changes.back();
}

CTeamDef::TQuality CMatchTeam::CalcTeamQualityWithChanges()
{
    // The prepared line-up holds the players an automatic change in preparation moves.
    TLineUp lineUp = HasUnconfirmedChanges() && !m_preparedLineUp.empty() ? m_preparedLineUp : m_effectiveLineUp;
    for (const SChangeRequest& request : m_requests)
        lineUp[request.incoming->GetTeamSlot()] = request.incoming;
    CTeamDef::TQuality quality;
    CalcTeamQuality(lineUp, quality);
    return quality;
}

CTeamPlayer* CMatchTeam::_SelectBenchPlayerForSlot(int slot)
{
    CTeamPlayer* best = nullptr;
    int bestQuality = 0;
    for (const auto& entry : m_bench)
    {
        CTeamPlayer* player = entry.second;
        if (player == nullptr || player->IsInjured() || !IsValidForChange(player))
            continue;
        bool requested = false;
        for (const SChangeRequest& request : m_requests)
            requested = requested || request.incoming == player;
        if (requested)
            continue;
        const int quality = player->CalcQualityForSlot(slot);
        if (quality > bestQuality)
        {
            bestQuality = quality;
            best = player;
        }
    }
    return best;
}

void CMatchTeam::_DoRivalChanges()
{
    const int room = kMaxChanges - static_cast<int>(m_changes.size()) - static_cast<int>(m_requests.size());
    if (room <= 0 || m_bench.empty() || m_match == nullptr)
        return;
    CGameRandomizer& random = m_match->GetRandomizer();
    const bool b = random.RandomBool(10);
    const bool secondHalf = m_match->GetMatchTime().half == 2;
    for (const auto& entry : m_effectiveLineUp)
    {
        CTeamPlayer* player = entry.second;
        if (player == nullptr || player->IsSentOff())
            continue;
        const bool candidate = player->IsInjured() ||
                               (player->GetSanctionLevel() == 1 && secondHalf && b && random.RandomBool(10));
        if (!candidate || IsPendingChange(player))
            continue;
        if (CTeamPlayer* incoming = _SelectBenchPlayerForSlot(entry.first))
        {
            SChangeRequest request;
            request.slot = entry.first;
            request.incoming = incoming;
            if (RequestPlayerChange(request))
                ConfirmPlayerChange(entry.first);
            return;
        }
    }
}
