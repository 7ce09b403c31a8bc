/*
 * Lays out a text bubble and one arrow beside a target node. Init must come before the layer
 * enters the scene, because it stores the target and orientation that the layout reads. onEnter
 * places everything once and starts the frame updates, and update repeats the placement from the
 * target's current position. The target is held as a raw pointer and read every frame, so it must
 * stay alive while the layer is on stage.
 */
#include "view/screens/progress/TooltipLayer.h"

#include "kengine/Label.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>

CTooltipLayer::~CTooltipLayer()
{
    // Virtual calls in a destructor stop at this class, so this runs CTooltipLayer::End. If End
    // has already run, its IsInitialised check is there to make this call do nothing.
    End();
}

bool CTooltipLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of another type gives null here. The bubble then has an orientation of -1, which
    // shows no arrow, and no target, so it is never laid out.
    const auto* record = dynamic_cast<const STTInitInfo*>(&info);
    m_orientation = record != nullptr ? record->orientation : -1;
    m_target = record != nullptr ? record->target : nullptr;
    SetLocalizedText(m_text, record != nullptr ? record->text : std::string());
    Show(m_right, m_orientation == 3);
    Show(m_left, m_orientation == 2);
    Show(m_down, m_orientation == 0);
    Show(m_top, m_orientation == 1);
    return IsInitialised();
}

void CTooltipLayer::End()
{
    if (!IsInitialised())
        return;
    unscheduleUpdate();
    m_target = nullptr;
    CBaseCCBLayer::End();
}

kengine::Point CTooltipLayer::_TargetCentre() const
{
    const kengine::Size size = m_target->getContentSize();
    const kengine::Point anchor = m_target->getAnchorPoint();
    kengine::Point centre = m_target->getPosition();
    // getPosition gives the anchor point, so the distance from anchor to middle is added. With a
    // width of 100, anchor x 0 and position x 20, the centre is 20 + 0.5 * 100 = 70.
    centre.x += (0.5f - anchor.x) * size.width;
    centre.y += (0.5f - anchor.y) * size.height;
    const kengine::Node* parent = m_target->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(centre) : centre;
}

void CTooltipLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (m_target != nullptr)
        LayoutElementsToPosition(_TargetCentre());
    RunAnimation("anim");
    scheduleUpdate();
}

void CTooltipLayer::onExit()
{
    unscheduleUpdate();
    CBaseCCBLayer::onExit();
}

void CTooltipLayer::update(float)
{
    if (m_target != nullptr)
        LayoutElementsToPosition(_TargetCentre());
}

void CTooltipLayer::LayoutElementsToPosition(const kengine::Point& p)
{
    if (m_base == nullptr || m_text == nullptr)
        return;
    const kengine::Size textSize = m_text->getContentSize();
    // The 13 extra units are split evenly, 6.5 a side, because the text is centred in the bubble
    // below.
    const kengine::Size bubble(textSize.width + 13.0f, textSize.height + 13.0f);
    m_base->setPreferredSize(bubble);
    // The array order must follow the orientation numbers, since the switch below writes arrowAt
    // by those indexes.
    kengine::Node* arrows[4] = {m_down, m_top, m_left, m_right};
    kengine::Point arrowAt[4] = {p, p, p, p};
    kengine::Point corner(p.x - bubble.width / 2.0f, p.y - bubble.height / 2.0f);

    const float arrowHeight = m_top != nullptr ? m_top->getContentSize().height : 0.0f;
    const float offsetX = textSize.width / 2.0f + arrowHeight;
    const float offsetY = textSize.height / 2.0f + arrowHeight;
    const kengine::Size target = m_target != nullptr ? m_target->getContentSize() : kengine::Size(0, 0);
    const float halfW = target.width / 2.0f;
    const float halfH = target.height / 2.0f;
    // Take orientation 0, a target 40 high centred at y 200, text 30 high and an arrow height of
    // 10. The bubble is 43 high, so corner.y starts at 178.5 and gains 25 + 20 to reach 223.5,
    // while the arrow goes to 220, the target's top edge.
    switch (m_orientation)
    {
    case 0:
        corner.y += offsetY + halfH;
        arrowAt[0].y += halfH;
        break;
    case 1:
        corner.y -= offsetY + halfH;
        arrowAt[1].y -= halfH;
        break;
    case 2:
        corner.x += offsetX + halfW;
        arrowAt[2].x += halfW;
        break;
    case 3:
        corner.x -= offsetX + halfW;
        arrowAt[3].x -= halfW;
        break;
    default:
        break;
    }
    const kengine::Size layer = getContentSize();
    // If the bubble is larger than the layer the difference is negative, and the floor of 0 pins
    // the corner to the left or bottom edge.
    const float maxX = std::max(0.0f, layer.width - bubble.width);
    const float maxY = std::max(0.0f, layer.height - bubble.height);
    const kengine::Point clamped(std::min(std::max(corner.x, 0.0f), maxX), std::min(std::max(corner.y, 0.0f), maxY));
    // The arrows move by the same amount as the bubble so the two stay joined. A corner at x -30
    // is clamped to 0, and each arrow then shifts by 30.
    const kengine::Point shift(clamped.x - corner.x, clamped.y - corner.y);
    for (int i = 0; i < 4; ++i)
    {
        if (arrows[i] != nullptr)
            arrows[i]->setPosition(kengine::Point(arrowAt[i].x + shift.x, arrowAt[i].y + shift.y));
    }
    // clamped is the lower left corner, so the anchor has to be (0, 0) for the position to mean
    // that.
    m_base->setAnchorPoint(kengine::Point(0, 0));
    m_base->setPosition(clamped);
    m_text->setPosition(kengine::Point(clamped.x + bubble.width / 2.0f, clamped.y + bubble.height / 2.0f));
}

kengine::Node* CTooltipLayer::GetBase() const
{
    return m_base;
}

kengine::Node* CTooltipLayer::GetArrow(int orientation) const
{
    switch (orientation)
    {
    case 0:
        return m_down;
    case 1:
        return m_top;
    case 2:
        return m_left;
    case 3:
        return m_right;
    default:
        return nullptr;
    }
}

const CBaseCCBLayer::TMemberTable* CTooltipLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("text", &CTooltipLayer::m_text),   Member("top", &CTooltipLayer::m_top),
        Member("down", &CTooltipLayer::m_down),   Member("left", &CTooltipLayer::m_left),
        Member("right", &CTooltipLayer::m_right), Member("base", &CTooltipLayer::m_base),
    };
    return &kMembers;
}
