/*
 * Draws three values as pairs of vertical bars, a back and a front one, on one maximum, with their
 * sum as a number, and keeps a sparkle layer fitted to a node. PreInitialize swaps the layout's
 * sprites for progress timers, so it must run after the sprites are bound and before Init sets the
 * first percentages. SetBars moves the bars with actions, while update counts the shown total
 * separately. The Bonus methods change what the bars show, not the stored values. The spark is
 * fetched when SetBars asks for one and none is held, and handed back in End.
 */
#include "view/gui/BarGraph.h"

#include "view/gui/GameViewDirector.h"
#include "view/gui/Labels.h"

#include "content/CardDefs.h"
#include "logic/Team.h"
#include "system/Utils.h"

#include "kengine/ProgressTimer.h"
#include "kengine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace
{
// The layout's bar sprites, in the order of CBarGraph::EBar.
const char* const kBarSprites[CBarGraph::eBarCount] = {"defenseBck", "controlBck", "atackBck",
                                                        "defense",    "control",    "atack"};
constexpr int kProgressTag = 0xBA5;
const kengine::Color3B kDefenceBonus(192, 255, 145);
const kengine::Color3B kControlBonus(255, 192, 74);
const kengine::Color3B kAttackBonus(255, 137, 105);
const kengine::Color3B kPenalty(100, 100, 100);
const kengine::Color3B kNerf(255, 0, 0);

void Tint(kengine::ProgressTimer* bar, const kengine::Color3B& colour)
{
    if (bar == nullptr)
        return;
    bar->setColor(colour);
    if (bar->getSprite() != nullptr)
        bar->getSprite()->setColor(colour);
}

void SetPercent(kengine::ProgressTimer* bar, float percentage)
{
    if (bar != nullptr)
        bar->setPercentage(percentage);
}

void StopBar(kengine::ProgressTimer* bar)
{
    if (bar != nullptr)
        bar->stopAllActions();
}
} // namespace

// ---------------------------------------------------------------- spark

CPowerupSpark::~CPowerupSpark()
{
    End();
}

bool CPowerupSpark::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TPSInfo*>(&info);
    kengine::Node* target = record != nullptr ? record->target : nullptr;
    if (target == nullptr)
        return IsInitialised();
    // The position is in the target's coordinates, so the layer sits in the middle only once the
    // next step has made it the target's child.
    Cover(target->getContentSize());
    Utils::moveNode(this, target, getZOrder(), true);
    return IsInitialised();
}

void CPowerupSpark::Cover(const kengine::Size& size)
{
    m_coveredSize = size;
    setPosition(kengine::Point(size.width * 0.5f, size.height * 0.5f));
    // The layout's own size is the one scale 1 covers.
    const kengine::Size& own = getContentSize();
    // A side of no length keeps its scale, which avoids a division by zero. A layout of 100 by 50
    // covering 200 by 25 gets scales 2 and 0.5 and the position (100, 12.5).
    if (own.width > 0.0f)
        setScaleX(size.width / own.width);
    if (own.height > 0.0f)
        setScaleY(size.height / own.height);
}

void CPowerupSpark::onEnter()
{
    CBaseCCBLayer::onEnter();
    stopAllActions();
    RunAnimation("Default Timeline");
    scheduleUpdate();
}

void CPowerupSpark::onExit()
{
    unscheduleUpdate();
    CBaseCCBLayer::onExit();
}

void CPowerupSpark::update(float)
{
    if (getParent() != nullptr && getParent()->getContentSize() != m_coveredSize)
        Cover(getParent()->getContentSize());
}

// ---------------------------------------------------------------- graph

CBarGraph::~CBarGraph()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CBarGraph::GetMemberTable() const
{
    // Built on the first call and shared by all graphs; it holds member pointers, not nodes, so it
    // does not depend on one instance.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("maxValue", &CBarGraph::m_maxValue),
            Member("maxValueLeft", &CBarGraph::m_maxValueLeft),
            Member("defense_lbl", &CBarGraph::m_defenseLbl),
            Member("control_lbl", &CBarGraph::m_controlLbl),
            Member("attackFW_lbl", &CBarGraph::m_attackLbl),
            Member("qualityLeftFx", &CBarGraph::m_qualityLeftFx),
            Member("qualityRightFx", &CBarGraph::m_qualityRightFx),
        };
        // The index ties a layout name to a slot, so kBarSprites and EBar must keep the same
        // order: "control" at index 4 fills m_sprites[eControl].
        for (std::size_t i = 0; i < eBarCount; ++i)
            members.push_back(Member(kBarSprites[i], &CBarGraph::m_sprites, i));
        return members;
    }();
    return &kMembers;
}

void CBarGraph::PreInitialize(const char* className)
{
    CBaseCCBLayer::PreInitialize(className);
    for (int i = 0; i < eBarCount; ++i)
    {
        kengine::Sprite* sprite = m_sprites[i];
        // A slot that already has its bar is left alone, so a second call adds no second timer.
        if (sprite == nullptr || m_bars[i] != nullptr)
            continue;
        // A vertical bar growing upwards, where the sprite was.
        kengine::ProgressTimer* bar = kengine::ProgressTimer::create(sprite);
        bar->setType(kengine::kProgressTimerTypeBar);
        bar->setMidpoint(kengine::Point(0, 0));
        bar->setBarChangeRate(kengine::Point(0, 1));
        bar->setAnchorPoint(kengine::Point(0, 0));
        bar->setPosition(sprite->getPosition());
        addChild(bar, sprite->getZOrder());
        // Removed only after its position and z order were read. m_sprites still points at the
        // sprite and Init uses it later, so the timer must keep it alive.
        sprite->removeFromParentAndCleanup(true);
        m_bars[i] = bar;
    }
}

kengine::ProgressTimer* CBarGraph::GetBar(int bar) const
{
    return bar >= 0 && bar < eBarCount ? m_bars[bar] : nullptr;
}

float CBarGraph::Percentage(int value) const
{
    // The maximum is held at 1 or more to avoid a division by zero. With a maximum of 120, a value
    // of 30 gives 25 and a value of 120 gives 100, cut to 99.9.
    const float maximum = static_cast<float>(std::max(m_maximum, 1));
    return std::min(static_cast<float>(value) * 100.0f / maximum, kMaxPercentage);
}

bool CBarGraph::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const BGInitInfo*>(&info);
    const BGInitInfo defaults;
    const BGInitInfo& graph = record != nullptr ? *record : defaults;
    for (int i = eDefenceBack; i <= eAttackBack; ++i)
        if (m_sprites[i] != nullptr)
            m_sprites[i]->setVisible(false);
    if (m_defenseLbl != nullptr)
        m_defenseLbl->setString(CCardDef::GetPositionLbl(CCardDef::eTypeDefender));
    if (m_controlLbl != nullptr)
        m_controlLbl->setString(CCardDef::GetPositionLbl(CCardDef::eTypeMidfielder));
    if (m_attackLbl != nullptr)
        m_attackLbl->setString(CCardDef::GetPositionLbl(CCardDef::eTypeForward));
    m_maximum = graph.maximum;
    m_defence = graph.defence;
    m_control = graph.control;
    m_attack = graph.attack;
    m_total = m_defence + m_control + m_attack;
    m_shownTotal = static_cast<float>(m_total);
    m_countSpeed = 0.0f;
    const int values[3] = {m_defence, m_control, m_attack};
    for (int i = 0; i < 3; ++i)
    {
        // Adding i to eDefenceBack and eDefence works because the enum lists defence, control and
        // attack in the same order in both groups.
        SetPercent(m_bars[eDefenceBack + i], Percentage(values[i]));
        SetPercent(m_bars[eDefence + i], Percentage(values[i]));
    }
    if (graph.showTotal)
    {
        m_side = graph.side;
        const std::string total = Utils::ToString(m_total);
        const bool left = m_side == 1;
        CCustomBMFontLabel* shown = left ? m_maxValueLeft : m_maxValue;
        CCustomBMFontLabel* hidden = left ? m_maxValue : m_maxValueLeft;
        kengine::Node* hiddenFx = left ? m_qualityRightFx : m_qualityLeftFx;
        if (shown != nullptr)
            shown->setString(total);
        if (hidden != nullptr)
            hidden->setVisible(false);
        if (hiddenFx != nullptr)
            hiddenFx->setVisible(false);
    }
    return IsInitialised();
}

void CBarGraph::End()
{
    // The spark is given up whether or not the layer was initialised. The member is cleared first,
    // then ReleaseCCBLayer returns the layer and release drops the reference SetBars took.
    if (m_spark != nullptr)
    {
        CPowerupSpark* spark = m_spark;
        m_spark = nullptr;
        spark->ReleaseCCBLayer();
        spark->release();
    }
    CBaseCCBLayer::End();
}

void CBarGraph::onEnter()
{
    CBaseCCBLayer::onEnter();
    scheduleUpdate();
}

void CBarGraph::onExit()
{
    unscheduleUpdate();
    CBaseCCBLayer::onExit();
}

void CBarGraph::RunProgress(kengine::ProgressTimer* bar, float duration, float percentage)
{
    if (bar == nullptr)
        return;
    kengine::Action* action = kengine::ProgressTo::create(duration, percentage);
    action->setTag(kProgressTag);
    bar->runAction(action);
}

void CBarGraph::ShowTotals()
{
    const std::string total = Utils::ToString(static_cast<int>(m_shownTotal));
    if (m_maxValue != nullptr)
        m_maxValue->setString(total);
    if (m_maxValueLeft != nullptr)
        m_maxValueLeft->setString(total);
}

int CBarGraph::SetBars(int defence, int control, int attack, bool animate, bool sparkle)
{
    m_defence = defence;
    m_control = control;
    m_attack = attack;
    m_total = defence + control + attack;
    // Raised before any percentage is worked out, so all three share one scale: values 120, 80 and
    // 60 on an old maximum of 100 are drawn against 120, as 99.9, 66.7 and 50.
    m_maximum = std::max(m_maximum, std::max(defence, std::max(control, attack)));
    // Stops earlier progress and preview actions, which would otherwise go on writing percentages
    // over the new ones.
    for (kengine::ProgressTimer* bar : m_bars)
        StopBar(bar);
    if (sparkle && m_spark == nullptr)
    {
        kengine::Node* target = m_side == 1 ? m_qualityLeftFx : m_qualityRightFx;
        CGameViewDirector* director = CGameViewDirector::GetInstance();
        // A pooled layer is taken first and the layout is loaded only when there is none. The
        // retain below keeps the spark for this graph until End.
        CBaseCCBLayer* layer = director != nullptr ? director->_PullCCBLayerByClass(CPowerupSpark::kCCBClassName)
                                                   : nullptr;
        if (layer == nullptr && director != nullptr)
            layer = director->_LoadCCBByClass(CPowerupSpark::kCCBClassName, target);
        m_spark = dynamic_cast<CPowerupSpark*>(layer);
        if (m_spark != nullptr)
        {
            m_spark->retain();
            m_spark->Init(CPowerupSpark::TPSInfo(target));
        }
    }
    const int values[3] = {defence, control, attack};
    for (int i = 0; i < 3; ++i)
    {
        const float percentage = Percentage(values[i]);
        if (animate)
        {
            RunProgress(m_bars[eDefenceBack + i], kBarTime, percentage);
            RunProgress(m_bars[eDefence + i], kBarTime, percentage);
        }
        else
        {
            SetPercent(m_bars[eDefenceBack + i], percentage);
            SetPercent(m_bars[eDefence + i], percentage);
        }
    }
    // The speed is per second and covers the gap in half a second: from 200 to 260 it is 120.
    // Without animation the old speed may stay, as a gap of zero leaves update nothing to do.
    if (animate)
        m_countSpeed = (static_cast<float>(m_total) - m_shownTotal) * 2.0f;
    else
        m_shownTotal = static_cast<float>(m_total);
    ShowTotals();
    return m_maximum;
}

int CBarGraph::GetMaxValue(const CTeam* team)
{
    if (team == nullptr)
        return 0;
    return std::max(team->GetQuality(CTeam::eLineDefence),
                    std::max(team->GetQuality(CTeam::eLineControl), team->GetQuality(CTeam::eLineAttack)));
}

int CBarGraph::SetBars(const CTeam* team, bool animate)
{
    if (team == nullptr)
        return m_maximum;
    m_maximum = std::max(m_maximum, GetMaxValue(team));
    return SetBars(team->GetQuality(CTeam::eLineDefence), team->GetQuality(CTeam::eLineControl),
                   team->GetQuality(CTeam::eLineAttack), animate, team->HasPowerups());
}

void CBarGraph::SetMaxValue(int maximum, bool animate)
{
    m_maximum = std::max(1, maximum);
    // Unlike SetBars alone this can lower the maximum, but not below the largest stored value:
    // asked for 50 with a defence of 80, it ends at 80.
    SetBars(m_defence, m_control, m_attack, animate, false);
}

void CBarGraph::update(float dt)
{
    const float left = std::fabs(static_cast<float>(m_total) - m_shownTotal);
    // Limits the step to the gap left in either direction, so the count lands on the total: at 255
    // of 260 with speed 120 and dt 0.1, the step is 5 and not 12.
    const float step = std::clamp(dt * m_countSpeed, -left, left);
    if (step == 0.0f)
        return;
    m_shownTotal += step;
    ShowTotals();
}

void CBarGraph::OnNerf(kengine::ProgressTimer* bar)
{
    if (bar == nullptr)
        return;
    if (bar->getSprite() != nullptr)
        bar->getSprite()->setColor(kNerf);
    bar->setPercentage(bar->getPercentage() + 0.001f);
}

void CBarGraph::Bonus(int value, int amount, bool animate, EBar front, EBar back, const kengine::Color3B& colour)
{
    kengine::ProgressTimer* frontBar = m_bars[front];
    kengine::ProgressTimer* backBar = m_bars[back];
    const float x = Percentage(value);
    const float share = static_cast<float>(std::abs(amount)) * 100.0f / static_cast<float>(std::max(m_maximum, 1));
    // With a maximum of 100 and a value of 50, an amount of 10 sends the front bar to 50 and the
    // back bar to 60. An amount of 0 comes here too and takes both to the plain value.
    if (amount >= 0)
    {
        StopBar(frontBar);
        StopBar(backBar);
        RunProgress(frontBar, kBonusTime, x);
        Tint(backBar, colour);
        if (animate)
            RunProgress(backBar, kBonusTime, x + share);
        else
            SetPercent(backBar, x + share);
        return;
    }
    // For an amount of -10 in the same case the back bar is set to 50 in grey and the front bar
    // shrinks to 40, so the lost part is the strip from 40 to 50.
    Tint(backBar, kPenalty);
    SetPercent(backBar, 0.0f);
    StopBar(frontBar);
    StopBar(backBar);
    SetPercent(backBar, x);
    if (animate)
        RunProgress(frontBar, kBonusTime, x - share);
    else
        SetPercent(frontBar, x - share);
}

void CBarGraph::BonusDef(int amount, bool animate)
{
    Bonus(m_defence, amount, animate, eDefence, eDefenceBack, kDefenceBonus);
}

void CBarGraph::BonusCtrl(int amount, bool animate)
{
    Bonus(m_control, amount, animate, eControl, eControlBack, kControlBonus);
}

void CBarGraph::BonusAtk(int amount, bool animate)
{
    Bonus(m_attack, amount, animate, eAttack, eAttackBack, kAttackBonus);
}
