// CQuestMgr: the run-time side of quests. It hears the game's happenings (tasks, items, packs,
// cards, championship matches, challenge stars, leagues), turns each into an update record for
// the quest book and applies it through the ModifyQuest command; it creates the daily set when
// one is due, reports each completed quest to analytics and raises the achievement-obtained
// event, which the hub scene turns into a banner. The city creates it over the quest book.
#pragma once

#include "content/QuestDefs.h"
#include "data/GamePlayerData.h"
#include "data/QuestData.h"
#include "logic/GameCommand.h"
#include "logic/commands/GameCmdQuests.h"
#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

class CCardData;
class CChampionship;
class CGameObjectDef;
class CLeagueData;
class CMatch;
class CQuestMgrData;
class CTaskData;

class CQuestMgr : public CGameObject
{
public:
    struct TEvents
    {
        // The obtained achievement's definition.
        TVexaEvent<const CGameObjectDef> achievementObtained;
    };
    static TEvents m_Events;

    // The game world's city's, or null.
    static CQuestMgr* GetInstance();
    ~CQuestMgr() override;

    // Links every happening it hears and ticks.
    bool Init(const TInitInfoBase& info) override;
    void End() override;
    // Creates the daily set when one is due.
    void Tick() override;

    CQuestMgrData* GetQuestMgrData() const;

    CGameCommand::TResult* UpdateQuest(int kind, const CQuestData::SUpdateInfo* record);
    CGameCommand::TResult* ModifyQuest(int questDataId, CGameCmdModifyQuest::EModificaion operation);
    CGameCommand::TResult* VisitQuest(const CQuestData* quest);
    CGameCommand::TResult* CollectQuest(const CQuestData* quest);
    CGameCommand::TResult* AddNewQuest(int questDefId);
    CGameCommand::TResult* CreateDailyQuest(int dailyDefId);
    CGameCommand::TResult* CollectDailyQuest(int itemId, int amount);

    // A screen that quests may ask to visit was shown (CQuestDef::EScreenID).
    void CheckVisitScreen(int screen);
    int GetLastVisitedScreen() const { return m_lastVisitedScreen; }
    // A league match the league simulated; only the logged-in user's side counts.
    void CheckLeagueMatchSimulated(CMatch* match);
    // The same for the sides given: whether each is the user's and the home side's result.
    void CheckLeagueMatchSides(bool homeIsMine, bool rivalIsMine, int homeResult, int formationId, int strategyId);
    void CheckLineUp(bool toTeam);
    void CheckSetTrophy(int);

    // The handlers of the happenings.
    void CheckStartTask(const CTaskData* task);
    void CheckFinishTask(const CTaskData* task);
    void CheckAddItem(CGamePlayerData::TItemEventData* event);
    void CheckRemoveItem(CGamePlayerData::TItemEventData* event);
    void CheckUseItem(CGamePlayerData::TPackEventData* event);
    void CheckCardAdded(const CCardData* card);
    void CheckMatchFinish(CChampionship* championship);
    void CheckStarRewarded(const CGameObjectData* challenge);
    void CheckJoinLeague(const CLeagueData* league);
    void CheckFinishLeague(const CLeagueData* league);
    void OnQuestCompleted(const CQuestData* quest);

private:
    void InitLinks();
    void _Unlink();

    int m_lastVisitedScreen = -1;
    // The tick asks the create command once per day boundary, not every second.
    int m_lastCreateAttemptDay = -1;
    TVexaEvent<const CTaskData>::TLink m_taskStarted;
    TVexaEvent<const CTaskData>::TLink m_taskFinished;
    TVexaEvent<CGamePlayerData::TItemEventData>::TLink m_itemsAdded;
    TVexaEvent<CGamePlayerData::TItemEventData>::TLink m_itemsRemoved;
    TVexaEvent<CGamePlayerData::TPackEventData>::TLink m_packUsed;
    TVexaEvent<const CCardData>::TLink m_cardAdded;
    TVexaEvent<CChampionship>::TLink m_matchFinished;
    TVexaEvent<const CGameObjectData>::TLink m_starRewarded;
    TVexaEvent<const CLeagueData>::TLink m_leagueJoined;
    TVexaEvent<const CLeagueData>::TLink m_leagueFinished;
    TVexaEvent<const CQuestData>::TLink m_questCompleted;
};
