#include "view/gui/BasicPopupImage.h"

#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/Labels.h"

#include "system/LocalizationMgr.h"
#include "system/core/VexaLogger.h"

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
    if (popup == nullptr)
    {
        VexaLogger("ERROR", "CBasicPopupImage: no popup to open");
        return TVexaLatentResult<bool>::FailedResult(-1);
    }
    popup->Init(info);
    ms_inputLResult.Init();
    popup->m_bOpen = true;
    scene->PushLayer(popup, false);
    return &ms_inputLResult;
}

CBasicPopupImage::~CBasicPopupImage()
{
    End();
}

bool CBasicPopupImage::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(3);
    const auto* record = dynamic_cast<const TBPInitInfo*>(&info);
    const TBPInitInfo empty;
    const TBPInitInfo& r = record != nullptr ? *record : empty;
    if (m_title != nullptr)
        m_title->setString(r.title);
    if (m_text != nullptr)
        m_text->setString(r.text);
    std::string button = r.buttonText;
    if (button.empty())
    {
        const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
        button = localization != nullptr ? localization->Localize("##IDS_BT_ACCEPT##") : "##IDS_BT_ACCEPT##";
    }
    InitButton(m_button, button.c_str(), nullptr);
    return IsInitialised();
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
    if (ms_inputLResult.IsPending())
        ms_inputLResult.Resolve(false, -1);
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

CSceneLayer::TDisplayConfig CBasicPopupImage::GetDisplayConfig() const
{
    CSceneLayer::TDisplayConfig config;
    config.hideBelow = false;
    config.touchGroup = 1;
    config.entryAnim = CSceneLayer::eEntryAnimNone;
    config.slideBelow = false;
    config.dimBehind = false;
    return config;
}

void CBasicPopupImage::OnAccept(kengine::Object*, unsigned int)
{
    if (!m_bOpen)
        return;
    // The result and the closed event come first; the pop's hooks would fail the result.
    ms_inputLResult.ResolveWithResult(true, true, -1);
    retain();
    _Close();
    if (CGameScene* scene = CGameScene::GetRunningScene())
        scene->PopLayer(this);
    release();
}

bool CBasicPopupImage::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    const std::string key(name);
    if (key == "tituloLbl")
        return (m_title = dynamic_cast<CCustomBMFontLabel*>(node)) != nullptr;
    if (key == "descripcionTxt_v2")
        return (m_text = dynamic_cast<CShadowLabel*>(node)) != nullptr;
    if (key == "btn_simple")
        return (m_button = dynamic_cast<kengine::ControlButton*>(node)) != nullptr;
    if (key == "imagen")
    {
        m_image = node;
        return true;
    }
    if (key == "nodeToAnim")
    {
        m_nodeToAnim = node;
        return true;
    }
    return false;
}

kengine::SEL_ControlHandler CBasicPopupImage::onResolveCCBCCControlSelector(kengine::Object*,
                                                                            const char* name)
{
    if (std::string(name) == "onAcept")
        return kengine::cccontrol_selector(&CBasicPopupImage::OnAccept);
    return nullptr;
}
