// The match tuning ("MatchDefs.json", one row), position penalties ("PenaltyDefs.json") and
// members lost after bad results ("MembersLost.json").
#pragma once

#include "content/CardDefs.h"
#include "content/GameObjectDef.h"

#include <map>
#include <string>
#include <vector>

// Enumerations of the match that the design tables key their values by.
namespace Match
{
enum EEventCategory
{
    eCatPlay = 0,
    eCatComment = 1,
    eCatChange = 2,
    eCatCard = 3,
    eCatInjury = 4,
    // Never drawn: its events only come when the match forces them.
    eCatForced = 5
};

// Seven zones of the pitch, 0 to 6.
enum EFieldZone
{
    eZoneFirst = 0,
    eZoneLast = 6,
    eNumZones = 7
};

// The match clock's sections; events are drawn in sections 2 to 9.
enum ETimeSection
{
    eSectionAny = 1,
    eSectionFirstHalfStart = 2,
    eSectionFirstHalfMiddle = 3,
    eSectionFirstHalfEnd = 4,
    eSectionSecondHalfStart = 5,
    eSectionSecondHalfMiddle = 6,
    eSectionSecondHalfEnd = 7,
    eSectionFirstHalfAdded = 8,
    eSectionSecondHalfAdded = 9,
    eSectionBeforeKickOff = 10,
    eSectionHalfTime = 11,
    eSectionFinished = 12
};

// Card skills as the clash rules write them: 0 "D", 1 "J", 2 "A", -1 "?".
enum ESkillType
{
    eSkillAny = -1,
    eSkillDefense = 0,
    eSkillControl = 1,
    eSkillAttack = 2
};
} // namespace Match

class CMatchDef : public CGameObjectDef
{
public:
    // Match results.
    enum EMatchResult
    {
        eResultLoss = 0,
        eResultDraw = 1,
        eResultWin = 2
    };
    // How a league match was played.
    enum EPlayMode
    {
        ePlayModeSimulate = 0,
        ePlayModeHalfSimulate = 1,
        ePlayModePlay = 2
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // Weight of a category in a section; 0 for a section or category the table lacks.
    float GetEventCatProbByTime(Match::ETimeSection section, Match::EEventCategory category) const;
    // Weight of a card type in a zone; 0 for a zone or type the table lacks.
    float GetCardTypeProbByFieldZone(Match::EFieldZone zone, CCardDef::EType type) const;
    // Candidate clash-card counts of a difference clamped to -3..3 (a copy; empty when missing).
    std::vector<int> GetFormationDiffCards(int difference) const;
    // "SIMULATE", "HALF SIMULATE", "PLAY" or "UNKNOWN".
    static std::string GetPlayModeLabel(EPlayMode mode);

    float pasiveFatigueRate = 0.2f;
    float normalEventFatigue = 1.0f;
    float cardEventFatigue = 5.0f;
    static constexpr float kDefaultTiredThreshold = 5.0f;
    float cardTiredThreshold = kDefaultTiredThreshold;
    // The threshold of a definition, or the default without one.
    static float TiredThreshold(const CMatchDef* def) { return def != nullptr ? def->cardTiredThreshold : kDefaultTiredThreshold; }
    float cardTiredPenalty = 0.25f;
    float yellowCardPenalty = 1.0f;
    float injuredPenalty = 0.1f;
    float effortMaxBonus = 0.3f;
    float effortMaxFatigue = 0.3f;
    float specialWinFactor = 1.75f;
    int effortRelieveSteps = 10;
    float noShowQualityFactor = 0.7f;
    float powerMoveShotProbMin = 0.0f;
    float powerMoveShotProbMax = 50.0f;
    int autoPowerMoveLevel = 1;

protected:
    std::map<int, std::map<int, float>> m_mapCatProbByTime;
    std::map<int, std::map<int, float>> m_mapCardTypeByZone;
    std::map<int, std::vector<int>> m_mapFormationDiffCards;
};

class CPenaltyDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    // The card type the row applies to.
    int GetType() const { return m_type; }
    // Quality factor in a slot of that type; 1 for any other value.
    float GetPenaltyForSlot(CCardDef::EType slotType) const;

protected:
    int m_type = 0;
    float m_asGK = 0.0f;
    float m_asDF = 0.0f;
    float m_asMF = 0.0f;
    float m_asFW = 0.0f;
};

class CMembersLostDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // The league class ("leagueType") of the row.
    int GetType() const { return m_type; }
    int GetSize() const { return m_size; }
    int GetBase() const { return m_base; }
    int GetMax() const { return m_max; }
    int GetStep() const { return m_step; }

protected:
    int m_type = -1;
    int m_size = -1;
    int m_base = -1;
    int m_max = -1;
    int m_step = -1;
};
