// A countdown label ("timerComponent") that counts down by itself each whole second of frame
// time and colours its text by its state; and the bare loading-bar node.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "kengine/Node.h"

namespace kengine
{
class LabelTTF;
}

class CTimerComponent : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "timerComponent";
    static constexpr const char* kCCBFile = "common/resources/layout/components/powerupTimerDuration.ccbi";

    // What the label shows once the time is over, and the colour of the running time.
    enum EState
    {
        // "inactive", in the wrong colour.
        eStateInactive = 0,
        // "completed", in the ok colour.
        eStateCompleted = 1,
        // "inactive", in light grey.
        eStateInactiveGray = 2,
        // Running time in the wrong colour; nothing changes at the end.
        eStateWarning = 3,
    };

    class STCInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        STCInitInfo() = default;
        STCInitInfo(int seconds, bool running, int state) : seconds(seconds), running(running), state(state) {}
        int seconds = 0;
        // A timer that is not running only shows what its owner feeds it (SetupTimer).
        bool running = false;
        int state = eStateInactive;
    };

    ~CTimerComponent() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void onEnter() override;
    void onExit() override;
    // Counts down every whole second the frames add up to; a long frame counts all of them.
    void update(float dt) override;

    void SetupTimer(int seconds);
    void UpdateVisualState();

    int GetSecondsLeft() const { return m_secondsLeft; }
    bool IsRunning() const { return m_running; }
    int GetState() const { return m_state; }
    kengine::LabelTTF* GetLabel() const { return m_label; }

private:
    int m_state = eStateInactive;
    kengine::LabelTTF* m_label = nullptr;
    int m_secondsLeft = 0;
    float m_fraction = 0.0f;
    bool m_running = false;
    bool m_recordRunning = false;
};

// A bare node with only Init and End.
class CLoadingBar : public kengine::Node
{
public:
    void Init()
    {
        End();
        m_initialised = true;
    }
    void End() { m_initialised = false; }
    bool IsInitialised() const { return m_initialised; }

private:
    bool m_initialised = false;
};
