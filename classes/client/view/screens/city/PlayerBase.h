// The player base (the scouting building's type tab): a category chosen and a search started
// (timed, or at once for premium currency), its progress, then the candidates it found, each
// hired through its hire task or bought at its offer price, or all dismissed to search again.
// `CPlayerBase` holds the three pages and shows the one of its state.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaLatentResult.h"
#include "system/core/VexaTimeMgr.h"

#include <map>
#include <vector>

class CBuilding;
class CCard;
class CCardData;
class CCardFlow;
class CCardFlowCard;
class CCustomButton;
class CHireCardEffect;
// Declared ahead of its definition because the page classes and their init records point to it,
// while it in turn points to the pages.
class CPlayerBase;
class CRequisitesList;
class CSearchTaskData;
class CShadowLabel;
class CTaskData;
class CTaskDef;

namespace kengine
{
// Declared inside its own namespace, since a global LabelTTF would be a different type. The types
// declared ahead here are used through pointers only, so source that calls into one of them has to
// include that type's own header.
class LabelTTF;
} // namespace kengine

// One category card of the category page.
class CPlayerBaseCard : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "playerbaseCard";
    static constexpr const char* kCCBFile = "common/resources/layout/building/cantera_carta.ccbi";

    class SPBInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int category = 0;
        // The class keyword declares this type on the spot: its definition comes later in the
        // header and it is not among the forward declarations above.
        class CSelectCategoryLayer* owner = nullptr;
    };

    ~CPlayerBaseCard() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // A touch on the card leads to the same choice as the category's button, through
    // ChooseCategory, so a change to how a category is chosen belongs there and not in the card.
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;

    int GetCategory() const { return m_category; }
    // An index outside 0 to 4 gives null instead of a read past the array: 4 returns the last
    // sprite, while 5 and -1 return null. A valid index also gives null while its entry is unset,
    // so callers check the result either way.
    kengine::Node* GetSprite(int category) const { return category >= 0 && category < 5 ? m_sprites[category] : nullptr; }
    kengine::Node* GetFrame() const { return m_frame; }

private:
    int m_category = 0;
    class CSelectCategoryLayer* m_owner = nullptr;
    kengine::Node* m_sprites[5] = {};
    kengine::Node* m_frame = nullptr;
};

// The category page (state 3).
class CSelectCategoryLayer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "playerBase";
    static constexpr const char* kCCBFile = "common/resources/layout/building/cantera.ccbi";

    class TSCTLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CPlayerBase* playerBase = nullptr;
        CBuilding* building = nullptr;
    };

    ~CSelectCategoryLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void setVisible(bool visible) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnSimple(kengine::Object* sender, unsigned int event);
    void OnBronze(kengine::Object* sender, unsigned int event);
    void OnSilver(kengine::Object* sender, unsigned int event);
    void OnGold(kengine::Object* sender, unsigned int event);
    void OnDiamond(kengine::Object* sender, unsigned int event);
    void OnPromote(kengine::Object* sender, unsigned int event);
    void OnBuy(kengine::Object* sender, unsigned int event);
    // The category's button handler (a touch on its card too).
    void ChooseCategory(int category);

    void UpdateVisualInfo();
    void OnBuyResourcesCB(CVexaLatentObject* result);
    void OnCardPromotedCB(CVexaLatentObject* result);
    void OnTaskFinishedCB(const CTaskData* task);

    int GetCategory() const { return m_category; }
    CSearchTaskData* GetSearchTask() const { return m_searchTask; }
    // Returns the member itself and not a copy, so the reference is good only while the page
    // lives, and iterators taken from it end when the vector is refilled.
    const std::vector<const CTaskDef*>& GetSearchDefs() const { return m_searchDefs; }
    CRequisitesList* GetRequisites() const { return m_reqList; }
    CCustomButton* GetPromoteButton() const { return m_promote; }
    CCustomButton* GetBuyButton() const { return m_buy; }
    // Null means either an index out of range or a button that is not set, and the caller cannot
    // tell which. The arrow and card getters below answer in the same way.
    CCustomButton* GetCategoryButton(int category) const { return _Valid(category) ? m_buttons[category] : nullptr; }
    kengine::Node* GetArrow(int category) const { return _Valid(category) ? m_arrows[category] : nullptr; }
    CPlayerBaseCard* GetCard(int category) const { return _Valid(category) ? m_cards[category] : nullptr; }
    CShadowLabel* GetPriceLabel() const { return m_price; }

private:
    // The bound matches the page's four arrays of five: buttons, arrows, labels and cards. Another
    // category needs this check, those sizes, and the sprite array and check in CPlayerBaseCard
    // changed together.
    static bool _Valid(int category) { return category >= 0 && category < 5; }
    void GeneratePlayer(bool premium);
    void SelectCard();

    CPlayerBase* m_playerBase = nullptr;
    CBuilding* m_building = nullptr;
    // Starts at 0, which is already a valid index, so a page on which nothing was chosen yet still
    // reports the first category.
    int m_category = 0;
    // Starts at -1, outside the range that _Valid accepts, so on a new page it differs from
    // m_category and matches no category's card.
    int m_cardShown = -1;
    bool m_waiting = false;
    bool m_ready = false;
    // The entries point to const definitions, so the page can read but not change them, and
    // emptying the vector drops the pointers without freeing what they point to.
    std::vector<const CTaskDef*> m_searchDefs;
    CSearchTaskData* m_searchTask = nullptr;

    CCustomButton* m_buttons[5] = {};
    kengine::Node* m_arrows[5] = {};
    CShadowLabel* m_categoryLabels[5] = {};
    CPlayerBaseCard* m_cards[5] = {};
    CCustomButton* m_promote = nullptr;
    CCustomButton* m_buy = nullptr;
    CRequisitesList* m_reqList = nullptr;
    CShadowLabel* m_subtitle = nullptr;
    CShadowLabel* m_premiumLabel = nullptr;
    CShadowLabel* m_price = nullptr;
};

// One quarter of the search's progress: five lit states, each with its looping timeline.
class CPBSearchingArrows : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "pbSearchArrow";
    static constexpr const char* kCCBFile = "common/resources/layout/building/fichajesFlechas.ccbi";

    class SPBSAInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    ~CPBSearchingArrows() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void onEnter() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void UpdatePercentage(float x);
    void SetState(int state);
    // Static, so the state for a ratio can be worked out without a layer and does not depend on
    // the current m_state.
    static int GetStateFromProp(float x);
    void PlayStateAnimation();
    int GetState() const { return m_state; }

private:
    // Starts at -1, so GetState can return a negative number; check it before using it as an
    // index.
    int m_state = -1;
};

// The search progress page (state 1).
class CFindingPlayers : public CBaseCCBLayer, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "findingPlayers";
    static constexpr const char* kCCBFile = "common/resources/layout/building/fichajesBusqueda.ccbi";
    // The speed-up goes in the last seconds.
    static constexpr int kSpeedUpHiddenBelow = 2;

    class TFPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CPlayerBase* playerBase = nullptr;
    };

    ~CFindingPlayers() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void setVisible(bool visible) override;
    // Whatever calls this holds the page through its second base, IVexaTickable, so the page has
    // to be taken off that caller before it is destroyed.
    void Tick() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnSpeedUp(kengine::Object* sender, unsigned int event);
    void OnClosePopup(CVexaLatentObject* result);
    void OnAcceleratedTask(const CTaskData* task);
    void OnTaskFinish(const CTaskData* task);
    void UpdateTimeLabel();
    void UpdateProgress();
    // The progress text for a ratio.
    static const char* ProgressTextId(float ratio);

    CTaskData* GetTask() const { return m_task; }
    CCustomButton* GetSpeedUp() const { return m_speedUp; }
    // Quarters count from 0 to 3. A quarter of 4 is out of range and gives null, as does one whose
    // layer is not set.
    CPBSearchingArrows* GetArrows(int quarter) const { return quarter >= 0 && quarter < 4 ? m_arrows[quarter] : nullptr; }
    CShadowLabel* GetProgressLabel() const { return m_travelling; }
    // Pending is read from the pointer alone, with no separate flag, so m_popup has to go back to
    // null once the popup has answered or this stays true.
    bool IsPopupPending() const { return m_popup != nullptr; }

private:
    void _ReadTask();

    CPlayerBase* m_playerBase = nullptr;
    CTaskData* m_task = nullptr;
    CVexaLatentObject* m_popup = nullptr;
    bool m_registered = false;
    bool m_ready = false;

    CShadowLabel* m_searching = nullptr;
    CShadowLabel* m_travelling = nullptr;
    CCustomButton* m_speedUp = nullptr;
    CRequisitesList* m_reqList = nullptr;
    // One entry for each quarter of the progress, the same bound that GetArrows checks. The five
    // lit states inside a quarter are a separate count.
    CPBSearchingArrows* m_arrows[4] = {};
};

// The candidates page (state 2).
class CHirePlayerLayer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "selectCards";
    static constexpr const char* kCCBFile = "common/resources/layout/building/fichajesFichar.ccbi";

    class TSCLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CBuilding* building = nullptr;
        CPlayerBase* playerBase = nullptr;
    };

    ~CHirePlayerLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void setVisible(bool visible) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void RefreshCardFlow();
    void OnSelectCard(CCardFlowCard* view);
    void OnHire(kengine::Object* sender, unsigned int event);
    void OnBuy(kengine::Object* sender, unsigned int event);
    void OnCancel(kengine::Object* sender, unsigned int event);
    void OnRepeatedCB(CVexaLatentObject* result);
    void OnBuyResourcesCB(CVexaLatentObject* result);
    void OnPromoteFinished(CVexaLatentObject* result);
    // A purchase outlasts the call that started it, and m_selected can change meanwhile, so the
    // card bought is the one kept in m_purchasedDefId.
    void OnBuyFinished(CVexaLatentObject* result);
    void OnPickupDone(CVexaLatentObject* result);
    void OnHireAnimFinished();
    void OnCancelAsked(CVexaLatentObject* result);
    void OnCancelFinished(CVexaLatentObject* result);
    // The pending search ended (bought, hired, dismissed): its candidates' records are gone.
    void OnOffersClosed(const CCardData* card);

    CCardFlow* GetCardFlow() const { return m_cardFlow; }
    CCard* GetSelected() const { return m_selected; }
    // Hands out the map itself. The cards stay owned by the page, so a pointer taken from here
    // must not be used after the candidates are cleared.
    const std::map<int, CCard*>& GetCandidates() const { return m_candidates; }
    // Being const, it cannot insert into m_lists, so asking for an id that has no list leaves the
    // map as it was.
    CRequisitesList* GetList(int cardDefId) const;
    CCustomButton* GetHireButton() const { return m_hire; }
    CCustomButton* GetBuyButton() const { return m_buy; }
    CCustomButton* GetCancelButton() const { return m_cancel; }
    kengine::LabelTTF* GetPriceLabel() const { return m_price; }

private:
    void _ClearCandidates();
    void _ShowCandidate(CCard* card);
    void Hire();
    void _AfterPurchase(CVexaLatentObject* result);

    CBuilding* m_building = nullptr;
    CPlayerBase* m_playerBase = nullptr;
    bool m_ready = false;
    // Owned, by card definition id.
    std::map<int, CCard*> m_candidates;
    // Looked up by card definition id through GetList. A map holds one entry for a key, so two
    // candidates of the same definition could not have separate lists.
    std::map<int, CRequisitesList*> m_lists;
    // A plain pointer beside the owning map. When it points to a candidate it dangles once that
    // card is released, so it has to be reset together with m_candidates.
    CCard* m_selected = nullptr;
    // The card of a purchase in flight, and the owned card the hire effect shows.
    int m_purchasedDefId = -1;
    // Held apart from m_candidates, so emptying that map does not release this card; it needs a
    // release of its own when the effect is done.
    CCard* m_effectCard = nullptr;

    CCardFlow* m_cardFlow = nullptr;
    kengine::Node* m_reqListNode = nullptr;
    CCustomButton* m_hire = nullptr;
    CCustomButton* m_buy = nullptr;
    CCustomButton* m_cancel = nullptr;
    kengine::LabelTTF* m_premiumLabel = nullptr;
    kengine::LabelTTF* m_price = nullptr;
    kengine::LabelTTF* m_text = nullptr;
    CHireCardEffect* m_effect = nullptr;
};

// Each page gets a pointer back to this container in its init record and keeps it as m_playerBase,
// so a page must not use that pointer once the container is gone.
class CPlayerBase : public CBaseCCBLayer
{
public:
    // The numbers do not follow the order of play: choosing a category comes first but is 3.
    // SetState and GetPage take a plain int and m_state is one, so the compiler does not reject a
    // number outside this list.
    enum EState
    {
        eStateNone = 0,
        eStateSearching = 1,
        eStateHiring = 2,
        eStateCategory = 3,
    };

    class TPBInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CBuilding* building = nullptr;
    };

    // It has no layout of its own; a building screen makes a new one with Create.
    static constexpr const char* kCCBClassName = "playerBaseNode";
    static constexpr const char* kCCBFile = "";

    // A new container, initialised and autoreleased; null when Init fails.
    static CPlayerBase* Create(const TPBInitInfo& info);

    ~CPlayerBase() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void OnShow() override;

    void SetState(int state);
    // The state the player's data asks for: a running search, waiting candidates, or neither.
    static int StateFromData();
    void OnSeachEnded();

    int GetState() const { return m_state; }
    CBuilding* GetBuilding() const { return m_building; }
    CSelectCategoryLayer* GetCategoryPage() const { return m_category; }
    CFindingPlayers* GetFindingPage() const { return m_finding; }
    CHirePlayerLayer* GetHirePage() const { return m_hire; }
    // Takes an EState value. Only three of the four values have a page, so a caller has to allow
    // for null, with eStateNone above all.
    CBaseCCBLayer* GetPage(int state) const;

private:
    // Takes no argument and works from the current state, so m_state has to hold the wanted value
    // before the call.
    void CreateLayerForCurrentState();

    CBuilding* m_building = nullptr;
    // Starts at eStateNone, which matches none of the three pages, until a state is set.
    int m_state = eStateNone;
    // These three pointers start null, and the page getters return them unchecked, so a caller has
    // to test a page before using it.
    CFindingPlayers* m_finding = nullptr;
    CHirePlayerLayer* m_hire = nullptr;
    CSelectCategoryLayer* m_category = nullptr;
};
