// The rows of the strategy and formation popup: a strategy ("strategySlot") with its line bars
// and the strategies it prevails over, and a formation ("teamFormationSlot") with its mini
// pitch. Touching a row applies it to the player's team, or to the event's team when the row
// carries an event id, and closes the popup once the change succeeded.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include <string>

class CBarGraph;
class CFormationDef;
class CMiniFieldComp;
class CShadowLabel;
class CStrategyDef;
class CVexaLatentObject;

namespace kengine
{
class LayerGradient;
class Sprite;
} // namespace kengine

class CStrategySlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "strategySlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/strategySlot.ccbi";
    // On the scale described at LineValue, four modifiers of 0.25 give 4 x 25 = 100, below this
    // value; modifiers that add up to more than 1.2 can go past it.
    static constexpr int kGraphMaximum = 120;

    class TSSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // Leaves strategy null and eventId empty, so whoever reads the info cannot assume that a
        // strategy is set.
        TSSInitInfo() : CBaseCCBSlot::TSlotInitInfoBase(kCCBClassName) {}
        // Copies the event id but stores only the pointer to the strategy, so the definition has
        // to outlive this info.
        TSSInitInfo(const CStrategyDef* strategy, const std::string& eventId)
            : CBaseCCBSlot::TSlotInitInfoBase(kCCBClassName), strategy(strategy), eventId(eventId)
        {
        }
        const CStrategyDef* strategy = nullptr;
        std::string eventId;
    };

    // A line's bar: 100 x the sum of the line's modifiers over the four positions, each product
    // truncated.
    static int LineValue(const CStrategyDef& strategy, int line);

    ~CStrategySlot() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    // Hands out a string literal, which stays valid after the slot is gone.
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void Select(bool on);
    void HighlightSlot() override;
    void RemoveHighlight() override;
    void OnTouch() override;
    void OnStrategyChanged(CVexaLatentObject* result);

    // Null on a new slot, because m_strategy starts null.
    const CStrategyDef* GetStrategy() const { return m_strategy; }
    // Refers to the slot's own string: a caller that needs the id after the slot is destroyed has
    // to copy it.
    const std::string& GetEventId() const { return m_eventId; }
    CShadowLabel* GetNameLabel() const { return m_name; }
    CShadowLabel* GetFirstVsLabel() const { return m_vs1; }
    CShadowLabel* GetSecondVsLabel() const { return m_vs2; }
    CBarGraph* GetGraph() const { return m_graph; }
    kengine::Sprite* GetCheckLight() const { return m_checkLight; }
    kengine::LayerGradient* GetGradient() const { return m_gradient; }

private:
    // Points at a const definition: the row can read the strategy but not change it through this
    // pointer.
    const CStrategyDef* m_strategy = nullptr;
    std::string m_eventId;
    bool m_initialised = false;
    // This and the widget pointers below start null, so their getters return null until they are
    // set.
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_vs1 = nullptr;
    CShadowLabel* m_vs2 = nullptr;
    CBarGraph* m_graph = nullptr;
    kengine::Sprite* m_checkLight = nullptr;
    kengine::LayerGradient* m_gradient = nullptr;
};

class CTeamFormationSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "teamFormationSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/teamFormationSlot.ccbi";

    // Shares only its base with TSSInitInfo: that one carries a CStrategyDef, this one a
    // CFormationDef, so code that casts a base info down has to know which slot it belongs to.
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : CBaseCCBSlot::TSlotInitInfoBase(kCCBClassName) {}
        // As in the strategy row's info, the id is copied and the definition is not, so the
        // formation has to stay alive while the info is used.
        TSlotInitInfo(const CFormationDef* formation, const std::string& eventId)
            : CBaseCCBSlot::TSlotInitInfoBase(kCCBClassName), formation(formation), eventId(eventId)
        {
        }
        const CFormationDef* formation = nullptr;
        std::string eventId;
    };

    ~CTeamFormationSlot() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void Select(bool on);
    void HighlightSlot() override;
    void RemoveHighlight() override;
    void OnTouch() override;
    void OnFormationChanged(CVexaLatentObject* result);

    const CFormationDef* GetFormation() const { return m_formation; }
    // The reference is good only as long as this slot exists.
    const std::string& GetEventId() const { return m_eventId; }
    CShadowLabel* GetNameLabel() const { return m_name; }
    CMiniFieldComp* GetMiniField() const { return m_miniField; }
    kengine::Sprite* GetCheckLight() const { return m_checkLight; }
    kengine::LayerGradient* GetGradient() const { return m_gradient; }

private:
    const CFormationDef* m_formation = nullptr;
    std::string m_eventId;
    bool m_initialised = false;
    CShadowLabel* m_name = nullptr;
    CMiniFieldComp* m_miniField = nullptr;
    kengine::Sprite* m_checkLight = nullptr;
    kengine::LayerGradient* m_gradient = nullptr;
};
