/*
 * Runs the fill as a chain of asynchronous steps: a search for blackboards, the load of their
 * shared profiles, filtering, a random draw, then the optional placing of users and bots for what
 * is left. _Wait hooks the callback that continues the chain, and the callbacks begin with
 * _Answered, so m_pWaiting tells whether an answer is outstanding. m_blackboards and m_profiles
 * own their objects and must stay aligned by index. When users are placed, the league is saved
 * first and their blackboards after it, one by one; a save conflict reloads the league and starts
 * the chain again. Resolve or _Fail settles m_result, and End breaks the chain off.
 */
#include "data/LeagueFiller.h"

#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/LeagueData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedEntityData.h"
#include "data/SharedProfileData.h"
#include "logic/GameRandomizer.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/EntityBatchLoads.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <memory>

namespace
{
// A league's days plus 36 hours: a candidate's last league is over.
const int kLeagueOverMargin = 129600;

// Without a randomizer the lower bound comes back, so draws become fixed: GetRandomDatas then
// takes the candidates from the front, in order.
int RandomInteger(int a, int b)
{
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    return randomizer != nullptr ? randomizer->RandomInteger(a, b) : a;
}

// Null while there is no data manager. The callers differ on that: FillLeagueData goes straight to
// bots, SaveLeague fails the fill with 0, and SaveCurrentBB stops saving and completes the fill.
CVexaStorageMgr* Storage()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

// A missing configuration counts as off.
bool RealPlayersSwitch()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr && config->GetGameSettings().m_league_realPlayers;
}
} // namespace

CLeagueFiller::CLeagueFiller() = default;

CLeagueFiller::~CLeagueFiller()
{
    End();
}

void CLeagueFiller::End()
{
    // The delegate goes first, so that a late answer can't call into a filler that was ended or
    // destroyed.
    if (m_pWaiting != nullptr && m_waitingCB != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, m_waitingCB);
    m_pWaiting = nullptr;
    m_waitingCB = nullptr;
    _ClearCandidates();
    if (m_result.IsPending())
        m_result.Resolve(false, -1);
    m_league = nullptr;
}

void CLeagueFiller::_ClearCandidates()
{
    // The batch is dropped before the profiles because its loads hold raw pointers to them.
    m_batch.reset();
    for (CMPBlackBoardData* board : m_blackboards)
        delete board;
    for (CSharedProfileData* profile : m_profiles)
        delete profile;
    m_blackboards.clear();
    m_profiles.clear();
}

void CLeagueFiller::_Wait(CVexaLatentObject* latent, void (CLeagueFiller::*cb)(CVexaLatentObject*))
{
    // Only a pending latent is recorded: OnPlayersFound takes a non-null m_pWaiting as "the chain
    // goes on elsewhere", and End uses it to find the delegate to remove. The latent must not be
    // null.
    if (latent->IsPending())
    {
        m_pWaiting = latent;
        m_waitingCB = cb;
    }
    latent->AddOnReadyDelegate(this, cb);
}

// Removes no delegate, so it may only be called when no answer is outstanding: after _Answered, or
// before a new _Wait. The pending check keeps a settled result from being resolved twice.
void CLeagueFiller::_Fail(int code)
{
    m_pWaiting = nullptr;
    if (m_result.IsPending())
        m_result.Resolve(false, code);
}

// The returned latent is the member m_result, so it belongs to the filler and is used again by the
// next fill. It may already be settled on return, for instance for a null or a full league.
CVexaLatentObject* CLeagueFiller::FillLeague(CLeagueData* league)
{
    if (m_result.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_result.End();
    m_result.Init();
    m_league = league;
    // Reset here and not in FillLeagueData, which a conflict enters again; otherwise the retry
    // limit would never be reached.
    m_conflicts = 0;
    FillLeagueData();
    return &m_result;
}

// Entry of the chain, both for a new fill and after a conflict reload. Candidates of an earlier
// round are freed before the new search, since the places needed and the average may have changed
// with the reload.
void CLeagueFiller::FillLeagueData()
{
    if (m_league == nullptr)
    {
        _Fail(-1);
        return;
    }
    if (m_league->GetPlayersNeeded() == 0)
    {
        Resolve();
        return;
    }
    _ClearCandidates();
    CVexaStorageMgr* storage = Storage();
    const CLeagueDef* def = m_league->GetLeagueDef();
    if (storage == nullptr || def == nullptr)
    {
        // No search: every free place is a bot.
        OnPlayersFound(nullptr);
        return;
    }
    // One day per player of the definition plus the margin: with 10 players the cut lies 10 days
    // and 36 hours before now.
    const int before = CDataServices::Now() - def->GetNumPlayers() * CLeagueData::kDaySeconds - kLeagueOverMargin;
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    VexaServer::TQueryBuilder::TSelector date;
    date._Add("$lt:", VexaServer::TQueryBuilder::TValue(before));
    // The lower bound leaves out blackboards whose leagueDate is 0.
    date.GT(VexaServer::TQueryBuilder::TValue(0));
    query.Field("leagueDate", date);
    _Wait(storage->FindEntities("mpBlackBoard", query.GetText(), -1, -1, "", "ASC"),
          &CLeagueFiller::OnBlackBoardsFound);
}

void CLeagueFiller::OnBlackBoardsFound(CVexaLatentObject* latent)
{
    _Answered();
    LoadBBFromResult(latent);
    GetShareDatasFromBB();
}

void CLeagueFiller::LoadBBFromResult(CVexaLatentObject* latent)
{
    if (latent == nullptr || !latent->IsSucceeded())
        return;
    // The cast relies on FindEntities delivering its reply as a string result. Text that does not
    // parse gives a null reply, which the array check turns away as well; cJSON_Delete accepts
    // null.
    cJSON* reply = cJSON_Parse(static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult().c_str());
    if (!cJSON_IsArray(reply))
    {
        cJSON_Delete(reply);
        return;
    }
    const std::string me = CDataServices::GetLoggedUserId();
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, reply)
    {
        // The element's userID becomes the owner of the board. The logged-in user's own board is
        // skipped, so nobody is drawn as their own opponent.
        const cJSON* user = cJSON_GetObjectItem(element, "userID");
        if (!cJSON_IsObject(element) || !cJSON_IsString(user) || user->valuestring[0] == '\0' ||
            me == user->valuestring)
            continue;
        char* text = cJSON_PrintUnformatted(element);
        auto* board = new CMPBlackBoardData();
        // A loaded board belongs to m_blackboards from here on. The text from cJSON has to be
        // released with cJSON_free, and valuestring is valid only until the reply is deleted
        // below.
        if (text != nullptr && CVexaStorageMgr::LoadObjectFromText(*board, user->valuestring, text))
            m_blackboards.push_back(board);
        else
            delete board;
        cJSON_free(text);
    }
    cJSON_Delete(reply);
}

// Builds one load per board in the same order, so index i means the same candidate in
// m_blackboards, m_profiles and the batch. OnPlayersFound depends on this. With no boards the
// batch is started with an empty list.
void CLeagueFiller::GetShareDatasFromBB()
{
    std::vector<CEntityBatchLoads::SLoad> loads;
    for (CMPBlackBoardData* board : m_blackboards)
    {
        auto* profile = new CSharedProfileData();
        m_profiles.push_back(profile);
        CEntityBatchLoads::SLoad load;
        load.type = "sharedProfile";
        load.owner = board->GetUserId();
        load.id = board->GetId();
        load.object = profile;
        loads.push_back(load);
    }
    m_batch = std::make_unique<CEntityBatchLoads>();
    _Wait(m_batch->Start(loads), &CLeagueFiller::OnPlayersFound);
}

// Also called directly with null when no search is possible; the lists are then empty and the fill
// falls through to the bots.
void CLeagueFiller::OnPlayersFound(CVexaLatentObject* latent)
{
    _Answered();
    // A failed batch leaves no candidates; a profile that did not load is no candidate.
    const std::unique_ptr<CEntityBatchLoads>& batch = m_batch;
    const bool loaded = latent != nullptr && latent->IsSucceeded() && batch != nullptr;
    for (size_t i = 0; i < m_profiles.size(); ++i)
    {
        if (!loaded || i >= batch->GetLoads().size() || !batch->GetLoads()[i].loaded)
        {
            delete m_profiles[i];
            // The slot is set to null instead of being erased, which would shift later profiles
            // away from their boards. FilterDatas then removes the pair.
            m_profiles[i] = nullptr;
        }
    }
    FilterDatas();
    GetRandomDatas();
    FillWithPlayers();
    // FillWithPlayers may have taken the chain over. Either a save is outstanding, or the result
    // is already settled; adding bots here as well would do the work of SaveCurrentBB twice.
    if (m_pWaiting != nullptr || !m_result.IsPending())
        return; // the league is being saved
    FillWithBots();
    // The user's own board was left out of the search, so it gets the league separately.
    if (CGameDataMgr* data = CGameDataMgr::GetInstance())
        if (CMPBlackBoardData* own = data->GetMPBlackBoard())
            own->SetLeague(m_league);
    Resolve();
}

bool CLeagueFiller::IsElegible(const CSharedProfileData* profile) const
{
    const CLeagueDef* def = m_league != nullptr ? m_league->GetLeagueDef() : nullptr;
    if (profile == nullptr || def == nullptr || profile->GetLeagueDefID() != m_league->GetDefID())
        return false;
    const int count = m_league->GetCount();
    // GetAverage is used as a total and divided by the count here. With a total of 3000 for 4
    // players the average is 750, and a quality difference of 100 admits 650 to 850, both ends
    // included. An empty league counts as average 0.
    const double average = count > 0 ? static_cast<double>(m_league->GetAverage()) / count : 0.0;
    return std::fabs(average - profile->GetLeaguePoints()) <= static_cast<double>(def->GetQualityDiff());
}

void CLeagueFiller::FilterDatas()
{
    std::vector<CMPBlackBoardData*> boards;
    std::vector<CSharedProfileData*> profiles;
    for (size_t i = 0; i < m_blackboards.size(); ++i)
    {
        CSharedProfileData* profile = i < m_profiles.size() ? m_profiles[i] : nullptr;
        // A candidate already in this league is no candidate.
        if (IsElegible(profile) && !m_league->IsPlayerInsideLeague(m_blackboards[i]->GetId()))
        {
            boards.push_back(m_blackboards[i]);
            profiles.push_back(profile);
        }
        else
        {
            // A pair is either moved to the new lists or deleted, so the swap below leaves nothing
            // without an owner. Deleting a null profile does nothing.
            delete m_blackboards[i];
            delete profile;
        }
    }
    m_blackboards.swap(boards);
    m_profiles.swap(profiles);
}

// Cuts the candidates down to the free places; with fewer candidates than places, all stay. For 3
// places and 5 candidates the draws use indexes 0 to 4, 0 to 3 and 0 to 2, and the 2 left over are
// deleted.
void CLeagueFiller::GetRandomDatas()
{
    const size_t needed = static_cast<size_t>(m_league->GetPlayersNeeded());
    if (m_blackboards.size() < needed)
        return;
    std::vector<CMPBlackBoardData*> boards;
    std::vector<CSharedProfileData*> profiles;
    while (boards.size() < needed)
    {
        const int index = RandomInteger(0, static_cast<int>(m_blackboards.size()) - 1);
        // Changes the board in memory only. It is written by SaveCurrentBB, which is reached only
        // when users are really placed.
        m_blackboards[index]->SetLeague(m_league);
        boards.push_back(m_blackboards[index]);
        profiles.push_back(m_profiles[index]);
        // Taking the drawn pair out of both lists prevents a second draw of it and keeps them
        // aligned.
        m_blackboards.erase(m_blackboards.begin() + index);
        m_profiles.erase(m_profiles.begin() + index);
    }
    for (CMPBlackBoardData* board : m_blackboards)
        delete board;
    for (CSharedProfileData* profile : m_profiles)
        delete profile;
    m_blackboards.swap(boards);
    m_profiles.swap(profiles);
}

// With the switch off the candidates stay in the lists for the getters, but no place is given to
// them. A placed user gets a random streak, just like a bot.
void CLeagueFiller::FillWithPlayers()
{
    if (!RealPlayersSwitch() || m_blackboards.empty())
        return;
    for (size_t i = 0; i < m_blackboards.size(); ++i)
    {
        const CSharedProfileData* profile = m_profiles[i];
        m_league->AddPlayer(profile->GetUserID(), m_blackboards[i]->GetId(), profile->GetNick(),
                            profile->GetProfileInfo(), profile->GetLeaguePoints(), GetRandomStrike(), 0);
        m_blackboards[i]->SetLeague(m_league);
    }
    SaveLeague();
}

void CLeagueFiller::FillWithBots()
{
    // Read once before the loop, because AddBot adds players and the number needed changes
    // meanwhile.
    const int bots = m_league->GetPlayersNeeded();
    for (int i = 0; i < bots; ++i)
        AddBot();
    m_usedTeams.clear();
    m_usedNames.clear();
}

int CLeagueFiller::GetBotTeamDefID()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CLeagueDef* def = m_league != nullptr ? m_league->GetLeagueDef() : nullptr;
    if (content == nullptr || def == nullptr)
        return -1;
    const std::vector<const CTeamDef*>& teams = content->GetTeamDefsByCategory(def->GetLeagueType());
    if (teams.empty())
        return -1;
    // A category with fewer teams than one fill needs: the draw starts again from all of them.
    size_t usedHere = 0;
    for (const CTeamDef* team : teams)
        usedHere += m_usedTeams.count(team->GetID());
    // Guarantees an unused team before the loop below, which would otherwise have no way out. With
    // 3 teams the fourth draw finds usedHere at 3 and frees them; ids of other categories stay
    // marked.
    if (usedHere >= teams.size())
        for (const CTeamDef* team : teams)
            m_usedTeams.erase(team->GetID());
    int id = content->GetRandomTeamDefIDByCat(def->GetLeagueType());
    while (m_usedTeams.count(id) != 0)
        id = content->GetRandomTeamDefIDByCat(def->GetLeagueType());
    m_usedTeams.insert(id);
    return id;
}

std::string CLeagueFiller::GetRandomName()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content != nullptr ? content->GetPlayerDef() : nullptr;
    if (player == nullptr || player->botTeamNames.empty())
        return std::string();
    size_t usedHere = 0;
    // Counts list entries, not distinct names, so a name listed twice counts twice and the total
    // still reaches the list size once all names are used.
    for (const std::string& name : player->botTeamNames)
        usedHere += m_usedNames.count(name);
    if (usedHere >= player->botTeamNames.size())
        for (const std::string& name : player->botTeamNames)
            m_usedNames.erase(name);
    std::string name = player->GetRandBotTeamName();
    while (m_usedNames.count(name) != 0)
        name = player->GetRandBotTeamName();
    m_usedNames.insert(name);
    return name;
}

Profile::TProfileInfo CLeagueFiller::GetRandomProfile()
{
    Profile::TProfileInfo profile;
    if (const CProfileMgr* kits = CProfileMgr::GetInstance())
    {
        kits->CreateRandomShield(profile.shieldItems, false);
        kits->CreateRandomShirt(profile.shirt);
    }
    if (!profile.shieldItems.empty())
    {
        // The shirt takes the colours of the first shield item. If these two are equal, the second
        // item supplies the other colour.
        profile.shirt.firstColor = profile.shieldItems[0].firstColor;
        profile.shirt.secondColor = profile.shieldItems[0].secondColor;
        if (profile.shirt.firstColor == profile.shirt.secondColor && profile.shieldItems.size() > 1)
            profile.shirt.secondColor = profile.shieldItems[1].secondColor;
    }
    profile.teamName = GetRandomName();
    return profile;
}

CLeagueDef::TLeagueStrike CLeagueFiller::GetRandomStrike()
{
    CLeagueDef::TLeagueStrike strike;
    strike.won = RandomInteger(4, 50);
    strike.drawn = RandomInteger(4, 50);
    strike.lost = RandomInteger(4, 50);
    strike.lastResults.clear();
    // The five results are drawn independently and need not agree with the totals above.
    for (int i = 0; i < 5; ++i)
        strike.lastResults.push_back(RandomInteger(0, 2));
    return strike;
}

void CLeagueFiller::AddBot()
{
    const int team = GetBotTeamDefID();
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    const std::string nick = main != nullptr ? main->GenerateRandomNick() : std::string("-");
    const Profile::TProfileInfo profile = GetRandomProfile();
    const int count = m_league->GetCount();
    // Integer division, so a total of 100 for 3 players gives 33. It is computed anew for each
    // bot.
    const int average = count > 0 ? m_league->GetAverage() / count : 0;
    m_league->AddPlayer(std::to_string(team), "", nick, profile, average, GetRandomStrike(), 0);
}

void CLeagueFiller::Resolve()
{
    // The state is set before the result resolves, so a listener already sees the league in state
    // 1.
    if (m_league != nullptr)
        m_league->SetState(1);
    if (m_result.IsPending())
        m_result.Resolve(true, 0);
}

// --- Saving placed users ---

void CLeagueFiller::SaveLeague()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        _Fail(0);
        return;
    }
    _Wait(storage->SaveEntity("LEAGUE", m_league->GetId(), m_league, nullptr), &CLeagueFiller::OnSaveLeague);
}

void CLeagueFiller::OnSaveLeague(CVexaLatentObject* latent)
{
    _Answered();
    if (latent->IsSucceeded())
    {
        m_saveIndex = 0;
        m_saveTries = 0;
        SaveCurrentBB();
        return;
    }
    // 409 is the HTTP conflict code: the stored league changed meanwhile. The code is passed on
    // once the retries are used up; other errors are reported as 0.
    if (latent->GetErrorCode() == 409 && m_conflicts < CSharedEntityData::kMaxConflictRetries)
    {
        ++m_conflicts;
        LoadLeagueData();
        return;
    }
    _Fail(latent->GetErrorCode() == 409 ? 409 : 0);
}

void CLeagueFiller::LoadLeagueData()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (data == nullptr)
    {
        _Fail(0);
        return;
    }
    // Kept apart because the load writes into m_league itself and may leave its id empty.
    m_reloadId = m_league->GetId();
    _Wait(data->LoadEntity("LEAGUE", CGameObjectData::kTransientOwner, m_reloadId.c_str(), m_league),
          &CLeagueFiller::OnLeagueLoaded);
}

void CLeagueFiller::OnLeagueLoaded(CVexaLatentObject* latent)
{
    _Answered();
    if (!latent->IsSucceeded())
    {
        _Fail(0);
        return;
    }
    // A backend that does not answer the id (the local emulated one) still loaded that league.
    if (m_league->GetId().empty())
        m_league->SetId(m_reloadId);
    FillLeagueData();
}

// Saves one board per call; OnBBSaved comes back here until the index passes the last one. Only
// then do the bots take the remaining places.
void CLeagueFiller::SaveCurrentBB()
{
    CVexaStorageMgr* storage = Storage();
    if (m_saveIndex >= static_cast<int>(m_blackboards.size()) || storage == nullptr)
    {
        FillWithBots();
        if (CGameDataMgr* data = CGameDataMgr::GetInstance())
            if (CMPBlackBoardData* own = data->GetMPBlackBoard())
                own->SetLeague(m_league);
        Resolve();
        return;
    }
    CMPBlackBoardData* board = m_blackboards[m_saveIndex];
    _Wait(storage->SaveEntity(board->GetEntityType(), board->GetId(), board, nullptr), &CLeagueFiller::OnBBSaved);
}

void CLeagueFiller::OnBBSaved(CVexaLatentObject* latent)
{
    _Answered();
    // The try counter rises only on failure. Four failures leave the index where it is; the fifth
    // reaches kMaxSaveTries, logs, and moves on to the next board, so an unsaved board does not
    // fail the fill.
    if (latent->IsSucceeded() || ++m_saveTries >= kMaxSaveTries)
    {
        if (!latent->IsSucceeded())
            VexaLogger("WARN", "CLeagueFiller: blackboard of a placed user not saved after %d tries", m_saveTries);
        ++m_saveIndex;
        m_saveTries = 0;
    }
    SaveCurrentBB();
}
