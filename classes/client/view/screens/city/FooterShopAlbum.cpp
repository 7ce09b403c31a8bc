/*
 * Sets up the shop and album buttons and keeps their badges and glows in step with the player's
 * counts. Bind has to hand over the layout's nodes first; InitShop and InitAlbum then prepare
 * their own half, and either may be called alone or both on one object. Both share the links made
 * by _Link and finish with OnNotifsUpdatedCB, which refreshes whichever badges are initialised.
 * End drops the links and the badges, after which either Init can start again.
 */
#include "view/screens/city/FooterShopAlbum.h"

#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "logic/GamePlayer.h"
#include "logic/OffersMgr.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/SceneLayer.h"
#include "view/screens/cards/CardAlbum.h"
#include "view/screens/shop/ShopLockerLayer.h"

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

CFooterShopAlbum::~CFooterShopAlbum()
{
    End();
}

// True means that the name is known and a node was stored; for the labels and glows a null node
// gives false, just like an unknown name.
bool CFooterShopAlbum::Bind(const char* name, kengine::Node* node)
{
    // The qualified name is needed: inside the class, the member Bind hides the function brought
    // in by the using line.
    if (Is(name, "shop_btn"))
        return layoutmembers::Bind(m_shopBtn, node);
    if (Is(name, "shopLbl_v2"))
        return (m_shopLbl = node) != nullptr;
    if (Is(name, "lockerNotifier"))
        return BindSub(m_lockerNotifier, node);
    if (Is(name, "shop_brillo"))
        return (m_shopGlow = node) != nullptr;
    if (Is(name, "shopNotifierOfertas"))
        return BindSub(m_shopOffers, node);
    if (Is(name, "album_btn"))
        return layoutmembers::Bind(m_albumBtn, node);
    if (Is(name, "albumLabel_v2"))
        return (m_albumLbl = node) != nullptr;
    if (Is(name, "albumNotifier"))
        return BindSub(m_albumNotifier, node);
    if (Is(name, "album_brillo"))
        return (m_albumGlow = node) != nullptr;
    return false;
}

void CFooterShopAlbum::_Link()
{
    // Both Inits come here, and without this flag a second call would link the handlers twice.
    if (m_linked)
        return;
    m_linked = true;
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        Listen(player->GetEvents().notifsChanged, this, &CFooterShopAlbum::OnNotifsUpdatedCB);
    // This event is static, so it is linked even when there is no player object.
    Listen(CGamePlayerData::ms_PlayerEvent.cardAdded, this, &CFooterShopAlbum::OnCardAdded);
}

void CFooterShopAlbum::InitShop(kengine::Layer* scroll)
{
    CSceneLayer::SetLocalizedText(m_shopLbl, "##IDS_GEN_SHOP##");
    CSceneLayer::Show(m_shopLbl, true);
    if (m_lockerNotifier != nullptr)
        m_lockerNotifier->Init(CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    CSceneLayer::Show(m_shopGlow, false);
    if (m_shopBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CFooterShopAlbum::OnShop));
        button.scrollLayer = scroll;
        m_shopBtn->Init(button);
        m_shopBtn->setVisible(true);
    }
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    const COffersMgr* offers = data != nullptr ? data->GetOffersMgr() : nullptr;
    // The offers are counted here and not on later notifications, so this badge keeps its state
    // until the next InitShop.
    const bool offered = offers != nullptr && offers->GetNumOffers() > 0;
    if (m_shopOffers != nullptr && offered)
        m_shopOffers->Init(CCounterNotifierOffers::TCNOInitInfo(0));
    CSceneLayer::Show(m_shopOffers, offered);
    _Link();
    // Comes last because it skips a badge that is not initialised, and its glow with it.
    OnNotifsUpdatedCB();
}

void CFooterShopAlbum::InitAlbum(kengine::Layer* scroll)
{
    CSceneLayer::SetLocalizedText(m_albumLbl, "##IDS_GEN_ALBUM##");
    CSceneLayer::Show(m_albumLbl, true);
    if (m_albumNotifier != nullptr)
        m_albumNotifier->Init(CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    CSceneLayer::Show(m_albumGlow, false);
    if (m_albumBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CFooterShopAlbum::OnAlbum));
        button.scrollLayer = scroll;
        m_albumBtn->Init(button);
        m_albumBtn->setVisible(true);
    }
    _Link();
    OnNotifsUpdatedCB();
}

void CFooterShopAlbum::End()
{
    UnlinkAll();
    // Reset together with the links, so that the next Init links again.
    m_linked = false;
    for (CCounterNotifier* badge : {m_lockerNotifier, m_albumNotifier})
        if (badge != nullptr && badge->IsInitialised())
            badge->End();
    // Without offers InitShop leaves this badge uninitialised, hence the check.
    if (m_shopOffers != nullptr && m_shopOffers->IsInitialised())
        m_shopOffers->End();
}

void CFooterShopAlbum::OnNotifsUpdatedCB(CGameObject*)
{
    const CGamePlayer* player = CGamePlayer::GetInstance();
    const int locker = player != nullptr ? player->GetLockerTotalNotifs() : 0;
    const int cards = player != nullptr ? player->GetNewCardsNotifs() : 0;
    // A glow follows its badge: with 4 locker items and 0 new cards the shop glows and the album
    // does not, and a half without a badge keeps its glow hidden.
    if (m_lockerNotifier != nullptr && m_lockerNotifier->IsInitialised())
    {
        m_lockerNotifier->SetNotifier(locker);
        CSceneLayer::Show(m_shopGlow, locker > 0);
    }
    if (m_albumNotifier != nullptr && m_albumNotifier->IsInitialised())
    {
        m_albumNotifier->SetNotifier(cards);
        CSceneLayer::Show(m_albumGlow, cards > 0);
    }
}

void CFooterShopAlbum::OnShop(kengine::Object*, unsigned int)
{
    CShopLockerLayer::Open(0);
}

void CFooterShopAlbum::OnAlbum(kengine::Object*, unsigned int)
{
    CCardAlbum::Open();
}
