// The six kinds of task record, each with the start and finish work of its job:
// construction and upgrade (type 0), demolition (1, 2), generic timed jobs (3, 4, 5, 9, 10, 11),
// signing a scouted player (7), scouting (6) and training a card's skill (8).
#pragma once

#include "data/TaskData.h"

#include <vector>

class CCardData;
class CCardDef;

class CConstructionTaskData : public CTaskData
{
public:
    CConstructionTaskData() : CTaskData(101) {}
    ~CConstructionTaskData() override { End(); }

    // A running record takes the task's level + 1 as its target, an idle one 0.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    std::string GetProgressDesc() const override;
    std::string GetCompletedDesc() const override;
    void DoStartTask(const TStartInfo* info) override;
    void DoFinishTask() override;

    // The building level this run reaches; 0 when idle.
    int GetTargetLevel() const { return m_targetLevel; }

private:
    std::string _Desc(const char* built, const char* upgraded) const;

    int m_targetLevel = 0;
};

class CDemolishTaskData : public CTaskData
{
public:
    CDemolishTaskData() : CTaskData(102) {}
    ~CDemolishTaskData() override { End(); }

    // "demolitionBaseTime" + the duration of the building's construction task.
    int GetDuration() const override;
    int CalcBonusedDuration() const override;
    std::string GetProgressDesc() const override;
    std::string GetCompletedDesc() const override;
    void DoStartTask(const TStartInfo* info) override;
    // A fan building gives back the fans of its construction rewards; the building goes.
    void DoFinishTask() override;
};

class CGenericTaskData : public CTaskData
{
public:
    CGenericTaskData() : CTaskData(103) {}
    ~CGenericTaskData() override { End(); }

    void DoStartTask(const TStartInfo*) override {}
    void DoFinishTask() override { IncUpgradeLevel(); }
};

class CPromoteTaskData : public CTaskData
{
public:
    // The candidate to sign; saves only the base keys.
    struct SPTStartInfo : public TStartInfo
    {
        int GetStorableObjType() const override { return 109; }
        TStartInfo* Clone() const override { return new SPTStartInfo(*this); }
        int cardID = -1;
    };

    CPromoteTaskData() : CTaskData(104) {}
    ~CPromoteTaskData() override { End(); }

    // "cardDataID" only while the task runs.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    // A candidate that no longer exists cannot be signed.
    bool IsTaskOk() const override;
    std::string GetCompletedDesc() const override;
    void DoStartTask(const TStartInfo* info) override;
    void DoFinishTask() override;

    int GetCardDataID() const { return m_cardDataID; }
    // The candidate's record, or null.
    CCardData* GetCardData() const;

private:
    int m_cardDataID = -1;
};

class CSearchTaskData : public CTaskData
{
public:
    CSearchTaskData() : CTaskData(105) {}
    ~CSearchTaskData() override { End(); }

    std::string GetProgressDesc() const override;
    std::string GetCompletedDesc() const override;
    void DoStartTask(const TStartInfo*) override {}
    // Draws the candidates and, sometimes, an offer card.
    void DoFinishTask() override;

    // Draws (and erases) definitions from the pool until one fits; a new candidate card the
    // caller owns, or null when the pool runs out.
    static CCardData* CreateRandomCard(std::vector<const CCardDef*>& pool, bool onlyNew, bool lowered);
};

class CTrainingTaskData : public CTaskData
{
public:
    // Adds the card id ("cId"), the skill ("skillID", only when not 0) and the increment
    // ("inc", only when not 0); keys missing from a save load as 0.
    struct TTTDStartInfo : public TStartInfo
    {
        int GetStorableObjType() const override { return 108; }
        TStartInfo* Clone() const override { return new TTTDStartInfo(*this); }
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

        int cardID = -1;
        int skillID = -1;
        int increment = 1;
    };

    CTrainingTaskData() : CTaskData(106) {}
    ~CTrainingTaskData() override { End(); }

    bool Init(const TInitInfo& info) override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // The step's costs and duration, computed at the start.
    const STaskCosts& GetCosts() const override { return m_costs; }
    int GetDuration() const override { return m_duration; }
    bool IsTaskOk() const override { return GetTrainCardData() != nullptr; }
    // Always 0: the duration depends on the card (CalcDynamicDuration).
    int CalcBonusedDuration() const override;
    // A running training cannot start again; otherwise the dynamic costs of the card and skill.
    bool CanStart(const TStartInfo* info) const override;
    void Start(const TStartInfo* info) override;
    std::string GetTaskName() const override;
    std::string GetProgressDesc() const override;
    std::string GetCompletedDesc() const override;
    void DoStartTask(const TStartInfo* info) override;
    // The skill gains the increment up to its maximum.
    void DoFinishTask() override;
    void SelectTrainCard(int cardDataId) { m_startInfo.cardID = cardDataId; }

    // The bonused time of the card's next step of that skill.
    static int CalcDynamicDuration(const CCardData* card, int skill);
    STaskCosts CalcDynamicCost(const CCardData* card, int skill) const;
    CCardData* GetTrainCardData() const;
    // The skill while the task runs, else -1.
    int GetTrainSkill() const { return IsRunning() ? m_startInfo.skillID : -1; }
    const TTTDStartInfo& GetStartInfo() const { return m_startInfo; }

protected:
    // The card is no longer in training.
    void DoTaskAbort() override;

private:
    TTTDStartInfo m_startInfo;
    STaskCosts m_costs;
    int m_duration = 0;
};
