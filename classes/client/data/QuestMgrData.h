// CQuestMgrData: the quest book of the city. Only the two calls through which the player's data
// tells it of a change; the quest book itself (and the city that will own it) comes with the
// quests, so both calls have nothing to update yet.
#pragma once

#include "data/GameObjectData.h"
#include "data/QuestData.h"

class CQuestMgrData : public CGameObjectData
{
public:
    ~CQuestMgrData() override { End(); }

    // Re-checks the quests whose start conditions may now hold.
    void CheckRootQuests() {}
    // Tells the active quests of a kind of one happening; the sender keeps the record.
    void UpdateActiveQuest(int kind, const CQuestData::SUpdateInfo* info, bool fromCommand)
    {
        (void)kind;
        (void)info;
        (void)fromCommand;
    }
};
