/*
 * Turns a query text into a cJSON tree and tests entities against it in two passes. Parse rewrites
 * the text to strict JSON, then walks the tree once, refusing operators it does not know and
 * compiling each $regex it meets. Matches walks the same tree for an entity, reads fields through
 * EntityFieldValue and relies on that check instead of validating again. The compiled patterns are
 * found by the address of their tree node, so the tree and the pattern map belong together and
 * Parse replaces both.
 */
#include "server/EntityQuery.h"

#include <re2/re2.h>

#include <cctype>
#include <cstring>
#include <map>

namespace VexaServer
{
// RE2 matches in time linear in the text, so no pattern a player sends can hold the backend.
struct SQueryPatterns : std::map<const cJSON*, std::unique_ptr<RE2>>
{
};

namespace
{
// Counted in bytes by strlen; the error text in CheckOperators spells the number out and has to
// change with it.
const size_t kMaxPatternLength = 256;
// Longer texts never match a pattern.
const size_t kMaxRegexSubject = 4096;

// Names are read as the game reads a member: letters in any case.
bool SameName(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

bool IsNameStart(char c)
{
    return c == '$' || c == '_' || std::isalpha(static_cast<unsigned char>(c));
}
bool IsNameChar(char c)
{
    return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

// Tells operators to apply, {"$gt":5}, from a literal to compare with, {"a":1}. An empty object or
// a mix such as {"$gt":5,"a":1} counts as a literal. Check and match both ask here, so they agree
// on which nodes hold operators.
bool IsOperatorObject(const cJSON* value)
{
    if (!cJSON_IsObject(value) || value->child == nullptr)
    {
        return false;
    }
    for (const cJSON* item = value->child; item != nullptr; item = item->next)
    {
        if (item->string == nullptr || item->string[0] != '$')
        {
            return false;
        }
    }
    return true;
}

bool CheckCondition(const cJSON* query, SQueryPatterns& patterns, std::string& error);

bool CheckOperators(const char* field, const cJSON* ops, SQueryPatterns& patterns, std::string& error)
{
    for (const cJSON* op = ops->child; op != nullptr; op = op->next)
    {
        const char* name = op->string;
        if (SameName(name, "$lt") || SameName(name, "$lte") || SameName(name, "$gt") || SameName(name, "$ne"))
        {
            continue;
        }
        if (SameName(name, "$exists"))
        {
            // MatchOperators reads the operand with cJSON_IsTrue, which would take a number or a
            // text for false.
            if (!cJSON_IsBool(op))
            {
                error = std::string("$exists of ") + field + " needs true or false";
                return false;
            }
            continue;
        }
        if (SameName(name, "$regex"))
        {
            if (!cJSON_IsString(op) || strlen(op->valuestring) > kMaxPatternLength)
            {
                error = std::string("$regex of ") + field + " needs a pattern text of at most 256 characters";
                return false;
            }
            // $options may stand before or after $regex, so it is looked up here; when it comes
            // later, the loop still checks its letters and can refuse the whole query.
            const cJSON* options = cJSON_GetObjectItem(ops, "$options");
            RE2::Options flags;
            flags.set_log_errors(false);
            if (cJSON_IsString(options) && strchr(options->valuestring, 'i') != nullptr)
                flags.set_case_sensitive(false);
            auto compiled = std::make_unique<RE2>(op->valuestring, flags);
            if (!compiled->ok())
            {
                error = std::string("bad $regex pattern for ") + field + ": " + compiled->error();
                return false;
            }
            patterns.emplace(op, std::move(compiled));
            continue;
        }
        if (SameName(name, "$options"))
        {
            const cJSON* regex = cJSON_GetObjectItem(ops, "$regex");
            if (!cJSON_IsString(op) || regex == nullptr ||
                strspn(op->valuestring, "i") != strlen(op->valuestring))
            {
                error = std::string("$options of ") + field + " needs $regex and may only hold i";
                return false;
            }
            continue;
        }
        error = std::string("unknown operator ") + name;
        return false;
    }
    return true;
}

bool CheckCondition(const cJSON* query, SQueryPatterns& patterns, std::string& error)
{
    if (!cJSON_IsObject(query))
    {
        error = "a query is an object";
        return false;
    }
    for (const cJSON* item = query->child; item != nullptr; item = item->next)
    {
        const std::string key = item->string != nullptr ? item->string : "";
        if (SameName(key.c_str(), "$or"))
        {
            if (!cJSON_IsArray(item) || item->child == nullptr)
            {
                error = "$or needs a list of queries";
                return false;
            }
            for (const cJSON* alt = item->child; alt != nullptr; alt = alt->next)
            {
                if (!CheckCondition(alt, patterns, error))
                {
                    return false;
                }
            }
            continue;
        }
        if (!key.empty() && key[0] == '$')
        {
            error = "unknown operator " + key;
            return false;
        }
        // Operators are looked for directly under a field only. In {"a":{"b":{"$gt":5}}} the value
        // of a is a literal; the path "a.b" reaches b.
        if (IsOperatorObject(item) && !CheckOperators(key.c_str(), item, patterns, error))
        {
            return false;
        }
    }
    return true;
}

// Deep equality; an array field also equals a scalar it contains.
bool ValueEquals(const cJSON* field, const cJSON* value)
{
    // An absent field equals nothing, not even null: {"a":null} needs a stored null, and $ne holds
    // for an absent field.
    if (field == nullptr)
    {
        return false;
    }
    if (cJSON_IsArray(field) && !cJSON_IsArray(value))
    {
        for (const cJSON* e = field->child; e != nullptr; e = e->next)
        {
            if (cJSON_Compare(e, value, true))
            {
                return true;
            }
        }
        return false;
    }
    return cJSON_Compare(field, value, true);
}

// -2 when the two cannot be ordered (different kinds).
int CompareValues(const cJSON* a, const cJSON* b)
{
    if (a == nullptr || b == nullptr)
    {
        return -2;
    }
    if (cJSON_IsNumber(a) && cJSON_IsNumber(b))
    {
        return a->valuedouble < b->valuedouble ? -1 : (a->valuedouble > b->valuedouble ? 1 : 0);
    }
    if (cJSON_IsString(a) && cJSON_IsString(b))
    {
        // strcmp may return any negative number, -2 included, so only the sign is passed on and -2
        // keeps its own meaning.
        const int c = strcmp(a->valuestring, b->valuestring);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return -2;
}

// All operators have to hold: with {"$gt":1,"$lt":5} a field of 3 passes, and 5 fails because c is
// 0. $options has no branch, as its effect is already compiled into the pattern.
bool MatchOperators(const cJSON* field, const cJSON* ops, const SQueryPatterns& patterns)
{
    for (const cJSON* op = ops->child; op != nullptr; op = op->next)
    {
        const char* name = op->string;
        const bool lt = SameName(name, "$lt");
        const bool lte = SameName(name, "$lte");
        const bool gt = SameName(name, "$gt");
        if (lt || lte || gt)
        {
            const int c = CompareValues(field, op);
            // -2 has to be tested by itself: as a plain number it lies below 0 and would satisfy
            // $lt and $lte.
            if (c == -2 || (lt && c >= 0) || (lte && c > 0) || (gt && c <= 0))
            {
                return false;
            }
        }
        else if (SameName(name, "$ne"))
        {
            if (ValueEquals(field, op))
            {
                return false;
            }
        }
        else if (SameName(name, "$exists"))
        {
            // A stored null counts as present, because EntityFieldValue returns an item for it and
            // a null pointer only for an absent field.
            if ((field != nullptr) != cJSON_IsTrue(op))
            {
                return false;
            }
        }
        else if (SameName(name, "$regex"))
        {
            if (!cJSON_IsString(field) || strlen(field->valuestring) > kMaxRegexSubject)
            {
                return false;
            }
            auto pattern = patterns.find(op);
            if (pattern == patterns.end() || !RE2::PartialMatch(field->valuestring, *pattern->second))
            {
                return false;
            }
        }
    }
    return true;
}

bool MatchCondition(const cJSON* query, const SEntityView& entity, const SQueryPatterns& patterns)
{
    for (const cJSON* item = query->child; item != nullptr; item = item->next)
    {
        const std::string key = item->string;
        if (SameName(key.c_str(), "$or"))
        {
            bool any = false;
            for (const cJSON* alt = item->child; alt != nullptr && !any; alt = alt->next)
            {
                any = MatchCondition(alt, entity, patterns);
            }
            if (!any)
            {
                return false;
            }
            continue;
        }
        TJsonPtr field = EntityFieldValue(entity, key);
        if (IsOperatorObject(item))
        {
            if (!MatchOperators(field.get(), item, patterns))
            {
                return false;
            }
        }
        else if (!ValueEquals(field.get(), item))
        {
            return false;
        }
    }
    return true;
}
} // namespace

// Makes one pass in which string contents stay untouched: {$gt:5, a:"x:y"} becomes {"$gt":5,
// "a":"x:y"}. A dot ends a bare name, so {a.b:1} turns into {a."b":1}, which cJSON refuses; a
// dotted path has to arrive quoted.
TJsonPtr ParseRelaxedJson(const std::string& text)
{
    std::string strict;
    strict.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '"')
        {
            // Copy the string as it is, escapes included.
            const size_t start = i++;
            while (i < text.size() && text[i] != '"')
            {
                // A backslash takes the next character with it, so \" does not end the string.
                i += text[i] == '\\' ? 2 : 1;
            }
            ++i;
            // With an unclosed string i has run past the end, so the length is cut to the text;
            // cJSON then refuses the unclosed string.
            strict.append(text, start, (i < text.size() ? i : text.size()) - start);
            continue;
        }
        // The exponent of a number lands here too: 1e5 is copied as 1 and then as the name e5,
        // which no colon follows, so it comes out unchanged.
        if (IsNameStart(c))
        {
            const size_t start = i;
            while (i < text.size() && IsNameChar(text[i]))
            {
                ++i;
            }
            size_t j = i;
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j])))
            {
                ++j;
            }
            const std::string name = text.substr(start, i - start);
            if (j < text.size() && text[j] == ':')
            {
                strict += '"' + name + '"';
            }
            else
            {
                strict += name; // true, false, null, or something cJSON will refuse
            }
            continue;
        }
        strict += c;
        ++i;
    }
    return TJsonPtr(cJSON_Parse(strict.c_str()));
}

TJsonPtr EntityFieldValue(const SEntityView& entity, const std::string& path)
{
    if (path == "id")
    {
        return TJsonPtr(cJSON_CreateString(entity.id->c_str()));
    }
    if (path == "userID")
    {
        return TJsonPtr(cJSON_CreateString(entity.owner->c_str()));
    }
    if (path == "version")
    {
        return TJsonPtr(cJSON_CreateNumber(static_cast<double>(entity.version)));
    }
    if (path == "updatedAt" && entity.updatedAt >= 0)
    {
        return TJsonPtr(cJSON_CreateNumber(static_cast<double>(entity.updatedAt)));
    }
    // For "a.b" the first round takes part "a" and sets start to 2, the second takes "b" and
    // leaves. A missing part or a value that is not an object ends the walk with null; arrays are
    // not indexed.
    const cJSON* node = entity.body;
    size_t start = 0;
    while (node != nullptr)
    {
        const size_t dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        node = cJSON_IsObject(node) ? cJSON_GetObjectItem(node, part.c_str()) : nullptr;
        if (dot == std::string::npos)
        {
            break;
        }
        start = dot + 1;
    }
    return TJsonPtr(node != nullptr ? cJSON_Duplicate(node, true) : nullptr);
}

int CompareForOrder(const cJSON* a, const cJSON* b)
{
    auto rank = [](const cJSON* v)
    { return v == nullptr ? 3 : (cJSON_IsNumber(v) ? 0 : (cJSON_IsString(v) ? 1 : 2)); };
    const int ra = rank(a);
    const int rb = rank(b);
    if (ra != rb)
    {
        return ra < rb ? -1 : 1;
    }
    const int c = CompareValues(a, b);
    // Two values of rank 2, or two absent ones, cannot be ordered and count as a tie; passing -2
    // on would put each before the other and break a sort.
    return c == -2 ? 0 : c;
}

bool CEntityQuery::Parse(const std::string& text, std::string& error)
{
    // A fresh map comes first: the old keys are addresses in the tree that is freed below, and a
    // new node at such an address would find the old pattern, as emplace does not overwrite.
    m_patterns = std::make_shared<SQueryPatterns>();
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
    {
        m_root.reset(cJSON_CreateObject());
        return true;
    }
    m_root = ParseRelaxedJson(text);
    if (!m_root)
    {
        error = "the query is not readable";
        return false;
    }
    return CheckCondition(m_root.get(), *m_patterns, error);
}

// Needs a Parse that returned true; after an unreadable text m_root is null.
bool CEntityQuery::Matches(const SEntityView& entity) const
{
    return MatchCondition(m_root.get(), entity, *m_patterns);
}
} // namespace VexaServer
