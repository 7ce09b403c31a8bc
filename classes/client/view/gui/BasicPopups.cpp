/*
 * Opens and closes the game's common popups: a one-button notice, an error popup with a retry
 * button, and a wait popup. Each opener finds the running scene, loads the layer by its layout
 * class name, initialises it and only then puts it on screen. The basic popup answers through one
 * static result, so a second one is refused while the first is pending. The error popup carries
 * its own result and is added as a child node instead of being pushed as a layer. The wait popup
 * gives no answer and is tracked by a static pointer.
 */
#include "view/gui/BasicPopups.h"

#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/Labels.h"

#include "server/GameService.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <cstdlib>

namespace
{
CGameScene* CurrentScene()
{
    CSceneDirector* director = CSceneDirector::GetCurrent();
    return director != nullptr ? director->GetCurrentScene() : nullptr;
}

// Loads a layout by the class name T declares. The result is null without a view director, and
// also when the loaded layer is not a T, so callers have one check for both.
template <class T> T* TakeLayer()
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr)
        return nullptr;
    return dynamic_cast<T*>(director->_LoadCCBByClass(T::kCCBClassName, nullptr));
}

// Takes the base result type, so it serves the typed shared result and the error popup's untyped
// one. A result that is already settled keeps its outcome.
void FailIfPending(CVexaLatentResult& result)
{
    if (result.IsPending())
        result.Resolve(false, -1);
}
} // namespace

// ---------------------------------------------------------------- COneButtonPopup

TVexaLatentResult<bool>* COneButtonPopup::_Open(COneButtonPopup* popup, CGameScene* scene,
                                                const TBPInitInfo& info, TVexaLatentResult<bool>& result,
                                                const char* owner)
{
    // Leaving before result.Init matters: a result armed with no popup to answer it would stay
    // pending, and AddPopUp would refuse every later popup.
    if (popup == nullptr || scene == nullptr)
    {
        VexaLogger("ERROR", "%s: no popup to open", owner);
        return TVexaLatentResult<bool>::FailedResult(-1);
    }
    popup->Init(info);
    result.Init();
    // Raised only once the result is armed, and before the push, so a popup that goes away early
    // already knows what it owes.
    popup->m_bAwaitingAnswer = true;
    popup->_OnOpened();
    scene->PushLayer(popup, false);
    return &result;
}

void COneButtonPopup::_FailIfAwaiting(TVexaLatentResult<bool>& result)
{
    if (!m_bAwaitingAnswer)
        return;
    // Lowered before the result is failed, so a listener that causes this popup to end does not
    // come through here a second time.
    m_bAwaitingAnswer = false;
    FailIfPending(result);
}

bool COneButtonPopup::Init(const CSceneLayer::TInitInfo& info)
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
    // An empty button text falls back to the localized accept text; a text such as "Play" is
    // passed on as given.
    const std::string button = r.buttonText.empty() ? Localized("##IDS_BT_ACCEPT##") : r.buttonText;
    InitButton(m_button, button.c_str(), nullptr);
    return IsInitialised();
}

CSceneLayer::TDisplayConfig COneButtonPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Overlay(1);
}

const CBaseCCBLayer::TMemberTable* COneButtonPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &COneButtonPopup::m_title),
        Member("btn_simple", &COneButtonPopup::m_button),
        Member("descripcionTxt_v2", &COneButtonPopup::m_text),
        Member("nodeToAnim", &COneButtonPopup::m_nodeToAnim),
    };
    return &kMembers;
}

// ---------------------------------------------------------------- CBasicPopup

TVexaLatentResult<bool> CBasicPopup::ms_inputLResult;

TVexaLatentResult<bool>* CBasicPopup::AddPopUp(const TBPInitInfo& info)
{
    // Checked before a layer is loaded. With two calls in a row, the first gets the shared result
    // and the second gets the failed one with code -1, while the first popup and its result stay
    // untouched.
    if (ms_inputLResult.IsPending())
        return TVexaLatentResult<bool>::FailedResult(-1);
    CGameScene* scene = CurrentScene();
    // Without a scene no layer is loaded; _Open then sees the null, logs it and returns the failed
    // result.
    CBasicPopup* popup = scene != nullptr ? TakeLayer<CBasicPopup>() : nullptr;
    return _Open(popup, scene, info, ms_inputLResult, "CBasicPopup");
}

CBasicPopup::~CBasicPopup()
{
    End();
}

void CBasicPopup::End()
{
    if (!IsInitialised())
        return;
    // Whatever road the popup left by, a result it still owes is failed so later popups can open.
    _FailIfAwaiting(ms_inputLResult);
    CBaseCCBLayer::End();
}

void CBasicPopup::OnPopBegin()
{
    // Settles the result as soon as the pop starts, without waiting for End. End then finds the
    // flag down and leaves the result alone.
    _FailIfAwaiting(ms_inputLResult);
}

void CBasicPopup::OnAccept(kengine::Object*, unsigned int)
{
    // A second tap before the queued pop has run stops here, so it neither queues another pop nor
    // answers again.
    if (!m_bAwaitingAnswer)
        return;
    m_bAwaitingAnswer = false;
    // The pop is queued first, then the answer goes out: a popup opened from the answer queues
    // its push behind this pop (a pop queued after it would cancel that push instead).
    retain();
    if (CGameScene* scene = CurrentScene())
        scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
    ms_inputLResult.ResolveWithResult(true, true, -1);
    release();
}

kengine::SEL_ControlHandler CBasicPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    // The name must not be null, since a std::string is built from it.
    if (std::string(name) == "onAcept")
        return kengine::cccontrol_selector(&CBasicPopup::OnAccept);
    return nullptr;
}

// ---------------------------------------------------------------- CErrorPopup

CErrorPopup::TEvents CErrorPopup::ms_events;

CVexaLatentResult* CErrorPopup::CreateAndAddPopUp(const TBPInitInfo& info)
{
    CGameScene* scene = CurrentScene();
    CErrorPopup* popup = scene != nullptr ? TakeLayer<CErrorPopup>() : nullptr;
    // The order of the tests counts: a popup is loaded only when there is a scene, so once popup
    // is known to be set, scene can be used.
    if (popup == nullptr || scene->GetSecondTopNode() == nullptr)
    {
        VexaLogger("ERROR", "CErrorPopup: no popup to open");
        return CVexaLatentResult::FailedResult(-1);
    }
    popup->Init(info);
    scene->GetSecondTopNode()->addChild(popup);
    // The result is a member of the popup, so this pointer is good only as long as the popup
    // lives.
    return &popup->m_result;
}

CErrorPopup::~CErrorPopup()
{
    End();
}

bool CErrorPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TBPInitInfo*>(&info);
    // The record is copied whole, so the popup does not depend on the caller's record after Init.
    m_info = record != nullptr ? *record : TBPInitInfo();
    m_result.Init();
    if (m_title != nullptr)
        m_title->setString(m_info.title);
    // The code is joined on with a colon and no space: the text "Login failed" with the code "42"
    // shows as "Login failed:42". Without a code the text stands alone.
    if (m_text != nullptr)
        m_text->setString(m_info.errorCode.empty() ? m_info.text : m_info.text + ":" + m_info.errorCode);
    if (m_retry != nullptr)
        m_retry->Init(CCustomButton::TCustomButtonInitInfo(
            this, m_info.buttonText, kengine::cccontrol_selector(&CErrorPopup::OnRetry)));
    if (m_report != nullptr)
    {
        if (m_info.showReportLink)
        {
            m_report->setString(Localized("##IDS_ERROR_REPORT##"));
            // Only a priority of -1 is replaced; a label that has any other priority keeps it.
            if (m_report->getTouchPriority() == -1)
                m_report->setTouchPriority(0);
            Listen(m_report->GetEvent(), this, &CErrorPopup::OnReport);
        }
        else
        {
            // The label is hidden and its touch is turned off as well, so an unseen link cannot
            // ask for a report.
            m_report->setVisible(false);
            m_report->setTouchEnabled(false);
        }
    }
    return IsInitialised();
}

void CErrorPopup::End()
{
    if (!IsInitialised())
        return;
    // After a retry the result is already settled and this does nothing. A popup that goes away
    // without a retry fails with -1, so whoever waits on it is told.
    FailIfPending(m_result);
    CBaseCCBLayer::End();
}

void CErrorPopup::OnRetry(kengine::Object*, unsigned int)
{
    // The result and its delegates come first; the popup may die when it leaves its parent.
    retain();
    m_result.Resolve(true);
    // A delegate of the result may already have taken the popup out of its parent, hence the
    // check. Nothing may touch the popup after the release below, which can destroy it.
    if (getParent() != nullptr)
        removeFromParentAndCleanup(true);
    release();
}

// Reporting does not close the popup or settle its result, so the player can still retry
// afterwards. The count goes up even when there is no service to report to.
void CErrorPopup::OnReport(CBaseCCBLayer*)
{
    // The game service opens the support page with what the player's report needs.
    ++m_reports;
    CGameService* service = CGameService::GetInstance();
    if (service == nullptr)
    {
        VexaLogger("ERROR", "CErrorPopup: issue report asked, but there is no game service to report through");
        return;
    }
    service->ReportIssue();
}

const CBaseCCBLayer::TMemberTable* CErrorPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CErrorPopup::m_title),
        Member("text", &CErrorPopup::m_text),
        Member("reportar", &CErrorPopup::m_report),
        Member("reintentarBtn", &CErrorPopup::m_retry),
    };
    return &kMembers;
}

// ---------------------------------------------------------------- CWaitPopup

CWaitPopup* CWaitPopup::ms_pInstance = nullptr;

CWaitPopup* CWaitPopup::ShowPopUp(const TPopupInitInfo& info)
{
    CGameScene* scene = CurrentScene();
    CWaitPopup* popup = scene != nullptr ? TakeLayer<CWaitPopup>() : nullptr;
    if (popup == nullptr)
    {
        VexaLogger("ERROR", "CWaitPopup: no popup to open");
        return nullptr;
    }
    popup->Init(info);
    // The pointer does not own the popup. A newer wait popup simply takes the place of an older
    // one here.
    ms_pInstance = popup;
    scene->PushLayer(popup, false);
    return popup;
}

void CWaitPopup::ClosePopUp()
{
    if (CGameScene* scene = CurrentScene())
        scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
    // Dropped at once, without waiting for the queued pop, so code that reads the pointer stops
    // seeing the popup right away.
    ms_pInstance = nullptr;
}

CWaitPopup::~CWaitPopup()
{
    End();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CWaitPopup::Init(const CSceneLayer::TInitInfo& info)
{
    // Unlike the other popups, this one has no fallback for a record of the wrong type: it logs
    // and aborts the program before anything is initialised.
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    if (record == nullptr)
    {
        VexaLogger("FATAL", "CWaitPopup::Init needs a TPopupInitInfo");
        std::abort();
    }
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(1);
    if (m_desc != nullptr)
        m_desc->setString(record->text);
    return IsInitialised();
}

void CWaitPopup::End()
{
    if (!IsInitialised())
        return;
    // The comparison protects a newer popup: if A is shown, then B, and A ends last, the pointer
    // still names B.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CWaitPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Overlay(2);
}

const CBaseCCBLayer::TMemberTable* CWaitPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("desc", &CWaitPopup::m_desc),
    };
    return &kMembers;
}
