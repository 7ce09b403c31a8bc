/*
 * Shows small count badges on other interface items. For CCounterNotifier the init record picks
 * the mode, which decides which badge is visible and which label SetNotifier writes to;
 * m_shownCount remembers the last number so that repeated calls cost nothing.
 * CCounterNotifierOffers is simpler: it takes its count from the record, so a new number needs
 * another Init.
 */
#include "view/gui/CounterNotifier.h"

#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"

#include "system/core/VexaLogger.h"

#include "kengine/Label.h"

#include <string>

using layoutmembers::Bind;
using layoutmembers::Is;

CCounterNotifier::~CCounterNotifier()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCounterNotifier::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("counter", &CCounterNotifier::m_counter),
        Member("notifierGrayNum", &CCounterNotifier::m_notifierGrayNum),
        Member("notifier", &CCounterNotifier::m_notifier),
        Member("notifierGray", &CCounterNotifier::m_notifierGray),
    };
    return &kMembers;
}

bool CCounterNotifier::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SCNInitInfo*>(&info);
    // With no fitting record the mode is eModeNone: both badges are hidden and SetNotifier changes
    // no label.
    m_mode = record != nullptr ? record->mode : eModeNone;
    if (m_notifier != nullptr)
        m_notifier->setVisible(m_mode == eModeColour);
    if (m_notifierGray != nullptr)
        m_notifierGray->setVisible(m_mode == eModeGray);
    if (m_notifierGrayNum != nullptr)
        m_notifierGrayNum->Init(CShadowLabel::TShadowLabelInitInfo());
    ClearNotifier();
    return IsInitialised();
}

void CCounterNotifier::End()
{
    // -1 stands for nothing shown, so after a new Init the first ordinary count is written even if
    // it equals the last one.
    m_shownCount = -1;
    CBaseCCBLayer::End();
}

void CCounterNotifier::onEnter()
{
    // A badge that its owner has not set up is initialised with the default record when it enters
    // the stage.
    if (!IsInitialised())
        Init(SCNInitInfo());
    CBaseCCBLayer::onEnter();
}

void CCounterNotifier::SetNotifier(int count)
{
    if (count == m_shownCount)
        return;
    m_shownCount = count;
    const std::string text = std::to_string(count);
    if (m_mode == eModeGray)
    {
        if (m_notifierGrayNum != nullptr)
            m_notifierGrayNum->setString(text);
    }
    else if (m_mode == eModeColour)
    {
        if (m_counter != nullptr)
            m_counter->setString(text.c_str());
        // The coloured badge vanishes at zero: 3 shows "3" and 0 hides it. The gray one stays as
        // it is and shows "0".
        if (m_notifier != nullptr)
            m_notifier->setVisible(count > 0);
    }
}

void CCounterNotifier::MoveNextTo(kengine::Node* node, float dx)
{
    if (node == nullptr)
        return;
    // The two nodes may have different parents, so the position goes through world space into this
    // badge's parent space.
    kengine::Point world = node->getParent() != nullptr ? node->getParent()->convertToWorldSpace(node->getPosition())
                                                        : node->getPosition();
    const kengine::Point local = getParent() != nullptr ? getParent()->convertToNodeSpace(world) : world;
    // Finds the node's right edge, then adds half the badge and the gap. A node at 100, 40 wide
    // with anchor 0.5, ends at 120; a badge 20 wide with dx 5 goes to 135, so if anchored at its
    // centre it starts at 125. Only x changes.
    const float x = local.x + node->getContentSize().width * (1.0f - node->getAnchorPoint().x) +
                    getContentSize().width * 0.5f + dx;
    setPositionX(x);
}

CCounterNotifierOffers::~CCounterNotifierOffers()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCounterNotifierOffers::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("counter", &CCounterNotifierOffers::m_counter),
    };
    return &kMembers;
}

bool CCounterNotifierOffers::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* record = dynamic_cast<const TCNOInitInfo*>(&info);
    // Checked before End, so a wrong record leaves a badge that is already showing untouched.
    if (record == nullptr)
    {
        VexaLogger("ERROR", "CCounterNotifierOffers: the init record is not an offers badge record");
        return false;
    }
    // Ends the earlier state first, so Init can be called again with a new count.
    End();
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A count of 5 shows "5"; zero or less shows "!".
    if (m_counter != nullptr)
        m_counter->setString(record->count > 0 ? std::to_string(record->count).c_str() : "!");
    return IsInitialised();
}
