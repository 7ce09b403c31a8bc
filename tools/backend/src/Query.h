// Entity queries: the game's own evaluator (classes/client/server/EntityQuery.h), so that the
// loopback backend and the local emulated backend answer a query alike. No query text ever
// reaches SQL.
#pragma once

#include "Json.h"
#include "server/EntityQuery.h"

#include <string>

namespace backend
{
using EntityView = VexaServer::SEntityView;
using Query = VexaServer::CEntityQuery;
using VexaServer::CompareForOrder;

// Quotes bare member names ({$gt:5} becomes {"$gt":5}) and parses; null when it is not JSON.
inline JsonPtr ParseRelaxedJson(const std::string& text)
{
    return JsonPtr(VexaServer::ParseRelaxedJson(text).release());
}

// The value of a field path ("a.b" walks into objects) as a new cJSON item, or null.
inline JsonPtr FieldValue(const EntityView& entity, const std::string& path)
{
    return JsonPtr(VexaServer::EntityFieldValue(entity, path).release());
}
} // namespace backend
