// The game clock: a CVexaTimeMgr at one tick per game second, so managers and runtime objects
// count their timers in ticks that are game seconds. Its total elapsed time restarts at 0 with
// each Start. The game service creates the one instance.
#pragma once

#include "server/DataSnapshot.h"
#include "system/core/VexaTimeMgr.h"

class CGameTimeMgr : public CVexaTimeMgr, public IStorableObject
{
public:
    CGameTimeMgr();
    ~CGameTimeMgr() override;

    bool Init(const TInitInfo& info) override;
    void End() override;

    // The saved time forward value ("timeForward").
    float GetTimeForward() const { return m_timeForward; }
    void SetTimeForward(float value) { m_timeForward = value; }

    // The clock's snapshot holds only "timeForward". Loading reads it (default 0, and 0 when it
    // is not a number) when the handler holds an object, and returns true either way.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // The instance last constructed and still alive, or null.
    static CGameTimeMgr* GetInstance() { return ms_pInstance; }
    // Adds the object to the clock's ticks (on) or takes it off, once: `ticking` says whether it
    // is on them. Nothing without a clock.
    static void SetTicking(IVexaTickable* object, bool on, bool& ticking);

protected:
    void ProcessTick() override;

private:
    float m_timeForward = 0.0f;
    static CGameTimeMgr* ms_pInstance;
};
