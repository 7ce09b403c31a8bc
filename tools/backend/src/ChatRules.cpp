// The chats: a public room ("chat"), an association's chat ("assocChat") and a private chat
// ("privateChat") take a writer's own lines at the end, dated now, and drop only the lines every
// client drops; a room's count of users and its "open" follow the joins.
#include "RecordPolicies.h"

#include "AssociationRules.h"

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
std::string CheckNewLine(const Line& line, const AssocChange& change, Db& db, const std::string& mainDataType)
{
    if (!line.reads || line.user != change.caller || OwnerOf(db, mainDataType, line.data) != change.caller)
    {
        return "only adds the writer's own lines at the end";
    }
    JsonPtr profile = LoadBody(db, "sharedProfile", line.data);
    const std::string profileNick = StringMember(profile.get(), "nick");
    if (!profileNick.empty() && line.nick == FirstCodePoints(profileNick, kMaxNick))
    {
        return std::string();
    }
    JsonPtr game = LoadBody(db, mainDataType, line.data);
    const std::string shown = ShownNick(game.get());
    if (!shown.empty() && line.nick == FirstCodePoints(shown, kMaxNick))
    {
        const std::optional<std::string> canonical = CanonicalNick(shown);
        if (canonical && !NickTaken(db, line.data, *canonical))
        {
            return std::string();
        }
    }
    return "a line carries its writer's own nick";
}

// The written lines are the stored ones, less those every client drops (lines that do not read,
// lines past the chat's lifetime, the oldest ones past its cap), then the caller's own new ones,
// each dated now.
std::string CheckMessages(const Write& w, bool ages)
{
    const AssocChange& change = w.change;
    const cJSON* stored = change.kind == AssocChange::kWrite ? Messages(change.stored) : nullptr;
    const cJSON* written = Messages(change.body);
    if (Member(change.body, "messages") != nullptr && written == nullptr)
    {
        return "is a list";
    }
    const RuleSettings& settings = w.Settings();
    const int64_t now = NowSeconds();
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
        return "keeps every line but those past the chat's lifetime or cap";
    }
    if (j == total)
    {
        return std::string();
    }
    if (IsBlocked(w.db, w.mainDataType, change.caller))
    {
        return "this player may not post to the chats";
    }
    for (; j < total; ++j)
    {
        const Line line = ReadLine(cJSON_GetArrayItem(written, j));
        if (line.reads && (line.time < now - settings.clockSlack || line.time > now + settings.clockSlack))
        {
            return "a new line is dated now";
        }
        const std::string refused = CheckNewLine(line, change, w.db, w.mainDataType);
        if (!refused.empty())
        {
            return refused;
        }
    }
    return std::string();
}

// Whether the room's user count was due to be halved (CChatData::RefreshTimestamp).
bool RefreshDue(const Write& w)
{
    return WholeOr(Member(w.change.stored, "lastRefreshedTS"), 0) + w.Settings().chatTicksToRefresh <
           NowSeconds() + w.Settings().clockSlack;
}

bool IsPlayerOf(const Write& w, const cJSON* chat)
{
    return OwnerOf(w.db, w.mainDataType, StringMember(chat, "user1MaindataID")) == w.Caller() ||
           OwnerOf(w.db, w.mainDataType, StringMember(chat, "user2MaindataID")) == w.Caller();
}
} // namespace

const Policy kChatLines = {
    "the stored lines in order, less those that do not read ([time, nick, text, user id, main-data id]), are "
    "older than \"chat_maxLifeTime\" or fall past \"chat_maxChatLines\", then the writer's own new lines at the end: "
    "dated now, under his user id, a saved game of his and the nick that game or his public profile shows, unless "
    "that game is \"chatBlocked\"",
    [](const Write& w) { return CheckMessages(w, true); }};

const Policy kNewChatLines = {"the creator's own lines (as a write adds them)", [](const Write& w) { return CheckMessages(w, true); }};

const Policy kPrivateLines = {"as a room's lines, but no line ages out", [](const Write& w) { return CheckMessages(w, false); }};

const Policy kRoomCreation = {"anybody, open, with one user (\"numUsers\" at most 1)", [](const Write& w)
                              {
                                  const cJSON* open = Member(w.change.body, "open");
                                  return Unless(WholeOr(Member(w.change.body, "numUsers"), 0) <= 1 &&
                                                    WholeOr(Member(w.change.body, "numUsers"), 0) >= 0 &&
                                                    (open == nullptr || cJSON_IsTrue(open)),
                                                "a new room is open with its one user");
                              }};

const Policy kRoomUsers = {
    "one more (a player joins), and halved (rounded up) first once \"chat_ticksToRefresh\" seconds have passed "
    "since \"lastRefreshedTS\"",
    [](const Write& w)
    {
        const int64_t before = std::max<int64_t>(0, WholeOr(w.before, 0));
        const int64_t after = WholeOr(w.after, -1);
        const int64_t halved = before / 2 + before % 2;
        return Unless(after == before + 1 || (RefreshDue(w) && (after == halved || after == halved + 1)),
                      "counts one more user, or halves its count when due");
    }};

const Policy kRoomRefresh = {"now, once \"chat_ticksToRefresh\" seconds have passed since the last",
                             [](const Write& w)
                             {
                                 return Unless(RefreshDue(w) && Near(WholeOr(w.after, -1), NowSeconds(), w.Settings().clockSlack),
                                               "is refreshed to now once due");
                             }};

const Policy kRoomOpen = {"as its count says: fewer users than \"chat_maxUsers\"", [](const Write& w)
                          {
                              const bool open = WholeOr(Member(w.change.body, "numUsers"), 0) < w.Settings().chatMaxUsers;
                              return Unless(cJSON_IsBool(w.after) && cJSON_IsTrue(w.after) == open,
                                            "follows its user count");
                          }};

const Policy kAssocChatMembers = {"the members of the association of its id", [](const Write& w)
                                  {
                                      return Unless(IsMemberOf(w.db, w.change.id, w.Caller()),
                                                    "only the members of its association write it");
                                  }};

const Policy kAssocChatDeleters = {"anybody its access list lets, once that association is gone", [](const Write& w)
                                   {
                                       return Unless(!AssociationExists(w.db, w.change.id),
                                                     "goes only with its association");
                                   }};

const Policy kAssocChatRelist = {
    "its members, or an officer who has just left it (within an hour); only to the open list (read, read-write "
    "and admin \"ALL\")",
    [](const Write& w)
    {
        if (!IsOpenList(w.acl))
            return std::string("is only ever opened to all");
        return Unless(IsMemberOf(w.db, w.change.id, w.Caller()) || HasJustLeftAsOfficer(w.db, w.change.id, w.Caller()),
                      "is set only by the members of its association");
    }};

const Policy kPrivateCreation = {
    "one of its two players (\"user1MaindataID\" or \"user2MaindataID\" a saved game of his), with his own lines",
    [](const Write& w) { return Unless(IsPlayerOf(w, w.change.body), "is made by one of its players"); }};

const Policy kPrivatePlayers = {"its two players", [](const Write& w)
                                { return Unless(IsPlayerOf(w, w.change.stored), "is its two players' alone"); }};

std::string AssocChatReaders(const Write& w)
{
    return Unless(!AssociationExists(w.db, w.change.id) || IsMemberOf(w.db, w.change.id, w.Caller()),
                  "is read by its association's members");
}

std::optional<ApiResponse> PrivateChatUnique(const Write& w)
{
    if (w.change.kind != AssocChange::kCreate)
        return std::nullopt;
    const std::string user1 = StringMember(w.change.body, "user1MaindataID");
    const std::string user2 = StringMember(w.change.body, "user2MaindataID");
    const std::string universe = StringMember(w.change.body, "universe");
    Stmt all(w.db.Handle(), "SELECT body FROM entities WHERE type = 'privateChat'");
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
} // namespace backend
