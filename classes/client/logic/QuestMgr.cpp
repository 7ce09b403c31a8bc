/*
 * Feeds what happens in the game to the quest book. InitLinks ties events to the Check handlers; a
 * handler packs the facts into a record on its own stack and passes it to UpdateQuest, which sends
 * it through Run to the command manager. Changes to quests go through commands, and the book is
 * only read here. Tick runs beside this and asks for a new daily set when the old one is spent.
 * When the book reports a completed quest, OnQuestCompleted passes it on as an achievement event
 * and a metric. Links are made in Init and must be undone before the object goes.
 */
#include "logic/QuestMgr.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "content/GuideDefs.h"
#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
#include "data/AchievementMgrData.h"
#include "data/CardData.h"
#include "data/ChallengeData.h"
#include "data/ChampionshipMgrData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/LeagueData.h"
#include "data/MainData.h"
#include "data/QuestMgrData.h"
#include "data/TaskData.h"
#include "data/TeamData.h"
#include "logic/Championship.h"
#include "logic/GameCmdMgr.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "system/MetricsGameEvents.h"
#include "system/MetricsMgr.h"
#include "system/core/VexaLogger.h"

#include <sstream>

CQuestMgr::TEvents CQuestMgr::m_Events;

namespace
{
// The one way to the modify command for updates, visits, collecting and adding. Without a command
// manager the caller still gets a result object, a failed one with code -1, so it need not test
// for null.
CGameCommand::TResult* Run(const CGameCmdModifyQuest::SCQInitInfo& info)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    return commands != nullptr ? commands->RunCommand<CGameCmdModifyQuest>(info)
                               : CGameCommand::TResult::FailedResult(-1);
}

int DefIdOf(const CGameObjectDef* def)
{
    return def != nullptr ? def->GetID() : 0;
}

// "1, 2, 3": the set's quest ids in the definition's order.
std::string IdList(const CDailyQuestData& daily)
{
    std::ostringstream text;
    const CDailyQuestDef* def = daily.GetDQuestDef();
    bool first = true;
    // The conditional yields a vector by value, which the loop keeps alive until it ends; with no
    // definition it is empty and the text is "".
    for (int id : def != nullptr ? def->GetQuestIds() : std::vector<int>())
    {
        text << (first ? "" : ", ") << id;
        first = false;
    }
    return text.str();
}
} // namespace

CQuestMgr::~CQuestMgr()
{
    // Named with its class because a virtual call in a destructor goes no further down than this
    // class anyway. The links are undone a second time below, so unlinking has to accept a link
    // that is already undone.
    CQuestMgr::End();
    _Unlink();
}

CQuestMgrData* CQuestMgr::GetQuestMgrData() const
{
    // Null both when no data is attached and when it is of another type, so callers test the
    // result before they use it.
    return dynamic_cast<CQuestMgrData*>(GetData());
}

bool CQuestMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    // -1 matches no day key, so the first Tick after Init may ask for a daily set even when the
    // tier has no definition.
    m_lastCreateAttemptDay = -1;
    InitLinks();
    EnableTick(true);
    return IsInitialised();
}

void CQuestMgr::InitLinks()
{
    CCityData::TEvents& city = CCityData::ms_events;
    m_taskStarted.Link(city.eOnTaskStarted, this, &CQuestMgr::CheckStartTask);
    m_taskFinished.Link(city.eOnTaskFinished, this, &CQuestMgr::CheckFinishTask);
    CGamePlayerData::TEvents& player = CGamePlayerData::ms_PlayerEvent;
    m_itemsAdded.Link(player.itemsAdded, this, &CQuestMgr::CheckAddItem);
    m_itemsRemoved.Link(player.itemsRemoved, this, &CQuestMgr::CheckRemoveItem);
    m_packUsed.Link(player.packRemoved, this, &CQuestMgr::CheckUseItem);
    m_cardAdded.Link(player.cardAdded, this, &CQuestMgr::CheckCardAdded);
    m_matchFinished.Link(CChampionship::m_sEvents.eOnMatchFinished, this, &CQuestMgr::CheckMatchFinish);
    CCityData* data = CityServices::City();
    CChampionshipMgrData* champs = data != nullptr ? data->GetChampionshipMgrData() : nullptr;
    // This event is reached through the challenge data, while the others are static. The city's
    // championship data must therefore exist when Init runs; otherwise the star link is left
    // unmade and CheckStarRewarded is not called through it.
    if (CChallengeMgrData* challenges = champs != nullptr ? champs->GetChallengeMgrData() : nullptr)
        m_starRewarded.Link(challenges->GetEvents().starRewarded, this, &CQuestMgr::CheckStarRewarded);
    m_leagueJoined.Link(CLeagueData::m_sEvents.eOnEntered, this, &CQuestMgr::CheckJoinLeague);
    m_leagueFinished.Link(CLeagueData::m_sEvents.eOnFinished, this, &CQuestMgr::CheckFinishLeague);
    m_questCompleted.Link(CQuestMgrData::m_sEvents.questCompleted, this, &CQuestMgr::OnQuestCompleted);
}

void CQuestMgr::_Unlink()
{
    m_taskStarted.Unlink();
    m_taskFinished.Unlink();
    m_itemsAdded.Unlink();
    m_itemsRemoved.Unlink();
    m_packUsed.Unlink();
    m_cardAdded.Unlink();
    m_matchFinished.Unlink();
    m_starRewarded.Unlink();
    m_leagueJoined.Unlink();
    m_leagueFinished.Unlink();
    m_questCompleted.Unlink();
}

void CQuestMgr::End()
{
    // The manager goes with its city: nothing it heard may reach it after.
    _Unlink();
    CGameObject::End();
}

void CQuestMgr::Tick()
{
    CQuestMgrData* book = GetQuestMgrData();
    const CGamePlayerData* player = CityServices::Player();
    const CPlayerDef* def = CityServices::PlayerDef();
    // Nothing is created until the book, the player and the player definition are all there and
    // the player has reached minDailyLvl; the next tick simply tests again.
    if (book == nullptr || player == nullptr || def == nullptr || player->GetLevel() < def->minDailyLvl)
        return;
    const CDailyQuestData* daily = book->GetDailyQuest();
    // A set is replaced only when its waiting time is down to 0 and it is invalid as well. Having
    // no set at all counts as due.
    if (daily != nullptr && (daily->GetTimeToCreateNext() != 0 || !daily->IsInvalid()))
        return;
    // Without a daily definition for the tier the command would fail every second: it is asked
    // once a day (and again after the tier changed).
    const int day = CityServices::Now() / 86400;
    // Day and tier share one number: day 20000 with tier 3 gives 320003, and moving to tier 4
    // gives 320004, which differs and allows another try on the same day. Keys stay distinct only
    // while tiers lie between 0 and 15.
    const int key = day * 16 + player->GetTier();
    // The once-a-day limit applies only when the definition is lacking. With a definition present,
    // a failed creation is tried again on the next tick.
    if (!book->HasDailyDefinitionForTier())
    {
        if (m_lastCreateAttemptDay == key)
            return;
        m_lastCreateAttemptDay = key;
    }
    CreateDailyQuest(-1);
}

// Sends one happening of the given kind to the book. The record may be null for kinds that carry
// no details. Handlers pass the address of a local variable, so the pointer holds only for the
// length of this call and must not be kept by the command.
CGameCommand::TResult* CQuestMgr::UpdateQuest(int kind, const CQuestData::SUpdateInfo* record)
{
    CGameCmdModifyQuest::SCQInitInfo info;
    info.operation = CGameCmdModifyQuest::eUpdate;
    info.questType = kind;
    info.update = record;
    return Run(info);
}

CGameCommand::TResult* CQuestMgr::ModifyQuest(int questDataId, CGameCmdModifyQuest::EModificaion operation)
{
    CGameCmdModifyQuest::SCQInitInfo info;
    info.questDataId = questDataId;
    info.operation = operation;
    return Run(info);
}

CGameCommand::TResult* CQuestMgr::VisitQuest(const CQuestData* quest)
{
    // A null quest is sent on as id -1, which leaves the refusal to the command; CollectQuest
    // refuses before any command is run.
    return ModifyQuest(quest != nullptr ? quest->GetDataID() : -1, CGameCmdModifyQuest::eVisit);
}

CGameCommand::TResult* CQuestMgr::CollectQuest(const CQuestData* quest)
{
    // Collecting is for completed quests only; a null or unfinished one gives a failed result and
    // the book is not touched.
    if (quest == nullptr || !quest->IsCompleted())
        return CGameCommand::TResult::FailedResult(-1);
    return ModifyQuest(quest->GetDataID(), CGameCmdModifyQuest::eCollect);
}

CGameCommand::TResult* CQuestMgr::AddNewQuest(int questDefId)
{
    CGameCmdModifyQuest::SCQInitInfo info;
    info.questDefId = questDefId;
    info.operation = CGameCmdModifyQuest::eAdd;
    return Run(info);
}

CGameCommand::TResult* CQuestMgr::CreateDailyQuest(int dailyDefId)
{
    CGameCmdCreateDaily::TInitInfo info;
    info.dailyDefId = dailyDefId;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    const CQuestMgrData* book = GetQuestMgrData();
    const CDailyQuestData* before = book != nullptr ? book->GetDailyQuest() : nullptr;
    // The id held before the command tells a new set from the old one afterwards. A failed command
    // leaves the id as it was, so nothing is logged; -1 stands for no earlier set.
    const int beforeId = before != nullptr ? before->GetDataID() : -1;
    CGameCommand::TResult* result =
        commands != nullptr ? commands->RunCommand<CGameCmdCreateDaily>(info) : CGameCommand::TResult::FailedResult(-1);
    // Read again, because the command may have put another set in the book and the pointer taken
    // before it may no longer be valid.
    const CDailyQuestData* daily = book != nullptr ? book->GetDailyQuest() : nullptr;
    if (daily != nullptr && daily->GetDataID() != beforeId)
        VexaLogger("INFO", "CQuestMgr: daily set %d created with quests %s", daily->GetDefID(),
                   IdList(*daily).c_str());
    return result;
}

CGameCommand::TResult* CQuestMgr::CollectDailyQuest(int itemId, int amount)
{
    const CQuestMgrData* book = GetQuestMgrData();
    const CDailyQuestData* daily = book != nullptr ? book->GetDailyQuest() : nullptr;
    CGameCmdCollectDaily::SGCCDInitInfo info;
    // Without a daily set the command is still run, with id -1.
    info.dailyDataId = daily != nullptr ? daily->GetDataID() : -1;
    info.itemId = itemId;
    info.amount = amount;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    return commands != nullptr ? commands->RunCommand<CGameCmdCollectDaily>(info)
                               : CGameCommand::TResult::FailedResult(-1);
}

void CQuestMgr::CheckVisitScreen(int screen)
{
    // Stored before the quests are updated, so code that runs during the update already reads the
    // new screen from GetLastVisitedScreen.
    m_lastVisitedScreen = screen;
    const CVisitScreenQuestData::TVSQInitInfo record(screen);
    UpdateQuest(CQuestDef::eQuestScreenVisit, &record);
}

void CQuestMgr::CheckLineUp(bool toTeam)
{
    // The record holds 0 for a change to the team and 1 for the other case.
    const CLineUpQuestData::TLUQInitInfo record(toTeam ? 0 : 1);
    UpdateQuest(CQuestDef::eQuestLineUp, &record);
}

void CQuestMgr::CheckSetTrophy(int)
{
    const CTrophyQuestData::TVQInitInfo record;
    UpdateQuest(CQuestDef::eQuestTrophies, &record);
}

void CQuestMgr::CheckStartTask(const CTaskData* task)
{
    if (task == nullptr)
        return;
    // The second value tells the two ends of a task apart: 0 here at the start, 1 in
    // CheckFinishTask.
    const CTaskQuestData::SHTUpdateInfo record(task->GetDefID(), 0);
    UpdateQuest(CQuestDef::eQuestTask, &record);
}

void CQuestMgr::CheckFinishTask(const CTaskData* task)
{
    if (task == nullptr)
        return;
    const CTaskQuestData::SHTUpdateInfo record(task->GetDefID(), 1);
    UpdateQuest(CQuestDef::eQuestTask, &record);
    // A finished task is reported twice, once with its definition for task quests and once without
    // a record for the building and research kind.
    UpdateQuest(CQuestDef::eQuestBuildingResearch, nullptr);
}

void CQuestMgr::CheckAddItem(CGamePlayerData::TItemEventData* event)
{
    if (event == nullptr || event->itemDef == nullptr)
        return;
    // The last argument gives the direction, true for items gained; CheckRemoveItem sends the same
    // record with false.
    const CItemsQuestData::SHIQDupdateInfo record(event->itemDef->GetID(), event->amount, true);
    UpdateQuest(CQuestDef::eQuestItem, &record);
}

void CQuestMgr::CheckRemoveItem(CGamePlayerData::TItemEventData* event)
{
    if (event == nullptr || event->itemDef == nullptr)
        return;
    const CItemsQuestData::SHIQDupdateInfo record(event->itemDef->GetID(), event->amount, false);
    UpdateQuest(CQuestDef::eQuestItem, &record);
}

void CQuestMgr::CheckUseItem(CGamePlayerData::TPackEventData* event)
{
    const CShopPackDef* pack = event != nullptr ? event->packDef : nullptr;
    // Packs of category 10 are not reported to item quests.
    if (pack == nullptr || pack->GetCategory() == 10)
        return;
    // Using a pack counts as removing what it holds: the object's id and the pack's quantity are
    // sent, not the pack's own id.
    const CItemsQuestData::SHIQDupdateInfo record(pack->GetObjectId(), pack->GetQuantity(), false);
    UpdateQuest(CQuestDef::eQuestItem, &record);
}

void CQuestMgr::CheckCardAdded(const CCardData* card)
{
    // Only the first copy of a card counts. When the counter reads 2 or more the player already
    // had the card, and card quests are not updated.
    if (card != nullptr && card->GetCopyCounter() == 1)
        UpdateQuest(CQuestDef::eQuestCards, nullptr);
}

void CQuestMgr::CheckMatchFinish(CChampionship* championship)
{
    const CChampionshipDef* def = championship != nullptr ? championship->GetChampionshipDef() : nullptr;
    if (def == nullptr)
        return;
    CMatchQuestData::SPMUpdateInfo record;
    record.competition = def->GetType();
    // The definition's id is passed on only for type 0; for other types the field is 0.
    record.challengeId = def->GetType() == 0 ? def->GetID() : 0;
    // Without a local team the formation and strategy keep the values the record was built with.
    if (const CTeamData* team = championship->GetLocalTeam())
    {
        record.formationId = DefIdOf(team->GetFormation());
        record.strategyId = DefIdOf(team->GetStrategy());
    }
    const CMatch* match = championship->GetMatch();
    record.result = match != nullptr ? match->GetSummary().GetResult() : 0;
    UpdateQuest(CQuestDef::eQuestMatch, &record);
    // A challenge match moves two kinds of quest: the match kind above and, with the same result
    // and the challenge's episode, the competition kind. Other championships stop after the first.
    if (const auto* challenge = dynamic_cast<const CChallengeDef*>(def))
    {
        const CCompetitionQuestData::SCCQInitInfo competition(record.result, 0, -1, challenge->GetEpisodeId());
        UpdateQuest(CQuestDef::eQuestCompetition, &competition);
    }
}

void CQuestMgr::CheckLeagueMatchSides(bool homeIsMine, bool rivalIsMine, int homeResult, int formationId,
                                      int strategyId)
{
    int result = homeResult;
    // The result is given from the home side, so it is mirrored when the user is the rival: 2
    // becomes 0, 0 becomes 2, and other values such as 1 stay. If both sides are the user's, the
    // home view is kept; if neither is, nothing is reported.
    if (!homeIsMine && rivalIsMine)
        result = homeResult == 2 ? 0 : homeResult == 0 ? 2 : homeResult;
    else if (!homeIsMine)
        return;
    CMatchQuestData::SPMUpdateInfo record;
    record.competition = 1;
    record.formationId = formationId;
    record.strategyId = strategyId;
    record.result = result;
    record.challengeId = 0;
    UpdateQuest(CQuestDef::eQuestMatch, &record);
}

void CQuestMgr::CheckLeagueMatchSimulated(CMatch* match)
{
    if (match == nullptr)
        return;
    const std::string me = CDataServices::GetLoggedUserId();
    const CTeamData* home = match->GetHomeTeam().GetTeamData();
    const CTeamData* rival = match->GetRivalTeam().GetTeamData();
    // The test for an empty id matters while nobody is logged in: a team with an empty owner would
    // otherwise equal the empty user id and pass as the user's.
    const bool homeIsMine = home != nullptr && !me.empty() && home->GetOwner() == me;
    const bool rivalIsMine = rival != nullptr && !me.empty() && rival->GetOwner() == me;
    // This falls back to the rival even when neither side is the user's; that does no harm, as
    // CheckLeagueMatchSides then returns before it uses the formation or strategy.
    const CTeamData* mine = homeIsMine ? home : rival;
    CheckLeagueMatchSides(homeIsMine, rivalIsMine, match->GetSummary().GetResult(),
                          mine != nullptr ? DefIdOf(mine->GetFormation()) : 0,
                          mine != nullptr ? DefIdOf(mine->GetStrategy()) : 0);
}

void CQuestMgr::CheckStarRewarded(const CGameObjectData*)
{
    UpdateQuest(CQuestDef::eQuestStars, nullptr);
}

void CQuestMgr::CheckJoinLeague(const CLeagueData* league)
{
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    // The second value is 1 for leagues, where challenge matches send 0. Joining has no result yet
    // and sends 0, and a league without a definition sends type -1.
    const CCompetitionQuestData::SCCQInitInfo record(0, 1, def != nullptr ? def->GetLeagueType() : -1);
    UpdateQuest(CQuestDef::eQuestCompetition, &record);
}

void CQuestMgr::CheckFinishLeague(const CLeagueData* league)
{
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    const int mine = league != nullptr ? league->GetLocalPlayerIdx() : -1;
    // Positions count from 0, so the winner has position 0 and sends result 2, while all other
    // places send 0. A local index below 0 means the player is not in the league and is never
    // looked up.
    const bool first = mine >= 0 && league->GetPlayerPosition(mine) == 0;
    const CCompetitionQuestData::SCCQInitInfo record(first ? 2 : 0, 1,
                                                     def != nullptr ? def->GetLeagueType() : -1);
    UpdateQuest(CQuestDef::eQuestCompetition, &record);
}

void CQuestMgr::OnQuestCompleted(const CQuestData* quest)
{
    const CQuestMgrData* book = GetQuestMgrData();
    const CQuestDef* def = quest != nullptr ? quest->GetQuestDef() : nullptr;
    if (def == nullptr || book == nullptr)
        return;
    VexaLogger("INFO", "CQuestMgr: quest %d completed", def->GetID());
    // Only quests of the achievement kind raise the event, and only when the achievement data
    // knows a definition for them; the metric below is sent for other quests too.
    if (def->GetFuncType() == CQuestDef::eFuncAchievement && book->GetAchievements() != nullptr)
    {
        if (const CAchievementDef* achievement = book->GetAchievements()->GetAchievDefFromQuest(quest))
            m_Events.achievementObtained(achievement);
    }
    const CQuestData* recommended = book->GetRecommendedQuest();
    // Compared by definition id, not by pointer, so two data objects of the same quest still count
    // as the recommended one.
    const bool isRecommended = recommended != nullptr && recommended->GetDefID() == def->GetID();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    // The session length is 0 when the main data is not available, so the metric can still be
    // sent.
    SGameMetricDataQuestCompleted metric(def->GetID(), def->GetCatId(), isRecommended,
                                         main != nullptr ? static_cast<float>(main->GetGameStats().totalSessionLength)
                                                         : 0.0f);
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
        metrics->Signal(metric);
}
