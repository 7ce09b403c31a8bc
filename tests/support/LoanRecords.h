// The body of a card loan ("transferCard") as a lender's client writes it: a fresh card of the
// definition, lent from the lender's slot and reserved by a user until a moment.
#pragma once

#include "data/CardData.h"
#include "server/DataSnapshot.h"

#include <cjson/cJSON.h>

#include <string>

namespace testsupport
{
struct SLoanText
{
    const char* id = "loan-1";
    const char* owner = "user-ana";
    const char* club = "Harbour Rovers";
    int defId = 0;
    int slot = 2;
    int reserveTS = 0;
    std::string reserveUserID;
    // Written when above 0: the stored copy's version.
    int version = 0;
};

inline std::string LoanText(const SLoanText& loan)
{
    CCardData card;
    card.Init(CCardData::TCDInitInfo(loan.defId, true, false));
    CDataSnapshot::CObjectItemHandler cardHandler(card);
    cJSON* body = cJSON_CreateObject();
    cJSON_AddStringToObject(body, "id", loan.id);
    if (loan.version > 0)
        cJSON_AddNumberToObject(body, "version", loan.version);
    cJSON_AddStringToObject(body, "assocID", "assoc-7");
    cJSON_AddStringToObject(body, "ownerUserID", loan.owner);
    cJSON* profile = cJSON_AddObjectToObject(body, "profile");
    cJSON_AddStringToObject(profile, "teamName", loan.club);
    cJSON_AddNumberToObject(body, "reserveTS", loan.reserveTS);
    cJSON_AddStringToObject(body, "reserveUserID", loan.reserveUserID.c_str());
    cJSON_AddNumberToObject(body, "slot", loan.slot);
    cJSON_AddItemToObject(body, "card", cJSON_Duplicate(cardHandler.GetNode(), true));
    char* text = cJSON_PrintUnformatted(body);
    std::string out = text;
    cJSON_free(text);
    cJSON_Delete(body);
    card.End();
    return out;
}
} // namespace testsupport
