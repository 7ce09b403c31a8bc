/*
 * Keeps a list row's touch state on top of its layout layer: Init raises the flags, and the
 * highlight follows the finger. A touch lights the row, a move clears it, and lifting the finger
 * runs OnTouch if the row is touchable.
 */
#include "view/gui/BaseCCBSlot.h"

#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"

#include "system/SoundMgr.h"

CBaseCCBSlot::CBaseCCBSlot() = default;

CBaseCCBSlot::~CBaseCCBSlot()
{
    // Inside a destructor this runs this class's End, not a subclass's override.
    End();
    m_events.eOnAdded.Clear();
    m_events.eOnRemoved.Clear();
}

bool CBaseCCBSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (CBaseCCBLayer::Init(info))
    {
        m_touchable = true;
        m_clickSound = true;
    }
    return IsInitialised();
}

void CBaseCCBSlot::End()
{
    if (IsInitialised())
        CBaseCCBLayer::End();
}

void CBaseCCBSlot::OnAddedToScrollList(CScrollList* list)
{
    // Stored before InitButtons, since InitLinkButton chooses between a drag wrapper and plain
    // touch by whether the list is set.
    m_scrollList = list;
    InitButtons();
    m_events.eOnAdded(this);
}

void CBaseCCBSlot::OnRemovedFromScrollList()
{
    m_events.eOnRemoved(this);
}

void CBaseCCBSlot::InitLinkButton(CShadowLabel* link)
{
    if (link == nullptr)
        return;
    if (m_scrollList != nullptr)
        AddSlideButton(link, m_scrollList);
    else
        link->setTouchEnabled(link->GetLinkMode() != 0);
}

void CBaseCCBSlot::HighlightSlot()
{
    if (m_highlight != nullptr && m_touchable)
        m_highlight->setVisible(true);
}

void CBaseCCBSlot::RemoveHighlight()
{
    if (m_highlight != nullptr)
        m_highlight->setVisible(false);
}

bool CBaseCCBSlot::ccTouchBegan(kengine::Touch*, kengine::Event*)
{
    HighlightSlot();
    return true;
}

void CBaseCCBSlot::ccTouchMoved(kengine::Touch*, kengine::Event*)
{
    RemoveHighlight();
}

void CBaseCCBSlot::ccTouchEnded(kengine::Touch*, kengine::Event*)
{
    RemoveHighlight();
    // A disabled row still claims the touch in ccTouchBegan; its tap is dropped only here, after
    // the highlight is cleared.
    if (!m_touchable)
        return;
    // The reaction may take the row out of its list.
    retain();
    OnTouch();
    if (m_clickSound)
        if (CSoundMgr* sound = CSoundMgr::GetInstance())
            sound->PlayEffectSound(CSoundMgr::FX_IN, false);
    release();
}
