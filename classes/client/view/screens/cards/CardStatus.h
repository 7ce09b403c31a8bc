// The status panel over the carousel ("cardStatus"): the selected card's name, energy bar and
// percentage (with the share a running match has already spent), injury and its time left,
// sanction marks and its position in the selected team's line-up. Where the carousel allows it,
// it also recovers energy with an energy drink (item 132) and heals an injury for premium currency.
#pragma once

#include "system/core/VexaEvent.h"
#include "system/core/VexaTimeMgr.h"
#include "view/gui/BaseCCBLayer.h"

class CCard;
class CCardData;
class CCardFlow;
class CCardFlowCard;
class CCustomButton;
class CShadowLabel;
class CTooltipResources;
class CVexaLatentObject;

namespace kengine
{
class LayerGradient;
class Sprite;
} // namespace kengine

class CCardStatus : public CBaseCCBLayer, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "cardStatus";
    static constexpr const char* kCCBFile = "common/resources/layout/components/cardComps/cardCansancio.ccbi";
    static constexpr int kEnergyDrinkItem = 132;
    static constexpr float kBarTime = 0.3f;

    enum EPosition
    {
        ePositionGK = 0,
        ePositionDF = 1,
        ePositionMF = 2,
        ePositionFW = 3,
        ePositionNone = 4,
        ePositions = 5,
    };

    class TStatusInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CCardFlow* carousel = nullptr;
        bool recovery = false;
    };

    static CCardStatus* CreateAndInit(const TStatusInitInfo& info);

    ~CCardStatus() override;

    void onEnter() override;
    void onExit() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch*, kengine::Event*) override {}
    void Tick() override;

    void OnChangeSelection(CCardFlowCard* view);
    void FillFromCard(CCard* card, bool animate);
    void OnCardUpdated(const CCardData* data);
    void OnRecover(kengine::Object* sender, unsigned int event);
    void OnHeal(kengine::Object* sender, unsigned int event);
    void UpdateEnergyDrinksAmout();
    void OnEnergyDrinkBoughtCB(CVexaLatentObject* result);

    // The energy tooltip's text for the card: the time to full energy in whole minutes.
    static std::string EnergyTooltipText(float energy, float ratePerSecond);
    // The slot type of the card in the selected team (-1 on the bench or outside it).
    static int PositionOf(const CCard* card);

    CCard* GetCard() const { return m_card; }
    CCardFlowCard* GetView() const { return m_view; }
    CTooltipResources* GetEnergyTooltip() const { return m_tooltip; }
    kengine::Node* GetPositionMark(int position) const;

private:
    void RemoveTooltip();
    void ShowInjury();

    CCardFlow* m_carousel = nullptr;
    CCardFlowCard* m_view = nullptr;
    CCard* m_card = nullptr;
    bool m_recovery = false;
    bool m_ticking = false;
    CTooltipResources* m_tooltip = nullptr;

    CShadowLabel* m_name = nullptr;
    kengine::Node* m_energyNode = nullptr;
    kengine::LayerGradient* m_bar = nullptr;
    CShadowLabel* m_percentage = nullptr;
    kengine::Node* m_energyDown = nullptr;
    kengine::Node* m_injuredNode = nullptr;
    CShadowLabel* m_injuryTime = nullptr;
    kengine::Node* m_premiumNode = nullptr;
    CCustomButton* m_recoverBtn = nullptr;
    CShadowLabel* m_recoverLbl = nullptr;
    CShadowLabel* m_priceLbl = nullptr;
    kengine::Sprite* m_coinSprite = nullptr;
    CShadowLabel* m_drinks = nullptr;
    kengine::Node* m_healNode = nullptr;
    CCustomButton* m_healBtn = nullptr;
    CShadowLabel* m_healLbl = nullptr;
    CShadowLabel* m_healPrice = nullptr;
    kengine::Sprite* m_yellowCard = nullptr;
    kengine::Sprite* m_redCard = nullptr;
    kengine::Sprite* m_positions[ePositions] = {};
};
