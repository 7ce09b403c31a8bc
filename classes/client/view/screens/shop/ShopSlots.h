// The rows of the shop and locker lists: a category row that opens the list of one category, a
// pack row that buys a shop pack with coins or premium currency (or, in the locker, opens or uses
// what the player holds), and the card-pack row with the pack's picture (the card-pack tile) for
// the horizontal card-pack list. Buying always runs the buy command; short of coins, the list
// popup of the coin packs opens.
#pragma once

#include "view/gui/ItemSlot.h"

#include "logic/OffersMgr.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaTimeMgr.h"

#include <string>

class CCounterNotifier;
class CCustomButton;
class CShopBackList;
class CHeaderCompBack;
class CTimerComponent;
class CVexaLatentObject;

namespace shopslots
{
// The offers the rows show: the game data's, or the one a test set (null: back to the data's).
COffersMgr* Offers();
void SetOffers(COffersMgr* offers);
// An offer with less than one second left counts as none.
const COffersMgr::SOffer* ActiveOffer(int packId);
// The server's time in seconds.
long long Now();
// Runs the buy command for the pack at that price (0: the pack's); null when it cannot run.
CVexaLatentObject* Buy(int packId, int price, int saveMode);
// Whether the buy command could run now.
bool CanBuy(int packId, int price);
// The end time that means an offer without end.
constexpr long long kNoEnd = 2147483647LL;
// The daily booster packs.
bool IsDailyBooster(int packId);
} // namespace shopslots

class CShopCategorySlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "shopCategorySlot";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/slots/shopCategorySlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        int category = -1;
        bool shop = true;
    };

    static const char* GetCategoryIcon(int category);

    ~CShopCategorySlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    bool IsLocker() const override { return !m_shop; }
    void OnTouch() override;
    void UpdateNotifier();
    void OnCategoryListClosed(CHeaderCompBack* bar);

    int GetCategory() const { return m_category; }
    CShopBackList* GetOpenedList() const { return m_list; }
    CCounterNotifier* GetNotifier() const { return m_notifier; }

private:
    int m_category = -1;
    bool m_shop = true;
    CShopBackList* m_list = nullptr;
    kengine::Node* m_name = nullptr;
    CCounterNotifier* m_notifier = nullptr;
    kengine::Node* m_pressedEffect = nullptr;
    kengine::Node* m_imageContainer = nullptr;
    kengine::Node* m_offersNode = nullptr;
    kengine::Node* m_offerLabel = nullptr;
    static constexpr int kBackLink = 1;
};

class CShopPackSlot : public CBaseItemSlot, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "shopSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/slots/shopPackSlot.ccbi";

    class TSlotInitInfo : public CBaseItemSlot::TSlotInitInfo
    {
    public:
        explicit TSlotInitInfo(const std::string& slotClass = kCCBClassName) : CBaseItemSlot::TSlotInitInfo(slotClass) {}
    };

    ~CShopPackSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void InitFromPack() override;
    void InitFromItem() override;
    virtual void OnBuy(kengine::Object* sender = nullptr, unsigned int event = 0);
    virtual void OnUse(kengine::Object* sender = nullptr, unsigned int event = 0);
    void Tick() override;
    void RefreshTimeLabel();
    void UpdateNotifier();

    bool HasOffer() const { return m_hasOffer; }
    int GetOfferPrice() const { return m_offerPrice; }
    CCustomButton* GetBuyButton() const { return m_buyButton; }
    CCustomButton* GetCoinButton() const { return m_coinButton; }
    CCustomButton* GetUseButton() const { return m_useButton; }
    CTimerComponent* GetTimer() const { return m_timer; }
    CCounterNotifier* GetNotifier() const { return m_notifier; }

protected:
    // The price the buy command is given: the offer's while one is shown, else 0 (the pack's).
    int _BuyPrice() const { return m_hasOffer ? m_offerPrice : 0; }
    void _SetupOffer();

    CCounterNotifier* m_notifier = nullptr;
    CCustomButton* m_useButton = nullptr;
    kengine::Node* m_buyNode = nullptr;
    CCustomButton* m_buyButton = nullptr;
    kengine::Node* m_premiumPrice = nullptr;
    kengine::Node* m_coinNode = nullptr;
    CCustomButton* m_coinButton = nullptr;
    kengine::Node* m_coinPrice = nullptr;
    kengine::Node* m_coinSprite = nullptr;
    kengine::Node* m_offersBg = nullptr;
    kengine::Node* m_offersNode = nullptr;
    kengine::Node* m_offerLabel = nullptr;
    kengine::Node* m_before = nullptr;
    kengine::Node* m_beforeNumber = nullptr;
    CTimerComponent* m_timer = nullptr;

private:
    bool m_hasOffer = false;
    int m_offerPrice = 0;
    long long m_offerEnd = 0;
    bool m_ticking = false;
};

class CCardPack : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "shopCardPack";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/slots/shopCardPack.ccbi";

    class SCPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        const CShopPackDef* pack = nullptr;
    };

    ~CCardPack() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void SetEnable(bool enabled);

    kengine::Node* GetElements() const { return m_elements; }

private:
    kengine::Node* m_background = nullptr;
    kengine::Node* m_cups = nullptr;
    kengine::Node* m_elements = nullptr;
    bool m_filled = false;
};

class CShopCardPackSlot : public CBaseCCBSlot, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "shopCardPackSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/slots/shopCardPackSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        const CShopPackDef* pack = nullptr;
    };

    ~CShopCardPackSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void OnTouch() override {}

    void SetupPrice();
    void SetupCardPackView();
    void SetEnable(bool enabled);
    void OnBuyButton(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnBuyCoinsButton(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnBuyPack(CVexaLatentObject* latent);
    void OnCoinsBoughtCB(CVexaLatentObject* latent);
    void OnPlayerModified(const CGamePlayerData* data);
    void Tick() override;
    void RefreshTimeLabel();

    const CShopPackDef* GetPack() const { return m_pack; }
    bool IsEnabled() const { return m_enabled; }
    bool HasOffer() const { return m_hasOffer; }
    CCustomButton* GetBuyButton() const { return m_buyButton; }
    CCustomButton* GetCoinButton() const { return m_coinButton; }
    CCardPack* GetTile() const { return m_tile; }

private:
    const CShopPackDef* m_pack = nullptr;
    CCardPack* m_tile = nullptr;
    bool m_enabled = true;
    bool m_hasOffer = false;
    int m_offerPrice = 0;
    long long m_offerEnd = 0;
    bool m_ticking = false;
    bool m_linked = false;
    kengine::Node* m_name = nullptr;
    kengine::Node* m_description = nullptr;
    kengine::Node* m_packContainer = nullptr;
    kengine::Node* m_buyNode = nullptr;
    CCustomButton* m_buyButton = nullptr;
    kengine::Node* m_premiumPrice = nullptr;
    kengine::Node* m_coinNode = nullptr;
    CCustomButton* m_coinButton = nullptr;
    kengine::Node* m_coinPrice = nullptr;
    kengine::Node* m_quantity = nullptr;
    kengine::Node* m_coin = nullptr;
    kengine::Node* m_offersBg = nullptr;
    kengine::Node* m_offersNode = nullptr;
    CTimerComponent* m_timer = nullptr;
    kengine::Node* m_offerLabel = nullptr;
    kengine::Node* m_before = nullptr;
    kengine::Node* m_beforeNumber = nullptr;
    static constexpr int kPlayerLink = 2;
};
