/*
 * Shows the mailbox as a tabbed screen whose inbox page lists one page of mails to open, tick,
 * delete or mark read. Entering the inbox starts a chain: a count command gives the number of
 * pages, the current page is clamped to it, a page read follows, and the rows are rebuilt from the
 * mailbox data. A successful deletion joins the chain at the count. One wait lock spans the chain,
 * so the callback that ends it has to release it. Edit mode is split: the main layer has the back
 * bar, the inbox the buttons and rows, and the main layer's OnBack resets both.
 */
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
#include "view/gui/GameScene.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/social/MailReader.h"

#include <algorithm>

using mailscreens::Mailbox;
using mailscreens::ShowButton;

// Tests for null at each link from the data manager to the mailbox, so a caller gets null rather
// than a crash while the data is not there, and has to test the result itself.
CMailMgrData* mailscreens::Mailbox()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    return main != nullptr ? main->GetMailMgr() : nullptr;
}

// A flag, not a counter: a second Lock does nothing and one Unlock undoes both. The inbox relies
// on this, as CountMailsAndRefreshPage and then ReloadPage both lock on one path while
// OnPageReadCB unlocks once.
void mailscreens::CWaitLock::Lock()
{
    if (m_locked)
        return;
    m_locked = true;
    CWaitPopup::ShowPopUp(CWaitPopup::TPopupInitInfo());
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene(CBaseCCBLayer::eOnCurrentScene))
        scene->LockInput();
}

// Does nothing unless this object holds the lock, so End, the destructor and the failure paths can
// call it without closing a popup that was not opened here.
void mailscreens::CWaitLock::Unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    CWaitPopup::ClosePopUp();
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene(CBaseCCBLayer::eOnCurrentScene))
        scene->UnlockInput();
}

// A null button is skipped, so callers can pass a layout member without testing it.
void mailscreens::ShowButton(CCustomButton* button, bool shown)
{
    if (button == nullptr)
        return;
    button->setVisible(shown);
    button->setEnabled(shown);
}

// The choice rests on m_internalMail, not on the IsPlayerMail call that picks the row icon. A
// player's subject that happens to look like a text id is therefore shown literally.
std::string MailShownText(const CMailData& mail, const std::string& text)
{
    // Operator texts are text ids; a player's are shown as he wrote them.
    return mail.m_internalMail != nullptr ? CSceneLayer::Localized(text) : text;
}

// ---------------------------------------------------------------- main layer

CMailMainLayer* CMailMainLayer::Open()
{
    return OpenLayer<CMailMainLayer>(TMMInitInfo());
}

CMailMainLayer::~CMailMainLayer()
{
    End();
}

// Ties node names of the layout to the fields that receive them, so a rename has to be made on
// both sides. The static table is built on the first call and shared by later instances; it may
// hold member pointers but nothing that belongs to one object.
const CBaseCCBLayer::TMemberTable* CMailMainLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("cabeceraTabs", &CMailMainLayer::m_tabs, eSub),
        Member("tabsContainer", &CMailMainLayer::m_container),
        Member("cabeceraBack", &CMailMainLayer::m_back, eSub),
    };
    return &kMembers;
}

bool CMailMainLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Set as soon as the base is up, so that End still does its work when one of the components
    // below fails to initialise.
    m_initialised = true;
    const bool tabs = InitComponent(m_tabs, CHeaderCompTabs::THTInitInfo());
    CTabsContainer::TTCInfo container;
    container.controller = m_tabs;
    // The tab header controls the container, so the container is set up only once the header has
    // been.
    if (tabs && InitComponent(m_container, container))
    {
        // This tab is added with default info and no page set. The inbox tab comes second, at
        // index 1 counting from 0, which is the index clicked below and passed to OnTab; adding or
        // removing a tab before it means changing both calls.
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
    CHeaderCompBack::THCBInitInfo back;
    // The back bar must not pop the screen by itself: here it means leaving edit mode, which
    // OnBack does when the bar's event arrives.
    back.popOnBack = false;
    if (InitComponent(m_back, back))
    {
        Show(m_back, false);
        Listen(m_back->GetBackEvent(), this, &CMailMainLayer::OnBack);
    }
    if (CQuestMgr* quests = CQuestMgr::GetInstance())
        quests->CheckVisitScreen(6);
    if (tabs)
        m_tabs->OnTab(1);
    return IsInitialised();
}

// The destructor calls End too, so the flag makes a second call harmless. The inbox was created
// under the container, so its pointer is only dropped here, not deleted.
void CMailMainLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    m_inbox = nullptr;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CMailMainLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CMailMainLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_GEN_MAIL##"));
}

void CMailMainLayer::OnEditLayer()
{
    Show(m_back, true);
}

// Reached in two ways: from the back bar's event, and straight from the inbox after a deletion in
// edit mode or after marking mails read. The bar argument is not used, so the inbox can leave it
// out.
void CMailMainLayer::OnBack(CHeaderCompBack*)
{
    Show(m_back, false);
    if (m_inbox != nullptr)
        m_inbox->OnBack();
}

// ---------------------------------------------------------------- inbox

CMailInboxLayer::~CMailInboxLayer()
{
    End();
}

// The last argument is the index in the button and cover arrays: 0 first page, 1 previous, 2 next,
// 3 last. Init's handler table and the split in _UpdatePageControls depend on this order.
const CBaseCCBLayer::TMemberTable* CMailInboxLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCControlButtonIzqFin", &CMailInboxLayer::m_pageButtons, 0),
        Member("CCControlButtonIzq", &CMailInboxLayer::m_pageButtons, 1),
        Member("CCControlButtonDer", &CMailInboxLayer::m_pageButtons, 2),
        Member("CCControlButtonDerFin", &CMailInboxLayer::m_pageButtons, 3),
        Member("CCSpriteIzqFinPressed", &CMailInboxLayer::m_pageCovers, 0),
        Member("CCSpriteIzqPressed", &CMailInboxLayer::m_pageCovers, 1),
        Member("CCSpriteDerPressed", &CMailInboxLayer::m_pageCovers, 2),
        Member("CCSpriteDerFinPressed", &CMailInboxLayer::m_pageCovers, 3),
        Member("CCButtonVaciar", &CMailInboxLayer::m_clear),
        Member("CCButtonEditar", &CMailInboxLayer::m_edit),
        Member("CCButtonNuevo", &CMailInboxLayer::m_new),
        Member("CCLabelNumMails", &CMailInboxLayer::m_numMails),
        Member("CCLabelPagina", &CMailInboxLayer::m_pageText),
        Member("CCLabelCheckboxTodos", &CMailInboxLayer::m_allText),
        Member("CCSpriteBox", &CMailInboxLayer::m_box),
        Member("CCSpriteCheckbox", &CMailInboxLayer::m_tick),
        Member("containerList", &CMailInboxLayer::m_list),
    };
    return &kMembers;
}

bool CMailInboxLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    // The pointer form of dynamic_cast gives null for an info of another type, and the inbox then
    // works without a main layer. That is why later uses of m_mainLayer are tested.
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    m_mainLayer = record != nullptr ? record->mainLayer : nullptr;
    m_pageCount = 1;
    m_currentPage = 0;
    m_slotCount = 0;
    m_slotsShifted = false;
    m_selectAll = false;
    m_editing = false;
    m_pageRetries = 0;
    Show(m_tick, false);
    setTouchEnabled(true);
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = 3;
    InitComponent(m_list, list);
    using Handler = void (CMailInboxLayer::*)(kengine::Object*, unsigned int);
    // Listed in the order of m_pageButtons, so that index i joins a button to its own handler.
    static const Handler kPageHandlers[4] = {&CMailInboxLayer::OnFirst, &CMailInboxLayer::OnPrevious,
                                             &CMailInboxLayer::OnNext, &CMailInboxLayer::OnLast};
    for (int i = 0; i < 4; ++i)
        _SetButton(m_pageButtons[i], "", kPageHandlers[i]);
    _SetButton(m_clear, "##IDS_MAIL_CLEAN##", &CMailInboxLayer::OnClear);
    _SetButton(m_edit, "##IDS_MAIL_EDIT##", &CMailInboxLayer::OnEdit);
    _SetButton(m_new, "##IDS_MAIL_NEW##", &CMailInboxLayer::OnNew);
    return IsInitialised();
}

void CMailInboxLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    // The layer can close while a command is still running. Without this the wait popup and the
    // scene's input lock would outlive the inbox that put them up.
    UnlockInput();
    m_mainLayer = nullptr;
    CBaseCCBLayer::End();
}

// Recounts on entry instead of trusting the old rows, since the number of mails may have changed
// while the inbox was away.
void CMailInboxLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (m_initialised)
        CountMailsAndRefreshPage();
}

// Initialises the button afresh, which is also how the edit and new buttons change their titles
// when edit mode starts or ends.
void CMailInboxLayer::_SetButton(CCustomButton* button, const char* title,
                                 void (CMailInboxLayer::*handler)(kengine::Object*, unsigned int))
{
    InitComponent(button, CCustomButton::TCustomButtonInitInfo(this, title, kengine::cccontrol_selector(handler)));
}

void CMailInboxLayer::LockInput()
{
    m_wait.Lock();
}

void CMailInboxLayer::UnlockInput()
{
    m_wait.Unlock();
}

// Starts the refresh and returns; the result arrives in OnMailsCountCB. The new-mail button is set
// before the command runs, so it is right even if the count fails.
void CMailInboxLayer::CountMailsAndRefreshPage()
{
    LockInput();
    _InitNewMailButton();
    Await(mailscreens::Run<CGameCmdCountMails>(CGameCommand::TInitInfoBase()), this, &CMailInboxLayer::OnMailsCountCB);
}

void CMailInboxLayer::OnMailsCountCB(CVexaLatentObject* latent)
{
    // The static_cast is unchecked. It holds because the latent awaited with this handler comes
    // from Run, which returns a TResult.
    const auto* result = static_cast<CGameCommand::TResult*>(latent);
    const auto* count = latent->IsSucceeded() ? dynamic_cast<const CGameCmdCountMails::TCmdResult*>(result->GetResult())
                                              : nullptr;
    // A failed count and a result of another type end alike: the lock is released, and the page
    // and the rows stay as they were.
    if (count == nullptr)
    {
        UnlockInput();
        return;
    }
    // With 21 mails there are 3 pages and the last index is 2. Delete one and 20 mails make 2
    // pages, so index 2 is pulled back to 1. With no mails the inner min gives -1, and the outer
    // max turns it into 0.
    m_pageCount = PageCount(count->count);
    // The page stays within the first and the last; a page is read whenever there are mails.
    m_currentPage = std::max(0, std::min(m_currentPage, m_pageCount - 1));
    if (m_pageCount > 0)
    {
        // Returns with the lock still held; OnPageReadCB releases it.
        ReloadPage();
        return;
    }
    // No page read follows for an empty mailbox, so the mails of the last page are dropped here.
    // Otherwise _RefreshSlots would list them again.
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
    Await(mailscreens::Run<CGameCmdMailPageRead>(info), this, &CMailInboxLayer::OnPageReadCB);
}

// The unlock comes first because a retry locks again through CountMailsAndRefreshPage. Failures 1
// to 3 start a new count and read, as the page itself may have gone; the fourth resets the counter
// and shows the error. A successful read resets the counter too.
void CMailInboxLayer::OnPageReadCB(CVexaLatentObject* latent)
{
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
    error.text = Localized("##IDS_ERROR_GARRAFAL##");
    error.showReportLink = false;
    CErrorPopup::CreateAndAddPopUp(error);
}

void CMailInboxLayer::RefreshVisualElements()
{
    _RefreshSlots();
    _InitNormalBtns();
    SetLocalizedText(m_allText, "##IDS_MAIL_ALL##");
    VexaLogger("INFO", "CMailInboxLayer: page %d/%d, %d mails", m_pageCount > 0 ? m_currentPage + 1 : 0, m_pageCount,
               m_slotCount);
}

// Rebuilds the list from the mailbox and leaves the rows in normal mode, unticked. It sends no
// command, so the mailbox must already hold the wanted page.
void CMailInboxLayer::_RefreshSlots()
{
    CMailMgrData* mailbox = Mailbox();
    if (m_list != nullptr)
        m_list->Clear();
    // Without a mailbox the count is 0, which also keeps the loop below from using the null
    // pointer.
    m_slotCount = mailbox != nullptr ? static_cast<int>(std::min<unsigned>(mailbox->GetNumPageMails(), kPageSize)) : 0;
    for (int i = 0; m_list != nullptr && i < m_slotCount; ++i)
    {
        CMailInboxSlot::TSlotInitInfo row;
        row.inbox = this;
        // The row gets a pointer to the mailbox's own mail, not a copy, so a change to the mail
        // shows once the row redraws its icon.
        row.mail = mailbox->GetMail(static_cast<unsigned>(i));
        row.pageIndex = i;
        m_list->AddElement(row, false);
    }
    // Named by list position (the reader's too): "mailRow0" is the oldest mail of the page.
    const std::vector<CMailInboxSlot*> rows = _Rows();
    for (size_t position = 0; position < rows.size(); ++position)
    {
        rows[position]->setName("mailRow" + std::to_string(position));
        // The rows are fresh and in normal mode, so this does not shift them; it shows the arrow
        // and hides the checkbox and the tick.
        rows[position]->MoveLeft();
    }
    m_slotsShifted = false;
    // The unread number is the mailbox's own figure and is not counted from the rows of this page.
    const int unread = mailbox != nullptr ? mailbox->GetNewMails() : 0;
    if (unread < 1)
        SetLocalizedText(m_numMails, "##IDS_MAIL_NEW_NO##");
    else
        SetLocalizedText(m_numMails, "##IDS_MAIL_NEW_MESSAGES##", {std::to_string(unread)});
}

// Collects rows from position 0 up to the first one where GetMailSlot gives null, so an element of
// another type in the list would hide the rows behind it.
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

// While the terms cannot be reached the age is unknown, and the button is hidden as it is for an
// under-age user.
void CMailInboxLayer::_InitNewMailButton()
{
    CSystemMgr* system = CSystemMgr::GetInstance();
    const CTerms* terms = system != nullptr ? system->GetTerms() : nullptr;
    ShowButton(m_new, terms != nullptr && !terms->IsUnderAge());
}

// Ends edit mode for the buttons only; putting the rows back and unticking them is left to OnBack.
// Clearing and editing are enabled only when the page has rows.
void CMailInboxLayer::_InitNormalBtns()
{
    _InitNewMailButton();
    _SetButton(m_clear, "##IDS_MAIL_CLEAN##", &CMailInboxLayer::OnClear);
    _SetButton(m_edit, "##IDS_MAIL_EDIT##", &CMailInboxLayer::OnEdit);
    _SetButton(m_new, "##IDS_MAIL_NEW##", &CMailInboxLayer::OnNew);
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

// Gives the edit and new buttons their second meaning, erase and mark read. The handlers stay the
// same and look at m_editing. Both start disabled, since no row is ticked yet; OnSlotSelected
// enables them.
void CMailInboxLayer::_InitEditBtns()
{
    ShowButton(m_clear, false);
    _SetButton(m_edit, "##IDS_MAIL_ERASE##", &CMailInboxLayer::OnEdit);
    _SetButton(m_new, "##IDS_MAIL_READ##", &CMailInboxLayer::OnNew);
    if (m_new != nullptr)
    {
        // Shown even if _InitNewMailButton had hidden it for the user's age, as the button now
        // marks mails read instead of writing one. _InitNormalBtns applies the age rule again.
        m_new->setVisible(true);
        m_new->setEnabled(false);
    }
    if (m_edit != nullptr)
        m_edit->setEnabled(false);
    Show(m_tick, false);
    m_selectAll = false;
    m_editing = true;
    for (int i = 0; i < 4; ++i)
    {
        // Paging is blocked during editing, because a page read would rebuild the rows and lose
        // the ticks. _UpdatePageControls opens it again.
        if (m_pageButtons[i] != nullptr)
            m_pageButtons[i]->setEnabled(false);
        Show(m_pageCovers[i], true);
    }
}

// On page index 0 of 3, the first two buttons are disabled and covered, the last two work, and the
// text gets 1 and 3. With no pages all four are disabled and the text gets 0 and 0.
void CMailInboxLayer::_UpdatePageControls()
{
    const bool back = m_currentPage > 0;
    const bool forward = m_pageCount != m_currentPage + 1 && m_pageCount > 0;
    for (int i = 0; i < 4; ++i)
    {
        const bool enabled = i < 2 ? back : forward;
        if (m_pageButtons[i] != nullptr)
            m_pageButtons[i]->setEnabled(enabled);
        Show(m_pageCovers[i], !enabled);
    }
    SetLocalizedText(m_pageText, "##IDS_MAIL_ORDER##",
                     {std::to_string(m_pageCount > 0 ? m_currentPage + 1 : 0), std::to_string(m_pageCount)});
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

// With no pages the index would be -1, so it is held at 0.
void CMailInboxLayer::OnLast(kengine::Object*, unsigned int)
{
    m_currentPage = std::max(0, m_pageCount - 1);
    ReloadPage();
}

// The list runs opposite to the mailbox's page order. With 10 rows, the mail at page index 0 sits
// at list position 9, and the one at index 9 at position 0. The reader works with list positions,
// hence the conversion.
void CMailInboxLayer::OnSlotTouched(int pageIndex)
{
    CMailOpenLayer::TMOInfo info;
    info.inbox = this;
    info.position = m_slotCount - 1 - pageIndex;
    OpenLayer<CMailOpenLayer>(info);
}

// Erase and mark read need at least one ticked row, so all rows are looked at again after a tick
// changes; unticking one must not disable the buttons while another is still ticked.
void CMailInboxLayer::OnSlotSelected()
{
    const std::vector<CMailInboxSlot*> rows = _Rows();
    const bool any = std::any_of(rows.begin(), rows.end(), [](const CMailInboxSlot* row) { return row->IsTicked(); });
    if (m_new != nullptr)
        m_new->setEnabled(any);
    if (m_edit != nullptr)
        m_edit->setEnabled(any);
}

// Returning true claims the touch, so it is claimed only when it falls on the select-all box.
bool CMailInboxLayer::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    if (!m_initialised || m_box == nullptr || !CSceneLayer::HitTest(m_box, touch))
        return false;
    ToggleSelectAll();
    return true;
}

// Check changes only the row, so the buttons are updated from here. m_selectAll follows the box,
// not the rows: after ticking all and unticking one by hand, the next touch on the box unticks the
// rest.
void CMailInboxLayer::ToggleSelectAll()
{
    m_selectAll = !m_selectAll;
    Show(m_tick, m_selectAll);
    for (CMailInboxSlot* row : _Rows())
    {
        row->Check(m_selectAll);
        OnSlotSelected();
    }
}

// The first press enters edit mode and the next one erases the ticked mails. With nothing ticked
// no command is sent and edit mode stays on.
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
    // The ids are copied as strings, since the rows they come from are rebuilt once the deletion
    // succeeds.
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
        OpenLayer<CMailNewPopup>(form);
        return;
    }
    const std::vector<CMailInboxSlot*> rows = _Rows();
    // Switches the buttons back but leaves the ticks alone, so the loop below can still read them.
    _InitNormalBtns();
    for (CMailInboxSlot* row : rows)
    {
        if (!row->IsTicked() || row->GetMail() == nullptr)
            continue;
        CGameCmdReadMail::TInitInfo read;
        read.mailId = row->GetMail()->m_id;
        // The result is not awaited; the icon is redrawn from the mail's read state as it stands
        // right after the call.
        mailscreens::Run<CGameCmdReadMail>(read);
        row->RefreshSlotIcon();
    }
    // Has to come after the loop: it leads to the inbox's OnBack, where MoveLeft unticks the rows.
    if (m_mainLayer != nullptr)
        m_mainLayer->OnBack();
}

// Works on the page held by the mailbox, not on the whole mailbox: mails on other pages stay. The
// button is hidden in edit mode, so there is no edit mode to leave afterwards.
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
    // Stored before the command runs, because OnDeletedCB has no other way to tell an erase in
    // edit mode from a clear.
    m_leaveEditOnDelete = leaveEdit;
    CGameCmdDeleteMail::TInitInfo info;
    info.lockInput = true;
    info.mailIds = ids;
    Await(mailscreens::Run<CGameCmdDeleteMail>(info), this, &CMailInboxLayer::OnDeletedCB);
}

// On failure edit mode and the ticks are kept, so the player can try again. On success edit mode
// is left first, then the recount goes on under the lock taken in _Delete.
void CMailInboxLayer::OnDeletedCB(CVexaLatentObject* latent)
{
    if (!latent->IsSucceeded())
    {
        UnlockInput();
        return;
    }
    if (m_leaveEditOnDelete && m_mainLayer != nullptr)
        m_mainLayer->OnBack();
    CountMailsAndRefreshPage();
}

// Called through the main layer, which hides the back bar first. Rows are moved only if edit mode
// had shifted them.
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

const CBaseCCBLayer::TMemberTable* CMailInboxSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCSpriteMailOpen", &CMailInboxSlot::m_open),
        Member("CCSpriteMailClose", &CMailInboxSlot::m_closed),
        Member("spriteArrow", &CMailInboxSlot::m_arrow),
        Member("CCSpriteCheckbox", &CMailInboxSlot::m_tick),
        Member("regalo", &CMailInboxSlot::m_gift),
        Member("regaloOpen", &CMailInboxSlot::m_giftOpen),
        Member("KVA", &CMailInboxSlot::m_game),
        Member("KVAOpen", &CMailInboxSlot::m_gameOpen),
        Member("checkboxNode", &CMailInboxSlot::m_checkbox),
        Member("CCLabelAsunto", &CMailInboxSlot::m_subject),
        Member("CCLabelDe", &CMailInboxSlot::m_from),
        Member("CCLabelFecha", &CMailInboxSlot::m_date),
    };
    return &kMembers;
}

// The row works without a mail or an inbox: the texts are left unset, no icon is shown and touches
// are ignored.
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
    Show(m_checkbox, false);
    m_normalMode = true;
    Check(false);
    return IsInitialised();
}

// The row owns neither the mail nor the inbox, so both pointers are only cleared.
void CMailInboxSlot::End()
{
    if (!IsInitialised())
        return;
    m_mail = nullptr;
    m_inbox = nullptr;
    CBaseCCBSlot::End();
}

// Hides the six icons and then shows one. For a mail with gifts the claim decides, not the
// reading: read but unclaimed, it still shows m_gift. Player mails are tested first, so they get
// the envelope icons whether or not they have gifts.
void CMailInboxSlot::RefreshSlotIcon()
{
    for (kengine::Node* icon : {m_open, m_closed, m_gift, m_giftOpen, m_game, m_gameOpen})
        Show(icon, false);
    if (m_mail == nullptr)
        return;
    kengine::Node* shown = nullptr;
    if (m_mail->IsPlayerMail())
        shown = m_mail->m_read ? m_open : m_closed;
    else if (m_mail->HasGifts())
        shown = m_mail->m_claimed ? m_giftOpen : m_gift;
    else
        shown = m_mail->m_read ? m_gameOpen : m_game;
    Show(shown, true);
}

// m_normalMode keeps the shift from adding up: a row at x 100 goes to 130 and stays there on a
// second call, and MoveLeft brings it back to 100.
void CMailInboxSlot::MoveRight()
{
    if (m_normalMode)
        setPositionX(getPositionX() + kEditShift);
    Show(m_checkbox, true);
    Show(m_arrow, false);
    m_normalMode = false;
}

// Also unticks the row, so code that needs the ticks has to read them before this runs.
void CMailInboxSlot::MoveLeft()
{
    if (!m_normalMode)
        setPositionX(getPositionX() - kEditShift);
    Show(m_checkbox, false);
    Show(m_arrow, true);
    m_normalMode = true;
    Check(false);
}

void CMailInboxSlot::Check(bool ticked)
{
    m_ticked = ticked;
    Show(m_tick, ticked);
}

// In normal mode a touch opens the mail; in edit mode it flips the tick and has the inbox update
// its buttons.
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
