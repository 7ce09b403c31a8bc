// What every command shares: the error codes commands produce or branch on, the bounded retry
// after a save conflict, the push-text id chosen by the receiver's language, and the backend
// search every command starts from.
#pragma once

#include "data/SharedEntityData.h"
#include "system/core/VexaLatentResult.h"

#include <string>

class CVexaStorageMgr;
namespace VexaServer
{
class TQueryBuilder;
}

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

// A push text's id by the receiver's blackboard language: 1 Spanish, 3 German, else English.
// The stem is the id without its language and closing marks, e.g. "##IDS_NOTIF_NEW_MAIL".
std::string PushTextId(const std::string& stem, int language);

// Every command's search: the given query, everything, no order field, ascending.
TVexaLatentResult<std::string>* FindEntities(CVexaStorageMgr& storage, const std::string& type,
                                             VexaServer::TQueryBuilder query);
} // namespace GameCmd
