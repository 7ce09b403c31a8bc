// The player's progress in the single-player challenges, grouped in episodes:
// CChallengeData is one challenge's record (best stars, won and played, the stars whose reward
// was collected), CChallengeEpData one unlocked episode (its challenge records and its prize
// card) and CChallengeMgrData the whole progress (the unlocked episodes, the current one and
// the rivals' training switch). Records are created lazily as challenges and episodes unlock
// and are never locked again.
#pragma once

#include "content/ChampionshipDefs.h"
#include "data/ChampionshipData.h"
#include "system/core/VexaEvent.h"

#include <map>

class CCardData;
class CChallengeEpisodeDef;

class CChallengeData : public CChampionshipData
{
public:
    static constexpr int kMaxStars = 3;

    CChallengeData() = default;
    ~CChallengeData() override;

    bool Init(const TInitInfo& info) override;
    // "bs" (when not 0), "played" (when set), "won" (when won without a star) and "rewarded"
    // (the star numbers whose reward was collected).
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Without "rewarded" (older saves) the stars earned count as collected.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    // The player definition's share for the player's league type and the rival's category.
    float GetAssistanceMod() const override;

    const CChallengeDef* GetChallengeDef() const { return dynamic_cast<const CChallengeDef*>(GetDef()); }

    // Played; won or-ed with won; the best stars the larger of both. Fires challenge changed.
    void Modify(bool won, int stars);
    // Stars 1 to 3; any other number changes nothing.
    void SetStarRewarded(int star);
    // True for a number outside 1 to 3.
    bool IsStarRewarded(int star) const;
    // -1 once rewarded, else the definition's reward item of that star.
    int GetRewardForStar(int star) const;

    int GetBestStars() const { return m_bestStars; }
    bool IsWon() const { return m_won; }
    bool IsPlayed() const { return m_played; }
    // Challenge changed, with this record.
    TVexaEvent<const CGameObjectData>& GetEvents() { return m_events; }

private:
    void _Reset();

    int m_bestStars = 0;
    bool m_won = false;
    bool m_played = false;
    bool m_starRewarded[kMaxStars] = {false, false, false};
    TVexaEvent<const CGameObjectData> m_events;
};

class CChallengeEpData : public CGameObjectData
{
public:
    typedef std::map<int, CChallengeData*> TChallenges;

    CChallengeEpData() = default;
    ~CChallengeEpData() override;

    // A record for every challenge of the episode without a parent; no prize yet.
    bool Init(const TInitInfo& info) override;
    void End() override;
    // "challenges" in definition id order, "prizeCardID".
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // A saved challenge that does not load, is of another episode or is there twice is dropped.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    const CChallengeEpisodeDef* GetEpisodeDef() const { return dynamic_cast<const CChallengeEpisodeDef*>(GetDef()); }

    CChallengeData* GetChallengeByDefId(int challengeDefId) const;
    // The challenge definitions of the episode.
    int GetTotalChallengesCount() const;
    // The position (from 1, table order) of the episode's last challenge marked "isLast"; 0
    // when none is. Challenges after it are extras.
    int GetNormalChallengesCount() const;
    int GetStarsScore() const;
    int GetCompletedChallengesCount() const;
    // Won challenges among the first GetNormalChallengesCount() of the episode: the extras do
    // not complete an episode.
    int GetCompletedNormalChallengesCount() const;
    // Every normal challenge won, and at least one challenge: an episode without a last
    // challenge completes with its first win.
    bool IsCompleted() const;
    // A record for each challenge of that parent that has none yet; fires challenge unlocked.
    void UnlockChallengesForId(int parentId);
    void UnlockAllChallenges();
    // Adds a prize card the player does not own yet (any prize card when all are owned), four
    // levels up and half trained; it becomes the prize card. Null without a player or prizes.
    CCardData* GiveEpisodePrize();

    // Data id of the prize card given, -1 before.
    int GetPrizeCardID() const { return m_prizeCardID; }
    bool IsPrizeGiven() const { return m_prizeCardID != -1; }
    const TChallenges& GetChallenges() const { return m_challenges; }
    TVexaEvent<const CGameObjectData>& GetChallengeUnlockedEvent() { return m_challengeUnlocked; }

private:
    void _DeleteChallenges();
    void _Unlock(const CChallengeDef* def);

    TVexaEvent<const CGameObjectData> m_challengeUnlocked;
    TChallenges m_challenges;
    int m_prizeCardID = -1;
};

class CChallengeMgrData : public CGameObjectData
{
public:
    typedef std::map<int, CChallengeEpData*> TEpisodes;

    struct TEvents
    {
        TVexaEvent<const CGameObjectData> starRewarded;     // the challenge record
        TVexaEvent<const CGameObjectData> episodeUnlocked;  // the episode
        TVexaEvent<const CGameObjectData> episodeModified;  // the episode
    };

    CChallengeMgrData() = default;
    ~CChallengeMgrData() override;

    // Unlocks the episode of order 1; the rivals' training switch on.
    bool Init(const TInitInfo& info) override;
    void End() override;
    // "currEpisodeiD", "epCompl" in order, "applyTrainFactor".
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // "applyTrainFactor" defaults to off. Episodes other than the current one get all their
    // challenges; the current one unlocks the next episode once it is complete.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Creates the episode of that "ord" when it exists and is not unlocked; it becomes current
    // and episode unlocked fires.
    void UnlockEpisodeByOrder(int order);
    CChallengeEpData* GetEpisodeDataFromDefID(int episodeDefId) const;
    bool IsEpUnlocked(int episodeDefId) const;
    int GetTotalStars() const;
    int GetCurrentStars() const;
    void RewardStars(CChallengeData& challenge, int star);
    // After a challenge was played: a won challenge unlocks its children, a complete episode
    // the next; episode modified fires for a won one.
    void ModifyChallengeEpisode(const CChallengeData& challenge, int starsGained);
    // Developer tool: every episode and every challenge.
    void UnlockAllChallenges();
    // The challenge record with that data id in any unlocked episode, or null.
    CChallengeData* FindChallengeData(int dataId) const;

    CChallengeEpData* GetCurrentEpisode() const { return m_current; }
    const TEpisodes& GetEpisodes() const { return m_episodes; }
    bool GetApplyTrainFactor() const { return m_applyTrainFactor; }
    void SetApplyTrainFactor(bool on) { m_applyTrainFactor = on; }
    TEvents& GetEvents() { return m_events; }

private:
    void _DeleteEpisodes();

    CChallengeEpData* m_current = nullptr;
    TEpisodes m_episodes;
    bool m_applyTrainFactor = false;
    TEvents m_events;
};
