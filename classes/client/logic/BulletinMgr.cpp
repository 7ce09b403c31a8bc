/*
 * Tells the player what happened, as notes inside the game and as local notifications while the
 * app is in the background. Notes come from linked events and from Tick, which polls the watched
 * tasks, the injured cards and the league; all go through _PublishNote into the lists the manager
 * owns. Going to the background schedules what CollectNotifications predicts from the same watch
 * lists, and coming back removes it. Association decisions are queued and checked one at a time
 * against a freshly loaded record before a note appears. Init starts with End, so a repeated Init
 * begins from empty lists.
 */
#include "logic/BulletinMgr.h"

#include "content/GuideDefs.h"
#include "content/TaskDefs.h"
#include "data/AssociationData.h"
#include "data/AssociationRequestData.h"
#include "data/CardData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "data/EventMgrData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "data/TaskData.h"
#include "data/TaskMgrData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/HintsMgr.h"
#include "logic/LeagueMgr.h"
#include "logic/OffersMgr.h"
#include "server/SocialNotificationMgr.h"
#include "server/VexaServer.h"
#include "system/GlobalConfig.h"
#include "system/SystemMgr.h"
#include "system/VexaNotificationsMgr.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <map>

// While this is null, _NotificationsMgr uses the system's manager; a non-null value takes
// precedence.
CVexaNotificationsMgr* CBulletinMgr::ms_notifs = nullptr;
// Before C++17 a static constexpr array that is used by address, as the loop in
// CollectNotifications does, needs this definition outside the class to link.
constexpr int CBulletinMgr::kComeBackDelays[3];

namespace
{
// A local notification needs this much time left.
const int kMinNotifSeconds = 60;

// The play time of a league day, from the configuration the league's own times read.
int PlayTime()
{
    // Without a configuration a play time of 1800 seconds is assumed.
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? config->GetGameSettings().m_league_playTime : 1800;
}

CLeagueData* PlayerLeague()
{
    CChampionshipMgr* championships = CChampionshipMgr::GetInstance();
    return championships != nullptr ? championships->GetLeagueMgr().GetLeagueData() : nullptr;
}

std::string MainDataId()
{
    // An empty ID stands for no game data.
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainDataID() : std::string();
}

const CMailMgrData* Mailbox()
{
    // Each link of the chain may be absent, and the callers treat a null mailbox as having nothing
    // to report.
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    return main != nullptr ? main->GetMailMgr() : nullptr;
}

int64_t ServerNow()
{
    return CDataServices::Now();
}

// Server seconds to the device clock (the same without a server client).
int64_t DeviceTime(int64_t serverTime)
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    return server != nullptr ? server->ConvertGameTimeToLocalTime(serverTime) : serverTime;
}

int64_t DeviceNow()
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    // Falls back to the server time just as DeviceTime does, so that the offsets and the converted
    // times stay on one clock.
    return server != nullptr ? server->GetCurrentSystemTime() : ServerNow();
}

// Whether the player still owns the card (a card sold or fused since it got injured is gone).
bool StillOwned(const CCardData* card)
{
    const CGamePlayerData* player = CityServices::Player();
    if (player == nullptr)
        return false;
    // Compares addresses and does not read the card, so the question may be asked about a pointer
    // whose card is already gone. Without a player nothing counts as owned.
    for (const auto& owned : player->GetCards())
        if (owned.second == card)
            return true;
    return false;
}

int ClampToInt(int64_t value)
{
    // Notification times are stored as int: 3000000000 becomes 2147483647 instead of wrapping to a
    // negative time.
    return static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, value)));
}
} // namespace

CBulletinMgr::~CBulletinMgr()
{
    End();
}

CVexaNotificationsMgr* CBulletinMgr::_NotificationsMgr()
{
    if (ms_notifs != nullptr)
        return ms_notifs;
    const CSystemMgr* system = CSystemMgr::GetInstance();
    return system != nullptr ? system->GetNotificationsMgr() : nullptr;
}

CBulletinMgr::TNotifSwitches CBulletinMgr::_ReadSwitches()
{
    // Without a configuration the switches keep the defaults of their own type.
    TNotifSwitches switches;
    CSystemMgr* system = CSystemMgr::GetInstance();
    CGlobalConfig* config = system != nullptr ? system->GetGlobalConfig() : nullptr;
    if (config != nullptr)
    {
        const CGlobalConfig::SDeviceSettings& device = config->GetDeviceSettings();
        switches.city = device.m_notifsCity;
        switches.team = device.m_notifsTeam;
        switches.manage = device.m_notifsManage;
    }
    return switches;
}

bool CBulletinMgr::Init(const TInitInfoBase& info)
{
    // Frees the notes and drops the watch lists and links of an earlier Init, which would
    // otherwise be doubled.
    End();
    if (!CGameObject::Init(info))
        return false;
    m_injuredLink.Link(CGamePlayerData::ms_PlayerEvent.cardInjured, this, &CBulletinMgr::OnPlayerInjured);
    m_healedLink.Link(CGamePlayerData::ms_PlayerEvent.cardHealed, this, &CBulletinMgr::OnInjuryHealed);
    m_taskStartedLink.Link(CCityData::ms_events.eOnTaskStarted, this, &CBulletinMgr::OnTaskStarted);
    m_taskAcceleratedLink.Link(CCityData::ms_events.eOnTaskAccelerated, this, &CBulletinMgr::OnTaskAccelerated);
    // The managers fetched by GetInstance are linked if they exist at this moment; one created
    // later is not picked up until the next Init.
    if (CHintsMgr* hints = CHintsMgr::GetInstance())
        m_hintLink.Link(hints->hintShown, this, &CBulletinMgr::OnHintToShow);
    if (CSystemMgr* system = CSystemMgr::GetInstance())
    {
        m_backgroundLink.Link(system->m_events.eOnBackground, this, &CBulletinMgr::OnAppEnterBackground);
        m_foregroundLink.Link(system->m_events.eOnForeground, this, &CBulletinMgr::OnAppEnterForeground);
    }
    m_mailsLink.Link(CMailMgrData::ms_events.mailboxReady, this, &CBulletinMgr::OnMailsLoadedCB);
    if (CEventMgrData* events = CEventMgrData::GetInstance())
        m_eventsLink.Link(events->GetEventsOf().listsChanged, this, &CBulletinMgr::OnEventsLoadedCB);
    if (CSocialNotificationMgr* social = CSocialNotificationMgr::GetInstance())
    {
        CSocialNotificationMgr::TEvents& events = social->m_events;
        m_rejectedLink.Link(events.eOnAssocRequestRejected, this, &CBulletinMgr::OnSNAssocRejected);
        m_promotedLink.Link(events.eOnAssocPromoted, this, &CBulletinMgr::OnSNAssocPromoted);
        m_degradedLink.Link(events.eOnAssocDemoted, this, &CBulletinMgr::OnSNAssocDegraded);
    }
    // The events report changes from now on, so tasks already running and cards already injured
    // have to be collected once by hand.
    _SearchActiveTasks();
    _SearchInjuredPlayers();
    _CheckUnreadMails();
    _CheckActiveOffers();
    // Notifications left from an earlier stay in the background are out of date once the game runs
    // again.
    if (CVexaNotificationsMgr* notifs = _NotificationsMgr())
        notifs->RemoveAllNotifications();
    // Everything starts unarmed, so a moment that passed before the game was opened gives no note.
    // Tick arms a warning when it sees its moment still ahead.
    for (bool& armed : m_warningArmed)
        armed = false;
    m_dayEndArmed = false;
    m_leagueStartArmed = false;
    EnableTick(true);
    return true;
}

void CBulletinMgr::End()
{
    // m_notes owns the notes; m_unreadNotes holds some of the same pointers, so it is cleared
    // without a delete. No event is raised here, unlike in ClearNotes.
    for (TNoteInfo* note : m_notes)
        delete note;
    m_notes.clear();
    m_unreadNotes.clear();
    m_tasks.clear();
    m_injured.clear();
    m_assocChecks.clear();
    // Takes this object off the running load before the record that belongs to it is deleted.
    _CancelAssocWait();
    for (TVexaEvent<const CCardData>::TLink* link : {&m_injuredLink, &m_healedLink})
        link->Unlink();
    m_taskStartedLink.Unlink();
    m_taskAcceleratedLink.Unlink();
    m_hintLink.Unlink();
    m_backgroundLink.Unlink();
    m_foregroundLink.Unlink();
    m_mailsLink.Unlink();
    m_eventsLink.Unlink();
    m_rejectedLink.Unlink();
    m_promotedLink.Unlink();
    m_degradedLink.Unlink();
    CGameObject::End();
}

// ---------------------------------------------------------------- notes

CBulletinMgr::TNoteInfo* CBulletinMgr::_PublishNote(ENoteType type, const char* text, int relevance,
                                                      const char* shortText)
{
    TNoteInfo* note = new TNoteInfo();
    note->type = type;
    note->text = text != nullptr ? text : "";
    // A caller without a short version gets the full text in both places.
    note->shortText = shortText != nullptr ? shortText : note->text;
    note->relevance = relevance;
    note->read = false;
    m_notes.push_back(note);
    // The note is in both lists before the event is raised, so a listener finds the lists up to
    // date.
    m_unreadNotes.push_back(note);
    VexaLogger("INFO", "CBulletinMgr: note %d published", static_cast<int>(type));
    m_events.eOnNotePublished(note);
    return note;
}

void CBulletinMgr::MarkNotesAsRead()
{
    // The notes stay in m_notes; just their flag and the unread list change.
    for (TNoteInfo* note : m_unreadNotes)
        note->read = true;
    m_unreadNotes.clear();
    m_events.eOnNotesRead(this);
}

void CBulletinMgr::ClearNotes()
{
    // The event comes after the delete, so its listeners receive the manager and find empty lists.
    for (TNoteInfo* note : m_notes)
        delete note;
    m_notes.clear();
    m_unreadNotes.clear();
    m_events.eOnNotesCleared(this);
}

void CBulletinMgr::OnAchievementObtained(const CGameObjectDef* achievement)
{
    const auto* def = dynamic_cast<const CAchievementDef*>(achievement);
    if (def == nullptr)
        return;
    // Type 0 gets one heading and every other type the second, followed by the achievement's own
    // name.
    const std::string text = CityServices::Localize(def->GetType() == 0 ? "##IDS_BULLETIN_TROFEO##" : "##IDS_BULLETIN_LOGRO##") +
                             " " + CityServices::Localize(def->GetName());
    _PublishNote(eNoteAchievement, text.c_str(), 0);
}

void CBulletinMgr::_PublishTask(const CTaskData* task)
{
    const std::string done = task->GetCompletedDesc();
    const std::string rewards = task->GetLastRewardsDesc();
    // The line break is added only when there are rewards, so a task without them does not end in
    // an empty line. The short text leaves the rewards out.
    const std::string text = rewards.empty() ? done : done + "\n" + rewards;
    _PublishNote(eNoteTaskFinished, text.c_str(), 1, done.c_str());
}

// ---------------------------------------------------------------- handlers

void CBulletinMgr::OnPlayerInjured(const CCardData* card)
{
    if (card == nullptr)
        return;
    const std::string text = CityServices::Localize("##IDS_NOTIF_PLAYER_HURT_ON##", card->GetFullName());
    _PublishNote(eNotePlayerInjured, text.c_str(), 1);
    // A card injured again while still watched gets another note but no second entry, so its
    // healing is not reported twice by the poll.
    if (std::find(m_injured.begin(), m_injured.end(), card) == m_injured.end())
        m_injured.push_back(card);
}

void CBulletinMgr::OnInjuryHealed(const CCardData* card)
{
    if (card == nullptr)
        return;
    const std::string text = CityServices::Localize("##IDS_NOTIF_PLAYER_HURT_OFF##", card->GetFullName());
    _PublishNote(eNotePlayerHealed, text.c_str(), 0);
    // Leaving the watch list here keeps _CheckInjuredPlayers from publishing a second note for the
    // same healing.
    m_injured.erase(std::remove(m_injured.begin(), m_injured.end(), card), m_injured.end());
}

void CBulletinMgr::OnTaskStarted(const CTaskData* task)
{
    // From here on _CheckActiveTasks polls the task on each tick until it ends.
    if (task != nullptr)
        m_tasks.push_back(TaskInfo{task});
}

void CBulletinMgr::OnTaskAccelerated(const CTaskData* task)
{
    if (task == nullptr)
        return;
    auto found = std::find_if(m_tasks.begin(), m_tasks.end(), [task](const TaskInfo& info) { return info.task == task; });
    // The task manager may have finished it already (back to idle) before this handler runs.
    const bool finished = found != m_tasks.end() && !task->IsRunning();
    // An acceleration that merely shortens the task ends here: at ratio 0.4 and still running, it
    // stays watched. At ratio 0 but watched and no longer running, it was already reset after
    // finishing and is published.
    if (task->GetProgressRatio() < 1.0f && !finished)
        return;
    // Removed before publishing, so neither the next tick nor a listener meets a task that is
    // already reported. A task that was not watched is published all the same.
    if (found != m_tasks.end())
        m_tasks.erase(found);
    _PublishTask(task);
}

void CBulletinMgr::OnHintToShow(const CGameObjectDef* hint)
{
    const auto* def = dynamic_cast<const CHintDef*>(hint);
    // Hints of another HType do not become notes.
    if (def == nullptr || def->GetHType() != 0)
        return;
    const std::string text = CityServices::Localize(def->GetText());
    const std::string title = CityServices::Localize(def->GetTitle());
    _PublishNote(eNoteHint, text.c_str(), 1, title.c_str());
}

void CBulletinMgr::OnAppEnterBackground(CSystemMgr*)
{
    CVexaNotificationsMgr* notifs = _NotificationsMgr();
    if (notifs == nullptr)
        return;
    // The switches are read at this moment, so a change made during the session counts. Nothing is
    // removed first: Init and the return to the foreground have emptied the schedule.
    for (const NotifInfo& notif : CollectNotifications(_ReadSwitches()))
        notifs->ScheduleNotification(notif.text, notif.time);
}

void CBulletinMgr::OnAppEnterForeground(CSystemMgr*)
{
    // With the game visible again its notes take over, and the predictions may no longer hold
    // after the player acts.
    if (CVexaNotificationsMgr* notifs = _NotificationsMgr())
        notifs->RemoveAllNotifications();
    _CheckUnreadMails();
}

void CBulletinMgr::OnMailsLoadedCB(void*)
{
    _CheckUnreadMails();
}

void CBulletinMgr::OnEventsLoadedCB(const CGameObjectData*)
{
    _CheckNewEvents();
}

// ---------------------------------------------------------------- checks

void CBulletinMgr::_CheckUnreadMails()
{
    const CMailMgrData* mailbox = Mailbox();
    // Nothing remembers an earlier note, so each call publishes a new one while there is new mail.
    // The callers are Init, the mailbox event and the return to the foreground.
    if (mailbox != nullptr && mailbox->GetNewMails() != 0)
        _PublishNote(eNoteUnreadMail, CityServices::Localize("##IDS_NOTIF_MAILIN##").c_str(), 2);
}

void CBulletinMgr::_CheckActiveOffers()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const COffersMgr* offers = data != nullptr ? data->GetOffersMgr() : nullptr;
    if (offers != nullptr && offers->GetNumOffers() >= 1)
        _PublishNote(eNoteActiveOffers, CityServices::Localize("##IDS_NOTIF_ACTIVE_OFFERS##").c_str(), 1);
}

void CBulletinMgr::_CheckNewEvents()
{
    // Called from the event lists' change signal and not from Init, so its note waits until the
    // lists report a change.
    const CEventMgrData* events = CEventMgrData::GetInstance();
    if (events != nullptr && events->ThereAreNewEvents(false))
        _PublishNote(eNoteNewEvents, CityServices::Localize("##IDS_NOTIF_NEW_EVENT##").c_str(), 1);
}

void CBulletinMgr::_SearchActiveTasks()
{
    const CTaskMgrData* tasks = CityServices::TaskMgrData();
    if (tasks == nullptr)
        return;
    // Tasks are grouped by area, and idle ones are left out because OnTaskStarted adds them when
    // they begin.
    for (const auto& area : tasks->GetAreas())
        for (const CTaskData* task : area.second.tasks)
            if (task != nullptr && task->IsRunning())
                m_tasks.push_back(TaskInfo{task});
}

void CBulletinMgr::_SearchInjuredPlayers()
{
    const CGamePlayerData* player = CityServices::Player();
    if (player == nullptr)
        return;
    // The map's values may be null, so each card is tested before it is read.
    for (const auto& card : player->GetCards())
        if (card.second != nullptr && card.second->IsInjured())
            m_injured.push_back(card.second);
}

void CBulletinMgr::_CheckActiveTasks()
{
    // Publishing may start another task (a listener): walk a copy.
    const std::vector<TaskInfo> watched = m_tasks;
    for (const TaskInfo& info : watched)
    {
        // A positive value means the task is still under way; zero or less is taken as finished.
        // The actual finish time for the notifications is read through GetFinishTimestamp instead.
        if (info.task->GetFinishTS() > 0)
            continue;
        _PublishTask(info.task);
        // Looked up again after publishing, because a listener may have added or removed entries
        // and any earlier iterator could be invalid.
        auto found = std::find_if(m_tasks.begin(), m_tasks.end(),
                                  [&info](const TaskInfo& other) { return other.task == info.task; });
        if (found != m_tasks.end())
            m_tasks.erase(found);
    }
}

void CBulletinMgr::_CheckInjuredPlayers()
{
    // The loop erases from m_injured, so it walks a copy.
    const std::vector<const CCardData*> injured = m_injured;
    for (const CCardData* card : injured)
    {
        // This test has to come before the card is read, since a card that left the collection may
        // no longer exist. Such a card drops out without a note.
        if (!StillOwned(card))
        {
            m_injured.erase(std::remove(m_injured.begin(), m_injured.end(), card), m_injured.end());
            continue;
        }
        // Catches a healing that no event announced, for instance one that came about by time;
        // OnInjuryHealed removes the cards it has reported itself.
        if (card->IsInjured())
            continue;
        const std::string text = CityServices::Localize("##IDS_NOTIF_PLAYER_HURT_OFF##", card->GetFullName());
        _PublishNote(eNotePlayerHealed, text.c_str(), 2);
        m_injured.erase(std::remove(m_injured.begin(), m_injured.end(), card), m_injured.end());
    }
}

void CBulletinMgr::Tick()
{
    // The association callbacks park their records here instead of deleting them while a result is
    // still being delivered. An entry can be null after a failed load, and deleting null does
    // nothing.
    for (CAssociationData* record : m_doneRecords)
        delete record;
    m_doneRecords.clear();
    if (!m_injured.empty())
        _CheckInjuredPlayers();
    if (!m_tasks.empty())
        _CheckActiveTasks();
    CChampionshipMgr* championships = CChampionshipMgr::GetInstance();
    if (championships == nullptr)
        return;
    CLeague* league = championships->GetLeagueMgr().GetLeague();
    // Until the league is initialised and its data is ready, its times are not used to arm or fire
    // anything.
    const CLeagueData* data = league != nullptr && league->IsInitialised() ? league->GetLeagueData() : nullptr;
    if (data != nullptr && data->IsReady())
        _CheckLeague(*data);
}

void CBulletinMgr::_CheckLeague(const CLeagueData& league)
{
    // One reading of the clock serves both the start and the day-end check, so they cannot
    // disagree within a tick.
    const int now = CDataServices::Now();
    _CheckLeagueStart(league.GetStart(), now);
    _CheckMatchIncommingWarnings(league.IsLocalDayMatchPlayed(), league.GetCurDayPlayTimeLeft());
    _CheckLeagueDayEnd(league.GetCurDayFinishTS(), league.HasFinishedLeague(), now);
}

void CBulletinMgr::_CheckLeagueStart(int start, int now)
{
    // With a start of 1000, a tick at 990 arms the note, one at 1000 does nothing and one at 1001
    // publishes it and disarms. A game opened after the start was not armed and stays silent.
    if (now < start)
        m_leagueStartArmed = true;
    else if (m_leagueStartArmed && now > start)
    {
        m_leagueStartArmed = false;
        _PublishNote(eNoteLeagueReady, CityServices::Localize("##IDS_NOTIF_LEAGUE_READY##").c_str(), 2);
    }
}

void CBulletinMgr::_CheckMatchIncommingWarnings(bool matchPlayed, int left)
{
    // A match played today has no window left to warn of.
    if (matchPlayed)
    {
        m_warningArmed[0] = m_warningArmed[1] = m_warningArmed[2] = false;
        return;
    }
    // Arms the warnings whose threshold is still ahead. First seen at 1500 seconds left, the first
    // warning is skipped and the other two come at 600 and 300; first seen at 250, none comes.
    // Flags armed earlier are kept, which lets them fire below.
    if (left > 1800)
        m_warningArmed[0] = m_warningArmed[1] = m_warningArmed[2] = true;
    else if (left > 600)
        m_warningArmed[1] = m_warningArmed[2] = true;
    else if (left > 300)
        m_warningArmed[2] = true;
    static const int kThresholds[3] = {1800, 600, 300};
    static const char* const kTexts[3] = {"##IDS_NOTIF_LEAGUE_MATCH_WARNING1##", "##IDS_NOTIF_LEAGUE_MATCH_WARNING2##",
                                          "##IDS_NOTIF_LEAGUE_MATCH_WARNING3##"};
    for (int i = 0; i < 3; ++i)
    {
        // If the time jumps from 2000 to 250 seconds with all three armed, all three are published
        // in this one pass.
        if (!m_warningArmed[i] || left > kThresholds[i])
            continue;
        m_warningArmed[i] = false;
        // Relies on the three warning types having consecutive values in the enum, in the order of
        // the texts.
        _PublishNote(static_cast<ENoteType>(eNoteMatchWarning1 + i), CityServices::Localize(kTexts[i]).c_str(), 2);
    }
}

void CBulletinMgr::_CheckLeagueDayEnd(int dayFinishTS, bool leagueFinished, int now)
{
    if (!m_dayEndArmed)
    {
        if (now < dayFinishTS)
        {
            // The end of the day is remembered, because the league may already report the next
            // day's end when this one passes. With 5000 stored, the note comes at 5001 even if
            // dayFinishTS has moved on to 8600; a later tick then arms for 8600.
            m_dayFinishTS = dayFinishTS;
            m_dayEndArmed = true;
        }
        return;
    }
    if (now <= m_dayFinishTS)
        return;
    m_dayEndArmed = false;
    // On the last day the league's note replaces the day's, so the player gets one and not both.
    if (leagueFinished)
    {
        const std::string text = CityServices::Localize("##IDS_NOTIF_LEAGUE_FINISHED##") + "\n" +
                                 CityServices::Localize("##IDS_NOTIF_LEAGUE_FINISHED_POS##");
        _PublishNote(eNoteLeagueFinished, text.c_str(), 2, CityServices::Localize("##IDS_NOTIF_LEAGUE_FINISHED##").c_str());
    }
    else
    {
        const std::string text = CityServices::Localize("##IDS_NOTIF_DAY_FINISHED##") + "\n" +
                                 CityServices::Localize("##IDS_NOTIF_DAY_FINISHED_POS##");
        _PublishNote(eNoteDayFinished, text.c_str(), 2, CityServices::Localize("##IDS_NOTIF_DAY_FINISHED##").c_str());
    }
}

// ---------------------------------------------------------------- local notifications

std::vector<std::pair<const char*, int>> CBulletinMgr::LeagueWarnings(int t)
{
    // Takes the seconds until the match window closes and returns offsets from now, not clock
    // times. Each limit is its warning's threshold plus 61, so an offset is at least 61 seconds.
    // For t = 700 the first warning is left out, the second comes after 100 seconds and the third
    // after 400.
    std::vector<std::pair<const char*, int>> warnings;
    if (t >= 1861)
        warnings.emplace_back("##IDS_NOTIF_LEAGUE_MATCH_WARNING1##", t - 1800);
    if (t >= 661)
        warnings.emplace_back("##IDS_NOTIF_LEAGUE_MATCH_WARNING2##", t - 600);
    if (t >= 361)
        warnings.emplace_back("##IDS_NOTIF_LEAGUE_MATCH_WARNING3##", t - 300);
    return warnings;
}

// Predicts what will happen while the app is away and schedules nothing itself, so the result
// depends on the watch lists, the league and the switches handed in.
std::vector<CBulletinMgr::NotifInfo> CBulletinMgr::CollectNotifications(const TNotifSwitches& switches) const
{
    std::vector<NotifInfo> out;
    // Game timestamps are compared with the server's clock, while the notifications run on the
    // device's. Offsets are therefore added to the device time and timestamps go through
    // DeviceTime.
    const int64_t now = ServerNow();
    const int64_t device = DeviceNow();
    auto at = [&out](const std::string& text, int64_t deviceTime) { out.push_back(NotifInfo{text, ClampToInt(deviceTime)}); };

    // Tasks: the earliest finish of each type, and the last finish over all.
    std::map<int, std::pair<int, std::string>> byType;
    int latest = 0;
    for (const TaskInfo& info : m_tasks)
    {
        const CTaskData* task = info.task;
        const CTaskDef* def = task->GetTaskDef();
        bool on = true;
        // Categories 0, 1 and 2 each follow their own switch; a task with another category or
        // without a definition is let through.
        switch (def != nullptr ? def->GetTaskCat() : -1)
        {
        case 0:
            on = switches.city;
            break;
        case 1:
            on = switches.manage;
            break;
        case 2:
            on = switches.team;
            break;
        default:
            break;
        }
        // A task skipped here does not count for the last finish either.
        if (!on || task->GetTimeLeft() <= kMinNotifSeconds)
            continue;
        const int finish = task->GetFinishTimestamp();
        // Two tasks of one type ending at 300 and 500 give one notification at 300, while 500 can
        // still become the time for all tasks. The text is replaced together with the time, so it
        // belongs to the earlier task.
        auto found = byType.find(task->GetTaskType());
        if (found == byType.end() || finish < found->second.first)
            byType[task->GetTaskType()] = {finish, task->GetCompletedDesc()};
        latest = std::max(latest, finish);
    }
    for (const auto& kept : byType)
        at(kept.second.second, DeviceTime(kept.second.first));
    // Zero means that no task passed the tests. A single task gives its own notification and this
    // one at the same time.
    if (latest > 0)
        at(CityServices::Localize("##IDS_ALLTASKS_COMPLETE##"), DeviceTime(latest));

    if (switches.team)
    {
        // Ownership is tested first, so the time left is not read from a card that is gone.
        for (const CCardData* card : m_injured)
            if (StillOwned(card) && card->GetInjuryTimeLeft() > kMinNotifSeconds)
                at(CityServices::Localize("##IDS_NOTIF_PLAYER_HURT_OFF##", card->GetFullName()),
                   DeviceTime(card->GetInjuryFinish()));
    }

    const CGamePlayerData* player = CityServices::Player();
    const CLeagueData* league = PlayerLeague();
    if (switches.team && player != nullptr && player->GetLeagueState() == 1 && league != nullptr)
    {
        if (now < league->GetStart())
            at(CityServices::Localize("##IDS_NOTIF_LEAGUE_READY##"), DeviceTime(league->GetStart()));
        // A negative index means the player is not in this league; the opponent then becomes -1 as
        // well and the match warnings are skipped.
        const int me = league->GetPlayerIdx(MainDataId());
        const int opponent = me >= 0 ? league->GetOpponnent(league->GetRealLeagueDay(), me) : -1;
        // Only a match of the schedule: outside it there is no window to warn of.
        if (!league->IsLocalDayMatchPlayed() && opponent >= 0)
        {
            const int hour = league->GetMatchHour(me, opponent);
            // Despite its name, hour is used as a timestamp in seconds. A match at 10000 with a
            // play time of 1800 and now at 9000 gives t = 2800, so the warnings come 1000, 2200
            // and 2500 seconds from now.
            const int64_t t = static_cast<int64_t>(hour) + PlayTime() - now;
            // A negative hour means there is no match time, and a t of zero or less that the
            // window has closed. The upper limit keeps the cast to int exact.
            if (hour >= 0 && t > 0 && t < INT32_MAX)
                for (const auto& warning : LeagueWarnings(static_cast<int>(t)))
                    at(CityServices::Localize(warning.first), device + warning.second);
        }
        // The moments of the league just have to lie in the future; the minimum of
        // kMinNotifSeconds is not applied to them.
        if (now < league->GetCurDayFinishTS())
            at(CityServices::Localize("##IDS_NOTIF_DAY_FINISHED##"), DeviceTime(league->GetCurDayFinishTS()));
        if (now < league->GetLeagueEndTS())
            at(CityServices::Localize("##IDS_NOTIF_LEAGUE_FINISHED##"), DeviceTime(league->GetLeagueEndTS()));
    }

    // Added whatever the switches say, counted from the moment the list is made.
    for (int delay : kComeBackDelays)
        at(CityServices::Localize("##IDS_COME_BACK_SOON##"), device + delay);
    return out;
}

// ---------------------------------------------------------------- association decisions

void CBulletinMgr::OnSNAssocRejected(std::string* association)
{
    _QueueAssocCheck(association, eAssocRejected);
}

void CBulletinMgr::OnSNAssocPromoted(std::string* association)
{
    _QueueAssocCheck(association, eAssocPromoted);
}

void CBulletinMgr::OnSNAssocDegraded(std::string* association)
{
    _QueueAssocCheck(association, eAssocDemoted);
}

void CBulletinMgr::_QueueAssocCheck(const std::string* id, int kind)
{
    if (id == nullptr || id->empty())
        return;
    // The ID is copied into the queue, since the check may run long after the event is over.
    m_assocChecks.push_back(TAssocCheck{*id, kind});
    // With a check already running the entry just waits; the callbacks move on to it when they
    // finish.
    if (m_assocWait == nullptr)
        _NextAssocCheck();
}

void CBulletinMgr::_NextAssocCheck()
{
    while (m_assocWait == nullptr && !m_assocChecks.empty())
    {
        CAssociationData* record = nullptr;
        CVexaLatentObject* loading = CAssociationData::LoadAssoc(m_assocChecks.front().id.c_str(), record);
        // Both members are set before the delegate is added, because a load that is already done
        // can call OnAssocReloaded at once, and that method reads the record and resets both.
        m_assocRecord = record;
        m_assocWait = loading;
        loading->AddOnReadyDelegate(this, &CBulletinMgr::OnAssocReloaded);
    }
}

void CBulletinMgr::_CancelAssocWait()
{
    // The delegate goes first, so the load cannot call back into a manager that has dropped its
    // record.
    if (m_assocWait != nullptr)
        m_assocWait->RemoveOnReadyDelegatesOf(this);
    m_assocWait = nullptr;
    // The open record joins the parked ones, so one loop frees them all. End calls this, after
    // which no tick would do it.
    if (m_assocRecord != nullptr)
        m_doneRecords.push_back(m_assocRecord);
    m_assocRecord = nullptr;
    for (CAssociationData* record : m_doneRecords)
        delete record;
    m_doneRecords.clear();
}

void CBulletinMgr::OnAssocReloaded(CVexaLatentObject* result)
{
    CAssociationData* record = m_assocRecord;
    // A copy, because the entry at the front is erased further down. The entry stays in the queue
    // until its check is complete.
    const TAssocCheck check = m_assocChecks.empty() ? TAssocCheck() : m_assocChecks.front();
    const std::string me = CDataServices::GetLoggedUserId();
    // A failed load is logged and the check dropped without a note; it is not tried again.
    if (!result->IsSucceeded() || record == nullptr || me.empty())
        VexaLogger("INFO", "CBulletinMgr: association %s not reloaded (%d)", check.id.c_str(), result->GetErrorCode());
    else if (check.kind == eAssocRejected)
    {
        // A player who is a member after all was not rejected, so that case falls through to the
        // common end without a note.
        if (!record->IsMember(me))
        {
            // Still a request: nothing was decided yet.
            m_assocWait = record->LoadRequests();
            // The check is only half done: the early return leaves the record and the queue entry
            // in place for OnAssocRequestsLoaded, which finishes both.
            m_assocWait->AddOnReadyDelegate(this, &CBulletinMgr::OnAssocRequestsLoaded);
            return;
        }
    }
    else
    {
        const bool ranked = record->IsAdmin(me) || record->IsPresident(me);
        // The note appears when the record agrees with the announcement: a promotion needs a
        // member who is admin or president, a demotion a member who is neither. A demotion
        // announced while the record still shows an admin gives no note.
        if (record->IsMember(me) && ranked == (check.kind == eAssocPromoted))
            _PublishAssoc(*record, check.kind);
    }
    m_assocWait = nullptr;
    m_doneRecords.push_back(record);
    // The record now belongs to the parked list. Clearing this pointer keeps _CancelAssocWait from
    // adding it a second time.
    m_assocRecord = nullptr;
    if (!m_assocChecks.empty())
        m_assocChecks.erase(m_assocChecks.begin());
    // Comes last, after the wait is cleared and the finished entry removed; otherwise the loop
    // would not start or would load the same association again.
    _NextAssocCheck();
}

void CBulletinMgr::OnAssocRequestsLoaded(CVexaLatentObject* result)
{
    CAssociationData* record = m_assocRecord;
    const std::string me = CDataServices::GetLoggedUserId();
    if (result->IsSucceeded() && record != nullptr)
    {
        bool requested = false;
        // One request from the player is enough to show that the decision is still open.
        for (const CAssociationRequestData* request : record->GetRequests())
            requested = requested || (request != nullptr && request->GetUserID() == me);
        // Neither a member, as OnAssocReloaded found, nor a requester any more: that combination
        // is what counts as a rejection.
        if (!requested)
            _PublishAssoc(*record, eAssocRejected);
    }
    // Ends the check as OnAssocReloaded does, also when the requests failed to load; no note is
    // published then.
    m_assocWait = nullptr;
    m_doneRecords.push_back(record);
    m_assocRecord = nullptr;
    if (!m_assocChecks.empty())
        m_assocChecks.erase(m_assocChecks.begin());
    _NextAssocCheck();
}

void CBulletinMgr::_PublishAssoc(const CAssociationData& association, int kind)
{
    // Any kind other than rejected or promoted gets the text of a demotion.
    const char* id = kind == eAssocRejected   ? "##IDS_ASSOCIATION_REJECTED##"
                     : kind == eAssocPromoted ? "##IDS_ASSOCIATION_PROMOTED##"
                                              : "##IDS_ASSOCIATION_DEGRADED##";
    // The original name is preferred, and the plain name fills in when it is empty.
    const std::string name = association.GetOriginalName().empty() ? association.GetName() : association.GetOriginalName();
    _PublishNote(eNoteAssociation, CityServices::Localize(id, name).c_str(), 2);
}
