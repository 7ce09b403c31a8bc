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

class CAssocChatMgr : public CChatMgr
{
public:
    CAssocChatMgr() = default;
    ~CAssocChatMgr() override = default;
};

class CPrivateChatMgr : public CChatMgr
{
public:
    CPrivateChatMgr() = default;
    ~CPrivateChatMgr() override = default;
};
