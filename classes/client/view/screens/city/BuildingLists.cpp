/*
 * Lists the city's operational shops or training buildings, with a row that follows the running
 * task of its building. CBuildingList fills the rows, and fills them again when a construction of
 * its type ends or a demolition starts. A row finds its task in _ReadTask and draws it in
 * UpdateVisualState, while Tick keeps the countdown and level current. Touching a row opens the
 * task or training layer, and the answer from that layer makes the row read and draw its task
 * again. Row and list both hold a borrowed sparkle and a tick registration, which End gives back.
 */
#include "view/screens/city/BuildingLists.h"

#include "content/CityDefs.h"
#include "content/CardDefs.h"
#include "content/TaskDefs.h"
#include "data/BuildingData.h"
#include "data/CardData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/TaskData.h"
#include "data/TaskKinds.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "system/GameUtils.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "view/gui/BarGraph.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/gui/TimerComponent.h"
#include "view/screens/city/BuildingGeneral.h"
#include "view/screens/city/CardsTrainingLayer.h"
#include "view/screens/city/TaskList.h"

#include <vector>

namespace
{
// A sparkle lent from the cache over the target; null without a director.
CPowerupSpark* Sparkle(kengine::Node* target)
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr || target == nullptr)
        return nullptr;
    // The cache is asked first, and a new layer is loaded only when it has none to lend.
    CBaseCCBLayer* layer = director->_PullCCBLayerByClass(CPowerupSpark::kCCBClassName);
    if (layer == nullptr)
        layer = director->_LoadCCBByClass(CPowerupSpark::kCCBClassName, target);
    auto* spark = dynamic_cast<CPowerupSpark*>(layer);
    if (spark == nullptr)
        return nullptr;
    // This reference belongs to the caller and is paired with the release() in Release, so a
    // sparkle obtained here has to be given back through that function.
    spark->retain();
    spark->Init(CPowerupSpark::TPSInfo(target));
    return spark;
}

// Takes the pointer by reference and nulls it, so a repeated call does nothing and the callers'
// null tests allow a new sparkle later.
void Release(CPowerupSpark*& spark)
{
    if (spark == nullptr)
        return;
    // The layer is handed back while the reference taken in Sparkle still keeps the object alive;
    // release() has to come second.
    spark->ReleaseCCBLayer();
    spark->release();
    spark = nullptr;
}

std::string TextOf(const CShadowLabel* label)
{
    return label != nullptr ? label->getString() : std::string();
}
} // namespace

// ---------------------------------------------------------------- row

CBuildingListSlot::~CBuildingListSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CBuildingListSlot::GetMemberTable() const
{
    // The indices 0 to 3 of the position icons must agree with the card definition's type, because
    // UpdateVisualState uses that type directly as the index.
    static const TMemberTable kMembers = {
        Member("estadoTitle", &CBuildingListSlot::m_statusTitle),
        Member("estadoLbl", &CBuildingListSlot::m_status),
        Member("jugadorTitle", &CBuildingListSlot::m_taskTitle),
        Member("jugadorLbl", &CBuildingListSlot::m_taskValue),
        Member("habilidadTitle", &CBuildingListSlot::m_rewardTitle),
        Member("habilidadLbl", &CBuildingListSlot::m_rewardValue),
        Member("nivelLbl", &CBuildingListSlot::m_level),
        Member("timer", &CBuildingListSlot::m_timer, eSub),
        Member("buildingNode", &CBuildingListSlot::m_picture, eSub),
        Member("gk", &CBuildingListSlot::m_positions, 0),
        Member("df", &CBuildingListSlot::m_positions, 1),
        Member("mf", &CBuildingListSlot::m_positions, 2),
        Member("fw", &CBuildingListSlot::m_positions, 3),
        Bound<CBuildingListSlot>("pressedEffect",
                                 [](CBuildingListSlot* slot, kengine::Node* node)
                                 {
                                     // The pressed-effect node goes to the slot's highlight setter
                                     // instead of a member of this class.
                                     slot->SetHighlightNode(node);
                                     return true;
                                 }),
    };
    return &kMembers;
}

bool CBuildingListSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    m_slotInitialised = true;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_building = record != nullptr ? record->building : nullptr;
    InitComponent(m_timer, CTimerComponent::STCInitInfo());
    InitComponent(m_picture, CSceneLayer::TInitInfo());
    const CBuildingData* data = m_building != nullptr ? m_building->GetBuildingData() : nullptr;
    const CBuildingDef* def = m_building != nullptr ? m_building->GetBuildingDef() : nullptr;
    m_levelShown = data != nullptr ? data->GetLevel() : 0;
    SetLocalizedText(m_level, "##IDS_LEVELUP_LVL##", {std::to_string(m_levelShown)});
    if (m_picture != nullptr && def != nullptr)
        m_picture->SetBuilding(def->GetID(), m_levelShown, true);
    // Dashes stand in until a task is found; without a building the row keeps them.
    SetText(m_status, "-");
    SetText(m_taskValue, "-");
    SetText(m_rewardValue, "-");
    for (kengine::Node* icon : m_positions)
        Show(icon, false);
    // One layout serves both kinds of building, so the three column titles are chosen here by
    // type.
    const bool shop = def != nullptr && def->GetType() == CBuildingData::eTypeShop;
    SetLocalizedText(m_statusTitle, shop ? "##IDS_SHOP_LAB_ESTADO##" : "##IDS_TRAINING_LAB_ESTADO##");
    SetLocalizedText(m_taskTitle, shop ? "##IDS_SHOP_LAB_TAREA##" : "##IDS_TRAINING_LAB_JUGADOR##");
    SetLocalizedText(m_rewardTitle, shop ? "##IDS_SHOP_LAB_RECOMPENSA##" : "##IDS_TRAINING_LAB_HABILIDAD##");
    if (data != nullptr)
        setName("building" + std::to_string(data->GetPlot()));
    // The task is read before it is drawn, and ticking starts last, once the state that Tick uses
    // is set.
    _ReadTask();
    UpdateVisualState();
    CGameTimeMgr::SetTicking(this, true, m_registered);
    return IsInitialised();
}

// A shop is searched for an active shop task, while a training building is asked for its current
// one. Another type, or missing data, leaves the task null and the row idle.
void CBuildingListSlot::_ReadTask()
{
    m_task = nullptr;
    const CBuildingData* data = m_building != nullptr ? m_building->GetBuildingData() : nullptr;
    const CBuildingDef* def = m_building != nullptr ? m_building->GetBuildingDef() : nullptr;
    if (data != nullptr && def != nullptr && def->GetType() == CBuildingData::eTypeShop)
        m_task = data->FindActiveTaskByType(CTaskDef::eTaskShop);
    else if (data != nullptr && def != nullptr && def->GetType() == CBuildingData::eTypeTraining)
        m_task = m_building->GetCurrentTrainingTask();
    // Tick relies on this flag to handle the end of a task once instead of redrawing an idle row
    // again and again.
    m_running = m_task != nullptr;
}

void CBuildingListSlot::End()
{
    if (!m_slotInitialised)
        return;
    // Cleared early because OnTrainingLayerCB tests it: an answer that arrives after End then
    // touches nothing.
    m_slotInitialised = false;
    CGameTimeMgr::SetTicking(this, false, m_registered);
    Release(m_spark);
    m_building = nullptr;
    m_task = nullptr;
    m_running = false;
    CBaseCCBSlot::End();
}

void CBuildingListSlot::UpdateVisualState()
{
    // The icons are hidden first because an earlier task may have shown a different position, and
    // an idle or shop row shows none.
    for (kengine::Node* icon : m_positions)
        Show(icon, false);
    if (m_task == nullptr)
    {
        SetText(m_status, "-");
        SetColour(m_status, kengine::Color3B::white());
        SetText(m_taskValue, "-");
        SetText(m_rewardValue, "-");
        if (m_timer != nullptr)
            m_timer->SetupTimer(0);
        Release(m_spark);
        return;
    }
    std::string status;
    // The task's own class, not the building's type, decides between player and skill texts and
    // shop title and coins.
    if (const auto* training = dynamic_cast<const CTrainingTaskData*>(m_task))
    {
        const CCardData* card = training->GetTrainCardData();
        SetText(m_taskValue, card != nullptr ? card->GetFullName() : std::string("-"));
        const CCardDef* cardDef = card != nullptr ? card->GetCardDef() : nullptr;
        // Without a card or definition the position is -1 and no icon appears. A type of 2, for
        // instance, shows the icon bound as "mf".
        const int position = cardDef != nullptr ? cardDef->GetType() : -1;
        if (position >= 0 && position < 4)
            Show(m_positions[position], true);
        SetText(m_rewardValue, GameUtils::GetSkillName(training->GetStartInfo().skillID));
        status = Localized("##IDS_TRAINING_LAB_ENTRENANDO##");
    }
    else
    {
        SetText(m_taskValue, m_task->GetTaskTitle());
        SetText(m_rewardValue, Utils::FormatNumber(m_task->GetTotalCoinsReward(), false));
        status = Localized("##IDS_SHOP_LAB_ACTIVO##");
    }
    // A task without a finish time keeps its texts, but the status falls back to a dash and the
    // timer to 0; the status text chosen above is not used.
    if (m_task->GetFinishTS() <= 0)
    {
        SetText(m_status, "-");
        SetColour(m_status, kengine::Color3B::white());
        if (m_timer != nullptr)
            m_timer->SetupTimer(0);
        return;
    }
    SetText(m_status, status);
    SetColour(m_status, Utils::GetOkColor());
    Show(m_timer, true);
    if (m_timer != nullptr)
    {
        // The time left is held at 0 or above, so a task 2 seconds past its end shows 0 instead of
        // -2.
        m_timer->SetupTimer(std::max(0, m_task->GetTimeLeft()));
        const CTaskDef* def = m_task->GetTaskDef();
        // This method runs repeatedly for the same task, so the null test keeps the row to a
        // single sparkle.
        if (def != nullptr && def->IsAffectedByPowerup() && m_spark == nullptr)
            m_spark = Sparkle(m_timer->GetLabel());
    }
}

void CBuildingListSlot::Tick()
{
    if (m_running)
    {
        // A finish time of 0 or less marks the end of the task. The pointer is nulled before the
        // redraw so that UpdateVisualState takes its idle branch, which also releases the sparkle.
        if (m_task == nullptr || m_task->GetFinishTS() <= 0)
        {
            m_running = false;
            m_task = nullptr;
            UpdateVisualState();
        }
        else if (m_timer != nullptr)
            m_timer->SetupTimer(std::max(0, m_task->GetTimeLeft()));
    }
    const CBuildingData* data = m_building != nullptr ? m_building->GetBuildingData() : nullptr;
    // The level is checked on idle rows too, and the label is rewritten only when the value
    // differs from the one last shown.
    if (data != nullptr && data->GetLevel() != m_levelShown)
    {
        m_levelShown = data->GetLevel();
        SetLocalizedText(m_level, "##IDS_LEVELUP_LVL##", {std::to_string(m_levelShown)});
    }
}

void CBuildingListSlot::OnTouch()
{
    const CBuildingDef* def = m_building != nullptr ? m_building->GetBuildingDef() : nullptr;
    if (def == nullptr)
        return;
    if (def->GetType() == CBuildingData::eTypeShop)
    {
        CTaskListShop::TTLInfo info;
        info.building = m_building;
        info.citySlot = -1;
        // Shop and training layers answer through the same callback, since the row has the same
        // work to do after either.
        Await(CTaskListShop::OpenTaskListLayer(info), this, &CBuildingListSlot::OnTrainingLayerCB);
        return;
    }
    CCardsTrainingLayer::TCTInitInfo info;
    info.building = m_building;
    // The task is asked for afresh here instead of using the row's stored pointer.
    info.task = m_building->GetCurrentTrainingTask();
    Await(CCardsTrainingLayer::OpenTrainingLayer(info), this, &CBuildingListSlot::OnTrainingLayerCB);
}

void CBuildingListSlot::OnTrainingLayerCB(CVexaLatentObject*)
{
    if (!m_slotInitialised)
        return;
    // A task may have started or ended while the layer was open, so it is looked up again before
    // the row is drawn.
    _ReadTask();
    if (CScrollList* list = GetScrollList())
        list->RefreshSlots();
    UpdateVisualState();
}

std::string CBuildingListSlot::GetStatusText() const
{
    return TextOf(m_status);
}

std::string CBuildingListSlot::GetTaskText() const
{
    return TextOf(m_taskValue);
}

std::string CBuildingListSlot::GetRewardText() const
{
    return TextOf(m_rewardValue);
}

// ---------------------------------------------------------------- list

CBuildingList::~CBuildingList()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CBuildingList::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CBuildingList::m_list),
        Member("titleLbl", &CBuildingList::m_title),
        Member("produccion", &CBuildingList::m_production),
        Member("monedasNum", &CBuildingList::m_coins),
    };
    return &kMembers;
}

bool CBuildingList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        InitComponent(m_list, list);
    }
    Listen(CCityData::ms_events.eOnTaskFinished, this, &CBuildingList::CheckFinishTask);
    Listen(CCityData::ms_events.eOnTaskStarted, this, &CBuildingList::CheckStartTask);
    const auto* record = dynamic_cast<const TCTLInitInfo*>(&info);
    // Set before InitBuildings, which chooses what to fill by this type; the two task handlers
    // compare buildings with it as well.
    m_listType = record != nullptr ? record->listType : 3;
    InitBuildings();
    return IsInitialised();
}

void CBuildingList::End()
{
    // Ticking stops before the sparkle is released, as a later Tick could borrow a new one.
    CGameTimeMgr::SetTicking(this, false, m_registered);
    Release(m_spark);
    CBaseCCBLayer::End();
}

// Also called by the task handlers, so it must bear repetition. A list type other than training or
// shop fills nothing.
void CBuildingList::InitBuildings()
{
    if (m_listType == CBuildingData::eTypeTraining)
        _Fill(CBuildingData::eTypeTraining, "##IDS_TRAINING_LAB_ESCOGE##");
    else if (m_listType == CBuildingData::eTypeShop)
    {
        // Only the shop list ticks, because only it shows a production total.
        CGameTimeMgr::SetTicking(this, true, m_registered);
        _Fill(CBuildingData::eTypeShop, "##IDS_SHOP_ESCOGE##");
        // Called directly so that the total appears at once instead of on the next game tick.
        Tick();
    }
}

void CBuildingList::_Fill(int buildingType, const char* title)
{
    SetLocalizedText(m_title, title);
    if (m_list == nullptr)
        return;
    // Emptied before the city is asked, so a failed lookup leaves an empty list and a refill does
    // not duplicate rows.
    m_list->Clear();
    std::vector<CBuilding*> buildings;
    CCity* city = CCity::GetInstance();
    if (city == nullptr || !city->FindBuildingsByType(buildingType, &buildings))
        return;
    std::vector<CBuildingListSlot::TSlotInitInfo> rows;
    for (CBuilding* building : buildings)
        if (building->GetBuildingData() != nullptr && building->GetBuildingData()->IsOperational())
        {
            CBuildingListSlot::TSlotInitInfo row;
            row.building = building;
            rows.push_back(row);
        }
    std::vector<CBaseCCBSlot::TSlotInitInfoBase*> infos;
    // The pointers are taken only after all rows are in place, since a growing vector may move its
    // elements and leave earlier pointers dangling. The rows also have to live until
    // AddListElements returns.
    for (CBuildingListSlot::TSlotInitInfo& row : rows)
        infos.push_back(&row);
    if (!infos.empty())
        m_list->AddListElements(infos, false);
}

bool CBuildingList::_IsOfListType(const CTaskData* task) const
{
    // A missing task or one without an outer building belongs to no list, so the handlers ignore
    // it.
    const CBuildingData* building = task != nullptr ? task->GetOuterBuilding() : nullptr;
    return building != nullptr && building->GetBuildingType() == m_listType;
}

void CBuildingList::CheckFinishTask(const CTaskData* task)
{
    // A finished construction can make a building operational, which calls for a new row. The end
    // of other tasks is left to the rows' own Tick.
    if (task != nullptr && task->GetTaskType() == CTaskDef::eTaskConstruction && _IsOfListType(task))
        InitBuildings();
}

void CBuildingList::CheckStartTask(const CTaskData* task)
{
    if (task == nullptr || !_IsOfListType(task))
        return;
    const int type = task->GetTaskType();
    // Both kinds of demolition refill the list, and _Fill then tests again which buildings are
    // operational.
    if (type == CTaskDef::eTaskDemolition || type == CTaskDef::eTaskDemolitionNow)
        InitBuildings();
}

void CBuildingList::Tick()
{
    if (m_listType != CBuildingData::eTypeShop)
        return;
    int total = 0;
    if (const CCityData* city = CityServices::City())
        for (const CBuildingData* building : city->GetBuildings())
            if (building->GetBuildingType() == CBuildingData::eTypeShop && building->IsOperational())
                total += building->GetProductionPerHour();
    const CGamePlayerData* player = CityServices::Player();
    // The modifiers apply to the sum, not to single shops: two shops making 100 and 150 an hour
    // pass 250. Without a player the sum stays as it is.
    const int raised = player != nullptr ? player->ApplyShopBonusModifiers(total) : total;
    SetLocalizedText(m_production, "##IDS_STATS_LABEL_PROD_SHOPS##");
    SetText(m_coins, Utils::FormatNumber(raised, true) + "/" + Localized("##IDS_STATS_LABEL_PROD_SHOPS_H##"));
    // The sparkle marks a total that modifiers have raised, such as 300 from 250. The null test
    // borrows it once although this runs on every tick, and it then stays until End.
    if (raised > total && m_spark == nullptr)
        m_spark = Sparkle(m_coins);
}

std::string CBuildingList::GetProductionText() const
{
    return TextOf(m_coins);
}
