// The card carousel ("cardFlow"): a horizontal row in which the card under the screen's centre
// is selected and shown whole. The player scrolls the row, drags the selected card upwards to
// pick it up and, in stacked mode, swipes the top card off the stack. Its list model filters,
// orders and lays out the cards; its scroll turns touches into scrolling, pick-ups and swipes.
// Optional attachments: the status panel above the row, the perk and level tooltips and the
// pick-up hint on the selected card, and the category slider under it.
#pragma once

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentObject.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseScrollLayer.h"
#include "view/screens/cards/CardFlowList.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CCard;
class CCardData;
class CCardFlow;
class CCardFlowCard;
class CCardFlowSlot;
class CCardSliderBar;
class CCardSlideHint;
class CCardStatus;
class CLevelTooltip;
class CPerkTooltip;
class CTutorialNode;

class CCardFlowScroll : public CBaseScrollLayer
{
public:
    static constexpr int kTag = 201;

    struct SCFSInitInfo : public CBaseScrollLayer::SBSLInitInfo
    {
        CCardFlow* owner = nullptr;
    };

    static CCardFlowScroll* CreateAndInit(const SCFSInitInfo& info);

    bool Init(const SBSLInitInfo& info) override;
    void End() override;
    void GoTo(float x, float time);
    void Resize(const kengine::Size& size);
    void OnPrepareCardSwipe(int count);
    // At most once a frame: the carousel selects the card under the centre.
    void UpdateSelectSlot();
    void scrollViewDidScroll(kengine::ScrollView*) override { UpdateSelectSlot(); }
    kengine::Point CalcScrollDragFactors() override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    bool IsPicking() const { return m_picking; }
    bool IsSwiping() const { return m_swiping; }

private:
    CCardFlow* m_owner = nullptr;
    bool m_picking = false;
    bool m_swiping = false;
    kengine::Point m_delta;
    unsigned int m_lastFrame = 0;
    bool m_frameHandled = false;
};

class CCardFlow : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "cardFlow";
    static constexpr const char* kCCBFile = "";
    static constexpr int kStatusTag = 505;
    static constexpr float kTooltipDelay = 3.0f;
    static constexpr float kHintDelay = 2.5f;
    static constexpr float kTutorialHintDelay = 1.0f;

    struct TEvents
    {
        TVexaEvent<CCardFlowCard> cardPickedUp;
        TVexaEvent<CCardFlowCard> cardSwiped;
        TVexaEvent<CCardFlowCard> cardEnabled;
        TVexaEvent<CCardFlowCard> selectionChanged;
    };

    class TCardFlowInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::map<int, CCard*> cards;
        int selectedCardId = -1;
        int filter = eCFFilterAll;
        int filterEx = eCFFilterExNone;
        bool showExcluded = false;
        std::set<int> categories;
        std::set<std::string> countries;
        int slotSpacing = 30;
        int rowOffset = 30;
        bool groupAll = false;
        bool pickupEnabled = false;
        bool showStatus = false;
        bool statusRecovery = false;
        bool showTooltips = false;
        float pickupHeight = 0.0f;
        bool sort = true;
        bool effectiveValues = false;
        bool hideMaxValues = false;
        bool hideDuplicatesMark = false;
        bool hideNewMark = false;
        bool noPenaltyDisplay = false;
        float scale = 1.0f;
        int highlightedPerk = -1;
    };

    ~CCardFlow() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* GetCCBDebugInfo() const override { return ""; }

    bool IsEnabled() const { return m_enabled; }
    // The selected stack's swiped card still flies off: a swipe now would not take.
    bool IsSwiping() const;
    virtual void SetEnabled(bool enabled);
    // The carousel's width; the list model fits its visible window to it.
    float GetWidth() const;
    virtual CCardFlowList* GetList() { return &m_list; }

    void SetFilter(int filter);
    void SetFilters(int filter, int filterEx);
    void SetCards(const std::map<int, CCard*>& cards);
    void RefreshCards();
    void SelectCurrentCard(float speed);
    void SelectCardFromPos(float x, float speed);
    void SelectCardFromID(int defId, float speed);
    void SelectCardFromSlot(int index, float speed);
    // Shows or hides the status panel; shown, it shows the selected card.
    void ChangeStatusVisibility(bool visible);
    // Flies the selected card off; a second call while one is pending gets the shared failed
    // result (-1). Without a selected single-card slot the result fails at once (-1).
    CVexaLatentResult* Pickup(bool hideAfter);
    void PickupAllCards();

    // Called back by the list, the slots and the scroll.
    virtual void OnScroll(float offset, float speed);
    // The category slider under the row, from its cache (Init does not build it: a screen that
    // wants it calls this after Init).
    void InitSlider();
    // The slider was dragged: the row follows, over at most half a second times k.
    void OnSlide(float k);
    CCardSliderBar* GetSlider() const { return m_slider; }
    // The pick-up hint over the row, hidden until a selection (Init does not build it either).
    void InitPickupHint();
    CCardStatus* GetStatus() const { return m_status; }
    CPerkTooltip* GetPerkTooltip() const { return m_perkTooltip; }
    CLevelTooltip* GetLevelTooltip() const { return m_levelTooltip; }
    CCardSlideHint* GetPickupHint() const { return m_hint; }
    // The tooltips' texts: the perk's first match-event text and its points; the experience
    // within the level ("MAX" at the last); empty for no tooltip.
    static std::string PerkTooltipText(const CCardFlowCard* view);
    static std::string LevelTooltipText(const CCardData* data);
    virtual void OnChangeSelection(CCardFlowCard* view, float speed);
    virtual void OnCardEnabled(CCardFlowCard* view);
    virtual void OnCardSwiped(CCardFlowCard* view);
    virtual void OnCardGroupRemoved();
    virtual void OnPrepareCardSwipe(int count);
    virtual bool OnPickupCardBegan(kengine::Touch* touch);
    virtual void OnPickupCardMoved(float dy);
    virtual void OnPickupCardReleased(float dy);
    virtual void OnPickupCardFinished(CCardFlowCard* view);
    virtual bool OnSwipeCardBegan(kengine::Touch* touch);
    virtual void OnSwipeCardMoved(float dx);
    virtual void OnSwipeCardReleased(float dx);
    void OnSwipeCardFinished() {}
    void OnCardsSpread() {}

    TEvents& GetEvents() { return m_events; }
    CCardFlowScroll* GetScroll() const { return m_scroll; }
    kengine::Node* GetRowNode() const { return m_rowNode; }
    const CVexaLatentResult& GetPickupResult() const { return m_pickupResult; }
    std::size_t GetPickupQueueSize() const { return m_pickupQueue.size(); }

private:
    void ResizeScroll();
    float ScreenCentre() const;
    void PickupStep(float dt);
    CCardFlowSlot* SelectedSlot() const;
    void ShowTooltips(CCardFlowCard* view);
    void ShowHint(CCardFlowCard* view);
    void PlaceAttachments();
    void ReleaseAttachments();

    kengine::Node* m_rowNode = nullptr;
    int m_rowOffset = 0;
    float m_scale = 1.0f;
    bool m_enabled = false;
    CCardFlowList m_list;
    CCardFlowScroll* m_scroll = nullptr;
    CCardSliderBar* m_slider = nullptr;
    CCardStatus* m_status = nullptr;
    CTutorialNode* m_statusAnchor = nullptr;
    CPerkTooltip* m_perkTooltip = nullptr;
    CLevelTooltip* m_levelTooltip = nullptr;
    CCardSlideHint* m_hint = nullptr;
    std::vector<CCardFlowSlot*> m_pickupQueue;
    bool m_hideAfterPickup = false;
    CVexaLatentResult m_pickupResult;
    TEvents m_events;
};
