// Writes a player's association id and name into his multiplayer blackboard and saves it. A 409
// (another player wrote into it first) loads the server's copy and writes again, at most
// CSharedEntityData::kMaxConflictRetries times. With stopOnForeign a server copy that names
// another, non-empty association is not overwritten: the write fails with kForeignAssociation
// and the board holds that copy.
#pragma once

#include "system/core/VexaLatentObject.h"

#include <string>

class CMPBlackBoardData;

class CAssocBlackBoardWrite
{
public:
    static const int kForeignAssociation = 1002;

    CAssocBlackBoardWrite() = default;
    ~CAssocBlackBoardWrite();
    CAssocBlackBoardWrite(const CAssocBlackBoardWrite&) = delete;
    CAssocBlackBoardWrite& operator=(const CAssocBlackBoardWrite&) = delete;

    // The board (the caller's, alive until the result answered) of that owner; -1 while busy.
    CVexaLatentResult* Start(CMPBlackBoardData* board, const std::string& owner, const std::string& assocId,
                             const std::string& assocName, bool stopOnForeign);
    bool IsPending() const { return m_result.IsPending(); }

private:
    void _Save();
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);

    CVexaLatentResult m_result;
    CMPBlackBoardData* m_board = nullptr;
    std::string m_owner;
    std::string m_assocId;
    std::string m_assocName;
    bool m_stopOnForeign = false;
    int m_retries = 0;
    CVexaLatentObject* m_pPending = nullptr;
};
