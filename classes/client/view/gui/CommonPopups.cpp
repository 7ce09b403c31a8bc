/*
 * Runs three modal popups and turns their buttons into an answer on each class's static result.
 * The static open method hands that result to popupopener::Open, Init fills the layout from the
 * record, and a button handler pops the layer and then resolves the result. m_bOpen means that
 * this popup still owes an answer: the first path to deal with it clears the flag, and the others
 * then leave the result alone. A confirmation can also be opened with a delay, in which case it is
 * kept alive by its own reference until the scheduler pushes it.
 */
#include "view/gui/CommonPopups.h"

#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "kengine/Director.h"
#include "kengine/Scheduler.h"

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
// Both OnPopBegin and End come here, in either order, and the flag is passed by reference so that
// just the first call acts. It is cleared before Resolve because a listener may cause another call
// on the same popup, which must then find nothing to fail.
void FailIfOpen(bool& open, CVexaLatentResult& result)
{
    if (!open)
        return;
    open = false;
    if (result.IsPending())
        result.Resolve(false, -1);
}

void PopFromCurrentScene(CSceneLayer* layer)
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(layer);
}

CCustomButton::TCustomButtonInitInfo ButtonRecord(kengine::Object* target, const std::string& title,
                                                  kengine::SEL_ControlHandler handler, bool localize)
{
    CCustomButton::TCustomButtonInitInfo record(target, title, handler);
    // With localize set the title is handed over as a text key; CAttentionPopup turns it off
    // because its button text is already final.
    record.localize = localize;
    return record;
}
} // namespace

// ---------------------------------------------------------------- CConfirmationPopup

TVexaLatentResult<bool> CConfirmationPopup::ms_inputLResult;

TVexaLatentResult<bool>* CConfirmationPopup::AddPopUp(const TBPInitInfo& info, float delay)
{
    CConfirmationPopup* popup = nullptr;
    TVexaLatentResult<bool>* result =
        popupopener::Open<CConfirmationPopup>(ms_inputLResult, info, delay <= 0.0f, &popup);
    // The popup is held only if this call really opened it. Any other returned result belongs to
    // an open that did not go through, and a timer must not be started for it.
    if (delay > 0.0f && result == &ms_inputLResult && popup != nullptr)
    {
        // The popup waits off the stage, held, on the director's scheduler (a node's own timers
        // wait until it is in the running scene).
        popup->retain();
        // Records the retain above, so that either OnShowPopup or _Release gives it back, and not
        // both.
        popup->m_bHeld = true;
        kengine::Director::getInstance()->getScheduler()->scheduleSelector(
            kengine::schedule_selector(&CConfirmationPopup::OnShowPopup), popup, 0.0f, 0, kShowDelay, false);
    }
    return result;
}

CConfirmationPopup::~CConfirmationPopup()
{
    End();
}

bool CConfirmationPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(3);
    const auto* record = dynamic_cast<const TBPInitInfo*>(&info);
    const TBPInitInfo defaults;
    // A record of another type does not stop the popup: it opens with empty texts, the default
    // button keys and no close button.
    const TBPInitInfo& r = record != nullptr ? *record : defaults;
    if (m_title != nullptr)
        m_title->setString(r.title);
    if (m_text != nullptr)
        m_text->setString(r.text);
    // The caller's text is localised like the default, so a key such as "##IDS_BT_ACCEPT##" can be
    // passed here.
    if (m_accept != nullptr)
        m_accept->Init(ButtonRecord(this, r.acceptText.empty() ? "##IDS_BT_ACCEPT##" : r.acceptText,
                                    kengine::cccontrol_selector(&CConfirmationPopup::OnAccept), true));
    if (m_cancel != nullptr)
        m_cancel->Init(ButtonRecord(this, r.cancelText.empty() ? "##IDS_BT_CANCEL##" : r.cancelText,
                                    kengine::cccontrol_selector(&CConfirmationPopup::OnCancel), true));
    if (m_closeNode != nullptr)
        m_closeNode->setVisible(r.showCloseButton);
    if (r.showCloseButton && m_close != nullptr)
        m_close->Init(ButtonRecord(this, "", kengine::cccontrol_selector(&CConfirmationPopup::OnClose), true));
    return IsInitialised();
}

void CConfirmationPopup::End()
{
    if (!IsInitialised())
        return;
    // This also covers a popup ended while it waits for its delayed showing. It was not pushed
    // yet, so no pop can fail its result, and a result left pending would block later
    // confirmations.
    FailIfOpen(m_bOpen, ms_inputLResult);
    _Release();
    CBaseCCBLayer::End();
}

// Undoes the hold of a delayed opening: the timer is cancelled so an ended popup is not pushed
// later, and the reference taken in AddPopUp is given back. It does nothing for a popup that was
// pushed at once or is already shown.
void CConfirmationPopup::_Release()
{
    if (!m_bHeld)
        return;
    m_bHeld = false;
    kengine::Director::getInstance()->getScheduler()->unscheduleSelector(
        kengine::schedule_selector(&CConfirmationPopup::OnShowPopup), this);
    // Not released at once: End may run inside a call on this very popup.
    autorelease();
}

CSceneLayer::TDisplayConfig CConfirmationPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CConfirmationPopup::OnPopBegin()
{
    // Catches a pop that did not come from a button. After a button the flag is already false and
    // this does nothing.
    FailIfOpen(m_bOpen, ms_inputLResult);
}

void CConfirmationPopup::_Answer(bool success, bool value, int code)
{
    if (!m_bOpen)
        return;
    // Cleared before the pop, because OnPopBegin would otherwise fail the result with -1 before
    // the real answer is given.
    m_bOpen = false;
    // The pop is queued before the answer: a popup opened from the answer's delegate queues its
    // push behind this pop.
    retain();
    PopFromCurrentScene(this);
    if (ms_inputLResult.IsPending())
        ms_inputLResult.ResolveWithResult(success, value, code);
    // The retain kept the popup alive through the pop and the listeners' code. This may be the
    // last reference, so no member may be used after it.
    release();
}

void CConfirmationPopup::OnAccept(kengine::Object*, unsigned int)
{
    _Answer(true, true, 0);
}

void CConfirmationPopup::OnCancel(kengine::Object*, unsigned int)
{
    // Cancel is a successful answer whose value is false, so callers must check both the success
    // and the value.
    _Answer(true, false, 0);
}

void CConfirmationPopup::OnClose(kengine::Object*, unsigned int)
{
    // Close gives the same failure and -1 as a popup that leaves without an answer, so callers can
    // handle the two alike.
    _Answer(false, false, -1);
}

void CConfirmationPopup::OnShowPopup(float)
{
    if (!m_bHeld)
        return;
    // Cleared before the push, so that an End reached from there finds no hold to give back and
    // the release below stays the only one.
    m_bHeld = false;
    kengine::Director::getInstance()->getScheduler()->unscheduleSelector(
        kengine::schedule_selector(&CConfirmationPopup::OnShowPopup), this);
    // Without a scene the popup cannot be shown, so its result is failed and the class can open
    // again.
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PushLayer(this, false);
    else
        FailIfOpen(m_bOpen, ms_inputLResult);
    // Gives back the reference from AddPopUp. When nothing was pushed this may destroy the popup,
    // so it must stay the last statement.
    release();
}

const CBaseCCBLayer::TMemberTable* CConfirmationPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title_v2", &CConfirmationPopup::m_title),
        Member("descripcionTxt", &CConfirmationPopup::m_text),
        Member("aceptarBtn", &CConfirmationPopup::m_accept),
        Member("cancelBtn", &CConfirmationPopup::m_cancel),
        Member("closeBtn", &CConfirmationPopup::m_close),
        Member("closeBtnNode", &CConfirmationPopup::m_closeNode),
        // Named by the layout; the popup reads it by name only.
        Named("nodeToAnim", TMember::eOptional),
    };
    return &kMembers;
}

// ---------------------------------------------------------------- CAttentionPopup

TVexaLatentResult<bool> CAttentionPopup::ms_inputLResult;

TVexaLatentResult<bool>* CAttentionPopup::AddPopUp(const TBPInitInfo& info)
{
    return popupopener::Open<CAttentionPopup>(ms_inputLResult, info);
}

CAttentionPopup::~CAttentionPopup()
{
    End();
}

bool CAttentionPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(3);
    const auto* record = dynamic_cast<const TBPInitInfo*>(&info);
    const TBPInitInfo defaults;
    const TBPInitInfo& r = record != nullptr ? *record : defaults;
    if (m_title != nullptr)
        m_title->setString(r.title);
    if (m_text != nullptr)
        m_text->setString(r.text);
    // The caller's button text is shown as given; only the default is localised here.
    const std::string button =
        r.buttonText.empty() ? popupopener::Localized("##IDS_BT_ACCEPT##") : r.buttonText;
    if (m_accept != nullptr)
        m_accept->Init(ButtonRecord(this, button, kengine::cccontrol_selector(&CAttentionPopup::OnAccept), false));
    return IsInitialised();
}

void CAttentionPopup::End()
{
    if (!IsInitialised())
        return;
    FailIfOpen(m_bOpen, ms_inputLResult);
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CAttentionPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CAttentionPopup::OnPopBegin()
{
    FailIfOpen(m_bOpen, ms_inputLResult);
}

void CAttentionPopup::OnAccept(kengine::Object*, unsigned int)
{
    // A second tap while the popup is closing stops here. The steps below keep the order of
    // CConfirmationPopup::_Answer: flag, pop, result, release.
    if (!m_bOpen)
        return;
    m_bOpen = false;
    retain();
    PopFromCurrentScene(this);
    if (ms_inputLResult.IsPending())
        ms_inputLResult.ResolveWithResult(true, true, 0);
    release();
}

const CBaseCCBLayer::TMemberTable* CAttentionPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CAttentionPopup::m_title),
        Member("textLbl", &CAttentionPopup::m_text),
        Member("aceptarBtn", &CAttentionPopup::m_accept),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CAttentionPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    // Init also wires m_accept to OnAccept. If a tap arrived by both routes, m_bOpen would let
    // just the first one answer.
    if (Is(name, "onPlay"))
        return kengine::cccontrol_selector(&CAttentionPopup::OnAccept);
    return nullptr;
}

// ---------------------------------------------------------------- CBasicInputPopup

TVexaLatentResult<std::string> CBasicInputPopup::ms_inputLResult;

TVexaLatentResult<std::string>* CBasicInputPopup::ShowPopUp(const TPopupInitInfo& info)
{
    return popupopener::Open<CBasicInputPopup>(ms_inputLResult, info);
}

CBasicInputPopup::~CBasicInputPopup()
{
    End();
}

bool CBasicInputPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(3);
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    const TPopupInitInfo defaults;
    const TPopupInitInfo& r = record != nullptr ? *record : defaults;
    if (m_title != nullptr)
        m_title->setString(r.title);
    if (m_description != nullptr)
        m_description->setString(r.description);
    if (m_teamLabel != nullptr)
        m_teamLabel->setString(r.teamLabel);
    // No handler is given because the layout asks for "onAccept" by name and gets OnAcceptButton
    // from onResolveCCBCCControlSelector.
    InitButton(m_acceptButton, "", nullptr);
    if (m_teamName != nullptr)
    {
        CCCBTextInput::STIInitInfo field;
        // This is set as text and not as a hint, unlike the current name in CChangeNamePopup;
        // clearOnEdit goes with it so that the player need not delete it by hand.
        field.text = "New Team";
        field.clearOnEdit = true;
        field.maxLength = 20;
        field.singleLine = true;
        field.capitalizeWords = true;
        field.charClass = 3;
        InitComponent(m_teamName, field);
    }
    return IsInitialised();
}

void CBasicInputPopup::End()
{
    if (!IsInitialised())
        return;
    FailIfOpen(m_bOpen, ms_inputLResult);
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CBasicInputPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CBasicInputPopup::OnPopBegin()
{
    FailIfOpen(m_bOpen, ms_inputLResult);
}

void CBasicInputPopup::OnAcceptButton(kengine::Object*, unsigned int)
{
    retain();
    // The copy remembers whether an answer is owed, since the member must be false before the pop
    // to keep OnPopBegin from failing the result.
    const bool answer = m_bOpen;
    m_bOpen = false;
    // The typed text is read after this pop, so the retain above must still hold the popup then.
    PopFromCurrentScene(this);
    // An accept after the result was resolved only closes the popup.
    if (answer && ms_inputLResult.IsPending())
        ms_inputLResult.ResolveWithResult(true, m_teamName != nullptr ? m_teamName->GetString() : "", 0);
    release();
}

const CBaseCCBLayer::TMemberTable* CBasicInputPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CBasicInputPopup::m_title),
        Member("description", &CBasicInputPopup::m_description),
        Member("teamLabel", &CBasicInputPopup::m_teamLabel),
        Member("acceptButton", &CBasicInputPopup::m_acceptButton),
        Member("nodeToAnim", &CBasicInputPopup::m_nodeToAnim),
        Member("teamname", &CBasicInputPopup::m_teamName, eSub),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CBasicInputPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onAccept"))
        return kengine::cccontrol_selector(&CBasicInputPopup::OnAcceptButton);
    return nullptr;
}
