/*
 * Drives a building's shield and its coin bubble through named timelines, chosen from the
 * building's type, its tasks and incoming events. Init takes one of two paths: with a building it
 * subscribes to the task events and to those its type needs, without one it plays the requirement
 * look and listens to nothing. Task events lead from rest to process and back, with a transition
 * timeline between. A payout goes to the bubble, which holds the city's reward turn until its
 * animation ends.
 */
#include "view/screens/city/LevelIcon.h"

#include "content/CityDefs.h"
#include "content/TaskDefs.h"
#include "data/AssociationData.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/GamePlayerData.h"
#include "data/QuestData.h"
#include "data/TaskData.h"
#include "logic/AssociationMgr.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "system/Utils.h"
#include "view/gui/Labels.h"
#include "view/screens/city/CityLayer.h"

#include <kengine/InstantActions.h>
#include <kengine/IntervalActions.h>
#include <kengine/Label.h>
#include <kengine/Sprite.h>

#include <string>

// ---------------------------------------------------------------- coin bubble

const CBaseCCBLayer::TMemberTable* CBuildingReward::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("labelRecompensa", &CBuildingReward::m_amount),
        Member("coin", &CBuildingReward::m_coin),
    };
    return &kMembers;
}

void CBuildingReward::End()
{
    // A bubble taken away mid-animation gives the payout turn back: no shop may wait for ever.
    if (m_flashing)
        OnAnimationEnd();
    CBaseCCBLayer::End();
}

void CBuildingReward::Flash(int amount)
{
    SetText(m_amount, Utils::FormatNumber(amount, true));
    // From here until OnAnimationEnd the bubble owes the city its payout turn; End reads this flag
    // to settle the debt.
    m_flashing = true;
    RunAnimation("anim", this, kengine::callfunc_selector(&CBuildingReward::OnAnimationEnd));
}

void CBuildingReward::OnAnimationEnd()
{
    // Reached from the timeline's end or from End. Dropping the flag keeps a later End from
    // releasing the turn again, when another shop may already hold it.
    m_flashing = false;
    if (CCity* city = CCity::GetInstance())
        city->SetRewardPending(false);
}

std::string CBuildingReward::GetAmountText() const
{
    return m_amount != nullptr ? m_amount->getString() : std::string();
}

// ---------------------------------------------------------------- shield

const CBaseCCBLayer::TMemberTable* CLevelIcon::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nameNode", &CLevelIcon::m_nameNode),
        Member("nameTxt", &CLevelIcon::m_name),
        Member("levelTxt_v2", &CLevelIcon::m_levelText),
        Member("shiledBase", &CLevelIcon::m_shield),
        Member("nodeRecompensa", &CLevelIcon::m_reward, eSub),
    };
    return &kMembers;
}

// The record carries no building, so Init uses the def and level given here and subscribes to no
// events. A failed Init also gives null, and a level of 0 gives an icon that is invisible.
CLevelIcon* CLevelIcon::MakeRequirementIcon(const CBuildingDef* def, int level)
{
    SLIInitInfo info;
    info.buildingDef = def;
    info.level = level;
    CLevelIcon* shield = TakeLayer<CLevelIcon>();
    return shield != nullptr && shield->Init(info) ? shield : nullptr;
}

void CLevelIcon::RegisterQuestIcon()
{
    // The lambda captures nothing, so the maker depends on no icon's lifetime.
    CTaskQuestData::SetLevelIconMaker([](const CBuildingDef* def, int level) -> kengine::Node* {
        return MakeRequirementIcon(def, level);
    });
}

bool CLevelIcon::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SLIInitInfo*>(&info);
    m_building = record != nullptr ? record->building : nullptr;
    m_def = record != nullptr ? record->buildingDef : nullptr;
    m_assocBadge = false;
    int level = record != nullptr ? record->level : 0;
    if (m_building != nullptr)
    {
        // The building wins over the record: its own def replaces buildingDef and its data's level
        // replaces level. Without data the record's level stays, 0 by default, which hides the
        // icon.
        m_def = m_building->GetBuildingDef();
        if (const CBuildingData* data = m_building->GetBuildingData())
            level = data->GetLevel();
        // Must follow the m_def assignment, because PlayRest reads the def's type to choose the
        // timeline.
        WatchBuildingTasks();
        const int type = m_def != nullptr ? m_def->GetType() : -1;
        if (type == CBuildingData::eTypeShop)
            Listen(m_building->m_eOnReward, this, &CLevelIcon::OnBuildingReward);
        else if (type == CBuildingData::eTypeLoans)
        {
            // Comes after WatchBuildingTasks so that a waiting request or transfer replaces the
            // timeline just started. With m_assocBadge false, an association with nothing waiting
            // leaves that timeline running.
            WatchAssocNotifs();
            Listen(CCityLayer::ms_events.cameBack, this, &CLevelIcon::OnBackToCity);
        }
        else if (type == CBuildingData::eTypeScouting)
            Listen(CGamePlayerData::ms_PlayerEvent.offersClosed, this, &CLevelIcon::OnFinishPromote);
    }
    else
        RunAnimation("requirementList");
    if (m_def != nullptr)
    {
        SetColour(m_shield, m_def->GetColor());
        // The name is taken from entry 0 whatever the current level; the check keeps that index
        // valid for a def without levels.
        if (m_def->GetNumLevels() > 0)
            SetText(m_name, Localized(m_def->GetUpgradeName(0)));
    }
    Show(m_nameNode, true);
    // The node is visible but its label fully transparent, which is the state ShowName fades in
    // from.
    if (m_name != nullptr)
        m_name->setOpacity(0);
    Show(m_reward, false);
    if (m_reward != nullptr)
        InitComponent(m_reward, CBuildingReward::TInitInfo());
    SetLvl(level);
    return IsInitialised();
}

void CLevelIcon::End()
{
    // The bubble's own End gives a payout turn back when it was still flashing.
    m_building = nullptr;
    m_def = nullptr;
    m_assocBadge = false;
    if (m_name != nullptr)
        m_name->stopAllActions();
    CBaseCCBLayer::End();
}

void CLevelIcon::SetLvl(int level)
{
    SetText(m_levelText, std::to_string(level));
    // Hiding the icon hides its children too, so at level 0 neither the name nor the coin bubble
    // can be seen.
    setVisible(level > 0);
}

void CLevelIcon::ShowName()
{
    if (m_name == nullptr)
        return;
    // The old fade is stopped first, or two fades would set the opacity against each other. FadeTo
    // starts from the current value: a name let go at opacity 100 fades from 100 to 0, without a
    // jump to 255.
    m_name->stopAllActions();
    m_name->runAction(kengine::FadeTo::create(kNameFadeIn, 255));
}

void CLevelIcon::HideName()
{
    if (m_name == nullptr)
        return;
    m_name->stopAllActions();
    m_name->runAction(kengine::FadeTo::create(kNameFadeOut, 0));
}

void CLevelIcon::PlayProcess()
{
    RunAnimation("proceso");
}

void CLevelIcon::PlayRest()
{
    // A player base with the candidates of a finished search waiting shows the market's rest.
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const bool waiting = m_def != nullptr && m_def->GetType() == CBuildingData::eTypeScouting && player != nullptr &&
                         !player->GetPlayerBaseCards().empty();
    RunAnimation(waiting ? "reposoMercado" : "reposo");
}

// Plays the plain rest directly instead of asking PlayRest, so the result does not depend on
// whether the candidates are already gone from the player's data when the event comes.
void CLevelIcon::OnFinishPromote(const CCardData*)
{
    RunAnimation("reposo");
}

void CLevelIcon::WatchBuildingTasks()
{
    // Looks at the tasks already running first, since their start event has passed and will not
    // come again for this icon. Construction tasks do not count.
    bool running = false;
    if (const CBuildingData* data = m_building != nullptr ? m_building->GetBuildingData() : nullptr)
        for (const auto& entry : data->GetTasks())
            if (entry.second != nullptr && entry.second->IsRunning() && entry.second->GetTaskType() != CTaskDef::eTaskConstruction)
                running = true;
    if (running)
        PlayProcess();
    else
        PlayRest();
    // These events belong to the whole city, so each handler filters them through _IsOwnTask.
    Listen(CCityData::ms_events.eOnTaskStarted, this, &CLevelIcon::OnTaskStart);
    Listen(CCityData::ms_events.eOnTaskFinished, this, &CLevelIcon::OnTaskFinish);
}

bool CLevelIcon::_IsOwnTask(const CTaskData* task) const
{
    // Tasks are matched by the building's data ID: a task of building data 7 leaves the icon of
    // building data 8 alone. Without a task or building data the answer is false.
    const CBuildingData* data = m_building != nullptr ? m_building->GetBuildingData() : nullptr;
    return task != nullptr && data != nullptr && task->GetBuildingDataID() == data->GetDataID() &&
           task->GetTaskType() != CTaskDef::eTaskConstruction;
}

void CLevelIcon::OnTaskStart(const CTaskData* task)
{
    if (!_IsOwnTask(task))
        return;
    // "inicio" plays once, and its end callback moves on to "proceso".
    RunAnimation("inicio", this, kengine::callfunc_selector(&CLevelIcon::_OnStartDone));
}

void CLevelIcon::_OnStartDone()
{
    PlayProcess();
}

void CLevelIcon::OnTaskFinish(const CTaskData* task)
{
    if (!_IsOwnTask(task))
        return;
    // A finished card search goes straight to the market's rest. Other tasks play "final" first,
    // and PlayRest chooses the rest when that ends, from the candidates present at that moment.
    if (task->GetTaskType() == CTaskDef::eTaskCardSearch)
        RunAnimation("reposoMercado");
    else
        RunAnimation("final", this, kengine::callfunc_selector(&CLevelIcon::_OnFinalDone));
}

void CLevelIcon::_OnFinalDone()
{
    PlayRest();
}

void CLevelIcon::OnBuildingReward(const int* amount)
{
    if (m_reward == nullptr || amount == nullptr)
    {
        // Nobody shows this payout: the next shop may pay.
        if (CCity* city = CCity::GetInstance())
            city->SetRewardPending(false);
        return;
    }
    // The payout turn stays taken from here until the bubble's OnAnimationEnd gives it back.
    Show(m_reward, true);
    m_reward->Flash(*amount);
}

void CLevelIcon::WatchAssocNotifs()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    CAssociationData* assoc = associations != nullptr ? associations->GetPlayerAssoc() : nullptr;
    // Without an association there is nothing to listen to; OnBackToCity still looks it up afresh
    // each time.
    if (assoc == nullptr)
        return;
    CheckAssocNotifs();
    Listen(assoc->changeEvent, this, &CLevelIcon::OnAssocRequestsUpdated);
}

void CLevelIcon::CheckAssocNotifs()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    CAssociationData* assoc = associations != nullptr ? associations->GetPlayerAssoc() : nullptr;
    if (assoc == nullptr)
        return;
    const auto* transfers = associations->GetPlayerTransfers();
    const bool badge = !assoc->GetRequests().empty() || (transfers != nullptr && !transfers->empty());
    // Only a change restarts a timeline: the first request plays "reposoMercado", a second one
    // changes nothing, and "reposo" returns once both requests and transfers are empty.
    if (badge == m_assocBadge)
        return;
    m_assocBadge = badge;
    RunAnimation(badge ? "reposoMercado" : "reposo");
}

void CLevelIcon::OnBackToCity(void*)
{
    if (m_def != nullptr && m_def->GetType() == CBuildingData::eTypeLoans)
        CheckAssocNotifs();
}

void CLevelIcon::OnAssocRequestsUpdated(const CGameObjectData*)
{
    CheckAssocNotifs();
}
