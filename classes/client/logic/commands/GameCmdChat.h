// Commands of the chats: finding, creating, joining and updating public rooms, sending to a
// room, to the association chat and to another player, and finding the player's private
// conversations. Run by the chat managers (logic/ChatMgr.h).
//
// Every retry after a save conflict is bounded (GameCmd::CConflictRetry). Failures end with
// -1, except a post the backend refused (403: the player may not post), which ends with 403
// and marks the player as chat-blocked.
#pragma once

#include "data/ChatData.h"
#include "data/SharedProfileData.h"
#include "logic/GameCommand.h"
#include "logic/commands/GameCmdConventions.h"

#include <memory>
#include <string>

class CAssocChatData;

class CGameCmdChatBase : public GameCmd::CWaitingCommand
{
protected:
    void _Fail(int code) { _FailAs("chat", code); }
    // -1, or 403 (and the player marked as chat-blocked) for a refused post.
    void _FailPost(int code);
    static CVexaStorageMgr* _Storage();

    GameCmd::CConflictRetry m_retry;
};

// The update commands' record: whether the update also refreshes the room.
struct TChatRefreshInitInfo : CGameCommand::TInitInfoBase
{
    bool refresh = false;
};

class CGameCmdChatRefreshBase : public CGameCmdChatBase
{
public:
    typedef TChatRefreshInitInfo TInitInfo;
    bool Init(const TInitInfoBase& info) override;

protected:
    bool m_refresh = false;
};

// The send commands' record: the line.
struct TChatTextInitInfo : CGameCommand::TInitInfoBase
{
    std::string text;
};

class CGameCmdChatTextBase : public CGameCmdChatBase
{
public:
    typedef TChatTextInitInfo TInitInfo;
    bool Init(const TInitInfoBase& info) override;

protected:
    std::string m_text;
    std::unique_ptr<CChatLogData> m_log;
};

// Queues every open room of the universe in the room manager's candidates.
class CGameCmdFindChatRoom : public CGameCmdChatBase
{
public:
    void DoExecute() override;

private:
    void OnFoundCB(CVexaLatentObject* latent);
};

// Makes the front candidate the current room and joins it.
class CGameCmdJoinChatRoom : public CGameCmdChatBase
{
public:
    void DoExecute() override;

protected:
    // Joins m_room, the current room, and saves it; a conflict reloads it and joins again.
    void _Join();

    CChatData* m_room = nullptr;

private:
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);
};

// Asks for the universe's open rooms without waiting for the answer, then joins the current room
// as CGameCmdJoinChatRoom does; it ends when the join ends. No screen runs it.
class CGameCmdInitializeAssocChat : public CGameCmdJoinChatRoom
{
public:
    void DoExecute() override;
};

// A new room of the universe, joined and made current; the result is its id.
class CGameCmdCreateChatRoom : public CGameCmdChatBase
{
public:
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        std::string id;
    };
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_cmdResult; }

private:
    void OnCreatedCB(CVexaLatentObject* latent);

    CChatData* m_room = nullptr;
    TCmdResult m_cmdResult;
};

// Reloads the current room; with refresh, refreshes and saves it.
class CGameCmdUpdateChatRoom : public CGameCmdChatRefreshBase
{
public:
    void DoExecute() override;

private:
    void OnReloadedCB(CVexaLatentObject* latent);
    void OnSavedCB(CVexaLatentObject* latent);
};

// Reloads the association chat; with refresh, stamps its refresh (not saved).
class CGameCmdUpdateAssocChatRoom : public CGameCmdChatRefreshBase
{
public:
    void DoExecute() override;

private:
    void OnReloadedCB(CVexaLatentObject* latent);
};

// Appends the player's line to the current room and saves it, with its log entry, in one
// batch; after a conflict the line goes onto the fresh copy (the log is written once).
class CGameCmdChatSendMessage : public CGameCmdChatTextBase
{
public:
    void DoExecute() override;

private:
    void _Send(bool withLog);
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);
};

// The same on the association chat.
class CGameCmdAssocChatSendMessage : public CGameCmdChatTextBase
{
public:
    void DoExecute() override;

private:
    void _Send(bool withLog);
    bool _Apply(CSharedEntityData* entity);
    void OnSavedCB(CVexaLatentObject* latent);
};

// Sends to the one public profile of that nick (not the player's own): on the conversation
// held, found or, when there is none, created with read-write and admin rights for both users.
class CGameCmdChatSendPrivateMessage : public CGameCmdChatBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string nick;
        std::string text;
    };
    ~CGameCmdChatSendPrivateMessage() override;
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    void OnProfileFoundCB(CVexaLatentObject* latent);
    void _Search();
    void OnChatFoundCB(CVexaLatentObject* latent);
    void _Create();
    void OnCreatedCB(CVexaLatentObject* latent);
    void _Send();
    void OnSavedCB(CVexaLatentObject* latent);
    void OnReloadedCB(CVexaLatentObject* latent);
    void _Done();

    std::string m_nick;
    std::string m_text;
    std::string m_peerId;
    std::string m_peerUserId;
    std::unique_ptr<CSharedProfileData> m_profile;
    // The conversation sent on: the manager's (m_held) or the command's own until it succeeds.
    CPrivateChatData* m_chat = nullptr;
    bool m_held = false;
    int m_searches = 0;
};

// Loads the player's private conversations and their peers' public profiles into the private
// chat manager, replacing the ones it held.
class CGameCmdFindPrivateChats : public CGameCmdChatBase
{
public:
    ~CGameCmdFindPrivateChats() override;
    void DoExecute() override;

private:
    void OnFoundCB(CVexaLatentObject* latent);
    void OnProfileCB(CVexaLatentObject* latent);
    void _Finish();

    int m_out = 0;
    bool m_committed = false;
    bool m_failed = false;
};

// The private chat manager's load of one conversation.
class CGameCmdGetPrivateChat : public CGameCmdChatBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string mainDataId;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        CPrivateChatData* chat = nullptr;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_cmdResult; }

private:
    void OnLoadedCB(CVexaLatentObject* latent);

    std::string m_mainDataId;
    TCmdResult m_cmdResult;
};
