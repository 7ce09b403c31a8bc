// The in-match card picker ("cardsPopup"): over the live match it offers the local side's
// candidates of a card clash (or of a power-move step) in the card carousel, with the decision
// timer, the clash text and the compared skills. The player pulls a card up; when the time runs
// out the centred card is taken. With no candidate at all the pick fails and the match chooses:
// no empty player ever reaches the match.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <utility>
#include <vector>

namespace kengine
{
class LabelTTF;
}
class CAnimableNode;
class CCard;
class CCardFlow;
class CCardFlowCard;
class CCustomBMFontLabel;
class CMatchEvent;
class CMatchEventDef;
class CMatchEventTimer;
class CMatchEventTimers;
class CMatchPowerMove;

class CPlayerCardsPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "cardsPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/CardsPopup.ccbi";
    static constexpr float kDecisionTime = 15.0f;
    static constexpr float kTutorialDecisionTime = 30.0f;
    static constexpr int kTutorialId = 56102;
    static constexpr int kCardFlowTag = 503;
    // How far below its place the carousel waits before it rises.
    static constexpr float kCarouselDrop = 400.0f;

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CMatchPowerMove* powerMove = nullptr;
        CMatchEvent* event = nullptr;
        bool tutorial = false;
    };

    // The choice: succeeded with the chosen player; failed (-1) when there was no card to take.
    static CVexaLatentResult* OpenForSelection(const TPopupInitInfo& info);
    static TVexaLatentResult<CCard*>& GetSelectionResult() { return ms_cardClashLResult; }

    ~CPlayerCardsPopup() override;

    void PreInitialize(const char* className) override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void update(float dt) override;
    TDisplayConfig GetDisplayConfig() const override;
    bool ccTouchBegan(kengine::Touch*, kengine::Event*) override { return false; }
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void SetupMatchEvents();
    void StartNextEventPickup();
    void _SetupEntryAnimation();

    void OnCardPickup(CCardFlowCard* view);
    void OnChangeSelection(CCardFlowCard* view);
    void OnTimerFinished(CMatchEventTimer* timer);
    void OnForceCardSelection(float);
    void OnEntryAnimFinished();
    void OnEnterCriticalPopup(void*);
    void OnExitCriticalPopup(void*);
    void OnInitTutorial(float);

    CCardFlow* GetCardFlow() const { return m_cardFlow; }
    CMatchEventTimers* GetTimers() const { return m_timers; }
    CMatchEventTimer* GetCurrentTimer() const;
    const CMatchEventDef* GetCurrentDef() const;
    float GetRestHeight() const { return m_restHeight; }
    bool IsPerkShown() const { return m_perkShown; }
    kengine::Node* GetSkillContainer(int index) const;
    CAnimableNode* GetPickupHint() const { return m_pickupHint; }

private:
    void _Choose(CCardFlowCard* view);
    void _ClearContainers();
    // The guided clash's tutorial is over: the timer runs, the carousel takes touches and the
    // pick-up hint plays "anim".
    void _EndTutorialHold();

    static TVexaLatentResult<CCard*> ms_cardClashLResult;

    CCardFlow* m_cardFlow = nullptr;
    kengine::LabelTTF* m_hintLabel = nullptr;
    CCustomBMFontLabel* m_titleLabel = nullptr;
    kengine::Node* m_containers[3] = {};
    CAnimableNode* m_pickupHint = nullptr;
    CMatchEventTimers* m_timers = nullptr;
    kengine::Node* m_nodeBorrar = nullptr;

    CMatchEvent* m_event = nullptr;
    CMatchPowerMove* m_powerMove = nullptr;
    std::vector<std::pair<CMatchEventTimer*, const CMatchEventDef*>> m_picks;
    bool m_perkShown = false;
    bool m_tutorial = false;
    int m_tutorialId = -1;
    float m_restHeight = 0.0f;
    bool m_restSaved = false;
    bool m_answered = false;

    // The decision timer's link, dropped once a card is picked.
    static constexpr int kTimeOutLink = 1;
};
