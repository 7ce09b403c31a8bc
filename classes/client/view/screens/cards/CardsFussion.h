// The fusion screen ("fusionCartasLayer"): a back-and-tabs bar over two tabs of the same panel
// ("fusionCartas"). The fusion panel trades three cards of which spare copies are owned for a
// card the game draws; the upgrade panel merges three copies of one card into experience. Each
// slot opens the player-card picker; a chosen card is reserved while it sits in a slot, so it
// cannot fill two. The merge runs the fusion command with the input locked and the save
// indicator shown, then plays the merge timeline with its sound cues and loops the result until
// the store button empties the panel.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "data/GamePlayerData.h"
#include "system/core/VexaEvent.h"

#include <vector>

class CCard;
class CCardFlowCard;
class CCustomButton;
class CCustomParticleSystem;
class CHeaderCompBackTabs;
class CNormalButton;
class CShadowLabel;
class CTabsContainer;
class CVexaLatentObject;

class CCardsFussion : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "fusionCartas";
    static constexpr const char* kCCBFile = "common/resources/layout/fusionCartas.ccbi";
    static constexpr int kSlots = 3;
    // Views 0 to 2 show the slots, view 3 the resulting card.
    static constexpr int kResultView = 3;
    static constexpr int kCoinsItem = 100;
    // The extended filters of the picker: at least two (fusion) or three (upgrade) unreserved copies.
    static constexpr int kFusionFilter = 5;
    static constexpr int kUpgradeFilter = 6;
    static constexpr float kUpgradeXpDelay = 3.0f;

    class SCFInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool fusionMode = true;
    };

    ~CCardsFussion() override;

    void onEnter() override;
    void onExit() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;

    void InitMergeButton(const char* textId, kengine::SEL_ControlHandler handler);
    void InitCommon();
    void InitStoreButton();
    void InitCards();
    void InitParticles();
    void InitMoney();
    void InitVisibility();
    void OnItemChanged(CGamePlayerData::TItemEventData* event);

    void OnCard0(kengine::Object* sender, unsigned int event);
    void OnCard1(kengine::Object* sender, unsigned int event);
    void OnCard2(kengine::Object* sender, unsigned int event);
    void OnCard(int slot);
    void OnPlayerCardSelection(CVexaLatentObject* result);
    void SetCard(CCard* card, int slot);
    void OnFussionCardSelected(CVexaLatentObject* result);
    void OnUpgradeCardSelected(CVexaLatentObject* result);
    bool IsMergeBtnEnabled() const;
    void UpdateAverage();
    void EnableMergeButton(bool enabled);
    // The merge price of the cards chosen now: the fusion price of their average quality, or the
    // upgrade price of the card in slot 0.
    int GetMergePrice() const;

    bool CanDoFussion();
    void RunFussionCommand(void (CCardsFussion::*delegate)(CVexaLatentObject*));
    void OnFussion(kengine::Object* sender, unsigned int event);
    void OnUpgrade(kengine::Object* sender, unsigned int event);
    void OnFussionCB(CVexaLatentObject* result);
    void OnUpradeCB(CVexaLatentObject* result);
    void OnUpgradeAnimationEnd(float dt);
    void PlayFussionAnimation(const char* name, kengine::SEL_CallFunc callback);
    void OnSoundFx1(float dt);
    void OnSoundFx2(float dt);
    void OnSoundFx3(float dt);
    void OnFinalAnimationEnd();
    void OnFinalAnimation2End();
    void OnStore(kengine::Object* sender, unsigned int event);

    bool IsFusionMode() const { return m_fusionMode; }
    CCard* GetSlotCard(int slot) const { return slot >= 0 && slot < kSlots ? m_cards[slot] : nullptr; }
    CCardFlowCard* GetView(int index) const { return index >= 0 && index <= kResultView ? m_views[index] : nullptr; }
    int GetPendingSlot() const { return m_pendingSlot; }
    int GetAverageQuality() const { return m_average; }
    CCustomButton* GetMergeButton() const { return m_button; }
    CNormalButton* GetStoreButton() const { return m_store; }
    CShadowLabel* GetPriceLabel() const { return m_price; }
    CShadowLabel* GetQuantityLabel() const { return m_quantity; }
    CShadowLabel* GetAverageLabel() const { return m_mediaNum; }
    kengine::Node* GetSlotFrame(int slot) const { return slot >= 0 && slot < kSlots ? m_slotFrames[slot] : nullptr; }
    const std::vector<CCustomParticleSystem*>& GetParticles() const { return m_particles; }

private:
    // Frees every slot card's reservation and empties the slots.
    void ClearSlots();
    void ReleaseView(int index);
    void ForgetResults();
    void ReleaseInput();
    int SlotCount() const;

    bool m_fusionMode = true;
    bool m_initialised = false;
    CCard* m_cards[kSlots] = {nullptr, nullptr, nullptr};
    CCardFlowCard* m_views[kResultView + 1] = {nullptr, nullptr, nullptr, nullptr};
    int m_pendingSlot = -1;
    int m_average = 0;
    std::vector<CCustomParticleSystem*> m_particles;
    CVexaLatentObject* m_pPicking = nullptr;
    CVexaLatentObject* m_pMerging = nullptr;
    bool m_inputLocked = false;
    bool m_saveShown = false;

    CShadowLabel* m_bocadillo = nullptr;
    CShadowLabel* m_txt = nullptr;
    CNormalButton* m_store = nullptr;
    kengine::Node* m_nodeItemButton = nullptr;
    kengine::Node* m_holders[kResultView + 1] = {nullptr, nullptr, nullptr, nullptr};
    CShadowLabel* m_media = nullptr;
    CShadowLabel* m_mediaNum = nullptr;
    CCustomButton* m_button = nullptr;
    CShadowLabel* m_mainLbl = nullptr;
    CShadowLabel* m_price = nullptr;
    CShadowLabel* m_quantity = nullptr;
    kengine::Node* m_iconContainer = nullptr;
    kengine::Node* m_slotFrames[kSlots] = {nullptr, nullptr, nullptr};
};

class CCardsFussionLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "fusionCartasLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/fusionCartasLayer.ccbi";

    class TCFLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // True from the city footer, false from the album.
        bool fromCity = false;
    };

    ~CCardsFussionLayer() override;

    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const TMemberTable* GetMemberTable() const override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    CTabsContainer* GetTabsContainer() const { return m_tabsContainer; }
    CHeaderCompBackTabs* GetHeader() const { return m_header; }
    // 0 the fusion panel, 1 the upgrade panel.
    CCardsFussion* GetPanel(int index) const;
    bool IsFromCity() const { return m_fromCity; }

private:
    CTabsContainer* m_tabsContainer = nullptr;
    CHeaderCompBackTabs* m_header = nullptr;
    bool m_fromCity = false;
    bool m_initialised = false;
};
