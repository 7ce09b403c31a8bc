#include "view/screens/match/PowerMoveWidgets.h"

#include "content/MatchEventDefs.h"
#include "logic/match/MatchTeam.h"
#include "view/gui/CustomButton.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/match/MatchIcons.h"

#include "kengine/ParticleSystem.h"
#include "kengine/ProgressTimer.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

// --- Gauge button ---

float CPowerMoveButton::GaugePercent(int meter)
{
    return 12.0f + static_cast<float>(meter) / static_cast<float>(kFullMeter) * 76.0f;
}

kengine::ProgressTimer* CPowerMoveButton::CreateRadialProgressTimer(kengine::Sprite* sprite, kengine::Node* parent)
{
    kengine::ProgressTimer* timer = kengine::ProgressTimer::create(sprite);
    timer->setType(kengine::kProgressTimerTypeRadial);
    timer->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    timer->setMidpoint(kengine::Point(0.5f, 0.6f));
    timer->setPosition(sprite->getPosition());
    timer->setPercentage(0.0f);
    parent->addChild(timer, sprite->getZOrder());
    parent->sortAllChildren();
    sprite->removeFromParentAndCleanup(true);
    return timer;
}

CPowerMoveButton::~CPowerMoveButton()
{
    End();
}

bool CPowerMoveButton::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    if (Is(name, "barraRelleno"))
        return Bind(m_barraRelleno, node);
    if (Is(name, "balonGlow"))
        return Bind(m_balonGlow, node);
    if (Is(name, "flechaGlow1"))
        return Bind(m_flechaGlow1, node);
    if (Is(name, "flechaGlow2"))
        return Bind(m_flechaGlow2, node);
    if (Is(name, "balonBtn"))
        return BindSub(m_button, node);
    if (Is(name, "balonParticles"))
        return Bind(m_particles, node);
    return false;
}

kengine::Sprite* CPowerMoveButton::GetGlow(int index) const
{
    return index == 0 ? m_balonGlow : index == 1 ? m_flechaGlow1 : index == 2 ? m_flechaGlow2 : nullptr;
}

void CPowerMoveButton::PreInitialize(const char* className)
{
    CBaseCCBLayer::PreInitialize(className);
    if (m_barraRelleno == nullptr || m_gauge != nullptr)
        return;
    m_barraRelleno->setFlipX(true);
    m_barraRelleno->setFlipY(true);
    kengine::Node* parent = m_barraRelleno->getParent() != nullptr ? m_barraRelleno->getParent() : this;
    m_gauge = CreateRadialProgressTimer(m_barraRelleno, parent);
    m_gauge->setRotation(180.0f);
    m_barraRelleno = nullptr;
}

bool CPowerMoveButton::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TButtonInitInfo*>(&info);
    m_team = record != nullptr ? record->team : nullptr;
    if (m_button != nullptr)
        m_button->Init(CCustomButton::TCustomButtonInitInfo(
            this, "", static_cast<kengine::SEL_ControlHandler>(&CPowerMoveButton::OnPowerMove)));
    if (m_particles != nullptr)
    {
        m_particles->setPositionType(kengine::ParticleSystem::PositionType::Grouped);
        m_particles->setEndRadiusVar(0.0f);
        m_particles->stopSystem();
    }
    m_enablePending = false;
    m_meter = -1;
    UpdatePowerGauge();
    scheduleUpdate();
    return true;
}

void CPowerMoveButton::End()
{
    unscheduleUpdate();
    unscheduleAllSelectors();
    m_team = nullptr;
    CBaseCCBLayer::End();
}

void CPowerMoveButton::UpdatePowerGauge()
{
    ShowMeter(m_team != nullptr ? m_team->GetPowerMoveMeter() : 0);
}

void CPowerMoveButton::ShowMeter(int meter)
{
    if (meter == m_meter)
        return;
    m_meter = meter;
    if (m_particles != nullptr)
    {
        if (meter < kFullMeter && m_particles->isActive())
            m_particles->stopSystem();
        else if (meter >= kFullMeter && !m_particles->isActive())
            m_particles->resetSystem();
    }
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CPowerMoveButton::OnFillPowerGauge), kGaugeTime);
    if (m_gauge != nullptr)
    {
        m_gauge->stopAllActions();
        m_gauge->runAction(kengine::ProgressTo::create(kGaugeTime, GaugePercent(meter)));
    }
}

void CPowerMoveButton::OnFillPowerGauge(float)
{
    if (m_flechaGlow1 != nullptr)
        m_flechaGlow1->setVisible(m_meter >= kFullMeter / 2);
    if (m_balonGlow != nullptr)
        m_balonGlow->setVisible(m_meter >= kFullMeter / 2);
    if (m_flechaGlow2 != nullptr)
        m_flechaGlow2->setVisible(m_meter > kFullMeter - 1);
}

void CPowerMoveButton::update(float)
{
    UpdatePowerGauge();
    // A power move in use keeps the button on.
    SetUsable(m_team != nullptr &&
              (m_team->CanUsePowerMove() || m_team->GetPowerMoveState() == CMatchTeam::ePowerMoveInUse));
}

void CPowerMoveButton::SetUsable(bool usable)
{
    if (m_button == nullptr)
        return;
    const bool enabled = m_button->isEnabled();
    if (!usable && (enabled || m_enablePending))
    {
        m_button->setEnabled(false);
        m_button->setBGColor(kengine::Color3B(100, 100, 100));
        if (m_particles != nullptr)
            m_particles->setStartColor(kengine::Color4F(6.0f / 255, 30.0f / 255, 120.0f / 255, 1));
        if (GetCCBAnimationMgr() != nullptr)
            RunAnimation("Default Timeline");
        unschedule(static_cast<kengine::SEL_SCHEDULE>(&CPowerMoveButton::OnEnablePowerMove));
        m_enablePending = false;
    }
    else if (usable && !enabled && !m_enablePending)
    {
        scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CPowerMoveButton::OnEnablePowerMove), kGaugeTime);
        if (m_particles != nullptr)
            m_particles->setStartColor(kengine::Color4F(20.0f / 255, 75.0f / 255, 200.0f / 255, 1));
        m_enablePending = true;
    }
}

void CPowerMoveButton::OnEnablePowerMove(float)
{
    if (m_button != nullptr)
    {
        m_button->setEnabled(true);
        m_button->setBGColor(kengine::Color3B(255, 255, 255));
    }
    if (m_meter >= kFullMeter && GetCCBAnimationMgr() != nullptr)
        RunAnimation("anim");
    m_enablePending = false;
}

void CPowerMoveButton::OnPowerMove(kengine::Object*, unsigned int)
{
    if (m_team != nullptr)
        m_team->RequestPowerMove();
    if (m_particles != nullptr)
        m_particles->setStartColor(kengine::Color4F(1, 1, 1, 1));
}

void CPowerMoveButton::ccTouchEnded(kengine::Touch*, kengine::Event*)
{
    if (m_button != nullptr && m_button->isEnabled())
        OnPowerMove(this, 0);
}

// --- Step icon ---

CPowerMoveStepIcon::~CPowerMoveStepIcon()
{
    End();
}

bool CPowerMoveStepIcon::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    if (Is(name, "iconEvento"))
        return (m_iconEvento = node) != nullptr;
    if (Is(name, "nodeFail"))
        return (m_nodeFail = node) != nullptr;
    if (Is(name, "check"))
        return (m_check = node) != nullptr;
    if (Is(name, "glow"))
        return Bind(m_glow, node);
    if (Is(name, "interrogante"))
        return (m_interrogante = node) != nullptr;
    return false;
}

bool CPowerMoveStepIcon::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TIconInitInfo*>(&info);
    const CMatchEventDef* def = record != nullptr ? record->def : nullptr;
    if (auto* question = dynamic_cast<kengine::RGBAProtocol*>(m_interrogante))
        question->setColor(kengine::Color3B(255, 255, 255));
    if (m_iconEvento != nullptr)
    {
        m_iconEvento->removeAllChildrenWithCleanup(true);
        const kengine::Point centre(m_iconEvento->getContentSize().width / 2, m_iconEvento->getContentSize().height / 2);
        kengine::Sprite* shadow = matchicons::SpriteOrHolder(matchicons::kIconMask);
        shadow->setColor(matchicons::kBlack);
        shadow->setOpacity(50);
        m_tint = matchicons::SpriteOrHolder(matchicons::kIconMask);
        m_tint->setColor(matchicons::kBlue);
        m_icon = matchicons::SpriteOrHolder(def != nullptr ? def->GetIcon() : std::string());
        m_frame = matchicons::SpriteOrHolder(matchicons::kIconFrame);
        for (kengine::Sprite* sprite : {shadow, m_tint, m_icon, m_frame})
        {
            sprite->setAnchorPoint(kengine::Point(0.5f, 0.5f));
            sprite->setPosition(centre);
            m_iconEvento->addChild(sprite);
        }
    }
    for (kengine::Node* node : {m_nodeFail, m_check})
        if (node != nullptr)
            node->setVisible(false);
    setScale(1.15f);
    ShowState(eStateUnknown);
    return true;
}

void CPowerMoveStepIcon::End()
{
    if (m_iconEvento != nullptr)
        m_iconEvento->removeAllChildrenWithCleanup(true);
    m_tint = m_icon = m_frame = nullptr;
    CBaseCCBLayer::End();
}

void CPowerMoveStepIcon::ShowState(EState state)
{
    static const struct
    {
        const char* timeline;
        bool icon;
        bool tint;
        kengine::Color3B colour;
    } kStates[] = {
        {"interrogante", false, true, {29, 100, 200}}, {"evento", true, true, {32, 125, 252}},
        {"ok", true, true, {100, 160, 39}},            {"fail", true, true, {180, 40, 0}},
        {"evento", true, false, {0, 0, 0}},
    };
    m_state = state;
    const int index = state <= eStateUnknown ? 0 : state >= eStateFinalWon ? 4 : state + 1;
    const auto& row = kStates[index];
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation(row.timeline);
    if (m_icon != nullptr)
        m_icon->setVisible(row.icon);
    if (m_tint != nullptr)
    {
        m_tint->setVisible(row.tint);
        if (row.tint)
            m_tint->setColor(row.colour);
    }
    if (index == 4 && m_glow != nullptr)
        m_glow->setVisible(false);
}
