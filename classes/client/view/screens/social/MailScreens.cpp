#include "view/screens/social/MailScreens.h"

#include "data/GameDataMgr.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "logic/GameCmdMgr.h"
#include "logic/QuestMgr.h"
#include "logic/commands/GameCmdMail.h"
#include "system/LocalizationMgr.h"
#include "system/SystemMgr.h"
#include "system/Terms.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/social/MailReader.h"

#include <algorithm>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

using mailscreens::Mailbox;
using mailscreens::SetText;

namespace
{
void SetButton(CCustomButton* button, kengine::Object* target, const char* title, kengine::SEL_ControlHandler handler)
{
    if (button != nullptr)
        button->Init(CCustomButton::TCustomButtonInitInfo(target, title, handler));
}
} // namespace

CMailMgrData* mailscreens::Mailbox()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    return main != nullptr ? main->GetMailMgr() : nullptr;
}

void mailscreens::SetText(CShadowLabel* label, const std::string& text)
{
    if (label != nullptr)
        label->setString(text);
}

CHeaderCompMain::THeaderDisplayInfo mailscreens::Header(const char* titleId)
{
    CHeaderCompMain::THeaderDisplayInfo header;
    header.mode = CHeaderCompMain::eModeHome;
    header.title = popupopener::Localized(titleId);
    return header;
}

void mailscreens::CWaitLock::Lock()
{
    if (m_locked)
        return;
    m_locked = true;
    CWaitPopup::ShowPopUp(CWaitPopup::TPopupInitInfo());
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->LockInput();
}

void mailscreens::CWaitLock::Unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    CWaitPopup::ClosePopUp();
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->UnlockInput();
}

void mailscreens::Show(kengine::Node* node, bool shown)
{
    if (node == nullptr)
        return;
    node->setVisible(shown);
    if (auto* button = dynamic_cast<CCustomButton*>(node))
        button->setEnabled(shown);
}

std::string MailShownText(const CMailData& mail, const std::string& text)
{
    // Operator texts are text ids; a player's are shown as he wrote them.
    return mail.m_internalMail != nullptr ? popupopener::Localized(text.c_str()) : text;
}

// ---------------------------------------------------------------- main layer

CMailMainLayer* CMailMainLayer::Open()
{
    return mailscreens::Push<CMailMainLayer>(TMMInitInfo());
}

CMailMainLayer::~CMailMainLayer()
{
    End();
}

bool CMailMainLayer::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    if (Is(name, "cabeceraTabs"))
        return BindSub(m_tabs, node);
    if (Is(name, "tabsContainer"))
        return Bind(m_container, node);
    if (Is(name, "cabeceraBack"))
        return BindSub(m_back, node);
    return false;
}

bool CMailMainLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    if (m_tabs != nullptr)
        m_tabs->Init(CHeaderCompTabs::THTInitInfo());
    if (m_container != nullptr && m_tabs != nullptr)
    {
        CTabsContainer::TTCInfo tabs;
        tabs.controller = m_tabs;
        m_container->Init(tabs);
        m_container->AddTab(CTabsContainer::TTabInfo());
        CMailInboxLayer::TInitInfo inbox;
        inbox.mainLayer = this;
        m_inbox = CBaseCCBLayer::CreateAndInit<CMailInboxLayer>(m_container, inbox);
        CTabsContainer::TTabInfo received;
        received.page = m_inbox;
        received.title = "##IDS_MAIL_RECIV##";
        m_container->AddTab(received);
        m_container->ClickTab(1);
    }
    if (m_back != nullptr)
    {
        CHeaderCompBack::THCBInitInfo back;
        back.popOnBack = false;
        m_back->Init(back);
        m_back->setVisible(false);
        m_backLink.Link(m_back->GetBackEvent(), this, &CMailMainLayer::OnBack);
    }
    if (CQuestMgr* quests = CQuestMgr::GetInstance())
        quests->CheckVisitScreen(6);
    if (m_tabs != nullptr)
        m_tabs->OnTab(1);
    return IsInitialised();
}

void CMailMainLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    m_backLink.Unlink();
    if (m_tabs != nullptr)
        m_tabs->End();
    if (m_back != nullptr)
        m_back->End();
    if (m_container != nullptr)
        m_container->End();
    m_inbox = nullptr;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CMailMainLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CMailMainLayer::GetHeaderDisplayConfig()
{
    return mailscreens::Header("##IDS_GEN_MAIL##");
}

void CMailMainLayer::OnEditLayer()
{
    if (m_back != nullptr)
        m_back->setVisible(true);
}

void CMailMainLayer::OnBack(CHeaderCompBack*)
{
    if (m_back != nullptr)
        m_back->setVisible(false);
    if (m_inbox != nullptr)
        m_inbox->OnBack();
}

// ---------------------------------------------------------------- inbox

CMailInboxLayer::~CMailInboxLayer()
{
    End();
}

bool CMailInboxLayer::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    static const char* const kPageButtons[4] = {"CCControlButtonIzqFin", "CCControlButtonIzq", "CCControlButtonDer",
                                                "CCControlButtonDerFin"};
    static const char* const kPageCovers[4] = {"CCSpriteIzqFinPressed", "CCSpriteIzqPressed", "CCSpriteDerPressed",
                                               "CCSpriteDerFinPressed"};
    for (int i = 0; i < 4; ++i)
    {
        if (Is(name, kPageButtons[i]))
            return Bind(m_pageButtons[i], node);
        if (Is(name, kPageCovers[i]))
            return (m_pageCovers[i] = node) != nullptr;
    }
    if (Is(name, "CCButtonVaciar"))
        return Bind(m_clear, node);
    if (Is(name, "CCButtonEditar"))
        return Bind(m_edit, node);
    if (Is(name, "CCButtonNuevo"))
        return Bind(m_new, node);
    if (Is(name, "CCLabelNumMails"))
        return Bind(m_numMails, node);
    if (Is(name, "CCLabelPagina"))
        return Bind(m_pageText, node);
    if (Is(name, "CCLabelCheckboxTodos"))
        return Bind(m_allText, node);
    if (Is(name, "CCSpriteBox"))
        return (m_box = node) != nullptr;
    if (Is(name, "CCSpriteCheckbox"))
        return (m_tick = node) != nullptr;
    if (Is(name, "containerList"))
        return Bind(m_list, node);
    return false;
}

bool CMailInboxLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    m_mainLayer = record != nullptr ? record->mainLayer : nullptr;
    m_pageCount = 1;
    m_currentPage = 0;
    m_slotCount = 0;
    m_slotsShifted = false;
    m_selectAll = false;
    m_editing = false;
    m_pageRetries = 0;
    if (m_tick != nullptr)
        m_tick->setVisible(false);
    setTouchEnabled(true);
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        m_list->Init(list);
    }
    using Handler = void (CMailInboxLayer::*)(kengine::Object*, unsigned int);
    static const Handler kPageHandlers[4] = {&CMailInboxLayer::OnFirst, &CMailInboxLayer::OnPrevious,
                                             &CMailInboxLayer::OnNext, &CMailInboxLayer::OnLast};
    for (int i = 0; i < 4; ++i)
        SetButton(m_pageButtons[i], this, "", kengine::cccontrol_selector(kPageHandlers[i]));
    SetButton(m_clear, this, "##IDS_MAIL_CLEAN##", kengine::cccontrol_selector(&CMailInboxLayer::OnClear));
    SetButton(m_edit, this, "##IDS_MAIL_EDIT##", kengine::cccontrol_selector(&CMailInboxLayer::OnEdit));
    SetButton(m_new, this, "##IDS_MAIL_NEW##", kengine::cccontrol_selector(&CMailInboxLayer::OnNew));
    return IsInitialised();
}

void CMailInboxLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    for (CVexaLatentObject* latent : m_waiting)
        latent->RemoveOnReadyDelegatesOf(this);
    m_waiting.clear();
    UnlockInput();
    if (m_list != nullptr)
        m_list->End();
    m_mainLayer = nullptr;
    CBaseCCBLayer::End();
}

void CMailInboxLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (m_initialised)
        CountMailsAndRefreshPage();
}

void CMailInboxLayer::_Run(CVexaLatentObject* result, void (CMailInboxLayer::*cb)(CVexaLatentObject*))
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (result->IsPending() && commands != nullptr && commands->HoldsResult(result))
        m_waiting.push_back(result);
    result->AddOnReadyDelegate(this, cb);
}

void CMailInboxLayer::LockInput()
{
    m_wait.Lock();
}

void CMailInboxLayer::UnlockInput()
{
    m_wait.Unlock();
}

void CMailInboxLayer::CountMailsAndRefreshPage()
{
    LockInput();
    _InitNewMailButton();
    _Run(mailscreens::Run<CGameCmdCountMails>(CGameCommand::TInitInfoBase()), &CMailInboxLayer::OnMailsCountCB);
}

void CMailInboxLayer::OnMailsCountCB(CVexaLatentObject* latent)
{
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), latent), m_waiting.end());
    const auto* result = static_cast<CGameCommand::TResult*>(latent);
    const auto* count = latent->IsSucceeded() ? dynamic_cast<const CGameCmdCountMails::TCmdResult*>(result->GetResult())
                                              : nullptr;
    if (count == nullptr)
    {
        UnlockInput();
        return;
    }
    m_pageCount = PageCount(count->count);
    // The page stays within the first and the last; a page is read whenever there are mails.
    m_currentPage = std::max(0, std::min(m_currentPage, m_pageCount - 1));
    if (m_pageCount > 0)
    {
        ReloadPage();
        return;
    }
    if (CMailMgrData* mailbox = Mailbox())
        mailbox->ClearMailsInMemory();
    RefreshVisualElements();
    UnlockInput();
}

void CMailInboxLayer::ReloadPage()
{
    LockInput();
    CGameCmdMailPageRead::TInitInfo info;
    info.page = m_currentPage;
    _Run(mailscreens::Run<CGameCmdMailPageRead>(info), &CMailInboxLayer::OnPageReadCB);
}

void CMailInboxLayer::OnPageReadCB(CVexaLatentObject* latent)
{
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), latent), m_waiting.end());
    UnlockInput();
    if (latent->IsSucceeded())
    {
        m_pageRetries = 0;
        RefreshVisualElements();
        return;
    }
    // Asked again a few times, then the error shows and the screen is the player's again.
    if (++m_pageRetries <= kMaxPageRetries)
    {
        CountMailsAndRefreshPage();
        return;
    }
    m_pageRetries = 0;
    VexaLogger("WARN", "CMailInboxLayer: page %d could not be read (%d)", m_currentPage + 1, latent->GetErrorCode());
    CErrorPopup::TBPInitInfo error;
    error.text = popupopener::Localized("##IDS_ERROR_GARRAFAL##");
    error.showReportLink = false;
    CErrorPopup::CreateAndAddPopUp(error);
}

void CMailInboxLayer::RefreshVisualElements()
{
    _RefreshSlots();
    _InitNormalBtns();
    SetText(m_allText, popupopener::Localized("##IDS_MAIL_ALL##"));
    VexaLogger("INFO", "CMailInboxLayer: page %d/%d, %d mails", m_pageCount > 0 ? m_currentPage + 1 : 0, m_pageCount,
               m_slotCount);
}

void CMailInboxLayer::_RefreshSlots()
{
    CMailMgrData* mailbox = Mailbox();
    if (m_list != nullptr)
        m_list->Clear();
    m_slotCount = mailbox != nullptr ? static_cast<int>(std::min<unsigned>(mailbox->GetNumPageMails(), kPageSize)) : 0;
    for (int i = 0; m_list != nullptr && i < m_slotCount; ++i)
    {
        CMailInboxSlot::TSlotInitInfo row;
        row.inbox = this;
        row.mail = mailbox->GetMail(static_cast<unsigned>(i));
        row.pageIndex = i;
        m_list->AddElement(row, false);
    }
    // Named by list position (the reader's too): "mailRow0" is the oldest mail of the page.
    const std::vector<CMailInboxSlot*> rows = _Rows();
    for (size_t position = 0; position < rows.size(); ++position)
    {
        rows[position]->setName("mailRow" + std::to_string(position));
        rows[position]->MoveLeft();
    }
    m_slotsShifted = false;
    const int unread = mailbox != nullptr ? mailbox->GetNewMails() : 0;
    SetText(m_numMails, unread < 1 ? popupopener::Localized("##IDS_MAIL_NEW_NO##")
                                   : CLocalizationMgr::GetInstance() != nullptr
                                         ? CLocalizationMgr::GetInstance()->Localize("##IDS_MAIL_NEW_MESSAGES##",
                                                                                     std::to_string(unread))
                                         : std::to_string(unread));
}

std::vector<CMailInboxSlot*> CMailInboxLayer::_Rows() const
{
    std::vector<CMailInboxSlot*> rows;
    for (int i = 0; CMailInboxSlot* row = GetMailSlot(i); ++i)
        rows.push_back(row);
    return rows;
}

CMailInboxSlot* CMailInboxLayer::GetMailSlot(int position) const
{
    return m_list != nullptr && position >= 0 ? dynamic_cast<CMailInboxSlot*>(m_list->GetElement(position)) : nullptr;
}

void CMailInboxLayer::_InitNewMailButton()
{
    CSystemMgr* system = CSystemMgr::GetInstance();
    const CTerms* terms = system != nullptr ? system->GetTerms() : nullptr;
    mailscreens::Show(m_new, terms != nullptr && !terms->IsUnderAge());
}

void CMailInboxLayer::_InitNormalBtns()
{
    _InitNewMailButton();
    SetButton(m_clear, this, "##IDS_MAIL_CLEAN##", kengine::cccontrol_selector(&CMailInboxLayer::OnClear));
    SetButton(m_edit, this, "##IDS_MAIL_EDIT##", kengine::cccontrol_selector(&CMailInboxLayer::OnEdit));
    SetButton(m_new, this, "##IDS_MAIL_NEW##", kengine::cccontrol_selector(&CMailInboxLayer::OnNew));
    const bool rows = m_slotCount > 0;
    if (m_clear != nullptr)
    {
        m_clear->setVisible(true);
        m_clear->setEnabled(rows);
    }
    if (m_edit != nullptr)
        m_edit->setEnabled(rows);
    m_editing = false;
    _UpdatePageControls();
}

void CMailInboxLayer::_InitEditBtns()
{
    mailscreens::Show(m_clear, false);
    SetButton(m_edit, this, "##IDS_MAIL_ERASE##", kengine::cccontrol_selector(&CMailInboxLayer::OnEdit));
    SetButton(m_new, this, "##IDS_MAIL_READ##", kengine::cccontrol_selector(&CMailInboxLayer::OnNew));
    if (m_new != nullptr)
    {
        m_new->setVisible(true);
        m_new->setEnabled(false);
    }
    if (m_edit != nullptr)
        m_edit->setEnabled(false);
    if (m_tick != nullptr)
        m_tick->setVisible(false);
    m_selectAll = false;
    m_editing = true;
    for (int i = 0; i < 4; ++i)
    {
        if (m_pageButtons[i] != nullptr)
            m_pageButtons[i]->setEnabled(false);
        if (m_pageCovers[i] != nullptr)
            m_pageCovers[i]->setVisible(true);
    }
}

void CMailInboxLayer::_UpdatePageControls()
{
    const bool back = m_currentPage > 0;
    const bool forward = m_pageCount != m_currentPage + 1 && m_pageCount > 0;
    for (int i = 0; i < 4; ++i)
    {
        const bool enabled = i < 2 ? back : forward;
        if (m_pageButtons[i] != nullptr)
            m_pageButtons[i]->setEnabled(enabled);
        if (m_pageCovers[i] != nullptr)
            m_pageCovers[i]->setVisible(!enabled);
    }
    const std::vector<std::string> args = {std::to_string(m_pageCount > 0 ? m_currentPage + 1 : 0),
                                           std::to_string(m_pageCount)};
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    SetText(m_pageText, localization != nullptr ? localization->Localize("##IDS_MAIL_ORDER##", args)
                                                : args[0] + "/" + args[1]);
}

void CMailInboxLayer::OnFirst(kengine::Object*, unsigned int)
{
    m_currentPage = 0;
    ReloadPage();
}

void CMailInboxLayer::OnPrevious(kengine::Object*, unsigned int)
{
    if (m_currentPage > 0)
        --m_currentPage;
    ReloadPage();
}

void CMailInboxLayer::OnNext(kengine::Object*, unsigned int)
{
    if (m_currentPage < m_pageCount - 1)
        ++m_currentPage;
    ReloadPage();
}

void CMailInboxLayer::OnLast(kengine::Object*, unsigned int)
{
    m_currentPage = std::max(0, m_pageCount - 1);
    ReloadPage();
}

void CMailInboxLayer::OnSlotTouched(int pageIndex)
{
    CMailOpenLayer::TMOInfo info;
    info.inbox = this;
    info.position = m_slotCount - 1 - pageIndex;
    mailscreens::Push<CMailOpenLayer>(info);
}

void CMailInboxLayer::OnSlotSelected()
{
    const std::vector<CMailInboxSlot*> rows = _Rows();
    const bool any = std::any_of(rows.begin(), rows.end(), [](const CMailInboxSlot* row) { return row->IsTicked(); });
    if (m_new != nullptr)
        m_new->setEnabled(any);
    if (m_edit != nullptr)
        m_edit->setEnabled(any);
}

bool CMailInboxLayer::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    if (!m_initialised || m_box == nullptr || !CSceneLayer::HitTest(m_box, touch))
        return false;
    ToggleSelectAll();
    return true;
}

void CMailInboxLayer::ToggleSelectAll()
{
    m_selectAll = !m_selectAll;
    if (m_tick != nullptr)
        m_tick->setVisible(m_selectAll);
    for (CMailInboxSlot* row : _Rows())
    {
        row->Check(m_selectAll);
        OnSlotSelected();
    }
}

void CMailInboxLayer::OnEdit(kengine::Object*, unsigned int)
{
    if (!m_editing)
    {
        _InitEditBtns();
        if (m_mainLayer != nullptr)
            m_mainLayer->OnEditLayer();
        for (CMailInboxSlot* row : _Rows())
            row->MoveRight();
        m_slotsShifted = true;
        return;
    }
    std::vector<std::string> ids;
    for (CMailInboxSlot* row : _Rows())
        if (row->IsTicked() && row->GetMail() != nullptr)
            ids.push_back(row->GetMail()->m_id);
    if (!ids.empty())
        _Delete(ids, true);
}

void CMailInboxLayer::OnNew(kengine::Object*, unsigned int)
{
    if (!m_editing)
    {
        CMailNewPopup::InitInfo form;
        form.inbox = this;
        mailscreens::Push<CMailNewPopup>(form);
        return;
    }
    const std::vector<CMailInboxSlot*> rows = _Rows();
    _InitNormalBtns();
    for (CMailInboxSlot* row : rows)
    {
        if (!row->IsTicked() || row->GetMail() == nullptr)
            continue;
        CGameCmdReadMail::TInitInfo read;
        read.mailId = row->GetMail()->m_id;
        mailscreens::Run<CGameCmdReadMail>(read);
        row->RefreshSlotIcon();
    }
    if (m_mainLayer != nullptr)
        m_mainLayer->OnBack();
}

void CMailInboxLayer::OnClear(kengine::Object*, unsigned int)
{
    CMailMgrData* mailbox = Mailbox();
    std::vector<std::string> ids;
    for (unsigned i = 0; mailbox != nullptr && i < mailbox->GetNumPageMails(); ++i)
    {
        const CMailData* mail = mailbox->GetMail(i);
        // A mail with gifts not yet claimed stays.
        if (!mail->m_deleted && !(mail->HasGifts() && !mail->m_claimed))
            ids.push_back(mail->m_id);
    }
    if (!ids.empty())
        _Delete(ids, false);
}

void CMailInboxLayer::_Delete(const std::vector<std::string>& ids, bool leaveEdit)
{
    LockInput();
    m_leaveEditOnDelete = leaveEdit;
    CGameCmdDeleteMail::TInitInfo info;
    info.lockInput = true;
    info.mailIds = ids;
    _Run(mailscreens::Run<CGameCmdDeleteMail>(info), &CMailInboxLayer::OnDeletedCB);
}

void CMailInboxLayer::OnDeletedCB(CVexaLatentObject* latent)
{
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), latent), m_waiting.end());
    if (!latent->IsSucceeded())
    {
        UnlockInput();
        return;
    }
    if (m_leaveEditOnDelete && m_mainLayer != nullptr)
        m_mainLayer->OnBack();
    CountMailsAndRefreshPage();
}

void CMailInboxLayer::OnBack()
{
    _InitNormalBtns();
    if (m_slotsShifted)
        for (CMailInboxSlot* row : _Rows())
            row->MoveLeft();
    m_slotsShifted = false;
}

// ---------------------------------------------------------------- row

CMailInboxSlot::~CMailInboxSlot()
{
    End();
}

bool CMailInboxSlot::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    struct SNode
    {
        const char* name;
        kengine::Node** slot;
    };
    const SNode nodes[] = {{"CCSpriteMailOpen", &m_open}, {"CCSpriteMailClose", &m_closed},
                           {"spriteArrow", &m_arrow},     {"CCSpriteCheckbox", &m_tick},
                           {"regalo", &m_gift},           {"regaloOpen", &m_giftOpen},
                           {"KVA", &m_game},              {"KVAOpen", &m_gameOpen},
                           {"checkboxNode", &m_checkbox}};
    for (const SNode& entry : nodes)
        if (Is(name, entry.name))
            return (*entry.slot = node) != nullptr;
    if (Is(name, "CCLabelAsunto"))
        return Bind(m_subject, node);
    if (Is(name, "CCLabelDe"))
        return Bind(m_from, node);
    if (Is(name, "CCLabelFecha"))
        return Bind(m_date, node);
    return false;
}

bool CMailInboxSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_mail = record != nullptr ? record->mail : nullptr;
    m_pageIndex = record != nullptr ? record->pageIndex : 0;
    m_inbox = record != nullptr ? record->inbox : nullptr;
    if (m_mail != nullptr)
    {
        SetText(m_subject, MailShownText(*m_mail, m_mail->m_subject));
        SetText(m_from, m_mail->m_fromNick);
        SetText(m_date, m_mail->GetDateString());
    }
    RefreshSlotIcon();
    if (m_checkbox != nullptr)
        m_checkbox->setVisible(false);
    m_normalMode = true;
    Check(false);
    return IsInitialised();
}

void CMailInboxSlot::End()
{
    if (!IsInitialised())
        return;
    m_mail = nullptr;
    m_inbox = nullptr;
    CBaseCCBSlot::End();
}

void CMailInboxSlot::RefreshSlotIcon()
{
    for (kengine::Node* icon : {m_open, m_closed, m_gift, m_giftOpen, m_game, m_gameOpen})
        if (icon != nullptr)
            icon->setVisible(false);
    if (m_mail == nullptr)
        return;
    kengine::Node* shown = nullptr;
    if (m_mail->IsPlayerMail())
        shown = m_mail->m_read ? m_open : m_closed;
    else if (m_mail->HasGifts())
        shown = m_mail->m_claimed ? m_giftOpen : m_gift;
    else
        shown = m_mail->m_read ? m_gameOpen : m_game;
    if (shown != nullptr)
        shown->setVisible(true);
}

void CMailInboxSlot::MoveRight()
{
    if (m_normalMode)
        setPositionX(getPositionX() + kEditShift);
    if (m_checkbox != nullptr)
        m_checkbox->setVisible(true);
    if (m_arrow != nullptr)
        m_arrow->setVisible(false);
    m_normalMode = false;
}

void CMailInboxSlot::MoveLeft()
{
    if (!m_normalMode)
        setPositionX(getPositionX() - kEditShift);
    if (m_checkbox != nullptr)
        m_checkbox->setVisible(false);
    if (m_arrow != nullptr)
        m_arrow->setVisible(true);
    m_normalMode = true;
    Check(false);
}

void CMailInboxSlot::Check(bool ticked)
{
    m_ticked = ticked;
    if (m_tick != nullptr)
        m_tick->setVisible(ticked);
}

void CMailInboxSlot::OnTouch()
{
    if (m_inbox == nullptr)
        return;
    if (m_normalMode)
    {
        m_inbox->OnSlotTouched(m_pageIndex);
        return;
    }
    Check(!m_ticked);
    m_inbox->OnSlotSelected();
}
