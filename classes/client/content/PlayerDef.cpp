#include "content/PlayerDef.h"

bool CPlayerDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("initTeamName", initTeamName, std::string("__ERROR__"));
    row.LoadProperty("cardOfferDiscount", cardOfferDiscount, 0u);
    row.LoadProperty("dailyBonusBuckets", dailyBonusBuckets, 10);
    return true;
}

cJSON* CPlayerDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddStringToObject(object, "initTeamName", initTeamName.c_str());
    cJSON_AddNumberToObject(object, "cardOfferDiscount", cardOfferDiscount);
    cJSON_AddNumberToObject(object, "dailyBonusBuckets", dailyBonusBuckets);
    return object;
}

int CPlayerDef::GetTierForLvl(int level)
{
    if (level <= 15)
        return 1;
    if (level <= 39)
        return 2;
    if (level <= 50)
        return 3;
    return 4;
}
