/*
 * Cuts a picture of the wrapper into two textured polygons and lengthens their shared jagged edge
 * as the finger moves. TearBegin picks the side, renders the content node to a sprite and builds
 * both outlines. TearMove adds up the finger's movement and lets _DoTearStep append points once
 * the finger is far enough ahead. _FinishTear, reached at the far edge or on release, closes the
 * outlines and fires the torn event. The state goes from idle to tearing to torn, and touch calls
 * that do not fit it change nothing.
 */
#include "view/gui/TearableNode.h"

#include "view/gui/ActionController.h"
#include "view/gui/NodeActions.h"

#include "logic/GameRandomizer.h"
#include "system/ShaderMgr.h"
#include "system/SoundMgr.h"

#include <algorithm>
#include <cmath>

const float TEAR_BEGIN_MARGIN = 50.0f;
const float TEAR_STEP_DESPL = 20.0f;
// Spans no wider than this are not split further, and a step that ends this close to the far edge
// counts as having reached it.
const float TEAR_MIN_STEP_DESPL = 10.0f;
const float TEAR_MAX_STEP_HEIGHT = 80.0f;
const float TEAR_HEIGHT_MARGIN = 30.0f;
const float TEAR_FRACTAL_MAX = 10.0f;
const float TEAR_FRACTAL_RATIO = 0.5f;
const float TEAR_MAX_BEND_ANGLE = 10.0f;

namespace
{
constexpr unsigned int kNoSound = static_cast<unsigned int>(-1);
// Below this the lower piece's edge would touch the upper one's.
constexpr float kLowerOffset = 0.1f;
} // namespace

CTearableNode::~CTearableNode()
{
    End();
    m_tornEvent.Clear();
}

bool CTearableNode::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Side, sound and state start afresh, so a node that was ended can be initialised and torn
    // again.
    m_side = -1;
    m_tearSound = -1;
    m_state = eStateIdle;
    m_wrapperSprite = nullptr;
    m_upperPiece = m_lowerPiece = nullptr;
    m_bendController = nullptr;
    m_upperOutline.clear();
    m_lowerOutline.clear();
    setTouchEnabled(false);
    const kengine::Size size = getContentSize();
    m_contentNode = kengine::Node::create();
    m_contentNode->setContentSize(size);
    // The layout's children (the wrapper's image) go under the content node.
    std::vector<kengine::Node*> children(getChildren().begin(), getChildren().end());
    addChild(m_contentNode);
    for (kengine::Node* child : children)
    {
        // The extra reference keeps the child alive between leaving this node and joining the
        // content node.
        child->retain();
        child->removeFromParentAndCleanup(false);
        m_contentNode->addChild(child, child->getZOrder());
        child->release();
    }
    m_left = m_bottom = 0;
    m_right = size.width;
    m_top = size.height;
    // The extremes start at the opposite ends of the range, so the first step's minimum and
    // maximum replace both.
    m_lowestTearHeight = m_top - m_bottom;
    m_highestTearHeight = 0;
    scheduleUpdate();
    return IsInitialised();
}

void CTearableNode::End()
{
    if (!IsInitialised())
        return;
    _StopSound();
    if (m_contentNode != nullptr)
    {
        m_contentNode->removeFromParentAndCleanup(true);
        m_contentNode = nullptr;
    }
    for (kengine::FilledPolygon** piece : {&m_upperPiece, &m_lowerPiece})
        if (*piece != nullptr)
        {
            (*piece)->removeFromParentAndCleanup(true);
            *piece = nullptr;
        }
    if (m_wrapperSprite != nullptr)
    {
        // Balances the retain in TearBegin; the sprite is not a child of this node, so removing
        // children would not free it.
        m_wrapperSprite->release();
        m_wrapperSprite = nullptr;
    }
    delete m_bendController;
    m_bendController = nullptr;
    unscheduleUpdate();
    m_state = eStateIdle;
    m_side = -1;
    CBaseCCBLayer::End();
}

float CTearableNode::_ClampHeight(float y) const
{
    const float low = m_bottom + TEAR_HEIGHT_MARGIN;
    const float high = m_top - TEAR_HEIGHT_MARGIN;
    // A wrapper lower than both margins keeps the line in its middle.
    if (low > high)
        return (m_bottom + m_top) / 2;
    return std::min(std::max(y, low), high);
}

bool CTearableNode::TearBegin(const kengine::Point& p)
{
    if (m_state != eStateIdle || m_contentNode == nullptr)
        return false;
    // The left edge is tested first, so on a wrapper narrower than 100 a touch within reach of
    // both edges tears from the left.
    if (std::fabs(m_left - p.x) < TEAR_BEGIN_MARGIN)
        m_side = 0;
    else if (std::fabs(m_right - p.x) < TEAR_BEGIN_MARGIN)
        m_side = 1;
    else
        return false;
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
    {
        const unsigned int id = sound->PlayEffectSound("FX_OPENCARDS", true);
        m_tearSound = id == kNoSound ? -1 : static_cast<int>(id);
    }
    // The finger is placed 20 units ahead of the touch, so a cut shows at once. A touch at x = 30
    // from the left edge gives a first step from 0 to 50.
    if (m_side == 0)
    {
        m_startPoint = kengine::Point(m_left, p.y);
        m_farPoint = kengine::Point(m_right, p.y);
        m_fingerX = p.x + TEAR_STEP_DESPL;
    }
    else
    {
        m_startPoint = kengine::Point(m_right, p.y);
        m_farPoint = kengine::Point(m_left, p.y);
        m_fingerX = p.x - TEAR_STEP_DESPL;
    }
    m_fingerY = _ClampHeight(p.y);
    m_lastPoint = m_startPoint;
    m_lastSoundX = m_startPoint.x;

    m_contentNode->setAnchorPoint(kengine::Point(0, 0));
    m_contentNode->setPosition(kengine::Point(0, 0));
    m_contentNode->setScale(1.0f);
    if (CShaderMgr* shaders = CShaderMgr::GetInstance())
        m_wrapperSprite = shaders->ConvertToSprite(m_contentNode);
    if (m_wrapperSprite != nullptr)
        m_wrapperSprite->retain();
    // Hidden only after its image has been taken; from here on the two pieces stand in its place.
    m_contentNode->setVisible(false);
    kengine::Texture2D* texture = m_wrapperSprite != nullptr ? m_wrapperSprite->getTexture() : nullptr;

    // The outline runs from the far point round the top to the start point. Tear points are then
    // appended from the start towards the far side, so the closing edge back to the front element
    // is the part not yet torn.
    m_upperOutline = {m_farPoint, kengine::Point(m_farPoint.x, m_top), kengine::Point(m_startPoint.x, m_top),
                      m_startPoint};
    m_upperPiece = kengine::FilledPolygon::create(m_upperOutline, texture);
    m_lowerOutline = {kengine::Point(m_farPoint.x, m_farPoint.y + kLowerOffset),
                      kengine::Point(m_farPoint.x, m_bottom + kLowerOffset),
                      kengine::Point(m_startPoint.x, m_bottom + kLowerOffset),
                      kengine::Point(m_startPoint.x, m_startPoint.y + kLowerOffset)};
    m_lowerPiece = kengine::FilledPolygon::create(m_lowerOutline, texture);
    for (kengine::FilledPolygon* piece : {m_upperPiece, m_lowerPiece})
    {
        piece->setContentSize(m_contentNode->getContentSize());
        piece->setPosition(m_contentNode->getPosition());
        addChild(piece);
    }
    // Needs the upper piece to exist, because the bend targets it.
    m_bendController = _InstanceBendController();
    if (m_bendController != nullptr)
        m_bendController->Start(false);
    m_state = eStateTearing;
    _DoTearStep();
    return true;
}

void CTearableNode::TearMove(const kengine::Point& delta)
{
    if (m_side == -1 || m_state != eStateTearing)
        return;
    m_fingerX += delta.x;
    m_fingerY = _ClampHeight(m_fingerY + delta.y);
    const float width = std::fabs(m_startPoint.x - m_farPoint.x);
    // A wrapper of no width has nothing to scrub.
    const float f = width > 0 ? delta.x / width : 0.0f;
    // The far edge is tested before the step length, so a fast drag past it finishes the tear
    // instead of adding a point outside the wrapper.
    const bool reached = m_side == 0 ? m_fingerX >= m_farPoint.x : m_fingerX <= m_farPoint.x;
    if (reached)
    {
        _FinishTear();
        // Listeners of the torn event may have released the node, so no member is touched after
        // this.
        return;
    }
    // Small moves add up: with the last point at x = 50, three moves of 8 bring the finger to 74,
    // past 70, and one step of 24 is cut. Moving back cuts nothing.
    const bool step = m_side == 0 ? m_fingerX > m_lastPoint.x + TEAR_STEP_DESPL
                                  : m_fingerX < m_lastPoint.x - TEAR_STEP_DESPL;
    if (step)
        _DoTearStep();
    // The bend advances by the share of the width just covered. On a width of 300 torn from the
    // right, a move of -15 gives 0.05; moving back gives a negative share.
    if (m_bendController != nullptr)
        m_bendController->Step(m_side == 0 ? f : -f);
}

void CTearableNode::TearRelease(float)
{
    if (m_state == eStateTearing)
        _FinishTear();
}

void CTearableNode::update(float)
{
    if (m_tearSound < 0)
        return;
    CSoundMgr* sound = CSoundMgr::GetInstance();
    // The reference position moves only when the finger has gained more than 1.5 units, so slow
    // progress adds up over frames. A finger that rests or goes back pauses the sound.
    const bool advanced = m_side == 0 ? m_fingerX > m_lastSoundX + 1.5f : m_fingerX < m_lastSoundX - 1.5f;
    if (advanced)
    {
        m_lastSoundX = m_fingerX;
        if (sound != nullptr)
            sound->ResumeEffectSound(static_cast<unsigned int>(m_tearSound));
    }
    else if (sound != nullptr)
        sound->PauseEffectSound(static_cast<unsigned int>(m_tearSound));
}

CActionController* CTearableNode::_InstanceBendController()
{
    if (m_upperPiece == nullptr)
        return nullptr;
    CBendAction::TInitInfo bend;
    bend.duration = 3.0f;
    bend.columns = 20;
    bend.rows = 2;
    // A wrapper of no height does not bend.
    bend.maxAngle = m_top > 0 ? TEAR_MAX_BEND_ANGLE * m_startPoint.y / m_top : 0.0f;
    bend.direction = m_side == 1 ? 1 : 0;
    CBendAction* action = CBendAction::create(bend);
    if (action == nullptr)
        return nullptr;
    action->setOriginalTarget(m_upperPiece);
    CActionController::TActionInfo entry;
    entry.action = action;
    entry.startTime = 0.0f;
    entry.tag = -1;
    auto* controller = new CActionController();
    controller->Init(CActionController::TInitInfo{entry});
    return controller;
}

// Extends both outlines from the last point to the finger. It is also used for the closing step,
// where the finger has been set to the far edge.
void CTearableNode::_DoTearStep()
{
    // One step rises or falls by 80 at most: from a height of 100 with the finger at 250 it ends
    // at 180, and later steps catch up.
    const kengine::Point target(m_fingerX, std::min(std::max(m_fingerY, m_lastPoint.y - TEAR_MAX_STEP_HEIGHT),
                                                    m_lastPoint.y + TEAR_MAX_STEP_HEIGHT));
    // Jaggedness grows with the square root of the step's width: 5 for a step of 20, 10 for one of
    // 80.
    const float amplitude =
        std::sqrt(std::fabs(target.x - m_lastPoint.x) / TEAR_STEP_DESPL) * TEAR_FRACTAL_MAX * TEAR_FRACTAL_RATIO;
    std::vector<kengine::Point> points;
    _GenerateTearPoints(m_lastPoint, target, amplitude, points);
    // Near the far edge the target is not appended, since the front element of each outline is
    // moved to the finger and serves as the end.
    if (std::fabs(target.x - m_farPoint.x) > TEAR_MIN_STEP_DESPL)
        points.push_back(target);
    else
    {
        // The far edge is reached: the outlines close on the finger.
        m_farPoint = kengine::Point(m_fingerX, m_fingerY);
        m_upperOutline.front() = kengine::Point(m_fingerX, m_fingerY);
        m_lowerOutline.front() = kengine::Point(m_fingerX, m_fingerY + kLowerOffset);
    }
    for (const kengine::Point& p : points)
    {
        m_upperOutline.push_back(p);
        m_lowerOutline.push_back(kengine::Point(p.x, p.y + kLowerOffset));
    }
    if (m_upperPiece != nullptr)
        m_upperPiece->setPoints(m_upperOutline);
    if (m_lowerPiece != nullptr)
        m_lowerPiece->setPoints(m_lowerOutline);
    m_lastPoint = target;
    // Only the ends of steps count towards the extremes, not the random points between them.
    m_lowestTearHeight = std::min(m_lowestTearHeight, target.y - m_bottom);
    m_highestTearHeight = std::max(m_highestTearHeight, target.y - m_bottom);
}

// Midpoint displacement: the middle is shifted at random, then each half is treated the same way
// with half the amplitude. The middle is added between the two recursive calls, so points come out
// in order from a to b, with neither end included. A span of 24 gives points at 6, 12 and 18.
void CTearableNode::_GenerateTearPoints(const kengine::Point& a, const kengine::Point& b, float amplitude,
                                        std::vector<kengine::Point>& out) const
{
    // Written so that a coordinate that is not a number ends the subdivision too.
    if (!(std::fabs(a.x - b.x) > TEAR_MIN_STEP_DESPL))
        return;
    kengine::Point middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    if (CGameRandomizer* random = CGameRandomizer::GetInstance())
        middle.y += random->RandomFloat(-amplitude, amplitude);
    middle.y = _ClampHeight(middle.y);
    _GenerateTearPoints(a, middle, amplitude * TEAR_FRACTAL_RATIO, out);
    out.push_back(middle);
    _GenerateTearPoints(middle, b, amplitude * TEAR_FRACTAL_RATIO, out);
}

void CTearableNode::_StopSound()
{
    if (m_tearSound < 0)
        return;
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->StopEffect(static_cast<unsigned int>(m_tearSound));
    // Marks the sound as gone, so update leaves it alone and a second call does nothing.
    m_tearSound = -1;
}

// Cuts the remaining distance in one step and completes the bend. The state is set before the
// event fires, so touches fed in by a listener have no effect.
void CTearableNode::_FinishTear()
{
    m_fingerX = m_farPoint.x;
    _DoTearStep();
    if (m_bendController != nullptr)
        m_bendController->Complete(1.0f);
    m_state = eStateTorn;
    _StopSound();
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound("FX_OPENCARDS_END", false);
    // Holds the node while listeners run, as one of them may drop it; release comes last because
    // the node may go with it.
    retain();
    m_tornEvent(this);
    release();
}
