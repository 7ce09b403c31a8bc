#include "ChatRules.h"

#include "ApiUtil.h"
#include "Json.h"
#include "Nicks.h"
#include "ProfileRules.h"

#include <algorithm>

namespace backend
{
namespace
{
// The parts of a line as the game reads them (CChatMsgData): longer texts are cut.
const size_t kMaxNick = 32;
const size_t kMaxText = 140;
const size_t kMaxId = 64;

// Whether any main data of the user is marked "chatBlocked".
bool IsBlocked(Db& db, const std::string& mainDataType, const std::string& user)
{
    Stmt find(db.Handle(), "SELECT body FROM entities WHERE type = ? AND owner = ?");
    find.Bind(1, mainDataType).Bind(2, user);
    while (find.Step())
    {
        JsonPtr body = ParseJson(find.Text(0));
        if (cJSON_IsTrue(Member(body.get(), "chatBlocked")))
        {
            return true;
        }
    }
    return false;
}

bool AssociationExists(Db& db, const std::string& assocId)
{
    return MembersOf(db, assocId).has_value();
}

const cJSON* Messages(const cJSON* record)
{
    const cJSON* list = Member(record, "messages");
    return cJSON_IsArray(list) ? list : nullptr;
}

int Count(const cJSON* list)
{
    return list != nullptr ? cJSON_GetArraySize(list) : 0;
}

// A line [time, nick, text, user id, main-data id] as every client reads it.
struct Line
{
    bool reads = false;
    int64_t time = 0;
    std::string nick, text, user, data;

    bool operator==(const Line& other) const
    {
        return reads && other.reads && time == other.time && nick == other.nick && text == other.text &&
               user == other.user && data == other.data;
    }
};

std::string TextAt(const cJSON* element, int index, size_t limit)
{
    const cJSON* item = cJSON_GetArrayItem(element, index);
    return cJSON_IsString(item) ? FirstCodePoints(item->valuestring, limit) : std::string();
}

Line ReadLine(const cJSON* element)
{
    Line line;
    const cJSON* time = cJSON_IsArray(element) ? cJSON_GetArrayItem(element, 0) : nullptr;
    if (!cJSON_IsNumber(time))
    {
        return line;
    }
    line.time = static_cast<int64_t>(std::max(-2147483648.0, std::min(2147483647.0, time->valuedouble)));
    line.nick = TextAt(element, 1, kMaxNick);
    line.text = TextAt(element, 2, kMaxText);
    line.user = TextAt(element, 3, kMaxId);
    line.data = TextAt(element, 4, kMaxId);
    line.reads = true;
    return line;
}

// The nick a saved game shows, as the game reads it (CMainData::GetNick): the nick as typed
// ("nickOriginal"), else the drawn guest nick ("nick").
std::string ShownNick(const cJSON* game)
{
    const std::string typed = StringMember(game, "nickOriginal");
    return typed.empty() ? StringMember(game, "nick") : typed;
}

// A new line: under the caller's own ids and his own nick. That is the nick of his public
// profile, or the one his saved game shows while his profile could take it (a nick that no other
// player's profile holds under the canonical form): a nick change or a redrawn guest nick reaches
// the saved game first and the profile with or after it, so a line written in between carries
// the new one, and still no line speaks for another player.
std::optional<ApiResponse> CheckNewLine(const Line& line, const AssocChange& change, Db& db, const std::string& mainDataType)
{
    if (!line.reads || line.user != change.caller || OwnerOf(db, mainDataType, line.data) != change.caller)
    {
        return Refuse("a chat write only adds the writer's own lines at the end");
    }
    JsonPtr profile = LoadBody(db, "sharedProfile", line.data);
    const std::string profileNick = StringMember(profile.get(), "nick");
    if (!profileNick.empty() && line.nick == FirstCodePoints(profileNick, kMaxNick))
    {
        return std::nullopt;
    }
    JsonPtr game = LoadBody(db, mainDataType, line.data);
    const std::string shown = ShownNick(game.get());
    if (!shown.empty() && line.nick == FirstCodePoints(shown, kMaxNick))
    {
        const std::optional<std::string> canonical = CanonicalNick(shown);
        if (canonical && !NickTaken(db, line.data, *canonical))
        {
            return std::nullopt;
        }
    }
    return Refuse("a chat line carries its writer's own nick");
}

// The written lines are the stored ones, less those every client drops (lines that do not read,
// lines past the chat's lifetime, the oldest ones past its cap), then the caller's own new ones.
std::optional<ApiResponse> CheckMessages(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    const cJSON* stored = change.kind == AssocChange::kWrite ? Messages(change.stored) : nullptr;
    const cJSON* written = Messages(change.body);
    if (Member(change.body, "messages") != nullptr && written == nullptr)
    {
        return Refuse("\"messages\" is a list");
    }
    const RuleSettings& settings = SettingsOf(change);
    const int64_t now = Api::NowMs() / 1000;
    // Private chats keep their lines whatever their age.
    const bool ages = change.type != "privateChat";
    const int kept = Count(stored);
    const int total = Count(written);
    int j = 0;
    for (int i = 0; i < kept; ++i)
    {
        const Line before = ReadLine(cJSON_GetArrayItem(stored, i));
        if (j < total && before == ReadLine(cJSON_GetArrayItem(written, j)))
        {
            ++j;
            continue;
        }
        const bool expired = ages && before.time + settings.chatLifetime <= now + settings.clockSlack;
        const bool pastCap = j == 0 && total >= settings.chatMaxLines;
        if (!before.reads || expired || pastCap)
        {
            continue;
        }
        return Refuse("a chat write keeps every line but those past the chat's lifetime or cap");
    }
    if (j == total)
    {
        return std::nullopt;
    }
    if (IsBlocked(db, mainDataType, change.caller))
    {
        return Refuse("this player may not post to the chats");
    }
    for (; j < total; ++j)
    {
        if (std::optional<ApiResponse> refused = CheckNewLine(ReadLine(cJSON_GetArrayItem(written, j)), change, db, mainDataType))
        {
            return refused;
        }
    }
    return std::nullopt;
}

std::optional<ApiResponse> CheckPrivateCreate(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    const std::string user1 = StringMember(change.body, "user1MaindataID");
    const std::string user2 = StringMember(change.body, "user2MaindataID");
    if (OwnerOf(db, mainDataType, user1) != change.caller && OwnerOf(db, mainDataType, user2) != change.caller)
    {
        return Refuse("a private chat is created by one of its players");
    }
    const std::string universe = StringMember(change.body, "universe");
    Stmt all(db.Handle(), "SELECT body FROM entities WHERE type = 'privateChat'");
    while (all.Step())
    {
        JsonPtr other = ParseJson(all.Text(0));
        if (StringMember(other.get(), "user1MaindataID") == user1 &&
            StringMember(other.get(), "user2MaindataID") == user2 && StringMember(other.get(), "universe") == universe)
        {
            return Error(409, kEntityExists, "this pair has a private chat in this universe");
        }
    }
    return std::nullopt;
}
} // namespace

bool IsChatType(const std::string& type)
{
    return type == "chat" || type == "assocChat" || type == "privateChat";
}

bool ChatReadAllowed(const std::string& type, const std::string& id, const std::string& caller, Db& db)
{
    if (type != "assocChat")
    {
        return true;
    }
    return !AssociationExists(db, id) || IsMemberOf(db, id, caller);
}

std::optional<ApiResponse> CheckChatRules(const AssocChange& change, Db& db, const std::string& mainDataType)
{
    if (!IsChatType(change.type))
    {
        return std::nullopt;
    }
    if (change.type == "assocChat")
    {
        if (change.kind == AssocChange::kDelete)
        {
            if (AssociationExists(db, change.id))
            {
                return Refuse("an association chat goes only with its association");
            }
            return std::nullopt;
        }
        if (!IsMemberOf(db, change.id, change.caller))
        {
            return Refuse("only the members of its association write an association chat");
        }
    }
    if (change.kind == AssocChange::kDelete)
    {
        // No client deletes a public room: its lines are everybody's.
        if (change.type == "chat")
        {
            return Refuse("nobody deletes a public chat room");
        }
        return std::nullopt;
    }
    if (change.kind == AssocChange::kCreate && change.type == "privateChat")
    {
        if (std::optional<ApiResponse> refused = CheckPrivateCreate(change, db, mainDataType))
        {
            return refused;
        }
    }
    return CheckMessages(change, db, mainDataType);
}
} // namespace backend
