#include "view/screens/progress/TutorialLayer.h"

#include "content/GuideDefs.h"
#include "logic/TutorialMgr.h"
#include "view/gui/PopupOpener.h"

bool ITutorialLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (!_TakeInfo(info))
        return false;
    m_state = eStateSetUp;
    InitLinks();
    return IsInitialised();
}

bool ITutorialLayer::_TakeInfo(const CSceneLayer::TInitInfo& info)
{
    const auto* record = dynamic_cast<const STLInitInfo*>(&info);
    m_info = STLInitInfo();
    m_actionId = -1;
    m_nextId = -1;
    if (record == nullptr)
        return false;
    m_info.initEngineLayer = record->initEngineLayer;
    m_info.touch = record->touch;
    m_info.tutorialId = record->tutorialId;
    m_info.action = record->action;
    m_actionId = record->action != nullptr ? record->action->GetID() : -1;
    m_nextId = record->action != nullptr ? record->action->GetNextId() : -1;
    return true;
}

void ITutorialLayer::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
    m_info = STLInitInfo();
}

CSceneLayer::TDisplayConfig ITutorialLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Overlay(0);
}

void ITutorialLayer::GoToNextAction()
{
    GoToAction(m_nextId);
}

void ITutorialLayer::GoToAction(int actionId)
{
    if (m_state == eStateMovedOn)
        return;
    m_state = eStateMovedOn;
    if (CTutorialMgr* tutorial = CTutorialMgr::GetInstance())
        tutorial->GoToTutorialAction(m_info.tutorialId, actionId);
}

bool ITutorialLayer::_IsCurrentStep() const
{
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    return tutorial != nullptr && tutorial->IsTutorialRunning(m_info.tutorialId) &&
           tutorial->GetCurrentAction(m_info.tutorialId) == m_actionId;
}

void ITutorialLayer::_PopSelf()
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}
