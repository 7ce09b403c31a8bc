// The query evaluator shared by both backends: a query text (operators may stand unquoted) is
// parsed and checked, then matched against the entities that follow it in the input, and a
// field of it is ordered. Input: the query, then entity bodies, separated by "----" lines.
#include "FuzzInput.h"

#include "server/EntityQuery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> parts = fuzzsupport::Parts(fuzzsupport::Text(data, size));
    VexaServer::CEntityQuery query;
    std::string error;
    if (!query.Parse(parts[0], error))
        return 0;
    const std::string id = "e1";
    const std::string owner = "u1";
    VexaServer::TJsonPtr previous;
    for (size_t i = 1; i < parts.size(); ++i)
    {
        VexaServer::TJsonPtr body(cJSON_Parse(parts[i].c_str()));
        const VexaServer::SEntityView view{body.get(), &id, &owner, static_cast<int64_t>(i)};
        query.Matches(view);
        VexaServer::TJsonPtr key = VexaServer::EntityFieldValue(view, "a.b");
        VexaServer::CompareForOrder(key.get(), previous.get());
        previous = std::move(key);
    }
    return 0;
}
