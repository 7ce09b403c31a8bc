// The bonus game: nine closed suitcases, one opened with a key (normal 127, premium 128) or, in
// the daily kind, once as the daily quest's reward; the other eight are revealed afterwards.
// CPremiumBoxLayer ("PremiumBoxLayer") holds the normal and premium tabs, each a CPremiumBoxMain
// (a speech bubble and one CPremiumBoxGroup); the group is the game with its CPremiumBoxSlot
// suitcases and the prize suitcase.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "data/GamePlayerData.h"
#include "system/core/VexaEvent.h"

#include <string>
#include <vector>

class CCustomButton;
class CHeaderCompTabs;
class CItemDef;
class CShadowLabel;
class CShopPackDef;
class CTabsContainer;
class CVexaLatentObject;

namespace kengine
{
class ControlButton;
class LayerColor;
class ParticleSystem;
class Scale9Sprite;
class Sprite;
} // namespace kengine

// Declared ahead because the two classes need each other: a slot and its init record point at the
// group, and the group below holds the slots.
class CPremiumBoxGroup;

class CPremiumBoxSlot : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "PremiumBoxSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/maletinesSlot.ccbi";

    class SPBSInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int itemId = -1;
        int kind = 0;
        kengine::Point centre;
        float centreScale = -1.0f;
        // The content stays closed at init.
        bool hidden = false;
        CPremiumBoxGroup* group = nullptr;
    };

    // "+1.500" for 1000 and more, "" below 2, else "x25".
    static std::string AmountText(int amount);

    ~CPremiumBoxSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    // The table ties node names in the layout to the pointer members below. These all start null,
    // so code that uses them has to allow for a name the layout does not have.
    const TMemberTable* GetMemberTable() const override;

    // The suitcase is opened: the reward command (or the daily quest's collection).
    void Open();
    // Despite its name it takes a latent result, not a touch; touches come in through ccTouchBegan
    // and ccTouchEnded.
    void OnTouch(CVexaLatentObject* result);
    void ShowElements(float fade);
    void ShowEffects();
    void RunGlowEffects();
    void Center();
    void OnCentered();

    bool IsTouchable() const { return m_touchable; }
    int GetPrizeItem() const { return m_prizeItem; }
    int GetPrizeAmount() const { return m_prizeAmount; }
    int GetItemId() const { return m_itemId; }
    CShadowLabel* GetAmountLabel() const { return m_amount; }
    // Slots start untouchable, so one that should react has to be switched on first. This just
    // stores the flag: it does not redraw the slot or stop an opening already under way.
    void SetTouchable(bool touchable) { m_touchable = touchable; }

private:
    CPremiumBoxGroup* m_group = nullptr;
    int m_itemId = -1;
    int m_kind = 0;
    kengine::Point m_centre;
    float m_centreScale = -1.0f;
    bool m_touchable = false;
    // A position has no value that means unset, since (0, 0) is a valid point, so m_homeKept tells
    // a recorded home from the default one. m_glowScale and its flag pair up in the same way.
    kengine::Point m_home;
    bool m_homeKept = false;
    const CItemDef* m_def = nullptr;
    int m_prizeItem = -1;
    int m_prizeAmount = 0;
    // The prize item held when the opening began.
    int m_heldBefore = 0;
    float m_glowScale = 1.0f;
    bool m_glowScaleKept = false;

    kengine::Sprite* m_glow1 = nullptr;
    kengine::Sprite* m_glow2 = nullptr;
    kengine::ParticleSystem* m_particles = nullptr;
    kengine::Sprite* m_cases[3] = {nullptr, nullptr, nullptr};
    kengine::Sprite* m_box = nullptr;
    kengine::Node* m_giftNode = nullptr;
    CShadowLabel* m_amount = nullptr;
};

class CPremiumBoxGroup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "PremiumBoxGroup";
    static constexpr const char* kCCBFile = "common/resources/layout/CPremiumBoxGroup.ccbi";
    // Also the length of m_slots, so it has to stay a compile-time constant. The prize suitcase is
    // a further slot and is not counted.
    static constexpr int kSuitcases = 9;
    // DailyBonus.cpp has its own constant with this item id for the key row of its reward list, so
    // the two must change together.
    static constexpr int kNormalKey = 127;
    static constexpr int kPremiumKey = 128;
    static constexpr int kMetricItemType = 14;

    // The getters below compare against eKindPremium alone, so the daily kind shares the normal
    // branch: with kind 2, GetKeyItem gives 127 and GetMetricLabel gives NORMAL. A new kind would
    // do the same unless both are extended.
    enum EKind
    {
        eKindNormal = 0,
        eKindPremium = 1,
        eKindDaily = 2
    };
    enum EMode
    {
        eModeChoose = 0,
        eModeKey = 1,
        eModePrize = 2
    };

    class SPBGInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Holds an EKind value. The defaults of this and the next field describe a normal group
        // that waits for a key, so the daily popup has to set both.
        int kind = 0;
        int mode = 1;
        int prizeItem = -1;
    };

    ~CPremiumBoxGroup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // Resolves handler names written in the layout to methods of this class; OnPlay, OnPremiumPlay
    // and OnPriceAccept have the control handler signature. A name changed on one side alone no
    // longer connects.
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void SetMode(int mode);
    void InitBoxNode();
    void InitKeyNode();
    void InitPrizeNode();
    void RefreshKey();
    int GetKeysCount() const;
    void Play(bool premium);
    void OnPlay(kengine::Object* sender, unsigned int event);
    void OnPremiumPlay(kengine::Object* sender, unsigned int event);
    void OnPriceAccept(kengine::Object* sender, unsigned int event);
    void OnPlayerCmd(CVexaLatentObject* result);
    void OnBoxTouched(CPremiumBoxSlot* slot);
    void Reveal();
    void RevealBox(CPremiumBoxSlot* slot);
    void OnBoxCentered(CPremiumBoxSlot* slot);

    int GetKind() const { return m_kind; }
    int GetMode() const { return m_mode; }
    int GetKeyItem() const { return m_kind == eKindPremium ? kPremiumKey : kNormalKey; }
    const char* GetMetricLabel() const { return m_kind == eKindPremium ? "PREMIUM" : "NORMAL"; }
    int GetPrizeItem() const { return m_prizeItem; }
    const CShopPackDef* GetKeyPack() const { return m_keyPack; }
    // Hands out the live list, not a copy: its contents change whenever the group changes them,
    // and the reference is good only while the group exists.
    const std::vector<CPremiumBoxSlot*>& GetSuitcases() const { return m_suitcases; }
    CPremiumBoxSlot* GetChosen() const { return m_chosen; }
    // The box the last deal drew from.
    int GetDealtBox() const { return m_dealtBox; }
    CShadowLabel* GetKeyLabel() const { return m_keyLabel; }
    CShadowLabel* GetReminder() const { return m_reminder; }
    CShadowLabel* GetKeyCost() const { return m_keyCost; }
    CShadowLabel* GetPremiumCost() const { return m_premiumCost; }
    kengine::Node* GetKeyPlayNode() const { return m_keyPlayNode; }
    kengine::Node* GetPremiumPlayNode() const { return m_premiumPlayNode; }
    kengine::Node* GetKeysNode() const { return m_keysNode; }
    kengine::Node* GetPrizeNode() const { return m_prizeNode; }

    // Public so that others can follow the group; CPremiumBoxMain::OnStateChange takes the group
    // as its argument, which lets a handler read the new mode through GetMode.
    TVexaEvent<CPremiumBoxGroup> m_stateChanged;

private:
    void ShowButton(kengine::ControlButton* button, bool visible);

    int m_kind = 0;
    int m_mode = 1;
    int m_prizeItem = -1;
    const CShopPackDef* m_keyPack = nullptr;
    // Kept apart from m_slots: that array has nine fixed places, each null at first, while this
    // list starts empty and holds as many entries as were added.
    std::vector<CPremiumBoxSlot*> m_suitcases;
    std::size_t m_revealIndex = 0;
    CPremiumBoxSlot* m_chosen = nullptr;
    int m_shadowOpacity = 0;
    bool m_shadowKept = false;
    int m_dealtBox = -1;

    kengine::Node* m_casesNode = nullptr;
    CPremiumBoxSlot* m_slots[kSuitcases] = {};
    kengine::Node* m_keysNode = nullptr;
    kengine::Sprite* m_normalKey = nullptr;
    kengine::Sprite* m_premiumKey = nullptr;
    CShadowLabel* m_keyLabel = nullptr;
    kengine::Node* m_keyPlayNode = nullptr;
    kengine::ControlButton* m_keyPlayBtn = nullptr;
    CShadowLabel* m_keyPlayLbl = nullptr;
    kengine::Sprite* m_normalKeyBtn = nullptr;
    kengine::Sprite* m_premiumKeyBtn = nullptr;
    CShadowLabel* m_keyCost = nullptr;
    kengine::Node* m_premiumPlayNode = nullptr;
    kengine::ControlButton* m_premiumPlayBtn = nullptr;
    CShadowLabel* m_premiumPlayLbl = nullptr;
    CShadowLabel* m_premiumCost = nullptr;
    kengine::Node* m_prizeNode = nullptr;
    // A tenth slot outside m_slots, so a loop over kSuitcases does not reach it and it needs its
    // own handling.
    CPremiumBoxSlot* m_prizeCase = nullptr;
    CShadowLabel* m_prizeName = nullptr;
    CShadowLabel* m_prizeDesc = nullptr;
    kengine::ControlButton* m_acceptBtn = nullptr;
    kengine::Scale9Sprite* m_frameNormal = nullptr;
    kengine::Scale9Sprite* m_framePremium = nullptr;
    kengine::LayerColor* m_shadow = nullptr;
    kengine::Node* m_backNormal = nullptr;
    kengine::Node* m_backPremium = nullptr;
    CShadowLabel* m_reminder = nullptr;
};

class CPremiumBoxMain : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "boxMain";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/maletinesMain.ccbi";

    class SPBMInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // A page knows two kinds through this flag. The daily kind has no page: CDailyBoxPopup
        // holds a group directly.
        bool premium = false;
        bool comeBack = false;
        bool launchOnEnter = false;
    };

    ~CPremiumBoxMain() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnStateChange(CPremiumBoxGroup* group);
    void TryLaunchOpportunity(bool force);
    void OnOpportunityCB(CVexaLatentObject* result);

    CPremiumBoxGroup* GetGroup() const { return m_group; }
    CShadowLabel* GetBubble() const { return m_bubble; }
    bool IsOpportunityAllowed() const { return m_opportunityAllowed; }

private:
    // onEnter takes no arguments, so the wish from the init record has to wait here until the page
    // enters the scene.
    bool m_launchOnEnter = false;
    bool m_premium = false;
    bool m_opportunityAllowed = false;
    CShadowLabel* m_bubble = nullptr;
    CPremiumBoxGroup* m_group = nullptr;
};

class CPremiumBoxLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "PremiumBoxLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/maletinesLayer.ccbi";

    class SPBInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool comeBack = false;
        // CDailyBonusPopup sets this when the logged user's mail registration is still pending,
        // and asks for comeBack with no key opportunity in the same record.
        bool showAccountPopup = false;
        bool launchKeyOpportunity = false;
    };

    // From the layer cache or its file, initialised, pushed on the hub.
    static CPremiumBoxLayer* Open(const SPBInitInfo& info);

    ~CPremiumBoxLayer() override;
    // Open pushes the layer on the hub; CDailyBonusPopup instead takes the layer, calls Init
    // itself and then replaces itself with it. Init therefore must not rely on the layer being in
    // the scene yet.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnItemsModified(CGamePlayerData::TItemEventData* event);

    // Tab 0 is the normal page and tab 1 the premium one; other values, such as 2 or -1, give
    // null, as does a page that has not been bound.
    CPremiumBoxMain* GetPage(int tab) const { return tab == 0 ? m_normal : tab == 1 ? m_premium : nullptr; }
    CHeaderCompTabs* GetTabs() const { return m_tabs; }

private:
    CHeaderCompTabs* m_tabs = nullptr;
    CTabsContainer* m_container = nullptr;
    CPremiumBoxMain* m_normal = nullptr;
    CPremiumBoxMain* m_premium = nullptr;
    bool m_showAccountPopup = false;
};
