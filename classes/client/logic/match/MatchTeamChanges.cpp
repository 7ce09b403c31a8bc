// Substitutions: requested, confirmed and cancelled by the player on the substitution screen,
// made by the match when it shows the substitution event, and the rival's own.
#include "logic/match/MatchTeam.h"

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
    for (const SChangeRequest& other : m_requests)
    {
        if (other.incoming == request.incoming)
            return false;
        if (other.confirmed && (other.outgoing == outgoing || other.slot == request.slot))
            return false;
    }
    m_preparedLineUp = m_effectiveLineUp;
    SChangeRequest added = request;
    added.confirmed = false;
    added.outgoing = outgoing;
    m_requests.push_back(added);
    added.incoming->SetTeamSlot(added.slot);
    if (TMEvents* events = GetMatchEvents())
        events->changeRequested(&m_requests.back());
    return true;
}

void CMatchTeam::ConfirmPlayerChange(int slot)
{
    for (SChangeRequest& request : m_requests)
    {
        if (request.confirmed || request.incoming->GetTeamSlot() != slot)
            continue;
        request.confirmed = true;
        --m_changesLeft;
        if (TMEvents* events = GetMatchEvents())
            events->changeConfirmed(&request);
        return;
    }
}

void CMatchTeam::_RemoveRequest(std::list<SChangeRequest>::iterator it)
{
    SChangeRequest removed = *it;
    m_requests.erase(it);
    removed.incoming->SetTeamSlot(-1);
    m_preparedFormation = m_formation;
    m_preparedLineUp.clear();
    if (removed.confirmed)
        ++m_changesLeft;
    if (TMEvents* events = GetMatchEvents())
        events->changeCancelled(&removed);
}

void CMatchTeam::CancelPlayerChange(int slot)
{
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it)
    {
        if (it->slot == slot)
        {
            _RemoveRequest(it);
            return;
        }
    }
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
            ++m_changesLeft;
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
    m_lineUp[request.slot] = request.incoming;
    request.incoming->SetTeamSlot(request.slot);
    _RefreshEffectiveLineUp();
    m_preparedLineUp.clear();
    UpdateTeamQuality();
    return &m_changes.back();
}

CTeamDef::TQuality CMatchTeam::CalcTeamQualityWithChanges()
{
    TLineUp lineUp = m_effectiveLineUp;
    for (const SChangeRequest& request : m_requests)
        lineUp[request.slot] = request.incoming;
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
