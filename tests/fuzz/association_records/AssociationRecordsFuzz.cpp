// Other players' association records as the storage manager reads them: the entity text loads
// into an association, a join request, a loan and a ranking row; what each writes reads back, and
// an association keeps its members and administrators through a second save.
#include "FuzzInput.h"

#include "data/AssocRankingEntityData.h"
#include "data/AssociationData.h"
#include "data/AssociationRequestData.h"
#include "data/TransferCardData.h"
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

// Loads the text; when it loads, what the record writes must load again.
template <class T> void RoundTrip(const std::string& text)
{
    T record;
    if (!CVexaStorageMgr::LoadObjectFromText(record, CGameObjectData::kTransientOwner, text))
        return;
    T again;
    if (!CVexaStorageMgr::LoadObjectFromText(again, CGameObjectData::kTransientOwner, Print(record)))
        abort(); // what the record wrote does not read back
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzzsupport::Text(data, size);
    RoundTrip<CAssociationRequestData>(text);
    RoundTrip<CTransferCardData>(text);
    RoundTrip<CAssocRankingEntityData>(text);
    CAssociationData association;
    if (!CVexaStorageMgr::LoadObjectFromText(association, CGameObjectData::kTransientOwner, text))
        return 0;
    CAssociationData again;
    if (!CVexaStorageMgr::LoadObjectFromText(again, CGameObjectData::kTransientOwner, Print(association)))
        abort();
    if (again.GetMembers() != association.GetMembers() || again.GetAdmins() != association.GetAdmins() ||
        again.GetPresident() != association.GetPresident())
        abort(); // the roles changed through a save
    return 0;
}
