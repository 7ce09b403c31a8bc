// The quest commands: change one quest of the quest book (ModifyQuest: visit, collect, update,
// add), replace the daily set (CreateDaily) and close it with its reward (CollectDaily). Local
// commands on the city's quest book.
//
//   CGameCmdModifyQuest::SCQInitInfo info;
//   info.questDataId = quest->GetDataID();
//   info.operation = CGameCmdModifyQuest::eCollect;
//   CGameCmdMgr::GetInstance()->RunCommand<CGameCmdModifyQuest>(info);
#pragma once

#include "data/QuestData.h"
#include "logic/GameCommand.h"

class CQuestMgrData;

class CGameCmdModifyQuest : public CGameCommand
{
public:
    enum EModificaion
    {
        eVisit = 0,
        eCollect = 1,
        eUpdate = 2,
        eAdd = 3
    };

    struct SCQInitInfo : CGameCommand::TInitInfoBase
    {
        int questDefId = -1;
        int questDataId = -1;
        int operation = -1;
        int questType = 0;
        // The caller's; read only while the command runs.
        const CQuestData::SUpdateInfo* update = nullptr;
    };
    typedef SCQInitInfo TInitInfo;

    bool Init(const TInitInfoBase& info) override;
    // Collect: the quest exists and is completed; visit: it exists; update and add: always.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    int m_questDefId = -1;
    int m_questDataId = -1;
    int m_operation = -1;
    int m_questType = 0;
    const CQuestData::SUpdateInfo* m_update = nullptr;
    CQuestData* m_quest = nullptr;
};

class CGameCmdCreateDaily : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        // -1: one of the player's tier.
        int dailyDefId = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    int m_dailyDefId = -1;
};

class CGameCmdCollectDaily : public CGameCommand
{
public:
    struct SGCCDInitInfo : CGameCommand::TInitInfoBase
    {
        int dailyDataId = -1;
        int itemId = 0;
        int amount = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // The set exists (the reward is paid once: a closed set is refused).
    bool CanExecute() const override;
    void DoExecute() override;

private:
    int m_dailyDataId = -1;
    int m_itemId = 0;
    int m_amount = 0;
};
