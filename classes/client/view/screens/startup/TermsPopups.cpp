/*
 * Shows the terms popups and carries the player's consent onwards. Two of them share a base class
 * and answer their opener through a static result, one per class: ShowTerms arms it, the ticked
 * box enables continue, continue runs the acceptance command, and the command's handler pops the
 * popup and settles the result if it is still pending. End fails a result that is still owed when
 * the popup goes away. The third popup has no result and leads on to the account creation popup.
 */
#include "view/screens/startup/TermsPopups.h"

#include "view/screens/startup/RegisterPopups.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/CheckBox.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdAccount.h"
#include "system/GlobalConfig.h"
#include "system/SafeLink.h"
#include "system/SystemMgr.h"
#include "system/VexaNativeUIMgr.h"
#include "system/core/VexaLogger.h"

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

// One result per class, not per popup, so each class can have only one unanswered opening at a
// time. The two classes do not block each other.
CVexaLatentResult CNewTermsPopup::ms_popupResult;
CVexaLatentResult CChangeTermsPopup::ms_popupResult;

namespace
{
// The terms popups answer with a plain result: the opener frame of the typed results, by hand.
template <class T> CVexaLatentResult* ShowTerms(CVexaLatentResult& shared, const CSceneLayer::TInitInfo& info)
{
    // A pending result is still being waited on by an earlier opener, and arming it again would
    // take that opener's answer away.
    if (shared.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    CGameScene* scene = popupopener::CurrentScene();
    T* popup = scene != nullptr ? popupopener::TakeLayer<T>() : nullptr;
    if (popup == nullptr || !popup->Init(info))
        return CVexaLatentResult::FailedResult(-1);
    // Armed only after the popup's own Init has succeeded, so a failed opening leaves no result
    // pending. A popup dropped before _OnOpened still has its flag false, and its End leaves the
    // shared result alone.
    shared.Init();
    popup->_OnOpened();
    scene->PushLayer(popup, false);
    return &shared;
}
} // namespace

// --- Shared ---------------------------------------------------------------------------------

CTermsPopupBase::~CTermsPopupBase() = default;

void CTermsPopupBase::End()
{
    // Leaving unanswered by another road (a scene change): the next one of the class can open.
    if (m_bAwaitingAnswer && _Result().IsPending())
        _Result().Resolve(false, -1);
    // End can run twice, once when the popup is closed and again from the destructor. With the
    // flag cleared, the second run cannot fail a result that a newer popup of the class has armed
    // in the meantime.
    m_bAwaitingAnswer = false;
    m_pAccepting = nullptr;
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CTermsPopupBase::GetDisplayConfig() const
{
    return TDisplayConfig::CoveringPopup(false);
}

// The derived Init methods call this after they have initialised the continue button, so the
// enabled state set here comes last.
void CTermsPopupBase::_InitCheckAndLinks()
{
    if (m_check != nullptr)
    {
        CCheckBox::SCBInitInfo box(false);
        box.touch = true;
        m_check->Init(box);
        Listen(m_check->GetEvent(), this, &CTermsPopupBase::OnTermsCheck);
    }
    // Derived from the box rather than simply set to false. A layout without the box leaves
    // continue disabled for good, since there is nothing to tick.
    if (m_continue != nullptr)
        m_continue->setEnabled(m_check != nullptr && m_check->IsTicked());
    if (m_terms != nullptr)
        Listen(m_terms->GetEvent(), this, &CTermsPopupBase::OnTouchTerms);
}

void CTermsPopupBase::OnTermsCheck(CCheckBox* box)
{
    // The third condition covers the wait for the command: a player who unticks and ticks the box
    // again while the acceptance is running does not get the button back.
    if (m_continue != nullptr)
        m_continue->setEnabled(box != nullptr && box->IsTicked() && m_pAccepting == nullptr);
}

void CTermsPopupBase::_OpenLink(const std::string& url, const char* what)
{
    safelink::OpenConfigured(url, "CTermsPopup", what);
}

void CTermsPopupBase::OnTouchTerms(CBaseCCBLayer*)
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    _OpenLink(config != nullptr ? config->GetGameSettings().m_terms_link : std::string(), "terms");
}

void CTermsPopupBase::OnAcceptButton(kengine::Object*, unsigned int)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // A press during a running acceptance is dropped, so the command is not sent twice.
    if (m_pAccepting != nullptr || commands == nullptr)
        return;
    if (m_continue != nullptr)
        m_continue->setEnabled(false);
    CGameCommand::TInitInfoBase info;
    info.saveMode = CGameCommand::eSaveNow;
    // The command does not lock the input, so the popup stays touchable during the wait. The
    // disabled button and m_pAccepting are what hold off a second press.
    info.lockInput = false;
    CVexaLatentObject* result = commands->RunCommand<CGameCmdAcceptNewTerms>(info);
    // Stored before Await, so that if the handler is called at once, its reset to null is not
    // overwritten afterwards. A result that is already settled is not stored, as there is nothing
    // left to wait for.
    if (result->IsPending())
        m_pAccepting = result;
    Await(result, this, &CTermsPopupBase::OnTermsAccepted);
}

void CTermsPopupBase::OnTermsAccepted(CVexaLatentObject* result)
{
    // Must come before the failure branch: OnTermsCheck reads this pointer, and while it is set
    // continue would stay disabled and the player could not try again.
    m_pAccepting = nullptr;
    if (!result->IsSucceeded())
    {
        // Not accepted: the player is told and asked again; nothing answers the opener.
        VexaLogger("ERROR", "CTermsPopupBase: the terms acceptance failed (code %d); asking again", result->GetErrorCode());
        CBasicPopup::TBPInitInfo error;
        error.title = popupopener::Localized("##IDS_GEN_ERROR##");
        error.text = popupopener::Localized("##IDS_CONNECTION_ERROR##");
        CBasicPopup::AddPopUp(error);
        // Works out the button from the box again instead of just enabling it, because the player
        // may have unticked the box during the wait.
        OnTermsCheck(m_check);
        return;
    }
    VexaLogger("INFO", "CTermsPopupBase: the terms are accepted");
    // The scene may hold the last reference, and the lines after the pop still use this object.
    // The matching release is the last statement.
    retain();
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
    CVexaLatentResult& shared = _Result();
    m_bAwaitingAnswer = false;
    if (shared.IsPending())
        shared.Resolve(true);
    release();
}

// Returned by value, so each derived class gets its own copy and can append the names that only
// its layout has.
CBaseCCBLayer::TMemberTable CTermsPopupBase::_Members()
{
    return {
        Member("infoLbl", &CTermsPopupBase::m_info),
        Member("aceptarLbl", &CTermsPopupBase::m_accept),
        Member("terminosLbl", &CTermsPopupBase::m_terms),
        Member("continuarBtn", &CTermsPopupBase::m_continue),
        Member("infoCheck", &CTermsPopupBase::m_check, eSub),
    };
}

// --- New player -----------------------------------------------------------------------------

CVexaLatentResult* CNewTermsPopup::ShowPopUp(const TPopupInitInfo& info)
{
    return ShowTerms<CNewTermsPopup>(ms_popupResult, info);
}

CNewTermsPopup::~CNewTermsPopup()
{
    // End calls the pure virtual _Result, so it has to run in the derived destructor. By the time
    // the base destructor runs, this class's override is no longer reachable.
    End();
}

bool CNewTermsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (m_continue != nullptr)
        m_continue->Init(CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_CONTINUE##",
                                                              kengine::cccontrol_selector(&CTermsPopupBase::OnAcceptButton)));
    SetLocalizedText(m_info, "##IDS_NEW_TERMS_TEXT##");
    SetLocalizedText(m_accept, "##IDS_TERMS_ACCEPT_CHECK##");
    SetLocalizedText(m_terms, "##IDS_COND_BUTTON_TERMS##");
    SetLocalizedText(m_privacy, "##IDS_COND_BUTTON_PRIVACY##");
    _InitCheckAndLinks();
    if (m_privacy != nullptr)
        Listen(m_privacy->GetEvent(), this, &CNewTermsPopup::OnTouchPrivacy);
    return IsInitialised();
}

void CNewTermsPopup::OnTouchPrivacy(CBaseCCBLayer*)
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    _OpenLink(config != nullptr ? config->GetGameSettings().m_privacity_link : std::string(), "privacy");
}

const CBaseCCBLayer::TMemberTable* CNewTermsPopup::GetMemberTable() const
{
    // Built once, on the first call, from the shared names plus this layout's own. Being static,
    // it stays valid for whoever keeps the returned pointer.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = _Members();
        members.push_back(Member("condicionesLbl", &CNewTermsPopup::m_privacy));
        return members;
    }();
    return &kMembers;
}

// --- Changed terms --------------------------------------------------------------------------

CVexaLatentResult* CChangeTermsPopup::ShowPopUp(const TPopupInitInfo& info)
{
    return ShowTerms<CChangeTermsPopup>(ms_popupResult, info);
}

CChangeTermsPopup::~CChangeTermsPopup()
{
    End();
}

bool CChangeTermsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The null handler means that a press on this button would do nothing. It is still
    // initialised, because it is part of the layout.
    if (m_notNow != nullptr)
        m_notNow->Init(CCustomButton::TCustomButtonInitInfo(this, "##IDS_TERMS_UPDATE_NOTNOW##", nullptr));
    if (m_continue != nullptr)
        m_continue->Init(CCustomButton::TCustomButtonInitInfo(this, "##IDS_TERMS_UPDATE_ACCEPT##",
                                                              kengine::cccontrol_selector(&CTermsPopupBase::OnAcceptButton)));
    SetLocalizedText(m_titleLabel, "##IDS_TERMS_UPDATE_TITLE##");
    SetLocalizedText(m_info, "##IDS_TERMS_UPDATE_TEXT##");
    SetLocalizedText(m_accept, "##IDS_ACCEPT_CHECK##");
    SetLocalizedText(m_terms, "##IDS_COND_BUTTON_TERMS##");
    _InitCheckAndLinks();
    // The new terms cannot be put off.
    RunAnimation("NoBtn");
    if (m_notNow != nullptr)
    {
        // Hidden and disabled directly as well, so that keeping the button out of reach does not
        // depend on the animation.
        m_notNow->setVisible(false);
        m_notNow->setEnabled(false);
    }
    return IsInitialised();
}

const CBaseCCBLayer::TMemberTable* CChangeTermsPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members = _Members();
        members.push_back(Member("tituloLbl", &CChangeTermsPopup::m_titleLabel));
        members.push_back(Member("ahoraNoBtn", &CChangeTermsPopup::m_notNow));
        return members;
    }();
    return &kMembers;
}

// --- Terms before a registration ------------------------------------------------------------

void CTermsPopup::ShowPopUp(const TPopupInitInfo& info)
{
    CGameScene* scene = popupopener::CurrentScene();
    CTermsPopup* popup = scene != nullptr ? popupopener::TakeLayer<CTermsPopup>() : nullptr;
    if (popup == nullptr || !popup->Init(info))
    {
        VexaLogger("ERROR", "%s: the popup cannot be opened", kCCBClassName);
        return;
    }
    scene->PushLayer(popup, false);
}

CTermsPopup::~CTermsPopup()
{
    End();
}

bool CTermsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    using Info = CCustomButton::TCustomButtonInitInfo;
    InitComponent(m_close, Info(this, "", kengine::cccontrol_selector(&CTermsPopup::OnCloseButton)));
    InitComponent(m_acceptButton,
                  Info(this, "##IDS_BT_ACCEPT##", kengine::cccontrol_selector(&CTermsPopup::OnAcceptButton)));
    SetText(m_title, Localized("##IDS_TERMS_TITLE##"));
    SetText(m_infoLabel, Localized("##IDS_TERMS_NOCOMM##"));
    SetText(m_termsLabel, Localized("##IDS_TERMS_IHAVEREAD##"));
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 1;
        InitComponent(m_list, list);
    }
    // Both boxes start unticked, but only the terms box gets a listener below. The other one has
    // no effect on the accept button and is read once, in OnAcceptButton.
    for (CCheckBox* box : {m_infoCheck, m_termsCheck})
        if (box != nullptr)
        {
            CCheckBox::SCBInitInfo unticked(false);
            unticked.touch = true;
            InitComponent(box, unticked);
        }
    if (m_termsCheck != nullptr)
        Listen(m_termsCheck->GetEvent(), this, &CTermsPopup::OnTermsCheck);
    // Called by hand to give the accept button its starting state: the box has just been set
    // unticked, so the button starts disabled. A missing box gives the same.
    OnTermsCheck(m_termsCheck);
    return IsInitialised();
}

void CTermsPopup::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

void CTermsPopup::OnTermsCheck(CCheckBox* box)
{
    if (m_acceptButton != nullptr)
        m_acceptButton->setEnabled(box != nullptr && box->IsTicked());
}

void CTermsPopup::OnCloseButton(kengine::Object*, unsigned int)
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(nullptr);
}

void CTermsPopup::OnAcceptButton(kengine::Object*, unsigned int)
{
    // Tests the box again, so that going on does not rest on the button's enabled state alone.
    if (m_termsCheck == nullptr || !m_termsCheck->IsTicked())
        return;
    CAccountCreatePopup::TPopupInitInfo create;
    // A tick here refuses commercial mail. An unticked or missing box passes false, meaning no
    // refusal.
    create.noCommercial = m_infoCheck != nullptr && m_infoCheck->IsTicked();
    CAccountCreatePopup::ShowPopUp(create);
}

const CBaseCCBLayer::TMemberTable* CTermsPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title_lbl", &CTermsPopup::m_title),
        Member("infoLbl", &CTermsPopup::m_infoLabel),
        Member("termsLbl", &CTermsPopup::m_termsLabel),
        Member("list", &CTermsPopup::m_list),
        Member("closeButton", &CTermsPopup::m_close),
        Member("aceptarButton", &CTermsPopup::m_acceptButton),
        Member("infoCheck", &CTermsPopup::m_infoCheck, eSub),
        Member("termsCheck", &CTermsPopup::m_termsCheck, eSub),
    };
    return &kMembers;
}
