// The footer's bulletin button (page 2: badge of the notes not read yet, glow while there is one)
// and bonus-box button (page 0: badge of the boxes and keys held, glow, the key offer's badge).
#include "view/screens/city/CityFooter.h"

#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/BulletinScreens.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/progress/BonusBoxes.h"
#include "view/screens/progress/OpportunityPopup.h"

#include "content/ItemDefs.h"
#include "system/AdsMgr.h"
#include "system/core/VexaLogger.h"

namespace
{
// The bonus boxes and their keys.
const int kBoxItems[2] = {127, 128};

// Adds the amounts of both items: 2 of one and 1 of the other give 3. It is 0 while there is no
// local player.
int BoxCount()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr ? player->GetItemAmount(kBoxItems[0]) + player->GetItemAmount(kBoxItems[1]) : 0;
}
} // namespace

// Sets up the button and its badge, then listens for changes. The badge component is initialised
// before the closing update, which skips one that is not ready.
void CCityFooterSlot::InitBulleting()
{
    SetLocalizedText(m_bulletinLbl, "##IDS_GEN_BOLETIN##");
    Show(m_bulletinLbl, true);
    InitComponent(m_bulletinNotifier, CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    if (m_bulletinBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnBulletin));
        button.scrollLayer = GetScrollList();
        m_bulletinBtn->Init(button);
        m_bulletinBtn->setVisible(true);
    }
    if (CBulletinMgr* bulletin = CBulletinMgr::GetInstance())
    {
        Listen(bulletin->m_events.eOnNotePublished, this, &CCityFooterSlot::OnNotePublishedCB);
        // Reading and clearing share one handler, because the badge is counted afresh each time
        // and not adjusted by a difference.
        Listen(bulletin->m_events.eOnNotesRead, this, &CCityFooterSlot::OnNotesReadedCB);
        Listen(bulletin->m_events.eOnNotesCleared, this, &CCityFooterSlot::OnNotesReadedCB);
    }
    UpdateBulletinNotifier();
}

// Recounts the unread notes from the manager, with 0 when there is none. Three unread notes give a
// badge of 3 and the glow; none turns the glow off. Slots of other pages return at once.
void CCityFooterSlot::UpdateBulletinNotifier()
{
    if (m_page != 2)
        return;
    const CBulletinMgr* bulletin = CBulletinMgr::GetInstance();
    const int count = bulletin != nullptr ? static_cast<int>(bulletin->GetUnreadNotes().size()) : 0;
    if (m_bulletinNotifier != nullptr && m_bulletinNotifier->IsInitialised())
        m_bulletinNotifier->SetNotifier(count);
    Show(m_bulletinGlow, count > 0);
}

void CCityFooterSlot::OnNotePublishedCB(CBulletinMgr::TNoteInfo*)
{
    UpdateBulletinNotifier();
}

void CCityFooterSlot::OnNotesReadedCB(CBulletinMgr*)
{
    UpdateBulletinNotifier();
}

void CCityFooterSlot::OnBulletin(kengine::Object*, unsigned int)
{
    VexaLogger("INFO", "CCityFooterSlot: bulletin opened with badge %d",
               m_bulletinNotifier != nullptr ? m_bulletinNotifier->GetShownCount() : 0);
    CBulletinPopup::OpenBulletin(CBulletinPopup::TBPInitInfo());
}

// Sets up the button, then links it to what can change its badge or the key offer: items gained or
// lost, an ad becoming available and the return to the city. The last call sets the first state.
void CCityFooterSlot::InitMisteryBox()
{
    SetLocalizedText(m_bonusLbl, "##IDS_GEN_BONUS##");
    Show(m_bonusLbl, true);
    InitComponent(m_bonusNotifier, CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    // Hidden first, because OnUpdateMysteryBox touches the glow only when the badge component is
    // ready.
    Show(m_bonusGlow, false);
    if (m_bonusBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnMisteryBox));
        button.scrollLayer = GetScrollList();
        m_bonusBtn->Init(button);
        m_bonusBtn->setVisible(true);
    }
    Listen(CGamePlayerData::ms_PlayerEvent.itemsAdded, this, &CCityFooterSlot::OnBoxItemsCB);
    Listen(CGamePlayerData::ms_PlayerEvent.itemsRemoved, this, &CCityFooterSlot::OnBoxItemsCB);
    if (AdsMgr* ads = AdsMgr::GetInstance())
        Listen(ads->m_events.eOnAdAvailable, this, &CCityFooterSlot::OnAdAvailableCB);
    Listen(CCityLayer::ms_events.cameBack, this, &CCityFooterSlot::OnBackToCity);
    OnUpdateMysteryBox();
}

void CCityFooterSlot::OnBackToCity(void*)
{
    OnUpdateMysteryBox();
}

void CCityFooterSlot::OnBoxItemsCB(CGamePlayerData::TItemEventData* event)
{
    // An event without an item definition gives -1, which matches neither item, so it causes no
    // refresh.
    const int id = event != nullptr && event->itemDef != nullptr ? event->itemDef->GetID() : -1;
    if (id == kBoxItems[0] || id == kBoxItems[1])
        OnUpdateMysteryBox();
}

// Refreshes the badge, the glow and the key offer together, on page 0 only. The glow is on exactly
// when the badge counts more than 0, as both come from the same total.
void CCityFooterSlot::OnUpdateMysteryBox()
{
    if (m_page != 0)
        return;
    const int boxes = BoxCount();
    if (m_bonusNotifier != nullptr && m_bonusNotifier->IsInitialised())
    {
        m_bonusNotifier->SetNotifier(boxes);
        Show(m_bonusGlow, boxes > 0);
    }
    // The answer is kept for OnMisteryBox, so a press acts on the same offer that the badge shows.
    m_keyOffer = COpportunityPopup::CanLaunchKeyOpp();
    Show(m_keyOfferNotifier, m_keyOffer);
}

// With the offer already showing, an ad changes nothing here. The item events and the return to
// the city still ask again, and through them the offer can go away.
void CCityFooterSlot::OnAdAvailableCB(AdsMgr*)
{
    if (!m_keyOffer)
        OnUpdateMysteryBox();
}

void CCityFooterSlot::OnMisteryBox(kengine::Object*, unsigned int)
{
    CPremiumBoxLayer::SPBInitInfo info;
    // Uses the answer of the last refresh and does not ask COpportunityPopup again.
    info.launchKeyOpportunity = m_keyOffer;
    VexaLogger("INFO", "CCityFooterSlot: bonus boxes opened with badge %d%s",
               m_bonusNotifier != nullptr ? m_bonusNotifier->GetShownCount() : 0, m_keyOffer ? ", key offer" : "");
    CPremiumBoxLayer::Open(info);
}
