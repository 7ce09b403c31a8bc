/*
 * Builds the missions and events screen, the scrolling quest list with its rows, the daily set's
 * expandable row and the detail screen where a finished quest is collected. Rows are filled from
 * the city's quest book, and a tap on a quest row opens the detail screen. A collection marks the
 * list as stale, and the list rebuilds when the detail screen starts to pop. Quests can vanish
 * from the book while a screen still points at them, so rows and screens keep the quest's data id
 * and look the pointer up again before later use. The daily row instead compares ids every frame
 * and drops its set once the book holds another.
 */
#include "view/screens/progress/QuestScreens.h"

#include "content/QuestDefs.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/QuestMgrData.h"
#include "data/TutorialMgrData.h"
#include "logic/QuestMgr.h"
#include "logic/TutorialMgr.h"
#include "system/ShaderMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/screens/progress/EventScreens.h"
#include "view/gui/TimerComponent.h"
#include "view/screens/city/RequisitesList.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/finish/ResultPanels.h"
#include "view/screens/progress/DailyBonus.h"

#include "kengine/ControlButton.h"
#include "kengine/IntervalActions.h"
#include "kengine/ProgressTimer.h"
#include "kengine/Sprite.h"

#include <algorithm>

namespace
{
// Null while there is no city, so callers test the result before reading any quests from it.
CQuestMgrData* Book()
{
    CCityData* city = CityServices::City();
    return city != nullptr ? city->GetQuestMgrData() : nullptr;
}

const CQuestDef* DefOf(const CQuestData* quest)
{
    // Accepts null, which lets the Init methods look up the definition before they know whether
    // they were given a quest.
    return quest != nullptr ? quest->GetQuestDef() : nullptr;
}

// The goal in full and the quest's target text: the two arguments of its texts.
std::vector<std::string> GoalArgs(const CQuestData* quest, int goal)
{
    return {Utils::FormatNumber(goal, false), quest != nullptr ? CSceneLayer::Localized(quest->GetReqText()) : ""};
}

kengine::Node* SpriteOf(const std::string& frame)
{
    // A frame name that yields no sprite gives an empty node instead, so callers can hand the
    // result straight to addChild.
    kengine::Sprite* sprite = kengine::Sprite::createWithSpriteFrameName(frame);
    return sprite != nullptr ? static_cast<kengine::Node*>(sprite) : kengine::Node::create();
}

// The quest of the book with that data id, or null once it is gone (collected, or its daily set
// replaced while a screen still shows it).
CQuestData* StillThere(int dataId)
{
    // An id of -1 is what rows and screens store when they were given no quest, so it is answered
    // with null without a search.
    const CQuestMgrData* book = Book();
    return book != nullptr && dataId != -1 ? book->FindQuest(dataId) : nullptr;
}

std::string AmbitTitle(int category)
{
    // Category 0 gives "##IDS_QUEST_AMB_0##", the heading of the completed group; 1 to 9 are the
    // headings of the active groups.
    return "##IDS_QUEST_AMB_" + std::to_string(category) + "##";
}
} // namespace

// --- The missions screen --------------------------------------------------------------------

CQuestEventTab* CQuestEventTab::Open(int mode)
{
    // Mode 0 opens the missions page; any other value opens the two event pages.
    return OpenLayer<CQuestEventTab>(TQETInitInfo(mode));
}

CQuestEventTab::~CQuestEventTab()
{
    // In a destructor this binds to the class's own End, not to an override further down, so what
    // End does must hold up when it runs at this point.
    End();
}

const CBaseCCBLayer::TMemberTable* CQuestEventTab::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tabsContainer", &CQuestEventTab::m_container),
        Member("cabeceraTabs", &CQuestEventTab::m_tabs, eSub),
    };
    return &kMembers;
}

bool CQuestEventTab::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The cast gives null rather than throwing when another kind of record comes in, and the
    // screen then falls back to mode 0, missions.
    const auto* record = dynamic_cast<const TQETInitInfo*>(&info);
    m_mode = record != nullptr ? record->mode : 0;
    m_list = nullptr;
    // The tab header has to be initialised before the container, which takes it as its controller.
    // If the header fails, the container is left alone and no pages are made.
    const bool tabs = InitComponent(m_tabs, CHeaderCompTabs::THTInitInfo());
    CTabsContainer::TTCInfo container;
    container.controller = m_tabs;
    if (tabs && InitComponent(m_container, container))
    {
        if (m_mode == 0)
        {
            m_list = CBaseCCBLayer::CreateAndInit<CQuestList>(m_container, CBaseCCBLayer::TCCBInitInfo());
            CTabsContainer::TTabInfo missions;
            missions.page = m_list;
            missions.title = "##IDS_TAB_MISSION##";
            m_container->AddTab(missions);
            // The second tab is added with a default record: neither a page nor a title is set for
            // it here.
            m_container->AddTab(CTabsContainer::TTabInfo());
        }
        else
        {
            // The player's events, then the association's.
            CTabsContainer::TTabInfo events;
            events.page = CBaseCCBLayer::CreateAndInit<CEventList>(m_container, CEventList::TEventListInfo(false));
            events.title = "##IDS_EVENT_SP##";
            m_container->AddTab(events);
            CTabsContainer::TTabInfo association;
            association.page = CBaseCCBLayer::CreateAndInit<CEventList>(m_container, CEventList::TEventListInfo(true));
            association.title = "##IDS_WTT_ASOCIACION##";
            m_container->AddTab(association);
        }
        // Comes after the pages are added, so that the first tab has a page to show when it is
        // selected.
        ShowTab(0);
    }
    return IsInitialised();
}

void CQuestEventTab::ShowTab(int index)
{
    // Does nothing until the tab header exists and has been initialised, so a call on a half-built
    // screen has no effect.
    if (m_tabs != nullptr && m_tabs->IsInitialised())
        m_tabs->OnTab(index);
}

void CQuestEventTab::End()
{
    m_list = nullptr;
    CBaseCCBLayer::End();
}

CHeaderCompMain::THeaderDisplayInfo CQuestEventTab::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled(
        Localized(m_mode == 0 ? "##IDS_TAB_MISSION##" : "##IDS_GEN_EVENT##"), CHeaderCompMain::eModeHome);
}

// --- The quest list -------------------------------------------------------------------------

CQuestList::~CQuestList()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CQuestList::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CQuestList::m_list),
        Member("lbl_draw", &CQuestList::m_text),
    };
    return &kMembers;
}

bool CQuestList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The flags and the daily pointer are reset before the first fill, because FillList sets
    // m_daily again when the book has a daily set.
    m_dailyOpen = false;
    m_needsRebuild = false;
    m_daily = nullptr;
    SetLocalizedText(m_text, "##IDS_QUEST_LIST_TEXT##");
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        InitComponent(m_list, list);
    }
    // The first fill runs at once, inside Init. The float is there to fit the scheduler's
    // signature and is ignored.
    FillList(0.0f);
    Listen(CQuestMgrData::m_sEvents.questCollected, this, &CQuestList::OnQuestCollected);
    return IsInitialised();
}

void CQuestList::End()
{
    // Cancels a fill that Refresh may have scheduled, which would otherwise run on a list that has
    // already ended.
    unscheduleAllSelectors();
    m_daily = nullptr;
    CBaseCCBLayer::End();
}

// Rebuilds the whole list from the book. The order of the four Fill calls is the order on screen:
// recommended, completed, daily, then the active categories.
void CQuestList::FillList(float)
{
    if (m_list == nullptr)
        return;
    // Both links hang on the events of the old daily row, so they are dropped, and m_daily
    // cleared, before Clear takes that row out of the list.
    StopListening(kOpenLink);
    StopListening(kCloseLink);
    m_daily = nullptr;
    m_list->Clear();
    FillRecomended();
    FillCompleted();
    FillDailyQuest();
    FillActiveQuest();
    const CQuestMgrData* book = Book();
    const CDailyQuestData* daily = book != nullptr ? book->GetDailyQuest() : nullptr;
    // The string built for the daily count is a temporary. It lives until the end of this whole
    // statement, so its c_str() holds for the logger call but must not be stored for later.
    VexaLogger("INFO", "CQuestList: %d rows, %d to collect, daily set %s", m_list->GetScrollList() != nullptr
                   ? m_list->GetScrollList()->GetNumElements() : 0,
               book != nullptr ? static_cast<int>(book->GetCompletedQuests().size()) : 0,
               daily == nullptr ? "none" : (std::to_string(daily->GetCompletedCount()) + "/4").c_str());
}

void CQuestList::_FillNow(float dt)
{
    // Entry point for scheduleOnce: Refresh empties the list first and lets this refill it shortly
    // after.
    FillList(dt);
}

void CQuestList::FillRecomended()
{
    const CQuestMgrData* book = Book();
    CQuestData* quest = book != nullptr ? book->GetRecommendedQuest() : nullptr;
    // Without a recommended quest neither the title nor the row is added, so no title stands
    // alone.
    if (quest == nullptr)
        return;
    m_list->AddElement(CRecomendedQuestSlotTitle::RQSTInitInfo("##IDS_QUEST_RECO##"), false);
    m_list->AddElement(CRecomendedQuestSlot::RQSInitInfo(quest, this), false);
}

void CQuestList::FillCompleted()
{
    const CQuestMgrData* book = Book();
    if (book == nullptr || book->GetCompletedQuests().empty())
        return;
    m_list->AddElement(CQuestAmbitSlot::QASInitInfo(AmbitTitle(0), CQuestAmbitSlot::eGreen), false);
    // The completed quests are copied into a vector because that is what FillCategory takes. They
    // stay in the book's order, unlike the active ones, which are sorted.
    FillCategory(0, std::vector<CQuestData*>(book->GetCompletedQuests().begin(), book->GetCompletedQuests().end()));
}

void CQuestList::FillDailyQuest()
{
    // Cleared before the early return, so that a book without a daily set leaves no pointer to an
    // older row.
    m_daily = nullptr;
    CQuestMgrData* book = Book();
    CDailyQuestData* daily = book != nullptr ? book->GetDailyQuest() : nullptr;
    if (daily == nullptr)
        return;
    m_list->AddElement(CQuestAmbitSlot::QASInitInfo("##IDS_DQ_TITLE##", CQuestAmbitSlot::eBlue), false);
    // The cast gives null if the list did not create an expandable row, and the open and close
    // links are then skipped.
    m_daily = dynamic_cast<CExpandableSlot*>(
        m_list->AddElement(CDailyQuestSlot::SDQSInitInfo("##IDS_DQ_DESC##", daily, this), false));
    if (m_daily != nullptr)
    {
        // The link ids let FillList and Refresh drop exactly these two links later without
        // touching the questCollected one.
        Relisten(m_daily->GetExpandEvents().eOnOpened, this, &CQuestList::OnOpen, kOpenLink);
        Relisten(m_daily->GetExpandEvents().eOnClosed, this, &CQuestList::OnClose, kCloseLink);
    }
}

void CQuestList::FillActiveQuest()
{
    // Category 0 is left out because it heads the completed group. Active quests filed under a
    // category beyond 9 would not be listed.
    for (int category = 1; category <= 9; ++category)
        AddQuestAmbit(category, CQuestAmbitSlot::eBlue);
}

void CQuestList::AddQuestAmbit(int category, int headerType)
{
    const CQuestMgrData* book = Book();
    if (book == nullptr)
        return;
    const auto it = book->GetActiveQuests().find(category);
    // A category that is missing or empty is skipped before its heading is added, so a heading
    // always has at least one quest to go with it.
    if (it == book->GetActiveQuests().end() || it->second.empty())
        return;
    m_list->AddElement(CQuestAmbitSlot::QASInitInfo(AmbitTitle(category), headerType), false);
    // Sorts a copy, leaving the book's own order untouched. The sort is stable, so quests with
    // equal GetListOrder keep the order the book gave them.
    std::vector<CQuestData*> quests(it->second.begin(), it->second.end());
    std::stable_sort(quests.begin(), quests.end(),
                     [](const CQuestData* a, const CQuestData* b) { return a->GetListOrder() < b->GetListOrder(); });
    FillCategory(0, quests);
}

// Puts the first kRowsPerGroup quests straight into the list and the rest inside one "show more"
// row. Were the limit 3, five quests would give three plain rows, then the expandable row holding
// the last two. The count is the number of rows already used in the group. It must not start above
// kRowsPerGroup, or the expandable row would never be made and the quests would be dropped; the
// calls here pass 0.
void CQuestList::FillCategory(int count, const std::vector<CQuestData*>& quests)
{
    CExpandableSlot* more = nullptr;
    for (CQuestData* quest : quests)
    {
        const CQuestSlot::QSInitInfo row(quest, this, CQuestSlot::eCategoryRow);
        // Tested for equality, so the expandable row is added once, by the first quest that no
        // longer fits. That same quest then goes into it below, which is why this step comes
        // first.
        if (count == kRowsPerGroup)
            more = dynamic_cast<CExpandableSlot*>(
                m_list->AddElement(CCompactQuestSlot::SCQSInitInfo("##IDS_SHOW_MORE##"), false));
        if (count < kRowsPerGroup)
            m_list->AddElement(row, false);
        else if (more != nullptr)
            more->AddSlot(row);
        ++count;
    }
}

// Has two paths. After a collection the list is emptied and rebuilt, since rows must disappear;
// otherwise the rows stay and just redraw their state.
void CQuestList::Refresh()
{
    if (m_list == nullptr)
        return;
    if (m_needsRebuild)
    {
        // Cleared before the rebuild is scheduled, so a second Refresh in the meantime takes the
        // lighter path instead of emptying the list again.
        m_needsRebuild = false;
        StopListening(kOpenLink);
        StopListening(kCloseLink);
        m_daily = nullptr;
        m_list->Clear();
        // The refill is delayed rather than done here, because Refresh is called from
        // CQuestInfo::OnPopBegin: the rows are built after that call has returned. The list is
        // empty until then.
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CQuestList::_FillNow), 0.01f);
        return;
    }
    if (CScrollList* list = m_list->GetScrollList())
    {
        for (int i = 0, n = list->GetNumElements(); i < n; ++i)
            if (auto* row = dynamic_cast<CQuestSlot*>(list->GetElement(i)))
                row->Refresh();
    }
}

void CQuestList::OnQuestCollected(const CQuestData*)
{
    // Just leaves a mark. The detail screen that did the collecting is still in front at this
    // moment, and the rebuild happens in the next Refresh. Until then a row may still stand for
    // the collected quest, which is why rows look their quest up by id.
    m_needsRebuild = true;
}

void CQuestList::OnOpen(CBaseCCBLayer*)
{
    m_dailyOpen = true;
}

void CQuestList::OnClose(CBaseCCBLayer*)
{
    m_dailyOpen = false;
}

// --- Rows -----------------------------------------------------------------------------------

const CBaseCCBLayer::TMemberTable* CQuestAmbitSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titleText_v2", &CQuestAmbitSlot::m_title),
        Member("purpleBar", &CQuestAmbitSlot::m_bars, 0),
        Member("redBar", &CQuestAmbitSlot::m_bars, 1),
        Member("blueBar", &CQuestAmbitSlot::m_bars, 2),
        Member("greenBar", &CQuestAmbitSlot::m_bars, 3),
    };
    return &kMembers;
}

bool CQuestAmbitSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const QASInitInfo*>(&info);
    // A record of another type leaves a blue bar with an empty title.
    m_type = record != nullptr ? record->type : eBlue;
    SetLocalizedText(m_title, record != nullptr ? record->title : std::string());
    // 0 purple, 1 red, 2 and 4 blue (4 in black and white), 3 green.
    const int shown = m_type == eBlueBW ? 2 : std::clamp(m_type, 0, 3);
    for (int i = 0; i < 4; ++i)
        Show(m_bars[i], i == shown);
    if (m_type == eBlueBW && m_bars[2] != nullptr)
        CShaderMgr::ApplyShader(m_bars[2], CShaderMgr::eShaderBW, true);
    // A heading opens nothing, so the slot is disabled.
    Enable(false);
    return IsInitialised();
}

const CBaseCCBLayer::TMemberTable* CQuestSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titleText_v2", &CQuestSlot::m_title),
        Member("titleText_v3", &CQuestSlot::m_name),
        Member("pressedEffect", &CQuestSlot::m_pressed),
        Member("completedShape", &CQuestSlot::m_completedShape),
        Member("blueShape", &CQuestSlot::m_blueShape),
        Member("iconMissionComplete", &CQuestSlot::m_completeIcon),
        Member("arrowbien", &CQuestSlot::m_arrow),
        Member("iconMissionRecomendada", &CQuestSlot::m_recommendedIcon),
        Member("circleProgress", &CQuestSlot::m_circle),
        Member("nodeProgreso", &CQuestSlot::m_progressNode),
        Member("porcentajeText", &CQuestSlot::m_percent),
    };
    return &kMembers;
}

// Replaces a sprite from the layout with a radial timer drawn from it, at the same position and
// depth, starting at 0 percent. The position is copied as it stands, so the timer lands on the
// same spot only if the parent uses the same coordinates as the sprite's own parent. Returns null,
// leaving the sprite where it was, if either argument is null or the timer can't be made.
kengine::ProgressTimer* CQuestSlot::CreateRadialProgressTimer(kengine::Sprite* sprite, kengine::Node* parent)
{
    if (sprite == nullptr || parent == nullptr)
        return nullptr;
    kengine::ProgressTimer* timer = kengine::ProgressTimer::create(sprite);
    if (timer == nullptr)
        return nullptr;
    timer->setType(kengine::kProgressTimerTypeRadial);
    timer->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    timer->setPosition(sprite->getPosition());
    timer->setPercentage(0.0f);
    parent->addChild(timer, sprite->getZOrder());
    parent->sortAllChildren();
    // Done last, since the position and depth are read from the sprite above. It is detached
    // without cleanup because the timer goes on drawing with it.
    sprite->removeFromParentAndCleanup(false);
    return timer;
}

void CQuestSlot::PreInitialize(const char* className)
{
    CBaseCCBSlot::PreInitialize(className);
    // The test on m_progress keeps a repeated call from wrapping the same sprite in a second
    // timer.
    if (m_progress == nullptr && m_circle != nullptr)
        m_progress = CreateRadialProgressTimer(m_circle, this);
}

bool CQuestSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const QSInitInfo*>(&info);
    m_quest = record != nullptr ? record->quest : nullptr;
    m_list = record != nullptr ? record->list : nullptr;
    m_mode = record != nullptr ? record->mode : eCategoryRow;
    // The id outlives the pointer: Refresh and OnTouch use it to find the quest again, and -1
    // stands for a row without one.
    m_questDataId = m_quest != nullptr ? m_quest->GetDataID() : -1;
    // Scripts tap a quest by its definition: "quest7007".
    setName(m_quest != nullptr ? "quest" + std::to_string(m_quest->GetDefID()) : "quest");
    const CQuestDef* def = DefOf(m_quest);
    const bool completed = m_quest != nullptr && m_quest->IsCompleted();
    // Completion wins over the kind of row: a finished quest shows neither the daily shape nor the
    // recommended icon, and Refresh shows the completed marks instead.
    Show(m_blueShape, m_mode == eDailyRow && !completed);
    Show(m_recommendedIcon, m_mode == eRecommendedRow && !completed);
    SetLocalizedText(m_title, def != nullptr ? def->GetTitle() : std::string());
    SetLocalizedText(m_name, def != nullptr ? def->GetName() : std::string(),
                     GoalArgs(m_quest, m_quest != nullptr ? m_quest->GetGoal() : 0));
    Show(m_progressNode, false);
    // A quest that is missing, new or finished shows no progress ring. IsNew is read here, before
    // the Refresh at the end passes a new quest to VisitQuest, so that call must stay last.
    if (m_quest == nullptr || m_quest->IsNew() || completed)
        Show(m_progress, false);
    else
    {
        Show(m_progressNode, true);
        const int goal = m_quest->GetGoal();
        // The amount is turned into a float before the division, so 30 of 120 gives 25 percent and
        // not 0. A goal of zero or less counts as full, which also avoids dividing by zero.
        if (m_progress != nullptr)
            m_progress->setPercentage(goal > 0 ? 100.0f * static_cast<float>(m_quest->GetAmount()) / goal : 100.0f);
        Show(m_progress, true);
        SetText(m_percent, "");
    }
    Refresh();
    return IsInitialised();
}

// Looks the quest up again and redraws the arrow and the completed marks. A quest that has left
// the book counts as not completed. The ring is set in Init and is not updated here.
void CQuestSlot::Refresh()
{
    m_quest = StillThere(m_questDataId);
    const bool completed = m_quest != nullptr && m_quest->IsCompleted();
    Show(m_arrow, IsTouchable());
    Show(m_completeIcon, completed);
    Show(m_completedShape, completed);
    // Showing a new quest in the list counts as a visit and is reported to the manager. The
    // recommended mode is excepted, so a quest shown that way stays new.
    if (m_quest != nullptr && m_quest->IsNew() && m_mode != eRecommendedRow)
    {
        if (CQuestMgr* quests = CQuestMgr::GetInstance())
            quests->VisitQuest(m_quest);
    }
}

void CQuestSlot::OnTouch()
{
    // The quest may have been collected since the row was built. The lookup then gives null, and
    // CQuestInfo::Open opens nothing.
    m_quest = StillThere(m_questDataId);
    CQuestInfo::Open(m_quest, m_list, false);
}

const CBaseCCBLayer::TMemberTable* CCompactQuestSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("txt", &CCompactQuestSlot::m_text),
        Member("backBlueNoSelect", &CCompactQuestSlot::m_noSelect),
        Member("backBlueSelect", &CCompactQuestSlot::m_select),
    };
    return &kMembers;
}

bool CCompactQuestSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CExpandableSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const SCQSInitInfo*>(&info);
    SetLocalizedText(m_text, record != nullptr ? record->text : std::string());
    Show(m_noSelect, true);
    Show(m_select, false);
    SetAnimated(true);
    return IsInitialised();
}

void CCompactQuestSlot::Open()
{
    // Tested before the base Open changes the state, so a tap while the row is opening or open
    // does not swap the backgrounds again.
    if (GetState() != eStateClosed)
        return;
    CExpandableSlot::Open();
    Show(m_select, true);
    Show(m_noSelect, false);
}

void CCompactQuestSlot::OnOpened(CBaseCCBSlot* panel)
{
    CExpandableSlot::OnOpened(panel);
    // The panel keeps its rows where this row was: the row itself leaves the list.
    if (CExpandableSlotContainer* container = GetPanel())
        container->SetOwner(nullptr);
    if (CScrollList* list = GetScrollList())
        list->RemoveSlot(this, true);
}

const CBaseCCBLayer::TMemberTable* CRecomendedQuestSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titleText", &CRecomendedQuestSlot::m_title),
        Member("Text", &CRecomendedQuestSlot::m_text),
        Member("nodeiconMissionRecomendada", &CRecomendedQuestSlot::m_icon),
    };
    return &kMembers;
}

bool CRecomendedQuestSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const RQSInitInfo*>(&info);
    m_quest = record != nullptr ? record->quest : nullptr;
    m_list = record != nullptr ? record->list : nullptr;
    m_questDataId = m_quest != nullptr ? m_quest->GetDataID() : -1;
    setName("recommendedQuest");
    const CQuestDef* def = DefOf(m_quest);
    SetLocalizedText(m_title, def != nullptr ? def->GetTitle() : std::string());
    // The single argument is the plain quantity from the definition, so this text does not use the
    // formatted goal or the target text that CQuestSlot passes.
    SetLocalizedText(m_text, def != nullptr ? def->GetName() : std::string(),
                     {std::to_string(def != nullptr ? def->GetRequisites().quantity : 0)});
    if (m_icon != nullptr)
    {
        // Old children go first, so that initialising the slot again does not stack a second icon
        // on top.
        m_icon->removeAllChildrenWithCleanup(true);
        if (def != nullptr)
            m_icon->addChild(SpriteOf(def->GetGraphic()));
    }
    return IsInitialised();
}

void CRecomendedQuestSlot::OnTouch()
{
    // Resolved by id for the same reason as in CQuestSlot: a quest gone from the book opens
    // nothing.
    m_quest = StillThere(m_questDataId);
    CQuestInfo::Open(m_quest, m_list, false);
}

const CBaseCCBLayer::TMemberTable* CRecomendedQuestSlotTitle::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titleText_v2", &CRecomendedQuestSlotTitle::m_title),
    };
    return &kMembers;
}

bool CRecomendedQuestSlotTitle::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const RQSTInitInfo*>(&info);
    SetLocalizedText(m_title, record != nullptr ? record->title : std::string());
    Enable(false);
    return IsInitialised();
}

// --- The daily briefcase --------------------------------------------------------------------

CDailyQuestSlot::~CDailyQuestSlot()
{
    CDailyQuestSlot::End();
}

const CBaseCCBLayer::TMemberTable* CDailyQuestSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titleText_v2", &CDailyQuestSlot::m_title),
        Member("countText", &CDailyQuestSlot::m_countLabel),
        Member("step00", &CDailyQuestSlot::m_steps, 0),
        Member("step01", &CDailyQuestSlot::m_steps, 1),
        Member("step02", &CDailyQuestSlot::m_steps, 2),
        Member("step03", &CDailyQuestSlot::m_steps, 3),
        Member("step04", &CDailyQuestSlot::m_steps, 4),
        Member("timer", &CDailyQuestSlot::m_timer, eSub),
        Member("plusIcon", &CDailyQuestSlot::m_plus),
        Member("cineticLine", &CDailyQuestSlot::m_line),
        Member("glow", &CDailyQuestSlot::m_glow),
        Member("lineNode04", &CDailyQuestSlot::m_line04),
        Member("circle01Node04", &CDailyQuestSlot::m_circles, 0),
        Member("circle02Node04", &CDailyQuestSlot::m_circles, 1),
        Member("circle03Node04", &CDailyQuestSlot::m_circles, 2),
        Member("diaBack", &CDailyQuestSlot::m_dayBack),
        Member("black", &CDailyQuestSlot::m_black),
    };
    return &kMembers;
}

bool CDailyQuestSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CExpandableSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const SDQSInitInfo*>(&info);
    m_daily = record != nullptr ? record->daily : nullptr;
    m_dailyDataId = m_daily != nullptr ? m_daily->GetDataID() : -1;
    m_list = record != nullptr ? record->list : nullptr;
    setName("dailyBriefcase");
    SetAnimated(true);
    // Waiting means there is no set to play: none exists, or its state lies beyond eAllDone. The
    // comparison relies on the order of the states in the enum, so a new state has to be placed
    // with this test in mind.
    m_waiting = m_daily == nullptr || m_daily->GetState() > CDailyQuestData::eAllDone;
    InitComponent(m_timer, CTimerComponent::STCInitInfo(m_daily != nullptr ? m_daily->GetTimeToCreateNext() : 0,
                                                        false, 0));
    if (m_waiting)
    {
        // A negative count is the signal for the waiting look. No quest rows are added in this
        // case, and Open refuses while m_waiting is set.
        SetCount(-1);
        SetLocalizedText(m_title, "##IDS_NEXT_DAILY_TITLE##");
    }
    else
    {
        SetLocalizedText(m_title, record != nullptr ? record->title : std::string());
        // Done quests come first, then the pending ones. m_daily can't be null here, because a
        // null set has already made m_waiting true.
        for (const auto* quests : {&m_daily->GetDoneQuests(), &m_daily->GetPendingQuests()})
            for (CQuestData* quest : *quests)
                AddSlot(CQuestSlot::QSInitInfo(quest, m_list, CQuestSlot::eDailyRow));
        SetCount(m_daily->GetCompletedCount());
    }
    // The countdown, the count and the change to waiting all happen in update, so the row depends
    // on being scheduled.
    scheduleUpdate();
    return IsInitialised();
}

void CDailyQuestSlot::End()
{
    // Stops the frame updates before the pointers they read are cleared.
    unscheduleUpdate();
    m_daily = nullptr;
    m_list = nullptr;
    CExpandableSlot::End();
}

// Draws the row for a number of finished quests, or the waiting look when the count is negative.
// With 2 the label reads "2/4" and step 2 is shown; with 4 the line and glow also change colour
// and "anim" runs. Once a row waits, update returns before it would set a count again, so the grey
// look lasts until a new row is made or this one is initialised again.
void CDailyQuestSlot::SetCount(int count)
{
    m_count = count;
    const kengine::Color3B running(63, 153, 254);
    if (count < 0)
    {
        Show(m_black, true);
        for (int i = 0; i < kSteps; ++i)
            Show(m_steps[i], i == 4);
        Show(m_dayBack, false);
        for (kengine::Node* node : {m_plus, m_line04, m_circles[0], m_circles[1], m_circles[2], m_line, m_glow})
            if (node != nullptr)
                CShaderMgr::ApplyShader(node, CShaderMgr::eShaderBW, true);
        StopAnimation();
        return;
    }
    Show(m_black, false);
    SetText(m_countLabel, std::to_string(count) + "/4");
    // The count is capped at the last step, so one larger than the artwork covers still shows a
    // step.
    for (int i = 0; i < kSteps; ++i)
        Show(m_steps[i], i == std::min(count, kSteps - 1));
    if (count > 3)
    {
        const kengine::Color3B done(249, 187, 94);
        SetColour(m_line, done);
        SetColour(m_glow, done);
        RunAnimation("anim");
        return;
    }
    SetColour(m_line, running);
    SetColour(m_glow, running);
}

void CDailyQuestSlot::update(float dt)
{
    CExpandableSlot::update(dt);
    // A set replaced while the row shows (the day turned over) is not read again.
    const CQuestMgrData* book = Book();
    const CDailyQuestData* current = book != nullptr ? book->GetDailyQuest() : nullptr;
    if (m_daily != nullptr && (current == nullptr || current->GetDataID() != m_dailyDataId))
    {
        m_daily = nullptr;
        // A row that was already waiting has its look in place, so it just drops the pointer.
        if (!m_waiting)
        {
            m_waiting = true;
            SetCount(-1);
            SetLocalizedText(m_title, "##IDS_NEXT_DAILY_TITLE##");
            if (GetState() == eStateOpen)
                Close(false);
        }
    }
    if (m_daily == nullptr)
        return;
    // Reached while waiting too, so the countdown to the next set keeps running after the current
    // one is finished.
    const int left = m_daily->GetTimeToCreateNext();
    if (m_timer != nullptr && m_timer->IsInitialised())
        m_timer->SetupTimer(left);
    if (m_waiting)
        return;
    // Both conditions are needed: the time must have run out and the set must report itself
    // invalid.
    if (left < 1 && m_daily->IsInvalid())
    {
        // The day turned over on an unfinished set: it waits for the next one.
        m_waiting = true;
        SetCount(-1);
        SetLocalizedText(m_title, "##IDS_NEXT_DAILY_TITLE##");
        if (GetState() == eStateOpen)
            Close(false);
        return;
    }
    // Redraws only when the count has changed. Without the test a full set would restart its
    // animation every frame.
    if (m_count != m_daily->GetCompletedCount())
        SetCount(m_daily->GetCompletedCount());
}

void CDailyQuestSlot::Open()
{
    // The state is checked here as well as in the base class's hands, so that the plus sign turns
    // just when the row really goes from closed to opening.
    if (m_waiting || GetState() != eStateClosed)
        return;
    CExpandableSlot::Open();
    if (m_plus != nullptr)
        m_plus->runAction(kengine::RotateTo::create(0.2f, 45.0f));
}

void CDailyQuestSlot::Close(bool clear)
{
    // Mirrors Open: the plus turns back to 0 degrees only if the row was open, which also makes
    // repeated calls harmless to the animation.
    if (GetState() != eStateOpen)
        return;
    CExpandableSlot::Close(clear);
    if (m_plus != nullptr)
        m_plus->runAction(kengine::RotateTo::create(0.2f, 0.0f));
}

const CBaseCCBLayer::TMemberTable* CDailyQuestTitleSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("RetoDiario", &CDailyQuestTitleSlot::m_text),
    };
    return &kMembers;
}

bool CDailyQuestTitleSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    SetLocalizedText(m_text, record != nullptr ? record->text : std::string());
    return IsInitialised();
}

// --- Quest info -----------------------------------------------------------------------------

CQuestInfo* CQuestInfo::Open(CQuestData* quest, CQuestList* list, bool popup)
{
    // Rows pass the result of a fresh lookup, so null is an ordinary case here: the quest has
    // gone, and no screen opens.
    if (quest == nullptr)
        return nullptr;
    return OpenLayer<CQuestInfo>(QIInitInfo(quest, list, popup));
}

CQuestInfo::~CQuestInfo()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CQuestInfo::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("lbl_title", &CQuestInfo::m_title),
        Member("mainLabel_v2", &CQuestInfo::m_desc),
        Member("iconNode", &CQuestInfo::m_icon),
        Member("requisites", &CQuestInfo::m_requisites, eSub),
        Member("rewards", &CQuestInfo::m_rewards, eSub),
        Member("btn_cobrar", &CQuestInfo::m_collect),
        Member("headerBack", &CQuestInfo::m_back, eSub),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CQuestInfo::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    // The name must match the one the layout gives its collect control; any other name resolves to
    // no handler.
    if (name != nullptr && std::string(name) == "OnFinish")
        return static_cast<kengine::SEL_ControlHandler>(&CQuestInfo::OnCollected);
    return nullptr;
}

bool CQuestInfo::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const QIInitInfo*>(&info);
    m_quest = record != nullptr ? record->quest : nullptr;
    // Both ids are kept because they serve different ends: the definition id decides about the
    // tutorial in onEnter, and the data id finds this very quest in the book again.
    m_questDefId = m_quest != nullptr ? m_quest->GetDefID() : -1;
    m_questDataId = m_quest != nullptr ? m_quest->GetDataID() : -1;
    m_list = record != nullptr ? record->list : nullptr;
    m_popup = record != nullptr && record->popup;
    m_collecting = false;
    m_leaving = false;
    const CQuestDef* def = DefOf(m_quest);
    // The target number comes from the definition here, while CQuestSlot takes it from the quest's
    // own GetGoal.
    const std::vector<std::string> args = GoalArgs(m_quest, def != nullptr ? def->GetRequisites().quantity : 0);
    SetLocalizedText(m_title, def != nullptr ? def->GetName() : std::string(), args);
    SetLocalizedText(m_desc, def != nullptr ? def->GetDesc() : std::string(), args);
    if (m_icon != nullptr)
    {
        m_icon->removeAllChildrenWithCleanup(true);
        if (def != nullptr)
            m_icon->addChild(SpriteOf(def->GetGraphic()));
    }
    if (InitComponent(m_requisites, CRequisitesList::SRLInitInfo()))
        m_requisites->FillCostByQuestData(m_quest);
    if (InitComponent(m_rewards, CBaseCCBLayer::TCCBInitInfo()) && def != nullptr)
        m_rewards->SetQuest(def);
    if (m_collect != nullptr)
    {
        InitButton(m_collect, Localized("##IDS_BT_GET##").c_str(), nullptr);
        // The button reflects the state at the time the screen is built; OnCollected checks
        // completion again before it collects.
        m_collect->setEnabled(m_quest != nullptr && m_quest->IsCompleted());
    }
    if (InitComponent(m_back, CHeaderCompBack::THCBInitInfo()))
        Show(m_back, true);
    const CScrollList* rows = m_requisites != nullptr && m_requisites->GetList() != nullptr
                                  ? m_requisites->GetList()->GetScrollList()
                                  : nullptr;
    VexaLogger("INFO", "CQuestInfo: quest %d, %s; %d requisite rows, %s", m_questDefId,
               m_quest != nullptr && m_quest->IsCompleted() ? "completed" : "not completed",
               rows != nullptr ? rows->GetNumElements() : 0,
               m_requisites != nullptr && m_requisites->IsAllMet() ? "met" : "not met");
    return IsInitialised();
}

void CQuestInfo::End()
{
    m_quest = nullptr;
    m_list = nullptr;
    m_collecting = false;
    m_leaving = false;
    // Drops a pending _LeaveNow, so the screen is not asked to leave after it has ended.
    unscheduleAllSelectors();
    CBaseCCBLayer::End();
}

void CQuestInfo::onEnter()
{
    CBaseCCBLayer::onEnter();
    // The screen can be entered again after another one covered it, so the quest is looked up
    // afresh before it is read.
    m_quest = StillThere(m_questDataId);
    CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    const CTutorialMgrData* done = tutorials != nullptr ? tutorials->GetTutorialMgrData() : nullptr;
    // The tutorial starts for one quest definition, while that quest is unfinished. Having done
    // either of the two versions, list or popup, rules out both.
    if (m_questDefId != kTutorialQuest || m_quest == nullptr || m_quest->IsCompleted() || done == nullptr ||
        done->IsTutoDone(kListTutorial) || done->IsTutoDone(kPopupTutorial))
        return;
    tutorials->InitTutorial(m_popup ? kPopupTutorial : kListTutorial, true);
}

void CQuestInfo::onExit()
{
    CBaseCCBLayer::onExit();
    m_events[TTutoEvents::eQuestInfoLeft](this);
}

void CQuestInfo::OnPopBegin()
{
    CBaseCCBLayer::OnPopBegin();
    // This is where the list catches up: it rebuilds if the quest was collected and otherwise
    // redraws its rows. A popup leaves the list alone even if it was given one.
    if (m_list != nullptr && !m_popup)
        m_list->Refresh();
}

CSceneLayer::TDisplayConfig CQuestInfo::GetDisplayConfig() const
{
    TDisplayConfig config;
    config.touchGroup = 3;
    config.dimBehind = false;
    if (m_popup)
    {
        config.hideBelow = true;
        config.entryAnim = eEntryAnimNone;
        config.slideBelow = false;
    }
    else
    {
        config.hideBelow = false;
        config.entryAnim = static_cast<ELayerEntryAnim>(1);
        config.slideBelow = true;
    }
    return config;
}

CHeaderCompMain::THeaderDisplayInfo CQuestInfo::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header = CHeaderCompMain::THeaderDisplayInfo::Context(
        Localized("##IDS_GEN_LAB_QUESTINFO##"), Localized("##IDS_GEN_LAB_QUESTLIST##"));
    header.showFooter = false;
    header.animateFooter = true;
    return header;
}

void CQuestInfo::OnCollected(kengine::Object*, unsigned int)
{
    // Three cases stop here: the quest has left the book, it is not finished, or a collection is
    // already under way. The lookup also stops a tap after a successful collection, when the id no
    // longer finds anything.
    m_quest = StillThere(m_questDataId);
    if (m_quest == nullptr || !m_quest->IsCompleted() || m_collecting)
        return;
    if (m_rewards != nullptr)
        m_rewards->SetTooltipEnabled(false);
    if (m_collect != nullptr)
        m_collect->setEnabled(false);
    CQuestMgr* quests = CQuestMgr::GetInstance();
    CGameCommand::TResult* result = quests != nullptr ? quests->CollectQuest(m_quest) : nullptr;
    // No manager, no result and a failed command are treated alike: the screen stays open and the
    // button follows the quest's state again, so the player can retry.
    if (result == nullptr || result->IsFailed())
    {
        if (m_collect != nullptr)
            m_collect->setEnabled(m_quest->IsCompleted());
        return;
    }
    // The quest is gone with its collection.
    m_quest = nullptr;
    m_collecting = true;
    // With a rewards panel the screen stays until its latent object finishes. Without one the same
    // handler is called directly; it ignores its argument, so null will do.
    if (m_rewards != nullptr)
        Await(m_rewards->OnReward(), this, &CQuestInfo::OnItemsRewarded);
    else
        OnItemsRewarded(nullptr);
}

void CQuestInfo::OnItemsRewarded(CVexaLatentObject*)
{
    m_collecting = false;
    // Set before the attempt to leave, so that if the pop is refused the flag is still there for
    // OnBeingPopped to try again.
    m_leaving = true;
    _Leave();
}

void CQuestInfo::OnBeingPopped()
{
    CBaseCCBLayer::OnBeingPopped();
    // The scene is amid the pop that uncovered the screen: it leaves on the next frame.
    if (m_leaving)
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CQuestInfo::_LeaveNow), 0.0f);
}

void CQuestInfo::_LeaveNow(float)
{
    // Tested again because End may have cleared the flag between the scheduling and this frame.
    if (m_leaving)
        _Leave();
}

void CQuestInfo::_Leave()
{
    // A level the rewards gained puts its popup over the screen: it leaves once that one has gone.
    CGameScene* hub = OpeningScene();
    // A refused pop returns with m_leaving still set, which is what makes the later retry
    // possible. With no scene at all the code carries on as if the screen had gone.
    if (hub != nullptr && !hub->PopLayer(this))
        return;
    m_leaving = false;
    // Read from the book after the pop rather than from members, which End clears. When the quest
    // just collected was the last of the daily set, the set's popup opens after this screen has
    // been popped.
    const CQuestMgrData* book = Book();
    const CDailyQuestData* daily = book != nullptr ? book->GetDailyQuest() : nullptr;
    if (daily != nullptr && daily->GetState() == CDailyQuestData::eAllCollected)
        CDailyBoxNotifPopup::OpenPopUp();
}
