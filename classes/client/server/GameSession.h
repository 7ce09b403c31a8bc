// The window in which a logged-in user plays. Opening it synchronises the server time; while it is
// valid its clock (the server client's time) is the game time every timer of the game reads. The
// game service creates one per connection; GetInstance is that one live session.
#pragma once

#include "system/core/VexaLatentObject.h"

#include <cstdint>

class CGameSession
{
public:
    // The live session (set by the constructor, cleared by the destructor), or null.
    static CGameSession* GetInstance() { return ms_pInstance; }

    CGameSession();
    // Closes the session; an opening still pending fails with -1.
    virtual ~CGameSession();
    CGameSession(const CGameSession&) = delete;
    CGameSession& operator=(const CGameSession&) = delete;

    // The open result (always the same object), or the shared failed result (-1) while an
    // opening is pending. Error codes: 1 no user logged in, 1002 the user has no id, otherwise
    // the time synchronisation's code.
    CVexaLatentResult* OpenGameSession();
    // Invalidates the session and shuts the social notifications down.
    void CloseGameSession();
    bool IsSessionValid() const { return m_bSessionValid; }
    // The server time in whole seconds; 0 without a server client.
    int64_t GetGameTime() const;
    // Called every frame while a game runs.
    void Update() {}

private:
    void OnSynchronizeTimeCB(CVexaLatentObject* result);

    static CGameSession* ms_pInstance;

    CVexaLatentResult m_openResult;
    // The server client's time synchronisation while this session waits for it.
    CVexaLatentObject* m_pSyncResult = nullptr;
    bool m_bSessionValid = false;
};
