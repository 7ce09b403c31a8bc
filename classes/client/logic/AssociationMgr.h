// The associations at run time, created by the game world over the association state. It answers
// for the player's association, any association by id or name, the join requests and the
// player's own loans from the records loaded unless a stale flag says otherwise, and then runs
// the matching command. Social notifications (promoted, demoted, expelled, a lent card used) are
// hints: they mark the cached records stale and reload them; only what the reloaded records say
// is acted on (a player expelled leaves on his side once his association no longer lists him).
// Before a match it chooses the lent cards the player may field (the match transfers) among the
// loans he holds reserved, reserving more when too few are held, and adds one "premium" loan
// offered by the game itself.
#pragma once

#include "system/core/GameObject.h"
#include "system/core/VexaLatentResult.h"

#include "system/core/VexaEvent.h"

#include <set>
#include <string>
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

    typedef TVexaLatentResult<const CAssociationData*> TAssocResult;
    typedef TVexaLatentResult<const std::vector<CTransferCardData*>*> TPlayerTransfersResult;
    // The key-value store key of the association the player had at the end of the last game.
    static constexpr const char* kLastAssocKey = "lastPlayerAssocID";

    // Links the social notifications; every cache starts stale.
    bool Init(const TInitInfoBase& info) override;
    // Writes kLastAssocKey (the player's association id, empty for none).
    void End() override;

    CAssociationMgrData* GetAssociationMgrData() const;
    // The player's association record; null while he has none or it is not loaded.
    CAssociationData* GetPlayerAssoc() const;
    CAssociationData* GetAssocData(const std::string& id) const;
    CAssociationData* GetAssocDataByName(const std::string& originalName) const;
    const std::vector<CTransferCardData*>* GetPlayerTransfers() const;
    // The player belongs to an association: his association id is known.
    bool IsInAssociation() const;

    // The player's association, reloaded when stale; a record that no longer lists the player
    // makes him leave on his side and answers null. -1 without an association id.
    TAssocResult* LoadPlayerAssocData();
    TAssocResult* FindAssocData(const std::string& id);
    TAssocResult* FindAssocDataByName(const std::string& name);
    // The join requests of the player's association; -1 for any failure.
    CVexaLatentResult* LoadAssocRequests();
    // The player's own loans; a failure answers null.
    TPlayerTransfersResult* LoadPlayerTransfers();
    bool IsAssocStale() const { return m_assocStale; }
    // A hint that the cached records are out of date: the next request reloads.
    void SetAssocStale() { m_assocStale = true; }
    bool IsTransfersStale() const { return m_transfersStale; }
    bool IsRequestsStale() const { return m_requestsStale; }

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

    void OnSNTransferHired(std::string* related);
    void OnSNAssocUpdated(std::string* related);
    void OnSNAssocExpelled(std::string* related);

private:
    // Waits for the result with the member callback; left in the destructor when still out.
    void _Wait(CVexaLatentObject* latent, void (CAssociationMgr::*cb)(CVexaLatentObject*));
    void _Forget(CVexaLatentObject* latent);
    void OnPlayerAssocCB(CVexaLatentObject* latent);
    void OnStaleExitCB(CVexaLatentObject* latent);
    void OnFindAssocCB(CVexaLatentObject* latent);
    void OnRequestsCB(CVexaLatentObject* latent);
    void OnPlayerTransfersCB(CVexaLatentObject* latent);
    void OnReservedCB(CVexaLatentObject* latent);
    void _EndMatchSearch();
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
    TPlayerTransfersResult m_playerTransfersResult;
    TAssocResult m_assocResult;
    CVexaLatentResult m_requestsResult;
    CMatchTeam* m_matchTeam = nullptr;
    bool m_transfersStale = true;
    bool m_assocStale = true;
    bool m_requestsStale = true;
    std::vector<std::pair<CVexaLatentObject*, void (CAssociationMgr::*)(CVexaLatentObject*)>> m_waits;
    TVexaEvent<std::string>::TLink m_expelledLink;
    TVexaEvent<std::string>::TLink m_promotedLink;
    TVexaEvent<std::string>::TLink m_demotedLink;
    TVexaEvent<std::string>::TLink m_hiredLink;
};
