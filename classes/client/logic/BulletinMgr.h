// CBulletinMgr: the club's bulletin. Short notes about what happened (a task finished, an injury
// and its healing, unread mail, offers, a hint, an achievement, the league's news, an
// association's decision) are published through m_events; the ticker, the footer and the
// bulletin popup listen. Going to the background schedules the device's local notifications,
// coming back cancels them. The city creates it last; no note is saved.
#pragma once

#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

#include <string>
#include <vector>

class CAssociationData;
class CCardData;
class CGameObjectData;
class CGameObjectDef;
class CLeagueData;
class CSystemMgr;
class CTaskData;
class CVexaNotificationsMgr;
class CVexaLatentObject;

class CBulletinMgr : public CGameObject
{
public:
    enum ENoteType
    {
        eNoteTaskFinished = 0,
        eNotePlayerInjured = 3,
        eNotePlayerHealed = 4,
        eNoteMatchWarning1 = 5,
        eNoteMatchWarning2 = 6,
        eNoteMatchWarning3 = 7,
        eNoteDayFinished = 8,
        eNoteLeagueReady = 9,
        eNoteLeagueFinished = 10,
        eNoteActiveOffers = 15,
        eNoteAchievement = 16,
        eNoteHint = 17,
        eNoteUnreadMail = 19,
        eNoteNewEvents = 20,
        eNoteAssociation = 21,
    };

    struct TNoteInfo
    {
        ENoteType type = eNoteTaskFinished;
        // The one-line form of the ticker.
        std::string shortText;
        // The form the bulletin popup lists.
        std::string text;
        // 0 never reaches the ticker; 1 and 2 do.
        int relevance = 0;
        bool read = false;
    };

    struct TEvents
    {
        TVexaEvent<TNoteInfo> eOnNotePublished;
        TVexaEvent<CBulletinMgr> eOnNotesRead;
        TVexaEvent<CBulletinMgr> eOnNotesCleared;
    };

    // A watched running task.
    struct TaskInfo
    {
        const CTaskData* task = nullptr;
    };

    // A local notification: its text and when, in server seconds.
    struct NotifInfo
    {
        std::string text;
        int time = 0;
    };

    // The device settings' three switches.
    struct TNotifSwitches
    {
        bool city = true;
        bool team = true;
        bool manage = true;
    };

    struct TInitInfo : CGameObject::TInitInfoBase
    {
    };

    // Seconds of the device clock the come-back reminders lie ahead.
    static constexpr int kComeBackDelays[3] = {432000, 1296000, 2592000};

    // The game world's city's, or null.
    static CBulletinMgr* GetInstance();
    // The notifications manager used (the system manager's when none is set); tests set one.
    static void SetNotificationsMgr(CVexaNotificationsMgr* mgr) { ms_notifs = mgr; }

    ~CBulletinMgr() override;

    bool Init(const TInitInfoBase& info) override;
    void End() override;
    // Once a game second: injuries healed, tasks finished, the league's news.
    void Tick() override;

    TNoteInfo* _PublishNote(ENoteType type, const char* text, int relevance, const char* shortText = nullptr);
    void MarkNotesAsRead();
    void ClearNotes();
    void OnAchievementObtained(const CGameObjectDef* achievement);

    void OnPlayerInjured(const CCardData* card);
    void OnInjuryHealed(const CCardData* card);
    void OnTaskStarted(const CTaskData* task);
    void OnTaskAccelerated(const CTaskData* task);
    void OnHintToShow(const CGameObjectDef* hint);
    void OnAppEnterBackground(CSystemMgr*);
    void OnAppEnterForeground(CSystemMgr*);
    void OnMailsLoadedCB(void*);
    void OnEventsLoadedCB(const CGameObjectData* events);
    // A social notification only asks for a look: the association is reloaded first.
    void OnSNAssocRejected(std::string* association);
    void OnSNAssocPromoted(std::string* association);
    void OnSNAssocDegraded(std::string* association);
    // The kinds of association decision, as the social notifications number them.
    enum EAssocDecision
    {
        eAssocPromoted = 3,
        eAssocDemoted = 4,
        eAssocRejected = 6,
    };

    void _CheckUnreadMails();
    void _CheckActiveOffers();
    void _CheckNewEvents();
    void _SearchActiveTasks();
    void _SearchInjuredPlayers();
    void _CheckActiveTasks();
    void _CheckInjuredPlayers();

    // The league checks, on the values of the league data (left: play time left today).
    void _CheckLeagueStart(int start, int now);
    void _CheckMatchIncommingWarnings(bool matchPlayed, int left);
    void _CheckLeagueDayEnd(int dayFinishTS, bool leagueFinished, int now);

    // The local notifications of a trip to the background, in the order they are scheduled.
    std::vector<NotifInfo> CollectNotifications(const TNotifSwitches& switches) const;
    // The match warnings for t seconds until the day's match window closes: text ids and the
    // seconds from now they show at.
    static std::vector<std::pair<const char*, int>> LeagueWarnings(int t);

    const std::vector<TNoteInfo*>& GetNotes() const { return m_notes; }
    const std::vector<TNoteInfo*>& GetUnreadNotes() const { return m_unreadNotes; }
    const std::vector<TaskInfo>& GetWatchedTasks() const { return m_tasks; }
    const std::vector<const CCardData*>& GetInjuredCards() const { return m_injured; }

    TEvents m_events;

private:
    static CVexaNotificationsMgr* _NotificationsMgr();
    static TNotifSwitches _ReadSwitches();
    void _CheckLeague(const CLeagueData& league);
    void _PublishTask(const CTaskData* task);
    void _QueueAssocCheck(const std::string* id, int kind);
    void _NextAssocCheck();
    void _CancelAssocWait();
    void OnAssocReloaded(CVexaLatentObject* result);
    void OnAssocRequestsLoaded(CVexaLatentObject* result);
    void _PublishAssoc(const CAssociationData& association, int kind);

    static CVexaNotificationsMgr* ms_notifs;

    std::vector<TNoteInfo*> m_notes;
    std::vector<TNoteInfo*> m_unreadNotes;
    bool m_warningArmed[3] = {false, false, false};
    int m_dayFinishTS = 0;
    bool m_dayEndArmed = false;
    bool m_leagueStartArmed = false;
    std::vector<const CCardData*> m_injured;
    std::vector<TaskInfo> m_tasks;

    // An association decision waiting for its association's reload.
    struct TAssocCheck
    {
        std::string id;
        int kind = 0;
    };
    std::vector<TAssocCheck> m_assocChecks;
    // The record being reloaded for the first check, and what it waits for.
    CAssociationData* m_assocRecord = nullptr;
    CVexaLatentObject* m_assocWait = nullptr;
    // Records whose answer came, deleted on the next tick (not inside their own answer).
    std::vector<CAssociationData*> m_doneRecords;

    TVexaEvent<const CCardData>::TLink m_injuredLink;
    TVexaEvent<const CCardData>::TLink m_healedLink;
    TVexaEvent<const CTaskData>::TLink m_taskStartedLink;
    TVexaEvent<const CTaskData>::TLink m_taskAcceleratedLink;
    TVexaEvent<const CGameObjectDef>::TLink m_hintLink;
    TVexaEvent<CSystemMgr>::TLink m_backgroundLink;
    TVexaEvent<CSystemMgr>::TLink m_foregroundLink;
    TVexaEvent<void>::TLink m_mailsLink;
    TVexaEvent<const CGameObjectData>::TLink m_eventsLink;
    TVexaEvent<std::string>::TLink m_rejectedLink;
    TVexaEvent<std::string>::TLink m_promotedLink;
    TVexaEvent<std::string>::TLink m_degradedLink;
};
