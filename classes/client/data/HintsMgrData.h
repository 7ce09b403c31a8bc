// CHintsMgrData: the player's hint state, kept by the city data under "hintsMgr": the hints
// finished for good and one record per hint being tracked, both by hint id. The city data makes
// it the instance the hint commands act on while it lives.
#pragma once

#include "data/GameObjectData.h"

#include <map>
#include <set>

class CHintData;
class CHintDef;

class CHintsMgrData : public CGameObjectData
{
public:
    typedef std::map<int, CHintData*> THints;

    // The state the hint commands act on; null while no player's hints exist.
    static CHintsMgrData* GetInstance() { return ms_pInstance; }
    static void SetInstance(CHintsMgrData* data) { ms_pInstance = data; }

    CHintsMgrData() = default;
    ~CHintsMgrData() override;

    bool Init(const TInitInfo& info) override;
    // Deletes every tracked record.
    void End() override;
    // "actives" (records by ascending id) and "completed" (ascending), each only when not empty.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // A new inactive record for the hint, in place of any earlier one.
    void CreateHint(const CHintDef* def);
    // Arms or disarms the hint's record; nothing when it has none.
    void ActiveHint(int hintId, bool active);
    // Finished for good: the id is kept, and a tracked record raises the completed event and goes.
    void CompleteHint(int hintId);

    CHintData* GetActiveHintData(int hintId) const;
    bool IsCompletedHint(int hintId) const { return m_completed.count(hintId) != 0; }
    const THints& GetActiveHints() const { return m_active; }
    const std::set<int>& GetCompletedHints() const { return m_completed; }

private:
    void _DeleteHints();

    static CHintsMgrData* ms_pInstance;

    std::set<int> m_completed;
    THints m_active;
};
