/*
 * Runs the delayed tooltips and the drag hint as small state machines. ShowForCard records the
 * card and starts a one-shot timer; the timer callback makes that card current and plays the
 * animation. The active flag covers both waiting and visible, the shown flag only visible, so
 * another ShowForCard cannot restart the timer until Hide or End has cleared them. The two tooltip
 * subclasses differ only in their layout and the label they bind.
 */
#include "view/screens/cards/CardFlowTooltips.h"

#include "system/Utils.h"

// ---------------------------------------------------------------- tooltips

CCardTooltip::~CCardTooltip()
{
    // Inside a destructor the call resolves to this class's End, so an override in a subclass
    // would not run here.
    End();
}

bool CCardTooltip::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_active = false;
    m_shown = false;
    m_currentCard = nullptr;
    m_pendingCard = nullptr;
    return true;
}

void CCardTooltip::End()
{
    // Cancels a show still waiting for its delay, so the timer cannot bring the tooltip up after
    // the state is cleared.
    unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardTooltip::OnShowTooltip));
    m_active = false;
    m_shown = false;
    m_currentCard = nullptr;
    m_pendingCard = nullptr;
    CBaseCCBLayer::End();
}

void CCardTooltip::ShowForCard(CCardFlowCard* card, const char* text, float delay)
{
    m_text = text != nullptr ? text : "";
    if (m_active)
        return;
    m_active = true;
    m_shown = false;
    m_pendingCard = card;
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardTooltip::OnShowTooltip), delay);
}

void CCardTooltip::OnShowTooltip(float)
{
    if (!m_active)
        return;
    SetText(m_textLabel, m_text);
    m_shown = true;
    // The current card stays null during the delay; until then only the pending card is set.
    m_currentCard = m_pendingCard;
    RunAnimation("show");
}

void CCardTooltip::Hide()
{
    if (m_active)
    {
        // A tooltip hidden during its delay never played "show", so there is nothing to animate
        // away; cancelling the timer is enough.
        if (m_shown)
            RunAnimation("hide");
        m_active = false;
        m_shown = false;
        unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardTooltip::OnShowTooltip));
    }
    m_currentCard = nullptr;
    m_pendingCard = nullptr;
}

const CBaseCCBLayer::TMemberTable* CLevelTooltip::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("textLbl", &CLevelTooltip::m_textLabel),
    };
    return &kMembers;
}

const CBaseCCBLayer::TMemberTable* CPerkTooltip::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("perk", &CPerkTooltip::m_textLabel),
    };
    return &kMembers;
}

// ---------------------------------------------------------------- pick-up hint

CCardSlideHint::~CCardSlideHint()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCardSlideHint::GetMemberTable() const
{
    // The hint has no layout nodes to bind, so its table is empty.
    static const TMemberTable kMembers = {};
    return &kMembers;
}

bool CCardSlideHint::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_active = false;
    m_shown = false;
    m_currentCard = nullptr;
    m_pendingCard = nullptr;
    return true;
}

void CCardSlideHint::End()
{
    unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardSlideHint::OnShowHint));
    m_active = false;
    m_shown = false;
    m_currentCard = nullptr;
    m_pendingCard = nullptr;
    CBaseCCBLayer::End();
}

void CCardSlideHint::ShowForCard(CCardFlowCard* card, float delay)
{
    if (m_active)
        return;
    m_pendingCard = card;
    m_shown = false;
    m_active = true;
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardSlideHint::OnShowHint), delay);
}

void CCardSlideHint::OnShowHint(float)
{
    if (!m_active)
        return;
    m_shown = true;
    m_currentCard = m_pendingCard;
    // The timeline brings the hand back from a fade of an earlier hide.
    RunAnimation("anim");
}

void CCardSlideHint::Hide()
{
    if (m_active)
    {
        if (m_shown)
        {
            // The timeline also drives the hand's opacity, so it is stopped first; left running,
            // it could overwrite the fade.
            StopAnimation();
            Utils::ApplyNodeOpacity(this, 0, kFadeTime);
        }
        m_active = false;
        m_shown = false;
        unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardSlideHint::OnShowHint));
    }
    m_currentCard = nullptr;
    m_pendingCard = nullptr;
}
