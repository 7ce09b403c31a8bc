/*
 * Adds an e-mail login to the logged-in account: a code is mailed to an address, the player types
 * it with a new password, and the login is written to the user record and rewarded with a gift.
 * Each popup has a static latent result for its opener; m_owing marks an instance that must still
 * resolve it, and End resolves it as failed if nothing else did. Server calls take the input lock
 * first and their callbacks release it first. The last popup only explains, then leads into the
 * creation popup and passes its outcome on.
 */
#include "view/screens/startup/RegisterPopups.h"

#include "view/screens/social/MailReader.h"
#include "view/screens/startup/AccountPopups.h"
#include "view/screens/startup/ChangePopup.h"

#include "view/gui/CCBTextInput.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdAccount.h"
#include "server/UserInfo.h"
#include "server/VexaKeyValueStore.h"
#include "system/GlobalConfig.h"
#include "system/SafeLink.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

using layoutmembers::Is;
namespace af = accountfamily;
using VexaServer::CUserInfo;
using VexaServer::SUserAuthentication;

CVexaLatentResult CAccountCreatePopup::ms_LatentResult;
// Carries a value besides success. Failed means the popup went away unanswered, false asks for the
// code again, and true means the opener has nothing more to do. True does not prove a confirmed
// address, since OnClose and OnAnotherEmail answer it too.
TVexaLatentResult<bool> CConfirmRegisterPopup::ms_LatentResult;
CVexaLatentResult CAccountMailConfirmPopup::m_LatentResult;

namespace
{
// Null when there is no data manager or no game data yet, which happens when registering before
// any game exists, so callers must test it.
const CMainData* MainData()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainData() : nullptr;
}

// Hides the layer below, popup touch group, appears in place.
CSceneLayer::TDisplayConfig StillCovering(bool slideBelow)
{
    CSceneLayer::TDisplayConfig config = CSceneLayer::TDisplayConfig::CoveringPopup(false);
    // Only the confirmation popup can pass true here, for instance when it is opened over the
    // creation popup.
    config.slideBelow = slideBelow;
    return config;
}

} // namespace

// --- Creation ---------------------------------------------------------------------------------

CVexaLatentResult* CAccountCreatePopup::ShowPopUp(const TPopupInitInfo& info)
{
    return af::Open<CAccountCreatePopup>(ms_LatentResult, info);
}

CAccountCreatePopup::~CAccountCreatePopup()
{
    // Covers a popup destroyed without a call to End. Inside a destructor the virtual call reaches
    // this class's own version.
    End();
}

bool CAccountCreatePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(af::kTouchPriority);
    setTouchEnabled(false);
    // A record of another type gives null here rather than an error, and the popup then runs with
    // noCommercial false.
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    m_noCommercial = record != nullptr && record->noCommercial;
    m_owing = false;
    m_message = nullptr;
    m_sentTo.clear();
    SetText(m_title, Localized("##IDS_CREATEACOUNT_TITLE##"));
    SetText(m_emailLabel, af::EmailLabel() + "(*)");
    af::InitBox(this, m_email, af::eBoxEmail);
    SetText(m_messageLabel, Localized("##IDS_EMAIL_HASHED##"));
    // The label is dereferenced to reach its event, so a layout without it must skip this step.
    if (m_messageLabel != nullptr)
        Listen(m_messageLabel->GetEvent(), this, &CAccountCreatePopup::OnTermsLink);
    InitButton(m_close, "", nullptr);
    InitButton(m_accept, Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
    // The event belongs to the CLoginBasicPopup class, so closings of messages shown by others
    // arrive here too; OnMessageClosed tells them apart by pointer.
    Listen(CLoginBasicPopup::ms_events, this, &CAccountCreatePopup::OnMessageClosed);
    return IsInitialised();
}

void CAccountCreatePopup::End()
{
    // The lock is released before the test below, so even a popup that is not initialised cannot
    // keep the input blocked.
    m_lock.Release();
    m_message = nullptr;
    if (!IsInitialised())
        return;
    // Leaving unanswered by another road (a scene change): the next one can open.
    if (m_owing && ms_LatentResult.IsPending())
        ms_LatentResult.Resolve(false, -1);
    m_owing = false;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CAccountCreatePopup::GetDisplayConfig() const
{
    return StillCovering(false);
}

void CAccountCreatePopup::_Answer(bool success)
{
    // Both tests are needed: m_owing says that this instance has to answer, IsPending that the
    // shared result is still open. A second call therefore does nothing, and End finds no debt
    // left.
    if (m_owing && ms_LatentResult.IsPending())
        ms_LatentResult.Resolve(success, success ? 0 : -1);
    m_owing = false;
}

void CAccountCreatePopup::OnTermsLink(CBaseCCBLayer*)
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    safelink::OpenConfigured(config != nullptr ? config->GetGameSettings().m_terms_link : std::string(),
                             "CAccountCreatePopup", "terms");
}

void CAccountCreatePopup::OnAccept(kengine::Object*, unsigned int)
{
    VexaServer::CVexaServer* server = af::Server();
    const std::string email = af::BoxText(m_email);
    // The address is checked before the server, so a mistyped one is reported as such even when
    // there is no server.
    if (!Utils::EmailValid(email))
    {
        af::ShowError("##IDS_LOGINERROR_EMAIL_INVALID##");
        return;
    }
    if (server == nullptr)
    {
        af::ShowError("##IDS_CREATEACOUNT_ERROR_SENDING_CODE##");
        return;
    }
    // Taken only after the checks above, so their early returns have no lock to give back.
    m_lock.Take();
    // The later steps use this copy and not the box, so the address stored and confirmed is the
    // one the code was sent to.
    m_sentTo = email;
    Await(server->SendValidationCodeToEmail(email, VexaServer::CVexaServer::eValidationRegisterNewEmailAuth,
                                            af::MailTemplate(false), af::LanguageCode()),
          this, &CAccountCreatePopup::OnCodeSentCB);
}

void CAccountCreatePopup::OnCodeSentCB(CVexaLatentObject* result)
{
    // Released before anything is decided, so no error path can leave the input blocked; the next
    // server call takes it again.
    m_lock.Release();
    VexaServer::CVexaServer* server = af::Server();
    if (!result->IsSucceeded() || server == nullptr)
    {
        VexaLogger("WARN", "CAccountCreatePopup: the code was not sent (code %d)", result->GetErrorCode());
        // Code 403 selects the text for an address already in use; another code, such as 500, gets
        // the general sending error.
        af::ShowError(result->GetErrorCode() == 403 ? "##IDS_CREATEACOUNT_ERROR_EMAIL_ALREADY_USED##"
                                                    : "##IDS_CREATEACOUNT_ERROR_SENDING_CODE##");
        return;
    }
    VexaLogger("INFO", "CAccountCreatePopup: code sent");
    // Stored as soon as the code is out and before the user update, so a failure of that update
    // does not lose the pending address. The confirmation popup clears it with an empty address
    // and false.
    af::StorePending(m_sentTo, true);
    CUserInfo* user = af::LoggedUser();
    // The property is text, so the flag is written as a word. The change is made on the user
    // record itself, which ChangeUser then sends.
    user->m_customProperties["noCommercial"] = m_noCommercial ? "true" : "false";
    m_lock.Take();
    Await(server->ChangeUser(*user), this, &CAccountCreatePopup::OnUserChangedCB);
}

void CAccountCreatePopup::OnUserChangedCB(CVexaLatentObject* result)
{
    m_lock.Release();
    if (!result->IsSucceeded())
    {
        af::ShowError("##IDS_CREATEACOUNT_ERROR_UPDATING_USER##");
        _Answer(false);
        return;
    }
    // The flow pauses here: the confirmation popup opens only when the player closes this message,
    // recognised by the pointer kept.
    m_message = af::ShowMessage("##IDS_CREATEACOUNT_CODE_SENT##");
}

void CAccountCreatePopup::OnMessageClosed(CLoginBasicPopup* popup)
{
    // Only the message this popup showed: another popup's message is not its business.
    if (popup == nullptr || popup != m_message)
        return;
    // Cleared before the next popup opens, so a repeated closing event cannot open a second
    // confirmation.
    m_message = nullptr;
    CConfirmRegisterPopup::TPopupInitInfo confirm;
    confirm.email = m_sentTo;
    confirm.noCommercial = m_noCommercial;
    // This popup stays open underneath, so a request for a new code only has to uncover it; true
    // would make the confirmation popup open another one.
    confirm.reopenCreation = false;
    confirm.slideBelow = true;
    CVexaLatentObject* result = CConfirmRegisterPopup::ShowPopUp(confirm);
    Await(result, this, &CAccountCreatePopup::OnConfirmedCB);
}

// A failed result ends the creation as failed and true ends it as succeeded. On false nothing is
// resolved, so the opener goes on waiting while the player tries again. The cast is sound because
// this callback is only attached to the confirmation popup's result.
void CAccountCreatePopup::OnConfirmedCB(CVexaLatentObject* result)
{
    if (!result->IsSucceeded())
    {
        _Answer(false);
        return;
    }
    // False: the player asked for the code again; this popup is on top and sends a new one.
    if (static_cast<TVexaLatentResult<bool>*>(result)->GetResult())
        _Answer(true);
}

void CAccountCreatePopup::OnClose(kengine::Object*, unsigned int)
{
    // Popping can drop the last reference to this popup; the extra one keeps it alive until
    // _Answer has finished.
    retain();
    af::Pop(this);
    _Answer(false);
    release();
}

// Connects the handler names used in the layout with methods. The names must match the layout
// exactly, and an unknown one yields null.
kengine::SEL_ControlHandler CAccountCreatePopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CAccountCreatePopup::OnClose);
    if (Is(name, "onAccept"))
        return kengine::cccontrol_selector(&CAccountCreatePopup::OnAccept);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CAccountCreatePopup::GetMemberTable() const
{
    // Built once, on the first call, and shared by all instances, since it holds pointers to
    // members and not to objects. The strings are the layout's own names, so renaming a field is
    // harmless but changing a string breaks its binding. The input box carries eSub, the plain
    // controls do not.
    static const TMemberTable kMembers = {
        Member("title_lbl", &CAccountCreatePopup::m_title),
        Member("email_lbl", &CAccountCreatePopup::m_emailLabel),
        Member("input01", &CAccountCreatePopup::m_email, eSub),
        Member("closeButton", &CAccountCreatePopup::m_close),
        Member("aceptarButton", &CAccountCreatePopup::m_accept),
        Member("messageLbl", &CAccountCreatePopup::m_messageLabel),
        Member("advLbl", &CAccountCreatePopup::m_advLabel),
    };
    return &kMembers;
}

// --- Registration confirmation ----------------------------------------------------------------

TVexaLatentResult<bool>* CConfirmRegisterPopup::ShowPopUp(const TPopupInitInfo& info)
{
    return popupopener::Open<CConfirmRegisterPopup>(ms_LatentResult, info);
}

CConfirmRegisterPopup::~CConfirmRegisterPopup()
{
    End();
}

bool CConfirmRegisterPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(af::kTouchPriority);
    setTouchEnabled(false);
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    // The whole record is copied because its address and flags are needed in callbacks that run
    // long after the caller's record may be gone.
    m_info = record != nullptr ? *record : TPopupInitInfo();
    m_confirmed = false;
    m_owing = false;
    m_message = nullptr;
    SetText(m_title, Localized("##IDS_CONFIRMREGISTER_TITLE##"));
    SetText(m_codeLabel, Localized("##IDS_CONFIRMREGISTER_CODELABEL##"));
    af::InitBox(this, m_code, af::eBoxCode);
    SetText(m_passLabel, Localized("##IDS_NEW_PASS_LABEL##"));
    af::InitBox(this, m_password, af::eBoxPassword);
    SetText(m_confirmLabel, Localized("##IDS_NEW_PASS_CONFIRM_LABEL##"));
    af::InitBox(this, m_confirm, af::eBoxPassword);
    SetText(m_blabla, Localized("##IDS_CREATEACOUNT_DESC##"));
    InitButton(m_resend, Localized("##IDS_CONFIRMREGISTER_RESENDCODEBUTTON##").c_str(), nullptr);
    InitButton(m_close, "", nullptr);
    InitButton(m_accept, Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
    Listen(CLoginBasicPopup::ms_events, this, &CConfirmRegisterPopup::OnMessageClosed);
    return IsInitialised();
}

void CConfirmRegisterPopup::End()
{
    m_lock.Release();
    m_message = nullptr;
    if (!IsInitialised())
        return;
    if (m_owing && ms_LatentResult.IsPending())
        ms_LatentResult.ResolveWithResult(false, false, -1);
    m_owing = false;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CConfirmRegisterPopup::GetDisplayConfig() const
{
    return StillCovering(m_info.slideBelow);
}

// Reports success whatever the value. _Answer(false) is thus a valid reply, the request for a new
// code, and differs from the failure that End reports.
void CConfirmRegisterPopup::_Answer(bool value)
{
    if (m_owing && ms_LatentResult.IsPending())
        ms_LatentResult.ResolveWithResult(true, value);
    m_owing = false;
}

void CConfirmRegisterPopup::_ReopenCreation()
{
    // When the creation popup opened this one it is still underneath and passed false, so nothing
    // must be opened here. Other openers can ask for a fresh creation popup.
    if (!m_info.reopenCreation)
        return;
    CAccountCreatePopup::TPopupInitInfo create;
    create.noCommercial = m_info.noCommercial;
    CAccountCreatePopup::ShowPopUp(create);
}

void CConfirmRegisterPopup::OnAccept(kengine::Object*, unsigned int)
{
    const std::string password = af::BoxText(m_password);
    // Comparing comes first, so two different entries are reported as a mismatch even if one is
    // also invalid. Two empty boxes are equal and are left to PasswordValid.
    if (password != af::BoxText(m_confirm))
    {
        af::ShowError("##IDS_LOGINERROR_PASS_MISMATCH##");
        return;
    }
    if (!Utils::PasswordValid(password))
    {
        af::ShowError("##IDS_LOGINERROR_PASS_INVALID##");
        return;
    }
    VexaServer::CVexaServer* server = af::Server();
    if (server == nullptr)
    {
        af::ShowError("Unknown Error");
        return;
    }
    m_lock.Take();
    // The typed code is not checked here: the server judges it, and CodeErrorText turns a refusal
    // into the message shown. The address comes from the opener's record, as this popup has no box
    // for it.
    Await(server->SetUserEmailAuth(m_info.email, password, af::BoxText(m_code)), this,
          &CConfirmRegisterPopup::OnEmailAuthSetCB);
}

void CConfirmRegisterPopup::OnEmailAuthSetCB(CVexaLatentObject* result)
{
    m_lock.Release();
    VexaServer::CVexaServer* server = af::Server();
    if (!result->IsSucceeded() || server == nullptr)
    {
        VexaLogger("WARN", "CConfirmRegisterPopup: the code was refused (code %d)", result->GetErrorCode());
        af::ShowError(af::CodeErrorText(result->GetErrorCode()));
        return;
    }
    // The server has accepted the code, so the pending registration is finished even if the user
    // update below fails.
    af::StorePending("", false);
    CUserInfo* user = af::LoggedUser();
    // Replaces the whole entry before setting the id, so no field of an earlier e-mail login
    // survives in it.
    user->m_authentications[CUserInfo::kAuthEmail] = SUserAuthentication();
    user->m_authentications[CUserInfo::kAuthEmail].m_strId = m_info.email;
    user->m_customProperties["credentialsApproved"] = "true";
    // Without a store the registration still goes on, only the address is not remembered on the
    // device. The save happens before ChangeUser answers, so it does not depend on that call.
    if (CVexaKeyValueStore* store = af::Store())
    {
        store->SetValueForKey(af::kKeyEmail, m_info.email);
        store->SaveToFile();
    }
    VexaLogger("INFO", "CConfirmRegisterPopup: e-mail login confirmed");
    m_lock.Take();
    Await(server->ChangeUser(*user), this, &CConfirmRegisterPopup::OnUserChangedCB);
}

void CConfirmRegisterPopup::OnUserChangedCB(CVexaLatentObject* result)
{
    m_lock.Release();
    if (!result->IsSucceeded())
    {
        af::ShowError("##IDS_CONFIRMREGISTER_ERROR_UPDATING_USER##");
        return;
    }
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (MainData() == nullptr || commands == nullptr)
    {
        // Before any game: nothing to give yet (the start-up gives it once a game exists).
        _Answer(true);
        return;
    }
    m_lock.Take();
    CGameCommand::TInitInfoBase info;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    // This popup already holds its own lock, released in OnGiftCB, so the command is told not to
    // lock the input as well.
    info.lockInput = false;
    Await(commands->RunCommand<CGameCmdGiveCreationGems>(info), this, &CConfirmRegisterPopup::OnGiftCB);
}

void CConfirmRegisterPopup::OnGiftCB(CVexaLatentObject* result)
{
    m_lock.Release();
    if (!result->IsSucceeded())
    {
        VexaLogger("WARN", "CConfirmRegisterPopup: the creation gift was not given (code %d)", result->GetErrorCode());
        return;
    }
    // OnMessageClosed goes no further unless this is set, so it must be true before the success
    // message can be closed.
    m_confirmed = true;
    m_message = af::ShowMessage("##IDS_VALIDATION_OK##");
}

void CConfirmRegisterPopup::OnMessageClosed(CLoginBasicPopup* popup)
{
    if (popup == nullptr || popup != m_message)
        return;
    m_message = nullptr;
    if (!m_confirmed)
        return;
    const CMainData* main = MainData();
    // A player who has never changed the nick is offered to do so now; one who has goes straight
    // to the end of the registration.
    if (main != nullptr && !main->IsNickChanged())
    {
        CChangePopup::TPopupInitInfo nick;
        nick.text = main->GetNick();
        nick.titleId = "##IDS_CHANGENICK_TITLE##";
        nick.descriptionId = "##IDS_CHANGENICK_DESCRIPTION##";
        nick.captionId = "##IDS_CHANGENICK_NICKLABEL##";
        CVexaLatentObject* result = CChangePopup::ShowPopUp(nick);
        // If the nick popup did not open, its result is not pending and no callback can be
        // expected, so the code falls through and finishes here.
        if (result->IsPending())
        {
            Await(result, this, &CConfirmRegisterPopup::OnNickCB);
            return;
        }
    }
    retain();
    // Answered before the pop, so that End finds nothing owed and cannot turn the outcome into a
    // failure.
    _Answer(true);
    af::PopToRoot();
    release();
}

// The result is deliberately not read: the e-mail is already confirmed, so the registration ends
// well whether or not the nick was changed.
void CConfirmRegisterPopup::OnNickCB(CVexaLatentObject*)
{
    retain();
    _Answer(true);
    af::PopToRoot();
    release();
}

void CConfirmRegisterPopup::OnClose(kengine::Object*, unsigned int)
{
    // The pending code stays stored: the settings offer this popup again.
    retain();
    af::PopToRoot();
    _Answer(true);
    release();
}

void CConfirmRegisterPopup::OnResendCode(kengine::Object*, unsigned int)
{
    retain();
    af::Pop();
    // False sends a waiting creation popup back to work: it keeps its own answer open and can mail
    // another code. The pending address is left stored, unlike in OnAnotherEmail.
    _Answer(false);
    _ReopenCreation();
    release();
}

void CConfirmRegisterPopup::OnAnotherEmail(kengine::Object*, unsigned int)
{
    retain();
    // The address is being given up, so the pending registration is forgotten with it.
    af::StorePending("", false);
    af::Pop();
    _ReopenCreation();
    // True and not false, so a waiting opener does not take this for a request to mail the code
    // again.
    _Answer(true);
    release();
}

kengine::SEL_ControlHandler CConfirmRegisterPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CConfirmRegisterPopup::OnClose);
    if (Is(name, "onAccept"))
        return kengine::cccontrol_selector(&CConfirmRegisterPopup::OnAccept);
    if (Is(name, "onAnotherEmail"))
        return kengine::cccontrol_selector(&CConfirmRegisterPopup::OnAnotherEmail);
    if (Is(name, "onResendCode"))
        return kengine::cccontrol_selector(&CConfirmRegisterPopup::OnResendCode);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CConfirmRegisterPopup::GetMemberTable() const
{
    // The three boxes for the code, the password and its confirmation carry eSub; each needs its
    // own layout name, since a swapped pair would send the password as the code.
    static const TMemberTable kMembers = {
        Member("title_lbl", &CConfirmRegisterPopup::m_title),
        Member("label01_lbl", &CConfirmRegisterPopup::m_codeLabel),
        Member("input", &CConfirmRegisterPopup::m_code, eSub),
        Member("label02_lbl", &CConfirmRegisterPopup::m_label02),
        Member("label03_lbl", &CConfirmRegisterPopup::m_label03),
        Member("pass_lbl", &CConfirmRegisterPopup::m_passLabel),
        Member("input02", &CConfirmRegisterPopup::m_password, eSub),
        Member("Confirmarpass_lbl", &CConfirmRegisterPopup::m_confirmLabel),
        Member("input03", &CConfirmRegisterPopup::m_confirm, eSub),
        Member("blabla_lbl", &CConfirmRegisterPopup::m_blabla),
        Member("usarOtroButton", &CConfirmRegisterPopup::m_another),
        Member("reenviarButton", &CConfirmRegisterPopup::m_resend),
        Member("closeButton", &CConfirmRegisterPopup::m_close),
        Member("aceptarButton", &CConfirmRegisterPopup::m_accept),
    };
    return &kMembers;
}

// --- Mail confirmation ------------------------------------------------------------------------

CVexaLatentResult* CAccountMailConfirmPopup::ShowPopUp(const TPopupInitInfo& info)
{
    return af::Open<CAccountMailConfirmPopup>(m_LatentResult, info);
}

CAccountMailConfirmPopup::~CAccountMailConfirmPopup()
{
    End();
}

bool CAccountMailConfirmPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(af::kTouchPriority);
    setTouchEnabled(false);
    m_owing = false;
    SetText(m_title, Localized("##IDS_ACCOUNT_MAIL_CONFIRM_TITLE##"));
    // The explanation is optional: without a list in the layout, or if the list fails to
    // initialise, the popup still opens with its title and buttons.
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 1;
        if (InitComponent(m_list, list))
        {
            // Emptied first, so initialising the popup again does not show the explanation twice.
            m_list->Clear();
            CMailTextSlot::TSlotInitInfo text;
            text.text = Localized("##IDS_EMAIL_REREGISTER_EXPLANATION##");
            m_list->AddElement(text, false);
        }
    }
    InitButton(m_close, "", nullptr);
    InitButton(m_accept, Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
    return IsInitialised();
}

void CAccountMailConfirmPopup::End()
{
    // There is no input lock to release here, as this popup makes no server call of its own.
    if (!IsInitialised())
        return;
    if (m_owing && m_LatentResult.IsPending())
        m_LatentResult.Resolve(false, -1);
    m_owing = false;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CAccountMailConfirmPopup::GetDisplayConfig() const
{
    return StillCovering(false);
}

void CAccountMailConfirmPopup::OnAccept(kengine::Object*, unsigned int)
{
    // The creation popup has a single static result, so a second tap on accept while it is awaited
    // must not open another popup on the same result.
    if (IsAwaiting(&CAccountCreatePopup::ms_LatentResult))
        return;
    CAccountCreatePopup::TPopupInitInfo create;
    create.noCommercial = false;
    // This popup stays open below the creation popup and closes only when that one has answered,
    // whatever the outcome.
    CVexaLatentObject* result = CAccountCreatePopup::ShowPopUp(create);
    Await(result, this, &CAccountMailConfirmPopup::OnCreatedCB);
}

void CAccountMailConfirmPopup::OnCreatedCB(CVexaLatentObject* result)
{
    // Keeps the popup alive past its own pop, since m_owing is still read and written afterwards.
    // The result passed in is the static one of the creation popup, so it also outlives the pop.
    retain();
    af::Pop(this);
    if (m_owing && m_LatentResult.IsPending())
        m_LatentResult.Resolve(result->IsSucceeded(), result->IsSucceeded() ? 0 : -1);
    m_owing = false;
    release();
}

void CAccountMailConfirmPopup::OnClose(kengine::Object*, unsigned int)
{
    retain();
    af::Pop(this);
    // Closing counts as a refusal. The same double test as in OnCreatedCB keeps the result from
    // being resolved twice, whichever of the two runs first.
    if (m_owing && m_LatentResult.IsPending())
        m_LatentResult.Resolve(false, -1);
    m_owing = false;
    release();
}

kengine::SEL_ControlHandler CAccountMailConfirmPopup::onResolveCCBCCControlSelector(kengine::Object*,
                                                                                   const char* name)
{
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CAccountMailConfirmPopup::OnClose);
    if (Is(name, "onAccept"))
        return kengine::cccontrol_selector(&CAccountMailConfirmPopup::OnAccept);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CAccountMailConfirmPopup::GetMemberTable() const
{
    // The list is bound like a plain control, without eSub, and is initialised separately in Init.
    static const TMemberTable kMembers = {
        Member("title_lbl", &CAccountMailConfirmPopup::m_title),
        Member("vList", &CAccountMailConfirmPopup::m_list),
        Member("closeButton", &CAccountMailConfirmPopup::m_close),
        Member("aceptarButton", &CAccountMailConfirmPopup::m_accept),
    };
    return &kMembers;
}
