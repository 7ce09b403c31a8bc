/*
 * Fills, saves and restores one application to join an association. Init takes the applicant's
 * identity from the logged user and the game data, then sets the expiry. SaveToSnapshot and
 * LoadFromSnapshot exchange the same keys, except that the id is read but not written.
 */
#include "data/AssociationRequestData.h"

#include "data/AssociationData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "system/GlobalConfig.h"

#include <cjson/cJSON.h>

bool CAssociationRequestData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    // An info of another type still initialises the request, with an empty association id.
    const auto* own = dynamic_cast<const TARDInitInfo*>(&info);
    m_id.clear();
    m_assocID = own != nullptr ? own->assocID : std::string();
    const CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    m_universe = data != nullptr ? data->GetUniverse() : std::string();
    m_userID = CDataServices::GetLoggedUserId();
    m_userDataID = data != nullptr ? data->GetMainDataID() : std::string();
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    const double lifetime = config != nullptr ? config->GetGameSettings().m_associationRequestLifetime
                                              : CGlobalConfig::SGameSettings().m_associationRequestLifetime;
    // The clock value is scaled by 1000 before the lifetime is added, so the setting counts in
    // milliseconds: a clock of 100 and a lifetime of 5000 give 105000.
    m_expireAt = static_cast<double>(CDataServices::Now()) * 1000.0 + lifetime;
    return true;
}

bool CAssociationRequestData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("assocID", m_assocID);
    handler.SaveProperty("userID", m_userID);
    handler.SaveProperty("userDataID", m_userDataID);
    handler.SaveProperty("expireAt", m_expireAt);
    return true;
}

bool CAssociationRequestData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    // A node that is no object leaves the request as it was; past this point every member is
    // overwritten, even when the base load fails.
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const bool loaded = CGameObjectData::LoadFromSnapshot(handler);
    using namespace DataReader;
    m_id = ReadString(handler, "id", "");
    m_universe = CAssociationData::UniverseRule(ReadString(handler, "universe", ""));
    m_assocID = ReadString(handler, "assocID", "");
    m_userID = ReadString(handler, "userID", "");
    m_userDataID = ReadString(handler, "userDataID", "");
    m_expireAt = ReadDouble(handler, "expireAt", 0);
    return loaded;
}
