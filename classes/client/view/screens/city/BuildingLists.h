// The pages of the building types that come in several copies: the training camps
// ("camposEntrena") and the shops ("tiendasList", with the shops' total production), one row
// ("camposEntrenaSlot") per operational building with what it is doing and a countdown. A shop row
// opens the shop's task list; a camp row the training camp.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaTimeMgr.h"

// Forward declarations are enough because the classes below hold and return these types only by
// pointer. Code that calls through those pointers needs the full headers.
class CBuilding;
class CBuildingImageContainer;
class CGenericScrollList;
class CPowerupSpark;
class CShadowLabel;
class CTaskData;
class CTimerComponent;
class CVexaLatentObject;

// A row for one building, filled from its TSlotInitInfo. It is a tick receiver as well as a list
// slot, so it can be called over time apart from the page, which receives ticks of its own.
class CBuildingListSlot : public CBaseCCBSlot, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "camposEntrenaSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/camposEntrenaSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        // Null until the caller sets it; the constructor supplies just the row's class name.
        CBuilding* building = nullptr;
    };

    ~CBuildingListSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnTouch() override;
    void Tick() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void UpdateVisualState();
    // Refreshing through the base class and calling UpdateVisualState directly take the same path,
    // so the two cannot drift apart.
    void Refresh() override { UpdateVisualState(); }
    void OnTrainingLayerCB(CVexaLatentObject* result);

    CBuilding* GetBuilding() const { return m_building; }
    const CTaskData* GetTask() const { return m_task; }
    std::string GetStatusText() const;
    std::string GetTaskText() const;
    std::string GetRewardText() const;

private:
    void _ReadTask();

    bool m_slotInitialised = false;
    bool m_registered = false;
    CBuilding* m_building = nullptr;
    // Read-only here: the row can show the task but cannot change it through this pointer.
    const CTaskData* m_task = nullptr;
    bool m_running = false;
    // Starts at -1, which no level counted from zero can equal.
    int m_levelShown = -1;
    CPowerupSpark* m_spark = nullptr;

    CShadowLabel* m_statusTitle = nullptr;
    CShadowLabel* m_status = nullptr;
    CShadowLabel* m_taskTitle = nullptr;
    CShadowLabel* m_taskValue = nullptr;
    CShadowLabel* m_rewardTitle = nullptr;
    CShadowLabel* m_rewardValue = nullptr;
    CShadowLabel* m_level = nullptr;
    CTimerComponent* m_timer = nullptr;
    CBuildingImageContainer* m_picture = nullptr;
    // The empty braces set all four entries to null, so an entry without a node can be told apart.
    kengine::Node* m_positions[4] = {};
};

// Serves both pages: the record's list type, not the subclass, selects the kind of building.
class CBuildingList : public CBaseCCBLayer, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "camposEntrena";
    static constexpr const char* kCCBFile = "common/resources/layout/building/camposEntrena.ccbi";

    class TCTLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // The number equals the building type in CBuildingLayer::TypePage: case 3 passes 3 with
        // this class and case 6 passes 6 with CShopList. Being explicit, the constructor keeps a
        // bare int from turning into a record.
        explicit TCTLInitInfo(int listType = 3) : listType(listType) {}
        // 3 training camps, 6 shops.
        int listType = 3;
    };

    ~CBuildingList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void Tick() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void InitBuildings();
    void CheckFinishTask(const CTaskData* task);
    void CheckStartTask(const CTaskData* task);

    CGenericScrollList* GetList() const { return m_list; }
    int GetListType() const { return m_listType; }
    std::string GetProductionText() const;
    CPowerupSpark* GetSpark() const { return m_spark; }

private:
    void _Fill(int buildingType, const char* title);
    bool _IsOfListType(const CTaskData* task) const;

    // Matches the record's default, so the two must change together.
    int m_listType = 3;
    bool m_registered = false;
    CPowerupSpark* m_spark = nullptr;
    CGenericScrollList* m_list = nullptr;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_production = nullptr;
    CShadowLabel* m_coins = nullptr;
};

// The shops' page: the building list under a class of its own.
class CShopList : public CBuildingList
{
public:
    // These constants hide the base's pair, they do not override it: code must name CShopList, as
    // MakePage<CShopList> does, to get them. The list type is not tied to the class, and the
    // inherited record defaults to 3, so a shop page has to be given 6.
    static constexpr const char* kCCBClassName = "tiendasList";
    static constexpr const char* kCCBFile = "common/resources/layout/building/tiendasList.ccbi";
    // Overridden again because the inherited body is bound to the base's own kCCBFile.
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
};
