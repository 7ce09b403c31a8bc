/*
 * Holds a match still while the popup is open, then either resumes it or skips it to its end. Init
 * pauses the match and records that pause in m_holdsPause; each way out clears the flag, so one
 * PauseMatch is answered by one ResumeMatch. While scheduled, update polls the remaining seconds
 * and calls DoSkip once they fall below zero, the same routine the skip button reaches through
 * OnSkip. From then on m_skipping blocks a second skip and a late resume.
 */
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

using layoutmembers::Is;

namespace
{
const kengine::Color3B kGrey(166, 166, 166);

bool MatchTutorialActive()
{
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    return tutorials != nullptr && tutorials->IsMatchTutorialActive();
}

} // namespace

CMatchPausePopup::~CMatchPausePopup()
{
    // In a destructor this runs the class's own End, which returns at once if the layer was
    // already ended or never initialised.
    End();
}

const CBaseCCBLayer::TMemberTable* CMatchPausePopup::GetMemberTable() const
{
    // The entries are pointers to members, not to widgets, so one static table serves each
    // instance.
    static const TMemberTable kMembers = {
        Member("titulo", &CMatchPausePopup::m_titulo),
        Member("descripcion", &CMatchPausePopup::m_descripcion),
        Member("descripcionV2", &CMatchPausePopup::m_descripcionV2),
        Member("tiempo", &CMatchPausePopup::m_tiempo),
        Member("simulando", &CMatchPausePopup::m_simulando),
        Member("resumirBtn", &CMatchPausePopup::m_resumirBtn),
        Member("simularBtn", &CMatchPausePopup::m_simularBtn),
        Member("balonPausa", &CMatchPausePopup::m_balonPausa),
        Member("balonRotation", &CMatchPausePopup::m_balonRotation),
        Member("timeBackground", &CMatchPausePopup::m_timeBackground),
        Member("shine", &CMatchPausePopup::m_shine),
    };
    return &kMembers;
}

// Knows the label names bound in GetMemberTable. Null means an unknown name or a label that is not
// set.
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
    return TDisplayConfig::Popup();
}

bool CMatchPausePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TMPInitInfo*>(&info);
    // A record of another type falls back to these defaults: pause mode with no match, so nothing
    // gets paused below.
    const TMPInitInfo defaults;
    const TMPInitInfo& popup = record != nullptr ? *record : defaults;
    m_initialised = true;
    m_skipping = false;
    SetLocalizedText(m_simulando, "##IDS_MATCH_SIMULATING##");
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
        SetLocalizedText(m_titulo, "##IDS_LBL_MATCHPOPUP_TITLE##");
        SetLocalizedText(m_descripcion, "##IDS_LBL_MATCHPOPUP_DESC##");
        SetLocalizedText(m_descripcionV2, "##IDS_LBL_MATCHPOPUP_DESC2##");
    }
    else
    {
        // Set only when the time limit opened the popup. Opened at second 100, the deadline is
        // 105: update still shows 0 at 105 and skips at 106, when the remainder is -1.
        m_deadline = CDataServices::Now() + kExpiredSeconds;
        SetLocalizedText(m_titulo, "##IDS_MATCH_TIME_EXPIRE##");
        SetLocalizedText(m_descripcion, "##IDS_MATCH_TIME_TOGO##");
        SetLocalizedText(m_descripcionV2, "##IDS_MATCH_TIME_OFF##");
    }
    // With the tutorial active, update is not scheduled, so the clock keeps its fixed text and no
    // automatic skip happens.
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
    // Only a popup the player opened accepts presses; the time-expired one starts with both
    // buttons disabled.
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
    // Cleared after the release, which needs the pointer to resume the match.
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

// Pause mode follows the match manager's clock, the other mode the deadline from Init. Without a
// manager the result is 0, which is not below zero and so starts no skip.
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
    // The pause is given back before SkipMatch, so the skip acts on a match this popup no longer
    // holds. The cleared flag also keeps a later End or onExit from resuming it again.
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
    // PopLayer can run End, which clears m_match, so the pointer and the flag are copied first.
    // Clearing m_holdsPause before the pop leaves End and onExit nothing to release; the one
    // resume comes after the pop.
    CMatch* match = m_match;
    const bool held = m_holdsPause;
    m_holdsPause = false;
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene())
        scene->PopLayer(this);
    if (held && match != nullptr)
        match->ResumeMatch();
}
