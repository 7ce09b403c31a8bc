// The duel screen's report rows: one row per duel report ("duelosInforme": both clubs, the score,
// the time) that opens on a tap into its detail ("duelosInformeCompleto": both line-ups, their
// bars and strategy marks, the rewards and the revenge button). Opening loads the attacker's
// blackboard each time; the detail is made on the first opening and kept. A revenge is taken once
// per report and never while the attacker is shielded.
#pragma once

#include "view/gui/BaseCCBSlot.h"
#include "view/gui/ExpandableSlot.h"

#include <string>

class CBarGraph;
class CCustomButton;
class CDuelReportData;
class CPowerupSpark;
class CShadowLabel;
class CVexaLatentObject;

namespace kengine
{
class Scale9Sprite;
class Sprite;
} // namespace kengine

class CDuelReportSlotInfo : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "duelosInformeCompleto";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/duelosInformeCompleto.ccbi";

    class TDRSIInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TDRSIInitInfo(int attackerShieldEnd, const CDuelReportData* report)
            : TSlotInitInfoBase(kCCBClassName), attackerShieldEnd(attackerShieldEnd), report(report)
        {
        }
        // Server seconds.
        int attackerShieldEnd = 0;
        const CDuelReportData* report = nullptr;
    };

    ~CDuelReportSlotInfo() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CCustomButton* GetRevengeButton() const { return m_revenge; }
    int GetAttackerShieldEnd() const { return m_shieldEnd; }
    bool IsBusy() const { return m_busy; }

private:
    void _InitStrike();
    void _InitPlayer();
    void _InitRival();
    void _InitRewards();
    void _InitBars();
    void _InitStars();
    void _InitShield();
    void _CloseWait();
    void OnRevengeCB(kengine::Object* sender, unsigned int event);
    void OnGetSPCB(CVexaLatentObject* result);
    void OnCreateDuelCB(CVexaLatentObject* result);

    const CDuelReportData* m_report = nullptr;
    int m_shieldEnd = 0;
    bool m_busy = false;
    bool m_waiting = false;
    CPowerupSpark* m_effect = nullptr;

    CShadowLabel* m_win = nullptr;
    CShadowLabel* m_draw = nullptr;
    CShadowLabel* m_lose = nullptr;
    CShadowLabel* m_winValue = nullptr;
    CShadowLabel* m_drawValue = nullptr;
    CShadowLabel* m_loseValue = nullptr;
    CShadowLabel* m_stats = nullptr;
    CShadowLabel* m_formation = nullptr;
    CShadowLabel* m_strategy = nullptr;
    CShadowLabel* m_rivalStats = nullptr;
    CShadowLabel* m_rivalFormation = nullptr;
    CShadowLabel* m_rivalStrategy = nullptr;
    CBarGraph* m_bars = nullptr;
    CBarGraph* m_rivalBars = nullptr;
    kengine::Node* m_localStar = nullptr;
    kengine::Node* m_rivalStar = nullptr;
    CShadowLabel* m_rewardLbl = nullptr;
    CShadowLabel* m_rewardLines[2] = {nullptr, nullptr};
    kengine::Node* m_rewardIcons[2] = {nullptr, nullptr};
    kengine::Node* m_vs = nullptr;
    kengine::Node* m_shieldNode = nullptr;
    CShadowLabel* m_shieldLbl = nullptr;
    CCustomButton* m_revenge = nullptr;
};

class CDuelReportSlot : public CExpandableSlot
{
public:
    static constexpr const char* kCCBClassName = "duelosInforme";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/duelosInforme.ccbi";
    // An attacker whose blackboard does not load counts as shielded this long.
    static constexpr int kUnknownShieldSeconds = 3600;

    class TDRSInitInfo : public CExpandableSlot::TESlotInitInfo
    {
    public:
        explicit TDRSInitInfo(const CDuelReportData* report) : TESlotInitInfo(kCCBClassName), report(report) {}
        const CDuelReportData* report = nullptr;
    };

    ~CDuelReportSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void InitButtons() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Loads the attacker's blackboard first; the row opens when it has answered.
    void Open() override;
    void Close(bool clear) override;

    const CDuelReportData* GetReport() const { return m_report; }
    CDuelReportSlotInfo* GetInfo() const { return m_info; }
    bool IsLoading() const { return m_loading; }

private:
    void _InitPlayer();
    void _InitRival();
    void _Opened(int attackerShieldEnd);
    void OnGetLocalBB(CVexaLatentObject* result);

    const CDuelReportData* m_report = nullptr;
    CDuelReportSlotInfo* m_info = nullptr;
    bool m_loading = false;

    kengine::Node* m_shieldLocal = nullptr;
    kengine::Node* m_shieldRival = nullptr;
    CShadowLabel* m_teamLocal = nullptr;
    CShadowLabel* m_teamRival = nullptr;
    CShadowLabel* m_nickLocal = nullptr;
    CShadowLabel* m_nickRival = nullptr;
    CShadowLabel* m_goalsLocal = nullptr;
    CShadowLabel* m_goalsRival = nullptr;
    CShadowLabel* m_vs = nullptr;
    CShadowLabel* m_time = nullptr;
    CShadowLabel* m_date = nullptr;
    kengine::Node* m_plus = nullptr;
    kengine::Node* m_backSelect = nullptr;
    kengine::Node* m_backNoSelect = nullptr;
};
