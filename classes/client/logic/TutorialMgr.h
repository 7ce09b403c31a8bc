// The tutorial manager. It will belong to the city and run the guided tutorial's chains; in this
// build nothing creates one (no tutorial exists yet), so GetInstance is null and saving is
// allowed. Callers that ask whether the game may save use IsGameSaveAllowed, which treats "no
// tutorial manager" as allowed.
#pragma once

#include "system/core/GameObject.h"

#include <cstddef>
#include <map>

class CQuestTutorialActionDef;

class CTutorialMgr : public CGameObject
{
public:
    // The one alive, or null (always null until the city creates it).
    static CTutorialMgr* GetInstance() { return ms_pInstance; }
    // True when there is no tutorial manager, else its save-allowed flag.
    static bool IsGameSaveAllowed();

    CTutorialMgr();
    ~CTutorialMgr() override;

    // Saving allowed, no tutorial running.
    bool Init(const TInitInfoBase& info) override;
    void End() override;

    // False only before Init; later set from the "sgame" flag of each tutorial action performed.
    bool IsSaveAllowed() const { return m_saveAllowed; }
    bool IsAnyTutorialRunning() const { return !m_running.empty(); }
    bool IsTutorialRunning(int tutorialId) const { return m_running.count(tutorialId) != 0; }
    size_t GetNumRunning() const { return m_running.size(); }
    // Starts a tutorial at its first action (nothing when it already runs). The tutorial's
    // chain of actions and the record of the tutorials done come with the tutorial's screens;
    // the flag (start it from a hint) is kept for them.
    void InitTutorial(int tutorialId, bool fromHint);
    // Asks the city to lead the player to a building of that definition; the city screens act
    // on the request (GetBuildingAsked) when they exist.
    void GoToBuilding(int buildingDefId);
    int GetBuildingAsked() const { return m_buildingAsked; }

    // The action the current tutorial has reached; null while none runs.
    const CQuestTutorialActionDef* GetLastAction() const { return nullptr; }

private:
    static CTutorialMgr* ms_pInstance;

    bool m_saveAllowed = false;
    // Running tutorials: tutorial id -> the id of the action it has reached.
    std::map<int, int> m_running;
    int m_buildingAsked = -1;
};
