// What every command shares: the error codes commands produce or branch on, the bounded retry
// after a save conflict, the push-text id chosen by the receiver's language, and the backend
// search every command starts from.
#pragma once

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/QuestData.h"
#include "data/SharedEntityData.h"
#include "logic/GameCommand.h"
#include "server/QueryBuilder.h"
#include "system/MetricsMgr.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLatentResult.h"

#include <string>
#include <vector>

class CAssociationMgrData;
class CGamePlayerData;
class CTeamData;
class CVexaStorageMgr;

namespace GameCmd
{
enum EErrorCode : int
{
    kErrFailed = -1,          // refused, busy, or nothing better to say
    kErrNothingFound = 204,   // FindEntities found nothing
    kErrNotFound = 404,       // the entity does not exist on the server
    kErrConflict = 409,       // version conflict on save
    kErrAssocRefused = 1000,  // the backend refused a new association
    kErrAssocClosed = 1001,   // closed to new members, or administrators full
    kErrMemberStatus = 1002,  // the member's status no longer allows the change
    kErrApplicantGone = 1003, // the applicant's blackboard no longer exists
    kErrBackendDuplicate = 40000058,
};

// The same bound as the shared entities' own conflict retries.
static const int kMaxConflictRetries = CSharedEntityData::kMaxConflictRetries;

// After a failed save: Retry(code) is true when the code is 409 and retries are left (and
// counts one). When it is false for a 409 the command fails with 409.
class CConflictRetry
{
public:
    bool Retry(int code)
    {
        if (code != kErrConflict || m_retries >= kMaxConflictRetries)
            return false;
        ++m_retries;
        return true;
    }
    int GetRetries() const { return m_retries; }
    void Reset() { m_retries = 0; }

private:
    int m_retries = 0;
};

// A command that waits on one latent object at a time, and leaves it when it goes away.
class CWaitingCommand : public CGameCommand
{
public:
    ~CWaitingCommand() override;

protected:
    template <class D> void _Wait(CVexaLatentObject* latent, void (D::*cb)(CVexaLatentObject*))
    {
        _WaitDelegate(latent, CVexaLatentObject::TOnReadyDelegate(static_cast<D*>(this), cb));
    }
    // A null latent waits on the shared failed result.
    void _WaitDelegate(CVexaLatentObject* latent, const CVexaLatentObject::TOnReadyDelegate& delegate);
    // Call first in every callback.
    void _Answered() { m_pWaiting = nullptr; }
    // Logs the failure with the command family's name and fails with the code.
    void _FailAs(const char* family, int code);
    void _Succeed() { ChangeState(eStateExecuted, -1); }

private:
    CVexaLatentObject* m_pWaiting = nullptr;
    CVexaLatentObject::TOnReadyDelegate m_waiting;
};

// A push text's id by the receiver's blackboard language: 1 Spanish, 3 German, else English.
// The stem is the id without its language and closing marks, e.g. "##IDS_NOTIF_NEW_MAIL".
std::string PushTextId(const std::string& stem, int language);

// The payload as the command's own record. Any other record is a programming error: it is
// raised as fatal and null is returned.
template <class P> const P* OwnPayload(const CGameCommand::TInitInfoBase& info, const char* command)
{
    const auto* own = dynamic_cast<const P*>(&info);
    if (own == nullptr)
        CVexaException::ThrowException(std::string(command) + "::Init: the init info is not its own record", 0);
    return own;
}

// The logged user's own data object of that id, or null (missing, or of another class).
template <typename T> T* FindOwnData(int dataId)
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->FindObjData<T>(CDataServices::GetLoggedUserId(), dataId) : nullptr;
}

// The world data's player data, or null.
CGamePlayerData* Player();

// The world data's association state, or null.
CAssociationMgrData* AssociationState();

// After a change of a team: when it is the player's selected team, the public team publishes it.
void UpdatePublicTeamIf(const CTeamData* team);

// Tells the active quests of a kind (through the city's quest book, when there is one).
void UpdateQuests(int questType, const CQuestData::SUpdateInfo* info);

// Sends an analytics record when there is a metrics manager.
void Signal(CMetricsMgr::SGameMetric& record);

// Every command's search: the given query, everything, no order field, ascending.
TVexaLatentResult<std::string>* FindEntities(CVexaStorageMgr& storage, const std::string& type,
                                             VexaServer::TQueryBuilder query);

// Searches by a player's text look at this many code points of it at most.
static const unsigned kMaxSearchText = 32;

// A case-blind condition matching the player's text anywhere in the field, the text taken
// literally (its pattern characters escaped) and cut to kMaxSearchText code points.
VexaServer::TQueryBuilder::TSelector ContainsText(const std::string& text);

// One entity of a search's reply: its own text, "id" and the user id read under userKey.
struct SFoundEntity
{
    std::string text;
    std::string id;
    std::string userId;
};
// The entities of a reply in its order; empty when the reply is not a list. An element that is
// not an object is skipped; a missing or non-text member reads as empty.
std::vector<SFoundEntity> FoundEntities(const std::string& reply, const char* userKey = "userID");
} // namespace GameCmd
