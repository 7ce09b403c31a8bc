// The chat managers: the global chat, the association chat and the private chats. The game
// service constructs them when it connects and deletes them when it disconnects; Init takes an
// empty record.
//
// There is no chat service in this build: StartChat succeeds at once with no messages, so the
// start-up goes on as it does for a chat with nothing new. Messages, sending and the chat
// entities come with the chat's own logic.
#pragma once

#include "system/core/GameObject.h"
#include "system/core/VexaLatentObject.h"

#include <vector>

class CChatMgr : public CGameObject
{
public:
    CChatMgr() = default;
    ~CChatMgr() override;

    void End() override;

    // Succeeded at once (no messages); the shared failed result (-1) before Init. The result
    // belongs to the manager and stays valid until the next StartChat or End.
    CVexaLatentResult* StartChat();
    bool IsStarted() const { return m_started; }

private:
    CVexaLatentResult m_startResult;
    bool m_started = false;
};

class CAssocChatData;

// The association chat: the entity of the player's association (its id the association's), read,
// written and administered by "ALL".
class CAssocChatMgr : public CChatMgr
{
public:
    CAssocChatMgr() = default;
    ~CAssocChatMgr() override;

    // The game service's manager, or null.
    static CAssocChatMgr* GetInstance();

    void End() override;

    // Creates the entity of the player's association; -1 for any failure or while busy.
    CVexaLatentResult* CreateAssocChatEntity();
    // Deletes it; succeeds at once without an association. -1 for any failure, 404 when it is
    // already gone.
    CVexaLatentResult* DeleteAssocChatEntity();
    // Sets its rights again (after membership changes); a chat record not held yet is loaded
    // first, and one that does not exist has no rights to set (success). -1 for any failure.
    CVexaLatentResult* RefreshEntityPermissions();
    CAssocChatData* GetChat() const { return m_chat; }

private:
    void _Wait(CVexaLatentObject* latent, void (CAssocChatMgr::*cb)(CVexaLatentObject*));
    void _Forget(CVexaLatentObject* latent);
    void _SetPermissions();
    void OnCreatedCB(CVexaLatentObject* latent);
    void OnDeletedCB(CVexaLatentObject* latent);
    void OnLoadedForRightsCB(CVexaLatentObject* latent);
    void OnPermissionsCB(CVexaLatentObject* latent);

    CAssocChatData* m_chat = nullptr;
    CAssocChatData* m_pLoading = nullptr;
    CVexaLatentResult m_createResult;
    CVexaLatentResult m_deleteResult;
    CVexaLatentResult m_permissionsResult;
    std::vector<CVexaLatentObject*> m_waits;
};

class CPrivateChatMgr : public CChatMgr
{
public:
    CPrivateChatMgr() = default;
    ~CPrivateChatMgr() override = default;
};
