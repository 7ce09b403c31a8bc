// CMailMgrData: the player's mailbox. It shows the inbox ("mailInbox" entities owned by the
// player) one page of 10 at a time, newest first, counts the mails and the unread ones, sends,
// marks read, deletes and records gift claims. Sends, page reads and counts go through a queue
// run one step a frame by Update (called by the game service). Start brings the inbox up to date
// after a load or a universe change: scheduled mails delivered, operator mails of the universe
// ("internalMailOCC") copied in, interrupted claims completed, the unread mails counted.
//
// Gifts are given once and never minted by a sender (ClaimableGifts): a copy of an operator mail
// gives the operator mail's gifts as loaded, once per operator mail; a player mail only the
// configured sponsor reward while the player has sponsor rewards left; any other gift list is
// shown and gives nothing.
#pragma once

#include "data/GameObjectData.h"
#include "data/MailData.h"
#include "server/QueryBuilder.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <deque>
#include <string>
#include <vector>

class CTerms;
class CVexaStorageMgr;

class CMailMgrData : public CGameObjectData
{
public:
    static constexpr const char* kEntityType = "mailInbox";
    static constexpr const char* kInternalEntityType = "internalMailOCC";
    static constexpr int kPageSize = 10;
    static constexpr int kErrNothingFound = 204;
    static constexpr int kErrNotFound = 404;

    struct TMailOperation
    {
        enum EKind
        {
            eSend = 0,
            eReadPage = 1,
            eCount = 2,
        };
        enum EStatus
        {
            eQueued = 0,
            eRunning = 1,
            eDone = 2,
        };
        int kind = eSend;
        int status = eQueued;
        bool success = false;
        int page = 0;
        int count = 0;
        CMailData* mail = nullptr;           // owned; sends only
        CVexaLatentResult* result = nullptr; // owned until resolved
    };

    struct TEvents
    {
        TVexaEvent<CMailData> mailRead;
        TVexaEvent<CMailData> mailDeleted;
        TVexaEvent<CMailData> mailClaimed;
        TVexaEvent<void> mailboxReady;
    };
    // Static, so a screen's links survive a mailbox replaced by a load.
    static TEvents ms_events;

    // The inbox query (the logged-in user's delivered, unexpired mails; no player mails for an
    // under-age user).
    struct TMailQueryBuilder
    {
        static VexaServer::TQueryBuilder BaseQuery();
    };
    // The terms bridge asked about the user's age; null goes back to the system manager's.
    static void SetTerms(const CTerms* terms) { ms_pTerms = terms; }

    CMailMgrData() = default;
    ~CMailMgrData() override { End(); }

    bool Init(const TInitInfo& info) override;
    // Fails what is still pending (-1), then deletes the page and operator mails.
    void End() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // The storage manager used; null goes back to the data manager's.
    void SetStorageMgr(CVexaStorageMgr* storage) { m_pStorage = storage; }

    // Queued operations: the result is resolved when the operation ends and deleted right after.
    TVexaLatentResult<std::string>* SendMail(const std::string& recipientUserId, const std::string& subject,
                                             const std::string& text, const CMailData::TGifts& gifts);
    TVexaLatentResult<std::string>* SendMail(const std::string& recipientUserId, const std::string& subject,
                                             const std::string& text)
    {
        return SendMail(recipientUserId, subject, text, CMailData::TGifts());
    }
    CVexaLatentResult* ReadPage(int page);
    TVexaLatentResult<int>* CountMails();
    // A page read, then the clone step of the start.
    void LoadMailsPage(int page);

    // Marks an unread page mail read (the count goes down once); other ids are ignored.
    void ReadMail(const std::string& id);
    CVexaLatentResult* DeleteMails(const std::vector<std::string>& ids);
    // Records on the server that the page mail's gifts were claimed; fails at once (-1) for a
    // mail not on the page.
    CVexaLatentResult* MailRewardClaim(const std::string& id);

    // What a claim of the mail gives: empty when it gives nothing (already given, not trusted).
    CMailData::TGifts ClaimableGifts(const CMailData& mail) const;
    // Before the save of a claim: the mail's id (and its operator mail's) as given.
    void RecordGiftsGiven(const CMailData& mail);

    CVexaLatentResult* Start();

    void Update() { UpdateOperations(); }
    void UpdateOperations();

    CMailData* GetMail(unsigned index) const { return index < m_pageMails.size() ? m_pageMails[index] : nullptr; }
    CMailData* FindMailByID(const std::string& id) const;
    std::vector<CMailData*>::iterator FindMailIteratorByID(const std::string& id);
    const CMailData* FindInternalMailByID(const std::string& id) const;
    unsigned GetNumPageMails() const { return static_cast<unsigned>(m_pageMails.size()); }
    int GetNewMails() const { return m_unreadCount; }
    int GetPendingMails() const { return m_unreadCount; }
    void ClearMailsInMemory();

    // Set when the saved state changed; the data manager saves and clears it.
    bool HasUnsavedChanges() const { return m_needsSave; }
    void SetUnsavedChanges(bool unsaved) { m_needsSave = unsaved; }

    const std::vector<std::string>& GetGiftsGranted() const { return m_giftsGranted; }
    const std::vector<std::string>& GetInternalGiftsGiven() const { return m_internalGiftsGiven; }
    const std::string& GetLastInternalMailCloned() const { return m_lastInternalMailCloned; }
    const std::vector<CMailData*>& GetInternalMails() const { return m_internalMails; }
    size_t GetNumOperations() const { return m_operations.size(); }
    CVexaLatentResult* GetStartResult() { return &m_startResult; }

private:
    CVexaStorageMgr* _Storage() const;
    // A new transient mail filled from one record, its operator mail resolved.
    CMailData* _NewMail(const cJSON* record) const;
    // The mails of a search's reply (a JSON array of records), in order.
    std::vector<CMailData*> _MailsOfReply(const std::string& reply) const;
    void _Queue(TMailOperation* op);
    void _StartOperation(TMailOperation& op);
    TMailOperation* _Running();
    void _Wait(CVexaLatentObject* latent, void (CMailMgrData::*cb)(CVexaLatentObject*));
    void _Forget(CVexaLatentObject* latent);
    bool _RemoveGranted(const std::string& id);
    void _DeleteBatch();
    void _FailStart();

    void OnSendCB(CVexaLatentObject* latent);
    void OnPageCB(CVexaLatentObject* latent);
    void OnCountCB(CVexaLatentObject* latent);
    void OnDeleteBatchCB(CVexaLatentObject* latent);
    void OnClaimSavedCB(CVexaLatentObject* latent);

    // Start chain.
    void LoadInternalMails();
    void GetDeliveryPendingMails();
    void CloneInternalMails();
    void DumpMailsToServer();
    void CheckClaimedGifts();
    void CountUnreadMails();
    void _AfterClones();
    void _NextClaimCheck();
    void OnInternalMailsCB(CVexaLatentObject* latent);
    void OnPendingMailsCB(CVexaLatentObject* latent);
    void OnPendingCommittedCB(CVexaLatentObject* latent);
    void OnStartPageCB(CVexaLatentObject* latent);
    void OnCloneCreatedCB(CVexaLatentObject* latent);
    void OnClonesCommittedCB(CVexaLatentObject* latent);
    void OnClaimCheckSavedCB(CVexaLatentObject* latent);
    void OnClaimCheckLoadedCB(CVexaLatentObject* latent);
    void OnUnreadCountCB(CVexaLatentObject* latent);

    std::vector<CMailData*> m_pageMails;     // owned
    std::vector<CMailData*> m_internalMails; // owned
    std::vector<CMailData*> m_clonesToSend;  // owned until they reach the page or are dropped
    CVexaLatentResult m_startResult;
    CVexaLatentResult m_deleteResult;
    CVexaLatentResult m_claimResult;
    CMailData* m_claimedMail = nullptr;
    bool m_readyRaised = false;
    int m_unreadCount = 0;
    int m_currentPage = 0;
    std::string m_lastInternalMailCloned;
    // Set by a clone pass; stored once its copies were created.
    std::string m_nextInternalMailCloned;
    std::vector<std::string> m_giftsGranted;
    // Operator mails whose gifts were given, so a second copy gives nothing.
    std::vector<std::string> m_internalGiftsGiven;
    std::vector<std::string> m_pendingDeletes;
    std::deque<TMailOperation*> m_operations; // owned
    bool m_needsSave = false;

    static const CTerms* ms_pTerms;
    CVexaStorageMgr* m_pStorage = nullptr;
    // Server results this mailbox waits on, to drop its delegates when it ends.
    std::vector<CVexaLatentObject*> m_waiting;
    // The running claim's mail id; the claim check of the start: its position and id.
    std::string m_claimingId;
    size_t m_claimCheck = 0;
    std::string m_claimCheckId;
};
