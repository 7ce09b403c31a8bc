/*
 * Moves a save indicator between two parents: the back stage while idle and the host given to Init
 * while shown. Show and Hide count nested requests, so only a Show at count 0 moves it to the
 * host, and only the Hide that brings the count back to 0 starts the exit that ends in OnHide.
 * Without a host, Show just raises the count.
 */
#include "view/gui/SaveGameNotify.h"

#include "view/gui/GameScene.h"
#include "view/gui/SceneDirector.h"

#include "kengine/IntervalActions.h"
#include "kengine/Sprite.h"

namespace
{
constexpr int kSpinTag = 0x5a7e;
}

CSaveGameNotify::~CSaveGameNotify()
{
    End();
}

bool CSaveGameNotify::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_showCount = 0;
    const auto* record = dynamic_cast<const SSGNInitInfo*>(&info);
    m_host = record != nullptr ? record->host : nullptr;
    Park();
    return IsInitialised();
}

void CSaveGameNotify::End()
{
    if (!IsInitialised())
        return;
    m_host = nullptr;
    m_showCount = 0;
    CBaseCCBLayer::End();
}

void CSaveGameNotify::Park()
{
    CSceneDirector* director = CSceneDirector::GetCurrent();
    CGameScene* backStage = director != nullptr ? director->GetBackStage() : nullptr;
    if (backStage == nullptr || getParent() == backStage)
        return;
    // The extra reference keeps the object alive between leaving the old parent, which drops its
    // own, and joining the new one.
    retain();
    removeFromParentAndCleanup(true);
    backStage->addChild(this, getZOrder());
    release();
}

void CSaveGameNotify::onEnter()
{
    CBaseCCBLayer::onEnter();
    RunAnimation("animSalir");
}

CSceneLayer::TDisplayConfig CSaveGameNotify::GetDisplayConfig() const
{
    return TDisplayConfig::Overlay(1);
}

void CSaveGameNotify::Show()
{
    if (m_showCount == 0 && m_host != nullptr)
    {
        retain();
        removeFromParentAndCleanup(true);
        m_host->addChild(this, getZOrder());
        release();
        if (m_icon != nullptr)
        {
            // Keeps it to one spin: two running together would add up and turn faster than 360
            // degrees in 1.5 seconds.
            m_icon->stopActionByTag(kSpinTag);
            kengine::Action* spin = kengine::RepeatForever::create(kengine::RotateBy::create(1.5f, 360.0f));
            spin->setTag(kSpinTag);
            m_icon->runAction(spin);
        }
    }
    ++m_showCount;
}

void CSaveGameNotify::Hide()
{
    if (m_showCount <= 0)
        return;
    if (--m_showCount == 0)
    {
        if (GetCCBAnimationMgr() != nullptr && GetCCBAnimationMgr()->findTimeline("animOcultarse") != nullptr)
            RunAnimation("animOcultarse", this, kengine::callfunc_selector(&CSaveGameNotify::OnHide));
        else
            OnHide();
    }
}

void CSaveGameNotify::OnHide()
{
    // A Show during the exit animation raises the count again; parking then would take the
    // indicator off the host while it is wanted.
    if (m_showCount == 0)
        Park();
}

const CBaseCCBLayer::TMemberTable* CSaveGameNotify::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("circle", &CSaveGameNotify::m_icon),
    };
    return &kMembers;
}
