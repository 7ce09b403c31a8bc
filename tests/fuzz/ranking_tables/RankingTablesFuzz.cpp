// Ranking tables written by other clients as the game reads them (from the backend and from its
// own stored copy): the text loads into a league table and an association table; what each
// writes reads back with the same rows.
#include "FuzzInput.h"

#include "data/PlayerSharedData.h"
#include "data/RankingData.h"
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

template <class T> void RoundTrip(const std::string& text)
{
    T table;
    if (!CVexaStorageMgr::LoadObjectFromText(table, CGameObjectData::kTransientOwner, text))
        return;
    T again;
    if (!CVexaStorageMgr::LoadObjectFromText(again, CGameObjectData::kTransientOwner, Print(table)))
        abort(); // what the table wrote does not read back
    if (again.GetRows().size() != table.GetRows().size())
        abort(); // rows lost or made up through a save
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzzsupport::Text(data, size);
    RoundTrip<CRankingLeagueData>(text);
    RoundTrip<CRankingAssocData>(text);
    CRankingPrestigeData prestige;
    if (CVexaStorageMgr::LoadObjectFromText(prestige, CGameObjectData::kTransientOwner, text))
        for (const CRankingData::TRankingPosition& row : prestige.GetRows())
            if (row.profile == nullptr || row.entity == nullptr)
                abort(); // every row has its profile and its entry
    return 0;
}
