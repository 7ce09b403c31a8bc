/*
 * Decides which hints apply to the player's present state and hands them out one at a time. Each
 * tick tests the conditions of the hints still open and runs commands that create, activate or
 * deactivate their data. The hint data's events then feed a queue of ready hints and take
 * completed ones off both lists. ShowHint passes one queued hint to the listening screen, and a
 * timed gate spaces them out. Some checks remember a counter or reset a timer, so testing a
 * condition can change the answer of the next test.
 */
#include "logic/HintsMgr.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/GuideDefs.h"
#include "content/ItemDefs.h"
#include "content/PlayerDef.h"
#include "content/TaskDefs.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/HintsMgrData.h"
#include "data/TeamData.h"
#include "data/TutorialMgrData.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdHints.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

namespace
{
const CGamePlayerData* Player()
{
    return CGamePlayerData::GetLocalPlayerData();
}

const CCityData* CityData()
{
    // A missing link anywhere in the chain gives null, which the checks below treat as a condition
    // that does not hold.
    const CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    const CGameWorldData* world = mgr != nullptr ? mgr->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetCityData() : nullptr;
}

const CPlayerDef* PlayerDef()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetPlayerDef() : nullptr;
}

int MatchesPlayed(const SPlayerStats& stats)
{
    return stats.MLPlayed + stats.MCPlayed + stats.MDPlayed;
}

bool HasBuildingOfType(int buildingType)
{
    const CCityData* city = CityData();
    return city != nullptr && city->GetMaxLvlBuildingFromType(buildingType) != nullptr;
}

// Whether a building of that type can be upgraded without premium currency: the first one (in the
// city's order) when first is set, else any of them.
bool CanUpgradeBuildingOfType(int buildingType, bool first)
{
    const CCityData* city = CityData();
    if (city == nullptr)
        return false;
    for (const CBuildingData* building : city->GetBuildings())
    {
        // A building without a definition is passed over and does not count as the first one.
        const CBuildingDef* def = building->GetBuildingDef();
        if (def == nullptr || def->GetType() != buildingType)
            continue;
        if (building->CanBeUpgraded(false))
            return true;
        // With first set, the first building of the type settles the answer: if it cannot be
        // upgraded, a second one that could be is not looked at.
        if (first)
            return false;
    }
    return false;
}
} // namespace

CHintsMgr::~CHintsMgr()
{
    CHintsMgr::End();
}

bool CHintsMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    // Needs the base's Init to have run, because the list is filtered by this object's own data.
    _InitHintsToCheck();
    EnableTick(true);
    EnableUpdate(true);
    m_hintsToShow.clear();
    m_dropIds.clear();
    // The gate starts shut, so the first hint also has to wait for the full gate time.
    m_gateOpen = false;
    m_gateTimer = 0.0f;
    m_stadiumTimer = 0.0f;
    m_shopsTimer = 0.0f;
    const CGamePlayerData* player = Player();
    // Starting points for the checks that look for growth. With 3 lost matches here, the hint
    // waits for the 4th instead of reporting old losses.
    m_lastLostMatches = player != nullptr ? player->GetStats().lostMatches : 0;
    m_lastInjuredCards = player != nullptr ? player->GetStats().injCards : 0;
    // The events are static members of CHintData and do not end with this manager, so End has to
    // unlink both.
    m_completedLink.Link(CHintData::ms_events.eOnHintCompleted, this, &CHintsMgr::OnHintCompleted);
    m_readyLink.Link(CHintData::ms_events.eOnHintReady, this, &CHintsMgr::OnHintChecked);
    return true;
}

void CHintsMgr::End()
{
    // Unlinked before the lists are cleared, so that no event can refill them afterwards.
    m_completedLink.Unlink();
    m_readyLink.Unlink();
    m_hintsToShow.clear();
    m_hintsToCheck.clear();
    m_dropIds.clear();
    hintShown.Clear();
    CGameObject::End();
}

CHintsMgrData* CHintsMgr::GetHinstMgrData() const
{
    return dynamic_cast<CHintsMgrData*>(GetData());
}

void CHintsMgr::_InitHintsToCheck()
{
    m_hintsToCheck.clear();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CHintsMgrData* data = GetHinstMgrData();
    // Without content or data the list stays empty, and Tick then has nothing to test.
    if (content == nullptr || data == nullptr)
        return;
    for (const CHintDef* def : content->GetHintDefs())
    {
        // Only hints with a positive time that are not yet completed are tested at all.
        if (def->GetTime() > 0 && !data->IsCompletedHint(def->GetID()))
            m_hintsToCheck.push_back(def);
    }
}

bool CHintsMgr::_IsTutorialRunning()
{
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    return tutorial != nullptr && tutorial->IsAnyTutorialRunning();
}

void CHintsMgr::Update(float dt)
{
    // The gate timer runs only while the gate is shut and goes back to 0 on opening, so the next
    // wait starts from nothing.
    if (!m_gateOpen)
    {
        m_gateTimer += dt;
        if (m_gateTimer > kGateSeconds)
        {
            m_gateTimer = 0.0f;
            m_gateOpen = true;
        }
    }
    // These two run on whatever the gate or a tutorial does; only the improvement checks set them
    // back.
    m_stadiumTimer += dt;
    m_shopsTimer += dt;
}

void CHintsMgr::Tick()
{
    if (_IsTutorialRunning())
        return;
    const CHintsMgrData* data = GetHinstMgrData();
    if (data == nullptr)
        return;
    // Ids noted by CheckBuildingTutoHint in an earlier pass. Dropping them only now let that pass
    // still deactivate the hint's data.
    for (int id : m_dropIds)
        m_hintsToCheck.remove_if([id](const CHintDef* def) { return def->GetID() == id; });
    m_dropIds.clear();
    // Over a copy: a command run here may complete a hint, which takes it off the list.
    std::vector<const CHintDef*> checks;
    // Borrows the member's storage and gives it back at the end, so that a tick need not allocate
    // once the buffer has grown enough.
    checks.swap(m_tickChecks);
    checks.assign(m_hintsToCheck.begin(), m_hintsToCheck.end());
    for (const CHintDef* def : checks)
    {
        // The data found may be inactive. While the condition holds, a hint goes from no data to
        // created, then to active, and is deactivated once its Check passes, with at most one
        // command per hint and tick. When the condition fails, existing data is deactivated
        // whatever its state.
        const CHintData* hint = data->GetActiveHintData(def->GetID());
        if (CheckCondition(def))
        {
            if (hint == nullptr)
                CreateHint(def);
            else if (!hint->IsActive())
                ModifyHint(hint, CGameCmdModifyHint::eOpActivate);
            else if (hint->Check())
                ModifyHint(hint, CGameCmdModifyHint::eOpDeactivate);
        }
        else if (hint != nullptr)
            ModifyHint(hint, CGameCmdModifyHint::eOpDeactivate);
    }
    checks.clear();
    m_tickChecks.swap(checks);
}

void CHintsMgr::OnHintChecked(const CHintData* hint)
{
    // The hint is only queued here; it waits until the gate is open and no tutorial runs.
    if (hint != nullptr)
        m_hintsToShow.insert(hint);
}

void CHintsMgr::OnHintCompleted(const CHintData* hint)
{
    if (hint == nullptr)
        return;
    const int id = hint->GetDefID();
    // Taken off the checks as well as the queue, so later ticks do not create it again. A rebuilt
    // list leaves it out too, as its data then counts as completed.
    m_hintsToCheck.remove_if([id](const CHintDef* def) { return def->GetID() == id; });
    m_hintsToShow.erase(hint);
}

bool CHintsMgr::CanShowHint() const
{
    return !m_hintsToShow.empty() && !_IsTutorialRunning() && m_gateOpen;
}

bool CHintsMgr::ShowHint()
{
    if (!CanShowHint())
        return false;
    const CHintData* hint = *m_hintsToShow.begin();
    const CHintDef* def = hint->GetHintDef();
    // The hint leaves the queue and the gate shuts before listeners are called, so a listener that
    // asks for another hint at once gets false.
    m_hintsToShow.erase(m_hintsToShow.begin());
    m_gateOpen = false;
    VexaLogger("INFO", "CHintsMgr: hint %d shown", hint->GetDefID());
    // The screen that listens opens the popup.
    hintShown(def);
    return true;
}

CGameCommand::TResult* CHintsMgr::CreateHint(const CHintDef* def)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // Tick does not look at the result: while the condition holds and no data exists, the next
    // tick simply asks again.
    if (commands == nullptr || def == nullptr)
        return CGameCommand::TResult::FailedResult(-1);
    CGameCmdCreateHint::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = false;
    info.hintId = def->GetID();
    return commands->RunCommand<CGameCmdCreateHint>(info);
}

CGameCommand::TResult* CHintsMgr::ModifyHint(const CHintData* hint, int operation)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || hint == nullptr)
        return CGameCommand::TResult::FailedResult(-1);
    CGameCmdModifyHint::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = false;
    info.hintId = hint->GetDefID();
    info.operation = operation;
    return commands->RunCommand<CGameCmdModifyHint>(info);
}

// --- Conditions ---------------------------------------------------------------------------------

bool CHintsMgr::CheckCondition(const CHintDef* def)
{
    // Leaving before the switch also keeps the checks with a memory untouched during a tutorial: a
    // match lost meanwhile still counts as growth at the first check afterwards.
    if (def == nullptr || _IsTutorialRunning())
        return false;
    switch (def->GetType())
    {
    case CHintDef::eTypeResource:
        return CheckResourceHint(def);
    case CHintDef::eTypeBuildingTuto:
        return CheckBuildingTutoHint(def);
    case CHintDef::eTypeConstructionTip:
        return CheckConstructionTipHint(def);
    case CHintDef::eTypeFans:
        return CheckFansHint(def);
    case CHintDef::eTypeBench:
        return CheckBenchHint(def);
    case CHintDef::eTypeFormation:
        return CheckFormationHint(def);
    case CHintDef::eTypeLostMatches:
        return CheckPlayerLosesGameHint(def);
    case CHintDef::eTypeOutOfGems:
        return CheckOutOfGemsHint(def);
    case CHintDef::eTypeOutOfTickets:
        return CheckOutOfTicketsHint(def);
    case CHintDef::eTypePlayersInjured:
        return CheckPlayersInjuredHint(def);
    case CHintDef::eTypeImproveStadium:
        return CheckNeedToImproveStadium(def);
    case CHintDef::eTypeImproveShops:
        return CheckNeedToImproveShops(def);
    default:
        // "aforo" and "powerups" never hold.
        return false;
    }
}

bool CHintsMgr::CheckResourceHint(const CHintDef* def) const
{
    const CGamePlayerData* player = Player();
    // The limit is included: with a quantity of 5 the hint holds at 5 units and not at 6.
    return player != nullptr && player->GetItemAmount(def->GetTargetId()) <= def->GetQuantity();
}

bool CHintsMgr::CheckBuildingTutoHint(const CHintDef* def)
{
    const CCityData* city = CityData();
    const CBuildingData* building = city != nullptr ? city->FindBuildingByDefId(def->GetTargetId()) : nullptr;
    // The hint holds from the time the building stands in the city until its tutorial is done.
    if (building == nullptr)
        return false;
    const auto* buildingDef = dynamic_cast<const CBuildingDef*>(building->GetDef());
    const CTutorialMgrData* tutorial = city->GetTutorialMgrData();
    if (buildingDef == nullptr || tutorial == nullptr)
        return false;
    if (tutorial->IsTutoDone(buildingDef->GetTutoId()))
    {
        // Once the tutorial is done the condition cannot matter again, so the hint is marked for
        // removal at the start of the next working tick.
        m_dropIds.push_back(def->GetID());
        return false;
    }
    return true;
}

bool CHintsMgr::CheckConstructionTipHint(const CHintDef* def) const
{
    const CCityData* city = CityData();
    const CGamePlayerData* player = Player();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // A building the city already has needs no construction tip.
    if (city == nullptr || player == nullptr || content == nullptr || city->FindBuildingByDefId(def->GetTargetId()) != nullptr)
        return false;
    // The building's first construction task.
    for (const CTaskDef* task : content->GetTaskDefsByBuilding(def->GetTargetId()))
    {
        // The first task of this type decides alone; if it cannot be started, later ones are not
        // tried.
        if (task->GetType() == CTaskDef::eTaskConstruction)
            return player->CanConstruction(task, 0, false);
    }
    return false;
}

bool CHintsMgr::CheckFansHint(const CHintDef* def) const
{
    const CGamePlayerData* player = Player();
    if (player == nullptr)
        return false;
    const float fans = static_cast<float>(player->GetItemAmount(CItemDef::eItemFans));
    const float members = static_cast<float>(player->GetItemAmount(CItemDef::eItemMembers));
    // No fans makes no share (0 / 0 would be NaN and compare false anyway).
    if (fans <= 0.0f)
        return false;
    // The share is in percent: with a quantity of 10, 15 members among 200 fans make 7.5 and pass,
    // 30 make 15 and fail. The city must also have a building of type 5 and one of type 8 or 9.
    return members / fans * 100.0f <= static_cast<float>(def->GetQuantity()) && HasBuildingOfType(5) &&
           (HasBuildingOfType(8) || HasBuildingOfType(9));
}

bool CHintsMgr::CheckBenchHint(const CHintDef* def) const
{
    const CGamePlayerData* player = Player();
    // The team the player has in hand: an event's own while its screens show it.
    const CTeamData* team = CGamePlayer::SelectedTeamData();
    if (team == nullptr || player == nullptr || MatchesPlayed(player->GetStats()) < def->GetQuantity())
        return false;
    // A bench place keeps its entry when its card leaves: the bench is empty when no card sits on it.
    const auto& bench = team->GetBench();
    // Also true for a bench without any entries.
    return std::none_of(bench.begin(), bench.end(), [](const auto& place) { return place.second != nullptr; });
}

bool CHintsMgr::CheckFormationHint(const CHintDef* def) const
{
    const CGamePlayerData* player = Player();
    if (player == nullptr)
        return false;
    const SPlayerStats& stats = player->GetStats();
    // A single change of either kind ends this hint for as long as its counter stays above 0.
    return stats.formChng == 0 && stats.straChng == 0 && MatchesPlayed(stats) >= def->GetQuantity();
}

bool CHintsMgr::CheckPlayerLosesGameHint(const CHintDef*)
{
    const CGamePlayerData* player = Player();
    if (player == nullptr)
        return false;
    const int lost = player->GetStats().lostMatches;
    const bool grew = lost > m_lastLostMatches;
    // Stored on every check, so growth is reported once: going from 3 to 4 gives true, and the
    // next check at 4 gives false, on which Tick deactivates the hint. A further caller of this
    // method would use up the growth before Tick sees it.
    m_lastLostMatches = lost;
    return grew;
}

bool CHintsMgr::CheckOutOfGemsHint(const CHintDef* def) const
{
    const CGamePlayerData* player = Player();
    return player != nullptr && player->GetPremium() <= def->GetQuantity();
}

bool CHintsMgr::CheckOutOfTicketsHint(const CHintDef* def) const
{
    const CGamePlayerData* player = Player();
    return player != nullptr && player->GetTickets() <= def->GetQuantity();
}

bool CHintsMgr::CheckPlayersInjuredHint(const CHintDef*)
{
    const CGamePlayerData* player = Player();
    if (player == nullptr)
        return false;
    const int injured = player->GetStats().injCards;
    const bool grew = injured > m_lastInjuredCards;
    // Works like the lost matches check, with its own remembered count, so the two do not disturb
    // each other.
    m_lastInjuredCards = injured;
    return grew;
}

bool CHintsMgr::CheckNeedToImproveStadium(const CHintDef*)
{
    const CPlayerDef* def = PlayerDef();
    const float delay = def != nullptr ? def->improveStadiumDelay : 1000.0f;
    // The timer is tested first, which spares the search through the buildings on most ticks. It
    // keeps running while no upgrade is possible, so the hint holds as soon as one is, if the
    // delay has passed by then.
    if (m_stadiumTimer < delay || !HasBuildingOfType(0) || !CanUpgradeBuildingOfType(0, true))
        return false;
    // Set back only when the hint holds. With a delay of 1000 the next check is false again, until
    // another 1000 has built up.
    m_stadiumTimer = 0.0f;
    return true;
}

bool CHintsMgr::CheckNeedToImproveShops(const CHintDef*)
{
    const CPlayerDef* def = PlayerDef();
    const float delay = def != nullptr ? def->improveShopsDelay : 1000.0f;
    // Unlike the stadium check, any building of the type that can be upgraded is enough, not just
    // the first.
    if (m_shopsTimer < delay || !HasBuildingOfType(6) || !CanUpgradeBuildingOfType(6, false))
        return false;
    m_shopsTimer = 0.0f;
    return true;
}
