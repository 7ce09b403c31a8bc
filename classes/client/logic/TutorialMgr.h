// The tutorial manager: runs the scripted tutorials. A tutorial is a chain of tutorial actions,
// each shown as one step layer on the current scene; the step layer moves the chain on to the
// action's "nextId", and an action without one ends the tutorial, which a command marks done.
// It also decides whether the game may save: from the start of a tutorial until an action with
// "sgame", nothing saves, so a player who quits in the middle replays it.
//
// The city creates and owns it over the city data's tutorial record; GetInstance is the one
// alive. Callers that ask whether the game may save use IsGameSaveAllowed, which treats "no
// tutorial manager" as allowed.
#pragma once

#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"

#include <cstddef>
#include <map>
#include <utility>

class CQuestTutorialActionDef;
class CTutorialMgrData;

class CTutorialMgr : public CGameObject
{
public:
    enum EActionType
    {
        eActionInvalid = -1,
        eActionPopup = 0,
        eActionTooltip = 1,
        eActionInput = 2,
        eActionCityInput = 3,
        eActionWait = 4,
        eActionConditionalInput = 5,
        eActionEditPopup = 6,
    };

    // The tutorial every new game starts with.
    static const int kFirstTutorial = 56000;

    // The one alive, or null.
    static CTutorialMgr* GetInstance() { return ms_pInstance; }
    // True when there is no tutorial manager, else its save-allowed flag.
    static bool IsGameSaveAllowed();

    CTutorialMgr();
    ~CTutorialMgr() override;

    // The data object is the tutorial record (CTutorialMgrData). Saving allowed, nothing running.
    bool Init(const TInitInfoBase& info) override;
    void End() override;

    CTutorialMgrData* GetTutorialMgrData() const;

    // Starts the first tutorial unless one runs or it is done.
    bool InitFirstTutorial();
    // The tutorial id, or -1 when it is done or already running (nothing changes then).
    // saveAtOnce is the save mode of the command that marks it done.
    int InitTutorial(int tutorialId, bool saveAtOnce);
    // An action above 0 is shown next; -1 or 0 ends the tutorial (marked done).
    void GoToTutorialAction(int tutorialId, int actionId);
    void InitAction(int tutorialId, int actionId);
    // Shows the current tutorial's action: its save flag, its layer, its items, its metric.
    void PerformAction();
    // A cancelled tutorial counts as done.
    void CancelTutorial(int tutorialId) { GoToTutorialAction(tutorialId, -1); }
    void CancelAllTutorials();
    // Leads the player to the first building of that definition through its tutorial; nothing
    // when the city has none.
    void GoToBuilding(int buildingDefId);

    void InitPopup(int tutorialId, const CQuestTutorialActionDef* def);
    void InitEditPopup(int tutorialId, const CQuestTutorialActionDef* def);
    void InitTooltip(int tutorialId, const CQuestTutorialActionDef* def);
    void InitInput(int tutorialId, const CQuestTutorialActionDef* def);
    void InitCityInput(int tutorialId, const CQuestTutorialActionDef* def);
    void InitConditionalInput(int tutorialId, const CQuestTutorialActionDef* def);
    void InitWait(int tutorialId, const CQuestTutorialActionDef* def);

    bool IsSaveAllowed() const { return m_saveAllowed; }
    bool IsTutorialRunning(int tutorialId) const { return m_running.count(tutorialId) != 0; }
    bool IsAnyTutorialRunning() const { return !m_running.empty(); }
    // The guided first match is being played: the match screens run no countdown of their own.
    bool IsMatchTutorialActive() const { return m_matchTutorial; }
    void SetMatchTutorialActive(bool active) { m_matchTutorial = active; }
    size_t GetNumRunning() const { return m_running.size(); }
    int GetCurrentTutorial() const { return m_currentTutorial; }
    // The current action of a running tutorial; -1 when none.
    int GetCurrentAction(int tutorialId) const;
    // The definition of the current tutorial's current action, or null.
    const CQuestTutorialActionDef* GetLastAction() const;

    // Fired with the tutorial id when a tutorial ends.
    TVexaEvent<int>& GetTutorialFinishedEvent() { return m_finished; }

private:
    void _RunTutoDone(int tutorialId);
    // The tutorial of the first building of that definition and the building's slot.
    static bool _FindBuildingStep(int buildingDefId, int& tutorialId, int& slot);

    static CTutorialMgr* ms_pInstance;

    // Running tutorials by id: (tutorial id, current action id; -1 none).
    std::map<int, std::pair<int, int>> m_running;
    int m_currentTutorial = -1;
    bool m_saveAllowed = false;
    bool m_saveAtOnce = false;
    bool m_matchTutorial = false;
    // The city-input step GoToBuilding shows.
    CQuestTutorialActionDef* m_scratch = nullptr;
    TVexaEvent<int> m_finished;
};
