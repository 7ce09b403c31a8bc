// Mails ("mailInbox") and notifications ("socialNotification"): a player's mail is sent in its
// sender's own name and an operator mail copied only into its reader's own inbox, once, with no
// gift the operator mail does not give; each is its recipient's, who alone marks it read or
// claimed and deletes it.
#include "RecordPolicies.h"

#include <climits>
#include <cstdlib>
#include <map>

namespace backend
{
namespace
{
// A text member, or a whole number written as decimal text.
std::string IdText(const cJSON* object, const char* key)
{
    int64_t number = 0;
    if (cJSON_IsNumber(Member(object, key)) && IntegerMember(object, key, number))
        return std::to_string(number);
    return StringMember(object, key);
}

// "id,amount,id,amount,..." as the game reads it: pairs of whole numbers, a later id replacing an
// earlier one, a trailing id without an amount left out.
std::map<int64_t, int64_t> Gifts(const std::string& text)
{
    std::map<int64_t, int64_t> out;
    std::string parts[2];
    size_t start = 0;
    int filled = 0;
    while (start <= text.size() && !text.empty())
    {
        const size_t comma = text.find(',', start);
        parts[filled++] = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (filled == 2)
        {
            char* idEnd = nullptr;
            char* amountEnd = nullptr;
            const long long id = strtoll(parts[0].c_str(), &idEnd, 10);
            const long long amount = strtoll(parts[1].c_str(), &amountEnd, 10);
            if (!parts[0].empty() && !parts[1].empty() && *idEnd == '\0' && *amountEnd == '\0' && id >= INT_MIN &&
                id <= INT_MAX && amount >= INT_MIN && amount <= INT_MAX)
                out[id] = amount;
            filled = 0;
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

// Whether every gift of the list is one of the given ones, with its amount.
bool Covers(const std::map<int64_t, int64_t>& given, const std::map<int64_t, int64_t>& gifts)
{
    for (const auto& gift : gifts)
    {
        const auto found = given.find(gift.first);
        if (found == given.end() || found->second != gift.second)
            return false;
    }
    return true;
}

// Whether an operator mail of that id published by the backend gives every gift of the copy.
bool Published(Db& db, const std::string& mailId, const std::map<int64_t, int64_t>& gifts)
{
    Stmt all(db.Handle(), "SELECT body FROM entities WHERE type = 'internalMailOCC'");
    while (all.Step())
    {
        JsonPtr universe = ParseJson(all.Text(0));
        const cJSON* listed = Member(universe.get(), "mails");
        const cJSON* mails = cJSON_IsArray(listed) ? listed : nullptr;
        const cJSON* mail = nullptr;
        cJSON_ArrayForEach(mail, mails)
        {
            if (IdText(mail, "id") != mailId)
                continue;
            if (Covers(Gifts(StringMember(mail, "gifts")), gifts))
                return true;
        }
    }
    return false;
}

bool CopiedBefore(Db& db, const std::string& reader, const std::string& mailId)
{
    Stmt all(db.Handle(), "SELECT body FROM entities WHERE type = 'mailInbox'");
    while (all.Step())
    {
        JsonPtr mail = ParseJson(all.Text(0));
        if (StringMember(mail.get(), "user_id") == reader && IdText(mail.get(), "internalMailId") == mailId)
            return true;
    }
    return false;
}

} // namespace

std::string MailOwner(const Write& w)
{
    return StringMember(w.change.kind == AssocChange::kCreate ? w.change.body : w.change.stored, "user_id");
}

std::string NotificationOwner(const Write& w)
{
    return StringMember(w.change.kind == AssocChange::kCreate ? w.change.body : w.change.stored, "receiverId");
}

const Policy kMailCreation = {
    "a player, in his own name (\"fromUserID\", \"fromUserDataID\"); an operator mail's copy (\"internalMailId\") "
    "only into his own inbox, once, of an operator mail an \"internalMailOCC\" lists, with no gift it does not give",
    [](const Write& w) -> std::string
    {
        const cJSON* body = w.change.body;
        if (Member(body, "internalMailId") != nullptr)
        {
            const std::string mailId = IdText(body, "internalMailId");
            if (StringMember(body, "user_id") != w.Caller())
                return "an operator mail is copied only into its reader's own inbox";
            if (!Published(w.db, mailId, Gifts(StringMember(body, "gifts"))))
                return "a copy follows an operator mail the backend publishes, with its gifts";
            if (CopiedBefore(w.db, w.Caller(), mailId))
                return "an operator mail is copied into an inbox once";
            return std::string();
        }
        if (!NamesCaller(body, "fromUserID", false, w.Caller(), w.db, w.mainDataType) ||
            !NamesCaller(body, "fromUserDataID", true, w.Caller(), w.db, w.mainDataType))
            return "a mail is sent only in its sender's own name";
        return std::string();
    }};

// Compared as texts: the game writes an empty sender where the stored mail had none.
const Policy kMailKept = {"never changes (an empty text is none)", [](const Write& w)
                          {
                              return IdText(w.change.stored, w.field) == IdText(w.change.body, w.field)
                                         ? std::string()
                                         : std::string("never changes");
                          }};

const Policy kMailGifts = {"never grows (no gift added or raised)", [](const Write& w)
                           {
                               return Covers(Gifts(StringMember(w.change.stored, "gifts")),
                                             Gifts(StringMember(w.change.body, "gifts")))
                                          ? std::string()
                                          : std::string("never grow");
                           }};
} // namespace backend
