// The timed events' records as the game reads them from the backend and from its save: a
// "gameEvent", a player's and an association's records, an event table and a player's event
// record. Each loads without raising; what a table or a record writes reads back the same.
#include "FuzzInput.h"

#include "data/EventData.h"
#include "data/RankingEventData.h"
#include "server/VexaStorageMgr.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <string>

namespace
{
std::string Print(const IStorableObject& object)
{
    CDataSnapshot::CObjectItemHandler handler(object);
    char* text = cJSON_PrintUnformatted(handler.GetNode());
    const std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzzsupport::Text(data, size);
    CServerActiveEventData event;
    CVexaStorageMgr::LoadObjectFromText(event, CGameObjectData::kTransientOwner, text);
    CRankingEventEntityData entity;
    CVexaStorageMgr::LoadObjectFromText(entity, CGameObjectData::kTransientOwner, text);
    CSharedAssocEventData assoc;
    if (CVexaStorageMgr::LoadObjectFromText(assoc, CGameObjectData::kTransientOwner, text))
    {
        CSharedAssocEventData again;
        if (!CVexaStorageMgr::LoadObjectFromText(again, CGameObjectData::kTransientOwner, Print(assoc)) ||
            again.GetMembers() != assoc.GetMembers())
            abort(); // members lost or made up through a save
    }
    CRankingEventData table;
    if (CVexaStorageMgr::LoadObjectFromText(table, CGameObjectData::kTransientOwner, text))
    {
        CRankingEventData again;
        if (!CVexaStorageMgr::LoadObjectFromText(again, CGameObjectData::kTransientOwner, Print(table)) ||
            again.GetPlayerRows().size() != table.GetPlayerRows().size() ||
            again.GetAssocRows().size() != table.GetAssocRows().size())
            abort(); // rows lost or made up through a save
    }
    CEventData record;
    if (CVexaStorageMgr::LoadObjectFromText(record, CGameObjectData::kTransientOwner, text))
    {
        CEventData again;
        if (!CVexaStorageMgr::LoadObjectFromText(again, CGameObjectData::kTransientOwner, Print(record)) ||
            again.GetStars() != record.GetStars() || again.GetAmount() != record.GetAmount())
            abort(); // a saved record reads back otherwise
    }
    return 0;
}
