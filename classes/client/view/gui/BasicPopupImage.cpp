/*
 * Shows a notice with a picture and reports the player's choice through a shared latent result, a
 * plain callback and a closed event. AddPopUp opens it, Init fills the layout from the record, and
 * _OnOpened raises two flags: the popup is open, and it owes an answer. The button handlers go
 * through _Leave, which queues the pop before it tells anyone. A pop or teardown goes through
 * _Close, which fails a result still owed and fires the closed event if it has not gone out yet.
 */
#include "view/gui/BasicPopupImage.h"

#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "kengine/EaseActions.h"
#include "kengine/IntervalActions.h"

using layoutmembers::Is;

CBasicPopupImage::TEvents CBasicPopupImage::ms_events;
TVexaLatentResult<bool> CBasicPopupImage::ms_inputLResult;

TVexaLatentResult<bool>* CBasicPopupImage::AddPopUp(const TBPInitInfo& info)
{
    return popupopener::Open<CBasicPopupImage>(ms_inputLResult, info);
}

CBasicPopupImage::~CBasicPopupImage()
{
    // A popup destroyed without being popped still settles the shared result through this call.
    End();
}

bool CBasicPopupImage::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(3);
    const auto* record = dynamic_cast<const TBPInitInfo*>(&info);
    const TBPInitInfo defaults;
    // A record of another type does not fail the opening: it gives empty texts and the
    // single-button mode. r only refers to defaults, so defaults has to stay in scope as long as r
    // is used.
    const TBPInitInfo& r = record != nullptr ? *record : defaults;
    if (m_title != nullptr)
        m_title->setString(r.title);
    if (m_text != nullptr)
        m_text->setString(r.text);
    CCustomButton::TCustomButtonInitInfo accept(this, r.acceptText,
                                                kengine::cccontrol_selector(&CBasicPopupImage::OnAccept));
    accept.localize = false;
    if (m_btn != nullptr)
    {
        m_btn->Init(CNormalButton::SBTInitInfo(accept));
        m_btn->setVisible(!r.notificationsMode);
    }
    m_notifications = r.notificationsMode;
    if (m_buttons != nullptr)
        m_buttons->setVisible(r.notificationsMode);
    if (r.notificationsMode)
    {
        CCustomButton::TCustomButtonInitInfo yes(
            this, r.notificationsAcceptText, kengine::cccontrol_selector(&CBasicPopupImage::OnAcceptNotifications));
        yes.localize = false;
        CCustomButton::TCustomButtonInitInfo no(
            this, r.notificationsRejectText, kengine::cccontrol_selector(&CBasicPopupImage::OnRejectNotifications));
        no.localize = false;
        if (m_accept != nullptr)
            m_accept->Init(yes);
        if (m_reject != nullptr)
            m_reject->Init(no);
    }
    m_resultCallback = r.resultCallback;
    return IsInitialised();
}

void CBasicPopupImage::End()
{
    if (!IsInitialised())
        return;
    // This runs before the base class takes the layer down, and the callback is then dropped
    // uncalled: a teardown is not a choice.
    _Close();
    m_resultCallback = nullptr;
    if (m_btn != nullptr)
        m_btn->setVisible(true);
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CBasicPopupImage::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CBasicPopupImage::OnPopBegin()
{
    // After OnAccept or OnClose both flags are already down and nothing happens here. After a
    // notifications choice the answer is still owed, so the shared result fails at this point.
    _Close();
}

kengine::Node* CBasicPopupImage::GetButton() const
{
    if (m_notifications)
        return m_accept != nullptr ? m_accept->GetInnerButton() : nullptr;
    if (m_btn == nullptr || m_btn->GetButton() == nullptr)
        return nullptr;
    return m_btn->GetButton()->GetInnerButton();
}

void CBasicPopupImage::RunAnimation(TAnimationPopup kind)
{
    if (kind != eAnimationFromTop || m_nodeToAnim == nullptr)
        return;
    // The resting place is read from the node itself, so the node must be standing there when this
    // is called. With rest (100, 200) and a content height of 600, it jumps to (100, 600) and
    // slides down 400 units in half a second.
    const kengine::Point rest = m_nodeToAnim->getPosition();
    m_nodeToAnim->setPosition(kengine::Point(rest.x, getContentSize().height));
    m_nodeToAnim->runAction(kengine::EaseOut::create(kengine::MoveTo::create(0.5f, rest), 4.0f));
}

void CBasicPopupImage::_FailIfAwaiting()
{
    // A popup that has answered leaves the result alone: a popup opened from its answer has
    // armed it again.
    if (m_bAwaitingAnswer && ms_inputLResult.IsPending())
        ms_inputLResult.Resolve(false, -1);
    m_bAwaitingAnswer = false;
}

void CBasicPopupImage::_Close()
{
    _FailIfAwaiting();
    _FireClosed();
}

void CBasicPopupImage::_FireClosed()
{
    if (!m_bOpen)
        return;
    // Lowered before the event goes out, so a listener that ends this popup comes back here and
    // stops at the check above.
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

void CBasicPopupImage::SendResultCb(bool choice)
{
    void (*callback)(bool) = m_resultCallback;
    // Cleared before the call, so a callback that leads back here finds nothing left to call.
    m_resultCallback = nullptr;
    if (callback != nullptr)
        callback(choice);
}

void CBasicPopupImage::_Leave(bool answer, bool value, bool callback, bool choice)
{
    if (!m_bOpen)
        return;
    // Lowered before anyone is told: if the answer opens another popup, the shared result is
    // pending again, and this popup's later OnPopBegin must not fail it.
    if (answer)
        m_bAwaitingAnswer = false;
    retain();
    // The pop is queued first: a popup opened from the answer or the closed event queues its
    // push behind it.
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
    if (answer && ms_inputLResult.IsPending())
        ms_inputLResult.ResolveWithResult(true, value, 0);
    if (callback)
        SendResultCb(choice);
    _FireClosed();
    release();
}

void CBasicPopupImage::OnAccept(kengine::Object*, unsigned int)
{
    _Leave(true, true, true, true);
}

void CBasicPopupImage::OnAcceptNotifications(kengine::Object*, unsigned int)
{
    // The shared result is not answered: it fails when the popup is released.
    _Leave(false, false, true, true);
}

void CBasicPopupImage::OnRejectNotifications(kengine::Object*, unsigned int)
{
    _Leave(false, false, true, false);
}

void CBasicPopupImage::OnClose(kengine::Object*, unsigned int)
{
    // Closing succeeds with the value false, so a reader must tell it from a failed result, and
    // the callback is not called.
    _Leave(true, false, false, false);
}

const CBaseCCBLayer::TMemberTable* CBasicPopupImage::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titulo", &CBasicPopupImage::m_title),
        Member("btn", &CBasicPopupImage::m_btn, eSub),
        Member("closeButton", &CBasicPopupImage::m_closeButton),
        Member("text", &CBasicPopupImage::m_text),
        Member("nodeToAnim", &CBasicPopupImage::m_nodeToAnim),
        Member("botonesNode", &CBasicPopupImage::m_buttons),
        Member("aceptarBtn", &CBasicPopupImage::m_accept),
        Member("cancelBtn", &CBasicPopupImage::m_reject),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CBasicPopupImage::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    // The names are compared as text, so their spelling here has to match the layout's. A name not
    // listed gets no handler.
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CBasicPopupImage::OnClose);
    if (Is(name, "onAcept"))
        return kengine::cccontrol_selector(&CBasicPopupImage::OnAccept);
    if (Is(name, "onCancel"))
        return kengine::cccontrol_selector(&CBasicPopupImage::OnRejectNotifications);
    return nullptr;
}
