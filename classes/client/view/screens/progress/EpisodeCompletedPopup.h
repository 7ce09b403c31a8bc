// The popup that celebrates a completed challenge episode ("desafioSuperado"): it names the
// episode and reveals its prize card, shown face down, then the card-purchase effect, then face
// up with its selection effect, looping "ciclo" until the player accepts (at any phase).
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CBuyCardEffect;
class CCard;
class CCardData;
class CCardFlowCard;
class CChallengeEpData;
class CCustomBMFontLabel;
class CNormalButton;
class CShadowLabel;

class CEpisodeCompletedPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "desafioSuperado";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/desafioSuperado.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TPopupInitInfo() = default;
        TPopupInitInfo(const CChallengeEpData* episode, const CCardData* card) : episode(episode), card(card) {}
        const CChallengeEpData* episode = nullptr;
        // The prize card given by the episode prize command.
        const CCardData* card = nullptr;
    };

    // Takes the popup from its cache (or reads it), initialises it and pushes it on the current
    // city scene; null when there is no scene or layer.
    static CEpisodeCompletedPopup* Open(const TPopupInitInfo& info);

    ~CEpisodeCompletedPopup() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnInitAnim();
    void OnAnim1();
    void OnAnim2();
    void OnAccept(kengine::Object* sender, unsigned int event);

    CCard* GetCard() const { return m_card; }
    CCardFlowCard* GetCardView() const { return m_cardView; }
    CBuyCardEffect* GetEffect() const { return m_effect; }
    CShadowLabel* GetHeaderLabel() const { return m_headerLbl; }
    CShadowLabel* GetTextLabel() const { return m_textLbl; }
    CCustomBMFontLabel* GetEpisodeLabel() const { return m_episodeLbl; }
    CShadowLabel* GetPrizeLabel() const { return m_prizeLbl; }
    CNormalButton* GetAcceptButton() const { return m_acceptBtn; }
    kengine::Node* GetEffectHolder() const { return m_effectHolder; }

private:
    void _ReleaseEffect();

    CShadowLabel* m_headerLbl = nullptr;
    CShadowLabel* m_textLbl = nullptr;
    CCustomBMFontLabel* m_episodeLbl = nullptr;
    CShadowLabel* m_prizeLbl = nullptr;
    CNormalButton* m_acceptBtn = nullptr;
    CCardFlowCard* m_cardView = nullptr;
    kengine::Node* m_effectHolder = nullptr;

    CCard* m_card = nullptr;
    CBuyCardEffect* m_effect = nullptr;
    bool m_initialised = false;
};
