/*
 * Sizes the bar's segments from the category counts and converts between the handle's x and a
 * scroll value. Touches pass through Slide, which clamps x, stores the matching value and moves
 * the handle, and the carousel is then told through OnSlide. GoTo takes the same path starting
 * from a value. Init has to run first, because it measures the handle's travel that both
 * conversions rely on.
 */
#include "view/screens/cards/CardSliderBar.h"

#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"

#include "content/CardDefs.h"

#include "kengine/IntervalActions.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"
#include "kengine/Touch.h"

#include <algorithm>
#include <cmath>

namespace
{
// Indexed by ESegment, so the order here must match that enum.
const kengine::Color3B kColours[CCardSliderBar::eSegments] = {
    kengine::Color3B(133, 204, 221), // diamond
    kengine::Color3B(219, 171, 75),  // gold
    kengine::Color3B(168, 170, 170), // silver
    kengine::Color3B(131, 66, 56),   // bronze
    kengine::Color3B(44, 44, 44),    // standard
};

void Fade(kengine::Node* node, float seconds, kengine::GLubyte opacity)
{
    if (node == nullptr)
        return;
    // Any fade still running is stopped first; otherwise a quick press and release would leave two
    // fades driving the same opacity.
    node->stopAllActions();
    node->runAction(kengine::FadeTo::create(seconds, opacity));
}
} // namespace

CCardSliderBar::~CCardSliderBar()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCardSliderBar::GetMemberTable() const
{
    // Segments and dividers fill arrays by index. Divider i stands between segments i and i + 1,
    // which SetBGIntervals relies on.
    static const TMemberTable kMembers = {
        Member("diamond_base", &CCardSliderBar::m_segments, eDiamond),
        Member("gold_base", &CCardSliderBar::m_segments, eGold),
        Member("silver_base", &CCardSliderBar::m_segments, eSilver),
        Member("bronze_base", &CCardSliderBar::m_segments, eBronze),
        Member("standard_base", &CCardSliderBar::m_segments, eStandard),
        Member("base", &CCardSliderBar::m_base),
        Member("divisordg", &CCardSliderBar::m_dividers, 0),
        Member("divisorgs", &CCardSliderBar::m_dividers, 1),
        Member("divisorsb", &CCardSliderBar::m_dividers, 2),
        Member("divisorbs", &CCardSliderBar::m_dividers, 3),
        Member("colorListenerNode", &CCardSliderBar::m_handle),
        Member("colorNode", &CCardSliderBar::m_highlight),
        Member("baseColor", &CCardSliderBar::m_baseColor),
    };
    return &kMembers;
}

bool CCardSliderBar::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const CSBInitInfo*>(&info);
    m_carousel = record != nullptr ? record->carousel : nullptr;
    m_valueRange = record != nullptr ? record->valueRange : 0.0f;
    m_value = 0.0f;
    m_dragging = false;
    // The handle stays half its width away from both ends of the bar: with a bar 400 wide and a
    // handle 40 wide, x runs from 20 to 380.
    const float half = m_handle != nullptr ? m_handle->getContentSize().width / 2 : 0.0f;
    m_minX = half;
    m_maxX = getContentSize().width - half;
    Fade(m_highlight, 0.1f, 0);
    SetBGIntervals(record != nullptr ? record->counts : nullptr);
    setTouchEnabled(true);
    return IsInitialised();
}

void CCardSliderBar::End()
{
    if (!IsInitialised())
        return;
    setTouchEnabled(false);
    m_carousel = nullptr;
    m_dragging = false;
    CBaseCCBLayer::End();
}

kengine::Scale9Sprite* CCardSliderBar::GetSegment(int segment) const
{
    // An index outside the enum gives null rather than a read past the array.
    return segment >= 0 && segment < eSegments ? m_segments[segment] : nullptr;
}

kengine::Sprite* CCardSliderBar::GetDivider(int index) const
{
    return index >= 0 && index < eSegments - 1 ? m_dividers[index] : nullptr;
}

void CCardSliderBar::SetBGIntervals(const CCardFlowColours* counts)
{
    const int shares[eSegments] = {counts != nullptr ? counts->diamond : 0, counts != nullptr ? counts->gold : 0,
                                   counts != nullptr ? counts->silver : 0, counts != nullptr ? counts->bronze : 0,
                                   counts != nullptr ? counts->standard : 0};
    const int total = counts != nullptr ? counts->total : 0;
    const float width = getContentSize().width;
    float x = 0.0f;
    for (int i = 0; i < eSegments; ++i)
    {
        // With 5 gold cards out of 20 and a bar 400 wide, the share is 0.25 and the gold segment
        // is 100 wide. A total of zero makes each share 0, which avoids the division and hides the
        // segments.
        const float share = total > 0 ? static_cast<float>(shares[i]) / static_cast<float>(total) : 0.0f;
        if (kengine::Scale9Sprite* segment = m_segments[i])
        {
            segment->setPreferredSize(kengine::Size(share * width, segment->getContentSize().height));
            segment->setPositionX(x);
            segment->setVisible(share != 0.0f);
        }
        // Each divider sits on the left edge of the segment after it and disappears together with
        // that segment.
        if (i > 0)
            if (kengine::Sprite* divider = m_dividers[i - 1])
            {
                divider->setPositionX(x);
                divider->setVisible(share != 0.0f);
            }
        // Advances even when the layout has no node for this segment, so the later ones keep their
        // places.
        x += share * width;
    }
}

float CCardSliderBar::GetValueFromPosX(float x) const
{
    // With travel 20 to 380 and a range of 900, x = 200 is halfway and gives 450. A handle with no
    // room to travel gives 0.
    return m_maxX > m_minX ? (x - m_minX) / (m_maxX - m_minX) * m_valueRange : 0.0f;
}

float CCardSliderBar::GetPosXFromValue(float value) const
{
    // Not the exact inverse of GetValueFromPosX; the carousel moves the handle with this one.
    const float span = m_valueRange - m_minX;
    // With the same 20, 380 and 900, the value 450 gives 450 * 380 / 880 + 20, about 214.3.
    return span != 0.0f ? value * m_maxX / span + m_minX : m_minX;
}

void CCardSliderBar::Slide(float x)
{
    x = std::max(m_minX, std::min(x, m_maxX));
    m_value = GetValueFromPosX(x);
    if (m_handle != nullptr)
        m_handle->setPositionX(x);
    m_dragging = true;
}

void CCardSliderBar::GoTo(float value)
{
    // Slide then stores the value that belongs to the clamped x, not the argument itself.
    Slide(GetPosXFromValue(value));
}

kengine::Color3B CCardSliderBar::GetColorFromCardType(int category)
{
    switch (category)
    {
    case 1:
        return kColours[eBronze];
    case 2:
        return kColours[eSilver];
    case 3:
        return kColours[eGold];
    case 4:
        return kColours[eDiamond];
    default:
        return kColours[eStandard];
    }
}

void CCardSliderBar::OnChangeSelection(CCardFlowCard* card)
{
    // Losing the selection leaves the base in its last colour.
    if (card == nullptr)
        return;
    const CCardDef* def = card->GetCardDef();
    // A card without a definition counts as category 0 and takes the standard colour.
    SetColour(m_baseColor, GetColorFromCardType(def != nullptr ? def->GetCategory() : 0));
}

void CCardSliderBar::OnPrepareCardSwipe(int count)
{
    const float spacing = m_carousel != nullptr ? static_cast<float>(m_carousel->GetList()->GetSlotSpacing()) : 0.0f;
    // The range must change before GoTo, whose conversions use it. With count 2 and spacing 100, a
    // range of 900 becomes 1100 and a value of 450 is moved towards 250.
    m_valueRange += static_cast<float>(count) * spacing;
    GoTo(m_value - static_cast<float>(count) * spacing);
}

float CCardSliderBar::TouchX(kengine::Touch* touch) const
{
    return convertTouchToNodeSpace(touch).x;
}

bool CCardSliderBar::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    if (!HitTest(this, touch))
        return false;
    // The handle moves before the carousel is told, so m_value is already current when OnSlide
    // runs.
    Slide(TouchX(touch));
    if (m_carousel != nullptr)
        m_carousel->OnSlide(1.0f);
    Fade(m_highlight, 0.2f, 255);
    return true;
}

void CCardSliderBar::ccTouchMoved(kengine::Touch* touch, kengine::Event*)
{
    // Once a drag has begun, moves outside the bar still count; Slide clamps them to the ends.
    if (!m_dragging && !HitTest(this, touch))
        return;
    Slide(TouchX(touch));
    if (m_carousel != nullptr)
        m_carousel->OnSlide(0.0f);
}

void CCardSliderBar::ccTouchEnded(kengine::Touch*, kengine::Event*)
{
    if (!m_dragging)
        return;
    if (m_carousel != nullptr)
        m_carousel->OnSlide(1.0f);
    Fade(m_highlight, 0.2f, 0);
    m_dragging = false;
}
