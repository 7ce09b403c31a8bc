/*
 * Drives tutorials as chains of actions, each turned into a step layer on the current scene.
 * InitTutorial registers the chain, GoToTutorialAction either passes the next action through
 * InitAction to PerformAction or ends the chain, and PerformAction reads the definition and builds
 * the matching layer. The map of running tutorials holds the current action of each, while
 * m_currentTutorial names the one PerformAction works on. GoToBuilding is a side entrance: it
 * shows a step made at run time, whose next action is the start of the building's tutorial.
 */
#include "logic/TutorialMgr.h"

#include "content/CityDefs.h"
#include "content/GuideDefs.h"
#include "data/BuildingData.h"
#include "data/DataServices.h"
#include "data/TutorialMgrData.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdTutorial.h"
#include "system/MetricsGameEvents.h"
#include "system/MetricsMgr.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/progress/TutorialPopups.h"
#include "view/screens/progress/TutorialSteps.h"

#include <vector>

namespace
{
// The step GoToBuilding builds: a city input on the building's slot.
class CScratchAction : public CQuestTutorialActionDef
{
public:
    // Fills the inherited fields directly, so a step can exist without an entry in the content
    // data.
    void Set(int type, const std::vector<int>& tags, int nextId)
    {
        m_type = type;
        m_tags = tags;
        m_nextId = nextId;
    }
};

// Shared by the commands whose init record has a tutorialId field. Without a command manager
// nothing runs and the caller is not told.
template <class TCmd> void RunTutorialCommand(int tutorialId, int saveMode)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
        return;
    typename TCmd::TInitInfo info;
    info.saveMode = saveMode;
    info.lockInput = false;
    info.tutorialId = tutorialId;
    commands->RunCommand<TCmd>(info);
}

void PushStep(ITutorialLayer* layer)
{
    CGameScene* scene = popupopener::CurrentScene();
    // Accepts null, so callers can pass on the result of LayoutStep or CodeStep without checking
    // it.
    if (layer != nullptr && scene != nullptr)
        scene->PushLayer(layer, false);
}

ITutorialLayer::STLInitInfo StepInfo(int tutorialId, const CQuestTutorialActionDef* def)
{
    ITutorialLayer::STLInitInfo info;
    info.tutorialId = tutorialId;
    // The definition goes in as a pointer, not a copy, which matters for m_scratch, whose content
    // changes with each GoToBuilding.
    info.action = def;
    return info;
}

// A step layer of a layout class, from its cache or its file, initialised; null otherwise.
template <class T> T* LayoutStep(int tutorialId, const CQuestTutorialActionDef* def)
{
    if (popupopener::CurrentScene() == nullptr)
        return nullptr;
    T* layer = popupopener::TakeLayer<T>();
    if (layer == nullptr || !layer->Init(StepInfo(tutorialId, def)))
        return nullptr;
    return layer;
}

// A step layer made in code, initialised and autoreleased; null without a scene.
template <class T> T* CodeStep(int tutorialId, const CQuestTutorialActionDef* def)
{
    if (popupopener::CurrentScene() == nullptr)
        return nullptr;
    return CSceneLayer::CreateAndInit<T>(StepInfo(tutorialId, def));
}
} // namespace

CTutorialMgr* CTutorialMgr::ms_pInstance = nullptr;

bool CTutorialMgr::IsGameSaveAllowed()
{
    // A manager that exists but has not been initialised, or has ended, answers false, because its
    // flag is false in both states.
    return ms_pInstance == nullptr || ms_pInstance->IsSaveAllowed();
}

CTutorialMgr::CTutorialMgr() : m_scratch(new CScratchAction())
{
    ms_pInstance = this;
}

CTutorialMgr::~CTutorialMgr()
{
    // End lets go of the kept step layers while the scratch definition they may point to still
    // exists.
    CTutorialMgr::End();
    delete m_scratch;
    // If a newer manager has been constructed meanwhile, the pointer is already its own and must
    // not be cleared.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CTutorialMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    m_saveAllowed = true;
    m_currentTutorial = -1;
    m_running.clear();
    return true;
}

void CTutorialMgr::End()
{
    // Tutorials still running are dropped here without being marked done and without the finished
    // event, unlike in CancelAllTutorials.
    ITutorialLayer::LetGoAllKept();
    m_running.clear();
    m_currentTutorial = -1;
    m_saveAllowed = false;
    m_finished.Clear();
    CGameObject::End();
}

CTutorialMgrData* CTutorialMgr::GetTutorialMgrData() const
{
    return dynamic_cast<CTutorialMgrData*>(GetData());
}

bool CTutorialMgr::InitFirstTutorial()
{
    const CTutorialMgrData* data = GetTutorialMgrData();
    // Any running tutorial blocks the first one, not just the first one itself.
    if (IsAnyTutorialRunning() || data == nullptr || data->IsTutoDone(kFirstTutorial))
        return false;
    InitTutorial(kFirstTutorial, true);
    return true;
}

int CTutorialMgr::InitTutorial(int tutorialId, bool saveAtOnce)
{
    const CTutorialMgrData* data = GetTutorialMgrData();
    if (data == nullptr || data->IsTutoDone(tutorialId) || IsTutorialRunning(tutorialId))
        return -1;
    // The first action of a tutorial has the tutorial's id.
    m_running[tutorialId] = std::make_pair(tutorialId, tutorialId);
    m_saveAtOnce = saveAtOnce;
    VexaLogger("INFO", "CTutorialMgr: tutorial %d started", tutorialId);
    GoToTutorialAction(tutorialId, tutorialId);
    // The id comes back even when the first action has no definition and the tutorial was
    // cancelled within the call above.
    return tutorialId;
}

void CTutorialMgr::GoToTutorialAction(int tutorialId, int actionId)
{
    // An id that is not running is registered first, so ending or cancelling such a tutorial still
    // marks it done and fires the finished event.
    if (!IsTutorialRunning(tutorialId))
        m_running[tutorialId] = std::make_pair(tutorialId, -1);
    if (actionId > 0)
    {
        InitAction(tutorialId, actionId);
        return;
    }
    _RunTutoDone(tutorialId);
    m_running.erase(tutorialId);
    if (m_currentTutorial == tutorialId)
        m_currentTutorial = -1;
    // While another tutorial runs, the flag keeps the value its last action gave it; only the end
    // of the last one frees saving.
    if (m_running.empty())
        m_saveAllowed = true;
    VexaLogger("INFO", "CTutorialMgr: tutorial %d finished", tutorialId);
    // The event comes last, so a listener finds the tutorial gone from the map and can start the
    // next one. The pointer is to a local value and is good only during the call.
    m_finished(&tutorialId);
}

void CTutorialMgr::InitAction(int tutorialId, int actionId)
{
    // Making this tutorial the current one moves PerformAction and GetLastAction to it, even if
    // another is running.
    m_running[tutorialId] = std::make_pair(tutorialId, actionId);
    m_currentTutorial = tutorialId;
    PerformAction();
}

void CTutorialMgr::PerformAction()
{
    const int tutorialId = m_currentTutorial;
    const int actionId = GetCurrentAction(tutorialId);
    // The action is -1 for a tutorial that GoToBuilding has only registered, so there is nothing
    // to show from the content yet.
    if (tutorialId == -1 || actionId == -1)
        return;
    const CQuestTutorialActionDef* def = GetLastAction();
    if (def == nullptr)
    {
        // A chain that names a missing action would hold the save lock for ever.
        VexaLogger("ERROR", "CTutorialMgr: tutorial %d names action %d, which does not exist; it is cancelled",
                   tutorialId, actionId);
        CancelTutorial(tutorialId);
        return;
    }
    VexaLogger("INFO", "CTutorialMgr: tutorial %d at action %d (%s)", tutorialId, actionId, def->GetLabel().c_str());
    // The flag follows each action, so a later action without the start-game mark turns saving off
    // again. It is set before the done command below is issued.
    m_saveAllowed = def->IsStartGame();
    // A tutorial with such an action issues the done command here and again when its chain ends,
    // so the command must bear a second run for the same id.
    if (def->IsStartGame())
        _RunTutoDone(tutorialId);
    switch (def->GetType())
    {
    case eActionPopup:
        InitPopup(tutorialId, def);
        break;
    case eActionTooltip:
        InitTooltip(tutorialId, def);
        break;
    case eActionInput:
        InitInput(tutorialId, def);
        break;
    case eActionCityInput:
        InitCityInput(tutorialId, def);
        break;
    case eActionWait:
        InitWait(tutorialId, def);
        break;
    case eActionConditionalInput:
        InitConditionalInput(tutorialId, def);
        break;
    case eActionEditPopup:
        InitEditPopup(tutorialId, def);
        break;
    default:
        break;
    }
    // The command's tutorialId field carries the action id here, since the items belong to the
    // action.
    if (!def->GetItems().empty())
        RunTutorialCommand<CGameCmdGiveTutoItems>(actionId, CGameCommand::eSaveNone);
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
    {
        const CGameTimeMgr* clock = CGameTimeMgr::GetInstance();
        SGameMetricDataTutorialStep record(def->GetLabel(), clock != nullptr ? clock->GetTotalElapsedTime() : 0.0f);
        metrics->Signal(record);
    }
}

void CTutorialMgr::_RunTutoDone(int tutorialId)
{
    RunTutorialCommand<CGameCmdSetTutoDone>(tutorialId, m_saveAtOnce ? CGameCommand::eSaveNow : CGameCommand::eSaveNone);
}

void CTutorialMgr::CancelAllTutorials()
{
    // Works on a copy, because each cancel erases from m_running and would invalidate the loop's
    // iterator. A new tutorial that a finished listener starts meanwhile is not in the copy and
    // keeps running.
    const std::map<int, std::pair<int, int>> running = m_running;
    for (const auto& entry : running)
        CancelTutorial(entry.first);
}

int CTutorialMgr::GetCurrentAction(int tutorialId) const
{
    auto it = m_running.find(tutorialId);
    return it != m_running.end() ? it->second.second : -1;
}

const CQuestTutorialActionDef* CTutorialMgr::GetLastAction() const
{
    const int actionId = GetCurrentAction(m_currentTutorial);
    if (actionId == -1)
        return nullptr;
    // Null covers both an unknown id and a definition of another kind; PerformAction cancels the
    // tutorial in either case.
    return dynamic_cast<const CQuestTutorialActionDef*>(CDataServices::FindDefinition(actionId));
}

void CTutorialMgr::GoToBuilding(int buildingDefId)
{
    int tutorialId = -1;
    int slot = -1;
    if (!_FindBuildingStep(buildingDefId, tutorialId, slot))
    {
        VexaLogger("INFO", "CTutorialMgr: no building of definition %d to lead the player to", buildingDefId);
        return;
    }
    // Registered with no action: the chain proper starts when the step moves on to its next id,
    // which is the tutorial id and so also its first action. For a tutorial 300 the step leads to
    // action 300. Neither the save flag nor m_currentTutorial changes here.
    m_running[tutorialId] = std::make_pair(tutorialId, -1);
    static_cast<CScratchAction*>(m_scratch)->Set(eActionCityInput, std::vector<int>{slot}, tutorialId);
    InitCityInput(tutorialId, m_scratch);
}

bool CTutorialMgr::_FindBuildingStep(int buildingDefId, int& tutorialId, int& slot)
{
    CCity* city = CCity::GetInstance();
    std::vector<CBuilding*> buildings;
    if (city == nullptr || !city->FindBuildingsByBuildDefID(buildingDefId, &buildings))
        return false;
    // Taking the front relies on a true result above meaning at least one building. The two
    // outputs are written only on success.
    const CBuildingDef* def = buildings.front()->GetBuildingDef();
    const CBuildingData* data = buildings.front()->GetBuildingData();
    if (def == nullptr || data == nullptr)
        return false;
    tutorialId = def->GetTutoId();
    // The step points at the building's plot.
    slot = data->GetPlot();
    return true;
}

void CTutorialMgr::InitPopup(int tutorialId, const CQuestTutorialActionDef* def)
{
    PushStep(LayoutStep<CTutorialPopup>(tutorialId, def));
}

void CTutorialMgr::InitEditPopup(int tutorialId, const CQuestTutorialActionDef* def)
{
    PushStep(LayoutStep<CTutorialEditPopup>(tutorialId, def));
}

void CTutorialMgr::InitTooltip(int tutorialId, const CQuestTutorialActionDef* def)
{
    // A tooltip without tags gets no layer at all.
    if (def != nullptr && !def->GetTags().empty())
        PushStep(CodeStep<CTutorialTooltip>(tutorialId, def));
}

void CTutorialMgr::InitInput(int tutorialId, const CQuestTutorialActionDef* def)
{
    PushStep(CodeStep<CTutorialInput>(tutorialId, def));
}

void CTutorialMgr::InitCityInput(int tutorialId, const CQuestTutorialActionDef* def)
{
    PushStep(CodeStep<CTutorialCityInput>(tutorialId, def));
}

void CTutorialMgr::InitConditionalInput(int tutorialId, const CQuestTutorialActionDef* def)
{
    // Without tags the step keeps itself and waits unseen for its condition.
    CTutorialConditionalInput* step = CodeStep<CTutorialConditionalInput>(tutorialId, def);
    if (def != nullptr && !def->GetTags().empty())
        PushStep(step);
}

void CTutorialMgr::InitWait(int tutorialId, const CQuestTutorialActionDef* def)
{
    PushStep(CodeStep<CTutorialWait>(tutorialId, def));
}
