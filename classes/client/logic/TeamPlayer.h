// CTeamPlayer: a card placed in a team's slot (-1 on the bench), with the values a match writes
// into it: match fatigue, performance, the fatigue pending for the current event and the
// experience earned. Its quality counts the slot's penalty for the card's position.
#pragma once

#include "logic/Card.h"

class CTeam;

class CTeamPlayer : public CCard
{
public:
    struct TInitInfo : public CCard::TInitInfo
    {
        TInitInfo() = default;
        TInitInfo(CCardData* card, CTeam* owner, int teamSlot) : CCard::TInitInfo(card), team(owner), slot(teamSlot) {}
        CTeam* team = nullptr;
        int slot = -1;
    };

    CTeamPlayer() = default;
    ~CTeamPlayer() override;

    bool Init(const TInitInfoBase& info) override;
    void End() override;

    CTeam* GetTeam() const { return m_team; }

    int GetTeamSlot() const { return m_slot; }
    // The formation's slot type of the slot, -1 on the bench.
    int GetSlotType() const { return m_slotType; }
    void SetTeamSlot(int slot);
    // The formation's slot type of the slot is the card's type.
    bool CheckTeamSlotType(int slot) const;
    // The quality with penalties as if the player stood in the slot.
    int CalcQualityForSlot(int slot);
    // Asks the team.
    bool IsCorrectlyLinedUp() const override;

    // The card's energy minus the match fatigue.
    float GetEnergyLevel() const override;
    // The card's points times the slot penalty, rounded down, with the penalty flag.
    int GetSkillPoints(int skill, bool withPenalty) const override;
    // The sum of the three skill points.
    int GetQuality(bool withPenalty) const override;

    float GetMatchFatigue() const { return m_matchFatigue; }
    // Limited by the card's stored energy; tells the team when the player becomes tired.
    void AddMatchFatigue(float amount);
    // The same with the tired threshold of the content's match definition, found by the caller.
    void AddMatchFatigue(float amount, float threshold);
    // Once the match's fatigue is written into the card.
    void ResetMatchFatigue() { m_matchFatigue = 0.0f; }
    float GetEventFatigue() const { return m_eventFatigue; }
    // Never above the current energy.
    void SetEventFatigue(float fatigue);
    int GetPerformance() const { return m_performance; }
    void AddPerformance(int points) { m_performance += points; }
    int GetMatchXP() const { return m_matchXP; }
    // xp plus the player's card-experience bonus; nothing at the card's last level.
    void AddMatchXP(int xp);

private:
    int _SlotTypeOf(int slot) const;
    float _CalcSlotPenalty() const;
    // Points times the slot penalty, rounded down.
    static int _SlotPenalisedPoints(int points, float slotPenalty);

    CTeam* m_team = nullptr;
    int m_slot = -1;
    int m_slotType = -1;
    float m_matchFatigue = 0.0f;
    int m_performance = 0;
    float m_eventFatigue = 0.0f;
    int m_matchXP = 0;
};
