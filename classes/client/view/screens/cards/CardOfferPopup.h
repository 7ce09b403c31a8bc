// The one-card offer ("fichajesofertacarta"): the offered card at its discounted premium price,
// with the full price struck through beside it. Buying runs the card purchase at the offer
// price; without the premium currency for it the premium shop is asked for and the offer stays.
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CCard;
class CCardData;
class CCardFlowCard;
class CCustomButton;
class CPremiumButton;
class CShadowLabel;
class CVexaLatentObject;

class CCardOfferPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "fichajesofertacarta";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/fichajesOfertaCarta.ccbi";

    class InitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        InitInfo() = default;
        explicit InitInfo(CCardData* card) : card(card) {}
        CCardData* card = nullptr;
    };

    // The popup from its cache (or its file), initialised and pushed on the current scene; null
    // when it cannot be read or there is no scene.
    static CCardOfferPopup* Open(const InitInfo& info);

    ~CCardOfferPopup() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnBuy(kengine::Object* sender, unsigned int event);
    void OnCancel(kengine::Object* sender, unsigned int event);
    void onCardPurchased(CVexaLatentObject* result);
    void OnHireAnimFinished();
    void ClosePopup();

    CCard* GetCard() const { return m_card; }
    CCardFlowCard* GetCardView() const { return m_cardView; }
    CPremiumButton* GetBuyButton() const { return m_buy; }
    CCustomButton* GetCloseButton() const { return m_close; }
    CShadowLabel* GetTitle() const { return m_title; }
    CShadowLabel* GetSubtitle() const { return m_subtitle; }
    CShadowLabel* GetDiscount() const { return m_discount; }
    CShadowLabel* GetDiscountCaption() const { return m_discountCaption; }
    CShadowLabel* GetBeforeCaption() const { return m_beforeCaption; }
    CShadowLabel* GetBeforePrice() const { return m_beforePrice; }
    CShadowLabel* GetDescription() const { return m_description; }
    bool IsBuying() const { return m_buying != nullptr; }

private:
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_subtitle = nullptr;
    CCustomButton* m_close = nullptr;
    CPremiumButton* m_buy = nullptr;
    CCardFlowCard* m_cardView = nullptr;
    kengine::Node* m_cardHolder = nullptr;
    CShadowLabel* m_discount = nullptr;
    CShadowLabel* m_discountCaption = nullptr;
    CShadowLabel* m_beforeCaption = nullptr;
    CShadowLabel* m_beforePrice = nullptr;
    CShadowLabel* m_description = nullptr;
    // The temporary card over the offered card data, owned.
    CCard* m_card = nullptr;
    // The purchase while it runs.
    CVexaLatentObject* m_buying = nullptr;
};
