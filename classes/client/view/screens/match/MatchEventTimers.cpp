/*
 * Runs the countdown clocks of the match and arranges up to three of them beside a small field. A
 * timer swaps the clock sprite of its layout for a radial progress, builds its icon in Init and
 * starts counting in StartTimer. From then on update lowers the remaining time, changes sound and
 * progress for the last quarter and calls m_timeOut at zero. StopTimer ends the count early
 * without that call. The row of timers picks a layout by mode and hands its timers to the caller
 * in order, without starting them.
 */
#include "view/screens/match/MatchEventTimers.h"

#include "content/MatchEventDefs.h"
#include "system/SoundMgr.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/match/MatchIcons.h"

#include "kengine/ProgressTimer.h"
#include "kengine/Sprite.h"

#include <algorithm>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
// Only the resting value of m_sound; whether something is playing is told by m_soundOn.
constexpr unsigned int kNoSound = 0;
constexpr kengine::Color3B kWon{100, 160, 39};
constexpr kengine::Color3B kLost{180, 40, 0};

CSoundMgr* Sound()
{
    return CSoundMgr::GetInstance();
}
} // namespace

// --- One timer ---

CMatchEventTimer::CMatchEventTimer() = default;

CMatchEventTimer::~CMatchEventTimer()
{
    // End must come before the release, because it stops the first-phase action on m_progress.
    End();
    if (m_progress != nullptr)
        m_progress->release();
    m_progress = nullptr;
}

const CBaseCCBLayer::TMemberTable* CMatchEventTimer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("noTiempo", &CMatchEventTimer::m_noTiempo, eSub),
        Member("haloBack", &CMatchEventTimer::m_halo),
        Member("circleClock", &CMatchEventTimer::m_circleClock),
        Member("iconContainer", &CMatchEventTimer::m_iconContainer),
    };
    return &kMembers;
}

void CMatchEventTimer::PreInitialize(const char* className)
{
    CBaseCCBLayer::PreInitialize(className);
    // The second test keeps a repeated call from building another progress over the first.
    if (m_circleClock == nullptr || m_progress != nullptr)
        return;
    kengine::Node* parent = m_circleClock->getParent() != nullptr ? m_circleClock->getParent() : this;
    m_progress = kengine::ProgressTimer::create(m_circleClock);
    // The timer holds its own reference until the destructor, so m_progress stays valid even when
    // it leaves its parent.
    m_progress->retain();
    m_progress->setType(kengine::kProgressTimerTypeRadial);
    m_progress->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    m_progress->setPosition(m_circleClock->getPosition());
    m_progress->setPercentage(0.0f);
    parent->addChild(m_progress, m_circleClock->getZOrder());
    parent->sortAllChildren();
    // Comes last because the parent, position and draw order are all read from this sprite. The
    // pointer is then cleared, as the sprite is no longer part of the layout.
    m_circleClock->removeFromParentAndCleanup(true);
    m_circleClock = nullptr;
}

bool CMatchEventTimer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TTimerInitInfo*>(&info);
    m_def = record != nullptr ? record->def : nullptr;
    m_unknown = record != nullptr && record->unknown;
    // The timer stands still after Init; only StartTimer sets it going.
    m_paused = true;
    m_running = false;
    m_total = m_remaining = m_threshold = 0.0f;
    if (m_progress != nullptr)
    {
        m_progress->setVisible(true);
        m_progress->setPercentage(0.0f);
    }
    if (m_iconContainer != nullptr)
    {
        m_iconContainer->removeAllChildrenWithCleanup(true);
        const kengine::Point centre(m_iconContainer->getContentSize().width / 2,
                                    m_iconContainer->getContentSize().height / 2);
        kengine::Sprite* shadow = matchicons::SpriteOrHolder(matchicons::kIconMask);
        shadow->setColor(matchicons::kBlack);
        // The one layer that is remembered, since ShowSolvedEvent recolours it.
        m_tint = matchicons::SpriteOrHolder(matchicons::kIconMask);
        m_tint->setColor(matchicons::kBlue);
        kengine::Sprite* icon = matchicons::SpriteOrHolder(m_def != nullptr ? m_def->GetIcon() : std::string());
        kengine::Sprite* frame = matchicons::SpriteOrHolder(matchicons::kIconFrame);
        // The order of the list is the drawing order: shadow at the back, then tint, icon and
        // frame.
        for (kengine::Sprite* sprite : {shadow, m_tint, icon, frame})
        {
            sprite->setAnchorPoint(kengine::Point(0.5f, 0.5f));
            sprite->setPosition(centre);
            m_iconContainer->addChild(sprite);
        }
    }
    if (m_unknown && GetCCBAnimationMgr() != nullptr)
        RunAnimation("interrogante");
    return true;
}

void CMatchEventTimer::End()
{
    _StopSound();
    unscheduleUpdate();
    _ReleaseAction();
    if (m_iconContainer != nullptr)
        m_iconContainer->removeAllChildrenWithCleanup(true);
    m_tint = nullptr;
    m_def = nullptr;
    m_running = false;
    m_paused = true;
    // Drops the listeners, so they must be registered again before the timer is used next.
    m_timeOut.Clear();
    CBaseCCBLayer::End();
}

void CMatchEventTimer::_StopSound()
{
    // Makes repeated calls harmless: only a sound this timer started is stopped, and only once.
    if (!m_soundOn)
        return;
    m_soundOn = false;
    if (CSoundMgr* sound = Sound())
        sound->StopEffect(m_sound);
    m_sound = kNoSound;
}

void CMatchEventTimer::_ReleaseAction()
{
    if (m_firstPhase == nullptr)
        return;
    // Stopped before it is released, so the progress no longer runs an action whose last reference
    // may go here.
    if (m_progress != nullptr)
        m_progress->stopAction(m_firstPhase);
    m_firstPhase->release();
    m_firstPhase = nullptr;
}

void CMatchEventTimer::StartTimer(float seconds)
{
    m_total = m_remaining = seconds;
    // The last quarter is the closing phase. Example: for 8 seconds the threshold is 2, the first
    // phase fills 0 to 75 percent in 6 seconds, and the second fills the rest in the last 2.
    m_threshold = seconds * 0.25f;
    // A restart must first give back the old action and stop the old sound, or the references to
    // both would be overwritten below.
    _ReleaseAction();
    _StopSound();
    if (m_progress != nullptr)
    {
        m_progress->stopAllActions();
        m_progress->setVisible(true);
        m_firstPhase = kengine::ProgressFromTo::create(seconds * 0.75f, 0.0f, 75.0f);
        // Kept alive because update still asks it isDone after the progress has finished with it.
        m_firstPhase->retain();
        m_progress->runAction(m_firstPhase);
    }
    if (CSoundMgr* sound = Sound())
    {
        m_sound = sound->PlayEffectSound(CSoundMgr::FX_MATCH_TIMEOUT_1, true);
        m_soundOn = true;
    }
    m_paused = false;
    m_running = true;
    // The hidden icon is uncovered at the start. ShowEventIcon also clears m_unknown, so a restart
    // does not play this again.
    if (m_unknown)
        ShowEventIcon();
    scheduleUpdate();
}

void CMatchEventTimer::update(float dt)
{
    if (!m_running)
        return;
    if (!m_paused)
    {
        // A long frame counts for at most kMaxStep, so a stall cannot use up the player's time in
        // one go.
        m_remaining -= std::min(dt, kMaxStep);
        // An empty sequence name means that no animation is running. Without this test the warning
        // would begin anew in each frame of the last quarter.
        const bool effectBusy = m_noTiempo != nullptr && m_noTiempo->GetCCBAnimationMgr() != nullptr &&
                                !m_noTiempo->GetCCBAnimationMgr()->getRunningSequenceName().empty();
        if (m_remaining <= m_threshold && m_remaining > 0.0f && m_noTiempo != nullptr && !effectBusy)
            m_noTiempo->RunAnimation("escalado");
        else if (m_remaining <= 0.0f)
        {
            // The timer is fully stopped before the listeners run, so one of them may start it
            // again. The return then keeps this call from touching the new state.
            m_running = false;
            unscheduleUpdate();
            m_timeOut(this);
            return;
        }
    }
    // The change of phase follows the end of the action, not the threshold. The two can drift
    // apart because m_remaining falls by capped steps, so the second phase lasts exactly the time
    // still left.
    if (m_firstPhase != nullptr && m_firstPhase->isDone())
    {
        _ReleaseAction();
        _StopSound();
        if (CSoundMgr* sound = Sound())
        {
            m_sound = sound->PlayEffectSound(CSoundMgr::FX_MATCH_TIMEOUT_2, true);
            m_soundOn = true;
        }
        if (m_progress != nullptr)
            m_progress->runAction(kengine::ProgressFromTo::create(std::max(0.0f, m_remaining), 75.0f, 100.0f));
    }
}

// Ends the count without calling m_timeOut. The progress is only hidden, and StartTimer shows it
// again.
void CMatchEventTimer::StopTimer()
{
    _StopSound();
    if (m_progress != nullptr)
        m_progress->setVisible(false);
    if (m_noTiempo != nullptr)
        m_noTiempo->RunAnimation("noAnim");
    m_running = false;
    unscheduleUpdate();
}

void CMatchEventTimer::ShowEventIcon()
{
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation("interroganteADefault");
    m_unknown = false;
}

void CMatchEventTimer::ShowSolvedEvent(bool won)
{
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation("jugador");
    // The tint is null before the first Init and after End.
    if (m_tint != nullptr)
        m_tint->setColor(won ? kWon : kLost);
}

void CMatchEventTimer::ShowPerkAnim(bool on)
{
    if (on)
    {
        if (GetCCBAnimationMgr() != nullptr)
            RunAnimation("perks");
    }
    else
        StopAnimation();
}

// --- The row of timers ---

CMatchEventTimers::~CMatchEventTimers()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CMatchEventTimers::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nodeCampo", &CMatchEventTimers::m_nodeCampo),
        Member("campo", &CMatchEventTimers::m_campo),
        Member("relojCardsPopup1CCB", &CMatchEventTimers::m_timers, 0, eSub),
        Member("relojCardsPopup2CCB", &CMatchEventTimers::m_timers, 1, eSub),
        Member("relojCardsPopup3CCB", &CMatchEventTimers::m_timers, 2, eSub),
    };
    return &kMembers;
}

bool CMatchEventTimers::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Saved only once, while the field is still as the layout placed it; a later save could record
    // a position already shifted by a mirrored mode.
    if (m_nodeCampo != nullptr && !m_fieldSaved)
    {
        m_fieldPosition = m_nodeCampo->getPosition();
        m_fieldAnchor = m_nodeCampo->getAnchorPoint();
        m_fieldSaved = true;
    }
    return true;
}

void CMatchEventTimers::End()
{
    for (CMatchEventTimer* timer : m_timers)
        if (timer != nullptr)
            timer->End();
    // Undoes any mirroring, so the next use starts from the saved place.
    if (m_nodeCampo != nullptr && m_fieldSaved)
    {
        m_nodeCampo->setAnchorPoint(m_fieldAnchor);
        m_nodeCampo->setPosition(m_fieldPosition);
        m_nodeCampo->setScaleX(1.0f);
    }
    CBaseCCBLayer::End();
}

CMatchEventTimer* CMatchEventTimers::GetTimer(int index) const
{
    return index >= 0 && index < kNumTimers ? m_timers[index] : nullptr;
}

void CMatchEventTimers::SetupTimers(ETimersMode mode, std::vector<CMatchEventTimer*>& out)
{
    // Indexed by ETimersMode, so the rows must keep the order of its values. Mirrored rows list
    // their timers backwards: the last one hands out 2, 1, 0.
    static const struct
    {
        bool field;
        bool mirrored;
        const char* timeline;
        std::vector<int> timers;
    } kModes[] = {
        {false, false, "superJugada1", {0}},    {true, false, "superJugada1", {0}},
        {true, false, "superJugada2", {0, 1}},  {true, false, "superJugada3", {0, 1, 2}},
        {true, true, "superJugada1", {0}},      {true, true, "superJugada2", {1, 0}},
        {true, true, "superJugada3", {2, 1, 0}},
    };
    // A mode outside the range falls back to eModeSingle, which keeps the table access within
    // bounds.
    const int index = mode >= eModeSingle && mode <= eModeThreeMirrored ? mode : eModeSingle;
    const auto& row = kModes[index];
    if (m_nodeCampo != nullptr)
    {
        m_nodeCampo->setVisible(row.field);
        // Starting from the saved place each time stops the shift below from adding up over
        // repeated calls.
        m_nodeCampo->setAnchorPoint(m_fieldSaved ? m_fieldAnchor : m_nodeCampo->getAnchorPoint());
        m_nodeCampo->setPosition(m_fieldSaved ? m_fieldPosition : m_nodeCampo->getPosition());
        m_nodeCampo->setScaleX(1.0f);
        if (row.mirrored)
        {
            // The flip turns about the anchor, so that is moved to the middle and the position
            // follows by half the width. Example: a field anchored at its left edge with x 10 and
            // width 200 covers 10 to 210; its centre goes to 110, and flipped it covers the same
            // stretch.
            m_nodeCampo->setAnchorPoint(kengine::Point(0.5f, 1.0f));
            m_nodeCampo->setPositionX(m_nodeCampo->getPositionX() + m_nodeCampo->getContentSize().width / 2);
            m_nodeCampo->setScaleX(-1.0f);
        }
    }
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation(row.timeline);
    // Timers are appended and out is not cleared, so the caller should pass an empty list if it
    // wants only these. Timers missing from the layout are left out.
    for (int timer : row.timers)
        if (m_timers[timer] != nullptr)
            out.push_back(m_timers[timer]);
}
