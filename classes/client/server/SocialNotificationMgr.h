// Social notifications: short-lived "socialNotification" entities that tell another player that
// something happened to them. The manager sends them (as server game messages addressed to the
// receiver), polls for the ones addressed to the logged user every few frames, fires one event
// per notification (once per id) and deletes every entity it read, in batches the backend takes.
// It lives while a game is started: the game service calls Startup in StartGame and Shutdown when
// the game is left or the game session closes.
#pragma once

#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

class CTerms;
class CVexaStorageMgr;

class CSocialNotificationMgr : public CGameObject
{
public:
    static const char* const kEntityType; // "socialNotification"

    enum EType
    {
        eTypeNone = 0,
        eTypeNewMail = 1,
        eTypeNewDuelReport = 2,
        eTypeAssocPromoted = 3,
        eTypeAssocDemoted = 4,
        eTypeAssocRequestAccepted = 5,
        eTypeAssocRequestRejected = 6,
        eTypeAssocExpelled = 7,
        eTypeTransferFinished = 8,
    };

    // In order: sender, receiver, type, related entity id.
    struct TNotification
    {
        std::string m_strSenderId;
        std::string m_strReceiverId;
        int m_nType = eTypeNone;
        std::string m_strRelatedEntityId;
    };

    // A notification is only a hint: any player can address one to anybody. A listener never
    // acts on its word alone. Before acting on "expelled", "promoted", "demoted", "request
    // accepted" or "transfer finished" it reloads the related entity (the event argument) and
    // checks that the entity says so (membership, rank, transfer state) for the logged user.
    struct TEvents
    {
        // Types 0 and 1 fire only when the terms bridge exists and the player is not under age.
        TVexaEvent<TNotification> eOnNotification;       // type 0 (never sent by the game)
        TVexaEvent<TNotification> eOnNewMail;            // type 1, the mail
        TVexaEvent<TNotification> eOnNewDuelReport;      // type 2, the duel report
        TVexaEvent<std::string> eOnAssocRequestAccepted; // type 5, the association
        TVexaEvent<std::string> eOnAssocRequestRejected; // type 6, the association
        TVexaEvent<std::string> eOnAssocExpelled;        // type 7, the association
        TVexaEvent<std::string> eOnAssocPromoted;        // type 3, the association
        TVexaEvent<std::string> eOnAssocDemoted;         // type 4, the association
        TVexaEvent<std::string> eOnTransferFinished;     // type 8, the transfer
    };

    // Creates the instance (replacing one that exists) and initialises it.
    static void Startup();
    // Deletes the instance, when there is one.
    static void Shutdown();
    static CSocialNotificationMgr* GetInstance() { return ms_pInstance; }

    CSocialNotificationMgr();
    ~CSocialNotificationMgr() override;

    using CGameObject::Init;
    using CGameObject::Update;

    // Poll interval and countdown from the game setting "socialNotifications_UpdateTicks".
    virtual bool Init();
    void End() override {}
    // Once per frame while the game runs: polls when the countdown reaches 0.
    virtual void Update();

    // The server client's message result (not awaited by the game's senders).
    CVexaLatentResult* SendNotification(const TNotification& notification);
    // Asks now for the notifications addressed to the logged user; the storage manager's result.
    TVexaLatentResult<std::string>* RetrieveNotifications();
    // Deletes the entities in batches of at most the server client's batch size and empties the
    // list of ids to delete.
    void DeleteNotifications(const std::vector<std::string>& ids);
    // How many told ids are remembered, so that none is told twice.
    static constexpr size_t kMaxRemembered = 1024;
    void OnNotificationsRetrievedCB(CVexaLatentObject* result);

    // The storage manager polls go through; null (the default) is the game data manager's.
    void SetStorageMgr(CVexaStorageMgr* storage) { m_pStorage = storage; }
    // The terms bridge asked for the under-age flag; null (the default) is the system manager's.
    void SetTerms(CTerms* terms) { m_pTerms = terms; }

    int GetPollInterval() const { return m_nPollInterval; }
    int GetCountdown() const { return m_nCountdown; }
    const std::vector<std::string>& GetIdsToDelete() const { return m_idsToDelete; }

    // The body text of a notification: {"type":N,"relatedEntityId":"..."}.
    static std::string BuildBody(const TNotification& notification);

    TEvents m_events;

private:
    CVexaStorageMgr* _Storage() const;
    CTerms* _Terms() const;
    // Fires the event of the notification's type (none for an unknown type).
    void _Fire(TNotification& notification, bool allowed);
    // False when the id was told already.
    bool _Remember(const std::string& id);

    static CSocialNotificationMgr* ms_pInstance;

    int m_nPollInterval = 0;
    int m_nCountdown = 0;
    std::vector<std::string> m_idsToDelete;
    std::set<std::string> m_told;
    std::deque<std::string> m_toldOrder;
    std::vector<CVexaLatentObject*> m_pendingQueries;
    CVexaStorageMgr* m_pStorage = nullptr;
    CTerms* m_pTerms = nullptr;
    bool m_bReadingReply = false;
    bool m_bDeleteAfterReply = false; // shut down by a listener while reading a reply
};
