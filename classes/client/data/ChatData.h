// The chat records: one message (CChatMsgData), a public room ("chat", CChatData), a private
// conversation of two players ("privateChat", CPrivateChatData) and the log entry written for
// every message sent to a room or to the association chat ("chatLog", CChatLogData). The
// association chat's record is in AssocChatData.h.
//
// Every record's "messages" is a list of [time, nick, text, user id, main-data id], oldest
// first. They are other players' words: read strictly (a broken element is skipped, texts are
// cut to their code-point limits) and at most "chat_maxChatLines" of the newest are kept, so a
// long conversation never outgrows what the backend stores.
#pragma once

#include "data/GameObjectData.h"

#include <cjson/cJSON.h>

#include <cstdint>
#include <string>
#include <vector>

class CSharedProfileData;

class CChatMsgData : public CGameObjectData
{
public:
    enum EMessageType : int32_t
    {
        eGlobal = 0,
        eAssociation = 1,
        ePrivate = 2,
    };

    // Longest texts kept of a message, in code points.
    static const unsigned kMaxTextLength = 140;
    static const unsigned kMaxNickLength = 32;
    static const unsigned kMaxIdLength = 64;

    struct TChatMsgDataInitInfo : public CGameObjectData::TInitInfo
    {
        TChatMsgDataInitInfo() : CGameObjectData::TInitInfo(-1, false) {}
        TChatMsgDataInitInfo(int32_t t, const std::string& n, const std::string& txt, const std::string& user,
                             const std::string& mainData, EMessageType k)
            : CGameObjectData::TInitInfo(-1, false), time(t), nick(n), text(txt), userId(user),
              mainDataId(mainData), kind(k)
        {
        }

        int32_t time = 0;
        std::string nick;
        std::string text;
        std::string userId;
        std::string mainDataId;
        EMessageType kind = eGlobal;
    };

    CChatMsgData() = default;
    // A plain copy of the message (not registered): the managers' lists hold these.
    CChatMsgData(const CChatMsgData& other);
    explicit CChatMsgData(const TChatMsgDataInitInfo& line) : m_line(line) {}
    CChatMsgData& operator=(const CChatMsgData& other);
    ~CChatMsgData() override { End(); }

    const char* GetStorageKey() const override { return "CHAT_MSG"; }
    bool Init(const TInitInfo& info) override;
    // Base keys and "chatLine": [time, nick, text, user id, main-data id, kind].
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    const TChatMsgDataInitInfo& GetLine() const { return m_line; }
    int32_t GetTime() const { return m_line.time; }
    const std::string& GetNick() const { return m_line.nick; }
    const std::string& GetText() const { return m_line.text; }
    const std::string& GetUserId() const { return m_line.userId; }
    const std::string& GetMainDataId() const { return m_line.mainDataId; }
    EMessageType GetKind() const { return m_line.kind; }
    // Same time, nick, text, user and main-data id (and kind when withKind).
    bool SameLine(const CChatMsgData& other, bool withKind) const;

    // The logged-in player's message: now, his nick, the text cut to kMaxTextLength, his user
    // and main-data ids.
    static CChatMsgData OwnMessage(const std::string& text, EMessageType kind);
    // A list element [time, nick, text, user id, main-data id]; false for anything else (an
    // element that is not such a list, a time that is no number).
    static bool FromElement(const cJSON* element, EMessageType kind, CChatMsgData& out);
    static cJSON* ToElement(const CChatMsgData& message);

private:
    TChatMsgDataInitInfo m_line;
};

namespace ChatLines
{
// The settings of the rooms, read from the game settings.
int MaxUsers();
int TicksToRefresh();
int MaxLifeTime();
int MaxChatLines();
// Writes the newest MaxChatLines() messages, oldest first, under "messages".
template <typename TList> void Save(CDataSnapshot::CObjectItemHandler& handler, const TList& messages);
// Reads "messages": every well-formed element, of the kind; with fresh only those younger than
// "chat_maxLifeTime"; at most the newest MaxChatLines().
std::vector<CChatMsgData> Load(const CDataSnapshot::CObjectItemHandler& handler, CChatMsgData::EMessageType kind,
                               bool fresh);
// Drops the oldest messages beyond MaxChatLines().
template <typename T> void Cap(std::vector<T>& messages);
} // namespace ChatLines

class CChatData : public CGameObjectData
{
public:
    static constexpr const char* kEntityType = "chat";

    struct TChatDataInitInfo : public CGameObjectData::TInitInfo
    {
        std::string universe;
    };

    // Every client writes the room: a shared copy in the registry.
    CChatData() { m_sharedCopy = true; }
    ~CChatData() override { End(); }

    const char* GetStorageKey() const override { return "CHAT_DATA"; }
    // Base Init; open, version -1, no users, never refreshed; the universe of a
    // TChatDataInitInfo (a plain record leaves it empty).
    bool Init(const TInitInfo& info) override;
    void End() override;
    // Halves the users (rounding up) once "chat_ticksToRefresh" seconds have passed since the
    // last refresh; the room opens again below "chat_maxUsers".
    void RefreshTimestamp();
    // False, and nothing changes, when the room is closed; otherwise one more user.
    bool JoinChat();
    // Appends the player's message and refreshes the room.
    void SendChatMessage(const std::string& text);
    void UpdateVersionNumber(int version) override { m_version = version; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    const std::string& GetUniverse() const { return m_universe; }
    int32_t GetNumUsers() const { return m_numUsers; }
    const std::string& GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }
    bool IsOpen() const { return m_open; }
    int32_t GetVersion() const { return m_version; }
    int32_t GetLastRefreshedTS() const { return m_lastRefreshedTS; }
    const std::vector<CChatMsgData>& GetMessages() const { return m_messages; }
    // For tests and the commands.
    void SetState(int32_t numUsers, int32_t lastRefreshedTS, bool open)
    {
        m_numUsers = numUsers;
        m_lastRefreshedTS = lastRefreshedTS;
        m_open = open;
    }

private:
    std::string m_universe;
    int32_t m_numUsers = 0;
    std::string m_id;
    bool m_open = true;
    int32_t m_version = -1;
    int32_t m_lastRefreshedTS = 0;
    std::vector<CChatMsgData> m_messages;
};

class CPrivateChatData : public CGameObjectData
{
public:
    static constexpr const char* kEntityType = "privateChat";

    struct TChatDataInitInfo : public CGameObjectData::TInitInfo
    {
        std::string universe;
        std::string mainDataId1;
        std::string mainDataId2;
    };

    CPrivateChatData() { m_sharedCopy = true; }
    ~CPrivateChatData() override { End(); }

    const char* GetStorageKey() const override { return "PRIVATE_CHAT_DATA"; }
    // The greater of the two ids (text order) becomes user 1.
    bool Init(const TInitInfo& info) override;
    void End() override;
    void AppendChatMessage(const std::string& text);
    void UpdateVersionNumber(int version) override { m_version = version; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler) override;

    // User 1 and user 2 of a pair: the greater id first.
    static void OrderPair(const std::string& a, const std::string& b, std::string& user1, std::string& user2);
    // The other player's main-data id, seen from mainDataId.
    const std::string& PeerOf(const std::string& mainDataId) const
    {
        return m_user1MaindataID == mainDataId ? m_user2MaindataID : m_user1MaindataID;
    }
    bool SamePair(const CPrivateChatData& other) const
    {
        return m_user1MaindataID == other.m_user1MaindataID && m_user2MaindataID == other.m_user2MaindataID;
    }

    const std::string& GetUniverse() const { return m_universe; }
    const std::string& GetUser1() const { return m_user1MaindataID; }
    const std::string& GetUser2() const { return m_user2MaindataID; }
    const std::string& GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }
    int32_t GetVersion() const { return m_version; }
    const std::vector<CChatMsgData*>& GetMessages() const { return m_messages; }
    CSharedProfileData* GetPeerProfile() const { return m_peerProfile; }
    // Takes the profile (deleting the one held).
    void SetPeerProfile(CSharedProfileData* profile);
    CSharedProfileData* ReleasePeerProfile()
    {
        CSharedProfileData* profile = m_peerProfile;
        m_peerProfile = nullptr;
        return profile;
    }

private:
    void _ClearMessages();

    std::string m_universe;
    std::string m_user1MaindataID;
    std::string m_user2MaindataID;
    std::string m_id;
    int32_t m_version = -1;
    CSharedProfileData* m_peerProfile = nullptr;
    std::vector<CChatMsgData*> m_messages;
};

class CChatLogData : public CGameObjectData
{
public:
    static constexpr const char* kEntityType = "chatLog";

    struct TChatLogDataInitInfo : public CGameObjectData::TInitInfo
    {
        const CChatMsgData* message = nullptr;
        std::string universe;
        std::string association;
    };

    CChatLogData() { m_sharedCopy = true; }
    ~CChatLogData() override { End(); }

    const char* GetStorageKey() const override { return "CHATLOG_DATA"; }
    bool Init(const TInitInfo& info) override;
    // Base keys, "expireAt" (ms: now x 1000 + "chatLogExpiration" + 42), "time", "senderUserId",
    // "message", "universe" and "association" when not empty.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // A log entry is never read back.
    bool LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler&) override { return false; }

    const std::string& GetMessage() const { return m_message; }

private:
    std::string m_message;
    std::string m_universe;
    std::string m_association;
};

// --- templates -------------------------------------------------------------------------------

namespace ChatLines
{
inline const CChatMsgData& Deref(const CChatMsgData& message)
{
    return message;
}
inline const CChatMsgData& Deref(const CChatMsgData* message)
{
    return *message;
}

template <typename TList> void Save(CDataSnapshot::CObjectItemHandler& handler, const TList& messages)
{
    cJSON* list = cJSON_CreateArray();
    const size_t limit = static_cast<size_t>(MaxChatLines() > 0 ? MaxChatLines() : 0);
    const size_t first = messages.size() > limit ? messages.size() - limit : 0;
    for (size_t i = first; i < messages.size(); ++i)
        cJSON_AddItemToArray(list, CChatMsgData::ToElement(Deref(messages[i])));
    handler.SaveInnerArray("messages", list);
}

template <typename T> void Cap(std::vector<T>& messages)
{
    const size_t limit = static_cast<size_t>(MaxChatLines() > 0 ? MaxChatLines() : 0);
    if (messages.size() > limit)
        messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(messages.size() - limit));
}
} // namespace ChatLines
