/*
 * Looks up other players' shared profiles, teams and blackboards, from a local cache where
 * possible and otherwise through commands or storage searches. Each kind of request has one
 * reusable result object and one wait slot, so a second request made while the first is pending is
 * answered with a failure. A callback clears its wait, moves the loaded records into the cache and
 * then resolves the result. Callers receive raw pointers to cached records; copies that get
 * replaced are kept until EndLookups, which also cancels the waits and fails pending results.
 */
#include "logic/ChampionshipLookups.h"

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdConventions.h"
#include "logic/commands/GameCmdDuelSearch.h"
#include "logic/commands/GameCmdSharedLoads.h"
#include "server/QueryBuilder.h"
#include "server/VexaStorageMgr.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

namespace
{
// Cache key of a user: the user id, or the entity id when there is no user id. Requests have to
// use the same form to hit the same entry.
std::string Key(const std::string& userId, const std::string& entityId)
{
    return userId.empty() ? entityId : userId;
}

CGameDataMgr* Data()
{
    return CGameDataMgr::GetInstance();
}

int32_t Find(const std::map<std::string, int32_t>& ids, const std::string& key)
{
    // The answer -1 covers both an unknown key and a stored -1, which the blackboard map uses for
    // a user whose list load brought no board.
    auto it = ids.find(key);
    return it != ids.end() ? it->second : -1;
}

// The members [user id, main data id] of an association record, added to users.
void AddMembers(const std::string& text, CChampionshipLookups::TUsers& users)
{
    // Text that does not parse gives a null root. The cJSON calls below accept null, so this case
    // ends in the same early return as a missing or wrongly typed member list.
    cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
    const cJSON* members = cJSON_GetObjectItem(root, "members");
    if (!cJSON_IsArray(members))
    {
        cJSON_Delete(root);
        return;
    }
    const cJSON* member = nullptr;
    cJSON_ArrayForEach(member, members)
    {
        const cJSON* user = cJSON_IsArray(member) ? cJSON_GetArrayItem(member, 0) : nullptr;
        const cJSON* entity = cJSON_IsArray(member) ? cJSON_GetArrayItem(member, 1) : nullptr;
        // An entry without a usable user id is skipped and the rest still count. A missing entity
        // id becomes an empty string, and a user listed again takes the later entry's value.
        if (!cJSON_IsString(user) || user->valuestring[0] == '\0')
            continue;
        users[user->valuestring] = cJSON_IsString(entity) ? entity->valuestring : "";
    }
    cJSON_Delete(root);
}

template <class TCmd> const typename TCmd::TCmdResult* CommandResult(CVexaLatentObject* latent)
{
    // The latent must be a command's result, since the static cast does not check it. The dynamic
    // cast then gives null when the command left no result or one of another type, which callers
    // treat as a failure.
    const CGameCommand::TCmdResultBase* base = static_cast<CGameCommand::TResult*>(latent)->GetResult();
    return dynamic_cast<const typename TCmd::TCmdResult*>(base);
}
} // namespace

CChampionshipLookups::~CChampionshipLookups()
{
    EndLookups();
}

void CChampionshipLookups::_Drop(SWait& wait)
{
    if (wait.result == nullptr)
        return;
    // A command's result goes with its command, which the command manager may already have
    // deleted; a storage search answers (failed) even when the storage manager ends.
    CGameCmdMgr* cmds = CGameCmdMgr::GetInstance();
    if (!wait.command || (cmds != nullptr && cmds->HoldsResult(wait.result)))
        wait.result->RemoveOnReadyDelegatesOf(this);
    // Emptying the slot makes a second drop do nothing, because a null result returns at the top.
    wait = SWait();
}

void CChampionshipLookups::EndLookups()
{
    // The waits go first, so that no late callback can refill the containers cleared below.
    for (SWait* wait : {&m_profileWait, &m_teamWait, &m_blackboardWait, &m_listWait, &m_teamListWait})
        _Drop(*wait);
    // The answers point into the cached records, so they are emptied before their owners. Clearing
    // the record maps and m_replaced ends the life of every record kept here, so pointers handed
    // out earlier must not be used after this.
    m_listAnswer.clear();
    m_teamAnswer.clear();
    m_profiles.clear();
    m_teams.clear();
    m_blackboards.clear();
    m_replaced.clear();
    m_profileIds.clear();
    m_opponents.clear();
    m_teamIds.clear();
    m_blackboardIds.clear();
    // Callers still waiting are told of the failure last, when the waits and caches are already
    // empty, so a listener finds no leftovers of the ended lookups.
    for (CVexaLatentResult* result : std::initializer_list<CVexaLatentResult*>{
             &m_listResult, &m_profileResult, &m_teamResult, &m_blackboardResult, &m_teamListResult})
        if (result->IsPending())
            result->Resolve(false, -1);
}

// --- Cache ---

const CSharedProfileData* CChampionshipLookups::_CachedProfile(const std::string& key) const
{
    // A remembered id is not enough: the data manager must still find the record under it.
    // Otherwise null is returned and the request loads the profile again.
    auto it = m_profileIds.find(key);
    const CGameDataMgr* data = Data();
    return it != m_profileIds.end() && data != nullptr ? data->FindObjData<CSharedProfileData>(key, it->second)
                                                       : nullptr;
}

const CSharedTeamData* CChampionshipLookups::_CachedTeam(const std::string& key) const
{
    auto it = m_teamIds.find(key);
    const CGameDataMgr* data = Data();
    return it != m_teamIds.end() && data != nullptr ? data->FindObjData<CSharedTeamData>(key, it->second) : nullptr;
}

const CMPBlackBoardData* CChampionshipLookups::_CachedBlackBoard(const std::string& key) const
{
    const CGameDataMgr* data = Data();
    // The player's own blackboard (a mail to himself) is the one the game holds: a second copy
    // loaded from the backend would take its id.
    if (data != nullptr && data->GetMPBlackBoard() != nullptr && key == CDataServices::GetLoggedUserId())
        return data->GetMPBlackBoard();
    // A stored -1 skips the data manager and gives null, so a single request for that user's
    // blackboard still asks the backend.
    auto it = m_blackboardIds.find(key);
    return it != m_blackboardIds.end() && it->second != -1 && data != nullptr
               ? data->FindObjData<CMPBlackBoardData>(key, it->second)
               : nullptr;
}

int32_t CChampionshipLookups::GetCachedProfileId(const std::string& userId) const
{
    return Find(m_profileIds, userId);
}

int32_t CChampionshipLookups::GetCachedTeamId(const std::string& userId) const
{
    return Find(m_teamIds, userId);
}

int32_t CChampionshipLookups::GetCachedBlackBoardId(const std::string& userId) const
{
    // Reads the id map alone. The shortcut to the player's own blackboard in _CachedBlackBoard has
    // no part in this answer.
    return Find(m_blackboardIds, userId);
}

template <class TRecord>
void CChampionshipLookups::_Replace(std::unique_ptr<TRecord>& slot, std::unique_ptr<TRecord> fresh)
{
    // Callers may still hold raw pointers to the old copy, so it is moved to m_replaced rather
    // than destroyed. It lives there until EndLookups.
    if (slot != nullptr && slot != fresh)
        m_replaced.push_back(std::move(slot));
    slot = std::move(fresh);
}

void CChampionshipLookups::_KeepProfile(const std::string& key, std::unique_ptr<CSharedProfileData> profile)
{
    // The raw pointer is taken before the unique pointer is moved away; afterwards the parameter
    // is empty and the slot is the owner.
    CSharedProfileData* kept = profile.get();
    std::unique_ptr<CSharedProfileData>& slot = m_profiles[key];
    // The answer being built may still name the copy this one replaces.
    for (auto& entry : m_listAnswer)
        if (slot != nullptr && entry.second.profile == slot.get())
            entry.second.profile = kept;
    _Replace(slot, std::move(profile));
    m_profileIds[key] = kept->GetDataID();
    // Lets a later search by nick find this profile without the backend. A profile without a nick
    // is left out, so an empty nick never becomes a key.
    if (!kept->GetNick().empty())
        m_opponents[kept->GetNick()] = TMPProfileOpponent{key, kept->GetNick(), kept->GetDataID()};
}

void CChampionshipLookups::_KeepTeam(const std::string& key, std::unique_ptr<CSharedTeamData> team)
{
    CSharedTeamData* kept = team.get();
    std::unique_ptr<CSharedTeamData>& slot = m_teams[key];
    // Works as for profiles: a team answer already holding the old copy is pointed at the new one,
    // so that one answer does not mix two versions of a team.
    for (auto& entry : m_teamAnswer)
        if (slot != nullptr && entry.second == slot.get())
            entry.second = kept;
    _Replace(slot, std::move(team));
    m_teamIds[key] = kept->GetDataID();
}

void CChampionshipLookups::_KeepBlackBoard(const std::string& key, std::unique_ptr<CMPBlackBoardData> board)
{
    CMPBlackBoardData* kept = board.get();
    std::unique_ptr<CMPBlackBoardData>& slot = m_blackboards[key];
    // Blackboards are part of the profile list answer, so that is the map to repoint here.
    for (auto& entry : m_listAnswer)
        if (slot != nullptr && entry.second.blackboard == slot.get())
            entry.second.blackboard = kept;
    _Replace(slot, std::move(board));
    m_blackboardIds[key] = kept->GetDataID();
}

// --- Running ---

template <class TCmd, class TInfo>
bool CChampionshipLookups::_Run(const TInfo& info, SWait& wait, void (CChampionshipLookups::*cb)(CVexaLatentObject*))
{
    // False means that there is no command manager and cb will never be called, so the caller has
    // to resolve its own result. On true the outcome, good or bad, arrives through cb.
    CGameCmdMgr* cmds = CGameCmdMgr::GetInstance();
    if (cmds == nullptr)
        return false;
    // Works on a copy, so that every lookup runs without saving and without locking input,
    // whatever the caller put in these two fields.
    TInfo run = info;
    run.saveMode = CGameCommand::eSaveNone;
    run.lockInput = false;
    CGameCommand::TResult* result = cmds->RunCommand<TCmd>(run);
    // Only a pending result needs a wait that can be cancelled. The wait is stored before the
    // delegate is added because the callback clears it; in the other order a callback that ran at
    // once would leave a stale wait behind.
    if (result->IsPending())
        wait = SWait{result, true};
    result->AddOnReadyDelegate(this, cb);
    return true;
}

void CChampionshipLookups::_Search(const char* type, const std::string& query, SWait& wait,
                                   void (CChampionshipLookups::*cb)(CVexaLatentObject*))
{
    CGameDataMgr* data = Data();
    CVexaStorageMgr* storage = data != nullptr ? data->GetStorageMgr() : nullptr;
    // Without a storage manager a ready-made failed result takes the place of the search. The
    // failure then reaches cb like any other, and callers need no branch of their own, unlike with
    // _Run.
    CVexaLatentObject* found = storage != nullptr ? storage->FindEntities(type, query, -1, -1, "", "ASC")
                                                  : TVexaLatentResult<std::string>::FailedResult(-1);
    if (found->IsPending())
        wait = SWait{found, false};
    found->AddOnReadyDelegate(this, cb);
}

// --- One profile ---

template <class TCmd, class TRecord>
TVexaLatentResult<const TRecord*>* CChampionshipLookups::_Request(TVexaLatentResult<const TRecord*>& out,
                                                                const TRecord* cached, const std::string& key,
                                                                const std::string& entityId, SWait& wait,
                                                                void (CChampionshipLookups::*cb)(CVexaLatentObject*))
{
    // Makes the shared result ready for a new answer, which is why the public methods refuse a
    // request while it is pending.
    out.Init();
    if (cached != nullptr)
    {
        // A cached record resolves the result before it is returned, so callers must be ready for
        // an answer that is already there.
        out.ResolveWithResult(true, cached, 0);
        return &out;
    }
    typename TCmd::TInitInfo info;
    info.userId = key;
    info.entityId = entityId;
    // No callback will follow when the command could not be run, so the result is failed here;
    // otherwise it would stay pending and block this kind of request.
    if (!_Run<TCmd>(info, wait, cb))
        out.ResolveWithResult(false, nullptr, -1);
    return &out;
}

template <class TCmd, class TRecord>
void CChampionshipLookups::_Answer(CVexaLatentObject* latent, TVexaLatentResult<const TRecord*>& out, SWait& wait,
                                   void (CChampionshipLookups::*keep)(const std::string&, std::unique_ptr<TRecord>),
                                   int failCode)
{
    // Cleared before the result is resolved. A listener may start the next lookup from inside the
    // resolve, and clearing afterwards would wipe out that lookup's wait.
    wait = SWait();
    const auto* result = CommandResult<TCmd>(latent);
    if (!latent->IsSucceeded() || result == nullptr || result->record == nullptr)
    {
        out.ResolveWithResult(false, nullptr, failCode);
        return;
    }
    // The address is read before the record moves into the cache. The cache is filled before
    // resolving, so a listener asking for the same key finds it there.
    const TRecord* record = result->record.get();
    (this->*keep)(result->userId, std::move(result->record));
    out.ResolveWithResult(true, record, 0);
}

CChampionshipLookups::TProfileResult* CChampionshipLookups::GetMPSharedProfile(const std::string& userId,
                                                                               const std::string& entityId)
{
    // This result is shared with the search by nick, so either request blocks the other while
    // pending. The next request also resets it, so a caller should take the record from it before
    // asking again.
    if (m_profileResult.IsPending())
        return TProfileResult::FailedResult(-1);
    const std::string key = Key(userId, entityId);
    return _Request<CGameCmdGetSharedProfile>(m_profileResult, _CachedProfile(key), key, entityId, m_profileWait,
                                              &CChampionshipLookups::OnProfileCB);
}

void CChampionshipLookups::OnProfileCB(CVexaLatentObject* latent)
{
    _Answer<CGameCmdGetSharedProfile>(latent, m_profileResult, m_profileWait, &CChampionshipLookups::_KeepProfile,
                                      GameCmd::kErrFailed);
}

CChampionshipLookups::TProfileResult* CChampionshipLookups::GetMPSharedProfileByNick(const std::string& nick)
{
    if (m_profileResult.IsPending())
        return TProfileResult::FailedResult(-1);
    m_profileResult.Init();
    // A nick seen in an earlier profile leads to a user and data id, but it counts only if the
    // data manager still finds that record; otherwise the backend is searched.
    auto known = m_opponents.find(nick);
    const CGameDataMgr* data = Data();
    if (known != m_opponents.end() && data != nullptr)
        if (const auto* cached = data->FindObjData<CSharedProfileData>(known->second.userId, known->second.profileDataId))
        {
            m_profileResult.ResolveWithResult(true, cached, 0);
            return &m_profileResult;
        }
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    query._Add("nick", VexaServer::TQueryBuilder::TValue(nick));
    _Search("sharedProfile", query.GetText(), m_profileWait, &CChampionshipLookups::OnNickFoundCB);
    return &m_profileResult;
}

void CChampionshipLookups::OnNickFoundCB(CVexaLatentObject* latent)
{
    m_profileWait = SWait();
    if (!latent->IsSucceeded())
    {
        // Nobody of that nick is the backend's 204; every other failure is -1.
        m_profileResult.ResolveWithResult(false, nullptr, latent->GetErrorCode() == GameCmd::kErrNothingFound
                                                              ? GameCmd::kErrNothingFound
                                                              : GameCmd::kErrFailed);
        return;
    }
    const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    const std::vector<GameCmd::SFoundEntity> found = GameCmd::FoundEntities(reply);
    std::unique_ptr<CSharedProfileData> profile(new CSharedProfileData());
    // Only the first match is used. It needs a user id, since that becomes the cache key, and text
    // that loads into a profile; otherwise the half-built profile is freed on return.
    if (found.empty() || found.front().userId.empty() ||
        !CVexaStorageMgr::LoadObjectFromText(*profile, found.front().userId, found.front().text))
    {
        m_profileResult.ResolveWithResult(false, nullptr, -1);
        return;
    }
    const CSharedProfileData* kept = profile.get();
    // Stored under the user id that was found, so a later request by user id is served from the
    // cache too.
    _KeepProfile(found.front().userId, std::move(profile));
    m_profileResult.ResolveWithResult(true, kept, 0);
}

// --- One team, one blackboard ---

CChampionshipLookups::TTeamResult* CChampionshipLookups::GetMPSharedTeam(const std::string& userId,
                                                                         const std::string& entityId, bool reload)
{
    if (m_teamResult.IsPending())
        return TTeamResult::FailedResult(-1);
    const std::string key = Key(userId, entityId);
    // With reload the cached copy is passed as null, which forces the command. The old copy stays
    // cached until the new one arrives, so a failed reload loses nothing.
    return _Request<CGameCmdGetSharedTeam>(m_teamResult, reload ? nullptr : _CachedTeam(key), key, entityId,
                                           m_teamWait, &CChampionshipLookups::OnTeamCB);
}

void CChampionshipLookups::OnTeamCB(CVexaLatentObject* latent)
{
    _Answer<CGameCmdGetSharedTeam>(latent, m_teamResult, m_teamWait, &CChampionshipLookups::_KeepTeam,
                                   GameCmd::kErrFailed);
}

CChampionshipLookups::TBlackBoardResult* CChampionshipLookups::GetMPBlackBoardData(const std::string& userId,
                                                                                   const std::string& entityId)
{
    if (m_blackboardResult.IsPending())
        return TBlackBoardResult::FailedResult(-1);
    const std::string key = Key(userId, entityId);
    // A user recorded as having no blackboard comes back as null from the cache, so the load runs
    // again and may find a board created since.
    return _Request<CGameCmdGetMPBlackBoard>(m_blackboardResult, _CachedBlackBoard(key), key, entityId,
                                             m_blackboardWait, &CChampionshipLookups::OnBlackBoardCB);
}

void CChampionshipLookups::OnBlackBoardCB(CVexaLatentObject* latent)
{
    // The load's own code: 404 tells a user without a blackboard.
    _Answer<CGameCmdGetMPBlackBoard>(latent, m_blackboardResult, m_blackboardWait,
                                     &CChampionshipLookups::_KeepBlackBoard, latent->GetErrorCode());
}

// --- Lists ---

CChampionshipLookups::TListResult* CChampionshipLookups::GetMPSharedProfilesArray(const TUsers& users, bool reload,
                                                                                  bool filter)
{
    if (m_listResult.IsPending())
        return TListResult::FailedResult(-1);
    m_listResult.Init();
    m_listAnswer.clear();
    // The cache is used for the whole list or not at all. With three users of whom two are cached,
    // the loop stops at the unknown one and the command is run for all three.
    bool allKnown = !reload;
    for (auto it = users.begin(); allKnown && it != users.end(); ++it)
    {
        const CSharedProfileData* cached = _CachedProfile(it->first);
        if (cached == nullptr)
            allKnown = false;
        else
            m_listAnswer[it->first] = TMPArrayProfileBB{cached, nullptr};
    }
    // An empty user list without reload also ends here and succeeds with an empty answer. Entries
    // built from the cache carry a null blackboard, whether or not a board is cached.
    if (allKnown)
    {
        m_listResult.ResolveWithResult(true, m_listAnswer, 0);
        return &m_listResult;
    }
    // Entries collected before the first unknown user stay in m_listAnswer; the keep methods
    // repoint them if their records are replaced during the load.
    _RunProfilesArray(users, false, filter);
    return &m_listResult;
}

void CChampionshipLookups::_RunProfilesArray(const TUsers& users, bool skipSelf, bool filter)
{
    CGameCmdGetSharedProfilesArrayAndBB::TInitInfo info;
    info.users = users;
    info.skipSelf = skipSelf;
    info.onlyWithBlackBoard = filter;
    // The failed answer still hands over whatever m_listAnswer holds at this point.
    if (!_Run<CGameCmdGetSharedProfilesArrayAndBB>(info, m_listWait, &CChampionshipLookups::OnProfilesArrayCB))
        m_listResult.ResolveWithResult(false, m_listAnswer, -1);
}

CChampionshipLookups::TListResult* CChampionshipLookups::FindMPDuelSPArrayByCriteria(const std::string& text,
                                                                                     int criteria)
{
    if (m_listResult.IsPending())
        return TListResult::FailedResult(-1);
    m_listResult.Init();
    m_listAnswer.clear();
    // Associations take two steps on the same result and wait slot: the search finds the
    // associations, then its callback loads their members' profiles. The result stays pending
    // across both.
    if (criteria == kSearchAssociations)
    {
        VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
        query.Field("name", GameCmd::ContainsText(text));
        _Search("association", query.GetText(), m_listWait, &CChampionshipLookups::OnAssociationsFoundCB);
        return &m_listResult;
    }
    // Every other criterion is passed on to a single command, whose callback is shared with the
    // plain list request.
    CGameCmdDuelSearchByNick::TInitInfo info;
    info.text = text;
    info.criterion = criteria;
    if (!_Run<CGameCmdDuelSearchByNick>(info, m_listWait, &CChampionshipLookups::OnProfilesArrayCB))
        m_listResult.ResolveWithResult(false, m_listAnswer, -1);
    return &m_listResult;
}

void CChampionshipLookups::OnAssociationsFoundCB(CVexaLatentObject* latent)
{
    // The slot must be free here, because the second step below stores its own wait in it.
    m_listWait = SWait();
    if (!latent->IsSucceeded())
    {
        m_listResult.ResolveWithResult(false, m_listAnswer, -1);
        return;
    }
    const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    TUsers users;
    for (const GameCmd::SFoundEntity& association : GameCmd::FoundEntities(reply))
    {
        // The limit is tested between associations, and members are added as a whole. One user
        // below the limit, an association of ten new members ends nine above it.
        if (users.size() >= kAssocSearchUsers)
            break;
        AddMembers(association.text, users);
    }
    // The player himself is skipped and users without a blackboard are filtered out, unlike in a
    // plain list request, where skipSelf is false and the caller chooses the filter.
    _RunProfilesArray(users, true, true);
}

void CChampionshipLookups::OnProfilesArrayCB(CVexaLatentObject* latent)
{
    m_listWait = SWait();
    // Both list commands answer in one shape.
    const CGameCommand::TCmdResultBase* base = static_cast<CGameCommand::TResult*>(latent)->GetResult();
    // Stays null when the command left neither of the two known result types, which is then
    // handled as a failure. The pointer is not const because the records are moved out of the
    // result below.
    CGameCmdGetSharedProfilesArrayAndBB::TDuelResultArray* users = nullptr;
    if (const auto* array = dynamic_cast<const CGameCmdGetSharedProfilesArrayAndBB::TCmdResult*>(base))
        users = &array->users;
    else if (const auto* byNick = dynamic_cast<const CGameCmdDuelSearchByNick::TCmdResult*>(base))
        users = &byNick->users;
    if (!latent->IsSucceeded() || users == nullptr)
    {
        m_listResult.ResolveWithResult(false, m_listAnswer, -1);
        return;
    }
    for (auto& user : *users)
    {
        const std::string& key = user.first;
        // Both addresses are taken before the moves, since the unique pointers are empty
        // afterwards. Either may be null, and the user is still listed.
        const CSharedProfileData* profile = user.second.profile.get();
        const CMPBlackBoardData* board = user.second.blackboard.get();
        if (profile != nullptr)
            _KeepProfile(key, std::move(user.second.profile));
        // The -1 for a user without a board overwrites an id remembered from an earlier load, so
        // an outdated board is no longer served from the cache.
        if (board != nullptr)
            _KeepBlackBoard(key, std::move(user.second.blackboard));
        else
            m_blackboardIds[key] = -1;
        // Written after the keep calls and replaces any entry put there from the cache, so profile
        // and board come from the same load.
        m_listAnswer[key] = TMPArrayProfileBB{profile, board};
    }
    m_listResult.ResolveWithResult(true, m_listAnswer, 0);
}

CChampionshipLookups::TTeamListResult* CChampionshipLookups::GetMPSharedTeamsArray(const TUsers& users)
{
    if (m_teamListResult.IsPending())
        return TTeamListResult::FailedResult(-1);
    m_teamListResult.Init();
    m_teamAnswer.clear();
    // Unlike the profile list, this one loads just what is missing: with five users of whom three
    // have cached teams, the command asks for two and the answer is joined in the callback.
    TUsers missing;
    for (const auto& user : users)
    {
        if (const CSharedTeamData* cached = _CachedTeam(user.first))
            m_teamAnswer[user.first] = cached;
        else
            missing.insert(user);
    }
    // Also true for an empty request, which succeeds at once with an empty answer.
    if (missing.empty())
    {
        m_teamListResult.ResolveWithResult(true, m_teamAnswer, 0);
        return &m_teamListResult;
    }
    CGameCmdGetSharedTeamArray::TInitInfo info;
    info.users = missing;
    if (!_Run<CGameCmdGetSharedTeamArray>(info, m_teamListWait, &CChampionshipLookups::OnTeamsArrayCB))
        m_teamListResult.ResolveWithResult(false, m_teamAnswer, -1);
    return &m_teamListResult;
}

void CChampionshipLookups::OnTeamsArrayCB(CVexaLatentObject* latent)
{
    m_teamListWait = SWait();
    const auto* result = CommandResult<CGameCmdGetSharedTeamArray>(latent);
    if (!latent->IsSucceeded() || result == nullptr)
    {
        // The teams found in the cache are still handed over with the failure, so a caller can
        // show a partial list.
        m_teamListResult.ResolveWithResult(false, m_teamAnswer, -1);
        return;
    }
    for (auto& team : result->teams)
    {
        // A user without a team is left out while the request still succeeds, so the answer can
        // hold fewer entries than were asked for and callers must look users up by key.
        if (team.second == nullptr)
            continue;
        const CSharedTeamData* kept = team.second.get();
        // Keeping the team first repoints an answer entry that held an older copy; the line after
        // it then adds the user if he was not in the answer yet.
        _KeepTeam(team.first, std::move(team.second));
        m_teamAnswer[team.first] = kept;
    }
    m_teamListResult.ResolveWithResult(true, m_teamAnswer, 0);
}
