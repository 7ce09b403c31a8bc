// The city footer's shop button (first page) and album button (second page): each opens its
// screen; the shop's badge counts the locker's new items and its glow shows while there are any,
// its offers badge shows while there are offers; the album's badge counts the new cards.
#pragma once

#include "system/core/VexaEvent.h"
#include "view/gui/OwnedLinks.h"

#include "kengine/Object.h"

class CCounterNotifier;
class CCounterNotifierOffers;
class CCustomButton;
class CGameObject;
class CCardData;
class CScrollList;

namespace kengine
{
class Node;
class Layer;
}

class CFooterShopAlbum : public kengine::Object, public COwnedLinks
{
public:
    ~CFooterShopAlbum() override;

    // Binds the footer page's shop and album members; false for any other name.
    bool Bind(const char* name, kengine::Node* node);
    void InitShop(kengine::Layer* scroll);
    void InitAlbum(kengine::Layer* scroll);
    void End();

    void OnShop(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnAlbum(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnNotifsUpdatedCB(CGameObject* player = nullptr);
    void OnCardAdded(const CCardData*) { OnNotifsUpdatedCB(); }

    CCustomButton* GetShopButton() const { return m_shopBtn; }
    CCustomButton* GetAlbumButton() const { return m_albumBtn; }
    CCounterNotifier* GetLockerNotifier() const { return m_lockerNotifier; }
    CCounterNotifier* GetAlbumNotifier() const { return m_albumNotifier; }
    kengine::Node* GetShopGlow() const { return m_shopGlow; }
    kengine::Node* GetAlbumGlow() const { return m_albumGlow; }

private:
    void _Link();

    bool m_linked = false;
    CCustomButton* m_shopBtn = nullptr;
    kengine::Node* m_shopLbl = nullptr;
    CCounterNotifier* m_lockerNotifier = nullptr;
    kengine::Node* m_shopGlow = nullptr;
    CCounterNotifierOffers* m_shopOffers = nullptr;
    CCustomButton* m_albumBtn = nullptr;
    kengine::Node* m_albumLbl = nullptr;
    CCounterNotifier* m_albumNotifier = nullptr;
    kengine::Node* m_albumGlow = nullptr;
};
