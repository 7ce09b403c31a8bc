// The countdown shown while the player picks a card for a clash or a power-move step
// ("relojCardsPopup"), and the row of up to three of them over a small pitch
// ("relojCampoCardsPopup"). A timer fills three quarters of its ring in three quarters of its time
// with the first ticking sound, then the rest with the second, and fires its time-out once its
// unpaused time has run out. It counts at most 0.1 s a frame, so a stalled frame never eats the
// player's time.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/match/CardClash.h"

#include "system/core/VexaEvent.h"

#include <vector>

namespace kengine
{
class Action;
class ProgressTimer;
class Sprite;
} // namespace kengine
class CMatchEventDef;

class CMatchEventTimer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "relojCardsPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/components/partidoComps/relojCardsPopup.ccbi";
    // The longest frame a timer counts.
    static constexpr float kMaxStep = 0.1f;

    class TTimerInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TTimerInitInfo(const CMatchEventDef* def = nullptr, bool unknown = false) : def(def), unknown(unknown)
        {
        }
        const CMatchEventDef* def = nullptr;
        // The icon starts as a question mark.
        bool unknown = false;
    };

    CMatchEventTimer();
    ~CMatchEventTimer() override;

    void PreInitialize(const char* className) override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void update(float dt) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void StartTimer(float seconds);
    void PauseTimer() { m_paused = true; }
    void ResumeTimer() { m_paused = false; }
    void StopTimer();
    void ShowEventIcon();
    void ShowSolvedEvent(bool won);
    void ShowPerkAnim(bool on);

    // Fired once when the time runs out.
    TVexaEvent<CMatchEventTimer>& GetTimeOutEvent() { return m_timeOut; }
    float GetRemaining() const { return m_remaining; }
    float GetTotal() const { return m_total; }
    bool IsPaused() const { return m_paused; }
    bool IsRunning() const { return m_running; }
    bool IsUnknown() const { return m_unknown; }
    kengine::ProgressTimer* GetProgress() const { return m_progress; }
    CCardClashTimer* GetTimeOutEffect() const { return m_noTiempo; }
    kengine::Sprite* GetTint() const { return m_tint; }
    unsigned int GetLoopSound() const { return m_sound; }

private:
    void _StopSound();
    void _ReleaseAction();

    CCardClashTimer* m_noTiempo = nullptr;
    kengine::Sprite* m_halo = nullptr;
    kengine::Sprite* m_circleClock = nullptr;
    kengine::Node* m_iconContainer = nullptr;
    kengine::ProgressTimer* m_progress = nullptr;
    kengine::Action* m_firstPhase = nullptr;
    kengine::Sprite* m_tint = nullptr;
    const CMatchEventDef* m_def = nullptr;
    unsigned int m_sound = 0;
    bool m_soundOn = false;
    float m_total = 0.0f;
    float m_remaining = 0.0f;
    float m_threshold = 0.0f;
    bool m_paused = true;
    bool m_running = false;
    bool m_unknown = false;
    TVexaEvent<CMatchEventTimer> m_timeOut;
};

class CMatchEventTimers : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "relojCampoCardsPopup";
    static constexpr const char* kCCBFile =
        "common/resources/layout/components/partidoComps/relojCampoCardsPopup.ccbi";
    static constexpr int kNumTimers = 3;

    // 0 one timer, no pitch; 1 to 3 that many timers over the pitch; 4 to 6 the same mirrored,
    // the last timer first.
    enum ETimersMode
    {
        eModeSingle = 0,
        eModeOne = 1,
        eModeTwo = 2,
        eModeThree = 3,
        eModeOneMirrored = 4,
        eModeTwoMirrored = 5,
        eModeThreeMirrored = 6,
    };

    ~CMatchEventTimers() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    // Appends the timers the mode uses, in order.
    void SetupTimers(ETimersMode mode, std::vector<CMatchEventTimer*>& out);

    CMatchEventTimer* GetTimer(int index) const;
    kengine::Node* GetFieldNode() const { return m_nodeCampo; }

private:
    kengine::Node* m_nodeCampo = nullptr;
    kengine::Sprite* m_campo = nullptr;
    CMatchEventTimer* m_timers[kNumTimers] = {};
    kengine::Point m_fieldPosition;
    kengine::Point m_fieldAnchor;
    bool m_fieldSaved = false;
};
