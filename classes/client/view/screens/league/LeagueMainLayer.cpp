/*
 * Runs the league screen: two tabs made from one page class, one with the standings and one with
 * the matches of a chosen day, and the asynchronous check that brings the league record up to
 * date. On entry the screen starts a check, opens the end popup or starts ticking, depending on
 * the record. A tick can start a later check, and the callback of the check decides whether
 * ticking goes on or the league is over. Time-out events mostly just set flags, which the tick and
 * the callback act on. The pages look the record up again when they build themselves, and the day
 * page holds its own references to its rows, which must be released through its own clearing
 * method.
 */
#include "view/screens/league/LeagueMainLayer.h"

#include "content/LeagueDefs.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "logic/Championship.h"
#include "logic/GameCmdMgr.h"
#include "logic/LeagueMgr.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdLeague.h"
#include "system/SoundMgr.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/league/LeagueEndScreens.h"
#include "view/screens/league/LeagueRows.h"
#include "view/screens/league/LeagueScreenRules.h"

#include "kengine/Label.h"
#include "kengine/Sprite.h"

#include <algorithm>

namespace ls = leaguescreens;

namespace
{
// What the player sees of the league, for the log.
void LogLeague(const CLeagueData* league)
{
    // The callers pass the current record straight in, and it is null when the player has no
    // league.
    if (league == nullptr)
        return;
    const int clubs = league->GetCount();
    // State 0 is a league still filling, 1 a running one, and other values are logged as finished.
    // League days count from 0, so day 0 is logged as "day 1".
    if (league->GetState() == 0)
        VexaLogger("INFO", "CLeagueMainLayer: league %s filling, %d of %d clubs", league->GetId().c_str(), clubs,
                   league->GetNumPlayers());
    else
        VexaLogger("INFO", "CLeagueMainLayer: league %s %s, day %d, %d clubs", league->GetId().c_str(),
                   league->GetState() == 1 ? "running" : "finished", league->GetRealLeagueDay() + 1, clubs);
}
} // namespace

// ---------------------------------------------------------------- tab page

CLeagueMainContainer::~CLeagueMainContainer()
{
    // End returns early when the page was already ended, so an explicit End followed by
    // destruction tears down once.
    End();
}

const CBaseCCBLayer::TMemberTable* CLeagueMainContainer::GetMemberTable() const
{
    // Built once and shared by the pages, since it holds pointers to members and not addresses
    // inside one object. The number after an icon is its index in m_icons, and Init shows the icon
    // whose index equals the league type: type 2 shows IconPlata. The order must therefore follow
    // the league types.
    static const TMemberTable kMembers = {
        Member("containerList", &CLeagueMainContainer::m_list),
        Member("CCBligaOficialTituloJornada", &CLeagueMainContainer::m_dayTitle, eSub),
        Member("NombreLiga", &CLeagueMainContainer::m_name),
        Member("DefinicionLiga", &CLeagueMainContainer::m_description),
        Member("IconStandard", &CLeagueMainContainer::m_icons, 0),
        Member("IconBronce", &CLeagueMainContainer::m_icons, 1),
        Member("IconPlata", &CLeagueMainContainer::m_icons, 2),
        Member("IconOro", &CLeagueMainContainer::m_icons, 3),
        Member("IconDiamante", &CLeagueMainContainer::m_icons, 4),
    };
    return &kMembers;
}

bool CLeagueMainContainer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Set before the children are built so that End also cleans up a page whose setup did not
    // complete. A failed base Init returns above and leaves End with nothing to do.
    m_initialised = true;
    // A pointer cast gives null for a record of another type, and the page then becomes a day
    // page.
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    m_classification = record != nullptr && record->classification;
    const CLeagueData* league = ls::Record();
    m_currentDay = m_shownDay = league != nullptr ? league->GetRealLeagueDay() : 0;
    const int players = league != nullptr ? league->GetNumPlayers() : 0;
    if (m_dayTitle != nullptr)
    {
        CLeagueDayTitleSlot::TInitInfo title;
        title.owner = this;
        title.day = m_currentDay;
        title.visible = !m_classification;
        title.classification = false;
        // One past the last day that can be shown. With 10 clubs it is 9, while NextDay stops at
        // index 8; the title in InitBoard follows the same rule with the current day plus one.
        title.lastDay = players - 1;
        InitComponent(m_dayTitle, title);
    }
    InitComponent(m_list, CGenericScrollList::TGLInitInfo());
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    if (m_name != nullptr)
        m_name->setString(def != nullptr ? Localized(def->GetName()) : std::string());
    SetText(m_description, def != nullptr ? Localized(def->GetDesc()) : std::string());
    // Without a definition the tier is -1, which matches no index, so every icon is hidden.
    const int tier = def != nullptr ? def->GetLeagueType() : -1;
    for (int i = 0; i < kTiers; ++i)
        Show(m_icons[i], i == tier);
    if (m_classification)
        InitBoard();
    else
        InitDayLeague(m_currentDay);
    Listen(CChampionship::m_sEvents.eOnMatchFinished, this, &CLeagueMainContainer::OnMatchFinish);
    return IsInitialised();
}

void CLeagueMainContainer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    // The day page must drop its own references as well as empty the list, while the board has
    // just the list to clear. Both happen before the base End, while the list is still in place.
    if (!m_classification)
        ClearDaySlots();
    else if (m_list != nullptr)
        m_list->Clear();
    m_lastResults = nullptr;
    m_board = nullptr;
    m_points = nullptr;
    CBaseCCBLayer::End();
}

// Adds a reference that ClearDaySlots gives back. Null is skipped, so the result of AddElement can
// be passed in directly, and a failed row leaves no entry behind.
void CLeagueMainContainer::Keep(kengine::Node* slot)
{
    if (slot == nullptr)
        return;
    slot->retain();
    m_daySlots.push_back(slot);
}

void CLeagueMainContainer::ClearDaySlots()
{
    if (m_playSlot != nullptr)
    {
        m_playSlot->release();
        m_playSlot = nullptr;
    }
    std::vector<kengine::Node*> slots;
    // Swapping empties m_daySlots first, so nothing that runs while the list is cleared can find
    // rows there that are about to go.
    slots.swap(m_daySlots);
    // The list lets go of the rows before the page does, so they stay alive throughout the
    // clearing.
    if (m_list != nullptr)
        m_list->Clear();
    for (kengine::Node* slot : slots)
        slot->release();
}

void CLeagueMainContainer::InitBoard()
{
    if (m_list == nullptr)
        return;
    const CLeagueData* league = ls::Record();
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    // The pointers to the results, board and points slots are kept for later refreshes and day
    // moves. The casts can give null, so every use of them checks first.
    m_lastResults = dynamic_cast<CLeagueLastResultsSlot*>(m_list->AddElement(CLeagueLastResultsSlot::TInitInfo(), false));
    CLeagueDayTitleSlot::TInitInfo title;
    title.owner = this;
    title.day = m_shownDay;
    title.visible = true;
    title.classification = true;
    title.lastDay = m_currentDay + 1;
    m_list->AddElement(title, false);
    m_board = dynamic_cast<CLeagueBoardSlot*>(m_list->AddElement(CLeagueBoardSlot::TInitInfo(), false));
    const std::string name = def != nullptr ? Localized(def->GetName()) : std::string();
    m_list->AddElement(CLeagueTitleSlot::TLSInitInfo(Localized("##IDS_LIGA_SLOT_PROGRESO##", name)), false);
    m_points = dynamic_cast<CLeaguePointsSlot*>(m_list->AddElement(CLeaguePointsSlot::TInitInfo(), false));
    m_list->AddElement(CLeagueTitleSlot::TLSInitInfo(Localized("##IDS_LIGA_PREMIOS##")), false);
    m_list->AddElement(CLeaguePrizesSlot::TInitInfo(), false);
}

// Builds the rows of one day: the local player's pairing first, then the rest. Each pairing has
// two legs, so it gets two result rows with the clubs swapped, except on the current day, where
// one play slot holds both. The old rows go first, so a missing record leaves an empty list.
void CLeagueMainContainer::InitDayLeague(int day)
{
    ClearDaySlots();
    const CLeagueData* league = ls::Record();
    if (m_list == nullptr || league == nullptr)
        return;
    // A league that is filling holds fewer clubs than it has places. With 10 places and 6 clubs
    // this gives 6, so the loop below stays within the stored clubs.
    const int players = std::min<int>(league->GetNumPlayers(), static_cast<int>(league->GetPlayers().size()));
    // Marks clubs that already have rows. If club 0 meets club 3, both are marked at 0, and the
    // pairing does not appear again when the loop reaches 3.
    std::vector<bool> placed(static_cast<std::size_t>(std::max(0, players)), false);
    const int me = ls::LocalClub(league);
    const int rival = me >= 0 ? league->GetOpponnent(day, me) : -1;
    // Not in the record: the day's pairs without a play slot.
    if (me >= 0 && rival >= 0)
    {
        placed[me] = true;
        placed[rival] = true;
        // Other days, and any day of a finished league, can't be played and get plain result rows.
        // Just the current day of an unfinished league gets the slot with the play controls.
        if (day != m_currentDay || league->HasFinishedLeague())
        {
            m_list->AddElement(CLeagueDayResultSeparatorSlot::TInitInfo(), false);
            Keep(m_list->AddElement(CLeagueDayResultSlot::TInitInfo(me, rival), false));
            Keep(m_list->AddElement(CLeagueDayResultSlot::TInitInfo(rival, me), false));
        }
        else
        {
            CLeagueDayPlaySlot::TInitInfo play;
            play.home = me;
            play.away = rival;
            play.homeResult = league->GetResult(me, rival);
            play.awayResult = league->GetResult(rival, me);
            m_playSlot = dynamic_cast<CLeagueDayPlaySlot*>(m_list->AddElement(play, false));
            // Retained apart from the result rows, because ClearDaySlots releases it through
            // m_playSlot and not through m_daySlots.
            if (m_playSlot != nullptr)
                m_playSlot->retain();
        }
    }
    for (int club = 0; club < players; ++club)
    {
        if (placed[club])
            continue;
        const int other = league->GetOpponnent(day, club);
        placed[club] = true;
        // An opponent may be absent or may not have joined yet. The club then gets no row, as
        // there is no pairing to show.
        if (other < 0 || other >= players)
            continue;
        placed[other] = true;
        Keep(m_list->AddElement(CLeagueDayResultSlot::TInitInfo(club, other), false));
        Keep(m_list->AddElement(CLeagueDayResultSlot::TInitInfo(other, club), false));
    }
}

void CLeagueMainContainer::OnShow()
{
    if (!m_initialised)
        return;
    // The board keeps its slots and has them read the data again, with no rebuild.
    if (m_classification)
    {
        if (m_board != nullptr)
            m_board->Refresh();
        if (m_lastResults != nullptr)
            m_lastResults->Refresh();
        if (m_points != nullptr)
            m_points->Refresh();
        return;
    }
    const CLeagueData* league = ls::Record();
    // The day may have moved on since the page was built, so it is read again before the choice
    // below.
    m_currentDay = league != nullptr ? league->GetRealLeagueDay() : 0;
    // Refreshing in place is enough while the page still shows the running day with its play slot.
    // If day 3 is shown and the league has moved to day 4, the page is rebuilt instead, and day 3
    // changes from a play slot to result rows.
    if (m_currentDay == m_shownDay && league != nullptr && !league->HasFinishedLeague() && m_playSlot != nullptr)
    {
        m_playSlot->Refresh();
        for (kengine::Node* slot : m_daySlots)
            if (auto* row = dynamic_cast<CBaseCCBSlot*>(slot))
                row->Refresh();
        return;
    }
    InitDayLeague(m_shownDay);
}

void CLeagueMainContainer::PreviousDay()
{
    if (m_classification)
    {
        if (m_lastResults != nullptr)
            m_lastResults->MoveLeft();
        if (m_board != nullptr)
            m_board->MoveLeft();
        m_shownDay = std::max(0, m_shownDay - 1);
        return;
    }
    // The decrement comes first, so the day built is the new one; at day 0 nothing happens.
    if (m_shownDay > 0)
        InitDayLeague(--m_shownDay);
}

void CLeagueMainContainer::NextDay()
{
    if (m_classification)
    {
        if (m_lastResults != nullptr)
            m_lastResults->MoveRight();
        if (m_board != nullptr)
            m_board->MoveRight();
        // The board stops at the current day, whereas the day page can go on to matches still to
        // come.
        m_shownDay = std::min(m_currentDay, m_shownDay + 1);
        return;
    }
    const CLeagueData* league = ls::Record();
    const int players = league != nullptr ? league->GetNumPlayers() : 0;
    // Each club meets every other on one day, so 10 clubs play 9 days, indexes 0 to 8, and the
    // last step allowed is from 7 to 8. Without a record the limit is -2 and the page stays where
    // it is.
    if (m_shownDay < players - 2)
        InitDayLeague(++m_shownDay);
}

void CLeagueMainContainer::OnMatchFinish(CChampionship*)
{
    if (!m_classification || m_list == nullptr)
        return;
    // The slot pointers are reset along with the list because they refer to elements just removed;
    // InitBoard then sets them again. The day page ignores this event and catches up in OnShow.
    m_list->Clear();
    m_lastResults = nullptr;
    m_board = nullptr;
    m_points = nullptr;
    InitBoard();
}

// ---------------------------------------------------------------- screen

CLeagueMainLayer::~CLeagueMainLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CLeagueMainLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tabsContainer", &CLeagueMainLayer::m_tabs),
        Member("cabeceraTabs", &CLeagueMainLayer::m_header, eSub),
    };
    return &kMembers;
}

bool CLeagueMainLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    // The header has to be set up before the tabs, which take it as their controller.
    InitComponent(m_header, CBaseCCBLayer::TCCBInitInfo());
    m_simulating = m_matchTimeout = m_dayTimeout = false;
    const auto* record = dynamic_cast<const TLayerInitInfo*>(&info);
    m_tutorial = record != nullptr && record->tutorial;
    m_visible = true;
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayBackground(CSoundMgr::MUS_02, true, false);
    if (m_tabs != nullptr)
    {
        CTabsContainer::TTCInfo tabs;
        tabs.controller = m_header;
        InitComponent(m_tabs, tabs);
        CLeagueMainContainer::TInitInfo classification;
        classification.classification = true;
        CTabsContainer::TTabInfo first;
        first.page = CBaseCCBLayer::CreateAndInit<CLeagueMainContainer>(m_tabs, classification);
        first.title = "##IDS_WTT_CLA##";
        m_currentTab = m_tabs->AddTab(first);
        CTabsContainer::TTabInfo second;
        second.page = CBaseCCBLayer::CreateAndInit<CLeagueMainContainer>(m_tabs, CLeagueMainContainer::TInitInfo());
        second.title = "##IDS_WTT_JOR##";
        m_tabs->AddTab(second);
        ClickCurrentTab();
    }
    // Listening starts after the first tab has been clicked, so that click is not reported back.
    // It needs no report, as m_currentTab already holds the index AddTab returned.
    if (m_header != nullptr)
        Listen(m_header->GetTabChangedEvent(), this, &CLeagueMainLayer::OnTabSelectedCB);
    Listen(CChampionship::m_sEvents.eOnMatchTimedOut, this, &CLeagueMainLayer::MatchTimeout);
    Listen(CLeagueMgr::m_sEvents, this, &CLeagueMainLayer::EnterMatchLeagueTimeout);
    LogLeague(ls::Record());
    return IsInitialised();
}

void CLeagueMainLayer::End()
{
    // Comes before the guard because the clock holds a plain pointer to this screen, which must be
    // withdrawn before the screen goes away. Calling it when not ticking does nothing.
    StopTicking();
    if (!m_initialised)
        return;
    m_initialised = false;
    CBaseCCBLayer::End();
}

// Gives null for an index out of range and for a page of another type.
CLeagueMainContainer* CLeagueMainLayer::GetPage(int index) const
{
    if (m_tabs == nullptr || index < 0 || index >= static_cast<int>(m_tabs->GetPages().size()))
        return nullptr;
    return dynamic_cast<CLeagueMainContainer*>(m_tabs->GetPages()[index]);
}

void CLeagueMainLayer::ClickCurrentTab()
{
    if (m_tabs != nullptr)
        m_tabs->ClickTab(m_currentTab);
}

void CLeagueMainLayer::StartTicking()
{
    if (m_ticking)
        return;
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
    {
        clock->AddTickableObj(this);
        // Set just when the clock took the object, so a call made without a clock can be repeated
        // later. The flag also prevents a second registration.
        m_ticking = true;
    }
}

void CLeagueMainLayer::StopTicking()
{
    if (!m_ticking)
        return;
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
        clock->RemoveTickableObj(this);
    m_ticking = false;
}

void CLeagueMainLayer::StartCheck()
{
    CLeague* league = ls::League();
    if (league == nullptr)
        return;
    // Set before the request and cleared in LeagueSimulated. In between, neither onEnter nor Tick
    // starts another check.
    m_simulating = true;
    CWaitPopup::TPopupInitInfo wait;
    wait.text = Localized("##IDS_LEAGUE_DATA_UPDATE##");
    // Shown before the wait begins, so the callback that closes it can't run ahead of it.
    CWaitPopup::ShowPopUp(wait);
    Await(league->CheckState(), this, &CLeagueMainLayer::LeagueSimulated);
}

void CLeagueMainLayer::OpenFinishPopup()
{
    const CLeagueData* league = ls::Record();
    const int me = ls::LocalClub(league);
    CFinishLeaguePopup::TLPInitInfo info;
    info.position = league != nullptr && me >= 0 ? league->GetPlayerPosition(me) : 0;
    OpenLayer<CFinishLeaguePopup>(info);
}

void CLeagueMainLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    const CLeagueData* league = ls::Record();
    // A pending check comes before the end popup, because the final position depends on matches
    // that may still have to be simulated. Ticking starts here just when neither applies; after a
    // check, the callback decides.
    if (league != nullptr && !m_simulating && (league->HasToSimulate() || !league->IsCheckDone()))
        StartCheck();
    else if (league != nullptr && league->HasFinishedLeague())
        OpenFinishPopup();
    else
        StartTicking();
    if (m_tutorial)
    {
        // Cleared first, so entering the screen again does not restart the tutorial.
        m_tutorial = false;
        if (CTutorialMgr* tutorials = CTutorialMgr::GetInstance())
            tutorials->InitTutorial(kLeagueTutorial, true);
    }
}

void CLeagueMainLayer::onExit()
{
    CBaseCCBLayer::onExit();
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayBackground(CSoundMgr::MUS_01, true, false);
}

void CLeagueMainLayer::setVisible(bool visible)
{
    // The engine may change visibility before Init or after End, when there are no tabs to click.
    // The base class is told in either case.
    if (m_initialised)
    {
        m_visible = visible;
        if (visible)
            ClickCurrentTab();
    }
    CBaseCCBLayer::setVisible(visible);
}

void CLeagueMainLayer::ShowTab(int index)
{
    if (m_header != nullptr)
        m_header->OnTab(index);
}

void CLeagueMainLayer::OnTabSelectedCB(CTabsController* tabs)
{
    if (tabs != nullptr)
        m_currentTab = tabs->GetSelectedTab();
}

// Brings the player back to this screen at once but leaves the message for later: LeagueSimulated
// shows it after the next check.
void CLeagueMainLayer::MatchTimeout(CChampionship*)
{
    if (CGameScene* scene = OpeningScene())
        scene->PopToLayer(this);
    m_matchTimeout = true;
}

void CLeagueMainLayer::EnterMatchLeagueTimeout(void*)
{
    m_dayTimeout = true;
}

// Watches the record while the screen is registered with the clock. A check needs the screen
// visible; if a day has timed out while something covers it, the screen is brought back first, and
// a following tick can then start the check. State 2 is a finished league, which needs none.
void CLeagueMainLayer::Tick()
{
    const CLeagueData* league = ls::Record();
    if (league == nullptr)
        return;
    if (league->GetState() != 2 && league->HasToSimulate() && m_visible && !m_simulating)
    {
        StartCheck();
        return;
    }
    // The flag stays set here. Popping stops once the screen is visible, and LeagueSimulated
    // clears the flag when it reports the missed match.
    if (m_dayTimeout && !m_visible && !m_simulating)
        if (CGameScene* scene = OpeningScene())
            scene->PopToLayer(this);
}

void CLeagueMainLayer::LeagueSimulated(CVexaLatentObject*)
{
    // The popup is closed and the flag cleared before the first return, so a missing record
    // neither leaves the wait popup open nor blocks later checks.
    CWaitPopup::ClosePopUp();
    m_simulating = false;
    const CLeagueData* league = ls::Record();
    if (league == nullptr)
        return;
    // The league counts as over just when it has finished and nothing is left to simulate.
    if (!league->HasFinishedLeague() || league->HasToSimulate())
    {
        // The late-playing message takes precedence, so one check does not produce two popups.
        if (m_matchTimeout)
        {
            m_matchTimeout = false;
            CAttentionPopup::TBPInitInfo attention;
            attention.title = Localized("##IDS_STARTUP_ENV_MISMATCH_TITLE##");
            attention.text = Localized("##IDS_POPUP_MATCH_LATE_PLAYING##");
            CAttentionPopup::AddPopUp(attention);
        }
        else
        {
            const CGamePlayerData* player = ls::Player();
            const int next = player != nullptr ? player->GetNextLeagueDay() : 0;
            const int me = ls::LocalClub(league);
            const int rival = me >= 0 && next >= 0 ? league->GetOpponnent(next, me) : -1;
            // Reports a match that was simulated because the player did not play it. With 10 clubs
            // the next day must be below 9 to be a real day. If the next day is 3, the league is
            // at day 4 and that result is simulated, the message appears; a next day ahead of the
            // league needs the day time-out flag as well.
            if (rival >= 0 && next < league->GetNumPlayers() - 1 && league->GetResult(me, rival).simulated &&
                (next <= league->GetRealLeagueDay() || m_dayTimeout))
            {
                m_dayTimeout = false;
                CAttentionPopup::TBPInitInfo attention;
                attention.title = Localized("##IDS_STARTUP_ENV_MISMATCH_TITLE##");
                attention.text = Localized("##IDS_POPUP_MATCH_LATE##");
                CAttentionPopup::AddPopUp(attention);
                CGameCommand::TInitInfoBase command;
                command.saveMode = CGameCommand::eSaveNow;
                if (CGameCmdMgr* commands = CGameCmdMgr::GetInstance())
                    commands->RunCommand<CGameCmdUpdateNextDayLeague>(command);
            }
        }
        // Starts ticking after a check made on entry. If the check came from Tick, the screen is
        // already registered and this changes nothing.
        StartTicking();
    }
    else
    {
        OpenFinishPopup();
        StopTicking();
    }
    // The record may have changed during the check, so the current tab is selected again.
    ClickCurrentTab();
    LogLeague(league);
}

CHeaderCompMain::THeaderDisplayInfo CLeagueMainLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_COMP_LIG##"));
}
