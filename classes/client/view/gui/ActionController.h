// A timeline of engine actions, each starting at its own time, that can be played forward or
// backward at a speed, or scrubbed by a share of its length. It runs on the game clock's
// per-frame updates and tells when each action starts and finishes and when it is done.
#pragma once

#include "system/core/VexaEvent.h"
#include "system/core/VexaTimeMgr.h"

#include <vector>

namespace kengine
{
class FiniteTimeAction;
}

class CActionController : public IVexaUpdatable
{
public:
    enum EState
    {
        eStateNone = -1,
        eStateReady = 0,
        eStateStarted = 1,
        eStatePlaying = 2,
        eStateCompleted = 3,
        eStateReverting = 4,
        eStateReverted = 5,
    };

    struct TActionInfo
    {
        // Driven on its original target (set it before handing the action over).
        kengine::FiniteTimeAction* action = nullptr;
        float startTime = 0.0f;
        int tag = -1;
    };
    using TInitInfo = std::vector<TActionInfo>;

    struct TEvents
    {
        TVexaEvent<TActionInfo> eOnActionStarted;
        TVexaEvent<TActionInfo> eOnActionFinished;
        TVexaEvent<CActionController> eOnDone;
    };

    CActionController() = default;
    ~CActionController() override;
    CActionController(const CActionController&) = delete;
    CActionController& operator=(const CActionController&) = delete;

    void Update(float dt) override;
    // Keeps (and retains) the actions; the length is the latest end among them.
    virtual bool Init(const TInitInfo& actions);
    virtual void End();
    // Back to time 0; with playToEnd, plays forward at speed 1.
    virtual void Start(bool playToEnd);
    // Moves the timeline by a share of its length (negative: backwards).
    virtual void Step(float fraction);
    // Time over length; 1 for a timeline of no length.
    virtual float GetProgress() const;
    virtual void Complete(float speed);
    virtual void Revert(float speed);
    virtual bool IsFinished() const;
    virtual bool IsCompleted() const { return m_state == eStateCompleted; }
    virtual bool IsReverted() const { return m_state == eStateReverted; }

    int GetState() const { return m_state; }
    float GetTime() const { return m_time; }
    float GetLength() const { return m_length; }
    const std::vector<TActionInfo>& GetActions() const { return m_actions; }
    TEvents& GetEvents() { return m_events; }

private:
    void _UpdateActions(float dt);
    void Register();
    void Unregister();

    int m_state = eStateNone;
    std::vector<TActionInfo> m_actions;
    float m_speed = 1.0f;
    float m_time = 0.0f;
    float m_length = 0.0f;
    bool m_registered = false;
    TEvents m_events;
};
