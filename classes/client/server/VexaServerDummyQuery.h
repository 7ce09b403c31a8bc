// Entity queries as the local emulated backend evaluates them: the query builder's text (JSON in
// which operator names stand unquoted) read into a tree and matched against stored entity objects.
// Field equality, "$lt", "$lte", "$gt", "$ne", "$exists", "$regex" with "$options" "i", and "$or".
#pragma once

#include <map>
#include <memory>
#include <regex>
#include <string>

struct cJSON;

namespace VexaServer
{
class CDummyQuery
{
public:
    CDummyQuery() = default;
    ~CDummyQuery();
    CDummyQuery(const CDummyQuery&) = delete;
    CDummyQuery& operator=(const CDummyQuery&) = delete;

    // An empty text matches everything. False, with a reason, when the text is not a query.
    bool Parse(const std::string& text, std::string& error);
    // The entity is its stored JSON object; field paths walk into objects ("a.b").
    bool Matches(const cJSON* entity) const;

    // The value of a field path in the entity, or null.
    static const cJSON* FieldValue(const cJSON* entity, const std::string& path);
    // Ordering of two field values: numbers before texts, absent or other values last.
    static int CompareForOrder(const cJSON* a, const cJSON* b);

private:
    cJSON* m_root = nullptr;
    std::map<const cJSON*, std::regex> m_patterns;
};
} // namespace VexaServer
