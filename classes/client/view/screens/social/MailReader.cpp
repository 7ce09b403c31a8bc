/*
 * Fills and runs the mail reader, the mail form and the two kinds of rows the reader lists. The
 * reader holds no mail of its own: it keeps an inbox and a row position, and GetMail() looks the
 * mail up each time, so stepping is a change of position followed by RefillMailInfo(). The erase,
 * claim and send buttons start a command, and Await brings its result back to a callback of the
 * same layer, which closes the layer or leaves it open. When a layer closes, it is popped first
 * and the inbox is told afterwards, through a pointer copied beforehand.
 */
#include "view/screens/social/MailReader.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/GameDataMgr.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdMail.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/social/MailScreens.h"

#include "kengine/Label.h"

#include <cstdio>

using mailscreens::Mailbox;
using mailscreens::ShowButton;

namespace
{
// Both arguments are localization keys that are looked up here, so callers must not pass text that
// is already localized.
void ShowError(const char* title, const char* text)
{
    CErrorPopup::TBPInitInfo error;
    error.title = CSceneLayer::Localized(title);
    error.text = CSceneLayer::Localized(text);
    error.showReportLink = false;
    CErrorPopup::CreateAndAddPopUp(error);
}

// Does nothing without a scene. The layer may be gone once this returns, so both callers use only
// a local copy of the inbox afterwards.
void PopTop(CSceneLayer* layer)
{
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene())
        scene->PopLayer(layer);
}
} // namespace

// ---------------------------------------------------------------- reader

std::string CMailOpenLayer::ExpiryText(int expireAt)
{
    // A mail without an expiry gives an empty string, so RefillMailInfo() can append the result to
    // every text without a check.
    if (expireAt <= 0)
        return std::string();
    // The remainder of a day in seconds gives the time of day. For 100000 it is 13600, which is 3
    // hours and 2800 seconds, so the text shows "03:46".
    const int inDay = expireAt % 86400;
    // With a positive expireAt the hours stay within 23 and the minutes within 59, so five
    // characters and the terminator fit.
    char time[8];
    std::snprintf(time, sizeof(time), "%02d:%02d", inDay / 3600, (inDay % 3600) / 60);
    return "\n\n(" + Localized("##IDS_MAIL_EXPIRATION_DATE##") + " " + Utils::TimeToDateString(expireAt) +
           " - " + time + ")";
}

CMailOpenLayer::~CMailOpenLayer()
{
    // Inside a destructor this calls the class's own End(). If the layer has already ended, the
    // flag checked there makes the second call do nothing.
    End();
}

const CBaseCCBLayer::TMemberTable* CMailOpenLayer::GetMemberTable() const
{
    // Built once, on the first call, and shared by all readers, since it pairs layout names with
    // member pointers and not with objects. "CCButtonReenviar" fills m_claim, whose handler is
    // OnForward(): in these names, forwarding means claiming the gifts.
    static const TMemberTable kMembers = {
        Member("CCButtonBorrar", &CMailOpenLayer::m_erase),
        Member("CCButtonReenviar", &CMailOpenLayer::m_claim),
        Member("CCButtonResponder", &CMailOpenLayer::m_reply),
        Member("m_backBtn", &CMailOpenLayer::m_back),
        Member("CCControlButtonUp", &CMailOpenLayer::m_up),
        Member("CCControlButtonDown", &CMailOpenLayer::m_down),
        Member("CCLabelEnviadoPor", &CMailOpenLayer::m_sender),
        Member("CCLabelDe", &CMailOpenLayer::m_fromText),
        Member("CCLabelAsunto", &CMailOpenLayer::m_subject),
        Member("CCLabelFecha", &CMailOpenLayer::m_date),
        Member("CCSpriteUpPressed", &CMailOpenLayer::m_upCover),
        Member("CCSpriteDownPressed", &CMailOpenLayer::m_downCover),
        Member("regalo", &CMailOpenLayer::m_gift),
        Member("regaloOpen", &CMailOpenLayer::m_giftOpen),
        Member("KVAOpen", &CMailOpenLayer::m_gameOpen),
        Member("CCNodeVlistContenido", &CMailOpenLayer::m_list),
    };
    return &kMembers;
}

bool CMailOpenLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Set only after the base has started, so End() has nothing to undo when the base Init()
    // fails.
    m_initialised = true;
    // The pointer cast gives null for an info of another type. The reader then has no inbox, and
    // GetMail() returns null.
    const auto* record = dynamic_cast<const TMOInfo*>(&info);
    m_inbox = record != nullptr ? record->inbox : nullptr;
    m_position = record != nullptr ? record->position : 0;
    InitComponent(m_list, CGenericScrollList::TGLInitInfo());
    using Handler = void (CMailOpenLayer::*)(kengine::Object*, unsigned int);
    struct SBinding
    {
        CCustomButton* button;
        const char* title;
        Handler handler;
    };
    // Each row ties a button to its title key and handler. The back and arrow buttons have an
    // empty title.
    const SBinding bindings[] = {{m_erase, "##IDS_MAIL_ERASE##", &CMailOpenLayer::OnDelete},
                                 {m_reply, "##IDS_MAIL_RESPON##", &CMailOpenLayer::OnReply},
                                 {m_claim, "##IDS_MAIL_CLAIM##", &CMailOpenLayer::OnForward},
                                 {m_back, "", &CMailOpenLayer::BackCb},
                                 {m_up, "", &CMailOpenLayer::OnUpPressed},
                                 {m_down, "", &CMailOpenLayer::ODownPressed}};
    for (const SBinding& binding : bindings)
        InitComponent(binding.button,
                      CCustomButton::TCustomButtonInitInfo(this, binding.title, kengine::cccontrol_selector(binding.handler)));
    // Comes last because it needs the inbox, the position and the list that were set up above.
    RefillMailInfo();
    return IsInitialised();
}

void CMailOpenLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    m_inbox = nullptr;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CMailOpenLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CMailOpenLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_GEN_MAIL##"));
}

// Returns null without an inbox, without a row at the position or for a row that holds no mail, so
// every caller checks the result. The pointer is fetched anew for each action and is not kept
// while a command runs.
CMailData* CMailOpenLayer::GetMail() const
{
    CMailInboxSlot* row = m_inbox != nullptr ? m_inbox->GetMailSlot(m_position) : nullptr;
    return row != nullptr ? row->GetMail() : nullptr;
}

// Rebuilds the whole view for the current position. It runs on opening and after each step, so
// whatever the previous mail showed has to be reset here. Without a mail it returns early and
// leaves the view as it was.
void CMailOpenLayer::RefillMailInfo()
{
    CMailData* mail = GetMail();
    CMailMgrData* mailbox = Mailbox();
    if (mail == nullptr)
        return;
    // Only a sender the backend vouches for is linked and answered.
    const bool genuine = mail->IsSenderGenuine();
    SetText(m_sender, mail->m_fromNick);
    // Empty ids are passed for a sender who is not genuine, which replaces the ids of the mail
    // shown before.
    CShadowLabel::LinkUser(m_sender, genuine ? mail->m_fromUserId : "", genuine ? mail->m_fromUserDataId : "");
    SetLocalizedText(m_fromText, "##IDS_MAIL_COMPOSE_FROM##");
    SetText(m_subject, MailShownText(*mail, mail->m_subject));
    SetText(m_date, mail->GetDateString());
    // Claim and erase start hidden, and the branches below show only what applies to this mail.
    ShowButton(m_claim, false);
    ShowButton(m_erase, false);
    for (kengine::Node* node : {m_gift, m_giftOpen, m_gameOpen})
        Show(node, false);
    if (m_list != nullptr)
    {
        // Without this the rows of the previous mail would stay above the new ones after a step.
        m_list->Clear();
        CMailTextSlot::TSlotInitInfo text;
        text.text = MailShownText(*mail, mail->m_text) + ExpiryText(mail->m_expireAt);
        text.received = true;
        m_list->AddElement(text, false);
    }
    if (mail->HasGifts())
    {
        // Having gifts and being able to claim them are separate: an unclaimed mail may have
        // nothing claimable, and without mailbox data nothing counts as claimable.
        const bool claimable = mailbox != nullptr && !mailbox->ClaimableGifts(*mail).empty();
        // Erase is held back while there is something left to claim. A claimed mail shows erase
        // and the open gift, an unclaimed claimable one shows claim and the closed gift, and an
        // unclaimed one with nothing claimable shows erase and the closed gift.
        if (mail->m_claimed || !claimable)
            ShowButton(m_erase, true);
        Show(mail->m_claimed ? m_giftOpen : m_gift, true);
        if (!mail->m_claimed && claimable)
            ShowButton(m_claim, true);
        CMailGiftSlot::TSlotInitInfo gifts;
        int i = 0;
        // Takes the keys of the first kShown gifts and leaves the other places at 0. One gift
        // gives {id, 0, 0}; of five gifts the first three are listed, while the claim command is
        // given the mail itself and not this list.
        for (auto it = mail->m_gifts.begin(); it != mail->m_gifts.end() && i < CMailGiftSlot::kShown; ++it)
            gifts.gifts[i++] = it->first;
        if (m_list != nullptr)
            m_list->AddElement(gifts, false);
    }
    else
    {
        // An invitation's accept button waits for associations to accept invitations.
        ShowButton(m_erase, true);
        // m_read is tested before the read command below is started, so a mail opened for the
        // first time does not show this node.
        Show(m_gameOpen, mail->m_internalMail != nullptr && mail->m_read);
    }
    // The command is started only for an unread mail, and its result is not awaited because
    // nothing in the view depends on it.
    if (!mail->m_read)
    {
        CGameCmdReadMail::TInitInfo read;
        read.mailId = mail->m_id;
        mailscreens::Run<CGameCmdReadMail>(read);
    }
    // Position 0 is the lower end and rows - 1 the upper one. With 5 rows, down is off at 0 and up
    // is off at 4; with a single row both are off. The cover of an arrow is shown exactly when
    // that arrow is disabled.
    const int rows = m_inbox != nullptr ? m_inbox->GetSlotCount() : 0;
    if (m_down != nullptr)
        m_down->setEnabled(m_position > 0);
    Show(m_downCover, m_position == 0);
    if (m_up != nullptr)
        m_up->setEnabled(m_position < rows - 1);
    Show(m_upCover, m_position >= rows - 1);
    ShowButton(m_reply, mail->IsPlayerMail() && genuine);
    VexaLogger("INFO", "CMailOpenLayer: mail %s open", mail->m_id.c_str());
}

// Tells the inbox how the reader ended: OnMailDeleted() after an erase, OnMailClosed() after going
// back or claiming.
void CMailOpenLayer::_Close(bool deleted)
{
    // Copied before the pop because End() sets m_inbox to null.
    CMailInboxLayer* inbox = m_inbox;
    PopTop(this);
    if (inbox == nullptr)
        return;
    if (deleted)
        inbox->OnMailDeleted();
    else
        inbox->OnMailClosed();
}

void CMailOpenLayer::BackCb(kengine::Object*, unsigned int)
{
    _Close(false);
}

void CMailOpenLayer::OnUpPressed(kengine::Object*, unsigned int)
{
    const int rows = m_inbox != nullptr ? m_inbox->GetSlotCount() : 0;
    // The same limit that disables the arrow in RefillMailInfo(), so a call from elsewhere cannot
    // step past the last row. Up moves to the higher index.
    if (m_position + 1 >= rows)
        return;
    ++m_position;
    RefillMailInfo();
}

void CMailOpenLayer::ODownPressed(kengine::Object*, unsigned int)
{
    if (m_position <= 0)
        return;
    --m_position;
    RefillMailInfo();
}

void CMailOpenLayer::OnDelete(kengine::Object*, unsigned int)
{
    const CMailData* mail = GetMail();
    if (mail == nullptr)
        return;
    CGameCmdDeleteMail::TInitInfo info;
    // The command is asked to lock the input itself, unlike the claim below, where the reader
    // locks and unlocks the scene.
    info.lockInput = true;
    info.mailIds = {mail->m_id};
    Await(mailscreens::Run<CGameCmdDeleteMail>(info), this, &CMailOpenLayer::OnDeletedCB);
}

void CMailOpenLayer::OnDeletedCB(CVexaLatentObject* latent)
{
    if (latent->IsSucceeded())
    {
        // Nothing of this object may be used after _Close(), hence the return right behind it.
        _Close(true);
        return;
    }
    CErrorPopup::TBPInitInfo error;
    error.text = Localized("##IDS_ERROR_GARRAFAL##");
    error.buttonText = "##IDS_BT_ACCEPT##";
    CErrorPopup::CreateAndAddPopUp(error);
}

void CMailOpenLayer::OnForward(kengine::Object*, unsigned int)
{
    const CMailData* mail = GetMail();
    // An invitation has no reward to claim here, and a mail that is already claimed must not start
    // a second claim.
    if (mail == nullptr || mail->m_type == CMailData::kTypeAssocInvitation || mail->m_claimed)
        return;
    // Locked until OnClaimedCB() runs, so that no other button can be pressed while the claim is
    // under way.
    if (CGameScene* scene = OpeningScene())
        scene->LockInput();
    CGameCmdClaimMailReward::TInitInfo info;
    info.mail = mail;
    Await(mailscreens::Run<CGameCmdClaimMailReward>(info), this, &CMailOpenLayer::OnClaimedCB);
}

void CMailOpenLayer::OnClaimedCB(CVexaLatentObject* latent)
{
    // Unlocks before the result is looked at: a failed claim leaves the reader open, and it has to
    // accept input again.
    if (CGameScene* scene = OpeningScene())
        scene->UnlockInput();
    if (latent->IsSucceeded())
        _Close(false);
}

void CMailOpenLayer::OnReply(kengine::Object*, unsigned int)
{
    const CMailData* mail = GetMail();
    if (mail == nullptr)
        return;
    CMailNewPopup::InitInfo reply;
    reply.recipient = mail->m_fromNick;
    // The prefix is put before whatever subject the mail has, so "Hello" becomes "RE:Hello". The
    // stored subject is used, not the one MailShownText() gives for display.
    reply.subject = "RE:" + mail->m_subject;
    // Goes along with the nick so that OnSendMail() can address the sender by id. The inbox is
    // left null here, so no inbox is refreshed after a reply is sent.
    reply.recipientUserId = mail->m_fromUserId;
    OpenLayer<CMailNewPopup>(reply);
}

// ---------------------------------------------------------------- form

CMailNewPopup::~CMailNewPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CMailNewPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelA", &CMailNewPopup::m_toLabel),
        Member("CCLabelAsunto", &CMailNewPopup::m_subjectLabel),
        Member("CCBFileTextimputA", &CMailNewPopup::m_to, eSub),
        Member("CCBFileTextimputAsunto", &CMailNewPopup::m_subjectInput, eSub),
        Member("CCBFileTextimputContenido", &CMailNewPopup::m_text, eSub),
        Member("enviarBtn2", &CMailNewPopup::m_send),
    };
    return &kMembers;
}

bool CMailNewPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    const auto* record = dynamic_cast<const InitInfo*>(&info);
    // Kept apart from the input field, because OnSendMail() compares the typed nick with this
    // original one.
    m_recipient = record != nullptr ? record->recipient : "";
    m_recipientUserId = record != nullptr ? record->recipientUserId : "";
    m_inbox = record != nullptr ? record->inbox : nullptr;
    SetLocalizedText(m_toLabel, "##IDS_NEWMAIL_TO##");
    SetLocalizedText(m_subjectLabel, "##IDS_NEWMAIL_TOPIC##");
    struct SInput
    {
        CCCBTextInput* input;
        int maxLength;
        bool lineBreaks;
        bool capitals;
    };
    // Only the body takes line breaks and only the recipient is capitalized. The lengths are the
    // class's limits.
    const SInput inputs[] = {{m_to, kMaxRecipient, false, true},
                             {m_subjectInput, kMaxSubject, false, false},
                             {m_text, kMaxText, true, false}};
    for (const SInput& input : inputs)
    {
        CCCBTextInput::STIInitInfo text;
        text.password = false;
        text.charClass = 4;
        text.maxLength = input.maxLength;
        text.singleLine = !input.lineBreaks;
        text.capitalizeWords = input.capitals;
        InitComponent(input.input, text);
    }
    InitComponent(m_send, CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_SEND##",
                                                               kengine::cccontrol_selector(&CMailNewPopup::OnSendMail)));
    // An empty recipient leaves the field untouched, as for a new mail that answers nobody.
    if (m_to != nullptr && !m_recipient.empty())
        m_to->SetString(m_recipient);
    if (m_subjectInput != nullptr && record != nullptr)
        m_subjectInput->SetString(record->subject);
    return IsInitialised();
}

void CMailNewPopup::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    m_inbox = nullptr;
    // Frees the wait if the form goes away before its command has answered. It also runs when
    // nothing was locked or the callback has already unlocked, so Unlock() must tolerate that.
    m_wait.Unlock();
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CMailNewPopup::GetDisplayConfig() const
{
    // The inbox stays below: it shows the sent mail once the form is gone.
    TDisplayConfig config = TDisplayConfig::Screen();
    config.hideBelow = false;
    return config;
}

CHeaderCompMain::THeaderDisplayInfo CMailNewPopup::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_GEN_NEWMAIL##"));
}

// Missing inputs count as empty text and are left to the command's own check to judge.
void CMailNewPopup::OnSendMail(kengine::Object*, unsigned int)
{
    CGameCmdSendMail::TInitInfo info;
    info.receiverNick = m_to != nullptr ? m_to->GetString() : "";
    info.subject = m_subjectInput != nullptr ? m_subjectInput->GetString() : "";
    info.text = m_text != nullptr ? m_text->GetString() : "";
    // A reply goes to the sender it answers while his nick is left as it was.
    if (!m_recipientUserId.empty() && info.receiverNick == m_recipient)
        info.receiverUserId = m_recipientUserId;
    // This command exists only to answer CanExecute() and is deleted without being run. Sending
    // creates another one from the same info, so the rules for a valid mail stay in the command.
    CGameCmdSendMail* check = CGameCommand::CreateAndInit<CGameCmdSendMail>(info);
    const bool valid = check->CanExecute();
    delete check;
    if (!valid)
    {
        CErrorPopup::TBPInitInfo error;
        error.text = Localized("##IDS_MAIL_EMPTY_ERR##");
        error.showReportLink = false;
        error.buttonText = "##IDS_BT_ACCEPT##";
        CErrorPopup::CreateAndAddPopUp(error);
        return;
    }
    // Locked only after the check has passed, so the error path above has nothing to release.
    m_wait.Lock();
    Await(mailscreens::Run<CGameCmdSendMail>(info), this, &CMailNewPopup::OnCommandFinishedCB);
}

void CMailNewPopup::OnCommandFinishedCB(CVexaLatentObject* latent)
{
    // Released on success and failure alike, before the form is popped or the error is shown.
    m_wait.Unlock();
    if (latent->IsSucceeded())
    {
        // Read before the pop, as End() clears the member.
        CMailInboxLayer* inbox = m_inbox;
        PopTop(this);
        if (inbox != nullptr)
            inbox->CountMailsAndRefreshPage();
        return;
    }
    // On failure the form stays open with its text, so the player can correct the nick and send
    // again.
    ShowError("##IDS_USER_NOT_FOUND_TITLE##", "##IDS_USER_NOT_FOUND##");
}

// ---------------------------------------------------------------- rows

CMailTextSlot::~CMailTextSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CMailTextSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelMailRecibido", &CMailTextSlot::m_received),
        Member("CCLabelMailNuevo", &CMailTextSlot::m_written),
    };
    return &kMembers;
}

bool CMailTextSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    const std::string text = record != nullptr ? record->text : "";
    // An info of another type counts as a received mail with empty text.
    const bool received = record == nullptr || record->received;
    Show(m_received, received);
    Show(m_written, !received);
    if (received && m_received != nullptr)
    {
        // The order matters: the label is told to grow, then gets its text, and only then is its
        // height measured. The row takes that height and keeps its width, so a long mail makes a
        // taller row.
        m_received->setAutoHeigh();
        m_received->setString(text);
        setContentSize(kengine::Size(getContentSize().width, m_received->getContentSize().height));
    }
    else
        SetText(m_written, text);
    return IsInitialised();
}

CMailGiftSlot::~CMailGiftSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CMailGiftSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("recompensaLbl", &CMailGiftSlot::m_title),
        Member("regalo01Lbl", &CMailGiftSlot::m_labels, 0),
        Member("regalo02Lbl", &CMailGiftSlot::m_labels, 1),
        Member("regalo03Lbl", &CMailGiftSlot::m_labels, 2),
        Member("icon01", &CMailGiftSlot::m_icons, 0),
        Member("icon02", &CMailGiftSlot::m_icons, 1),
        Member("icon03", &CMailGiftSlot::m_icons, 2),
    };
    return &kMembers;
}

bool CMailGiftSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    SetLocalizedText(m_title, "##IDS_COMP_DES_REWARD##");
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    for (int i = 0; i < kShown; ++i)
    {
        // An id of 0 marks an empty place. It is not looked up, its label is cleared and it gets
        // no icon; an id without a definition ends the same way.
        const int id = record != nullptr ? record->gifts[i] : 0;
        const CItemDef* item = id != 0 && content != nullptr ? content->FindDefinition<CItemDef>(id) : nullptr;
        SetText(m_labels[i], item != nullptr ? Localized(item->GetName()) : "");
        if (item == nullptr || m_icons[i] == nullptr)
            continue;
        if (kengine::Node* icon = item->GetItemIcon())
            m_icons[i]->addChild(icon);
    }
    return IsInitialised();
}

void CMailGiftSlot::End()
{
    if (!IsInitialised())
        return;
    // The icons added in Init() are taken out before the base ends, while the holders can still be
    // reached.
    for (kengine::Node* holder : m_icons)
        if (holder != nullptr)
            holder->removeAllChildren();
    CBaseCCBSlot::End();
}
