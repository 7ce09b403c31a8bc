// The chat managers, owned by the game service from its connection to its end:
// - CChatMgr finds (or creates) and joins a public room of the player's universe, keeps the
//   room's messages shown to the player, updates the room on a timer and sends;
// - CAssocChatMgr does the same for the association chat ("assocChat" under the association's
//   id) and creates, deletes and re-permissions that entity for the association code;
// - CPrivateChatMgr holds the player's private conversations and loads one on demand.
//
// The two room managers tick once per game second. They update only while the city layer
// shows or the chat screen is open (intensive), at "chat_ticksToUpdateInside" or
// "chat_ticksToUpdateOutside" seconds, and every "chat_ticksToRefresh" seconds the update
// also refreshes the room. Their results fail with -1 and no backend code, except a send
// refused by the backend (403: the player may not post), which fails with 403.
#pragma once

#include "system/core/GameObject.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentObject.h"
#include "system/core/VexaLatentResult.h"

#include "data/ChatData.h"
#include "server/VexaServer.h"

#include <deque>
#include <string>
#include <vector>

class CAssocChatData;

// What the two room managers share: the timers, the shown messages and the append rule.
class CChatRoomMgr : public CGameObject
{
public:
    typedef bool (*TCityShownQuery)();

    ~CChatRoomMgr() override;

    // Ticking on; not intensive; both counters at their settings.
    bool Init(const TInitInfoBase& info) override;
    void End() override;
    void Tick() override;

    void IntensiveUpdate(bool on);
    void ResetTimers();
    // Runs the update command (refresh flag once refreshTicks ran out); on success takes the new
    // messages. An update still out is not doubled.
    void UpdateChat();
    // Appends copies of the source's messages after the last one shown: when that one is no
    // longer in the source, only those newer than it.
    void UpdateChatMessages();
    // Runs the send command; its result (-1, or 403 when the backend refused the post).
    CVexaLatentObject* SendChatMessage(const std::string& text);

    const std::vector<CChatMsgData>& GetMessages() const { return m_messages; }
    // How many of the oldest shown lines the cap dropped since Init: line n of all shown is
    // GetMessages()[n - GetDroppedCount()].
    int GetDroppedCount() const { return m_dropped; }
    bool IsIntensive() const { return m_intensive; }
    int GetUpdateTicks() const { return m_updateTicks; }
    int GetRefreshTicks() const { return m_refreshTicks; }

    // Whether the city layer shows: set by the city scene (logic includes no screen).
    static void SetCityShownQuery(TCityShownQuery query) { ms_cityShown = query; }

protected:
    // The messages of the current chat record, or null.
    virtual const std::vector<CChatMsgData>* _Source() const = 0;
    virtual bool _SameLine(const CChatMsgData& a, const CChatMsgData& b) const = 0;
    virtual CVexaLatentObject* _RunUpdate(bool refresh) = 0;
    virtual CVexaLatentObject* _RunSend(const std::string& text) = 0;

    void _Wait(CVexaLatentObject* latent, void (CChatRoomMgr::*cb)(CVexaLatentObject*));
    template <class D> void _WaitFor(CVexaLatentObject* latent, void (D::*cb)(CVexaLatentObject*))
    {
        _Wait(latent, static_cast<void (CChatRoomMgr::*)(CVexaLatentObject*)>(cb));
    }
    void _Forget(CVexaLatentObject* latent);
    void _ClearShown()
    {
        m_messages.clear();
        m_dropped = 0;
    }

    std::vector<CChatMsgData> m_messages;
    int m_dropped = 0;

private:
    void OnUpdatedCB(CVexaLatentObject* latent);
    void OnSentCB(CVexaLatentObject* latent);

    static TCityShownQuery ms_cityShown;

    bool m_intensive = false;
    int m_updateTicks = 0;
    int m_refreshTicks = 0;
    CVexaLatentObject* m_pUpdating = nullptr;
    std::vector<CVexaLatentObject*> m_waits;
};

class CChatMgr : public CChatRoomMgr
{
public:
    // Fired when a found room was joined.
    static TVexaEvent<void> ms_events;

    CChatMgr();
    ~CChatMgr() override;

    // The latest manager constructed still alive, or null.
    static CChatMgr* GetInstance() { return ms_pInstance; }

    void End() override;

    // Finds and joins an open room (front first; a refused room is dropped), or creates one.
    // The shared failed result (-1) before Init or while a start runs.
    CVexaLatentResult* StartChat();
    bool IsStarted() const { return m_started; }

    // Candidate rooms of the last search, for the commands.
    std::deque<CChatData*>& GetRooms() { return m_rooms; }
    // The data manager's current room, or null.
    static CChatData* CurrentRoom();

    void TryJoinChat();
    void CreateChat();
    void RemoveChatRoom();

protected:
    const std::vector<CChatMsgData>* _Source() const override;
    bool _SameLine(const CChatMsgData& a, const CChatMsgData& b) const override { return a.SameLine(b, true); }
    CVexaLatentObject* _RunUpdate(bool refresh) override;
    CVexaLatentObject* _RunSend(const std::string& text) override;

private:
    void OnFoundCB(CVexaLatentObject* latent);
    void OnJoinedCB(CVexaLatentObject* latent);
    void OnCreatedCB(CVexaLatentObject* latent);
    void _ClearRooms();
    void _Joined();

    static CChatMgr* ms_pInstance;

    std::deque<CChatData*> m_rooms;
    CVexaLatentResult m_startResult;
    bool m_started = false;
};

class CAssocChatMgr : public CChatRoomMgr
{
public:
    // Fired when the association chat was loaded or created.
    static TVexaEvent<void> ms_events;

    CAssocChatMgr();
    ~CAssocChatMgr() override;

    // The latest manager constructed still alive, or null.
    static CAssocChatMgr* GetInstance() { return ms_pInstance; }

    void End() override;

    // Loads the chat of the player's association; creates it when there is none (404).
    CVexaLatentResult* StartChat();
    // Creates the entity of the player's association; -1 for any failure or while busy.
    CVexaLatentResult* CreateAssocChatEntity();
    // Deletes it; succeeds at once without an association. Without a chat record held, fails
    // with -1 (its version is not known). -1 for any failure.
    CVexaLatentResult* DeleteAssocChatEntity();
    // Sets its rights again (after membership changes); -1 without a chat record or while busy.
    CVexaLatentResult* RefreshEntityPermissions();
    static void FillPermissions(VexaServer::CVexaServer::SEntityPermissions& permissions);

    CAssocChatData* GetChat() const { return m_chat; }

protected:
    const std::vector<CChatMsgData>* _Source() const override;
    bool _SameLine(const CChatMsgData& a, const CChatMsgData& b) const override { return a.SameLine(b, false); }
    CVexaLatentObject* _RunUpdate(bool refresh) override;
    CVexaLatentObject* _RunSend(const std::string& text) override;

private:
    void OnLoadedCB(CVexaLatentObject* latent);
    // The loaded record becomes the held chat; false (the record deleted) when it did not load.
    bool _TakeLoaded(CVexaLatentObject* latent, int& code);
    void OnStartCreatedCB(CVexaLatentObject* latent);
    void OnCreatedCB(CVexaLatentObject* latent);
    void OnDeletedCB(CVexaLatentObject* latent);
    void OnLoadedForDeleteCB(CVexaLatentObject* latent);
    void OnLoadedForRightsCB(CVexaLatentObject* latent);
    void _Delete();
    void _SetPermissions();
    void OnPermissionsCB(CVexaLatentObject* latent);

    static CAssocChatMgr* ms_pInstance;

    CAssocChatData* m_chat = nullptr;
    CAssocChatData* m_pLoading = nullptr;
    CVexaLatentResult m_createResult;
    CVexaLatentResult m_permissionsResult;
    CVexaLatentResult m_startResult;
    CVexaLatentResult m_deleteResult;
};

class CPrivateChatMgr : public CGameObject
{
public:
    CPrivateChatMgr();
    ~CPrivateChatMgr() override;

    // The latest manager constructed still alive, or null.
    static CPrivateChatMgr* GetInstance() { return ms_pInstance; }

    void End() override;

    // The first conversation with that player, or null.
    CPrivateChatData* GetPrivateChatData(const std::string& mainDataId) const;
    std::vector<CPrivateChatData*>::iterator GetChatDataIterator(const CPrivateChatData* record);
    // Takes the record unless one of the same pair is held (then nothing happens: the caller
    // keeps it).
    bool InsertChatData(CPrivateChatData* record);
    // Takes the record, deleting one of the same pair held before.
    void ReplaceChatData(CPrivateChatData* record);
    void RemovePrivateChatData(CPrivateChatData* record);

    CVexaLatentResult* StartChat() { return SearchPrivateChats(); }
    CVexaLatentResult* SearchPrivateChats();
    CVexaLatentResult* SendChatMessage(const std::string& nick, const std::string& text);
    // The conversation with that player, loaded from the backend; null when there is not
    // exactly one. The value is the held record (a loaded copy of a held pair replaces it).
    TVexaLatentResult<CPrivateChatData*>* GetPrivateChatDataFromServer(const std::string& mainDataId);

    const std::vector<CPrivateChatData*>& GetChats() const { return m_chats; }

private:
    void _Wait(CVexaLatentObject* latent, void (CPrivateChatMgr::*cb)(CVexaLatentObject*));
    void _Forget(CVexaLatentObject* latent);
    void OnSearchedCB(CVexaLatentObject* latent);
    void OnSentCB(CVexaLatentObject* latent);
    void OnQueriedCB(CVexaLatentObject* latent);

    static CPrivateChatMgr* ms_pInstance;

    std::vector<CPrivateChatData*> m_chats;
    CVexaLatentResult m_searchResult;
    CVexaLatentResult m_sendResult;
    TVexaLatentResult<CPrivateChatData*> m_getResult;
    std::string m_peerMainDataId;
    std::vector<CVexaLatentObject*> m_waits;
};
