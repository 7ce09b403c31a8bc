// The power-move widgets: the gauge button of the live match ("superJugada") that fills with the
// local team's meter and starts the move once it may be used, and the icon of one step of a power
// move ("iconEventoSuperjugada") with its unknown, in-play, won and lost looks, and the row of
// those icons in the match event list ("compEventoSuperjugada") that follows a power move's
// steps, mirrored for the rival's moves.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

#include <vector>

namespace kengine
{
class ParticleSystem;
class ProgressTimer;
class Sprite;
} // namespace kengine
class CCustomButton;
class CMatchEventDef;
class CMatchPowerMove;
class CMatchTeam;

class CPowerMoveButton : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "superJugada";
    static constexpr const char* kCCBFile = "common/resources/layout/game/previous/superJugada.ccbi";
    // The meter is full at this value.
    static constexpr int kFullMeter = 120;
    static constexpr float kGaugeTime = 0.35f;

    class TButtonInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TButtonInitInfo(CMatchTeam* team = nullptr) : team(team) {}
        CMatchTeam* team = nullptr;
    };

    // 12 % empty to 88 % full.
    static float GaugePercent(int meter);
    static kengine::ProgressTimer* CreateRadialProgressTimer(kengine::Sprite* sprite, kengine::Node* parent);

    ~CPowerMoveButton() override;

    void PreInitialize(const char* className) override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void update(float dt) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void UpdatePowerGauge();
    // The gauge, glows and particles for a meter value (what UpdatePowerGauge shows of the team).
    void ShowMeter(int meter);
    void OnFillPowerGauge(float);
    void OnEnablePowerMove(float);
    void OnPowerMove(kengine::Object* sender, unsigned int event);
    // What the per-frame update applies: whether the team may use the button now.
    void SetUsable(bool usable);

    int GetShownMeter() const { return m_meter; }
    bool IsEnablePending() const { return m_enablePending; }
    kengine::ProgressTimer* GetGauge() const { return m_gauge; }
    CCustomButton* GetButton() const { return m_button; }
    kengine::ParticleSystem* GetParticles() const { return m_particles; }
    kengine::Sprite* GetGlow(int index) const;

private:
    CMatchTeam* m_team = nullptr;
    int m_meter = -1;
    bool m_enablePending = false;
    kengine::Sprite* m_barraRelleno = nullptr;
    kengine::ProgressTimer* m_gauge = nullptr;
    kengine::Sprite* m_balonGlow = nullptr;
    kengine::Sprite* m_flechaGlow1 = nullptr;
    kengine::Sprite* m_flechaGlow2 = nullptr;
    CCustomButton* m_button = nullptr;
    kengine::ParticleSystem* m_particles = nullptr;
};

class CPowerMoveStepIcon : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "iconEventoSuperjugada";
    static constexpr const char* kCCBFile = "common/resources/layout/components/game/slots/iconEventoSuperjugada.ccbi";

    enum EState
    {
        eStateUnknown = -1,
        eStateInPlay = 0,
        eStateWon = 1,
        eStateRivalWon = 2,
        eStateFinalWon = 3,
        eStateFinalLost = 4,
    };

    class TIconInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TIconInitInfo(const CMatchEventDef* def = nullptr) : def(def) {}
        const CMatchEventDef* def = nullptr;
    };

    ~CPowerMoveStepIcon() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void ShowState(EState state);

    EState GetState() const { return m_state; }
    kengine::Sprite* GetTint() const { return m_tint; }
    kengine::Sprite* GetEventIcon() const { return m_icon; }

private:
    kengine::Node* m_iconEvento = nullptr;
    kengine::Node* m_nodeFail = nullptr;
    kengine::Node* m_check = nullptr;
    kengine::Sprite* m_glow = nullptr;
    kengine::Node* m_interrogante = nullptr;
    kengine::Sprite* m_tint = nullptr;
    kengine::Sprite* m_icon = nullptr;
    kengine::Sprite* m_frame = nullptr;
    EState m_state = eStateUnknown;
};

class CPowerMoveSteps : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "compEventoSuperjugada";
    static constexpr const char* kCCBFile = "common/resources/layout/components/game/slots/compEventoSuperjugada.ccbi";
    static constexpr int kMaxSteps = 3;

    class TStepsInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TStepsInitInfo(CMatchPowerMove* powerMove = nullptr) : powerMove(powerMove) {}
        CMatchPowerMove* powerMove = nullptr;
    };

    // The row's lines by name: "blueLineA", "blueLineB", "greenLineA", "greenLineB".
    enum ELine
    {
        eBlueA = 0,
        eBlueB = 1,
        eGreenA = 2,
        eGreenB = 3,
    };

    ~CPowerMoveSteps() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnStepBegin(CMatchPowerMove*) {}
    void OnStepSelected(CMatchPowerMove* powerMove);
    void OnStepResolved(CMatchPowerMove* powerMove);
    void OnPowerMoveDone(CMatchPowerMove* powerMove);

    CMatchPowerMove* GetPowerMove() const { return m_powerMove; }
    // The icons in the order of the steps (for the rival, right to left).
    const std::vector<CPowerMoveStepIcon*>& GetIcons() const { return m_icons; }
    // The icon bound to "iconEventoSJ1CCB" (0) .. "iconEventoSJ3CCB" (2).
    CPowerMoveStepIcon* GetLayoutIcon(int index) const;
    kengine::Node* GetLine(ELine line) const;

private:
    bool _IsLocal() const;
    // The icons for n steps in display order, initialised with the steps' definitions.
    void _SetupIcons(int steps);

    kengine::Node* m_lines[4] = {};
    CPowerMoveStepIcon* m_layoutIcons[kMaxSteps] = {};
    CMatchPowerMove* m_powerMove = nullptr;
    std::vector<CPowerMoveStepIcon*> m_icons;
    // The power move's links, until it is done.
    static constexpr int kPowerMoveLinks = 1;
};
