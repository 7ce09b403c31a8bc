// CAchievementMgrData: which achievements of each category are still pending and which are
// obtained, and which quest tracks which achievement. Owned by the quest book and saved under its
// "achievMgr". Category -1 holds the trophies.
#pragma once

#include "data/GameObjectData.h"

#include <map>
#include <set>

class CAchievementDef;
class CQuestData;
class CQuestMgrData;

class CAchievementMgrData : public CGameObjectData
{
public:
    static constexpr int kFirstCategory = -1;
    static constexpr int kLastCategory = 36;

    struct SAMInitInfo : public CGameObjectData::TInitInfo
    {
        explicit SAMInitInfo(CQuestMgrData* book) : CGameObjectData::TInitInfo(-1, false), questBook(book) {}
        CQuestMgrData* questBook = nullptr;
    };

    typedef std::map<int, std::map<int, bool>> TPending;
    typedef std::map<int, std::set<int>> TObtained;

    ~CAchievementMgrData() override { End(); }

    // Tracks every achievement of the design, categories -1 to 36.
    bool Init(const TInitInfo& info) override;
    // "pending", "completed", "questIds".
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // Reconciles the loaded progress with the design of today.
    void CheckOnLoad(CQuestMgrData* questBook);
    void AddAchievement(const CAchievementDef* def);
    void OnQuestcompleted(const CQuestData* quest);
    void SetcompletedAchiev(int achievementId);
    const CAchievementDef* GetAchievDefFromQuest(const CQuestData* quest) const;
    bool IsCompleted(const CAchievementDef* def) const;
    bool IsTrophyCompleted(int achievementId) const;
    std::set<int> GetCompletedTrophies() const;

    const TPending& GetPending() const { return m_pending; }
    const TObtained& GetObtained() const { return m_obtained; }
    const std::map<int, int>& GetQuestToAchievement() const { return m_questToAchievement; }
    void SetQuestBook(CQuestMgrData* book) { m_questBook = book; }

private:
    CQuestMgrData* m_questBook = nullptr;
    TPending m_pending;
    TObtained m_obtained;
    std::map<int, int> m_questToAchievement;
    // The achievement whose quest AddAchievement is creating, and whether it completed then.
    int m_trackingNow = -1;
    bool m_trackingCompleted = false;
};
