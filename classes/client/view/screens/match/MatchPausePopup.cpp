#include "view/screens/match/MatchPausePopup.h"

#include "system/core/VexaLogger.h"
#include "data/DataServices.h"
#include "logic/MatchMgr.h"
#include "logic/TutorialMgr.h"
#include "logic/match/Match.h"
#include "system/Utils.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/city/CityScene.h"

#include "kengine/RGBAProtocol.h"

using layoutmembers::Bind;
using layoutmembers::Is;

namespace
{
const kengine::Color3B kGrey(166, 166, 166);

bool MatchTutorialActive()
{
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    return tutorials != nullptr && tutorials->IsMatchTutorialActive();
}

void SetText(CShadowLabel* label, const char* id)
{
    if (label != nullptr)
        label->setString(popupopener::Localized(id));
}

void SetColour(kengine::Node* node, const kengine::Color3B& colour)
{
    if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(node))
        rgba->setColor(colour);
}

// The hub the live match stands on, or the current scene when no hub runs (tests, tools).
CGameScene* HubScene()
{
    CGameScene* hub = CCityScene::GetCurrScene();
    return hub != nullptr ? hub : popupopener::CurrentScene();
}
} // namespace

CMatchPausePopup::~CMatchPausePopup()
{
    End();
}

bool CMatchPausePopup::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    if (Is(name, "titulo"))
        return Bind(m_titulo, node);
    if (Is(name, "descripcion"))
        return Bind(m_descripcion, node);
    if (Is(name, "descripcionV2"))
        return Bind(m_descripcionV2, node);
    if (Is(name, "tiempo"))
        return Bind(m_tiempo, node);
    if (Is(name, "simulando"))
        return Bind(m_simulando, node);
    if (Is(name, "resumirBtn"))
        return Bind(m_resumirBtn, node);
    if (Is(name, "simularBtn"))
        return Bind(m_simularBtn, node);
    if (Is(name, "balonPausa"))
        return (m_balonPausa = node) != nullptr;
    if (Is(name, "balonRotation"))
        return (m_balonRotation = node) != nullptr;
    if (Is(name, "timeBackground"))
        return (m_timeBackground = node) != nullptr;
    if (Is(name, "shine"))
        return (m_shine = node) != nullptr;
    return false;
}

CShadowLabel* CMatchPausePopup::GetLabel(const char* member) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {{"titulo", m_titulo},
                                                            {"descripcion", m_descripcion},
                                                            {"descripcionV2", m_descripcionV2},
                                                            {"tiempo", m_tiempo},
                                                            {"simulando", m_simulando}};
    for (const auto& label : labels)
        if (Is(member, label.first))
            return label.second;
    return nullptr;
}

CSceneLayer::TDisplayConfig CMatchPausePopup::GetDisplayConfig() const
{
    return popupopener::PopupDisplay();
}

bool CMatchPausePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TMPInitInfo*>(&info);
    const TMPInitInfo defaults;
    const TMPInitInfo& popup = record != nullptr ? *record : defaults;
    m_initialised = true;
    m_skipping = false;
    SetText(m_simulando, "##IDS_MATCH_SIMULATING##");
    if (m_resumirBtn != nullptr)
        m_resumirBtn->Init(CCustomButton::TCustomButtonInitInfo(
            this, popupopener::Localized("##IDS_BT_RESUME##"),
            static_cast<kengine::SEL_ControlHandler>(&CMatchPausePopup::OnResume)));
    if (m_simularBtn != nullptr)
        m_simularBtn->Init(CCustomButton::TCustomButtonInitInfo(
            this, popupopener::Localized("##IDS_BT_SKIP##"),
            static_cast<kengine::SEL_ControlHandler>(&CMatchPausePopup::OnSkip)));
    m_match = popup.match;
    m_pause = popup.pause;
    m_holdsPause = false;
    if (m_match != nullptr)
    {
        m_match->PauseMatch();
        m_holdsPause = true;
    }
    if (m_pause)
    {
        SetText(m_titulo, "##IDS_LBL_MATCHPOPUP_TITLE##");
        SetText(m_descripcion, "##IDS_LBL_MATCHPOPUP_DESC##");
        SetText(m_descripcionV2, "##IDS_LBL_MATCHPOPUP_DESC2##");
    }
    else
    {
        m_deadline = CDataServices::Now() + kExpiredSeconds;
        SetText(m_titulo, "##IDS_MATCH_TIME_EXPIRE##");
        SetText(m_descripcion, "##IDS_MATCH_TIME_TOGO##");
        SetText(m_descripcionV2, "##IDS_MATCH_TIME_OFF##");
    }
    if (MatchTutorialActive())
    {
        if (m_tiempo != nullptr)
            m_tiempo->setString("--:--");
        SetColour(m_tiempo, kGrey);
        SetColour(m_descripcion, kGrey);
        SetColour(m_descripcionV2, kGrey);
        if (m_shine != nullptr)
            m_shine->setVisible(false);
        SetColour(m_timeBackground, kGrey);
    }
    else
    {
        scheduleUpdate();
    }
    for (CCustomButton* button : {m_resumirBtn, m_simularBtn})
        if (button != nullptr)
            button->setEnabled(m_pause);
    return true;
}

void CMatchPausePopup::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    unscheduleUpdate();
    // The scene ends a popped layer before it takes it off the stage.
    _ReleaseMatch();
    m_match = nullptr;
    CBaseCCBLayer::End();
}

void CMatchPausePopup::onExit()
{
    // Taken off while still holding the match: it goes on.
    unscheduleUpdate();
    _ReleaseMatch();
    CBaseCCBLayer::onExit();
}

void CMatchPausePopup::_ReleaseMatch()
{
    if (m_holdsPause && m_match != nullptr)
        m_match->ResumeMatch();
    m_holdsPause = false;
}

int CMatchPausePopup::GetRemainingTime() const
{
    if (!m_pause)
        return m_deadline - CDataServices::Now();
    const CMatchMgr* matches = CMatchMgr::GetInstance();
    return matches != nullptr ? matches->GetCurrentMatchTimeToEnd() : 0;
}

void CMatchPausePopup::update(float)
{
    const int remaining = GetRemainingTime();
    if (remaining < 0)
    {
        if (!m_skipping)
            DoSkip();
        return;
    }
    if (m_tiempo != nullptr)
        m_tiempo->setString(Utils::FormatTime(remaining, false, 2, 0));
}

void CMatchPausePopup::DoSkip()
{
    m_skipping = true;
    VexaLogger("INFO", "CMatchPausePopup: the match is skipped to its end");
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation("simular");
    for (CCustomButton* button : {m_resumirBtn, m_simularBtn})
        if (button != nullptr)
            button->setEnabled(false);
    CMatch* match = m_match;
    _ReleaseMatch();
    if (match != nullptr)
        match->SkipMatch(false);
}

void CMatchPausePopup::OnSkip(kengine::Object*, unsigned int)
{
    if (!m_skipping)
        DoSkip();
}

void CMatchPausePopup::OnResume(kengine::Object*, unsigned int)
{
    if (m_skipping)
        return;
    unscheduleUpdate();
    CMatch* match = m_match;
    const bool held = m_holdsPause;
    m_holdsPause = false;
    if (CGameScene* scene = HubScene())
        scene->PopLayer(this);
    if (held && match != nullptr)
        match->ResumeMatch();
}
