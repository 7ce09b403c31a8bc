// The associations at run time, created by the game world over the association state. The
// player's association, its members and the social-notification links come with the
// associations' own logic; until then the player belongs to none. Before a match it chooses the
// lent cards the player may field (the match transfers) among the loans he holds reserved, and
// adds one "premium" loan offered by the game itself.
#pragma once

#include "system/core/GameObject.h"
#include "system/core/VexaLatentResult.h"

#include <set>
#include <vector>

class CAssociationMgrData;
class CCard;
class CAssociationData;
class CMatchTeam;
class CTransferCardData;

class CAssociationMgr : public CGameObject
{
public:
    typedef std::vector<const CTransferCardData*> TTransferList;
    // The premium loan's club look.
    static constexpr const char* kPremiumTeamName = "Kestrova";
    static constexpr int kPremiumShieldItem = 17112;
    static constexpr int kPremiumShirtItem = 17113;
    // What the premium card's quality bar adds to the player it is modelled on.
    static constexpr int kPremiumQualityBonus = 30;

    CAssociationMgr() = default;
    ~CAssociationMgr() override;

    // The game world's manager, or null.
    static CAssociationMgr* GetInstance();

    void End() override;

    CAssociationMgrData* GetAssociationMgrData() const;
    // The player's association; null while the player has none (always, in this build).
    CAssociationData* GetPlayerAssoc() const { return nullptr; }
    // The player belongs to an association: his association id is known (the association's own
    // record is not loaded in this build).
    bool IsInAssociation() const;

    // The loans offered for the coming match, for the local team of the match being prepared
    // (the match manager's current match). The shared failed result (-1) while a search runs.
    TVexaLatentResult<const TTransferList*>* FindMatchTransfers();
    // The same for the given match team.
    TVexaLatentResult<const TTransferList*>* FindMatchTransfers(CMatchTeam* team);
    // What the last search offered, premium loan included; valid until the next search.
    const TTransferList& GetMatchTransfers() const { return m_offeredTransfers; }
    // The match team the last search chose for, or null.
    CMatchTeam* GetMatchTransfersTeam() const { return m_matchTeam; }
    const std::vector<CTransferCardData*>& GetPremiumTransfers() const { return m_premiumTransfers; }
    // A new card object showing a loan's card, owned by the caller; null for a loan without a
    // card or whose card cannot be read.
    static CCard* NewLoanCard(const CTransferCardData* loan);
    // A match team going away: the manager no longer offers loans for it.
    void OnMatchTeamEnded(const CMatchTeam* team);

private:
    // Up to "matchTransfers" of the reserved loans, drawn at random; true when every place was
    // filled.
    bool _SelectMatchTransfers();
    void _AddPremiumTransfers();
    // Deletes the premium loans with their cards, except those the team has lined up.
    void _ClearPremiumTransfers(const CMatchTeam* keepFor);

    TTransferList m_offeredTransfers;
    std::set<int> m_matchCardDefIDs;
    std::vector<CTransferCardData*> m_premiumTransfers;
    TVexaLatentResult<const TTransferList*> m_transfersResult;
    CMatchTeam* m_matchTeam = nullptr;
};
