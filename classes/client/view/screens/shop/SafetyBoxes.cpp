/*
 * Sells and opens safety boxes: a row for the shop and locker lists, and a popup that either lists
 * what a box can hold or opens it and reveals the winnings. The row binds its buttons to buying or
 * to the popup, depending on whether it is a locker row. In open mode the popup runs the use
 * command during its own Init, locks input and waits for the result. The reveal is then a chain of
 * callbacks, in which each row's animation leads to the next step: title, fixed items, second
 * title, extras. Every branch of a live reveal ends in _Finish, which enables the button again.
 */
#include "view/screens/shop/SafetyBoxes.h"

#include "content/BoxDefs.h"
#include "content/GameContentMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdResources.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/SaveGameNotify.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/CityScene.h"

#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/LayoutReader.h"

#include <vector>

// ---------------------------------------------------------------- box row

const CBaseCCBLayer::TMemberTable* CSafetyBoxSlot::GetMemberTable() const
{
    // Starts from a copy of the parent row's table, read through a temporary slot, and adds the
    // two info members. The parent's own table is unchanged, and the lambda runs only once.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = *CShopPackSlot().GetMemberTable();
        members.push_back(Member("btn_info", &CSafetyBoxSlot::m_infoButton));
        members.push_back(Member("btn_info_imagen", &CSafetyBoxSlot::m_infoImage));
        return members;
    }();
    return &kMembers;
}

bool CSafetyBoxSlot::Init(const CSceneLayer::TInitInfo& info)
{
    // Cleared before anything can fail, so a reused row whose Init fails does not keep its
    // previous box.
    m_box = nullptr;
    if (!CShopPackSlot::Init(info))
        return false;
    if (m_infoButton != nullptr)
        m_infoButton->Init(
            CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CSafetyBoxSlot::OnInfo)));
    // A pooled row's controls come back as their last use left them when initialised again.
    CheckItemsVisibility();
    return IsInitialised();
}

void CSafetyBoxSlot::InitFromPack()
{
    // Runs first, so the bindings made below come after whatever the parent row set up.
    CShopPackSlot::InitFromPack();
    // A box is sold and opened through its own buttons, bound here.
    if (m_buyButton != nullptr && !IsLocker())
        m_buyButton->Init(
            CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CSafetyBoxSlot::OnBuy)));
    if (m_useButton != nullptr && IsLocker())
        m_useButton->Init(CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_OPEN##",
                                                               kengine::cccontrol_selector(&CSafetyBoxSlot::OnUse)));
    CheckItemsVisibility();
    // Null when the pack is not a safety box. OnBuy and the popup's Open both check for that and
    // do nothing.
    m_box = dynamic_cast<const CSafetyBoxDef*>(GetPack());
}

void CSafetyBoxSlot::CheckItemsVisibility()
{
    // The two groups are opposites: a locker row shows the open button and notifier, a shop row
    // the price, buy and info controls. Every control is set in both cases, so a row can change
    // from one kind to the other.
    const bool locker = IsLocker();
    Show(m_useButton, locker);
    Show(m_notifier, locker);
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (kengine::Node* node : {static_cast<kengine::Node*>(m_infoButton), static_cast<kengine::Node*>(m_buyButton),
                                m_premiumPrice, m_buyNode, m_infoImage})
        Show(node, !locker);
}

void CSafetyBoxSlot::OnInfo(kengine::Object*, unsigned int)
{
    CSafetyBoxInfoPopup::Open(m_box, true);
}

void CSafetyBoxSlot::OnUse(kengine::Object*, unsigned int)
{
    // False means open, not preview: the popup uses up the box as soon as it is initialised, with
    // no further question.
    CSafetyBoxInfoPopup::Open(m_box, false);
}

void CSafetyBoxSlot::OnBuy(kengine::Object*, unsigned int)
{
    if (m_box == nullptr)
        return;
    // No result object means there is nothing to wait for, and the row stays as it is.
    if (CVexaLatentObject* bought = shopslots::Buy(m_box->GetID(), _BuyPrice(), CGameCommand::eSaveNone))
        Await(bought, this, &CSafetyBoxSlot::OnBuyCB);
}

void CSafetyBoxSlot::OnBuyCB(CVexaLatentObject* latent)
{
    const CGamePlayerData* player = itemslots::PlayerData();
    if (latent == nullptr || !latent->IsSucceeded() || player == nullptr)
        return;
    // The count is read again from the player's data, not raised by one, so it also reflects other
    // changes made in the meantime.
    SetText(m_ownedLabel, itemslots::HaveText(std::to_string(itemslots::LockerPacks(*player, m_box))));
}

// ---------------------------------------------------------------- popup rows

const CBaseCCBLayer::TMemberTable* CSafetyBoxInfoPopupSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("descripcion", &CSafetyBoxInfoPopupSlot::m_description),
        Member("numero", &CSafetyBoxInfoPopupSlot::m_number),
        Member("nodeicon", &CSafetyBoxInfoPopupSlot::m_icon),
    };
    return &kMembers;
}

bool CSafetyBoxInfoPopupSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // Without a matching record the row falls back to id 0 and amount 0. An id the tables do not
    // define gives an empty name and no icon.
    m_itemId = record != nullptr ? record->itemId : 0;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const auto* item = content != nullptr ? content->FindDefinition<CItemDef>(m_itemId) : nullptr;
    SetLocalizedText(m_description, item != nullptr ? item->GetName() : std::string());
    SetText(m_number, Utils::FormatNumber(record != nullptr ? record->amount : 0, false));
    if (m_icon != nullptr)
    {
        // A reused row may still hold an icon, and a second one would be drawn over it.
        m_icon->removeAllChildren();
        if (kengine::Node* icon = item != nullptr ? item->GetRewIcon() : nullptr)
            m_icon->addChild(icon);
    }
    return IsInitialised();
}

void CSafetyBoxInfoPopupSlot::End()
{
    // The icon was added by Init and is not part of the layout, so it is taken out before the row
    // is released.
    if (m_icon != nullptr)
        m_icon->removeAllChildren();
    CBaseCCBSlot::End();
}

const CBaseCCBLayer::TMemberTable* CSafetyBoxInfoPopupTitleSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titulo", &CSafetyBoxInfoPopupTitleSlot::m_label),
    };
    return &kMembers;
}

bool CSafetyBoxInfoPopupTitleSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_title = record != nullptr ? record->title : std::string();
    SetText(m_label, m_title);
    return IsInitialised();
}

// ---------------------------------------------------------------- popup

CSafetyBoxInfoPopup* CSafetyBoxInfoPopup::Open(const CSafetyBoxDef* box, bool info)
{
    if (box == nullptr)
        return nullptr;
    SSBIPInitInfo record;
    record.box = box;
    record.info = info;
    return OpenLayer<CSafetyBoxInfoPopup>(record, eOnCurrentScene);
}

CSafetyBoxInfoPopup::~CSafetyBoxInfoPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CSafetyBoxInfoPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nombreObjeto_v2", &CSafetyBoxInfoPopup::m_name),
        Member("descripcion_v2", &CSafetyBoxInfoPopup::m_description),
        Member("iconContainer", &CSafetyBoxInfoPopup::m_icon),
        Member("btn", &CSafetyBoxInfoPopup::m_button, eSub),
        Member("list", &CSafetyBoxInfoPopup::m_list),
    };
    return &kMembers;
}

bool CSafetyBoxInfoPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SSBIPInitInfo*>(&info);
    m_box = record != nullptr ? record->box : nullptr;
    m_info = record == nullptr || record->info;
    // Set before the check for a missing box, so that End still cleans up when this Init returns
    // false. The reveal steps also read it to see whether the popup is alive.
    m_initialised = true;
    m_revealDone = false;
    m_next = 0;
    m_extras.clear();
    // Clearing the container invalidates any iterator to its elements, so the position is parked
    // at the end, which means no extra is being shown.
    m_extra = m_extras.end();
    m_lastExtra = nullptr;
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 1;
        InitComponent(m_list, list);
    }
    if (m_box == nullptr)
        return false;
    SetLocalizedText(m_name, m_box->GetName());
    SetLocalizedText(m_description, m_box->GetDescription());
    if (m_icon != nullptr)
        if (kengine::Node* icon = m_box->GetRewIcon())
            m_icon->addChild(icon);
    // Both branches also set up the button: info mode labels it for going back, open mode for
    // storing and keeps it disabled.
    if (m_info)
        AddItemsForInfo();
    else
        AddItemsForOpen();
    return IsInitialised();
}

void CSafetyBoxInfoPopup::End()
{
    if (!m_initialised)
        return;
    // Dropped first, so a reveal step that arrives late finds the popup ended and adds no more
    // rows.
    m_initialised = false;
    _ShowSaving(false);
    // The popup can go while the use command is still running. The lock it took must be given back
    // here, or the scene would stay without input.
    if (m_locked)
        if (CGameScene* scene = OpeningScene(eOnCurrentScene))
            scene->UnlockInput();
    m_locked = false;
    if (m_list != nullptr && m_list->GetScrollList() != nullptr)
        m_list->GetScrollList()->stopAllActions();
    if (m_icon != nullptr)
        m_icon->removeAllChildren();
    // OnListDisplacement tests this pointer, so clearing it makes a late scroll callback harmless.
    m_lastExtra = nullptr;
    CBaseCCBLayer::End();
}

void CSafetyBoxInfoPopup::AddItemsForInfo()
{
    InitComponent(m_button, CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                                this, "##IDS_BT_BACK##", kengine::cccontrol_selector(&CSafetyBoxInfoPopup::OnClose))));
    if (m_list == nullptr)
        return;
    CSafetyBoxInfoPopupTitleSlot::TSlotInitInfo title;
    title.title = Localized("##IDS_SB_TITLE_1##");
    m_list->AddElement(title, false);
    for (const CSafetyBoxDef::SPack& item : m_box->GetItems())
    {
        CSafetyBoxInfoPopupSlot::TSlotInitInfo row;
        row.itemId = item.itemId;
        row.amount = item.amount;
        m_list->AddElement(row, false);
    }
    if (m_box->GetExtraItems().empty())
        return;
    CSafetyBoxInfoPopupTitleSlot::TSlotInitInfo extras;
    // The heading takes the box's extra count, not the length of the list below it: with 5
    // possible extras and a count of 2, the text receives "2".
    extras.title = Localized("##IDS_SB_TITLE_2##", std::to_string(m_box->GetNumExtra()));
    m_list->AddElement(extras, false);
    for (const CSafetyBoxDef::SPack& item : m_box->GetExtraItems())
    {
        CSafetyBoxInfoPopupSlot::TSlotInitInfo row;
        row.itemId = item.itemId;
        row.amount = item.amount;
        m_list->AddElement(row, false);
    }
}

void CSafetyBoxInfoPopup::AddItemsForOpen()
{
    InitComponent(m_button, CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                                this, "##IDS_BT_STORE##", kengine::cccontrol_selector(&CSafetyBoxInfoPopup::OnClose))));
    // Stays disabled through the command and the whole reveal; _Finish enables it.
    if (m_button != nullptr)
        m_button->setEnabled(false);
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
    {
        // A null result takes the same path as a failed command, so the button is enabled and the
        // error popup appears.
        OnUseCB(nullptr);
        return;
    }
    // The box is used and saved at once, before any row appears. The reveal only displays a result
    // that is already settled.
    CGameCmdUsePack::TInitInfo use;
    use.saveMode = CGameCommand::eSaveNow;
    use.lockInput = true;
    use.packId = m_box->GetID();
    CVexaLatentObject* opened = commands->RunCommand<CGameCmdUsePack>(use);
    if (CGameScene* scene = OpeningScene(eOnCurrentScene))
    {
        scene->LockInput();
        // Recorded only when a scene was really locked, so one unlock answers one lock.
        m_locked = true;
    }
    _ShowSaving(true);
    // Waiting comes last: the lock and the saving notice are in place before OnUseCB can run and
    // undo them.
    Await(opened, this, &CSafetyBoxInfoPopup::OnUseCB);
}

void CSafetyBoxInfoPopup::_ShowSaving(bool shown)
{
    // Lets callers hide the notice without knowing whether it is up: OnUseCB and End may both ask,
    // and only the first call reaches Hide.
    if (shown == m_saving)
        return;
    m_saving = shown;
    if (CSaveGameNotify* notify = CCityScene::CurrentSaveNotify())
        shown ? notify->Show() : notify->Hide();
}

void CSafetyBoxInfoPopup::OnUseCB(CVexaLatentObject* latent)
{
    // The notice and the lock are undone before the result is examined, so success and failure
    // both release them.
    _ShowSaving(false);
    if (m_locked)
        if (CGameScene* scene = OpeningScene(eOnCurrentScene))
            scene->UnlockInput();
    m_locked = false;
    // A null latent or one of another type gives a null command here, and the test below then
    // never touches latent.
    auto* command = dynamic_cast<CGameCommand::TResult*>(latent);
    const auto* result = command != nullptr && latent->IsSucceeded()
                             ? dynamic_cast<const CGameCmdUsePack::TCmdResult*>(command->GetResult())
                             : nullptr;
    if (result == nullptr)
    {
        // Nothing was opened: nothing is shown as won.
        VexaLogger("ERROR", "CSafetyBoxInfoPopup: box %d could not be opened", m_box != nullptr ? m_box->GetID() : -1);
        // Enables the button first, so the player can still close this popup after the error
        // message.
        _Finish();
        CBasicPopup::TBPInitInfo error;
        error.text = Localized("##IDS_GEN_ERROR##");
        CBasicPopup::AddPopUp(error);
        return;
    }
    // Kept in the popup's own container, because the reveal walks it with an iterator long after
    // this callback has returned.
    m_extras = result->randomItems;
    AddItems();
}

void CSafetyBoxInfoPopup::_Play(CBaseCCBSlot* row, const char* timeline, kengine::SEL_CallFunc then)
{
    // A missing row or timeline must not stall the reveal, so the next step is called directly.
    // With no "OfertasAnim" in the layout, three items are added in one nested run of calls,
    // without pauses.
    kengine::LayoutAnimationManager* animations = row != nullptr ? row->GetCCBAnimationMgr() : nullptr;
    if (animations == nullptr || animations->findTimeline(timeline) == nullptr)
    {
        (this->*then)();
        return;
    }
    row->RunAnimation(timeline, this, then);
}

void CSafetyBoxInfoPopup::AddItems()
{
    // With no list to fill there is nothing to reveal, but the button still has to be enabled.
    if (m_list == nullptr)
        return _Finish();
    m_next = 0;
    CSafetyBoxInfoPopupTitleSlot::TSlotInitInfo title;
    title.title = Localized("##IDS_SB_TITLE_1_1##");
    CBaseCCBSlot* row = m_list->AddElement(title, false);
    // A box without fixed items goes straight to its extras.
    _Play(row, "RegalosSegurosAnim",
          m_box->GetItems().empty() ? kengine::callfunc_selector(&CSafetyBoxInfoPopup::AddExtraItems)
                                    : kengine::callfunc_selector(&CSafetyBoxInfoPopup::AddCurrItem));
}

void CSafetyBoxInfoPopup::AddCurrItem()
{
    // For an ended popup this hands over to AddExtraItems, which returns at once; for a live one
    // it means the fixed items are used up.
    if (!m_initialised || m_next >= m_box->GetItems().size())
        return AddExtraItems();
    const CSafetyBoxDef::SPack& item = m_box->GetItems()[m_next];
    CSafetyBoxInfoPopupSlot::TSlotInitInfo record;
    record.itemId = item.itemId;
    record.amount = item.amount;
    _Play(m_list->AddElement(record, false), "OfertasAnim", kengine::callfunc_selector(&CSafetyBoxInfoPopup::OnSlotAdded));
}

void CSafetyBoxInfoPopup::OnSlotAdded()
{
    // Advances only after the row has played. With two fixed items the index goes 0, 1, 2, and at
    // 2 the chain moves on to the extras.
    ++m_next;
    if (m_next < m_box->GetItems().size())
        AddCurrItem();
    else
        AddExtraItems();
}

void CSafetyBoxInfoPopup::AddExtraItems()
{
    if (!m_initialised)
        return;
    // A box that gave no extras ends the reveal without showing the second title.
    if (m_extras.empty())
        return _Finish();
    CSafetyBoxInfoPopupTitleSlot::TSlotInitInfo title;
    title.title = Localized("##IDS_SB_TITLE_1_2##");
    // Set before _Play, which may call AddCurrExtraItem immediately when the title has no
    // timeline.
    m_extra = m_extras.begin();
    _Play(m_list->AddElement(title, false), "RegalosSorteoAnim",
          kengine::callfunc_selector(&CSafetyBoxInfoPopup::AddCurrExtraItem));
}

void CSafetyBoxInfoPopup::AddCurrExtraItem()
{
    if (!m_initialised || m_extra == m_extras.end())
        return _Finish();
    CSafetyBoxInfoPopupSlot::TSlotInitInfo record;
    record.itemId = m_extra->first;
    record.amount = m_extra->second;
    // Remembered because the scrolling branch plays this row later, from a callback that takes no
    // arguments.
    m_lastExtra = m_list->AddElement(record, false);
    CScrollList* scroll = m_list->GetScrollList();
    kengine::Node* container = scroll != nullptr ? scroll->getContainer() : nullptr;
    // For a new row 80 high, the container is put at y -80 and slides to 0 in 0.2 seconds. A
    // container already at 0 or above skips this, and the row plays directly.
    if (container != nullptr && m_lastExtra != nullptr && container->getPosition().y < 0)
    {
        // Scrolled: the new row comes into view first, then plays.
        container->setPosition(kengine::Point(container->getPosition().x, -m_lastExtra->getContentSize().height));
        // Actions already running on the row are stopped, so it starts its animation only once the
        // slide is over.
        m_lastExtra->stopAllActions();
        // Rows have no opacity of their own: hidden stands for transparent.
        m_lastExtra->setVisible(false);
        // The sequence runs the move and then OnListDisplacement, which shows the row and plays
        // it. That is why this branch returns without calling _Play.
        container->runAction(kengine::Sequence::createWithTwoActions(
            kengine::MoveTo::create(0.2f, kengine::Point(0, 0)),
            kengine::CallFunc::create(this, kengine::callfunc_selector(&CSafetyBoxInfoPopup::OnListDisplacement))));
        return;
    }
    _Play(m_lastExtra, "OfertasAnim", kengine::callfunc_selector(&CSafetyBoxInfoPopup::OnExtraSlotAdded));
}

void CSafetyBoxInfoPopup::OnListDisplacement()
{
    if (m_lastExtra == nullptr)
        return;
    m_lastExtra->setVisible(true);
    _Play(m_lastExtra, "OfertasAnim", kengine::callfunc_selector(&CSafetyBoxInfoPopup::OnExtraSlotAdded));
}

void CSafetyBoxInfoPopup::OnExtraSlotAdded()
{
    // The check keeps the iterator from stepping past the end. With two extras, the first call
    // moves to the second and shows it, and the next call reaches the end and finishes.
    if (m_extra != m_extras.end())
        ++m_extra;
    if (m_extra == m_extras.end())
        _Finish();
    else
        AddCurrExtraItem();
}

void CSafetyBoxInfoPopup::_Finish()
{
    // Reached after a full reveal, after a failure and when there is nothing to show, so the
    // button does not stay disabled in any of these cases.
    m_revealDone = true;
    if (m_button != nullptr)
        m_button->setEnabled(true);
}

void CSafetyBoxInfoPopup::OnClose(kengine::Object*, unsigned int)
{
    // Serves the button in both modes. Nothing is granted here, since in open mode the use command
    // has already done its work.
    if (CGameScene* scene = OpeningScene(eOnCurrentScene))
        scene->PopLayer(this);
}
