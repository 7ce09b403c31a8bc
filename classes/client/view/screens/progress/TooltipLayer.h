// The tutorial's tooltip bubble: the text in a nine-slice bubble next to a target node, with the
// arrow of its orientation pointing at it (0 down, 1 top, 2 left, 3 right), kept inside the layer
// and laid out again every frame so it follows a moving target.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include <string>

namespace kengine
{
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace kengine

class CTooltipLayer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "tutorialTooltip";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/tutorialTooltip.ccbi";

    class STTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string text; // a localisation id
        int orientation = -1;
        kengine::Node* target = nullptr; // not owned
    };

    ~CTooltipLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Places the bubble and arrows for a target whose centre is p (world space).
    void LayoutElementsToPosition(const kengine::Point& p);
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    kengine::Node* GetBase() const;
    kengine::Node* GetArrow(int orientation) const;
    kengine::Node* GetTarget() const { return m_target; }
    int GetOrientation() const { return m_orientation; }

private:
    // The target's content centre in world space.
    kengine::Point _TargetCentre() const;

    kengine::LabelTTF* m_text = nullptr;
    kengine::Sprite* m_top = nullptr;
    kengine::Sprite* m_down = nullptr;
    kengine::Sprite* m_left = nullptr;
    kengine::Sprite* m_right = nullptr;
    kengine::Scale9Sprite* m_base = nullptr;
    kengine::Node* m_target = nullptr;
    int m_orientation = -1;
};
