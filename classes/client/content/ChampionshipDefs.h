// Competitions: the championship base of challenges, leagues and duels; challenges
// ("Challenges.json"), their episodes ("ChallengesEp.json"), timed events ("Events.json") and
// association transfers ("AssocTransfers.json").
#pragma once

#include "content/GameObjectDef.h"

class CChampionshipDef : public CGameObjectDef
{
public:
    // 0 challenge, 1 league, 2 duel, 3 limited challenge (no class of its own).
    enum EType
    {
        eTypeChallenge = 0,
        eTypeLeague = 1,
        eTypeDuel = 2,
        eTypeLimitedChallenge = 3
    };

    virtual int GetType() const = 0;
};

class CChallengeDef : public CChampionshipDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    int GetType() const override { return eTypeChallenge; }

    // Parent challenge (0 none) and episode.
    int GetParentId() const { return m_pId; }
    int GetEpisodeId() const { return m_epId; }
    int GetRivalId() const { return m_rivId; }

protected:
    int m_pId = 0;
    int m_epId = 0;
    int m_rivId = 0;
};

class CChallengeEpisodeDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetOrder() const { return m_ord; }

protected:
    int m_ord = 0;
};

class CEventDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetType() const { return m_type; }
    int GetDuration() const { return m_duration; }

protected:
    int m_duration = 0;
    int m_type = -1;
};

class CAssocTransferDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetMinQuality() const { return m_minQuality; }
    int GetCost() const { return m_cost; }
    int GetPremiumCost() const { return m_premiumCost; }

protected:
    int m_minQuality = -1;
    int m_cost = -1;
    int m_premiumCost = -1;
};
