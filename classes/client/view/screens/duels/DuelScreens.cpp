/*
 * Runs the duel flow on screen, from the stadium entry through the tabbed screen and its pages to
 * a tap on a rival. Control mostly goes out through Await and comes back in a callback, with a
 * wait popup up in between; flags such as m_waiting, m_searchPending and m_creating keep a request
 * from being started twice. Rival data arrives as a profile and blackboard pair, is copied into
 * row records and ends in CreateDuel. A finished duel marks the pages dirty, and they rebuild when
 * the layer is uncovered and calls Refresh.
 */
#include "view/screens/duels/DuelScreens.h"

#include "content/DuelDefs.h"
#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "data/TutorialMgrData.h"
#include "logic/ChampionshipMgr.h"
#include "logic/DuelMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/TutorialMgr.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/gui/TextFilter.h"
#include "view/gui/TimerComponent.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/duels/DuelReportSlots.h"
#include "view/screens/duels/DuelSearch.h"
#include "view/screens/prematch/MatchStatistics.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Null when the content manager is missing, so callers supply their own fallback: a minimum level
// of 0 in the entry, default duel parameters in the rival row.
const CPlayerDef* PlayerDef()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetPlayerDef() : nullptr;
}

// Missing tutorial data counts as done, so a tutorial is not offered when its progress cannot be
// read.
bool TutorialDone(int id)
{
    CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    const CTutorialMgrData* data = tutorials != nullptr ? tutorials->GetTutorialMgrData() : nullptr;
    return data == nullptr || data->IsTutoDone(id);
}

// One generic message for the whole create-and-open step; OnCreateDuelCB uses it whether the
// request failed or the statistics screen did not open.
void ErrorPopup()
{
    CErrorPopup::TBPInitInfo error;
    error.text = CSceneLayer::Localized("##IDS_ERROR_GARRAFAL##");
    error.buttonText = CSceneLayer::Localized("##IDS_BT_ACCEPT##");
    CErrorPopup::CreateAndAddPopUp(error);
}

// Both arguments are localisation keys, not finished text; they are looked up here, so a caller
// must not localise them first.
void InfoPopup(const char* title, const char* text)
{
    CBasicPopup::TBPInitInfo info;
    info.title = CSceneLayer::Localized(title);
    info.text = CSceneLayer::Localized(text);
    CBasicPopup::AddPopUp(info);
}
} // namespace

// ---------------------------------------------------------------- the stadium's duel entry

CDuelSlot::~CDuelSlot()
{
    // A virtual call inside a destructor resolves to this class's own End, so the tick
    // registration is removed even when nobody ended the slot beforehand.
    End();
}

// Ties the node names of the layout to the fields. The strings must match the names in the layout
// exactly, so renaming a node there means changing it here too.
const CBaseCCBLayer::TMemberTable* CDuelSlot::GetMemberTable() const
{
    // A function-local static is built once, on the first call, and shared by all instances; the
    // returned pointer therefore stays valid after the call.
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CDuelSlot::m_title),
        Member("playBtn", &CDuelSlot::m_playBtn),
        Member("textLbl", &CDuelSlot::m_text),
        Member("textInfoLbl", &CDuelSlot::m_textInfo),
        Member("textBloqueoLbl", &CDuelSlot::m_textBlocked),
        Member("textEscudoLbl", &CDuelSlot::m_textShield),
        Member("escudoLbl", &CDuelSlot::m_shieldLbl),
        Member("tiempoCCB", &CDuelSlot::m_timer, eSub),
        Member("nodeBloqueado", &CDuelSlot::m_nodeBlocked),
        Member("nodeNoEscudo", &CDuelSlot::m_nodeNoShield),
        Member("nodeEscudo", &CDuelSlot::m_nodeShield),
    };
    return &kMembers;
}

// The level check comes first, so a player below the minimum is blocked even under a shield. With
// minLevel 8 and shieldEnd 1000: level 7 is blocked at any time, level 8 is shielded at 999 and
// active at 1000, because the end stamp itself no longer counts as shielded.
CDuelSlot::EState CDuelSlot::StateOf(int level, int minLevel, int shieldEnd, int now)
{
    if (level < minLevel)
        return eStateBlocked;
    return now < shieldEnd ? eStateShield : eStateActive;
}

bool CDuelSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // The host's scripts reach the entry by its class name.
    setName(kCCBClassName);
    SetLocalizedText(m_title, "##IDS_DUELS_COMPETITION_TITLE##");
    if (m_playBtn != nullptr)
        m_playBtn->Init(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_DUELS_ENTER_BTN##", static_cast<kengine::SEL_ControlHandler>(&CDuelSlot::OnPlay)));
    // The three state nodes start hidden and the chosen _Init method shows just its own one, so a
    // slot initialised again does not keep the node of its former state.
    Show(m_nodeBlocked, false);
    Show(m_nodeNoShield, false);
    Show(m_nodeShield, false);
    m_ticking = false;
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const CPlayerDef* def = PlayerDef();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMPBlackBoardData* board = data != nullptr ? data->GetMPBlackBoard() : nullptr;
    // Without definitions the minimum is 0, so a missing table does not lock the entry.
    const int minLevel = def != nullptr ? def->minDuelsLvl : 0;
    // Without a blackboard the shield end is 0, which lies before any present time stamp, so the
    // entry falls through to active.
    const int shieldEnd = board != nullptr ? board->GetActiveShield() : 0;
    // Now() is read once for the choice of state. A missing player counts as level 0, which is
    // blocked as soon as the minimum is 1 or more.
    m_state = StateOf(player != nullptr ? player->GetLevel() : 0, minLevel, shieldEnd, CDataServices::Now());
    if (m_state == eStateBlocked)
        _InitBlocked(minLevel);
    else if (m_state == eStateShield)
        _InitShield(shieldEnd);
    else
        _InitActive();
    return IsInitialised();
}

void CDuelSlot::_InitActive()
{
    Show(m_nodeNoShield, true);
    SetLocalizedText(m_text, "##IDS_DUELS_COMPETITION_DESC##");
}

// The button is disabled as well as the lock text shown, since OnPlay makes no level check of its
// own.
void CDuelSlot::_InitBlocked(int minLevel)
{
    Show(m_nodeBlocked, true);
    SetLocalizedText(m_textInfo, "##IDS_DUELS_COMPETITION_DESC##");
    SetLocalizedText(m_textBlocked, "##IDS_DUELS_LOCK##", {std::to_string(minLevel)});
    if (m_playBtn != nullptr)
        m_playBtn->setEnabled(false);
}

// The play button is left enabled here: the player's own shield changes what the entry shows, not
// whether the duel screen can be opened.
void CDuelSlot::_InitShield(int shieldEnd)
{
    Show(m_nodeShield, true);
    SetLocalizedText(m_textShield, "##IDS_DUELS_COMPETITION_DESC##");
    SetLocalizedText(m_shieldLbl, "##IDS_DUELS_ACTIVE_SHIELD##");
    // Stored before the first RefreshTimeLabel, which reads it; in the other order the label would
    // start from the old end stamp.
    m_shieldEnd = shieldEnd;
    if (m_timer != nullptr)
        m_timer->Init(CTimerComponent::STCInitInfo());
    // Fills the label at once instead of leaving it blank until the first tick.
    RefreshTimeLabel();
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
    {
        // The clock gets a raw pointer to this slot, so every registration must be undone in End.
        // m_ticking records that one was made; without a clock the label simply keeps its first
        // value.
        clock->AddTickableObj(this);
        m_ticking = true;
    }
}

void CDuelSlot::RefreshTimeLabel()
{
    // Works out the time left from the end stamp on each call rather than counting down, so late
    // or skipped ticks do not add up to an error. End 1000 at 940 gives 60; at 1030 the difference
    // is -30 and is clamped to 0.
    if (m_timer != nullptr)
        m_timer->SetupTimer(std::max(0, m_shieldEnd - CDataServices::Now()));
}

void CDuelSlot::End()
{
    if (!IsInitialised())
        return;
    // Unregisters before the base teardown, so the clock does not tick a slot that is being taken
    // down. Slots that were active or blocked never registered and skip this.
    if (m_ticking)
    {
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
        m_ticking = false;
    }
    CBaseCCBSlot::End();
}

void CDuelSlot::OnPlay(kengine::Object*, unsigned int)
{
    CDuelMainLayer::TLayerInitInfo info;
    // The answer is taken at the tap and travels in the init record to the layer and on to its
    // play page, which starts the tutorial once rivals are listed.
    info.showDuelTutorial = !TutorialDone(kDuelTutorial);
    OpenLayer<CDuelMainLayer>(info);
}

// ---------------------------------------------------------------- the duel screen

CDuelMainLayer::~CDuelMainLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDuelMainLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tabsContainer", &CDuelMainLayer::m_tabs),
        Member("cabeceraTabs", &CDuelMainLayer::m_tabsHeader, eSub),
        Member("cabeceraBack", &CDuelMainLayer::m_back, eSub),
    };
    return &kMembers;
}

bool CDuelMainLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Gives null when the layer was opened with a plain init record; the tutorial flag then counts
    // as false.
    const auto* record = dynamic_cast<const TLayerInitInfo*>(&info);
    // Set before the components are built, so End does its work even when Init leaves early
    // because the tabs node is missing.
    m_initialised = true;
    InitComponent(m_tabsHeader, CBaseCCBLayer::TCCBInitInfo());
    if (m_back != nullptr)
    {
        CHeaderCompBack::THCBInitInfo back;
        InitComponent(m_back, back);
        // The back arrow starts hidden and is shown by OnSearchMode; OnBack hides it again.
        m_back->setVisible(false);
        Listen(m_back->GetBackEvent(), this, &CDuelMainLayer::OnBack);
    }
    if (m_tabs == nullptr)
        return IsInitialised();
    CTabsContainer::TTCInfo tabs;
    // The header acts as the controller of the tabs, which is why it is initialised above, before
    // the container receives it.
    tabs.controller = m_tabsHeader;
    InitComponent(m_tabs, tabs);
    CDuelMainContainer::TDMCInitInfo play;
    play.viewMode = CDuelMainContainer::eRecommended;
    play.owner = this;
    play.showDuelTutorial = record != nullptr && record->showDuelTutorial;
    // Both tabs use the same page class and differ just in their record. The pages are created
    // before AddTab because the tab info carries the page pointer.
    m_playPage = CBaseCCBLayer::CreateAndInit<CDuelMainContainer>(m_tabs, play);
    CDuelMainContainer::TDMCInitInfo reports;
    reports.viewMode = CDuelMainContainer::eReports;
    reports.owner = this;
    m_reportsPage = CBaseCCBLayer::CreateAndInit<CDuelMainContainer>(m_tabs, reports);
    CTabsContainer::TTabInfo first;
    first.page = m_playPage;
    first.title = "##IDS_GEN_PLAY##";
    const int playTab = m_tabs->AddTab(first);
    CTabsContainer::TTabInfo second;
    second.page = m_reportsPage;
    second.title = "##IDS_DUELS_REPORT##";
    m_tabs->AddTab(second);
    // Selects by the index AddTab returned, so the play tab stays the opening one even if the
    // order of the tabs changes.
    m_tabs->ClickTab(playTab);
    return IsInitialised();
}

// Can be called more than once: the flag is cleared first, so a second call, for instance from the
// destructor after an explicit End, returns at once.
void CDuelMainLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    // The pointers are dropped before the base teardown; OnBack and OnBeingPopped test them for
    // null and then leave the pages alone.
    m_playPage = nullptr;
    m_reportsPage = nullptr;
    CBaseCCBLayer::End();
}

// The music follows the layer's presence on stage: onEnter switches to the duel track and onExit
// puts the other one back, so the two must stay paired.
void CDuelMainLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayBackground(CSoundMgr::MUS_02, true, false);
}

void CDuelMainLayer::onExit()
{
    CBaseCCBLayer::onExit();
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayBackground(CSoundMgr::MUS_01, true, false);
}

void CDuelMainLayer::OnBeingPopped()
{
    CBaseCCBLayer::OnBeingPopped();
    // Uncovered again (after a duel, for one): a page whose duel finished is built anew.
    if (m_playPage != nullptr)
        m_playPage->Refresh();
    if (m_reportsPage != nullptr)
        m_reportsPage->Refresh();
}

CHeaderCompMain::THeaderDisplayInfo CDuelMainLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_DUELS_WIN_TITLE##"));
}

void CDuelMainLayer::OnSearchMode()
{
    if (m_back != nullptr)
        m_back->setVisible(true);
}

// Leaving the search puts the play page back to the recommended rivals. SetViewMode does nothing
// when the page is already in that mode, so no new request is sent then.
void CDuelMainLayer::OnBack(CHeaderCompBack* header)
{
    if (header != nullptr)
        header->setVisible(false);
    if (m_playPage != nullptr)
        m_playPage->SetViewMode(CDuelMainContainer::eRecommended);
}

// ---------------------------------------------------------------- a page

CDuelMainContainer::~CDuelMainContainer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDuelMainContainer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("containerList", &CDuelMainContainer::m_list),
        Member("containerListInforme", &CDuelMainContainer::m_reports),
        Member("tituloLbl", &CDuelMainContainer::m_title),
        Member("textInput", &CDuelMainContainer::m_textInput, eSub),
        Member("buscarBtn", &CDuelMainContainer::m_searchBtn),
        Member("btn_info", &CDuelMainContainer::m_infoBtn),
        Member("buscarBtn1", &CDuelMainContainer::m_openSearch, eSub),
        Member("buscarRival1", &CDuelMainContainer::m_openSearchBlock),
        Member("buscarRival", &CDuelMainContainer::m_searchBlock),
        Member("botonera", &CDuelMainContainer::m_buttonBar),
        Member("noDuelosLbl", &CDuelMainContainer::m_empty),
    };
    return &kMembers;
}

bool CDuelMainContainer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of another type leaves the defaults from the header in place, that is, recommended
    // mode without owner or tutorial.
    if (const auto* record = dynamic_cast<const TDMCInitInfo*>(&info))
    {
        m_viewMode = record->viewMode;
        m_owner = record->owner;
        m_showDuelTutorial = record->showDuelTutorial;
    }
    // Init sets up state and listeners but fills nothing; the content is built in onEnter, so the
    // request for rivals waits until the page is on stage.
    m_dirty = false;
    m_waiting = false;
    m_searchPending = false;
    Listen(CDuelMgrData::ms_events.eOnDuelFinished, this, &CDuelMainContainer::OnDuelMatchFinishCB);
    if (m_infoBtn != nullptr)
        m_infoBtn->Init(CCustomButton::TCustomButtonInitInfo(
            this, "", static_cast<kengine::SEL_ControlHandler>(&CDuelMainContainer::OnInfo)));
    return IsInitialised();
}

void CDuelMainContainer::End()
{
    if (!IsInitialised())
        return;
    // Covers a page that ends before its answer arrives: the callback that would close the wait
    // popup may not come any more, and the popup would stay over the next screen.
    if (m_waiting)
        CWaitPopup::ClosePopUp();
    m_waiting = false;
    CBaseCCBLayer::End();
}

void CDuelMainContainer::onEnter()
{
    CBaseCCBLayer::onEnter();
    _Build();
}

void CDuelMainContainer::SetViewMode(int mode)
{
    // Setting the same mode again is ignored, which saves a rebuild and, in recommended mode,
    // another request. To force a rebuild go through the dirty flag and Refresh.
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    _Build();
}

// Does two things of different cost: existing rival rows are always asked to update themselves,
// while the whole page is rebuilt just when a duel has finished since the last build.
void CDuelMainContainer::Refresh()
{
    if (m_list != nullptr && m_list->GetScrollList() != nullptr)
        m_list->GetScrollList()->RefreshSlots();
    if (m_dirty)
    {
        // Cleared before the build, so a duel that finishes during or after it marks the page
        // again instead of being lost.
        m_dirty = false;
        _Build();
    }
}

// The one place that maps the mode to a page. Any value other than eRecommended and eSearch ends
// up as reports, so a new mode needs its own branch here.
void CDuelMainContainer::_Build()
{
    if (!IsInitialised())
        return;
    if (m_viewMode == eRecommended)
        _InitRecommended();
    else if (m_viewMode == eSearch)
        _InitSearch();
    else
        _InitReports();
}

// Only leaves a mark, whichever duel it was. The page is normally covered by the match at this
// point, so the rebuild waits for Refresh.
void CDuelMainContainer::OnDuelMatchFinishCB(const CGameObjectData*)
{
    m_dirty = true;
}

// Lays out the page and empties the list first, then asks for rivals; the rows are added later in
// OnFindRecommendedCB.
void CDuelMainContainer::_InitRecommended()
{
    SetLocalizedText(m_title, "##IDS_DUELS_BANER_TEXT##");
    Show(m_buttonBar, true);
    Show(m_openSearchBlock, true);
    Show(m_empty, false);
    Show(m_searchBlock, false);
    // The search button is built anew on each pass, with this page as the target, so its tap
    // reaches OnSearchModeCB.
    if (m_openSearch != nullptr)
        InitComponent(m_openSearch, CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                                        this, "##IDS_DUELS_SEARCH_RIVAL_BTN##",
                                        static_cast<kengine::SEL_ControlHandler>(&CDuelMainContainer::OnSearchModeCB))));
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        m_list->Init(list);
    }
    CDuelMgr* duels = CDuelMgr::GetInstance();
    // A second build while an answer is outstanding, such as onEnter following SetViewMode, sends
    // no second request; the first answer fills the freshly initialised list. Without a manager
    // there will be no answer, so the empty text is shown directly.
    if (duels == nullptr || m_waiting)
    {
        if (duels == nullptr)
            _NotifyNoResults();
        return;
    }
    CWaitPopup::TPopupInitInfo wait;
    wait.text = Localized("##IDS_DUELS_SEARCHING_RIVALS##");
    CWaitPopup::ShowPopUp(wait);
    // Set before Await, so the callback finds it set and closes the popup however early it runs.
    m_waiting = true;
    Await(duels->FindRecommendedOpponents(), this, &CDuelMainContainer::OnFindRecommendedCB);
}

// Closes the wait popup before anything else, so each way out, with or without rivals, leaves the
// screen usable.
void CDuelMainContainer::OnFindRecommendedCB(CVexaLatentObject* result)
{
    if (m_waiting)
        CWaitPopup::ClosePopUp();
    m_waiting = false;
    const auto* found = dynamic_cast<CDuelMgr::TOpponentsResult*>(result);
    // A result of the wrong type, a failed request and an empty list are treated alike. The order
    // matters: the null test must come before found is read.
    if (found == nullptr || !result->IsSucceeded() || found->GetResult().empty())
    {
        _NotifyNoResults();
        return;
    }
    // In the list's order, shown top to bottom.
    const std::vector<CDuelMgr::TDuelOpponent>& opponents = found->GetResult();
    for (size_t i = 0; i < opponents.size(); ++i)
    {
        CDuelRivalSlot::TDRSInitInfo row;
        row.duelType = opponents[i].duelType;
        row.difficulty = opponents[i].difficulty;
        row.profile = opponents[i].profile;
        row.blackboard = opponents[i].blackboard;
        row.showClashLabels = true;
        // Named for the host's scripts by their place in the list.
        if (CBaseCCBSlot* slot = m_list != nullptr ? m_list->AddElement(row, false) : nullptr)
            slot->setName("duelRival" + std::to_string(i));
    }
    VexaLogger("INFO", "CDuelMainContainer: %d rivals", static_cast<int>(found->GetResult().size()));
    // Started after the rows exist, so the tutorial has rivals on screen; with no results the
    // method has already returned.
    if (m_showDuelTutorial)
    {
        if (CTutorialMgr* tutorials = CTutorialMgr::GetInstance())
            tutorials->InitTutorial(CDuelSlot::kDuelTutorial, true);
    }
}

void CDuelMainContainer::_NotifyNoResults()
{
    SetLocalizedText(m_empty, "##IDS_DUEL_LIST_EMPTY##");
    Show(m_empty, true);
}

// Prepares the input box and an empty list, and sends no request. The box takes digits and letters
// up to kSearchMaxLength.
void CDuelMainContainer::_InitSearch()
{
    SetLocalizedText(m_title, "##IDS_DUELS_BANER_SEARCH_TEXT##");
    Show(m_buttonBar, true);
    Show(m_searchBlock, true);
    Show(m_openSearchBlock, false);
    Show(m_empty, false);
    if (m_textInput != nullptr)
    {
        CCCBTextInput::STIInitInfo input;
        input.hint = Localized("##IDS_DUELS_SEARCH_LABEL##");
        input.maxLength = kSearchMaxLength;
        input.charClass = textfilter::eDigitsAndLetters;
        m_textInput->Init(input);
    }
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        m_list->Init(list);
    }
}

// Needs no request: the reports come from the local player's duel data, so the rows are there when
// the method returns.
void CDuelMainContainer::_InitReports()
{
    SetLocalizedText(m_title, "##IDS_DUELS_BANER_REPORT_TEXT##");
    Show(m_buttonBar, false);
    Show(m_openSearchBlock, false);
    Show(m_searchBlock, false);
    Show(m_empty, false);
    if (m_reports == nullptr)
        return;
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = 3;
    m_reports->Init(list);
    const CDuelMgrData* duels = CDuelMgrData::GetPlayers();
    // Caps the rows at kMaxReportRows: 35 stored reports give 20 rows, named duelReport0 to
    // duelReport19, while 6 give 6. Missing data gives 0 and an empty list.
    const size_t count = duels != nullptr ? std::min(duels->GetNumDuelReports(), kMaxReportRows) : 0;
    // In stored order, shown top to bottom; scripts tap them by name.
    for (size_t i = 0; i < count; ++i)
        if (CBaseCCBSlot* row = m_reports->AddElement(CDuelReportSlot::TDRSInitInfo(duels->GetDuelReport(i)), false))
            row->setName("duelReport" + std::to_string(i));
}

void CDuelMainContainer::OnInfo(kengine::Object*, unsigned int)
{
    CListPopUp::OpenInfoPopUp(Localized("##IDS_DUELS_COMPETITION_TITLE##"), Localized("##IDS_DUELS_INFO_BTN##"));
}

void CDuelMainContainer::OnSearchModeCB(kengine::Object*, unsigned int)
{
    // The flag stays set from the tap through the criteria popup and the lookup that follows, so
    // repeated taps cannot stack popups or requests.
    if (m_searchPending)
        return;
    m_searchPending = true;
    Await(CDuelSearchCriteria::ShowPopUp(), this, &CDuelMainContainer::OnSearchUserCB);
}

// Second step of the search: takes the answer of the criteria popup, splits it and starts the
// lookup that ends in OnUsersFoundCB.
void CDuelMainContainer::OnSearchUserCB(CVexaLatentObject* result)
{
    const auto* answer = dynamic_cast<TVexaLatentResult<std::string>*>(result);
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    if (answer == nullptr || !result->IsSucceeded() || champs == nullptr)
    {
        // The search ends here without a lookup, so the flag must be released or the button would
        // stay dead. The rivals listed before are left untouched.
        m_searchPending = false;
        return;
    }
    if (m_list != nullptr)
        m_list->Clear();
    Show(m_empty, false);
    const std::string& value = answer->GetResult();
    // The answer has the form criterion, colon, text. "2:abc" gives criterion 2 and text "abc";
    // the first colon splits, so "2:a:b" gives "a:b". Without a colon substr takes the whole
    // string for the number and the text is empty; atoi turns a non-numeric part into 0.
    const size_t colon = value.find(':');
    const int criterion = std::atoi(value.substr(0, colon).c_str());
    const std::string text = colon != std::string::npos ? value.substr(colon + 1) : std::string();
    CWaitPopup::TPopupInitInfo wait;
    wait.text = Localized("##IDS_DUELS_SEARCHING_RIVALS##");
    CWaitPopup::ShowPopUp(wait);
    m_waiting = true;
    const char* name = CDuelSearchCriteriaSlot::CriterionName(criterion);
    // The title repeats what was searched for. A criterion without a name gets an empty string in
    // its place, so no lookup is made with an empty key.
    SetLocalizedText(m_title, "##IDS_CRITERIA_LABEL##", {name[0] != '\0' ? Localized(name) : std::string(), text});
    Await(champs->FindMPDuelSPArrayByCriteria(text, criterion), this, &CDuelMainContainer::OnUsersFoundCB);
}

void CDuelMainContainer::OnUsersFoundCB(CVexaLatentObject* result)
{
    if (m_waiting)
        CWaitPopup::ClosePopUp();
    m_waiting = false;
    // Released before the result is examined, so a new search can start whether this one found
    // somebody or not.
    m_searchPending = false;
    const auto* found = dynamic_cast<CChampionshipLookups::TListResult*>(result);
    if (found == nullptr || !result->IsSucceeded() || found->GetResult().empty())
    {
        _NotifyNoResults();
        return;
    }
    // In user-id order (the map's), shown top to bottom.
    std::vector<CDuelRivalSlot::TDRSInitInfo> rows;
    for (const auto& user : found->GetResult())
    {
        CDuelRivalSlot::TDRSInitInfo row;
        // Marks the duel as coming from a search; the type is passed on to CreateDuel when the row
        // is tapped.
        row.duelType = CDuelData::eDuelSearched;
        row.profile = user.second.profile;
        row.blackboard = user.second.blackboard;
        // A user without a blackboard counts as quality 0, the same value the row treats as having
        // no duel team.
        row.difficulty = CDuelMgr::DifficultyOf(user.second.blackboard != nullptr ? user.second.blackboard->GetQuality() : 0);
        row.showClashLabels = true;
        rows.push_back(row);
    }
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (CBaseCCBSlot* slot = m_list != nullptr ? m_list->AddElement(rows[i], false) : nullptr)
            slot->setName("duelRival" + std::to_string(i));
    }
}

// ---------------------------------------------------------------- a rival row

CDuelRivalSlot::~CDuelRivalSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDuelRivalSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nodeTitulo", &CDuelRivalSlot::m_titleNode),
        Member("iconShield", &CDuelRivalSlot::m_shieldIcon),
        Member("nodeResultados", &CDuelRivalSlot::m_results),
        Member("dificultadLbl", &CDuelRivalSlot::m_difficultyLbl),
        Member("nickLbl", &CDuelRivalSlot::m_nick),
        Member("equipoLbl", &CDuelRivalSlot::m_team),
        Member("lbl_win", &CDuelRivalSlot::m_win),
        Member("lbl_draw", &CDuelRivalSlot::m_draw),
        Member("lbl_lose", &CDuelRivalSlot::m_lose),
        Member("winValue_lbl", &CDuelRivalSlot::m_winValue),
        Member("drawValue_lbl", &CDuelRivalSlot::m_drawValue),
        Member("loseValue_lbl", &CDuelRivalSlot::m_loseValue),
        Member("asociacionLbl", &CDuelRivalSlot::m_association),
        Member("spriteFlecha", &CDuelRivalSlot::m_arrow),
        Member("nodeEscudo", &CDuelRivalSlot::m_shieldNode),
        Member("escudoLbl", &CDuelRivalSlot::m_shieldLbl),
        Member("escudo", &CDuelRivalSlot::m_shieldSprite),
        Member("equipoFavTituloLbl", &CDuelRivalSlot::m_favTitle),
        Member("equipoFavLbl", &CDuelRivalSlot::m_fav),
    };
    return &kMembers;
}

// Fills the whole row from its record and starts the state afresh, since rows can be initialised
// again for another rival.
bool CDuelRivalSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TDRSInitInfo*>(&info);
    m_shielded = false;
    m_creating = false;
    m_duelType = record != nullptr ? record->duelType : 0;
    m_difficulty = record != nullptr ? record->difficulty : 0;
    m_profile = record != nullptr ? record->profile : nullptr;
    m_blackboard = record != nullptr ? record->blackboard : nullptr;
    // Empty without a profile; the id serves as the key for pending duels and for the number of
    // duels already played against this rival.
    m_userId = m_profile != nullptr ? m_profile->GetUserID() : std::string();
    Show(m_results, false);
    if (record != nullptr && record->showClashLabels)
    {
        SetLocalizedText(m_win, "##IDS_DUELS_CLASH_WIN##");
        SetLocalizedText(m_draw, "##IDS_DUELS_CLASH_DRAW##");
        SetLocalizedText(m_lose, "##IDS_DUELS_CLASH_LOSE##");
        for (CShadowLabel* value : {m_winValue, m_drawValue, m_loseValue})
            SetText(value, "0");
    }
    if (m_shieldIcon != nullptr && m_profile != nullptr)
    {
        // Removes the emblem of an earlier rival; otherwise the new one would be added on top of
        // it.
        m_shieldIcon->removeAllChildrenWithCleanup(true);
        if (kengine::Node* shield = CProfileMgr::CreateNode(m_profile->GetProfileInfo().shieldItems))
            m_shieldIcon->addChild(shield);
    }
    // The team name is set before PlaceAfter uses the label's width further down; set later, the
    // association would be placed by the old name.
    SetText(m_team, m_profile != nullptr ? m_profile->GetProfileInfo().teamName : std::string());
    SetText(m_nick, m_profile != nullptr ? m_profile->GetNick() : std::string());
    if (m_nick != nullptr)
    {
        // The nick opens the rival's profile (his public profile is stored under his main data).
        if (m_profile != nullptr && !m_userId.empty())
            m_nick->SetUserInfoID(m_userId, m_profile->GetId());
        else
            m_nick->SetNoLink();
    }
    const std::string assocId = m_blackboard != nullptr ? m_blackboard->GetAssocID() : std::string();
    if (m_association != nullptr)
    {
        // A reused row keeps no link of an earlier rival.
        m_association->SetNoLink();
        // A non-empty id proves that the blackboard exists, as it was read from there, so its name
        // can be read without another null test.
        SetText(m_association, assocId.empty() ? std::string() : "( " + m_blackboard->GetAssocName() + " )");
        if (!assocId.empty())
        {
            m_association->SetAssocID(assocId);
            PlaceAfter(m_team, m_association, kAssociationGap);
        }
        // The link takes its own taps (the row's other labels leave them to the list).
        m_association->setTouchEnabled(!assocId.empty());
    }
    SetText(m_favTitle, Localized("##IDS_FAVTEAM_TITLE##") + ":");
    const std::string fav = m_profile != nullptr ? m_profile->GetFavTeamName() : std::string();
    SetText(m_fav, fav.empty() ? "-" : fav);
    PlaceAfter(m_favTitle, m_fav, kFavTeamGap);
    // Hidden before the refresh, which shows it for a rival without a duel team.
    Show(m_shieldNode, false);
    // Runs before the shield check because it may hide the shield sprite and write the no-team
    // text; _InitShield then has the last word on both.
    Refresh();
    if (CDuelMgr::IsBlocked(m_blackboard))
        _InitShield();
    return IsInitialised();
}

// The width is multiplied by the scale because the content size is unscaled. A label at x 100, 80
// wide, scaled by 0.5, with a gap of 7 puts the node at 147.
void CDuelRivalSlot::PlaceAfter(const kengine::Node* before, kengine::Node* node, float gap)
{
    if (before != nullptr && node != nullptr)
        node->setPositionX(before->getPositionX() + before->getContentSize().width * before->getScaleX() + gap);
}

void CDuelRivalSlot::InitButtons()
{
    // A drag that starts on a link scrolls the rivals; a tap still opens the profile.
    InitLinkButton(m_nick);
    InitLinkButton(m_association);
}

// A duel already pending against this rival keeps the difficulty stored with it; otherwise it is
// worked out from the rival's present quality. This replaces the value taken from the record in
// Init.
void CDuelRivalSlot::Refresh()
{
    const CDuelMgrData* duels = CDuelMgrData::GetPlayers();
    const CDuelData* pending = duels != nullptr ? duels->FindPendingDuelByRival(m_userId) : nullptr;
    m_difficulty = pending != nullptr ? pending->GetDifficulty()
                                      : CDuelMgr::DifficultyOf(m_blackboard != nullptr ? m_blackboard->GetQuality() : 0);
    _UpdateDifficulty();
}

// Colours the title by difficulty, then shows either the difficulty label with the arrow or the
// no-team notice, depending on the rival's quality. Without a duel definition the colour and label
// keep what they had.
void CDuelRivalSlot::_UpdateDifficulty()
{
    const CDuelDef* def = CDuelData::GetDuelDef();
    if (def != nullptr && m_titleNode != nullptr)
    {
        // The difficulty is used as a key into the duel configuration, so it must be a value that
        // EDifficulty knows.
        const CDuelDef::SDuelConfig& config = def->GetConfig(static_cast<CDuelDef::EDifficulty>(m_difficulty));
        const RgbColor colour{config.labelColor[0], config.labelColor[1], config.labelColor[2]};
        Utils::ApplyNodeColor(m_titleNode, colour, 0.0f);
    }
    if (m_blackboard != nullptr && m_blackboard->GetQuality() != 0)
    {
        if (def != nullptr)
            SetLocalizedText(m_difficultyLbl, def->GetConfig(static_cast<CDuelDef::EDifficulty>(m_difficulty)).label);
        Show(m_arrow, true);
        return;
    }
    // A rival without a duel team.
    Show(m_shieldNode, true);
    Show(m_shieldSprite, false);
    Show(m_arrow, false);
    SetLocalizedText(m_shieldLbl, "##IDS_DUEL_MORETHAN_2DUELS_STATE##");
}

// Sets the flag that OnTouch tests as well as the visuals; showing the nodes alone would still let
// the tap create a duel.
void CDuelRivalSlot::_InitShield()
{
    m_shielded = true;
    Show(m_shieldNode, true);
    Show(m_shieldSprite, true);
    SetLocalizedText(m_shieldLbl, "##IDS_DUELS_ACTIVE_SHIELD##");
}

// The checks run from silent to spoken: no team or a request under way ignores the tap, a shield
// or the daily limit explains itself in a popup, and only then is the duel requested.
void CDuelRivalSlot::OnTouch()
{
    if (m_blackboard == nullptr || m_blackboard->GetQuality() == 0 || m_creating)
        return;
    if (m_shielded)
    {
        InfoPopup("##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_TITLE##", "##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_BODY##");
        return;
    }
    const CDuelMgrData* duels = CDuelMgrData::GetPlayers();
    const CPlayerDef* def = PlayerDef();
    // Without a player definition the limit is the default member value of SDuelParams, so the
    // rule still holds.
    const int maxSame = def != nullptr ? def->duelParams.maxSameDuelPerDay : CPlayerDef::SDuelParams().maxSameDuelPerDay;
    CDuelMgr* manager = CDuelMgr::GetInstance();
    // The limit is the number of duels allowed, hence >=: with a limit of 2, a rival already
    // played twice is refused and one played once is accepted.
    if (duels != nullptr && duels->GetNumDuelsPlayed(m_userId) >= maxSame)
    {
        InfoPopup("##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_TITLE##", "##IDS_DUEL_MORETHAN_2DUELS_BODY##");
        return;
    }
    if (manager == nullptr)
        return;
    VexaLogger("INFO", "CDuelRivalSlot: duel against %s, difficulty %d", m_userId.c_str(), m_difficulty);
    // Blocks further taps until OnCreateDuelCB clears it, so one rival does not get two duels from
    // a double tap.
    m_creating = true;
    CWaitPopup::TPopupInitInfo wait;
    wait.text = Localized("##IDS_DUELS_LOADING_RIVAL##");
    CWaitPopup::ShowPopUp(wait);
    Await(manager->CreateDuel(static_cast<CDuelData::EDuelType>(m_duelType), m_profile, -1), this,
          &CDuelRivalSlot::OnCreateDuelCB);
}

// Popup and flag are reset first, so after a failure the player can tap the row again.
void CDuelRivalSlot::OnCreateDuelCB(CVexaLatentObject* result)
{
    CWaitPopup::ClosePopUp();
    m_creating = false;
    const auto* created = dynamic_cast<CDuelMgr::TCreateResult*>(result);
    CDuel* duel = created != nullptr && result->IsSucceeded() ? created->GetResult() : nullptr;
    // The null test short-circuits, so Open is called just with a real duel. A failed request and
    // a screen that did not open show the same error.
    if (duel == nullptr || CMatchStatistics::Open(duel) == nullptr)
        ErrorPopup();
}
