/*
 * Keeps the player's part in a timed event: progress, challenge stars, the event's own team and
 * the reward earned. Init starts an event and LoadFromSnapshot restores one; both then raise flags
 * for server records still to be created, found or loaded. Progress goes through UpdateAmount, the
 * reward step is worked out afresh from the amount, association total or ranking position, and
 * Collect pays it. Times are compared in seconds with CDataServices::Now, and the definition
 * decides whether the event is ranked, an association's or a challenge.
 */
#include "data/EventData.h"

#include "content/ChampionshipDefs.h"
#include "data/AssociationMgrData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/RankingEventData.h"
#include "data/TeamData.h"
#include "system/core/VexaException.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <limits>

namespace
{
CGameWorldData* World()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetGameWorldData() : nullptr;
}

// Milliseconds to seconds; anything outside the seconds' range (or not a number) is 0.
int Seconds(double ms)
{
    // Converting NaN or an out-of-range double to int is undefined, hence the checks before the
    // cast. The fraction is cut towards zero: 1999 ms gives 1 and -1999 ms gives -1.
    if (!std::isfinite(ms))
        return 0;
    const double s = std::trunc(ms / 1000.0);
    if (s < static_cast<double>(std::numeric_limits<int>::min()) || s > static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(s);
}
// The flags are saved as 1 (or true); either reads as set.
bool Flag(const CDataSnapshot::CObjectItemHandler& handler, const char* key)
{
    const cJSON* item = cJSON_GetObjectItem(handler.GetNode(), key);
    return cJSON_IsTrue(item) || (cJSON_IsNumber(item) && item->valuedouble != 0.0);
}
} // namespace

int EventTimeOffset()
{
    const CGameWorldData* world = World();
    const CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr;
    return player != nullptr ? player->GetEventOffset() : 0;
}

// ------------------------------------------------------------------- CServerActiveEventData

bool CServerActiveEventData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_eventDefID = ReadInt(handler, "eventDefID", 0);
    m_startTime = Seconds(ReadDouble(handler, "startTime", 0.0));
    m_endTime = Seconds(ReadDouble(handler, "endTime", 0.0));
    m_id = ReadString(handler, "id", "");
    return loaded;
}

// ------------------------------------------------------------------------------- CEventData

CEventData::~CEventData()
{
    // Inside a destructor the virtual call runs this class's End, which frees the team and settles
    // a waiting position result.
    End();
}

const CGameObjectDef* CEventData::_FindDefinition() const
{
    return dynamic_cast<const CEventDef*>(CDataServices::FindDefinition(m_defID));
}

const CEventDef* CEventData::GetEventDef() const
{
    return dynamic_cast<const CEventDef*>(GetDef());
}

bool CEventData::IsRanked() const
{
    const CEventDef* def = GetEventDef();
    return def != nullptr && def->IsRanked();
}

bool CEventData::IsAssociation() const
{
    const CEventDef* def = GetEventDef();
    return def != nullptr && def->IsAssociation();
}

const std::set<int>& CEventData::GetCardCategories() const
{
    // A reference is returned, so the case without a definition needs an empty set that outlives
    // the call.
    static const std::set<int> kEvery;
    const CEventDef* def = GetEventDef();
    return def != nullptr ? def->GetLimitValues() : kEvery;
}

// Takes ownership of the team and deletes the one it replaces; null just drops it. The same
// pointer is left alone, as deleting it would leave m_eventTeam dangling.
void CEventData::SetEventTeam(CTeamData* team)
{
    if (team == m_eventTeam)
        return;
    delete m_eventTeam;
    m_eventTeam = team;
}

// Raises flags and lowers none, so the callers reset them first. An association event needs its
// record found whether new or loaded. A ranked one is created when new, found when it was loaded
// without a ranking entity id, and loaded when the id is known.
void CEventData::_SetNeedsFromDef(bool loaded)
{
    if (IsAssociation())
        m_needsFind = true;
    else if (IsRanked())
    {
        if (!loaded)
            m_needsCreate = true;
        else if (m_rankingEntityID.empty())
            m_needsFind = true;
        else
            m_needsLoad = true;
    }
}

bool CEventData::Init(const TInitInfo& info)
{
    const auto* record = dynamic_cast<const TEDInitInfo*>(&info);
    if (record == nullptr)
    {
        CVexaException::ThrowException("CEventData::Init: the init info is not a TEDInitInfo", 0);
        return false;
    }
    if (!CGameObjectData::Init(info))
        return false;
    _ClearServerRecords();
    UpdateAmount(0);
    m_assocTotal = 0;
    m_start = record->start;
    m_end = record->end;
    m_entityID = record->eventID;
    m_teamSaved = false;
    m_collected = false;
    m_isNew = true;
    m_position = 0;
    m_positionTime = 0;
    m_lastFindPos = false;
    // Stays below UpdateAmount(0), which raises m_amountChanged for ranked and association events;
    // a new event starts as unchanged.
    m_amountChanged = m_entityReady = m_needsLoad = m_needsCreate = m_needsFind = false;
    m_stars.clear();
    SetEventTeam(nullptr);
    const CEventDef* def = GetEventDef();
    if (def != nullptr && def->GetType() == CEventDef::kChallengeEventType)
    {
        // A challenge gets a team of its own, owned by the event. If the team's Init fails the
        // event goes on without one, but still gets a star slot for each rival team.
        CTeamData::TTeamInitInfo team;
        team.defID = -1;
        team.transient = info.transient;
        team.trainingFactor = 0;
        team.userID = 0;
        team.isLocal = true;
        team.isEvent = true;
        const CGameWorldData* world = World();
        team.playerData = world != nullptr ? world->GetPlayerData() : nullptr;
        auto* eventTeam = new CTeamData();
        if (eventTeam->Init(team))
            SetEventTeam(eventTeam);
        else
            delete eventTeam;
        m_stars.assign(def->GetRivalTeams().size(), 0);
    }
    _SetNeedsFromDef(false);
    return true;
}

void CEventData::End()
{
    _ClearServerRecords();
    SetEventTeam(nullptr);
    m_teamSaved = false;
    // Whoever waits for the position gets a failure instead of waiting on an event that has ended.
    if (m_positionResult.IsPending())
        m_positionResult.Resolve(false, -1);
    CGameObjectData::End();
}

// Apart from lastFindPos, unset flags are left out, as is an amount of 0, since loading reads a
// missing one as unset or 0. The needs flags are not saved because loading works them out again.
bool CEventData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (m_collected)
        handler.SaveProperty("collec", 1);
    if (m_amount != 0)
        handler.SaveProperty("amount", m_amount);
    if (m_teamSaved)
        handler.SaveProperty("teamSaved", 1);
    if (m_isNew)
        handler.SaveProperty("isNew", 1);
    handler.SaveProperty("start", m_start);
    handler.SaveProperty("end", m_end);
    handler.SaveProperty("lastFindPos", m_lastFindPos);
    handler.SaveProperty("entityID", m_entityID);
    handler.SaveProperty("rankingEntityID", m_rankingEntityID);
    if (m_eventTeam != nullptr)
        handler.SaveProperty("teamData", *m_eventTeam);
    if (!m_stars.empty())
    {
        CDataSnapshot::CArrayItemHandler stars = handler.SaveInnerArray("stars", nullptr);
        for (int value : m_stars)
            stars.SaveElement(value);
    }
    return true;
}

bool CEventData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    _ClearServerRecords();
    SetEventTeam(nullptr);
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    using namespace DataReader;
    // Lowered before the UpdateAmount call further down, which raises m_amountChanged again for a
    // ranked or association event, unlike in Init.
    m_amountChanged = m_entityReady = m_needsLoad = m_needsCreate = m_needsFind = false;
    m_position = 0;
    m_positionTime = 0;
    m_assocTotal = 0;
    m_collected = Flag(handler, "collec");
    m_start = ReadInt(handler, "start", 0);
    m_end = ReadInt(handler, "end", 0);
    m_entityID = ReadString(handler, "entityID", "");
    m_teamSaved = Flag(handler, "teamSaved");
    m_isNew = Flag(handler, "isNew");
    m_lastFindPos = Flag(handler, "lastFindPos");
    m_rankingEntityID = ReadString(handler, "rankingEntityID", "");
    UpdateAmount(ReadInt(handler, "amount", 0));
    const cJSON* team = cJSON_GetObjectItem(handler.GetNode(), "teamData");
    if (cJSON_IsObject(team))
    {
        auto* eventTeam = new CTeamData();
        eventTeam->LoadFromSnapshot(HandlerOf(team));
        if (eventTeam->IsInitialised())
            SetEventTeam(eventTeam);
        else
            delete eventTeam;
    }
    m_stars.clear();
    const cJSON* stars = cJSON_GetObjectItem(handler.GetNode(), "stars");
    if (cJSON_IsArray(stars))
    {
        const int count = cJSON_GetArraySize(stars);
        for (int i = 0; i < count; ++i)
        {
            // An element that cannot be read still gets a slot, so the later stars keep their
            // index.
            int value = 0;
            ReadIntAt(stars, i, value);
            m_stars.push_back(value);
        }
    }
    _SetNeedsFromDef(true);
    LoadPositionDevice();
    return loaded;
}

int CEventData::GetChallengeStars(int index) const
{
    return index >= 0 && index < static_cast<int>(m_stars.size()) ? m_stars[static_cast<size_t>(index)] : 0;
}

int CEventData::GetTotalAmount() const
{
    return IsAssociation() ? m_assocTotal : m_amount;
}

// Replaces the amount and does not add to it. The change flag is set even when the number is the
// same, and is cleared for an event that is neither ranked nor an association's.
void CEventData::UpdateAmount(int amount)
{
    m_amount = amount;
    m_amountChanged = IsAssociation() || IsRanked();
}

CVexaLatentObject* CEventData::AddProgress(int amount)
{
    if (IsAssociation())
    {
        // Progress for an association event without an association is refused before the amount
        // changes or listeners hear of it.
        const CGameWorldData* world = World();
        const CAssociationMgrData* associations = world != nullptr ? world->GetAssociationMgrData() : nullptr;
        if (associations == nullptr || associations->GetAssociationID().empty())
            return CVexaLatentResult::FailedResult(-1);
    }
    // Added in 64 bits and clamped: 2147483000 + 1000 would be 2147484000 and is kept as
    // 2147483647.
    const long long sum = static_cast<long long>(m_amount) + amount;
    UpdateAmount(static_cast<int>(std::max<long long>(std::min<long long>(sum, std::numeric_limits<int>::max()),
                                                      std::numeric_limits<int>::min())));
    changedEvent(this);
    return UpdateEntities();
}

void CEventData::SetChallengeStars(int index, int stars)
{
    if (index < 0 || index > 1024)
        return;
    // Skipped slots count 0: with stars {3, 2}, setting index 3 to 1 gives {3, 2, 0, 1} and an
    // amount of 6. The sum replaces the amount, so setting the same stars again does not add them
    // twice.
    if (index >= static_cast<int>(m_stars.size()))
        m_stars.resize(static_cast<size_t>(index) + 1, 0);
    m_stars[static_cast<size_t>(index)] = stars;
    int sum = 0;
    for (int value : m_stars)
        sum += value;
    UpdateAmount(sum);
    changedEvent(this);
}

int CEventData::GetTimeToExpire() const
{
    return GetFinishTimeStamp() - CDataServices::Now();
}

int CEventData::GetTimeToStart() const
{
    return m_start - CDataServices::Now();
}

// The start second belongs to the event and the finish second does not, so IsActive is false from
// the same second in which IsFinished turns true.
bool CEventData::IsActive() const
{
    const int now = CDataServices::Now();
    return m_start <= now && now < GetFinishTimeStamp();
}

bool CEventData::IsIncoming() const
{
    return m_start < CDataServices::Now();
}

bool CEventData::IsFinished() const
{
    return CDataServices::Now() >= GetFinishTimeStamp();
}

// Gives the highest positive threshold not above the count, whatever the order of the steps, or 0
// when none is reached. With thresholds 10, 50 and 100 an amount of 70 gives 50. Ranked events
// count GetPosRanking instead of an amount.
int CEventData::GetStepQuantity() const
{
    const CEventDef* def = GetEventDef();
    if (def == nullptr)
        return 0;
    const int counted = IsRanked() ? GetPosRanking() : GetTotalAmount();
    int best = 0;
    for (const CEventDef::TRewardStep& step : def->GetRewardSteps())
        if (step.threshold > 0 && step.threshold <= counted && step.threshold > best)
            best = step.threshold;
    return best;
}

bool CEventData::IsCompleted() const
{
    const CEventDef* def = GetEventDef();
    if (def == nullptr)
        return IsFinished();
    // A ranked event completes at its finish, and then only with a step reached; the others can
    // complete early by reaching the top threshold.
    if (IsRanked())
        return GetStepQuantity() != 0 && IsFinished();
    return GetTotalAmount() >= def->GetMaxThreshold() || IsFinished();
}

bool CEventData::HasRewards() const
{
    const CEventDef* def = GetEventDef();
    if (def == nullptr)
        return false;
    // GetStepQuantity returns a threshold, so the step is found again by equality. A result of 0
    // matches only a step whose threshold is 0.
    const int reached = GetStepQuantity();
    for (const CEventDef::TRewardStep& step : def->GetRewardSteps())
        if (step.threshold == reached)
            return !step.rewards.empty();
    return false;
}

bool CEventData::CanCollect() const
{
    const CEventDef* def = GetEventDef();
    // The minimum is tested against the player's own m_amount even for an association event, whose
    // step comes from the association total.
    return !m_collected && HasRewards() && def != nullptr && m_amount >= def->GetMinQuantity();
}

int CEventData::GetNumRewardedMembers() const
{
    if (!IsAssociation())
        return 1;
    // Zero also covers a record that is not there yet, so GetCurrentRewards tests for it before
    // dividing.
    if (m_assocRecord == nullptr)
        return 0;
    const CEventDef* def = GetEventDef();
    const int minimum = def != nullptr ? def->GetMinQuantity() : 0;
    int count = 0;
    for (const auto& member : m_assocRecord->GetMembers())
        if (member.second >= minimum)
            ++count;
    return count;
}

std::map<int, int> CEventData::GetCurrentRewards() const
{
    std::map<int, int> rewards;
    const CEventDef* def = GetEventDef();
    if (def == nullptr)
        return rewards;
    const int reached = GetStepQuantity();
    for (const CEventDef::TRewardStep& step : def->GetRewardSteps())
        if (step.threshold == reached)
        {
            rewards = step.rewards;
            break;
        }
    // Prestige is shared among the qualifying members and rounded up: 100 for 3 members is 34
    // each. Other items are given whole, and the definition stays unchanged because rewards is a
    // copy.
    if (IsAssociation())
    {
        auto prestige = rewards.find(kPrestigeItem);
        const int members = GetNumRewardedMembers();
        // Without a qualifying member known (no record yet) the whole amount is given.
        if (prestige != rewards.end() && members > 0)
            prestige->second = static_cast<int>(std::ceil(static_cast<float>(prestige->second) / static_cast<float>(members)));
    }
    return rewards;
}

// Pays without testing anything, so CanCollect has to be asked first; a second call would pay
// again.
void CEventData::Collect()
{
    CGameWorldData* world = World();
    CGamePlayerData* player = world != nullptr ? world->GetPlayerData() : nullptr;
    if (player != nullptr)
        for (const auto& reward : GetCurrentRewards())
            player->AddItems(reward.first, reward.second, 13, "EVENT");
    // Set before the event fires, so listeners already see the reward as collected.
    m_collected = true;
    changedEvent(this);
}
