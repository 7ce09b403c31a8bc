/*
 * Runs the card album screen: category tabs, pages of card slots, prize pages after the card
 * pages, and the view of one lifted card. Init builds page ranges from the card definitions, fills
 * them with the player's cards and opens page 0; tabs, arrows and swipes then move through one run
 * of pages. m_state decides what a touch does, and m_selected names the slot that lifting, buying,
 * selling and putting back share. The lifted view travels on m_pullUpNode along a timeline, which
 * is played backwards to return it, so parents, state and timeline must change in step.
 */
#include "view/screens/cards/CardAlbum.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/PackDefs.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "logic/Card.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "data/ProfileInfo.h"
#include "logic/ProfileMgr.h"
#include "logic/QuestMgr.h"
#include "logic/commands/GameCmdResources.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/screens/cards/CardEffects.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardNamePopup.h"
#include "view/screens/cards/CardsFussion.h"
#include "view/screens/cards/SellCardsPopup.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/shop/PremiumShopPopUp.h"

#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Touch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace
{
const char* const kTabNames[6] = {"tabBasic", "tabBronze", "tabSilver", "tabGold", "tabDiamond", "tabPrizes"};
const char* const kTabLabels[5] = {"##IDS_CATEGORY_BASIC_FICHAJES##", "##IDS_CATEGORY_BRONZE_FICHAJES##",
                                   "##IDS_CATEGORY_SILVER_FICHAJES##", "##IDS_CATEGORY_GOLD_FICHAJES##",
                                   "##IDS_CATEGORY_DIAMOND_FICHAJES##"};
const char* const kTabSprites[6] = {"basicSprite", "bronzeSprite", "silverSprite", "goldSprite", "diamondSprite",
                                    "prizesSprite"};

// Pads to two digits to match the layout's node names: 7 gives "07", 12 gives "12".
std::string Two(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A null node, or one without an opacity, is ignored, because the cast then yields null. The value
// is narrowed to a byte, so keep it within 0 to 255.
void SetOpacity(kengine::Node* node, int opacity)
{
    if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(node))
        rgba->setOpacity(static_cast<kengine::GLubyte>(opacity));
}

void FadeTo(kengine::Node* node, float seconds, int opacity)
{
    if (node != nullptr && dynamic_cast<kengine::RGBAProtocol*>(node) != nullptr)
        node->runAction(kengine::FadeTo::create(seconds, static_cast<kengine::GLubyte>(opacity)));
}

// Moves a node under a new parent, keeping it alive across the move.
void Reparent(kengine::Node* node, kengine::Node* parent)
{
    if (node == nullptr || parent == nullptr || node->getParent() == parent)
        return;
    // Taking a node from its parent may drop the last reference to it, so one is held until the
    // new parent has its own.
    node->retain();
    // No cleanup, so the node's actions survive the move. Its position is not converted either:
    // the same numbers now count from the new parent.
    node->removeFromParentAndCleanup(false);
    parent->addChild(node);
    node->release();
}

void PlaySound(const char* name)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(name, false);
}

// Null when the opening scene is not the city, so callers have to test the result before they lock
// or unlock the header.
CHeaderCompMain* MainHeader()
{
    auto* city = dynamic_cast<CCityScene*>(CBaseCCBLayer::OpeningScene());
    return city != nullptr ? city->m_pHeader : nullptr;
}
} // namespace

// ---------------------------------------------------------------- tab

const CBaseCCBLayer::TMemberTable* CCardAlbumTab::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {Member("LabelTab", &CCardAlbumTab::m_label), Member("rootNode", &CCardAlbumTab::m_root)};
        for (std::size_t i = 0; i < 6; ++i)
            members.push_back(Member(kTabSprites[i], &CCardAlbumTab::m_sprites, i));
        return members;
    }();
    return &kMembers;
}

// Without a matching record the tab falls back to category 0 and has no album, which makes
// ccTouchBegan refuse its touches.
bool CCardAlbumTab::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TTabInitInfo*>(&info);
    m_album = record != nullptr ? record->album : nullptr;
    m_category = record != nullptr ? record->category : 0;
    m_pressed = false;
    const bool prizes = record != nullptr && record->prizes;
    // One of the six sprites stays visible. The prizes tab takes index 5 whatever its category
    // says, and it gets no caption from kTabLabels, which has only five entries.
    for (int i = 0; i < 6; ++i)
        Show(m_sprites[i], prizes ? i == 5 : i == m_category);
    if (!prizes && m_category >= 0 && m_category < 5)
        SetLocalizedText(m_label, kTabLabels[m_category]);
    return IsInitialised();
}

void CCardAlbumTab::SelectEffect()
{
    m_pressed = true;
    if (m_root == nullptr)
        return;
    // A quick select and unselect would otherwise leave two moves pulling the same node to
    // different heights.
    m_root->stopAllActions();
    m_root->runAction(kengine::EaseSineOut::create(kengine::MoveTo::create(0.25f, kengine::Point(0, 6))));
}

void CCardAlbumTab::UnselectEffect()
{
    if (m_root != nullptr)
    {
        m_root->stopAllActions();
        m_root->runAction(kengine::EaseSineOut::create(kengine::MoveTo::create(0.25f, kengine::Point(0, 0))));
    }
    m_pressed = false;
}

// Refused unless the album is idle, so a tab cannot change the page while a card is lifted or a
// purchase is under way.
bool CCardAlbumTab::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (!CBaseCCBLayer::ccTouchBegan(touch, event) || m_album == nullptr || m_album->GetState() != CCardAlbum::eIdle)
        return false;
    SelectEffect();
    return true;
}

// The tab follows the finger: sliding off lowers it and clears m_pressed, sliding back raises it
// again. ccTouchEnded reads that flag to tell a tap from an abandoned press.
void CCardAlbumTab::ccTouchMoved(kengine::Touch* touch, kengine::Event*)
{
    const bool inside = HitTest(this, touch);
    if (inside && !m_pressed)
        SelectEffect();
    else if (!inside && m_pressed)
        UnselectEffect();
}

void CCardAlbumTab::ccTouchEnded(kengine::Touch*, kengine::Event*)
{
    if (!m_pressed || m_album == nullptr)
        return;
    // m_pressed is left set, since the tab stays raised as the chosen one until _SelectCategory
    // lowers it for another.
    PlaySound("FX_TAB");
    m_album->OnTabSelected(m_category);
}

// ---------------------------------------------------------------- prize slot and tooltip

std::string CCardAlbumPrizeSlot::_GetStrIdFromGraphicId(int id)
{
    // Builds a text key from the item's category. For example, category 1 with subcategory 2 gives
    // "##IDS_SHIELD_ORN##". An unknown id gives an empty string.
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const auto* item = content != nullptr ? content->FindDefinition<CProfileItemDef>(id) : nullptr;
    if (item == nullptr)
        return "";
    std::string text = "##IDS_";
    if (item->GetCategory() == 0)
        text += "SHIRT_PATTERNS";
    else if (item->GetCategory() == CProfileItemDef::kCategoryColor)
        text += "SHIELD_COLOR";
    else if (item->GetCategory() == 1)
    {
        text += "SHIELD_";
        static const char* const kParts[3] = {"BASE", "BLAS", "ORN"};
        if (item->GetSubcategory() >= 0 && item->GetSubcategory() < 3)
            text += kParts[item->GetSubcategory()];
    }
    return text + "##";
}

const CBaseCCBLayer::TMemberTable* CCardAlbumPrizeSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("text", &CCardAlbumPrizeSlot::m_text),
        Member("iconLoader", &CCardAlbumPrizeSlot::m_icon),
    };
    return &kMembers;
}

// With no prize the slot still counts as initialised but stays without caption and icon.
bool CCardAlbumPrizeSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const PrizeSlotInitInfo*>(&info);
    m_prize = record != nullptr ? record->prize : nullptr;
    if (m_prize == nullptr)
        return IsInitialised();
    SetLocalizedText(m_text, _GetStrIdFromGraphicId(m_prize->GetGraphicId()));
    if (auto* label = dynamic_cast<CShadowLabel*>(m_text))
        label->setShadowColor(kengine::Color3B(0, 0, 0));
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const auto* item = content != nullptr ? content->FindDefinition<CProfileItemDef>(m_prize->GetGraphicId()) : nullptr;
    CGamePlayer* player = CGamePlayer::GetInstance();
    CGamePlayerData* data = player != nullptr ? player->GetPlayerData() : nullptr;
    // The unlock is looked up by the prize's own id, while the picture and caption come from its
    // graphic id; the two must not be swapped.
    const bool unlocked = data != nullptr && data->GetProfileMgr().IsPItemUnlock(m_prize->GetID());
    const bool colour = item != nullptr && item->GetCategory() == CProfileItemDef::kCategoryColor;
    Profile::TProfileItem icon;
    icon.itemId = m_prize->GetGraphicId();
    icon.scale = 1.0f;
    const kengine::Color3B black(0, 0, 0);
    // A colour item carries its colour in the third channel and is black while locked. Other items
    // go from white and grey tones when unlocked to a dark silhouette with a grey of 100 when
    // locked.
    if (unlocked)
    {
        icon.firstColor = colour ? black : kengine::Color3B(255, 255, 255);
        icon.secondColor = colour ? black : kengine::Color3B(182, 183, 187);
        icon.thirdColor = colour ? item->GetColor() : kengine::Color3B(255, 255, 255);
    }
    else
    {
        icon.firstColor = black;
        icon.secondColor = black;
        icon.thirdColor = colour ? black : kengine::Color3B(100, 100, 100);
    }
    if (m_icon != nullptr)
        if (kengine::Node* node = CProfileMgr::CreateNode(icon))
        {
            if (item != nullptr && item->GetCategory() == 0)
                node->setScale(0.28f);
            node->setVisible(true);
            m_icon->addChild(node);
        }
    return IsInitialised();
}

// Init adds a new icon node on each run, so the old one has to go here before the slot is used for
// another page. The nodes are touched only while the slot is initialised.
void CCardAlbumPrizeSlot::End()
{
    if (IsInitialised())
    {
        SetText(m_text, "");
        if (m_icon != nullptr)
            m_icon->removeAllChildren();
    }
    m_prize = nullptr;
    CBaseCCBLayer::End();
}

const CBaseCCBLayer::TMemberTable* CAlbumPrizeTooltip::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("text", &CAlbumPrizeTooltip::m_text),
        Member("textBarra", &CAlbumPrizeTooltip::m_barText),
        Member("barra", &CAlbumPrizeTooltip::m_bar),
    };
    return &kMembers;
}

bool CAlbumPrizeTooltip::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TTInitInfo*>(&info);
    const TTInitInfo defaults;
    const TTInitInfo& r = record != nullptr ? *record : defaults;
    SetText(m_text, r.text);
    // The figures are not capped, unlike the bar: a progress of 15 towards 12 reads as 15 of 12
    // beside a full bar.
    SetText(m_barText, Utils::FormatNumber(r.progress, false) + "/" + Utils::FormatNumber(r.goal, false));
    for (kengine::Node* label : {m_text, m_barText})
        if (auto* shadow = dynamic_cast<CShadowLabel*>(label))
            shadow->setShadowColor(kengine::Color3B(0, 0, 0));
    if (m_bar != nullptr)
    {
        // The width as the layout gives it, read once: a reused tooltip finds it shortened.
        if (m_fullWidth < 0)
            m_fullWidth = m_bar->getContentSize().width;
        // The float cast keeps the division from rounding down to zero: 3 of 12 gives 0.25, and
        // thus a quarter of the full width. A goal of zero or less gives an empty bar instead of a
        // division by zero.
        const float share = r.goal > 0 ? std::min(1.0f, static_cast<float>(r.progress) / r.goal) : 0.0f;
        m_bar->setContentSize(kengine::Size(m_fullWidth * share, m_bar->getContentSize().height));
        m_bar->setVisible(r.progress > 0);
    }
    return IsInitialised();
}

// ---------------------------------------------------------------- album records

int CCardAlbum::SAlbumCategory::GetNumPages() const
{
    const int entries = static_cast<int>(cards.size());
    // Rounds up: at 8 cards a page, 17 entries need (17 + 7) / 8 = 3 pages. An empty category
    // still gets one page, so its tab has somewhere to lead.
    return std::max(1, (entries + cardsPerPage - 1) / cardsPerPage);
}

int CCardAlbum::SAlbumCategory::PageEnd(int page) const
{
    // Index just past the page's last entry, cut at the end of the category. With 8 a page, 17
    // entries and firstPage 4, page 6 ends at min(24, 17) = 17.
    return std::min(cardsPerPage * (page - firstPage + 1), static_cast<int>(cards.size()));
}

bool CCardAlbum::_TestSwipe(const kengine::Point& end, const kengine::Point& start)
{
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The length is tested first so that a tap with no movement never reaches the division by
    // zero; this holds as long as kSwipeLength is above zero. The second test wants a mostly
    // horizontal move, in either direction.
    return length >= kSwipeLength && std::fabs(dx / length) >= kSwipeMinUnitX;
}

// ---------------------------------------------------------------- album

CCardAlbum* CCardAlbum::Open()
{
    return OpenLayer<CCardAlbum>(TAlbumInitInfo());
}

CCardAlbum::~CCardAlbum()
{
    // End returns at once when the album is already closed, so an earlier call does no harm here.
    End();
}

const CBaseCCBLayer::TMemberTable* CCardAlbum::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members;
        for (int i = 0; i < kCardsPerPage; ++i)
        {
            // The index is captured by value because the table outlives this loop. Each binder
            // reports whether its node was found, and the names run from "cardSlot01" upward.
            members.push_back(Bound<CCardAlbum>("cardSlot" + Two(i + 1), [i](CCardAlbum* album, kengine::Node* node)
                                                { return (album->m_slots[i].slot = node) != nullptr; }));
            members.push_back(Bound<CCardAlbum>("cardHolder" + Two(i + 1), [i](CCardAlbum* album, kengine::Node* node)
                                                { return (album->m_slots[i].holder = node) != nullptr; }));
        }
        for (std::size_t i = 0; i < 6; ++i)
            members.push_back(Member(kTabNames[i], &CCardAlbum::m_tabs, i, eSub));
        for (std::size_t i = 0; i < kPrizesPerPage; ++i)
            members.push_back(Member(("premio" + Two(static_cast<int>(i) + 1)).c_str(), &CCardAlbum::m_prizeSlots, i, eSub));
        const TMemberTable rest = {
            Member("cardCountLbl", &CCardAlbum::m_cardCount),
            Member("pageNumberLbl", &CCardAlbum::m_pageNumber),
            Member("pageLbl", &CCardAlbum::m_pageCaption),
            Member("prevPageBtn", &CCardAlbum::m_prev),
            Member("nextPageBtn", &CCardAlbum::m_next),
            Member("prevPageIcon", &CCardAlbum::m_prevIcon),
            Member("nextPageIcon", &CCardAlbum::m_nextIcon),
            Member("popupLabel", &CCardAlbum::m_popupLabel),
            Member("albumNode", &CCardAlbum::m_albumNode),
            Member("popupNode", &CCardAlbum::m_popupNode),
            Member("premiumNode", &CCardAlbum::m_premiumNode),
            Member("pullUpNode", &CCardAlbum::m_pullUpNode),
            Member("premiumBtn", &CCardAlbum::m_buy),
            Member("venderBtn", &CCardAlbum::m_sell),
            Member("cardFlow", &CCardAlbum::m_cardFlow),
            Member("premiumLbl", &CCardAlbum::m_premiumLabel),
            Member("priceLbl", &CCardAlbum::m_priceLabel),
            Member("shadowLayer", &CCardAlbum::m_shadow),
            Member("nodeCartas", &CCardAlbum::m_cardsNode),
            Member("nodePremios", &CCardAlbum::m_prizesNode),
            Member("cambiarNombreBtn", &CCardAlbum::m_rename, eSub),
            Member("botonera", &CCardAlbum::m_bar),
            Member("fusionCartasBtn", &CCardAlbum::m_fusion),
        };
        members.insert(members.end(), rest.begin(), rest.end());
        return members;
    }();
    return &kMembers;
}

// The steps build on each other: slot views first, then page ranges, then prize pages for the
// total, then the player's cards, and only then the first page.
bool CCardAlbum::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Set before any resource is taken, so that End can undo an Init that got only part of the
    // way.
    m_initialised = true;
    m_currentTab = 0;
    m_currentPage = 0;
    m_selected = -1;
    m_prizePages = 0;
    m_prizePage = 0;
    m_tooltipIndex = -1;
    m_tooltip = nullptr;
    m_buyEffect = nullptr;
    m_state = eIdle;
    m_prizesShown = false;
    m_barShown = true;
    // The layout's resting height has to be read before _ShowBottomPanel moves the bar, as both of
    // its positions are worked out from it.
    m_barRestY = m_bar != nullptr ? m_bar->getPositionY() : 0.0f;
    Show(m_bar, true);
    _ShowBottomPanel(false, false);
    SetLocalizedText(m_popupLabel, "##IDS_NEW_CARDS_ALBUM##");
    SetLocalizedText(m_pageCaption, "##IDS_ALBUM_PAGE_LABEL##");
    SetLocalizedText(m_premiumLabel, "##IDS_BT_BUY##");
    SetText(m_priceLabel, "100");
    // The carrier's resting place is the end point of a lift, so it is taken before any lift moves
    // the node.
    m_pullUpRest = m_pullUpNode != nullptr ? m_pullUpNode->getPosition() : kengine::Point();
    Show(m_popupNode, false);
    Show(m_premiumNode, false);
    Show(m_popupLabel, false);
    SetOpacity(m_shadow, 0);
    auto button = [this](CCustomButton* b, kengine::SEL_ControlHandler handler, const char* title)
    {
        if (b != nullptr)
            b->Init(CCustomButton::TCustomButtonInitInfo(this, title, handler));
    };
    button(m_prev, kengine::cccontrol_selector(&CCardAlbum::OnPrevPage), "");
    button(m_next, kengine::cccontrol_selector(&CCardAlbum::OnNextPage), "");
    button(m_buy, kengine::cccontrol_selector(&CCardAlbum::OnBuyCard), "");
    button(m_sell, kengine::cccontrol_selector(&CCardAlbum::OnSellCard), "##IDS_BT_SELL##");
    button(m_fusion, kengine::cccontrol_selector(&CCardAlbum::OnFussion), "");
    if (m_rename != nullptr)
        m_rename->Init(CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_BT_RENAME##", kengine::cccontrol_selector(&CCardAlbum::OnChangeName))));
    _SetupAlbumSlots();
    _SetupAlbumPages();
    _SetupPrizePages();
    _FillAlbumPages();
    // Page 0 is already the current page, so without force the slots would not be filled.
    _GotoAlbumPage(0, true);
    m_cardsAdded = false;
    Relisten(CGamePlayerData::ms_PlayerEvent.cardAdded, this, &CCardAlbum::OnNewCardAddedCB, kCardAddedLink);
    return IsInitialised();
}

// Undoes what is still open at whatever point the album closes: input lock, header lock, pending
// timer, tooltip, purchase effect and timeline. The flag is cleared first, so a second call does
// nothing.
void CCardAlbum::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    ReleaseOwned();
    // Otherwise the delayed call from _HideNewCardsPopup could still reach an album that has been
    // closed.
    unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardAlbum::_OnPickupAllDone));
    _Lock(false);
    if (m_headerLocked)
        if (CHeaderCompMain* header = MainHeader())
            header->UnLock();
    m_headerLocked = false;
    for (SCardSlot& slot : m_slots)
    {
        if (slot.view != nullptr)
        {
            // The view may hang under the carrier instead of its holder when the album closes in
            // mid-lift. The release pairs with the retain in _SetupAlbumSlots.
            slot.view->removeFromParentAndCleanup(true);
            slot.view->release();
        }
        slot.view = nullptr;
    }
    _RemovePrizeTooltip();
    if (m_buyEffect != nullptr)
    {
        m_buyEffect->removeFromParentAndCleanup(true);
        m_buyEffect = nullptr;
    }
    _DeleteTimeline();
    for (SAlbumCategory& category : m_categories)
        category.cards.clear();
    m_newCards.clear();
    CBaseCCBLayer::End();
}

void CCardAlbum::onEnter()
{
    CBaseCCBLayer::onEnter();
    // Init has gathered the new cards by now. The idle test keeps the popup from replacing a
    // lifted card or a purchase when the layer is entered again.
    if (!m_newCards.empty() && m_state == eIdle)
        _ShowNewCardsPopup();
    if (CQuestMgr* quests = CQuestMgr::GetInstance())
        quests->CheckVisitScreen(0);
}

void CCardAlbum::onExit()
{
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        player->ClearNewCardsNotifs();
    CBaseCCBLayer::onExit();
}

void CCardAlbum::OnBeingPopped()
{
    CBaseCCBLayer::OnBeingPopped();
    // Lists are rebuilt here and not in the event handler. The page number has not changed, so the
    // page is forced to take up the new contents.
    if (m_cardsAdded)
    {
        _FillAlbumPages();
        _GotoAlbumPage(m_currentPage, true);
        m_cardsAdded = false;
    }
    // The views are refreshed even if no card was added, which picks up changes to cards already
    // shown.
    for (SCardSlot& slot : m_slots)
        if (slot.view != nullptr)
            slot.view->RefreshCard(nullptr);
}

// Only sets a mark. Rebuilding at once would clear the lists that a lifted card or a running
// purchase still reads through _SelectedEntry.
void CCardAlbum::OnNewCardAddedCB(const CCardData*)
{
    m_cardsAdded = true;
}

CHeaderCompMain::THeaderDisplayInfo CCardAlbum::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header;
    header.reorder = false;
    header.title = Localized("##IDS_GEN_ALBUM##");
    return header;
}

void CCardAlbum::_SetupAlbumSlots()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    const CGamePlayerData* data = player != nullptr ? player->GetPlayerData() : nullptr;
    for (SCardSlot& slot : m_slots)
    {
        // A slot without a holder gets no view, so code that uses a view has to test for null.
        if (slot.holder == nullptr)
            continue;
        CCardFlowCard::TCFCInitInfo view;
        if (data != nullptr)
            view.ownerProfile = data->GetProfile();
        view.tilt = false;
        view.shine = false;
        view.hidden = true;
        view.hideNewMark = false;
        view.hideDuplicatesMark = false;
        slot.view = CBaseCCBLayer::CreateAndInit<CCardFlowCard>(slot.holder, view);
        if (slot.view == nullptr)
            continue;
        // The album holds its own reference because the view changes parents during a lift. End
        // gives it back.
        slot.view->retain();
        Reparent(slot.view, slot.holder);
        slot.view->setAnchorPoint(kengine::Point(0.5f, 0.5f));
        slot.view->SelectEffect(0);
    }
}

// Lays the five categories out as one unbroken run of pages. At 8 cards a page, 17 entries in the
// first category take pages 0 to 2, an empty second one takes page 3, and the third starts at 4.
void CCardAlbum::_SetupAlbumPages()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    m_albumPages = 0;
    m_definitions = 0;
    for (int category = 0; category < 5; ++category)
    {
        SAlbumCategory& album = m_categories[category];
        album.category = category;
        album.cardsPerPage = kCardsPerPage;
        album.firstPage = m_albumPages;
        album.cards.clear();
        if (content != nullptr)
            for (const CCardDef* def : content->GetCardDefsByCategory(category))
            {
                // Card numbers must be unique within a category: a repeated number replaces the
                // earlier definition, while m_definitions counts both.
                album.cards[def->GetNumber()].def = def;
                ++m_definitions;
            }
        CCardAlbumTab::TTabInitInfo tab;
        tab.category = category;
        tab.album = this;
        tab.prizes = false;
        InitComponent(m_tabs[category], tab);
        m_albumPages += album.GetNumPages();
    }
    CCardAlbumTab::TTabInitInfo prizes;
    prizes.category = CCardAlbumTab::ePrizes;
    prizes.album = this;
    prizes.prizes = true;
    InitComponent(m_tabs[5], prizes);
}

void CCardAlbum::_SetupPrizePages()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    m_prizePages = content != nullptr ? PrizePages(static_cast<int>(content->GetAlbumPrizeDefs().size())) : 0;
}

// Recounts from nothing, so cards that OnCardFlipFinished has already added to m_owned are not
// counted twice. The entries themselves stay; only their lists of owned cards are emptied and
// refilled.
void CCardAlbum::_FillAlbumPages()
{
    m_owned = 0;
    m_newCards.clear();
    for (SAlbumCategory& category : m_categories)
        for (auto& entry : category.cards)
            entry.second.cards.clear();
    const CGamePlayer* player = CGamePlayer::GetInstance();
    if (player != nullptr)
        for (const auto& entry : player->GetCards())
        {
            CCard* card = entry.second;
            const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
            // The category is used as an index into the five records, so anything outside 0 to 4
            // is dropped before the lookup.
            if (def == nullptr || def->GetCategory() < 0 || def->GetCategory() > 4)
                continue;
            auto found = m_categories[def->GetCategory()].cards.find(def->GetNumber());
            // A card whose number has no entry is left out of both the pages and the count.
            if (found == m_categories[def->GetCategory()].cards.end())
                continue;
            found->second.cards.push_back(card);
            if (card->IsNewCard())
                m_newCards[entry.first] = card;
            ++m_owned;
        }
    _UpdateCountLabel();
}

void CCardAlbum::_UpdateCountLabel()
{
    SetText(m_cardCount, std::to_string(m_owned) + "/" + std::to_string(m_definitions));
    VexaLogger("INFO", "CCardAlbum: %d/%d cards owned", m_owned, m_definitions);
}

int CCardAlbum::_FindPageCategory(int page) const
{
    // The ranges include firstPage and exclude the end, so neighbouring categories never claim the
    // same page. A page outside them gives -1, which shows no cards.
    for (const SAlbumCategory& category : m_categories)
        if (category.firstPage <= page && page < category.firstPage + category.GetNumPages())
            return category.category;
    return -1;
}

// Shows a card page and leaves prize mode. The slots are refilled only for a new page or on force,
// but the buttons are always updated, since coming from the prizes changes them even when the card
// page is the same.
void CCardAlbum::_GotoAlbumPage(int page, bool force)
{
    m_prizesShown = false;
    Show(m_cardsNode, true);
    Show(m_prizesNode, false);
    if (force || page != m_currentPage)
    {
        m_currentPage = page;
        const int category = _FindPageCategory(page);
        int next = 0;
        if (category >= 0)
        {
            SAlbumCategory& album = m_categories[category];
            auto entry = album.cards.begin();
            // The step is cut to the number of entries, because moving an iterator past the end is
            // undefined.
            std::advance(entry, std::min(album.PageBegin(page), static_cast<int>(album.cards.size())));
            for (int i = album.PageBegin(page); i < album.PageEnd(page) && next < kCardsPerPage; ++i, ++entry)
            {
                SCardSlot& slot = m_slots[next];
                // This points straight into m_categories, so it goes stale when that category's
                // entries are cleared. It is set even for a slot without a view, to keep entries
                // and slots in line.
                m_slotEntries[next++] = &entry->second;
                if (slot.view == nullptr)
                    continue;
                slot.view->setVisible(true);
                const bool owned = !entry->second.cards.empty();
                if (owned)
                    slot.view->SetCard(entry->second.cards.front(), false);
                else
                    slot.view->SetCardDef(entry->second.def, false);
                // Owned cards show the first copy in the list; missing ones show the bare
                // definition in hidden mode.
                slot.view->SetHiddenMode(!owned, false);
            }
        }
        // Places left over on a short page get a null entry, so _SelectedEntry has nothing to act
        // on, and an invisible view, which the tap test skips.
        for (; next < kCardsPerPage; ++next)
        {
            m_slotEntries[next] = nullptr;
            if (m_slots[next].view != nullptr)
                m_slots[next].view->setVisible(false);
        }
        _SelectCategory(category, force);
    }
    _UpdateCardButtons();
}

// m_currentPage keeps the last card page while prizes are shown; m_prizePage counts on its own
// from zero.
void CCardAlbum::_GotoPrizesPage(int page)
{
    m_prizesShown = true;
    Show(m_cardsNode, false);
    Show(m_prizesNode, true);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const int prizes = content != nullptr ? static_cast<int>(content->GetAlbumPrizeDefs().size()) : 0;
    // The last page shows what is left: with 14 prizes at 6 a page, page 2 shows 14 - 12 = 2.
    const int shown = page == m_prizePages - 1 ? prizes - kPrizesPerPage * page : kPrizesPerPage;
    // Slots are ended before they are filled again, which removes the old icons and leaves unused
    // slots empty.
    for (CCardAlbumPrizeSlot* slot : m_prizeSlots)
        if (slot != nullptr && slot->IsInitialised())
            slot->End();
    for (int i = 0; i < shown && i < kPrizesPerPage; ++i)
    {
        if (m_prizeSlots[i] == nullptr)
            continue;
        CCardAlbumPrizeSlot::PrizeSlotInitInfo prize;
        prize.prize = content->GetAlbumPrizeDefs()[static_cast<std::size_t>(kPrizesPerPage * page + i)];
        InitComponent(m_prizeSlots[i], prize);
    }
    m_prizePage = page;
    _UpdatePrizeButtons();
}

void CCardAlbum::_SelectCategory(int category, bool force)
{
    // Choosing the tab that is already current does nothing, so its raise move is not restarted.
    // With force the same tab is lowered and then raised, and ends up raised.
    if (!force && category == m_currentTab)
        return;
    if (m_currentTab >= 0 && m_currentTab < 6 && m_tabs[m_currentTab] != nullptr)
        m_tabs[m_currentTab]->UnselectEffect();
    if (category >= 0 && category < 6 && m_tabs[category] != nullptr)
        m_tabs[category]->SelectEffect();
    m_currentTab = category;
}

// Takes an index over card and prize pages together. With 10 card pages and 3 prize pages, the
// second prize page has index 11 and reads "12/13".
void CCardAlbum::_UpdatePageButtons(int index)
{
    const int total = m_albumPages + m_prizePages;
    SetText(m_pageNumber, std::to_string(index + 1) + "/" + std::to_string(total));
    if (m_prev != nullptr)
        m_prev->setEnabled(index > 0);
    Show(m_prevIcon, index > 0);
    if (m_next != nullptr)
        m_next->setEnabled(index < total - 1);
    Show(m_nextIcon, index < total - 1);
}

void CCardAlbum::_UpdateCardButtons()
{
    _UpdatePageButtons(m_currentPage);
}

void CCardAlbum::_UpdatePrizeButtons()
{
    _UpdatePageButtons(m_prizePage + m_albumPages);
}

void CCardAlbum::_GotoNextPage()
{
    _RemovePrizeTooltip();
    if (m_prizesShown)
    {
        if (m_prizePage + 1 < m_prizePages)
            _GotoPrizesPage(m_prizePage + 1);
        return;
    }
    // Past the last card page the run continues with the prizes, if there are any. The tab is
    // switched here because _GotoPrizesPage does not do it.
    if (m_currentPage + 1 < m_albumPages)
        _GotoAlbumPage(m_currentPage + 1, false);
    else if (m_prizePages > 0)
    {
        _SelectCategory(CCardAlbumTab::ePrizes, false);
        _GotoPrizesPage(0);
    }
}

void CCardAlbum::_GotoPrevPage()
{
    _RemovePrizeTooltip();
    if (m_prizesShown)
    {
        if (m_prizePage > 0)
            _GotoPrizesPage(m_prizePage - 1);
        else
        {
            _SelectCategory(CCardAlbumTab::eDiamond, false);
            // The last card page is often still m_currentPage, as it is when the prizes were
            // entered by paging forward, so the page is forced.
            _GotoAlbumPage(m_albumPages - 1, true);
        }
        return;
    }
    if (m_currentPage >= 1)
        _GotoAlbumPage(m_currentPage - 1, false);
}

void CCardAlbum::OnPrevPage(kengine::Object*, unsigned int)
{
    _GotoPrevPage();
}

void CCardAlbum::OnNextPage(kengine::Object*, unsigned int)
{
    _GotoNextPage();
}

void CCardAlbum::OnTabSelected(int category)
{
    // Must come before the state test: closing a tooltip returns the album to idle, and the choice
    // would otherwise be refused.
    _RemovePrizeTooltip();
    if (m_state != eIdle)
        return;
    _SelectCategory(category, false);
    if (category == CCardAlbumTab::ePrizes)
        _GotoPrizesPage(0);
    else if (category >= 0 && category < 5)
        _GotoAlbumPage(m_categories[category].firstPage, false);
}

void CCardAlbum::_Swipe(kengine::Touch* touch)
{
    const kengine::Point end = touch->getLocation();
    // A finger moving left pulls the next page in, as when turning a leaf. _TestSwipe has already
    // ruled out short or steep moves.
    if (end.x < m_touchStart.x)
        _GotoNextPage();
    else
        _GotoPrevPage();
}

bool CCardAlbum::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (!CBaseCCBLayer::ccTouchBegan(touch, event))
        return false;
    // The bar's own buttons take the touches on it.
    if (m_barShown && m_bar != nullptr && HitTest(m_bar, touch))
        return false;
    // Kept for ccTouchEnded, which compares it with the lifting point to tell a swipe from a tap.
    m_touchStart = touch->getLocation();
    return true;
}

void CCardAlbum::ccTouchMoved(kengine::Touch*, kengine::Event*) {}

// The touch is acted on when it ends, by state. Lifting, putting back and buying fall to the
// default and ignore it, so a tap cannot cut into a running animation or purchase.
void CCardAlbum::ccTouchEnded(kengine::Touch* touch, kengine::Event*)
{
    switch (m_state)
    {
    case eIdle:
        if (_TestSwipe(touch->getLocation(), m_touchStart))
        {
            _Swipe(touch);
            return;
        }
        if (m_prizesShown)
        {
            for (int i = 0; i < kPrizesPerPage; ++i)
                if (m_prizeSlots[i] != nullptr && m_prizeSlots[i]->IsInitialised() && HitTest(m_prizeSlots[i], touch))
                {
                    _ShowPrizeTooltip(i);
                    return;
                }
            return;
        }
        // Visibility is tested because unused slots keep their views, hidden, in place.
        for (int i = 0; i < kCardsPerPage; ++i)
            if (m_slots[i].view != nullptr && m_slots[i].view->isVisible() && HitTest(m_slots[i].view, touch))
            {
                _PullUpSlotCard(i);
                return;
            }
        return;
    case eNewCards:
        _HideNewCardsPopup();
        return;
    case eLifted:
        _PutBackSlotCard();
        return;
    // A tap on another prize moves the tooltip there. A tap on the prize it belongs to only closes
    // it, which is why the old index is saved before the removal resets it.
    case eTooltip:
    {
        const int shown = m_tooltipIndex;
        _RemovePrizeTooltip();
        for (int i = 0; i < kPrizesPerPage; ++i)
            if (i != shown && m_prizeSlots[i] != nullptr && m_prizeSlots[i]->IsInitialised() &&
                HitTest(m_prizeSlots[i], touch))
            {
                _ShowPrizeTooltip(i);
                return;
            }
        return;
    }
    default:
        return;
    }
}

CCardAlbum::SCardInfo* CCardAlbum::_SelectedEntry()
{
    return m_selected >= 0 && m_selected < kCardsPerPage ? m_slotEntries[m_selected] : nullptr;
}

void CCardAlbum::_Lock(bool on)
{
    // Repeated calls with the same value are dropped, so the scene gets one unlock for each lock.
    // Without this, End could release a lock that some other code holds.
    if (on == m_locked)
        return;
    if (CGameScene* scene = OpeningScene())
    {
        if (on)
            scene->LockInput();
        else
            scene->UnlockInput();
    }
    m_locked = on;
}

// Enabling goes through the page numbers instead of switching both arrows on, so the previous
// arrow stays off on page 0. It assumes a card page, the only place a lift can start.
void CCardAlbum::_EnablePaging(bool enabled)
{
    if (enabled)
        _UpdateCardButtons();
    else
    {
        if (m_prev != nullptr)
            m_prev->setEnabled(false);
        if (m_next != nullptr)
            m_next->setEnabled(false);
    }
    if (m_fusion != nullptr)
        m_fusion->setEnabled(enabled);
}

void CCardAlbum::_DeleteTimeline()
{
    // Listening stops before the controller is ended and deleted, so that ending it cannot call
    // back into the album.
    StopListening(kTimelineLink);
    if (m_timeline == nullptr)
        return;
    m_timeline->End();
    delete m_timeline;
    m_timeline = nullptr;
}

// An owned card rises out of its slot and flies to the centre; a missing one appears in the popup
// at once with the offer to buy. Both end in OnPullUpAnimFinished, which also returns the input
// lock taken here.
void CCardAlbum::_PullUpSlotCard(int slot)
{
    SCardSlot& card = m_slots[slot];
    SCardInfo* entry = m_slotEntries[slot];
    if (card.view == nullptr || entry == nullptr || m_pullUpNode == nullptr)
        return;
    _Lock(true);
    // Has to be set before the timeline is built, because _SetupPopUpAnim finds the entry through
    // it.
    m_selected = slot;
    // The carrier starts with the holder's position and scale, so the card does not jump when it
    // changes parent.
    m_liftStart = card.holder != nullptr ? card.holder->getPosition() : kengine::Point();
    m_liftScale = card.holder != nullptr ? card.holder->getScale() : 1.0f;
    if (!entry->cards.empty())
    {
        Reparent(card.view, m_pullUpNode);
        Reparent(m_pullUpNode, card.slot);
        _SetupPullUpAnim();
    }
    else
    {
        Show(m_popupNode, true);
        Reparent(m_pullUpNode, m_popupNode);
        Reparent(card.view, m_pullUpNode);
        _SetupPopUpAnim();
    }
    m_timeline->Start(true);
    Relisten(m_timeline->GetEvents().eOnDone, this, &CCardAlbum::OnPullUpAnimFinished, kTimelineLink);
    _EnablePaging(false);
    // OnCardInUpPosition runs half a second into the lift and acts only if it finds this state.
    m_state = eLifting;
}

// One second in two halves: the card rises 140 units inside its slot, then changes parent and
// moves to the resting place while it scales to 1. The shadow fades in from 0.5 to 0.8 seconds.
// Played backwards, the same timeline puts the card back.
void CCardAlbum::_SetupPullUpAnim()
{
    _DeleteTimeline();
    SetOpacity(m_shadow, 0);
    m_pullUpNode->setPosition(m_liftStart);
    m_pullUpNode->setScale(m_liftScale);
    CActionController::TInitInfo actions;
    auto add = [&actions](kengine::Node* target, kengine::FiniteTimeAction* action, float at)
    {
        if (target == nullptr)
            return;
        // The actions go to the controller and not through runAction, which would normally set
        // their target, so it is set by hand.
        action->setOriginalTarget(target);
        action->setTarget(target);
        CActionController::TActionInfo info;
        info.action = action;
        info.startTime = at;
        actions.push_back(info);
    };
    add(m_pullUpNode, kengine::EaseSineInOut::create(kengine::MoveBy::create(0.5f, kengine::Point(0, 140))), 0.0f);
    // The halfway point, where the carrier changes parent. Positions count from the parent, so the
    // move after it ends at a point given in the popup's coordinates.
    add(m_pullUpNode, kengine::CallFunc::create(this, kengine::callfunc_selector(&CCardAlbum::OnCardInUpPosition)), 0.5f);
    add(m_pullUpNode, kengine::EaseSineInOut::create(kengine::MoveTo::create(0.5f, m_pullUpRest)), 0.5f);
    add(m_pullUpNode, kengine::EaseSineInOut::create(kengine::ScaleTo::create(0.5f, 1.0f)), 0.5f);
    if (dynamic_cast<kengine::RGBAProtocol*>(m_shadow) != nullptr)
        add(m_shadow, kengine::FadeTo::create(0.3f, 120), 0.5f);
    m_timeline = new CActionController();
    m_timeline->Init(actions);
    PlaySound("FX_BOOSTER_IN");
}

// The card does not travel here; the carrier stands at its resting place from the start. A
// timeline is still needed, as its end event moves the state on to eLifted and its reversal closes
// the popup.
void CCardAlbum::_SetupPopUpAnim()
{
    _DeleteTimeline();
    SetOpacity(m_shadow, 0);
    m_pullUpNode->setPosition(m_pullUpRest);
    m_pullUpNode->setScale(1.0f);
    SCardInfo* entry = _SelectedEntry();
    const bool missing = entry != nullptr && entry->cards.empty();
    Show(m_premiumNode, missing);
    if (missing && entry->def != nullptr)
        SetText(m_priceLabel, std::to_string(entry->def->GetPremium()));
    CActionController::TInitInfo actions;
    // The dimmer fades in; a layout whose dimmer has no opacity still waits as long.
    kengine::Node* target = dynamic_cast<kengine::RGBAProtocol*>(m_shadow) != nullptr ? m_shadow : m_pullUpNode;
    CActionController::TActionInfo fade;
    fade.action = target == m_shadow ? static_cast<kengine::FiniteTimeAction*>(kengine::FadeTo::create(0.3f, 120))
                                     : static_cast<kengine::FiniteTimeAction*>(kengine::DelayTime::create(0.3f));
    fade.action->setOriginalTarget(target);
    fade.action->setTarget(target);
    actions.push_back(fade);
    m_timeline = new CActionController();
    m_timeline->Init(actions);
}

// Called at the halfway point in both directions, and tells them apart by state. Going up, the
// carrier moves into the popup; coming down, it returns to its slot. In other states, such as
// after a purchase, it does nothing.
void CCardAlbum::OnCardInUpPosition()
{
    SCardInfo* entry = _SelectedEntry();
    if (m_state == eLifting)
    {
        Show(m_popupNode, true);
        _ShowBottomPanel(true, true);
        const CCardData* data = entry != nullptr && !entry->cards.empty() ? entry->cards.front()->GetCardData() : nullptr;
        // Selling is offered only from two copies up, so the last copy stays with the player.
        if (m_sell != nullptr)
            m_sell->setEnabled(data != nullptr && data->GetCopyCounter() > 1);
        Reparent(m_pullUpNode, m_popupNode);
    }
    else if (m_state == ePuttingBack && m_selected >= 0)
    {
        Reparent(m_pullUpNode, m_slots[m_selected].slot);
        if (m_slots[m_selected].view != nullptr)
            m_slots[m_selected].view->RefreshCard(nullptr);
    }
}

void CCardAlbum::OnPullUpAnimFinished(CActionController*)
{
    StopListening(kTimelineLink);
    // Input has been locked since _PullUpSlotCard. From here on, the next touch that reaches the
    // album puts the card back.
    _Lock(false);
    m_state = eLifted;
}

void CCardAlbum::_PutBackSlotCard()
{
    // Set before the timeline is reversed, since the halfway callback reads it to choose the way
    // down.
    m_state = ePuttingBack;
    Show(m_premiumNode, false);
    SCardInfo* entry = _SelectedEntry();
    const bool owned = entry != nullptr && !entry->cards.empty();
    // An owned card rides back on the carrier and changes parent at the end. A missing one never
    // left the centre by animation, so its view returns to the holder at once while the shadow
    // fades.
    if (owned)
        PlaySound("FX_BOOSTER_OUT");
    else if (m_selected >= 0)
        Reparent(m_slots[m_selected].view, m_slots[m_selected].holder);
    _ShowBottomPanel(false, owned);
    // With no timeline there would be no end event, and the album would stay in ePuttingBack, so
    // the final step is called directly.
    if (m_timeline == nullptr)
        return OnPutBackAnimFinished(nullptr);
    Relisten(m_timeline->GetEvents().eOnDone, this, &CCardAlbum::OnPutBackAnimFinished, kTimelineLink);
    m_timeline->Revert(1.0f);
}

// Restores the arrangement a new lift expects: view in its holder, carrier in the hidden popup,
// shadow clear. The timeline is kept until the next lift or End, as this method is called from its
// event.
void CCardAlbum::OnPutBackAnimFinished(CActionController*)
{
    StopListening(kTimelineLink);
    // Needs m_selected, so it comes before the reset. For a missing card the view is already home
    // and this does nothing.
    if (m_selected >= 0)
        Reparent(m_slots[m_selected].view, m_slots[m_selected].holder);
    Reparent(m_pullUpNode, m_popupNode);
    Show(m_popupNode, false);
    SetOpacity(m_shadow, 0);
    m_selected = -1;
    _EnablePaging(true);
    m_state = eIdle;
}

void CCardAlbum::_ShowBottomPanel(bool show, bool animated)
{
    if (m_bar == nullptr)
        return;
    const float shown = m_barRestY;
    // Far enough down to clear the bar's own height plus 10 units: at rest on 0 with a height of
    // 90, the hidden bar sits at -100.
    const float hidden = m_barRestY - m_bar->getContentSize().height - 10.0f;
    const float target = show ? shown : hidden;
    // With no change of side the bar is just set in place, so repeated calls do not start another
    // slide.
    if (show == m_barShown)
    {
        m_bar->setPositionY(target);
        return;
    }
    m_bar->stopAllActions();
    if (animated)
        m_bar->runAction(kengine::EaseSineInOut::create(
            kengine::MoveTo::create(0.4f, kengine::Point(m_bar->getPositionX(), target))));
    else
        m_bar->setPositionY(target);
    m_barShown = show;
}

// Starts the purchase of the lifted missing card. The outcome arrives in OnCardBuyed, and until
// then eBuying keeps taps from putting the card back.
void CCardAlbum::OnBuyCard(kengine::Object*, unsigned int)
{
    SCardInfo* entry = _SelectedEntry();
    if (entry == nullptr || entry->def == nullptr)
        return;
    CGameCmdBuyCard::TInitInfo buy;
    buy.saveMode = CGameCommand::eSaveNow;
    buy.lockInput = true;
    buy.cardDefId = entry->def->GetID();
    buy.offer = false;
    buy.endPromotion = false;
    // This command is never run; it only answers whether the purchase can go ahead and is freed on
    // return. If it cannot, the premium shop opens and the card stays lifted.
    std::unique_ptr<CGameCmdBuyCard> probe(CGameCommand::CreateAndInit<CGameCmdBuyCard>(buy));
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (probe == nullptr || !probe->CanExecute() || commands == nullptr)
    {
        CPremiumShopPopUp::AddPremiumShopPopUp();
        return;
    }
    Await(commands->RunCommand<CGameCmdBuyCard>(buy), this, &CCardAlbum::OnCardBuyed);
    if (CHeaderCompMain* header = MainHeader())
    {
        header->Lock();
        // Remembered so that End can unlock the header if the album closes before the purchase
        // finishes.
        m_headerLocked = true;
    }
    m_state = eBuying;
}

void CCardAlbum::OnCardBuyed(CVexaLatentObject* result)
{
    SCardInfo* entry = _SelectedEntry();
    const CGamePlayer* player = CGamePlayer::GetInstance();
    CCard* card = entry != nullptr && entry->def != nullptr && player != nullptr && result != nullptr &&
                          result->IsSucceeded()
                      ? player->FindCardByDefID(entry->def->GetID())
                      : nullptr;
    // A failed purchase leaves the popup and the offer as they were. Going back to eLifted lets
    // the player try again or put the card back.
    if (card == nullptr)
    {
        m_state = eLifted;
        if (CHeaderCompMain* header = MainHeader())
            header->UnLock();
        m_headerLocked = false;
        return;
    }
    PlaySound(CSoundMgr::FX_BUY_CARD);
    // From now on the entry counts as owned, which makes _PutBackSlotCard fly the card back to its
    // slot.
    entry->cards.push_back(card);
    _DoCardFlip(card);
    Show(m_premiumNode, false);
    // The popup's timeline only fades the shadow, so it is replaced by the full lift, brought
    // straight to its end. The card stays in the centre but can now be reversed into its slot. The
    // state is not eLifting here, so the halfway callback changes nothing.
    _SetupPullUpAnim();
    m_timeline->Start(false);
    m_timeline->Step(1.0f);
    m_timeline->Complete(1.0f);
}

// Runs in stages: "anim1", then OnCardFlip turns the card over, then "anim2", then
// OnCardFlipFinished. Where an effect or timeline is absent, the next stage is called directly, so
// the purchase still ends and the header is unlocked.
void CCardAlbum::_DoCardFlip(CCard* card)
{
    CCardFlowCard* view = m_selected >= 0 ? m_slots[m_selected].view : nullptr;
    if (view == nullptr)
        return OnCardFlipFinished();
    view->SetCard(card, false);
    view->SetHiddenMode(true, false);
    // The last effect is not removed when its flip ends, so it may still be here from an earlier
    // purchase.
    if (m_buyEffect != nullptr)
    {
        m_buyEffect->removeFromParentAndCleanup(true);
        m_buyEffect = nullptr;
    }
    m_buyEffect = CBaseCCBLayer::CreateAndInit<CBuyCardEffect>(m_pullUpNode, CBuyCardEffect::TTInitInfo());
    if (m_buyEffect == nullptr)
    {
        OnCardFlip();
        return;
    }
    // On stage, or its timelines would never end and the purchase never finish.
    Reparent(m_buyEffect, m_pullUpNode);
    m_buyEffect->SetCard(view);
    kengine::LayoutAnimationManager* animations = m_buyEffect->GetCCBAnimationMgr();
    if (animations == nullptr || animations->findTimeline("anim1") == nullptr)
        return OnCardFlip();
    m_buyEffect->RunAnimation("anim1", this, kengine::callfunc_selector(&CCardAlbum::OnCardFlip));
}

// The card is shown open between the two timelines, while the effect is still playing.
void CCardAlbum::OnCardFlip()
{
    CCardFlowCard* view = m_selected >= 0 ? m_slots[m_selected].view : nullptr;
    if (view != nullptr)
        view->SetHiddenMode(false, false);
    kengine::LayoutAnimationManager* animations = m_buyEffect != nullptr ? m_buyEffect->GetCCBAnimationMgr() : nullptr;
    if (animations == nullptr || animations->findTimeline("anim2") == nullptr)
        return OnCardFlipFinished();
    m_buyEffect->RunAnimation("anim2", this, kengine::callfunc_selector(&CCardAlbum::OnCardFlipFinished));
}

// The last step of a purchase on every path that yields a card. It has to run exactly once for
// each, because it raises the owned count.
void CCardAlbum::OnCardFlipFinished()
{
    CCardFlowCard* view = m_selected >= 0 ? m_slots[m_selected].view : nullptr;
    if (view != nullptr)
    {
        // The view goes back to the lifted card's carrier from the effect.
        Reparent(view, m_pullUpNode);
        view->ShineEffect(1.5f);
    }
    ++m_owned;
    _UpdateCountLabel();
    m_state = eLifted;
    if (CHeaderCompMain* header = MainHeader())
        header->UnLock();
    m_headerLocked = false;
}

void CCardAlbum::OnChangeName(kengine::Object*, unsigned int)
{
    SCardInfo* entry = _SelectedEntry();
    // A missing card has no copy to rename, and front() on an empty list is undefined.
    if (entry == nullptr || entry->cards.empty())
        return;
    CChangeCardNamePopup::TCCNInitInfo rename;
    rename.card = entry->cards.front()->GetCardData();
    OpenLayer<CChangeCardNamePopup>(rename, eOnCurrentScene);
}

void CCardAlbum::OnSellCard(kengine::Object*, unsigned int)
{
    SCardInfo* entry = _SelectedEntry();
    if (entry == nullptr || entry->cards.empty())
        return;
    CSellCardsPopup::TPopupInitInfo sell;
    sell.card = entry->cards.front()->GetCardData();
    Await(CSellCardsPopup::ShowPopup(sell), this, &CCardAlbum::OnSellCardsCB);
}

// The popup's result is not read. The button and the view are set again from the card's current
// copy count, which is right whether or not anything was sold: going from 2 copies to 1 disables
// the button.
void CCardAlbum::OnSellCardsCB(CVexaLatentObject*)
{
    SCardInfo* entry = _SelectedEntry();
    const CCardData* data = entry != nullptr && !entry->cards.empty() ? entry->cards.front()->GetCardData() : nullptr;
    if (m_sell != nullptr)
        m_sell->setEnabled(data != nullptr && data->GetCopyCounter() > 1);
    if (m_selected >= 0 && m_slots[m_selected].view != nullptr)
        m_slots[m_selected].view->RefreshCard(nullptr);
}

void CCardAlbum::OnFussion(kengine::Object*, unsigned int)
{
    CCardsFussionLayer::TCFLInitInfo fusion;
    fusion.fromCity = false;
    OpenLayer<CCardsFussionLayer>(fusion);
}

// In this state the next tap that ends on the album closes the popup, wherever it lands.
void CCardAlbum::_ShowNewCardsPopup()
{
    m_state = eNewCards;
    if (m_cardFlow != nullptr)
    {
        CCardFlow::TCardFlowInitInfo flow;
        flow.cards = m_newCards;
        flow.showTooltips = true;
        // The cards are given the layer's full height as the distance for the pickup.
        flow.pickupHeight = getContentSize().height;
        InitComponent(m_cardFlow, flow);
        Show(m_cardFlow, true);
    }
    Show(m_popupNode, true);
    Show(m_popupLabel, true);
    FadeTo(m_shadow, 0.3f, 120);
}

// Input stays locked for one second while the cards are picked up, so a second tap cannot start
// the closing again. The wait is fixed and does not follow the flow itself; a pickup made longer
// than that would be hidden partway.
void CCardAlbum::_HideNewCardsPopup()
{
    if (m_cardFlow != nullptr && m_cardFlow->IsInitialised())
        m_cardFlow->PickupAllCards();
    _Lock(true);
    // Clears a call that may still be pending, so that only one is waiting.
    unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardAlbum::_OnPickupAllDone));
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CCardAlbum::_OnPickupAllDone), 1.0f);
}

void CCardAlbum::_OnPickupAllDone(float)
{
    _Lock(false);
    Show(m_popupLabel, false);
    Show(m_popupNode, false);
    Show(m_cardFlow, false);
    FadeTo(m_shadow, 0.3f, 0);
    m_state = eIdle;
}

void CCardAlbum::_ShowPrizeTooltip(int index)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // Turns a place on the page into a place in the whole list: at 6 a page, index 1 on page 2 is
    // prize 13. The bounds test after it catches places past the end of a short last page.
    const std::size_t at = static_cast<std::size_t>(kPrizesPerPage * m_prizePage + index);
    if (content == nullptr || at >= content->GetAlbumPrizeDefs().size() || m_prizeSlots[index] == nullptr)
        return;
    const CAlbumPrizeDef* prize = content->GetAlbumPrizeDefs()[at];
    CGamePlayer* player = CGamePlayer::GetInstance();
    CGamePlayerData* data = player != nullptr ? player->GetPlayerData() : nullptr;
    CAlbumPrizeTooltip::TTInitInfo tooltip;
    tooltip.text = Localized(prize->GetDescription());
    tooltip.progress = data != nullptr ? data->GetProfileMgr().GetPrizeProgress(prize) : 0;
    tooltip.goal = prize->GetQuantity();
    m_tooltip = CBaseCCBLayer::CreateAndInit<CAlbumPrizeTooltip>(m_prizeSlots[index], tooltip);
    if (m_tooltip == nullptr)
        return;
    // Keeps m_tooltip valid even if its slot drops its children; _RemovePrizeTooltip releases it.
    m_tooltip->retain();
    Reparent(m_tooltip, m_prizeSlots[index]);
    m_tooltip->setVisible(true);
    m_tooltipIndex = index;
    m_state = eTooltip;
    _UpdatePrizeButtons();
}

void CCardAlbum::_RemovePrizeTooltip()
{
    // Leaving early also leaves m_state alone. The paging methods and End call this without
    // knowing whether a tooltip is open, and the reset to idle below must not cut short another
    // state.
    if (m_tooltip == nullptr)
        return;
    m_tooltip->removeFromParentAndCleanup(true);
    m_tooltip->release();
    m_tooltip = nullptr;
    m_state = eIdle;
    m_tooltipIndex = -1;
    if (m_prizesShown)
        _UpdatePrizeButtons();
}
