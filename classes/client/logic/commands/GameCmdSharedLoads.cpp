/*
 * Fetches other players' stored records asynchronously and hands them over in the command results.
 * The single-record command loads straight into the object in its result. The commands for several
 * users build one load per user, give the list to a batch loader and sort out in a callback which
 * loads came through, matching loads and objects by index. The profile command runs two batches in
 * turn, profiles and then blackboards, and merges them once the second has ended.
 */
#include "logic/commands/GameCmdSharedLoads.h"

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "server/VexaStorageMgr.h"

namespace
{
// One load per listed user (owner the user id, id the user's entity id) into a new T kept in objects.
template <class T>
std::vector<CEntityBatchLoads::SLoad> NewLoads(const char* type, const std::vector<std::string>& ids,
                                               const std::map<std::string, std::string>& users,
                                               std::vector<std::unique_ptr<T>>& objects)
{
    std::vector<CEntityBatchLoads::SLoad> loads;
    for (const std::string& id : ids)
    {
        auto user = users.find(id);
        // Each object sits on the heap, so the raw pointer put in the load stays good when the
        // vector grows. Loads and objects match by index only if objects is empty on entry.
        objects.emplace_back(new T());
        CEntityBatchLoads::SLoad load;
        load.type = type;
        load.owner = id;
        load.id = user != users.end() ? user->second : std::string();
        load.object = objects.back().get();
        loads.push_back(load);
    }
    return loads;
}

void ForgetLoad(const IStorableObject* object)
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (CVexaStorageMgr* storage = data != nullptr ? data->GetStorageMgr() : nullptr)
        storage->ForgetObject(object);
}
} // namespace

// --- One record ---

template <class TRecord> TGameCmdGetShared<TRecord>::~TGameCmdGetShared()
{
    // Set only while a load is pending. In that case both the delegate, which points at this
    // command, and the record the load would fill have to be withdrawn before the members are
    // destroyed.
    if (m_pWaiting == nullptr)
        return;
    m_pWaiting->RemoveOnReadyDelegate(this, &TGameCmdGetShared::OnLoadedCB);
    ForgetLoad(m_result.record.get());
}

template <class TRecord> bool TGameCmdGetShared<TRecord>::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_result.userId = own->userId;
        m_entityId = own->entityId;
    }
    return IsInitialised();
}

template <class TRecord> void TGameCmdGetShared<TRecord>::DoExecute()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    if (data == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    ChangeState(eStateWaiting, -1);
    m_result.record.reset(new TRecord());
    CVexaLatentObject* load =
        data->LoadEntity(m_type, m_result.userId.c_str(), m_entityId.c_str(), m_result.record.get());
    // Only a pending load is remembered, and before the delegate is added, so the callback that
    // clears m_pWaiting cannot run ahead of this assignment.
    if (load->IsPending())
        m_pWaiting = load;
    load->AddOnReadyDelegate(this, &TGameCmdGetShared::OnLoadedCB);
}

template <class TRecord> void TGameCmdGetShared<TRecord>::OnLoadedCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    if (latent->IsSucceeded())
        ChangeState(eStateExecuted, -1);
    else
        ChangeState(eStateFailed, latent->GetErrorCode());
}

// The template's bodies live in this source file, so each record type needs its instantiation
// here; a new type without one fails to link.
template class TGameCmdGetShared<CSharedProfileData>;
template class TGameCmdGetShared<CSharedTeamData>;
template class TGameCmdGetShared<CMPBlackBoardData>;

// --- Teams of several users ---

bool CGameCmdGetSharedTeamArray::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
        m_users = own->users;
    return IsInitialised();
}

void CGameCmdGetSharedTeamArray::DoExecute()
{
    std::vector<std::string> ids;
    for (const auto& user : m_users)
        ids.push_back(user.first);
    ChangeState(eStateWaiting, -1);
    m_loads.Start(NewLoads("sharedTeam", ids, m_users, m_teams))->AddOnReadyDelegate(this, &CGameCmdGetSharedTeamArray::OnLoadedCB);
}

void CGameCmdGetSharedTeamArray::OnLoadedCB(CVexaLatentObject* latent)
{
    if (!latent->IsSucceeded())
    {
        ChangeState(eStateFailed, latent->GetErrorCode());
        return;
    }
    const std::vector<CEntityBatchLoads::SLoad>& loads = m_loads.GetLoads();
    // A load that did not come through leaves its user out instead of adding a null entry. With
    // users a and b and only b loaded, teams holds just b, and the clear below deletes m_teams[0].
    for (size_t i = 0; i < loads.size() && i < m_teams.size(); ++i)
        if (loads[i].loaded)
            m_result.teams[loads[i].owner] = std::move(m_teams[i]);
    m_teams.clear();
    ChangeState(eStateExecuted, -1);
}

// --- Profiles and blackboards of several users ---

bool CGameCmdGetSharedProfilesArrayAndBB::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    const auto* own = dynamic_cast<const TInitInfo*>(&info);
    if (own == nullptr)
        return IsInitialised();
    m_users = own->users;
    m_onlyWithBlackBoard = own->onlyWithBlackBoard;
    const std::string self = CDataServices::GetLoggedUserId();
    // Only m_ids is filtered. m_users may still hold the logged user, but NewLoads walks the ids
    // and uses the map just to look up entity ids.
    m_ids.clear();
    for (const auto& user : m_users)
        if (!(own->skipSelf && user.first == self))
            m_ids.push_back(user.first);
    return IsInitialised();
}

void CGameCmdGetSharedProfilesArrayAndBB::DoExecute()
{
    // Nobody to ask for, for instance when the logged user was the only entry and is skipped: the
    // command ends at once with an empty result.
    if (m_ids.empty())
    {
        ChangeState(eStateExecuted, -1);
        return;
    }
    ChangeState(eStateWaiting, -1);
    m_profileLoads.Start(NewLoads("sharedProfile", m_ids, m_users, m_profiles))
        ->AddOnReadyDelegate(this, &CGameCmdGetSharedProfilesArrayAndBB::OnProfilesCB);
}

void CGameCmdGetSharedProfilesArrayAndBB::OnProfilesCB(CVexaLatentObject* latent)
{
    if (!latent->IsSucceeded())
    {
        ChangeState(eStateFailed, latent->GetErrorCode());
        return;
    }
    _LoadBlackBoards();
}

void CGameCmdGetSharedProfilesArrayAndBB::_LoadBlackBoards()
{
    m_boardLoads.Start(NewLoads("mpBlackBoard", m_ids, m_users, m_boards))
        ->AddOnReadyDelegate(this, &CGameCmdGetSharedProfilesArrayAndBB::OnBlackBoardsCB);
}

void CGameCmdGetSharedProfilesArrayAndBB::OnBlackBoardsCB(CVexaLatentObject* latent)
{
    if (!latent->IsSucceeded())
    {
        ChangeState(eStateFailed, latent->GetErrorCode());
        return;
    }
    _Finish();
}

void CGameCmdGetSharedProfilesArrayAndBB::_Finish()
{
    const std::vector<CEntityBatchLoads::SLoad>& profiles = m_profileLoads.GetLoads();
    const std::vector<CEntityBatchLoads::SLoad>& boards = m_boardLoads.GetLoads();
    bool anyBoard = false;
    for (size_t i = 0; i < m_ids.size(); ++i)
    {
        // A record that loaded but is not initialised counts as missing.
        const bool profileLoaded = i < profiles.size() && profiles[i].loaded && m_profiles[i]->IsInitialised();
        const bool boardLoaded = i < boards.size() && boards[i].loaded && m_boards[i]->IsInitialised();
        // Filed under the user id asked for: the owner each record was loaded as, whatever a
        // record of another player says of itself.
        if (m_onlyWithBlackBoard ? !boardLoaded : !profileLoaded)
            continue;
        // One of the two records may still be missing here. A user with a profile but no board
        // gets an entry with a null blackboard in the normal mode and none in the
        // only-with-blackboard mode; a user with a board but no profile gets none in the normal
        // mode and a null profile in the other.
        TDuelResult& entry = m_result.users[m_ids[i]];
        if (profileLoaded)
            entry.profile = std::move(m_profiles[i]);
        if (boardLoaded)
        {
            entry.blackboard = std::move(m_boards[i]);
            anyBoard = true;
        }
    }
    m_profiles.clear();
    m_boards.clear();
    if (m_onlyWithBlackBoard && !anyBoard)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    ChangeState(eStateExecuted, -1);
}
