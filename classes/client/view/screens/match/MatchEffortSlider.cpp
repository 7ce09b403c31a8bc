/*
 * Lets the player drag a handle along a track to set the home team's match effort, from -1 for
 * defence to 1 for attack. Touches go through SlideToPos, which moves the handle, scales the bar
 * and tells the team; update reads the team back, so a change made elsewhere moves the handle too,
 * and recolours the glows. ShowHintMove pauses the match and animates a hint on the handle until a
 * drag ends far enough on the wanted side. End settles a hint that is still open and resumes the
 * match.
 */
#include "view/screens/match/MatchEffortSlider.h"

#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/match/MatchIcons.h"

#include "kengine/EaseActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"
#include "kengine/Touch.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr kengine::Color3B kCalm{7, 155, 251};
constexpr kengine::Color3B kHot{250, 7, 7};

} // namespace

CMatchEffortSlider::~CMatchEffortSlider()
{
    // Running End twice is harmless to the match: the first run resolves the hint and clears
    // m_match, so the second cannot resume it again.
    End();
}

const CBaseCCBLayer::TMemberTable* CMatchEffortSlider::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("controlEsfLabel", &CMatchEffortSlider::m_caption),
        Member("controlEsfBarra", &CMatchEffortSlider::m_track),
        Member("ataqueBar", &CMatchEffortSlider::m_attackBar),
        Member("defenseBar", &CMatchEffortSlider::m_defenceBar),
        Member("controlEsfMarca", &CMatchEffortSlider::m_handle),
        Member("defensaGlow", &CMatchEffortSlider::m_defenceGlow),
        Member("ataqueGlow", &CMatchEffortSlider::m_attackGlow),
        Member("defensaLbl", &CMatchEffortSlider::m_defenceLabel),
        Member("ataqueLbl", &CMatchEffortSlider::m_attackLabel),
    };
    return &kMembers;
}

bool CMatchEffortSlider::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const CSliderInitInfo*>(&info);
    m_match = record != nullptr ? record->match : nullptr;
    m_dragging = false;
    m_hint = eHintNone;
    if (m_track != nullptr)
    {
        // The track only supplies the range and is then hidden. The range is in the coordinates of
        // the track's parent and takes the track's position as its left end.
        m_left = m_track->getPositionX();
        m_right = m_left + m_track->getContentSize().width;
        m_track->setVisible(false);
    }
    // Keeps the range above zero when the track is missing or has no width, because
    // GetValueFromPos divides by it.
    if (m_right <= m_left)
        m_right = m_left + 1.0f;
    if (m_caption != nullptr)
        m_caption->setString(Localized("##IDS_EFFORT_BAR##"));
    if (m_defenceLabel != nullptr)
    {
        m_defenceLabel->setString(Localized("##IDS_CARD_SKILL_DEFENSE##"));
        m_defenceLabel->setVisible(true);
    }
    if (m_attackLabel != nullptr)
    {
        m_attackLabel->setString(Localized("##IDS_CARD_SKILL_ATACK##"));
        m_attackLabel->setVisible(true);
    }
    if (m_attackBar != nullptr)
    {
        m_attackBar->setVisible(true);
        m_attackBar->setStartColor(kengine::Color3B(0, 0, 0));
        m_attackBar->setEndColor(kCalm);
    }
    for (kengine::Sprite* glow : {m_defenceGlow, m_attackGlow})
        if (glow != nullptr)
            glow->setVisible(true);
    // The colour stays flat up to 0.1 and from 0.9 on, and blends only in between.
    m_colorScale = {{0.0f, kCalm}, {0.1f, kCalm}, {0.9f, kHot}, {1.0f, kHot}};
    // Notifying here writes an effort of 0 to the team, so setting up the slider resets whatever
    // effort the team had.
    SlideToValue(0.0f, true);
    scheduleUpdate();
    return true;
}

void CMatchEffortSlider::End()
{
    _RemoveHintSprite();
    unscheduleUpdate();
    // A hint still pending when the screen goes gives the match back.
    if (m_hintResult.IsPending())
    {
        // Has to happen while m_match is still set, since it is cleared further down and the match
        // would stay paused.
        m_hintResult.Resolve(false, -1);
        if (m_match != nullptr)
            m_match->ResumeMatch();
    }
    m_hint = eHintNone;
    m_dragging = false;
    m_match = nullptr;
    CBaseCCBLayer::End();
}

CMatchTeam* CMatchEffortSlider::_LocalTeam() const
{
    return m_match != nullptr ? &m_match->GetHomeTeam() : nullptr;
}

float CMatchEffortSlider::GetValueFromPos(float x) const
{
    const float clamped = Utils::Clamp(x, m_left, m_right);
    // With a track from 100 to 300, x 250 gives -1 + 150 / 200 * 2 = 0.5. GetPosFromValue is the
    // inverse and turns 0.5 back into 250.
    return -1.0f + (clamped - m_left) / (m_right - m_left) * 2.0f;
}

float CMatchEffortSlider::GetPosFromValue(float value) const
{
    const float clamped = Utils::Clamp(value, -1.0f, 1.0f);
    return m_left + (clamped + 1.0f) / 2.0f * (m_right - m_left);
}

void CMatchEffortSlider::SlideToPos(float x, bool notify)
{
    x = Utils::Clamp(x, m_left, m_right);
    if (m_handle != nullptr)
        m_handle->setPositionX(x);
    m_value = GetValueFromPos(x);
    // A negative scale flips the bar to the other side of its origin, so one bar shows both
    // defence and attack, and at 0 it has no height.
    if (m_attackBar != nullptr)
        m_attackBar->setScaleY(m_value);
    // Update passes false here, so a value just read from the team is not written back to it.
    if (notify)
        if (CMatchTeam* team = _LocalTeam())
            team->SetMatchEffort(m_value);
}

void CMatchEffortSlider::SlideToValue(float value, bool notify)
{
    SlideToPos(GetPosFromValue(Utils::Clamp(value, -1.0f, 1.0f)), notify);
}

kengine::Color3B CMatchEffortSlider::SelectEffortColor(float share) const
{
    if (m_colorScale.empty())
        return kCalm;
    // Finds the first stop that is not below the share. For 0.3 that is 0.9, with 0.1 before it,
    // so t is 0.2 / 0.8 = 0.25, a quarter of the way from calm to hot. A share of 0 or less takes
    // the first stop, one above 1 the last.
    auto upper = m_colorScale.lower_bound(share);
    if (upper == m_colorScale.begin())
        return upper->second;
    if (upper == m_colorScale.end())
        return std::prev(upper)->second;
    auto lower = std::prev(upper);
    const float t = (share - lower->first) / (upper->first - lower->first);
    return Utils::InterpolateColors(lower->second, upper->second, t);
}

void CMatchEffortSlider::update(float)
{
    CMatchTeam* team = _LocalTeam();
    if (team == nullptr)
        return;
    // An exact comparison: a value that changes slightly on its way through a position is simply
    // placed again on the next frame, without notifying.
    if (team->GetMatchEffort() != m_value)
        SlideToValue(team->GetMatchEffort(), false);
    const kengine::Color3B defence = SelectEffortColor(team->GetDefensiveEffortLevel());
    const kengine::Color3B attack = SelectEffortColor(team->GetOffensiveEffortLevel());
    if (m_defenceGlow != nullptr)
        m_defenceGlow->setColor(defence);
    if (m_attackGlow != nullptr)
        m_attackGlow->setColor(attack);
    // The bar shows one side at a time, so it takes the colour of the side the effort leans to; an
    // effort of 0 counts as attack.
    if (m_attackBar != nullptr)
        m_attackBar->setEndColor(team->GetMatchEffort() < 0 ? defence : attack);
}

float CMatchEffortSlider::_TouchX(const kengine::Touch* touch) const
{
    // The touch must be in the same space as m_left and m_right, which is that of the track's
    // parent.
    const kengine::Node* space = m_track != nullptr && m_track->getParent() != nullptr ? m_track->getParent() : this;
    return space->convertTouchToNodeSpace(touch).x;
}

void CMatchEffortSlider::_RemoveHintSprite()
{
    if (m_hintSprite == nullptr)
        return;
    m_hintSprite->stopAllActions();
    m_hintSprite->removeFromParentAndCleanup(true);
    m_hintSprite = nullptr;
}

bool CMatchEffortSlider::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (!CBaseCCBLayer::ccTouchBegan(touch, event))
        return false;
    // The hint is hidden during the drag, not removed: _EndDrag takes a sprite that still exists
    // as the sign to start the hint anew.
    if (m_hintSprite != nullptr && m_hint != eHintNone)
    {
        m_hintSprite->stopAllActions();
        m_hintSprite->setVisible(false);
    }
    // The handle jumps to the finger on the first touch, so a tap alone changes the effort.
    SlideToPos(_TouchX(touch), true);
    m_dragging = true;
    return true;
}

void CMatchEffortSlider::ccTouchMoved(kengine::Touch* touch, kengine::Event*)
{
    // Once begun, a drag goes on when the finger leaves the slider; the position is clamped to the
    // track.
    if (m_dragging || HitTest(touch))
        SlideToPos(_TouchX(touch), true);
}

void CMatchEffortSlider::ccTouchEnded(kengine::Touch*, kengine::Event*)
{
    _EndDrag();
}

void CMatchEffortSlider::ccTouchCancelled(kengine::Touch*, kengine::Event*)
{
    // A cancelled touch counts like a finished one: the effort reached is kept and can fulfil the
    // hint.
    _EndDrag();
}

void CMatchEffortSlider::_EndDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // Past the threshold, not on it: a handle put back on 0.1 reads a hair above it in floats.
    const float past = kHintThreshold + kHintTolerance;
    // Judged only when the drag ends, so passing the threshold and coming back does not fulfil the
    // hint. With no hint active both halves are false.
    const bool done = (m_hint == eHintAttack && m_value > past) || (m_hint == eHintDefence && m_value < -past);
    if (done)
    {
        _RemoveHintSprite();
        m_hint = eHintNone;
        m_hintResult.Resolve(true, 0);
        if (m_match != nullptr)
            m_match->ResumeMatch();
    }
    else if (m_hintSprite != nullptr)
        SetupHintAnim();
}

CVexaLatentResult* CMatchEffortSlider::ShowHintMove(EHintMove move)
{
    // Refusing a second hint while one is open keeps the match from being paused twice for a
    // single resume.
    if (m_hintResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_hintResult.Init();
    m_hint = move;
    SetupHintAnim();
    if (m_match != nullptr)
        m_match->PauseMatch();
    // Points to a member of the slider, so the caller must not use it after the slider is gone;
    // the next hint reuses the same object.
    return &m_hintResult;
}

void CMatchEffortSlider::SetupHintAnim()
{
    const float offset = m_hint == eHintAttack ? 50.0f : m_hint == eHintDefence ? -50.0f : 0.0f;
    // Removing the old sprite first means at most one hint is on the handle, however often this
    // runs.
    _RemoveHintSprite();
    if (m_handle == nullptr)
        return;
    m_hintSprite = matchicons::SpriteOrHolder(kHintSprite);
    m_hintSprite->setPosition(kengine::Point(m_handle->getContentSize().width / 2, 0));
    m_hintSprite->setOpacity(0);
    // As a child of the handle the hint moves along with it.
    m_handle->addChild(m_hintSprite);
    // One round takes 0.3 + 0.8 + 0.3 + 1.0 = 2.4 seconds. The last move brings the sprite back by
    // the same offset while it is invisible; without it every round would start 50 units further
    // on.
    m_hintSprite->runAction(kengine::RepeatForever::create(kengine::Sequence::create(
        kengine::FadeTo::create(0.3f, 255),
        kengine::EaseSineInOut::create(kengine::MoveBy::create(0.8f, kengine::Point(offset, 0))),
        kengine::FadeTo::create(0.3f, 0), kengine::MoveBy::create(1.0f, kengine::Point(-offset, 0)), nullptr)));
    m_hintSprite->setVisible(true);
}
