// CDuelData: one duel against one rival, from the offer to the collected reward: its type, the
// rival, the prestige bets, the candidate prizes and the chosen prize. Its definition is the
// content manager's single CDuelDef; the difficulty is worked out again, never saved.
#pragma once

#include "content/DuelDefs.h"
#include "data/ChampionshipData.h"

#include <map>
#include <string>
#include <vector>

class CDuelData : public CChampionshipData
{
public:
    enum EDuelType : int
    {
        eDuelNone = -1,
        eDuelRecommended = 0,
        eDuelSearched = 1,
        eDuelRevenge = 2,
    };
    enum EDuelState : int
    {
        eDuelStateNone = -1,
        eDuelStateOffered = 0,
        eDuelStateStarted = 1,
        eDuelStateFinished = 2,
    };

    struct TDDInitInfo : public CGameObjectData::TInitInfo
    {
        int duelType = eDuelRecommended;
        std::string rivalUserId;
        std::string rivalDataId;
        int rivalQuality = 0;
        int rivalJackpot = 0;
        int revengeId = -1;
    };
    // The name the match code knew the init info by.
    typedef TDDInitInfo TDuelInitInfo;

    ~CDuelData() override { CDuelData::End(); }

    // Base init, the rival, strategy not seen, state 0, then UpdateDuel with the info's values.
    bool Init(const TInitInfo& info) override;
    // State and type back to -1.
    void End() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Every key read defensively; the difficulty from the player's team and the rival quality.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // The share of the stadium a duel fills, by its kind: recommended 0.2, searched 0.5, revenge 0.8.
    float GetAssistanceMod() const override { return AssistanceModOfType(m_type); }
    static float AssistanceModOfType(int duelType);

    // Stores the values, recomputes difficulty, candidate prizes (type 0) and the bets, then fires
    // the updated event.
    void UpdateDuel(EDuelType type, int rivalQuality, int rivalJackpot, int revengeId);
    // The bets of UpdateDuel from its inputs (also for the tests): q own quality, J own jackpot.
    struct SBets
    {
        int win = 0;
        int draw = 0;
        int lose = 0;
        int revenge = 0;
    };
    static SBets CalcBets(const CDuelDef::SDuelConfig& config, int type, int ownJackpot, int worstPrestigeMax,
                          int rivalJackpot, float meritFactor, int avengedLoss);
    // Draws the selected prize among the current difficulty's candidates (by index 0 and 1 half the
    // first "rarenessProb" each, 2 the second, 3 the third); none when there is no candidate.
    void SelectPrize();
    void AddReward(int itemId, int amount) { m_rewards[itemId] = amount; }
    bool CanStartDuel() const { return true; }
    void StartDuel()
    {
        if (CanStartDuel())
            m_state = eDuelStateStarted;
    }
    void FinishDuel() { m_state = eDuelStateFinished; }
    void SetStrategySeen(bool seen) { m_strategySeen = seen; }

    // The content manager's duel definition, or null; its configuration at the difficulty.
    static const CDuelDef* GetDuelDef();
    const CDuelDef::SDuelConfig* GetDuelConfig() const;
    // The player's selected team's total quality without power-ups, with the bench; 0 without.
    static int OwnQuality();
    // The player's own jackpot (prestige, members).
    static int OwnJackpot();

    int GetDuelType() const { return m_type; }
    int GetDuelState() const { return m_state; }
    const std::string& GetRivalUserId() const { return m_rivalUserId; }
    const std::string& GetRivalDataId() const { return m_rivalDataId; }
    int GetRivalQuality() const { return m_rivalQuality; }
    int GetRivalJackpot() const { return m_rivalJackpot; }
    int GetRevengeId() const { return m_revengeId; }
    bool IsStrategySeen() const { return m_strategySeen; }
    int GetPrestigeBetWin() const { return m_bets.win; }
    int GetPrestigeBetDraw() const { return m_bets.draw; }
    int GetPrestigeBetLose() const { return m_bets.lose; }
    int GetPrestigeBetRev() const { return m_bets.revenge; }
    int GetDifficulty() const { return m_difficulty; }
    const std::map<int, std::vector<CDuelDef::SPrizeInfo>>& GetCandidatePrizes() const { return m_candidates; }
    // The current difficulty's candidates (empty when none).
    const std::vector<CDuelDef::SPrizeInfo>& GetCurrentCandidates() const;
    const std::map<int, int>& GetRewards() const { return m_rewards; }
    const CDuelDef::SPrizeInfo& GetSelectedPrize() const { return m_selectedPrize; }
    bool HasSelectedPrize() const { return m_selectedPrize.rareness != -1; }

private:
    static CDuelDef::SPrizeInfo NoPrize();
    void _Clear();
    void _UpdateDifficulty();

    int m_type = eDuelNone;
    std::string m_rivalUserId;
    std::string m_rivalDataId;
    int m_rivalQuality = 0;
    int m_rivalJackpot = 0;
    std::map<int, std::vector<CDuelDef::SPrizeInfo>> m_candidates;
    SBets m_bets;
    int m_revengeId = -1;
    bool m_strategySeen = false;
    int m_state = eDuelStateNone;
    std::map<int, int> m_rewards;
    CDuelDef::SPrizeInfo m_selectedPrize = NoPrize();
    int m_difficulty = 0;
};
