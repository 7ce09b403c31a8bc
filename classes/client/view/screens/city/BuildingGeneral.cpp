/*
 * Shows a building, a building about to be placed on a plot, or one task, with its costs and the
 * buttons to start, speed up or tear down. Init picks m_mode from its record; UpdateVisualState
 * derives m_visualState from the running task and fills the page through FillRuningTask or
 * FillNormal. While m_follow is set, Tick repeats that refresh; in the instant state it waits for
 * the work to finish and closes the wait popup. Button handlers run commands or open popups whose
 * callbacks refresh or leave the page. A small container draws the picture.
 */
#include "view/screens/city/BuildingGeneral.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/TaskData.h"
#include "data/TaskMgrData.h"
#include "logic/Building.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdBuildings.h"
#include "logic/commands/GameCmdTasks.h"
#include "system/GameUtils.h"
#include "system/ShaderMgr.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BarGraph.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/FooterNode.h"
#include "view/screens/city/HubParts.h"
#include "view/screens/city/RequisitesList.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/progress/OpportunityPopup.h"
#include "view/screens/shop/BuyResourcesPopUp.h"
#include "view/screens/shop/PremiumShopPopUp.h"

#include <kengine/Sprite.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
const kengine::Color3B kGrey(166, 166, 166);

// Null when the current scene is not the city scene, so callers have to check the result.
CHeaderCompMain* HubHeader()
{
    auto* hub = dynamic_cast<CCityScene*>(CCityScene::GetCurrScene());
    return hub != nullptr ? hub->m_pHeader : nullptr;
}

// The task of the building of that type, when one runs.
const CTaskData* RunningOfType(const CBuildingData* building, int type)
{
    if (building == nullptr)
        return nullptr;
    // Tasks that exist but are not running are passed over, and the first match is returned.
    for (const auto& entry : building->GetTasks())
        if (entry.second != nullptr && entry.second->IsRunning() && entry.second->GetTaskType() == type)
            return entry.second;
    return nullptr;
}

// The player (or his squad) runs a modifier of the property.
bool HasActiveProperty(int property)
{
    const CGamePlayerData* player = CityServices::Player();
    CGamePlayerData::TModifiers found;
    return player != nullptr && player->FindActiveModifiersWithProperty(property, found) > 0;
}

// The value 5 points right of its caption's right edge.
void PlaceAfter(kengine::Node* caption, kengine::Node* value)
{
    if (caption == nullptr || value == nullptr)
        return;
    // The right edge depends on the anchor: a caption at x 100 with anchor 0, width 80 and scale 1
    // ends at 180. Both widths are read here, so the texts must be set before this is called.
    const float right = caption->getPositionX() +
                        (1.0f - caption->getAnchorPoint().x) * caption->getContentSize().width * caption->getScaleX();
    // The value's own anchor is added back: after a right edge of 180, a value 40 wide with anchor
    // 0.5 is placed at 205, which puts its left edge at 185.
    value->setPositionX(right + 5.0f + value->getAnchorPoint().x * value->getContentSize().width * value->getScaleX());
}
} // namespace

// ---------------------------------------------------------------- picture

const CBaseCCBLayer::TMemberTable* CBuildingImageContainer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("stadiumContainer", &CBuildingImageContainer::m_stadium),
        Member("buildingContainer", &CBuildingImageContainer::m_building),
        Member("pavillionContainer", &CBuildingImageContainer::m_pavillion),
        Member("taskiconContainer", &CBuildingImageContainer::m_taskIcon),
        Member("buildingNode", &CBuildingImageContainer::m_buildingNode),
        Member("marco", &CBuildingImageContainer::m_frame),
        Member("bg", &CBuildingImageContainer::m_bg),
    };
    return &kMembers;
}

bool CBuildingImageContainer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The picture is decoration, so it must not take touches from the page.
    setTouchEnabled(false);
    return IsInitialised();
}

void CBuildingImageContainer::End()
{
    // The sprites and icons were added by code, so they are removed before the base class ends the
    // layer; otherwise a reused container could still show the last building or task.
    _Empty();
    CBaseCCBLayer::End();
}

void CBuildingImageContainer::_Empty()
{
    for (kengine::Node* holder : {m_stadium, m_building, m_pavillion, m_taskIcon})
        if (holder != nullptr)
            holder->removeAllChildrenWithCleanup(true);
}

void CBuildingImageContainer::SetBuilding(int buildingDefId, int level, bool built)
{
    const CGameContentMgr* content = CityServices::Content();
    const CBuildingDef* def = content != nullptr ? content->FindDefinition<CBuildingDef>(buildingDefId) : nullptr;
    if (def == nullptr || def->GetNumLevels() == 0)
        return;
    Show(m_buildingNode, true);
    // A level outside the range means the last one. With five levels, -1 becomes 4;
    // InitBuildingTop passes -1, so the page shows the final look of the building whatever its
    // current level.
    if (level < 0 || level >= def->GetNumLevels())
        level = def->GetNumLevels() - 1;
    kengine::Sprite* sprite = kengine::Sprite::createWithSpriteFrameName(def->GetUpgradeVisualID(level));
    SetColour(m_frame, def->GetColor());
    // Type 0 goes to the stadium holder, type 1 to the pavilion holder and the other types to the
    // building holder.
    kengine::Node* holder = def->GetType() == 0 ? m_stadium : def->GetType() == 1 ? m_pavillion : m_building;
    if (holder != nullptr)
        holder->removeAllChildrenWithCleanup(true);
    if (sprite != nullptr)
    {
        // Anchored at the bottom centre, so pictures of different heights stand on the same ground
        // line.
        sprite->setAnchorPoint(kengine::Point(0.5f, 0.0f));
        if (holder != nullptr)
            holder->addChild(sprite);
    }
    // An unbuilt building is drawn with shader 1 on the sprite and background, and the frame's own
    // colour set above is replaced by grey.
    if (!built)
    {
        if (sprite != nullptr)
            CShaderMgr::ApplyShader(sprite, 1, false);
        if (m_bg != nullptr)
            CShaderMgr::ApplyShader(m_bg, 1, false);
        SetColour(m_frame, kGrey);
    }
}

void CBuildingImageContainer::SetTask(const CTaskDef* task, bool enabled)
{
    Show(m_buildingNode, false);
    if (m_taskIcon == nullptr)
        return;
    // The old icon goes before the new one is asked for, so a task without an icon leaves the
    // holder empty.
    m_taskIcon->removeAllChildrenWithCleanup(true);
    kengine::Node* icon = task != nullptr ? task->GetTaskIcon() : nullptr;
    if (icon == nullptr)
        return;
    m_taskIcon->addChild(icon);
    if (!enabled)
        CShaderMgr::ApplyShader(icon, 1, true);
}

void CBuildingImageContainer::SetImageOpacity(int opacity)
{
    // This reaches the direct children present at the time of the call, so it has to follow
    // SetBuilding or SetTask. The value is narrowed to one byte and must lie between 0 and 255;
    // the page passes 150 or 255.
    for (kengine::Node* holder : {m_stadium, m_building, m_pavillion, m_taskIcon})
        if (holder != nullptr)
            for (kengine::Node* child : holder->getChildren())
                if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(child))
                    rgba->setOpacity(static_cast<kengine::GLubyte>(opacity));
}

// ---------------------------------------------------------------- page

CBuildingGeneral* CBuildingGeneral::OpenNewBuilding(int citySlot, int buildingDefId)
{
    // With neither building nor task in the record, Init takes the new building path. The plot is
    // kept in the record until CreateBuilding sends it.
    TBGInitInifo info;
    info.citySlot = citySlot;
    info.buildingDef = buildingDefId;
    return OpenLayer<CBuildingGeneral>(info);
}

CBuildingGeneral* CBuildingGeneral::OpenTask(CBuilding* building, CTaskData* task)
{
    // A task in the record decides the mode; the building goes along for its definition and for
    // finding other running tasks.
    TBGInitInifo info;
    info.building = building;
    info.task = task;
    return OpenLayer<CBuildingGeneral>(info);
}

CBuildingGeneral::~CBuildingGeneral()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CBuildingGeneral::GetMemberTable() const
{
    // The names on the left belong to the layout and must match it. Both the stadium block and the
    // ordinary blocks are bound here, and the code shows the ones that suit the page.
    static const TMemberTable kMembers = {
        Member("headerBack", &CBuildingGeneral::m_header, eSub),
        Member("imageContainer", &CBuildingGeneral::m_image, eSub),
        Member("mainLabel_v2", &CBuildingGeneral::m_mainLabel),
        Member("taskTitle", &CBuildingGeneral::m_taskTitle),
        Member("requisitesList", &CBuildingGeneral::m_requisites, eSub),
        Member("estadioNode", &CBuildingGeneral::m_stadiumNode),
        Member("estadioLabel_v2", &CBuildingGeneral::m_stadiumLabel),
        Member("capacityLbl", &CBuildingGeneral::m_capacityLbl),
        Member("capacityValue", &CBuildingGeneral::m_capacityValue),
        Member("ticketValueLbl", &CBuildingGeneral::m_ticketLbl),
        Member("ticketValueValue", &CBuildingGeneral::m_ticketValue),
        Member("nodeReward", &CBuildingGeneral::m_rewardNode),
        Member("taskReward", &CBuildingGeneral::m_reward),
        Member("taskReward2", &CBuildingGeneral::m_reward2),
        Member("nodeRewardShop", &CBuildingGeneral::m_rewardShopNode),
        Member("taskRewardShopA", &CBuildingGeneral::m_rewardShopA),
        Member("taskRewardShopA2", &CBuildingGeneral::m_rewardShopA2),
        Member("taskRewardShopB", &CBuildingGeneral::m_rewardShopB),
        Member("taskRewardShopB2", &CBuildingGeneral::m_rewardShopB2),
        Member("produccionTiendas", &CBuildingGeneral::m_production),
        Member("produccion", &CBuildingGeneral::m_productionLbl),
        Member("monedasNum", &CBuildingGeneral::m_coins),
        Member("premiumBtn", &CBuildingGeneral::m_premiumBtn, eSub),
        Member("upgradeBtn", &CBuildingGeneral::m_upgradeBtn, eSub),
        Member("botoneraMejora", &CBuildingGeneral::m_actions),
        Member("btn_accelerar", &CBuildingGeneral::m_accelerateBtn),
        Member("btn_derribar", &CBuildingGeneral::m_pullDownBtn),
        Member("demolishBtn", &CBuildingGeneral::m_demolishBtn, eSub),
        Member("botoneraDemoler", &CBuildingGeneral::m_demolishGroup),
        Member("btn_info", &CBuildingGeneral::m_infoBtn),
    };
    return &kMembers;
}

bool CBuildingGeneral::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Set right after the base Init, so End undoes the rest even if the page goes away early.
    m_initialised = true;
    CHeaderCompBack::THCBInitInfo back;
    back.popOnBack = true;
    InitComponent(m_header, back);
    InitComponent(m_image, CSceneLayer::TInitInfo());
    CRequisitesList::SRLInitInfo requisites;
    requisites.showHeader = true;
    requisites.showWarnNode = false;
    InitComponent(m_requisites, requisites);
    // Everything that depends on the mode starts hidden; the Init methods for a building or task
    // then show what they need. A reused layer would otherwise keep blocks from its previous page.
    Show(m_header, false);
    Show(m_production, false);
    Show(m_rewardNode, false);
    Show(m_rewardShopNode, false);
    Show(m_stadiumNode, false);
    Show(m_mainLabel, false);
    Show(m_taskTitle, false);
    // UpdateVisualState does not compute eStateNone as a result, so starting from it forces a full
    // fill on the first call.
    m_visualState = eStateNone;
    m_follow = true;
    m_premium = false;
    m_upgradePremium = false;
    m_accelItem = 0;
    m_runningTask = nullptr;
    InitButtons();
    const auto* record = dynamic_cast<const TBGInitInifo*>(&info);
    m_info = record != nullptr ? *record : TBGInitInifo();
    // A task takes precedence over a building, since OpenTask passes both.
    if (m_info.task != nullptr)
        InitFromTask();
    else
        InitFromBuilding();
    Listen(CCityData::ms_events.eOnBuildingRemoved, this, &CBuildingGeneral::OnBuildingRemoved);
    // The mode, level and definitions must be known by now, because the state is worked out from
    // them.
    UpdateVisualState(true);
    // The clock is joined last, when the page is filled. m_registered lets End leave the clock
    // only if it was joined.
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
    {
        clock->AddTickableObj(this);
        m_registered = true;
    }
    return IsInitialised();
}

// Buttons made with an empty text get it later from InitBuildingMain or InitFromTaskDef, because
// it depends on the level and kind of task. The accelerate and demolish buttons stay hidden until
// a fill decides to show them.
void CBuildingGeneral::InitButtons()
{
    if (m_premiumBtn != nullptr)
    {
        CPremiumButton::SBTInitInfo premium;
        premium.button = CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CBuildingGeneral::OnInstantUpgrade));
        InitComponent(m_premiumBtn, premium);
    }
    if (m_upgradeBtn != nullptr)
        InitComponent(m_upgradeBtn, CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                                        this, "", kengine::cccontrol_selector(&CBuildingGeneral::OnUpgrade))));
    InitComponent(m_accelerateBtn, CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_ACELERATE##",
                                                                        kengine::cccontrol_selector(&CBuildingGeneral::OnAccelerate)));
    InitComponent(m_pullDownBtn, CCustomButton::TCustomButtonInitInfo(this, "##IDS_BUILD_SMASH##",
                                                                      kengine::cccontrol_selector(&CBuildingGeneral::OnPullDown)));
    if (m_demolishBtn != nullptr)
    {
        CItemsButton::SBTInitInfo demolish(this, "##IDS_BUILD_COLL##", kengine::cccontrol_selector(&CBuildingGeneral::OnDemolish));
        // This button spends one demolition item; OnDemolish checks that the player has it before
        // asking for confirmation.
        demolish.itemId = CBuildingData::kDemolitionItem;
        demolish.price = 1;
        InitComponent(m_demolishBtn, demolish);
    }
    InitComponent(m_infoBtn, CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CBuildingGeneral::OnInfo)));
    Show(m_accelerateBtn, false);
    _ShowDemolish(false);
}

void CBuildingGeneral::End()
{
    // The destructor calls End again, so a second run must do nothing.
    if (!m_initialised)
        return;
    m_initialised = false;
    // Leaving the clock comes first, so Tick is not called on a page whose pointers are being
    // cleared.
    if (m_registered)
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
    m_registered = false;
    stopAllActions();
    // Each spark was retained in _Sparkle, and release gives that hold back. The slot is set to
    // null so that the next use of the page can fill it again.
    for (CPowerupSpark*& spark : m_sparks)
        if (spark != nullptr)
        {
            spark->ReleaseCCBLayer();
            spark->release();
            spark = nullptr;
        }
    m_info = TBGInitInifo();
    m_buildingDef = nullptr;
    m_taskDef = nullptr;
    m_runningTask = nullptr;
    // The header, the list, the picture and the link go with the base End.
    CBaseCCBLayer::End();
}

void CBuildingGeneral::_Sparkle(int index, kengine::Node* target)
{
    // A filled slot returns at once. UpdateVisualState may come here on every tick, and without
    // this check the effects would pile up on the same label.
    if (index < 0 || index >= kSparks || m_sparks[index] != nullptr || target == nullptr)
        return;
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr)
        return;
    // A pooled layer is tried first and a new one is loaded only when there is none.
    CBaseCCBLayer* layer = director->_PullCCBLayerByClass(CPowerupSpark::kCCBClassName);
    if (layer == nullptr)
        layer = director->_LoadCCBByClass(CPowerupSpark::kCCBClassName, target);
    auto* spark = dynamic_cast<CPowerupSpark*>(layer);
    if (spark == nullptr)
        return;
    // This hold lasts until End releases it, so the pointer in m_sparks stays valid even if the
    // spark leaves its parent.
    spark->retain();
    spark->Init(CPowerupSpark::TPSInfo(target));
    m_sparks[index] = spark;
}

CBuildingData* CBuildingGeneral::_BuildingData() const
{
    // A building that is no longer initialised counts as having no data. Callers therefore treat
    // null as the building being gone, not just as a missing argument.
    return m_info.building != nullptr && m_info.building->IsInitialised() ? m_info.building->GetBuildingData() : nullptr;
}

void CBuildingGeneral::onEnter()
{
    CBaseCCBLayer::onEnter();
    // The page can be entered while a premium construction is still being processed. It then goes
    // straight to the instant state with the wait popup, and Tick takes over the waiting.
    if (m_mode == eModeBuilding)
        if (const CTaskData* construction = RunningOfType(_BuildingData(), CTaskDef::eTaskConstruction))
            if (construction->IsPremium() && m_buildingDef != nullptr && m_buildingDef->GetNumLevels() > 0)
            {
                _ShowWait(Localized("##IDS_PROCANDNOT_TEXT_BUILDING##", Localized(m_buildingDef->GetUpgradeName(0))));
                m_visualState = eStateInstant;
                m_follow = false;
            }
    if (CHeaderCompMain* header = HubHeader())
        header->ShowFooterNode(true, m_info.building == nullptr);
    scheduleUpdate();
}

void CBuildingGeneral::onExit()
{
    if (CHeaderCompMain* header = HubHeader())
        if (CFooterNode* footer = header->GetFooter())
            footer->PopContentSublayerFromLeft();
    unscheduleUpdate();
    CBaseCCBLayer::onExit();
}

void CBuildingGeneral::update(float)
{
    // The tutorial of a building starts only from its ready page and waits, frame by frame, while
    // another tutorial is running. A tutorial id of 0 or less means there is none.
    if (m_mode != eModeBuilding || m_visualState != eStateReady || m_buildingDef == nullptr || m_buildingDef->GetTutoId() <= 0)
        return;
    CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    if (tutorials != nullptr && !tutorials->IsAnyTutorialRunning())
        tutorials->InitTutorial(m_buildingDef->GetTutoId(), true);
}

void CBuildingGeneral::Tick()
{
    // While following, the refresh passes false, so the cost rows are not rebuilt on each tick
    // unless the state has changed.
    if (m_follow)
    {
        UpdateVisualState(false);
        return;
    }
    if (m_visualState != eStateInstant)
        return;
    // Work counts as done when a task has no finish time left or a building reports itself built.
    // A task or building that has gone counts too, so the wait popup cannot stay up for something
    // that no longer exists.
    bool done = false;
    if (m_mode == eModeTask)
        done = m_info.task == nullptr || m_info.task->GetFinishTS() <= 0;
    else
    {
        const CBuildingData* data = _BuildingData();
        done = data == nullptr || data->GetConstructionState() == CBuildingData::eStateBuilt;
    }
    if (!done)
        return;
    // Going through eStateNone makes UpdateVisualState reread the level and the costs. The popup
    // closes afterwards, so the page underneath is already up to date when it appears.
    m_visualState = eStateNone;
    UpdateVisualState(true);
    CWaitPopup::ClosePopUp();
}

CSceneLayer::TDisplayConfig CBuildingGeneral::GetDisplayConfig() const
{
    // The page's own header is visible for a new building or a task, and the page then takes the
    // whole screen; otherwise the base setting holds.
    if (m_header != nullptr && m_header->isVisible())
        return TDisplayConfig::Screen();
    return CBaseCCBLayer::GetDisplayConfig();
}

CHeaderCompMain::THeaderDisplayInfo CBuildingGeneral::GetHeaderDisplayConfig()
{
    CHeaderCompMain* header = HubHeader();
    CFooterNode* footer = header != nullptr ? header->GetFooter() : nullptr;
    // Besides describing the header, this call refills the power-up list in the footer when that
    // list is the footer's content.
    if (auto* powerUps = dynamic_cast<CBuildingPowerUps*>(footer != nullptr ? footer->GetContent() : nullptr))
    {
        const CGameContentMgr* content = CityServices::Content();
        // A new building, or a page without definition or content, uses the single ambit 3; an
        // existing building or a task uses the ambits of its building.
        std::vector<int> ambits(1, 3);
        if (m_mode != eModeNewBuilding && m_buildingDef != nullptr && content != nullptr)
            ambits = content->GetAmbitsByBuildingDefID(m_buildingDef->GetID());
        powerUps->PopulatePowerupsList(ambits);
    }
    CHeaderCompMain::THeaderDisplayInfo display;
    display.reorder = true;
    display.visible = true;
    display.mode = CHeaderCompMain::eModeHome;
    display.showFooter = true;
    display.animateFooter = true;
    display.showEventNode = false;
    display.disableHome = false;
    // A building shows its current name, a new one the name of its first level. A task page leaves
    // the title as the record sets it.
    if (m_mode == eModeBuilding && m_info.building != nullptr)
        display.title = m_info.building->GetBuildingName();
    else if (m_mode == eModeNewBuilding && m_buildingDef != nullptr && m_buildingDef->GetNumLevels() > 0)
        display.title = Localized(m_buildingDef->GetUpgradeName(0));
    return display;
}

// ---------------------------------------------------------------- reading

void CBuildingGeneral::InitFromBuilding()
{
    const CGameContentMgr* content = CityServices::Content();
    // A new building has no level yet, so it starts at 0 and its definition is looked up by id.
    // That lookup can give null, which the two fills below check.
    if (m_info.building != nullptr)
    {
        m_mode = eModeBuilding;
        m_buildingDef = m_info.building->GetBuildingDef();
        const CBuildingData* data = m_info.building->GetBuildingData();
        m_level = data != nullptr ? data->GetLevel() : 0;
    }
    else
    {
        m_mode = eModeNewBuilding;
        m_level = 0;
        m_buildingDef = content != nullptr ? content->FindDefinition<CBuildingDef>(m_info.buildingDef) : nullptr;
    }
    InitBuildingTop();
    InitBuildingMain();
}

void CBuildingGeneral::InitBuildingTop()
{
    Show(m_header, m_mode == eModeNewBuilding);
    if (m_buildingDef == nullptr || m_buildingDef->GetNumLevels() == 0)
        return;
    // Clamped so that the description exists for a building on its last level: with five levels,
    // level 5 would read index 4.
    const int level = std::min(m_level, m_buildingDef->GetNumLevels() - 1);
    const std::string description = Localized(m_buildingDef->GetUpgradeDesc(level));
    // The stadium has its own block in place of picture and main label, so this branch returns
    // early. Capacity and ticket price are filled for an existing stadium, not for one still to be
    // built.
    if (m_buildingDef->GetType() == CBuildingData::eTypeStadium)
    {
        Show(m_stadiumNode, true);
        Show(m_image, false);
        Show(m_mainLabel, false);
        SetText(m_stadiumLabel, description);
        SetLocalizedText(m_capacityLbl, "##IDS_BUILD_CAPACITY##");
        SetLocalizedText(m_ticketLbl, "##IDS_BUILD_TICKETSELL##");
        if (m_mode == eModeBuilding)
        {
            SetText(m_capacityValue, Utils::FormatNumber(m_buildingDef->GetCapacityByLvl(level), false));
            const CGamePlayerData* player = CityServices::Player();
            const CGameContentMgr* content = CityServices::Content();
            const CLeagueDef* league =
                player != nullptr && content != nullptr ? content->GetLeagueDefByPoints(player->GetLeaguePoints()) : nullptr;
            {
                char price[32];
                std::snprintf(price, sizeof price, "%.2f", league != nullptr ? static_cast<double>(league->GetTicketsCost()) : 0.0);
                SetText(m_ticketValue, price);
            }
        }
        return;
    }
    if (m_buildingDef->GetType() == 1)
    {
        Show(m_rewardNode, true);
        SetLocalizedText(m_reward, "##IDS_ENERGY_RECOVER_SHORT##");
        const CGamePlayerData* player = CityServices::Player();
        const float rate = player != nullptr ? player->GetEnergyRecoveryRate() : 0.0f;
        // The recovery rate is scaled to a day, 3600 times 24: a rate of 0.001 gives 86.4, and the
        // cast to int drops the fraction to show 86.
        SetText(m_reward2, Utils::FormatNumber(static_cast<int>(rate * 3600.0f * 24.0f), true) + "/" +
                               Localized("##IDS_STATS_LABEL_PROD_TICKETS_DAY##"));
        PlaceAfter(m_reward, m_reward2);
        if (HasActiveProperty(kEnergyRecoveryProperty))
            _Sparkle(0, m_reward2);
    }
    SetText(m_mainLabel, description);
    Show(m_mainLabel, true);
    Show(m_image, true);
    if (m_image != nullptr)
        m_image->SetBuilding(m_buildingDef->GetID(), -1, true);
}

void CBuildingGeneral::InitBuildingMain()
{
    const CGameContentMgr* content = CityServices::Content();
    // Reset first, so a building without a construction task does not keep the definition from an
    // earlier fill.
    m_taskDef = nullptr;
    if (content != nullptr && m_buildingDef != nullptr)
    {
        const std::vector<const CTaskDef*> constructions =
            content->GetTaskDefsByBuildingAndType(m_buildingDef->GetID(), CTaskDef::eTaskConstruction);
        if (!constructions.empty())
            m_taskDef = constructions.front();
    }
    // While the building is being demolished, the list names that task and the button texts are
    // left alone, since no upgrade is on offer.
    if (const CTaskData* demolition = RunningOfType(_BuildingData(), CTaskDef::eTaskDemolition))
    {
        if (m_requisites != nullptr && demolition->GetTaskDef() != nullptr)
            m_requisites->SetTaskDesc(demolition->GetTaskName(), demolition->GetTaskDef()->GetTaskReqIconID());
        return;
    }
    // m_level is also the index into the costs of the construction task, so it must lie inside the
    // task's levels before GetCosts is called.
    if (m_taskDef == nullptr || m_level < 0 || m_level >= m_taskDef->GetNumLevels())
        return;
    // Level 0 means building for the first time. At level 2 the line offers level 3, and the price
    // comes from cost index 2.
    const bool first = m_level == 0;
    const std::string line = first ? Localized("##IDS_REQ_BAR_BUILDING##")
                                   : Localized("##IDS_REQ_BAR_UPGRADE_BUILDING##") + " " +
                                         Localized("##IDS_BUILD_LVL##", std::to_string(m_level + 1));
    if (m_requisites != nullptr)
        m_requisites->SetTaskDesc(line, m_taskDef->GetTaskReqIconID());
    if (m_premiumBtn != nullptr)
    {
        m_premiumBtn->SetText(Localized(first ? "##IDS_BT_BUILD_PREMIUM##" : "##IDS_BT_UPGRADE_PREMIUM##"));
        m_premiumBtn->SetPrice(m_taskDef->GetCosts(static_cast<unsigned>(m_level)).premium);
    }
    if (m_upgradeBtn != nullptr)
        m_upgradeBtn->SetText(Localized(first ? "##IDS_BT_BUILD##" : "##IDS_BT_UPGRADE##"));
}

void CBuildingGeneral::InitFromTask()
{
    // m_info.task must not be null; Init and UpdateVisualState both check it before calling. The
    // building may be null, and m_buildingDef with it.
    m_mode = eModeTask;
    Show(m_stadiumNode, false);
    Show(m_header, true);
    m_taskDef = m_info.task->GetTaskDef();
    m_level = m_info.task->GetLevel();
    m_buildingDef = m_info.building != nullptr ? m_info.building->GetBuildingDef() : nullptr;
    SetText(m_mainLabel, m_info.task->GetDescriptionText());
    SetText(m_taskTitle, m_info.task->GetTaskTitle());
    Show(m_mainLabel, true);
    Show(m_taskTitle, true);
    Show(m_image, true);
    if (m_image != nullptr)
        m_image->SetTask(m_taskDef, true);
    InitFromTaskDef();
}

void CBuildingGeneral::InitFromTaskDef()
{
    const CTaskData* task = m_info.task;
    if (task == nullptr || m_taskDef == nullptr)
        return;
    const int type = m_taskDef->GetType();
    const int levelIndex = task->GetLevelIndex();
    // At the last level there is no next step to price, so the premium price and the task line are
    // left out.
    if (!task->IsMaxLvl())
    {
        if (m_premiumBtn != nullptr)
        {
            m_premiumBtn->SetPrice(task->GetCosts().premium);
            m_premiumBtn->SetText(Localized("##IDS_BT_TASK_PREMIUM##"));
        }
        if (m_requisites != nullptr)
            m_requisites->SetTaskDesc(task->GetTaskName(), m_taskDef->GetTaskReqIconID());
    }
    // This is the general text; research replaces it below, so the order matters.
    if (m_upgradeBtn != nullptr)
        m_upgradeBtn->SetText(Localized("##IDS_BT_INIT##"));
    const CTaskDef::SRewards* rewards = task->GetRewards();
    if (type == CTaskDef::eTaskResearch)
    {
        const bool upgrade = m_level > 0;
        if (m_upgradeBtn != nullptr)
            m_upgradeBtn->SetText(Localized(upgrade ? "##IDS_BT_UPGRADE##" : "##IDS_BT_INV##"));
        if (m_premiumBtn != nullptr)
            m_premiumBtn->SetText(Localized(upgrade ? "##IDS_BT_UPGRADE_PREMIUM##" : "##IDS_BT_INV_PREMIUM##"));
        Show(m_rewardNode, true);
        SetLocalizedText(m_reward, "##IDS_TEC_IMPROV##");
        const CGameContentMgr* content = CityServices::Content();
        const CModifierDef* modifier = content != nullptr && rewards != nullptr ? content->GetModifierByID(rewards->modId) : nullptr;
        // The bonus is the modifier's value per level: a value of 5 at level 3 shows 15%. Anything
        // under 1, such as level 0 or a missing modifier, shows a dash.
        const float value = modifier != nullptr ? static_cast<float>(modifier->GetValue()) * static_cast<float>(m_level) : 0.0f;
        SetText(m_reward2, value < 1.0f ? std::string("-") : Utils::FormatNumber(static_cast<int>(value), false) + "%");
    }
    else if (type == CTaskDef::eTaskShop)
    {
        Show(m_rewardShopNode, true);
        SetLocalizedText(m_rewardShopA, "##IDS_RES_COINS_REWARD##");
        SetText(m_rewardShopA2, Utils::FormatNumber(task->GetBaseCoinsReward(), false));
        SetLocalizedText(m_rewardShopB, "##IDS_RES_SUPPORTERS_BONUS##");
        SetText(m_rewardShopB2, Utils::FormatNumber(task->GetMembersCoinsReward(), false));
        // Placed after both texts are set, because the position is worked out from their widths.
        PlaceAfter(m_rewardShopA, m_rewardShopA2);
        PlaceAfter(m_rewardShopB, m_rewardShopB2);
        if (HasActiveProperty(kMoneyProductionProperty))
        {
            _Sparkle(0, m_rewardShopA2);
            _Sparkle(1, m_rewardShopB2);
        }
    }
    else if (type == CTaskDef::eTaskMarketing || type == CTaskDef::eTaskCommunication)
    {
        Show(m_rewardNode, true);
        SetText(m_reward, Localized("##IDS_RES_SOCIO##") + ": ");
        SetText(m_reward2, Utils::FormatNumber(rewards != nullptr ? rewards->members : 0, false));
    }
    (void)levelIndex;
    // An upgradable task still at level 0 is drawn faded, at 150 of 255. This must follow SetTask,
    // which creates the icon that the opacity is applied to.
    if (m_image != nullptr)
        m_image->SetImageOpacity(m_taskDef->HasUpgrades() && m_level == 0 ? 150 : 255);
}

// ---------------------------------------------------------------- refreshing

const CTaskData* CBuildingGeneral::_FindRunningTask() const
{
    // The page's own task comes first when it has a finish time. Otherwise a running task of the
    // same type in the same building is reported, because it blocks this one.
    if (m_mode == eModeTask)
    {
        if (m_info.task != nullptr && m_info.task->GetFinishTS() > 0)
            return m_info.task;
        return RunningOfType(_BuildingData(), m_taskDef != nullptr ? m_taskDef->GetType() : -1);
    }
    // In the building modes this asks for an active task in area 0, which may belong to another
    // building; _IsOwnTask tells the two apart.
    const CTaskMgrData* tasks = CityServices::TaskMgrData();
    return tasks != nullptr ? tasks->FindActiveTaskByArea(0, nullptr) : nullptr;
}

bool CBuildingGeneral::_IsOwnTask(const CTaskData* task) const
{
    if (task == nullptr)
        return false;
    if (m_mode == eModeTask)
        return task == m_info.task;
    // Building tasks are matched by data id. A new building has no data, so no running task counts
    // as its own.
    const CBuildingData* data = _BuildingData();
    return m_mode == eModeBuilding && data != nullptr && task->GetBuildingDataID() == data->GetDataID();
}

bool CBuildingGeneral::IsTaskEnabled() const
{
    if (m_mode == eModeTask)
        return m_info.task != nullptr && !m_info.task->IsMaxLvl();
    if (m_mode == eModeBuilding)
    {
        // The last level cannot be upgraded: with five levels, level 3 is enabled and level 4 is
        // not. A demolished building or one without data is disabled as well.
        const CBuildingData* data = _BuildingData();
        return data != nullptr && data->GetConstructionState() != CBuildingData::eStateDemolished && m_buildingDef != nullptr &&
               data->GetLevel() < m_buildingDef->GetNumLevels() - 1;
    }
    return true;
}

void CBuildingGeneral::UpdateVisualState(bool hide)
{
    m_runningTask = _FindRunningTask();
    const bool enabled = IsTaskEnabled();
    int state = eStateDisabled;
    if (enabled)
    {
        // The page's own task gives the running state. Somebody else's leaves the page ready, and
        // FillNormal then locks the normal start and shows the warning.
        if (m_runningTask != nullptr && m_runningTask->GetFinishTS() > 0)
            state = _IsOwnTask(m_runningTask) ? eStateRunning : eStateReady;
        else
        {
            state = eStateReady;
            if (m_runningTask == nullptr)
                _ShowActions(false);
        }
        // A new building stays ready whatever else is running, as it has no task of its own to
        // show.
        if (m_mode == eModeNewBuilding)
            state = eStateReady;
    }
    // The end of another task lifts its warning: the costs are shown again.
    const bool otherRunning = m_runningTask != nullptr && m_runningTask->GetFinishTS() > 0 && !_IsOwnTask(m_runningTask);
    if (otherRunning != m_otherRunning)
        hide = true;
    m_otherRunning = otherRunning;
    if (state != m_visualState)
    {
        m_visualState = state;
        // The rows belong to the previous state and are dropped; setting hide below makes
        // FillNormal put the costs back.
        if (m_requisites != nullptr)
            m_requisites->Clear();
        if (m_info.task != nullptr)
        {
            InitFromTask();
        }
        else
        {
            if (m_mode == eModeBuilding && m_info.building != nullptr)
            {
                // A finished upgrade has changed the level, so it is read again before texts and
                // costs are chosen. If the data is missing, the last known level stays.
                const CBuildingData* data = m_info.building->GetBuildingData();
                m_level = data != nullptr ? data->GetLevel() : m_level;
            }
            InitBuildingTop();
            InitBuildingMain();
        }
        hide = true;
    }
    if (m_visualState == eStateRunning)
        FillRuningTask();
    else
        FillNormal(hide);
    const CBuildingData* data = _BuildingData();
    if (m_mode == eModeBuilding && data != nullptr && m_buildingDef != nullptr)
    {
        if (m_buildingDef->GetType() == CBuildingData::eTypeShop)
        {
            Show(m_production, true);
            SetLocalizedText(m_productionLbl, "##IDS_STATS_LABEL_PROD##");
            const CGamePlayerData* player = CityServices::Player();
            // Shops show their hourly production with the player's bonuses applied. When 100 is
            // raised to 120, the label shows 120 and gets a spark.
            const int perHour = data->GetProductionPerHour();
            const int raised = player != nullptr ? player->ApplyShopBonusModifiers(perHour) : perHour;
            SetText(m_coins, Utils::FormatNumber(raised, true) + "/" + Localized("##IDS_STATS_LABEL_PROD_SHOPS_H##"));
            if (raised > perHour)
                _Sparkle(0, m_coins);
        }
        if (CHeaderCompMain* header = HubHeader())
            if (m_info.building != nullptr)
                header->SetHeaderTitle(m_info.building->GetBuildingName().c_str());
    }
}

void CBuildingGeneral::FillRuningTask()
{
    // Following keeps the remaining time current, as Tick comes back here until the task ends.
    m_follow = true;
    if (m_requisites != nullptr && m_runningTask != nullptr)
    {
        m_requisites->ShowInfoText(GameUtils::GetTaskRunningInfo(m_runningTask));
        const CTaskDef* def = m_runningTask->GetTaskDef();
        m_requisites->SetTaskDuration(m_runningTask->CalcBonusedDuration(), def != nullptr && def->IsAffectedByPowerup());
    }
    _ShowActions(false);
    Show(m_accelerateBtn, true);
    if (m_accelerateBtn != nullptr)
        m_accelerateBtn->setEnabled(true);
}

void CBuildingGeneral::FillNormal(bool hide)
{
    // Off by default, since an idle page has nothing to count down. It is switched on again below
    // when another task is running.
    m_follow = false;
    Show(m_accelerateBtn, false);
    const CBuildingData* data = _BuildingData();
    if (m_mode == eModeBuilding && data != nullptr)
        _ShowDemolish(data->CanDemolish(false));
    if (!IsTaskEnabled())
    {
        _ShowActions(false);
        // With the building gone there is nothing left to show, so the page leaves for the root
        // layer. The return keeps the maximum level text off a page that is closing.
        if (m_mode == eModeBuilding && (data == nullptr || data->GetConstructionState() == CBuildingData::eStateDemolished))
        {
            if (CGameScene* scene = OpeningScene())
                scene->PopToRootLayer();
            return;
        }
        if (m_requisites != nullptr)
        {
            m_requisites->SetTaskDesc("", "");
            m_requisites->ShowInfoText(Localized(m_mode == eModeTask ? "##IDS_GEN_MAX_LVL_TASK##" : "##IDS_GEN_MAX_LVL_BUILD##"));
        }
        return;
    }
    _ShowActions(true);
    // The cost rows are rebuilt only when asked, not on the ticks that merely refresh the warning
    // time.
    if (hide && m_requisites != nullptr)
    {
        if (m_mode == eModeTask)
            m_requisites->FillCostByTaskData(m_info.task);
        else
            m_requisites->FillCostByTaskDef(m_taskDef, m_level);
    }
    // Read after the rows are filled, because the list answers for the rows it holds. Without a
    // list the costs count as met.
    const bool met = m_requisites == nullptr || m_requisites->IsAllMet();
    if (m_runningTask == nullptr || m_runningTask->GetFinishTS() <= 0)
    {
        _EnableUpgrade(met);
        _EnablePullDown(true);
        return;
    }
    // Another task runs: only the premium action stays, and the warning counts it down.
    m_follow = true;
    _EnableUpgrade(false);
    _EnablePullDown(false);
    // The warning is shown only when the costs are met, so a missing requisite stays visible in
    // its place.
    if (met && m_requisites != nullptr)
    {
        const int type = m_runningTask->GetTaskType();
        // Types 0 and 1 share the building text, type 4 has its own, and other types use the
        // general one. The time left is kept from going below zero.
        const char* id = type == 0 || type == 1 ? "##IDS_GEN_BUILDING_OTHER##"
                         : type == 4            ? "##IDS_GEN_INV_OTHER##"
                                                : "##IDS_GEN_TASK_OTHER##";
        const int left = std::max(0, m_runningTask->GetTimeLeft());
        m_requisites->ShowWarnText(Localized(id, Utils::FormatTime(left, true, 3, 0)));
    }
}

void CBuildingGeneral::_ShowActions(bool shown)
{
    Show(m_actions, shown);
    Show(m_upgradeBtn, shown);
    Show(m_premiumBtn, shown);
}

void CBuildingGeneral::_ShowDemolish(bool shown)
{
    Show(m_demolishGroup, shown);
    Show(m_pullDownBtn, shown);
    Show(m_demolishBtn, shown);
}

void CBuildingGeneral::_EnableUpgrade(bool enabled)
{
    m_upgradeEnabled = enabled;
    if (m_upgradeBtn != nullptr)
        m_upgradeBtn->setEnabled(enabled);
}

void CBuildingGeneral::_EnablePullDown(bool enabled)
{
    m_pullDownEnabled = enabled;
    if (m_pullDownBtn != nullptr)
        m_pullDownBtn->setEnabled(enabled);
}

void CBuildingGeneral::OnBuildingRemoved(const CBuildingData*)
{
    // In building mode, a building without data is disabled anyway. Setting that state now means
    // the next UpdateVisualState sees no change and does not reread the removed building.
    if (m_info.building != nullptr && !m_info.building->IsInitialised())
        m_visualState = eStateDisabled;
}

// ---------------------------------------------------------------- actions

void CBuildingGeneral::OnUpgrade(kengine::Object*, unsigned int)
{
    // Missing items are bought first; the start runs once they were.
    if (m_requisites != nullptr && !m_requisites->GetMissingItems().empty())
    {
        // The return below keeps the start out of this call: OnBuyResourcesCB runs it after a
        // successful purchase. If the popup gives no pending result, nothing starts.
        TVexaLatentResult<bool>* bought = CBuyResourcesPopUp::ShowPopup(m_requisites);
        if (bought != nullptr && bought->IsPending())
            Await(bought, this, &CBuildingGeneral::OnBuyResourcesCB);
        return;
    }
    Upgrade(false);
}

void CBuildingGeneral::OnInstantUpgrade(kengine::Object*, unsigned int)
{
    // The premium start does not look at missing items.
    Upgrade(true);
}

void CBuildingGeneral::Upgrade(bool premium)
{
    // Kept for OnMarketingCB, which has to continue with the same choice after the popup is
    // answered.
    m_premium = premium;
    if (m_mode == eModeBuilding)
    {
        UpgradeBuilding(premium);
        return;
    }
    if (m_mode == eModeNewBuilding)
    {
        CreateBuilding(premium);
        return;
    }
    if (m_taskDef != nullptr && m_taskDef->GetType() == CTaskDef::eTaskMarketing && m_info.task != nullptr)
    {
        const CGamePlayerData* player = CityServices::Player();
        const int fans = player != nullptr ? player->GetItemAmount(CRequisitesList::kFansItem) : 0;
        const int members = player != nullptr ? player->GetItemAmount(104) : 0;
        const CTaskDef::SRewards* rewards = m_info.task->GetRewards();
        const int needed = rewards != nullptr ? rewards->members : 0;
        // Members are recruited from fans who are not members yet. With 100 fans, 90 members and
        // 15 needed, just 10 are left, so the popup asks first. The first test also asks when
        // nobody is left and the task needs none.
        if (fans != members && fans - members >= needed)
        {
            UpgradeTask(premium);
            return;
        }
        CConfirmationPopup::TBPInitInfo ask;
        ask.title = Localized("##IDS_WARNING_HEADER##");
        ask.text = fans == members ? Localized("##IDS_WARNING_NO_FANS##")
                                   : Localized("##IDS_WARNING_FEW_FANS##", std::to_string(fans - members));
        // Accept means going back and cancel means continuing, so OnMarketingCB goes on only when
        // the result is false.
        ask.acceptText = Localized("##IDS_BT_BACK##");
        ask.cancelText = Localized("##IDS_BT_CONTINUE##");
        Await(CConfirmationPopup::AddPopUp(ask), this, &CBuildingGeneral::OnMarketingCB);
        return;
    }
    UpgradeTask(premium);
}

void CBuildingGeneral::OnMarketingCB(CVexaLatentObject* result)
{
    if (result == nullptr || !result->IsSucceeded() || static_cast<TVexaLatentResult<bool>*>(result)->GetResult())
        return;
    UpgradeTask(m_premium);
}

void CBuildingGeneral::_ShowWait(const std::string& text)
{
    CWaitPopup::TPopupInitInfo wait;
    wait.text = text;
    CWaitPopup::ShowPopUp(wait);
}

void CBuildingGeneral::CreateBuilding(bool premium)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || m_buildingDef == nullptr)
        return;
    CGameCmdCreateBuilding::TInitInfo create;
    // Saved with the command: a building or a start is not left to the next autosave.
    create.saveMode = CGameCommand::eSaveNow;
    create.lockInput = true;
    create.plot = m_info.citySlot;
    create.buildingDefID = m_buildingDef->GetID();
    create.premium = premium;
    create.taskType = 0;
    // The trial command exists to ask CanExecute, and unique_ptr frees it. The real command is run
    // from the same record.
    std::unique_ptr<CGameCmdCreateBuilding> trial(CGameCommand::CreateAndInit<CGameCmdCreateBuilding>(create));
    if (trial == nullptr || !trial->CanExecute())
    {
        // A refusal opens the premium shop, for a normal as well as a premium start.
        CPremiumShopPopUp::AddPremiumShopPopUp();
        return;
    }
    VexaLogger("INFO", "CBuildingGeneral: building %d started on plot %d", m_buildingDef->GetID(), m_info.citySlot);
    Await(commands->RunCommand<CGameCmdCreateBuilding>(create), this, &CBuildingGeneral::OnUpgradeCB);
}

void CBuildingGeneral::UpgradeBuilding(bool premium)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    const CBuildingData* data = _BuildingData();
    if (commands == nullptr || data == nullptr)
        return;
    m_upgradePremium = premium;
    CGameCmdUpgradeBuilding::TInitInfo upgrade;
    // Saved with the command: a building or a start is not left to the next autosave.
    upgrade.saveMode = CGameCommand::eSaveNow;
    upgrade.lockInput = true;
    upgrade.buildingDataID = data->GetDataID();
    upgrade.premium = premium;
    std::unique_ptr<CGameCmdUpgradeBuilding> trial(CGameCommand::CreateAndInit<CGameCmdUpgradeBuilding>(upgrade));
    if (trial == nullptr || !trial->CanExecute())
    {
        CPremiumShopPopUp::AddPremiumShopPopUp();
        return;
    }
    VexaLogger("INFO", "CBuildingGeneral: building %d upgrade to level %d started", m_buildingDef != nullptr ? m_buildingDef->GetID() : -1,
               data->GetLevel() + 1);
    Await(commands->RunCommand<CGameCmdUpgradeBuilding>(upgrade), this, &CBuildingGeneral::OnUpgradeCB);
    if (premium)
    {
        // Read after the command has been run, so a construction it has already started can supply
        // the wait text; without one the text is empty.
        const CTaskData* construction = RunningOfType(data, CTaskDef::eTaskConstruction);
        _ShowWait(construction != nullptr ? construction->GetProgressDesc() : std::string());
        // From here Tick watches for the building to be built, and a successful answer in
        // OnUpgradeCB is left to it. Following is turned off because it would take Tick into the
        // ordinary refresh instead.
        m_visualState = eStateInstant;
        m_follow = false;
    }
}

void CBuildingGeneral::_RunTaskStart(bool premium, void (CBuildingGeneral::*handler)(CVexaLatentObject*))
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || m_info.task == nullptr)
        return;
    CGameCmdInitTask::TInitInfo start;
    // Saved with the command: a building or a start is not left to the next autosave.
    start.saveMode = CGameCommand::eSaveNow;
    start.lockInput = true;
    // The start info is held by unique_ptr, so the trial in UpgradeTask and the real start each
    // make their own.
    start.startInfo = std::make_unique<CTaskData::TStartInfo>(m_info.task->GetDataID(), premium);
    VexaLogger("INFO", "CBuildingGeneral: task %d started", m_taskDef != nullptr ? m_taskDef->GetID() : -1);
    Await(commands->RunCommand<CGameCmdInitTask>(start), this, handler);
}

void CBuildingGeneral::UpgradeTask(bool premium)
{
    if (m_info.task == nullptr)
        return;
    CGameCmdInitTask::TInitInfo trialInfo;
    trialInfo.saveMode = CGameCommand::eSaveNow;
    trialInfo.lockInput = true;
    trialInfo.startInfo = std::make_unique<CTaskData::TStartInfo>(m_info.task->GetDataID(), premium);
    std::unique_ptr<CGameCmdInitTask> trial(CGameCommand::CreateAndInit<CGameCmdInitTask>(trialInfo));
    if (trial == nullptr || !trial->CanExecute())
    {
        // Short of premium currency the shop opens; a refused normal start does nothing.
        if (premium)
            CPremiumShopPopUp::AddPremiumShopPopUp();
        return;
    }
    if (premium)
    {
        _RunTaskStart(true, &CBuildingGeneral::OnUpgradeCB);
        _ShowWait(m_info.task->GetProgressDesc());
        m_visualState = eStateInstant;
        m_follow = false;
        return;
    }
    // A normal start may first offer an accelerator for the task's duration. A pending offer
    // delays the start to OnOpportunityCB; without one the task starts right away.
    TVexaLatentResult<int>* offer = COpportunityPopup::LaunchAccOppPopUp(m_info.task->CalcBonusedDuration());
    if (offer != nullptr && offer->IsPending())
    {
        Await(offer, this, &CBuildingGeneral::OnOpportunityCB);
        return;
    }
    _RunTaskStart(false, &CBuildingGeneral::OnUpgradeCB);
}

void CBuildingGeneral::OnOpportunityCB(CVexaLatentObject* result)
{
    // An offer that does not succeed leaves the task unstarted.
    if (result == nullptr || !result->IsSucceeded())
        return;
    // The chosen item is remembered across the start command, and 0 stands for no item.
    m_accelItem = static_cast<TVexaLatentResult<int>*>(result)->GetResult();
    _RunTaskStart(false, &CBuildingGeneral::OnOpportunityAccCB);
}

void CBuildingGeneral::OnOpportunityAccCB(CVexaLatentObject* result)
{
    UpdateVisualState(true);
    // The item is applied after the start command has answered, because it acts on the task that
    // the command starts. It is then reset, so the next start does not spend another.
    if (m_accelItem != 0 && m_info.task != nullptr)
        if (CGamePlayer* player = CGamePlayer::GetInstance())
            player->UseAccelerator(m_accelItem, m_info.task->GetDataID(), false);
    m_accelItem = 0;
    OnUpgradeCB(result);
}

void CBuildingGeneral::OnUpgradeCB(CVexaLatentObject* result)
{
    if (m_visualState == eStateInstant)
    {
        // A refused instant action has nothing to wait for.
        if (result != nullptr && !result->IsSucceeded())
        {
            CWaitPopup::ClosePopUp();
            m_visualState = eStateNone;
            UpdateVisualState(true);
        }
        // A successful instant action is not shown yet; Tick notices the finished work and
        // refreshes the page.
        return;
    }
    if (result == nullptr || !result->IsSucceeded())
    {
        // Refused: the page shows what is still missing.
        VexaLogger("WARN", "CBuildingGeneral: the action was refused (%d)", result != nullptr ? result->GetErrorCode() : -1);
        UpdateVisualState(true);
        return;
    }
    CGameScene* scene = OpeningScene();
    if (m_mode == eModeTask)
    {
        // Starting a shop task closes two layers, this page and the one beneath it, while other
        // tasks stay and show their progress. In the building modes the code goes on to the root
        // layer.
        if (m_taskDef != nullptr && m_taskDef->GetType() == CTaskDef::eTaskShop)
        {
            if (scene != nullptr)
            {
                scene->PopLayer(nullptr);
                scene->PopLayer(nullptr);
            }
            return;
        }
        UpdateVisualState(true);
        return;
    }
    if (scene != nullptr)
        scene->PopToRootLayer();
}

void CBuildingGeneral::OnAccelerate(kengine::Object*, unsigned int)
{
    // m_runningTask is the task found by the last UpdateVisualState, so it is checked in case that
    // found none.
    if (m_runningTask == nullptr)
        return;
    Await(CListPopUp::OpenAcceleratorsPopUp(m_runningTask), this, &CBuildingGeneral::OnAccelerateCB);
}

void CBuildingGeneral::OnAccelerateCB(CVexaLatentObject*)
{
    // Refreshed whatever the answer, since the remaining time or the state may have changed.
    UpdateVisualState(true);
}

bool CBuildingGeneral::_CanPullDown() const
{
    const CBuildingData* data = _BuildingData();
    if (data == nullptr)
        return false;
    // A building with an active task cannot be pulled down. The method also tells the player so in
    // a popup, so callers simply stop when it returns false.
    if (!data->HasActiveTask())
        return true;
    CBasicPopup::TBPInitInfo info;
    info.title = Localized("##IDS_WARNING_BUILD_DOWN_HEADER##");
    info.text = Localized("##IDS_DERRIBO_TAREA_ON##");
    CBasicPopup::AddPopUp(info);
    return false;
}

void CBuildingGeneral::_AskToPullDown(const char* text, const char* goText, void (CBuildingGeneral::*answered)(CVexaLatentObject*))
{
    CConfirmationPopup::TBPInitInfo ask;
    ask.title = Localized("##IDS_WARNING_BUILD_DOWN_HEADER##");
    ask.text = Localized(text);
    // The harmless choice is on accept and the pull down on cancel, which _PullDownIfConfirmed
    // relies on.
    ask.acceptText = Localized("##IDS_BT_BACK##");
    ask.cancelText = Localized(goText);
    Await(CConfirmationPopup::AddPopUp(ask), this, answered);
}

void CBuildingGeneral::_PullDownIfConfirmed(CVexaLatentObject* result, bool useItem)
{
    // The popup's accept is "back": the building goes on its cancel.
    if (result == nullptr || !result->IsSucceeded() || static_cast<TVexaLatentResult<bool>*>(result)->GetResult())
        return;
    // The command is sent while the building's data can still be read, and then the page leaves,
    // as its subject is going away.
    PullDownBuilding(useItem);
    if (CGameScene* scene = OpeningScene())
        scene->PopToRootLayer();
}

void CBuildingGeneral::OnPullDown(kengine::Object*, unsigned int)
{
    if (_CanPullDown())
        _AskToPullDown("##IDS_DERRIBO_SEGURO##", "##IDS_BUILD_SMASH##", &CBuildingGeneral::OnPullDownCB);
}

void CBuildingGeneral::OnPullDownCB(CVexaLatentObject* result)
{
    _PullDownIfConfirmed(result, false);
}

void CBuildingGeneral::OnDemolish(kengine::Object*, unsigned int)
{
    if (!_CanPullDown())
        return;
    const CGamePlayerData* player = CityServices::Player();
    // Without the item, or without player data, the item list opens and no confirmation is asked.
    if (player == nullptr || player->GetItemAmount(CBuildingData::kDemolitionItem) < 1)
    {
        CListPopUp::OpenShopItemList(Localized("##IDS_BUILD_COLL##"), 2, 4, 2);
        return;
    }
    _AskToPullDown("##IDS_WARNING_BUILD_DOWN_TEXT##", "##IDS_BUILD_COLL##", &CBuildingGeneral::OnDemolishCB);
}

void CBuildingGeneral::OnDemolishCB(CVexaLatentObject* result)
{
    _PullDownIfConfirmed(result, true);
}

void CBuildingGeneral::OnBuyResourcesCB(CVexaLatentObject* result)
{
    // The purchase was made for a normal start, so that is the one to repeat. Going through
    // Upgrade applies the marketing check as well.
    if (result != nullptr && result->IsSucceeded())
        Upgrade(false);
}

void CBuildingGeneral::PullDownBuilding(bool useItem)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    const CBuildingData* data = _BuildingData();
    if (commands == nullptr || data == nullptr)
        return;
    CGameCmdDemolishBuilding::TInitInfo demolish;
    demolish.saveMode = CGameCommand::eSaveNow;
    demolish.lockInput = false;
    demolish.buildingDataID = data->GetDataID();
    demolish.useItem = useItem;
    // The answer is not awaited, because the caller leaves the page straight afterwards. useItem
    // separates the demolition item from the plain pull down.
    commands->RunCommand<CGameCmdDemolishBuilding>(demolish);
}

void CBuildingGeneral::OnInfo(kengine::Object*, unsigned int)
{
    if (m_mode != eModeTask && m_buildingDef != nullptr && m_buildingDef->GetNumLevels() > 0)
    {
        // Clamped at both ends to a level that exists: with five levels, level 5 reads 4 and a
        // negative one reads 0.
        const int level = std::max(0, std::min(m_level, m_buildingDef->GetNumLevels() - 1));
        CListPopUp::OpenInfoPopUp(Localized(m_buildingDef->GetUpgradeName(level)), Localized(m_buildingDef->GetInfo()));
        return;
    }
    if (m_info.task != nullptr)
        CListPopUp::OpenInfoPopUp(m_info.task->GetTaskTitle(), m_info.task->GetDescriptionText());
}
