/*
 * Lets the player merge cards on a screen with two tabs, both built from the same panel class: in
 * fusion mode three picks fill three slots, in upgrade mode one pick fills them all. A pick comes
 * back from a selection list, reserves the card and refreshes the price. The merge button first
 * tests a trial command, then runs the real one, whose callback plays the result animation. The
 * steps share the slot array, the mode flag and the pending results. Init has to succeed before
 * onEnter builds the card views, and End gives back the input lock, the reservations and the
 * views.
 */
#include "view/screens/cards/CardsFussion.h"

#include "view/gui/CustomButton.h"
#include "view/gui/CustomNodes.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/SaveGameNotify.h"
#include "view/gui/Tabs.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/ScreenHeaders.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/CardData.h"
#include "logic/Card.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/commands/GameCmdCardsFussion.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include <cstdio>
#include <memory>
#include <string>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
const char* const kParticleNames[] = {"PartFondo",   "Part_Ini",  "Part_Icons1", "Part_Icons2",
                                      "Part_Icons3", "Part_Peque", "Part_Grandes "};
// The entries follow the indices of m_holders and m_views: the input slots come first and the
// result card sits last, at kResultView. Loops over views therefore run to kResultView inclusive,
// while loops over picked cards stop at kSlots.
const char* const kCardHolders[CCardsFussion::kResultView + 1] = {"nodeCard01", "nodeCard02", "nodeCard03",
                                                                  "nodeCardNew"};
const char* const kSlotFrames[CCardsFussion::kSlots] = {"nodeCardSlot01", "nodeCardSlot02", "nodeCardSlot03"};

// Null while there is no player; callers then fall back to a zero amount or leave the owner
// profile unset.
CGamePlayerData* PlayerData()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetPlayerData() : nullptr;
}

// Yields null unless the current scene is the city scene, so callers record in m_saveShown whether
// the indicator was really shown.
CSaveGameNotify* SaveIndicator()
{
    auto* hub = dynamic_cast<CCityScene*>(CCityScene::GetCurrScene());
    return hub != nullptr ? hub->m_pSaveNotify : nullptr;
}

void PlaySound(const char* name)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(name, false);
}
} // namespace

// ---------------------------------------------------------------- panel

CCardsFussion::~CCardsFussion()
{
    // End does nothing on a second call, so a panel that was already ended explicitly is not torn
    // down twice here.
    End();
}

// Chooses the mode once for the panel's life; the texts, the merge handler, the pick filter and
// the price formula all depend on it. Slots and views are not touched here but on each onEnter.
bool CCardsFussion::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SCFInitInfo*>(&info);
    // An info record of another type, such as the plain base one, gives fusion mode.
    m_fusionMode = record == nullptr || record->fusionMode;
    if (m_txt != nullptr)
        m_txt->setString(popupopener::Localized(m_fusionMode ? "##IDS_CARD_FUSSION_TITLE##" : "##IDS_CARD_UPGRADE_TITLE##"));
    if (m_bocadillo != nullptr)
        m_bocadillo->setString(
            popupopener::Localized(m_fusionMode ? "##IDS_CARD_FUSSION_DESC##" : "##IDS_CARD_UPGRADE_DESC##"));
    if (m_fusionMode)
        InitMergeButton("##IDS_BTN_FUSSION##", kengine::cccontrol_selector(&CCardsFussion::OnFussion));
    else
        InitMergeButton("##IDS_BTN_ENHANCE##", kengine::cccontrol_selector(&CCardsFussion::OnUpgrade));
    // Opens the gate for onEnter and End, both of which return early while this is false.
    m_initialised = true;
    return IsInitialised();
}

// Sets a dash as the price, which stays until a first pick makes EnableMergeButton write a real
// one.
void CCardsFussion::InitMergeButton(const char* textId, kengine::SEL_ControlHandler handler)
{
    if (m_button != nullptr)
        m_button->Init(CCustomButton::TCustomButtonInitInfo(this, "", handler));
    if (m_mainLbl != nullptr)
        m_mainLbl->setString(popupopener::Localized(textId));
    if (m_price != nullptr)
        m_price->setString("-");
}

// Brings the panel back to its empty state each time it is shown, because onExit has cleared the
// slots and released their views.
void CCardsFussion::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (!m_initialised)
        return;
    RunAnimation("Default");
    InitCommon();
    InitVisibility();
}

void CCardsFussion::InitCommon()
{
    // No slot is waiting for a pick; SetCard ignores -1, so a stray result could not land in a
    // slot.
    m_pendingSlot = -1;
    m_average = 0;
    if (m_media != nullptr)
        m_media->setString(popupopener::Localized("##IDS_GEN_PLAYERS_AVERAGE##"));
    if (m_mediaNum != nullptr)
        m_mediaNum->setString("-");
    InitStoreButton();
    InitCards();
    InitParticles();
    InitMoney();
}

void CCardsFussion::InitStoreButton()
{
    if (m_store != nullptr)
        m_store->Init(CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_BT_STORE##", kengine::cccontrol_selector(&CCardsFussion::OnStore))));
}

// Empties the array entry before releasing the view, so m_views does not point at a view that is
// being torn down. An empty entry is accepted.
void CCardsFussion::ReleaseView(int index)
{
    CCardFlowCard* view = m_views[index];
    m_views[index] = nullptr;
    if (view != nullptr)
        view->ReleaseCCBLayer();
}

// Replaces every view, the result included, with a hidden one that has no card. It runs on
// entering and again from OnStore, so it must cope with views left from the round before.
void CCardsFussion::InitCards()
{
    const CGamePlayerData* player = PlayerData();
    for (int i = 0; i <= kResultView; ++i)
    {
        // If the layout lacks a holder, the panel itself is the parent. That case skips the
        // removeAllChildren below, which would otherwise wipe the panel's whole layout.
        kengine::Node* holder = m_holders[i] != nullptr ? m_holders[i] : this;
        CCardFlowCard::TCFCInitInfo info;
        if (player != nullptr)
            info.ownerProfile = player->GetProfile();
        info.card = nullptr;
        info.shine = false;
        info.refreshNow = true;
        CCardFlowCard* view = CBaseCCBLayer::CreateAndInit<CCardFlowCard>(holder, info);
        if (view != nullptr)
        {
            view->setAnchorPoint(kengine::Point(0.5f, 0.5f));
            view->SelectEffect(0.0f);
            view->setVisible(false);
            // Kept alive while the holder is emptied of what the last view left.
            view->retain();
            // The new view is detached first because removeAllChildren on the holder would take it
            // away along with the old content.
            if (view->getParent() != nullptr)
                view->removeFromParent();
        }
        ReleaseView(i);
        if (m_holders[i] != nullptr)
            m_holders[i]->removeAllChildren();
        m_views[i] = view;
        if (view != nullptr)
        {
            holder->addChild(view);
            // Balances the retain above; from here the parent's reference keeps the view alive, so
            // this has to come after addChild.
            view->release();
        }
    }
}

void CCardsFussion::InitParticles()
{
    // No null check is needed: the binder in GetMemberTable adds a system to this list only when
    // Bind succeeded.
    for (CCustomParticleSystem* particles : m_particles)
    {
        particles->Init();
        particles->setPositionType(kengine::ParticleSystem::PositionType::Grouped);
    }
}

// Fills the coin display at once, then refreshes it whenever items are added or removed. The
// handler ignores its argument, so passing null for the first fill is fine.
void CCardsFussion::InitMoney()
{
    OnItemChanged(nullptr);
    Listen(CGamePlayerData::ms_PlayerEvent.itemsAdded, this, &CCardsFussion::OnItemChanged);
    Listen(CGamePlayerData::ms_PlayerEvent.itemsRemoved, this, &CCardsFussion::OnItemChanged);
}

void CCardsFussion::OnItemChanged(CGamePlayerData::TItemEventData*)
{
    if (m_iconContainer != nullptr)
    {
        // The icon is rebuilt on each event, so the old one has to go first or icons would pile up
        // in the container.
        m_iconContainer->removeAllChildren();
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        const CItemDef* coins = content != nullptr ? content->FindDefinition<CItemDef>(kCoinsItem) : nullptr;
        if (kengine::Node* icon = coins != nullptr ? coins->GetItemIcon() : nullptr)
            m_iconContainer->addChild(icon);
    }
    if (m_quantity == nullptr)
        return;
    const CGamePlayerData* player = PlayerData();
    // Sixteen bytes hold any 32-bit int: the longest, -2147483648, takes 11 characters plus the
    // terminator.
    char amount[16];
    std::snprintf(amount, sizeof(amount), "%d", player != nullptr ? player->GetItemAmount(kCoinsItem) : 0);
    m_quantity->setString(popupopener::Localized("##IDS_REQ_HAVE##") + ": " + amount);
}

// Sets the resting look, used on entry, on return from a merge and while a command runs. It
// changes only what is shown and enabled; the cards in the slots stay as they are.
void CCardsFussion::InitVisibility()
{
    // Upgrade mode starts with just the middle frame, since one pick is enough; the outer two
    // appear once a card has been chosen.
    Show(m_slotFrames[0], m_fusionMode);
    Show(m_slotFrames[2], m_fusionMode);
    Show(m_media, false);
    Show(m_mediaNum, false);
    if (m_button != nullptr)
        m_button->setEnabled(false);
    Show(m_nodeItemButton, false);
    if (m_store != nullptr)
    {
        m_store->setEnabled(false);
        m_store->setVisible(false);
    }
    Show(m_txt, true);
}

void CCardsFussion::OnCard0(kengine::Object*, unsigned int)
{
    OnCard(0);
}

void CCardsFussion::OnCard1(kengine::Object*, unsigned int)
{
    OnCard(1);
}

void CCardsFussion::OnCard2(kengine::Object*, unsigned int)
{
    OnCard(2);
}

// Opens the card list for one slot. The slot number is kept in m_pendingSlot because the selection
// result carries only the card; upgrade mode does not read it, as its pick goes into every slot.
void CCardsFussion::OnCard(int slot)
{
    m_pendingSlot = slot;
    CPlayerCardsLayer::SPCInitInfo info;
    info.selectedCardId = -1;
    info.filter = 0;
    info.filterEx = m_fusionMode ? kFusionFilter : kUpgradeFilter;
    info.showExcluded = true;
    info.pickupEnabled = true;
    info.effectiveValues = true;
    info.hideDuplicates = false;
    info.showStatus = false;
    info.slot = -2;
    // Drops the handler of an earlier pick that is still open, so an old selection cannot arrive
    // later and be stored under the new slot number.
    StopAwaiting(m_pPicking);
    m_pPicking = nullptr;
    CVexaLatentObject* result = CPlayerCardsLayer::OpenForSelection(info);
    // Only a pending result is remembered, so m_pPicking never refers to one that was already
    // finished when it was returned.
    if (result->IsPending())
        m_pPicking = result;
    Await(result, this, &CCardsFussion::OnPlayerCardSelection);
}

void CCardsFussion::OnPlayerCardSelection(CVexaLatentObject* result)
{
    if (result == m_pPicking)
        m_pPicking = nullptr;
    // A cancelled or failed pick leaves slots, price and button as they were.
    if (result == nullptr || !result->IsSucceeded())
        return;
    Show(m_slotFrames[0], true);
    Show(m_slotFrames[2], true);
    if (m_fusionMode)
        OnFussionCardSelected(result);
    else
        OnUpgradeCardSelected(result);
}

// Puts a card in a slot and moves the reservation with it. A null card empties the slot, and an
// index outside 0 to kSlots - 1 is ignored.
void CCardsFussion::SetCard(CCard* card, int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    // The old card is freed before the new one is reserved. In the other order, picking the same
    // card again would set its mark and then clear it, leaving a card in the slot unreserved.
    if (m_cards[slot] != nullptr)
        m_cards[slot]->SetReserved(false);
    if (card != nullptr)
        card->SetReserved(true);
    m_cards[slot] = card;
    if (CCardFlowCard* view = m_views[slot])
    {
        view->SetCard(card, false);
        view->setVisible(true);
    }
}

// The order matters: the average is computed from the new slot contents, and the price shown by
// EnableMergeButton is computed from that average.
void CCardsFussion::OnFussionCardSelected(CVexaLatentObject* result)
{
    CCard* card = static_cast<TVexaLatentResult<CCard*>*>(result)->GetResult();
    SetCard(card, m_pendingSlot);
    UpdateAverage();
    EnableMergeButton(IsMergeBtnEnabled());
    m_pendingSlot = -1;
}

void CCardsFussion::OnUpgradeCardSelected(CVexaLatentObject* result)
{
    CCard* card = static_cast<TVexaLatentResult<CCard*>*>(result)->GetResult();
    // All slots point to the same card. When B replaces A, each pass frees A and reserves B again,
    // so the loop ends with A free and B reserved.
    for (int slot = 0; slot < kSlots; ++slot)
        SetCard(card, slot);
    EnableMergeButton(true);
}

// Fusion needs every slot filled; upgrade mode skips this test because its single pick fills them
// all.
bool CCardsFussion::IsMergeBtnEnabled() const
{
    return SlotCount() == kSlots;
}

int CCardsFussion::SlotCount() const
{
    int filled = 0;
    for (const CCard* card : m_cards)
        if (card != nullptr)
            ++filled;
    return filled;
}

// Averages the filled slots only and drops the fraction: qualities 70 and 75 give 145 / 2 = 72,
// and adding an 81 gives 226 / 3 = 75. With no cards the result is 0 and nothing is divided.
void CCardsFussion::UpdateAverage()
{
    Show(m_media, true);
    Show(m_mediaNum, true);
    long long sum = 0;
    for (const CCard* card : m_cards)
        if (card != nullptr)
            sum += card->GetQuality(false);
    const int filled = SlotCount();
    m_average = filled > 0 ? static_cast<int>(sum / filled) : 0;
    if (m_mediaNum != nullptr)
        m_mediaNum->setString(std::to_string(m_average));
}

// Fusion is priced by the average quality last stored by UpdateAverage, upgrade by the card in
// slot 0, which stands for all three. An empty slot 0 passes null to the price calculation.
int CCardsFussion::GetMergePrice() const
{
    if (m_fusionMode)
        return CGameCmdCardsFussion::CalcFussionPrice(m_average);
    return CGameCmdCardsFussion::CalcUpgradePrice(m_cards[0] != nullptr ? m_cards[0]->GetCardData() : nullptr);
}

// Writes the price even when the button stays disabled, so in fusion mode the player sees it
// change after each pick, before the last slot is filled.
void CCardsFussion::EnableMergeButton(bool enabled)
{
    if (m_price != nullptr)
        m_price->setString(Utils::FormatNumber(GetMergePrice(), true));
    if (m_button != nullptr)
        m_button->setEnabled(enabled);
    Show(m_nodeItemButton, true);
}

namespace
{
// Builds the command's input from the slots, for the trial and the real run alike, so both are
// given the same cards.
CGameCmdCardsFussion::SGCCFInitInfo MergePayload(CCard* const* cards, int count)
{
    CGameCmdCardsFussion::SGCCFInitInfo info;
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = true;
    for (int i = 0; i < count; ++i)
    {
        const CCardData* data = cards[i] != nullptr ? cards[i]->GetCardData() : nullptr;
        // An empty slot still adds an entry, -1, so the list keeps one id per slot in slot order.
        // In upgrade mode the same id appears once for each slot.
        info.cardDataIds.push_back(data != nullptr ? data->GetDataID() : -1);
    }
    return info;
}
} // namespace

// Asks a throwaway command whether it could execute, without running it. If not, the shop list
// opens and the merge stops with the slots untouched, so the player can press the button again.
bool CCardsFussion::CanDoFussion()
{
    const CGameCmdCardsFussion::SGCCFInitInfo info = MergePayload(m_cards, kSlots);
    std::unique_ptr<CGameCmdCardsFussion> trial(CGameCommand::CreateAndInit<CGameCmdCardsFussion>(info));
    if (trial != nullptr && trial->CanExecute())
        return true;
    CListPopUp::OpenShopItemList(popupopener::Localized("##IDS_RES_MONEDA##"), 1, 0, CPopupItemSlot::eModeBuyAndUse);
    return false;
}

// Shared by both modes; the delegate is the callback that handles the outcome. It blocks input and
// shows the save indicator until that callback, or End, undoes them.
void CCardsFussion::RunFussionCommand(void (CCardsFussion::*delegate)(CVexaLatentObject*))
{
    const CGameCmdCardsFussion::SGCCFInitInfo info = MergePayload(m_cards, kSlots);
    // Also disables the merge button, so the same cards cannot be submitted twice.
    InitVisibility();
    // The store button becomes visible here but stays disabled; it is enabled after a failure or
    // once the result animation has finished.
    if (m_store != nullptr)
        m_store->setVisible(true);
    Show(m_txt, false);
    if (CSaveGameNotify* indicator = SaveIndicator())
    {
        indicator->Show();
        // The flags are set only when the indicator or the scene was found, so ReleaseInput undoes
        // exactly what was done here.
        m_saveShown = true;
    }
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene())
    {
        scene->LockInput();
        m_inputLocked = true;
    }
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CVexaLatentObject* result =
        commands != nullptr ? commands->RunCommand<CGameCmdCardsFussion>(info) : CGameCommand::TResult::FailedResult(-1);
    // Without a command manager the result has already failed; it is not stored as pending, yet it
    // still goes through the callback.
    if (result->IsPending())
        m_pMerging = result;
    Await(result, this, delegate);
}

void CCardsFussion::OnFussion(kengine::Object*, unsigned int)
{
    if (!CanDoFussion())
        return;
    InitVisibility();
    Show(m_txt, false);
    RunFussionCommand(&CCardsFussion::OnFussionCB);
}

void CCardsFussion::OnUpgrade(kengine::Object*, unsigned int)
{
    if (!CanDoFussion())
        return;
    Show(m_txt, false);
    // The result view gets the card before the command runs; OnUpgradeAnimationEnd later calls
    // UpdateXp on that same view to bring its XP up to date.
    if (m_views[kResultView] != nullptr && m_views[0] != nullptr)
        m_views[kResultView]->SetCard(m_views[0]->GetCard(), false);
    RunFussionCommand(&CCardsFussion::OnUpradeCB);
    // Needed after RunFussionCommand, whose InitVisibility has just hidden the outer frames in
    // upgrade mode.
    Show(m_slotFrames[0], true);
    Show(m_slotFrames[2], true);
    scheduleOnce(kengine::schedule_selector(&CCardsFussion::OnUpgradeAnimationEnd), kUpgradeXpDelay);
}

// Hides the save indicator and unlocks input, each only if its flag is set. Since the flags are
// cleared on the way, it can be called from a callback, the end of the animation and End without
// unlocking twice.
void CCardsFussion::ReleaseInput()
{
    if (m_saveShown)
    {
        m_saveShown = false;
        if (CSaveGameNotify* indicator = SaveIndicator())
            indicator->Hide();
    }
    if (m_inputLocked)
    {
        m_inputLocked = false;
        if (CGameScene* scene = CBaseCCBLayer::OpeningScene())
            scene->UnlockInput();
    }
}

// On success the indicator goes away at once, but input stays locked until OnFinalAnimationEnd, so
// nothing can be pressed during the animation.
void CCardsFussion::OnFussionCB(CVexaLatentObject* result)
{
    m_pMerging = nullptr;
    if (m_saveShown)
    {
        m_saveShown = false;
        if (CSaveGameNotify* indicator = SaveIndicator())
            indicator->Hide();
    }
    if (!result->IsSucceeded())
    {
        ReleaseInput();
        // After a failure the cards stay in their slots, still reserved; pressing the store button
        // clears them and resets the panel.
        if (m_store != nullptr)
            m_store->setEnabled(true);
        return;
    }
    const auto* command = static_cast<CGameCommand::TResult*>(result)->GetResult();
    const auto* merged = dynamic_cast<const CGameCmdCardsFussion::TCmdResult*>(command);
    const CCardData* data = merged != nullptr ? merged->card : nullptr;
    CGamePlayer* player = CGamePlayer::GetInstance();
    // The command returns card data, while the view needs the player's own card object, so it is
    // looked up by definition id. If it is not found, the view is given null.
    CCard* card = player != nullptr && data != nullptr ? player->FindCardByDefID(data->GetDefID()) : nullptr;
    if (m_views[kResultView] != nullptr)
        m_views[kResultView]->SetCard(card, false);
    // The notification stays pending while the card is being revealed; OnFinalAnimationEnd clears
    // it together with any others.
    if (player != nullptr && data != nullptr)
        player->AddPendingNewCardNotif(data->GetDefID());
    VexaLogger("INFO", "CCardsFussion: fused into card %d", data != nullptr ? data->GetDefID() : -1);
    PlayFussionAnimation("canjearCartas", kengine::callfunc_selector(&CCardsFussion::OnFinalAnimationEnd));
}

// Unlike fusion, no new card is looked up here, because OnUpgrade has already put the upgraded
// card in the result view.
void CCardsFussion::OnUpradeCB(CVexaLatentObject* result)
{
    m_pMerging = nullptr;
    if (m_saveShown)
    {
        m_saveShown = false;
        if (CSaveGameNotify* indicator = SaveIndicator())
            indicator->Hide();
    }
    if (result->IsSucceeded())
    {
        const CCard* card = m_cards[0];
        VexaLogger("INFO", "CCardsFussion: upgraded card %d", card != nullptr ? card->GetCardDef()->GetID() : -1);
        PlayFussionAnimation("canjearCartasIguales", kengine::callfunc_selector(&CCardsFussion::OnFinalAnimationEnd));
        return;
    }
    ReleaseInput();
    if (m_store != nullptr)
        m_store->setEnabled(true);
}

void CCardsFussion::OnUpgradeAnimationEnd(float)
{
    if (m_views[kResultView] != nullptr)
        m_views[kResultView]->UpdateXp();
}

// Starts the animation with one sound at once and three more after 1, 2 and 3 seconds. These
// delays are fixed, so a change to the animation's timing has to be matched here. The callback
// runs when the animation ends.
void CCardsFussion::PlayFussionAnimation(const char* name, kengine::SEL_CallFunc callback)
{
    Show(m_views[kResultView], true);
    PlaySound("FX_MATCH_CARDBATTLE_001");
    scheduleOnce(kengine::schedule_selector(&CCardsFussion::OnSoundFx1), 1.0f);
    scheduleOnce(kengine::schedule_selector(&CCardsFussion::OnSoundFx2), 2.0f);
    scheduleOnce(kengine::schedule_selector(&CCardsFussion::OnSoundFx3), 3.0f);
    RunAnimation(name, this, callback);
}

void CCardsFussion::OnSoundFx1(float)
{
    PlaySound("FX_MATCH_CARDBATTLE_002");
}

void CCardsFussion::OnSoundFx2(float)
{
    PlaySound("FX_OPENCARDS_FALL");
}

void CCardsFussion::OnSoundFx3(float)
{
    PlaySound("FX_OPENCARDS_FLASH");
}

// Ends a successful merge: input returns, the store button works and the used cards lose their
// reservation. The views are left alone, so the result card stays on display.
void CCardsFussion::OnFinalAnimationEnd()
{
    ReleaseInput();
    if (m_store != nullptr)
        m_store->setEnabled(true);
    ClearSlots();
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        player->ClearPendingNewCardNotifs();
    RunAnimation("cartaFinal", this, kengine::callfunc_selector(&CCardsFussion::OnFinalAnimation2End));
}

// Starts the same animation again each time it ends, so it loops until OnStore switches to
// "Default".
void CCardsFussion::OnFinalAnimation2End()
{
    RunAnimation("cartaFinal", this, kengine::callfunc_selector(&CCardsFussion::OnFinalAnimation2End));
}

void CCardsFussion::OnStore(kengine::Object*, unsigned int)
{
    // After a failed merge the slots still hold their reserved cards: the panel starts empty.
    ClearSlots();
    // Clearing the slots does not change what the views draw; rebuilding them removes the old
    // cards and the result from the screen.
    InitCards();
    InitVisibility();
    RunAnimation("Default");
}

// Drops the reservations as well as the pointers; setting the slots to null alone would leave the
// cards marked as reserved. In upgrade mode the same card is simply unmarked several times.
void CCardsFussion::ClearSlots()
{
    for (CCard*& card : m_cards)
    {
        if (card != nullptr)
            card->SetReserved(false);
        card = nullptr;
    }
}

void CCardsFussion::ForgetResults()
{
    // The base End drops their handlers.
    m_pPicking = nullptr;
    m_pMerging = nullptr;
}

void CCardsFussion::onExit()
{
    CBaseCCBLayer::onExit();
    ClearSlots();
    // Only the input views go here. The result view lasts until InitCards replaces it on the next
    // entry, or until End.
    for (int i = 0; i < kSlots; ++i)
        ReleaseView(i);
}

void CCardsFussion::End()
{
    if (!m_initialised)
        return;
    // Cleared first, so a repeated call, such as the one from the destructor, returns at once.
    m_initialised = false;
    ForgetResults();
    ReleaseInput();
    ClearSlots();
    // Stops sound and XP timers that are still waiting, so none of them fires on a panel whose
    // views are gone.
    unscheduleAllSelectors();
    for (int i = 0; i <= kResultView; ++i)
        ReleaseView(i);
    CBaseCCBLayer::End();
}

// Connects the layout's slot buttons, numbered from 01, to handlers for slots numbered from 0. Any
// other name gives null.
kengine::SEL_ControlHandler CCardsFussion::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "OnSlotPressed01"))
        return kengine::cccontrol_selector(&CCardsFussion::OnCard0);
    if (Is(name, "OnSlotPressed02"))
        return kengine::cccontrol_selector(&CCardsFussion::OnCard1);
    if (Is(name, "OnSlotPressed03"))
        return kengine::cccontrol_selector(&CCardsFussion::OnCard2);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CCardsFussion::GetMemberTable() const
{
    // Built once and shared by all panels, so the entries hold member pointers rather than
    // objects; the particle binder is handed the panel it should fill.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("bocadilloLbl", &CCardsFussion::m_bocadillo),
            Member("txtLbl", &CCardsFussion::m_txt),
            Member("canjearBtn", &CCardsFussion::m_store, eSub),
            Member("nodeItemButton", &CCardsFussion::m_nodeItemButton),
            Member("mediaLbl", &CCardsFussion::m_media),
            Member("mediaNumLbl", &CCardsFussion::m_mediaNum),
            Member("button", &CCardsFussion::m_button),
            Member("main_lbl", &CCardsFussion::m_mainLbl),
            Member("price", &CCardsFussion::m_price),
            Member("quantity", &CCardsFussion::m_quantity),
            Member("iconContainer", &CCardsFussion::m_iconContainer),
        };
        for (std::size_t i = 0; i <= kResultView; ++i)
            members.push_back(Member(kCardHolders[i], &CCardsFussion::m_holders, i));
        for (std::size_t i = 0; i < kSlots; ++i)
            members.push_back(Member(kSlotFrames[i], &CCardsFussion::m_slotFrames, i));
        // The particle systems in the layout's order.
        for (const char* particles : kParticleNames)
            members.push_back(Bound<CCardsFussion>(particles,
                                                   [](CCardsFussion* fusion, kengine::Node* node)
                                                   {
                                                       CCustomParticleSystem* system = nullptr;
                                                       // A node that is missing or of another type reports
                                                       // failure and adds nothing, which keeps nulls out of
                                                       // m_particles.
                                                       if (!Bind(system, node))
                                                           return false;
                                                       fusion->m_particles.push_back(system);
                                                       return true;
                                                   }));
        return members;
    }();
    return &kMembers;
}

// ---------------------------------------------------------------- screen

CCardsFussionLayer::~CCardsFussionLayer()
{
    End();
}

// Builds the header, then the tabs, then two panels that differ only in their fusionMode flag.
bool CCardsFussionLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    InitComponent(m_header, CBaseCCBLayer::TCCBInitInfo());
    if (m_tabsContainer != nullptr)
    {
        CTabsContainer::TTCInfo tabs;
        // The header acts as the tab controller, which is why it is set up before the container.
        tabs.controller = m_header;
        InitComponent(m_tabsContainer, tabs);
        CCardsFussion::SCFInitInfo fusion;
        fusion.fusionMode = true;
        CCardsFussion* fusionPanel = CBaseCCBLayer::CreateAndInit<CCardsFussion>(m_tabsContainer, fusion);
        CCardsFussion::SCFInitInfo upgrade;
        upgrade.fusionMode = false;
        CCardsFussion* upgradePanel = CBaseCCBLayer::CreateAndInit<CCardsFussion>(m_tabsContainer, upgrade);
        CTabsContainer::TTabInfo first;
        first.page = fusionPanel;
        first.title = "##IDS_CARDS_FUSSION##";
        const int fusionTab = m_tabsContainer->AddTab(first);
        CTabsContainer::TTabInfo second;
        second.page = upgradePanel;
        second.title = "##IDS_CARDS_UPGRADE##";
        m_tabsContainer->AddTab(second);
        // Opens the fusion tab first, through the index AddTab returned, once both tabs exist.
        m_tabsContainer->ClickTab(fusionTab);
    }
    const auto* record = dynamic_cast<const TCFLInitInfo*>(&info);
    // GetDisplayConfig reads this flag; an info record of another type counts as not coming from
    // the city.
    m_fromCity = record != nullptr && record->fromCity;
    m_initialised = true;
    return IsInitialised();
}

void CCardsFussionLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CCardsFussionLayer::GetDisplayConfig() const
{
    // From the city it appears in place; from another screen it slides in.
    return m_fromCity ? TDisplayConfig::StillScreen() : TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CCardsFussionLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled("##IDS_GEN_FUSSION##");
}

// Returns null for a missing container, an index outside the page list or a page of another type.
// With the tabs added in Init, 0 is the fusion panel and 1 the upgrade panel.
CCardsFussion* CCardsFussionLayer::GetPanel(int index) const
{
    if (m_tabsContainer == nullptr || index < 0 || index >= static_cast<int>(m_tabsContainer->GetPages().size()))
        return nullptr;
    return dynamic_cast<CCardsFussion*>(m_tabsContainer->GetPages()[static_cast<std::size_t>(index)]);
}

const CBaseCCBLayer::TMemberTable* CCardsFussionLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tabsContainer", &CCardsFussionLayer::m_tabsContainer),
        Member("cabeceraTabs", &CCardsFussionLayer::m_header, eSub),
    };
    return &kMembers;
}
