// A resource row of a list ("resourceSlot": an icon, a type, a need and a have text, and an info
// text that a touch shows in a tooltip) and the tooltip bubble that points at a row and follows
// it ("listResourcesTooltip"), closed by any touch. Lists that show them open the one tooltip on
// the hub scene and move it from row to row.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaEvent.h"

#include <string>

namespace kengine
{
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace kengine

class CResourceSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "resourceSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/listResourcesSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string typeText;
        std::string needText;
        std::string haveText;
        // Shown in the tooltip; a row with one shows its unread marker.
        std::string infoText;
        // Added to the icon holder; without one the type text takes the icon's place.
        kengine::Node* icon = nullptr;
        kengine::Color3B haveColor = kengine::Color3B::white();
        bool resetIconScale = false;
    };

    ~CResourceSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void Highlight();
    void Unhighlight();
    void TooltipClosed(void* unused);

    const std::string& GetInfoText() const { return m_infoText; }
    kengine::LabelTTF* GetTypeLabel() const { return m_type; }
    kengine::Node* GetIconHolder() const { return m_iconHolder; }
    bool IsHighlighted() const;

private:
    kengine::LabelTTF* m_type = nullptr;
    kengine::LabelTTF* m_need = nullptr;
    kengine::LabelTTF* m_have = nullptr;
    kengine::Node* m_iconHolder = nullptr;
    kengine::Node* m_particles = nullptr;
    kengine::Node* m_select = nullptr;
    kengine::Node* m_noSelect = nullptr;
    kengine::Node* m_unread = nullptr;
    float m_typeX = 0.0f;
    std::string m_infoText;
};

class CTooltipResources : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "listResourcesTooltip";
    static constexpr const char* kCCBFile = "common/resources/layout/components/listResourcesTooltip.ccbi";

    enum EDirection
    {
        eAbove = 0,
        eBelow = 1,
        eRight = 2,
        eLeft = 3
    };

    class STRInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string text;
        int direction = eAbove;
        kengine::Node* target = nullptr;
    };

    struct TEvents
    {
        // Fired with null when a tooltip closes.
        TVexaEvent<void> eOnClosed;
    };
    static TEvents ms_events;

    ~CTooltipResources() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void update(float dt) override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Points `tooltip` at the target with the text: the one already shown, or a new one (one
    // reference kept in `tooltip`) on the city scene, or the current scene when no city runs.
    // False when none can be shown.
    static bool ShowFor(CTooltipResources*& tooltip, kengine::Node* target, const std::string& text);
    // Takes it away and lets it go after the frame: a scene leaving the stage may be walking its
    // children, the tooltip among them, when its owner's exit takes it away. Null afterwards.
    static void Dismiss(CTooltipResources*& tooltip);

    // Visible exactly while it has a target.
    void SetTarget(kengine::Node* target);
    void SetText(const std::string& text);
    void LayoutElementsToPosition(const kengine::Point& point);

    kengine::Node* GetTarget() const { return m_target; }
    std::string GetText() const;
    int GetDirection() const { return m_direction; }

private:
    kengine::Point _TargetCentre() const;

    kengine::LabelTTF* m_text = nullptr;
    kengine::Scale9Sprite* m_base = nullptr;
    kengine::Sprite* m_arrows[4] = {};
    kengine::Node* m_target = nullptr;
    int m_direction = eAbove;
};
