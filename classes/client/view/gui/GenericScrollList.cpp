#include "view/gui/GenericScrollList.h"

#include "view/gui/BaseScrollLayer.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/ScrollList.h"

#include "system/core/VexaLogger.h"

using layoutmembers::Is;

// ---------------------------------------------------------------- generic list

CGenericScrollList::~CGenericScrollList()
{
    End();
}

bool CGenericScrollList::HandleCustomStringProp(const char* name, const char* value)
{
    const std::string text = value != nullptr ? value : "";
    if (Is(name, "slotType"))
        m_slotType = text;
    else if (Is(name, "bg"))
        m_background = text;
    else if (Is(name, "verticalAlign"))
        m_verticalAlign = text;
    else
        return CBaseCCBLayer::HandleCustomStringProp(name, value);
    return true;
}

bool CGenericScrollList::HandleCustomBoolProp(const char* name, bool value)
{
    if (Is(name, "slotButton"))
        m_slotButton = value;
    else if (Is(name, "discrete"))
        m_discrete = value;
    else if (Is(name, "inverse"))
        m_inverse = value;
    else if (Is(name, "bottom"))
        m_bottom = value;
    else
        return CBaseCCBLayer::HandleCustomBoolProp(name, value);
    return true;
}

bool CGenericScrollList::HandleCustomIntProp(const char* name, int value)
{
    if (Is(name, "initialOffset"))
        m_initialOffset = value;
    else if (Is(name, "slotOffset"))
        m_slotOffset = value;
    else if (Is(name, "verticalMargin"))
        m_verticalMargin = value;
    else
        return CBaseCCBLayer::HandleCustomIntProp(name, value);
    return true;
}

bool CGenericScrollList::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* record = dynamic_cast<const TGLInitInfo*>(&info);
    if (record == nullptr)
    {
        VexaLogger("ERROR", "CGenericScrollList: the init record is not a list record");
        return false;
    }
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_moreAbove = record->moreAbove;
    m_moreBelow = record->moreBelow;
    CScrollList::SSLInitInfo listInfo;
    listInfo.viewSize = getContentSize();
    listInfo.direction = GetDirection();
    listInfo.background = m_background;
    listInfo.initialOffset = m_initialOffset;
    listInfo.slotOffset = m_slotOffset;
    listInfo.verticalMargin = m_verticalMargin;
    listInfo.slotTouchMode = record->slotTouchMode;
    listInfo.discrete = m_discrete;
    listInfo.decelerate = !m_discrete;
    listInfo.verticalAlignment = m_verticalAlign;
    listInfo.inverse = m_inverse;
    listInfo.bottom = m_bottom;
    m_scrollList = CScrollList::CreateAndInit(listInfo);
    if (m_scrollList == nullptr)
        return IsInitialised();
    m_scrollList->retain();
    m_scrollList->setAnchorPoint(kengine::Point(0, 0));
    addChild(m_scrollList);
    return IsInitialised();
}

void CGenericScrollList::End()
{
    if (!IsInitialised())
        return;
    if (m_scrollList != nullptr)
    {
        m_scrollList->End();
        m_scrollList->removeFromParent();
        m_scrollList->release();
        m_scrollList = nullptr;
    }
    m_moreAbove = nullptr;
    m_moreBelow = nullptr;
    CBaseCCBLayer::End();
}

CBaseCCBSlot* CGenericScrollList::AddElement(const CBaseCCBSlot::TSlotInitInfoBase& info, bool animated)
{
    return m_scrollList != nullptr ? m_scrollList->AddElement(info, animated) : nullptr;
}

void CGenericScrollList::AddListElements(std::vector<CBaseCCBSlot::TSlotInitInfoBase*>& infos, bool animated)
{
    if (m_scrollList != nullptr)
        m_scrollList->AddListElements(infos, animated);
}

CBaseCCBSlot* CGenericScrollList::GetElement(int index) const
{
    return m_scrollList != nullptr ? m_scrollList->GetElement(index) : nullptr;
}

void CGenericScrollList::Clear()
{
    if (m_scrollList != nullptr)
        m_scrollList->Clear();
}

void CGenericScrollList::setVisible(bool visible)
{
    if (IsInitialised() && m_scrollList != nullptr)
        m_scrollList->setVisible(visible);
    CBaseCCBLayer::setVisible(visible);
}

bool CGenericScrollList::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    return isVisible() && CBaseCCBLayer::ccTouchBegan(touch, event);
}

void CGenericScrollList::onEnter()
{
    CBaseCCBLayer::onEnter();
    scheduleUpdate();
}

void CGenericScrollList::onExit()
{
    unscheduleUpdate();
    CBaseCCBLayer::onExit();
}

void CGenericScrollList::update(float)
{
    if (!IsInitialised() || m_scrollList == nullptr || m_moreAbove == nullptr || m_moreBelow == nullptr)
        return;
    if (GetDirection() != 1)
    {
        m_moreAbove->setVisible(false);
        m_moreBelow->setVisible(false);
        return;
    }
    const float c = m_scrollList->getContainer()->getPositionY();
    const float v = m_scrollList->getViewSize().height;
    bool above = false;
    bool below = false;
    for (int i = 0; i < m_scrollList->GetNumElements(); ++i)
    {
        const CBaseCCBSlot* slot = m_scrollList->GetElement(i);
        const float y = slot->getPositionY();
        above = above || y + slot->getContentSize().height > v - c;
        below = below || y < -c;
    }
    m_moreAbove->setVisible(above);
    m_moreBelow->setVisible(below);
}

// ---------------------------------------------------------------- layout scroll

CCCBScroll::~CCCBScroll()
{
    End();
}

bool CCCBScroll::HandleCustomStringProp(const char* name, const char* value)
{
    const std::string text = value != nullptr ? value : "";
    if (Is(name, "container"))
        m_containerClass = text;
    else if (Is(name, "direction"))
    {
        if (text == "horizontal")
            m_direction = 0;
        else if (text == "vertical")
            m_direction = 1;
        else if (text == "both")
            m_direction = 2;
    }
    else
        return CBaseCCBLayer::HandleCustomStringProp(name, value);
    return true;
}

bool CCCBScroll::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr)
        return IsInitialised();
    CBaseCCBLayer* content = director->_PullCCBLayerByClass(m_containerClass);
    if (content == nullptr)
        content = director->_LoadCCBByClass(m_containerClass, this);
    if (content == nullptr)
    {
        VexaLogger("ERROR", "CCCBScroll: no layout of class \"%s\" to scroll", m_containerClass.c_str());
        return IsInitialised();
    }
    const auto* record = dynamic_cast<const TCCBScrollInitInfo*>(&info);
    const TCCBScrollInitInfo defaults;
    const TCCBScrollInitInfo& scroll = record != nullptr ? *record : defaults;
    m_contentLayer = content;
    m_contentLayer->retain();
    CBaseScrollLayer::SBSLInitInfo layerInfo;
    layerInfo.viewSize = getContentSize();
    layerInfo.contentSize = content->getContentSize();
    layerInfo.direction = m_direction;
    layerInfo.container = content;
    layerInfo.decelerate = scroll.decelerate;
    layerInfo.bounceZone = scroll.bounceZone;
    layerInfo.exactLimits = scroll.exactLimits;
    layerInfo.bounceMargin = scroll.bounceMargin;
    layerInfo.touchPriority = 1;
    m_scrollLayer = new CBaseScrollLayer();
    m_scrollLayer->Init(layerInfo);
    addChild(m_scrollLayer);
    return IsInitialised();
}

void CCCBScroll::End()
{
    if (!IsInitialised())
        return;
    if (m_contentLayer != nullptr)
    {
        // Given back while it is still the scroll layer's content (it has a parent then).
        CBaseCCBLayer* content = m_contentLayer;
        m_contentLayer = nullptr;
        content->ReleaseCCBLayer();
        content->release();
    }
    if (m_scrollLayer != nullptr)
    {
        m_scrollLayer->End();
        m_scrollLayer->removeFromParent();
        m_scrollLayer->release();
        m_scrollLayer = nullptr;
    }
    CBaseCCBLayer::End();
}

// ---------------------------------------------------------------- scrollable node

const CBaseCCBLayer::TMemberTable* CScrollableNode::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("scrollNode", &CScrollableNode::m_scrollNode),
    };
    return &kMembers;
}
