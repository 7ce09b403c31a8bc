/*
 * Shows a supplied picture as a pressable node and turns a completed press into a request to open
 * a profile. Init takes the picture and ids from its info; the touch methods share m_pressed,
 * which pairs each growth with one shrink. A release builds a request and hands it to a static
 * opener shared by all nodes, so an opener has to be set before a release can open anything.
 */
#include "view/screens/profile/ProfileNode.h"

#include "system/core/VexaLogger.h"

#include "kengine/Touch.h"

CProfileNode::TProfileOpener CProfileNode::ms_opener;

CProfileNode::TProfileOpener CProfileNode::SetProfileOpener(TProfileOpener opener)
{
    TProfileOpener previous = std::move(ms_opener);
    ms_opener = std::move(opener);
    return previous;
}

CProfileNode::~CProfileNode()
{
    End();
}

bool CProfileNode::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SPNInitInfo*>(&info);
    const SPNInitInfo defaults;
    // Info of another type is accepted too: the node then has no picture, empty ids and
    // isAssociation false.
    const SPNInitInfo& node = record != nullptr ? *record : defaults;
    m_pressed = false;
    m_isAssociation = node.isAssociation;
    m_id = node.id;
    m_profileId = node.profileId;
    // A pooled row's node shows only its new picture.
    _RemoveContent();
    setAnchorPoint(kengine::Point(0.5f, 0.5f));
    setContentSize(node.content != nullptr ? node.content->getContentSize() : kengine::Size());
    if (node.content != nullptr)
    {
        m_content = node.content;
        // The anchor in points follows the size set above, so an 80 by 60 picture is placed at
        // (40, 30).
        m_content->setPosition(getAnchorPointInPoints());
        if (m_content->getParent() != nullptr)
            m_content->removeFromParentAndCleanup(false);
        addChild(m_content);
    }
    return true;
}

void CProfileNode::End()
{
    if (!IsInitialised())
        return;
    // A press cut short by the end gives its scale back.
    if (m_pressed)
        _Grow(-kPressScale);
    m_pressed = false;
    _RemoveContent();
    CBaseCCBLayer::End();
}

void CProfileNode::_RemoveContent()
{
    // A picture that has since moved to another parent stays there; only the pointer is dropped.
    if (m_content != nullptr && m_content->getParent() == this)
        removeChild(m_content, true);
    m_content = nullptr;
}

void CProfileNode::_Grow(float step)
{
    setScaleX(getScaleX() + step);
    setScaleY(getScaleY() + step);
}

bool CProfileNode::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (!IsInitialised() || !isTouchEnabled() || !isVisible() || !CBaseCCBLayer::ccTouchBegan(touch, event))
        return false;
    // A second touch during a press must not grow the node again: only one shrink follows, so a
    // scale of 1.0 would end at 1.05.
    if (!m_pressed)
        _Grow(kPressScale);
    m_pressed = true;
    return true;
}

void CProfileNode::ccTouchMoved(kengine::Touch* touch, kengine::Event*)
{
    // Sliding off ends the press for good: coming back does not restart it, and the release then
    // opens nothing.
    if (!m_pressed || HitTest(touch))
        return;
    m_pressed = false;
    _Grow(-kPressScale);
}

void CProfileNode::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    if (!m_pressed)
        return;
    CBaseCCBLayer::ccTouchEnded(touch, event);
    // The press is closed before the profile opens, so an opener that ends this node finds no
    // scale left to give back.
    m_pressed = false;
    _Grow(-kPressScale);
    _OpenProfile();
}

void CProfileNode::ccTouchCancelled(kengine::Touch* touch, kengine::Event* event)
{
    // A cancelled press opens nothing but must not leave the node grown.
    if (m_pressed)
    {
        m_pressed = false;
        _Grow(-kPressScale);
    }
    CBaseCCBLayer::ccTouchCancelled(touch, event);
}

void CProfileNode::_OpenProfile()
{
    SOpenRequest request;
    request.isAssociation = m_isAssociation;
    request.id = m_id;
    request.profileId = m_isAssociation ? std::string() : m_profileId;
    OpenRequested(request);
}

bool CProfileNode::OpenRequested(const SOpenRequest& request)
{
    const char* screen = request.isAssociation ? kAssocProfileClass : kPublicProfileClass;
    if (!ms_opener)
    {
        VexaLogger("WARNING", "CProfileNode: no %s screen to open for '%s'", screen, request.id.c_str());
        return false;
    }
    if (ms_opener(request))
        return true;
    VexaLogger("WARNING", "CProfileNode: could not open %s for '%s'", screen, request.id.c_str());
    return false;
}
