/*
 * Answers requests for associations, join requests and loans from records already held, or runs a
 * game command and resolves a member result object once that command ends. Each command goes
 * through _Wait, which pairs it with a callback, and the callback starts with _Forget and then
 * resolves the result or starts a further command. The three stale flags, set by Init and by
 * social notifications, help decide whether held records will do. The match search draws from the
 * reserved loans, may reserve more and draw again, then tries to add one premium loan built here.
 * Premium loans and their cards belong to this object, while the offered list merely points at
 * loans, so it has to be emptied before they are deleted.
 */
#include "logic/AssociationMgr.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
#include "data/AssocSupport.h"
#include "data/AssociationMgrData.h"
#include "data/CardData.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "data/GameDataMgr.h"
#include "data/TransferCardData.h"
#include "server/SocialNotificationMgr.h"
#include "server/VexaKeyValueStore.h"
#include "logic/Card.h"
#include "logic/GameRandomizer.h"
#include "logic/GameWorld.h"
#include "logic/MatchMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/TeamPlayer.h"
#include "logic/commands/GameCmdAssociation.h"
#include "logic/commands/GameCmdTransfers.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "system/core/VexaLogger.h"

#include <algorithm>
#include <map>

namespace
{
// Upper limit for the premium card's category, whatever the league: league type 2 allows category
// 3, while types 3 and above allow 4.
constexpr int kTopCategory = 4;

const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

// Gives 0 without a player or a league, which limits the premium card to category 1.
int LeagueType()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const CLeagueDef* league = player != nullptr ? player->GetLeagueDef() : nullptr;
    return league != nullptr ? league->GetLeagueType() : 0;
}

// An empty range or a missing randomizer gives low. With a single candidate the call is (0, 0), so
// the answer is 0 without a draw.
int RandomInteger(int low, int high)
{
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    return random != nullptr && high > low ? random->RandomInteger(low, high) : low;
}

// Draws a key of the map according to its weight. Without a randomizer the smallest key is taken,
// and 0 stands for an empty map, so callers clamp the answer before using it as an index.
int RandomSelect(const std::map<int, float>& weights)
{
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    if (random != nullptr)
        return random->RandomSelect(weights);
    return weights.empty() ? 0 : weights.begin()->first;
}

// Null at any step (no loan, no card, no definition) gives null, so callers need a single test.
const CCardDef* DefOf(const CTransferCardData* loan)
{
    const CCardData* card = loan != nullptr ? loan->GetCard() : nullptr;
    return card != nullptr ? card->GetCardDef() : nullptr;
}

// The definition must not be null. The sum covers three skills, which is why the premium code
// multiplies a per-skill gain by 3 before adding it to this.
int SkillSum(const CCardDef* def)
{
    return def->GetMaxSkill(0) + def->GetMaxSkill(1) + def->GetMaxSkill(2);
}
} // namespace

CAssociationMgr::~CAssociationMgr()
{
    // Commands still running hold a delegate to this object. They are withdrawn first, as a
    // command finishing later would otherwise call into a destroyed manager.
    for (auto& wait : m_waits)
        wait.first->RemoveOnReadyDelegate(this, wait.second);
    m_waits.clear();
    End();
}

bool CAssociationMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    // The notifications are optional: without their manager the links stay empty and records are
    // still loaded on request.
    if (CSocialNotificationMgr* notifications = CSocialNotificationMgr::GetInstance())
    {
        CSocialNotificationMgr::TEvents& events = notifications->m_events;
        m_expelledLink.Link(events.eOnAssocExpelled, TVexaEvent<std::string>::TDelegate(this, &CAssociationMgr::OnSNAssocExpelled));
        // Promotion and demotion share a handler, since both just mean that the association's
        // record has changed.
        m_promotedLink.Link(events.eOnAssocPromoted, TVexaEvent<std::string>::TDelegate(this, &CAssociationMgr::OnSNAssocUpdated));
        m_demotedLink.Link(events.eOnAssocDemoted, TVexaEvent<std::string>::TDelegate(this, &CAssociationMgr::OnSNAssocUpdated));
        m_hiredLink.Link(events.eOnTransferFinished, TVexaEvent<std::string>::TDelegate(this, &CAssociationMgr::OnSNTransferHired));
    }
    m_transfersStale = m_assocStale = m_requestsStale = true;
    return true;
}

void CAssociationMgr::_Wait(CVexaLatentObject* latent, void (CAssociationMgr::*cb)(CVexaLatentObject*))
{
    // The pair is recorded before the delegate is added, so a callback run straight from
    // AddOnReadyDelegate, as an already finished result might do, finds its entry to forget.
    m_waits.emplace_back(latent, cb);
    latent->AddOnReadyDelegate(this, cb);
}

// Called first in every callback, so that the destructor no longer touches a result that has been
// delivered. One entry goes per call: if the same object is waited on twice, the second wait keeps
// its own entry.
void CAssociationMgr::_Forget(CVexaLatentObject* latent)
{
    for (auto it = m_waits.begin(); it != m_waits.end(); ++it)
        if (it->first == latent)
        {
            m_waits.erase(it);
            // The erase invalidates the iterator, so the loop must not go on.
            return;
        }
}

CAssociationMgr* CAssociationMgr::GetInstance()
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->GetAssociationMgr() : nullptr;
}

void CAssociationMgr::End()
{
    // The destructor calls End as well. Without this test an object that was never initialised
    // would overwrite the stored id with an empty one.
    if (IsInitialised())
    {
        // The id is read before CGameObject::End, while the association data is still reachable
        // through this object.
        const CAssociationMgrData* data = GetAssociationMgrData();
        CGameDataMgr* mgr = CGameDataMgr::GetInstance();
        if (CVexaKeyValueStore* store = mgr != nullptr ? mgr->GetKeyValueStore() : nullptr)
            store->SetValueForKey(kLastAssocKey, data != nullptr ? data->GetAssociationID() : std::string());
    }
    m_expelledLink.Unlink();
    m_promotedLink.Unlink();
    m_demotedLink.Unlink();
    m_hiredLink.Unlink();
    m_transfersResult.End();
    // Emptied before the premium loans are deleted, because the list can hold pointers to them.
    m_offeredTransfers.clear();
    m_matchCardDefIDs.clear();
    // With no team to keep loans for, every premium loan is deleted, including those lined up.
    _ClearPremiumTransfers(nullptr);
    m_matchTeam = nullptr;
    CGameObject::End();
}

CAssociationMgrData* CAssociationMgr::GetAssociationMgrData() const
{
    // Null when there is no data or it is of another type, hence the null tests in the callers.
    return dynamic_cast<CAssociationMgrData*>(GetData());
}

void CAssociationMgr::_ClearPremiumTransfers(const CMatchTeam* keepFor)
{
    // Loans kept here stay in m_premiumTransfers, so they remain owned and a later call deletes
    // them once their team no longer holds them.
    std::vector<CTransferCardData*> kept;
    for (CTransferCardData* loan : m_premiumTransfers)
    {
        // The card is fetched before the loan is deleted, as it has to be deleted separately
        // afterwards.
        CCardData* card = loan->GetCard();
        // A premium card hired into the team plays the coming match: a second search for the
        // same match (the pre-match screen shown again) must not pull it from under the team.
        if (keepFor != nullptr && keepFor->HoldsTransfer(card))
        {
            kept.push_back(loan);
            continue;
        }
        delete loan;
        delete card;
    }
    m_premiumTransfers = kept;
}

void CAssociationMgr::OnMatchTeamEnded(const CMatchTeam* team)
{
    // Compares the address and never reads the team, so a team may call this while being
    // destroyed. A team other than the current one changes nothing, which protects a newer search.
    // Clearing the pointer matters when a reservation is still out, since OnReservedCB uses
    // m_matchTeam later.
    if (team != nullptr && m_matchTeam == team)
        m_matchTeam = nullptr;
}

bool CAssociationMgr::IsInAssociation() const
{
    // Tests the id and not the record, so this can be true while GetPlayerAssoc still returns
    // null.
    const CAssociationMgrData* data = GetAssociationMgrData();
    return data != nullptr && !data->GetAssociationID().empty();
}

CAssociationData* CAssociationMgr::GetPlayerAssoc() const
{
    const CAssociationMgrData* data = GetAssociationMgrData();
    return data != nullptr ? data->GetPlayerAssoc() : nullptr;
}

CAssociationData* CAssociationMgr::GetAssocData(const std::string& id) const
{
    const CAssociationMgrData* data = GetAssociationMgrData();
    return data != nullptr ? data->GetAssociation(id) : nullptr;
}

CAssociationData* CAssociationMgr::GetAssocDataByName(const std::string& originalName) const
{
    const CAssociationMgrData* data = GetAssociationMgrData();
    return data != nullptr ? data->GetAssocByName(originalName) : nullptr;
}

const std::vector<CTransferCardData*>* CAssociationMgr::GetPlayerTransfers() const
{
    const CAssociationMgrData* data = GetAssociationMgrData();
    return data != nullptr ? data->GetPlayerTransfers() : nullptr;
}

// --- Notifications: hints to look again ------------------------------------------------------

void CAssociationMgr::OnSNTransferHired(std::string*)
{
    m_transfersStale = true;
    // Busy: the next request reloads, the flag staying set.
    LoadPlayerTransfers();
}

void CAssociationMgr::OnSNAssocUpdated(std::string*)
{
    m_assocStale = true;
    // The join requests are read from the association's record, so they are marked along with it.
    m_requestsStale = true;
    LoadPlayerAssocData();
}

void CAssociationMgr::OnSNAssocExpelled(std::string*)
{
    // Anybody can send "expelled": the player leaves only once his association, reloaded, no
    // longer lists him (LoadPlayerAssocData).
    m_assocStale = true;
    LoadPlayerAssocData();
}

// --- Associations ---------------------------------------------------------------------------

CAssociationMgr::TAssocResult* CAssociationMgr::LoadPlayerAssocData()
{
    // One result object serves this method and both Find methods. A second request would reset the
    // answer the first caller waits for, so it is refused with the shared failed result.
    if (m_assocResult.IsPending())
        return TAssocResult::FailedResult(-1);
    m_assocResult.Init();
    const CAssociationMgrData* data = GetAssociationMgrData();
    const std::string id = data != nullptr ? data->GetAssociationID() : std::string();
    CAssociationData* cached = id.empty() ? nullptr : GetAssocData(id);
    // The record found by id must also be the one the data holds as the player's own; otherwise
    // the command runs.
    if (cached != nullptr && !m_assocStale && cached == GetPlayerAssoc())
    {
        m_assocResult.ResolveWithResult(true, cached);
        return &m_assocResult;
    }
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
    {
        m_assocResult.ResolveWithResult(false, nullptr, -1);
        return &m_assocResult;
    }
    CGameCmdGetAssociation::TInitInfo info;
    info.id = id;
    _Wait(commands->RunCommand<CGameCmdGetAssociation>(info), &CAssociationMgr::OnPlayerAssocCB);
    return &m_assocResult;
}

void CAssociationMgr::OnPlayerAssocCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        // A failure whose code is 0 is reported as -1, so the code alone still tells it from a
        // success.
        m_assocResult.ResolveWithResult(false, nullptr, latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
        return;
    }
    // The record is read again from the association data after the load. A missing record is
    // treated like one that does not list the logged user: both lead to the exit command.
    const CAssociationData* record = GetPlayerAssoc();
    if (record != nullptr && record->IsMember(CDataServices::GetLoggedUserId()))
    {
        m_assocResult.ResolveWithResult(true, record);
        return;
    }
    // Removed while away: he leaves on his side too.
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CGameCmdExitAssociation::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    // m_assocResult stays pending during this second command, so the caller gets one answer for
    // the whole chain. Without a command manager a failed result takes the command's place and
    // passes through the same callback, which then resolves it.
    _Wait(commands != nullptr ? static_cast<CVexaLatentObject*>(commands->RunCommand<CGameCmdExitAssociation>(info))
                              : CVexaLatentResult::FailedResult(-1),
          &CAssociationMgr::OnStaleExitCB);
}

// The record answered is null either way: success with null means the player has left. After a
// failed exit the stale flag is not touched, so if it was set the next request loads the record
// and tries to leave again.
void CAssociationMgr::OnStaleExitCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (latent->IsSucceeded())
        m_assocStale = false;
    m_assocResult.ResolveWithResult(latent->IsSucceeded(), nullptr,
                                    latent->IsSucceeded() ? 0 : (latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1));
}

CAssociationMgr::TAssocResult* CAssociationMgr::FindAssocData(const std::string& id)
{
    if (m_assocResult.IsPending())
        return TAssocResult::FailedResult(-1);
    m_assocResult.Init();
    CAssociationData* cached = GetAssocData(id);
    // The flag covers every held record, not just the player's own: while it is set, any
    // association is asked for again.
    if (cached != nullptr && !m_assocStale)
    {
        m_assocResult.ResolveWithResult(true, cached);
        return &m_assocResult;
    }
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CGameCmdGetAssociation::TInitInfo info;
    info.id = id;
    _Wait(commands != nullptr ? static_cast<CVexaLatentObject*>(commands->RunCommand<CGameCmdGetAssociation>(info))
                              : CVexaLatentResult::FailedResult(-1),
          &CAssociationMgr::OnFindAssocCB);
    return &m_assocResult;
}

// Works like FindAssocData, with the same result object and callback, so a search by id and one by
// name cannot run together.
CAssociationMgr::TAssocResult* CAssociationMgr::FindAssocDataByName(const std::string& name)
{
    if (m_assocResult.IsPending())
        return TAssocResult::FailedResult(-1);
    m_assocResult.Init();
    CAssociationData* cached = GetAssocDataByName(name);
    if (cached != nullptr)
    {
        m_assocResult.ResolveWithResult(true, cached);
        return &m_assocResult;
    }
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CGameCmdGetAssociation::TInitInfo info;
    info.name = name;
    _Wait(commands != nullptr ? static_cast<CVexaLatentObject*>(commands->RunCommand<CGameCmdGetAssociation>(info))
                              : CVexaLatentResult::FailedResult(-1),
          &CAssociationMgr::OnFindAssocCB);
    return &m_assocResult;
}

void CAssociationMgr::OnFindAssocCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    // What arrives may be a plain failed result and not a command's result. The casts then give
    // null, which does no harm as the failure is handled before the record is used.
    const auto* result = dynamic_cast<CGameCommand::TResult*>(latent);
    const auto* loaded = result != nullptr ? dynamic_cast<const CGameCmdGetAssociation::TResultInfo*>(result->GetResult()) : nullptr;
    if (!latent->IsSucceeded())
    {
        m_assocResult.ResolveWithResult(false, nullptr, latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
        return;
    }
    m_assocStale = false;
    // The record comes from the command's own result, because the association found need not be
    // the player's. A success can carry null, so callers must test the pointer too.
    m_assocResult.ResolveWithResult(true, loaded != nullptr ? loaded->association : nullptr);
}

CVexaLatentResult* CAssociationMgr::LoadAssocRequests()
{
    if (m_requestsResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_requestsResult.Init();
    // The requests belong to the player's loaded record, so LoadPlayerAssocData has to have
    // brought it in first.
    const CAssociationData* own = GetPlayerAssoc();
    if (own == nullptr)
    {
        // No association loaded: no requests to load.
        m_requestsResult.Resolve(false, -1);
        return &m_requestsResult;
    }
    // An empty list does not count as an answer, since it looks the same as one not loaded yet. An
    // association without requests therefore runs the command at every call.
    if (!own->GetRequests().empty() && !m_requestsStale)
    {
        m_requestsResult.Resolve(true);
        return &m_requestsResult;
    }
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    _Wait(commands != nullptr
              ? static_cast<CVexaLatentObject*>(commands->RunCommand<CGameCmdLoadAssocRequests>(CGameCommand::TInitInfoBase()))
              : CVexaLatentResult::FailedResult(-1),
          &CAssociationMgr::OnRequestsCB);
    return &m_requestsResult;
}

// After a failure the flag stays as it was. The result carries no list: callers read the requests
// from the player's association.
void CAssociationMgr::OnRequestsCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (latent->IsSucceeded())
        m_requestsStale = false;
    m_requestsResult.Resolve(latent->IsSucceeded(), latent->IsSucceeded() ? 0 : -1);
}

CAssociationMgr::TPlayerTransfersResult* CAssociationMgr::LoadPlayerTransfers()
{
    // Loading the player's loans and searching for match loans exclude each other;
    // FindMatchTransfers makes the same test the other way round.
    if (m_playerTransfersResult.IsPending() || m_transfersResult.IsPending())
        return TPlayerTransfersResult::FailedResult(-1);
    m_playerTransfersResult.Init();
    const std::vector<CTransferCardData*>* own = GetPlayerTransfers();
    // Here an empty list is a valid answer, unlike with the join requests: a null pointer or the
    // flag is what makes the command run.
    if (own != nullptr && !m_transfersStale)
    {
        m_playerTransfersResult.ResolveWithResult(true, own);
        return &m_playerTransfersResult;
    }
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CGameCmdGetTransfers::TInitInfo info;
    info.ownerUserID = CDataServices::GetLoggedUserId();
    _Wait(commands != nullptr ? static_cast<CVexaLatentObject*>(commands->RunCommand<CGameCmdGetTransfers>(info))
                              : CVexaLatentResult::FailedResult(-1),
          &CAssociationMgr::OnPlayerTransfersCB);
    return &m_playerTransfersResult;
}

void CAssociationMgr::OnPlayerTransfersCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        m_playerTransfersResult.ResolveWithResult(false, nullptr, latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1);
        return;
    }
    // Cleared before the result is resolved, so a waiter that looks at the flag while being told
    // finds it up to date. The failure branch above leaves it set.
    m_transfersStale = false;
    m_playerTransfersResult.ResolveWithResult(true, GetPlayerTransfers());
}

TVexaLatentResult<const CAssociationMgr::TTransferList*>* CAssociationMgr::FindMatchTransfers()
{
    CMatchMgr* matches = CMatchMgr::GetInstance();
    CMatch* match = matches != nullptr ? matches->GetCurrentMatch() : nullptr;
    // The home team stands for the local one. Without a current match the team is null: every loan
    // is then refused and no premium one is added, so the search ends in success with an empty
    // list.
    return FindMatchTransfers(match != nullptr ? &match->GetHomeTeam() : nullptr);
}

TVexaLatentResult<const CAssociationMgr::TTransferList*>* CAssociationMgr::FindMatchTransfers(CMatchTeam* team)
{
    if (m_transfersResult.IsPending() || m_playerTransfersResult.IsPending())
        return TVexaLatentResult<const TTransferList*>::FailedResult(-1);
    m_transfersResult.Init();
    // The order counts: the offered list may point at premium loans, so it is emptied before they
    // are deleted, and the new team is set before the selection that checks cards against it.
    m_offeredTransfers.clear();
    m_matchCardDefIDs.clear();
    _ClearPremiumTransfers(team);
    m_matchTeam = team;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // The selection stands first in the test so that it runs in every case. Reserving more needs
    // places left open, a command manager and an association; if one is lacking, the search ends
    // with what was found.
    if (_SelectMatchTransfers() || commands == nullptr || !IsInAssociation())
    {
        _EndMatchSearch();
        return &m_transfersResult;
    }
    // Too few: more candidates are reserved, then the search runs again over what is held.
    CGameCommand::TInitInfoBase info;
    info.saveMode = CGameCommand::eSaveNow;
    _Wait(commands->RunCommand<CGameCmdReserveTransfers>(info), &CAssociationMgr::OnReservedCB);
    return &m_transfersResult;
}

void CAssociationMgr::OnReservedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    // A failed reservation only means fewer cards.
    _SelectMatchTransfers();
    _EndMatchSearch();
}

// Both ways out of a search end here, so the premium loan is tried once per search. The result is
// a success even when nothing is offered. The count is logged before the premium loan joins the
// list.
void CAssociationMgr::_EndMatchSearch()
{
    VexaLogger("DEBUG", "CAssociationMgr: %d loans offered from the reserved ones",
               static_cast<int>(m_offeredTransfers.size()));
    _AddPremiumTransfers();
    m_transfersResult.ResolveWithResult(true, &m_offeredTransfers);
}

bool CAssociationMgr::_SelectMatchTransfers()
{
    const CAssociationMgrData* data = GetAssociationMgrData();
    // A copy of the reserved list, so removing drawn candidates leaves the association data
    // untouched.
    std::vector<CTransferCardData*> candidates;
    if (data != nullptr)
        candidates = data->GetReservedTransfers();
    int places = AssocParams().matchTransfers;
    while (places > 0 && !candidates.empty())
    {
        // Rebuilt for each draw because the keys are positions in candidates, and these shift
        // after a removal: with three loans the keys are 0, 1, 2, and after one is drawn they are
        // 0, 1. Equal weights give each remaining loan the same chance.
        std::map<int, float> weights;
        for (size_t i = 0; i < candidates.size(); ++i)
            weights[static_cast<int>(i)] = 100.0f;
        const size_t picked = static_cast<size_t>(std::clamp(RandomSelect(weights), 0, static_cast<int>(candidates.size()) - 1));
        const CTransferCardData* loan = candidates[picked];
        const CCardDef* def = DefOf(loan);
        // The reservation must still be active, the team must accept the card, and its definition
        // must not be offered already. A null team refuses everything.
        if (def != nullptr && loan->IsReserveActive() && m_matchTeam != nullptr && m_matchTeam->IsValidTransfer(def) &&
            m_matchCardDefIDs.count(def->GetID()) == 0)
        {
            m_offeredTransfers.push_back(loan);
            m_matchCardDefIDs.insert(def->GetID());
            --places;
        }
        // Removed whether accepted or not, so no loan is drawn twice and the loop ends after at
        // most as many turns as there were candidates.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(picked));
    }
    // Also true when the parameter asks for no loans at all, in which case nothing is reserved.
    return places <= 0;
}

void CAssociationMgr::_AddPremiumTransfers()
{
    const CGameContentMgr* content = Content();
    if (m_matchTeam == nullptr || content == nullptr)
        return;
    // League type 0 gives 1, type 2 gives 3, and type 4 gives min(5, 4) = 4.
    const int top = std::min(LeagueType() + 1, kTopCategory);
    std::vector<const CTeamPlayer*> models;
    for (const auto& entry : m_matchTeam->GetLineUp())
        if (entry.second != nullptr && entry.second->GetCardDef() != nullptr &&
            entry.second->GetCardDef()->GetCategory() <= top)
            models.push_back(entry.second);
    if (models.empty())
        return;
    // One player of the line-up, chosen at random, sets the type, category and quality the premium
    // card is built around.
    const CTeamPlayer* model = models[static_cast<size_t>(RandomInteger(0, static_cast<int>(models.size()) - 1))];
    const CCardDef* modelDef = model->GetCardDef();
    // One category above the model where the league allows it: with top 3, a model of category 2
    // gives 3, and one of category 3 stays at 3.
    const int category = std::min(modelDef->GetCategory() + 1, top);
    const std::vector<const CCardDef*>& defs = content->GetCardDefsByCategory(category);
    if (defs.empty())
        return;

    // The quality the new card should come near: a model of quality 200 sets the bar at 230.
    const int quality = model->GetQuality(false) + kPremiumQualityBonus;
    const CCardLevelsDef* levelsDef = content->GetCardLevelsDef();
    const int levels = levelsDef != nullptr ? static_cast<int>(levelsDef->GetLevels().size()) : 0;
    int trainSum = 0;
    int maxSum = 0;
    // maxSum is used below as the gain of one skill from level 1 to the last level. If it cannot
    // be calculated both sums return to 0, so cards are judged by their definition alone.
    if (levels < 1 || !CCardLevelsDef::CalcSkillInc(1, levels, trainSum, maxSum))
        trainSum = maxSum = 0;
    std::map<int, float> weights;
    bool anyWeight = false;
    for (size_t i = 0; i < defs.size(); ++i)
    {
        const CCardDef* def = defs[i];
        float weight = m_matchTeam->IsValidTransfer(def) ? 100.0f : 0.0f;
        // The card must have the model's type and be able to exceed the bar when fully levelled.
        // With a bar of 230 and maxSum 20, a skill sum of 180 reaches 240 and passes, while 170
        // reaches just 230 and does not. Rarity then multiplies the weight: 3 gives 300 against
        // 100 for 1.
        if (def->GetType() == modelDef->GetType() && quality < SkillSum(def) + 3 * maxSum)
            weight *= static_cast<float>(def->GetRarity());
        else
            weight = 0.0f;
        // Refused cards get an entry of weight 0 too, so that each key stays the card's index in
        // defs.
        weights[static_cast<int>(i)] = weight;
        anyWeight = anyWeight || weight > 0.0f;
    }
    // No card fits the team: no premium card rather than one it cannot field.
    if (!anyWeight)
        return;
    const int chosen = std::clamp(RandomSelect(weights), 0, static_cast<int>(defs.size()) - 1);
    const CCardDef* def = defs[static_cast<size_t>(chosen)];

    auto* card = new CCardData();
    if (!card->Init(CCardData::TCDInitInfo(def->GetID(), true, false)))
    {
        delete card;
        return;
    }
    // Levels make up what the definition lacks. With a bar of 230, a skill sum of 180, maxSum 20
    // and 10 levels, extra is 50, step is 60 / 10 = 6 and 50 / 6 gives 8 levels. A definition
    // already above the bar gives 0.
    const int extra = std::max(0, quality - SkillSum(def));
    const int step = levels > 0 ? (3 * maxSum) / levels : 0;
    // A level table too flat for a step adds no levels.
    const int addLevels = step > 0 ? extra / step : 0;
    if (addLevels > 0)
        card->AddCardLevels(addLevels);
    // Applied after the levels are added, so the training works on the card at its final level.
    card->ApplyTrainFactor(100);

    CTransferCardData::TTransferInitInfo info;
    info.transient = true;
    const CAssociationMgrData* data = GetAssociationMgrData();
    info.assocID = data != nullptr ? data->GetAssociationID() : std::string();
    // The loan is made out to the logged player and his own association, although the club look
    // below is a fixed one.
    info.ownerUserID = CDataServices::GetLoggedUserId();
    info.slot = -1;
    info.card = card;
    info.profile.teamName = kPremiumTeamName;
    info.profile.shieldItems[0].itemId = kPremiumShieldItem;
    info.profile.shirt.itemId = kPremiumShirtItem;
    auto* loan = new CTransferCardData();
    if (!loan->Init(info))
    {
        // Nothing has taken over the card at this point, so both objects are deleted here.
        delete loan;
        delete card;
        return;
    }
    // This list owns the loan and its card; the offered list below borrows the same pointer.
    // _ClearPremiumTransfers deletes both objects later.
    m_premiumTransfers.push_back(loan);
    m_offeredTransfers.push_back(loan);
    m_matchCardDefIDs.insert(def->GetID());
}

CCard* CAssociationMgr::NewLoanCard(const CTransferCardData* loan)
{
    if (loan == nullptr || loan->GetCard() == nullptr)
        return nullptr;
    auto* card = new CCard();
    // A card that cannot be set up is deleted here, so the caller receives either a usable card to
    // delete himself or null.
    if (!card->Init(CCard::TInitInfo(loan->GetCard())))
    {
        delete card;
        return nullptr;
    }
    return card;
}
