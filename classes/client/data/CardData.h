// CCardData: one owned player card: three skills (0 defence, 1 control, 2 attack) with their
// maxima, energy 0 to 100, injury start and finish in game time, card level and experience, the
// copy counter, training steps, custom names and the transfer flag. The player's own cards belong
// to the player's data; transient cards (rival teams, pack previews) to whoever made them.
// Every change goes through the operations below; changes that screens show fire the card
// events of CGamePlayerData::ms_PlayerEvent.
#pragma once

#include "content/CardDefs.h"
#include "data/GameObjectData.h"

#include <string>

class CTaskDef;

class CCardData : public CGameObjectData
{
public:
    struct TCDInitInfo : public CGameObjectData::TInitInfo
    {
        TCDInitInfo() = default;
        TCDInitInfo(int def, bool isTransient, bool reduce)
            : CGameObjectData::TInitInfo(def, isTransient), reduceSkills(reduce)
        {
        }
        // Scouted cards lose a random share of their skills at creation.
        bool reduceSkills = false;
    };

    static constexpr float kMaxEnergy = 100.0f;

    CCardData() = default;
    ~CCardData() override;

    // A new card of its definition; false (and not initialised) when the definition is not a
    // card definition.
    bool Init(const TInitInfo& info) override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Null when the definition is missing or not a card.
    const CCardDef* GetCardDef() const;

    // --- Queries ---
    int GetQuality() const { return m_skills[0] + m_skills[1] + m_skills[2]; }
    int GetSkill(int skill) const { return skill >= 0 && skill < 3 ? m_skills[skill] : 0; }
    int GetMaxSkill(int skill) const { return skill >= 0 && skill < 3 ? m_maxSkills[skill] : 0; }
    CCardDef::SSkills GetSkills() const;
    float GetEnergyLevel() const { return m_energy; }
    // Energy at or below the match definition's "cardTiredThreshold" (5 without one).
    bool IsTired() const;
    // Finish minus the game time now, 0 when that is negative.
    int GetInjuryTimeLeft() const;
    // A card never injured answers without asking the clock.
    bool IsInjured() const { return (m_injuryStart != 0 || m_injuryFinish != 0) && GetInjuryTimeLeft() > 0; }
    // Time left / 86400 + 1 (a card that is not injured answers 1).
    int GetInjuryDaysLeft() const;
    float GetInjuryTimeRatio() const;
    int GetInjuryStart() const { return m_injuryStart; }
    int GetInjuryFinish() const { return m_injuryFinish; }
    int GetStepTrained(int skill) const { return skill >= 0 && skill < 3 ? m_stepsTrained[skill] : 0; }
    int GetPerkType() const;
    int GetPerkPoints() const;
    // The custom text, else the definition's (localised when it is a text id).
    std::string GetName() const;
    std::string GetSurname() const;
    std::string GetFullName() const { return GetName() + " " + GetSurname(); }
    std::string GetDescription() const;
    // "J. Smith"; in Chinese the surname alone.
    std::string GetCompactName() const;
    // The first character of a text as its lead byte announces it, never past the text's end.
    static std::string FirstCharacter(const std::string& text);

    int GetCopyCounter() const { return m_copyCounter; }
    void SetCopyCounter(int copies) { m_copyCounter = copies; }
    int GetExperience() const { return m_experience; }
    int GetLastXPGain() const { return m_lastXPGain; }
    const SCardLevelInfo* GetCardLevel() const { return m_cardLevel; }
    // The level number, 1 without a level record.
    int GetLevel() const { return m_cardLevel != nullptr ? m_cardLevel->level : 1; }
    bool IsTransfered() const { return m_transfered; }
    const std::string& GetCustomName() const { return m_customName; }
    const std::string& GetCustomSurname() const { return m_customSurname; }
    int GetTrainingTaskID() const { return m_trainingTaskID; }
    void SetTrainingTaskID(int id) { m_trainingTaskID = id; }
    const CTaskDef* GetPromotionTask() const { return m_promotionTask; }
    void SetPromotionTask(const CTaskDef* task) { m_promotionTask = task; }
    void AddStepTrained(int skill) { if (skill >= 0 && skill < 3) ++m_stepsTrained[skill]; }

    // --- Mutations ---
    // Injured for the category's drawn days from now, energy 100; returns the days.
    int ApplyInjury();
    void HealInjury();
    // An injured card keeps 100 and fires nothing.
    void SetEnergyLevel(float energy);
    // Clamped to 0..100; an injured card keeps 100. Fires card changed in both cases.
    void AddEnergyLevel(float delta);
    void SetSkills(const CCardDef::SSkills& skills);
    // -1 resets the skills to the definition's; otherwise each skill gains factor percent of
    // what separates it from its maximum. Fires nothing.
    void ApplyTrainFactor(int factor);
    void AddXP(int gain);
    void AddCardLevels(int levels);
    void SetupDuplicate(const CCardData& source);
    void SetName(const std::string& name);
    void SetSurname(const std::string& surname);
    // A lent card also leaves every line-up of the player.
    void SetTransfered(bool transfered);

private:
    void _Reset();
    static const CCardLevelsDef* _Levels();
    // The record numbered level, or the last one when the table lacks it.
    static const SCardLevelInfo* _LevelRecord(int level);
    void _FireChanged();

    int m_maxSkills[3] = {0, 0, 0};
    int m_skills[3] = {0, 0, 0};
    float m_energy = kMaxEnergy;
    int m_injuryStart = 0;
    int m_injuryFinish = 0;
    const CTaskDef* m_promotionTask = nullptr;
    int m_trainingTaskID = -1;
    int m_copyCounter = 1;
    int m_stepsTrained[3] = {0, 0, 0};
    std::string m_customName;
    std::string m_customSurname;
    bool m_transfered = false;
    int m_experience = 0;
    int m_lastXPGain = 0;
    const SCardLevelInfo* m_cardLevel = nullptr;
};
