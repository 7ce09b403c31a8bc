/*
 * Shows the chats and the tabbed screen that hosts them. CChatMainLayer builds the CChatLayer
 * pages and keeps the room managers on intensive update while it is initialised. A CChatLayer
 * works in one mode at a time: the room modes copy the manager's messages into rows and then let
 * Tick add new ones, while the private modes wait for server answers to list or open a chat.
 * m_shown, set by _FillRoom and advanced by Tick, counts the room messages already dealt with.
 * m_pending holds the rows of sent lines until OnSentCB hears about them.
 */
#include "view/screens/social/ChatLayer.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/ScreenHeaders.h"

#include "data/AssocChatData.h"
#include "data/AssociationData.h"
#include "data/AssociationMgrData.h"
#include "data/ChatData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/SharedProfileData.h"
#include "logic/ChatMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/QuestMgr.h"
#include "server/VexaServer.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"

#include "kengine/ControlButton.h"
#include "kengine/EditBox.h"
#include "kengine/Touch.h"

#include <algorithm>

namespace
{
// For lists of message rows.
constexpr int kRowTouchMode = 1;
// For the list of private chats, whose rows react to a tap themselves by opening a chat or
// toggling their mark.
constexpr int kSelectTouchMode = 3;
// The quests' number of the chat screen.
constexpr int kChatScreen = 3;

// Null while the game data or the main data is missing, so each caller has to test it.
CMainData* OwnMainData()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainData() : nullptr;
}

bool IsBlocked(const CChatMsgData& message)
{
    // Without main data nobody counts as blocked and the message is shown.
    const CMainData* main = OwnMainData();
    return main != nullptr && main->IsUserBlocked(message.GetUserId(), message.GetNick());
}

// A message time as the player's clock shows it: with the server's hour offset.
std::string HourOf(int time)
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    // The offset is in hours and the time in seconds: with an offset of 2, a time of 3600 becomes
    // 10800. Without a server the time is shown unshifted.
    return Utils::TimeToHourString(time + (server != nullptr ? server->GetHourOffset() : 0) * 3600);
}

// A row made from another record shows nothing.
template <class Record> const Record& RowRecord(const CSceneLayer::TInitInfo& info)
{
    // Static because a reference to it is returned; a local record would be gone before the caller
    // reads it.
    static const Record kEmpty;
    const auto* record = dynamic_cast<const Record*>(&info);
    return record != nullptr ? *record : kEmpty;
}

// The rows of the list, in its order.
std::vector<CBaseCCBSlot*> Rows(const CVList* list)
{
    // A copy of the row pointers, so the caller's loop does not depend on the list's own storage.
    // The rows still belong to the list, and the result is only good until the list is next reset.
    // A missing list gives an empty vector.
    std::vector<CBaseCCBSlot*> rows;
    const CScrollList* scroll = list != nullptr ? list->GetScrollList() : nullptr;
    for (int i = 0; scroll != nullptr && i < scroll->GetNumElements(); ++i)
        rows.push_back(scroll->GetElement(i));
    return rows;
}

void BanPopup()
{
    CBasicPopup::TBPInitInfo info;
    info.title = "##IDS_CHATBAN_POPUP_TITLE##";
    info.text = "##IDS_CHATBAN_POPUP_TEXT##";
    CBasicPopup::AddPopUp(info);
}

const CAssociationData* PlayerAssoc()
{
    // Follows the chain from game data to world data to association data; a gap at any step means
    // no association.
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    const CAssociationMgrData* associations = world != nullptr ? world->GetAssociationMgrData() : nullptr;
    return associations != nullptr ? associations->GetPlayerAssoc() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- CChatSlot

CChatSlot::~CChatSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CChatSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelMensaje", &CChatSlot::m_message),
        Member("CCLabelNombre", &CChatSlot::m_nick),
        Member("CCLabelHora", &CChatSlot::m_hour),
        Member("nodeSlot", &CChatSlot::m_slotNode),
        Member("iconGlobal", &CChatSlot::m_iconGlobal),
        Member("iconPrivado", &CChatSlot::m_iconPrivate),
        Member("chatIconAsoc", &CChatSlot::m_iconAssoc),
    };
    return &kMembers;
}

// The row's height depends on its text: the label is measured, filled and measured again, and the
// difference is passed on to the row and its content node.
bool CChatSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const TCSInitInfo& record = RowRecord<TCSInitInfo>(info);
    m_userId = record.userId;
    SetText(m_nick, record.nick);
    if (m_nick != nullptr)
        m_nick->SetUserInfoID(record.userId, record.mainDataId);
    SetText(m_hour, record.hour);
    std::string text = record.message;
    // Works on a copy, as the record is const and the check may rewrite the text.
    CLocalizationMgr::CheckProfanity(text, nullptr);
    // Must be read before the new text is set, since the growth is measured against it. A label
    // going from 20 to 56 high makes the row 36 higher and moves its content node by 36 as well.
    const float before = m_message != nullptr ? m_message->getContentSize().height : 0.0f;
    SetText(m_message, text);
    if (m_message != nullptr)
    {
        m_message->setAutoHeigh();
        const float grown = m_message->getContentSize().height - before;
        // A text that needs no more room leaves the row at its present height.
        if (grown > 0.0f)
        {
            kengine::Size size = getContentSize();
            size.height += grown;
            setContentSize(size);
            if (m_slotNode != nullptr)
                m_slotNode->setPosition(m_slotNode->getPosition() + kengine::Point(0.0f, grown));
        }
    }
    // The kind selects one icon: 0 global, 1 association, 2 private. Any other value hides all
    // three.
    Show(m_iconGlobal, record.kind == 0);
    Show(m_iconAssoc, record.kind == 1);
    Show(m_iconPrivate, record.kind == 2);
    return true;
}

void CChatSlot::End()
{
    // No guard is needed before this: clearing an empty id again from the destructor changes
    // nothing.
    m_userId.clear();
    CBaseCCBSlot::End();
}

void CChatSlot::InitButtons()
{
    InitLinkButton(m_nick);
}

// ---------------------------------------------------------------- CChatPrivateSlot

CChatPrivateSlot::~CChatPrivateSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CChatPrivateSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nodeCheckbox", &CChatPrivateSlot::m_checkboxNode),
        Member("spriteCheckbox", &CChatPrivateSlot::m_checkbox),
        Member("iconShield", &CChatPrivateSlot::m_shield),
        Member("nickLbl", &CChatPrivateSlot::m_nick),
        Member("mensajeLbl", &CChatPrivateSlot::m_message),
        Member("fechaLbl", &CChatPrivateSlot::m_date),
    };
    return &kMembers;
}

bool CChatPrivateSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const TCSInitInfo& record = RowRecord<TCSInitInfo>(info);
    Show(m_checkboxNode, false);
    SetText(m_nick, record.profile != nullptr ? record.profile->GetNick() : std::string());
    SetText(m_message, record.message);
    SetText(m_date, record.date);
    m_layer = record.layer;
    m_index = record.index;
    m_profile = record.profile;
    // A row always starts outside selection and unmarked, whatever state it was in before it was
    // reused.
    m_normal = true;
    m_marked = false;
    Show(m_checkbox, false);
    if (m_shield != nullptr)
    {
        // Cleared first so that a reused row does not stack badges. A row without a profile keeps
        // an empty shield.
        m_shield->removeAllChildren();
        if (m_profile != nullptr)
            if (kengine::Node* badge = CProfileMgr::CreateNode(m_profile->GetProfileInfo().shieldItems))
                m_shield->addChild(badge);
    }
    return true;
}

void CChatPrivateSlot::End()
{
    if (m_shield != nullptr)
        m_shield->removeAllChildren();
    // Both are borrowed pointers. Dropping them here means that a late touch finds no layer and
    // does nothing.
    m_layer = nullptr;
    m_profile = nullptr;
    CBaseCCBSlot::End();
}

void CChatPrivateSlot::OnTouch()
{
    if (m_layer == nullptr)
        return;
    // Outside selection a tap opens the chat; during selection it only toggles the mark.
    if (m_normal)
    {
        m_layer->OnSlotTouched(m_index);
        return;
    }
    // The mark has to change before the layer is told, because OnSlotSelected reads the marks of
    // all rows again.
    Check(!m_marked);
    m_layer->OnSlotSelected();
}

void CChatPrivateSlot::MoveRight()
{
    // The shift is relative to the present position, so each MoveRight must be paired with one
    // MoveLeft; two in a row would move the row twice as far.
    setPosition(getPosition() + kengine::Point(kSelectionShift, 0.0f));
    Show(m_checkboxNode, true);
    m_normal = false;
}

void CChatPrivateSlot::MoveLeft()
{
    setPosition(getPosition() - kengine::Point(kSelectionShift, 0.0f));
    Show(m_checkboxNode, false);
    m_normal = true;
    // Leaving selection also removes the mark, so the next selection begins with nothing chosen.
    Check(false);
}

void CChatPrivateSlot::Check(bool marked)
{
    m_marked = marked;
    Show(m_checkbox, marked);
}

// ---------------------------------------------------------------- CChatLayer

CChatLayer::~CChatLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CChatLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("listChat", &CChatLayer::m_list),
        Member("ServidorTitulo", &CChatLayer::m_serverTitle),
        Member("Servidor", &CChatLayer::m_server),
        Member("horaTituloLbl", &CChatLayer::m_hourTitle),
        Member("horaLbl", &CChatLayer::m_hour),
        Member("nodeSend", &CChatLayer::m_sendNode),
        Member("input", &CChatLayer::m_input, eSub),
        Member("CCButtonEditar", &CChatLayer::m_sendBtn),
        Member("nodeEditar", &CChatLayer::m_editNode),
        Member("editarBtn", &CChatLayer::m_editBtn),
        Member("nodeEditando", &CChatLayer::m_editingNode),
        Member("eliminarBtn", &CChatLayer::m_eraseBtn),
        Member("vaciarBtn", &CChatLayer::m_emptyBtn),
        Member("fondoCheckbox", &CChatLayer::m_checkboxBg),
        Member("spriteCheckbox", &CChatLayer::m_checkbox),
        Member("todosLbl", &CChatLayer::m_allLbl),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CChatLayer::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    // The layout calls the send handler "onEdit". The name must match the layout's text exactly;
    // for other names null is returned.
    if (std::string(name) == "onEdit")
        return kengine::cccontrol_selector(&CChatLayer::OnSendMessage);
    return nullptr;
}

bool CChatLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TCLInfo*>(&info);
    InitButton(m_sendBtn, Localized("##IDS_BT_SEND##").c_str(), nullptr);
    _ResetList(kRowTouchMode);
    SetText(m_serverTitle, Localized("##IDS_INFO_SERVER##") + ":");
    const CMainData* main = OwnMainData();
    SetText(m_server, main != nullptr ? main->GetUniverse() : std::string());
    CCCBTextInput::STIInitInfo field;
    field.text = "";
    field.hint = Localized("##IDS_CHAT_MAX_CAR##", std::to_string(kMaxChars));
    field.maxLength = kMaxChars;
    field.charClass = 4;
    field.capitalizeWords = false;
    InitComponent(m_input, field);
    // The flag is set only when the clock really took the layer, so End removes it only if it was
    // added.
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
    {
        clock->AddTickableObj(this);
        m_ticking = true;
    }
    // A layer may be initialised again, so whatever an earlier use left in these fields is dropped
    // before the mode is chosen.
    m_chat = nullptr;
    m_pending.clear();
    m_sendTouched = false;
    m_keyboardRaise = 0.0f;
    if (m_spareTouch != nullptr)
        m_spareTouch->release();
    // Created with new and therefore owned by this layer; the matching release is in End, or just
    // above when Init runs again.
    m_spareTouch = new kengine::Touch();
    if (CQuestMgr* quests = CQuestMgr::GetInstance())
        quests->CheckVisitScreen(kChatScreen);
    setTouchEnabled(true);
    // Without a record of the right type the layer opens as the global chat.
    const int mode = record != nullptr ? record->mode : eGlobal;
    m_mode = mode;
    switch (mode)
    {
    case eGlobal:
    case eAssociation:
        SetMode(mode);
        break;
    case ePrivateList:
        // Sets up the edit buttons and starts the search; SetMode afterwards only switches the
        // visible nodes. The list fills later, when OnFindPrivateChatsCB is called.
        InitAsPrivate();
        SetMode(ePrivateList);
        break;
    case ePrivate:
        // The record cannot be null here, because a missing one has already led to eGlobal. The
        // chat is borrowed, not copied.
        m_chat = record->chat;
        SetMode(ePrivate);
        break;
    default:
        break;
    }
    return IsInitialised();
}

void CChatLayer::End()
{
    if (m_ticking)
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveTickableObj(this);
    m_ticking = false;
    // OnSlotTouched locks the scene's input until its answer comes. If the layer closes first,
    // that answer no longer reaches it, so the lock has to be lifted here or the scene would stay
    // frozen.
    if (m_inputLocked)
    {
        m_inputLocked = false;
        if (CGameScene* scene = popupopener::CurrentScene())
            scene->UnlockInput();
    }
    m_chat = nullptr;
    m_pending.clear();
    m_shown = 0;
    m_sendTouched = false;
    m_keyboardRaise = 0.0f;
    if (m_spareTouch != nullptr)
        m_spareTouch->release();
    m_spareTouch = nullptr;
    // The list, the input, the buttons, the links and the awaited answers go with the base End.
    CBaseCCBLayer::End();
}

// The vector belongs to the manager and is returned by address. The private modes have no room
// manager and give null, as does a manager that does not exist yet.
const std::vector<CChatMsgData>* CChatLayer::_RoomMessages() const
{
    if (m_mode == eGlobal)
    {
        const CChatMgr* mgr = CChatMgr::GetInstance();
        return mgr != nullptr ? &mgr->GetMessages() : nullptr;
    }
    if (m_mode == eAssociation)
    {
        const CAssocChatMgr* mgr = CAssocChatMgr::GetInstance();
        return mgr != nullptr ? &mgr->GetMessages() : nullptr;
    }
    return nullptr;
}

void CChatLayer::_ResetList(int touchMode)
{
    if (m_list == nullptr)
        return;
    // Ending and initialising again both empties the list and changes its touch mode. Pointers to
    // its rows must not be used after this.
    m_list->End();
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = touchMode;
    InitComponent(m_list, list);
}

void CChatLayer::SetMode(int mode)
{
    m_mode = mode;
    switch (mode)
    {
    case eGlobal:
    case eAssociation:
    {
        Show(m_sendNode, true);
        Show(m_editNode, false);
        Show(m_editingNode, false);
        if (mode == eAssociation)
        {
            // The association room reuses the two server labels: the title shows the association's
            // name and the value beside it is blanked.
            const CAssociationData* association = PlayerAssoc();
            SetText(m_serverTitle, association != nullptr ? association->GetOriginalName() : std::string());
            SetText(m_server, "");
        }
        _FillRoom(mode == eGlobal ? 0 : 1);
        break;
    }
    case ePrivateList:
        Show(m_editNode, true);
        Show(m_sendNode, false);
        Show(m_editingNode, false);
        break;
    case ePrivate:
        // A private chat is read only: nothing here sends.
        Show(m_editingNode, false);
        Show(m_editNode, true);
        Show(m_sendNode, false);
        _ResetList(kRowTouchMode);
        // Rows are built once from the chat handed over in Init; Tick skips the private modes, so
        // later messages do not appear by themselves.
        if (m_chat != nullptr && m_list != nullptr)
            for (const CChatMsgData* message : m_chat->GetMessages())
            {
                CChatSlot::TCSInitInfo row;
                row.hour = HourOf(message->GetTime());
                row.message = message->GetText();
                row.userId = message->GetUserId();
                row.mainDataId = message->GetMainDataId();
                row.kind = 2;
                m_list->AddElement(row, false);
            }
        break;
    case ePrivateEdit:
        Show(m_editingNode, true);
        Show(m_editNode, false);
        Show(m_sendNode, false);
        // The cast skips rows that are not private chats, and the loop does nothing on an empty
        // list.
        for (CBaseCCBSlot* slot : Rows(m_list))
            if (auto* row = dynamic_cast<CChatPrivateSlot*>(slot))
                row->MoveRight();
        break;
    default:
        break;
    }
}

void CChatLayer::_FillRoom(int kind)
{
    _ResetList(kRowTouchMode);
    // The list was just emptied, so these pointers would otherwise refer to rows that are gone.
    m_pending.clear();
    const std::vector<CChatMsgData>* messages = _RoomMessages();
    // The two managers are different types, so both branches are cast to their common base to give
    // the conditional one type.
    const CChatRoomMgr* mgr = m_mode == eGlobal ? static_cast<const CChatRoomMgr*>(CChatMgr::GetInstance())
                                                : static_cast<const CChatRoomMgr*>(CAssocChatMgr::GetInstance());
    // Counts from the room's beginning, dropped messages included. With 40 dropped and 60 kept it
    // ends at 100, so the next message is found at 100 - 40 = index 60.
    m_shown = mgr != nullptr ? mgr->GetDroppedCount() : 0;
    if (messages == nullptr)
        return;
    m_shown += static_cast<int>(messages->size());
    // CreateSlot leaves out blocked senders, yet their messages are in m_shown: it counts messages
    // dealt with, not rows.
    for (const CChatMsgData& message : *messages)
        CreateSlot(message, kind);
    VexaLogger("INFO", "CChatLayer: the %s chat shows %zu lines", kind == 0 ? "global" : "association",
               messages->size());
}

void CChatLayer::InitAsGlobal()
{
    // _FillRoom picks its manager by m_mode, so the mode is switched for the call and put back
    // afterwards.
    const int mode = m_mode;
    m_mode = eGlobal;
    _FillRoom(0);
    m_mode = mode;
}

void CChatLayer::InitAsAssociation()
{
    // Leaves the list as it is when there is no association chat; _FillRoom would empty it first.
    if (CAssocChatMgr::GetInstance() == nullptr)
        return;
    const int mode = m_mode;
    m_mode = eAssociation;
    _FillRoom(1);
    m_mode = mode;
}

void CChatLayer::CreateSlot(const CChatMsgData& message, int kind)
{
    // The single place where the block list is applied to room messages, both when the room is
    // filled and when Tick adds a line.
    if (IsBlocked(message) || m_list == nullptr)
        return;
    CChatSlot::TCSInitInfo row;
    row.nick = message.GetNick();
    row.hour = HourOf(message.GetTime());
    row.message = message.GetText();
    row.userId = message.GetUserId();
    row.mainDataId = message.GetMainDataId();
    row.kind = kind;
    m_list->AddElement(row, false);
    VexaLogger("DEBUG", "CChatLayer: line %s:%s", row.nick.c_str(), row.message.c_str());
}

// Adds at most one row per call, so ten new messages from others take ten ticks to appear.
void CChatLayer::Tick()
{
    if (m_mode != eGlobal && m_mode != eAssociation)
        return;
    const CChatRoomMgr* mgr = m_mode == eGlobal ? static_cast<const CChatRoomMgr*>(CChatMgr::GetInstance())
                                                : static_cast<const CChatRoomMgr*>(CAssocChatMgr::GetInstance());
    if (mgr == nullptr)
        return;
    const std::vector<CChatMsgData>& messages = mgr->GetMessages();
    // The next message sits at m_shown - dropped. If 50 were shown and 55 have been dropped,
    // m_shown rises to 55 and the index becomes 0 rather than -5.
    const int dropped = mgr->GetDroppedCount();
    // Lines the cap dropped before they were shown are gone.
    m_shown = std::max(m_shown, dropped);
    const std::string own = CDataServices::GetLoggedUserId();
    // The player's own lines are on screen since he sent them.
    while (m_shown - dropped < static_cast<int>(messages.size()) &&
           messages[static_cast<size_t>(m_shown - dropped)].GetUserId() == own)
        ++m_shown;
    // Everything the manager holds has been dealt with; without this test the index below would
    // run past the end.
    if (m_shown - dropped >= static_cast<int>(messages.size()))
        return;
    CreateSlot(messages[static_cast<size_t>(m_shown - dropped)], m_mode == eGlobal ? 0 : 1);
    // Advances for a blocked sender too. Otherwise Tick would come back to the same message
    // forever and later ones would never show.
    ++m_shown;
}

void CChatLayer::OnSendMessage(kengine::Object*, unsigned int)
{
    if (m_input == nullptr)
        return;
    std::string text = m_input->GetString();
    // When the check reports something, the field is updated as well, so the player sees the text
    // that will be sent.
    if (CLocalizationMgr::CheckProfanity(text, nullptr))
        m_input->SetString(text);
    // Tested after the profanity check, which may have changed the text.
    if (text.empty())
        return;
    const CMainData* main = OwnMainData();
    // Checked before a row is made, so a banned player sees the notice and his text stays in the
    // field.
    if (main != nullptr && main->IsChatBlocked())
    {
        BanPopup();
        return;
    }
    // Only the global and association chats send; the private chats are read only.
    if (m_mode != eGlobal && m_mode != eAssociation)
        return;
    CChatRoomMgr* mgr = m_mode == eGlobal ? static_cast<CChatRoomMgr*>(CChatMgr::GetInstance())
                                          : static_cast<CChatRoomMgr*>(CAssocChatMgr::GetInstance());
    if (mgr == nullptr || m_list == nullptr)
        return;
    const CChatMsgData own = CChatMsgData::OwnMessage(text, m_mode == eGlobal ? CChatMsgData::eGlobal
                                                                              : CChatMsgData::eAssociation);
    // The row is shown at once, before the server has answered; OnSentCB takes it away again if
    // sending fails. Tick skips the player's own messages for this reason, or each would appear
    // twice.
    CChatSlot::TCSInitInfo row;
    row.nick = own.GetNick();
    row.hour = HourOf(own.GetTime());
    row.message = own.GetText();
    row.userId = own.GetUserId();
    row.mainDataId = own.GetMainDataId();
    row.kind = m_mode == eGlobal ? 0 : 1;
    // Filled directly instead of through CreateSlot, because the new row has to be remembered.
    if (auto* slot = dynamic_cast<CChatSlot*>(m_list->AddElement(row, false)))
        m_pending.push_back(slot);
    m_input->SetString("");
    Await(mgr->SendChatMessage(own.GetText()), this, &CChatLayer::OnSentCB);
}

void CChatLayer::OnSentCB(CVexaLatentObject* latent)
{
    // The answer does not name its row, so the oldest pending one is taken. After sending A and
    // then B, the first answer settles A; this relies on answers arriving in the order of sending.
    CChatSlot* slot = m_pending.empty() ? nullptr : m_pending.front();
    // Removed on success as well as on failure, so the next answer meets the next row.
    if (!m_pending.empty())
        m_pending.erase(m_pending.begin());
    if (latent->IsSucceeded())
        return;
    // Nothing may look sent that was not.
    if (slot != nullptr && m_list != nullptr && m_list->GetScrollList() != nullptr)
        m_list->GetScrollList()->RemoveSlot(slot, false);
    VexaLogger("WARN", "CChatLayer: a line could not be sent (%d)", latent->GetErrorCode());
    // Refused by the server: the player gets the same notice as for a ban known beforehand, not
    // the general error.
    if (latent->GetErrorCode() == 403)
    {
        BanPopup();
        return;
    }
    CErrorPopup::TBPInitInfo error;
    error.text = "##IDS_GEN_ERROR##";
    error.showReportLink = false;
    CErrorPopup::CreateAndAddPopUp(error);
}

void CChatLayer::InitAsPrivate()
{
    if (m_editBtn != nullptr)
        InitComponent(m_editBtn, CCustomButton::TCustomButtonInitInfo(
                                     this, "##IDS_MAIL_EDIT##", kengine::cccontrol_selector(&CChatLayer::OnBeginEdition)));
    if (m_eraseBtn != nullptr)
    {
        InitComponent(m_eraseBtn,
                      CCustomButton::TCustomButtonInitInfo(this, "##IDS_MAIL_ERASE##",
                                                           kengine::cccontrol_selector(&CChatLayer::OnChatRoomsDelete)));
        // Nothing is marked at first. OnSlotSelected enables the button once at least one row is.
        m_eraseBtn->setEnabled(false);
    }
    SetLocalizedText(m_allLbl, "##IDS_MAIL_ALL##");
    RefreshPrivateRoomSlots();
}

void CChatLayer::RefreshPrivateRoomSlots()
{
    // The old rows disappear at once, and the list stays empty until the search has answered or if
    // it fails.
    _ResetList(kSelectTouchMode);
    CPrivateChatMgr* mgr = CPrivateChatMgr::GetInstance();
    if (mgr != nullptr)
        Await(mgr->SearchPrivateChats(), this, &CChatLayer::OnFindPrivateChatsCB);
}

void CChatLayer::OnFindPrivateChatsCB(CVexaLatentObject* latent)
{
    const CPrivateChatMgr* mgr = CPrivateChatMgr::GetInstance();
    if (!latent->IsSucceeded() || mgr == nullptr || m_list == nullptr)
        return;
    int index = 0;
    for (const CPrivateChatData* chat : mgr->GetChats())
    {
        // A chat without messages still gets a row, with empty text and the date of time 0.
        const CChatMsgData* first = chat->GetMessages().empty() ? nullptr : chat->GetMessages().front();
        CChatPrivateSlot::TCSInitInfo row;
        row.message = first != nullptr ? first->GetText() : std::string();
        row.date = Utils::TimeToDateString(first != nullptr ? first->GetTime() : 0);
        row.profile = chat->GetPeerProfile();
        row.layer = this;
        // Numbers run 0, 1, 2 in the order of adding. The row hands its number back to
        // OnSlotTouched, which uses it to fetch the row from the list.
        row.index = index++;
        m_list->AddElement(row, false);
    }
}

// How far the send field must rise to clear the keyboard. With the keyboard's top at 400 and the
// field's bottom at 100 the answer is 300; a field already at 450 gives 0.
float CChatLayer::_RaiseFor(const kengine::Rect& keyboard) const
{
    kengine::EditBox* box = m_input != nullptr ? m_input->GetEditBox() : nullptr;
    // Only the field that is receiving the typing counts; a keyboard opened for another one raises
    // nothing here.
    if (box == nullptr || kengine::IMEDispatcher::sharedDispatcher()->getAttachedDelegate() != box)
        return 0.0f;
    const float bottom = box->convertToWorldSpace(kengine::Point(0.0f, 0.0f)).y;
    return std::max(0.0f, keyboard.getMaxY() - bottom);
}

void CChatLayer::keyboardWillShow(kengine::IMEKeyboardNotificationInfo& info)
{
    m_keyboardRaise = _RaiseFor(info.end);
}

void CChatLayer::keyboardWillHide(kengine::IMEKeyboardNotificationInfo& info)
{
    // Uses the final frame as keyboardWillShow does: once the keyboard's top is no higher than the
    // field, the raise falls to 0.
    m_keyboardRaise = _RaiseFor(info.end);
}

kengine::Touch* CChatLayer::_SceneTouch(const kengine::Touch* touch)
{
    if (m_spareTouch == nullptr || touch == nullptr)
        return nullptr;
    // Maps a finger on the raised view back to layout coordinates: with a raise of 300, a touch at
    // y 350 is tested at y 50. The shift goes into the layer's own touch object so that the
    // engine's stays unchanged; the next call overwrites it.
    m_spareTouch->setTouchInfo(touch->getID(), touch->getLocation() - kengine::Point(0.0f, m_keyboardRaise));
    return m_spareTouch;
}

bool CChatLayer::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    // Evaluated into a variable first so that the base handler below runs in any case. The layer
    // claims the touch when either of the two wants it.
    const bool onSend =
        kengine::IMEDispatcher::sharedDispatcher()->isKeyboardShown() && ccTouchBeganWithKeyboard(touch, event);
    return CBaseCCBLayer::ccTouchBegan(touch, event) || onSend;
}

bool CChatLayer::ccTouchBeganWithKeyboard(kengine::Touch* touch, kengine::Event* event)
{
    // Cleared at the start of each touch, so an early return cannot leave the flag from an earlier
    // one.
    m_sendTouched = false;
    kengine::Touch* scene = _SceneTouch(touch);
    // With the send node hidden, as in the private modes, the button must not react.
    if (scene == nullptr || m_sendBtn == nullptr || m_sendNode == nullptr || !m_sendNode->isVisible())
        return false;
    m_sendTouched = m_sendBtn->ccTouchBegan(scene, event);
    return m_sendTouched;
}

void CChatLayer::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    kengine::Touch* scene = _SceneTouch(touch);
    if (!m_sendTouched)
        return;
    // Reset before the button is told, because ending the touch may run the send handler and the
    // flag should be settled by then.
    m_sendTouched = false;
    if (scene != nullptr && m_sendBtn != nullptr)
        m_sendBtn->ccTouchEnded(scene, event);
}

void CChatLayer::ccTouchCancelled(kengine::Touch* touch, kengine::Event* event)
{
    // Only a touch that the button accepted at its start is cancelled on it.
    if (!m_sendTouched)
        return;
    m_sendTouched = false;
    if (kengine::Touch* scene = _SceneTouch(touch))
        if (m_sendBtn != nullptr)
            m_sendBtn->ccTouchCancelled(scene, event);
}

void CChatLayer::OnBeginEdition(kengine::Object*, unsigned int)
{
    SetMode(ePrivateEdit);
}

void CChatLayer::OnChatRoomsDelete(kengine::Object*, unsigned int)
{
}

void CChatLayer::OnSlotSelected()
{
    // Worked out afresh from all rows, so unmarking one of two marked rows keeps the button
    // enabled and unmarking the last disables it.
    bool any = false;
    for (CBaseCCBSlot* slot : Rows(m_list))
        if (auto* row = dynamic_cast<CChatPrivateSlot*>(slot))
            any = any || row->IsMarked();
    if (m_eraseBtn != nullptr)
        m_eraseBtn->setEnabled(any);
}

void CChatLayer::OnSlotTouched(int index)
{
    const CChatPrivateSlot* row =
        m_list != nullptr ? dynamic_cast<const CChatPrivateSlot*>(m_list->GetElement(index)) : nullptr;
    CPrivateChatMgr* mgr = CPrivateChatMgr::GetInstance();
    // A tap is ignored while an earlier request still holds the lock, so two quick taps open one
    // chat. A row without a profile has no id to ask for.
    if (row == nullptr || row->GetProfile() == nullptr || mgr == nullptr || m_inputLocked)
        return;
    if (CGameScene* scene = popupopener::CurrentScene())
    {
        scene->LockInput();
        // Set only when a scene was really locked, so that each unlock matches one lock.
        m_inputLocked = true;
    }
    Await(mgr->GetPrivateChatDataFromServer(row->GetProfile()->GetId()), this, &CChatLayer::OnGetPrivateChatReadyCB);
}

void CChatLayer::OnGetPrivateChatReadyCB(CVexaLatentObject* latent)
{
    // Released before the answer is examined, since a failed one returns early below and must not
    // leave the input locked.
    if (m_inputLocked)
    {
        m_inputLocked = false;
        if (CGameScene* scene = popupopener::CurrentScene())
            scene->UnlockInput();
    }
    // The chat is read only from a result of exactly this type; another type, a failure or an
    // empty result leaves the list on screen.
    const auto* loaded = dynamic_cast<const TVexaLatentResult<CPrivateChatData*>*>(latent);
    if (!latent->IsSucceeded() || loaded == nullptr || loaded->GetResult() == nullptr)
        return;
    TCLInfo chat;
    chat.mode = ePrivate;
    chat.chat = loaded->GetResult();
    // The chat opens as a further layer of this class in read-only mode, while this one keeps its
    // list.
    OpenLayer<CChatLayer>(chat);
}

// ---------------------------------------------------------------- CChatMainLayer

CChatMainLayer::~CChatMainLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CChatMainLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("cabeceraTabs", &CChatMainLayer::m_header, eSub),
        Member("tabsContainer", &CChatMainLayer::m_tabs),
    };
    return &kMembers;
}

// Switches both rooms whichever tab is visible; a manager that does not exist is passed over.
void CChatMainLayer::_Intensive(bool on)
{
    if (CChatMgr* global = CChatMgr::GetInstance())
        global->IntensiveUpdate(on);
    if (CAssocChatMgr* association = CAssocChatMgr::GetInstance())
        association->IntensiveUpdate(on);
}

bool CChatMainLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TCLInfo*>(&info);
    m_association = record != nullptr && record->association;
    InitComponent(m_header, CHeaderCompTabs::THTInitInfo());
    // Marks that the intensive update is on and has to be turned off by End. It is set before the
    // early return below, so a layout without tabs is cleaned up too.
    m_initialised = true;
    _Intensive(true);
    if (m_tabs == nullptr)
        return IsInitialised();
    CTabsContainer::TTCInfo tabs;
    tabs.controller = m_header;
    InitComponent(m_tabs, tabs);
    // Without an association chat this tab is added with neither page nor title. It still takes
    // its place, so the order of the tabs stays the same.
    CTabsContainer::TTabInfo first;
    const CAssocChatMgr* association = CAssocChatMgr::GetInstance();
    if (association != nullptr && association->GetChat() != nullptr)
    {
        CChatLayer::TCLInfo chat;
        chat.mode = CChatLayer::eAssociation;
        first.page = CBaseCCBLayer::CreateAndInit<CChatLayer>(m_tabs, chat);
        first.title = "##IDS_CHAT_ASSOC##";
    }
    const int firstTab = m_tabs->AddTab(first);
    CTabsContainer::TTabInfo second;
    // Opened for the association, the screen builds no global page; the second tab is then added
    // empty.
    if (!m_association)
    {
        CChatLayer::TCLInfo chat;
        chat.mode = CChatLayer::eGlobal;
        second.page = CBaseCCBLayer::CreateAndInit<CChatLayer>(m_tabs, chat);
        second.title = "##IDS_CHAT_GLOBAL##";
    }
    const int secondTab = m_tabs->AddTab(second);
    // The container and the header are both set to the same tab so that page and highlighted title
    // agree.
    m_tabs->ClickTab(m_association ? firstTab : secondTab);
    if (m_header != nullptr)
        m_header->SelectTab(m_association ? firstTab : secondTab);
    return IsInitialised();
}

void CChatMainLayer::End()
{
    // The destructor calls End as well. Without this guard a second call would turn off the
    // intensive update again, even if another chat screen had switched it on in the meantime.
    if (!m_initialised)
        return;
    m_initialised = false;
    _Intensive(false);
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CChatMainLayer::GetDisplayConfig() const
{
    TDisplayConfig config;
    config.hideBelow = true;
    config.touchGroup = 3;
    // The entry animation and the slide of the layer below both depend on m_association, so they
    // change together.
    config.entryAnim = m_association ? static_cast<ELayerEntryAnim>(1) : eEntryAnimNone;
    config.slideBelow = m_association;
    config.dimBehind = false;
    return config;
}

CHeaderCompMain::THeaderDisplayInfo CChatMainLayer::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header =
        m_association ? CHeaderCompMain::THeaderDisplayInfo::Context("##IDS_ASSOCIATION_MEMBERS_INFO##",
                                                                     "##IDS_WTT_ASOCIACION##")
                      : CHeaderCompMain::THeaderDisplayInfo::Titled("##IDS_GEN_LAB_CHAT##");
    header.showFooter = false;
    return header;
}

CChatLayer* CChatMainLayer::GetChat(int tab) const
{
    // A tab number out of range gives null, and so does a tab without a page, because the cast of
    // a null page is null.
    if (m_tabs == nullptr || tab < 0 || tab >= static_cast<int>(m_tabs->GetPages().size()))
        return nullptr;
    return dynamic_cast<CChatLayer*>(m_tabs->GetPages()[static_cast<size_t>(tab)]);
}
