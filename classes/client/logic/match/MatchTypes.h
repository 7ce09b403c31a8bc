// The enumerations of the match simulation beyond those the design tables are keyed by
// (content/MatchDefs.h), and the match clock's time record.
#pragma once

#include "content/MatchDefs.h"

#include <string>

namespace Match
{
// Event types the match forces itself; every other type is drawn from the tables.
enum EEventType
{
    eEventNone = -1,
    eEventKickOff = 0,
    eEventFirstHalfEnd = 1,
    eEventFinalWhistle = 3,
    eEventRestart = 5,
    eEventPenaltyKick = 15,
    eEventCornerKick = 16,
    eEventGoalKick = 17,
    eEventFreeKick = 18,
    eEventFreeKickNearGoal = 19,
    eEventKickOffAfterGoal = 20,
    // A duel of a tired attacker against a fresh defender.
    eEventTiredDuel = 27,
    eEventPlayRestart = 28,
    eEventTeamFatigued = 29,
    eEventPlayerTired = 30,
    eEventSubstitution = 31,
    // A booking: a second yellow sends the player off.
    eEventBooking = 32,
    eEventFocusAttack = 34,
    eEventFocusDefence = 35,
    eEventFocusControl = 36
};

// The event definition's "kind". Kinds 1 and 3 read mirrored for the defending side.
enum EEventKind
{
    eKindNeutral = 0,
    eKindNoInitiative = 1,
    eKindInitiative = 2,
    eKindInitiativeNearGoal = 3
};

enum EResType
{
    eResNone = 0,
    eResAdvance = 1,
    eResGoal = 2,
    eResShotRebound = 3,
    eResShotOff = 4,
    eResShotSaved = 5,
    eResShotCorner = 6,
    eResThrowIn = 7,
    eResFoul = 8,
    eResPenalty = 9,
    eResSubstitution = 10,
    eResInjury = 11
};

// 1 and 2 the attacking side prevails, 3 and 4 the defending side; 1 and 4 the clear outcomes.
enum EResQuality
{
    eQualityAttackClear = 1,
    eQualityAttack = 2,
    eQualityDefence = 3,
    eQualityDefenceClear = 4
};

enum EMatchType
{
    eMatchTypeNone = -1,
    eMatchSimulated = 0,
    eMatchWatched = 1,
    eMatchTest = 2
};

enum EMatchSituation
{
    eSituationAlways = 1,
    eSituationNoGoals = 2,
    eSituationDrawWithGoals = 3,
    eSituationLeadByOne = 4,
    eSituationTrailByOne = 5,
    eSituationLeadByThree = 6,
    eSituationTrailByThree = 7,
    eSituationMuchStrongerRivalLead = 12,
    eSituationStrongerRivalLead = 13,
    eSituationMuchStrongerRivalTrail = 14,
    eSituationStrongerRivalTrail = 15
};

// Player events of the match summary.
enum EPlayerEvent
{
    ePlayerEventGoal = 0,
    ePlayerEventYellow = 1,
    ePlayerEventRed = 2,
    ePlayerEventInjury = 3
};

// "none", "avance", ... ; "unknown" for any other value.
const char* GetResTypeName(int type);
} // namespace Match

// Half 0 before kick-off, then 1 and 2; the minute within the half.
struct SMatchTime
{
    int half = 0;
    int minute = 0;

    // Empty before kick-off. Full: the minute of the match ("95'"); otherwise the minute within
    // the half's 45 with the added time after it ("90'+5").
    std::string GetString(bool full) const;
};
