// The card album ("cardAlbum"): every card of the game in five category tabs of pages of nine
// (owned cards face up, missing ones face down), then pages of twelve album prizes in a sixth
// tab. A touched owned card is lifted with a bar to rename it, sell spare copies or open the
// fusion screen; a missing card is lifted with its premium price and can be bought, which turns
// it over. Cards that carry the new-card badge are shown in a carousel when the album opens.
#pragma once

#include "view/gui/ActionController.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"

#include <map>
#include <vector>

class CAlbumPrizeDef;
class CBuyCardEffect;
class CCard;
class CCardData;
class CCardDef;
class CCardFlow;
class CCardFlowCard;
class CCardAlbum;
class CCustomButton;
class CNormalButton;
class CShadowLabel;
class CVexaLatentObject;

class CCardAlbumTab : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "cardAlbumTab";
    static constexpr const char* kCCBFile = "common/resources/layout/AlbumTabs.ccbi";

    // The first five values match the elements of the album's m_categories and all six those of
    // m_tabs, so they must stay 0 to 5 without gaps. ePrizes has no category entry: 5 is past the
    // end of m_categories and has to be handled apart.
    enum ETabCategory
    {
        eBasic = 0,
        eBronze = 1,
        eSilver = 2,
        eGold = 3,
        eDiamond = 4,
        ePrizes = 5,
    };

    class TTabInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int category = 0;
        // Plain pointer that keeps nothing alive, so the album has to outlast the tabs that hold
        // it.
        CCardAlbum* album = nullptr;
        bool prizes = false;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    virtual void SelectEffect();
    virtual void UnselectEffect();

    int GetCategory() const { return m_category; }
    bool IsPressed() const { return m_pressed; }

private:
    CCardAlbum* m_album = nullptr;
    int m_category = 0;
    bool m_pressed = false;
    kengine::Node* m_label = nullptr;
    kengine::Node* m_root = nullptr;
    kengine::Node* m_sprites[6] = {};
};

class CCardAlbumPrizeSlot : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "AlbumPremiosSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/AlbumPremiosSlot.ccbi";

    class PrizeSlotInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        const CAlbumPrizeDef* prize = nullptr;
    };

    // "##IDS_" + the profile item's kind + "##"; empty for an id without a definition.
    static std::string _GetStrIdFromGraphicId(int id);

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    bool ccTouchBegan(kengine::Touch*, kengine::Event*) override { return false; }

    // Null until a prize has been set, so callers must allow for that.
    const CAlbumPrizeDef* GetPrize() const { return m_prize; }

private:
    const CAlbumPrizeDef* m_prize = nullptr;
    kengine::Node* m_text = nullptr;
    kengine::Node* m_icon = nullptr;
};

class CAlbumPrizeTooltip : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "AlbumPremiosTooltip";
    static constexpr const char* kCCBFile = "common/resources/layout/AlbumPremiosTooltip.ccbi";

    class TTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string text;
        int progress = 0;
        // Zero unless the caller sets it. A ratio such as 3 of 10, filling 0.3 of a bar, needs a
        // goal above zero.
        int goal = 0;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    bool ccTouchBegan(kengine::Touch*, kengine::Event*) override { return false; }
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Overlay(3); }

    kengine::Node* GetBar() const { return m_bar; }

private:
    kengine::Node* m_text = nullptr;
    kengine::Node* m_barText = nullptr;
    kengine::Node* m_bar = nullptr;
    // No real width is negative, so -1 tells a width that was not set yet from an empty bar.
    float m_fullWidth = -1.0f;
};

// Cards and prizes are paged separately: m_currentPage belongs with m_albumPages and m_prizePage
// with m_prizePages, while m_prizesShown tells which set is on screen. m_state, m_selected and
// m_slotEntries describe the same moment, so code that changes the page or the lifted card has to
// keep them in step.
class CCardAlbum : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "cardAlbum";
    static constexpr const char* kCCBFile = "common/resources/layout/Album.ccbi";
    // Also sizes m_slots and m_slotEntries and is the default for SAlbumCategory::cardsPerPage, so
    // the arrays and the paging change together.
    static constexpr int kCardsPerPage = 9;
    // PrizePages rounds up with this value: 12 prizes give (12 + 11) / 12 = 1 page and 13 give 2.
    // No prizes give 0 pages, unlike a card category, which has at least 1.
    static constexpr int kPrizesPerPage = 12;
    static constexpr float kSwipeLength = 50.0f;
    // Limits how steep a swipe may be, to about 58 degrees from the horizontal. A move of (30, 40)
    // is exactly 50 long with a unit x of 0.6 and passes; (20, 60) is longer, but its unit x of
    // about 0.32 fails. The sign of x plays no part, so the direction has to be read separately.
    static constexpr double kSwipeMinUnitX = 0.5235987755982988;

    // The numbers do not follow the course of a lift: eLifting is 1 and eLifted is 4, with other
    // states between them. Compare states for equality, not with less or greater.
    enum EState
    {
        eIdle = 0,
        eLifting = 1,
        ePuttingBack = 2,
        eNewCards = 3,
        eLifted = 4,
        eBuying = 5,
        eTooltip = 6,
    };

    // One definition with the copies held of it. The copies are plain pointers, so destroying or
    // clearing an entry does not delete the cards.
    struct SCardInfo
    {
        const CCardDef* def = nullptr;
        std::vector<CCard*> cards;
    };

    // The map iterates in ascending key order, and PageBegin and PageEnd count positions in that
    // order. They are not keys: to reach position 9, step nine entries on from begin().
    struct SAlbumCategory
    {
        int category = 0;
        std::map<int, SCardInfo> cards;
        int cardsPerPage = kCardsPerPage;
        // Page numbers run across the whole album, so this offset turns one into a page within the
        // category. With firstPage 3, page 4 begins at (4 - 3) * 9 = 9, the tenth entry. A page
        // below firstPage would give a negative position.
        int firstPage = 0;
        // Entries over cards per page, rounded up, at least 1.
        int GetNumPages() const;
        // Positions of the page's first entry and one past its last.
        int PageBegin(int page) const { return (page - firstPage) * cardsPerPage; }
        // The last page may be partly filled: with 20 entries and firstPage 0, page 2 begins at 18
        // and ends at 20, not 27. The remaining places on that page have no entry.
        int PageEnd(int page) const;
    };

    struct SCardSlot
    {
        kengine::Node* slot = nullptr;
        kengine::Node* holder = nullptr;
        CCardFlowCard* view = nullptr;
    };

    class TAlbumInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // touch is inherited, so it cannot get a default initializer here and is set in the
        // constructor body.
        TAlbumInitInfo() { touch = true; }
    };

    // Whether a touch from start to end is a swipe: at least 50 points, and at least
    // 0.5235987755982988 in the absolute x of its unit vector.
    static bool _TestSwipe(const kengine::Point& end, const kengine::Point& start);
    // Pages of prizes: the count over twelve, rounded up.
    static int PrizePages(int prizes) { return (prizes + kPrizesPerPage - 1) / kPrizesPerPage; }

    static CCardAlbum* Open();

    ~CCardAlbum() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void OnBeingPopped() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    void OnNewCardAddedCB(const CCardData* card);
    // The defaults let this serve both as a button callback, which passes a sender and an event,
    // and as a plain call without arguments.
    void OnPrevPage(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnNextPage(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnBuyCard(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnChangeName(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnSellCard(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnFussion(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnTabSelected(int category);
    void OnCardBuyed(CVexaLatentObject* result);
    void OnSellCardsCB(CVexaLatentObject* result);
    void OnCardInUpPosition();
    void OnPullUpAnimFinished(CActionController* timeline);
    void OnPutBackAnimFinished(CActionController* timeline);
    void OnCardFlip();
    void OnCardFlipFinished();

    void _GotoAlbumPage(int page, bool force);
    void _GotoPrizesPage(int page);
    void _GotoNextPage();
    void _GotoPrevPage();
    // Lifts the card of one of the nine places.
    void _PullUpSlotCard(int slot);

    int GetState() const { return m_state; }
    int GetCurrentTab() const { return m_currentTab; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetCurrentPrizePage() const { return m_prizePage; }
    bool IsShowingPrizes() const { return m_prizesShown; }
    int GetNumAlbumPages() const { return m_albumPages; }
    int GetNumPrizePages() const { return m_prizePages; }
    int GetOwnedCount() const { return m_owned; }
    int GetDefinitionCount() const { return m_definitions; }
    int GetSelectedSlot() const { return m_selected; }
    // The index is not checked and must be 0 to 8. The view inside the returned slot can be null.
    const SCardSlot& GetCardSlot(int i) const { return m_slots[i]; }
    // The index must be 0 to 11, and the result can be null.
    CCardAlbumPrizeSlot* GetPrizeSlot(int i) const { return m_prizeSlots[i]; }
    CCustomButton* GetSellButton() const { return m_sell; }
    CCustomButton* GetBuyButton() const { return m_buy; }
    CCustomButton* GetPrevButton() const { return m_prev; }
    CCustomButton* GetNextButton() const { return m_next; }
    CAlbumPrizeTooltip* GetTooltip() const { return m_tooltip; }
    CCardFlow* GetCardFlow() const { return m_cardFlow; }
    // Refers to the live map, not a copy, so later changes to the album's new cards show through
    // it and it must not be kept beyond the album's life.
    const std::map<int, CCard*>& GetNewCards() const { return m_newCards; }

private:
    void _SetupAlbumSlots();
    void _SetupAlbumPages();
    void _SetupPrizePages();
    void _FillAlbumPages();
    // Needed because a page number alone does not name its category: each category starts at its
    // own firstPage and can span a different number of pages.
    int _FindPageCategory(int page) const;
    void _SelectCategory(int category, bool force);
    void _UpdatePageButtons(int index);
    void _UpdateCardButtons();
    void _UpdatePrizeButtons();
    void _UpdateCountLabel();
    void _Swipe(kengine::Touch* touch);
    void _SetupPullUpAnim();
    void _SetupPopUpAnim();
    void _PutBackSlotCard();
    void _ShowBottomPanel(bool show, bool animated);
    void _ShowNewCardsPopup();
    void _HideNewCardsPopup();
    void _OnPickupAllDone(float);
    void _ShowPrizeTooltip(int index);
    void _RemovePrizeTooltip();
    void _DoCardFlip(CCard* card);
    void _DeleteTimeline();
    void _EnablePaging(bool enabled);
    // The album entry of the selected slot, or null.
    SCardInfo* _SelectedEntry();
    void _Lock(bool on);

    bool m_initialised = false;
    // m_slotEntries points at entries inside these maps. Inserting into a std::map leaves those
    // addresses valid, but erasing an entry or clearing a map does not, so the slot entries have
    // to be set again afterwards.
    SAlbumCategory m_categories[5];
    // Holds one card per key, so two cards with the same key cannot both be listed.
    std::map<int, CCard*> m_newCards;
    SCardSlot m_slots[kCardsPerPage];
    CCardAlbumTab* m_tabs[6] = {};
    CCardAlbumPrizeSlot* m_prizeSlots[kPrizesPerPage] = {};
    // The entry each slot view shows on the current page.
    SCardInfo* m_slotEntries[kCardsPerPage] = {};
    int m_currentTab = 0;
    int m_currentPage = 0;
    int m_albumPages = 0;
    int m_definitions = 0;
    int m_owned = 0;
    int m_state = eIdle;
    // Slot 0 is a valid choice, so "nothing selected" is -1 and has to be tested for before
    // indexing m_slots.
    int m_selected = -1;
    kengine::Point m_pullUpRest;
    kengine::Point m_liftStart;
    float m_liftScale = 1.0f;
    kengine::Point m_touchStart;
    bool m_barShown = true;
    float m_barRestY = 0.0f;
    bool m_prizesShown = false;
    int m_prizePages = 0;
    int m_prizePage = 0;
    CAlbumPrizeTooltip* m_tooltip = nullptr;
    // Like m_selected, starts at -1 because 0 is the first prize place.
    int m_tooltipIndex = -1;
    CBuyCardEffect* m_buyEffect = nullptr;
    bool m_cardsAdded = false;
    bool m_locked = false;
    bool m_headerLocked = false;
    CActionController* m_timeline = nullptr;
    // The two link ids must differ so that the new-card link and the timeline link can be told
    // apart.
    static constexpr int kCardAddedLink = 1;
    static constexpr int kTimelineLink = 2;
    kengine::Node* m_cardCount = nullptr;
    kengine::Node* m_pageNumber = nullptr;
    kengine::Node* m_pageCaption = nullptr;
    CCustomButton* m_prev = nullptr;
    CCustomButton* m_next = nullptr;
    kengine::Node* m_prevIcon = nullptr;
    kengine::Node* m_nextIcon = nullptr;
    kengine::Node* m_popupLabel = nullptr;
    kengine::Node* m_albumNode = nullptr;
    kengine::Node* m_popupNode = nullptr;
    kengine::Node* m_premiumNode = nullptr;
    kengine::Node* m_pullUpNode = nullptr;
    CCustomButton* m_buy = nullptr;
    CCustomButton* m_sell = nullptr;
    CCardFlow* m_cardFlow = nullptr;
    kengine::Node* m_premiumLabel = nullptr;
    kengine::Node* m_priceLabel = nullptr;
    kengine::Node* m_shadow = nullptr;
    kengine::Node* m_cardsNode = nullptr;
    kengine::Node* m_prizesNode = nullptr;
    CNormalButton* m_rename = nullptr;
    kengine::Node* m_bar = nullptr;
    CCustomButton* m_fusion = nullptr;
};
