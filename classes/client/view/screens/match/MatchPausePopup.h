// The pause popup of the live match ("partidoPausePopUp"): opened by the player's skip button or
// when the match's real-time limit passes. It holds the match while it is open, offers to resume
// or to play the rest at once, counts down and skips by itself when the time runs out (never
// during the guided match tutorial). Once skipping it stays until the live screen pops it at the
// final whistle.
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CCustomButton;
class CMatch;
class CShadowLabel;

class CMatchPausePopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "partidoPausePopUp";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/partidoPausePopUp.ccbi";
    // The time-expired popup skips this long after it opened.
    static constexpr int kExpiredSeconds = 5;

    class TMPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TMPInitInfo() = default;
        TMPInitInfo(CMatch* match, bool pause) : match(match), pause(pause) {}
        CMatch* match = nullptr;
        // True when the player opened it; false when the time limit did.
        bool pause = true;
    };

    ~CMatchPausePopup() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onExit() override;
    void update(float dt) override;
    TDisplayConfig GetDisplayConfig() const override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnResume(kengine::Object* sender, unsigned int event);
    void OnSkip(kengine::Object* sender, unsigned int event);
    void DoSkip();

    // Seconds left before the popup skips by itself.
    int GetRemainingTime() const;
    CMatch* GetMatch() const { return m_match; }
    bool IsSkipping() const { return m_skipping; }
    bool IsPauseMode() const { return m_pause; }
    int GetDeadline() const { return m_deadline; }
    CCustomButton* GetResumeButton() const { return m_resumirBtn; }
    CCustomButton* GetSkipButton() const { return m_simularBtn; }
    CShadowLabel* GetLabel(const char* member) const;

private:
    // Gives the match back the pause this popup took, once.
    void _ReleaseMatch();

    CShadowLabel* m_titulo = nullptr;
    CShadowLabel* m_descripcion = nullptr;
    CShadowLabel* m_descripcionV2 = nullptr;
    CShadowLabel* m_tiempo = nullptr;
    CShadowLabel* m_simulando = nullptr;
    CCustomButton* m_resumirBtn = nullptr;
    CCustomButton* m_simularBtn = nullptr;
    kengine::Node* m_balonPausa = nullptr;
    kengine::Node* m_balonRotation = nullptr;
    kengine::Node* m_timeBackground = nullptr;
    kengine::Node* m_shine = nullptr;

    CMatch* m_match = nullptr;
    bool m_skipping = false;
    bool m_pause = true;
    bool m_holdsPause = false;
    int m_deadline = 0;
    bool m_initialised = false;
};
