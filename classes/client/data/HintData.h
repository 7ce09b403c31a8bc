// CHintData: one hint the player's game is tracking (its definition id is the hint's id): armed
// or not, and since when. Its static events tell the hints manager that a hint was completed
// for good or has been armed long enough to be shown.
#pragma once

#include "data/GameObjectData.h"
#include "system/core/VexaEvent.h"

class CHintDef;

class CHintData : public CGameObjectData
{
public:
    struct SEvents
    {
        // Raised just before a completed hint's record is deleted.
        TVexaEvent<const CHintData> eOnHintCompleted;
        // Raised by Check when the hint has been armed for longer than its "time".
        TVexaEvent<const CHintData> eOnHintReady;
    };
    static SEvents ms_events;

    CHintData() = default;
    ~CHintData() override { End(); }

    // Inactive, since now (server time).
    bool Init(const TInitInfo& info) override;
    // "time" when above 0, "active" as 1 when set.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Arming sets the time to now, disarming to 0.
    void Active(bool active);
    // Armed for more than the definition's "time" seconds: raises the ready event first.
    bool Check() const;

    bool IsActive() const { return m_active; }
    int GetSince() const { return m_since; }
    const CHintDef* GetHintDef() const;

private:
    bool m_active = false;
    int m_since = 0;
};
