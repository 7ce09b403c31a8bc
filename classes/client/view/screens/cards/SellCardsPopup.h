// The popup that sells spare copies of one card for coins ("ventaCartasRepPopup"): two arrows
// choose how many (at least one, always keeping one copy), the reward row shows the coins for
// the card's category and plays its collect animation once the sale went through. Its opener
// answers once the popup has left the stack.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaLatentResult.h"

class CCardData;
class CCollectRewardSlot;
class CCustomButton;
class CNormalButton;
class CShadowLabel;

class CSellCardsPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "ventaCartasRepPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/ventaCartasRepPopup.ccbi";
    static constexpr int kCoinsItem = 100;

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CCardData* card = nullptr;
    };

    // Pending while a sell popup is open; it succeeds when the popup is popped.
    static CVexaLatentResult ms_showLResult;
    // The shared failed result (-1) while one is pending, or when no popup can be shown.
    static CVexaLatentResult* ShowPopup(const TPopupInitInfo& info);
    // The coins one card of the card's category sells for (the player tuning's "cardPrize...").
    static int CoinsPerCard(const CCardData* card);

    ~CSellCardsPopup() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    void OnPopFinished() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    const TMemberTable* GetMemberTable() const override;

    void SetNumCards(int count);
    void OnLeftBtn(kengine::Object* sender, unsigned int event);
    void OnRightBtn(kengine::Object* sender, unsigned int event);
    void OnAccept(kengine::Object* sender, unsigned int event);
    void OnClose(kengine::Object* sender, unsigned int event);
    void OnSellCardsCB(CVexaLatentObject* result);
    void OnCollectCB(CVexaLatentObject* result);

    int GetNumCards() const { return m_numCards; }
    CCollectRewardSlot* GetReward() const { return m_reward; }
    CNormalButton* GetAcceptButton() const { return m_accept; }
    CCustomButton* GetPreviousButton() const { return m_previous; }
    CCustomButton* GetNextButton() const { return m_next; }
    kengine::Node* GetArrowSprite(bool next, bool pressed) const;

private:
    void ShowError();

    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_rewardTitle = nullptr;
    CShadowLabel* m_count = nullptr;
    CCustomButton* m_close = nullptr;
    CCustomButton* m_previous = nullptr;
    CCustomButton* m_next = nullptr;
    kengine::Node* m_previousSprite = nullptr;
    kengine::Node* m_previousSpritePressed = nullptr;
    kengine::Node* m_nextSprite = nullptr;
    kengine::Node* m_nextSpritePressed = nullptr;
    CNormalButton* m_accept = nullptr;
    CCollectRewardSlot* m_reward = nullptr;
    CCardData* m_card = nullptr;
    int m_numCards = 0;
    CVexaLatentObject* m_pSelling = nullptr;
    CVexaLatentObject* m_pCollecting = nullptr;
};
