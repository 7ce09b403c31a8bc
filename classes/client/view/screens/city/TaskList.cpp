/*
 * Shows the tasks of a building, or the buildings that can be constructed when no building is
 * given. Candidates picks and sorts the definitions, and InitTaskList turns them into row records
 * for a scroll list; the task page and the shop screen share both. A row works in one of two
 * modes, construction or task, chosen in Init. Events just mark a row for refresh, and its Tick
 * does the work. The shop screen also reports its outcome through one static result that
 * OpenTaskListLayer arms before the layer opens.
 */
#include "view/screens/city/TaskList.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/TaskDefs.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/TaskData.h"
#include "data/TaskMgrData.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "view/gui/BarGraph.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/TimerComponent.h"
#include "view/screens/city/BuildingGeneral.h"

#include <kengine/Label.h>

#include <algorithm>

namespace
{
const kengine::Color3B kGrey(166, 166, 166);

// Gives the localised word for time, a colon and the formatted seconds.
std::string Duration(int seconds)
{
    return CSceneLayer::Localized("##IDS_GEN_LAB_TIME##") + ": " + Utils::FormatTime(seconds, true, 3, 0);
}
} // namespace

// ---------------------------------------------------------------- row

CTaskSlot::~CTaskSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTaskSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titleText_v2", &CTaskSlot::m_title),
        Member("descriptionText_v2", &CTaskSlot::m_description),
        Member("lbl_info", &CTaskSlot::m_infoLbl),
        Member("tasktime", &CTaskSlot::m_time),
        Member("iconAlert", &CTaskSlot::m_alert),
        Member("iconCandado", &CTaskSlot::m_lock),
        Member("arrownoesbien", &CTaskSlot::m_arrowOff),
        Member("arrowbien", &CTaskSlot::m_arrowOn),
        Member("topShadow", &CTaskSlot::m_topShadow),
        Member("separacion", &CTaskSlot::m_separator),
        Member("backtile", &CTaskSlot::m_backtile),
        Member("shadeGradientA", &CTaskSlot::m_shadeA),
        Member("shadeGradientB", &CTaskSlot::m_shadeB),
        Member("edifDesbloqueado", &CTaskSlot::m_unlocked),
        Member("buildingNode", &CTaskSlot::m_picture, eSub),
        Member("timer", &CTaskSlot::m_timer, eSub),
        Bound<CTaskSlot>("pressedEffect",
                         [](CTaskSlot* slot, kengine::Node* node)
                         {
                             // This node has no field in the row: it goes straight to
                             // SetHighlightNode, so the entry needs a callback in place of a
                             // member pointer.
                             slot->SetHighlightNode(node);
                             return true;
                         }),
    };
    return &kMembers;
}

bool CTaskSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // Arms End, which does nothing while this is false.
    m_slotInitialised = true;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // Copied, because InitTaskList builds its records in local vectors that are gone after the
    // list is filled. The definition and building inside are still borrowed pointers.
    m_info = record != nullptr ? *record : TSlotInitInfo();
    setTouchEnabled(false);
    Show(m_alert, false);
    // Initialised now but hidden at once; ShowTimmer brings it out when a task is running.
    InitComponent(m_timer, CTimerComponent::STCInitInfo());
    Show(m_timer, false);
    InitComponent(m_picture, CSceneLayer::TInitInfo());
    // A braced list in a range loop needs one element type, so the label is cast to the node type
    // of the others.
    for (kengine::Node* decoration : {m_shadeA, m_shadeB, m_separator, m_topShadow, m_backtile, m_arrowOff, m_arrowOn,
                                      static_cast<kengine::Node*>(m_infoLbl)})
        Show(decoration, m_info.decorations);
    Show(m_unlocked, m_info.unlockedFrame);
    // Both are reset before the mode is set up. InitForTask may set m_refresh through ShowTimmer,
    // and clearing it afterwards would stop the countdown from being updated.
    m_task = nullptr;
    m_refresh = false;
    // A record without a definition also takes the construction path, which returns early for it.
    if (m_info.taskDef != nullptr && m_info.taskDef->GetType() != CTaskDef::eTaskConstruction)
        InitForTask();
    else
        InitForConstruction();
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CTaskSlot::OnPlayerDataModified);
    Listen(CCityData::ms_events.eOnTaskFinished, this, &CTaskSlot::OnTaskFinished);
    const CBuildingDef* def = nullptr;
    if (m_info.taskDef != nullptr)
        if (const CGameContentMgr* content = CityServices::Content())
            def = content->FindDefinition<CBuildingDef>(m_info.taskDef->GetBuildingID());
    // A construction row is named after its building and a task row after its task: construction
    // task 40 for building 7 gives "row7", while a task row for task 40 gives "row40". If the
    // building's definition isn't found, the task id is used in both modes.
    if (def != nullptr)
        setName("row" + std::to_string(m_mode == eModeConstruction ? def->GetID() : m_info.taskDef->GetID()));
    else if (m_info.taskDef != nullptr)
        setName("row" + std::to_string(m_info.taskDef->GetID()));
    return IsInitialised();
}

void CTaskSlot::End()
{
    if (!m_slotInitialised)
        return;
    m_slotInitialised = false;
    // Ticking stops first, so Tick can't run on a row that is half torn down.
    _Register(false);
    // Undoes the retain in _Sparkle. The pointer is set to null so that a row initialised again
    // can get a new spark.
    if (m_spark != nullptr)
    {
        m_spark->ReleaseCCBLayer();
        m_spark->release();
        m_spark = nullptr;
    }
    m_task = nullptr;
    m_info = TSlotInitInfo();
    // The picture, the timer and both links go with the base End.
    CBaseCCBSlot::End();
}

// Ticking follows the stage: onEnter asks for it, and both onExit and End withdraw it, so the
// withdrawal may come twice for one row.
void CTaskSlot::_Register(bool on)
{
    CGameTimeMgr::SetTicking(this, on, m_registered);
}

void CTaskSlot::onEnter()
{
    CBaseCCBSlot::onEnter();
    _Register(true);
}

void CTaskSlot::onExit()
{
    // The reverse of onEnter: ticking is withdrawn before the base class leaves the stage.
    _Register(false);
    CBaseCCBSlot::onExit();
}

void CTaskSlot::InitForConstruction()
{
    m_mode = eModeConstruction;
    const CTaskDef* def = m_info.taskDef;
    if (def == nullptr || def->GetNumLevels() == 0)
        return;
    SetText(m_description, Localized(def->GetDescription().summary));
    // Index 0 is the task's first level, so the time shown is that of the first construction step.
    SetText(m_time, Duration(def->CalcBonusedDuration(0u)));
    const CGamePlayerData* player = CityServices::Player();
    // Enable has to come before the picture is set, since m_enabled is passed on to it, and before
    // CheckRequisites, which writes the same labels.
    Enable(player != nullptr && player->HaveLevelForTask(def, nullptr));
    const CGameContentMgr* content = CityServices::Content();
    const CBuildingDef* building = content != nullptr ? content->FindDefinition<CBuildingDef>(def->GetBuildingID()) : nullptr;
    // Index 0 and indexes past the last level use the task's own title and picture level -1.
    // Others use the upgrade's name and a number counted from 1: index 2 shows the name followed
    // by 3.
    if (building != nullptr && m_info.levelIndex > 0 && m_info.levelIndex < building->GetNumLevels())
    {
        SetText(m_title, Localized(building->GetUpgradeName(m_info.levelIndex)) + " " + std::to_string(m_info.levelIndex + 1));
        if (m_picture != nullptr)
            m_picture->SetBuilding(building->GetID(), m_info.levelIndex, m_enabled);
    }
    else
    {
        SetText(m_title, Localized(def->GetDescription().title));
        if (m_picture != nullptr && building != nullptr)
            m_picture->SetBuilding(building->GetID(), -1, m_enabled);
    }
    // A row locked by player level names the level needed. CheckRequisites is skipped here because
    // it would replace that text or hide it.
    if (!m_enabled)
        SetText(m_infoLbl, Localized("##IDS_BUILD_BLOCK##", std::to_string(def->GetRequisites(0u).playerLevelReq)));
    else
        CheckRequisites();
}

void CTaskSlot::InitForTask()
{
    m_mode = eModeTask;
    const CBuildingData* data = m_info.building != nullptr ? m_info.building->GetBuildingData() : nullptr;
    // The running state lives in the building's data, so the task is looked up there by id.
    // Without a building or a match the row stops here with m_task null.
    m_task = data != nullptr && m_info.taskDef != nullptr ? data->GetTaskDataById(m_info.taskDef->GetID()) : nullptr;
    if (m_task == nullptr)
        return;
    SetText(m_description, m_task->GetSummaryText());
    const CGamePlayerData* player = CityServices::Player();
    Enable(player != nullptr && player->HaveLevelForTask(m_info.taskDef, data));
    if (m_picture != nullptr)
        m_picture->SetTask(m_info.taskDef, m_enabled);
    SetText(m_time, Duration(m_task->CalcBonusedDuration()));
    UpdateTaskVisualState();
}

// Called from InitForTask and again from Tick. Both the timer and the plain time start hidden, and
// then one of the two branches decides what to show.
void CTaskSlot::UpdateTaskVisualState()
{
    if (m_task == nullptr)
        return;
    SetText(m_title, m_task->GetTaskTitle());
    Show(m_timer, false);
    Show(m_time, false);
    // A task with upgrades that is still at level 0 has its image dimmed to 150 of 255. A non-null
    // m_task implies a non-null definition, since InitForTask finds the one through the other.
    if (m_picture != nullptr)
        m_picture->SetImageOpacity(m_info.taskDef->HasUpgrades() && m_task->GetLevel() == 0 ? 150 : 255);
    // A finish time of 0 or less means that the task isn't running.
    if (m_task->GetFinishTS() <= 0)
        CheckRequisites();
    else
        ShowTimmer();
}

void CTaskSlot::ShowTimmer()
{
    // Keeps the countdown going: the next Tick calls UpdateTaskVisualState, which comes back here
    // and sets the flag again. Once the finish time is cleared, CheckRequisites runs instead and
    // the cycle ends.
    m_refresh = true;
    Show(m_timer, true);
    // The time left is held at 0 or above, as the row may be drawn after the end time has passed.
    if (m_timer != nullptr)
        m_timer->SetupTimer(std::max(0, m_task->GetTimeLeft()));
    Show(m_infoLbl, false);
    Show(m_alert, false);
    if (m_info.taskDef != nullptr && m_info.taskDef->IsAffectedByPowerup() && m_timer != nullptr)
        _Sparkle(m_timer->GetLabel());
}

// Finds the first reason against starting and shows either that reason or the time, never both.
// Missing requisites win over another running task, so a row with both problems shows the first. A
// task row at its maximum level has no reason to show and passes.
bool CTaskSlot::CheckRequisites()
{
    const CGamePlayerData* player = CityServices::Player();
    const char* blocked = nullptr;
    if (m_mode == eModeTask)
    {
        const CBuildingData* data = m_info.building != nullptr ? m_info.building->GetBuildingData() : nullptr;
        if (m_task != nullptr && !m_task->IsMaxLvl())
        {
            if (player == nullptr || !player->CanBuyTask(m_task, false, nullptr))
                blocked = "##IDS_TASK_BLK##";
            else if (data != nullptr && data->HasActiveTask())
                blocked = "##IDS_TASK_OTHER##";
        }
    }
    else if (m_info.taskDef != nullptr)
    {
        const CTaskMgrData* tasks = CityServices::TaskMgrData();
        // Construction is checked across the city: an active task of the same type blocks this
        // one, whichever building it belongs to.
        if (player == nullptr || !player->CanConstruction(m_info.taskDef, 0, false))
            blocked = "##IDS_TASK_BLK##";
        else if (tasks != nullptr && tasks->FindActiveTasksByType(m_info.taskDef->GetType(), nullptr) != nullptr)
            blocked = "##IDS_TASK_OTHER##";
    }
    const bool passed = blocked == nullptr;
    // Alert and message go together and the time is their opposite; without decorations all three
    // stay hidden.
    Show(m_alert, !passed && m_info.decorations);
    Show(m_infoLbl, !passed && m_info.decorations);
    Show(m_time, passed && m_info.decorations);
    if (!passed)
    {
        SetLocalizedText(m_infoLbl, blocked);
        SetColour(m_infoLbl, Utils::GetWrongColor());
    }
    if (m_info.taskDef != nullptr && m_info.taskDef->IsAffectedByPowerup())
        _Sparkle(m_time);
    return passed;
}

// A row has at most one spark. Once it exists, later calls return at once, so the spark stays on
// the target it was first given.
void CTaskSlot::_Sparkle(kengine::Node* target)
{
    if (m_spark != nullptr || target == nullptr)
        return;
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    CBaseCCBLayer* layer = director != nullptr ? director->_PullCCBLayerByClass(CPowerupSpark::kCCBClassName) : nullptr;
    // A new layer is loaded just when the director had none to hand out.
    if (layer == nullptr && director != nullptr)
        layer = director->_LoadCCBByClass(CPowerupSpark::kCCBClassName, target);
    m_spark = dynamic_cast<CPowerupSpark*>(layer);
    if (m_spark == nullptr)
        return;
    // The row keeps its own reference, which End gives back with release.
    m_spark->retain();
    m_spark->Init(CPowerupSpark::TPSInfo(target));
}

void CTaskSlot::Enable(bool enabled)
{
    // The row still opens when locked: its page shows what is missing.
    m_enabled = enabled;
    Show(m_arrowOff, !enabled);
    Show(m_infoLbl, !enabled && m_info.decorations);
    Show(m_lock, !enabled && m_info.decorations);
    Show(m_arrowOn, enabled && m_info.decorations);
    // The time and the message are opposites here as well, so a locked row has room for its
    // reason.
    Show(m_time, enabled && m_info.decorations);
    if (!enabled)
    {
        SetColour(m_title, kGrey);
        SetColour(m_description, kGrey);
        SetColour(m_infoLbl, kGrey);
    }
}

// A construction row has no building yet, so it passes the city slot and the building's id; a task
// row passes the building and the task found in InitForTask.
void CTaskSlot::OnTouch()
{
    if (m_mode == eModeConstruction)
    {
        if (m_info.taskDef != nullptr)
            CBuildingGeneral::OpenNewBuilding(m_info.citySlot, m_info.taskDef->GetBuildingID());
        return;
    }
    CBuildingGeneral::OpenTask(m_info.building, m_task);
}

// Just sets the flag, so several changes before the next Tick cost one update.
void CTaskSlot::OnPlayerDataModified(const CGamePlayerData*)
{
    m_refresh = true;
}

// The finished task isn't compared with the row's own, because the end of another task can lift
// the block on this one.
void CTaskSlot::OnTaskFinished(const CTaskData*)
{
    m_refresh = true;
}

void CTaskSlot::Tick()
{
    // A locked row isn't refreshed. It keeps the lock it got in Init until it is initialised
    // again, even if the player's level rises meanwhile.
    if (!m_refresh || !m_enabled)
        return;
    // Cleared before the update, because ShowTimmer sets it again; clearing it afterwards would
    // freeze the timer.
    m_refresh = false;
    if (m_mode == eModeTask)
        UpdateTaskVisualState();
    else
        CheckRequisites();
}

// Returns the text even while the label is hidden, since CheckRequisites hides it without emptying
// it. Ask IsInfoShown whether it can be read.
std::string CTaskSlot::GetInfoText() const
{
    return m_infoLbl != nullptr ? m_infoLbl->getString() : std::string();
}

std::string CTaskSlot::GetTitleText() const
{
    return m_title != nullptr ? m_title->getString() : std::string();
}

bool CTaskSlot::IsInfoShown() const
{
    return m_infoLbl != nullptr && m_infoLbl->isVisible();
}

// ---------------------------------------------------------------- list

CTaskList::~CTaskList()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTaskList::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CTaskList::m_list),
    };
    return &kMembers;
}

bool CTaskList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The building screen passes its own record, whose first two fields are these.
    CBuilding* building = nullptr;
    // With another kind of record the building stays null, which lists constructions, and the city
    // slot stays -1.
    int citySlot = -1;
    if (const auto* record = dynamic_cast<const TTLInfo*>(&info))
    {
        building = record->building;
        citySlot = record->citySlot;
    }
    InitTaskList(m_list, this, building, citySlot);
    return IsInitialised();
}

void CTaskList::End()
{
    CBaseCCBLayer::End();
}

// With a building it returns that building's tasks, without one the constructions open to the
// city. The result is empty when the game content isn't there.
std::vector<const CTaskDef*> CTaskList::Candidates(CBuilding* building)
{
    std::vector<const CTaskDef*> candidates;
    const CGameContentMgr* content = CityServices::Content();
    if (content == nullptr)
        return candidates;
    if (building != nullptr)
    {
        const CBuildingData* data = building->GetBuildingData();
        // The comparison depends on the order of the task types: those before research are left
        // out. The building's data must also know the task, otherwise InitForTask would find
        // nothing to show.
        for (const CTaskDef* def : building->GetTaskDefs())
            if (def != nullptr && def->GetType() >= CTaskDef::eTaskResearch && data != nullptr &&
                data->GetTaskDataById(def->GetID()) != nullptr)
                candidates.push_back(def);
    }
    else
    {
        CCity* city = CCity::GetInstance();
        for (const CTaskDef* def : content->GetTaskDefsByType(CTaskDef::eTaskConstruction))
        {
            const CBuildingDef* buildingDef = content->FindDefinition<CBuildingDef>(def->GetBuildingID());
            if (buildingDef == nullptr || !buildingDef->IsEnabled())
                continue;
            // A unique building is dropped once the city has one of its type. The null second
            // argument asks just whether there is one, without collecting them.
            if (buildingDef->IsUnique() && city != nullptr && city->FindBuildingsByType(buildingDef->GetType(), nullptr))
                continue;
            candidates.push_back(def);
        }
    }
    // Reachable ones first, each group in design order.
    const CGamePlayerData* player = CityServices::Player();
    const CBuildingData* data = building != nullptr ? building->GetBuildingData() : nullptr;
    // Reachable tasks with a lower order come first, and equal orders keep the sequence they were
    // found in. Locked tasks with orders 3 and 1 and a reachable one with order 5 come out as 5,
    // 1, 3.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [player, data](const CTaskDef* a, const CTaskDef* b)
                     {
                         const bool ra = player != nullptr && player->HaveLevelForTask(a, data);
                         const bool rb = player != nullptr && player->HaveLevelForTask(b, data);
                         if (ra != rb)
                             return ra;
                         return a->GetOrder() < b->GetOrder();
                     });
    return candidates;
}

// Static, so both the task page and the shop screen can use it; the owner is passed in because
// InitComponent belongs to the screen that holds the list.
void CTaskList::InitTaskList(CGenericScrollList* target, CSceneLayer* owner, CBuilding* building, int citySlot)
{
    if (target == nullptr || owner == nullptr)
        return;
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = 3;
    owner->InitComponent(target, list);
    const std::vector<const CTaskDef*> candidates = Candidates(building);
    const CGamePlayerData* player = CityServices::Player();
    const CBuildingData* data = building != nullptr ? building->GetBuildingData() : nullptr;
    std::vector<CTaskSlot::TSlotInitInfo> reachable;
    std::vector<CTaskSlot::TSlotInitInfo> locked;
    for (const CTaskDef* def : candidates)
    {
        CTaskSlot::TSlotInitInfo row;
        row.taskDef = def;
        row.citySlot = citySlot;
        row.building = building;
        row.sortKey = def->GetOrder();
        // The same test as in the sort, so splitting keeps the order within each group.
        if (player != nullptr && player->HaveLevelForTask(def, data))
            reachable.push_back(row);
        else
            locked.push_back(row);
    }
    // Starts after both vectors are full: the list is given pointers to their records, and a later
    // push_back could move the records and leave those pointers dangling.
    for (std::vector<CTaskSlot::TSlotInitInfo>* group : {&reachable, &locked})
    {
        std::vector<CBaseCCBSlot::TSlotInitInfoBase*> infos;
        for (CTaskSlot::TSlotInitInfo& row : *group)
            infos.push_back(&row);
        // Called once per group, reachable rows first, and skipped for an empty group.
        if (!infos.empty())
            target->AddListElements(infos, false);
    }
}

// ---------------------------------------------------------------- shop task list

TVexaLatentResult<bool> CTaskListShop::ms_openLResult;

// One static result serves all openings, so there can be just one at a time. A second call while
// the first is pending gets a failed result with code -1 and leaves the first alone.
CVexaLatentResult* CTaskListShop::OpenTaskListLayer(const TTLInfo& info)
{
    if (ms_openLResult.IsPending())
        return TVexaLatentResult<bool>::FailedResult(-1);
    // Armed before the layer opens, because the layer's own End and OnPopFinished may already
    // settle it.
    ms_openLResult.End();
    ms_openLResult.Init();
    // Even a failed opening returns the shared result, so callers look at its status and not for
    // null.
    if (OpenLayer<CTaskListShop>(info) == nullptr)
    {
        ms_openLResult.SetErrorCode(-1);
        ms_openLResult.SetStatus(eLatentFailed);
    }
    return &ms_openLResult;
}

CTaskListShop::~CTaskListShop()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTaskListShop::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CTaskListShop::m_list),
    };
    return &kMembers;
}

bool CTaskListShop::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TTLInfo*>(&info);
    // Kept for the header title; the list gets the building as an argument.
    m_building = record != nullptr ? record->building : nullptr;
    CTaskList::InitTaskList(m_list, this, m_building, record != nullptr ? record->citySlot : -1);
    return IsInitialised();
}

void CTaskListShop::End()
{
    m_building = nullptr;
    // Taken away by any road: the opener is told. Not by the End that Init itself runs first,
    // which would fail the opening just armed.
    if (IsInitialised() && ms_openLResult.IsPending())
    {
        ms_openLResult.SetErrorCode(-1);
        ms_openLResult.SetStatus(eLatentFailed);
    }
    CBaseCCBLayer::End();
}

// Does nothing if End has already settled the result, so the opener gets one outcome whichever of
// the two runs first.
void CTaskListShop::OnPopFinished()
{
    if (ms_openLResult.IsPending())
    {
        ms_openLResult.SetErrorCode(-1);
        ms_openLResult.SetStatus(eLatentFailed);
    }
}

CSceneLayer::TDisplayConfig CTaskListShop::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CTaskListShop::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header;
    header.mode = CHeaderCompMain::eModeHome;
    // Empty without a building, so the name appears just between Init and End.
    header.title = m_building != nullptr ? m_building->GetBuildingName() : std::string();
    header.showFooter = true;
    header.animateFooter = true;
    return header;
}
