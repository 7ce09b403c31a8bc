/*
 * Runs a sliding list of timed tasks and the rows inside it. CCityTaskList gathers the tasks of
 * one category from the task manager's areas, adds a CProcessSlot row per task and slides the
 * panel as far as the rows' total height needs; task starts and button presses drive it. A switch
 * of category while open goes through a full close: the wanted category waits until the slide
 * ends, then the list is refilled and opened. A row with a running task registers with the game
 * clock and refreshes itself on each tick until the task stops, when it drops the clock, its spark
 * and its player link together.
 */
#include "view/screens/city/CityTaskList.h"

#include "content/TaskDefs.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/TaskData.h"
#include "data/TaskMgrData.h"
#include "logic/City.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BarGraph.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/LayoutNodes.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/ScrollList.h"

#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Label.h"
#include "kengine/Scale9Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

// ---------------------------------------------------------------- row

CProcessSlot::~CProcessSlot()
{
    // End may already have run by now; the spark pointer and the ticking flag it clears make a
    // second pass over them do nothing.
    End();
}

const CBaseCCBLayer::TMemberTable* CProcessSlot::GetMemberTable() const
{
    // Built once and shared by all rows, since it holds pointers to members and not to one row's
    // nodes.
    static const TMemberTable kMembers = {
        Member("accelButton", &CProcessSlot::m_accel),
        Member("textSlot", &CProcessSlot::m_text),
        Member("progressBarContainer", &CProcessSlot::m_barContainer),
        Member("progessBar", &CProcessSlot::m_bar),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CProcessSlot::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (std::string(name) == "OnAccelPressed")
        return kengine::cccontrol_selector(&CProcessSlot::OnAccelPressed);
    return nullptr;
}

// Sets the row up for a task, or as the placeholder when the record holds none or is of another
// type. The closing Tick fills in the text at once, so the row does not wait for the clock's first
// tick.
bool CProcessSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // FinishTask hides the bar and the button, so a row initialised again has to show them first.
    Show(m_barContainer, true);
    Show(m_bar, true);
    Show(m_accel, true);
    m_task = record != nullptr ? record->task : nullptr;
    m_building = nullptr;
    if (m_task != nullptr)
    {
        if (CCity* city = CCity::GetInstance())
            m_building = city->FindBuildingByBuildDataID(m_task->GetBuildingDataID());
        m_title = Utils::TrimText(m_task->GetProgressDesc(), kTitleLength);
        const CTaskDef* def = m_task->GetTaskDef();
        // The null check keeps a row that still has a spark from pulling a second one.
        if (def != nullptr && def->IsAffectedByPowerup() && m_spark == nullptr)
            AddSpark();
        // Only a running task needs the clock and the player event; for any other, the Tick below
        // goes straight to FinishTask.
        if (m_task->IsRunning())
        {
            Relisten(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CProcessSlot::OnModifiyPlayerData, kPlayerLink);
            if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            {
                clock->AddTickableObj(this);
                m_ticking = true;
            }
        }
    }
    else
    {
        m_title = Localized("##IDS_GEN_LABEL_TASK_NONE##");
        Show(m_accel, false);
    }
    Tick();
    return IsInitialised();
}

// The row leaves the clock before its task pointer is cleared and the base class ends, so no later
// tick reaches an ended row.
void CProcessSlot::End()
{
    RemoveSpark();
    StopTicking();
    m_task = nullptr;
    m_building = nullptr;
    CBaseCCBSlot::End();
}

void CProcessSlot::InitButtons()
{
    InitButton(m_accel, Localized("##IDS_BT_ACELERATE##").c_str(), GetScrollList());
}

// The flag tells whether this row is registered. It is cleared even when the clock no longer
// exists, so the call can be repeated.
void CProcessSlot::StopTicking()
{
    if (!m_ticking)
        return;
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
        clock->RemoveTickableObj(this);
    m_ticking = false;
}

// Takes a spark layer from the view director, loading one from its file only when the director has
// none to hand out. Without a director or a bar container the row simply stays without a spark,
// and OnModifiyPlayerData can try again later.
void CProcessSlot::AddSpark()
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr || m_barContainer == nullptr)
        return;
    CBaseCCBLayer* layer = director->_PullCCBLayerByClass(CPowerupSpark::kCCBClassName);
    if (layer == nullptr)
        layer = director->_LoadCCBByFile(CPowerupSpark::kCCBFile, CPowerupSpark::kCCBClassName, nullptr);
    m_spark = dynamic_cast<CPowerupSpark*>(layer);
    if (m_spark == nullptr)
        return;
    // The row holds its own reference, given back in RemoveSpark, so m_spark stays valid for as
    // long as it is set.
    m_spark->retain();
    m_spark->Init(CPowerupSpark::TPSInfo(m_barContainer));
}

void CProcessSlot::RemoveSpark()
{
    if (m_spark == nullptr)
        return;
    // The layer is released from use before the row's reference is dropped, because release may
    // destroy the object.
    m_spark->ReleaseCCBLayer();
    m_spark->release();
    m_spark = nullptr;
}

std::string CProcessSlot::GetText() const
{
    return m_text != nullptr ? m_text->getString() : "";
}

// Shows the time left and stretches the bar, or finishes the row once the task no longer runs.
// FinishTask unregisters the row, so that tick is its last.
void CProcessSlot::Tick()
{
    if (m_task == nullptr || !m_task->IsRunning())
    {
        FinishTask();
        return;
    }
    // A task past its end but still marked running shows zero, not a negative time.
    const int left = std::max(0, m_task->GetTimeLeft());
    SetText(m_text, m_title + ": " + Utils::FormatTime(left, true, 3, 0));
    if (m_bar != nullptr && m_barContainer != nullptr)
    {
        // The ratio is held between 0 and 1 so the bar cannot outgrow its container: at 0.25 in a
        // container 200 wide the bar is 50 wide. Its height is kept.
        const float ratio = std::max(0.0f, std::min(1.0f, m_task->GetProgressRatio()));
        m_bar->setContentSize(
            kengine::Size(m_barContainer->getContentSize().width * ratio, m_bar->getContentSize().height));
    }
}

// Puts the row in its resting state: the task's completed text, or the placeholder text without a
// task, and no bar, button or spark. It is reached from Tick and from the player event, and
// running it again changes nothing more. m_task stays set, so GetTask still answers.
void CProcessSlot::FinishTask()
{
    SetText(m_text, m_task != nullptr ? m_task->GetCompletedDesc() : Localized("##IDS_GEN_LABEL_TASK_NONE##"));
    Show(m_accel, false);
    Show(m_bar, false);
    RemoveSpark();
    StopTicking();
    StopListening(kPlayerLink);
}

// A player change can make a task eligible for the spark after the row was built, so that is asked
// again here. The running check comes last, so a spark just added to an ended task is removed
// again by FinishTask.
void CProcessSlot::OnModifiyPlayerData(const CGamePlayerData*)
{
    if (m_task == nullptr)
        return;
    const CTaskDef* def = m_task->GetTaskDef();
    if (m_spark == nullptr && def != nullptr && def->IsAffectedByPowerup())
        AddSpark();
    if (!m_task->IsRunning())
        FinishTask();
}

void CProcessSlot::OnAccelPressed(kengine::Object*, unsigned int)
{
    if (m_task != nullptr)
        CListPopUp::OpenAcceleratorsPopUp(m_task);
}

// ---------------------------------------------------------------- bar

CCityTaskList::~CCityTaskList()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCityTaskList::GetMemberTable() const
{
    // The three tabs share one array, and the third argument is the index in it, so the category
    // values must stay 0 to 2.
    static const TMemberTable kMembers = {
        Member("desplegable", &CCityTaskList::m_panel),
        Member("barra", &CCityTaskList::m_bar),
        Member("listaTareas", &CCityTaskList::m_list),
        Member("ProcessBtn", &CCityTaskList::m_processBtn),
        Member("cityBtn", &CCityTaskList::m_tabs, eCategoryCity),
        Member("managementBtn", &CCityTaskList::m_tabs, eCategoryManagement),
        Member("teamBtn", &CCityTaskList::m_tabs, eCategoryTeam),
        Member("scissor", &CCityTaskList::m_scissor),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CCityTaskList::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (std::string(name) == "OnProcess")
        return kengine::cccontrol_selector(&CCityTaskList::OnProcessPressed);
    return nullptr;
}

CCustomButton* CCityTaskList::GetTab(int category) const
{
    return category >= 0 && category < 3 ? m_tabs[category] : nullptr;
}

// Prepares the tabs, the list and the closed position. The order matters: m_maxHeight is read
// before FillList, which caps the list with it, and m_closedY is read while the panel still stands
// where the layout put it.
bool CCityTaskList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_open = false;
    m_filled = false;
    // Cleared before the OnClose call below, which would otherwise open the bar instead of only
    // hiding the list.
    m_waitingCategory = -1;
    static const char* const kTitles[3] = {"##IDS_TASKBAR_CITY##", "##IDS_TASKBAR_MAN##", "##IDS_TASKBAR_TEAM##"};
    static const kengine::SEL_ControlHandler kHandlers[3] = {
        kengine::cccontrol_selector(&CCityTaskList::OnCityPressed),
        kengine::cccontrol_selector(&CCityTaskList::OnMgntPressed),
        kengine::cccontrol_selector(&CCityTaskList::OnTeamPressed),
    };
    for (int tab = 0; tab < 3; ++tab)
        if (m_tabs[tab] != nullptr)
            InitComponent(m_tabs[tab], CCustomButton::TCustomButtonInitInfo(this, kTitles[tab], kHandlers[tab]));
    Listen(CCityData::ms_events.eOnTaskStarted, this, &CCityTaskList::OnTaskStart);
    if (m_list != nullptr)
    {
        InitComponent(m_list, CGenericScrollList::TGLInitInfo());
        m_maxHeight = m_list->getContentSize().height;
    }
    m_category = eCategoryManagement;
    FillList();
    m_closedY = m_panel != nullptr ? m_panel->getPositionY() : 0.0f;
    OnClose(nullptr);
    scheduleUpdate();
    return IsInitialised();
}

// Stopping the panel's actions also drops a pending OnClose callback, which could otherwise reopen
// the bar after its end.
void CCityTaskList::End()
{
    unscheduleUpdate();
    if (m_panel != nullptr)
        m_panel->stopAllActions();
    if (m_list != nullptr && m_list->GetScrollList() != nullptr)
        m_list->Clear();
    m_open = false;
    m_filled = false;
    CBaseCCBLayer::End();
}

// Gives -1 for a null task or one without a definition, a value that belongs to no tab.
int CCityTaskList::CategoryOf(const CTaskData* task)
{
    const CTaskDef* def = task != nullptr ? task->GetTaskDef() : nullptr;
    return def != nullptr ? def->GetTaskCat() : -1;
}

void CCityTaskList::ClearList()
{
    if (m_list == nullptr)
        return;
    m_list->Clear();
    m_listHeight = 0.0f;
    if (CScrollList* scroll = m_list->GetScrollList())
        scroll->ChangeVisualSize(kengine::Size(scroll->getViewSize().width, 0.0f));
    m_filled = false;
}

// Rebuilds the rows for m_category. Tasks are taken whether or not they still run; a row whose
// task has stopped shows its completed text. The panel is not moved here: the new m_listHeight
// takes effect at the next Open.
void CCityTaskList::FillList()
{
    ClearList();
    if (m_list == nullptr)
        return;
    int added = 0;
    if (const CTaskMgrData* tasks = CityServices::TaskMgrData())
        for (const auto& area : tasks->GetAreas())
            for (const CTaskData* task : area.second.tasks)
                if (CategoryOf(task) == m_category)
                {
                    m_list->AddElement(CProcessSlot::TSlotInitInfo(task), false);
                    ++added;
                }
    // An empty category still gets one row, so the bar opens on a message and not on nothing.
    if (added == 0)
        m_list->AddElement(CProcessSlot::TSlotInitInfo(nullptr), false);
    float rows = 0.0f;
    // Relies on GetElement giving null past the last row to end the loop.
    for (int i = 0; CBaseCCBSlot* row = m_list->GetElement(i); ++i)
        rows += row->getContentSize().height;
    // Three rows of 60 make 180; with a maximum of 150 the view is 150 high and the rest is
    // reached by scrolling.
    m_listHeight = std::min(m_maxHeight, rows);
    if (CScrollList* scroll = m_list->GetScrollList())
        scroll->ChangeVisualSize(kengine::Size(scroll->getViewSize().width, m_listHeight));
    m_filled = true;
}

// Time follows distance, so a slide that starts halfway is shorter. A distance of 150 takes 0.5 to
// open at speed 300 and 0.25 to close at 600.
float CCityTaskList::MoveTime(float fromY, float toY, bool closing)
{
    return std::fabs(toY - fromY) / (closing ? kCloseSpeed : kOpenSpeed);
}

void CCityTaskList::Move(float y, bool closing)
{
    if (m_panel == nullptr)
    {
        if (closing)
            OnClose(nullptr);
        return;
    }
    // Ends any slide under way so that two do not pull at the panel. Opening during a close
    // thereby also cancels that close's OnClose callback, which would hide the list.
    m_panel->stopAllActions();
    const float time = MoveTime(m_panel->getPositionY(), y, closing);
    kengine::FiniteTimeAction* slide = kengine::EaseOut::create(kengine::MoveTo::create(time, kengine::Point(0, y)), kEaseRate);
    if (closing)
        m_panel->runAction(kengine::Sequence::create(
            slide, kengine::CallFuncN::create(this, kengine::callfuncN_selector(&CCityTaskList::OnClose)), nullptr));
    else
        m_panel->runAction(slide);
}

// Marks the tab of the category as selected and the others as not; it does not enable or disable
// input. A category outside 0 to 2 leaves no tab selected.
void CCityTaskList::EnableButtons(int category)
{
    for (int tab = 0; tab < 3; ++tab)
        if (m_tabs[tab] != nullptr && m_tabs[tab]->GetInnerButton() != nullptr)
            m_tabs[tab]->GetInnerButton()->setSelected(tab == category);
}

// Slides the panel up by the height of the list and the bar: from a closed y of -20, with 150 of
// rows and a bar of 30, it goes to 160. Called on an open bar, it moves the panel to fit the
// current rows.
void CCityTaskList::Open()
{
    EnableButtons(m_category);
    Show(m_list, true);
    const float barHeight = m_bar != nullptr ? m_bar->getContentSize().height : 0.0f;
    Move(m_closedY + m_listHeight + barHeight, false);
    m_open = true;
    const int rows = m_list != nullptr && m_list->GetScrollList() != nullptr
                         ? static_cast<int>(m_list->GetScrollList()->GetNumElements())
                         : 0;
    VexaLogger("INFO", "CCityTaskList: open on category %d with %d rows", m_category, rows);
}

void CCityTaskList::Close()
{
    Move(m_closedY, true);
    // The state changes as the slide starts, so a press during the slide counts as one on a closed
    // bar. The list stays visible until OnClose.
    m_open = false;
    VexaLogger("INFO", "CCityTaskList: closed");
}

void CCityTaskList::CloseList()
{
    if (m_open)
        Close();
}

void CCityTaskList::OnClose(kengine::Node*)
{
    Show(m_list, false);
    if (m_waitingCategory != -1)
    {
        const int category = m_waitingCategory;
        // Reset before opening, so that the next close does not open the same category again.
        m_waitingCategory = -1;
        OpenCategory(category);
    }
}

// Refills only on a change of category; OnTaskStart keeps the rows of the current one up to date.
void CCityTaskList::OpenCategory(int category)
{
    if (category != m_category)
    {
        m_category = category;
        FillList();
    }
    Open();
}

void CCityTaskList::OnProcessPressed(kengine::Object*, unsigned int)
{
    if (m_open)
        Close();
    else
        OpenCategory(m_category);
}

void CCityTaskList::OnCityPressed(kengine::Object*, unsigned int)
{
    OnButton(eCategoryCity);
}

void CCityTaskList::OnMgntPressed(kengine::Object*, unsigned int)
{
    OnButton(eCategoryManagement);
}

void CCityTaskList::OnTeamPressed(kengine::Object*, unsigned int)
{
    OnButton(eCategoryTeam);
}

// On a closed bar the tab opens its category. On an open one, the current tab closes the bar,
// while another tab closes it and leaves its category for OnClose: open on 1 with 2 pressed, the
// bar slides down, refills for 2 and slides up.
void CCityTaskList::OnButton(int category)
{
    EnableButtons(category);
    if (!m_open)
    {
        OpenCategory(category);
        return;
    }
    if (category != m_category)
        m_waitingCategory = category;
    Close();
}

// Refills the list if it shows the task's category, then opens the bar for a normal start. An
// instant task of another category needs no refill, because switching to that category rebuilds
// the rows. The -1 return also covers a null task, so the task can be used below it.
void CCityTaskList::OnTaskStart(const CTaskData* task)
{
    const int category = CategoryOf(task);
    if (category == -1)
        return;
    if (category == m_category)
        FillList();
    // A task finished at once for premium currency does not open the bar.
    if (task->IsRunning() && !task->IsPremium())
        OpenCategory(category);
}

void CCityTaskList::update(float)
{
    if (m_panel == nullptr)
        return;
    // The clip area and the list follow the panel's real position each frame instead of having
    // slides of their own, so they stay in step when a slide is interrupted. With a closed y of
    // -20 and the panel at 40, the height is 60.
    const float height = std::max(0.0f, m_panel->getPositionY() - m_closedY);
    if (m_scissor != nullptr)
        m_scissor->setContentSize(kengine::Size(m_scissor->getContentSize().width, height));
    if (m_list != nullptr)
        m_list->setPositionY(height);
}
