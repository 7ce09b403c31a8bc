// The building detail page ("buildingGeneral"): build a new building on a plot, upgrade a
// building, start or upgrade one of its tasks, speed a running task up or pull the building
// down. It shows the building's or task's picture ("BuildingImageContainer"), texts, rewards,
// the requirement list and the action buttons, and follows the running task once per game second.
// It is tab 0 of a building's screen, or pushed alone by a row of a task list.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaTimeMgr.h"

#include <string>

class CBuilding;
class CBuildingData;
class CBuildingDef;
class CCustomButton;
class CHeaderCompBack;
class CItemsButton;
class CNormalButton;
class CPremiumButton;
class CPowerupSpark;
class CRequisitesList;
class CTaskData;
class CTaskDef;
class CVexaLatentObject;

class CBuildingImageContainer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "BuildingImageContainer";
    static constexpr const char* kCCBFile = "common/resources/layout/building/buildingImage.ccbi";

    ~CBuildingImageContainer() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Level -1 is the definition's last; a building not built is drawn in black and white.
    void SetBuilding(int buildingDefId, int level, bool built);
    void SetTask(const CTaskDef* task, bool enabled);
    void SetImageOpacity(int opacity);

private:
    void _Empty();

    kengine::Node* m_stadium = nullptr;
    kengine::Node* m_building = nullptr;
    kengine::Node* m_pavillion = nullptr;
    kengine::Node* m_taskIcon = nullptr;
    kengine::Node* m_buildingNode = nullptr;
    kengine::Node* m_frame = nullptr;
    kengine::Node* m_bg = nullptr;
};

class CBuildingGeneral : public CBaseCCBLayer, public ICityHeaderConfigurator, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "buildingGeneral";
    static constexpr const char* kCCBFile = "common/resources/layout/building/generalBuilding.ccbi";

    enum EMode
    {
        eModeNewBuilding = 0,
        eModeBuilding = 1,
        eModeTask = 2
    };
    enum EVisualState
    {
        eStateNone = -1,
        eStateDisabled = 0,
        eStateReady = 1,
        eStateRunning = 2,
        eStateInstant = 3
    };

    class TBGInitInifo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CBuilding* building = nullptr;
        CTaskData* task = nullptr;
        int citySlot = -1;
        int buildingDef = -1;
    };

    // Pushed alone on the hub: a new building on a plot, or a task of a building.
    static CBuildingGeneral* OpenNewBuilding(int citySlot, int buildingDefId);
    static CBuildingGeneral* OpenTask(CBuilding* building, CTaskData* task);

    ~CBuildingGeneral() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void Tick() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;

    void UpdateVisualState(bool hide);
    void OnBuildingRemoved(const CBuildingData* data);

    // Button handlers.
    void OnUpgrade(kengine::Object* sender, unsigned int event);
    void OnInstantUpgrade(kengine::Object* sender, unsigned int event);
    void OnAccelerate(kengine::Object* sender, unsigned int event);
    void OnPullDown(kengine::Object* sender, unsigned int event);
    void OnDemolish(kengine::Object* sender, unsigned int event);
    void OnInfo(kengine::Object* sender, unsigned int event);

    int GetMode() const { return m_mode; }
    int GetVisualState() const { return m_visualState; }
    bool IsFollowing() const { return m_follow; }
    const CTaskData* GetRunningTask() const { return m_runningTask; }
    CRequisitesList* GetRequisites() const { return m_requisites; }
    CNormalButton* GetUpgradeButton() const { return m_upgradeBtn; }
    CPremiumButton* GetPremiumButton() const { return m_premiumBtn; }
    CCustomButton* GetAccelerateButton() const { return m_accelerateBtn; }
    CCustomButton* GetPullDownButton() const { return m_pullDownBtn; }
    CItemsButton* GetDemolishButton() const { return m_demolishBtn; }
    bool IsUpgradeEnabled() const { return m_upgradeEnabled; }
    bool IsPullDownEnabled() const { return m_pullDownEnabled; }
    // The power-up sparkles: the line-up energy, a shop task's rewards or a shop's production.
    CPowerupSpark* GetSpark(int index) const { return index >= 0 && index < kSparks ? m_sparks[index] : nullptr; }

private:
    static constexpr int kSparks = 2;
    // Modifier properties whose values the page marks.
    static constexpr int kMoneyProductionProperty = 24;
    static constexpr int kEnergyRecoveryProperty = 25;

    // Lays a sparkle over the target, once per slot while the page is shown.
    void _Sparkle(int index, kengine::Node* target);
    void InitButtons();
    void InitFromBuilding();
    void InitBuildingTop();
    void InitBuildingMain();
    void InitFromTask();
    void InitFromTaskDef();
    bool IsTaskEnabled() const;
    const CTaskData* _FindRunningTask() const;
    bool _IsOwnTask(const CTaskData* task) const;
    void FillRuningTask();
    void FillNormal(bool hide);
    void _ShowActions(bool shown);
    void _ShowDemolish(bool shown);
    void _EnableUpgrade(bool enabled);
    void _EnablePullDown(bool enabled);

    void Upgrade(bool premium);
    void CreateBuilding(bool premium);
    void UpgradeBuilding(bool premium);
    void UpgradeTask(bool premium);
    void _RunTaskStart(bool premium, void (CBuildingGeneral::*handler)(CVexaLatentObject*));
    void _ShowWait(const std::string& text);
    void PullDownBuilding(bool useItem);
    CBuildingData* _BuildingData() const;

    void OnUpgradeCB(CVexaLatentObject* result);
    void OnOpportunityCB(CVexaLatentObject* result);
    void OnOpportunityAccCB(CVexaLatentObject* result);
    void OnAccelerateCB(CVexaLatentObject* result);
    void OnMarketingCB(CVexaLatentObject* result);
    // A building with a running task cannot be pulled down: a popup says so (false).
    bool _CanPullDown() const;
    void _AskToPullDown(const char* text, const char* goText, void (CBuildingGeneral::*answered)(CVexaLatentObject*));
    void _PullDownIfConfirmed(CVexaLatentObject* result, bool useItem);
    void OnPullDownCB(CVexaLatentObject* result);
    void OnDemolishCB(CVexaLatentObject* result);
    void OnBuyResourcesCB(CVexaLatentObject* result);

    bool m_initialised = false;
    TBGInitInifo m_info;
    int m_mode = eModeNewBuilding;
    int m_visualState = eStateNone;
    const CBuildingDef* m_buildingDef = nullptr;
    const CTaskDef* m_taskDef = nullptr;
    int m_level = 0;
    const CTaskData* m_runningTask = nullptr;
    bool m_follow = true;
    bool m_otherRunning = false;
    bool m_premium = false;
    bool m_upgradePremium = false;
    int m_accelItem = 0;
    bool m_registered = false;
    bool m_upgradeEnabled = false;
    bool m_pullDownEnabled = false;
    CPowerupSpark* m_sparks[kSparks] = {nullptr, nullptr};

    CHeaderCompBack* m_header = nullptr;
    CBuildingImageContainer* m_image = nullptr;
    kengine::Node* m_mainLabel = nullptr;
    kengine::Node* m_taskTitle = nullptr;
    CRequisitesList* m_requisites = nullptr;
    kengine::Node* m_stadiumNode = nullptr;
    kengine::Node* m_stadiumLabel = nullptr;
    kengine::Node* m_capacityLbl = nullptr;
    kengine::Node* m_capacityValue = nullptr;
    kengine::Node* m_ticketLbl = nullptr;
    kengine::Node* m_ticketValue = nullptr;
    kengine::Node* m_rewardNode = nullptr;
    kengine::Node* m_reward = nullptr;
    kengine::Node* m_reward2 = nullptr;
    kengine::Node* m_rewardShopNode = nullptr;
    kengine::Node* m_rewardShopA = nullptr;
    kengine::Node* m_rewardShopA2 = nullptr;
    kengine::Node* m_rewardShopB = nullptr;
    kengine::Node* m_rewardShopB2 = nullptr;
    kengine::Node* m_production = nullptr;
    kengine::Node* m_productionLbl = nullptr;
    kengine::Node* m_coins = nullptr;
    CPremiumButton* m_premiumBtn = nullptr;
    CNormalButton* m_upgradeBtn = nullptr;
    kengine::Node* m_actions = nullptr;
    CCustomButton* m_accelerateBtn = nullptr;
    CCustomButton* m_pullDownBtn = nullptr;
    CItemsButton* m_demolishBtn = nullptr;
    kengine::Node* m_demolishGroup = nullptr;
    CCustomButton* m_infoBtn = nullptr;
};
