// The effort slider of the live match ("controlEsfuerzo"): the player drags the handle between
// defence (-1) and attack (+1) and the local team's effort follows; the bar and the two glows take
// the colours of the team's defence and attack shares. The tutorial asks for a drag in one
// direction through ShowHintMove, which holds the match until the player has done it.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaLatentResult.h"

#include <map>

namespace kengine
{
class LayerGradient;
class Scale9Sprite;
class Sprite;
} // namespace kengine
class CMatch;
class CMatchTeam;
class CShadowLabel;

class CMatchEffortSlider : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "controlEsfuerzo";
    static constexpr const char* kCCBFile = "common/resources/layout/components/game/previous/controlEsfuerzo.ccbi";
    static constexpr const char* kHintSprite = "grpEsp_animOpenCardSlideframe02@2x.png";
    // How far the drag must go in the hinted direction.
    static constexpr float kHintThreshold = 0.1f;
    static constexpr float kHintTolerance = 1e-4f;

    enum EHintMove
    {
        eHintNone = 0,
        eHintAttack = 1,
        eHintDefence = 2,
    };

    class CSliderInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit CSliderInitInfo(CMatch* match = nullptr) : match(match) { touch = true; }
        CMatch* match = nullptr;
    };

    ~CMatchEffortSlider() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void update(float dt) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchCancelled(kengine::Touch* touch, kengine::Event* event) override;

    // x in the slider's space, clamped to the track; notify sends the value to the team.
    void SlideToPos(float x, bool notify);
    void SlideToValue(float value, bool notify);
    float GetValueFromPos(float x) const;
    float GetPosFromValue(float value) const;
    kengine::Color3B SelectEffortColor(float share) const;
    void SetupHintAnim();
    // Pending until the player drags past 0.1 towards the hinted side; the shared failed result
    // (-1) while another hint is pending.
    CVexaLatentResult* ShowHintMove(EHintMove move);

    float GetValue() const { return m_value; }
    float GetTrackLeft() const { return m_left; }
    float GetTrackRight() const { return m_right; }
    bool IsDragging() const { return m_dragging; }
    EHintMove GetHintMove() const { return m_hint; }
    kengine::Sprite* GetHintSprite() const { return m_hintSprite; }
    kengine::Node* GetHandle() const { return m_handle; }
    kengine::LayerGradient* GetAttackBar() const { return m_attackBar; }
    kengine::Sprite* GetDefenceGlow() const { return m_defenceGlow; }
    kengine::Sprite* GetAttackGlow() const { return m_attackGlow; }

private:
    CMatchTeam* _LocalTeam() const;
    float _TouchX(const kengine::Touch* touch) const;
    void _RemoveHintSprite();
    void _EndDrag();

    CShadowLabel* m_caption = nullptr;
    kengine::Scale9Sprite* m_track = nullptr;
    kengine::LayerGradient* m_attackBar = nullptr;
    kengine::LayerGradient* m_defenceBar = nullptr;
    kengine::Sprite* m_handle = nullptr;
    kengine::Sprite* m_defenceGlow = nullptr;
    kengine::Sprite* m_attackGlow = nullptr;
    CShadowLabel* m_defenceLabel = nullptr;
    CShadowLabel* m_attackLabel = nullptr;

    CMatch* m_match = nullptr;
    float m_left = 0.0f;
    float m_right = 1.0f;
    float m_value = 0.0f;
    bool m_dragging = false;
    EHintMove m_hint = eHintNone;
    kengine::Sprite* m_hintSprite = nullptr;
    CVexaLatentResult m_hintResult;
    std::map<float, kengine::Color3B> m_colorScale;
};
