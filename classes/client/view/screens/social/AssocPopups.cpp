/*
 * Opens two association popups and hands each one's outcome to its caller through a static latent
 * result shared by every opening of that class. AddPopUp goes through popupopener::Open, Init
 * fills the labels and buttons, and the button handlers all end in _Answer. The m_open flag is set
 * only by _OnOpened and cleared before a result is settled, so one opening answers at most once.
 * Any exit that skips the buttons still settles a pending result from End, or from OnPopBegin in
 * the member popup.
 */
#include "view/screens/social/AssocPopups.h"

#include "data/AssociationData.h"
#include "logic/AssociationMgr.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/social/AssocScreens.h"

namespace
{
// With no current scene nothing is popped, yet the callers still go on to settle their result.
void PopFromCurrentScene(CSceneLayer* layer)
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(layer);
}

// The fallback replaces only an empty text: "" with "##IDS_BT_CANCEL##" gives the cancel label,
// while "Expel" stays "Expel". The handler is cast to the engine's general type, so target must
// really be a CMembersAssocPopup.
CCustomButton::TCustomButtonInitInfo Button(kengine::Object* target, const std::string& text, const char* fallback,
                                            void (CMembersAssocPopup::*handler)(kengine::Object*, unsigned int))
{
    CCustomButton::TCustomButtonInitInfo button(target, text.empty() ? fallback : text,
                                                static_cast<kengine::SEL_ControlHandler>(handler));
    return button;
}
} // namespace

// ---------------------------------------------------------------- CAssocJoinPopup

TVexaLatentResult<bool> CAssocJoinPopup::ms_lResult;

TVexaLatentResult<bool>* CAssocJoinPopup::AddPopUp(const TAJPInitInfo& info)
{
    return popupopener::Open<CAssocJoinPopup>(ms_lResult, info);
}

CAssocJoinPopup::~CAssocJoinPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CAssocJoinPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nodeEscudo", &CAssocJoinPopup::m_badge),
        Member("btn", &CAssocJoinPopup::m_button, eSub),
        Member("textoLbl1", &CAssocJoinPopup::m_text, 0),
        Member("textoLbl2", &CAssocJoinPopup::m_text, 1),
        Member("textoLbl3", &CAssocJoinPopup::m_text, 2),
        Member("tituloLbl", &CAssocJoinPopup::m_title),
    };
    return &kMembers;
}

bool CAssocJoinPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Host scripts find it by its path ("popupAdmitidoAsociacion/btn").
    setName(kCCBClassName);
    // Stays false until _OnOpened, so a press or an End before then leaves the shared result
    // alone.
    m_open = false;
    if (m_button != nullptr)
        m_button->Init(CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_BT_ACCEPT##", static_cast<kengine::SEL_ControlHandler>(&CAssocJoinPopup::OnAccept))));
    SetLocalizedText(m_text[0], "##IDS_LEVELUP_REWARDS##");
    SetLocalizedText(m_text[1], "##IDS_ASSOCIATION_ACCEPTED##");
    SetLocalizedText(m_text[2], "##IDS_ASSOCIATION_WELCOME##");
    // Without a loaded association: an empty title and no badge.
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    const CAssociationData* association = associations != nullptr ? associations->GetPlayerAssoc() : nullptr;
    SetText(m_title, association != nullptr ? association->GetOriginalName() : std::string());
    if (association != nullptr)
        assocscreens::SetBadge(m_badge, association->GetShield());
    else
        assocscreens::ClearBadge(m_badge);
    return IsInitialised();
}

void CAssocJoinPopup::End()
{
    if (!IsInitialised())
        return;
    _Answer();
    assocscreens::ClearBadge(m_badge);
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CAssocJoinPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CAssocJoinPopup::_Answer()
{
    if (!m_open)
        return;
    // Cleared before resolving, so a listener that leads back here, or the End that follows an
    // accept, stops at the check above.
    m_open = false;
    if (ms_lResult.IsPending())
        ms_lResult.ResolveWithResult(true, true, 0);
}

void CAssocJoinPopup::OnAccept(kengine::Object*, unsigned int)
{
    if (!m_open)
        return;
    // The pop may drop the last reference to this popup; the extra one keeps the members valid
    // through _Answer. Nothing may touch them after release().
    retain();
    PopFromCurrentScene(this);
    _Answer();
    release();
}

// ---------------------------------------------------------------- CMembersAssocPopup

TVexaLatentResult<int> CMembersAssocPopup::ms_inputLResult;

TVexaLatentResult<int>* CMembersAssocPopup::AddPopUp(const TBPInitInfo& info)
{
    return popupopener::Open<CMembersAssocPopup>(ms_inputLResult, info);
}

CMembersAssocPopup::~CMembersAssocPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CMembersAssocPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title_v2", &CMembersAssocPopup::m_title),
        Member("descripcionTxt", &CMembersAssocPopup::m_text),
        Member("aceptarBtn", &CMembersAssocPopup::m_promote, eSub),
        Member("aceptarBtn2", &CMembersAssocPopup::m_degrade, eSub),
        Member("cancelBtn", &CMembersAssocPopup::m_expel, eSub),
        Member("closeBtn", &CMembersAssocPopup::m_close, eSub),
        Member("closeBtnNode", &CMembersAssocPopup::m_closeNode),
    };
    return &kMembers;
}

bool CMembersAssocPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_open = false;
    setTouchPriority(3);
    // Any other kind of record falls back to the defaults: empty texts, no close button and all
    // three actions enabled. The defaults object has to live as long as r, which may refer to it.
    const auto* record = dynamic_cast<const TBPInitInfo*>(&info);
    const TBPInitInfo defaults;
    const TBPInitInfo& r = record != nullptr ? *record : defaults;
    SetText(m_title, r.title);
    SetText(m_text, r.text);
    // One row per action button. The text is a reference into r, so rows must not outlive this
    // call.
    struct TButton
    {
        CCustomButton* button;
        const std::string& text;
        const char* fallback;
        void (CMembersAssocPopup::*handler)(kengine::Object*, unsigned int);
        bool enabled;
    };
    const TButton buttons[] = {
        {m_promote, r.firstButtonText, "##IDS_BT_ACCEPT##", &CMembersAssocPopup::OnPromote, r.firstEnabled},
        {m_degrade, r.secondButtonText, "##IDS_BT_ACCEPT##", &CMembersAssocPopup::OnDegrade, r.secondEnabled},
        {m_expel, r.thirdButtonText, "##IDS_BT_CANCEL##", &CMembersAssocPopup::OnKickOut, r.thirdEnabled},
    };
    for (const TButton& b : buttons)
    {
        // A button absent from the layout is skipped and the others are still set up.
        if (b.button == nullptr)
            continue;
        b.button->Init(Button(this, b.text, b.fallback, b.handler));
        b.button->setEnabled(b.enabled);
    }
    Show(m_closeNode, r.showClose);
    // A hidden close button gets no handler here. A shown one has neither text nor fallback, so
    // its title is empty.
    if (r.showClose && m_close != nullptr)
        m_close->Init(Button(this, std::string(), "", &CMembersAssocPopup::OnClose));
    return IsInitialised();
}

void CMembersAssocPopup::End()
{
    if (!IsInitialised())
        return;
    // Reached with m_open still true only when nobody answered; a chosen action has already
    // cleared it and cannot be overwritten by -1.
    if (m_open && ms_inputLResult.IsPending())
        ms_inputLResult.Resolve(false, -1);
    m_open = false;
    CBaseCCBLayer::End();
}

// Fails an unanswered result as soon as the pop begins, so the End that follows finds m_open false
// and does nothing more to it.
void CMembersAssocPopup::OnPopBegin()
{
    if (m_open && ms_inputLResult.IsPending())
        ms_inputLResult.Resolve(false, -1);
    m_open = false;
}

CSceneLayer::TDisplayConfig CMembersAssocPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CMembersAssocPopup::_Answer(bool success, int action)
{
    if (!m_open)
        return;
    // Must come before the pop: if popping leads into OnPopBegin while m_open is true, the result
    // fails with -1 and the player's choice is lost.
    m_open = false;
    // The pop is queued before the answer, so a popup opened from the answer shows.
    retain();
    PopFromCurrentScene(this);
    // Promote resolves as success, action 1, error 0; the close button as failure, action -1,
    // error -1.
    if (ms_inputLResult.IsPending())
        ms_inputLResult.ResolveWithResult(success, action, success ? 0 : -1);
    release();
}

void CMembersAssocPopup::OnPromote(kengine::Object*, unsigned int)
{
    _Answer(true, ePromote);
}

void CMembersAssocPopup::OnDegrade(kengine::Object*, unsigned int)
{
    _Answer(true, eDegrade);
}

// eExpel is 0, so a caller has to test the success flag and not whether the action is non-zero.
void CMembersAssocPopup::OnKickOut(kengine::Object*, unsigned int)
{
    _Answer(true, eExpel);
}

void CMembersAssocPopup::OnClose(kengine::Object*, unsigned int)
{
    _Answer(false, -1);
}
