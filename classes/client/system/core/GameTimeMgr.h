// The game clock: a CVexaTimeMgr at one tick per game second, so managers and runtime objects
// count their timers in ticks that are game seconds. Its total elapsed time restarts at 0 with
// each Start. The game service creates the one instance.
#pragma once

#include "system/core/VexaTimeMgr.h"

struct cJSON;

class CGameTimeMgr : public CVexaTimeMgr
{
public:
    CGameTimeMgr();
    ~CGameTimeMgr() override;

    bool Init(const TInitInfo& info) override;
    void End() override;

    // The saved time forward value ("timeForward").
    float GetTimeForward() const { return m_timeForward; }
    void SetTimeForward(float value) { m_timeForward = value; }

    // The game's snapshot of the clock: writes "timeForward" into a JSON object, and reads it back
    // (default 0) when given an object. Loading returns true either way.
    void SaveToJson(cJSON* object) const;
    bool LoadFromJson(const cJSON* object);

    // The instance last constructed and still alive, or null.
    static CGameTimeMgr* GetInstance() { return ms_pInstance; }

protected:
    void ProcessTick() override;

private:
    float m_timeForward = 0.0f;
    static CGameTimeMgr* ms_pInstance;
};
