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
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/social/MailScreens.h"

#include "kengine/Label.h"

#include <cstdio>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

using mailscreens::Mailbox;
using mailscreens::SetText;

namespace
{
void ShowError(const char* title, const char* text)
{
    CErrorPopup::TBPInitInfo error;
    error.title = popupopener::Localized(title);
    error.text = popupopener::Localized(text);
    error.showReportLink = false;
    CErrorPopup::CreateAndAddPopUp(error);
}

void PopTop(CSceneLayer* layer)
{
    if (CGameScene* scene = mailscreens::Hub())
        scene->PopLayer(layer);
}
} // namespace

// ---------------------------------------------------------------- reader

std::string CMailOpenLayer::ExpiryText(int expireAt)
{
    if (expireAt <= 0)
        return std::string();
    const int inDay = expireAt % 86400;
    char time[8];
    std::snprintf(time, sizeof(time), "%02d:%02d", inDay / 3600, (inDay % 3600) / 60);
    return "\n\n(" + popupopener::Localized("##IDS_MAIL_EXPIRATION_DATE##") + " " + Utils::TimeToDateString(expireAt) +
           " - " + time + ")";
}

CMailOpenLayer::~CMailOpenLayer()
{
    End();
}

bool CMailOpenLayer::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    struct SButton
    {
        const char* name;
        CCustomButton** slot;
    };
    const SButton buttons[] = {{"CCButtonBorrar", &m_erase},  {"CCButtonReenviar", &m_claim},
                               {"CCButtonResponder", &m_reply}, {"m_backBtn", &m_back},
                               {"CCControlButtonUp", &m_up},  {"CCControlButtonDown", &m_down}};
    for (const SButton& button : buttons)
        if (Is(name, button.name))
            return Bind(*button.slot, node);
    struct SLabel
    {
        const char* name;
        CShadowLabel** slot;
    };
    const SLabel labels[] = {{"CCLabelEnviadoPor", &m_sender},
                             {"CCLabelDe", &m_fromText},
                             {"CCLabelAsunto", &m_subject},
                             {"CCLabelFecha", &m_date}};
    for (const SLabel& label : labels)
        if (Is(name, label.name))
            return Bind(*label.slot, node);
    struct SNode
    {
        const char* name;
        kengine::Node** slot;
    };
    const SNode nodes[] = {{"CCSpriteUpPressed", &m_upCover}, {"CCSpriteDownPressed", &m_downCover},
                           {"regalo", &m_gift},               {"regaloOpen", &m_giftOpen},
                           {"KVAOpen", &m_gameOpen}};
    for (const SNode& entry : nodes)
        if (Is(name, entry.name))
            return (*entry.slot = node) != nullptr;
    if (Is(name, "CCNodeVlistContenido"))
        return Bind(m_list, node);
    return false;
}

bool CMailOpenLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    const auto* record = dynamic_cast<const TMOInfo*>(&info);
    m_inbox = record != nullptr ? record->inbox : nullptr;
    m_position = record != nullptr ? record->position : 0;
    if (m_list != nullptr)
        m_list->Init(CGenericScrollList::TGLInitInfo());
    using Handler = void (CMailOpenLayer::*)(kengine::Object*, unsigned int);
    struct SBinding
    {
        CCustomButton* button;
        const char* title;
        Handler handler;
    };
    const SBinding bindings[] = {{m_erase, "##IDS_MAIL_ERASE##", &CMailOpenLayer::OnDelete},
                                 {m_reply, "##IDS_MAIL_RESPON##", &CMailOpenLayer::OnReply},
                                 {m_claim, "##IDS_MAIL_CLAIM##", &CMailOpenLayer::OnForward},
                                 {m_back, "", &CMailOpenLayer::BackCb},
                                 {m_up, "", &CMailOpenLayer::OnUpPressed},
                                 {m_down, "", &CMailOpenLayer::ODownPressed}};
    for (const SBinding& binding : bindings)
        if (binding.button != nullptr)
            binding.button->Init(
                CCustomButton::TCustomButtonInitInfo(this, binding.title, kengine::cccontrol_selector(binding.handler)));
    RefillMailInfo();
    return IsInitialised();
}

void CMailOpenLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegatesOf(this);
    m_pWaiting = nullptr;
    if (m_list != nullptr)
        m_list->End();
    m_inbox = nullptr;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CMailOpenLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CMailOpenLayer::GetHeaderDisplayConfig()
{
    return mailscreens::Header("##IDS_GEN_MAIL##");
}

CMailData* CMailOpenLayer::GetMail() const
{
    CMailInboxSlot* row = m_inbox != nullptr ? m_inbox->GetMailSlot(m_position) : nullptr;
    return row != nullptr ? row->GetMail() : nullptr;
}

void CMailOpenLayer::RefillMailInfo()
{
    CMailData* mail = GetMail();
    CMailMgrData* mailbox = Mailbox();
    if (mail == nullptr)
        return;
    // Only a sender the backend vouches for is linked and answered.
    const bool genuine = mail->IsSenderGenuine();
    SetText(m_sender, mail->m_fromNick);
    if (m_sender != nullptr)
        m_sender->SetUserInfoID(genuine ? mail->m_fromUserId : "", genuine ? mail->m_fromUserDataId : "");
    SetText(m_fromText, popupopener::Localized("##IDS_MAIL_COMPOSE_FROM##"));
    SetText(m_subject, MailShownText(*mail, mail->m_subject));
    SetText(m_date, mail->GetDateString());
    for (kengine::Node* node : {static_cast<kengine::Node*>(m_claim), static_cast<kengine::Node*>(m_erase), m_gift,
                                m_giftOpen, m_gameOpen})
        mailscreens::Show(node, false);
    if (m_list != nullptr)
    {
        m_list->Clear();
        CMailTextSlot::TSlotInitInfo text;
        text.text = MailShownText(*mail, mail->m_text) + ExpiryText(mail->m_expireAt);
        text.received = true;
        m_list->AddElement(text, false);
    }
    if (mail->HasGifts())
    {
        const bool claimable = mailbox != nullptr && !mailbox->ClaimableGifts(*mail).empty();
        if (mail->m_claimed || !claimable)
            mailscreens::Show(m_erase, true);
        mailscreens::Show(mail->m_claimed ? m_giftOpen : m_gift, true);
        if (!mail->m_claimed && claimable)
            mailscreens::Show(m_claim, true);
        CMailGiftSlot::TSlotInitInfo gifts;
        int i = 0;
        for (auto it = mail->m_gifts.begin(); it != mail->m_gifts.end() && i < CMailGiftSlot::kShown; ++it)
            gifts.gifts[i++] = it->first;
        if (m_list != nullptr)
            m_list->AddElement(gifts, false);
    }
    else
    {
        // An invitation's accept button waits for associations to accept invitations.
        mailscreens::Show(m_erase, true);
        mailscreens::Show(m_gameOpen, mail->m_internalMail != nullptr && mail->m_read);
    }
    if (!mail->m_read)
    {
        CGameCmdReadMail::TInitInfo read;
        read.mailId = mail->m_id;
        mailscreens::Run<CGameCmdReadMail>(read);
    }
    const int rows = m_inbox != nullptr ? m_inbox->GetSlotCount() : 0;
    if (m_down != nullptr)
        m_down->setEnabled(m_position > 0);
    if (m_downCover != nullptr)
        m_downCover->setVisible(m_position == 0);
    if (m_up != nullptr)
        m_up->setEnabled(m_position < rows - 1);
    if (m_upCover != nullptr)
        m_upCover->setVisible(m_position >= rows - 1);
    mailscreens::Show(m_reply, mail->IsPlayerMail() && genuine);
    VexaLogger("INFO", "CMailOpenLayer: mail %s open", mail->m_id.c_str());
}

void CMailOpenLayer::_Wait(CVexaLatentObject* result, void (CMailOpenLayer::*cb)(CVexaLatentObject*))
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (result->IsPending() && commands != nullptr && commands->HoldsResult(result))
        m_pWaiting = result;
    result->AddOnReadyDelegate(this, cb);
}

void CMailOpenLayer::_Close(bool deleted)
{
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
    info.lockInput = true;
    info.mailIds = {mail->m_id};
    _Wait(mailscreens::Run<CGameCmdDeleteMail>(info), &CMailOpenLayer::OnDeletedCB);
}

void CMailOpenLayer::OnDeletedCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    if (latent->IsSucceeded())
    {
        _Close(true);
        return;
    }
    CErrorPopup::TBPInitInfo error;
    error.text = popupopener::Localized("##IDS_ERROR_GARRAFAL##");
    error.buttonText = "##IDS_BT_ACCEPT##";
    CErrorPopup::CreateAndAddPopUp(error);
}

void CMailOpenLayer::OnForward(kengine::Object*, unsigned int)
{
    const CMailData* mail = GetMail();
    if (mail == nullptr || mail->m_type == CMailData::kTypeAssocInvitation || mail->m_claimed)
        return;
    if (CGameScene* scene = mailscreens::Hub())
        scene->LockInput();
    CGameCmdClaimMailReward::TInitInfo info;
    info.mail = mail;
    _Wait(mailscreens::Run<CGameCmdClaimMailReward>(info), &CMailOpenLayer::OnClaimedCB);
}

void CMailOpenLayer::OnClaimedCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    if (CGameScene* scene = mailscreens::Hub())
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
    reply.subject = "RE:" + mail->m_subject;
    reply.recipientUserId = mail->m_fromUserId;
    mailscreens::Push<CMailNewPopup>(reply);
}

// ---------------------------------------------------------------- form

CMailNewPopup::~CMailNewPopup()
{
    End();
}

bool CMailNewPopup::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    if (Is(name, "CCLabelA"))
        return Bind(m_toLabel, node);
    if (Is(name, "CCLabelAsunto"))
        return Bind(m_subjectLabel, node);
    if (Is(name, "CCBFileTextimputA"))
        return BindSub(m_to, node);
    if (Is(name, "CCBFileTextimputAsunto"))
        return BindSub(m_subjectInput, node);
    if (Is(name, "CCBFileTextimputContenido"))
        return BindSub(m_text, node);
    if (Is(name, "enviarBtn2"))
        return Bind(m_send, node);
    return false;
}

bool CMailNewPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    const auto* record = dynamic_cast<const InitInfo*>(&info);
    m_recipient = record != nullptr ? record->recipient : "";
    m_recipientUserId = record != nullptr ? record->recipientUserId : "";
    m_inbox = record != nullptr ? record->inbox : nullptr;
    SetText(m_toLabel, popupopener::Localized("##IDS_NEWMAIL_TO##"));
    SetText(m_subjectLabel, popupopener::Localized("##IDS_NEWMAIL_TOPIC##"));
    struct SInput
    {
        CCCBTextInput* input;
        int maxLength;
        bool lineBreaks;
        bool capitals;
    };
    const SInput inputs[] = {{m_to, kMaxRecipient, false, true},
                             {m_subjectInput, kMaxSubject, false, false},
                             {m_text, kMaxText, true, false}};
    for (const SInput& input : inputs)
    {
        if (input.input == nullptr)
            continue;
        CCCBTextInput::STIInitInfo text;
        text.password = false;
        text.charClass = 4;
        text.maxLength = input.maxLength;
        text.singleLine = !input.lineBreaks;
        text.capitalizeWords = input.capitals;
        input.input->Init(text);
    }
    if (m_send != nullptr)
        m_send->Init(CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_SEND##",
                                                          kengine::cccontrol_selector(&CMailNewPopup::OnSendMail)));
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
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegatesOf(this);
    m_pWaiting = nullptr;
    m_inbox = nullptr;
    m_wait.Unlock();
    for (CCCBTextInput* input : {m_to, m_subjectInput, m_text})
        if (input != nullptr)
            input->End();
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CMailNewPopup::GetDisplayConfig() const
{
    TDisplayConfig config;
    config.hideBelow = false;
    config.touchGroup = 3;
    config.entryAnim = static_cast<ELayerEntryAnim>(1);
    config.slideBelow = true;
    config.dimBehind = false;
    return config;
}

CHeaderCompMain::THeaderDisplayInfo CMailNewPopup::GetHeaderDisplayConfig()
{
    return mailscreens::Header("##IDS_GEN_NEWMAIL##");
}

void CMailNewPopup::OnSendMail(kengine::Object*, unsigned int)
{
    CGameCmdSendMail::TInitInfo info;
    info.receiverNick = m_to != nullptr ? m_to->GetString() : "";
    info.subject = m_subjectInput != nullptr ? m_subjectInput->GetString() : "";
    info.text = m_text != nullptr ? m_text->GetString() : "";
    // A reply goes to the sender it answers while his nick is left as it was.
    if (!m_recipientUserId.empty() && info.receiverNick == m_recipient)
        info.receiverUserId = m_recipientUserId;
    CGameCmdSendMail* check = CGameCommand::CreateAndInit<CGameCmdSendMail>(info);
    const bool valid = check->CanExecute();
    delete check;
    if (!valid)
    {
        CErrorPopup::TBPInitInfo error;
        error.text = popupopener::Localized("##IDS_MAIL_EMPTY_ERR##");
        error.showReportLink = false;
        error.buttonText = "##IDS_BT_ACCEPT##";
        CErrorPopup::CreateAndAddPopUp(error);
        return;
    }
    m_wait.Lock();
    CGameCommand::TResult* result = mailscreens::Run<CGameCmdSendMail>(info);
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (result->IsPending() && commands != nullptr && commands->HoldsResult(result))
        m_pWaiting = result;
    result->AddOnReadyDelegate(this, &CMailNewPopup::OnCommandFinishedCB);
}

void CMailNewPopup::OnCommandFinishedCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    m_wait.Unlock();
    if (latent->IsSucceeded())
    {
        CMailInboxLayer* inbox = m_inbox;
        PopTop(this);
        if (inbox != nullptr)
            inbox->CountMailsAndRefreshPage();
        return;
    }
    ShowError("##IDS_USER_NOT_FOUND_TITLE##", "##IDS_USER_NOT_FOUND##");
}

// ---------------------------------------------------------------- rows

CMailTextSlot::~CMailTextSlot()
{
    End();
}

bool CMailTextSlot::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    if (Is(name, "CCLabelMailRecibido"))
        return Bind(m_received, node);
    if (Is(name, "CCLabelMailNuevo"))
        return (m_written = node) != nullptr;
    return false;
}

bool CMailTextSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    const std::string text = record != nullptr ? record->text : "";
    const bool received = record == nullptr || record->received;
    if (m_received != nullptr)
        m_received->setVisible(received);
    if (m_written != nullptr)
        m_written->setVisible(!received);
    if (received && m_received != nullptr)
    {
        m_received->setAutoHeigh();
        m_received->setString(text);
        setContentSize(kengine::Size(getContentSize().width, m_received->getContentSize().height));
    }
    else if (auto* label = dynamic_cast<kengine::LabelTTF*>(m_written))
        label->setString(text);
    return IsInitialised();
}

CMailGiftSlot::~CMailGiftSlot()
{
    End();
}

bool CMailGiftSlot::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    static const char* const kLabels[kShown] = {"regalo01Lbl", "regalo02Lbl", "regalo03Lbl"};
    static const char* const kIcons[kShown] = {"icon01", "icon02", "icon03"};
    for (int i = 0; i < kShown; ++i)
    {
        if (Is(name, kLabels[i]))
            return Bind(m_labels[i], node);
        if (Is(name, kIcons[i]))
            return (m_icons[i] = node) != nullptr;
    }
    if (Is(name, "recompensaLbl"))
        return Bind(m_title, node);
    return false;
}

bool CMailGiftSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    SetText(m_title, popupopener::Localized("##IDS_COMP_DES_REWARD##"));
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    for (int i = 0; i < kShown; ++i)
    {
        const int id = record != nullptr ? record->gifts[i] : 0;
        const CItemDef* item = id != 0 && content != nullptr ? content->FindDefinition<CItemDef>(id) : nullptr;
        SetText(m_labels[i], item != nullptr ? popupopener::Localized(item->GetName().c_str()) : "");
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
    for (kengine::Node* holder : m_icons)
        if (holder != nullptr)
            holder->removeAllChildren();
    CBaseCCBSlot::End();
}
