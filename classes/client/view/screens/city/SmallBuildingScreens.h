// The small pages of the building screen: the fan club ("fansClub": members, fans, fees, shop
// income and the supporters' mood, one "clubFansSlot" row per fan club building), the gift shop
// ("giftShop") and the exchanger ("exchanger"), the last two static layouts.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

// Declared and not included, since the header uses these through pointers; callers that go through
// them include the full types.
class CBuilding;
class CBuildingData;
class CBuildingImageContainer;
class CGamePlayerData;
class CGenericScrollList;
class CShadowLabel;

class CFanClubSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "clubFansSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/building/clubFansSlot.ccbi";

    // The constructor hands the row's class name to the base record. FillBuildingList passes the
    // list nothing but this record, so the record itself has to say which row is meant.
    class SFCSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        SFCSInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        // Not owned; null gives a row with zeros.
        CBuilding* building = nullptr;
    };

    ~CFanClubSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void UpdateBuildingInfo();
    void UpdateFansGenerated();
    // Compares data with the row's own building and returns on a mismatch.
    void OnUpgradeFinishCB(const CBuildingData* data);
    void OnPlayerModifiedCB(const CGamePlayerData*);

    // Fans earned by the levels below the building's and by every level.
    static std::pair<int, int> FansGenerated(const CBuilding* building);
    // Null once End has run.
    CBuilding* GetBuilding() const { return m_building; }
    std::string GetFansText() const;

private:
    // A borrowed pointer: the row never deletes it, and End sets it back to null.
    CBuilding* m_building = nullptr;
    CBuildingImageContainer* m_picture = nullptr;
    CShadowLabel* m_level = nullptr;
    CShadowLabel* m_fansTitle = nullptr;
    CShadowLabel* m_fans = nullptr;
};

// Init writes the titles once. The values and the rows are written by the two Fill methods, which
// can run again at any time after Init because they replace what they wrote before.
class CFanClub : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "fansClub";
    static constexpr const char* kCCBFile = "common/resources/layout/building/clubFans.ccbi";

    ~CFanClub() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void FillMembersInfo();
    void FillBuildingList();
    void OnBuildingRemoved(const CBuildingData* data);

    CGenericScrollList* GetList() const { return m_list; }
    std::string GetMoodText() const;
    kengine::Color3B GetMoodColour() const;
    std::string GetShopIncomeText() const;

private:
    // Title labels: their text is set in Init and doesn't depend on the data.
    CShadowLabel* m_membersTitle = nullptr;
    CShadowLabel* m_fansTitle = nullptr;
    CShadowLabel* m_feeTitle = nullptr;
    CShadowLabel* m_shopsTitle = nullptr;
    CShadowLabel* m_buildingsTitle = nullptr;
    CShadowLabel* m_moodTitle = nullptr;
    // Value labels, rewritten by FillMembersInfo.
    CShadowLabel* m_members = nullptr;
    CShadowLabel* m_fans = nullptr;
    CShadowLabel* m_fee = nullptr;
    CShadowLabel* m_shops = nullptr;
    CShadowLabel* m_mood = nullptr;
    CGenericScrollList* m_list = nullptr;
};

// Adds no fields, events or Init of its own, so the base class does all the work.
class CGiftShop : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "giftShop";
    static constexpr const char* kCCBFile = "common/resources/layout/building/tiendaregalos.ccbi";
    // End is called here because a virtual call made later, from the base destructor, would no
    // longer reach this class.
    ~CGiftShop() override { End(); }
};

// Like the gift shop, it relies on the base Init and End.
class CExchanger : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "exchanger";
    static constexpr const char* kCCBFile = "common/resources/layout/building/intercambiador.ccbi";
    ~CExchanger() override { End(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
};
