// The loading screen, the start-up scene's root layer: the step's text, one of five loading tips
// picked when the screen is initialised, and a progress bar whose ball rolls after the target
// progress, fast when far behind and slowly at the end, never overshooting.
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CShadowLabel;

namespace kengine
{
class Scale9Sprite;
class Sprite;
} // namespace kengine

class CSplashScreen : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "loadingScreen";
    static constexpr const char* kCCBFile = "common/resources/layout/loadingScreen.ccbi";
    // The ball's x from an empty bar to a full one, in layout points.
    static constexpr float kBallStartX = 47.0f;
    static constexpr float kTrackLength = 227.0f;
    // A full bar turns the ball ten times.
    static constexpr float kFullTurn = 3600.0f;
    static constexpr int kTipCount = 5;

    ~CSplashScreen() override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void ResetProgress();
    // The target progress (0 to 1); a text, when given, becomes the status text.
    void SetProgress(float value, const char* text);

    // The tip id for a draw of the generator: "##IDS_LOADING_TIP_%03d##" with r % 5 + 1.
    static std::string TipId(int draw);

    float GetProgress() const { return m_progress; }
    CShadowLabel* GetStatusLabel() const { return m_status; }
    CShadowLabel* GetTipLabel() const { return m_tip; }
    kengine::Sprite* GetBall() const { return m_ball; }
    kengine::Scale9Sprite* GetBar() const { return m_bar; }
    const std::string& GetTipId() const { return m_tipId; }

private:
    float m_progress = 0.0f;
    CShadowLabel* m_status = nullptr;
    CShadowLabel* m_tip = nullptr;
    kengine::Sprite* m_ball = nullptr;
    kengine::Scale9Sprite* m_bar = nullptr;
    std::string m_tipId;
    bool m_scheduled = false;
};
