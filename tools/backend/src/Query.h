// Entity queries: the query text (JSON in which operator names may stand unquoted) parsed into
// a tree and evaluated in C++ against each entity. No query text ever reaches SQL.
#pragma once

#include "Json.h"

#include <memory>
#include <string>

namespace backend
{
// Quotes bare member names ({$gt:5} becomes {"$gt":5}) and parses; null when it is not JSON.
JsonPtr ParseRelaxedJson(const std::string& text);

// What a field path resolves to for one entity: the stored body plus the server's members.
struct EntityView
{
    const cJSON* body;
    const std::string* id;
    const std::string* owner;
    int64_t version;
};

// Compiled $regex patterns, by the query node that holds them (kept out of this header).
struct Patterns;

class Query
{
public:
    // Parses and checks the query; an empty text matches everything. False with an error text.
    bool Parse(const std::string& text, std::string& error);
    bool Matches(const EntityView& entity) const;

private:
    JsonPtr m_root;
    std::shared_ptr<Patterns> m_patterns;
};

// The value of a field path ("a.b" walks into objects) as a new cJSON item, or null.
// "id", "userID" and "version" are the server's members.
JsonPtr FieldValue(const EntityView& entity, const std::string& path);

// Ordering of two field values: numbers before strings, absent values last. <0, 0, >0.
int CompareForOrder(const cJSON* a, const cJSON* b);
} // namespace backend
