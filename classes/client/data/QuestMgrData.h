// CQuestMgrData: the quest book of the city, saved by the city under "questMgr". Only its base
// keys and the calls through which the player's data and the city's commands tell it of a
// change; the quests themselves come with the quest book, so these calls have nothing to update
// yet.
#pragma once

#include "data/GameObjectData.h"
#include "data/QuestData.h"

class CQuestMgrData : public CGameObjectData
{
public:
    struct QMDInitInfo : public CGameObjectData::TInitInfo
    {
        QMDInitInfo() : CGameObjectData::TInitInfo(-1, false) {}
    };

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
    // Checks the quest book after a load.
    void CheckOnLoad() {}
};
