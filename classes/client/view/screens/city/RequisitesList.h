// The requirement panel of the building, task, training, scouting and quest screens
// ("requisitesList"): a list of resource rows filled from a task definition, a running task or a
// quest (what it needs, what the player has), the task's duration with a power-up sparkle when
// power-ups shorten it, and a warning when a requirement blocks the task or a notice when only
// resources are missing.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "content/TaskDefs.h"

#include <map>
#include <string>

class CBaseCCBSlot;
class CBuildingData;
class CGamePlayerData;
class CGenericScrollList;
class CPowerupSpark;
class CQuestData;
class CTaskData;
class CTooltipResources;

class CRequisitesList : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "requisitesList";
    static constexpr const char* kCCBFile = "common/resources/layout/building/requirementList.ccbi";

    // Items with a row kind of their own.
    static const int kCoinsItem = 100;
    static const int kFansItem = 103;
    static const int kPrestigeItem = 106;
    static const int kLevelItem = 135;

    class SRLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool showHeader = true;
        bool showWarnNode = false;
    };

    ~CRequisitesList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onExit() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void FillCostByTaskDef(const CTaskDef* def, int levelIndex);
    void FillCostByTaskData(const CTaskData* task);
    void FillCostbyTaskAndDetails(const CTaskData* task, const STaskCosts& costs, int duration, bool affected);
    void FillCostByQuestData(const CQuestData* quest);
    void SetTaskDesc(const std::string& description, const std::string& frameName);
    void SetTaskDuration(int seconds, bool affected);
    void ShowInfoText(const std::string& text);
    // Both take the text as shown (already localised).
    void ShowWarnText(const std::string& text);
    void Clear();

    void OnModifiyPlayerData(const CGamePlayerData* player);
    void OnSlotTouched(CBaseCCBSlot* slot);

    bool IsAllMet() const { return m_allMet; }
    const std::map<int, int>& GetMissingItems() const { return m_missingItems; }
    CGenericScrollList* GetList() const { return m_list; }
    CTooltipResources* GetTooltip() const { return m_tooltip; }
    CPowerupSpark* GetSpark() const { return m_spark; }
    std::string GetDurationText() const;
    std::string GetWarnText() const;
    std::string GetExclamText() const;
    // The info line's text while it shows, else empty.
    std::string GetInfoText() const;
    kengine::Node* GetWarnNode() const { return m_warnNode; }
    kengine::Node* GetExclamNode() const { return m_exclamNode; }

private:
    bool _FillCostRow(kengine::Node* icon, const std::string& typeText, int need, int have, bool levelFlag,
                      bool resetScale, const std::string& tooltip);
    void _FillBuildingLevel(int buildingDefId, int level);
    void _FillBuildingLevel(const CBuildingData* building, int level);
    void _FillBuildings(const std::map<int, int>& buildings);
    void _FillTech(int techId, int level);
    void _FillTechs(const std::map<int, int>& techs);
    void _FillItem(int itemId, int amount, float iconScale);
    void _FillItems(const TTaskItems& items);
    void _Warn();
    void _HideWarn();
    void _ShowExcalmText(const std::string& text);
    void _BeginFill();
    void _FillTaskRows(const CTaskData* task, const STaskCosts& costs, const TTaskItems* extraItems);
    void _ReleaseSpark();

    bool m_allMet = true;
    std::map<int, int> m_missingItems;
    const CTaskDef* m_taskDef = nullptr;
    const CTaskData* m_taskData = nullptr;
    int m_levelIndex = -1;
    int m_duration = -1;
    std::string m_taskIcon;
    CPowerupSpark* m_spark = nullptr;
    CTooltipResources* m_tooltip = nullptr;

    kengine::Node* m_content = nullptr;
    CGenericScrollList* m_list = nullptr;
    kengine::Node* m_arrowUp = nullptr;
    kengine::Node* m_arrowDown = nullptr;
    kengine::Node* m_typeTitle = nullptr;
    kengine::Node* m_needTitle = nullptr;
    kengine::Node* m_haveTitle = nullptr;
    kengine::Node* m_desc = nullptr;
    kengine::Node* m_taskIconHolder = nullptr;
    kengine::Node* m_durationLbl = nullptr;
    kengine::Node* m_durationIcon = nullptr;
    kengine::Node* m_header = nullptr;
    kengine::Node* m_infoNode = nullptr;
    kengine::Node* m_infoLbl = nullptr;
    kengine::Node* m_warnNode = nullptr;
    kengine::Node* m_warnIcon = nullptr;
    kengine::Node* m_warnLbl = nullptr;
    kengine::Node* m_exclamNode = nullptr;
    kengine::Node* m_exclamLbl = nullptr;
};
