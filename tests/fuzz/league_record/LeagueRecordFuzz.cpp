// Another member's league as the storage manager reads it: the entity text loads into a league
// record of a 4-club definition (or is refused), which prints and reads back the same.
#include "FuzzInput.h"

#include "content/LeagueDefs.h"
#include "data/DataServices.h"
#include "data/LeagueData.h"
#include "server/VexaStorageMgr.h"

#include <cjson/cJSON.h>

#include <cstdlib>

namespace
{
const CLeagueDef& Definition()
{
    static CLeagueDef def;
    static bool made = false;
    if (!made)
    {
        cJSON* row = cJSON_Parse(R"x({"ID":6501,"label":"league_basic","numPlayers":4,"leagueType":0,)x"
                                 R"x("rewardsStrings":["(100,500,1)","(100,200,1)","(100,100,1)"]})x");
        def.LoadFromJSON(row);
        cJSON_Delete(row);
        made = true;
    }
    return def;
}

std::string Print(const CLeagueData& league)
{
    CDataSnapshot::CObjectItemHandler handler(league);
    char* text = cJSON_PrintUnformatted(handler.GetNode());
    const std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDataServices::SetDefinitionFinder([](int id) -> const CGameObjectDef*
                                       { return id == 6501 ? &Definition() : nullptr; });
    CLeagueData league;
    if (!CVexaStorageMgr::LoadObjectFromText(league, "TRANSIENT", fuzzsupport::Text(data, size)))
        return 0;
    const std::string once = Print(league);
    CLeagueData again;
    if (!CVexaStorageMgr::LoadObjectFromText(again, "TRANSIENT", once))
        abort(); // what the record wrote does not read back
    if (Print(again) != once)
        abort(); // a second save differs from the first
    return 0;
}
