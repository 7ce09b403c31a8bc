/*
 * Drives the stadium's league slot, which has two modes sharing one button: waiting, where a press
 * asks the league manager for a new league, and playing, where a press opens the league screen.
 * Init picks the mode from the player's league state and registers the slot with the game clock.
 * From then on Tick rewrites the day, played and time texts through RefreshTime, or falls back to
 * waiting mode once the player's league id is empty. A join runs asynchronously behind a wait
 * popup and ends in OnLeagueJoined, which changes the mode on success and opens the screen.
 */
#include "view/screens/league/LeagueSlot.h"

#include "content/LeagueDefs.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "data/TutorialMgrData.h"
#include "logic/GamePlayer.h"
#include "logic/LeagueMgr.h"
#include "logic/TutorialMgr.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/league/LeagueMainLayer.h"
#include "view/screens/league/LeagueScreenRules.h"

#include "kengine/Label.h"
#include "kengine/Sprite.h"

namespace ls = leaguescreens;

namespace
{
const int kLeagueTutorial = 56121;
}

// Runs End for a slot destroyed without one, so that the clock is not left with a pointer to a
// dead object. A repeated End does nothing, because m_ticking and IsInitialised guard its two
// halves.
CLeagueSlot::~CLeagueSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CLeagueSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CLeagueSlot::m_title),
        Member("textoSobres", &CLeagueSlot::m_caption),
        Member("inscrito_node", &CLeagueSlot::m_joinedNode),
        Member("playLeagueButton", &CLeagueSlot::m_button),
        Member("jugado_lbl", &CLeagueSlot::m_played),
        Member("jornada_lbl", &CLeagueSlot::m_dayCaption),
        Member("jornada_num", &CLeagueSlot::m_dayNumber),
        Member("timeBackground", &CLeagueSlot::m_timeBackground),
        Member("shine", &CLeagueSlot::m_shine),
        Member("tiempo", &CLeagueSlot::m_time),
        Member("tiempoAtras", &CLeagueSlot::m_timeLeft),
        Member("fecha", &CLeagueSlot::m_date),
        Member("noinscrito_node", &CLeagueSlot::m_joinNode),
        Member("joinLeagueButton", &CLeagueSlot::m_joinButton),
        Member("inscribirse_lbl", &CLeagueSlot::m_joinText),
        Member("tickets_num", &CLeagueSlot::m_tickets),
        Member("txt01", &CLeagueSlot::m_description),
        Member("ticketIcon", &CLeagueSlot::m_ticketIcon),
        Member("cantidad_v2", &CLeagueSlot::m_amount),
    };
    return &kMembers;
}

bool CLeagueSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    setName(kCCBClassName);
    m_joining = false;
    m_joined = false;
    m_tutorialPending = false;
    InitTitle();
    const CGamePlayer* player = CGamePlayer::GetInstance();
    if (player != nullptr && player->IsInLeague())
        InitPlayingLeague();
    else
        InitWaitingLeague();
    // m_button serves both modes, with its label and handler set by the InitWaitingLeague or
    // InitPlayingLeague call above, so the layout's separate join button stays hidden.
    Show(m_joinButton, false);
    Show(m_button, true);
    if (m_button != nullptr)
        m_button->setEnabled(true);
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
    {
        clock->AddTickableObj(this);
        m_ticking = true;
    }
    return IsInitialised();
}

void CLeagueSlot::End()
{
    // m_ticking records that this slot registered itself, so the removal happens once. It is
    // tested before IsInitialised so that leaving the clock does not depend on the layer's own
    // state.
    if (m_ticking)
    {
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
        m_ticking = false;
    }
    if (!IsInitialised())
        return;
    CBaseCCBSlot::End();
}

void CLeagueSlot::InitTitle()
{
    const CGamePlayerData* player = ls::Player();
    const CLeagueDef* def = player != nullptr ? player->GetLeagueDef() : nullptr;
    if (m_title != nullptr)
        m_title->setString(def != nullptr ? Localized(def->GetName()) : std::string());
    SetLocalizedText(m_caption, "##IDS_LEAGUE_SLOT##");
}

void CLeagueSlot::SetJoinNodeVisible(bool visible)
{
    Show(m_joinNode, visible);
    Show(m_joinText, visible);
    Show(m_tickets, visible);
    Show(m_description, visible);
    Show(m_amount, visible);
    Show(m_ticketIcon, false);
}

void CLeagueSlot::SetPlayNodeVisible(bool visible)
{
    Show(m_dayCaption, visible);
    Show(m_dayNumber, visible);
    Show(m_played, visible);
    Show(m_timeBackground, visible);
    Show(m_shine, visible);
    Show(m_time, visible);
    Show(m_timeLeft, visible);
}

void CLeagueSlot::SetTimeColour(const kengine::Color3B& colour)
{
    SetColour(m_timeBackground, colour);
    SetColour(m_shine, colour);
}

void CLeagueSlot::InitWaitingLeague()
{
    SetPlayNodeVisible(false);
    SetJoinNodeVisible(true);
    m_joined = false;
    SetLocalizedText(m_description, "##IDS_COMPETITION_SIGN_IN_LIGA_DESC##");
    if (m_button != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(
            this, "##IDS_COMPETITION_SIGN_IN##", static_cast<kengine::SEL_ControlHandler>(&CLeagueSlot::OnJoinToLeague));
        button.scrollLayer = GetScrollList();
        InitComponent(m_button, button);
    }
}

void CLeagueSlot::InitPlayingLeague()
{
    // This shows the clock label and the countdown label together; RefreshTime below then leaves
    // one of the two visible, so it has to run after this call.
    SetPlayNodeVisible(true);
    SetJoinNodeVisible(false);
    m_joined = true;
    SetText(m_dayCaption, Localized("##IDS_WTT_JOR##") + ":");
    SetTimeColour(ls::kNeutral);
    RefreshTime();
    if (m_button != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(
            this, "##IDS_BT_PLAY##", static_cast<kengine::SEL_ControlHandler>(&CLeagueSlot::OnPlayLeague));
        button.scrollLayer = GetScrollList();
        InitComponent(m_button, button);
    }
}

// Writes the neutral state first and then overwrites what the record supports, so an early return
// never leaves texts or colours from the previous second on the slot.
void CLeagueSlot::RefreshTime()
{
    SetTimeColour(ls::kNeutral);
    SetText(m_dayNumber, "-");
    SetText(m_played, "");
    SetText(m_time, "--:--");
    Show(m_time, true);
    Show(m_timeLeft, false);
    Show(m_date, false);
    const CLeagueData* record = ls::Record();
    // No record, or the player not in it: the neutral state, nothing read.
    if (record == nullptr || record->HasFinishedLeague())
        return;
    const int me = ls::LocalClub(record);
    if (me < 0)
        return;
    // The day counts from 0 and is shown from 1, so day 0 reads "1". A negative rival means there
    // is no opponent, and the result and hour lookups below need both clubs.
    const int day = record->GetRealLeagueDay();
    SetText(m_dayNumber, std::to_string(day + 1));
    const int rival = record->GetOpponnent(day, me);
    if (rival < 0)
        return;
    if (record->GetResult(me, rival).played)
    {
        SetLocalizedText(m_played, "##IDS_COMPLIST_LEAGUE_PLAYED##");
        return;
    }
    SetLocalizedText(m_played, "##IDS_COMPLIST_LEAGUE_NOTPLAYED##");
    const int hour = record->GetMatchHour(me, rival);
    if (hour < 0)
        return;
    const int playTime = ls::PlayTime();
    // The "hour" is a server time stamp in seconds, not an hour of the day. With a match at 10000
    // and a play time of 3600, now = 9000 leaves 4600, more than the play time, so it has not
    // begun; 11000 leaves 2600 (open), 13550 leaves 50 (last minute) and 13601 leaves -1 (closed).
    const int left = hour + playTime - ls::Now();
    const ls::EWindow window = ls::SlotWindow(left, playTime);
    if (window == ls::eNotBegun)
    {
        // The server's hour offset is added for display alone; the window above is worked out from
        // unshifted stamps.
        const int local = ls::LocalTime(hour);
        SetText(m_time, ls::ClockText(local));
        Show(m_date, true);
        SetText(m_date, Utils::TimeToDateString(local));
    }
    else if (window == ls::eClosed)
    {
        SetLocalizedText(m_played, "##IDS_COMPLIST_LEAGUE_PLAYED##");
    }
    else
    {
        Show(m_time, false);
        Show(m_timeLeft, true);
        SetText(m_timeLeft, Utils::TimeToString(left));
        SetTimeColour(ls::WindowColour(window));
    }
}

// Has work in playing mode only. When the player's data is gone or names no league,
// InitWaitingLeague clears m_joined, so the switch happens once and later ticks stop at the first
// test.
void CLeagueSlot::Tick()
{
    if (!m_joined)
        return;
    const CGamePlayerData* player = ls::Player();
    if (player == nullptr || player->GetLeagueID().empty())
        InitWaitingLeague();
    else
        RefreshTime();
}

void CLeagueSlot::OnJoinToLeague(kengine::Object*, unsigned int)
{
    if (m_joining)
        return;
    CLeague* league = ls::League();
    if (league == nullptr)
    {
        VexaLogger("WARN", "CLeagueSlot: no league manager, nothing to join");
        return;
    }
    // Blocks a second press while the request is pending. It is set only once the manager is known
    // to exist, because without a request OnLeagueJoined would not come to clear it.
    m_joining = true;
    CWaitPopup::TPopupInitInfo wait;
    wait.text = Localized("##IDS_LEAGUE_DATA_UPDATE##");
    CWaitPopup::ShowPopUp(wait);
    Await(league->StartNewLeague(), this, &CLeagueSlot::OnLeagueJoined);
}

// Closes the popup and releases m_joining before looking at the outcome, so a failed join can be
// tried again. A null result counts as a failure and is logged as -1. InitPlayingLeague runs
// before the closing OnPlayLeague call, which therefore already sees m_joined set after a success.
void CLeagueSlot::OnLeagueJoined(CVexaLatentObject* latent)
{
    CWaitPopup::ClosePopUp();
    m_joining = false;
    if (latent != nullptr && latent->IsSucceeded())
    {
        InitPlayingLeague();
        const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
        const CTutorialMgrData* done = tutorials != nullptr ? tutorials->GetTutorialMgrData() : nullptr;
        // Missing tutorial data gives false, so the tutorial is requested only when the data is
        // there and says it is not done. OnPlayLeague hands the flag to the screen.
        m_tutorialPending = done != nullptr && !done->IsTutoDone(kLeagueTutorial);
        const CLeagueData* record = ls::Record();
        VexaLogger("INFO", "CLeagueSlot: joined league %s",
                   record != nullptr ? record->GetId().c_str() : "");
    }
    else
    {
        VexaLogger("WARN", "CLeagueSlot: joining a league failed (%d)", latent != nullptr ? latent->GetErrorCode() : -1);
    }
    OnPlayLeague(nullptr, 0);
}

void CLeagueSlot::OnPlayLeague(kengine::Object*, unsigned int)
{
    if (const CLeagueData* record = m_joined ? ls::Record() : nullptr)
        VexaLogger("INFO", "CLeagueSlot: league %s, day %d", record->GetId().c_str(), record->GetRealLeagueDay() + 1);
    CLeagueMainLayer::TLayerInitInfo info;
    info.tutorial = m_tutorialPending;
    OpenLayer<CLeagueMainLayer>(info);
}
