// CTeamData: a team's record: name and owner, formation and strategy, the line-up (slots 0 to 10,
// slot 0 the goalkeeper) and the bench, a handicap and the team's active modifiers. It never owns
// its cards: they belong to the player's data or, for transient teams, to the challenge manager.
// It also holds the game's quality arithmetic (GetTeamQuality and its parts).
#pragma once

#include "content/ItemDefs.h"
#include "content/TeamDefs.h"
#include "data/GameObjectData.h"
#include "system/core/VexaEvent.h"

#include <map>
#include <string>
#include <vector>

class CCardData;
class CGamePlayerData;
class CFormationDef;
class CStrategyDef;
class CPowerupDef;

class CTeamData : public CGameObjectData
{
public:
    struct TTeamInitInfo : public CGameObjectData::TInitInfo
    {
        // -1 applies no training factor.
        int trainingFactor = -1;
        int userID = 0;
        bool isLocal = false;
        bool isEvent = false;
        // The player that owns the team's cards; may be null.
        CGamePlayerData* playerData = nullptr;
    };

    struct TEvents
    {
        TVexaEvent<const CTeamData> playersChanged;
        TVexaEvent<const CTeamData> qualityChanged;
    };

    typedef std::map<int, CCardData*> TLineUp;
    typedef std::vector<CModifierDef::TActiveModifier> TModifiers;

    static constexpr int kNumSlots = 11;

    // An automatic formation change on a line-up (of cards or of match players): the entries
    // between slot and target move one slot towards slot, and the one entering takes target.
    template <class TMap>
    static void MoveIntoSlot(TMap& lineUp, int slot, int target, typename TMap::mapped_type entering)
    {
        const int step = slot < target ? 1 : -1;
        for (int i = slot; i != target; i += step)
        {
            const auto from = lineUp.find(i + step);
            if (from != lineUp.end())
                lineUp[i] = from->second;
            else
                lineUp.erase(i);
        }
        lineUp[target] = entering;
    }

    CTeamData() = default;
    ~CTeamData() override;

    bool Init(const TInitInfo& info) override;
    void End() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    const CTeamDef* GetTeamDef() const { return dynamic_cast<const CTeamDef*>(GetDef()); }

    // --- Line-up (each fires players changed unless said) ---
    void LineUpCard(CCardData* card, int slot, bool autoFormation);
    void LineUpBenchCard(CCardData* card, int position);
    void ClearTeamSlot(int slot);
    // The entry stays, without a card; fires nothing.
    void ClearBenchSlot(int position);
    void ClearCardLineUp(const CCardData* card);
    void ClearLineUp();
    // Fires also when nothing changed.
    void ChangeTacticConfig(const CFormationDef* formation, const CStrategyDef* strategy);

    // --- Queries ---
    CCardData* GetSlotCard(int slot) const;
    bool IsLineUpOnSlot(const CCardData* card, int slot) const;
    bool IsLinedUp(const CCardData* card, bool withBench) const;
    bool IsLinedUp(const CCardDef* cardDef, bool withBench) const;
    bool IsCorrectlyLinedUp(const CCardData* card) const;
    bool IsFullAligned() const { return m_lineUp.size() == static_cast<size_t>(kNumSlots); }
    // Card data id → energy of every line-up and bench card.
    void GetEnergyState(std::map<int, float>& out) const;

    // --- Cards as a group: line-up first, then bench ---
    void ApplyTeamXP(const std::map<int, int>& xpByCard);
    void ApplyTeamFatigue(const std::map<int, float>& fatigueByCard);
    void RestoreEnergyState(const std::map<int, float>& energyByCard);
    void ApplyXPDebug(int xp);
    // Then fires quality changed.
    void ApplyTrainingFactor(int factor);

    // --- Modifiers ---
    // Starts or extends the power-up; fires quality changed, then the player's power-up event.
    void ApplyPowerup(const CPowerupDef* powerup);
    // Expiry is ignored by these two.
    const CModifierDef::TActiveModifier* GetActiveModifier(const CModifierDef* modifier) const;
    bool IsModifierActive(int modifierId) const;
    bool HasTacticShield() const;
    void PurgeExpiredModifiers();
    void SetAllActiveModifiers(const TModifiers& modifiers);
    const TModifiers& GetActiveModifiers() const { return m_modifiers; }
    // What the unexpired skill modifiers (properties 16 to 19) add.
    CTeamDef::TBonus GetTeamPowerUps() const;

    // --- Quality ---
    static CTeamDef::TQuality GetTeamQuality(const CTeamData* team, bool withoutPowerUps, bool withBench);
    static int CalcCardQuality(const CCardData* card, int slotType);
    static CCardDef::TBonus CalcBonusFromPlayers(const TLineUp& lineUp);
    CCardDef::TBonus GetBonusFromPlayers() const { return CalcBonusFromPlayers(m_lineUp); }
    static void ApplyBonus(const CCardDef::TBonus& cardBonus, const CTeamDef::TBonus& teamBonus,
                           CTeamDef::TQuality& quality);
    // 0 for a line-up without cards or without skills.
    static int GetMaxTeamPotential(const CTeamData* team);

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetUserID() const { return m_userID; }
    bool IsLocal() const { return m_isLocal; }
    bool IsEvent() const { return m_isEvent; }
    float GetHandicap() const { return m_handicap; }
    void SetHandicap(float handicap) { m_handicap = handicap; }
    const TLineUp& GetLineUp() const { return m_lineUp; }
    const TLineUp& GetBench() const { return m_bench; }
    const CFormationDef* GetFormation() const { return m_formation; }
    const CStrategyDef* GetStrategy() const { return m_strategy; }
    TEvents& GetEvents() { return m_events; }

private:
    void _Clear();
    CCardData* _CreateCard(int cardDefId, CGamePlayerData* player);
    void _LinkPowerups();
    void OnPowerupApplied(const CGameObjectData* sender);
    void _LoadCards(const CDataSnapshot::CObjectItemHandler& handler, const char* key, bool bench);
    int _SlotType(int slot) const;

    std::string m_name;
    int m_userID = 0;
    bool m_isLocal = false;
    bool m_isEvent = false;
    float m_handicap = 1.0f;
    TLineUp m_lineUp;
    TLineUp m_bench;
    const CFormationDef* m_formation = nullptr;
    const CStrategyDef* m_strategy = nullptr;
    TModifiers m_modifiers;
    TEvents m_events;
    TVexaEvent<const CGameObjectData>::TLink m_powerupLink;
};
