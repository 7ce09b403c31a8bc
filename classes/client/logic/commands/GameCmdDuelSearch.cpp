/*
 * Runs the rival search in two asynchronous steps: a query for profiles, then one batch load of
 * the blackboards of the users it found. DoExecute starts the query, OnFoundCB turns its reply
 * into the batch, and OnBlackBoardsCB pairs the results. In between, m_userIds, m_profiles,
 * m_boards and the load list share one index per user, so they must grow together. A failed answer
 * at either step fails the command with that answer's error code.
 */
#include "logic/commands/GameCmdDuelSearch.h"

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "logic/commands/GameCmdConventions.h"
#include "server/VexaStorageMgr.h"

#include <set>

const char* CGameCmdDuelSearchByNick::SearchField(int criterion)
{
    switch (criterion)
    {
    case eByNick:
        return "nick";
    case eByFavTeam:
        return "favTeamId";
    case eByClubName:
        return "profile.teamName";
    // CanExecute relies on this empty name: criterion 2, for example, has no case and is refused.
    default:
        return "";
    }
}

CGameCmdDuelSearchByNick::~CGameCmdDuelSearchByNick()
{
    // The storage manager answers every search it holds, even when it ends: a pending one is alive.
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, &CGameCmdDuelSearchByNick::OnFoundCB);
}

bool CGameCmdDuelSearchByNick::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_text = own->text;
        m_criterion = own->criterion;
    }
    return IsInitialised();
}

bool CGameCmdDuelSearchByNick::CanExecute() const
{
    return SearchField(m_criterion)[0] != '\0';
}

void CGameCmdDuelSearchByNick::DoExecute()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    CVexaStorageMgr* storage = data != nullptr ? data->GetStorageMgr() : nullptr;
    if (storage == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    query.Field(SearchField(m_criterion), GameCmd::ContainsText(m_text));
    // Set before the search is issued, so that a callback running at once could not have its final
    // state overwritten by the waiting one.
    ChangeState(eStateWaiting, -1);
    CVexaLatentObject* found = GameCmd::FindEntities(*storage, "sharedProfile", query);
    if (found->IsPending())
        m_pWaiting = found;
    found->AddOnReadyDelegate(this, &CGameCmdDuelSearchByNick::OnFoundCB);
}

void CGameCmdDuelSearchByNick::OnFoundCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    if (!latent->IsSucceeded())
    {
        ChangeState(eStateFailed, latent->GetErrorCode());
        return;
    }
    const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    const std::string self = CDataServices::GetLoggedUserId();
    std::set<std::string> seen;
    std::vector<CEntityBatchLoads::SLoad> loads;
    for (const GameCmd::SFoundEntity& entity : GameCmd::FoundEntities(reply))
    {
        // The insert comes last, so only other users' non-empty ids enter the set, and the first
        // entity of each user wins: A, self, A, B gives A, B.
        if (entity.userId.empty() || entity.userId == self || !seen.insert(entity.userId).second)
            continue;
        std::unique_ptr<CSharedProfileData> profile(new CSharedProfileData());
        if (!CVexaStorageMgr::LoadObjectFromText(*profile, entity.userId, entity.text))
            continue;
        // Reached only once the profile has parsed, which keeps the lists in step.
        m_userIds.push_back(entity.userId);
        m_profiles.push_back(std::move(profile));
        m_boards.emplace_back(new CMPBlackBoardData());
        CEntityBatchLoads::SLoad load;
        load.type = "mpBlackBoard";
        load.owner = entity.userId;
        load.id = entity.id;
        // The batch writes through this raw pointer. Growth of m_boards moves the unique_ptrs, not
        // the boards, so it stays valid while the board is owned there.
        load.object = m_boards.back().get();
        loads.push_back(load);
    }
    m_loads.Start(std::move(loads))->AddOnReadyDelegate(this, &CGameCmdDuelSearchByNick::OnBlackBoardsCB);
}

void CGameCmdDuelSearchByNick::OnBlackBoardsCB(CVexaLatentObject* latent)
{
    if (!latent->IsSucceeded())
    {
        ChangeState(eStateFailed, latent->GetErrorCode());
        return;
    }
    const std::vector<CEntityBatchLoads::SLoad>& loads = m_loads.GetLoads();
    for (size_t i = 0; i < loads.size() && i < m_boards.size(); ++i)
    {
        // A batch that succeeded may still hold single loads that did not, so each one is checked.
        if (!loads[i].loaded || !m_boards[i]->IsInitialised())
            continue;
        CGameCmdGetSharedProfilesArrayAndBB::TDuelResult& entry = m_result.users[m_userIds[i]];
        entry.profile = std::move(m_profiles[i]);
        entry.blackboard = std::move(m_boards[i]);
    }
    m_profiles.clear();
    m_boards.clear();
    ChangeState(eStateExecuted, -1);
}
