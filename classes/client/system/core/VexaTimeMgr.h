// Fixed-rate time: turns variable frame times into whole ticks at a set rate. Every due tick is
// run in the frame (no catch-up limit; the frame loop bounds dt), ticks before that frame's
// updates, and the remainder is carried to the next frame.
#pragma once

#include <cstddef>
#include <set>
#include <vector>

class IVexaTickable
{
public:
    virtual ~IVexaTickable() = default;
    virtual void Tick() = 0;
};

class IVexaUpdatable
{
public:
    virtual ~IVexaUpdatable() = default;
    virtual void Update(float dt) = 0;
};

// A frame time as the clocks take it: within [0, maxStep]; NaN and negative times give 0, so a
// bad frame neither freezes the clocks nor holds their ticks back.
float ClampFrameTime(float dt, float maxStep);

class CVexaTimeMgr
{
public:
    struct TInitInfo
    {
        int ticksPerSecond = 1;
    };

    CVexaTimeMgr() = default;
    virtual ~CVexaTimeMgr();
    CVexaTimeMgr(const CVexaTimeMgr&) = delete;
    CVexaTimeMgr& operator=(const CVexaTimeMgr&) = delete;

    virtual bool Init(const TInitInfo& info);
    virtual void End();
    // Running, with the clock and the accumulator back at 0.
    virtual void Start();
    virtual void Stop();
    virtual int GetTicksPerSecond() const { return m_ticksPerSecond; }
    // A rate of 0 or less gives no ticks.
    virtual void SetTicksPerSecond(int ticksPerSecond);
    virtual float GetTotalElapsedTime() const { return static_cast<float>(m_totalElapsedTime); }

    // Registration never owns the object. Removal during a pass is deferred; the object is not
    // called again after it.
    virtual void AddTickableObj(IVexaTickable* obj);
    virtual void RemoveTickableObj(IVexaTickable* obj);
    virtual void AddUpdatableObj(IVexaUpdatable* obj);
    virtual void RemoveUpdatableObj(IVexaUpdatable* obj);

    // The frame entry: advances time when running; a NaN or negative dt advances nothing.
    virtual void Update(float dt);

    bool IsInitialised() const { return m_initialised; }
    bool IsRunning() const { return m_running; }
    bool IsAdvancing() const { return m_advancing; }
    float GetTickLength() const { return m_tickLength; }
    // Frame time not yet consumed by ticks.
    float GetAccumulatedTime() const { return static_cast<float>(m_accumulator); }
    // The total elapsed time as it is kept, in double precision: hours of float frame times
    // summed in float would drift by minutes.
    double GetTotalElapsedTimeExact() const { return m_totalElapsedTime; }
    bool IsTickable(IVexaTickable* obj) const;
    bool IsUpdatable(IVexaUpdatable* obj) const;
    // Registered objects, not counting removals still deferred.
    std::size_t GetNumTickables() const { return m_tickables.size() - m_tickablesToRemove.size(); }
    std::size_t GetNumUpdatables() const { return m_updatables.size() - m_updatablesToRemove.size(); }

protected:
    virtual void AdvanceTime(float dt);
    // Runs every due tick.
    virtual void ProcessTick();

private:
    bool m_initialised = false;
    bool m_running = false;
    bool m_advancing = false;
    double m_totalElapsedTime = 0.0;
    double m_accumulator = 0.0;
    int m_ticksPerSecond = 0;
    float m_tickLength = 0.0f;
    std::set<IVexaTickable*> m_tickables;
    std::set<IVexaUpdatable*> m_updatables;
    // Removals asked while time advances, done before the next pass. Lists that keep their room:
    // an object that stops itself in a frame allocates nothing.
    std::vector<IVexaTickable*> m_tickablesToRemove;
    std::vector<IVexaUpdatable*> m_updatablesToRemove;
};
