// The tutorial steps built in code, each covering the window.
// - CTutorialTooltip shows the bubbles of its action (or of the actions its tags name) and moves
//   on at the next tap, or lets that tap through and waits for its condition (cond 2, 11).
// - CTutorialInput darkens the screen, lifts its tagged target above the overlay and lets only
//   touches inside the target's rectangle through; the tap is replayed on the target and the
//   tutorial moves on once every command that tap started has resolved.
// - CTutorialConditionalInput waits for its condition instead; without tags it is not pushed
//   and waits unseen.
// - CTutorialCityInput scrolls the city map to the plot its first tag names, lifts the plot and
//   lets only a touch on it through; the tap is replayed on the map, which opens the plot's
//   building screen.
// - CTutorialWait blocks the screen until the scene pops it.
#pragma once

#include "view/screens/progress/TutorialLayer.h"

#include "kengine/Geometry.h"

#include <vector>

class CCityContent;
class CCitySlot;
class CCitySlotDef;
class CGameCommand;
class CStrategyDef;
class CVexaLatentObject;

namespace kengine
{
class Layer;
class LayerColor;
class Sprite;
class Touch;
} // namespace kengine

class CTutorialTooltip : public ITutorialLayer
{
public:
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void InitLinks() override;
    void OnPushFinished() override;
    void InitTarget();
    // The node of the action's tag path; a scroll list gives its inner scroll layer.
    kengine::Node* GetTargetFromAction(const CQuestTutorialActionDef* def);
    void OnConditionFulfilled(kengine::Node* node) override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;

    bool WaitsForCondition() const { return m_waitsForCondition; }

private:
    bool m_waitsForCondition = false;
};

class CTutorialInput : public ITutorialLayer
{
public:
    ~CTutorialInput() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void InitLinks() override;
    void OnPushFinished() override;
    void OnPopFinished() override;
    void update(float dt) override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    void GoToNextAction() override;

    virtual void InitTarget();
    virtual void CreateHighlight(kengine::Node* node);
    virtual void HandleTouchEnded(kengine::Touch* touch);
    virtual bool CheckTouchInBounds(kengine::Touch* touch) const;
    virtual void ResizeInput(kengine::Node* node);

    // The strategy step counts its second tag from the list's end: the place of the first
    // strategy that prevails over the line-up's; other actions keep their tags.
    void ModifyTags(std::vector<int>& tags) const;
    // That place for a strategy type: the first of the list that prevails over it, the last when
    // none does; -1 for an empty list.
    static int StrategyTagFromEnd(const std::vector<const CStrategyDef*>& strategies, int currentType);
    static constexpr int kStrategyAction = 56171;

    void MarkVisualTarget(kengine::Node* node);
    // The node's first descendant (children first, in order) or the node itself that is a
    // touch-enabled layer taking the touch; null otherwise.
    static kengine::Layer* PropagateTouch(kengine::Node* node, kengine::Touch* touch, kengine::Event* event);
    bool IsTooSoonToClose() const;
    void OnCommandExecuted(CGameCommand* command);
    void OnCommandResolved(CGameCommand* command);

    kengine::Layer* GetTarget() const { return m_target; }
    kengine::Layer* GetReceiver() const { return m_receiver; }
    const kengine::Rect& GetInputRect() const { return m_inputRect; }
    size_t GetNumPending() const { return m_pending.size(); }
    kengine::Node* GetVisualTarget() const { return m_visualTarget; }
    kengine::LayerColor* GetOverlay() const { return m_overlay; }
    kengine::Sprite* GetHighlight() const { return m_highlight; }

protected:
    void _RemoveHighlight();
    void _RestoreVisualTarget();

    kengine::Layer* m_target = nullptr;
    kengine::Layer* m_receiver = nullptr;
    kengine::Touch* m_touch = nullptr; // retained while captured
    kengine::Rect m_inputRect;
    std::vector<CGameCommand*> m_pending;
    kengine::Node* m_visualTarget = nullptr;
    kengine::Node* m_formerParent = nullptr;
    kengine::Point m_formerPosition;
    int m_formerZ = 0;
    kengine::LayerColor* m_overlay = nullptr;
    kengine::Sprite* m_highlight = nullptr;
    float m_elapsed = 0.0f;
    bool m_deferredMark = false;
};

class CTutorialCityInput : public CTutorialInput
{
public:
    static constexpr float kTravelTime = 1.0f;

    ~CTutorialCityInput() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // The map travels to the plot (at once when it is there), then OnTravelingEnd. A plot that is
    // not on the map is a design error.
    void InitTarget() override;
    void OnTravelingEnd();
    // Around the plot's reference point: w = 2h wide, h the plot's height, 10 below and 10 above.
    void ResizeInput(kengine::Node* node) override;
    void CreateHighlight(kengine::Node*) override {}
    // Only a touch the plot's own hit test takes goes on; every other one is swallowed.
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    // The map is not dragged.
    void ccTouchMoved(kengine::Touch*, kengine::Event*) override {}

    // The map of the city layer of the current scene, or null.
    static CCityContent* FindCityMap();

    const CCitySlotDef* GetSlotDef() const { return m_slotDef; }
    CCitySlot* GetSlot() const { return m_slot; }
    bool IsTraveling() const { return m_traveling; }

private:
    void _StopTravel();

    CCityContent* m_map = nullptr; // retained while set
    const CCitySlotDef* m_slotDef = nullptr;
    CCitySlot* m_slot = nullptr;
    bool m_traveling = false;
};

class CTutorialConditionalInput : public CTutorialInput
{
public:
    enum EMode
    {
        eModeEvent = 0,
        eModePickUp = 1,
        eModeTouch = 2,
        eModeEffortRight = 3,
        eModeEffortLeft = 4,
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void InitLinks() override;
    void InitTarget() override;
    void OnConditionFulfilled(kengine::Node* node) override;
    void OnEffortMoveReady(CVexaLatentObject* result);
    void GoToNextAction() override;
    void CreateHighlight(kengine::Node* node) override;
    bool CheckTouchInBounds(kengine::Touch* touch) const override;
    void HandleTouchEnded(kengine::Touch* touch) override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    int GetMode() const { return m_mode; }

private:
    bool _HasTags() const;

    int m_mode = eModeEvent;
    bool m_headerLocked = false;
};

class CTutorialWait : public ITutorialLayer
{
public:
    bool Init(const CSceneLayer::TInitInfo& info) override;
};
