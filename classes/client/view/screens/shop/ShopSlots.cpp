/*
 * Fills and drives the rows of the shop and the locker: category rows, item and pack rows, and
 * card-pack rows with their picture tile. A row's Init reads its record, looks up a running offer
 * and sets the price and buttons; Tick then counts a timed offer down and puts the normal price
 * back when it ends. Purchases go through shopslots::Buy, which probes the command before running
 * it, and a card pack that is bought or used leads to the pack-opening layer. The rows share one
 * source of offers, which can be replaced through a file-wide pointer. End takes a ticking row off
 * the time manager and empties the holders it filled, so a slot can be filled again.
 */
#include "view/screens/shop/ShopSlots.h"

#include "content/BoxDefs.h"
#include "content/GameContentMgr.h"
#include "content/GuideDefs.h"
#include "content/ItemDefs.h"
#include "content/PackDefs.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdResources.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/TimerComponent.h"
#include "view/screens/cards/OpenCardPackLayer.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/shop/ShopLockerLayer.h"

#include "kengine/Sprite.h"

#include <memory>
#include <string>

namespace
{
const kengine::Color3B kWhite(255, 255, 255);
const kengine::Color3B kBlack(0, 0, 0);
const kengine::Color3B kGrey(135, 135, 135);

// A null parent, an empty frame name or a sprite that cannot be created adds nothing, so callers
// can pass optional nodes and unknown icons straight in.
void AddSprite(kengine::Node* parent, const std::string& frame)
{
    if (parent == nullptr || frame.empty())
        return;
    if (kengine::Sprite* sprite = kengine::Sprite::createWithSpriteFrameName(frame.c_str()))
        parent->addChild(sprite);
}

// Replaces each occurrence, left to right. The search resumes after the inserted text, so a
// replacement that contains the searched text is not replaced again. The searched text must not be
// empty: an empty string matches at every position and the loop would not end. With " - " and a
// line break, "Gold - 5 cards" becomes two lines, "Gold" and "5 cards".
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The coin packs over the screen, refreshed when the popup has gone.
CVexaLatentResult* OpenCoinShop()
{
    return CListPopUp::OpenShopItemList(CSceneLayer::Localized("##IDS_RES_MONEDA##"), CItemDef::eCategoryResources, 0,
                                        CPopupItemSlot::eModeBuyAndUse);
}
} // namespace

namespace
{
// Replacement source of offers; while it is null, Offers() asks the game data manager. The pointer
// is not owned and nothing here deletes it, so it has to stay valid until it is replaced or reset.
COffersMgr* g_offers = nullptr;
} // namespace

// Can return null, when no replacement is set and the game data manager does not exist yet, so
// callers check the result.
COffersMgr* shopslots::Offers()
{
    if (g_offers != nullptr)
        return g_offers;
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetOffersMgr() : nullptr;
}

// Passing null goes back to the game data manager's offers.
void shopslots::SetOffers(COffersMgr* offers)
{
    g_offers = offers;
}

// Gives the offer only while at least one whole unit of time is left. With an end time of 100 the
// offer counts at 99 (1 left) and is gone at 100 (0 left). RefreshTimeLabel in both pack rows uses
// the same limit, so a row does not start with an offer that its first tick would end.
const COffersMgr::SOffer* shopslots::ActiveOffer(int packId)
{
    const COffersMgr* offers = Offers();
    const COffersMgr::SOffer* offer = offers != nullptr ? offers->GetOfferForItem(packId) : nullptr;
    if (offer == nullptr || offer->endTime - Now() < 1)
        return nullptr;
    return offer;
}

long long shopslots::Now()
{
    return CDataServices::Now();
}

bool shopslots::IsDailyBooster(int packId)
{
    return CGameCmdBuyItem::IsDailyBoosterPack(packId);
}

// Builds a purchase command just to ask whether it could run, then destroys it; nothing is bought.
// The price takes part in the question, so pass the one the purchase itself will use.
bool shopslots::CanBuy(int packId, int price)
{
    CGameCmdBuyItem::TInitInfo buy;
    buy.packId = packId;
    buy.price = price;
    std::unique_ptr<CGameCmdBuyItem> probe(CGameCommand::CreateAndInit<CGameCmdBuyItem>(buy));
    return probe->CanExecute();
}

// Returns null when there is no command manager or when CanBuy refuses, and callers take null as
// "not bought". A non-null result means only that the command was started: wait for it and check
// its success before handing anything out, as CShopCardPackSlot::OnBuyPack does.
CVexaLatentObject* shopslots::Buy(int packId, int price, int saveMode)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || !CanBuy(packId, price))
        return nullptr;
    CGameCmdBuyItem::TInitInfo buy;
    buy.saveMode = saveMode;
    // Set on the real purchase only; the probe in CanBuy never runs, so it has no input to lock.
    buy.lockInput = true;
    buy.packId = packId;
    buy.price = price;
    return commands->RunCommand<CGameCmdBuyItem>(buy);
}

// ---------------------------------------------------------------- category row

CShopCategorySlot::~CShopCategorySlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CShopCategorySlot::GetMemberTable() const
{
    // One static table serves all instances because it holds pointers to members, not node
    // addresses. The quoted names are those of the nodes in the layout, so renaming one here
    // without the layout breaks the binding.
    static const TMemberTable kMembers = {
        Member("name_v2", &CShopCategorySlot::m_name),
        Member("notifier", &CShopCategorySlot::m_notifier, eSub),
        Member("pressedEffect", &CShopCategorySlot::m_pressedEffect),
        Member("imageContainer", &CShopCategorySlot::m_imageContainer),
        Member("nodeOfertas", &CShopCategorySlot::m_offersNode),
        Member("ofertaLbl", &CShopCategorySlot::m_offerLabel),
    };
    return &kMembers;
}

// The names are sprite frames. A category without an icon gives an empty string, which AddSprite
// skips, so the row shows just its label.
const char* CShopCategorySlot::GetCategoryIcon(int category)
{
    switch (category)
    {
    case 3: return "grpEsp_iconCategoriaAceleradores@2x.png";
    case 4: return "grpEsp_iconMiscMejoraEquipo@2x.png";
    case 5: return "grpEsp_iconMiscConstInv@2x.png";
    case 6: return "grpEsp_iconMiscGestDepor@2x.png";
    case 7: return "grpEsp_iconMiscGestGenerales@2x.png";
    default: return "";
    }
}

bool CShopCategorySlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // An info of another type is tolerated: the row becomes a shop row with category -1, which has
    // no icon.
    m_category = record != nullptr ? record->category : -1;
    m_shop = record == nullptr || record->shop;
    m_list = nullptr;
    SetLocalizedText(m_name, CItemDef::GetCategoryLabel(m_category));
    const COffersMgr* offers = shopslots::Offers();
    // Locker rows never show the offer badge, whatever offers run in their category, because there
    // is nothing to buy there.
    const bool offered =
        m_shop && offers != nullptr && offers->GetNumOffersByCategory(static_cast<CItemDef::ECategory>(m_category)) > 0;
    Show(m_offersNode, offered);
    if (offered)
        SetLocalizedText(m_offerLabel, "##IDS_OFFER_TEXT##");
    if (m_imageContainer != nullptr)
    {
        // A slot that is filled again would otherwise stack the new icon on the old one.
        m_imageContainer->removeAllChildren();
        AddSprite(m_imageContainer, GetCategoryIcon(m_category));
    }
    // Has to come before UpdateNotifier, which does nothing while the badge is not initialised.
    InitComponent(m_notifier, CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    UpdateNotifier();
    return IsInitialised();
}

void CShopCategorySlot::End()
{
    // Only forgets the opened list; the list itself is neither closed nor deleted here.
    m_list = nullptr;
    if (m_imageContainer != nullptr)
        m_imageContainer->removeAllChildren();
    CBaseCCBSlot::End();
}

// Locker rows only: shows how many unseen entries the player has in this category. Shop rows
// return early and leave the badge as Init set it.
void CShopCategorySlot::UpdateNotifier()
{
    const CGamePlayer* player = CGamePlayer::GetInstance();
    if (m_shop || player == nullptr || m_notifier == nullptr || !m_notifier->IsInitialised())
        return;
    m_notifier->SetNotifier(player->GetLockerCategoryNotifs(m_category));
}

void CShopCategorySlot::OnTouch()
{
    // When the list cannot open, the method leaves before the counters are touched, so the player
    // does not lose notifications for a page that was never seen.
    CShopBackList* list = CShopBackList::Open(m_category, m_shop);
    if (list == nullptr)
        return;
    m_list = list;
    // The back event of the list's header is what tells this row that the list is closing;
    // OnCategoryListClosed then drops the link and the pointer.
    if (CHeaderCompBack* bar = list->GetHeader())
        Relisten(bar->GetBackEvent(), this, &CShopCategorySlot::OnCategoryListClosed, kBackLink);
    if (!m_shop)
        if (CGamePlayer* player = CGamePlayer::GetInstance())
        {
            // Both the player's stored count and the badge on screen are cleared. Clearing only
            // the badge would bring the old number back at the next UpdateNotifier.
            player->ClearLockerCategoryNotifs(m_category);
            if (m_notifier != nullptr && m_notifier->IsInitialised())
                m_notifier->ClearNotifier();
        }
}

void CShopCategorySlot::OnCategoryListClosed(CHeaderCompBack*)
{
    StopListening(kBackLink);
    m_list = nullptr;
}

// ---------------------------------------------------------------- pack row

CShopPackSlot::~CShopPackSlot()
{
    CGameTimeMgr::SetTicking(this, false, m_ticking);
    End();
}

const CBaseCCBLayer::TMemberTable* CShopPackSlot::GetMemberTable() const
{
    // The entries marked Optional may be missing from a layout that uses this row, so their fields
    // can stay null after loading.
    static const TMemberTable kMembers = {
        Member("nombreObjeto_v2", &CShopPackSlot::m_nameLabel),
        Member("descripcion_v2", &CShopPackSlot::m_descriptionLabel),
        Member("cantidad_v2", &CShopPackSlot::m_ownedLabel),
        Member("tiempo_v2", &CShopPackSlot::m_durationLabel),
        Optional("cantidadpack", &CShopPackSlot::m_packQuantityLabel),
        Member("iconContainer", &CShopPackSlot::m_iconContainer),
        Member("notifier", &CShopPackSlot::m_notifier, eSub),
        Member("useButton", &CShopPackSlot::m_useButton),
        Member("CCNodeComprarButton", &CShopPackSlot::m_buyNode),
        Member("boton", &CShopPackSlot::m_buyButton),
        Member("precio_v2", &CShopPackSlot::m_premiumPrice),
        Optional("nodeCoinButton", &CShopPackSlot::m_coinNode),
        Member("coinButton", &CShopPackSlot::m_coinButton),
        Member("priceCoin", &CShopPackSlot::m_coinPrice),
        Member("coinSprite", &CShopPackSlot::m_coinSprite),
        Member("nodeOfertasBg", &CShopPackSlot::m_offersBg),
        Member("nodeOfertas", &CShopPackSlot::m_offersNode),
        Member("ofertaLbl", &CShopPackSlot::m_offerLabel),
        Member("antes", &CShopPackSlot::m_before),
        Member("antesnumero", &CShopPackSlot::m_beforeNumber),
        Member("timer", &CShopPackSlot::m_timer, eSub),
    };
    return &kMembers;
}

bool CShopPackSlot::Init(const CSceneLayer::TInitInfo& info)
{
    // Reset before the base Init, not after it: the offer is found while the base fills the row
    // through InitFromPack, and a later reset would wipe it.
    m_hasOffer = false;
    m_offerPrice = 0;
    m_offerEnd = 0;
    if (!CBaseItemSlot::Init(info))
        return false;
    // Plain items and locker packs never reach _SetupOffer, so the offer nodes of the layout are
    // hidden here for them.
    if (!m_hasOffer)
    {
        Show(m_offersBg, false);
        Show(m_offersNode, false);
        Show(m_timer, false);
    }
    InitComponent(m_notifier, CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    UpdateNotifier();
    CGameTimeMgr::SetTicking(this, true, m_ticking);
    return IsInitialised();
}

void CShopPackSlot::End()
{
    // A row left on the tick list would go on being called after its nodes are gone. The
    // destructor does the same first, and m_ticking carries the state between the two calls.
    CGameTimeMgr::SetTicking(this, false, m_ticking);
    if (m_timer != nullptr && m_timer->IsInitialised())
        m_timer->End();
    m_hasOffer = false;
    CBaseItemSlot::End();
}

// A plain item has no price in this row, so all three buttons start hidden.
void CShopPackSlot::InitFromItem()
{
    CBaseItemSlot::InitFromItem();
    Show(m_buyNode, false);
    Show(m_useButton, false);
    Show(m_coinNode, false);
}

// Shows one action for the pack: "open" in the locker, otherwise the buy button of its currency.
// Everything is hidden first, so a reused row does not keep the button of the pack it showed
// before.
void CShopPackSlot::InitFromPack()
{
    CBaseItemSlot::InitFromPack();
    Show(m_buyNode, false);
    Show(m_coinNode, false);
    Show(m_useButton, IsLocker());
    // Locker rows stop here: the pack is already owned, so neither price nor offer is looked up.
    if (IsLocker())
    {
        if (m_useButton != nullptr)
            m_useButton->Init(CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_OPEN##",
                                                                   kengine::cccontrol_selector(&CShopPackSlot::OnUse)));
        return;
    }
    // Must run before the price is chosen, as it sets m_hasOffer and m_offerPrice. For a pack at
    // 50 with an offer at 30, the button shows 30 and the "before" label 50.
    _SetupOffer();
    const CShopPackDef* pack = GetPack();
    const int price = m_hasOffer ? m_offerPrice : static_cast<int>(pack->GetPrice());
    // The two currencies use different nodes and number formats but the same handler, OnBuy, which
    // tells them apart again from the pack. A pack in any other currency gets no button.
    if (pack->GetCurrencyType() == CShopPackDef::eCurrencyPremium)
    {
        Show(m_buyNode, true);
        SetText(m_premiumPrice, Utils::FormatNumber(price, false));
        if (m_buyButton != nullptr)
            m_buyButton->Init(
                CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CShopPackSlot::OnBuy)));
    }
    else if (pack->GetCurrencyType() == CShopPackDef::eCurrencyCoins)
    {
        Show(m_coinNode, true);
        SetText(m_coinPrice, Utils::FormatNumber(price, true));
        if (m_coinButton != nullptr)
            m_coinButton->Init(
                CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CShopPackSlot::OnBuy)));
    }
}

// Copies the price and end time out of the offer instead of keeping the pointer, so later ticks do
// not depend on the offer still being in the manager's list.
void CShopPackSlot::_SetupOffer()
{
    const CShopPackDef* pack = GetPack();
    const COffersMgr::SOffer* offer = shopslots::ActiveOffer(pack->GetID());
    m_hasOffer = offer != nullptr;
    Show(m_offersBg, m_hasOffer);
    Show(m_offersNode, m_hasOffer);
    if (!m_hasOffer)
        return;
    m_offerPrice = offer->offerPrice;
    m_offerEnd = offer->endTime;
    SetLocalizedText(m_offerLabel, "##IDS_OFFER_TEXT##");
    SetLocalizedText(m_before, "##IDS_PREMIUM_OFFER_BEFORE##");
    const bool premium = pack->GetCurrencyType() == CShopPackDef::eCurrencyPremium;
    SetText(m_beforeNumber, Utils::FormatNumber(static_cast<int>(pack->GetPrice()), !premium));
    // An offer without an end shows its price and badge but no countdown. For a timed one the
    // label starts with the time left: an end of 1000 at time 940 gives 60.
    const bool timed = m_offerEnd != shopslots::kNoEnd;
    if (timed && m_timer != nullptr)
        m_timer->Init(CTimerComponent::STCInitInfo(static_cast<int>(m_offerEnd - shopslots::Now()), false,
                                                   CTimerComponent::eStateInactive));
    Show(m_timer, timed);
}

// Costs next to nothing for rows without a timed offer, so the row can stay registered for its
// whole life. An endless offer is skipped and so never runs out here.
void CShopPackSlot::Tick()
{
    if (m_hasOffer && m_offerEnd != shopslots::kNoEnd)
        RefreshTimeLabel();
}

// Recomputes the time left from the clock on each tick instead of counting down, so skipped or
// late ticks add no error. Once the offer has ended, m_hasOffer is false and Tick no longer calls
// this, which makes the second half run once per offer.
void CShopPackSlot::RefreshTimeLabel()
{
    const long long left = m_offerEnd - shopslots::Now();
    if (left >= 1)
    {
        if (m_timer != nullptr && m_timer->IsInitialised())
            m_timer->SetupTimer(static_cast<int>(left));
        return;
    }
    // The offer is over: the normal price from now on.
    m_hasOffer = false;
    Show(m_offersBg, false);
    Show(m_offersNode, false);
    Show(m_timer, false);
    if (m_timer != nullptr && m_timer->IsInitialised())
        m_timer->End();
    if (const CShopPackDef* pack = GetPack())
    {
        const int price = static_cast<int>(pack->GetPrice());
        // Both price labels are written without asking for the currency, since only the node of
        // the pack's own currency is visible.
        SetText(m_premiumPrice, Utils::FormatNumber(price, false));
        SetText(m_coinPrice, Utils::FormatNumber(price, true));
    }
}

// Counts are kept by definition ID, so a row without a definition has nothing to look up. Shop
// rows show no count.
void CShopPackSlot::UpdateNotifier()
{
    const CGamePlayer* player = CGamePlayer::GetInstance();
    if (!IsLocker() || player == nullptr || m_notifier == nullptr || !m_notifier->IsInitialised() ||
        GetDefinition() == nullptr)
        return;
    m_notifier->SetNotifier(player->GetLockerItemNotifs(GetDefinition()->GetID()));
}

// Null from Buy means the purchase did not start. For a coin pack the coin shop is then offered,
// whatever the reason for the refusal; for a premium pack nothing more happens here.
void CShopPackSlot::OnBuy(kengine::Object*, unsigned int)
{
    const CShopPackDef* pack = GetPack();
    if (pack == nullptr)
        return;
    if (shopslots::Buy(pack->GetID(), _BuyPrice(), CGameCommand::eSaveNone) != nullptr)
        return;
    if (pack->GetCurrencyType() != CShopPackDef::eCurrencyPremium)
        OpenCoinShop();
}

// Three ways to use a row: an item without a pack runs the power-up command, a card pack opens the
// card-opening layer, and any other pack is unpacked by the player object.
void CShopPackSlot::OnUse(kengine::Object*, unsigned int)
{
    const CShopPackDef* pack = GetPack();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (pack == nullptr)
    {
        if (commands == nullptr || GetDefinition() == nullptr)
            return;
        CGameCmdUsePowerup::TInitInfo use;
        use.powerupId = GetDefinition()->GetID();
        use.payment = 1;
        use.unused = -1;
        commands->RunCommand<CGameCmdUsePowerup>(use);
        return;
    }
    if (pack->GetCategory() == CItemDef::eCategoryCardPacks)
    {
        COpenCardPackLayer::SOCPInitInfo open;
        open.pack = pack;
        COpenCardPackLayer::OpenLayer(open);
        return;
    }
    CGamePlayer* player = CGamePlayer::GetInstance();
    // A missing player and a pack that could not be used end in the same general error popup, so
    // the tap never goes unanswered.
    if (player == nullptr || !player->UseItemPack(pack->GetID()))
    {
        CBasicPopup::TBPInitInfo error;
        error.text = Localized("##IDS_GEN_ERROR##");
        CBasicPopup::AddPopUp(error);
    }
}

// ---------------------------------------------------------------- card-pack tile

CCardPack::~CCardPack()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCardPack::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nodeFondo", &CCardPack::m_background),
        Member("nodeCopas", &CCardPack::m_cups),
        Member("nodeElementos", &CCardPack::m_elements),
    };
    return &kMembers;
}

bool CCardPack::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Set before the pack is looked up, so End empties the holders even when filling stopped
    // early.
    m_filled = true;
    const auto* record = dynamic_cast<const SCPInitInfo*>(&info);
    const CShopPackDef* pack = record != nullptr ? record->pack : nullptr;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const auto* cards = pack != nullptr && content != nullptr ? content->FindDefinition<CCardPackDef>(pack->GetObjectId())
                                                              : nullptr;
    setAnchorPoint(kengine::Point(0, 0));
    // Without a pack, or when its object is not a card pack, the tile stays blank but still counts
    // as initialised, so the row around it works.
    if (cards == nullptr)
        return IsInitialised();
    AddSprite(m_background, cards->GetShopGraphic());
    if (shopslots::IsDailyBooster(pack->GetID()))
    {
        AddSprite(m_elements, "GrpEsp_DailyBoosterPackTira@2x.PNG");
        AddSprite(m_elements, "GrpEsp_BoosterPackCategoriaFondo@2x.png");
        static const char* const kCups[] = {"grpEsp_iconstandardleague@2x.png", "grpEsp_iconbronzeleague@2x.png",
                                            "grpEsp_iconsilverleague@2x.png", "grpEsp_icongoldleague@2x.png",
                                            "grpEsp_icondiamondleague@2x.png"};
        static const char* const kTexts[] = {
            "GrpEsp_BoosterPackCategoriaTextBasic@2x.png", "GrpEsp_BoosterPackCategoriaTextBronze@2x.png",
            "GrpEsp_BoosterPackCategoriaTextSilver@2x.png", "GrpEsp_BoosterPackCategoriaTextGold@2x.png",
            "GrpEsp_BoosterPackCategoriaTextDiamond@2x.png"};
        // Only an envelope definition carries a card category; for other packs -1 falls outside
        // the range and the league pictures are left out. The category indexes both tables, so
        // their order must match: 3 gives the gold cup and the gold text.
        const auto* envelope = dynamic_cast<const CEnvelopeDef*>(cards);
        const int category = envelope != nullptr ? envelope->GetCardCategory() : -1;
        if (category >= 0 && category <= 4)
        {
            AddSprite(m_cups, kCups[category]);
            AddSprite(m_elements, kTexts[category]);
        }
    }
    // Only packs of three or five cards have a picture for their size; other sizes get none.
    if (cards->GetNumCards() == 3)
        AddSprite(m_elements, "GrpEsp_BoosterPack3Card@2x.png");
    else if (cards->GetNumCards() == 5)
        AddSprite(m_elements, "GrpEsp_BoosterPack5Card@2x.png");
    return IsInitialised();
}

void CCardPack::End()
{
    // The flag makes a second End, such as the one from the destructor, leave the holders alone.
    if (m_filled)
    {
        m_filled = false;
        for (kengine::Node* node : {m_background, m_cups, m_elements})
            if (node != nullptr)
                node->removeAllChildren();
    }
    CBaseCCBLayer::End();
}

// Tints each holder and its direct children, because the pictures are child sprites of the
// holders. Sprites added afterwards keep their own colour, so call this once the tile is filled.
void CCardPack::SetEnable(bool enabled)
{
    const kengine::Color3B colour = enabled ? kengine::Color3B(255, 255, 255) : kengine::Color3B(100, 100, 100);
    for (kengine::Node* node : {m_background, m_cups, m_elements})
    {
        if (node == nullptr)
            continue;
        SetColour(node, colour);
        for (kengine::Node* child : node->getChildren())
            SetColour(child, colour);
    }
}

// ---------------------------------------------------------------- card-pack row

CShopCardPackSlot::~CShopCardPackSlot()
{
    CGameTimeMgr::SetTicking(this, false, m_ticking);
    End();
}

const CBaseCCBLayer::TMemberTable* CShopCardPackSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("name_v2", &CShopCardPackSlot::m_name),
        Member("packDesc_v2", &CShopCardPackSlot::m_description),
        Member("packContainer", &CShopCardPackSlot::m_packContainer),
        Member("nodeBuyButton", &CShopCardPackSlot::m_buyNode),
        Member("buyButton", &CShopCardPackSlot::m_buyButton),
        Member("precio_v2", &CShopCardPackSlot::m_premiumPrice),
        Member("nodeCoinButton", &CShopCardPackSlot::m_coinNode),
        Member("coinButton", &CShopCardPackSlot::m_coinButton),
        Member("priceCoin", &CShopCardPackSlot::m_coinPrice),
        Member("quantity", &CShopCardPackSlot::m_quantity),
        Member("coin", &CShopCardPackSlot::m_coin),
        Member("nodeOfertasBg", &CShopCardPackSlot::m_offersBg),
        Member("nodeOfertas", &CShopCardPackSlot::m_offersNode),
        Member("timer", &CShopCardPackSlot::m_timer, eSub),
        Member("ofertaLbl", &CShopCardPackSlot::m_offerLabel),
        Member("antes", &CShopCardPackSlot::m_before),
        Member("antesnumero", &CShopCardPackSlot::m_beforeNumber),
    };
    return &kMembers;
}

bool CShopCardPackSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    Enable(false);
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_pack = record != nullptr ? record->pack : nullptr;
    m_linked = false;
    // Set before SetupCardPackView at the end, which may switch a daily booster off again.
    m_enabled = true;
    // A row without a pack stops before any button or listener is set up; the other methods check
    // m_pack for this case.
    if (m_pack == nullptr)
        return IsInitialised();
    // Every row reads the same layout: its name tells host scripts which pack they tap.
    setName("cardPack" + std::to_string(m_pack->GetID()));
    SetupPrice();
    if (m_pack->GetCurrencyType() == CShopPackDef::eCurrencyCoins)
    {
        Show(m_buyNode, false);
        Show(m_coinNode, true);
        // Called by hand for the first value, since the event below fires only on later changes.
        OnPlayerModified(itemslots::PlayerData());
        if (m_coinButton != nullptr)
            m_coinButton->Init(CCustomButton::TCustomButtonInitInfo(
                this, "", kengine::cccontrol_selector(&CShopCardPackSlot::OnBuyCoinsButton)));
        Relisten(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CShopCardPackSlot::OnPlayerModified, kPlayerLink);
        m_linked = true;
    }
    else
    {
        Show(m_buyNode, true);
        Show(m_coinNode, false);
        if (m_buyButton != nullptr)
            m_buyButton->Init(CCustomButton::TCustomButtonInitInfo(
                this, "", kengine::cccontrol_selector(&CShopCardPackSlot::OnBuyButton)));
    }
    // Puts the part of the name after a dash on a line of its own.
    SetText(m_name, Replace(Localized(m_pack->GetName()), " - ", "\n"));
    SetLocalizedText(m_description, m_pack->GetDescription());
    // Comes last because it may call SetEnable(false), which replaces the description and greys
    // the labels; the description set just above would otherwise overwrite the "not available"
    // text.
    SetupCardPackView();
    return IsInitialised();
}

void CShopCardPackSlot::End()
{
    m_linked = false;
    CGameTimeMgr::SetTicking(this, false, m_ticking);
    if (m_packContainer != nullptr)
        m_packContainer->removeAllChildren();
    // The tile has just been removed with its container's children; SetEnable would use a stale
    // pointer if this were not cleared.
    m_tile = nullptr;
    if (m_timer != nullptr && m_timer->IsInitialised())
        m_timer->End();
    CBaseCCBSlot::End();
}

// Writes the price to pay and, during an offer, the normal price beside it. Both labels are
// emptied first, so a reused row does not keep the amount of a pack in the other currency.
void CShopCardPackSlot::SetupPrice()
{
    SetText(m_premiumPrice, "");
    SetText(m_coinPrice, "");
    const bool premium = m_pack->GetCurrencyType() == CShopPackDef::eCurrencyPremium;
    const COffersMgr::SOffer* offer = shopslots::ActiveOffer(m_pack->GetID());
    m_hasOffer = offer != nullptr;
    Show(m_offersBg, m_hasOffer);
    Show(m_offersNode, m_hasOffer);
    Show(m_timer, false);
    const int price = m_hasOffer ? offer->offerPrice : static_cast<int>(m_pack->GetPrice());
    SetText(premium ? m_premiumPrice : m_coinPrice, Utils::FormatNumber(price, !premium));
    if (!m_hasOffer)
        return;
    m_offerPrice = offer->offerPrice;
    m_offerEnd = offer->endTime;
    SetLocalizedText(m_offerLabel, "##IDS_OFFER_TEXT##");
    SetLocalizedText(m_before, "##IDS_PREMIUM_OFFER_BEFORE##");
    SetText(m_beforeNumber, Utils::FormatNumber(static_cast<int>(m_pack->GetPrice()), !premium));
    const bool timed = m_offerEnd != shopslots::kNoEnd;
    if (timed && m_timer != nullptr)
        m_timer->Init(CTimerComponent::STCInitInfo(static_cast<int>(m_offerEnd - shopslots::Now()), false,
                                                   CTimerComponent::eStateInactive));
    Show(m_timer, timed);
    // Only rows with an offer are put on the tick list; End takes them off again.
    CGameTimeMgr::SetTicking(this, true, m_ticking);
}

void CShopCardPackSlot::SetupCardPackView()
{
    if (m_packContainer != nullptr)
    {
        // The tile is drawn in the holder and owned by the slot until it ends; a reused slot
        // shows only its new pack.
        m_packContainer->removeAllChildren();
        CCardPack::SCPInitInfo tile;
        tile.pack = m_pack;
        m_tile = AddComponent<CCardPack>(m_packContainer, tile);
    }
    if (shopslots::IsDailyBooster(m_pack->GetID()))
    {
        // Daily boosters are limited per player, so the row is greyed when the player data refuses
        // another one. Without player data it stays enabled.
        const CGamePlayerData* player = itemslots::PlayerData();
        SetEnable(player == nullptr || player->CanBuyDailyBoosterPack());
    }
}

// The state is kept in m_enabled, which both buy handlers check. That check is what stops presses
// on the premium button, as only the coin button is disabled itself.
void CShopCardPackSlot::SetEnable(bool enabled)
{
    m_enabled = enabled;
    if (m_coinButton != nullptr && m_pack != nullptr && m_pack->GetCurrencyType() == CShopPackDef::eCurrencyCoins)
        m_coinButton->setEnabled(enabled);
    if (m_tile != nullptr)
        m_tile->SetEnable(enabled);
    const kengine::Color3B& text = enabled ? kWhite : kGrey;
    // The coin price is dark text with a light shadow when enabled and grey with a dark shadow
    // when not, the reverse of the other labels. The cast leaves a label without a shadow as it
    // is.
    SetColour(m_coinPrice, enabled ? kBlack : kGrey);
    if (auto* label = dynamic_cast<CShadowLabel*>(m_coinPrice))
        label->setShadowColor(enabled ? kWhite : kBlack);
    SetColour(m_name, text);
    SetColour(m_coin, text);
    if (m_pack != nullptr)
        SetLocalizedText(m_description, enabled ? m_pack->GetDescription() : std::string("##IDS_SHOP_PACK_OFF##"));
}

void CShopCardPackSlot::OnBuyButton(kengine::Object*, unsigned int)
{
    if (m_pack == nullptr || !m_enabled)
        return;
    // Null means the purchase did not start, and the press ends there; otherwise OnBuyPack runs
    // when the command finishes.
    if (CVexaLatentObject* bought = shopslots::Buy(m_pack->GetID(), m_hasOffer ? m_offerPrice : 0, CGameCommand::eSaveNone))
        Await(bought, this, &CShopCardPackSlot::OnBuyPack);
}

void CShopCardPackSlot::OnBuyCoinsButton(kengine::Object*, unsigned int)
{
    if (m_pack == nullptr || !m_enabled)
        return;
    // The tutorial's action names the pack its step buys, whatever this row shows.
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    const CQuestTutorialActionDef* action =
        tutorial != nullptr && tutorial->IsAnyTutorialRunning() ? tutorial->GetLastAction() : nullptr;
    // A parameter of zero or less, or an ID that finds no pack, leaves the row's own pack in
    // place. A pack that is found replaces m_pack for good, so OnBuyPack opens the same pack that
    // was bought.
    if (action != nullptr && action->GetExtraParam() > 0)
        if (const CGameContentMgr* content = CGameContentMgr::GetInstance())
            if (const auto* pack = content->FindDefinition<CShopPackDef>(action->GetExtraParam()))
                m_pack = pack;
    const int price = m_hasOffer ? m_offerPrice : static_cast<int>(m_pack->GetPrice());
    const CGamePlayerData* player = itemslots::PlayerData();
    // Having exactly the price is enough: at a price of 500, 499 coins lead to the coin shop and
    // 500 go on to the purchase. After the coin shop closes only the amount shown is refreshed;
    // the player has to press again to buy.
    if (player == nullptr || player->GetCoins() < price)
    {
        Await(OpenCoinShop(), this, &CShopCardPackSlot::OnCoinsBoughtCB);
        return;
    }
    if (CVexaLatentObject* bought = shopslots::Buy(m_pack->GetID(), price, CGameCommand::eSaveNone))
        Await(bought, this, &CShopCardPackSlot::OnBuyPack);
}

// Opens the pack only after the purchase succeeded; a failed one leaves the row as it was.
void CShopCardPackSlot::OnBuyPack(CVexaLatentObject* latent)
{
    if (latent == nullptr || !latent->IsSucceeded() || m_pack == nullptr)
        return;
    VexaLogger("INFO", "CShopCardPackSlot: bought pack %d", m_pack->GetID());
    COpenCardPackLayer::SOCPInitInfo open;
    open.pack = m_pack;
    COpenCardPackLayer::OpenLayer(open);
    // Greys the booster at once, without waiting for the list to be filled again.
    if (shopslots::IsDailyBooster(m_pack->GetID()))
        SetEnable(false);
}

// The result is ignored: the amount is read afresh from the player data, so it is right whether or
// not coins were bought.
void CShopCardPackSlot::OnCoinsBoughtCB(CVexaLatentObject*)
{
    OnPlayerModified(itemslots::PlayerData());
}

// Reached from Init, from the player event and from OnCoinsBoughtCB. Null data leaves the last
// amount on screen.
void CShopCardPackSlot::OnPlayerModified(const CGamePlayerData* data)
{
    if (data != nullptr)
        SetText(m_quantity, itemslots::HaveText(Utils::FormatNumber(data->GetCoins(), true)));
}

void CShopCardPackSlot::Tick()
{
    if (m_hasOffer && m_offerEnd != shopslots::kNoEnd)
        RefreshTimeLabel();
}

// Works like the same method of CShopPackSlot, except that only the label of the pack's own
// currency is rewritten when the offer ends. From then on m_hasOffer is false, so the buy handlers
// stop using the offer price too.
void CShopCardPackSlot::RefreshTimeLabel()
{
    const long long left = m_offerEnd - shopslots::Now();
    if (left >= 1)
    {
        if (m_timer != nullptr && m_timer->IsInitialised())
            m_timer->SetupTimer(static_cast<int>(left));
        return;
    }
    m_hasOffer = false;
    Show(m_offersBg, false);
    Show(m_offersNode, false);
    Show(m_timer, false);
    if (m_timer != nullptr && m_timer->IsInitialised())
        m_timer->End();
    if (m_pack != nullptr)
    {
        const bool premium = m_pack->GetCurrencyType() == CShopPackDef::eCurrencyPremium;
        SetText(premium ? m_premiumPrice : m_coinPrice, Utils::FormatNumber(static_cast<int>(m_pack->GetPrice()), !premium));
    }
}
