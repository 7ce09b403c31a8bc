// CEventData: the player's record of one timed event. So far only what the event team's screens
// read and the event commands write: the event's id, its time window, the team-registered flag
// and the event team (challenge events own one). Points, stars, rewards and the server records
// come with the event manager.
#pragma once

#include "data/GameObjectData.h"

#include <string>

class CEventDef;
class CTeamData;

class CEventData : public CGameObjectData
{
public:
    class TEDInitInfo : public CGameObjectData::TInitInfo
    {
    public:
        TEDInitInfo() = default;
        TEDInitInfo(int def, bool isTransient) : CGameObjectData::TInitInfo(def, isTransient) {}
        // Seconds of server time.
        int start = 0;
        int end = 0;
        // The id of the event's server entity.
        std::string eventID;
    };

    // Definition type of the events with their own team and rival challenges.
    static constexpr int kChallengeEventType = 0;

    CEventData() = default;
    ~CEventData() override;

    // Needs a TEDInitInfo (anything else is a programming error). A challenge event gets its
    // event team: local, an event team, owned by the player's data.
    bool Init(const TInitInfo& info) override;
    void End() override;

    const CEventDef* GetEventDef() const;
    const std::string& GetEventID() const { return m_entityID; }
    int GetStart() const { return m_start; }
    int GetEnd() const { return m_end; }
    bool IsTeamSaved() const { return m_teamSaved; }
    void SetTeamSaved(bool saved) { m_teamSaved = saved; }
    // Null for an event without a team.
    CTeamData* GetEventTeam() const { return m_eventTeam; }

protected:
    const CGameObjectDef* _FindDefinition() const override;

private:
    int m_start = 0;
    int m_end = 0;
    bool m_teamSaved = false;
    std::string m_entityID;
    CTeamData* m_eventTeam = nullptr;
};
