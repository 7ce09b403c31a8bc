// The duel reports popup ("popupDuelos") the city opens while reports of attacks on the player
// wait: one row per pending report ("popupDuelosResultado"), the sum of their rewards, and accept
// collecting them (members lost are told in the members-lost popup).
#pragma once

#include "data/ProfileInfo.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

#include <map>
#include <string>
#include <vector>

// Declares the popup that gathers pending duel reports and the row class that shows a single one.
// The popup hands a report pointer to each row through the row's init info, and the row turns it
// into texts and badges. The popup itself keeps the reward totals, the report count and a flag for
// a running collect between filling and the command's answer.
class CCustomBMFontLabel;
class CDuelReportData;
class CGenericScrollList;
class CNormalButton;
class CProfileNode;
class CShadowLabel;

// One report as a list row. It keeps no pointer to the report: what it shows is set during Init.
class CDuelReportPopupSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "popupDuelosResultado";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/popupDuelosResultado.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // The base gets the class name of the row's layout, which tells the list what kind of row
        // to create.
        explicit TSlotInitInfo(const CDuelReportData* report) : TSlotInitInfoBase(kCCBClassName), report(report) {}
        // Not owned, and may be null; it has to be valid while the row initialises.
        const CDuelReportData* report = nullptr;
    };

    ~CDuelReportPopupSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void InitButtons() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    void _FillReport(const CDuelReportData& report);
    void InitBadge(CProfileNode* node, const std::string& userId, const std::string& dataId,
                   const std::vector<Profile::TProfileItem>& shield);

    CShadowLabel* m_teamA = nullptr;
    CShadowLabel* m_teamB = nullptr;
    CShadowLabel* m_goalsA = nullptr;
    CShadowLabel* m_goalsB = nullptr;
    CShadowLabel* m_dash = nullptr;
    CShadowLabel* m_nickA = nullptr;
    CShadowLabel* m_nickB = nullptr;
    CProfileNode* m_shieldA = nullptr;
    CProfileNode* m_shieldB = nullptr;
};

// The widget pointers can be null when the layout lacks a name from the member table, so code
// using them checks first.
class CDuelReportPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "popupDuelos";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupDuelos.ccbi";

    static CDuelReportPopup* Open();

    ~CDuelReportPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Item id to amount, summed over the pending reports.
    const std::map<int, int>& GetRewardTotals() const { return m_totals; }
    CGenericScrollList* GetReports() const { return m_list; }
    CGenericScrollList* GetRewards() const { return m_rewards; }
    CNormalButton* GetAcceptButton() const { return m_accept; }

private:
    void _FillReports();
    void _FillRewards();
    void OnAcceptCB(kengine::Object* sender, unsigned int event);
    void OnReportsCollected(CVexaLatentObject* result);

    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_rewardLbl = nullptr;
    CNormalButton* m_accept = nullptr;
    CGenericScrollList* m_list = nullptr;
    CGenericScrollList* m_rewards = nullptr;
    // Rebuilt by _FillReports; being a map, it also fixes the order of the rewards list.
    std::map<int, int> m_totals;
    int m_collected = 0;
    // True from an accepted tap until the command's answer arrives.
    bool m_collecting = false;
};
