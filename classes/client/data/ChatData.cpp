/*
 * Holds the chat records and turns them into snapshots and back: the global chat, the private chat
 * of two users, the association chat and the log entry of a single message. The chats share
 * CChatMsgData for their lines, OwnMessage to build what the player writes, and ChatLines for
 * limits and loading. A line is stored as an array whose positions carry the meaning, so
 * FromElement and ToElement must change together. Global and association lines expire with age,
 * private ones do not. Timestamps are widened to 64 bits before a limit is added, so the sum
 * cannot overflow.
 */
#include "data/ChatData.h"

#include "data/AssocChatData.h"

#include "data/AssociationData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "data/SharedProfileData.h"
#include "system/GlobalConfig.h"
#include "system/Utils.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Null while there is no global config; the getters in ChatLines then return their own defaults. A
// configured value is used as it is, even 0.
const CGlobalConfig::SGameSettings* Settings()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? &config->GetGameSettings() : nullptr;
}

// The limit counts code points, not bytes, so a character of several bytes is not split. Null
// becomes an empty string.
std::string Cut(const char* text, unsigned limit)
{
    return Utils::FirstCodePoints(text != nullptr ? text : "", limit);
}

// A missing item or one of another type gives an empty string, so a short line still loads.
std::string TextAt(const cJSON* element, int index, unsigned limit)
{
    const cJSON* item = cJSON_GetArrayItem(element, index);
    return cJSON_IsString(item) ? Cut(item->valuestring, limit) : std::string();
}

std::string ChatUniverse(const CDataSnapshot::CObjectItemHandler& handler)
{
    return CAssociationData::UniverseRule(DataReader::ReadString(handler, "universe", CMainData::kDefaultUniverse));
}
} // namespace

// --- settings --------------------------------------------------------------------------------

namespace ChatLines
{
int MaxUsers()
{
    const auto* s = Settings();
    return s != nullptr ? s->m_chat_maxUsers : 100;
}
int TicksToRefresh()
{
    const auto* s = Settings();
    return s != nullptr ? s->m_chat_ticksToRefresh : 60;
}
int MaxLifeTime()
{
    const auto* s = Settings();
    return s != nullptr ? s->m_chat_maxLifeTime : 86400;
}
int MaxChatLines()
{
    const auto* s = Settings();
    return s != nullptr ? s->m_chat_maxChatLines : 200;
}

// Elements that cannot be read as a line are skipped, and the rest keep their saved order. The age
// test runs only when fresh is set.
std::vector<CChatMsgData> Load(const CDataSnapshot::CObjectItemHandler& handler, CChatMsgData::EMessageType kind,
                               bool fresh)
{
    std::vector<CChatMsgData> out;
    const int64_t now = CDataServices::Now();
    const int64_t lifetime = MaxLifeTime();
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, DataReader::AsArray(cJSON_GetObjectItem(handler.GetNode(), "messages")))
    {
        CChatMsgData message;
        if (!CChatMsgData::FromElement(element, kind, message))
            continue;
        // With a lifetime of 86400, a line written at 1000 is kept at 87399 and dropped from 87400
        // on.
        if (fresh && now >= static_cast<int64_t>(message.GetTime()) + lifetime)
            continue;
        out.push_back(message);
    }
    // Expired lines are gone before the cap, so they take no place from the others.
    Cap(out);
    return out;
}
} // namespace ChatLines

// --- CChatMsgData ----------------------------------------------------------------------------

const unsigned CChatMsgData::kMaxTextLength;
// The values are set in the class; these definitions give the constants storage, which before
// C++17 is needed when one is bound to a reference.
const unsigned CChatMsgData::kMaxNickLength;
const unsigned CChatMsgData::kMaxIdLength;

// The base part is built new and not copied, so only the line passes to the copy.
CChatMsgData::CChatMsgData(const CChatMsgData& other) : CGameObjectData(), m_line(other.m_line)
{
}

CChatMsgData& CChatMsgData::operator=(const CChatMsgData& other)
{
    // As with copying, the base part of the target stays as it was.
    m_line = other.m_line;
    return *this;
}

bool CChatMsgData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    // A plain TInitInfo makes the cast give null, and the line stays untouched.
    if (const auto* line = dynamic_cast<const TChatMsgDataInitInfo*>(&info))
        m_line = *line;
    return true;
}

// Compares content alone; the base state plays no part. Without withKind, the same line held as
// global and as association counts as equal.
bool CChatMsgData::SameLine(const CChatMsgData& other, bool withKind) const
{
    return m_line.time == other.m_line.time && m_line.nick == other.m_line.nick && m_line.text == other.m_line.text &&
           m_line.userId == other.m_line.userId && m_line.mainDataId == other.m_line.mainDataId &&
           (!withKind || m_line.kind == other.m_line.kind);
}

CChatMsgData CChatMsgData::OwnMessage(const std::string& text, EMessageType kind)
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    // Without game data the nick and main data id are empty, but a message still results. The text
    // is cut to the limit FromElement uses, so reading it back does not shorten it.
    return CChatMsgData(TChatMsgDataInitInfo(CDataServices::Now(), main != nullptr ? main->GetNick() : std::string(),
                                             Utils::FirstCodePoints(text, kMaxTextLength),
                                             CDataServices::GetLoggedUserId(),
                                             data != nullptr ? data->GetMainDataID() : std::string(), kind));
}

bool CChatMsgData::FromElement(const cJSON* element, EMessageType kind, CChatMsgData& out)
{
    if (!cJSON_IsArray(element))
        return false;
    int time = 0;
    // The time is the one required field: an array of just a time and a nick gives a line with
    // empty text and ids. Without a readable time the line is refused and out keeps its content.
    if (!DataReader::ReadIntAt(element, 0, time))
        return false;
    out.m_line = TChatMsgDataInitInfo(time, TextAt(element, 1, kMaxNickLength), TextAt(element, 2, kMaxTextLength),
                                      TextAt(element, 3, kMaxIdLength), TextAt(element, 4, kMaxIdLength), kind);
    return true;
}

// Writes time, nick, text, user id and main data id, in the order FromElement reads them. The kind
// is left out, since the chat that holds the line implies it. The caller owns the returned array.
cJSON* CChatMsgData::ToElement(const CChatMsgData& message)
{
    cJSON* element = cJSON_CreateArray();
    cJSON_AddItemToArray(element, cJSON_CreateNumber(message.m_line.time));
    cJSON_AddItemToArray(element, cJSON_CreateString(message.m_line.nick.c_str()));
    cJSON_AddItemToArray(element, cJSON_CreateString(message.m_line.text.c_str()));
    cJSON_AddItemToArray(element, cJSON_CreateString(message.m_line.userId.c_str()));
    cJSON_AddItemToArray(element, cJSON_CreateString(message.m_line.mainDataId.c_str()));
    return element;
}

bool CChatMsgData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    cJSON* line = ToElement(*this);
    // A message saved by itself has no chat to imply its kind, so the kind follows at position 5.
    cJSON_AddItemToArray(line, cJSON_CreateNumber(m_line.kind));
    handler.SaveInnerArray("chatLine", line);
    return true;
}

bool CChatMsgData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return false;
    const cJSON* line = cJSON_GetObjectItem(handler.GetNode(), "chatLine");
    int kind = eGlobal;
    DataReader::ReadIntAt(line, 5, kind);
    // The number is matched against the known kinds and not cast, so an unknown one becomes
    // eGlobal.
    const EMessageType type = kind == eAssociation ? eAssociation : kind == ePrivate ? ePrivate : eGlobal;
    // An unreadable line leaves an empty message, and the load still succeeds.
    if (!FromElement(line, type, *this))
        m_line = TChatMsgDataInitInfo();
    return true;
}

// --- CChatData -------------------------------------------------------------------------------

bool CChatData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    m_open = true;
    m_version = -1;
    m_id.clear();
    m_numUsers = 0;
    m_lastRefreshedTS = 0;
    const auto* own = dynamic_cast<const TChatDataInitInfo*>(&info);
    m_universe = own != nullptr ? own->universe : std::string();
    return true;
}

void CChatData::End()
{
    CGameObjectData::End();
    m_messages.clear();
}

void CChatData::RefreshTimestamp()
{
    const int64_t now = CDataServices::Now();
    // With 60 ticks and a last refresh at 1000, nothing happens at 1060 and the refresh runs at
    // 1061. However long the gap, the count is halved once.
    if (now <= static_cast<int64_t>(m_lastRefreshedTS) + ChatLines::TicksToRefresh())
        return;
    // Halves and rounds up: 7 becomes 3 + 1 = 4, and 1 stays 1, so a count above 0 does not reach
    // 0 this way.
    m_numUsers = m_numUsers / 2 + m_numUsers % 2;
    m_lastRefreshedTS = static_cast<int32_t>(now);
    m_open = m_numUsers < ChatLines::MaxUsers();
}

bool CChatData::JoinChat()
{
    if (!m_open)
        return false;
    // A count read from a snapshot may already be the largest value, and going past it would be
    // signed overflow.
    if (m_numUsers < INT32_MAX)
        ++m_numUsers;
    // The new user is counted before the refresh. With a limit of 100 and 99 users the count
    // reaches 100 and the chat closes, unless a refresh is due, which leaves 50 and keeps it open.
    RefreshTimestamp();
    // Needed here as well, because RefreshTimestamp returns before setting m_open when no refresh
    // is due.
    m_open = m_numUsers < ChatLines::MaxUsers();
    return true;
}

void CChatData::SendChatMessage(const std::string& text)
{
    m_messages.push_back(CChatMsgData::OwnMessage(text, CChatMsgData::eGlobal));
    ChatLines::Cap(m_messages);
    RefreshTimestamp();
}

bool CChatData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("universe", m_universe);
    // -1 means that no version is known; leaving the key out makes the next load read -1 again.
    if (m_version != -1)
        handler.SaveProperty("version", m_version);
    handler.SaveProperty("open", m_open);
    handler.SaveProperty("numUsers", m_numUsers);
    handler.SaveProperty("lastRefreshedTS", m_lastRefreshedTS);
    // No user is listed here; numUsers carries the count.
    handler.SaveInnerArray("users", nullptr);
    ChatLines::Save(handler, m_messages);
    return true;
}

bool CChatData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!cJSON_IsObject(handler.GetNode()) || !CGameObjectData::LoadFromSnapshot(handler))
        return false;
    using namespace DataReader;
    m_universe = ChatUniverse(handler);
    m_version = ReadInt(handler, "version", -1);
    m_open = ReadBool(handler, "open", true);
    // A record written back without its id (the id is read only) keeps the one it was loaded by.
    m_id = Utils::FirstCodePoints(ReadString(handler, "id", m_id), CChatMsgData::kMaxIdLength);
    m_numUsers = std::max(0, ReadInt(handler, "numUsers", 0));
    m_lastRefreshedTS = ReadInt(handler, "lastRefreshedTS", 0);
    // Works on the count and timestamp just read, so it must follow them, and it may replace the
    // open flag from the snapshot.
    RefreshTimestamp();
    m_messages = ChatLines::Load(handler, CChatMsgData::eGlobal, true);
    return true;
}

// --- CPrivateChatData ------------------------------------------------------------------------

void CPrivateChatData::OrderPair(const std::string& a, const std::string& b, std::string& user1,
                                 std::string& user2)
{
    // The greater id comes first, so both users arrive at the same pair: "abc" and "abd" give
    // "abd" as user1 in either order. The outputs must not be the same strings as a and b, because
    // user1 is written before user2 is worked out.
    user1 = std::max(a, b);
    user2 = std::min(a, b);
}

bool CPrivateChatData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    m_version = -1;
    m_id.clear();
    const auto* own = dynamic_cast<const TChatDataInitInfo*>(&info);
    m_universe = own != nullptr ? own->universe : std::string();
    if (own != nullptr)
        OrderPair(own->mainDataId1, own->mainDataId2, m_user1MaindataID, m_user2MaindataID);
    delete m_peerProfile;
    m_peerProfile = nullptr;
    return true;
}

void CPrivateChatData::_ClearMessages()
{
    // The vector owns its messages, and clear alone would drop the pointers without freeing the
    // objects.
    for (CChatMsgData* message : m_messages)
        delete message;
    m_messages.clear();
}

void CPrivateChatData::End()
{
    CGameObjectData::End();
    m_user1MaindataID.clear();
    m_user2MaindataID.clear();
    _ClearMessages();
    delete m_peerProfile;
    m_peerProfile = nullptr;
}

// Takes ownership of the profile and deletes the previous one. Passing the held pointer again
// changes nothing; null releases the profile.
void CPrivateChatData::SetPeerProfile(CSharedProfileData* profile)
{
    if (profile != m_peerProfile)
        delete m_peerProfile;
    m_peerProfile = profile;
}

void CPrivateChatData::AppendChatMessage(const std::string& text)
{
    m_messages.push_back(new CChatMsgData(CChatMsgData::OwnMessage(text, CChatMsgData::ePrivate)));
    const size_t limit = static_cast<size_t>(std::max(0, ChatLines::MaxChatLines()));
    while (m_messages.size() > limit)
    {
        delete m_messages.front();
        m_messages.erase(m_messages.begin());
    }
}

bool CPrivateChatData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("universe", m_universe);
    if (m_version != -1)
        handler.SaveProperty("version", m_version);
    handler.SaveProperty("user1MaindataID", m_user1MaindataID);
    handler.SaveProperty("user2MaindataID", m_user2MaindataID);
    ChatLines::Save(handler, m_messages);
    return true;
}

bool CPrivateChatData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    // The base load ends the record first: its messages and profile go.
    CSharedProfileData* profile = m_peerProfile;
    // End deletes m_peerProfile, so the pointer is taken out during the base load. It is put back
    // before the result is tested, so a failed load does not lose it either.
    m_peerProfile = nullptr;
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    m_peerProfile = profile;
    if (!loaded)
        return false;
    using namespace DataReader;
    m_universe = ChatUniverse(handler);
    m_version = ReadInt(handler, "version", -1);
    m_id = Utils::FirstCodePoints(ReadString(handler, "id", m_id), CChatMsgData::kMaxIdLength);
    m_user1MaindataID = Utils::FirstCodePoints(ReadString(handler, "user1MaindataID", ""), CChatMsgData::kMaxIdLength);
    m_user2MaindataID = Utils::FirstCodePoints(ReadString(handler, "user2MaindataID", ""), CChatMsgData::kMaxIdLength);
    _ClearMessages();
    // Load returns values while m_messages owns pointers, so each line gets its own heap copy.
    // Passing false keeps old lines whatever their age.
    for (const CChatMsgData& message : ChatLines::Load(handler, CChatMsgData::ePrivate, false))
        m_messages.push_back(new CChatMsgData(message));
    return true;
}

// --- CChatLogData ----------------------------------------------------------------------------

bool CChatLogData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    const auto* own = dynamic_cast<const TChatLogDataInitInfo*>(&info);
    // The text is copied, so the message passed in need not outlive this call.
    m_message = own != nullptr && own->message != nullptr ? own->message->GetText() : std::string();
    m_universe = own != nullptr ? own->universe : std::string();
    m_association = own != nullptr ? own->association : std::string();
    return true;
}

bool CChatLogData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    const auto* s = Settings();
    const double expiration = s != nullptr ? s->m_chatLogExpiration : 5184000000.0;
    // Read once, so expireAt and time refer to the same moment.
    const int now = CDataServices::Now();
    // The sum is in milliseconds and in double, as an int would overflow. With the default
    // expiration, a now of 1000 gives 1000000 + 5184000000 + 42 = 5185000042.
    handler.SaveProperty("expireAt", static_cast<double>(now) * 1000.0 + expiration + 42.0);
    handler.SaveProperty("time", now);
    handler.SaveProperty("senderUserId", CDataServices::GetLoggedUserId());
    handler.SaveProperty("message", m_message);
    handler.SaveProperty("universe", m_universe);
    if (!m_association.empty())
        handler.SaveProperty("association", m_association);
    return true;
}

// --- CAssocChatData --------------------------------------------------------------------------

bool CAssocChatData::Init(const TInitInfo& info)
{
    if (!CSharedEntityData::Init(info))
        return false;
    m_lastRefreshedTS = 0;
    return true;
}

void CAssocChatData::End()
{
    CSharedEntityData::End();
    m_messages.clear();
}

void CAssocChatData::RefreshTimestamp()
{
    const int64_t now = CDataServices::Now();
    // Moves the timestamp and nothing else, as there is no user count to halve here. The limit is
    // strict, as in CChatData.
    if (static_cast<int64_t>(m_lastRefreshedTS) + ChatLines::TicksToRefresh() < now)
        m_lastRefreshedTS = static_cast<int32_t>(now);
}

void CAssocChatData::SendChatMessage(const std::string& text)
{
    m_messages.push_back(CChatMsgData::OwnMessage(text, CChatMsgData::eAssociation));
    ChatLines::Cap(m_messages);
    RefreshTimestamp();
}

bool CAssocChatData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CSharedEntityData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("lastRefreshedTS", m_lastRefreshedTS);
    ChatLines::Save(handler, m_messages);
    cJSON* members = cJSON_CreateArray();
    for (const auto& member : m_members)
    {
        // Each member becomes a pair of strings, key first, the shape LoadFromSnapshot expects.
        cJSON* pair = cJSON_CreateArray();
        cJSON_AddItemToArray(pair, cJSON_CreateString(member.first.c_str()));
        cJSON_AddItemToArray(pair, cJSON_CreateString(member.second.c_str()));
        cJSON_AddItemToArray(members, pair);
    }
    handler.SaveInnerArray("members", members);
    return true;
}

bool CAssocChatData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    // A failed base load does not stop the rest: the chat's own fields are still read, and the
    // base result is returned at the end.
    const bool loaded = CSharedEntityData::LoadFromSnapshot(handler);
    m_lastRefreshedTS = DataReader::ReadInt(handler, "lastRefreshedTS", 0);
    RefreshTimestamp();
    m_messages = ChatLines::Load(handler, CChatMsgData::eAssociation, true);
    m_members.clear();
    const cJSON* pair = nullptr;
    cJSON_ArrayForEach(pair, DataReader::AsArray(cJSON_GetObjectItem(handler.GetNode(), "members")))
    {
        // A short pair gives null here, which the type tests below refuse, so it is skipped. Keys
        // are cut before they are stored: two that agree up to the limit share one entry, and the
        // later value stays.
        const cJSON* key = cJSON_GetArrayItem(pair, 0);
        const cJSON* value = cJSON_GetArrayItem(pair, 1);
        if (cJSON_IsArray(pair) && cJSON_IsString(key) && cJSON_IsString(value))
            m_members[Cut(key->valuestring, CChatMsgData::kMaxIdLength)] = Cut(value->valuestring, CChatMsgData::kMaxIdLength);
    }
    return loaded;
}
