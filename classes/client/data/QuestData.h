// Quest records of the quest book: one object per quest in progress, of the class of its
// definition's kind (1 to 14). Each kind keeps its own counting rule (UpdateAmount) fed by an
// update record of its own class, re-derives its goal and texts from the definition after a load
// (InitRequisite) and saves only "state", "new", "amount" and its few extra keys.
#pragma once

#include "content/QuestDefs.h"
#include "data/GameObjectData.h"
#include "system/core/VexaEvent.h"

#include <set>
#include <string>

class CBuildingDef;
class CItemDef;
class CTaskDef;

namespace kengine
{
class Node;
}

class CQuestData : public CGameObjectData
{
public:
    enum EState
    {
        eStateActive = 0,
        eStateCompleted = 1,
        eStateCollected = 2
    };

    // One happening carried to the quests of one kind; the kinds derive their own records.
    struct SUpdateInfo
    {
        virtual ~SUpdateInfo() = default;
    };

    ~CQuestData() override { End(); }

    // Base init, texts and progress cleared, then the kind's own start.
    bool Init(const TInitInfo& info) override;
    // "state" (not 0), "new" (1 when set), "amount" (above 0).
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Reads the saved progress and runs the kind's start again; never resets the amount.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Applies one update (null: the kinds that recount from the game state do so).
    void Update(const SUpdateInfo* info);
    // State 1 and not new once the amount reaches the goal.
    void CheckCompleted();
    // Re-derives the amount from the game state where the kind can, then CheckCompleted.
    virtual void InitialCheck() { CheckCompleted(); }
    virtual void UpdateAmount(const SUpdateInfo* info) = 0;
    // A node for the requirement row, or null.
    virtual kengine::Node* GetRequisiteIcon() const { return nullptr; }

    const CQuestDef* GetQuestDef() const;
    // The definition's priority moved up by how far the quest has come.
    int GetListOrder() const;
    static int ListOrder(int priority, int amount, int goal);

    int GetGoal() const { return m_goal; }
    int GetAmount() const { return m_amount; }
    int GetState() const { return m_state; }
    bool IsCompleted() const { return m_state == eStateCompleted; }
    bool IsNew() const { return m_isNew; }
    bool GetCountDisplay() const { return m_countDisplay; }
    bool GetIconFlag() const { return m_iconFlag; }
    const std::string& GetReqText() const { return m_reqText; }
    void SetState(int state) { m_state = state; }
    void SetNew(bool isNew) { m_isNew = isNew; }
    void SetAmount(int amount) { m_amount = amount; }

    // Raised with the quest whenever an update changed its amount.
    TVexaEvent<const CGameObjectData> amountChanged;

protected:
    const CGameObjectDef* _FindDefinition() const override;
    // The kind's start: goal and unsaved fields from the definition.
    virtual void InitRequisite();
    // Called by Init only, after InitRequisite: what a new quest starts from.
    virtual void OnCreated() {}
    // The kind's own saved keys, read before its start runs again.
    virtual void _LoadExtra(const CDataSnapshot::CObjectItemHandler&) {}
    const CQuestDef::SRequisites* Req() const;

    int m_goal = 0;
    bool m_countDisplay = true;
    bool m_iconFlag = false;
    int m_amount = 0;
    std::string m_reqText;
    int m_state = eStateActive;
    bool m_isNew = false;
};

class CTaskQuestData : public CQuestData
{
public:
    // A task started (0) or finished (1).
    struct SHTUpdateInfo : public CQuestData::SUpdateInfo
    {
        SHTUpdateInfo(int task, int when) : taskDefId(task), moment(when) {}
        int taskDefId = -1;
        int moment = -1;
    };

    // Makes the level icon of a building ("levelIcon") showing the level: a screen layer, so
    // the screens install it; null when it cannot be made.
    typedef kengine::Node* (*TLevelIconMaker)(const CBuildingDef* building, int level);
    static void SetLevelIconMaker(TLevelIconMaker maker) { ms_levelIconMaker = maker; }

    int GetStorableObjType() const override { return 110; }
    void InitialCheck() override;
    void UpdateAmount(const SUpdateInfo* info) override;
    // None for a task type quest; the reward icon of its task; for a construction the level icon
    // of the task's building, at the level asked (a building count asks for level 1).
    kengine::Node* GetRequisiteIcon() const override;

    int GetSubKind() const { return m_subKind; }
    int GetMinCategory() const { return m_minCategory; }
    // The best task level among the player's buildings of the task's building.
    int GetTaskLvl() const;
    // The player's buildings of the task's building whose construction has started.
    int GetBuildingCount() const;
    // The best task card category open now in the player's best building of that type.
    int GetMaxAvailableTaskCat(int buildingType) const;

protected:
    void InitRequisite() override;

private:
    int _StatOfTaskType(int taskType) const;

    int m_minCategory = 0;
    int m_subKind = 2;
    const CTaskDef* m_taskDef = nullptr;
    static TLevelIconMaker ms_levelIconMaker;
};

class CItemsQuestData : public CQuestData
{
public:
    struct SHIQDupdateInfo : public CQuestData::SUpdateInfo
    {
        SHIQDupdateInfo(int item, int n, bool wasAdded) : itemId(item), amount(n), added(wasAdded) {}
        int itemId = 0;
        int amount = 0;
        bool added = false;
    };

    int GetStorableObjType() const override { return 111; }
    void InitialCheck() override;
    void UpdateAmount(const SUpdateInfo* info) override;
    kengine::Node* GetRequisiteIcon() const override;

protected:
    void InitRequisite() override;

private:
    const CItemDef* m_itemDef = nullptr;
};

class CMatchQuestData : public CQuestData
{
public:
    struct SPMUpdateInfo : public CQuestData::SUpdateInfo
    {
        int competition = 0;
        int formationId = 0;
        int strategyId = 0;
        int matchCount = 0;
        // 2 win, 1 draw, 0 loss.
        int result = 0;
        int challengeId = 0;
    };

    int GetStorableObjType() const override { return 112; }
    // Also "iAmnt", "unlOrd" and "chalIds" when set.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    void InitialCheck() override;
    void UpdateAmount(const SUpdateInfo* info) override;
    // The player's statistic this quest counts.
    int GetCurrentStoredAmount() const;
    bool NeedUpdate(const SPMUpdateInfo& info);

    const std::set<int>& GetChallengeIds() const { return m_challengeIds; }
    int GetUnlockOrder() const { return m_unlockOrder; }
    int GetInitialAmount() const { return m_initialAmount; }

protected:
    void InitRequisite() override;
    void OnCreated() override;
    void _LoadExtra(const CDataSnapshot::CObjectItemHandler& handler) override;

private:
    std::set<int> m_challengeIds;
    int m_unlockOrder = 0;
    int m_initialAmount = 0;
    bool m_needsWin = false;
    bool m_countsGoals = false;
    bool m_countsChanges = false;
};

class CCompetitionQuestData : public CQuestData
{
public:
    struct SCCQInitInfo : public CQuestData::SUpdateInfo
    {
        SCCQInitInfo() = default;
        SCCQInitInfo(int res, int comp, int category, int episode = 0)
            : result(res), competition(comp), leagueCategory(category), episodeId(episode)
        {
        }
        int result = 0;
        int competition = -1;
        int leagueCategory = -1;
        int episodeId = 0;
    };

    int GetStorableObjType() const override { return 115; }
    void UpdateAmount(const SUpdateInfo* info) override;

protected:
    void InitRequisite() override;
};

class CAcelTimeQuestData : public CQuestData
{
public:
    struct SATQInitInfo : public CQuestData::SUpdateInfo
    {
        explicit SATQInitInfo(int s) : seconds(s) {}
        int seconds = 0;
    };

    int GetStorableObjType() const override { return 114; }
    void UpdateAmount(const SUpdateInfo* info) override;

protected:
    void InitRequisite() override;
};

class CTechQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 117; }
    void InitialCheck() override;
    void UpdateAmount(const SUpdateInfo* info) override;
    int GetMaxLvlTechs() const;

protected:
    void InitRequisite() override;
    void OnCreated() override;
};

class CTrophyQuestData : public CQuestData
{
public:
    struct TVQInitInfo : public CQuestData::SUpdateInfo
    {
        bool value = true;
    };

    int GetStorableObjType() const override { return 118; }
    void UpdateAmount(const SUpdateInfo* info) override;

protected:
    void InitRequisite() override;
};

class CCardQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 113; }
    void UpdateAmount(const SUpdateInfo* info) override;

protected:
    void InitRequisite() override;
    void OnCreated() override;
};

class CStarsQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 116; }
    void UpdateAmount(const SUpdateInfo* info) override;

protected:
    void OnCreated() override;
};

class CVisitScreenQuestData : public CQuestData
{
public:
    struct TVSQInitInfo : public CQuestData::SUpdateInfo
    {
        explicit TVSQInitInfo(int id) : screen(id) {}
        int screen = -1;
    };

    int GetStorableObjType() const override { return 119; }
    void UpdateAmount(const SUpdateInfo* info) override;
};

class CLineUpQuestData : public CQuestData
{
public:
    struct TLUQInitInfo : public CQuestData::SUpdateInfo
    {
        explicit TLUQInitInfo(int where) : place(where) {}
        int place = 0;
    };

    int GetStorableObjType() const override { return 120; }
    void UpdateAmount(const SUpdateInfo* info) override;
};

class CChangeStrategyQuestData : public CQuestData
{
public:
    struct TCSQInitInfo : public CQuestData::SUpdateInfo
    {
        explicit TCSQInitInfo(int what) : change(what) {}
        int change = 0;
    };

    int GetStorableObjType() const override { return 121; }
    void UpdateAmount(const SUpdateInfo* info) override;
};

class CChangeProfileQuestData : public CQuestData
{
public:
    struct TQuestUpdateInfo : public CQuestData::SUpdateInfo
    {
        explicit TQuestUpdateInfo(int what) : change(what) {}
        int change = 0;
    };

    int GetStorableObjType() const override { return 122; }
    void UpdateAmount(const SUpdateInfo* info) override;

protected:
    void InitRequisite() override;

private:
    int m_profileChange = -1;
};

class CPlayerLoanQuestData : public CQuestData
{
public:
    enum EKind
    {
        eKindHire = 0,
        eKindLoan = 1,
    };
    // A card hired or lent, of a category. A transfer belongs to no competition: -1.
    struct TQuestUpdateInfo : public CQuestData::SUpdateInfo
    {
        TQuestUpdateInfo(int kind, int category) : kind(kind), category(category) {}
        int kind = eKindHire;
        int competition = -1;
        int category = 0;
    };

    int GetStorableObjType() const override { return 123; }
    // Also "iAmnt" when above 0.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    void InitialCheck() override;
    void UpdateAmount(const SUpdateInfo* info) override;
    int GetCurrentStoredAmount() const;
    bool CanUpdate(const TQuestUpdateInfo& info) const;
    int GetInitialAmount() const { return m_initialAmount; }

protected:
    void InitRequisite() override;
    void OnCreated() override;
    void _LoadExtra(const CDataSnapshot::CObjectItemHandler& handler) override;

private:
    int m_initialAmount = 0;
};
