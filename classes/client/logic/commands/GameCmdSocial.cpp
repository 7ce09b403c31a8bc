/*
 * Edits the main data's block list at once, and enters a sponsor code through two storage searches
 * chained by callbacks. DoExecute looks up the profile that carries the code, OnProfileFoundCB
 * takes the sponsor's id and nick from it and searches for that user's blackboard, and
 * OnBlackBoardFoundCB reads the invitations and sets the sponsor. The player's data changes only
 * in that last step, so a failure on the way leaves it as it was. One search at a time is pending,
 * held in m_pWaiting.
 */
#include "logic/commands/GameCmdSocial.h"

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "data/SponsorHandler.h"
#include "logic/commands/GameCmdConventions.h"
#include "server/QueryBuilder.h"
#include "server/VexaStorageMgr.h"

namespace
{
CMainData* Main()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainData() : nullptr;
}

CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}
} // namespace

// --- Block list ---

bool CGameCmdBlockUser::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_userId = own->userId;
        m_nick = own->nick;
    }
    return IsInitialised();
}

void CGameCmdBlockUser::DoExecute()
{
    if (CMainData* main = Main())
        main->BlockUser(m_userId, m_nick);
    ChangeState(eStateExecuted, -1);
}

// Works on the id and nick that the inherited Init stored.
void CGameCmdUnblockUser::DoExecute()
{
    if (CMainData* main = Main())
        main->UnblockUser(m_userId, m_nick);
    ChangeState(eStateExecuted, -1);
}

// --- Sponsor code ---

CGameCmdSetSponsorCode::~CGameCmdSetSponsorCode()
{
    // The storage manager answers every search it holds, even when it ends: a pending one is alive.
    if (m_pWaiting != nullptr)
        m_pWaiting->RemoveOnReadyDelegate(this, m_waitingCB);
}

bool CGameCmdSetSponsorCode::Init(const TInitInfoBase& info)
{
    CGameCommand::Init(info);
    if (const auto* own = dynamic_cast<const TInitInfo*>(&info))
    {
        m_code = own->code;
        m_giftItem = own->giftItem;
    }
    return IsInitialised();
}

bool CGameCmdSetSponsorCode::CanExecute() const
{
    CGamePlayerData* player = GameCmd::Player();
    if (m_code.empty() || player == nullptr || Storage() == nullptr)
        return false;
    // A sponsor is set once; the player's own code sponsors nobody.
    const CSponsorHandler& sponsor = player->GetSponsor();
    if (sponsor.HasSponsor() || m_code == sponsor.GetData().myCode)
        return false;
    // The player's own code is also compared with the one in the published profile, which may
    // differ from the one in the sponsor data. Without a published profile the first comparison
    // decides alone.
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CSharedProfileData* profile = data != nullptr ? data->GetSharedProfile() : nullptr;
    return profile == nullptr || profile->GetSponsorCode() != m_code;
}

// Starts a search for entities of the given type by one field and has cb called with the answer. A
// positive pageSize asks for page 0 of that size, so 1 gives (0, 1); the -1 of the blackboard
// search gives (-1, -1).
void CGameCmdSetSponsorCode::_Find(const char* type, const std::string& field, const std::string& value,
                                   int pageSize, void (CGameCmdSetSponsorCode::*cb)(CVexaLatentObject*))
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    VexaServer::TQueryBuilder query;
    query._Add(field, VexaServer::TQueryBuilder::TValue(value));
    CVexaLatentObject* found =
        storage->FindEntities(type, query.GetText(), pageSize > 0 ? 0 : -1, pageSize, "", "ASC");
    // The callback is kept with the pending search because the two steps use different ones, and
    // the destructor has to remove the one that was added.
    if (found->IsPending())
    {
        m_pWaiting = found;
        m_waitingCB = cb;
    }
    found->AddOnReadyDelegate(this, cb);
}

void CGameCmdSetSponsorCode::DoExecute()
{
    ChangeState(eStateWaiting, -1);
    _Find("sharedProfile", "sCode", m_code, 1, &CGameCmdSetSponsorCode::OnProfileFoundCB);
}

void CGameCmdSetSponsorCode::OnProfileFoundCB(CVexaLatentObject* latent)
{
    // Cleared before anything else: this search is over, and _Find below may store the second one
    // in the same field.
    m_pWaiting = nullptr;
    if (!latent->IsSucceeded())
    {
        // Nothing found (204) too: the code names nobody.
        ChangeState(eStateFailed, -1);
        return;
    }
    const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    const std::vector<GameCmd::SFoundEntity> found = GameCmd::FoundEntities(reply);
    CSharedProfileData profile;
    if (found.empty() || found.front().userId.empty() ||
        !CVexaStorageMgr::LoadObjectFromText(profile, found.front().userId, found.front().text))
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // The player's own profile, whatever code the player's data remembers.
    if (found.front().userId == CDataServices::GetLoggedUserId())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Kept in members because the second callback needs them after this reply is gone. They stay
    // set if the blackboard step fails, so GetSponsorUserId alone does not tell that a sponsor was
    // set.
    m_sponsorUserId = found.front().userId;
    m_sponsorNick = profile.GetNick();
    _Find("mpBlackBoard", "userId", m_sponsorUserId, -1, &CGameCmdSetSponsorCode::OnBlackBoardFoundCB);
}

void CGameCmdSetSponsorCode::OnBlackBoardFoundCB(CVexaLatentObject* latent)
{
    m_pWaiting = nullptr;
    if (!latent->IsSucceeded())
    {
        ChangeState(eStateFailed, latent->GetErrorCode());
        return;
    }
    const std::string& reply = static_cast<TVexaLatentResult<std::string>*>(latent)->GetResult();
    const std::vector<GameCmd::SFoundEntity> found = GameCmd::FoundEntities(reply, "userId");
    CMPBlackBoardData board;
    CGamePlayerData* player = GameCmd::Player();
    if (found.empty() || player == nullptr ||
        !CVexaStorageMgr::LoadObjectFromText(board, m_sponsorUserId, found.front().text))
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    // Another entry of a code may have set a sponsor while this one searched.
    CSponsorHandler& sponsor = player->GetSponsor();
    if (sponsor.HasSponsor())
    {
        ChangeState(eStateFailed, -1);
        return;
    }
    sponsor.SetSponsor(m_code, m_sponsorUserId, m_sponsorNick, board.GetSponsorInvitations());
    // The default of -1 means no gift; 0 counts as an item id.
    if (m_giftItem >= 0)
        player->AddItems(m_giftItem, 1, -1, "");
    ChangeState(eStateExecuted, -1);
}
