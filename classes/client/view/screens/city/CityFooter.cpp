/*
 * Runs the city screen's footer: a scroll list of button pages, the task list and a two-line chat
 * ticker. The footer registers with the game clock, and each tick shows at most one chat line,
 * merged by time from the global and association chats; the time of the last one is stored so that
 * a later session can resume there. Each page shows one of the layout's three button sets and
 * hides the others. Its buttons are built only once the page has joined the scroll list, and its
 * mail and fusion badges follow data events.
 */
#include "view/screens/city/CityFooter.h"

#include "view/screens/city/CityTaskList.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/ScrollList.h"
#include "view/screens/cards/CardsFussion.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/BuildingLayer.h"
#include "view/screens/ranking/RankingScreens.h"
#include "view/screens/social/MailScreens.h"
#include "view/screens/social/ChatLayer.h"
#include "view/screens/social/MemberOffice.h"
#include "view/screens/startup/SettingsPopup.h"

#include "data/ChatData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "logic/ChatMgr.h"
#include "logic/City.h"
#include "logic/GamePlayer.h"
#include "server/GameService.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaServer.h"
#include "system/SystemMgr.h"
#include "system/Terms.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"

#include "kengine/Director.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const CMailMgrData* MailboxOf()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    return main != nullptr ? main->GetMailMgr() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- footer

CCityFooter::~CCityFooter()
{
    // End is called here because the base destructor can no longer reach this class's override.
    End();
}

bool CCityFooter::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (m_pages != nullptr)
    {
        InitComponent(m_pages, CGenericScrollList::TGLInitInfo());
        // Each slot receives only its page number and picks its button set from it in
        // OnAddedToScrollList.
        for (int page = 0; page < kPages; ++page)
            m_pages->AddElement(CCityFooterSlot::TSlotInitInfo(page), false);
    }
    if (m_tasks != nullptr)
        InitComponent(m_tasks, CCityTaskList::SCTLInitInfo());
    // End does nothing until this is set, so it has to precede the clock registration that End
    // undoes.
    m_initialised = true;
    // The chat: its button only where the player may chat; the ticker starts empty.
    Show(m_chatBtn, _ChatAllowed());
    // Where the chat button sits inside another control button, that parent is shown or hidden
    // with it, or it would stay on screen by itself.
    if (m_chatBtn != nullptr && dynamic_cast<kengine::ControlButton*>(m_chatBtn->getParent()) != nullptr)
        Show(m_chatBtn->getParent(), _ChatAllowed());
    Listen(CChatMgr::ms_events, this, &CCityFooter::OnChatJoined);
    // Both counters run from a chat's first line, with the lines its manager has dropped since
    // included; they are not plain vector indexes.
    m_globalIndex = m_assocIndex = 0;
    m_shown = false;
    m_shownText.clear();
    m_shownTime.clear();
    for (int line = 0; line < 2; ++line)
    {
        Show(m_chatIcons[line], false);
        Show(m_chatIconsAssoc[line], false);
    }
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
    {
        clock->AddTickableObj(this);
        m_ticking = true;
    }
    return IsInitialised();
}

void CCityFooter::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    // Leaving the clock comes before the base teardown, so no Tick can reach a footer that is
    // partly gone. The clock is looked up again because it may no longer exist.
    if (m_ticking)
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
    m_ticking = false;
    CBaseCCBLayer::End();
}

const CBaseCCBLayer::TMemberTable* CCityFooter::GetMemberTable() const
{
    // Built on the first call and shared by all footers, since it holds member pointers and not
    // objects. The last number picks the array element, so chatIcon2 goes to m_chatIcons[1].
    static const TMemberTable kMembers = {
        Member("iconsList", &CCityFooter::m_pages),
        Member("chatMsg", &CCityFooter::m_chatMsg),
        Member("chatMsg2", &CCityFooter::m_chatMsg2),
        Member("chatMsgTime", &CCityFooter::m_chatMsgTime),
        Member("chatMsg2Time", &CCityFooter::m_chatMsg2Time),
        Member("chatIcon1", &CCityFooter::m_chatIcons, 0),
        Member("chatIcon2", &CCityFooter::m_chatIcons, 1),
        Member("chatIconAsoc1", &CCityFooter::m_chatIconsAssoc, 0),
        Member("chatIconAsoc2", &CCityFooter::m_chatIconsAssoc, 1),
        Member("chatBtn", &CCityFooter::m_chatBtn),
        Member("tareas", &CCityFooter::m_tasks, eSub),
    };
    return &kMembers;
}

// ---------------------------------------------------------------- chat ticker

namespace
{
CVexaKeyValueStore* Store()
{
    CGameService* service = CGameService::GetInstance();
    return service != nullptr ? service->GetKeyValueStore() : nullptr;
}

int LastShown()
{
    const CVexaKeyValueStore* store = Store();
    // Without a store the answer is 0, so the age of a line no longer keeps it off the ticker.
    return store != nullptr ? store->GetIntegerForKey(CCityFooter::kLastShownKey, 0) : 0;
}

bool IsBlocked(const CChatMsgData& message)
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    return main != nullptr && main->IsUserBlocked(message.GetUserId(), message.GetNick());
}

// A chat manager's lines and its count of dropped ones; null lines without a manager.
const std::vector<CChatMsgData>* LinesOf(const CChatRoomMgr* mgr, int& dropped)
{
    // Set even when there is no manager, so callers can subtract it from their counters without a
    // check.
    dropped = mgr != nullptr ? mgr->GetDroppedCount() : 0;
    return mgr != nullptr ? &mgr->GetMessages() : nullptr;
}

const CChatRoomMgr* AssocChat()
{
    const CAssocChatMgr* mgr = CAssocChatMgr::GetInstance();
    // A manager that has no chat is treated as no association at all, which leaves its counter
    // untouched in PickNext.
    return mgr != nullptr && mgr->GetChat() != nullptr ? mgr : nullptr;
}
} // namespace

// Merges two lists that are expected oldest first. Each index moves past lines that are blocked or
// older than lastShown and stops on one that may be shown; the caller advances the index of the
// line picked. With lastShown 100, global times 90 and 120 and an association line at 110, the
// global index stops on 120, but 110 wins because it is older. The 120 stays in place for the next
// call.
const CChatMsgData* CCityFooter::PickNext(const std::vector<CChatMsgData>& global, int& globalIndex,
                                          const std::vector<CChatMsgData>* association, int& assocIndex,
                                          int lastShown, const TBlocked& blocked, bool& fromGlobal)
{
    const CChatMsgData* candidate = nullptr;
    fromGlobal = false;
    // A negative index means the line it stood on has been dropped, so reading resumes at the
    // oldest line left.
    globalIndex = std::max(globalIndex, 0);
    for (; globalIndex < static_cast<int>(global.size()); ++globalIndex)
    {
        const CChatMsgData& line = global[static_cast<size_t>(globalIndex)];
        // A line from the same second as the last one shown still counts, so several lines sent
        // within one second all get their turn. The price is that the last line can appear once
        // more in a new session.
        if (!blocked(line) && line.GetTime() >= lastShown)
        {
            candidate = &line;
            fromGlobal = true;
            break;
        }
    }
    // Without an association the global line stands, and assocIndex is left as it came.
    if (association == nullptr)
        return candidate;
    assocIndex = std::max(assocIndex, 0);
    for (; assocIndex < static_cast<int>(association->size()); ++assocIndex)
    {
        const CChatMsgData& line = (*association)[static_cast<size_t>(assocIndex)];
        // Not older than the global line: that one goes first.
        if (candidate != nullptr && line.GetTime() >= candidate->GetTime())
            break;
        if (!blocked(line) && line.GetTime() >= lastShown)
        {
            candidate = &line;
            fromGlobal = false;
            break;
        }
    }
    return candidate;
}

std::string CCityFooter::TickerText(const CChatMsgData& message)
{
    return Utils::TrimText(message.GetNick() + ":" + message.GetText(), kTickerLength);
}

bool CCityFooter::_ChatAllowed()
{
    const CSystemMgr* system = CSystemMgr::GetInstance();
    const CTerms* terms = system != nullptr ? system->GetTerms() : nullptr;
    // Chat stays closed unless the terms are there and do not mark the player as under age.
    return terms != nullptr && !terms->IsUnderAge();
}

kengine::SEL_ControlHandler CCityFooter::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (std::string(name) == "OnChat")
        return kengine::cccontrol_selector(&CCityFooter::OnChat);
    return nullptr;
}

void CCityFooter::OnChat(kengine::Object*, unsigned int)
{
    // Init sets the button's visibility only once, so the permission is asked again at the tap.
    if (!_ChatAllowed())
        return;
    OpenLayer<CChatMainLayer>(CChatMainLayer::TCLInfo());
}

const CChatMsgData* CCityFooter::GetNextChatMessage(bool& fromGlobal)
{
    int globalDropped = 0, assocDropped = 0;
    static const std::vector<CChatMsgData> kNone;
    const std::vector<CChatMsgData>* global = LinesOf(CChatMgr::GetInstance(), globalDropped);
    const std::vector<CChatMsgData>* association = LinesOf(AssocChat(), assocDropped);
    // Turns the running counters into positions in the lists as they stand now. With m_globalIndex
    // 12 and 10 lines dropped, reading goes on at index 2. Had 15 been dropped it would be -3,
    // which PickNext lifts to 0, and the search then goes on from a counter of 15.
    int globalIndex = m_globalIndex - globalDropped;
    int assocIndex = m_assocIndex - assocDropped;
    const CChatMsgData* next = PickNext(global != nullptr ? *global : kNone, globalIndex, association, assocIndex,
                                        LastShown(), &IsBlocked, fromGlobal);
    m_globalIndex = globalIndex + globalDropped;
    m_assocIndex = assocIndex + assocDropped;
    // The pointer leads into a manager's vector, so it has to be used before that list changes.
    return next;
}

void CCityFooter::Tick()
{
    bool fromGlobal = false;
    const CChatMsgData* next = GetNextChatMessage(fromGlobal);
    if (next == nullptr)
        return;
    // PickNext stops on the line it picks, not past it, so without this step the same line would
    // come back at the next tick. Only the list the line came from moves on; the other keeps its
    // place.
    ++(fromGlobal ? m_globalIndex : m_assocIndex);
    ShowChatMessage(next);
}

void CCityFooter::_ShowMarks(int line, bool association)
{
    Show(m_chatIconsAssoc[line], association);
    Show(m_chatIcons[line], !association);
}

void CCityFooter::ShowChatMessage(const CChatMsgData* message)
{
    if (message == nullptr)
        return;
    // A new line enters in chatMsg2, and the one that was there moves to chatMsg. Its text and
    // time come from the kept copies, since the message itself may have been dropped from the chat
    // by now. The first line finds nothing to move.
    if (m_shown)
    {
        SetText(m_chatMsg, m_shownText);
        SetText(m_chatMsgTime, m_shownTime);
        _ShowMarks(0, m_shownAssoc);
    }
    const VexaServer::CVexaServer* server = CDataServices::GetServer();
    m_shownText = TickerText(*message);
    // The offset is in hours, so 2 adds 7200 seconds before formatting; without a server the
    // message time is used as it is.
    m_shownTime = Utils::TimeToHourString(message->GetTime() + (server != nullptr ? server->GetHourOffset() : 0) * 3600);
    m_shownAssoc = message->GetKind() == CChatMsgData::eAssociation;
    m_shown = true;
    SetText(m_chatMsg2, m_shownText);
    SetText(m_chatMsg2Time, m_shownTime);
    _ShowMarks(1, m_shownAssoc);
    VexaLogger("INFO", "CCityFooter: chat line %s", m_shownText.c_str());
    if (CVexaKeyValueStore* store = Store())
    {
        // Written with each line and not only in End, so the place is kept even if the session
        // ends abruptly.
        store->SetValueForKey(kLastShownKey, static_cast<int>(message->GetTime()));
        store->SaveToFile();
    }
}

// Moves both counters past lines older than the last one shown, then refills the ticker from the
// global history, so that it need not stay empty until someone writes.
void CCityFooter::OnChatJoined(void*)
{
    const int lastShown = LastShown();
    int globalDropped = 0, assocDropped = 0;
    const std::vector<CChatMsgData>* global = LinesOf(CChatMgr::GetInstance(), globalDropped);
    const std::vector<CChatMsgData>* association = LinesOf(AssocChat(), assocDropped);
    auto pass = [lastShown](const std::vector<CChatMsgData>* lines, int dropped, int& index) {
        // With 10 lines dropped, a counter of 0 and times 90, 95 and 120 against a lastShown of
        // 100, the counter jumps to 10 and stops at 12, on the line of 120. A counter that is
        // already further along is not moved back.
        index = std::max(index, dropped);
        while (lines != nullptr && index - dropped < static_cast<int>(lines->size()) &&
               (*lines)[static_cast<size_t>(index - dropped)].GetTime() < lastShown)
            ++index;
    };
    pass(global, globalDropped, m_globalIndex);
    pass(association, assocDropped, m_assocIndex);
    if (global == nullptr)
        return;
    // The two newest lines already passed, the newer on the upper line (the list's first never).
    std::vector<const CChatMsgData*> passed;
    // With a counter of 12 and 10 lines dropped, i starts at 1, so that line is looked at and the
    // loop ends before index 0. With nothing passed yet i starts at -1 and the ticker stays as it
    // is.
    for (int i = m_globalIndex - globalDropped - 1; i >= 1 && passed.size() < 2; --i)
    {
        const CChatMsgData& line = (*global)[static_cast<size_t>(i)];
        if (!IsBlocked(line))
            passed.push_back(&line);
    }
    // The newest goes in first: the second call then moves it from chatMsg2 to chatMsg and puts
    // the older line in its place.
    for (const CChatMsgData* line : passed)
        ShowChatMessage(line);
}

// ---------------------------------------------------------------- page

CCityFooterSlot::~CCityFooterSlot()
{
    End();
}

bool CCityFooterSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // An init record of another type falls back to page 0.
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_page = record != nullptr ? record->page : 0;
    // Every page reads the same layout: its name tells host scripts which one they tap.
    setName("footerPage" + std::to_string(m_page));
    // Each page listens to all these events; the update methods return at once on a page that does
    // not hold the badge.
    Listen(CGamePlayerData::ms_PlayerEvent.cardAdded, this, &CCityFooterSlot::OnCardEvent);
    Listen(CGamePlayerData::ms_PlayerEvent.cardChanged, this, &CCityFooterSlot::OnCardEvent);
    m_newMails = 0;
    if (CSocialNotificationMgr* notifications = CSocialNotificationMgr::GetInstance())
        Listen(notifications->m_events.eOnNewMail, this, &CCityFooterSlot::OnNewMailNotification);
    Listen(CMailMgrData::ms_events.mailRead, this, &CCityFooterSlot::OnMailEvent);
    Listen(CMailMgrData::ms_events.mailDeleted, this, &CCityFooterSlot::OnMailEvent);
    Listen(CMailMgrData::ms_events.mailboxReady, this, &CCityFooterSlot::OnMailboxReady);
    return IsInitialised();
}

void CCityFooterSlot::End()
{
    // The shop and album buttons keep links and badges of their own.
    m_shopAlbum.End();
    CBaseCCBSlot::End();
}

void CCityFooterSlot::setContentSize(const kengine::Size& size)
{
    // The width passed in is ignored: each page takes the full window width, so one page fills the
    // screen.
    const float width = kengine::Director::getInstance()->getWinSize().width;
    CBaseCCBSlot::setContentSize(kengine::Size(width, size.height));
}

void CCityFooterSlot::OnAddedToScrollList(CScrollList* list)
{
    // The buttons are built here and not in Init because they are given GetScrollList(), which
    // needs the slot to be in a list.
    CBaseCCBSlot::OnAddedToScrollList(list);
    switch (m_page)
    {
    case 0:
        InitSet1();
        break;
    case 1:
        InitSet2();
        break;
    default:
        InitSet3();
        break;
    }
}

// index must be below kSets, since m_sets is read with it directly.
void CCityFooterSlot::ShowSet(int index)
{
    for (int i = 0; i < kSets; ++i)
        if (i != index)
            HideSet(i);
    if (m_sets[index] != nullptr)
        m_sets[index]->setVisible(true);
    if (m_dragger == nullptr)
        return;
    // The first two pages get a bar to slide on; it is hidden on the last one, as no page follows
    // it.
    if (index < 2)
    {
        CCustomButton::TCustomButtonInitInfo slide(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnSlide));
        slide.scrollLayer = GetScrollList();
        m_dragger->Init(slide);
        m_dragger->setVisible(true);
    }
    else
        m_dragger->setVisible(false);
}

void CCityFooterSlot::HideSet(int index)
{
    kengine::Node* set = GetSet(index);
    if (set == nullptr)
        return;
    set->setVisible(false);
    // The children are switched off one by one as well, so making the set visible again is not
    // enough to bring them back.
    for (kengine::Node* child : set->getChildren())
        child->setVisible(false);
}

// Shop, stadium, events, missions and bonus boxes.
void CCityFooterSlot::InitSet1()
{
    ShowSet(0);
    m_shopAlbum.InitShop(GetScrollList());
    if (m_stadiumLbl != nullptr)
        m_stadiumLbl->setString(popupopener::Localized("##IDS_GEN_PLAY##"));
    if (m_stadiumBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnStadium));
        button.scrollLayer = GetScrollList();
        m_stadiumBtn->Init(button);
    }
    InitEvents();
    InitMissions();
    InitMisteryBox();
}

// Mail, album, ranking, association and fusion.
void CCityFooterSlot::InitSet2()
{
    ShowSet(1);
    m_shopAlbum.InitAlbum(GetScrollList());
    InitMail();
    InitRanking();
    InitAsoc();
    InitFussion();
}

void CCityFooterSlot::InitMail()
{
    if (m_mailLbl != nullptr)
    {
        m_mailLbl->setString(popupopener::Localized("##IDS_GEN_MAIL##"));
        m_mailLbl->setVisible(true);
    }
    // Has to come before UpdateMailNotifier below, which ignores a notifier that is not
    // initialised.
    InitComponent(m_mailNotifier, CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    if (m_mailBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnMail));
        button.scrollLayer = GetScrollList();
        m_mailBtn->Init(button);
        m_mailBtn->setVisible(true);
    }
    UpdateMailNotifier();
    // Only the mail button takes the glow away again.
    const CMailMgrData* mailbox = MailboxOf();
    // Set from the mailbox only when the page is built; later mail events change the number but do
    // not switch the glow on.
    if (m_mailGlow != nullptr)
        m_mailGlow->setVisible(mailbox != nullptr && mailbox->GetPendingMails() > 0);
}

void CCityFooterSlot::UpdateMailNotifier()
{
    // Events can arrive before the page has joined the list, while the notifier is not yet
    // initialised. Nothing is written then, and InitMail fills in the number later.
    if (m_page != 1 || m_mailNotifier == nullptr || !m_mailNotifier->IsInitialised())
        return;
    const CMailMgrData* mailbox = MailboxOf();
    // Pending mails and those announced since the last tap on the mail button are added up: 3
    // pending and 2 new show 5, and the tap drops the 2.
    m_mailNotifier->SetNotifier((mailbox != nullptr ? mailbox->GetPendingMails() : 0) + m_newMails);
}

void CCityFooterSlot::OnMail(kengine::Object*, unsigned int)
{
    CMailMainLayer::Open();
    m_newMails = 0;
    UpdateMailNotifier();
    if (m_mailGlow != nullptr)
        m_mailGlow->setVisible(false);
}

void CCityFooterSlot::OnNewMailNotification(CSocialNotificationMgr::TNotification*)
{
    ++m_newMails;
    UpdateMailNotifier();
}

void CCityFooterSlot::OnMailEvent(CMailData*)
{
    UpdateMailNotifier();
}

void CCityFooterSlot::OnMailboxReady(void*)
{
    // The page may have been built while there was no mailbox, with the badge counting no pending
    // mails; this corrects it.
    UpdateMailNotifier();
}

// Settings, bulletin and achievements.
void CCityFooterSlot::InitSet3()
{
    ShowSet(2);
    InitLogros();
    InitBulleting();
    if (m_configLbl != nullptr)
    {
        m_configLbl->setString(popupopener::Localized("##IDS_GEN_CONFIG##"));
        m_configLbl->setVisible(true);
    }
    if (m_configBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnSettings));
        button.scrollLayer = GetScrollList();
        m_configBtn->Init(button);
        m_configBtn->setVisible(true);
    }
}

void CCityFooterSlot::OnSettings(kengine::Object*, unsigned int)
{
    CSettingsPopup::ShowPopUp(CSettingsPopup::TPopupInitInfo());
}

void CCityFooterSlot::InitFussion()
{
    if (m_fusionLbl != nullptr)
    {
        m_fusionLbl->setString(popupopener::Localized("##IDS_GEN_FUSSION##"));
        m_fusionLbl->setVisible(true);
    }
    InitComponent(m_fusionNotifier, CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    if (m_fusionBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnFussion));
        button.scrollLayer = GetScrollList();
        m_fusionBtn->Init(button);
        m_fusionBtn->setVisible(true);
    }
    UpdateFussionNotifier();
}

void CCityFooterSlot::UpdateFussionNotifier()
{
    if (m_page != 1)
        return;
    const CGamePlayer* player = CGamePlayer::GetInstance();
    const int count = player != nullptr ? player->GetCardUpgradeNotifier() : 0;
    if (m_fusionNotifier != nullptr && m_fusionNotifier->IsInitialised())
        m_fusionNotifier->SetNotifier(count);
    // The glow follows the count both ways, so it goes out by itself when the count falls to 0,
    // while the mail glow waits for a tap.
    if (m_fusionGlow != nullptr)
        m_fusionGlow->setVisible(count > 0);
}

void CCityFooterSlot::OnCardEvent(const CCardData*)
{
    // Which card changed does not matter, as the player's count is asked for again as a whole.
    UpdateFussionNotifier();
}

void CCityFooterSlot::OnSlide(kengine::Object*, unsigned int)
{
    CScrollList* list = GetScrollList();
    if (list == nullptr)
        return;
    // A page's bar works both ways. Tapped while its own page is current, it goes on to the next;
    // tapped while the list stands on the next page, it goes back. Page 0's bar thus switches
    // between pages 0 and 1.
    if (list->GetCurrSlot() == this)
        list->GoToNextSlot();
    else
        list->GoToPreviousSlot();
}

void CCityFooterSlot::OnFussion(kengine::Object*, unsigned int)
{
    CGameScene* hub = OpeningScene();
    // A layer is taken only when there is a scene to push it onto, and it is initialised before
    // the push.
    auto* screen = hub != nullptr ? popupopener::TakeLayer<CCardsFussionLayer>() : nullptr;
    if (screen == nullptr)
        return;
    CCardsFussionLayer::TCFLInitInfo info;
    info.fromCity = true;
    screen->Init(info);
    hub->PushLayer(screen, false);
}

void CCityFooterSlot::OnStadium(kengine::Object*, unsigned int)
{
    // Play: the first stadium's building screen on its play tab.
    CBuildingLayer::OpenFirstStadium();
}

void CCityFooterSlot::InitAsoc()
{
    if (m_assocLbl != nullptr)
    {
        m_assocLbl->setString(popupopener::Localized("##IDS_GEN_ASOC##"));
        m_assocLbl->setVisible(true);
    }
    if (m_assocBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnAssoc));
        button.scrollLayer = GetScrollList();
        m_assocBtn->Init(button);
        m_assocBtn->setVisible(true);
    }
}

void CCityFooterSlot::InitRanking()
{
    if (m_rankingLbl != nullptr)
    {
        m_rankingLbl->setString(popupopener::Localized("##IDS_GEN_RANK##"));
        m_rankingLbl->setVisible(true);
    }
    if (m_rankingBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnRanking));
        button.scrollLayer = GetScrollList();
        m_rankingBtn->Init(button);
        m_rankingBtn->setVisible(true);
    }
}

void CCityFooterSlot::OnRanking(kengine::Object*, unsigned int)
{
    CRankingMainLayer::Open();
}

void CCityFooterSlot::OnAssoc(kengine::Object*, unsigned int)
{
    // The first office's building screen on its type tab, the member office page.
    std::vector<CBuilding*> offices;
    CCity* city = CCity::GetInstance();
    // A missing city and a city without an office end in the same warning, so front() below is not
    // reached with an empty vector.
    if (city == nullptr || !city->FindBuildingsByType(CMemberOffice::kOfficeBuildingType, &offices) || offices.empty())
    {
        CBasicPopup::TBPInitInfo info;
        info.text = popupopener::Localized("##IDS_WARN_NO_ASSOC##");
        CBasicPopup::AddPopUp(info);
        return;
    }
    CBuildingLayer::Open(offices.front(), -1, CBuildingLayer::eTabType);
}

CBaseCCBLayer::TMember CCityFooterSlot::ShopAlbum(const char* name)
{
    // Copied into a string that the lambda captures by value, because the table keeps the binder
    // after this call returns. The slot comes in as an argument, since one table serves all pages
    // and each has its own m_shopAlbum.
    const std::string member = name;
    return Bound<CCityFooterSlot>(member, [member](CCityFooterSlot* slot, kengine::Node* node)
                                  { return slot->m_shopAlbum.Bind(member.c_str(), node); });
}

const CBaseCCBLayer::TMemberTable* CCityFooterSlot::GetMemberTable() const
{
    // The names have to match the layout, not the members, and some mislead: asociacion_btn is the
    // ranking button, asocBtn the association one, ligue_btn the stadium and share_btn the
    // bulletin. All three sets are listed for each page, since a page picks its set only after
    // binding.
    static const TMemberTable kMembers = {
        Member("set1", &CCityFooterSlot::m_sets, 0),
        Member("set2", &CCityFooterSlot::m_sets, 1),
        Member("set3", &CCityFooterSlot::m_sets, 2),
        Member("draggerBar", &CCityFooterSlot::m_dragger),
        Member("ligue_btn", &CCityFooterSlot::m_stadiumBtn),
        Member("ligueLbl_v2", &CCityFooterSlot::m_stadiumLbl),
        Member("message_btn", &CCityFooterSlot::m_mailBtn),
        Member("mesagesLbl_v2", &CCityFooterSlot::m_mailLbl),
        Member("messageNotifier", &CCityFooterSlot::m_mailNotifier, eSub),
        Member("message_brillo", &CCityFooterSlot::m_mailGlow),
        Member("asocBtn", &CCityFooterSlot::m_assocBtn),
        Member("asocLbl", &CCityFooterSlot::m_assocLbl),
        Member("asociacion_btn", &CCityFooterSlot::m_rankingBtn),
        Member("asociacionLbl_v2", &CCityFooterSlot::m_rankingLbl),
        Member("fusion_btn", &CCityFooterSlot::m_fusionBtn),
        Member("fusionLbl", &CCityFooterSlot::m_fusionLbl),
        Member("fusionNotifier", &CCityFooterSlot::m_fusionNotifier, eSub),
        Member("fusion_brillo", &CCityFooterSlot::m_fusionGlow),
        // Timed events (FooterEvents.cpp).
        Member("eventosBtn", &CCityFooterSlot::m_eventsBtn),
        Member("eventosLbl", &CCityFooterSlot::m_eventsLbl),
        Member("nodeIconEventos", &CCityFooterSlot::m_newEventsIcon),
        Member("eventosNotifier", &CCityFooterSlot::m_eventsNotifier, eSub),
        Member("eventosBrillo", &CCityFooterSlot::m_eventsGlow),
        // Missions and achievements (FooterQuests.cpp).
        Member("mission_btn", &CCityFooterSlot::m_missionBtn),
        Member("misionLbl_v2", &CCityFooterSlot::m_missionLbl),
        Member("nodeIconMsiones", &CCityFooterSlot::m_newQuestsIcon),
        Member("questNotifier", &CCityFooterSlot::m_questNotifier, eSub),
        Member("mission_brillo", &CCityFooterSlot::m_missionGlow),
        Member("logros_btn", &CCityFooterSlot::m_logrosBtn),
        Member("logrosLabel_v2", &CCityFooterSlot::m_logrosLbl),
        Member("config_btn", &CCityFooterSlot::m_configBtn),
        Member("settingsLbl_v2", &CCityFooterSlot::m_configLbl),
        ShopAlbum("shop_btn"),
        ShopAlbum("shopLbl_v2"),
        ShopAlbum("lockerNotifier"),
        ShopAlbum("shop_brillo"),
        ShopAlbum("shopNotifierOfertas"),
        ShopAlbum("album_btn"),
        ShopAlbum("albumLabel_v2"),
        ShopAlbum("albumNotifier"),
        ShopAlbum("album_brillo"),
        // Bulletin and bonus boxes (FooterBulletin.cpp).
        Member("share_btn", &CCityFooterSlot::m_bulletinBtn),
        Member("shareLbl_v2", &CCityFooterSlot::m_bulletinLbl),
        Member("bulletinNotif", &CCityFooterSlot::m_bulletinNotifier, eSub),
        Member("share_brillo", &CCityFooterSlot::m_bulletinGlow),
        Member("bonus_btn", &CCityFooterSlot::m_bonusBtn),
        Member("bonusLbl_v2", &CCityFooterSlot::m_bonusLbl),
        Member("maletinesNotifier", &CCityFooterSlot::m_bonusNotifier, eSub),
        Member("maletines_brillo", &CCityFooterSlot::m_bonusGlow),
        Member("maletines_NotifierOfertas", &CCityFooterSlot::m_keyOfferNotifier),
    };
    return &kMembers;
}
