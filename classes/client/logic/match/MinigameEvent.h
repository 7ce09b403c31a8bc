// CMinigameEvent: a match event decided by a timing game. A bar fills from 0 to 100 over
// coloured zones (some moving); the player presses one of four keys; where the bar stands and
// whether the key was the expected one give the event's result quality. Its difficulty follows
// the two cards facing each other. The match flow creates none.
#pragma once

#include "logic/match/FSM.h"
#include "logic/match/MatchEvent.h"

#include <map>

class CCardData;

class CMinigameEvent : public CMatchEvent
{
public:
    enum EZoneType
    {
        eZonePerfect = 0,
        eZoneGood = 1,
        eZoneBad = 2,
        eZoneLeadIn = 3
    };
    // start = end = 0: the zone is absent.
    struct TZone
    {
        int type = eZonePerfect;
        float start = 0.0f;
        float end = 0.0f;
        float speed = 0.0f;
        int extra = 0;
        bool IsPresent() const { return start != 0.0f || end != 0.0f; }
    };
    enum EInputKey
    {
        eKey0 = 0,
        eKey1 = 1,
        eKey2 = 2,
        eKey3 = 3
    };
    enum EGameState
    {
        eGameIdle = 0,
        eGameRunning = 1,
        eGamePaused = 2,
        eGameFinished = 3
    };

    class TMinigameState : public FSM<CMinigameEvent>::TState
    {
    public:
        virtual void OnKeyPressed(EInputKey) {}
    };
    class TStateIdle;
    class TStateRunning;
    class TStatePaused;
    class TStateFinished;

    CMinigameEvent() = default;
    ~CMinigameEvent() override;

    bool Init(const TInitInfoBase& info) override;
    void End() override;
    void Update(float dt) override;
    virtual void Start();

    void OnKeyPressed(EInputKey key);
    int GetGameState() const;
    // The first of the perfect, good and bad zones holding the bar (bounds included), else -1.
    int CheckBarZone() const;

    void SelectTeamCards();
    void SetupPlayDifficulty();
    void UpdatePerfectMovement(float dt);
    void UpdateGlobalMovement(float dt);

    float GetBarPosition() const { return m_barPos; }
    const std::map<int, TZone>& GetZones() const { return m_zones; }
    const TZone& GetZone(int type) const { return m_zones.at(type); }
    bool IsNarrowMode() const { return m_narrow; }
    int GetExpectedKey() const { return m_expectedKey; }
    int GetPressedKey() const { return m_pressedKey; }
    float GetBarSpeed() const { return m_barSpeed; }
    float GetBarAcceleration() const { return m_barAcceleration; }
    float GetDriftSpeed() const { return m_driftSpeed; }
    CCardData* GetAttackingCard() const { return m_cardA; }
    CCardData* GetDefendingCard() const { return m_cardB; }

    // The difficulty from the two qualities (each at most 100), drawn with the game randomizer.
    void SetupPlayDifficulty(int qa, int qb);

private:
    FSM<CMinigameEvent> m_fsm;
    float m_barPos = 0.0f;
    std::map<int, TZone> m_zones;
    CCardData* m_cardA = nullptr;
    CCardData* m_cardB = nullptr;
    int m_expectedKey = -1;
    int m_pressedKey = -1;
    float m_barSpeed = 0.0f;
    float m_barAcceleration = 0.0f;
    float m_driftSpeed = 0.0f;
    bool m_narrow = false;
};
