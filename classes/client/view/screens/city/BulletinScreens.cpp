/*
 * Carries notes from the bulletin manager to a sliding ticker strip and to a popup list. Both
 * views listen to the same publish event. In the ticker a note is either shown at once or queued,
 * and update drains the queue with two countdowns, one for the current note and one for the strip
 * itself. The popup copies the stored notes into rows when it opens, appends those that arrive
 * later, and has the manager mark them read once it has closed.
 */
#include "view/screens/city/BulletinScreens.h"

#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/CityScene.h"

#include "logic/QuestMgr.h"
#include "system/core/VexaLogger.h"

#include "kengine/ControlButton.h"
#include "kengine/EaseActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Label.h"
#include "kengine/Sprite.h"

namespace
{
const kengine::Color3B kOffersColour(255, 117, 3);

// Can be null, for instance before a city has its bulletin, so callers test the result each time.
CBulletinMgr* Bulletin()
{
    return CBulletinMgr::GetInstance();
}

// Empties the holder first, so repeated calls never stack icons; a null frame name just leaves it
// empty.
void ReplaceIcon(kengine::Node* holder, const char* frame)
{
    if (holder == nullptr)
        return;
    holder->removeAllChildren();
    if (kengine::Sprite* icon = frame != nullptr ? kengine::Sprite::createWithSpriteFrameName(frame) : nullptr)
        holder->addChild(icon);
}
} // namespace

// ---------------------------------------------------------------- ticker

CBulletinTicker::~CBulletinTicker()
{
    // End also runs from here, so it has to cope with a ticker that was already ended or never
    // initialised; m_updating and the null checks see to that.
    End();
}

bool CBulletinTicker::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_hideTimer = m_noteTimer = 0.0f;
    // Hidden above its layout place; shown one strip's height lower.
    m_hiddenY = getPosition().y + getContentSize().height;
    setPosition(kengine::Point(getPosition().x, m_hiddenY));
    m_initialColour = m_labels[eSlotA] != nullptr ? m_labels[eSlotA]->getColor() : kengine::Color3B(255, 255, 255);
    const float slotX = m_slots[eSlotA] != nullptr ? m_slots[eSlotA]->getPosition().x : 0.0f;
    // The extra 100 leaves a gap between the outgoing and the incoming text. With a slot at x 20
    // and width 300 the distance is 400: a text starts at 420, one scroll brings it to 20, and a
    // second takes it out to -380.
    m_scrollDistance = (m_slots[eSlotA] != nullptr ? m_slots[eSlotA]->getContentSize().width : 0.0f) + 100.0f;
    m_startX = slotX + m_scrollDistance;
    for (kengine::Node* slot : m_slots)
        if (slot != nullptr)
            slot->setPosition(kengine::Point(m_startX, slot->getPosition().y));
    m_current = eSlotNone;
    m_pending = false;
    m_shownCount = 0;
    m_queue.clear();
    // Comes after the positions and the queue are set, because linking replays unread notes and
    // may show the first one immediately.
    _LinkBulletin();
    scheduleUpdate();
    m_updating = true;
    return IsInitialised();
}

// Runs every frame from update, so it returns at once when the link exists. On a new link the
// unread notes are replayed, since they were published before anyone here was listening.
void CBulletinTicker::_LinkBulletin()
{
    CBulletinMgr* bulletin = Bulletin();
    if (bulletin == nullptr || IsListening(kNoteLink))
        return;
    Relisten(bulletin->m_events.eOnNotePublished, this, &CBulletinTicker::OnNotePublished, kNoteLink);
    const std::vector<CBulletinMgr::TNoteInfo*> unread = bulletin->GetUnreadNotes();
    for (CBulletinMgr::TNoteInfo* note : unread)
        OnNotePublished(note);
}

void CBulletinTicker::End()
{
    if (m_updating)
        unscheduleUpdate();
    m_updating = false;
    for (kengine::Node* holder : m_iconHolders)
        if (holder != nullptr)
            holder->removeAllChildren();
    m_current = eSlotNone;
    m_queue.clear();
    CBaseCCBLayer::End();
}

const CBaseCCBLayer::TMemberTable* CBulletinTicker::GetMemberTable() const
{
    // Built once, on the first call, and kept for the program's life, so returning its address is
    // valid. Indexes 0 and 1 must match eSlotA and eSlotB.
    static const TMemberTable kMembers = {
        Member("slotA", &CBulletinTicker::m_slots, 0),
        Member("slotB", &CBulletinTicker::m_slots, 1),
        Member("slotA_label", &CBulletinTicker::m_labels, 0),
        Member("slotB_label", &CBulletinTicker::m_labels, 1),
        Member("nodeIconA", &CBulletinTicker::m_iconHolders, 0),
        Member("nodeIconB", &CBulletinTicker::m_iconHolders, 1),
        Member("nodeIconOfertasA", &CBulletinTicker::m_offerIcons, 0),
        Member("nodeIconOfertasB", &CBulletinTicker::m_offerIcons, 1),
        Member("nodeIconEventosA", &CBulletinTicker::m_eventIcons, 0),
        Member("nodeIconEventosB", &CBulletinTicker::m_eventIcons, 1),
        Member("btn_ticker", &CBulletinTicker::m_button),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CBulletinTicker::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (std::string(name) == "onInfo")
        return kengine::cccontrol_selector(&CBulletinTicker::OnOpenBulletin);
    return nullptr;
}

// Notes with relevance below 1 stay out of the ticker. m_pending is set even when the note was
// shown at once, so that update calls _ProcessPushQueue after it and the unread summary gets its
// chance.
void CBulletinTicker::OnNotePublished(CBulletinMgr::TNoteInfo* note)
{
    if (note == nullptr || note->relevance < 1)
        return;
    TTickerNote ticker;
    ticker.text = note->shortText;
    ticker.relevance = note->relevance;
    ticker.kind = note->type;
    _PushTickerNote(ticker);
    m_pending = true;
}

// Kinds not named here take the arrow, including the summary's -1.
const char* CBulletinTicker::_GetIconFromType(int kind)
{
    return kind == CBulletinMgr::eNoteHint || kind == CBulletinMgr::eNoteAssociation ? kInfoIcon : kArrowIcon;
}

void CBulletinTicker::_Scroll(kengine::Node* slot)
{
    if (slot != nullptr)
        slot->runAction(kengine::MoveBy::create(kScrollSeconds, kengine::Point(-m_scrollDistance, 0.0f)));
}

// Shows the note now, or queues it while another note holds the strip or the city is out of view.
void CBulletinTicker::_PushTickerNote(const TTickerNote& note)
{
    if (m_noteTimer > 0.0f || !CCityScene::IsCityLayerVisible())
    {
        // Published notes go to the front, so the newest waiting one is shown next; relevance 0,
        // used by the summary, goes to the back.
        if (note.relevance != 0)
            m_queue.push_front(note);
        else
            m_queue.push_back(note);
        return;
    }
    // Must precede the slot choice: if the strip was up, this resets m_current to eSlotNone, so no
    // old text is scrolled out and the note starts in slot A.
    _ShowTicker(kHideSeconds);
    // The shown text moves on out to the left while the other slot brings the new one.
    if (m_current != eSlotNone)
        _Scroll(m_slots[m_current]);
    m_current = m_current == eSlotA ? eSlotB : eSlotA;
    const int slot = m_current;
    if (m_labels[slot] != nullptr)
        m_labels[slot]->setString(note.text);
    const bool offers = note.kind == CBulletinMgr::eNoteActiveOffers;
    const bool events = note.kind == CBulletinMgr::eNoteNewEvents;
    Show(m_offerIcons[slot], offers);
    Show(m_eventIcons[slot], events);
    Show(m_iconHolders[slot], !offers && !events);
    if (!offers && !events)
        ReplaceIcon(m_iconHolders[slot], _GetIconFromType(note.kind));
    // The colour is set both ways because the slot may still have the offers colour from an
    // earlier note.
    if (m_labels[slot] != nullptr)
        m_labels[slot]->setColor(offers ? kOffersColour : m_initialColour);
    if (kengine::Node* node = m_slots[slot])
    {
        // Dropping any unfinished scroll matters because the moves are relative: a leftover one
        // would add to the new one and carry the text past its place.
        node->stopAllActions();
        node->setPosition(kengine::Point(m_startX, node->getPosition().y));
        _Scroll(node);
    }
    VexaLogger("INFO", "CBulletinTicker: %s", note.text.c_str());
    m_noteTimer = kNoteSeconds;
    // Each note restarts the full 10 s, so the strip cannot leave while notes keep coming every 5
    // s.
    m_hideTimer = kHideSeconds;
    ++m_shownCount;
}

void CBulletinTicker::_Slide(float y)
{
    // A slide may interrupt another. The target is an absolute height, so the strip still ends in
    // the right place from wherever it was stopped.
    stopAllActions();
    runAction(kengine::EaseSineInOut::create(kengine::MoveTo::create(kSlideSeconds, kengine::Point(getPosition().x, y))));
}

void CBulletinTicker::_ShowTicker(float seconds)
{
    // A hide timer at or below zero means the strip is up or on its way up. Only then are the
    // slots reset and the slide started; otherwise just the countdown is renewed.
    if (m_hideTimer <= 0.0f)
    {
        for (kengine::Node* slot : m_slots)
            if (slot != nullptr)
            {
                slot->stopAllActions();
                slot->setPosition(kengine::Point(m_startX, slot->getPosition().y));
            }
        m_current = eSlotNone;
        _Slide(m_hiddenY - getContentSize().height);
    }
    m_hideTimer = seconds;
}

void CBulletinTicker::_HideTicker()
{
    // Zeroing the hide timer is what tells _ShowTicker to slide the strip down again next time.
    m_hideTimer = m_noteTimer = 0.0f;
    _Slide(m_hiddenY);
}

void CBulletinTicker::update(float dt)
{
    // The header may come before the city's bulletin (and outlive one city).
    _LinkBulletin();
    // Both countdowns stand still while the city is out of view, so queued notes wait for its
    // return.
    if (!CCityScene::IsCityLayerVisible())
        return;
    if (m_hideTimer > 0.0f)
    {
        m_hideTimer -= dt;
        if (m_hideTimer <= 0.0f)
            _HideTicker();
    }
    // m_pending lets this run with the timer already at zero, which is the case for notes queued
    // while the city was hidden.
    if (m_noteTimer > 0.0f || m_pending)
    {
        m_noteTimer -= dt;
        if (m_noteTimer <= 0.0f && m_pending)
            _ProcessPushQueue();
    }
}

void CBulletinTicker::_ProcessPushQueue()
{
    // Say seven notes arrive at once on an idle ticker: note 1 shows, the rest queue newest first,
    // and 7, 6, 5 and 4 follow. The count is then 5, so 3 and 2 are dropped and the summary gives
    // the manager's unread total.
    if (m_queue.empty() || m_shownCount >= kNotesInARow)
    {
        const CBulletinMgr* bulletin = Bulletin();
        const int unread = bulletin != nullptr ? static_cast<int>(bulletin->GetUnreadNotes().size()) : 0;
        m_queue.clear();
        m_shownCount = 0;
        if (unread >= 2)
        {
            TTickerNote summary;
            summary.text = Localized("##IDS_NOTIF_NEW##", {std::to_string(unread)});
            summary.relevance = 0;
            summary.kind = -1;
            _PushTickerNote(summary);
            // Cleared so the summary is not repeated every 5 s; the next published note sets it
            // again.
            m_pending = false;
        }
        else
            m_pending = false;
        return;
    }
    const TTickerNote next = m_queue.front();
    m_queue.pop_front();
    _PushTickerNote(next);
}

void CBulletinTicker::OnOpenBulletin(kengine::Object*, unsigned int)
{
    CBulletinPopup::OpenBulletin(CBulletinPopup::TBPInitInfo());
    _HideTicker();
    // The waiting notes need no turn on the strip, as the popup lists them.
    m_queue.clear();
}

// ---------------------------------------------------------------- row

CBulletinSlot::~CBulletinSlot()
{
    End();
}

bool CBulletinSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // A record of another type gives null, and the row then falls back to an unread arrow icon
    // with empty text.
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    const bool read = record != nullptr && record->read;
    const int kind = record != nullptr ? record->kind : -1;
    m_iconFrame = std::string(kind == CBulletinMgr::eNoteHint ? "GrpEsp_infonotification" : "GrpEsp_arrownotification") +
                  (read ? "_normal@2x.png" : "_glow@2x.png");
    ReplaceIcon(m_icon, m_iconFrame.c_str());
    SetText(m_desc, record != nullptr ? record->text : std::string());
    return IsInitialised();
}

void CBulletinSlot::End()
{
    if (m_icon != nullptr)
        m_icon->removeAllChildren();
    CBaseCCBSlot::End();
}

const CBaseCCBLayer::TMemberTable* CBulletinSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("lbl_desc", &CBulletinSlot::m_desc),
        Member("nodeIcon", &CBulletinSlot::m_icon),
    };
    return &kMembers;
}

// ---------------------------------------------------------------- popup

CBulletinPopup* CBulletinPopup::OpenBulletin(const TBPInitInfo& info)
{
    return OpenLayer<CBulletinPopup>(info);
}

CBulletinPopup::~CBulletinPopup()
{
    End();
}

bool CBulletinPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = 3;
    // The list has to be set up before the loop below adds rows to it.
    InitComponent(m_list, list);
    CBulletinMgr* bulletin = Bulletin();
    if (bulletin != nullptr && m_list != nullptr)
        for (const CBulletinMgr::TNoteInfo* note : bulletin->GetNotes())
            _PushBulletinNote(*note, false);
    SetText(m_title, Localized("##IDS_GEN_BOLETIN##"));
    if (m_clean != nullptr)
        InitButton(m_clean, Localized("##IDS_MAIL_CLEAN##").c_str(), nullptr);
    // Listening starts after the stored notes are in, so none is added twice.
    if (bulletin != nullptr)
        Listen(bulletin->m_events.eOnNotePublished, this, &CBulletinPopup::OnNotePublished);
    if (CQuestMgr* quests = CQuestMgr::GetInstance())
        quests->CheckVisitScreen(kVisitScreen);
    VexaLogger("INFO", "CBulletinPopup: %d notes", bulletin != nullptr ? static_cast<int>(bulletin->GetNotes().size()) : 0);
    return IsInitialised();
}

void CBulletinPopup::End()
{
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CBulletinPopup::GetDisplayConfig() const
{
    // Starts from the popup preset, so settings not changed here keep its values.
    TDisplayConfig config = TDisplayConfig::Popup();
    config.hideBelow = false;
    config.touchGroup = 1;
    config.entryAnim = eEntryAnimNone;
    config.slideBelow = false;
    config.dimBehind = false;
    return config;
}

// Marking waits until the popup has gone, so notes that were unread on opening keep their glowing
// icon while it is shown.
void CBulletinPopup::OnPopFinished()
{
    if (CBulletinMgr* bulletin = Bulletin())
        bulletin->MarkNotesAsRead();
}

const CBaseCCBLayer::TMemberTable* CBulletinPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("lbl_title", &CBulletinPopup::m_title),
        Member("list", &CBulletinPopup::m_list),
        Member("btn_clean", &CBulletinPopup::m_clean),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CBulletinPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    const std::string selector = name;
    if (selector == "onClose")
        return kengine::cccontrol_selector(&CBulletinPopup::OnClose);
    if (selector == "onClean")
        return kengine::cccontrol_selector(&CBulletinPopup::OnClean);
    return nullptr;
}

// Unlike the ticker, the popup has no relevance limit, so low-relevance notes appear here too.
void CBulletinPopup::OnNotePublished(CBulletinMgr::TNoteInfo* note)
{
    if (note != nullptr)
        _PushBulletinNote(*note, true);
}

void CBulletinPopup::_PushBulletinNote(const CBulletinMgr::TNoteInfo& note, bool animated)
{
    if (m_list == nullptr)
        return;
    // The row takes the read state as it is now; marking the note read later does not change a row
    // already made.
    CBulletinSlot::TSlotInitInfo row;
    row.text = note.text;
    row.read = note.read;
    row.kind = note.type;
    m_list->AddElement(row, animated);
}

void CBulletinPopup::OnClose(kengine::Object*, unsigned int)
{
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(this);
}

void CBulletinPopup::OnClean(kengine::Object*, unsigned int)
{
    // Empties the manager as well as the visible list, otherwise the notes would return on the
    // next opening. Leaving the scene comes last, after all work on the popup's own members.
    if (CBulletinMgr* bulletin = Bulletin())
        bulletin->ClearNotes();
    if (m_list != nullptr)
        m_list->Clear();
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(this);
}
