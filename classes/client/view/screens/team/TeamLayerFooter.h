// One page of the team screen's footer list ("teamLayerFooter"): the tactics page (formation
// and strategy with their buttons, the team's quality bars, the sparkle of an active tactic
// shield) or the bench page (five bench slots). Both follow the team's updates.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaEvent.h"

#include <string>

class CBarGraph;
class CHList;
class CMiniFieldComp;
class CPowerupSpark;
class CTeam;

namespace kengine
{
class ControlButton;
class LabelTTF;
} // namespace kengine

class CTeamLayerFooter : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "teamLayerFooter";
    static constexpr const char* kCCBFile =
        "common/resources/layout/components/gestion_equipo/gestionEquipoSelectorSlot.ccbi";
    static constexpr int kBenchSize = 5;
    // The bench slots' tags: this plus the bench position.
    static constexpr int kBenchTagBase = 1011;

    class TTLFInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TTLFInfo() : CBaseCCBSlot::TSlotInitInfoBase(kCCBClassName) {}
        // True for the tactics page, false for the bench page.
        bool tactics = true;
        CTeam* team = nullptr;
        // The event's id for an event team, empty otherwise.
        std::string eventId;
    };

    ~CTeamLayerFooter() override;

    // The record must be a TTLFInfo (anything else is a programming error).
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void InitButtons() override;
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target,
                                                              const char* name) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void InitTactics();
    void InitBench();
    void OnTeamUpdated(CTeam* team);

    // To the bench page from the tactics page, back otherwise.
    void OnSlide(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnChangeFormation(kengine::Object* sender, unsigned int event);
    void OnChangeStrategy(kengine::Object* sender, unsigned int event);

    bool IsTactics() const { return m_tactics; }
    CTeam* GetTeam() const { return m_team; }
    const std::string& GetEventId() const { return m_eventId; }
    CPowerupSpark* GetSpark() const { return m_spark; }
    CBarGraph* GetGraph() const { return m_graphBar; }
    CHList* GetBenchList() const { return m_benchList; }
    CMiniFieldComp* GetMiniField() const { return m_miniField; }
    kengine::Node* GetBenchNode() const { return m_benchNode; }
    kengine::Node* GetTacticsNode() const { return m_tacticsNode; }
    kengine::ControlButton* GetStrategyButton() const { return m_strategyBtn; }
    kengine::ControlButton* GetFormationButton() const { return m_formationBtn; }
    kengine::ControlButton* GetSlideButton() const { return m_slideBtn; }
    kengine::LabelTTF* GetFormationLabel() const { return m_formationName; }
    kengine::LabelTTF* GetStrategyLabel() const { return m_strategyLbl; }

private:
    void _RefreshNames();
    void _UpdateSpark();
    void _ReleaseSpark();

    CTeam* m_team = nullptr;
    std::string m_eventId;
    bool m_tactics = true;
    bool m_initialised = false;
    CPowerupSpark* m_spark = nullptr;

    kengine::Node* m_benchNode = nullptr;
    CHList* m_benchList = nullptr;
    kengine::Node* m_tacticsNode = nullptr;
    CBarGraph* m_graphBar = nullptr;
    kengine::ControlButton* m_strategyBtn = nullptr;
    kengine::ControlButton* m_formationBtn = nullptr;
    kengine::ControlButton* m_slideBtn = nullptr;
    kengine::LabelTTF* m_formationName = nullptr;
    kengine::LabelTTF* m_strategyLbl = nullptr;
    CMiniFieldComp* m_miniField = nullptr;
};
