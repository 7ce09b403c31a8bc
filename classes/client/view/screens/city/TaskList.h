// What can be started in the city: the task list of a building screen ("taskList": a building's
// researches and other tasks, or, for an empty plot, the buildings that can be built there) and
// its rows ("taskSlot": picture, title, description and duration, why it cannot start, or the
// countdown of the running task). A touched row opens the detail page of its task or building.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaLatentResult.h"

#include "system/core/VexaTimeMgr.h"

#include <vector>

class CBuilding;
class CBuildingImageContainer;
class CGamePlayerData;
class CGenericScrollList;
class CPowerupSpark;
class CShadowLabel;
class CTaskData;
class CTaskDef;
class CTimerComponent;

class CTaskSlot : public CBaseCCBSlot, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "taskSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/taskSlot.ccbi";

    enum EMode
    {
        eModeConstruction = 0,
        eModeTask = 1
    };

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        const CTaskDef* taskDef = nullptr;
        int citySlot = 0;
        CBuilding* building = nullptr;
        bool decorations = true;
        bool unlockedFrame = false;
        // Not read by the row.
        bool third = true;
        // A construction row offering the upgrade to that level; 0 offers the building itself.
        int levelIndex = 0;
    };

    ~CTaskSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void OnTouch() override;
    void Enable(bool enabled) override;
    void Tick() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnPlayerDataModified(const CGamePlayerData*);
    void OnTaskFinished(const CTaskData*);

    int GetMode() const { return m_mode; }
    bool IsEnabled() const { return m_enabled; }
    const CTaskDef* GetTaskDef() const { return m_info.taskDef; }
    const CTaskData* GetTask() const { return m_task; }
    std::string GetInfoText() const;
    std::string GetTitleText() const;
    CTimerComponent* GetTimer() const { return m_timer; }
    bool IsInfoShown() const;

private:
    void InitForConstruction();
    void InitForTask();
    void UpdateTaskVisualState();
    void ShowTimmer();
    bool CheckRequisites();
    void _Sparkle(kengine::Node* target);
    void _Register(bool on);

    TSlotInitInfo m_info;
    int m_mode = eModeConstruction;
    CTaskData* m_task = nullptr;
    bool m_enabled = true;
    bool m_refresh = false;
    bool m_registered = false;
    bool m_slotInitialised = false;
    CPowerupSpark* m_spark = nullptr;

    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_description = nullptr;
    CShadowLabel* m_infoLbl = nullptr;
    CShadowLabel* m_time = nullptr;
    kengine::Node* m_alert = nullptr;
    kengine::Node* m_lock = nullptr;
    kengine::Node* m_arrowOff = nullptr;
    kengine::Node* m_arrowOn = nullptr;
    kengine::Node* m_topShadow = nullptr;
    kengine::Node* m_separator = nullptr;
    kengine::Node* m_backtile = nullptr;
    kengine::Node* m_shadeA = nullptr;
    kengine::Node* m_shadeB = nullptr;
    kengine::Node* m_unlocked = nullptr;
    CBuildingImageContainer* m_picture = nullptr;
    CTimerComponent* m_timer = nullptr;
};

class CTaskList : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "taskList";
    static constexpr const char* kCCBFile = "common/resources/layout/building/taskList.ccbi";

    class TTLInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CBuilding* building = nullptr;
        int citySlot = -1;
    };

    ~CTaskList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // The task definitions the list offers, in the order the rows are added.
    static std::vector<const CTaskDef*> Candidates(CBuilding* building);
    CGenericScrollList* GetList() const { return m_list; }

    // Fills the list with the rows of the building's tasks (or the plot's constructions).
    static void InitTaskList(CGenericScrollList* list, CSceneLayer* owner, CBuilding* building, int citySlot);

private:
    CGenericScrollList* m_list = nullptr;
};

// The task list of one shop, pushed alone from the shop list; its result only ever fails (-1),
// when it leaves.
class CTaskListShop : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "taskListShops";
    static constexpr const char* kCCBFile = "common/resources/layout/building/taskListShops.ccbi";

    class TTLInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CBuilding* building = nullptr;
        int citySlot = -1;
    };

    static TVexaLatentResult<bool> ms_openLResult;
    // The shared failed result while one is open.
    static CVexaLatentResult* OpenTaskListLayer(const TTLInfo& info);

    ~CTaskListShop() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnPopFinished() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CGenericScrollList* GetList() const { return m_list; }

private:
    CBuilding* m_building = nullptr;
    CGenericScrollList* m_list = nullptr;
};
