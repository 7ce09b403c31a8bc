// CAssociationMgrData: the player's association state, saved with his game ("assocID" and the
// values of his loan slots); everything else is rebuilt from the backend: every association
// record the client loaded, the player's association with its ranking row, the card loans per
// lender, the loans the player holds reserved for his next match and his loan slots. It runs the
// chains that keep the player's association in step with the backend: loading it (ranking row,
// popularity, reserved loans, and for administrators the join requests), founding one, leaving
// it, recomputing its popularity, and the loan operations.
//
// Each operation answers the shared failed result (-1) while one of its kind runs. Every 409 is
// retried on the server's copy at most CSharedEntityData::kMaxConflictRetries times.
#pragma once

#include "data/AssocBlackBoard.h"
#include "data/AssociationData.h"
#include "data/GameObjectData.h"
#include "data/TransferCardData.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"
#include "system/core/VexaLatentSet.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CAssocRankingEntityData;
class CCardData;
class CMPBlackBoardData;
class CVexaLatentObject;

class CAssociationMgrData : public CGameObjectData
{
public:
    typedef std::vector<CTransferCardData*> TTransferList;
    typedef TVexaLatentResult<const CAssociationData*> TAssocResult;

    struct TTransferSlot
    {
        CTransferCardData* transfer = nullptr; // not owned
        int value = 0;                         // the association building level unlocking it
    };

    struct TEvents
    {
        // The player's association record, or null, after SetPlayerAssoc.
        TVexaEvent<const CGameObjectData> ePlayerAssoc;
    };

    CAssociationMgrData() = default;
    ~CAssociationMgrData() override;

    // The slots from the design's "transferSlots".
    bool Init(const TInitInfo& info) override;
    void End() override;
    // Base keys, "assocID", "transferSlots" (the slots' values).
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // The mark the player's data sets when the members or prestige change, so that the
    // association's next popularity update recomputes it.
    void MarkPopularityChanged() { m_popularityChanged = true; }
    bool IsPopularityChanged() const { return m_popularityChanged; }
    void ClearPopularityChanged() { m_popularityChanged = false; }

    // --- Associations ---
    const std::string& GetAssociationID() const { return m_assocID; }
    // The player's association id changes: joinedAssociation follows (true for a new non-empty
    // id, false for none); the same id changes nothing.
    void SetPlayerAssocID(const std::string& id);
    bool HasJoinedAssociation() const { return m_joinedAssociation; }
    void ClearJoinedAssociation() { m_joinedAssociation = false; }
    CAssociationData* GetPlayerAssoc() const { return m_playerAssoc; }
    CAssocRankingEntityData* GetRankingEntity() const { return m_rankingEntity; }
    // With a record (kept by this object): the player's association; null: none.
    void SetPlayerAssoc(CAssociationData* record);
    CAssociationData* GetAssociation(const std::string& id) const;
    CAssociationData* GetAssocByName(const std::string& originalName) const;
    // Takes the record, in place of another record stored under its id.
    void AddAsociation(CAssociationData* record);

    TAssocResult* LoadPlayerAssoc();
    TAssocResult* LoadAssocData(const std::string& id, bool asPlayerAssoc);
    TAssocResult* LoadAssocDataByName(const std::string& name);
    TAssocResult* CreateAssociation(const CAssociationData::TADInitInfo& info);
    CVexaLatentResult* ExitAssociation();
    TVexaLatentResult<int>* UpdatePopularity(bool force);

    // --- Loans ---
    int GetPendingTransfers() const;
    CTransferCardData* FindTransfer(int cardDefID);
    const TTransferList* GetPlayerTransfers() const { return GetTransfers(_User()); }
    const TTransferList* GetTransfers(const std::string& ownerUserId) const;
    const TTransferList& GetReservedTransfers() const { return m_reservedTransfers; }
    const std::vector<TTransferSlot>& GetTransferSlots() const { return m_transferSlots; }
    // A reservation that answered: the record is the player's reserved loan from now on.
    void AddReservedTransfer(CTransferCardData* loan);
    CVexaLatentResult* LoadTransfers(const std::string& ownerUserId);
    CVexaLatentResult* ReserveTransfers();
    // Renews the reservation of the card's loan and saves it; -1 when none is held.
    CVexaLatentObject* StartTransfer(int cardDefID);
    // The player's hire is over: the loan takes him as hirer and the experience, and is saved (a
    // 409 writes them again on the server's copy); -1 when no reserved loan of the card is held.
    // A loan finished before, or no longer held by the player (collected by its lender since,
    // or held by another), is not written again: 409.
    CVexaLatentObject* FinishTransfer(int cardDefID, int xp);
    // Fails (-1, nothing created) for a card the player does not own.
    CVexaLatentResult* SetupTransferSlot(int slot, int cardDefID);
    CVexaLatentResult* ClearTransferSlot(int slot);
    CVexaLatentResult* ClearTransferSlots();
    // The loan's experience goes to the lent card once the freed loan is stored, as much as the
    // stored loan held: a failed save gives nothing, a second collection nothing more.
    CVexaLatentResult* CollectTransferSlot(int slot);
    // Whether the last collection that succeeded took a finished hire (a loan to count).
    bool CollectedAHire() const { return m_collectedHire; }
    int GetCurrentSlot() const { return m_currentSlot; }
    void _ClearReservedTransfers();

    TEvents m_events;

private:
    static std::string _User();
    static std::string _UserDataID();
    CMPBlackBoardData* _BlackBoard() const;
    void _InitTransferSlots();
    int _FindReservedTransfer(int cardDefID) const;
    void _ClearTransfersOf(const std::string& ownerUserId);
    void _PlaceOwnLoan(CTransferCardData* loan);
    void _LoadReservedTransfers();
    void _ResolveLoad(bool success, const CAssociationData* record, int code);
    bool _Busy(const CVexaLatentResult& result) const { return result.IsPending(); }
    // Waits for the object with the member callback; the object is remembered so that the
    // destructor leaves it.
    void _Wait(CVexaLatentObject* latent, void (CAssociationMgrData::*cb)(CVexaLatentObject*));
    void _Done(CVexaLatentObject* latent);

    // The player-association chain.
    void _StartPlayerChain(const std::string& id);
    void OnPlayerAssocLoadedCB(CVexaLatentObject* latent);
    void _CreateRankingRow(CAssociationData* record, void (CAssociationMgrData::*cb)(CVexaLatentObject*));
    void OnRankingLoadedCB(CVexaLatentObject* latent);
    void OnChainPopularityCB(CVexaLatentObject* latent);
    void OnChainReservedCB(CVexaLatentObject* latent);
    void OnChainRequestsCB(CVexaLatentObject* latent);
    void OnOtherAssocLoadedCB(CVexaLatentObject* latent);
    // Founding.
    void OnCreatedCB(CVexaLatentObject* latent);
    void OnCreatedRankingCB(CVexaLatentObject* latent);
    // Leaving.
    void _ExitStep();
    void OnExitDeletedCB(CVexaLatentObject* latent);
    void OnExitChatDeletedCB(CVexaLatentObject* latent);
    void _ExitDeleteRanking();
    void OnExitRankingDeletedCB(CVexaLatentObject* latent);
    void OnExitSavedCB(CVexaLatentObject* latent);
    void OnExitRightsCB(CVexaLatentObject* latent);
    void _ExitClearSlots();
    void OnExitSlotsCB(CVexaLatentObject* latent);
    void OnExitBlackBoardCB(CVexaLatentObject* latent);
    void _FailExit(int code);
    void _ExitRetryOrFail(int code);
    // Popularity.
    void OnProfilesCB(CVexaLatentObject* latent);
    bool ApplyPopularity(CSharedEntityData* entity);
    bool ApplyRankingPrestige(CSharedEntityData* entity);
    void OnPopularitySavedCB(CVexaLatentObject* latent);
    void OnRankingSavedCB(CVexaLatentObject* latent);
    // Loans.
    void OnTransfersLoadedCB(CVexaLatentObject* latent);
    bool ApplyFinish(CSharedEntityData* entity);
    bool ApplyCollect(CSharedEntityData* entity);
    bool ApplyChangeCard(CSharedEntityData* entity);
    void OnReservedLoadedCB(CVexaLatentObject* latent);
    void OnCandidatesCB(CVexaLatentObject* latent);
    void OnReservationCB(CVexaLatentObject* latent);
    void OnReserveBatchCB(CVexaLatentObject* latent);
    void _SetupSlot();
    void OnSlotSetupCB(CVexaLatentObject* latent);
    void OnSlotClearedCB(CVexaLatentObject* latent);
    void _ClearNextSlot();
    void OnSlotsClearedCB(CVexaLatentObject* latent);
    void OnSlotCollectedCB(CVexaLatentObject* latent);
    void _FailTransfer(int code);

    std::map<std::string, CAssociationData*> m_associations;
    std::map<std::string, CAssociationData*> m_associationsByName;
    std::map<std::string, TTransferList> m_transfers;
    TTransferList m_reservedTransfers;
    std::vector<TTransferSlot> m_transferSlots;
    std::string m_assocID;
    CAssociationData* m_playerAssoc = nullptr;
    CAssocRankingEntityData* m_rankingEntity = nullptr;
    TVexaLatentResult<int> m_popularityResult;
    TAssocResult m_loadResult;
    TAssocResult m_createResult;
    CVexaLatentResult m_transferResult;
    CVexaLatentResult m_exitResult;
    std::unique_ptr<CVexaLatentSet> m_pExitSet;
    int m_currentSlot = -1;
    int m_currentCardDefID = -1;
    bool m_wasLeader = false;
    bool m_joinedAssociation = false;
    int m_popularitySum = 0;
    bool m_popularityChanged = false;

    // Records whose loads or creations are out (owned until they answer).
    CAssociationData* m_pLoading = nullptr;
    CAssocRankingEntityData* m_pRankingLoading = nullptr;
    std::string m_loadingOwner;
    TVexaLatentResult<int>* m_pChainPopularity = nullptr;
    std::vector<CTransferCardData*> m_candidates;
    CVexaLatentObject* m_pReserveBatch = nullptr;
    CTransferCardData* m_pNewLoan = nullptr;
    int m_finishXP = 0;
    // The hire of the loan being collected, as the stored copy held it.
    CTransferCardData::THire m_collectHire;
    bool m_collectedHire = false;
    int m_reservationsOut = 0;
    int m_retries = 0;
    int m_exitRetries = 0;
    std::unique_ptr<CAssocBlackBoardWrite> m_boardWrite;
    // Latent objects waited on, each with its callback.
    std::vector<std::pair<CVexaLatentObject*, void (CAssociationMgrData::*)(CVexaLatentObject*)>> m_waits;
};
