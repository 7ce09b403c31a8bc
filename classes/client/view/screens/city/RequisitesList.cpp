/*
 * Fills a panel with what a task or quest needs against what the player has, one row for each
 * requirement. The FillCost methods clear the list, pass the requirements through the row builders
 * down to _FillCostRow, and finish with _Warn. The rows leave two results behind: m_allMet, which
 * an unmet hard requirement turns false, and m_missingItems, the shortfall of ordinary items,
 * which leaves m_allMet alone. _Warn turns these into a blocking warning, a milder notice or
 * nothing. The source of the fill is remembered so that a change of player data can refresh the
 * duration; the rows wait for the next fill.
 */
#include "view/screens/city/RequisitesList.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/QuestDefs.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/QuestData.h"
#include "data/TaskData.h"
#include "system/Utils.h"
#include "view/gui/BarGraph.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/LevelIcon.h"
#include "view/screens/city/ResourceRows.h"

#include <kengine/LabelProtocol.h>
#include <kengine/Sprite.h>

#include <algorithm>
#include <set>

CRequisitesList::~CRequisitesList()
{
    // Covers a list destroyed without an explicit End. End can therefore run twice, so whatever it
    // releases has to be cleared as well, as _ReleaseSpark does with its pointer.
    End();
}

const CBaseCCBLayer::TMemberTable* CRequisitesList::GetMemberTable() const
{
    // Built once, on the first call, and shared by all lists: it holds pointers to members, not
    // addresses inside one object. The strings have to match the node names in the layout.
    static const TMemberTable kMembers = {
        Member("contenidoLista", &CRequisitesList::m_content),
        Member("list", &CRequisitesList::m_list),
        Member("arrowSupNode", &CRequisitesList::m_arrowUp),
        Member("arrowInfNode", &CRequisitesList::m_arrowDown),
        Member("lbl_tipo_v2", &CRequisitesList::m_typeTitle),
        Member("lbl_necesitas_v2", &CRequisitesList::m_needTitle),
        Member("lbl_tienes_v2", &CRequisitesList::m_haveTitle),
        Member("lbl_desc", &CRequisitesList::m_desc),
        Member("icon_task", &CRequisitesList::m_taskIconHolder),
        Member("lbl_duration", &CRequisitesList::m_durationLbl),
        Member("icon_duration", &CRequisitesList::m_durationIcon),
        Member("header", &CRequisitesList::m_header),
        Member("infoNode", &CRequisitesList::m_infoNode),
        Member("lbl_info", &CRequisitesList::m_infoLbl),
        Member("node_warn", &CRequisitesList::m_warnNode),
        Member("icon_warn", &CRequisitesList::m_warnIcon),
        Member("lbl_warn", &CRequisitesList::m_warnLbl),
        Member("node_exclamacion", &CRequisitesList::m_exclamNode),
        Member("lbl_exclam", &CRequisitesList::m_exclamLbl),
    };
    return &kMembers;
}

bool CRequisitesList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of the plain base type is accepted too. The cast then gives null, and the lines
    // below fall back to a visible header and a hidden warning node.
    const auto* record = dynamic_cast<const SRLInitInfo*>(&info);
    setTouchEnabled(false);
    SetLocalizedText(m_typeTitle, "##IDS_REQ_TYPE##");
    SetLocalizedText(m_needTitle, "##IDS_REQ_NEED##");
    SetLocalizedText(m_haveTitle, "##IDS_REQ_HAVE##");
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        // Rows take touches and the list reports the touched row.
        list.slotTouchMode = 3;
        list.moreAbove = m_arrowUp;
        list.moreBelow = m_arrowDown;
        // Touches are listened to only when the list initialised and has its inner scroll list;
        // otherwise no row can open a tooltip.
        if (InitComponent(m_list, list) && m_list->GetScrollList() != nullptr)
            Listen(m_list->GetScrollList()->GetEvents().eOnSlotTouched, this, &CRequisitesList::OnSlotTouched);
    }
    // Has to be null before Clear runs, because Clear calls SetTarget on a tooltip that is not
    // null. The spark pointer below is dropped without a release, so End has to come before a
    // second Init.
    m_tooltip = nullptr;
    m_spark = nullptr;
    m_taskIcon.clear();
    Clear();
    Show(m_header, record == nullptr || record->showHeader);
    // Comes after Clear, which hides the warning node through _HideWarn; in the other order
    // showWarnNode would have no effect.
    Show(m_warnNode, record != nullptr && record->showWarnNode);
    m_levelIndex = -1;
    m_taskDef = nullptr;
    m_taskData = nullptr;
    // -1 means that no duration was given from outside, which lets OnModifiyPlayerData recompute
    // the one shown.
    m_duration = -1;
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CRequisitesList::OnModifiyPlayerData);
    return IsInitialised();
}

void CRequisitesList::End()
{
    CTooltipResources::Dismiss(m_tooltip);
    _ReleaseSpark();
    if (m_taskIconHolder != nullptr)
        m_taskIconHolder->removeAllChildrenWithCleanup(true);
    m_taskIcon.clear();
    m_missingItems.clear();
    m_allMet = true;
    m_taskDef = nullptr;
    m_taskData = nullptr;
    m_levelIndex = -1;
    m_duration = -1;
    // The list and both links go with the base End.
    CBaseCCBLayer::End();
}

// Only the tooltip goes here. The rows, the spark and the remembered source stay until End, so the
// panel can be entered again without a refill.
void CRequisitesList::onExit()
{
    CBaseCCBLayer::onExit();
    CTooltipResources::Dismiss(m_tooltip);
}

// The field is cleared before the calls, so a nested call finds null and returns. The release
// comes last and matches the retain in SetTaskDuration: that reference keeps the spark alive while
// ReleaseCCBLayer runs.
void CRequisitesList::_ReleaseSpark()
{
    if (m_spark == nullptr)
        return;
    CPowerupSpark* spark = m_spark;
    m_spark = nullptr;
    spark->ReleaseCCBLayer();
    spark->release();
}

void CRequisitesList::Clear()
{
    // The tooltip's target can be one of the rows that the list is about to drop, so it lets go of
    // it first.
    if (m_tooltip != nullptr)
        m_tooltip->SetTarget(nullptr);
    m_missingItems.clear();
    // An empty list counts as met. The row builders only combine their result into this flag with
    // a logical and, so once false it stays false until the next Clear.
    m_allMet = true;
    _HideWarn();
    Show(m_content, true);
    Show(m_infoNode, false);
    Show(m_taskIconHolder, false);
    Show(m_durationIcon, false);
    SetText(m_durationLbl, "");
    if (m_list != nullptr)
        m_list->Clear();
}

// Quests call Clear directly instead, which leaves the task icon and the duration hidden for them.
void CRequisitesList::_BeginFill()
{
    Clear();
    Show(m_taskIconHolder, true);
    Show(m_durationIcon, true);
}

// Adds one row and returns whether the need is covered. A need of 3 against 2 gives the wrong
// colour and false; 3 against 3 gives the ok colour and true. Combining the result with m_allMet
// is left to the caller, since a shortfall does not block for all items.
bool CRequisitesList::_FillCostRow(kengine::Node* icon, const std::string& typeText, int need, int have, bool levelFlag,
                                   bool resetScale, const std::string& tooltip)
{
    // Nothing needed means no row, and it counts as met, so callers can pass costs of zero without
    // a check.
    if (need == 0)
        return true;
    CResourceSlot::TSlotInitInfo row;
    row.typeText = Localized(typeText);
    if (levelFlag)
    {
        row.needText = Localized("##IDS_REQ_OBJ_LVL##", std::to_string(need));
        // Nothing owned is shown as a dash, not as 0 or level 0.
        row.haveText = have < 1 ? "-" : Localized("##IDS_REQ_OBJ_LVL##", std::to_string(have));
    }
    else
    {
        row.needText = Utils::FormatNumber(need, false);
        row.haveText = have < 1 ? "-" : Utils::FormatNumber(have, false);
    }
    const bool met = need <= have;
    row.haveColor = met ? Utils::GetOkColor() : Utils::GetWrongColor();
    row.icon = icon;
    row.resetIconScale = resetScale;
    row.infoText = tooltip;
    // The result does not depend on the list: without one the row is skipped, but the caller still
    // learns whether the need is met.
    if (m_list != nullptr)
        m_list->AddElement(row, false);
    return met;
}

void CRequisitesList::_FillBuildingLevel(int buildingDefId, int level)
{
    const CGameContentMgr* content = CityServices::Content();
    const CBuildingDef* def = content != nullptr ? content->FindDefinition<CBuildingDef>(buildingDefId) : nullptr;
    // Returns without touching m_allMet, so an unknown building does not block. The test for
    // levels also guards the GetUpgradeName(0) call below.
    if (def == nullptr || def->GetNumLevels() == 0 || level == 0)
        return;
    int have = 0;
    if (const CCityData* city = CityServices::City())
        if (const CBuildingData* best = city->FindBuildingByDefId(buildingDefId))
            have = best->GetLevel();
    CLevelIcon* shield = CLevelIcon::MakeRequirementIcon(def, level);
    const std::string name = def->GetUpgradeName(0);
    // The row call stands first on purpose of the logical and: with m_allMet first, a false value
    // would skip the call, and the rows after the first unmet one would be missing.
    m_allMet = _FillCostRow(shield, name, level, have, true, true, Localized("##IDS_REQ_TOOLTIP_001##", Localized(name))) &&
               m_allMet;
}

// Compares the level of this very building, where the overload above looks one up by definition.
// The two can differ when the city has several buildings of one definition.
void CRequisitesList::_FillBuildingLevel(const CBuildingData* building, int level)
{
    const CBuildingDef* def = building != nullptr ? building->GetBuildingDef() : nullptr;
    if (def == nullptr || def->GetNumLevels() == 0 || level == 0)
        return;
    CLevelIcon* shield = CLevelIcon::MakeRequirementIcon(def, level);
    const std::string name = def->GetUpgradeName(0);
    m_allMet = _FillCostRow(shield, name, level, building->GetLevel(), true, true,
                            Localized("##IDS_REQ_TOOLTIP_001##", Localized(name))) &&
               m_allMet;
}

void CRequisitesList::_FillBuildings(const std::map<int, int>& buildings)
{
    for (const auto& entry : buildings)
        _FillBuildingLevel(entry.first, entry.second);
}

void CRequisitesList::_FillTech(int techId, int level)
{
    const CGameContentMgr* content = CityServices::Content();
    const CTaskDef* task = content != nullptr ? content->GetTaskDefByTechId(techId) : nullptr;
    if (task == nullptr)
        return;
    // A tech whose task is a construction is shown as a building level, with the level of the
    // city's building in place of a tech level.
    if (task->GetType() == CTaskDef::eTaskConstruction)
    {
        _FillBuildingLevel(task->GetBuildingID(), level);
        return;
    }
    const CCityData* city = CityServices::City();
    const int have = city != nullptr ? city->GetTechLevel(techId) : 0;
    kengine::Sprite* icon = task->GetMenuVisualID().empty() ? nullptr : kengine::Sprite::createWithSpriteFrameName(task->GetMenuVisualID());
    if (icon != nullptr)
        icon->setScale(0.7f);
    // The content pointer needs no test here, because a task was found through it.
    const CBuildingDef* building = content->FindDefinition<CBuildingDef>(task->GetBuildingID());
    const std::string buildingName = building != nullptr && building->GetNumLevels() > 0 ? Localized(building->GetUpgradeName(0)) : "";
    m_allMet = _FillCostRow(icon, task->GetDescription().title, level, have, true, false,
                            Localized("##IDS_REQ_TOOLTIP_004##", buildingName)) &&
               m_allMet;
}

void CRequisitesList::_FillTechs(const std::map<int, int>& techs)
{
    for (const auto& entry : techs)
        _FillTech(entry.first, entry.second);
}

// An iconScale of 0 leaves the icon's own scale alone.
void CRequisitesList::_FillItem(int itemId, int amount, float iconScale)
{
    const CGameContentMgr* content = CityServices::Content();
    const CItemDef* item = content != nullptr ? content->FindDefinition<CItemDef>(itemId) : nullptr;
    if (item == nullptr)
        return;
    const CGamePlayerData* player = CityServices::Player();
    const int have = player != nullptr ? player->GetItemAmount(itemId) : 0;
    kengine::Node* icon = item->GetRewIcon();
    bool resetScale = false;
    if (icon != nullptr && iconScale != 0.0f)
    {
        icon->setScale(iconScale);
        resetScale = true;
    }
    const bool level = itemId == kLevelItem;
    const std::string tooltip = Localized(level ? "##IDS_REQ_TOOLTIP_002##" : "##IDS_REQ_TOOLTIP_003##");
    const bool met = _FillCostRow(icon, item->GetName(), amount, have, level, resetScale, tooltip);
    // Fans, prestige and level are hard requirements and can block. Others, coins included, only
    // record what is lacking: 500 coins needed with 350 owned adds 150 to m_missingItems and
    // leaves m_allMet true. A second row for the same item adds to its entry.
    if (itemId == kFansItem || itemId == kPrestigeItem || itemId == kLevelItem)
        m_allMet = met && m_allMet;
    else if (!met)
        m_missingItems[itemId] += amount - have;
}

void CRequisitesList::_FillItems(const TTaskItems& items)
{
    for (const auto& entry : items)
        _FillItem(entry.first, entry.second, 0.0f);
}

void CRequisitesList::FillCostByTaskDef(const CTaskDef* def, int levelIndex)
{
    _BeginFill();
    m_taskDef = def;
    m_taskData = nullptr;
    m_levelIndex = levelIndex;
    m_duration = -1;
    // A null definition or a level out of range leaves the list empty. _Warn then finds m_allMet
    // still true and nothing missing, so no warning shows.
    if (def == nullptr || levelIndex < 0 || levelIndex >= def->GetNumLevels())
    {
        _Warn();
        return;
    }
    const unsigned level = static_cast<unsigned>(levelIndex);
    SetTaskDuration(def->CalcBonusedDuration(level), def->IsAffectedByPowerup());
    const CTaskDef::SRequisites& req = def->GetRequisites(level);
    const STaskCosts& costs = def->GetCosts(level);
    _FillBuildingLevel(def->GetBuildingID(), req.buildingLevel);
    _FillBuildings(req.taskExtBuildReqs);
    _FillItem(kCoinsItem, costs.coins, 0.0f);
    _FillItem(kPrestigeItem, costs.prestige, 0.0f);
    _FillItem(kLevelItem, req.playerLevelReq, 0.0f);
    _FillTechs(req.taskTechReqs);
    _FillItems(req.itemsReqs);
    _Warn();
}

void CRequisitesList::_FillTaskRows(const CTaskData* task, const STaskCosts& costs, const TTaskItems* extraItems)
{
    const CTaskDef::SRequisites* req = task->GetRequisites();
    if (req != nullptr)
    {
        _FillBuildingLevel(task->GetOuterBuilding(), req->buildingLevel);
        _FillBuildings(req->taskExtBuildReqs);
        _FillTechs(req->taskTechReqs);
    }
    _FillItem(kCoinsItem, costs.coins, 0.0f);
    _FillItem(kPrestigeItem, costs.prestige, 0.0f);
    // Tested a second time to keep the row order: coins and prestige stand between the techs and
    // the player level. A task without requisites still gets its cost rows.
    if (req != nullptr)
    {
        _FillItem(kLevelItem, req->playerLevelReq, 0.0f);
        _FillItems(req->itemsReqs);
    }
    if (extraItems != nullptr)
        _FillItems(*extraItems);
}

void CRequisitesList::FillCostByTaskData(const CTaskData* task)
{
    _BeginFill();
    m_taskDef = task != nullptr ? task->GetTaskDef() : nullptr;
    m_taskData = task;
    // With no level index, OnModifiyPlayerData takes the duration from the task and not from its
    // definition.
    m_levelIndex = -1;
    m_duration = -1;
    if (task == nullptr)
    {
        _Warn();
        return;
    }
    SetTaskDuration(task->CalcBonusedDuration(), m_taskDef != nullptr && m_taskDef->IsAffectedByPowerup());
    // The requisites' items then the costs' own: the task's costs hold both.
    _FillTaskRows(task, task->GetCosts(), nullptr);
    _Warn();
}

void CRequisitesList::FillCostbyTaskAndDetails(const CTaskData* task, const STaskCosts& costs, int duration, bool affected)
{
    _BeginFill();
    m_taskDef = task != nullptr ? task->GetTaskDef() : nullptr;
    m_taskData = task;
    m_levelIndex = -1;
    // Stored: a power-up change does not recompute a duration given from outside.
    m_duration = duration;
    SetTaskDuration(duration, affected);
    if (task != nullptr)
        _FillTaskRows(task, costs, &costs.items);
    _Warn();
}

void CRequisitesList::FillCostByQuestData(const CQuestData* quest)
{
    Clear();
    m_taskDef = nullptr;
    m_taskData = nullptr;
    m_levelIndex = -1;
    m_duration = -1;
    const CQuestDef* def = quest != nullptr ? quest->GetQuestDef() : nullptr;
    if (def == nullptr)
    {
        _Warn();
        return;
    }
    const CQuestDef::SRequisites& req = def->GetRequisites();
    kengine::Node* icon = quest->GetRequisiteIcon();
    const bool resetScale = !quest->GetIconFlag();
    // A completed quest gets its row built by hand, since _FillCostRow would print an amount where
    // the status text belongs. m_allMet stays true from Clear, so no warning follows.
    if (quest->IsCompleted())
    {
        CResourceSlot::TSlotInitInfo row;
            row.typeText = Localized(req.lbl);
        row.needText = std::to_string(quest->GetGoal());
        row.haveText = Localized("##IDS_REQ_COMPLETED##");
        row.haveColor = Utils::GetOkColor();
        row.icon = icon;
        row.resetIconScale = resetScale;
        row.infoText = Localized(req.lblTooltip);
        if (m_list != nullptr)
            m_list->AddElement(row, false);
        SetLocalizedText(m_haveTitle, "##IDS_REQ_STATUS##");
        _Warn();
        return;
    }
    int need = quest->GetGoal();
    int have = quest->GetAmount();
    // Seconds shown as minutes.
    if (def->GetQuestType() == 5)
    {
        // Whole minutes, with the rest dropped before the comparison: a goal of 5400 becomes 90,
        // and an amount of 5399 becomes 89, which is still unmet.
        need /= 60;
        have /= 60;
    }
    m_allMet = _FillCostRow(icon, req.lbl, need, have, !quest->GetCountDisplay(), resetScale, Localized(req.lblTooltip));
    _Warn();
}

// Has to run after the last row, when both results are final. A blocking requirement wins over
// missing items, so the two messages do not show together.
void CRequisitesList::_Warn()
{
    if (m_allMet)
    {
        if (m_missingItems.empty())
            _HideWarn();
        else
            _ShowExcalmText(Localized("##IDS_TASK_BLK_RES##"));
        return;
    }
    ShowWarnText(Localized("##IDS_TASK_BLK##"));
}

void CRequisitesList::_HideWarn()
{
    Show(m_exclamNode, false);
    Show(m_warnNode, false);
    Show(m_infoNode, false);
}

// Does not hide the other messages itself; it relies on the Clear at the start of the fill having
// done so.
void CRequisitesList::_ShowExcalmText(const std::string& text)
{
    Show(m_exclamNode, true);
    SetText(m_exclamLbl, text);
}

void CRequisitesList::ShowWarnText(const std::string& text)
{
    _HideWarn();
    Show(m_warnNode, true);
    SetText(m_warnLbl, text);
    Show(m_warnIcon, true);
}

// The text takes the place of the rows, which stay hidden until the next Clear shows m_content
// again.
void CRequisitesList::ShowInfoText(const std::string& text)
{
    Show(m_content, false);
    SetText(m_infoLbl, text);
    Show(m_infoNode, true);
}

void CRequisitesList::SetTaskDesc(const std::string& description, const std::string& frameName)
{
    SetText(m_desc, description);
    Show(m_desc, true);
    // Stands before the early return below: Clear hides the holder but keeps its sprite, so asking
    // for the same frame again has to show it even though nothing is rebuilt.
    if (!frameName.empty())
        Show(m_taskIconHolder, true);
    if (frameName == m_taskIcon)
        return;
    m_taskIcon = frameName;
    if (m_taskIconHolder == nullptr)
        return;
    m_taskIconHolder->removeAllChildrenWithCleanup(true);
    if (!frameName.empty())
        if (kengine::Sprite* sprite = kengine::Sprite::createWithSpriteFrameName(frameName))
            m_taskIconHolder->addChild(sprite);
}

void CRequisitesList::SetTaskDuration(int seconds, bool affected)
{
    SetText(m_durationLbl, Localized("##IDS_GEN_LAB_TIME##") + ": " + Utils::FormatTime(seconds, true, 3, 0));
    Show(m_durationLbl, true);
    Show(m_durationIcon, true);
    // A spark already held is kept, so repeated calls do not stack several on the label. A layer
    // pulled from the director is tried first, and a new one is loaded only when there is none.
    if (affected && m_spark == nullptr && m_durationLbl != nullptr)
    {
        CGameViewDirector* director = CGameViewDirector::GetInstance();
        CBaseCCBLayer* layer = director != nullptr ? director->_PullCCBLayerByClass(CPowerupSpark::kCCBClassName) : nullptr;
        if (layer == nullptr && director != nullptr)
            layer = director->_LoadCCBByClass(CPowerupSpark::kCCBClassName, m_durationLbl);
        m_spark = dynamic_cast<CPowerupSpark*>(layer);
        if (m_spark != nullptr)
        {
            m_spark->retain();
            m_spark->Init(CPowerupSpark::TPSInfo(m_durationLbl));
        }
    }
    else if (!affected)
        _ReleaseSpark();
}

std::string CRequisitesList::GetDurationText() const
{
    return GetText(m_durationLbl);
}

std::string CRequisitesList::GetWarnText() const
{
    // The label keeps its last text after its node is hidden, so visibility decides whether there
    // is a warning to report.
    return m_warnNode != nullptr && m_warnNode->isVisible() ? GetText(m_warnLbl) : std::string();
}

std::string CRequisitesList::GetInfoText() const
{
    return m_infoNode != nullptr && m_infoNode->isVisible() ? GetText(m_infoLbl) : std::string();
}

std::string CRequisitesList::GetExclamText() const
{
    return m_exclamNode != nullptr && m_exclamNode->isVisible() ? GetText(m_exclamLbl) : std::string();
}

void CRequisitesList::OnModifiyPlayerData(const CGamePlayerData*)
{
    // A stored duration came from outside and is left as it is, and without a definition there is
    // nothing to compute from.
    if (m_duration != -1 || m_taskDef == nullptr)
        return;
    if (m_levelIndex >= 0 && m_levelIndex < m_taskDef->GetNumLevels())
        SetTaskDuration(m_taskDef->CalcBonusedDuration(static_cast<unsigned>(m_levelIndex)), m_taskDef->IsAffectedByPowerup());
    else if (m_taskData != nullptr)
        SetTaskDuration(m_taskData->CalcBonusedDuration(), m_taskDef->IsAffectedByPowerup());
}

void CRequisitesList::OnSlotTouched(CBaseCCBSlot* slot)
{
    auto* row = dynamic_cast<CResourceSlot*>(slot);
    if (row == nullptr || row->GetInfoText().empty())
        return;
    // The row is highlighted only when ShowFor returns true.
    if (CTooltipResources::ShowFor(m_tooltip, row, row->GetInfoText()))
        row->Highlight();
}
