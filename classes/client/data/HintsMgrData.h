// The player's hint state: the hints completed for good and the active hint records (activated
// flag and time). The city data owns it (key "hintsMgr") and makes it the instance while it
// lives. Only what the hint commands and the hint popup use so far: the record saves its base
// keys only, and the hints manager that creates hints as their conditions arise comes later.
#pragma once

#include "data/GameObjectData.h"
#include "system/core/VexaEvent.h"

#include <map>
#include <set>

class CHintsMgrData : public CGameObjectData
{
public:
    ~CHintsMgrData() override;

    struct CHintData
    {
        bool active = false;
        // When the hint was activated (server time, seconds); 0 while inactive.
        int time = 0;
    };

    struct TEvents
    {
        // The id of a hint completed for good.
        TVexaEvent<int> eOnHintCompleted;
    };

    // The state the hint commands act on; null while no player's hints exist.
    static CHintsMgrData* GetInstance() { return ms_pInstance; }
    static void SetInstance(CHintsMgrData* data) { ms_pInstance = data; }

    bool IsCompletedHint(int id) const { return m_completed.count(id) != 0; }
    // Null when the hint has no record.
    const CHintData* GetActiveHintData(int id) const;
    // A new inactive record filed under the id.
    void CreateHint(int id);
    // Sets the record's flag, and its time (0 when deactivating); nothing without a record.
    void ActiveHint(int id, bool active, int time);
    // Completed for good: the record goes and the event fires.
    void CompleteHint(int id);

    TEvents& GetEvents() { return m_events; }

private:
    static CHintsMgrData* ms_pInstance;

    std::set<int> m_completed;
    std::map<int, CHintData> m_hints;
    TEvents m_events;
};
