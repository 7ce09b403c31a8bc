// The small layers the carousel keeps on its selected card: the perk tooltip, the level tooltip
// and the pick-up hint (a hand that shows the card is dragged upwards). Each shows after a delay
// once scheduled and goes at once on Hide; the carousel picks their texts and places them on the
// card every frame.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include <string>

class CCardFlowCard;

namespace kengine
{
class Node;
} // namespace kengine

class CCardTooltip : public CBaseCCBLayer
{
public:
    ~CCardTooltip() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;

    // Copies the text; when already scheduled or shown only the text changes (the card stays).
    void ShowForCard(CCardFlowCard* card, const char* text, float delay);
    void Hide();
    void OnShowTooltip(float dt);

    bool IsActive() const { return m_active; }
    bool IsShown() const { return m_shown; }
    const std::string& GetText() const { return m_text; }
    CCardFlowCard* GetCurrentCard() const { return m_currentCard; }
    CCardFlowCard* GetPendingCard() const { return m_pendingCard; }

protected:
    kengine::Node* m_textLabel = nullptr;

private:
    bool m_active = false;
    bool m_shown = false;
    std::string m_text;
    CCardFlowCard* m_currentCard = nullptr;
    CCardFlowCard* m_pendingCard = nullptr;
};

class CLevelTooltip : public CCardTooltip
{
public:
    static constexpr const char* kCCBClassName = "cardComponentInfoLevels";
    static constexpr const char* kCCBFile = "common/resources/layout/components/cardComps/cardComponentInfoLevels.ccbi";

    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
};

class CPerkTooltip : public CCardTooltip
{
public:
    static constexpr const char* kCCBClassName = "cardComponentInfoPerks";
    static constexpr const char* kCCBFile = "common/resources/layout/components/cardComps/cardComponentInfoPerks.ccbi";

    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
};

class CCardSlideHint : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "slideHandUp";
    static constexpr const char* kCCBFile = "common/resources/layout/components/cardComps/slideHandUp.ccbi";
    static constexpr float kFadeTime = 0.2f;

    ~CCardSlideHint() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Nothing changes while already scheduled or shown.
    void ShowForCard(CCardFlowCard* card, float delay);
    // Once shown, the hand fades out; before that nothing on screen changes.
    void Hide();
    void OnShowHint(float dt);

    bool IsActive() const { return m_active; }
    bool IsShown() const { return m_shown; }
    CCardFlowCard* GetCurrentCard() const { return m_currentCard; }
    CCardFlowCard* GetPendingCard() const { return m_pendingCard; }

private:
    bool m_active = false;
    bool m_shown = false;
    CCardFlowCard* m_currentCard = nullptr;
    CCardFlowCard* m_pendingCard = nullptr;
};
