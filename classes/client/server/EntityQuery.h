// Entity queries in the query builder's syntax (JSON in which operator names may stand unquoted),
// parsed into a tree and evaluated against each entity: field equality (an array field equals a
// value it holds), "$lt", "$lte", "$gt", "$ne", "$exists", "$regex" with "$options" "i" (RE2
// syntax, matched in time linear in the text), and "$or". Operators and the body's field names
// are read as the game reads a member, in any case; every member of an object must hold, two of one name too
// (the game's mail queries give two "$or"). The local emulated backend and the loopback backend
// both search with it.
#pragma once

#include <cjson/cJSON.h>

#include <cstdint>
#include <memory>
#include <string>

namespace VexaServer
{
struct SJsonDeleter
{
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
typedef std::unique_ptr<cJSON, SJsonDeleter> TJsonPtr;

// Quotes bare member names ({$gt:5} becomes {"$gt":5}) and parses; null when it is not JSON.
TJsonPtr ParseRelaxedJson(const std::string& text);

// What a field path resolves to for one entity: the stored body plus the server's members.
struct SEntityView
{
    const cJSON* body;
    const std::string* id;
    const std::string* owner;
    int64_t version;
    // When the backend last wrote the record, in milliseconds; below 0 when it keeps no time.
    int64_t updatedAt = -1;
};

// Compiled $regex patterns, by the query node that holds them (kept out of this header).
struct SQueryPatterns;

class CEntityQuery
{
public:
    // Parses and checks the query; an empty text matches everything. False with an error text.
    bool Parse(const std::string& text, std::string& error);
    bool Matches(const SEntityView& entity) const;

private:
    TJsonPtr m_root;
    std::shared_ptr<SQueryPatterns> m_patterns;
};

// The value of a field path ("a.b" walks into objects) as a new cJSON item, or null.
// "id", "userID" and "version" are the server's members, and so is "updatedAt" where the
// backend keeps the time (a body's own "updatedAt" is read only where it keeps none); these go by
// their exact names, so another spelling is the body's (a blackboard's "userId"). The body's
// members are read in any case.
TJsonPtr EntityFieldValue(const SEntityView& entity, const std::string& path);

// Ordering of two field values: numbers before strings, absent values last. <0, 0, >0.
int CompareForOrder(const cJSON* a, const cJSON* b);
} // namespace VexaServer
