// The cards that just gained a level ("cardsLevelUpPopup"), presented one after another in a
// carousel: each card shows its values from before and then animates its skills up; one more card
// every 1.3 s, and the accept button is enabled once every card has been shown.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include <map>

class CCard;
class CCardFlow;
class CCardFlowCard;
class CCustomBMFontLabel;
class CNormalButton;

class CCardsLevelUpPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "cardsLevelUpPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/cardsLevelUpPopup.ccbi";
    static constexpr float kCardInterval = 1.3f;
    static constexpr float kLevelUpTime = 1.04f;

    class TCLUInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TCLUInitInfo() = default;
        explicit TCLUInitInfo(const std::map<int, CCard*>& cards) : cards(cards) {}
        // Card id → card, owned by the caller.
        std::map<int, CCard*> cards;
    };

    // The popup from its cache (or its file), initialised and pushed on the current scene; null
    // when it cannot be read or there is no scene.
    static CCardsLevelUpPopup* Open(const TCLUInitInfo& info);

    ~CCardsLevelUpPopup() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnStart();
    void ShowNextCard(float dt);
    void OnAccept(kengine::Object* sender, unsigned int event);
    void OnClosePopup();

    int GetShownCount() const { return m_shown; }
    int GetCardCount() const { return m_count; }
    CCardFlow* GetCardFlow() const { return m_cardFlow; }
    CNormalButton* GetAcceptButton() const { return m_btn; }
    CCustomBMFontLabel* GetTitle() const { return m_title; }
    CCustomBMFontLabel* GetText() const { return m_text; }

private:
    CCardFlowCard* _SelectedView() const;
    void _AnimateSelected();

    CCardFlow* m_cardFlow = nullptr;
    CCustomBMFontLabel* m_text = nullptr;
    CCustomBMFontLabel* m_title = nullptr;
    CNormalButton* m_btn = nullptr;
    int m_shown = 0;
    int m_count = 0;
};
