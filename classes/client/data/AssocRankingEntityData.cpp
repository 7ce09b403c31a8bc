/*
 * Fills an association's ranking row, writes it to a snapshot and reads it back. Init takes the
 * values from the init record and the universe from the data manager, while LoadFromSnapshot takes
 * them from the stored row and then lets the player's own association, if it is the same one,
 * replace the badge. Both paths can end in UpdateExpireTS, so the expiry restarts on creation and
 * on each load by a client of that association.
 */
#include "data/AssocRankingEntityData.h"

#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/AssociationData.h"
#include "data/AssociationMgrData.h"
#include "data/DataReader.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "system/core/VexaException.h"

#include <cjson/cJSON.h>

bool CAssocRankingEntityData::Init(const TInitInfo& info)
{
    // Checked before the base Init, so a record of the wrong type leaves the row's fields as they
    // were.
    const auto* own = dynamic_cast<const TARDInitInfo*>(&info);
    if (own == nullptr)
    {
        CVexaException::ThrowException("CAssocRankingEntityData::Init: the init info is not a TARDInitInfo", 0);
        return false;
    }
    if (!CSharedEntityData::Init(info))
        return false;
    m_name = own->name;
    m_shield = own->shield;
    m_prestige = own->prestige;
    const CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    m_universe = data != nullptr ? data->GetUniverse() : std::string();
    UpdateExpireTS();
    return true;
}

void CAssocRankingEntityData::UpdateExpireTS()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* def = content != nullptr ? content->GetPlayerDef() : nullptr;
    // Without a player definition the duration is 0.
    SetExpirateDuration(def != nullptr ? def->rankingDuration : 0.0);
}

bool CAssocRankingEntityData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CSharedEntityData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("name", m_name);
    handler.SaveProperty("prestige", m_prestige);
    handler.SaveInnerArray("shield", CAssociationData::ShieldToJSON(m_shield));
    return true;
}

bool CAssocRankingEntityData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const bool loaded = CSharedEntityData::LoadFromSnapshot(handler);
    using namespace DataReader;
    // The mapped universe is what the next save writes, even if the stored text differed.
    m_universe = CAssociationData::UniverseRule(ReadString(handler, "universe", ""));
    m_name = ReadString(handler, "name", "");
    m_prestige = ReadInt(handler, "prestige", 0);
    CAssociationData::ShieldFromJSON(cJSON_GetObjectItem(handler.GetNode(), "shield"), m_shield);
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    const CAssociationMgrData* associations = world != nullptr ? world->GetAssociationMgrData() : nullptr;
    const CAssociationData* own = associations != nullptr ? associations->GetPlayerAssoc() : nullptr;
    // Matched by name, not by id, and letter case counts: the row has to carry the original
    // spelling, not the lower-case one.
    if (own != nullptr && own->GetOriginalName() == m_name)
    {
        m_shield = own->GetShield();
        UpdateExpireTS();
    }
    return loaded;
}
