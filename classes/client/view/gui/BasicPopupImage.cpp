#include "view/gui/BasicPopupImage.h"

#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"

CBasicPopupImage::TEvents CBasicPopupImage::ms_events;
TVexaLatentResult<bool> CBasicPopupImage::ms_inputLResult;

TVexaLatentResult<bool>* CBasicPopupImage::AddPopUp(const TBPInitInfo& info)
{
    if (ms_inputLResult.IsPending())
        return TVexaLatentResult<bool>::FailedResult(-1);
    CGameScene* scene = CGameScene::GetRunningScene();
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    CBasicPopupImage* popup = nullptr;
    if (scene != nullptr && director != nullptr)
    {
        CBaseCCBLayer* layer = director->_PullCCBLayerByClass(kCCBClassName);
        if (layer == nullptr)
            layer = director->_LoadCCBByFile(kCCBFile, kCCBClassName, nullptr);
        popup = dynamic_cast<CBasicPopupImage*>(layer);
    }
    return _Open(popup, scene, info, ms_inputLResult, "CBasicPopupImage");
}

CBasicPopupImage::~CBasicPopupImage()
{
    End();
}

void CBasicPopupImage::End()
{
    if (!IsInitialised())
        return;
    _Close();
    CBaseCCBLayer::End();
}

void CBasicPopupImage::OnPopBegin()
{
    _Close();
}

void CBasicPopupImage::_Close()
{
    _FailIfAwaiting(ms_inputLResult);
    if (!m_bOpen)
        return;
    m_bOpen = false;
    // A listener may pop or release layers: keep this one alive through the call, unless it is
    // already being destroyed.
    const bool alive = retainCount() > 0;
    if (alive)
        retain();
    ms_events.eOnClosed(this);
    if (alive)
        release();
}

void CBasicPopupImage::OnAccept(kengine::Object*, unsigned int)
{
    if (!m_bOpen || !m_bAwaitingAnswer)
        return;
    m_bAwaitingAnswer = false;
    // The pop is queued before the answer and the closed event: a popup opened from either
    // queues its push behind this pop.
    retain();
    if (CGameScene* scene = CGameScene::GetRunningScene())
        scene->PopLayer(this);
    ms_inputLResult.ResolveWithResult(true, true, -1);
    _Close();
    release();
}

bool CBasicPopupImage::onAssignCCBMemberVariable(kengine::Object* target, const char* name,
                                                 kengine::Node* node)
{
    if (std::string(name) == "imagen")
    {
        m_image = node;
        return true;
    }
    return COneButtonPopup::onAssignCCBMemberVariable(target, name, node);
}

kengine::SEL_ControlHandler CBasicPopupImage::onResolveCCBCCControlSelector(kengine::Object*,
                                                                            const char* name)
{
    if (std::string(name) == "onAcept")
        return kengine::cccontrol_selector(&CBasicPopupImage::OnAccept);
    return nullptr;
}
