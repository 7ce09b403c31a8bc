/*
 * Two styles of updating meet here. The gauge button polls: its per-frame update reads the team's
 * meter and state, and ShowMeter and SetUsable act when something changed, leaving the glows and
 * the enabling to callbacks delayed by kGaugeTime. The step row is driven by events: Init
 * subscribes to the power move, and the handlers turn its current step index into an entry of
 * m_icons and pass that icon a state to show. m_icons is kept in step order, whatever layout slot
 * an icon sits in, and is rebuilt when the move finishes. Team and power move are borrowed
 * pointers that End clears.
 */
#include "view/screens/match/PowerMoveWidgets.h"

#include "system/core/VexaLogger.h"
#include "content/MatchEventDefs.h"
#include "logic/match/MatchPowerMove.h"
#include "logic/match/MatchTeam.h"
#include "view/gui/CustomButton.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/match/MatchIcons.h"

#include "kengine/ParticleSystem.h"
#include "kengine/ProgressTimer.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"

using layoutmembers::BindSub;
using layoutmembers::Is;

// --- Gauge button ---

float CPowerMoveButton::GaugePercent(int meter)
{
    // The casts keep the division fractional; with integers any meter below 120 would give 0.
    // Meter 0 gives 12, 60 gives 12 + 0.5 * 76 = 50 and 120 gives 88. Nothing is clamped, so a
    // meter above 120 goes past 88.
    return 12.0f + static_cast<float>(meter) / static_cast<float>(kFullMeter) * 76.0f;
}

kengine::ProgressTimer* CPowerMoveButton::CreateRadialProgressTimer(kengine::Sprite* sprite, kengine::Node* parent)
{
    kengine::ProgressTimer* timer = kengine::ProgressTimer::create(sprite);
    timer->setType(kengine::kProgressTimerTypeRadial);
    timer->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    // The sweep turns about a point a tenth of the height off the middle, while the anchor stays
    // central so that the copied position lands on the timer's middle.
    timer->setMidpoint(kengine::Point(0.5f, 0.6f));
    timer->setPosition(sprite->getPosition());
    timer->setPercentage(0.0f);
    parent->addChild(timer, sprite->getZOrder());
    parent->sortAllChildren();
    // Removal comes last because the position and z order above are still read from the sprite.
    // After this the timer stands in its place, and the caller should drop its own pointer.
    sprite->removeFromParentAndCleanup(true);
    return timer;
}

CPowerMoveButton::~CPowerMoveButton()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CPowerMoveButton::GetMemberTable() const
{
    // Built on the first call and shared by all buttons, which works because the entries hold
    // pointers to members and not addresses inside one object.
    static const TMemberTable kMembers = {
        Member("barraRelleno", &CPowerMoveButton::m_barraRelleno),
        Member("balonGlow", &CPowerMoveButton::m_balonGlow),
        Member("flechaGlow1", &CPowerMoveButton::m_flechaGlow1),
        Member("flechaGlow2", &CPowerMoveButton::m_flechaGlow2),
        Member("balonBtn", &CPowerMoveButton::m_button, eSub),
        Member("balonParticles", &CPowerMoveButton::m_particles),
    };
    return &kMembers;
}

kengine::Sprite* CPowerMoveButton::GetGlow(int index) const
{
    return index == 0 ? m_balonGlow : index == 1 ? m_flechaGlow1 : index == 2 ? m_flechaGlow2 : nullptr;
}

void CPowerMoveButton::PreInitialize(const char* className)
{
    CBaseCCBLayer::PreInitialize(className);
    // Without the fill sprite there is nothing to convert, and an existing gauge means the
    // conversion is done, so a repeated call does not add a second timer.
    if (m_barraRelleno == nullptr || m_gauge != nullptr)
        return;
    // Flipping both axes equals a half turn of the picture. The timer's 180 degree rotation below
    // cancels it, so the art stays upright while the sweep starts from the opposite side.
    m_barraRelleno->setFlipX(true);
    m_barraRelleno->setFlipY(true);
    kengine::Node* parent = m_barraRelleno->getParent() != nullptr ? m_barraRelleno->getParent() : this;
    m_gauge = CreateRadialProgressTimer(m_barraRelleno, parent);
    m_gauge->setRotation(180.0f);
    // The sprite has left the tree, so its pointer is dropped; from here on the gauge is reached
    // through m_gauge.
    m_barraRelleno = nullptr;
}

bool CPowerMoveButton::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TButtonInitInfo*>(&info);
    // Init info of another type leaves the team null. The button then still works as a widget,
    // showing meter 0 and staying unusable.
    m_team = record != nullptr ? record->team : nullptr;
    if (m_button != nullptr)
        m_button->Init(CCustomButton::TCustomButtonInitInfo(
            this, "", static_cast<kengine::SEL_ControlHandler>(&CPowerMoveButton::OnPowerMove)));
    if (m_particles != nullptr)
    {
        m_particles->setPositionType(kengine::ParticleSystem::PositionType::Grouped);
        m_particles->setEndRadiusVar(0.0f);
        // The particles start stopped; ShowMeter starts them again if the meter is already full.
        m_particles->stopSystem();
    }
    m_enablePending = false;
    // -1 differs from a meter of 0 or more, so the update below passes ShowMeter's equality check
    // and sets gauge, glows and particles even if the same value was shown before.
    m_meter = -1;
    UpdatePowerGauge();
    scheduleUpdate();
    return true;
}

void CPowerMoveButton::End()
{
    // The frame update and the delayed callbacks are cancelled before the team pointer goes, so a
    // pending enable cannot fire on an ended button.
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
    // update comes through here every frame. Without this check the gauge run would be restarted
    // each time and the delayed glow update requested again.
    if (meter == m_meter)
        return;
    m_meter = meter;
    if (m_particles != nullptr)
    {
        // The particle system is touched when its activity has to change: going from 119 to 120
        // starts it once, 120 to 121 leaves it running, and falling below 120 stops it.
        if (meter < kFullMeter && m_particles->isActive())
            m_particles->stopSystem();
        else if (meter >= kFullMeter && !m_particles->isActive())
            m_particles->resetSystem();
    }
    // The glows wait as long as the gauge takes to move, so they switch when it arrives. The
    // callback reads m_meter when it fires and therefore shows the latest value.
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CPowerMoveButton::OnFillPowerGauge), kGaugeTime);
    if (m_gauge != nullptr)
    {
        // An earlier run is stopped first, or two actions would write the percentage at once.
        m_gauge->stopAllActions();
        m_gauge->runAction(kengine::ProgressTo::create(kGaugeTime, GaugePercent(meter)));
    }
}

void CPowerMoveButton::OnFillPowerGauge(float)
{
    // With a full meter of 120, a meter of 59 lights nothing, 60 lights the ball and the first
    // arrow, and 120 adds the second arrow. For whole numbers, "above 119" is the same as "at
    // least 120".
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
    // The pending flag counts as being on: while the delayed enable waits, the button still reads
    // as disabled, and without the flag a withdrawal in that time would go unnoticed and the
    // button would light up anyway.
    if (!usable && (enabled || m_enablePending))
    {
        m_button->setEnabled(false);
        m_button->setBGColor(kengine::Color3B(100, 100, 100));
        if (m_particles != nullptr)
            m_particles->setStartColor(kengine::Color4F(6.0f / 255, 30.0f / 255, 120.0f / 255, 1));
        if (GetCCBAnimationMgr() != nullptr)
            RunAnimation("Default Timeline");
        // Cancels an enable that may still be waiting; the flag is cleared with it so that the
        // next usable frame can schedule a new one.
        unschedule(static_cast<kengine::SEL_SCHEDULE>(&CPowerMoveButton::OnEnablePowerMove));
        m_enablePending = false;
    }
    else if (usable && !enabled && !m_enablePending)
    {
        // Enabling is held back by the gauge's running time, while the particles brighten at once.
        // The pending flag stops the following frames from scheduling it again.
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
    // A move in use also makes the button usable, whatever the meter reads, so the full-meter
    // animation needs its own check.
    if (m_meter >= kFullMeter && GetCCBAnimationMgr() != nullptr)
        RunAnimation("anim");
    // Cleared once the button is enabled; SetUsable(true) then finds nothing to do.
    m_enablePending = false;
}

void CPowerMoveButton::OnPowerMove(kengine::Object*, unsigned int)
{
    // This merely asks the team for the move. Button and gauge are left alone here and follow the
    // team's state on later updates. The white particles stay until SetUsable next changes their
    // colour.
    if (m_team != nullptr)
    {
        VexaLogger("INFO", "CPowerMoveButton: power move requested");
        m_team->RequestPowerMove();
    }
    if (m_particles != nullptr)
        m_particles->setStartColor(kengine::Color4F(1, 1, 1, 1));
}

void CPowerMoveButton::ccTouchEnded(kengine::Touch*, kengine::Event*)
{
    // A touch ending on the layer counts as a press of the button, under the same condition that
    // the button is enabled.
    if (m_button != nullptr && m_button->isEnabled())
        OnPowerMove(this, 0);
}

// --- Step icon ---

CPowerMoveStepIcon::~CPowerMoveStepIcon()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CPowerMoveStepIcon::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("iconEvento", &CPowerMoveStepIcon::m_iconEvento),
        Member("nodeFail", &CPowerMoveStepIcon::m_nodeFail),
        Member("check", &CPowerMoveStepIcon::m_check),
        Member("glow", &CPowerMoveStepIcon::m_glow),
        Member("interrogante", &CPowerMoveStepIcon::m_interrogante),
    };
    return &kMembers;
}

bool CPowerMoveStepIcon::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TIconInitInfo*>(&info);
    const CMatchEventDef* def = record != nullptr ? record->def : nullptr;
    // The cast gives null both for an unbound node and for one that cannot be coloured, so one
    // test covers both.
    if (auto* question = dynamic_cast<kengine::RGBAProtocol*>(m_interrogante))
        question->setColor(kengine::Color3B(255, 255, 255));
    if (m_iconEvento != nullptr)
    {
        // The row initialises its icons again when a move finishes, so sprites from the previous
        // Init are removed or they would pile up.
        m_iconEvento->removeAllChildrenWithCleanup(true);
        const kengine::Point centre(m_iconEvento->getContentSize().width / 2, m_iconEvento->getContentSize().height / 2);
        kengine::Sprite* shadow = matchicons::SpriteOrHolder(matchicons::kIconMask);
        shadow->setColor(matchicons::kBlack);
        shadow->setOpacity(50);
        m_tint = matchicons::SpriteOrHolder(matchicons::kIconMask);
        m_tint->setColor(matchicons::kBlue);
        m_icon = matchicons::SpriteOrHolder(def != nullptr ? def->GetIcon() : std::string());
        m_frame = matchicons::SpriteOrHolder(matchicons::kIconFrame);
        // Added from back to front: shadow, tint, event icon, then the frame on top.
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
    // Comes last because it sets the visibility of the icon and tint sprites created above.
    ShowState(eStateUnknown);
    return true;
}

void CPowerMoveStepIcon::End()
{
    if (m_iconEvento != nullptr)
        m_iconEvento->removeAllChildrenWithCleanup(true);
    // These sprites were children of the node just emptied. With null pointers a later ShowState
    // skips them.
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
    // Unknown (-1) takes row 0, and states 0, 1 and 2 take rows 1, 2 and 3. Both final states
    // share row 4, though m_state still tells them apart for GetState.
    const int index = state <= eStateUnknown ? 0 : state >= eStateFinalWon ? 4 : state + 1;
    const auto& row = kStates[index];
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation(row.timeline);
    if (m_icon != nullptr)
        m_icon->setVisible(row.icon);
    if (m_tint != nullptr)
    {
        m_tint->setVisible(row.tint);
        // The last row's black is filler: its tint is hidden, so the colour is not applied.
        if (row.tint)
            m_tint->setColor(row.colour);
    }
    if (index == 4 && m_glow != nullptr)
        m_glow->setVisible(false);
}

// --- Steps row ---

namespace
{
// The order must match ELine, because the member table binds each name to the array index that the
// enum is used for.
const char* const kLineNames[4] = {"blueLineA", "blueLineB", "greenLineA", "greenLineB"};
const char* const kIconNames[CPowerMoveSteps::kMaxSteps] = {"iconEventoSJ1CCB", "iconEventoSJ2CCB",
                                                            "iconEventoSJ3CCB"};
// Indexed by the number of steps minus one, so a row of two steps plays "superJugada2Evento".
const char* const kStepTimelines[CPowerMoveSteps::kMaxSteps] = {"superJugada1Evento", "superJugada2Evento",
                                                                "superJugada3Evento"};

} // namespace

CPowerMoveSteps::~CPowerMoveSteps()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CPowerMoveSteps::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members;
        for (std::size_t i = 0; i < 4; ++i)
            members.push_back(Member(kLineNames[i], &CPowerMoveSteps::m_lines, i));
        for (std::size_t i = 0; i < kMaxSteps; ++i)
            members.push_back(Member(kIconNames[i], &CPowerMoveSteps::m_layoutIcons, i, eSub));
        return members;
    }();
    return &kMembers;
}

CPowerMoveStepIcon* CPowerMoveSteps::GetLayoutIcon(int index) const
{
    return index >= 0 && index < kMaxSteps ? m_layoutIcons[index] : nullptr;
}

kengine::Node* CPowerMoveSteps::GetLine(ELine line) const
{
    return line >= eBlueA && line <= eGreenB ? m_lines[line] : nullptr;
}

bool CPowerMoveSteps::_IsLocal() const
{
    const CMatchTeam* team = m_powerMove != nullptr ? m_powerMove->GetTeam() : nullptr;
    // A row without a power move or team counts as local, which gives it white lines and
    // left-to-right order.
    return team == nullptr || team->IsLocal();
}

void CPowerMoveSteps::_SetupIcons(int steps)
{
    m_icons.clear();
    if (m_powerMove == nullptr || steps < 1 || steps > kMaxSteps)
        return;
    // The rival's row is read from the right.
    const bool local = _IsLocal();
    const int total = m_powerMove->GetNumSteps();
    for (int i = 0; i < steps; ++i)
    {
        // Mirroring uses the move's total, not the number of icons asked for. For a rival move of
        // 3 steps, steps 0, 1 and 2 take slots 2, 1 and 0.
        const int slot = local ? i : (total == 1 ? 0 : total - 1 - i);
        // An unbound slot is stored as null rather than skipped, so an index into m_icons stays
        // equal to the step number.
        m_icons.push_back(m_layoutIcons[slot]);
    }
    const auto& defs = m_powerMove->GetSteps();
    // Init puts the icon back to its unknown look, so callers that want another state must set it
    // after this.
    for (int i = 0; i < steps; ++i)
        if (m_icons[static_cast<std::size_t>(i)] != nullptr)
            m_icons[static_cast<std::size_t>(i)]->Init(
                CPowerMoveStepIcon::TIconInitInfo(defs[static_cast<std::size_t>(i)].eventDef));
}

bool CPowerMoveSteps::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TStepsInitInfo*>(&info);
    m_powerMove = record != nullptr ? record->powerMove : nullptr;
    m_icons.clear();
    // Needs m_powerMove from above: the side decides whether the result lines are white or, for
    // the rival, red.
    const kengine::Color3B green = _IsLocal() ? kengine::Color3B(255, 255, 255) : kengine::Color3B(255, 0, 0);
    for (int line : {eGreenA, eGreenB})
        if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(m_lines[line]))
            rgba->setColor(green);
    const int steps = m_powerMove != nullptr ? m_powerMove->GetNumSteps() : 0;
    // The range check protects the timeline lookup. Outside it the row gets no icons, and the
    // handlers for selected and resolved steps skip icons through their size checks.
    if (steps >= 1 && steps <= kMaxSteps)
    {
        _SetupIcons(steps);
        if (GetCCBAnimationMgr() != nullptr)
            RunAnimation(kStepTimelines[steps - 1]);
        // One step needs no connecting line, two need A and three need A and B. The green lines
        // wait for a won step.
        Show(m_lines[eBlueA], steps > 1);
        Show(m_lines[eBlueB], steps == 3);
        Show(m_lines[eGreenA], false);
        Show(m_lines[eGreenB], false);
    }
    if (m_powerMove != nullptr)
    {
        CMatchPowerMove::TEvents& events = m_powerMove->GetEvents();
        Listen(events.eOnStepBegin, this, &CPowerMoveSteps::OnStepBegin, kPowerMoveLinks);
        Listen(events.eOnCandidateSelected, this, &CPowerMoveSteps::OnStepSelected, kPowerMoveLinks);
        Listen(events.eOnStepResolved, this, &CPowerMoveSteps::OnStepResolved, kPowerMoveLinks);
        Listen(events.eOnPowerMoveFinished, this, &CPowerMoveSteps::OnPowerMoveDone, kPowerMoveLinks);
    }
    setTouchEnabled(false);
    return true;
}

void CPowerMoveSteps::End()
{
    // Links go first, so that no power move event reaches the icons while they are being ended.
    ReleaseOwned();
    for (CPowerMoveStepIcon* icon : m_icons)
        if (icon != nullptr)
            icon->End();
    m_icons.clear();
    m_powerMove = nullptr;
    CBaseCCBLayer::End();
}

void CPowerMoveSteps::OnStepSelected(CMatchPowerMove* powerMove)
{
    const int step = powerMove != nullptr ? powerMove->GetCurrentStepIndex() : -1;
    if (step >= 0 && step < static_cast<int>(m_icons.size()) && m_icons[static_cast<std::size_t>(step)] != nullptr)
        m_icons[static_cast<std::size_t>(step)]->ShowState(CPowerMoveStepIcon::eStateInPlay);
}

void CPowerMoveSteps::OnStepResolved(CMatchPowerMove* powerMove)
{
    const CMatchPowerMove::TComboStep* current = powerMove != nullptr ? powerMove->GetCurrentStep() : nullptr;
    if (current == nullptr)
        return;
    const int step = powerMove->GetCurrentStepIndex();
    const bool won = current->won;
    const bool local = _IsLocal();
    if (step < static_cast<int>(m_icons.size()) && m_icons[static_cast<std::size_t>(step)] != nullptr)
    {
        CPowerMoveStepIcon::EState state;
        if (local)
            state = won ? CPowerMoveStepIcon::eStateWon : CPowerMoveStepIcon::eStateFinalLost;
        else
            state = won ? CPowerMoveStepIcon::eStateRivalWon : CPowerMoveStepIcon::eStateFinalWon;
        m_icons[static_cast<std::size_t>(step)]->ShowState(state);
    }
    // The line after the step: A after the first, B after the second (mirrored for the rival).
    if (step != 0 && step != 1)
        return;
    // For a rival's three-step move, step 0 sits in slot 2, so its line is B and the line of step
    // 1 is A. A third step has no line after it.
    const bool lineA = local ? step == 0 : step == 1;
    // The two lines swap: a won step replaces blue with green, a lost one keeps blue.
    Show(m_lines[lineA ? eBlueA : eBlueB], !won);
    Show(m_lines[lineA ? eGreenA : eGreenB], won);
}

void CPowerMoveSteps::OnPowerMoveDone(CMatchPowerMove* powerMove)
{
    if (powerMove == nullptr)
        return;
    const int last = powerMove->GetCurrentStepIndex();
    // The index picks a timeline and an entry of the steps, so both limits are checked, along with
    // a move that has no current step.
    if (last < 0 || last >= kMaxSteps || last >= powerMove->GetNumSteps())
        return;
    // Rebuilds the row for the steps actually reached: a three-step move that ended on its second
    // step has last = 1 and gets two icons and the two-step timeline.
    _SetupIcons(last + 1);
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation(kStepTimelines[last]);
    const bool local = _IsLocal();
    const auto& steps = powerMove->GetSteps();
    for (int i = 0; i <= last; ++i)
    {
        CPowerMoveStepIcon* icon = m_icons[static_cast<std::size_t>(i)];
        if (icon == nullptr)
            continue;
        const bool won = steps[static_cast<std::size_t>(i)].won;
        // Judged from the local team's side: a step the rival failed is marked as won, and one it
        // succeeded in as lost.
        const bool mark3 = local ? won : !won;
        icon->ShowState(mark3 ? CPowerMoveStepIcon::eStateFinalWon : CPowerMoveStepIcon::eStateFinalLost);
    }
    for (kengine::Node* line : m_lines)
        Show(line, false);
}
