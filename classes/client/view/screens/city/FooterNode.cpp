/*
 * Runs a drawer in two parts: CFooterNode holds the strip and the content, and CFooterHeader, the
 * strip, takes the touches but moves the whole drawer node, so both parts travel together. The
 * layout properties have to arrive before Init, which reads them to place the strip's open
 * position and to choose the content class. On release the strip picks _Open or _Close; both end
 * in MoveTo, which locks the input and starts the slide, and OnMovememtFinished gives the lock
 * back. Calls for the power-ups panel go through the drawer and do nothing when the content is of
 * another class.
 */
#include "view/screens/city/FooterNode.h"

#include "view/screens/city/HubParts.h"

#include "view/gui/CounterNotifier.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "system/SoundMgr.h"
#include "system/core/VexaLogger.h"

#include "kengine/Director.h"
#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Sprite.h"
#include "kengine/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using layoutmembers::Is;

namespace
{
// Asks the director for a layer it can hand over and loads a new one if there is none. The result
// may be null, so both uses in Init check it before addChild.
CBaseCCBLayer* TakeByClass(const std::string& className, kengine::Node* parent)
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr)
        return nullptr;
    CBaseCCBLayer* layer = director->_PullCCBLayerByClass(className);
    if (layer == nullptr)
        layer = director->_LoadCCBByClass(className, parent);
    return layer;
}

void PlayEffect(const char* name)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(name, false);
}
} // namespace

// --- Drawer ---------------------------------------------------------------------------------

CFooterNode::~CFooterNode()
{
    End();
}

bool CFooterNode::HandleCustomIntProp(const char* name, int value)
{
    if (Is(name, "topPos"))
    {
        m_topPos = value;
        return true;
    }
    return CBaseCCBLayer::HandleCustomIntProp(name, value);
}

bool CFooterNode::HandleCustomStringProp(const char* name, const char* value)
{
    if (Is(name, "content"))
    {
        // A null value is stored as an empty name, which Init takes to mean that the drawer has no
        // content layer.
        m_contentClass = value != nullptr ? value : "";
        return true;
    }
    return CBaseCCBLayer::HandleCustomStringProp(name, value);
}

bool CFooterNode::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The cast gives null for a record of another type; the title is then empty and the content
    // gets a default record.
    const auto* record = dynamic_cast<const TFInitInfo*>(&info);
    CFooterHeader::TFHinitInfo strip;
    strip.title = record != nullptr ? record->title : std::string();
    strip.footer = this;
    strip.topPos = m_topPos;
    // The strip is created and added on the first Init alone; a later Init keeps the child and
    // just initialises it again with the new title and position.
    if (m_strip == nullptr)
    {
        m_strip = dynamic_cast<CFooterHeader*>(TakeByClass(CFooterHeader::kCCBClassName, this));
        if (m_strip != nullptr)
            addChild(m_strip);
    }
    if (m_strip != nullptr)
        m_strip->Init(strip);
    if (m_content == nullptr && !m_contentClass.empty())
    {
        m_content = TakeByClass(m_contentClass, this);
        if (m_content != nullptr)
            addChild(m_content);
        else
            VexaLogger("ERROR", "CFooterNode: no content layer of class \"%s\"", m_contentClass.c_str());
    }
    if (m_content != nullptr)
    {
        if (record != nullptr && record->contentInitInfo)
            m_content->Init(*record->contentInitInfo);
        else
            m_content->Init(CBaseCCBLayer::TCCBInitInfo());
        // The content hangs below the drawer's origin: a height of 400 puts it at y -400, so it
        // rises into view as the drawer goes up. The height is read after the content's Init, in
        // case that changes it.
        m_content->setPosition(kengine::Point(0.0f, -m_content->getContentSize().height));
    }
    // Has to follow the strip's Init, which initialises the badge that SetNotifier writes to. The
    // badge is set once here, while the owned counter is also refreshed on every m_contentUpdated.
    if (CBuildingPowerUps* panel = _PowerUps())
    {
        if (m_strip != nullptr)
            m_strip->SetNotifier(panel->GetNewCount());
        OnContentUpdated(panel);
        Listen(panel->m_contentUpdated, this, &CFooterNode::OnContentUpdated);
    }
    return IsInitialised();
}

void CFooterNode::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

CBuildingPowerUps* CFooterNode::_PowerUps() const
{
    // The class name is compared before the cast, so a content layer of any other class yields
    // null, and so does a missing one.
    return m_contentClass == kPowerUpsContent ? dynamic_cast<CBuildingPowerUps*>(m_content) : nullptr;
}

void CFooterNode::OnContentUpdated(CBuildingPowerUps* panel)
{
    if (m_strip != nullptr && panel != nullptr)
        m_strip->SetCounter(panel->GetOwnedCount());
}

void CFooterNode::OnUnfold()
{
    if (CBuildingPowerUps* panel = _PowerUps())
        panel->SetUnfolded();
}

void CFooterNode::PushContentSublayerFromRight(CSceneLayer* layer)
{
    if (CBuildingPowerUps* panel = _PowerUps())
        panel->PushSubLayerFromRight(layer);
}

void CFooterNode::PopContentSublayerFromLeft()
{
    if (CBuildingPowerUps* panel = _PowerUps())
        panel->PopSubLayerFromLeft();
}

// --- Strip ----------------------------------------------------------------------------------

CFooterHeader::~CFooterHeader()
{
    End();
}

bool CFooterHeader::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TFHinitInfo*>(&info);
    m_footer = record != nullptr ? record->footer : nullptr;
    if (m_title != nullptr)
        m_title->setString(record != nullptr ? record->title : std::string());
    const float height = kengine::Director::getInstance()->getWinSize().height;
    // The drawer's y when open: a window 768 high with a topPos of 100 gives 668. It is also the
    // upper limit of a drag.
    m_openPosition = kengine::Point(0.0f, height - static_cast<float>(record != nullptr ? record->topPos : 0));
    m_moving = false;
    if (m_notifier != nullptr)
        m_notifier->Init(CCounterNotifier::SCNInitInfo(2));
    if (m_arrow != nullptr)
        m_arrow->setOpacity(200);
    if (m_highlight != nullptr)
        m_highlight->setVisible(false);
    return IsInitialised();
}

void CFooterHeader::End()
{
    // Done ahead of the IsInitialised check, so a lock still held is given back even if the layer
    // itself has nothing to end.
    if (m_locked)
    {
        if (CGameScene* scene = popupopener::CurrentScene())
            scene->UnlockInput();
    }
    m_locked = false;
    m_moving = false;
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

// Resets the state and the lock but leaves the drawer's action running; the caller has to stop
// that, or OnMovememtFinished is still called at its end.
void CFooterHeader::CancelMove()
{
    m_moving = false;
    if (m_locked)
    {
        if (CGameScene* scene = popupopener::CurrentScene())
            scene->UnlockInput();
    }
    m_locked = false;
}

void CFooterHeader::SetCounter(int number)
{
    if (m_counter != nullptr)
        m_counter->setString(std::to_string(number));
}

void CFooterHeader::SetNotifier(int count)
{
    if (m_notifier != nullptr)
        m_notifier->SetNotifier(count);
}

float CFooterHeader::_ClampY(float y) const
{
    // With an open y of 668, -20 becomes 0 and 700 becomes 668.
    return std::min(std::max(y, 0.0f), m_openPosition.y);
}

bool CFooterHeader::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    if (m_moving || m_footer == nullptr || !CSceneLayer::HitTest(this, touch))
        return false;
    m_touchY = touch->getLocation().y;
    // World y of the strip, later compared with the drawer's own y. The two agree as long as the
    // strip sits at the drawer's origin and the drawer's parent at the world's.
    m_startY = convertToWorldSpace(kengine::Point(0.0f, 0.0f)).y;
    // Keeps the strip from jumping to the finger: grabbed at 30 with the strip at 0, a finger at
    // 230 puts the drawer at 200.
    m_grabOffset = m_touchY - m_startY;
    if (m_arrow != nullptr)
        m_arrow->setOpacity(255);
    if (m_highlight != nullptr)
        m_highlight->setVisible(true);
    return true;
}

void CFooterHeader::ccTouchMoved(kengine::Touch* touch, kengine::Event*)
{
    if (m_footer == nullptr || m_moving)
        return;
    m_footer->setPositionY(_ClampY(touch->getLocation().y - m_grabOffset));
}

void CFooterHeader::ccTouchEnded(kengine::Touch* touch, kengine::Event*)
{
    if (m_footer == nullptr || m_moving)
        return;
    const int start = static_cast<int>(m_startY);
    const int end = static_cast<int>(_ClampY(touch->getLocation().y - m_grabOffset));
    const int moved = std::abs(end - start);
    if (moved <= kTapDistance)
    {
        // A tap toggles: a strip that started at 0 was closed and opens, any other start closes
        // it, both over the full time.
        if (static_cast<int>(m_startY) == 0)
            _Open(1.0f);
        else
            _Close(1.0f);
    }
    else
    {
        const float open = m_openPosition.y;
        // The share of the way not yet dragged: 167 of 668 points leaves 0.75, or 0.375 s. An open
        // y of 0 would divide by zero, so it takes the full time.
        const float factor = open > 0.0f ? (open - static_cast<float>(moved)) / open : 1.0f;
        // At exactly 60 points the drawer ends closed in both directions: upwards it takes 61 to
        // open, downwards 59 still springs back open.
        if (end > start)
        {
            if (moved > kSnapDistance)
                _Open(factor);
            else
                _Close(factor);
        }
        else if (moved >= kSnapDistance)
            _Close(factor);
        else
            _Open(factor);
    }
    if (m_arrow != nullptr)
        m_arrow->setOpacity(200);
    if (m_highlight != nullptr)
        m_highlight->setVisible(false);
}

// Also runs when a short downward drag springs back, so the sound, the badge reset and the unfold
// call happen then too.
void CFooterHeader::_Open(float factor)
{
    PlayEffect(CSoundMgr::FX_IN);
    SetNotifier(0);
    if (m_footer != nullptr)
        m_footer->OnUnfold();
    MoveTo(m_openPosition, factor);
}

void CFooterHeader::_Close(float factor)
{
    PlayEffect(CSoundMgr::FX_OUT);
    MoveTo(kengine::Point(0.0f, 0.0f), factor);
}

void CFooterHeader::MoveTo(const kengine::Point& point, float factor)
{
    if (m_footer == nullptr)
        return;
    if (CGameScene* scene = popupopener::CurrentScene())
    {
        scene->LockInput();
        // Set just when a scene took the lock, so that the unlock is not called without one.
        m_locked = true;
    }
    const float duration = std::max(0.0f, factor) * kMoveTime;
    // Drops an earlier slide together with its finish callback, so that two moves never pull at
    // the drawer at once.
    m_footer->stopAllActions();
    m_footer->runAction(kengine::Sequence::createWithTwoActions(
        kengine::EaseSineOut::create(kengine::MoveTo::create(duration, point)),
        kengine::CallFunc::create(this, kengine::callfunc_selector(&CFooterHeader::OnMovememtFinished))));
    m_moving = true;
}

void CFooterHeader::OnMovememtFinished()
{
    // _Close aims at y 0, so any other y at the end of the slide counts as open and flips the
    // arrow.
    const bool open = m_footer != nullptr && m_footer->getPositionY() != 0.0f;
    if (m_arrow != nullptr)
        m_arrow->setFlipY(open);
    // The sublayer is popped once the drawer is down, not while it is still sliding.
    if (!open && m_footer != nullptr)
        m_footer->PopContentSublayerFromLeft();
    m_moving = false;
    if (m_locked)
    {
        if (CGameScene* scene = popupopener::CurrentScene())
            scene->UnlockInput();
    }
    m_locked = false;
}

const CBaseCCBLayer::TMemberTable* CFooterHeader::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("label_v2", &CFooterHeader::m_title),
        Member("numero", &CFooterHeader::m_counter),
        Member("notifier", &CFooterHeader::m_notifier, eSub),
        Member("arrowDetail", &CFooterHeader::m_arrow),
        Member("highlight", &CFooterHeader::m_highlight),
    };
    return &kMembers;
}
