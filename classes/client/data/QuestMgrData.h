// CQuestMgrData: the quest book of the city, saved by the city under "questMgr". It holds the
// active quests by category, the completed ordinary quests waiting to be collected, the ids of
// the collected ones, the daily set and the achievement progress. It decides which quests exist
// (root quests by their preconditions, children at their parent's "cstate", the daily set's,
// the achievements'), passes updates to them, completes and collects them.
#pragma once

#include "data/GameObjectData.h"
#include "data/QuestData.h"
#include "system/core/VexaEvent.h"

#include <list>
#include <map>
#include <vector>

class CAchievementMgrData;
class CDailyQuestDef;
class CQuestDef;

// The daily set: the quests of one daily definition. Its pending quests belong to the quest
// book's active lists; its done quests are its own until collected.
class CDailyQuestData : public CGameObjectData
{
public:
    enum EState
    {
        eRunning = 0,
        eAllDone = 1,
        eAllCollected = 2,
        eClosed = 3
    };

    ~CDailyQuestData() override { End(); }

    // State 0, created now.
    bool Init(const TInitInfo& info) override;
    // Deletes the done quests.
    void End() override;
    // "state" (not 0), "ctime", "completedQuest", "questIds".
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // The pending quests are found among the quests the owner has loaded before the set.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler,
                          const std::map<int, std::list<CQuestData*>>& active);

    const CDailyQuestDef* GetDQuestDef() const;
    // The definition's number of ids minus the quests still to do.
    int GetCompletedCount() const;
    // Seconds to the next local midnight while the set was made today; else 0.
    int GetTimeToCreateNext() const;
    static int TimeToCreateNext(int createdAt, int now, int hourOffset);
    // Due for replacement while neither all done nor all collected.
    bool IsInvalid() const;
    void OnQuestCompleted(CQuestData* quest);
    void RemoveQuest(CQuestData* quest);
    void AddPendingQuest(CQuestData* quest) { m_pending.push_back(quest); }
    // Takes a pending quest out of the set (it is deleted by its owner).
    void ForgetPending(const CQuestData* quest) { m_pending.remove(const_cast<CQuestData*>(quest)); }

    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    int GetCreatedAt() const { return m_createdAt; }
    void SetCreatedAt(int at) { m_createdAt = at; }
    const std::list<CQuestData*>& GetPendingQuests() const { return m_pending; }
    const std::list<CQuestData*>& GetDoneQuests() const { return m_done; }

    TVexaEvent<const CDailyQuestData> allDone;

protected:
    const CGameObjectDef* _FindDefinition() const override;

private:
    void _DeleteDone();

    int m_createdAt = 0;
    int m_state = eRunning;
    std::list<CQuestData*> m_pending;
    std::list<CQuestData*> m_done;
};

class CQuestMgrData : public CGameObjectData
{
public:
    struct QMDInitInfo : public CGameObjectData::TInitInfo
    {
        QMDInitInfo() : CGameObjectData::TInitInfo(-1, false) {}
    };

    struct TEvents
    {
        TVexaEvent<const CQuestData> questCompleted;
        TVexaEvent<const CQuestData> questCollected;
    };
    static TEvents m_sEvents;

    typedef std::map<int, std::list<CQuestData*>> TActive;

    ~CQuestMgrData() override { End(); }

    // No daily set, the root quests, then the achievements (which create their quests).
    bool Init(const TInitInfo& info) override;
    void End() override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Every active quest re-derives its amount, then the achievements are reconciled.
    void CheckOnLoad();
    // Creates the root quests whose preconditions hold.
    void CheckRootQuests();
    // The active quest made, or null when none was kept active.
    CQuestData* AddNewQuest(const CQuestDef* def, bool fromParent = false);
    // Tells the active quests of a kind (0: every kind) of one happening; the sender keeps the
    // record. With recheck each quest re-derives its amount first.
    void UpdateActiveQuest(int kind, const CQuestData::SUpdateInfo* info, bool recheck);
    // The quest, or null when it was deleted (an achievement's).
    CQuestData* CompleteQuest(CQuestData* quest);
    // Pays the rewards and deletes the quest; a quest that is not completed is left alone.
    void CollectQuest(CQuestData* quest);
    void VisitQuest(CQuestData* quest);
    // Replaces the daily set; -1 picks one of the player's tier.
    void CreateDailyQuest(int dailyDefId);
    // A new initialised quest of that kind, or null for an unknown kind.
    CQuestData* CreateQuestFromType(int questDefId, int kind);

    // A daily definition exists for the player's tier.
    bool HasDailyDefinitionForTier() const;
    CDailyQuestData* GetDailyQuest() const { return m_dailyQuest; }
    CAchievementMgrData* GetAchievements() const { return m_achievements; }
    const TActive& GetActiveQuests() const { return m_activeQuests; }
    const std::list<CQuestData*>& GetCompletedQuests() const { return m_completedQuests; }
    const std::vector<int>& GetCollectedIds() const { return m_collectedIds; }
    int GetCompletedQuestsCounter() const;
    CQuestData* GetRecommendedQuest() const;
    CQuestData* GetActiveQuestByQuestDefId(int questDefId) const;
    // A quest of the book (active, completed or done in the daily set) by its data id.
    CQuestData* FindQuest(int dataId) const;
    bool ThereAreNewQuests() const;
    bool _IsActive(int questDefId) const;
    bool _IsCompleted(int questDefId) const;
    bool _IsCollected(int questDefId) const;
    bool _IsInitiable(const CQuestDef* def) const;
    bool _IsPrecondOk(const CQuestDef* def) const;

private:
    void ExpandChildrenQuests(CQuestData* quest);
    void AddQuestToCompleted(CQuestData* quest);
    void _DeleteAll();
    // Removes an active quest from its list; true when it was there.
    bool _RemoveActive(const CQuestData* quest);

    CAchievementMgrData* m_achievements = nullptr;
    TActive m_activeQuests;
    CDailyQuestData* m_dailyQuest = nullptr;
    std::list<CQuestData*> m_completedQuests;
    std::vector<int> m_collectedIds;
    // Tiers for which no daily definition exists, logged once each.
    mutable std::vector<int> m_loggedTiers;
};
