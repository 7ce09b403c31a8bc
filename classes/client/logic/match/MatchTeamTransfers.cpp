// The cards a match team borrows for one match: which loans it accepts, how a loan takes a
// line-up place, and the experience each borrowed card earned for its lender.
#include "logic/match/MatchTeam.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
#include "data/CardData.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "logic/TeamPlayer.h"

#include <algorithm>

namespace
{
// The highest card category the player's current league allows a loan: its class plus one.
int LoanCategoryLimit()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const CLeagueDef* league = player != nullptr ? player->GetLeagueDef() : nullptr;
    return (league != nullptr ? league->GetLeagueType() : 0) + 1;
}

int LoanMultiplier()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const CPlayerDef* def = player != nullptr ? player->GetPlayerDef() : nullptr;
    if (def == nullptr)
    {
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        def = content != nullptr ? content->GetPlayerDef() : nullptr;
    }
    return def != nullptr ? def->cardsXpParams.actionLoanMultiplier : CPlayerDef::SCardsXpParams().actionLoanMultiplier;
}

bool HoldsDefinition(const CTeam::TLineUp& players, int defId)
{
    for (const auto& entry : players)
        if (entry.second != nullptr && entry.second->GetCardData() != nullptr &&
            entry.second->GetCardData()->GetDefID() == defId)
            return true;
    return false;
}
// The loan offered for the match whose card is of that definition (one loan per definition is
// offered; a renewal that met a conflict reloads the loan with a new card object).
const CTransferCardData* OfferedLoanOf(const CCardData* card)
{
    const CAssociationMgr* associations = CAssociationMgr::GetInstance();
    if (associations == nullptr || card == nullptr)
        return nullptr;
    for (const CTransferCardData* loan : associations->GetMatchTransfers())
        if (loan != nullptr && loan->GetCard() != nullptr && loan->GetCard()->GetDefID() == card->GetDefID())
            return loan;
    return nullptr;
}
} // namespace

bool CMatchTeam::IsValidTransfer(const CCardDef* def) const
{
    if (def == nullptr)
        return false;
    // No copy of the card plays already.
    if (HoldsDefinition(m_lineUp, def->GetID()) || HoldsDefinition(m_bench, def->GetID()))
        return false;
    // An event team borrows only the categories its own event lets it field.
    return def->GetCategory() <= LoanCategoryLimit() &&
           CEventData::TakesCategory(CEventMgrData::CardCategoriesOf(GetTeamData()), def->GetCategory());
}

bool CMatchTeam::LineUpTransfer(const CCardData* card, int slot)
{
    if (card == nullptr || slot < 0 || slot >= CTeamData::kNumSlots)
        return false;
    CTeamPlayer* player = CGameObject::CreateAndInit<CTeamPlayer>(
        CTeamPlayer::TInitInfo(const_cast<CCardData*>(card), this, slot));
    if (player == nullptr)
        return false;
    const auto old = m_lineUp.find(slot);
    if (old != m_lineUp.end())
    {
        delete old->second;
        m_lineUp.erase(old);
    }
    m_lineUp[slot] = player;
    _RefreshEffectiveLineUp();
    m_transfers.push_back(card);
    UpdateTeamQuality();
    if (TEvents* events = GetEvents())
        events->playersUpdated(this);
    return true;
}

void CMatchTeam::GetTransferResults(std::vector<STransferResult>& out) const
{
    std::map<int, int> xp;
    GetMatchXPMap(xp);
    const int multiplier = LoanMultiplier();
    for (const CCardData* card : m_transfers)
    {
        const auto earned = xp.find(card->GetDataID());
        STransferResult result;
        result.transfer = OfferedLoanOf(card);
        result.card = card;
        result.experience = (earned != xp.end() ? earned->second : 0) * multiplier;
        out.push_back(result);
    }
}

bool CMatchTeam::HoldsTransfer(const CCardData* card) const
{
    return card != nullptr && std::find(m_transfers.begin(), m_transfers.end(), card) != m_transfers.end();
}

void CMatchTeam::_EndTransfers()
{
    m_transfers.clear();
    if (CAssociationMgr* associations = CAssociationMgr::GetInstance())
        associations->OnMatchTeamEnded(this);
}
