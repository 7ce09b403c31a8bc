// GCC 12 wrongly reports std::function inside <regex> as maybe uninitialized in sanitizer builds.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "server/VexaServerDummyQuery.h"

#include <cjson/cJSON.h>

#include <cctype>
#include <cstring>
#include <vector>

namespace VexaServer
{
namespace
{
// Counted in bytes by strlen; Parse refuses a longer $regex operand as a bad operator.
const size_t kMaxPatternLength = 256;
// Longer texts never match a pattern: the regex engine's recursion grows with the text.
const size_t kMaxRegexSubject = 4096;

bool IsNameStart(char c)
{
    // The cast matters because std::isalpha is undefined for negative values, which bytes above
    // 127 become where char is signed.
    return c == '$' || c == '_' || std::isalpha(static_cast<unsigned char>(c));
}

bool IsNameChar(char c)
{
    return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

// Quotes the bare member names the query builder writes ({$gt:5} becomes {"$gt":5}).
std::string QuoteBareNames(const std::string& text)
{
    // One pass over the text: strings are copied whole, names are quoted only when a colon
    // follows, and everything else is copied byte by byte. A dotted path has to arrive already
    // quoted, since in a.b:1 only b stands before the colon.
    std::string strict;
    strict.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '"')
        {
            const size_t start = i++;
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // string.
            while (i < text.size() && text[i] != '"')
                i += text[i] == '\\' ? 2 : 1;
            i = i < text.size() ? i + 1 : text.size();
            strict.append(text, start, i - start);
            continue;
        }
        if (!IsNameStart(c))
        {
            strict += c;
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && IsNameChar(text[i]))
            ++i;
        // Looks past white space without consuming it, so the spaces are copied by later turns of
        // the loop.
        size_t next = i;
        while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next])))
            ++next;
        const std::string name = text.substr(start, i - start);
        // true, false and null stay as they are; anything else unquoted is refused by the parser.
        strict += next < text.size() && text[next] == ':' ? '"' + name + '"' : name;
    }
    return strict;
}

// True only when every member name starts with $. An empty object or a mixed one such as
// {"$gt":1,"a":2} is a plain value to compare for equality. Parse and MatchCondition both decide
// with this test, so they agree on which objects were checked as operators.
bool IsOperatorObject(const cJSON* value)
{
    if (!cJSON_IsObject(value) || value->child == nullptr)
        return false;
    for (const cJSON* item = value->child; item != nullptr; item = item->next)
    {
        if (item->string == nullptr || item->string[0] != '$')
            return false;
    }
    return true;
}

// Deep equality; an array field also equals a scalar it holds.
bool ValueEquals(const cJSON* field, const cJSON* value)
{
    // An absent field equals nothing, not even null.
    if (field == nullptr)
        return false;
    if (cJSON_IsArray(field) && !cJSON_IsArray(value))
    {
        for (const cJSON* e = field->child; e != nullptr; e = e->next)
        {
            if (cJSON_Compare(e, value, true))
                return true;
        }
        return false;
    }
    return cJSON_Compare(field, value, true);
}

// -2 when the two cannot be ordered (absent or of different kinds).
int CompareValues(const cJSON* a, const cJSON* b)
{
    if (a == nullptr || b == nullptr)
        return -2;
    if (cJSON_IsNumber(a) && cJSON_IsNumber(b))
        return a->valuedouble < b->valuedouble ? -1 : (a->valuedouble > b->valuedouble ? 1 : 0);
    if (cJSON_IsString(a) && cJSON_IsString(b))
    {
        // Strings are ordered by bytes, so "10" comes before "9".
        const int c = std::strcmp(a->valuestring, b->valuestring);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return -2;
}
} // namespace

CDummyQuery::~CDummyQuery()
{
    cJSON_Delete(m_root);
}

bool CDummyQuery::Parse(const std::string& text, std::string& error)
{
    // The patterns are keyed by node addresses inside the old tree, so both go together; a new
    // tree could reuse an address and pick up a stale pattern.
    cJSON_Delete(m_root);
    m_root = nullptr;
    m_patterns.clear();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
    {
        // An object without conditions matches every entity.
        m_root = cJSON_CreateObject();
        return true;
    }
    m_root = cJSON_Parse(QuoteBareNames(text).c_str());
    if (!cJSON_IsObject(m_root))
    {
        error = "the query is not readable";
        return false;
    }
    // Check every condition, compiling the patterns once.
    std::vector<const cJSON*> pending{m_root};
    // Nested $or lists are walked with an explicit stack. Matches relies on the checks made here
    // and repeats few of them, so it should be used only after Parse returned true.
    while (!pending.empty())
    {
        const cJSON* query = pending.back();
        pending.pop_back();
        if (!cJSON_IsObject(query))
        {
            error = "a query is an object";
            return false;
        }
        for (const cJSON* item = query->child; item != nullptr; item = item->next)
        {
            const std::string key = item->string != nullptr ? item->string : "";
            if (key == "$or")
            {
                if (!cJSON_IsArray(item) || item->child == nullptr)
                {
                    error = "$or needs a list of queries";
                    return false;
                }
                for (const cJSON* alt = item->child; alt != nullptr; alt = alt->next)
                    pending.push_back(alt);
                continue;
            }
            if (!key.empty() && key[0] == '$')
            {
                error = "unknown operator " + key;
                return false;
            }
            // Plain values need no check; they are compared for equality when matching.
            if (!IsOperatorObject(item))
                continue;
            for (const cJSON* op = item->child; op != nullptr; op = op->next)
            {
                const std::string name = op->string;
                // Operands of any kind pass here; one that cannot be ordered against the field
                // simply fails to match. A name that no branch accepts, such as $gte, reaches the
                // error below.
                if (name == "$lt" || name == "$lte" || name == "$gt" || name == "$ne")
                    continue;
                if (name == "$exists" && cJSON_IsBool(op))
                    continue;
                // Accepts an empty string or one made only of i: for "ig" the span is 1 but the
                // length 2, so it is refused.
                if (name == "$options" && cJSON_IsString(op) &&
                    std::strspn(op->valuestring, "i") == std::strlen(op->valuestring))
                    continue;
                if (name == "$regex" && cJSON_IsString(op) &&
                    std::strlen(op->valuestring) <= kMaxPatternLength)
                {
                    // Looked up among the siblings because the flags are needed at compile time
                    // and $options may come after $regex.
                    const cJSON* options = cJSON_GetObjectItemCaseSensitive(item, "$options");
                    auto flags = std::regex::ECMAScript;
                    if (cJSON_IsString(options) && std::strchr(options->valuestring, 'i') != nullptr)
                        flags |= std::regex::icase;
                    try
                    {
                        // Keyed by the operator's node, so several patterns on one field, for
                        // instance in different $or branches, stay apart.
                        m_patterns.emplace(op, std::regex(op->valuestring, flags));
                    }
                    catch (const std::regex_error&)
                    {
                        error = "bad $regex pattern for " + key;
                        return false;
                    }
                    continue;
                }
                error = "bad operator " + name + " for " + key;
                return false;
            }
        }
    }
    return true;
}

// Walks a dotted path one object at a time: "stats.level" looks up "stats", then "level" from
// offset 6. A missing member or a non-object on the way gives null; arrays are not indexed. The
// result points into the entity and lives only as long as it does.
const cJSON* CDummyQuery::FieldValue(const cJSON* entity, const std::string& path)
{
    const cJSON* node = entity;
    size_t start = 0;
    while (node != nullptr)
    {
        const size_t dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        node = cJSON_IsObject(node) ? cJSON_GetObjectItemCaseSensitive(node, part.c_str()) : nullptr;
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return node;
}

// Orders numbers first, then strings, then everything else, absent values included.
int CDummyQuery::CompareForOrder(const cJSON* a, const cJSON* b)
{
    auto rank = [](const cJSON* v) { return cJSON_IsNumber(v) ? 0 : (cJSON_IsString(v) ? 1 : 2); };
    const int ra = rank(a);
    const int rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    const int c = CompareValues(a, b);
    // Two values of the last rank cannot be ordered and count as equal, which keeps the order
    // consistent for a sort.
    return c == -2 ? 0 : c;
}

namespace
{
// Every operator must hold: {"$gt":5,"$lte":10} accepts 10 but not 5.
bool MatchOperators(const cJSON* field, const cJSON* ops, const std::map<const cJSON*, std::regex>& patterns)
{
    for (const cJSON* op = ops->child; op != nullptr; op = op->next)
    {
        const std::string name = op->string;
        if (name == "$lt" || name == "$lte" || name == "$gt")
        {
            const int c = CompareValues(field, op);
            // An absent field or one of another kind fails all three, so "7" does not match
            // {"$gt":5}.
            if (c == -2 || (name == "$lt" && c >= 0) || (name == "$lte" && c > 0) ||
                (name == "$gt" && c <= 0))
                return false;
        }
        else if (name == "$ne")
        {
            // An absent field passes $ne, while an array that holds the value fails it.
            if (ValueEquals(field, op))
                return false;
        }
        else if (name == "$exists")
        {
            // A field stored as null exists, because its node is there.
            if ((field != nullptr) != cJSON_IsTrue(op))
                return false;
        }
        else if (name == "$regex")
        {
            if (!cJSON_IsString(field) || std::strlen(field->valuestring) > kMaxRegexSubject)
                return false;
            auto pattern = patterns.find(op);
            // The search is unanchored, so the pattern may match anywhere in the text unless it
            // carries its own anchors.
            if (pattern == patterns.end() || !std::regex_search(field->valuestring, pattern->second))
                return false;
        }
    }
    // $options has no branch above, as its effect is already in the compiled pattern.
    return true;
}

// All members of a query must hold, while one matching alternative is enough for $or. Alternatives
// are full queries and are matched by recursion.
bool MatchCondition(const cJSON* query, const cJSON* entity,
                    const std::map<const cJSON*, std::regex>& patterns)
{
    for (const cJSON* item = query->child; item != nullptr; item = item->next)
    {
        const std::string key = item->string;
        if (key == "$or")
        {
            bool any = false;
            for (const cJSON* alt = item->child; alt != nullptr && !any; alt = alt->next)
                any = MatchCondition(alt, entity, patterns);
            if (!any)
                return false;
            continue;
        }
        const cJSON* field = CDummyQuery::FieldValue(entity, key);
        if (IsOperatorObject(item) ? !MatchOperators(field, item, patterns) : !ValueEquals(field, item))
            return false;
    }
    return true;
}
} // namespace

bool CDummyQuery::Matches(const cJSON* entity) const
{
    // Without a parsed query nothing matches, unlike an empty query, which has a root.
    return m_root != nullptr && MatchCondition(m_root, entity, m_patterns);
}
} // namespace VexaServer
