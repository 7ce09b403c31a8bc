/*
 * Puts an icon and three texts into a list row, and places a bubble beside the row it explains.
 * ShowFor opens the bubble for a caller's pointer or re-aims the one already held there, update
 * lays it out again as time passes, and Dismiss gives it up. Rows and bubble share only the static
 * close event: a touch on a visible bubble fires it, and the rows listening to it drop their
 * highlight.
 */
#include "view/screens/city/ResourceRows.h"

#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/city/CityScene.h"

#include "kengine/Label.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>

using layoutmembers::Bind;
using layoutmembers::Is;

// One event shared by all tooltips, so a row can listen without knowing which bubble, if there is
// one yet, points at it.
CTooltipResources::TEvents CTooltipResources::ms_events;

// --- Resource row ---

CResourceSlot::~CResourceSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CResourceSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Bound<CResourceSlot>("itemTipo_v2",
                             [](CResourceSlot* slot, kengine::Node* node)
                             {
                                 if (!Bind(slot->m_type, node))
                                     return false;
                                 // The label's x from the layout is kept here because Init moves
                                 // the label on rows without an icon and needs the old place for
                                 // rows with one.
                                 slot->m_typeX = node->getPositionX();
                                 return true;
                             }),
        Member("itemNecesitas_v2", &CResourceSlot::m_need),
        Member("itemTienes_v2", &CResourceSlot::m_have),
        Member("iconContainer", &CResourceSlot::m_iconHolder),
        Member("particulas", &CResourceSlot::m_particles),
        Member("select", &CResourceSlot::m_select),
        Member("noSelect", &CResourceSlot::m_noSelect),
        Member("infoUnread", &CResourceSlot::m_unread),
    };
    return &kMembers;
}

bool CResourceSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // Without a record of the row's own type the defaults apply: no icon, empty texts and a white
    // "have" text.
    const TSlotInitInfo values = record != nullptr ? *record : TSlotInitInfo();
    if (m_iconHolder != nullptr)
    {
        // The holder is emptied first, so a second Init of the same row replaces the icon instead
        // of stacking another on top.
        m_iconHolder->removeAllChildrenWithCleanup(true);
        if (values.resetIconScale)
            m_iconHolder->setScale(1.0f);
        if (values.icon != nullptr)
            m_iconHolder->addChild(values.icon);
    }
    // With the icon holder at x 40, a row without an icon gets its type text at 30. With an icon
    // the text returns to the x stored at binding.
    if (m_type != nullptr)
        m_type->setPositionX(values.icon == nullptr && m_iconHolder != nullptr ? m_iconHolder->getPositionX() - 10.0f
                                                                               : m_typeX);
    SetText(m_type, values.typeText);
    SetText(m_need, values.needText);
    SetText(m_have, values.haveText);
    if (m_have != nullptr)
        m_have->setColor(values.haveColor);
    if (m_particles != nullptr)
        m_particles->setScale(0.0f);
    m_infoText = values.infoText;
    Show(m_unread, !m_infoText.empty());
    Unhighlight();
    Listen(CTooltipResources::ms_events.eOnClosed, this, &CResourceSlot::TooltipClosed);
    return true;
}

void CResourceSlot::End()
{
    if (m_iconHolder != nullptr)
        m_iconHolder->removeAllChildrenWithCleanup(true);
    CBaseCCBSlot::End();
}

void CResourceSlot::Highlight()
{
    Show(m_select, true);
    Show(m_noSelect, false);
}

void CResourceSlot::Unhighlight()
{
    Show(m_select, false);
    Show(m_noSelect, true);
}

bool CResourceSlot::IsHighlighted() const
{
    // The highlight has no flag of its own: it is read from the select node, so a row without that
    // node reports false.
    return m_select != nullptr && m_select->isVisible();
}

void CResourceSlot::TooltipClosed(void*)
{
    // The event carries no row, so each listening row clears itself, which changes nothing for one
    // that was not highlighted.
    Unhighlight();
}

// --- Tooltip ---

CTooltipResources::~CTooltipResources()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTooltipResources::GetMemberTable() const
{
    // The array index is the EDirection value, not the side the arrow points to: index 2 is
    // eRight, a bubble to the right, whose arrow points left.
    static const TMemberTable kMembers = {
        Member("text", &CTooltipResources::m_text),      Member("base", &CTooltipResources::m_base),
        Member("down", &CTooltipResources::m_arrows, 0), Member("top", &CTooltipResources::m_arrows, 1),
        Member("left", &CTooltipResources::m_arrows, 2), Member("right", &CTooltipResources::m_arrows, 3),
    };
    return &kMembers;
}

bool CTooltipResources::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const STRInitInfo*>(&info);
    const STRInitInfo values = record != nullptr ? *record : STRInitInfo();
    m_target = values.target;
    SetText(values.text);
    // The direction later indexes the four-entry arrow and axis tables, so a value outside the
    // enum, such as 7, becomes eAbove.
    m_direction = values.direction >= eAbove && values.direction <= eLeft ? values.direction : eAbove;
    // The arrow points back at the target: "down" under a bubble above it, and so on.
    for (int i = 0; i < 4; ++i)
        Show(m_arrows[i], i == m_direction);
    setVisible(m_target != nullptr);
    setTouchEnabled(true);
    return true;
}

void CTooltipResources::End()
{
    unscheduleUpdate();
    m_target = nullptr;
    CBaseCCBLayer::End();
}

bool CTooltipResources::ShowFor(CTooltipResources*& tooltip, kengine::Node* target, const std::string& text)
{
    if (tooltip == nullptr)
    {
        // The city scene comes first and the current scene is the fallback. With neither, no layer
        // is taken and the caller's pointer stays null.
        CGameScene* scene = CCityScene::GetCurrScene();
        if (scene == nullptr)
            scene = popupopener::CurrentScene();
        auto* shown = scene != nullptr ? TakeLayer<CTooltipResources>() : nullptr;
        if (shown == nullptr)
            return false;
        STRInitInfo info;
        info.text = text;
        info.direction = eAbove;
        info.target = target;
        if (!shown->Init(info))
            return false;
        shown->setTouchPriority(0);
        scene->addChild(shown);
        // This reference belongs to the caller, next to the one the scene holds for its child.
        // Dismiss balances it with autorelease.
        shown->retain();
        tooltip = shown;
    }
    else
    {
        // Only target and text change on reuse; the direction stays as the first Init set it.
        tooltip->SetTarget(target);
        tooltip->SetText(text);
    }
    tooltip->setVisible(true);
    // A closing touch stops the updates, so a reused bubble has to be scheduled again or it would
    // no longer follow its row.
    tooltip->scheduleUpdate();
    return true;
}

void CTooltipResources::Dismiss(CTooltipResources*& tooltip)
{
    if (tooltip == nullptr)
        return;
    CTooltipResources* gone = tooltip;
    // The caller's pointer is cleared before the teardown, so code that runs during it and looks
    // at the pointer finds null, and a second Dismiss returns at once.
    tooltip = nullptr;
    gone->SetTarget(nullptr);
    gone->End();
    if (gone->getParent() != nullptr)
        gone->removeFromParentAndCleanup(true);
    gone->autorelease();
}

void CTooltipResources::SetTarget(kengine::Node* target)
{
    m_target = target;
    setVisible(target != nullptr);
}

void CTooltipResources::SetText(const std::string& text)
{
    CSceneLayer::SetText(m_text, text);
}

std::string CTooltipResources::GetText() const
{
    return m_text != nullptr ? m_text->getString() : std::string();
}

kengine::Point CTooltipResources::_TargetCentre() const
{
    if (m_target == nullptr || m_target->getParent() == nullptr)
        return kengine::Point();
    const kengine::Size size = m_target->getContentSize();
    const kengine::Point anchor = m_target->getAnchorPoint();
    // Moves from the anchor to the middle of the target: at x 20 with width 100, an anchor of 0
    // gives 70 and an anchor of 0.5 gives 20.
    const kengine::Point local(m_target->getPositionX() + (0.5f - anchor.x) * size.width,
                               m_target->getPositionY() + (0.5f - anchor.y) * size.height);
    return m_target->getParent()->convertToWorldSpace(local);
}

void CTooltipResources::onEnter()
{
    CBaseCCBLayer::onEnter();
    // Placed once on entry, so the bubble need not wait for the first update to reach its target.
    if (m_target != nullptr)
        LayoutElementsToPosition(_TargetCentre());
    if (GetCCBAnimationMgr() != nullptr && GetCCBAnimationMgr()->findTimeline("anim") != nullptr)
        RunAnimation("anim");
}

void CTooltipResources::update(float)
{
    // The bubble follows a row that scrolls.
    if (m_target != nullptr)
        LayoutElementsToPosition(_TargetCentre());
}

bool CTooltipResources::ccTouchBegan(kengine::Touch*, kengine::Event*)
{
    // Any touch closes the tooltip and still reaches whatever lies below.
    if (!isVisible())
        return false;
    // Closing keeps the target and the caller's reference, so ShowFor can bring the same bubble
    // back.
    unscheduleUpdate();
    ms_events.eOnClosed(nullptr);
    setVisible(false);
    return false;
}

void CTooltipResources::LayoutElementsToPosition(const kengine::Point& world)
{
    if (m_text == nullptr || m_base == nullptr)
        return;
    const kengine::Point point = convertToNodeSpace(world);
    const kengine::Size text = m_text->getContentSize();
    // Half of the 13 extra units falls on each side: a text of 100 by 20 gets a bubble of 113 by
    // 33.
    const kengine::Size bubble(text.width + 13.0f, text.height + 13.0f);
    const kengine::Size target = m_target != nullptr ? m_target->getContentSize() : kengine::Size();
    const float arrowHeight = m_arrows[eBelow] != nullptr ? m_arrows[eBelow]->getContentSize().height : 0.0f;
    m_base->setContentSize(bubble);
    for (kengine::Sprite* arrow : m_arrows)
        if (arrow != nullptr)
            arrow->setPosition(point);

    // Away from the target on the direction's axis: up, down, right or left.
    static const float kAxis[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    const float dx = kAxis[m_direction][0];
    const float dy = kAxis[m_direction][1];
    // For a bubble above, with target height 40, text height 20 and arrow height 10, this is 20 +
    // 10 + 10 = 40 between the two centres. The 33 high bubble then starts 23.5 above the target's
    // centre, 3.5 clear of its top edge.
    const float away = dx != 0 ? target.width / 2 + text.width / 2 + arrowHeight
                               : target.height / 2 + text.height / 2 + arrowHeight;
    const kengine::Point centre(point.x + dx * away, point.y + dy * away);
    // The visible arrow moves from the target's centre to the middle of the edge that faces the
    // bubble.
    if (kengine::Sprite* shown = m_arrows[m_direction])
        shown->setPosition(kengine::Point(point.x + dx * target.width / 2, point.y + dy * target.height / 2));

    // Kept inside the tooltip's area, the arrows moved with it.
    const kengine::Size area = getContentSize();
    kengine::Point corner(centre.x - bubble.width / 2, centre.y - bubble.height / 2);
    const kengine::Point wanted = corner;
    // In an area 480 wide, a 113 wide bubble wanted at x 400 is held at 367, and the arrows shift
    // by the same -33. A bubble wider than the area starts at 0, because the max is applied last.
    corner.x = std::max(0.0f, std::min(corner.x, area.width - bubble.width));
    corner.y = std::max(0.0f, std::min(corner.y, area.height - bubble.height));
    for (kengine::Sprite* arrow : m_arrows)
        if (arrow != nullptr)
            arrow->setPosition(
                kengine::Point(arrow->getPositionX() + corner.x - wanted.x, arrow->getPositionY() + corner.y - wanted.y));
    // The corner computed above is the lower left one, so the anchor has to be there too.
    m_base->setAnchorPoint(kengine::Point(0.0f, 0.0f));
    m_base->setPosition(corner);
    m_text->setPosition(kengine::Point(corner.x + bubble.width / 2, corner.y + bubble.height / 2));
}
