// CEventMgr: the run-time side of the timed events. It hears the game's happenings (items
// gained or spent, packs opened, city tasks and matches finished), turns each into points for
// the running events whose definition counts it (CGameCmdModifyEvent), and refreshes every
// record (CGameCmdUpdateEvents) in the second an event starts, ends or is completed. It also
// remembers the event the player is looking at, which the event screens set.
#pragma once

#include "data/GamePlayerData.h"
#include "logic/GameCommand.h"
#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

#include <string>

class CChampionship;
class CEventChallenge;
class CEventDef;
class CEventData;
class CEventMgrData;
class CTaskData;

class CEventMgr : public CGameObject
{
public:
    // Definition types: what an event counts.
    enum EEventType
    {
        eTypeChallenges = 0,
        eTypeMatches = 1,
        eTypeWins = 2,
        eTypeShopTasks = 3,
        eTypeGoals = 4,
        eTypeItemsGained = 5,
        eTypeDuelPrestige = 6,
        eTypeTrainingTasks = 7,
        eTypeItemsSpent = 8,
    };

    // What a finished match is, for the points table.
    struct SMatchHappening
    {
        int championshipType = -1;
        // From the player's side: 2 won, 1 drawn, 0 lost.
        int result = 0;
        int goals = 0;
        // Duels: the bets won (win + revenge) and drawn, and the rival's membership.
        int prestigeWin = 0;
        int prestigeDraw = 0;
        bool inAssociation = false;
        bool rivalIsMember = false;
    };
    // The points an event of the definition gets for the match (0: nothing is sent).
    static int MatchPoints(const CEventDef& def, const SMatchHappening& match);

    // The game world's city's, or null.
    static CEventMgr* GetInstance();
    ~CEventMgr() override;

    bool Init(const TInitInfoBase& info) override;
    void End() override;
    // Refreshes the records when an upcoming event has started or a running one ended or was completed.
    void Tick() override;
    // The first server check (start-up, after the duel reports).
    CGameCommand::TResult* Start();
    void UpdateEvent(const std::string& eventID, int amount);

    void CheckFinishTask(const CTaskData* task);
    void CheckAddItem(CGamePlayerData::TItemEventData* event);
    void CheckRemoveItem(CGamePlayerData::TItemEventData* event);
    void CheckUseItem(CGamePlayerData::TPackEventData* event);
    void CheckMatchFinish(CChampionship* championship);

    CEventMgrData* GetEventMgrData() const;
    CEventData* GetEventActive() const { return m_eventActive; }
    void SetEventActive(const CEventData* event) { m_eventActive = const_cast<CEventData*>(event); }
    // A new challenge of the record's entry to play, kept until the next one or the manager's
    // end (the one before goes); null when the record has no such entry.
    CEventChallenge* StartChallenge(CEventData* event, int challengeIndex);
    CEventChallenge* GetChallenge() const { return m_challenge; }

private:
    void _Unlink();
    void _CountItems(int itemId, int amount, int type);

    TVexaEvent<const CTaskData>::TLink m_taskFinishedLink;
    TVexaEvent<CGamePlayerData::TItemEventData>::TLink m_itemAddedLink;
    TVexaEvent<CGamePlayerData::TItemEventData>::TLink m_itemRemovedLink;
    TVexaEvent<CGamePlayerData::TPackEventData>::TLink m_packUsedLink;
    TVexaEvent<CChampionship>::TLink m_matchFinishedLink;
    CEventData* m_eventActive = nullptr;
    // Owned.
    CEventChallenge* m_challenge = nullptr;
};
